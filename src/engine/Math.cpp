/*
 * Parses hex colour text into float channels, giving up with the default Color at the first thing
 * that does not fit.
 */
#include "engine/Math.h"

#include <cstring>

namespace eng {

Color Color::FromHex(const char* hex) {
    if (!hex || hex[0] != '#') return {};
    size_t n = std::strlen(hex + 1);
    if (n != 6 && n != 8) return {};
    auto nib = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        // The digit pairs follow the '#': i = 1 reads hex[3] and hex[4].
        int hi = nib(hex[1 + 2 * i]), lo = nib(hex[2 + 2 * i]);
        if (hi < 0 || lo < 0) return {};
        v[i] = float(hi * 16 + lo) / 255.f;
    }
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace eng
