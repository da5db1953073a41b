/*
 * Reads a sprite's pivot and borders from the root tag of an SVG without parsing the rest of the
 * document. ReadSvgMeta finds the first element, has RootAttributes collect its attributes as raw
 * text and passes the two it wants to ParseNumbers. An absent attribute is no error and leaves its
 * field in `meta` as the caller set it.
 */
#include "SvgMeta.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

namespace artcook {
namespace {

// Skips the prologue (XML declaration, comments, doctype, whitespace) and returns the offset
// of the first element's '<', or npos.
size_t FirstElement(std::string_view t) {
    size_t i = 0;
    while ((i = t.find('<', i)) != std::string_view::npos) {
        std::string_view rest = t.substr(i);
        // The comment test must precede the plain "<!" one. A doctype with a '[' before its first
        // '>' has an internal subset and ends at "]>": in <!DOCTYPE svg [<!ENTITY a "b">]> the '>'
        // closing the entity is passed over.
        size_t end;
        if (rest.starts_with("<?"))
            end = t.find("?>", i);
        else if (rest.starts_with("<!--"))
            end = t.find("-->", i);
        else if (rest.starts_with("<!"))
            end = t.find(rest.find('[') < rest.find('>') ? "]>" : ">", i);
        else
            return i;
        if (end == std::string_view::npos) return end;
        i = end + 1;
    }
    return i;
}

// Attributes of the start tag beginning at t[0] == '<'; false if the tag is not <svg> or is cut off.
bool RootAttributes(std::string_view t, std::map<std::string, std::string>& attrs) {
    size_t i = 1;
    auto isName = [](char c) {
        return std::isalnum((unsigned char)c) || c == '-' || c == '_' || c == ':' || c == '.';
    };
    size_t nameEnd = i;
    while (nameEnd < t.size() && isName(t[nameEnd])) ++nameEnd;
    std::string_view tag = t.substr(i, nameEnd - i);
    // A prefixed root such as <svg:svg> is accepted too.
    if (tag != "svg" && !tag.ends_with(":svg")) return false;
    i = nameEnd;
    while (true) {
        while (i < t.size() && std::isspace((unsigned char)t[i])) ++i;
        if (i >= t.size()) return false;
        if (t[i] == '>' || t[i] == '/') return true;
        size_t n = i;
        while (n < t.size() && isName(t[n])) ++n;
        if (n == i) return false;
        std::string name(t.substr(i, n - i));
        while (n < t.size() && std::isspace((unsigned char)t[n])) ++n;
        if (n >= t.size() || t[n] != '=') return false;
        ++n;
        while (n < t.size() && std::isspace((unsigned char)t[n])) ++n;
        if (n >= t.size() || (t[n] != '"' && t[n] != '\'')) return false;
        // The value ends at the same kind of quote that opened it, so it may hold '>' or the other
        // quote. Entities are not decoded, and a repeated name keeps its last value.
        size_t close = t.find(t[n], n + 1);
        if (close == std::string_view::npos) return false;
        attrs[name] = std::string(t.substr(n + 1, close - n - 1));
        i = close + 1;
    }
}

// Exactly `count` numbers separated by spaces or commas.
bool ParseNumbers(const std::string& text, float* out, size_t count) {
    std::vector<float> values;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        if (std::isspace((unsigned char)*p) || *p == ',') {
            ++p;
            continue;
        }
        float v;
        // from_chars ignores the locale, so '.' is the decimal point everywhere. It accepts "inf"
        // and "nan", which the isfinite test turns away. "12px" fails at the 'p', while "1-2"
        // reads as 1 and -2.
        auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc() || !std::isfinite(v)) return false;
        values.push_back(v);
        p = next;
    }
    // `out` is written only after the count matches, so a failed parse leaves the caller's values
    // alone.
    if (values.size() != count) return false;
    std::copy(values.begin(), values.end(), out);
    return true;
}

}  // namespace

bool ReadSvgMeta(std::string_view svgText, SvgMeta& meta, std::string& error) {
    size_t start = FirstElement(svgText);
    std::map<std::string, std::string> attrs;
    if (start == std::string_view::npos || !RootAttributes(svgText.substr(start), attrs)) {
        error = "no <svg> root element";
        return false;
    }
    if (auto it = attrs.find("data-pivot"); it != attrs.end() && !ParseNumbers(it->second, meta.pivot, 2)) {
        error = "data-pivot=\"" + it->second + "\": expected two numbers (x y)";
        return false;
    }
    // A failure from here on can leave `meta` partly filled: the pivot is already stored, and the
    // borders are stored before the check for negative ones.
    if (auto it = attrs.find("data-border"); it != attrs.end()) {
        if (!ParseNumbers(it->second, meta.border, 4)) {
            error = "data-border=\"" + it->second + "\": expected four numbers (left bottom right top)";
            return false;
        }
        for (float b : meta.border)
            if (b < 0) {
                error = "data-border=\"" + it->second + "\": borders cannot be negative";
                return false;
            }
    }
    return true;
}

}  // namespace artcook
