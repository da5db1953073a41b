#include "quests/QuestsComponents.h"

#include "engine/Fields.h"
#include "quests/QuestController.h"

void RegisterQuestsComponents() {
    eng::RegisterComponent<QuestController>("QuestController");
}
