/*
 * Finds each layer's sprite name for a skin in the dictionaries of `SkinsController::instance`,
 * finds that sprite in the atlas, and puts it on the matching image. The controller must exist and
 * have filled its dictionaries first; with empty ones each layer would simply be hidden.
 */
#include "skins/SkinLook.h"

#include <map>
#include <stdexcept>
#include <string>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SpriteAtlas.h"
#include "skins/SkinsController.h"

namespace {
void Show(eng::Image* image, const std::map<int32_t, std::string>& names, int32_t id,
          const eng::SpriteAtlas& atlas) {
    auto it = names.find(id);
    const eng::Sprite* sprite = it == names.end() || it->second.empty() ? nullptr : atlas.Find(it->second);
    // An absent or empty name means the skin has no such layer, which is normal. A name the atlas
    // cannot resolve throws before this image is touched.
    if (it != names.end() && !it->second.empty() && !sprite)
        throw std::logic_error("skin " + std::to_string(id) + " lacks its sprite " + it->second);
    image->sprite = sprite;
    image->GetNode().SetActive(sprite != nullptr);
    if (!sprite) return;
    image->SetNativeSize();  // the layer keeps the chefs' frame: its pivot sits on its anchor
    image->GetNode().EnsureRect().pivot = sprite->pivot;
}
}  // namespace

void DressSkinLook(const SkinLook& look, int32_t id, const eng::SpriteAtlas& atlas) {
    const SkinsController& skins = *SkinsController::instance;
    Show(look.body, skins.skinsBodiesDictionary, id, atlas);
    Show(look.back, skins.skinsBackDictionary, id, atlas);
    Show(look.front, skins.skinsFrontDictionary, id, atlas);
    Show(look.behindEyes, skins.skinsBehindEyesDictionary, id, atlas);
    for (eng::Image* hand : look.hands) Show(hand, skins.skinsArmsDictionary, id, atlas);
}
