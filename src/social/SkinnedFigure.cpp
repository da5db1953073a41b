#include "social/SkinnedFigure.h"

#include <map>

#include "engine/Log.h"
#include "results/ChefPortrait.h"
#include "skins/SkinsController.h"

namespace {
std::string Layer(const std::map<int32_t, std::string>& names, int32_t skin) {
    auto it = names.find(skin);
    return it == names.end() ? "" : it->second;
}
}  // namespace

eng::Node* CreateSkinnedFigure(int32_t chef, eng::Node& parent, const std::string& layer,
                               const eng::SpriteAtlas* atlas, float scale, int32_t skin) {
    const SkinsController* skins = SkinsController::instance;
    if (skin < 0 || !skins || skins->FindIndexForID(skin) < 0) {
        if (skin >= 0) eng::Log::Write("[SOCIAL] skin " + std::to_string(skin) + " is not in the catalogue");
        return CreateChefFigure(chef, parent, layer, true, atlas, scale);
    }
    FigureSkin look{Layer(skins->skinsBodiesDictionary, skin),     Layer(skins->skinsArmsDictionary, skin),
                    Layer(skins->skinsBackDictionary, skin),       Layer(skins->skinsFrontDictionary, skin),
                    Layer(skins->skinsBehindEyesDictionary, skin), false};
    auto k = skins->isKigurumiDictionary.find(skin);
    look.kigurumi = k != skins->isKigurumiDictionary.end() && k->second;
    return CreateChefFigure(chef, parent, layer, true, atlas, scale, &look);
}
