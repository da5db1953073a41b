/*
 * Runs the quest controller's life cycle and its lookups. The constructor builds the normal and
 * tutorial lists, Awake registers the button handlers, and Initialize ties the records to their
 * stored values, builds the daily tiers and starts the first period if there has been none. Update
 * then steps the animations and regularly checks whether a new period is due. The achievement list
 * and the period starts are static, so they outlast a single controller until Reset renews them.
 */
#include "quests/QuestController.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "game/shared/CoinsController.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefNumber.h"
#include "quests/AchievementPanel.h"
#include "quests/MissionPanel.h"
#include "quests/QuestState.h"

std::vector<QuestController::Achievement> QuestController::achievements = BuildAchievements();

eng::FieldTable<QuestController> QuestController::Fields() {
    using eng::Need;
    return {{"missionPanels", &QuestController::missionPanels},
            {"achievementPanels", &QuestController::achievementPanels},
            {"auxSprites", &QuestController::auxSprites},
            {"claimButton", &QuestController::claimButton},
            {"chestIcon", &QuestController::chestIcon},
            {"chestAnim", &QuestController::chestAnim},
            {"completeQuestsText", &QuestController::completeQuestsText},
            {"resetText", &QuestController::resetText},
            {"resetTextClaimed", &QuestController::resetTextClaimed},
            {"notification", &QuestController::notification},
            {"questsPanel", &QuestController::questsPanel},
            {"resetPanel", &QuestController::resetPanel},
            {"resetQuestsPrice", &QuestController::resetQuestsPrice},
            {"hardCoinResetButton", &QuestController::hardCoinResetButton},
            {"videoResetButton", &QuestController::videoResetButton},
            {"coinsController", &QuestController::coinsController},
            {"claimedBackgroundColor", &QuestController::claimedBackgroundColor},
            {"questAnimTime", &QuestController::questAnimTime}};
}

QuestController::QuestController()
    : questsNormal(BuildNormalQuests()), questsTutorial(BuildTutorialQuests()) {
    instance = this;
}

QuestController::~QuestController() {
    // If a newer controller has already taken over instance, destroying the older one must leave
    // that pointer alone.
    if (instance == this) instance = nullptr;
}

void QuestController::Awake() {
    // A zero duration would divide by zero in the bar animation: such a bar fills at once.
    questAnimTime = std::max(questAnimTime, 1e-3f);
    // Filled after the clamp so the timers hold the adjusted duration.
    questsAnimTimer.fill(questAnimTime);
    // Accepts exactly "0", "1" or "2". Anything else, such as "3", "01" or an empty text, gives -1
    // and the press is ignored.
    auto slot = [](const std::string& arg) {
        return arg.size() == 1 && arg[0] >= '0' && arg[0] <= '2' ? int32_t(arg[0] - '0') : -1;
    };
    eng::Handlers::Register("QuestController.MissionButton", [this, slot](const std::string& arg) {
        if (int32_t i = slot(arg); i >= 0) MissionButton(i);
    });
    eng::Handlers::Register("QuestController.ClaimChest", [this](const std::string&) { ClaimChest(); });
    eng::Handlers::Register("QuestController.HardCoinsResetQuestsButton",
                            [this](const std::string&) { HardCoinsResetQuestsButton(); });
    eng::Handlers::Register("QuestController.VideoResestQuestsButton",
                            [this](const std::string&) { VideoResestQuestsButton(); });
    // Looks the card up by its number at the time of the press, so the current panel list is used;
    // no match does nothing.
    eng::Handlers::Register("AchievementPanel.Button", [this](const std::string& arg) {
        for (AchievementPanel* card : achievementPanels)
            if (std::to_string(card->card) == arg) card->Button();
    });
    RegisterQuestState(*this);
}

void QuestController::OnDestroy() {
    // The handlers capture this controller, so they must go before it does. A handler added in
    // Awake needs its name here as well.
    for (const char* h : {"QuestController.MissionButton", "QuestController.ClaimChest",
                          "QuestController.HardCoinsResetQuestsButton",
                          "QuestController.VideoResestQuestsButton", "AchievementPanel.Button"})
        eng::Handlers::Unregister(h);
    UnregisterQuestState();
}

// May be called more than once: the pointers are attached again each time, but the tiers and the
// first run are handled once per controller.
void QuestController::Initialize() {
    // Has to come first, because the first-run steps below write through these pointers.
    AttachStoredValues();
    // The two prefs are static, so a later controller reuses those already made.
    if (!startTime) {
        startTime = std::make_unique<PrefLong>("startTime", Pref::MergeType::Local, -1, true);
        start24HTime = std::make_unique<PrefLong>("start24HTime", Pref::MergeType::Local, -1, true);
    }
    // A filled easy tier marks the setup as done, which works because BuildDailies never leaves
    // that tier empty.
    if (!easyDailies.empty()) return;
    BuildTiers();
    if (startTime->content() >= 0) return;
    // The very first run: nothing drawn yet, the cycle starts now.
    ResetQuests();
    for (QuestInstance& q : activeQuests) q.index->SetValue(-1, false);
    GeneralStats::questsRestartCycle->SetValue(0, false);
    GeneralStats::questsVideoRestartAvailable->SetValue(0, false);
    GeneralStats::rateUsShowed->SetValue(false, false);
    SetNewStartTimeAndCheckIfMustUpdateQuests(false);
    LoadQuests();
}

// The array position is the tier number used by Tier and by the slots, so slot 1 draws from
// mediumDailies.
void QuestController::BuildTiers() {
    auto tiers = BuildDailies();
    easyDailies = std::move(tiers[0]);
    mediumDailies = std::move(tiers[1]);
    hardDailies = std::move(tiers[2]);
}

void QuestController::Update() {
    StepMissionAnims();
    StepPanelCosmetics();
    // Adds up frame times and checks the period once the sum passes one second. The excess is
    // dropped, so checks come slightly more than a second apart.
    checkTimer += GetTime().deltaTime;
    if (checkTimer > 1) {
        checkTimer = 0;
        SetNewStartTimeAndCheckIfMustUpdateQuests(false);
    }
}

int32_t QuestController::ActiveShakeQuest() const {
    for (const QuestInstance& q : activeQuests) {
        if (q.objective != Objective::Color) continue;
        // The pointers are null before AttachStoredValues; a missing claim then counts as
        // unclaimed and missing progress as 0.
        const bool claimed = q.claimed && q.claimed->content();
        const int32_t progress = q.progress ? q.progress->content() : 0;
        // Stops at the first unfinished colour quest, so an extraInfo of 4 means its recipe is
        // Green. A finished or claimed one is passed over and the next slot is tried.
        if (!claimed && progress < q.qty) return q.extraInfo ? q.extraInfo->content() : -1;
    }
    return -1;
}

int32_t QuestController::LastClaimedTutorialQuest() const {
    int32_t last = -1;
    // Later entries overwrite earlier ones, so list order decides, not the highest id: with 90
    // (Tomato) and 5 (Letuce) both claimed the result is 5.
    for (const QuestTemplate& quest : questsTutorial)
        if (quest.claimed && quest.claimed->content()) last = quest.id;
    return last;
}

// Achievements and tutorial quests find their prefs by id, so a display order of the
// achievement list never moves stored values between them.
void QuestController::AttachStoredValues() {
    for (size_t slot = 0; slot < activeQuests.size(); ++slot) {
        const ActiveQuestPrefs& prefs = GeneralStats::activeQuestPrefs[slot];
        QuestInstance& quest = activeQuests[slot];
        quest.index = prefs.index;
        quest.progress = prefs.progress;
        quest.claimed = prefs.claimed;
        quest.extraInfo = prefs.extraInfo;
        quest.readyToChange = prefs.readyToChange;
        quest.questAttempts = prefs.questAttempts;
        // Ties each slot to its tier, so the stored index is looked up in the right list.
        quest.level = int32_t(slot);
    }
    for (Achievement& achievement : achievements) {
        auto it = std::ranges::find(GeneralStats::achievementPrefs, achievement.id, &AchievementPrefs::id);
        // A record with no stored entry keeps the pointers it had, which are null in a freshly
        // built catalogue.
        if (it == GeneralStats::achievementPrefs.end()) continue;
        achievement.progression = it->progress;
        achievement.claimedStatus = it->claimedStatus;
    }
    for (QuestTemplate& quest : questsTutorial) {
        auto it = std::ranges::find(GeneralStats::tutorialQuestPrefs, quest.id, &TutorialQuestPrefs::id);
        if (it == GeneralStats::tutorialQuestPrefs.end()) continue;
        quest.claimed = it->claimed;
        quest.progress = it->progress;
        quest.questAttempts = it->questAttempts;
        quest.prize = it->prize;
    }
}

const std::vector<QuestController::DailyQuestTemplate>* QuestController::Tier(int32_t level) const {
    switch (level) {
        case 0:
            return &easyDailies;
        case 1:
            return &mediumDailies;
        case 2:
            return &hardDailies;
        default:
            return nullptr;
    }
}

const QuestController::DailyQuestTemplate* QuestController::GetQuestWithID(int32_t id, int32_t level) const {
    const auto* tier = Tier(level);
    // The sign is tested before the cast, so the -1 of an undrawn slot gives null instead of a
    // huge position. In the medium tier id 2 is ChocolateSirup and id 3 gives null.
    if (!tier || id < 0 || size_t(id) >= tier->size()) return nullptr;
    return &(*tier)[size_t(id)];
}

const QuestController::QuestTemplate* QuestController::GetTutorialQuestWithID(int32_t id) const {
    // Ids are not positions here: id 4 is the tenth entry, after the nine restaurant quests.
    auto it = std::ranges::find(questsTutorial, id, &QuestTemplate::id);
    return it == questsTutorial.end() ? nullptr : &*it;
}

QuestController::Objective QuestController::RecipeObjective(int32_t recipeIndex) {
    // Recipe 14 gives White, while 15 or -1 falls back to Color.
    if (recipeIndex < 0 || size_t(recipeIndex) >= recipeObjectives.size()) return Objective::Color;
    return recipeObjectives[size_t(recipeIndex)];
}

void QuestController::Reset() {
    instance = nullptr;
    // Restores the catalogue order and drops the old pref pointers, so Initialize must run again
    // before any progress is read.
    achievements = BuildAchievements();
    // Left null, these make the next Initialize create new prefs and read the stored start again.
    startTime.reset();
    start24HTime.reset();
    auxStartTime = aux24HTime = 0;
}
