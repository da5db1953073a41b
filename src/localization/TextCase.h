#pragma once
#include <string>
#include <string_view>

// Upper-casing of UTF-8 text for the scripts the game ships in (Latin, Greek, Cyrillic and
// full-width Latin). Code points the table does not know, CJK among them, have no case and
// are their own upper case. Bytes that are not valid UTF-8 are carried through unchanged.
class TextCase {
  public:
    // The simple (one code point to one) upper-case mapping; ß and the like stay as they are.
    static char32_t Upper(char32_t c);
    static std::string ToUpper(std::string_view text);
    // The text with its first character upper-cased.
    static std::string UpperFirst(std::string_view text);

    // Reads the code point starting at text[pos] and moves pos past it. A byte that does not
    // start a valid sequence consumes one byte and reads as U+FFFD; callers that must keep
    // such bytes copy text[start, pos) rather than re-encoding.
    static char32_t Next(std::string_view text, size_t& pos);
    static void Append(std::string& out, char32_t c);
};
