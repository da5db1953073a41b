/*
 * Works out a chef's availability and progress from two saved integers and a threshold function.
 * The Chef holds pointers to the integers and not copies, so reads see the current saved value and
 * setters write straight through. Unlocking follows from progress reaching the threshold or from a
 * state above 0.
 */
#include "persistence/Chef.h"

#include "localization/Localization.h"

#include "persistence/GeneralStats.h"
#include "persistence/PrefInt.h"

Chef::Chef(PrefInt& progress_, std::function<int32_t()> maxProgress_, int32_t index_, PrefInt& state_)
    : index(index_),
      progress(&progress_),
      state(&state_),
      maxProgress(std::move(maxProgress_)),
      mainChef(index_ % GeneralStats::chefsPerRestaurant == 0) {}

std::string Chef::Name() const {
    return Localization::GetText("animal_names", index);
}

bool Chef::Unlocked() const {
    // A state above 0 keeps the chef unlocked even if the threshold later rises above the
    // progress.
    return mainChef || progress->content() >= MaxProgress() || state->content() > 0;
}

int32_t Chef::Progress() const {
    return mainChef ? MaxProgress() : progress->content();
}

bool Chef::NewChef() const {
    return state->content() == 2;
}

void Chef::SetProgress(int32_t newProgress) {
    progress->SetValue(newProgress, false);
}

void Chef::Unlock() {
    state->SetValue(1, false);
}

void Chef::SetNew(bool isNew) {
    // Clearing the mark turns 2 into 1 and leaves 0 at 0, so marking as seen cannot unlock a chef.
    state->SetValue(isNew ? 2 : (state->content() > 0 ? 1 : 0), false);
}

float Chef::ProgressPercent() const {
    // Read once, so that the zero test and the division use the same value.
    const int32_t max = MaxProgress();
    if (mainChef || max <= 0) return 1.0f;
    // Not capped: 150 clients against a threshold of 100 give 1.5.
    return static_cast<float>(progress->content()) / static_cast<float>(max);
}

void Chef::AddProgress(int32_t clientsServed) {
    // Leaves the state untouched; Unlocked sees the new progress by comparing it with the
    // threshold.
    progress->Add(clientsServed);
}
