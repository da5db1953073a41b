#pragma once

// The persistence subsystem as a whole. The stores are bound with Pref::Bind; Reset undoes
// that and every other static of the subsystem (registries, prefs, signals), so a new world
// starts clean.
struct Persistence {
    static void Reset();
};
