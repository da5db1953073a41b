#include "Packing.h"

#include <stb_rect_pack.h>

#include <algorithm>

namespace artcook {
namespace {

int PowerOfTwoAtLeast(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

}  // namespace

bool PackRects(const std::vector<Size>& sizes, int maxSide, int padding, Layout& layout, size_t& tooBig) {
    layout = {};
    layout.placements.resize(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].w + 2 * padding > maxSide || sizes[i].h + 2 * padding > maxSide) {
            tooBig = i;
            return false;
        }
    std::vector<size_t> waiting(sizes.size());
    for (size_t i = 0; i < waiting.size(); ++i) waiting[i] = i;
    std::vector<stbrp_node> nodes(static_cast<size_t>(maxSide));
    while (!waiting.empty()) {
        stbrp_context context;
        stbrp_init_target(&context, maxSide, maxSide, nodes.data(), int(nodes.size()));
        std::vector<stbrp_rect> rects(waiting.size());
        for (size_t k = 0; k < waiting.size(); ++k) {
            rects[k].id = int(waiting[k]);
            rects[k].w = sizes[waiting[k]].w + 2 * padding;
            rects[k].h = sizes[waiting[k]].h + 2 * padding;
        }
        stbrp_pack_rects(&context, rects.data(), int(rects.size()));
        int page = int(layout.pages.size());
        Size used;
        std::vector<size_t> left;
        for (const stbrp_rect& r : rects) {
            if (!r.was_packed) {
                left.push_back(size_t(r.id));
                continue;
            }
            layout.placements[size_t(r.id)] = {page, r.x + padding, r.y + padding};
            used.w = std::max(used.w, r.x + r.w);
            used.h = std::max(used.h, r.y + r.h);
        }
        layout.pages.push_back({PowerOfTwoAtLeast(used.w), PowerOfTwoAtLeast(used.h)});
        waiting = std::move(left);
    }
    return true;
}

void BleedColour(Image& image) {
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
            int sx = std::clamp(px, 0, sprite.w - 1), sy = std::clamp(py, 0, sprite.h - 1);
            const uint8_t* s = &sprite.rgba[(size_t(sy) * size_t(sprite.w) + size_t(sx)) * 4];
            uint8_t* d = &page.rgba[(size_t(y + py) * size_t(page.w) + size_t(x + px)) * 4];
            std::copy(s, s + 4, d);
        }
}

}  // namespace artcook
