#pragma once
#include <string>

// The text with every `what` replaced by `with` (descriptions' "{x}" and "{y}").
inline std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}
