// The include graph of src/ keeps the layers: a folder includes its own files and those of the
// folders below it, never one above. A cycle between folders needs an include that goes up, so
// it fails here too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom to top; folders on one line are peers and see neither each other nor anything above.
const std::vector<std::vector<std::string>> kLayers = {
    {"engine"},
    {"platform", "util"},
    {"localization"},
    {"persistence"},
    {"services"},
    {"remoteconfig"},
    {"audio"},
    {"game/shared"},
    {"round"},
    {"results"},
    {"quests"},
    {"skins"},
    {"social", "notifications"},
    {"game"},
    {"app"},
};

int LevelOf(const std::string& unit) {
    for (size_t i = 0; i < kLayers.size(); ++i)
        for (const std::string& u : kLayers[i])
            if (u == unit) return int(i);
    return -1;
}

// The unit of a path below src/: its folder, with game/shared apart from game.
std::string UnitOf(const std::string& relative) {
    if (relative.rfind("game/shared/", 0) == 0) return "game/shared";
    return relative.substr(0, relative.find('/'));
}

struct Include {
    std::string file, target;
};

std::vector<Include> ProjectIncludes(const fs::path& src) {
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> out;
    for (const auto& f : fs::recursive_directory_iterator(src)) {
        const auto ext = f.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(f.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (std::regex_search(line, m, include) && fs::exists(src / m[1].str()))
                out.push_back({fs::relative(f.path(), src).generic_string(), m[1].str()});
        }
    }
    return out;
}

}  // namespace

TEST(Layers, NoIncludeGoesUpOrSideways) {
    const fs::path src = fs::path(TUPPINO_SOURCE_DIR) / "src";
    const std::vector<Include> includes = ProjectIncludes(src);
    ASSERT_GT(includes.size(), 500u) << "the scan found the sources";
    std::set<std::string> problems;
    for (const Include& i : includes) {
        const std::string from = UnitOf(i.file), to = UnitOf(i.target);
        if (from == to) continue;
        const int a = LevelOf(from), b = LevelOf(to);
        if (a < 0 || b < 0)
            problems.insert((a < 0 ? from : to) + " is in no layer: add it to the order");
        else if (b >= a)
            problems.insert(i.file + " includes " + i.target + " (" + from + " may not see " + to + ")");
    }
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

// The check itself: an upward include and a cycle are caught, a downward one is not.
TEST(Layers, TheOrderCatchesUpwardIncludesAndCycles) {
    EXPECT_LT(LevelOf("round"), LevelOf("results"));
    EXPECT_LT(LevelOf("game/shared"), LevelOf("round")) << "the round shows the chef figures";
    EXPECT_LT(LevelOf("round"), LevelOf("game")) << "the game controller starts rounds";
    EXPECT_EQ(UnitOf("game/shared/ChefController.h"), "game/shared");
    EXPECT_EQ(UnitOf("game/GameControl.h"), "game");
    EXPECT_EQ(LevelOf("social"), LevelOf("notifications")) << "peers";
}
