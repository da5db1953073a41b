// The missions and achievements panels: what they show and the missions' bar animation.
#include <algorithm>
#include <cmath>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "quests/AchievementPanel.h"
#include "quests/MissionPanel.h"
#include "quests/QuestController.h"
#include "results/Pulse.h"
#include "round/Cooking.h"

namespace {
using Objective = QuestController::Objective;
// The last hour's red, dark enough to read as small text on cream.
constexpr eng::Color kRed{0xC6 / 255.f, 0x28 / 255.f, 0x28 / 255.f, 1};
// Below this the countdown turns red and the notification is shown while the chest is unclaimed.
constexpr int64_t kHour = 3600;

// The aux picture of the objectives that show one, in auxSprites' order.
int32_t AuxIndex(Objective o) {
    constexpr Objective order[] = {Objective::Order,  Objective::Burguer,     Objective::Smoothie,
                                   Objective::Row,    Objective::OnFireCount, Objective::OnFireClients,
                                   Objective::Extra,  Objective::Tips,        Objective::HardTips,
                                   Objective::Service};
    auto it = std::ranges::find(order, o);
    return it == std::end(order) ? -1 : int32_t(it - std::begin(order));
}

int32_t RecipeIndexOf(Objective o) {
    auto it = std::ranges::find(QuestController::recipeObjectives, o);
    return it == QuestController::recipeObjectives.end()
               ? -1
               : int32_t(it - QuestController::recipeObjectives.begin());
}

void ShowShake(MissionPanel& panel, int32_t recipe, bool sirup, bool cream) {
    // -1 is an empty slot, so a recipe outside the table shows no colours, and a mix of {0, 2} is
    // passed on as {0, 2, -1, -1}.
    int32_t colors[4]{-1, -1, -1, -1};
    if (recipe >= 0 && size_t(recipe) < Cooking::milestonesShake.size()) {
        const auto& mix = Cooking::milestonesShake[size_t(recipe)];
        for (size_t c = 0; c < mix.size() && c < 4; ++c) colors[c] = mix[c];
    }
    panel.PrepareForShake(colors, sirup, cream);
}

bool AllClaimed(const QuestController& q) {
    return std::ranges::all_of(q.activeQuests, [](const auto& s) { return s.claimed->content(); });
}
}  // namespace

bool QuestController::Claimable(const Achievement& a) {
    const int32_t status = a.claimedStatus->content();
    // claimedStatus is the index of the tier to claim next, and its range is checked before it is
    // used on qty. With tiers 10, 50 and 100 and status 1, a progression of 50 is claimable; at
    // status 3 nothing is left.
    return status >= 0 && status <= 2 && a.progression->content() >= a.qty[size_t(status)];
}

void QuestController::RefreshMissionsPanel() {
    for (size_t i = 0; i < missionPanels.size() && i < activeQuests.size(); ++i) {
        MissionPanel& panel = *missionPanels[i];
        const QuestInstance& q = activeQuests[i];
        if (q.index->content() < 0) continue;  // not drawn yet
        const bool claimed = q.claimed->content();
        panel.checkIcon->SetActive(claimed);
        panel.notifIcon->SetActive(!claimed && q.progress->content() >= q.qty);
        panel.prizeText->text = std::to_string(questsPrize[i]);
        if (claimed) {
            panel.background->color = claimedBackgroundColor;
            // A claimed quest shows a full bar whatever its stored progress.
            panel.ShowProgress(float(q.qty), q.qty);
            panel.ClearIcon();
        } else {
            panel.background->color = {1, 1, 1, 1};
            panel.ShowProgress(float(q.progress->content()), q.qty);
            // The first match decides the picture, and an objective that fits none of these leaves
            // the icon as it was. The syrup and cream quests use recipe 0 as the shake under their
            // extra.
            if (int32_t aux = AuxIndex(q.objective); aux >= 0)
                panel.PrepareForAux(size_t(aux) < auxSprites.size() ? auxSprites[size_t(aux)] : nullptr);
            else if (int32_t recipe = RecipeIndexOf(q.objective); recipe >= 0)
                ShowShake(panel, recipe, false, false);
            else if (q.objective == Objective::Color)
                ShowShake(panel, q.extraInfo->content(), false, false);
            else if (q.objective == Objective::ChocolateSirup)
                ShowShake(panel, 0, true, false);
            else if (q.objective == Objective::CreamTopping)
                ShowShake(panel, 0, false, true);
            else if (IsRestaurantObjective(q.objective))
                panel.PrepareForRestaurant(int32_t(q.objective) - int32_t(Objective::RestaurantVeggie) + 1);
        }
        panel.description->text = MissionDescription(int32_t(i));
        // While a gain waits to be animated the claim button is left alone; otherwise it would
        // appear before the bar has filled. StepMissionAnims makes this call when the bar is done.
        if (!questsAnimPrepared[i] && !questsAnimOnProgress[i]) RefresMissionPanelState(int32_t(i));
    }
    ChestRow(AllClaimed(*this));
}

// Moves the panel through three states: quests still to claim, chest ready, and chest claimed,
// where the redraw panel takes the place of the quests.
void QuestController::ChestRow(bool allClaimed) {
    const bool chestClaimed = GeneralStats::chestClaimed->content();
    const bool ready = allClaimed && !chestClaimed;
    if (claimButton) claimButton->SetActive(ready);
    if (completeQuestsText) completeQuestsText->SetActive(!allClaimed);
    // This condition is the opposite of redraw below, so the countdown stays visible until the
    // chest is claimed.
    if (resetText) resetText->GetNode().SetActive(!allClaimed || ready);
    if (notification) notification->SetActive(ready);
    const bool redraw = allClaimed && chestClaimed;
    if (questsPanel) questsPanel->SetActive(!redraw);
    if (resetPanel) resetPanel->SetActive(redraw);
    if (redraw) {
        RefreshCoinTexts();
        if (videoResetButton) videoResetButton->SetActive(VideoRedrawOffered());
    }
}

// Returns true when the quest is full but not yet claimed, which StepMissionAnims uses to decide
// on the sound. A negative index turns into a huge size_t and is rejected by the same check.
bool QuestController::RefresMissionPanelState(int32_t index) {
    if (size_t(index) >= missionPanels.size()) return false;
    MissionPanel& panel = *missionPanels[size_t(index)];
    const QuestInstance& q = activeQuests[size_t(index)];
    const bool claimed = q.claimed->content();
    const bool complete = !claimed && q.progress->content() >= q.qty;
    // The button is hidden by alpha and not deactivated, so its input flags must change with it or
    // an invisible button would still take touches.
    panel.claimButton->alpha = complete ? 1.f : 0.f;
    panel.claimButton->interactable = complete;
    panel.claimButton->blocksRaycasts = complete;
    // StepPanelCosmetics reads this to choose which claim buttons pulse.
    questRdy[size_t(index)] = complete;
    panel.progressionBarObject->SetActive(!claimed && !complete);
    return complete;
}

// Sets the visible bars back to where they stood before the gain: progress 5 with a gain of 2
// shows 3. A hidden panel keeps its prepared flag for a later call.
void QuestController::PrepareAnim() {
    for (size_t i = 0; i < missionPanels.size() && i < activeQuests.size(); ++i) {
        if (!questsAnimPrepared[i] || !missionPanels[i]->GetNode().ActiveInHierarchy()) continue;
        const QuestInstance& q = activeQuests[i];
        missionPanels[i]->progressionBarObject->SetActive(true);
        missionPanels[i]->ShowProgress(float(q.progress->content()) - questsAnimProgressTotal[i], q.qty);
    }
}

// Only releases the prepared bars; StepMissionAnims does the moving.
void QuestController::DoAnim() {
    for (size_t i = 0; i < missionPanels.size() && i < activeQuests.size(); ++i)
        if (questsAnimPrepared[i] && missionPanels[i]->GetNode().ActiveInHierarchy())
            questsAnimOnProgress[i] = true;
}

void QuestController::StepMissionAnims() {
    bool advanced = false;
    for (size_t i = 0; i < missionPanels.size() && i < activeQuests.size(); ++i) {
        if (!questsAnimOnProgress[i]) continue;
        MissionPanel& panel = *missionPanels[i];
        const QuestInstance& q = activeQuests[i];
        const float progress = float(q.progress->content());
        panel.ShowProgress(progress - questsAnimProgress[i], q.qty);
        // What is left of the gain shrinks in line with the timer: with a gain of 4 and half the
        // time left, 2 is still missing from the bar. A waiting bar has its full time, so it stays
        // at its old value.
        questsAnimProgress[i] = questsAnimProgressTotal[i] * questsAnimTimer[i] / questAnimTime;
        if (advanced) continue;  // only the first animating bar moves
        advanced = true;
        questsAnimTimer[i] -= GetTime().deltaTime;
        if (questsAnimProgress[i] > 0) continue;
        // The timer can run past zero and make the remainder negative, so the last frame shows the
        // stored progress itself.
        panel.ShowProgress(progress, q.qty);
        questsAnimPrepared[i] = questsAnimOnProgress[i] = false;
        questsAnimTimer[i] = questAnimTime;
        // The flags are cleared before this, so later refreshes of the panel set the button state
        // again. The sound plays only if the quest is now complete.
        if (RefresMissionPanelState(int32_t(i))) TazzoAudio::WEvent(SoundEvents::quest_complete, 0, 1, 1);
    }
}

void QuestController::StepPanelCosmetics() {
    const float s = float(GetTime().timeSinceLevelLoad);
    if (videoResetButton) videoResetButton->localScale = Pulse(s, GetWorld().ReducedMotion());
    if (claimButton) claimButton->localScale = Pulse(s, GetWorld().ReducedMotion());
    // Buttons that are not ready go back to scale 1, or one could stay frozen in the middle of a
    // pulse.
    for (size_t i = 0; i < missionPanels.size() && i < questRdy.size(); ++i)
        missionPanels[i]->claimButton->GetNode().localScale =
            questRdy[i] ? Pulse(s, GetWorld().ReducedMotion()) : eng::Vec3{1, 1, 1};
    if (chestIcon) {
        const bool wobble = claimButton && claimButton->activeSelf();
        // The fraction of the second plays the curve once per second: at 12.25 s it is read at
        // 0.25. Without an active claim button the icon returns to 0 degrees.
        const float degrees = wobble ? chestAnim.Evaluate(s - std::floor(s)) : 0.f;
        chestIcon->localRotation = degrees;
    }
    RefreshTimeTexts();
}

void QuestController::RefreshTimeTexts() {
    if (!startTime) return;
    const int64_t left = SecondsLeft();
    // Stands before the early return because ChestRow may have switched the notification off
    // within the same second.
    if (notification && left < kHour && !GeneralStats::chestClaimed->content()) notification->SetActive(true);
    if (left == shownSecondsLeft_) return;  // the texts change once a second
    shownSecondsLeft_ = left;
    if (resetText && resetTextClaimed) {
        resetText->text = Localization::GetText("quests_panel", 1) + " " + TimeLeftToString(left);
        resetTextClaimed->text = TimeLeftToString(left);
        // The normal colour is taken from the other text, so the red goes away once a new period
        // starts.
        resetText->color = left < kHour ? kRed : resetTextClaimed->color;
    }
}

void QuestController::RefreshAchievementsPanel(bool sorting) {
    // Puts claimable achievements first and orders each group by pos. The vector itself is
    // reordered, so an index into it may mean another achievement afterwards, and the cards are
    // assigned again below.
    if (sorting)
        std::ranges::stable_sort(achievements, [](const Achievement& a, const Achievement& b) {
            const bool ca = Claimable(a), cb = Claimable(b);
            return ca != cb ? ca : a.pos < b.pos;
        });
    for (size_t i = 0; i < achievementPanels.size(); ++i) {
        AchievementPanel& card = *achievementPanels[i];
        // Cards beyond the number of achievements are hidden.
        const bool shown = i < achievements.size();
        card.GetNode().SetActive(shown);
        if (!shown) continue;
        card.SetAchievement(achievements[i]);
        card.Refresh();
    }
}
