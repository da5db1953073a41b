#pragma once
#include <cstdint>
#include <vector>

#include "engine/Signal.h"

// What the quests tell the main screen and the skins above them, and what they ask.
struct QuestEvents {
    // Balances or claim states changed: the main screen's texts and badges.
    static inline eng::Signal<> textsChanged{"quests.textsChanged"};
    static inline eng::Signal<> notifiedChanged{"quests.notifiedChanged"};
    static inline eng::Signal<> hardCoinsChanged{"quests.hardCoinsChanged"};
    // Gems are short for a re-draw: the store opens.
    static inline eng::Signal<> storeWanted{"quests.storeWanted"};
    // An achievement paid gems: the carousel's locks may open.
    static inline eng::Signal<> lockedChanged{"quests.lockedChanged"};
    // The chest gave this skin (stored unlocked and new already): the skins panel and its popup.
    static inline eng::Signal<int32_t> skinWon{"quests.skinWon"};

    // The locked restaurant's veil is over the panels: nothing may be claimed.
    static inline eng::Query<bool> panelVeilActive{"quests.panelVeilActive"};
    // The locked skins that are for sale, by id: what a chest may give.
    static inline eng::Query<std::vector<int32_t>> lockedNormalSkins{"quests.lockedNormalSkins"};
};
