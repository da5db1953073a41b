// The engine's component types as scene files name them; each type declares its own fields.
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/ParticleBurst.h"
#include "engine/PageDots.h"
#include "engine/PageSwiper.h"
#include "engine/ScrollView.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace eng {

// Must run before a scene naming these types is loaded. Each call hands the factory a maker that
// adds the component, fills its fields and applies "enabled". The strings are what scene data
// writes as the type, so changing one breaks the scenes that use it.
void RegisterEngineComponents() {
    RegisterComponent<Camera>("Camera");
    RegisterComponent<SpriteRenderer>("SpriteRenderer");
    RegisterComponent<SpriteClip>("SpriteClip");
    RegisterComponent<Canvas>("Canvas");
    RegisterComponent<Image>("Image");
    RegisterComponent<Text>("Text");
    RegisterComponent<Button>("Button");
    RegisterComponent<CanvasGroup>("CanvasGroup");
    RegisterComponent<ParticleBurst>("ParticleBurst");
    RegisterComponent<AudioSource>("AudioSource");
    RegisterComponent<RectMask>("RectMask");
    RegisterComponent<ScrollView>("ScrollView");
    RegisterComponent<PageSwiper>("PageSwiper");
    RegisterComponent<PageDots>("PageDots");
}

}  // namespace eng
