/*
 * Builds the number and boolean text for the round's diagnostic lines; doubles are narrowed to
 * float first, so 0.30000000000000004 comes out as "0.3" and not with its full double digits.
 */
#include "round/RoundFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace RoundFormat {

std::string Num(float value) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

std::string Num(double value) {
    return Num(static_cast<float>(value));
}

std::string Num(int value) {
    return std::to_string(value);
}

std::string Bool(bool value) {
    return value ? "True" : "False";
}

std::string Fixed(float value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
    return buf;
}

}  // namespace RoundFormat
