// The game as a desktop application: what a window-mode start does without a usable display,
// and the installed tree, moved after installing, playing a round and passing the desktop's
// validators.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Desktop : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tuppino_desktop_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Runs a shell command line; its output (stdout and stderr) and exit code.
    static std::string Shell(const std::string& command, int& code) {
        std::string output;
        FILE* p = popen((command + " 2>&1").c_str(), "r");
        char buf[4096];
        while (fgets(buf, sizeof buf, p)) output += buf;
        code = WEXITSTATUS(pclose(p));
        return output;
    }
};

}  // namespace

TEST_F(Desktop, AWindowWithoutADisplayIsRefusedInOneLineAndTheLogGoesToTheStateFolder) {
    const std::string folders =
        " XDG_STATE_HOME=" + (dir / "state").string() + " XDG_DATA_HOME=" + (dir / "data").string();
    // A display name that points at no server, and none at all: SDL would otherwise fall back
    // to drivers that show nothing and run unseen.
    for (const std::string display : {"DISPLAY=:55", "-u DISPLAY"}) {
        SCOPED_TRACE(display);
        int code = 0;
        const std::string out = Shell(
            "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + display + folders + " timeout 20 " + TUPPINO_EXE,
            code);
        EXPECT_EQ(code, 1) << out;
        EXPECT_EQ(out.find("tuppino: no display could be opened"), 0u) << out;
        EXPECT_NE(out.find("--headless"), std::string::npos) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "one line on the console: " << out;
        EXPECT_TRUE(fs::exists(dir / "state" / "tuppino" / "tuppino.log"));
    }
    EXPECT_TRUE(fs::exists(dir / "state" / "tuppino" / "tuppino.1.log")) << "the previous run's log is kept";
    EXPECT_FALSE(fs::exists(dir / "data" / "tuppino")) << "nothing was saved";
}

TEST_F(Desktop, AnInstalledTreeMovedElsewherePlaysARoundAndPassesTheValidators) {
    int code = 0;
    std::string out = Shell(std::string(CMAKE_COMMAND) + " --install " + TUPPINO_BUILD_DIR +
                                " --strip --prefix " + (dir / "installed").string(),
                            code);
    ASSERT_EQ(code, 0) << out;
    fs::rename(dir / "installed", dir / "moved");
    const fs::path root = dir / "moved";
    out = Shell((root / "bin" / "tuppino").string() + " --headless --seed 5 --autoplay 1 --data-dir " +
                    (dir / "save").string(),
                code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("round 1: orders "), std::string::npos) << out;

    for (const fs::path& file :
         {root / "share/applications/org.tuppino.Tuppino.desktop",
          root / "share/metainfo/org.tuppino.Tuppino.metainfo.xml",
          root / "share/icons/hicolor/256x256/apps/org.tuppino.Tuppino.png",
          root / "share/icons/hicolor/16x16/apps/org.tuppino.Tuppino.png", root / "share/man/man6/tuppino.6",
          root / "share/doc/Tuppino/LICENSE", root / "share/tuppino/icons/tuppino.png",
          root / "share/tuppino/fonts/LICENSE.fonts-comfortaa.txt"})
        EXPECT_TRUE(fs::exists(file)) << file;
    out = Shell("desktop-file-validate " + (root / "share/applications/org.tuppino.Tuppino.desktop").string(),
                code);
    EXPECT_EQ(code, 0) << out;
    out = Shell("appstreamcli validate --no-net " +
                    (root / "share/metainfo/org.tuppino.Tuppino.metainfo.xml").string(),
                code);
    EXPECT_EQ(code, 0) << out;
    // Nothing of the build tree travels with the game.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name != "CMakeFiles" && name != "cmake_install.cmake" && name != "raster_cache")
            << entry.path();
    }
}
