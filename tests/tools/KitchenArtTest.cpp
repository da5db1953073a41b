// Runs the kitchen and round art generators as the build does and holds them to the sprite list
// in assets/art/kitchen/README.md, which the round's scenes and code are written against.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "Process.h"
#include "SvgMeta.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRestaurants = 10;

struct Documented {
    float w = 0, h = 0;
    float pivot[2] = {0.5f, 0.5f};
    float border[4] = {};
};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sprite rows of the README's tables: | `name` | W×H | px py | l b r t | use |, with {r} expanded
// to every restaurant.
std::map<std::string, Documented> DocumentedSprites() {
    std::map<std::string, Documented> sprites;
    std::istringstream lines(ReadText(fs::path(ART_DIR) / "kitchen/README.md"));
    const std::regex row(
        R"(^\| `((?:kitchen|round)/[^`]+)` \| ([\d.]+)×([\d.]+) \| ([\d.]+) ([\d.]+) \| ([^|]*)\|)");
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        Documented d;
        d.w = std::stof(m[2]);
        d.h = std::stof(m[3]);
        d.pivot[0] = std::stof(m[4]);
        d.pivot[1] = std::stof(m[5]);
        std::istringstream border(m[6].str());
        for (float& b : d.border) border >> b;
        std::string name = m[1];
        size_t at = name.find("{r}");
        if (at == std::string::npos) {
            sprites[name] = d;
            continue;
        }
        for (int r = 0; r < kRestaurants; ++r)
            sprites[std::string(name).replace(at, 3, std::to_string(r))] = d;
    }
    return sprites;
}

float Attribute(const std::string& svg, const char* name) {
    std::smatch m;
    std::regex attr(std::string("<svg[^>]*\\s") + name + "=\"([\\d.]+)\"");
    return std::regex_search(svg, m, attr) ? std::stof(m[1]) : -1.f;
}

class KitchenArt : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "kitchen-art-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Each generator writes into its own folder, named as the sprites' first part.
        for (const char* gen : {"kitchen", "round"}) {
            fs::create_directories(dir_ / gen);
            runs_[gen] = artcook::Run(
                {PYTHON_EXE, (fs::path(ART_DIR) / gen / "generate.py").string(), (dir_ / gen).string()});
        }
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    static inline fs::path dir_;
    static inline std::map<std::string, artcook::ProcessResult> runs_;
};

TEST_F(KitchenArt, GeneratorsWriteExactlyTheDocumentedSpritesWithTheirSizesAndPivots) {
    for (const auto& [gen, run] : runs_) ASSERT_EQ(run.exitCode, 0) << gen << ": " << run.output;
    std::map<std::string, Documented> documented = DocumentedSprites();
    ASSERT_TRUE(documented.contains("kitchen/9/ingredient_8")) << "the README's tables were not read";
    ASSERT_TRUE(documented.contains("round/shake_milk_6"));

    std::set<std::string> written, expected;
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
        if (entry.is_regular_file())
            written.insert(fs::relative(entry.path(), dir_).replace_extension().generic_string());
    for (const auto& [name, d] : documented) expected.insert(name);
    EXPECT_EQ(written, expected);

    for (const auto& [name, d] : documented) {
        if (!written.contains(name)) continue;
        std::string svg = ReadText(dir_ / (name + ".svg"));
        artcook::SvgMeta meta;
        std::string error;
        ASSERT_TRUE(artcook::ReadSvgMeta(svg, meta, error)) << name << ": " << error;
        EXPECT_FLOAT_EQ(Attribute(svg, "width"), d.w) << name;
        EXPECT_FLOAT_EQ(Attribute(svg, "height"), d.h) << name;
        for (int i = 0; i < 2; ++i) EXPECT_NEAR(meta.pivot[i], d.pivot[i], 1e-4) << name << " pivot " << i;
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(meta.border[i], d.border[i]) << name << " border " << i;
        // The rasteriser has no fonts: words belong to the game's text renderer.
        EXPECT_EQ(svg.find("<text"), std::string::npos) << name;
    }
}

// The round puts every layer of a shake glass at the same origin and stacks burger layers by
// their pivots, so each family must share its canvas width (and, for the glass, its height).
TEST_F(KitchenArt, StackedLayersShareTheirCanvas) {
    for (const auto& [gen, run] : runs_) ASSERT_EQ(run.exitCode, 0) << gen << ": " << run.output;
    auto size = [](const std::string& name) {
        std::string svg = ReadText(dir_ / (name + ".svg"));
        return std::pair{Attribute(svg, "width"), Attribute(svg, "height")};
    };
    auto glass = size("round/glass_back");
    for (const char* layer : {"glass_front", "shake_white", "sirup_bottom_0", "sirup_top_0"})
        EXPECT_EQ(size(std::string("round/") + layer), glass) << layer;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(size("round/shake_normal_" + std::to_string(i)), glass) << i;
        EXPECT_EQ(size("round/shake_milk_" + std::to_string(i)), glass) << i;
    }
    for (int r = 0; r < kRestaurants; ++r)
        for (int i = 0; i < 9; ++i) {
            std::string layer = "kitchen/" + std::to_string(r) + "/ingredient_" + std::to_string(i);
            EXPECT_EQ(size(layer).first, size("kitchen/0/ingredient_0").first) << layer;
        }
}

}  // namespace
