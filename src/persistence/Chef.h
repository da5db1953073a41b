#pragma once
#include <cstdint>
#include <functional>
#include <string>

class PrefInt;

// One cat chef: chef index = restaurant x 4 + slot; slot 0 is the restaurant's main chef,
// always available. The others unlock once they have served `maxProgress` clients.
class Chef {
  public:
    int32_t index = 0;
    PrefInt* progress = nullptr;  // element `index` of "chefProgression"
    PrefInt* state = nullptr;     // element `index` of "chefsState": 0 locked, 1 unlocked, 2 new
    // The unlock threshold, read on every use because a remote value may change it.
    std::function<int32_t()> maxProgress;
    bool mainChef = false;

    Chef(PrefInt& progress, std::function<int32_t()> maxProgress, int32_t index, PrefInt& state);

    // Entry `index` of the "animal_names" texts.
    std::string Name() const;
    bool Unlocked() const;
    // A main chef always shows full progress.
    int32_t Progress() const;
    int32_t MaxProgress() const { return maxProgress(); }
    bool NewChef() const;
    void SetProgress(int32_t newProgress);
    void Unlock();
    // New: state 2. Seen: 1 if it was unlocked at all, else it stays locked.
    void SetNew(bool isNew);
    // 1 for a main chef or a threshold of 0 or less, else progress / threshold.
    float ProgressPercent() const;
    void AddProgress(int32_t clientsServed);
};
