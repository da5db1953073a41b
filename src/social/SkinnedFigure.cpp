/*
 * Builds a chef figure in a UI node by looking up the skin and passing its look to ChefController.
 * A skin of 0 or more that is not found is logged, and the figure is still made, without a look.
 */
#include "social/SkinnedFigure.h"

#include <optional>

#include "engine/Log.h"
#include "game/shared/ChefController.h"
#include "skins/SkinsController.h"

eng::Node* CreateSkinnedFigure(int32_t chef, eng::Node& parent, const std::string& layer,
                               eng::SceneLoader& loader, float scale, int32_t skin) {
    const std::optional<FigureSkin> look = SkinsController::instance->FigureLook(skin);
    if (skin >= 0 && !look)
        eng::Log::Write("[SOCIAL] skin " + std::to_string(skin) + " is not in the catalogue");
    // The look is passed as a pointer into the local optional, which ends with this function.
    return &ChefController::InPanel(loader, chef, parent, scale, layer, true, look ? &*look : nullptr)
                .GetNode();
}
