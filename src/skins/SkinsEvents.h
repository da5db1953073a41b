#pragma once
#include "engine/Signal.h"

class ChefController;

// What the skins tell and ask the main screen above them.
struct SkinsEvents {
    // A skin was unlocked or worn: the main screen's badges and texts are restated.
    static inline eng::Signal<> changed{"skins.changed"};
    // The selected restaurant's chef on the main screen (null while none stands).
    static inline eng::Query<ChefController*> selectedChef{"skins.selectedChef"};
};
