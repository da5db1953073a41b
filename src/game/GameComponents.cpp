// The game's component types as scene files name them; each type declares its own fields.
#include "audio/AudioComponents.h"
#include "engine/Fields.h"
#include "game/AspectRatioCorrector.h"
#include "game/CameraController.h"
#include "game/CanvasFix.h"
#include "game/ChefComponents.h"
#include "game/ChefsContainer.h"
#include "game/CoverView.h"
#include "game/Curtain.h"
#include "game/Game.h"
#include "game/GameControl.h"
#include "game/IngameCurtainController.h"
#include "game/InitEntry.h"
#include "game/ScreenTopPin.h"
#include "game/Veil.h"
#include "game/shared/SharedComponents.h"
#include "localization/LocalizationComponents.h"
#include "persistence/PersistenceComponents.h"
#include "results/ResultsComponents.h"
#include "round/RoundComponents.h"
#include "services/ServicesComponents.h"
#include "social/SocialComponents.h"

void RegisterGameComponents() {
    eng::RegisterComponent<GameControl>("GameControl");
    eng::RegisterComponent<Curtain>("Curtain");
    eng::RegisterComponent<InitEntry>("InitEntry");
    eng::RegisterComponent<CameraController>("CameraController");
    eng::RegisterComponent<CanvasFix>("CanvasFix");
    eng::RegisterComponent<AspectRatioCorrector>("AspectRatioCorrector");
    eng::RegisterComponent<IngameCurtainController>("IngameCurtainController");
    eng::RegisterComponent<Veil>("Veil");
    eng::RegisterComponent<CoverView>("CoverView");
    eng::RegisterComponent<ScreenTopPin>("ScreenTopPin");
    eng::RegisterComponent<ChefsContainer>("ChefsContainer");

    // The other subsystems' types, until the composition root registers each folder itself.
    RegisterSharedComponents();
    RegisterResultsComponents();
    RegisterSocialComponents();
    RegisterAudioComponents();
    RegisterServicesComponents();
    RegisterLocalizationComponents();
    RegisterPersistenceComponents();
    RegisterChefComponents();
    RegisterRoundComponents();
}
