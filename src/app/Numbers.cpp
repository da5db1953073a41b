/*
 * Both public parsers go through one template over std::from_chars, so the locale plays no part,
 * and a leading blank or plus sign is refused.
 */
#include "app/Numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {
template <class T>
std::optional<T> Parse(std::string_view text, T min, T max) {
    T value{};
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    // from_chars also reads "inf" and "nan"; NaN would pass the range test below, where both
    // comparisons come out false.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}
}  // namespace

std::optional<long long> ParseWhole(std::string_view text, long long min, long long max) {
    return Parse(text, min, max);
}

std::optional<double> ParseReal(std::string_view text, double min, double max) {
    return Parse(text, min, max);
}
