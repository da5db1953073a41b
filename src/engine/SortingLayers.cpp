/*
 * Holds the layer names in order and turns a name into its drawing index.
 */
#include "engine/SortingLayers.h"

#include "engine/Log.h"

namespace eng {

std::vector<std::string> SortingLayers::names_{"Default"};

void SortingLayers::Set(std::vector<std::string> names) {
    names_ = std::move(names);
    // The list is kept non-empty because IndexOf falls back on names_[0] for an unknown name.
    if (names_.empty()) names_.push_back("Default");
    ++version_;
}

int SortingLayers::IndexOf(const std::string& name) {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return int(i);
    Log::Once("layer:" + name, "Unknown sorting layer \"" + name + "\"; drawing it in \"" + names_[0] + "\"");
    return 0;
}

}  // namespace eng
