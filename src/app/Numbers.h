#pragma once
#include <optional>
#include <string_view>

// Numbers typed on the command line and in harness commands: the whole text must be the number,
// within [min, max]; anything else (trailing text, overflow, out of range, not finite) is nothing.
std::optional<long long> ParseWhole(std::string_view text, long long min, long long max);
std::optional<double> ParseReal(std::string_view text, double min, double max);
