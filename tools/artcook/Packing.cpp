/*
 * Lays sprite rectangles out on atlas pages and copies pixels onto them. PackGroups splits the
 * input by group and gives each group to PackRects, which fills full-size pages one after another
 * until nothing waits; SmallestPage then repacks and trims each page. The pixel functions know
 * nothing of a Layout: BlitExtruded takes the position of the sprite's own pixels, as a Placement
 * holds it, and writes the padding around it.
 */
#include "Packing.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace artcook {
namespace {

int PowerOfTwoAtLeast(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

// Packs as many of `rects` as fit into w × h; true when all of them did.
bool PackInto(std::vector<stbrp_rect>& rects, int w, int h) {
    // One node per pixel of width keeps the packer from rounding widths up to save nodes. The
    // context points into this vector, so it must outlive the packing call.
    std::vector<stbrp_node> nodes(static_cast<size_t>(w));
    stbrp_context context;
    stbrp_init_target(&context, w, h, nodes.data(), int(nodes.size()));
    stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BF_sortHeight);
    return stbrp_pack_rects(&context, rects.data(), int(rects.size())) == 1;
}

// The extent of packed `rects`, rounded up to whole rows of four pixels.
Size Extent(const std::vector<stbrp_rect>& rects) {
    Size used;
    for (const stbrp_rect& r : rects) used = {std::max(used.w, r.x + r.w), std::max(used.h, r.y + r.h)};
    return {(used.w + 3) / 4 * 4, (used.h + 3) / 4 * 4};
}

// The smallest page that holds all of `rects`: packed into the smallest power-of-two square or
// oblong (by area, then the squarer) that takes them, then trimmed to what they cover. A decoded
// page costs memory for every pixel, so no page keeps an empty margin to reach a power of two.
Size SmallestPage(std::vector<stbrp_rect>& rects, int maxSide) {
    const Size used = Extent(rects);
    // Only shapes of a smaller area than this are tried. With maxSide 2048, an extent of 1000 ×
    // 600 rounds up to 1024 × 1024, so 1024 × 512 and 2048 × 256 are candidates but 2048 × 512 is
    // not.
    Size best{PowerOfTwoAtLeast(used.w), PowerOfTwoAtLeast(used.h)};
    std::vector<Size> candidates;
    for (int w = 1; w <= maxSide; w *= 2)
        for (int h = 1; h <= maxSide; h *= 2)
            if (int64_t(w) * h < int64_t(best.w) * best.h) candidates.push_back({w, h});
    std::sort(candidates.begin(), candidates.end(), [](Size a, Size b) {
        int64_t areaA = int64_t(a.w) * a.h, areaB = int64_t(b.w) * b.h;
        return areaA != areaB ? areaA < areaB : std::abs(a.w - a.h) < std::abs(b.w - b.h);
    });
    for (Size c : candidates) {
        // A failed attempt overwrites positions and was_packed, so each trial gets a copy and
        // `rects` keeps its earlier packing as the fallback.
        std::vector<stbrp_rect> trial = rects;
        if (PackInto(trial, c.w, c.h)) {
            rects = std::move(trial);
            return Extent(rects);
        }
    }
    return used;
}

bool PackRects(const std::vector<Size>& sizes, int maxSide, int padding, Layout& layout, size_t& tooBig) {
    layout = {};
    layout.placements.resize(sizes.size());
    // Must come before the packing loop: a rectangle that fits no page would stay in `waiting` and
    // the loop would never end. With maxSide 2048 and padding 2, the longest side allowed is 2044.
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].w + 2 * padding > maxSide || sizes[i].h + 2 * padding > maxSide) {
            tooBig = i;
            return false;
        }
    std::vector<size_t> waiting(sizes.size());
    for (size_t i = 0; i < waiting.size(); ++i) waiting[i] = i;
    while (!waiting.empty()) {
        std::vector<stbrp_rect> rects(waiting.size());
        for (size_t k = 0; k < waiting.size(); ++k) {
            rects[k].id = int(waiting[k]);
            rects[k].w = sizes[waiting[k]].w + 2 * padding;
            rects[k].h = sizes[waiting[k]].h + 2 * padding;
        }
        // A partial fit is expected here, so the result is ignored and was_packed decides which
        // rectangles wait for the next page.
        PackInto(rects, maxSide, maxSide);
        std::vector<stbrp_rect> packed;
        waiting.clear();
        for (const stbrp_rect& r : rects) {
            if (r.was_packed)
                packed.push_back(r);
            else
                waiting.push_back(size_t(r.id));
        }
        int page = int(layout.pages.size());
        layout.pages.push_back(SmallestPage(packed, maxSide));
        for (const stbrp_rect& r : packed)
            layout.placements[size_t(r.id)] = {page, r.x + padding, r.y + padding};
    }
    return true;
}

}  // namespace

bool PackGroups(const std::vector<Size>& sizes, const std::vector<int>& group, int maxSide, int padding,
                Layout& layout, size_t& tooBig) {
    layout = {};
    layout.placements.resize(sizes.size());
    int groups = 0;
    for (int g : group) groups = std::max(groups, g + 1);
    for (int g = 0; g < groups; ++g) {
        std::vector<size_t> members;
        std::vector<Size> memberSizes;
        for (size_t i = 0; i < sizes.size(); ++i)
            if (group[i] == g) members.push_back(i), memberSizes.push_back(sizes[i]);
        Layout part;
        if (!PackRects(memberSizes, maxSide, padding, part, tooBig)) {
            // PackRects reports an index within the group, turned here into one for `sizes`. With
            // several oversized sprites, the one reported belongs to the lowest group, not
            // necessarily to the lowest index.
            tooBig = members[tooBig];
            return false;
        }
        int firstPage = int(layout.pages.size());
        layout.pages.insert(layout.pages.end(), part.pages.begin(), part.pages.end());
        for (size_t k = 0; k < members.size(); ++k) {
            Placement at = part.placements[k];
            // If earlier groups filled 2 pages, page 0 of this part becomes page 2.
            at.page += firstPage;
            layout.placements[members[k]] = at;
        }
    }
    return true;
}

void BleedColour(Image& image) {
    // Neighbours are read from an untouched copy, which limits the bleed to one ring of pixels;
    // otherwise colours written in this pass would spread further.
    const Image source = image;
    auto at = [&](int x, int y) { return &source.rgba[(size_t(y) * size_t(source.w) + size_t(x)) * 4]; };
    for (int y = 0; y < image.h; ++y)
        for (int x = 0; x < image.w; ++x) {
            if (at(x, y)[3] != 0) continue;
            int sum[3] = {}, count = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= image.w || ny >= image.h || at(nx, ny)[3] == 0) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += at(nx, ny)[c];
                    ++count;
                }
            if (count == 0) continue;
            uint8_t* p = &image.rgba[(size_t(y) * size_t(image.w) + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c) p[c] = uint8_t(sum[c] / count);
        }
}

void BlitExtruded(Image& page, const Image& sprite, int x, int y, int padding) {
    for (int py = -padding; py < sprite.h + padding; ++py)
        for (int px = -padding; px < sprite.w + padding; ++px) {
            // Clamping maps the padding to the nearest edge pixel: with a width of 10 and padding
            // 2, columns -2 and -1 copy column 0, and columns 10 and 11 copy column 9.
            int sx = std::clamp(px, 0, sprite.w - 1), sy = std::clamp(py, 0, sprite.h - 1);
            const uint8_t* s = &sprite.rgba[(size_t(sy) * size_t(sprite.w) + size_t(sx)) * 4];
            // Bounds are not checked: the page must reach `padding` pixels beyond the sprite on
            // every side, as positions from PackRects do.
            uint8_t* d = &page.rgba[(size_t(y + py) * size_t(page.w) + size_t(x + px)) * 4];
            std::copy(s, s + 4, d);
        }
}

}  // namespace artcook
