#pragma once
#include <cstdint>
#include <string>

// A skin as a chef figure wears it: the sprite names of its layers (empty: no such layer), whether
// it is a full-body costume, and its id (the parts some skins hide are keyed by it).
struct FigureSkin {
    std::string body, arms, back, front, behindEyes;
    bool kigurumi = false;
    int32_t id = -1;
};
