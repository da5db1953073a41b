// Every text of every table, drawn by the game's text renderer in each family the scenes use,
// finds a glyph for each of its characters (the renderer reports the ones it lacks).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../platform/SdlTestSupport.h"
#include "localization/Localization.h"
#include "platform/sdl/SdlText.h"

namespace {

TEST(TableGlyphs, EveryTextOfEveryTableRendersWithoutMissingGlyphs) {
    sdltest::Headless h{{64, 64}};
    int tables = 0;
    for (int lang = 0; lang < Localization::langCount; ++lang) {
        const std::string name = Localization::FileName(lang);
        std::ifstream in(std::filesystem::path(TUPPINO_SOURCE_DIR) / "assets/Localization" / (name + ".txt"),
                         std::ios::binary);
        if (!in) continue;
        ++tables;
        plat::SdlText text{*h.renderer, TUPPINO_ASSET_DIR "/fonts"};
        std::ostringstream raw;
        raw << in.rdbuf();
        for (const std::string& line : Localization::Lines(raw.str())) {
            std::istringstream rows(line);  // the engine lays out a text with line breaks row by row
            for (std::string row; std::getline(rows, row);) {
                for (const char* family : {"display", "body", "bodybold"}) text.Render({family, 20, 0}, row);
                text.EvictUnused();
            }
        }
        for (const auto& [family, codePoint] : text.MissingGlyphs())
            ADD_FAILURE() << name << ": " << family << " has no glyph for U+" << std::hex << codePoint;
    }
    EXPECT_EQ(tables, Localization::langCount);
}

}  // namespace
