#pragma once
// Placing sprite rasters on atlas pages and copying them there so that bilinear filtering
// never picks up a neighbour's pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace artcook {

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // straight (not premultiplied) alpha, rows top to bottom
};

struct Size {
    int w = 0, h = 0;
};

struct Placement {
    int page = 0;
    int x = 0, y = 0;  // top-left of the sprite's own pixels, inside its padding
};

struct Layout {
    std::vector<Placement> placements;  // one per input size, same order
    std::vector<Size> pages;            // each page trimmed to the sprites it holds
};

// Puts every rectangle, grown by `padding` on each side, on as few pages of at most
// maxSide × maxSide as the packer manages, and rectangles of different groups (group[i] of
// sizes[i]) never on the same page: the pages of group 0 come first, then those of group 1, and
// so on. Returns false and the index of the first rectangle that cannot fit even on an empty page.
// The game loads a page when it first shows one of its sprites, so things shown together belong
// in one group.
bool PackGroups(const std::vector<Size>& sizes, const std::vector<int>& group, int maxSide, int padding,
                Layout& layout, size_t& tooBig);

// Gives fully transparent pixels next to visible ones the average colour of those
// neighbours, so filtering at an outline blends towards the outline colour, not black.
void BleedColour(Image& image);

// Copies `sprite` to (x, y) of `page` and repeats its edge pixels `padding` times outwards.
void BlitExtruded(Image& page, const Image& sprite, int x, int y, int padding);

}  // namespace artcook
