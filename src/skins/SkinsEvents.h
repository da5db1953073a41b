#pragma once
#include "engine/Signal.h"

class ChefController;

// What the skins tell and ask the main screen above them.
struct SkinsEvents {
    // A skin was unlocked or worn: the main screen's badges and texts are restated.
    static inline eng::Signal<> changed{"skins.changed"};
    // The selected restaurant's chef on the main screen (null while none stands).
    static inline eng::Query<ChefController*> selectedChef{"skins.selectedChef"};
    // Whether the bottom panels take presses now (the carousel is still and its restaurant open).
    static inline eng::Query<bool> bottomPanelReady{"skins.bottomPanelReady"};
    // The detail popup opened or closed: the popup canvas follows.
    static inline eng::Signal<bool> popupShown{"skins.popupShown"};
    // A price the player cannot pay: the store opens.
    static inline eng::Signal<> storeAsked{"skins.storeAsked"};
    // Coins or gems were spent on a skin.
    static inline eng::Signal<> coinsChanged{"skins.coinsChanged"};
    // A skin was bought: the chef who wears it is happy.
    static inline eng::Signal<> bought{"skins.bought"};
    // A reward skin was put on as it was granted: the carousel restates its locks and buttons
    // and the chef who wears it is happy.
    static inline eng::Signal<> rewardWorn{"skins.rewardWorn"};
};
