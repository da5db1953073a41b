// The cooked fonts cover the text tables: each character of every table has a glyph in the
// font that draws it (CJK in the CJK subset, everything else in every Latin family).
#include "platform/sdl/SdlText.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// Decodes UTF-8 into a set, so a character used many times in a table is looked up once. The text
// is expected to be well formed.
std::set<uint32_t> CodePoints(const std::string& s) {
    std::set<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For C3 A9, C3 leaves 3, and (3 << 6) | 0x29 gives E9.
        uint32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
        // Each following byte adds six bits; the bound on i + k keeps a sequence cut off by the
        // end of the text from reading past it.
        for (int k = 1; k < len && i + k < s.size(); ++k) c = (c << 6) | (s[i + k] & 0x3F);
        out.insert(c);
        i += len;
    }
    return out;
}

std::string Hex(uint32_t c) {
    std::ostringstream s;
    s << "U+" << std::hex << std::uppercase << c;
    return s.str();
}

TEST(SdlFonts, CookedFontsCoverTheTextTables) {
    ASSERT_EQ(TTF_Init(), 0);
    const std::string fonts = TUPPINO_ASSET_DIR "/fonts/";
    struct Face {
        const char* file;
        bool cjk;
        TTF_Font* font;
    } faces[] = {{"Comfortaa-Bold.ttf", false, nullptr},
                 {"NotoSans-Regular.ttf", false, nullptr},
                 {"NotoSans-Bold.ttf", false, nullptr},
                 {"NotoSansCJK-Subset.otf", true, nullptr}};
    for (Face& f : faces) {
        f.font = TTF_OpenFont((fonts + f.file).c_str(), 16);
        ASSERT_NE(f.font, nullptr) << f.file;
    }
    std::vector<std::filesystem::path> sources = {TUPPINO_SOURCE_DIR "/assets/fonts/cjk_fallback.txt"};
    for (const char* lang : {"EN", "ES", "FR", "DE", "IT", "BR", "RU", "ZH", "JP", "KO"}) {
        std::filesystem::path p = TUPPINO_SOURCE_DIR "/assets/Localization/L_" + std::string(lang) + ".txt";
        // A language whose table is not there is skipped without a failure; the CJK fallback list
        // is always checked.
        if (std::filesystem::exists(p)) sources.push_back(p);
    }
    for (const auto& path : sources) {
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (uint32_t c : CodePoints(text)) {
            // Line breaks, tabs and other control characters are in the files but need no glyph.
            if (c < 0x20) continue;
            for (const Face& f : faces) {
                // A face is asked for the characters on its own side of IsCjk. The CJK face must
                // also have everything from the space up to 0x7E, whatever IsCjk says of it.
                if (f.cjk != plat::SdlText::IsCjk(c) && !(f.cjk && c < 0x7F)) continue;
                EXPECT_TRUE(TTF_GlyphIsProvided32(f.font, c))
                    << f.file << " lacks " << Hex(c) << " used in " << path.filename();
            }
        }
    }
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (Face& f : faces) TTF_CloseFont(f.font);
    TTF_Quit();
}

}  // namespace
