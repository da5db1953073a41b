// Consent and its anonymous counts on the real game, store and HTTP client, against a local
// server started here: what is read, stored and requested, and when.
#include "services/Legal.h"

#include <gtest/gtest.h>

#include <thread>

#include "../support/GameWorldFixture.h"
#include "../support/LocalServer.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "platform/http/CurlHttpClient.h"
#include "services/Beacon.h"
#include "services/StudioService.h"

namespace {

constexpr float kStep = 1 / 60.f;
constexpr size_t kBodyLimit = 1024;
const std::string kConsent = Legal::consentPath;

// Runs the game over a real client and a server that both outlive a restart. The client is handed
// over as `http` before the first Start, and the host is set only after StartGame, so the game
// starts without one and the tests trigger the requests themselves.
class LegalTest : public GameWorldFixture {
  protected:
    LegalTest() : GameWorldFixture("legal") {}
    void SetUp() override {
        ASSERT_TRUE(server.Ok());
        http = &client;
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void Start() {
        ASSERT_NO_FATAL_FAILURE(StartGame());
        ASSERT_FALSE(StudioService::Configured()) << "the shipped settings name no host";
        StudioService::SetHost(server.Url());
    }
    // A later run of the game on the same save.
    void Restart() {
        // The world goes first and the store last, so users are gone before what they use. The
        // server and client stay, which is why the paths the server has seen add up across runs.
        world.reset();
        game.reset();
        loader.reset();
        store.reset();
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    // Frames at the fixed step, a little apart so the server has time to answer, until
    // `done` holds; false after `maxFrames`.
    template <class F>
    bool FramesUntil(F done, int maxFrames = 1000) {
        // `done` is tried before each frame and once more after the loop, so a condition met by
        // the last frame still counts. The default 1000 frames cover about 16.7 s of world time
        // but need only some 2 s of sleep, so a three-second timeout passes in about 180 frames.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            world->Frame(kStep);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    std::string StoredText() {
        // Initialize comes first because a test may ask before anything else has set up
        // `consentText`; a missing value reads as "(null)", distinct from an empty text.
        Legal::Initialize();
        return Legal::consentText->content().value_or("(null)");
    }

    LocalServer server;
    plat::CurlHttpClient client{plat::CurlHttpOptions{.maxBodyBytes = kBodyLimit}};
};

}  // namespace

TEST_F(LegalTest, TheConsentTextArrivesOnTheFrameLoopOncePerRunAndStays) {
    server.Answer(kConsent, 200, "Y");
    int calls = 0;
    Legal::RefreshConsent([&] { ++calls; });
    EXPECT_TRUE(Legal::reading1);
    EXPECT_EQ(StoredText(), "n") << "nothing before the frame loop runs";
    ASSERT_TRUE(FramesUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Legal::read);
    EXPECT_FALSE(Legal::reading1);
    EXPECT_EQ(StoredText(), "Y");
    EXPECT_FALSE(Legal::hideConsent());
    EXPECT_FALSE(Legal::consented()) << "asked, not answered yet";
    world->Frame(kStep);
    EXPECT_EQ(world->Find("/RoutineRunner"), nullptr) << "the read's helper goes with it";

    Legal::RefreshConsent([&] { ++calls; });
    EXPECT_FALSE(Legal::reading1) << "read once per run";
    EXPECT_EQ(server.Paths(), std::vector<std::string>{kConsent});

    ASSERT_NO_FATAL_FAILURE(Restart());
    // The text comes from the save, before this run has requested anything, while `read` belongs
    // to one run and starts out false again.
    EXPECT_EQ(StoredText(), "Y");
    EXPECT_FALSE(Legal::read);
    // The caller of this run's read goes away before the answer: its callback is not run.
    eng::Node& caller = world->CreateNode("Caller");
    Legal::RefreshConsent([&] { ++calls; }, &caller.Add<eng::Component>());
    // The second argument ties the callback to a component. Destroying it drops the callback but
    // not the read: `read` still turns true below and `calls` stays at 1 from the first run.
    world->Destroy(caller);
    ASSERT_TRUE(FramesUntil([] { return !Legal::reading1; }));
    EXPECT_TRUE(Legal::read);
    EXPECT_EQ(calls, 1);
}

TEST_F(LegalTest, AnAnswerThatIsNoConsentTextStoresNothing) {
    const struct {
        const char* name;
        int status;
        std::string body;
        bool chunked;
    } cases[] = {
        {"not found", 404, "Y", false},
        {"server error", 500, "Y", false},
        {"empty body", 200, "", false},
        {"body over the limit", 200, std::string(kBodyLimit + 1, 'Y'), false},
        {"chunked body over the limit", 200, std::string(kBodyLimit * 3, 'Y'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.chunked)
            server.AnswerChunked(kConsent, c.status, c.body);
        else
            server.Answer(kConsent, c.status, c.body);
        // A set `read` would keep the next call from requesting. The checks below do not stop the
        // loop, so without this reset one case that wrongly set it would spoil the cases after it.
        Legal::read = false;
        int calls = 0;
        Legal::RefreshConsent([&] { ++calls; });
        ASSERT_TRUE(FramesUntil([&] { return calls > 0; }));
        EXPECT_FALSE(Legal::read);
        EXPECT_FALSE(Legal::reading1);
        EXPECT_EQ(StoredText(), "n");
        EXPECT_TRUE(Legal::consented());
    }
    // One request for each case: a failed read is not retried by itself, yet it leaves the next
    // call in the same run free to ask again.
    EXPECT_EQ(server.Paths().size(), std::size(cases));
}

TEST_F(LegalTest, AServerThatNeverAnswersIsAbandonedAtThreeSecondsWhileFramesGoOn) {
    server.Hold(kConsent);
    bool ended = false;
    Legal::RefreshConsent([&] { ended = true; });
    const double start = world->time().unscaledTime;
    ASSERT_TRUE(FramesUntil([&] { return server.HeldNow() == 1; }));
    // Every frame runs at its normal step while the server sits on the request.
    bool heldThroughout = true;
    ASSERT_TRUE(FramesUntil([&] {
        // Once the read has ended the request may already be dropped, so the server's held count
        // matters only before that.
        heldThroughout &= ended || server.HeldNow() == 1;
        return ended;
    }));
    EXPECT_TRUE(heldThroughout);
    const double waited = world->time().unscaledTime - start;
    // The limit is measured in world time. With frames of 1/60 s the read must end later than
    // `timeOut` but at most two frames, about 0.033 s, beyond it.
    EXPECT_GT(waited, Legal::timeOut);
    EXPECT_LE(waited, Legal::timeOut + 2 * kStep);
    EXPECT_EQ(client.InFlight(), 0u) << "the request is discarded";
    EXPECT_FALSE(Legal::read);
    EXPECT_FALSE(Legal::reading1);
    EXPECT_EQ(StoredText(), "n");
}

TEST_F(LegalTest, TheFirstAnswerIsCountedWithTheTotalLaterOnlyChangesArePaired) {
    // The studio's answers are ignored: here every count is a 404.
    Legal::HitConsent();
    EXPECT_TRUE(Legal::askedFirst->content());
    EXPECT_EQ(Legal::requested, std::vector<std::string>{"/g_android_yes"});
    ASSERT_TRUE(FramesUntil([&] { return server.Paths().size() == 2; }));
    EXPECT_EQ(server.Paths(), (std::vector<std::string>{"/g_android_yes", "/g_android_total"}));

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_TRUE(Legal::Initialize());
    Legal::HitConsent();
    EXPECT_TRUE(Legal::requested.empty()) << "the same answer again";
    Legal::HitMinor();
    Legal::HitNoConsent();
    // Each change is named by the answer before and the one after: the saved yes followed by minor
    // gives yes_min, then minor followed by no gives min_no.
    EXPECT_EQ(Legal::requested, (std::vector<std::string>{"/g_android_yes_min", "/g_android_min_no"}));
    ASSERT_TRUE(FramesUntil([&] { return server.Paths().size() == 4; }));
    world->Frame(kStep);
    EXPECT_EQ(server.Paths().size(), 4u) << "no total after the first run";
}

TEST_F(LegalTest, TheStoredTextDecidesFirstThenTheAnswer) {
    StudioService::SetHost("");
    const struct {
        const char* text;
        void (*answer)();
        Legal::LegalState state;
        bool hidden, consented;
    } cases[] = {
        {"N", Legal::HitMinor, Legal::LegalState::min, true, true},
        {"n", Legal::HitNoConsent, Legal::LegalState::no, true, true},
        {"Y", Legal::HitMinor, Legal::LegalState::min, false, false},
        {"Y", Legal::HitConsent, Legal::LegalState::yes, false, true},
        {"Y", Legal::HitNoConsent, Legal::LegalState::no, false, false},
    };
    Legal::Initialize();
    // A stored "N" or "n" hides the question and counts as consent even when the answer is no.
    // With "Y" the question shows and only yes consents, so "Y" then minor gives false.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " then " + Legal::Text(c.state));
        Legal::consentText->SetValue(std::string(c.text), false);
        c.answer();
        EXPECT_EQ(Legal::state(), c.state);
        EXPECT_EQ(Legal::hideConsent(), c.hidden);
        EXPECT_EQ(Legal::consented(), c.consented);
    }
    EXPECT_EQ(Legal::Text(Legal::LegalState(7)), "");

    // Listeners hear changes of `consented`, not of the answer.
    int heard = 0;
    // The last case left "Y" with a refusal, so `consented` is false here. Yes turns it true (1),
    // a second yes changes nothing, minor turns it false (2), and after Forget the next yes goes
    // unheard.
    const int id = Legal::Register([&] { ++heard; });
    Legal::HitConsent();
    Legal::HitConsent();
    EXPECT_EQ(heard, 1);
    Legal::HitMinor();
    EXPECT_EQ(heard, 2);
    Legal::Forget(id);
    Legal::HitConsent();
    EXPECT_EQ(heard, 2);
}

TEST_F(LegalTest, WithoutAHostNothingIsRequested) {
    StudioService::SetHost("");
    bool ended = false;
    Legal::RefreshConsent([&] { ended = true; });
    EXPECT_TRUE(ended) << "the read ends at once";
    EXPECT_FALSE(Legal::reading1);
    Legal::HitConsent();
    Legal::HitMinor();
    EXPECT_TRUE(Legal::askedFirst->content()) << "the answer is still recorded";
    for (int i = 0; i < 10; ++i) world->Frame(kStep);
    EXPECT_TRUE(Legal::requested.empty());
    EXPECT_EQ(client.InFlight(), 0u);
    EXPECT_TRUE(server.Paths().empty());
}

TEST_F(LegalTest, OneBeaconSurvivesSceneChangesAndShowsTheConsentPopup) {
    // Makes the scene active first so that the new node is created in it, and sets the loader
    // before the frame runs. The reference returned for a second Beacon must not be used, as that
    // one has removed itself by then.
    auto beaconIn = [&](eng::Scene& scene) -> Beacon& {
        world->SetActiveScene(scene);
        Beacon& b = world->CreateNode("Beacon").Add<Beacon>();
        b.loader = loader.get();
        world->Frame(kStep);
        return b;
    };
    eng::Scene& first = world->CreateScene("first");
    Beacon& beacon = beaconIn(first);
    EXPECT_EQ(Beacon::instance, &beacon);
    EXPECT_EQ(beacon.GetNode().scene(), &world->PermanentScene());

    eng::Scene& second = world->CreateScene("second");
    beaconIn(second);
    EXPECT_TRUE(second.roots().empty()) << "a second Beacon removes itself";
    EXPECT_EQ(Beacon::instance, &beacon);
    world->UnloadScene(first);
    world->Frame(kStep);
    EXPECT_EQ(Beacon::instance, &beacon);
    EXPECT_EQ(world->Find("/Beacon"), &beacon.GetNode());

    // Its reads run on it: no helper node.
    server.Answer(kConsent, 200, "Y");
    Legal::RefreshConsent();
    world->Frame(kStep);
    EXPECT_EQ(world->Find("/RoutineRunner"), nullptr);
    ASSERT_TRUE(FramesUntil([] { return Legal::read; }));

    // Analytics live only while the player consents (any template serves to show it).
    beacon.gameAnalyticsTemplate = "templates/publisher_dialog";
    beacon.Initialize(true);
    EXPECT_EQ(beacon.gameAnalytics, nullptr) << "the text asks the question and nobody answered";
    // Consent takes effect within the call: the child exists right after yes and the pointer is
    // null right after minor, with no frame in between.
    Legal::HitConsent();
    ASSERT_NE(beacon.gameAnalytics, nullptr);
    EXPECT_EQ(beacon.gameAnalytics->parent(), &beacon.GetNode());
    Legal::HitMinor();
    EXPECT_EQ(beacon.gameAnalytics, nullptr);
    beacon.gameAnalyticsTemplate.clear();
    world->Frame(kStep);

    const struct {
        const char* button;
        Legal::LegalState state;
    } answers[] = {{"Card/Minor", Legal::LegalState::min},
                   {"Card/Consent", Legal::LegalState::yes},
                   {"Card/Refuse", Legal::LegalState::no}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.button);
        beacon.ShowConsent();
        world->Frame(kStep);
        eng::Node* popup = world->Find("/Beacon/ConsentPopup");
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->Find("Card/Title")->Get<eng::Text>()->text, Localization::GetText("consent", 0));
        popup->Find(a.button)->Get<eng::Button>()->Click();
        EXPECT_EQ(Legal::state(), a.state);
        world->Frame(kStep);
        EXPECT_EQ(world->Find("/Beacon/ConsentPopup"), nullptr) << "an answer closes it";
    }
}

TEST_F(LegalTest, AHostWithoutAnHttpClientIsAMissingWire) {
    // Start has set a host, so unlike the test without one this read cannot end quietly. It
    // throws, and no helper node may remain once it has.
    world->services().http = nullptr;
    EXPECT_THROW(Legal::RefreshConsent(), std::logic_error);
    EXPECT_EQ(world->Find("/RoutineRunner"), nullptr) << "nothing is left behind";
}
