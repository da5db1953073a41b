#pragma once

class QuestController;

// The harness's "quests" and "questsPanel" state sections.
void RegisterQuestState(const QuestController& quests);
void UnregisterQuestState();
