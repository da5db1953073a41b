// The studio host's remote configuration on the real game, store and HTTP client, against a
// local server started here: what a document changes, what it may not, and when fetches go.
#include "remoteconfig/ServerProviderStudio.h"

#include <gtest/gtest.h>

#include <thread>

#include "../results/ResultsFixture.h"
#include "../support/LocalServer.h"
#include "game/GameControl.h"
#include "platform/http/CurlHttpClient.h"
#include "remoteconfig/ServerConfigs.h"
#include "services/StudioService.h"

namespace {

const std::string kPath = "/tuppino_config.json";

// Joins the real game to a local HTTP server and lets each test steer three things: the server's
// answer, the clock that makes a fetch due and whether a round is being played. The tests advance
// frames by hand, since answers are taken up and timeouts counted as the world runs.
class StudioConfig : public ResultsFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.Ok());
        // The client and the save steps are set before the base SetUp so that what it builds can
        // use them.
        http = &client;
        steps = GameControl::SaveSteps();
        eng::Log::Reset();
        ASSERT_NO_FATAL_FAILURE(ResultsFixture::SetUp());
        // The sink is attached after the base set-up, so `lines` holds what was logged from here
        // on.
        eng::Log::SetSink([this](const std::string& line) { lines.push_back(line); });
        // The provider asks this before applying a document. Answering true during a round keeps
        // new values back until it ends.
        ServerConfigs::valuesHeld.Connect(MakeListener(*world), [this] { return roundPlaying; });
        ServerConfigs::RegisterCallback([this](ServerConfigs::ProviderType p) {
            // Other providers report through the same callback, so only the studio's answers are
            // counted.
            if (p == ServerConfigs::ProviderType::Studio) ++processed;
        });
    }
    // The game's start with the studio host at `host`.
    void Initialize(const std::string& host) {
        StudioService::SetHost(host);
        ServerConfigs::Initialize();
    }
    // A later run of the game on the same save.
    void Restart() {
        // The world is destroyed before the game, loader and store, in the reverse of the order in
        // which they depend on each other. The server and the client live on, so the paths already
        // requested are still counted after a restart.
        world.reset();
        game.reset();
        loader.reset();
        store.reset();
        processed = 0;
        ASSERT_NO_FATAL_FAILURE(SetUp());
    }
    static ServerProvider_Studio& Studio() {
        return dynamic_cast<ServerProvider_Studio&>(
            *ServerConfigs::providers().at(ServerConfigs::Slot(ServerConfigs::ProviderType::Studio)));
    }
    // Frames at the fixed step, a little apart so the server has time to answer, until
    // `done` holds; false after `maxFrames`.
    template <class F>
    bool FramesUntil(F done, int maxFrames = 1000) {
        // The condition is tested before each frame, so nothing runs if it already holds, and once
        // more at the end to catch the last frame. The sleep gives the server's thread real time,
        // because frames alone pass in an instant.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            world->Frame(kStep);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // True means only that no fetch is running. It says nothing about success, so tests also look
    // at lastOutcome or at `processed`.
    bool Fetched() {
        return FramesUntil([] { return !Studio().fetching; });
    }
    int Logged(const std::string& part) const {
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

    LocalServer server;
    // Declared after the server, so it is destroyed before it.
    plat::CurlHttpClient client;
    std::vector<std::string> lines;
    bool roundPlaying = false;
    int processed = 0;
};

TEST_F(StudioConfig, ADocumentChangesAThresholdThatTheResultsReadAndSkipsWhatDoesNotFit) {
    // One entry fits. The others are a text and a fraction for whole numbers, a number beyond 32
    // bits, a setting of another provider and a name nobody knows.
    server.Answer(kPath, 200,
                  R"({"chefMax_1": 5, "chefMax_2": "many", "chefMax_3": 2.5, "chefMax_5": 9999999999,)"
                  R"( "configMinutesFirebase": 1, "noSuchValue": 1})");
    // Reads the threshold before any fetch, so the change to 5 further down is seen on a variable
    // that already exists.
    EXPECT_EQ(ChefAt(1).MaxProgress(), 200);
    Initialize(server.Url());
    ASSERT_TRUE(Fetched());
    EXPECT_EQ(Studio().lastOutcome, "completed");
    EXPECT_EQ(processed, 1);
    EXPECT_EQ(ChefAt(1).MaxProgress(), 5);
    for (auto [chef, threshold] : {std::pair{2, 600}, {3, 900}, {5, 300}})
        EXPECT_EQ(ChefAt(chef).MaxProgress(), threshold) << "the default of chef " << chef;
    // The key is searched with its quotes, so one name cannot match inside another, and each
    // refused entry must be logged exactly once.
    for (const char* key : {"chefMax_2", "chefMax_3", "chefMax_5", "configMinutesFirebase", "noSuchValue"})
        EXPECT_EQ(Logged(std::string("\"") + key + "\""), 1) << key;
    EXPECT_EQ(store->Secure().GetInt("cache_studio_chefMax_1", -1), 5);
    // The fallback of -1 comes back, so the flag was never written. A value dropped later leaves 0
    // instead.
    EXPECT_EQ(store->Secure().GetInt("cacheR_studio_chefMax_2", -1), -1)
        << "nothing stored for a skipped value";

    // The new-chef panel of the next round unlocks chef 1 at its new threshold.
    EndRound({0, 5, 0, 0});
    EXPECT_EQ(panel->chefsUnlocked, std::vector<int32_t>{1});

    // An hour later the same document again: nothing logged twice.
    clock.Advance(3600);
    ASSERT_TRUE(FramesUntil([&] { return server.Paths().size() == 2; }, 200));
    ASSERT_TRUE(Fetched());
    // An unchanged document is still processed and reported. Only the messages about its bad
    // entries are not repeated.
    EXPECT_EQ(processed, 2);
    EXPECT_EQ(Logged("noSuchValue"), 1);
}

TEST_F(StudioConfig, ValuesWaitForTheRoundToEndAndADroppedKeyFallsBack) {
    // The document also sets the studio's own interval to 10 minutes, which is why 600 seconds are
    // enough to bring on the next fetch.
    server.Answer(kPath, 200, R"({"chefMax_1": 5, "configMinutesStudio": 10})");
    Initialize(server.Url());
    ASSERT_TRUE(Fetched());
    EXPECT_EQ(ChefAt(1).MaxProgress(), 5);

    server.Answer(kPath, 200, R"({"chefMax_2": 7})");
    roundPlaying = true;
    clock.Advance(600);
    ASSERT_TRUE(FramesUntil([&] { return server.Paths().size() == 2; }, 200));
    ASSERT_TRUE(Fetched());
    // The fetch is over but its document waits, so neither the new value for chef 2 nor the loss
    // of chef 1's may show yet.
    EXPECT_TRUE(Studio().HoldsDocument());
    EXPECT_EQ(processed, 1) << "held during the round";
    EXPECT_EQ(ChefAt(1).MaxProgress(), 5);
    EXPECT_EQ(ChefAt(2).MaxProgress(), 600);

    roundPlaying = false;
    ASSERT_TRUE(FramesUntil([&] { return processed == 2; }, 120));
    // Each document replaces the one before. A key it no longer has returns to its default of 200
    // and loses its ready flag in the store.
    EXPECT_EQ(ChefAt(1).MaxProgress(), 200) << "no longer in the document";
    EXPECT_EQ(ChefAt(2).MaxProgress(), 7);
    EXPECT_EQ(store->Secure().GetInt("cacheR_studio_chefMax_1", -1), 0);
}

TEST_F(StudioConfig, AHungServerIsAbandonedAtThreeSecondsAndTriedAgainAfterHalfTheInterval) {
    server.Hold(kPath);
    Initialize(server.Url());
    // The wait is measured in the world's unscaled time, since the manual clock does not move
    // here.
    const double start = world->time().unscaledTime;
    // Waits until the request has reached the server, so that what follows tests a missing answer
    // and not a failed connection.
    ASSERT_TRUE(FramesUntil([&] { return server.HeldNow() == 1; }));
    ASSERT_TRUE(Fetched());
    const double waited = world->time().unscaledTime - start;
    EXPECT_GT(waited, ServerProvider_Studio::kTimeOut);
    // The timeout is noticed on a frame, so a few steps of delay are allowed on top of it.
    EXPECT_LE(waited, ServerProvider_Studio::kTimeOut + 3 * kStep);
    // The request itself must be dropped too, or it would go on occupying the client after the
    // provider gave up.
    EXPECT_EQ(client.InFlight(), 0u);
    EXPECT_EQ(Studio().lastOutcome, "error");
    EXPECT_EQ(Logged("Fetch encountered an error."), 1);
    EXPECT_EQ(processed, 0);
    EXPECT_DOUBLE_EQ(Studio().lastTime, clock.UtcSeconds() - 1800);

    server.Answer(kPath, 200, R"({"chefMax_1": 5})");
    // One second short of the 1800 that remain, so the frames below must not send a second
    // request.
    clock.Advance(1799);
    for (int i = 0; i < 90; ++i) world->Frame(kStep);
    EXPECT_EQ(server.Paths().size(), 1u) << "not before half the interval";
    clock.Advance(1);
    ASSERT_TRUE(FramesUntil([&] { return server.Paths().size() == 2; }, 120));
    ASSERT_TRUE(FramesUntil([&] { return processed == 1; }));
    EXPECT_EQ(ChefAt(1).MaxProgress(), 5);
}

TEST_F(StudioConfig, CachedValuesSurviveARestartWithoutTheServer) {
    server.Answer(kPath, 200, R"({"chefMax_1": 5})");
    Initialize(server.Url());
    ASSERT_TRUE(FramesUntil([&] { return processed == 1; }));

    ASSERT_NO_FATAL_FAILURE(Restart());
    // A failed answer must leave the cached values alone, unlike a document that arrives without
    // the key.
    server.Answer(kPath, 500, "down");
    Initialize(server.Url());
    ASSERT_TRUE(Fetched());
    EXPECT_EQ(Studio().lastOutcome, "error");
    EXPECT_EQ(ChefAt(1).MaxProgress(), 5);

    ASSERT_NO_FATAL_FAILURE(Restart());
    // Without a host no fetch can take place, so the 5 comes from the store alone.
    Initialize("");
    EXPECT_EQ(ChefAt(1).MaxProgress(), 5);
}

TEST_F(StudioConfig, WithoutAHostNothingIsRequested) {
    server.Answer(kPath, 200, R"({"chefMax_1": 5})");
    Initialize("");
    for (int i = 0; i < 120; ++i) world->Frame(kStep);
    // Even an explicit request to connect must do nothing when no host is set.
    ServerConfigs::TryConnect();
    EXPECT_FALSE(Studio().initialized);
    EXPECT_EQ(client.InFlight(), 0u);
    EXPECT_TRUE(server.Paths().empty());
    EXPECT_EQ(ChefAt(1).MaxProgress(), 200);
}

}  // namespace
