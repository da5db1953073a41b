/*
 * Upper-cases UTF-8 text without using the system locale. UpperFrom decodes a code point with
 * Next, maps it with Upper and encodes a changed one with Append, while an unchanged one is copied
 * as its original bytes. ToUpper and UpperFirst differ just in how many code points they let it
 * map. The mapping is arithmetic for scripts with a fixed distance between cases, and two tables
 * cover the rest.
 */
#include "localization/TextCase.h"

#include <utility>

namespace {

// Doubles as the error result of Next. Upper maps it to itself, and UpperFrom relies on that to
// copy bad bytes unchanged.
constexpr char32_t kInvalid = 0xFFFD;

// Blocks where upper and lower case alternate code point by code point.
struct PairRun {
    // Both ends are inclusive.
    char32_t first, last;
    // True when the even code point of a pair is the capital, as in 0x0100 and 0x0101; false when
    // the odd one is, as in 0x0139 and 0x013A.
    bool upperIsEven;
};
constexpr PairRun kPairRuns[] = {
    {0x0100, 0x012F, true},  {0x0132, 0x0137, true},  {0x0139, 0x0148, false}, {0x014A, 0x0177, true},
    {0x0179, 0x017E, false}, {0x01CD, 0x01DC, false}, {0x01DE, 0x01EF, true},  {0x01F8, 0x021F, true},
    {0x0222, 0x0233, true},  {0x0460, 0x0481, true},  {0x048A, 0x04BF, true},  {0x04C1, 0x04CE, false},
    {0x04D0, 0x052F, true},  {0x1E00, 0x1E95, true},  {0x1EA0, 0x1EFF, true},
};

// Lower-case letters whose upper case lies elsewhere: micro sign, ÿ, dotless i, long s,
// final sigma, Greek with tonos, Cyrillic palochka, long s with dot above.
constexpr std::pair<char32_t, char32_t> kSingles[] = {
    {0xB5, 0x39C},  {0xFF, 0x178},  {0x131, 'I'},   {0x17F, 'S'},     {0x3C2, 0x3A3},
    {0x3AC, 0x386}, {0x3CC, 0x38C}, {0x4CF, 0x4C0}, {0x1E9B, 0x1E60},
};

}  // namespace

char32_t TextCase::Upper(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    // These ranges lie 32 above their capitals. 0xF7 is the division sign and has no case; 0x3C2,
    // final sigma, has its own entry in kSingles.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F) || (c >= 0xFF41 && c <= 0xFF5A))
        return c - 32;
    // 0x450 minus 80 gives 0x400, the start of the Cyrillic capitals that precede the basic
    // alphabet.
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    // The accented Greek vowels sit at irregular distances: 0x3AD maps to 0x388 here, and 0x3CD to
    // 0x38E on the next line.
    if (c >= 0x3AD && c <= 0x3AF) return c - 37;
    if (c == 0x3CD || c == 0x3CE) return c - 63;
    for (const auto& [lower, upper] : kSingles)
        if (c == lower) return upper;
    for (const PairRun& r : kPairRuns) {
        if (c < r.first || c > r.last) continue;
        bool even = c % 2 == 0;
        // A capital is returned as it is and a small letter steps back by one. 0x0101 is odd in an
        // upperIsEven run and gives 0x0100; 0x013A is even in an odd run and gives 0x0139.
        return even == r.upperIsEven ? c : c - 1;
    }
    return c;
}

// Requires pos to be less than text.size(), since the lead byte is read without a check.
char32_t TextCase::Next(std::string_view text, size_t& pos) {
    unsigned char b = text[pos];
    // The lead byte's high bits give the number of continuation bytes; a stray continuation byte
    // or a lead of 0xF8 and above gives -1.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || pos + extra >= text.size()) {
        ++pos;
        return kInvalid;
    }
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes. For C3 A9 this gives 3, and the loop makes it 3 * 64 + 0x29 = 0xE9.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char cont = text[pos + i];
        if ((cont & 0xC0) != 0x80) {
            // Advances by one byte, not by the whole sequence, so the byte that broke it is read
            // again as a possible lead.
            ++pos;
            return kInvalid;
        }
        c = c << 6 | (cont & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, values above the Unicode limit and surrogates. C0 80 decodes to 0,
    // below the 0x80 a two-byte form must reach.
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return kInvalid;
    }
    pos += extra + 1;
    return c;
}

// Expects a code point no greater than 0x10FFFF and does not check it. The shifts bind tighter
// than the "|", so 0xE9 becomes C3 A9.
void TextCase::Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

namespace {

// Upper-cases the code points of text from pos on, at most `count` of them.
std::string UpperFrom(std::string_view text, size_t count) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    for (size_t n = 0; pos < text.size() && n < count; ++n) {
        size_t start = pos;
        char32_t c = TextCase::Next(text, pos);
        char32_t u = TextCase::Upper(c);
        // Copying the source bytes is what carries invalid input through; encoding c again would
        // write U+FFFD in its place.
        if (u == c)
            out.append(text.substr(start, pos - start));
        else
            TextCase::Append(out, u);
    }
    // Adds what lies beyond the count; once the whole text has been read this is empty.
    out.append(text.substr(pos));
    return out;
}

}  // namespace

std::string TextCase::ToUpper(std::string_view text) {
    // The byte length is a sufficient limit because a code point takes at least one byte.
    return UpperFrom(text, text.size());
}

std::string TextCase::UpperFirst(std::string_view text) {
    return UpperFrom(text, 1);
}
