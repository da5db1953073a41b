#pragma once
// Where a sprite hides what lies beneath it: the engine redraws nothing under such a rectangle.
#include "Packing.h"

namespace artcook {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;  // pixels of the sprite, origin top-left; w = 0: none
};

// The largest rectangle of wholly opaque pixels, less one pixel on each side inside the sprite (a
// scaled copy blends its edge with the texels next to it); none when that leaves less than
// kMinOpaqueSide a side.
PixelRect OpaqueRect(const Image& sprite);
constexpr int kMinOpaqueSide = 8;

}  // namespace artcook
