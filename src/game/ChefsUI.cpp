/*
 * Fills the chef slots from the saved chefs and handles taps on them. The slots enter themselves
 * in a shared array during Awake, and slot 0 also registers the click handler and the state report
 * for the whole panel. RefreshAll passes a restaurant to the slots, which rebuild their figure and
 * pick their look. A click changes the saved choice or opens the popup, then refreshes all the
 * slots, because a new choice also changes the look of the one chosen before.
 */
#include "game/ChefsUI.h"

#include <string>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/ChefPopup.h"
#include "game/GameControl.h"
#include "game/MainMenuController.h"
#include "game/shared/ChefController.h"
#include "persistence/GeneralStats.h"
#include "skins/SkinsController.h"

eng::FieldTable<ChefsUI> ChefsUI::Fields() {
    using eng::Need;
    return {{eng::fromLoader, &ChefsUI::loader},
            {"index", &ChefsUI::index, Need::required},
            {"tname", &ChefsUI::tname, Need::required},
            {"qty", &ChefsUI::qty, Need::required},
            {"characterParent", &ChefsUI::characterParent, Need::required},
            {"background", &ChefsUI::background, Need::required},
            {"normalBackground", &ChefsUI::normalBackground, Need::required},
            {"lockedBackground", &ChefsUI::lockedBackground, Need::required},
            {"selectedBackground", &ChefsUI::selectedBackground, Need::required},
            {"lockIcon", &ChefsUI::lockIcon, Need::required},
            {"heartIcon", &ChefsUI::heartIcon, Need::required},
            {"selectedIcon", &ChefsUI::selectedIcon, Need::required},
            {"selectButton", &ChefsUI::selectButton, Need::required},
            {"notified", &ChefsUI::notified, Need::required}};
}

namespace {
constexpr float kFigureScale = 0.48f;
const char* LookName(ChefsUI::Look l) {
    return l == ChefsUI::Look::locked ? "locked" : l == ChefsUI::Look::selected ? "selected" : "normal";
}
}  // namespace

void ChefsUI::Awake() {
    // The index is used directly as an array position below, so a wrong one stops here.
    if (index < 0 || size_t(index) >= instances.size()) throw std::logic_error("a chef slot's index is 0..3");
    instances[size_t(index)] = this;
    if (index != 0) return;
    instance = this;
    eng::Handlers::Register("ChefsUI.Click", [](const std::string& arg) {
        // The argument must be a single digit: "2" gives slot 2, while anything else becomes 4,
        // one past the last slot, and the next check drops it.
        size_t slot = arg.size() == 1 && arg[0] >= '0' && arg[0] <= '3' ? size_t(arg[0] - '0') : 4;
        if (slot < instances.size() && instances[slot]) instances[slot]->Click();
    });
    eng::StateReport::Register("chefsPanel", [] {
        nlohmann::json slots = nlohmann::json::array();
        for (ChefsUI* s : instances) {
            if (!s) continue;
            slots.push_back({{"chef", s->chefIndex},
                             {"name", s->tname->text},
                             {"progress", s->qty->text},
                             {"look", LookName(s->look)},
                             {"newBadge", s->notified->activeSelf()}});
        }
        return nlohmann::json{{"slots", slots},
                              {"popupShown", ChefPopup::instance && ChefPopup::instance->Shown()}};
    });
}

void ChefsUI::OnDestroy() {
    // A negative index turns into a huge number in the cast and fails the bounds test. The pointer
    // comparison keeps a slot from clearing another that has taken its place.
    if (size_t(index) < instances.size() && instances[size_t(index)] == this)
        instances[size_t(index)] = nullptr;
    if (instance != this) return;
    eng::Handlers::Unregister("ChefsUI.Click");
    eng::StateReport::Unregister("chefsPanel");
    instance = nullptr;
}

void ChefsUI::RefreshAll(int32_t restaurant) {
    for (ChefsUI* s : instances)
        if (s) s->Refresh(restaurant);
}

void ChefsUI::Refresh(int32_t restaurant) {
    // With four chefs per restaurant, slot 2 of restaurant 1 would be chef 6.
    int32_t i = index + restaurant * GeneralStats::chefsPerRestaurant;
    // A slot with no chef in the list returns early and keeps what it showed before.
    if (i < 0 || size_t(i) >= GeneralStats::chefs.size()) return;
    Chef& c = GeneralStats::chefs[size_t(i)];
    // The old figure is replaced on each refresh, so pointers to `chef` should not be kept across
    // one.
    if (chef) GetWorld().Destroy(chef->GetNode());
    chef = &ChefController::InPanel(*loader, i, *characterParent, kFigureScale,
                                    "InGameInterfaceSpriteRenderers", false);
    // Dresses the figure just built, so it must follow InPanel; SkinsController has to exist by
    // then.
    SkinsController::instance->DressWorn(*chef);
    chefIndex = i;
    tname->text = c.Name();
    qty->text = std::to_string(c.Progress()) + "/" + std::to_string(c.MaxProgress());
    // The equipped entry is looked up by the index of GameControl's chef when there is one, and by
    // the restaurant passed in otherwise.
    int32_t working = GameControl::instance && GameControl::instance->chef
                          ? GameControl::instance->chef->index
                          : restaurant;
    // The saved value is a slot number from 0 to 3, so it is compared with `index` and not with
    // the chef's position `i` in the whole list.
    bool selected = (*GeneralStats::chefsEquipped)[size_t(working)].content() == index;
    // Locked is tested first, so a locked chef is shown as locked even if its slot is the saved
    // one.
    look = !c.Unlocked() ? Look::locked : selected ? Look::selected : Look::normal;
    background->sprite = look == Look::locked     ? lockedBackground
                         : look == Look::selected ? selectedBackground
                                                  : normalBackground;
    bool locked = look == Look::locked;
    lockIcon->SetActive(locked);
    qty->GetNode().SetActive(locked);
    heartIcon->SetActive(locked);
    selectButton->SetActive(look == Look::normal);
    selectedIcon->SetActive(look == Look::selected);
    // The badge needs a free chef: a new one that is locked or already working does not show it.
    notified->SetActive(look == Look::normal && c.NewChef());
}

void ChefsUI::Click() {
    // Taps are ignored, without a sound, until the bottom panel is ready.
    if (!MainMenuController::instance->ReadyBottomPanel()) return;
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    int32_t restaurant = GeneralStats::actualScenario->content();
    int32_t i = index + restaurant * GeneralStats::chefsPerRestaurant;
    Chef& c = GeneralStats::chefs[size_t(i)];
    if (c.Unlocked()) {
        // Cleared before the refreshes below, so that the badge disappears with this same tap.
        c.SetNew(false);
        // The choice is saved under the menu's selected index, while the chef itself was found
        // through the current scenario. It is stored before ChangedChef is told of it.
        int32_t selected = MainMenuController::instance->SelectedIndex();
        (*GeneralStats::chefsEquipped)[size_t(selected)].SetValue(index, false);
        MainMenuController::instance->ChangedChef(selected);
    } else {
        ChefPopup::instance->PrepareForSkin(i);
    }
    RefreshAll(restaurant);
    // GameControl is optional in Refresh, but a click needs it to exist.
    GameControl::instance->RefreshNotified();
}
