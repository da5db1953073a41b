/*
 * Turns JSON text into a tree and reads typed values out of it, throwing a DataError that says
 * where the trouble is. ReadFile and ReadAsset both end in Parse, which checks the nesting before
 * the parser runs. The caller keeps the returned json and wraps it in a DataNode; a node holds
 * only a pointer into that tree, so the tree must outlive it and the nodes made by Child and
 * Children. Getters with a fallback ask Has first, then check the type, so a key that is present
 * but null is an error and does not give the fallback.
 */
#include "engine/DataReader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/AssetReader.h"

namespace eng {

using nlohmann::json;

DataNode::DataNode(const json& value, std::string file, std::string place)
    : value_(&value), file_(std::move(file)), place_(std::move(place)) {}

namespace {

// Deeper than any of our data needs; a limit keeps a damaged file from exhausting the stack of
// whatever walks the tree afterwards.
constexpr int kMaxDepth = 128;

std::string LineAndColumn(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1 + size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
    // Searching from offset - 1 makes an offset on a newline belong to the line it ends, in step
    // with the count above. Offset 0 is handled apart because offset - 1 would wrap around.
    size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    size_t column = offset - (lineStart == std::string::npos || offset == 0 ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where the text first nests deeper than kMaxDepth, or npos. Brackets inside strings do not count.
size_t TooDeepAt(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 128 open brackets pass; the 129th is reported at its own offset.
            if (++depth > kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

json Parse(const std::optional<std::string>& text, const std::string& shownName) {
    // Only an absent text counts as unreadable. A text that is there but empty goes on to the
    // parser, which rejects it as invalid JSON.
    if (!text) throw DataError(shownName + ": cannot be read");
    if (size_t at = TooDeepAt(*text); at != std::string::npos)
        throw DataError(shownName + ": " + LineAndColumn(*text, at) + ": nested deeper than " +
                        std::to_string(kMaxDepth) + " levels");
    try {
        // No callback, exceptions on, and comments in the JSON ignored.
        return json::parse(*text, nullptr, true, true);
    } catch (const json::parse_error& e) {
        // The byte the parser stopped at is one past the offending character.
        throw DataError(shownName + ": " + LineAndColumn(*text, e.byte == 0 ? 0 : e.byte - 1) +
                        ": is not valid JSON");
    }
}

}  // namespace

json DataNode::ReadFile(const std::string& path, const std::string& shownName) {
    std::ifstream in(path, std::ios::binary);
    // Goes through Parse so that a file that cannot be opened is reported in the same words as an
    // asset without text.
    if (!in) return Parse(std::nullopt, shownName);
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), shownName);
}

json DataNode::ReadAsset(const AssetReader& assets, const std::string& relative,
                         const std::string& shownName) {
    return Parse(assets.ReadAsset(relative), shownName);
}

std::string DataNode::Where(const std::string& key) const {
    // An empty place drops out together with its colon, leaving "file: key".
    return file_ + ": " + (place_.empty() ? "" : place_ + ": ") + key;
}

void DataNode::Fail(const std::string& key, const std::string& problem) const {
    throw DataError(Where(key) + ": " + problem);
}

bool DataNode::HasValue(const std::string& key) const {
    return Has(key) && !(*value_)[key].is_null();
}

// A value that is not an object has no keys, so on such a node the getters with a fallback return
// it and the strict ones report the key as missing.
bool DataNode::Has(const std::string& key) const { return value_->is_object() && value_->contains(key); }

const json& DataNode::Need(const std::string& key) const {
    // Has must come first: operator[] on a const json is undefined for a missing key. Fail throws,
    // so the lookup below runs only for a key that exists.
    if (!Has(key)) Fail(key, "is missing");
    return (*value_)[key];
}

// JSON has no literal for infinity, so the strings "inf" and "-inf" stand for it. The vector,
// rectangle, colour and curve getters pass each element through here, so they accept these strings
// too.
float DataNode::Number(const json& v, const std::string& key) const {
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
    }
    Fail(key, "expected a number, found " + v.dump());
}

std::string DataNode::String(const std::string& key) const {
    const json& v = Need(key);
    if (!v.is_string()) Fail(key, "expected a string, found " + v.dump());
    return v.get<std::string>();
}
std::string DataNode::String(const std::string& key, const std::string& fallback) const {
    return Has(key) ? String(key) : fallback;
}
float DataNode::Float(const std::string& key) const { return Number(Need(key), key); }
float DataNode::Float(const std::string& key, float fallback) const { return Has(key) ? Float(key) : fallback; }
int DataNode::Int(const std::string& key) const {
    const json& v = Need(key);
    // A whole number written as 3.0 is a float to the parser and is refused here.
    if (!v.is_number_integer()) Fail(key, "expected an integer, found " + v.dump());
    return v.get<int>();
}
int DataNode::Int(const std::string& key, int fallback) const { return Has(key) ? Int(key) : fallback; }
bool DataNode::Bool(const std::string& key, bool fallback) const {
    if (!Has(key)) return fallback;
    const json& v = Need(key);
    if (!v.is_boolean()) Fail(key, "expected true or false, found " + v.dump());
    return v.get<bool>();
}

Vec2 DataNode::GetVec2(const std::string& key, Vec2 fallback) const {
    if (!Has(key)) return fallback;
    const json& v = Need(key);
    if (!v.is_array() || v.size() != 2) Fail(key, "expected [x, y], found " + v.dump());
    return {Number(v[0], key), Number(v[1], key)};
}

Vec3 DataNode::GetVec3(const std::string& key, Vec3 fallback) const {
    if (!Has(key)) return fallback;
    const json& v = Need(key);
    // Two numbers are enough: [3, 4] gives z = 0.
    if (!v.is_array() || (v.size() != 2 && v.size() != 3)) Fail(key, "expected [x, y, z], found " + v.dump());
    return {Number(v[0], key), Number(v[1], key), v.size() == 3 ? Number(v[2], key) : 0.f};
}

Rect DataNode::GetRect(const std::string& key, Rect fallback) const {
    if (!Has(key)) return fallback;
    const json& v = Need(key);
    if (!v.is_array() || v.size() != 4) Fail(key, "expected [x, y, w, h], found " + v.dump());
    return {Number(v[0], key), Number(v[1], key), Number(v[2], key), Number(v[3], key)};
}

Color DataNode::GetColor(const std::string& key, Color fallback) const {
    if (!Has(key)) return fallback;
    const json& v = Need(key);
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // The lengths include the leading #: 7 for six digits, 9 when alpha is given.
        if (s.size() != 7 && s.size() != 9) Fail(key, "expected \"#RRGGBB\" or \"#RRGGBBAA\", found " + v.dump());
        // With these lengths the loop body runs at least six times, so the test of s[0] inside it
        // is always made. The cast is needed because isxdigit is undefined for negative char
        // values.
        for (size_t i = 1; i < s.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(s[i])) || s[0] != '#')
                Fail(key, "expected \"#RRGGBB\" or \"#RRGGBBAA\", found " + v.dump());
        return Color::FromHex(s.c_str());
    }
    // Three numbers leave alpha at 1, fully opaque.
    if (v.is_array() && (v.size() == 3 || v.size() == 4))
        return {Number(v[0], key), Number(v[1], key), Number(v[2], key), v.size() == 4 ? Number(v[3], key) : 1.f};
    Fail(key, "expected a colour, found " + v.dump());
}

AnimationCurve DataNode::Curve(const std::string& key) const {
    const json& v = Need(key);
    // An empty list is an error here, although an empty AnimationCurve is a valid object that
    // evaluates to 0.
    if (!v.is_array() || v.empty()) Fail(key, "expected a list of keyframes [time, value, in, out]");
    std::vector<Keyframe> keys;
    for (const json& k : v) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            Fail(key, "keyframe " + k.dump() + " is not [time, value] or [time, value, in, out]");
        // A key of two numbers gets flat tangents: [0, 1] becomes time 0, value 1 and both slopes
        // 0. The list may be in any order, since the AnimationCurve constructor sorts it.
        keys.push_back({Number(k[0], key), Number(k[1], key), k.size() == 4 ? Number(k[2], key) : 0.f,
                        k.size() == 4 ? Number(k[3], key) : 0.f});
    }
    return AnimationCurve(std::move(keys));
}

std::vector<std::string> DataNode::StringList(const std::string& key) const {
    std::vector<std::string> out;
    if (!Has(key)) return out;
    const json& v = Need(key);
    if (!v.is_array()) Fail(key, "expected a list of strings");
    for (const json& s : v) {
        // One element of another type fails the whole list; nothing is skipped or converted.
        if (!s.is_string()) Fail(key, "expected a list of strings, found " + s.dump());
        out.push_back(s.get<std::string>());
    }
    return out;
}

DataNode DataNode::Child(const std::string& key) const {
    const json& v = Need(key);
    if (!v.is_object()) Fail(key, "expected an object");
    // The place grows as a dotted path: child c of a node at a.b reports its errors at a.b.c.
    return DataNode(v, file_, place_.empty() ? key : place_ + "." + key);
}

std::vector<DataNode> DataNode::Children(const std::string& key) const {
    std::vector<DataNode> out;
    if (!Has(key)) return out;
    const json& v = Need(key);
    if (!v.is_array()) Fail(key, "expected a list");
    for (size_t i = 0; i < v.size(); ++i) {
        // The index appears only in this error, as in items[2]. The nodes returned keep the
        // parent's place, so a caller that wants errors to tell them apart gives each its own
        // place with At.
        if (!v[i].is_object()) Fail(key + "[" + std::to_string(i) + "]", "expected an object");
        out.emplace_back(v[i], file_, place_);
    }
    return out;
}

}  // namespace eng
