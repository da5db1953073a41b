/*
 * Ties the quest component classes to the names they are registered under, in one call that covers
 * all three.
 */
#include "quests/QuestsComponents.h"

#include "engine/Fields.h"
#include "quests/AchievementPanel.h"
#include "quests/MissionPanel.h"
#include "quests/QuestController.h"

void RegisterQuestsComponents() {
    eng::RegisterComponent<QuestController>("QuestController");
    eng::RegisterComponent<MissionPanel>("MissionPanel");
    eng::RegisterComponent<AchievementPanel>("AchievementPanel");
}
