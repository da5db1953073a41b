#pragma once
#include <string>

// Numbers as the round's diagnostic lines write them: the shortest text that reads back as
// the same value ("0.85", "11.25", "5"), booleans as "True" / "False", and fixed decimals.
namespace RoundFormat {
std::string Num(float value);
std::string Num(double value);
std::string Num(int value);
std::string Bool(bool value);
std::string Fixed(float value, int decimals);
}  // namespace RoundFormat
