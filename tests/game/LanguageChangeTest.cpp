// A language change while the game runs leaves no text of the main screen in the old language:
// after the change every text reads as it does in a game started in the new language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/HeadlessHost.h"
#include "app/GameHost.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/Curtain.h"
#include "game/GameControl.h"
#include "persistence/GeneralStats.h"
#include "social/Options.h"

namespace {

struct LanguageChange : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tuppino_language_change_" + std::to_string(::getpid()));
    std::optional<std::string> savedLocale;

    void SetUp() override {
        if (const char* l = std::getenv("LC_ALL")) savedLocale = l;
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        savedLocale ? ::setenv("LC_ALL", savedLocale->c_str(), 1) : ::unsetenv("LC_ALL");
        std::filesystem::remove_all(dir);
    }

    // A returning player's game on the main screen, the device speaking `locale`.
    std::unique_ptr<GameHost> MainScreen(const char* locale, const std::string& name) {
        ::setenv("LC_ALL", locale, 1);
        auto host = HeadlessHost("3", "540x960", (dir / name).string());
        std::string error;
        EXPECT_TRUE(host->Start(error)) << error;
        auto until = [&](const std::function<bool()>& done) {
            for (int f = 0; f < 60 * 15 && !done(); ++f) host->Frame(GameHost::kFixedStep);
            return done();
        };
        EXPECT_TRUE(until([] { return GameControl::instance && GeneralStats::ordersCompleted; }));
        GeneralStats::ordersCompleted->SetValue(3, false);
        EXPECT_TRUE(until([] { return !Curtain::instance && Curtain::finished; }));
        return host;
    }

    // Every text of the main scene's active nodes, by node path.
    static std::map<std::string, std::string> Texts(GameHost& host) {
        for (int f = 0; f < 30; ++f) host.Frame(GameHost::kFixedStep);
        std::map<std::string, std::string> texts;
        for (auto& scene : host.world().scenes())
            for (auto& root : scene->roots())
                root->Visit([&](eng::Node& n) {
                    if (const auto* t = n.Get<eng::Text>(); t && n.ActiveInHierarchy() && !t->text.empty())
                        texts[n.Path()] = t->text;
                });
        return texts;
    }
};

TEST_F(LanguageChange, EveryTextOfTheMainScreenFollowsAChangeAtRunTime) {
    std::map<std::string, std::string> russian;
    {
        auto host = MainScreen("ru_RU.UTF-8", "russian");
        russian = Texts(*host);
    }
    auto host = MainScreen("en_US.UTF-8", "english");
    const std::map<std::string, std::string> english = Texts(*host);
    ASSERT_NE(english, russian);

    ASSERT_TRUE(Options::instance);
    Options::instance->SetLanguage(6);
    const std::map<std::string, std::string> changed = Texts(*host);
    // The two games read the clock at other moments (the quest timer): compare the words.
    auto words = [](std::string text) {
        std::erase_if(text, [](char c) { return c >= '0' && c <= '9'; });
        return text;
    };
    for (const auto& [path, text] : russian) {
        auto it = changed.find(path);
        if (it == changed.end()) continue;  // shown in only one of the games (a loading text)
        EXPECT_EQ(words(it->second), words(text)) << path << " (English: " << english.at(path) << ")";
    }
}

}  // namespace
