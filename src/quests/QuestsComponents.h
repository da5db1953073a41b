#pragma once

// Registers the quests' component types.
void RegisterQuestsComponents();
