#include "Opaque.h"

#include <vector>

namespace artcook {

PixelRect OpaqueRect(const Image& sprite) {
    // Row by row, the height of opaque pixels standing on each column; the largest rectangle
    // under that skyline, found with a stack of rising heights, is the largest ending on the row.
    std::vector<int> height(size_t(sprite.w) + 1, 0), stack;
    PixelRect best;
    long bestArea = 0;
    for (int y = 0; y < sprite.h; ++y) {
        for (int x = 0; x < sprite.w; ++x) {
            const bool opaque = sprite.rgba[(size_t(y) * size_t(sprite.w) + size_t(x)) * 4 + 3] == 255;
            height[size_t(x)] = opaque ? height[size_t(x)] + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= sprite.w; ++x) {  // height[w] stays 0: it empties the stack
            while (!stack.empty() && height[size_t(stack.back())] >= height[size_t(x)]) {
                const int h = height[size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (long(h) * (x - left) > bestArea) {
                    bestArea = long(h) * (x - left);
                    best = {left, y - h + 1, x - left, h};
                }
            }
            stack.push_back(x);
        }
    }
    // At the sprite's own edge the atlas repeats its pixels outwards: nothing to blend with there.
    const int left = best.x > 0, top = best.y > 0, right = best.x + best.w < sprite.w,
              bottom = best.y + best.h < sprite.h;
    best = {best.x + left, best.y + top, best.w - left - right, best.h - top - bottom};
    if (best.w < kMinOpaqueSide || best.h < kMinOpaqueSide) return {};
    return best;
}

}  // namespace artcook
