/*
 * Builds two JSON snapshots of the quest system for the harness: one from the stored values behind
 * the quests, one from what the panel's widgets show at that moment. Registration hands the state
 * report two callbacks that hold the controller by reference, so nothing is computed until a
 * callback runs, and UnregisterQuestState must run before the controller is destroyed. Both
 * snapshots are null while the controller's slots have no stored values. The code reads the
 * controller and the widgets without changing them.
 */
#include "quests/QuestState.h"

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefNumber.h"
#include "quests/AchievementPanel.h"
#include "quests/MissionPanel.h"
#include "quests/QuestController.h"

namespace {
using json = nlohmann::json;

// Before Initialize the slots have no stored values to show.
bool Ready(const QuestController& q) {
    // The first slot's index pointer stands for all the slots. Quests goes on to dereference the
    // stored values of each slot without further checks, so they must all be set by the time this
    // one is.
    return q.activeQuests[0].index != nullptr;
}

json Quests(const QuestController& q) {
    if (!Ready(q)) return nullptr;
    json slots = json::array();
    // Slots appear in the order of activeQuests. The cast writes the objective as its number, so
    // the report depends on the numeric values of that type.
    for (const auto& s : q.activeQuests)
        slots.push_back({{"tier", s.level},
                         {"index", s.index->content()},
                         {"objective", int32_t(s.objective)},
                         {"quantity", s.qty},
                         {"progress", s.progress->content()},
                         {"claimed", s.claimed->content()},
                         {"readyToChange", s.readyToChange->content()},
                         {"extraInfo", s.extraInfo->content()},
                         {"attempts", s.questAttempts->content()},
                         {"description", q.MissionDescription(s.level)}});
    json achievements = json::array();
    for (const auto& a : QuestController::achievements)
        achievements.push_back({{"id", a.id},
                                {"progression", a.progression->content()},
                                {"claimedTier", a.claimedStatus->content()},
                                {"claimable", QuestController::Claimable(a)}});
    // The two start times may still be null here and then read -1. The GeneralStats values are
    // dereferenced directly, so they must exist once the slots are ready.
    return {{"slots", slots},
            {"startTime", QuestController::startTime ? QuestController::startTime->content() : -1},
            {"start24HTime", QuestController::start24HTime ? QuestController::start24HTime->content() : -1},
            {"secondsLeft", q.SecondsLeft()},
            {"chestClaimed", GeneralStats::chestClaimed->content()},
            {"claimedChests", GeneralStats::claimedChests->content()},
            {"redrawPrice", QuestController::RestartQuestsPrice()},
            {"questsRestartCycle", GeneralStats::questsRestartCycle->content()},
            {"timesQuestsRestarted", GeneralStats::timesQuestsRestarted->content()},
            {"videoRedraws", GeneralStats::questsVideoRestartAvailable->content()},
            {"achievements", achievements}};
}

// The alert reds of a short price and of a period's last hour.
bool Red(const eng::Text* t) {
    // Strong red with weak green and blue: (1, 0.2, 0.2) counts, while white (1, 1, 1) fails on
    // green. A null text counts as not red.
    return t && t->color.r > 0.7f && t->color.g < 0.4f && t->color.b < 0.4f;
}

bool Shown(const eng::Node* n) {
    return n && n->ActiveInHierarchy();
}

json Panel(const QuestController& q) {
    if (!Ready(q)) return nullptr;
    json missions = json::array();
    // A claim button counts as shown when it is both visible and interactable, so one faded to
    // alpha 0 or disabled reports false.
    for (const MissionPanel* m : q.missionPanels)
        missions.push_back({{"fill", m->progressionBar->fillAmount},
                            {"barShown", m->progressionBarObject->activeSelf()},
                            {"progress", m->progressionText->text},
                            {"description", m->description->text},
                            {"prize", m->prizeText->text},
                            {"claimShown", m->claimButton->alpha > 0 && m->claimButton->interactable},
                            {"check", m->checkIcon->activeSelf()},
                            {"badge", m->notifIcon->activeSelf()}});
    json cards = json::array();
    for (const AchievementPanel* c : q.achievementPanels) {
        // Cards that are inactive or have no achievement are left out, which also guards the
        // dereference below. The array can therefore be shorter than achievementPanels; match its
        // entries by id, not by position.
        if (!c->GetNode().activeSelf() || !c->achievement) continue;
        cards.push_back({{"id", c->achievement->id},
                         {"fill", c->progressionBar->fillAmount},
                         {"progress", c->progressionText->text},
                         {"description", c->description->text},
                         {"claimOffered", c->notification->activeSelf()}});
    }
    // The page follows from the reset panel alone; a null panel reads as "missions".
    const bool redraw = Shown(q.resetPanel);
    return {{"page", redraw ? "redraw" : "missions"},
            {"missions", missions},
            {"chestReady", Shown(q.claimButton)},
            {"completeAllShown", Shown(q.completeQuestsText)},
            {"timeText", q.resetText ? q.resetText->text : ""},
            {"timeTextRed", Red(q.resetText)},
            {"badge", q.notification && q.notification->activeSelf()},
            {"redrawPrice", q.resetQuestsPrice ? q.resetQuestsPrice->text : ""},
            {"redrawPriceRed", Red(q.resetQuestsPrice)},
            {"videoRedrawShown", Shown(q.videoResetButton)},
            {"achievementCards", cards}};
}
}  // namespace

void RegisterQuestState(const QuestController& quests) {
    eng::StateReport::Register("quests", [&quests] { return Quests(quests); });
    eng::StateReport::Register("questsPanel", [&quests] { return Panel(quests); });
}

// The names must match the registered ones, or a callback holding a reference to the controller
// would stay behind.
void UnregisterQuestState() {
    eng::StateReport::Unregister("quests");
    eng::StateReport::Unregister("questsPanel");
}
