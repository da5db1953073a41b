#include "game/MainMenuController.h"

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameControl.h"
#include "game/shared/ChefController.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefArray.h"
#include "skins/SkinsController.h"

eng::FieldTable<MainMenuController> MainMenuController::Fields() {
    return {{"characterPositions", &MainMenuController::characterPositions}};
}

void MainMenuController::Update() {
    GameControl& game = *GameControl::instance;
    if (game.status != GameStatus::main || !game.chef || !game.chefSpot || characterPositions.empty()) return;
    eng::Vec2 at = characterPositions[characterPositions.size() / 2]->LocalToWorld({0, 0});
    eng::Vec2 local = game.chefSpot->WorldToLocal(at);
    game.chef->GetNode().localPosition = {local.x, local.y, 0};
}

void MainMenuController::PrepareForPlay() {
    GameControl& game = *GameControl::instance;
    if (game.chef) game.chef->GetNode().localPosition = {0, 0, 0};
}

void MainMenuController::Awake() {
    instance = this;
}

void MainMenuController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MainMenuController::Initialize() {}

int32_t MainMenuController::SelectedIndex() const {
    return GeneralStats::actualScenario->content();
}

bool MainMenuController::ReadyBottomPanel() const {
    return Ready() && (*GeneralStats::unlockedRestaurants)[size_t(SelectedIndex())].content();
}

void MainMenuController::ShowChef(int32_t restaurant) {
    GameControl& game = *GameControl::instance;
    if (!game.chef || game.chef->index != restaurant) {
        if (game.chef) GetWorld().Destroy(game.chef->GetNode());
        game.chef =
            game.loader && game.chefSpot
                ? ChefController::Instantiate(*game.loader, GeneralStats::GetChef(restaurant), game.chefSpot)
                : nullptr;
    }
    if (game.chef) SkinsController::instance->DressWorn(*game.chef);
    if (game.chef) game.chef->SetLocked(!(*GeneralStats::unlockedRestaurants)[size_t(restaurant)].content());
}

void MainMenuController::ChangedChef(int32_t restaurant) {
    GameControl& game = *GameControl::instance;
    if (!game.chef || game.chef->index != restaurant) return;
    GetWorld().Destroy(game.chef->GetNode());
    game.chef = nullptr;
    ShowChef(restaurant);
}

void MainMenuController::StartAnim() {
    GameControl::instance->AllowItneraction();
}

void MainMenuController::EnableButtons() {
    GameControl& game = *GameControl::instance;
    if (!game.playLabel) return;
    int32_t index = SelectedIndex();
    bool open = (*GeneralStats::unlockedRestaurants)[size_t(index)].content();
    game.playLabel->text = open ? Localization::GetText("main_menu", 0)
                                : Localization::GetText("main_menu", 1) + " " +
                                      std::to_string(GeneralStats::scenarioPrices.at(size_t(index)));
}
