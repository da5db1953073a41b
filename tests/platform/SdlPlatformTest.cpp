/*
 * Checks what the desktop platform layer tells the game about its surroundings: language, safe
 * area, folders, addresses it will open and asset files. The tests share a scratch folder and a
 * headless app, but each builds its own platform object, because the configuration is given at
 * construction. Inputs come from SDL hints, environment variables and files in the scratch folder;
 * hints and variables belong to the whole process, so they are put back afterwards. Refusals are
 * observed through the engine's log as well as through return values.
 */
#include "platform/sdl/SdlPlatform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "SdlTestSupport.h"
#include "engine/DataReader.h"
#include "engine/Log.h"

namespace {

// Looks for the whole line, not a part of it, among the lines the log still keeps. Older lines
// count too, so a test that needs fresh ones resets the log first.
bool Logged(const std::string& line) {
    for (auto& l : eng::Log::Recent())
        if (l == line) return true;
    return false;
}

// Sets an environment variable for the scope of the object.
struct EnvOverride {
    EnvOverride(const char* name, const char* value) : name(name) {
        // Copied into a string before the change, because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) saved = old;
        ::setenv(name, value, 1);
    }
    // A variable that did not exist is removed again rather than left empty.
    ~EnvOverride() {
        if (saved)
            ::setenv(name, saved->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Only the pointer is kept, so the name has to outlive the object; the tests pass literals.
    const char* name;
    // Empty optional: the variable was not set. An optional holding an empty string: it was set to
    // nothing.
    std::optional<std::string> saved;
};

class SdlPlatformTest : public ::testing::Test {
  protected:
    sdltest::Scratch dir{"platform"};
    plat::SdlApp app{{true, {540, 960}}};
};

TEST_F(SdlPlatformTest, LanguageNamesFromLocaleCodes) {
    // The last row of codes shows the edges: case does not matter, and an unsupported, empty or
    // unknown code gives English. "jp" is a country code, the language is "ja", so it is unknown
    // here.
    const std::pair<const char*, const char*> cases[] = {
        {"en", "English"},    {"es", "Spanish"}, {"fr", "French"},  {"de", "German"},   {"it", "Italian"},
        {"pt", "Portuguese"}, {"ru", "Russian"}, {"zh", "Chinese"}, {"ja", "Japanese"}, {"ko", "Korean"},
        {"ZH", "Chinese"},    {"nl", "English"}, {"", "English"},   {"jp", "English"},
    };
    for (auto& [code, name] : cases) EXPECT_EQ(plat::SdlPlatform::LanguageName(code), name) << code;

    plat::SdlPlatform platform(app, {});
    for (auto& [locales, name] : {std::pair{"es_ES,en_US", "Spanish"},
                                  {"zh_TW", "Chinese"},
                                  {"pt_BR", "Portuguese"},
                                  {"tr_TR", "English"}}) {
        // The first locale of the list decides, and its region is ignored. One platform object is
        // asked after every change, so the answer must not be remembered from an earlier call.
        SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, locales);
        EXPECT_EQ(platform.DeviceLanguage(), name) << locales;
    }
    // The hint would otherwise stay set for the tests that run later in this process.
    SDL_ResetHint(SDL_HINT_PREFERRED_LOCALES);
}

// Without SDL's hint the environment's messages locale decides, LC_ALL over LC_MESSAGES over
// LANG, as for every other program; an empty variable counts as unset.
TEST_F(SdlPlatformTest, DeviceLanguageFollowsTheMessagesLocale) {
    SDL_ResetHint(SDL_HINT_PREFERRED_LOCALES);
    plat::SdlPlatform platform(app, {});
    struct Case {
        const char *all, *messages, *lang, *language;
    } cases[] = {
        {"ru_RU.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "Russian"},
        {"", "ja_JP.UTF-8", "fr_FR.UTF-8", "Japanese"},
        {"", "", "pt_BR.UTF-8", "Portuguese"},
        {"", "", "ko_KR", "Korean"},
        {"zh_CN.UTF-8@pinyin", "", "", "Chinese"},
        {"C", "", "es_ES.UTF-8", "English"},
        {"", "POSIX", "it_IT", "English"},
        {"", "", "nl_NL.UTF-8", "English"},
    };
    for (const Case& c : cases) {
        // All three are set for one row and put back at the end of it. "C" in LC_ALL is a value
        // like any other: it gives English although LANG says es_ES. Suffixes such as .UTF-8 and
        // @pinyin do not matter.
        EnvOverride all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(platform.DeviceLanguage(), c.language) << c.all << " / " << c.messages << " / " << c.lang;
    }
    EnvOverride lang("LANG", "de_DE.UTF-8");
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "it_IT");
    EXPECT_EQ(platform.DeviceLanguage(), "Italian") << "SDL's hint is an explicit choice";
    SDL_ResetHint(SDL_HINT_PREFERRED_LOCALES);
}

// The safe area is the screen less the insets, origin at the bottom as phones report it.
TEST_F(SdlPlatformTest, SafeAreaFromInsets) {
    plat::SdlPlatformConfig config;
    config.safeInsetTop = 80;
    config.safeInsetBottom = 30;
    plat::SdlPlatform platform(app, config);
    EXPECT_EQ(platform.ScreenSize(), (eng::Vec2i{540, 960}));
    eng::SafeArea a = platform.GetSafeArea();
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 30);
    EXPECT_EQ(a.w, 540);
    // 960 less 80 at the top and 30 at the bottom leaves 850; y is 30, the bottom inset, because y
    // counts upwards.
    EXPECT_EQ(a.h, 850);
    // New insets show in the next GetSafeArea, without a new platform object.
    platform.SetSafeInsets(0, 0);
    a = platform.GetSafeArea();
    EXPECT_EQ(a.y, 0);
    EXPECT_EQ(a.h, 960);
}

TEST_F(SdlPlatformTest, OpensOnlyWebAndMailAddresses) {
    plat::SdlPlatform platform(app, {});
    platform.OpenUrl("https://example.com/privacy");
    EXPECT_TRUE(Logged("OpenUrl: https://example.com/privacy"));
    // The scheme is recognised in any letter case, and the address is logged as it was given.
    platform.OpenUrl("MAILTO:help@example.com");
    EXPECT_TRUE(Logged("OpenUrl: MAILTO:help@example.com"));
    // A local file, a bare path, a script and something a launcher could take for an option: each
    // is refused, with the address in the log line.
    for (const char* bad : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "--help"}) {
        platform.OpenUrl(bad);
        EXPECT_TRUE(Logged(std::string("OpenUrl refused (not a web or mail address): ") + bad)) << bad;
    }
}

TEST_F(SdlPlatformTest, FoldersAndPaths) {
    const std::string data = (dir.path / "data").string();
    plat::SdlPlatformConfig config;
    config.assetRoot = "/opt/assets";
    config.dataFolder = data;
    plat::SdlPlatform given(app, config);
    EXPECT_EQ(given.DataFolder(), data);
    // The data folder exists once DataFolder has returned its path; the same goes for the tmp
    // folder inside it.
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_EQ(given.TemporaryFolder(), data + "/tmp");
    EXPECT_TRUE(std::filesystem::is_directory(data + "/tmp"));
    // The path is simply joined to the root; nothing has to exist at /opt/assets.
    EXPECT_EQ(given.AssetPath("TazzoAudio/data.json"), "/opt/assets/TazzoAudio/data.json");

    // The default follows the XDG rules: $XDG_DATA_HOME when absolute, else ~/.local/share.
    const std::string xdg = (dir.path / "xdg").string(), home = (dir.path / "home").string();
    // HOME points into the scratch folder too, so the default folders are not made in the real
    // home of whoever runs the test.
    EnvOverride xdgVar("XDG_DATA_HOME", xdg.c_str()), homeVar("HOME", home.c_str());
    EXPECT_EQ(plat::SdlPlatform(app, {}).DataFolder(), xdg + "/tuppino");
    ::setenv("XDG_DATA_HOME", "relative/path", 1);
    // A relative XDG_DATA_HOME counts as unset. The value was changed directly, but xdgVar still
    // restores the one from before the test.
    EXPECT_EQ(plat::SdlPlatform(app, {}).DataFolder(), home + "/.local/share/tuppino");
}

// Game data is read by its path under the asset root, as it would be inside a package: a
// path that leaves the root is refused even where the desktop could open it.
TEST_F(SdlPlatformTest, AssetsAreReadUnderTheAssetRootOnly) {
    std::filesystem::create_directories(dir.path / "root/scenes");
    std::ofstream(dir.path / "root/scenes/a.json", std::ios::binary) << "{\"x\": 1}";
    std::ofstream(dir.path / "root/bad.json", std::ios::binary) << "{oops";
    // This file exists and can be read, so a refusal below comes from the path rule and not from a
    // missing file.
    std::ofstream(dir.path / "outside.json", std::ios::binary) << "{}";
    plat::SdlPlatformConfig config;
    config.assetRoot = dir.File("root");
    plat::SdlPlatform platform(app, config);

    EXPECT_EQ(platform.ReadAsset("scenes/a.json"), "{\"x\": 1}");
    EXPECT_EQ(platform.AssetPath("scenes/a.json"), dir.File("root") + "/scenes/a.json");
    // Drops earlier lines so that the refusals found below come from this loop.
    eng::Log::Reset();
    // Three ways out of the root: an absolute path, one step up, and one folder down followed by
    // two up, which ends at the same outside.json.
    for (const std::string& refused : {dir.File("outside.json"), std::string("../outside.json"),
                                       std::string("scenes/../../outside.json")}) {
        EXPECT_EQ(platform.ReadAsset(refused), std::nullopt) << refused;
        EXPECT_TRUE(Logged("Asset paths are relative to the asset folder: " + refused)) << refused;
    }
    EXPECT_EQ(platform.ReadAsset("scenes/missing.json"), std::nullopt);

    EXPECT_EQ(eng::DataNode::ReadAsset(platform, "scenes/a.json", "a.json")["x"], 1);
    // The messages use the short name passed as the last argument, not the path. In "{oops" the
    // brace is column 1 and the "o", where a quoted key would have to start, is column 2.
    const std::pair<const char*, const char*> errors[] = {
        {"scenes/missing.json", "missing.json: cannot be read"}, {"bad.json", "bad.json: line 1, column 2: is not valid JSON"}};
    for (auto [file, message] : errors) {
        const std::string shown = std::filesystem::path(file).filename().string();
        try {
            eng::DataNode::ReadAsset(platform, file, shown);
            // Reached only when nothing was thrown; without it, a file that was read after all
            // would pass unnoticed.
            ADD_FAILURE() << file << " was read";
        } catch (const eng::DataError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

}  // namespace
