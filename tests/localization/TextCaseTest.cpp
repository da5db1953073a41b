#include "localization/TextCase.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <wctype.h>

namespace {

// The C library's Unicode tables are an independent reference for the scripts the game ships in.
TEST(TextCase, AgreesWithTheCLibraryOnTheShippedScripts) {
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    if (!utf8) GTEST_SKIP() << "no C.UTF-8 locale on this machine";
    const std::pair<char32_t, char32_t> fullyCovered[] = {
        {0x0000, 0x017F},  // Basic Latin, Latin-1, Latin Extended-A
        {0x0386, 0x03CE},  // Greek
        {0x0400, 0x052F},  // Cyrillic
        {0x1E00, 0x1EFF},  // Latin Extended Additional
        {0xFF00, 0xFF5F},  // full-width Latin
        {0x3000, 0x30FF},  // CJK punctuation and kana: no case
        {0xAC00, 0xAC7F},  // Hangul: no case
    };
    for (const auto& [first, last] : fullyCovered)
        for (char32_t c = first; c <= last; ++c)
            EXPECT_EQ(TextCase::Upper(c), char32_t(towupper_l(wint_t(c), utf8))) << std::hex << uint32_t(c);
    // Outside those blocks a mapping, where there is one, must still be the right one.
    for (char32_t c = 0; c < 0x20000; ++c) {
        if (TextCase::Upper(c) == c) continue;
        EXPECT_EQ(TextCase::Upper(c), char32_t(towupper_l(wint_t(c), utf8))) << std::hex << uint32_t(c);
    }
    freelocale(utf8);
}

TEST(TextCase, UpperCasesUtf8TextAndKeepsWhatItCannotRead) {
    const std::pair<const char*, const char*> cases[] = {
        {"tuppino's ñandú", "TUPPINO'S ÑANDÚ"},
        {"crème brûlée, straße", "CRÈME BRÛLÉE, STRAßE"},
        {"пирожок", "ПИРОЖОК"},
        {"寿司 and ｓｕｓｈｉ", "寿司 AND ＳＵＳＨＩ"},
        {"a\xFF"
         "b\xC3",
         "A\xFF"
         "B\xC3"},                                           // a stray byte and a cut-off sequence
        {"\xC0\xAFz\xED\xA0\x80", "\xC0\xAFZ\xED\xA0\x80"},  // overlong form, surrogate
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(TextCase::ToUpper(in), out) << in;

    EXPECT_EQ(TextCase::UpperFirst("éclair time"), "Éclair time");
    EXPECT_EQ(TextCase::UpperFirst("ok"), "Ok");
    EXPECT_EQ(TextCase::UpperFirst("!"), "!");
    EXPECT_EQ(TextCase::UpperFirst(""), "");
}

}  // namespace
