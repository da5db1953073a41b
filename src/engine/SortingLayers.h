#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// The named drawing layers in their drawing order (first drawn first), read from the scene
// data's layer list. Layers are spaced by name, never by magic numbers.
class SortingLayers {
public:
    static void Set(std::vector<std::string> names);
    // Index of a layer; an unknown name logs once and draws in the first layer.
    static int IndexOf(const std::string& name);
    static const std::vector<std::string>& Names() { return names_; }
    // Counts the lists set: an index looked up before holds while it stands.
    static uint64_t Version() { return version_; }

private:
    static std::vector<std::string> names_;
    static inline uint64_t version_ = 0;
};

}  // namespace eng
