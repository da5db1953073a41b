// The publisher layer's desktop form on the headless engine with the real game, assets,
// platform and store: advert cards and their rewards, when callbacks arrive, the banner,
// the settings and configured texts.
#include "services/PublisherSDK.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "../support/GameWorldFixture.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/DataReader.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Placement.h"
#include "engine/PublisherSdk.h"
#include "engine/SceneLoader.h"
#include "engine/Services.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteAtlas.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "app/Game.h"
#include "localization/Localization.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlText.h"
#include "platform/store/SqliteStore.h"
#include "services/AdvertCard.h"

namespace {

constexpr float kStep = 1 / 60.f;

// Looks for a whole log line, not a part of one, among the lines the log still keeps, so call it
// soon after the step that should have written it.
bool Logged(const std::string& line) {
    const auto& lines = eng::Log::Recent();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Gives the middle of the node's screen rectangle, the point the tests tap or raycast: x 100 and
// width 50 give 125. A node without a rectangle is recorded as a failure and yields a default
// point, so the test goes on without reading an empty optional.
eng::Vec2 Centre(const eng::Node& node) {
    auto r = eng::ScreenRectOfNode(node);
    EXPECT_TRUE(r.has_value()) << node.Path();
    return r ? eng::Vec2{r->x + r->w / 2, r->y + r->h / 2} : eng::Vec2{};
}

// What an advert's listener saw: each callback's frame and thread.
struct Seen {
    int loaded = 0, completed = 0;
    int64_t loadedFrame = -1, completedFrame = -1;
    bool otherThread = false;
};

class PublisherTest : public GameWorldFixture {
  protected:
    PublisherTest() : GameWorldFixture("publisher") {}
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartGame()); }
    PublisherSDK& sdk() { return PublisherSDK::GetInstance(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(kStep);
    }
    // Long waits go in the longest frames the world takes.
    void Seconds(float s) {
        // Each pass takes off a full kMaxDelta while the last frame runs only what remains, so the
        // frames add up to `s`. The 1e-4 margin keeps a float remainder from costing an extra
        // frame.
        for (; s > 1e-4f; s -= eng::Time::kMaxDelta) world->Frame(std::min(s, eng::Time::kMaxDelta));
    }
    // Press and release go in separate frames, so a tap moves the clock on by 2/60 s, about 0.033
    // s. Tests that tap close to a deadline have to allow for it.
    void Tap(eng::Vec2 p) {
        world->PushInput({eng::InputEvent::Type::PointerDown, 0, p, ""});
        Frames(1);
        world->PushInput({eng::InputEvent::Type::PointerUp, 0, p, ""});
        Frames(1);
    }
    eng::Node* Card() { return world->Find("/PublisherSDK/AdvertCard"); }

    // Both callbacks write through a reference, so `seen` must outlive the advert. The thread that
    // calls Recorder is taken as the game's, and `otherThread` stays set once a callback comes
    // from a different one.
    IAdsListener Recorder(Seen& seen) {
        const std::thread::id game = std::this_thread::get_id();
        return {[this, &seen, game] {
                    ++seen.loaded;
                    seen.loadedFrame = world->time().frameCount;
                    seen.otherThread |= std::this_thread::get_id() != game;
                },
                [this, &seen, game] {
                    ++seen.completed;
                    seen.completedFrame = world->time().frameCount;
                    seen.otherThread |= std::this_thread::get_id() != game;
                }};
    }

    // A button on the game's own popup canvas, under where the adverts show.
    eng::Node& PopupButton(int* clicks) {
        eng::Node& canvas = world->CreateNode("Popup");
        canvas.Add<eng::Canvas>().sortingLayer = "Popups";
        eng::Node& b = world->CreateNode("Button", &canvas);
        b.EnsureRect().sizeDelta = {400, 200};
        b.Add<eng::Image>();
        b.Add<eng::Button>().onClick.push_back([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(PublisherTest, RewardedVideoGrantsOnlyWhenWatchedToTheEnd) {
    enum class End { Skip, CloseAt2s, BackAt2s, CloseAt4_9s, CloseAfter5s, Finish };
    const struct {
        const char* name;
        End end;
        bool granted;
    } cases[] = {
        {"skipped", End::Skip, false},
        {"closed after 2 s", End::CloseAt2s, false},
        {"back key after 2 s", End::BackAt2s, false},
        {"closed just before the end", End::CloseAt4_9s, false},
        {"closed after the countdown", End::CloseAfter5s, true},
        {"finished by the harness", End::Finish, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        sdk().RewardedVideoAd(Recorder(seen));
        ASSERT_TRUE(sdk().AdvertShowing());
        eng::Node* card = Card();
        ASSERT_NE(card, nullptr);
        const eng::Vec2 close = Centre(*card->Find("Card/Close"));
        switch (c.end) {
            case End::Skip:
                EXPECT_TRUE(sdk().SkipAdvert());
                break;
            case End::CloseAt2s:
                Seconds(2), Tap(close);
                break;
            case End::BackAt2s:
                Seconds(2);
                world->PushInput({eng::InputEvent::Type::Back, 0, {}, ""});
                Frames(1);
                break;
            case End::CloseAt4_9s:
                // The wait and the two frames of the tap bring the card to 4.85 + 0.033 = 4.883 s,
                // still short of the 5 s countdown, so the close grants nothing.
                Seconds(4.85f), Tap(close);
                break;
            case End::CloseAfter5s:
                Seconds(5.1f);
                EXPECT_TRUE(sdk().AdvertShowing()) << "a rewarded card waits to be closed";
                EXPECT_EQ(seen.completed, 0) << "nothing is granted while the card still shows";
                Tap(close);
                break;
            case End::Finish:
                EXPECT_TRUE(sdk().FinishAdvert());
                break;
        }
        // Completion is delivered a frame after the card ends, so checking without these frames
        // could miss a reward that should not have come.
        Frames(2);
        EXPECT_FALSE(sdk().AdvertShowing());
        EXPECT_EQ(Card(), nullptr);
        // Loading is reported in every case, so only `completed` tells a watched video from an
        // abandoned one.
        EXPECT_EQ(seen.loaded, 1);
        EXPECT_EQ(seen.completed, c.granted ? 1 : 0);
        EXPECT_FALSE(seen.otherThread);
    }
}

TEST_F(PublisherTest, TheWorldsPublisherServiceIsTheSdkTheGameCalls) {
    eng::PublisherSdk* service = world->services().publisher;
    ASSERT_NE(service, nullptr) << "the game puts its publisher in the world's services";
    Seen seen;
    service->RewardedVideoAd(Recorder(seen));
    ASSERT_TRUE(sdk().AdvertShowing());
    ASSERT_TRUE(sdk().FinishAdvert());
    Frames(2);
    EXPECT_EQ(seen.completed, 1);
}

TEST_F(PublisherTest, CallbacksArriveInTheNextFrameOnTheGameThread) {
    Frames(3);
    const int64_t asked = world->time().frameCount;
    const std::thread::id game = std::this_thread::get_id();
    UserInfo user;
    std::string contact;
    int64_t initFrame = -1, contactFrame = -1;
    bool otherThread = false;
    // All three requests are made before the next frame runs, so one frame must deliver every
    // answer at `asked + 1`. The second member of this listener and the next is left null, as the
    // test expects only the first to be called.
    sdk().Init({[&](const UserInfo& u) {
                    user = u;
                    initFrame = world->time().frameCount;
                    otherThread |= std::this_thread::get_id() != game;
                },
                nullptr});
    sdk().CSContactInformationAPI({[&](const std::string& text) {
                                       contact = text;
                                       contactFrame = world->time().frameCount;
                                       otherThread |= std::this_thread::get_id() != game;
                                   },
                                   nullptr});
    Seen seen;
    sdk().RewardedVideoAd(Recorder(seen));
    EXPECT_EQ(initFrame, -1) << "nothing is called back from within the call";
    EXPECT_EQ(contactFrame, -1);
    EXPECT_EQ(seen.loaded, 0);

    Frames(1);
    EXPECT_EQ(initFrame, asked + 1);
    EXPECT_EQ(contactFrame, asked + 1);
    EXPECT_EQ(seen.loadedFrame, asked + 1);
    EXPECT_FALSE(otherThread || seen.otherThread);
    EXPECT_EQ(user.userId, "local");
    EXPECT_FALSE(user.userName.empty());

    nlohmann::json config = eng::DataNode::ReadFile(Asset("services/publisher.json"), "publisher.json");
    EXPECT_EQ(contact, config["contactText"].get<std::string>());

    // Completion keeps to the same rule: nothing comes inside FinishAdvert, and the reward arrives
    // in the frame after it.
    sdk().FinishAdvert();
    const int64_t finished = world->time().frameCount;
    EXPECT_EQ(seen.completed, 0);
    Frames(1);
    EXPECT_EQ(seen.completedFrame, finished + 1);
}

TEST_F(PublisherTest, TheCardCoversEverythingAndCountsDownOnUnscaledTime) {
    int clicks = 0;
    eng::Node& button = PopupButton(&clicks);
    sdk().RewardedVideoAd({});
    world->time().timeScale = 0;  // a paused game does not hold the countdown up
    // The blocked tap still runs two frames, so about 0.033 s of the countdown has gone when the
    // dial is read; the remaining 4.967 s shows rounded up as 5.
    Tap(Centre(button));
    EXPECT_EQ(clicks, 0) << "the card blocks the popup beneath it";

    auto* card = Card()->Get<AdvertCard>();
    auto* seconds = Card()->Find("Card/Dial/Seconds")->Get<eng::Text>();
    EXPECT_EQ(seconds->text, "5");
    // Elapsed is now about 2.533 s: the remaining 2.467 s rounds up to 3, and the ring is filled
    // to 1 - 2.533 / 5, about 0.49.
    Seconds(2.5f);
    EXPECT_EQ(seconds->text, "3");
    EXPECT_NEAR(Card()->Find("Card/Dial/Ring")->Get<eng::Image>()->fillAmount, 1 - card->elapsed / 5, 1e-5);
    EXPECT_EQ(Card()->Find("Card/Status")->Get<eng::Text>()->text, "Your reward in 3 s");
    Seconds(2.6f);
    EXPECT_TRUE(card->Watched());
    EXPECT_TRUE(Card()->Find("Card/Dial/Done")->ActiveInHierarchy());
    EXPECT_EQ(Card()->Find("Card/Status")->Get<eng::Text>()->text, Localization::GetText("adverts", 4));

    sdk().SkipAdvert();
    Frames(1);
    Tap(Centre(button));
    EXPECT_EQ(clicks, 1) << "the popup is usable again once the card has gone";
}

TEST_F(PublisherTest, InterstitialIsAShorterCardThatClosesItself) {
    sdk().InterstitialAd();
    ASSERT_TRUE(sdk().AdvertShowing());
    EXPECT_EQ(Card()->Find("Card/Status")->Get<eng::Text>()->text, "Ad ends in 3 s");
    // Together the two waits straddle the end, 0.1 s before and 0.1 s after, with no tap in
    // between; the second must find the card gone by itself.
    Seconds(PublisherSDK::kInterstitialSeconds - 0.1f);
    EXPECT_TRUE(sdk().AdvertShowing());
    Seconds(0.2f);
    EXPECT_FALSE(sdk().AdvertShowing());

    Seen seen;
    sdk().InterstitialAd();
    // Refused, not queued: the interstitial asked for just before still shows, and this listener
    // hears nothing, not even that a video was loaded.
    sdk().RewardedVideoAd(Recorder(seen));  // one card at a time
    Frames(1);
    EXPECT_EQ(seen.loaded, 0);
    EXPECT_TRUE(Logged("[PUBLISHER] an advert is already showing; the rewarded video is not shown"));
}

TEST_F(PublisherTest, TheBannerLeavesThePopupUsableUntilDestroyed) {
    int clicks = 0;
    eng::Node& button = PopupButton(&clicks);
    sdk().NonCoveredInterstitialAds(540, 960);
    sdk().NonCoveredInterstitialAds(1, 2);  // keeps the one that shows
    Frames(1);
    ASSERT_TRUE(sdk().BannerShowing());
    eng::Node* strip = world->Find("/PublisherSDK/AdvertBanner/Strip");
    ASSERT_NE(strip, nullptr);
    // The raycast returns the topmost graphic at that point, so hitting the strip itself proves
    // that nothing lies over it, even with the popup canvas present.
    eng::Graphic* hit = world->events().Raycast(Centre(*strip));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->GetNode(), strip) << "the banner lies on top along the bottom edge";
    auto r = eng::ScreenRectOfNode(*strip);
    // Screen y grows downward: a top edge beyond 960 * 0.8 = 768 keeps the strip within the lowest
    // fifth of the screen.
    EXPECT_GT(r->y, 960 * 0.8f);

    Tap(Centre(button));
    EXPECT_EQ(clicks, 1);

    sdk().DestroyAds(1);
    EXPECT_TRUE(sdk().BannerShowing()) << "only the banner's type removes it";
    sdk().DestroyAds(PublisherSDK::kBannerAdType);
    Frames(1);
    EXPECT_FALSE(sdk().BannerShowing());
    EXPECT_EQ(world->Find("/PublisherSDK/AdvertBanner"), nullptr);
}

TEST_F(PublisherTest, TheAdvertSettingSwitchesForcedAdvertsOff) {
    EXPECT_TRUE(sdk().IsAdsEnabled()) << "on by default";
    // The setting is read from the store when asked, so a change counts at once without a restart.
    // With it off, both calls below return quietly and show neither card nor banner.
    store->Plain().SetInt(PublisherSDK::kAdsEnabledSetting, 0);
    EXPECT_FALSE(sdk().IsAdsEnabled());
    sdk().InterstitialAd();
    sdk().NonCoveredInterstitialAds(540, 960);
    EXPECT_FALSE(sdk().AdvertShowing());
    EXPECT_FALSE(sdk().BannerShowing());
    store->Plain().SetInt(PublisherSDK::kAdsEnabledSetting, 1);
    EXPECT_TRUE(sdk().IsAdsEnabled());
}

TEST_F(PublisherTest, TheDesktopHasNoExitDialogOfItsOwn) {
    EXPECT_FALSE(sdk().ShouldUseSDKExit());
    // Exit goes on to the platform; the test can call it because the quit is recorded as a request
    // and does not end the process.
    sdk().Exit();
    EXPECT_TRUE(platform->QuitRequested());
}

TEST_F(PublisherTest, TimersAddUpTheSecondsOfTheFrames) {
    // Frames run before this point may have counted already, so the sum starts from zero: 90
    // frames of 1/60 s give 1.5, and 60 more at time scale 0 bring it to 2.5.
    sdk().timers = 0;
    Frames(90);
    EXPECT_NEAR(sdk().timers, 1.5f, 1e-3f);
    world->time().timeScale = 0;
    Frames(60);
    EXPECT_NEAR(sdk().timers, 2.5f, 1e-3f) << "real seconds, paused or not";
    sdk().timers = 0;  // the game resets it after an interstitial
    world->Frame(0.05f);
    EXPECT_NEAR(sdk().timers, 0.05f, 1e-5f);
}

TEST_F(PublisherTest, PrivacyPolicyAndSupportUseTheConfiguredTexts) {
    nlohmann::json config = eng::DataNode::ReadFile(Asset("services/publisher.json"), "publisher.json");
    sdk().PrivacyPolicy();
    // The opened address is checked through the log line, and the expected text is read from the
    // asset, so editing the asset does not break the test.
    EXPECT_TRUE(Logged("OpenUrl: " + config["privacyPolicyUrl"].get<std::string>()));

    const std::string message = config["contactText"];
    sdk().CSContactInformationDialog("客服信息", message);
    Frames(1);
    ASSERT_TRUE(sdk().DialogShowing());
    eng::Node* dialog = world->Find("/PublisherSDK/PublisherDialog");
    EXPECT_EQ(dialog->Find("Card/Title")->Get<eng::Text>()->text, "客服信息");
    EXPECT_EQ(dialog->Find("Card/Message")->Get<eng::Text>()->text, message);
    // After the tap the dialog already counts as closed; its node is looked for only after a
    // further frame, since removal may lag behind.
    Tap(Centre(*dialog->Find("Card/Ok")));
    EXPECT_FALSE(sdk().DialogShowing());
    Frames(1);
    EXPECT_EQ(world->Find("/PublisherSDK/PublisherDialog"), nullptr);
}

}  // namespace
