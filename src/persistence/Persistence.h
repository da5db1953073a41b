#pragma once

namespace eng {
class SecureStore;
class PlainSettings;
}  // namespace eng

// The persistence subsystem as a whole: binding it to the stores and resetting every one
// of its statics (registries, prefs, hooks, the binding), so a new world starts clean.
struct Persistence {
    static void Bind(eng::SecureStore& store, eng::PlainSettings& plain);
    static void Reset();
};
