#pragma once
#include "engine/Signal.h"

// The player's comfort settings as the round plays them, asked of the options whenever the
// round needs them. All off: the round plays as designed.
struct RoundComfort {
    // Relaxed pace: every client's patience and the round's time are this many times longer,
    // and the round counts for no record.
    static constexpr float kRelaxedPace = 1.5f;

    bool relaxedPace = false;
    bool leftHanded = false;   // the button grid and the pause button mirrored
    bool largeGlyphs = false;  // the colour glyphs of the ordered and the served shake twice as big

    static inline eng::Query<RoundComfort> settings{"round.comfort"};
    // The settings, or all off in a world without options (a bare round in a test).
    static RoundComfort Now() { return settings.Ask({}); }
};
