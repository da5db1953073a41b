#include "quests/QuestController.h"

#include <algorithm>

#include "persistence/GeneralStats.h"

std::vector<QuestController::Achievement> QuestController::achievements = BuildAchievements();

QuestController::QuestController()
    : questsNormal(BuildNormalQuests()), questsTutorial(BuildTutorialQuests()) {
    instance = this;
}

QuestController::~QuestController() {
    if (instance == this) instance = nullptr;
}

void QuestController::Initialize() {
    AttachStoredValues();
    if (!easyDailies.empty()) return;
    auto tiers = BuildDailies();
    easyDailies = std::move(tiers[0]);
    mediumDailies = std::move(tiers[1]);
    hardDailies = std::move(tiers[2]);
}

int32_t QuestController::ActiveShakeQuest() const {
    for (const QuestInstance& q : activeQuests) {
        if (q.objective != Objective::Color) continue;
        const bool claimed = q.claimed && q.claimed->content();
        const int32_t progress = q.progress ? q.progress->content() : 0;
        if (!claimed && progress < q.qty) return q.extraInfo ? q.extraInfo->content() : -1;
    }
    return -1;
}

int32_t QuestController::LastClaimedTutorialQuest() const {
    int32_t last = -1;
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
        quest.level = int32_t(slot);
    }
    for (Achievement& achievement : achievements) {
        auto it = std::ranges::find(GeneralStats::achievementPrefs, achievement.id, &AchievementPrefs::id);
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
    if (!tier || id < 0 || size_t(id) >= tier->size()) return nullptr;
    return &(*tier)[size_t(id)];
}

const QuestController::QuestTemplate* QuestController::GetTutorialQuestWithID(int32_t id) const {
    auto it = std::ranges::find(questsTutorial, id, &QuestTemplate::id);
    return it == questsTutorial.end() ? nullptr : &*it;
}

QuestController::Objective QuestController::RecipeObjective(int32_t recipeIndex) {
    if (recipeIndex < 0 || size_t(recipeIndex) >= recipeObjectives.size()) return Objective::Color;
    return recipeObjectives[size_t(recipeIndex)];
}

void QuestController::Reset() {
    instance = nullptr;
    achievements = BuildAchievements();
}
