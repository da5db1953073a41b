// Runs the chef art generator as the build does and checks the sprite names the chef templates
// rely on, read back with the cooker's own metadata reader.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "Process.h"
#include "SvgMeta.h"

namespace fs = std::filesystem;

namespace {

const char* const kChefParts[] = {"head", "ears", "eyes_normal", "body",
                                  "tail", "arm",  "headgear",    "accessory"};
const char* const kSharedParts[] = {"eyes_happy",   "eyes_arrow",  "eyes_fire",   "brows_fire",
                                    "mouth_normal", "mouth_happy", "mouth_fire",  "mouth_angry",
                                    "flame",        "padlock",     "notification"};
constexpr int kChefs = 40;

std::string ChefFolder(int index) {
    char name[8];
    std::snprintf(name, sizeof name, "c%02d", index);
    return name;
}

class ChefArt : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "chef-art-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        run_ = artcook::Run({PYTHON_EXE, CHEF_ART_GENERATOR, dir_.string()});
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // The metadata of sprite "folder/part", or a failure naming it.
    static artcook::SvgMeta Meta(const std::string& sprite) {
        fs::path file = dir_ / (sprite + ".svg");
        EXPECT_TRUE(fs::exists(file)) << sprite << ": missing";
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        artcook::SvgMeta meta;
        std::string error;
        EXPECT_TRUE(artcook::ReadSvgMeta(text.str(), meta, error)) << sprite << ": " << error;
        return meta;
    }

    static inline fs::path dir_;
    static inline artcook::ProcessResult run_;
};

TEST_F(ChefArt, WritesExactlyTheDocumentedSpritesForEveryChef) {
    ASSERT_EQ(run_.exitCode, 0) << run_.output;
    std::set<std::string> expected, written;
    for (int i = 0; i < kChefs; ++i)
        for (const char* part : kChefParts) expected.insert(ChefFolder(i) + "/" + part);
    for (const char* part : kSharedParts) expected.insert(std::string("common/") + part);
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
        if (entry.is_regular_file())
            written.insert(fs::relative(entry.path(), dir_).replace_extension().generic_string());
    EXPECT_EQ(written, expected);
    for (const std::string& sprite : expected) Meta(sprite);
}

// Arm 0 is the arm sprite drawn with flipX, which mirrors the picture inside an unmoved box:
// only a box centred on the shoulder keeps the shoulder in place.
TEST_F(ChefArt, ArmsPivotOnTheShouldersCentreSoTheyMirrorInPlace) {
    ASSERT_EQ(run_.exitCode, 0) << run_.output;
    for (int i = 0; i < kChefs; ++i) {
        artcook::SvgMeta arm = Meta(ChefFolder(i) + "/arm");
        EXPECT_FLOAT_EQ(arm.pivot[0], 0.5f) << ChefFolder(i);
        EXPECT_GT(arm.pivot[1], 0.5f) << ChefFolder(i) << ": the shoulder is at the top, the paw below";
    }
}

}  // namespace
