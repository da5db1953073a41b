#pragma once

// The "save" section of the harness's `state` answer: the balances and counters scripts
// check, read through the statistics once the save has started. Persistence::Reset removes it.
struct SaveReport {
    static void Register();
    static void Unregister();
};
