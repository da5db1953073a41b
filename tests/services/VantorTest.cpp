/*
 * Checks what Vantor holds after Initialize over an empty store and then a filled one, how the
 * unlock check reports its end, and which cloud state wins when several conditions meet. Vantor is
 * static, so its state would leak from one test into the next if the fixture did not reset it on
 * both sides. A hand-moved clock makes the start time an exact number.
 */
#include "services/Vantor.h"

#include "../persistence/StoreFixture.h"
#include "engine/Clock.h"
#include "util/Tools.h"

namespace {

using CS = Vantor::CloudState;

class VantorTest : public StoreFixture {
  protected:
    void SetUp() override {
        Vantor::Reset();
        StoreFixture::SetUp();
        Tools::Bind(&clock, nullptr);
    }
    void TearDown() override {
        Vantor::Reset();
        Tools::Reset();
        StoreFixture::TearDown();
    }
    eng::ManualClock clock{1'800'000'000};
};

TEST_F(VantorTest, StartsOfflineWithTheStoredIdentity) {
    Vantor::Initialize();
    EXPECT_EQ(Vantor::id->content(), std::nullopt);
    EXPECT_EQ(Vantor::gc_id->content(), std::nullopt);
    EXPECT_FALSE(Vantor::registeredDevice->content());
    EXPECT_TRUE(Vantor::isOnError);
    EXPECT_FALSE(Vantor::firebaseDeps());
    EXPECT_EQ(Vantor::startTime, 1'800'000'000);
    EXPECT_FALSE(secure().HasKey("vantor_firebase_id")) << "reading writes nothing";

    secure().SetString("vantor_firebase_id", "install-1");
    secure().SetString("vantor_last_gc_id", "g_42");
    secure().SetInt("vantor_registeredDevice", 1);
    clock.Advance(90);
    // The clock moved 90 seconds between the two calls, so startTime must go from 1'800'000'000 to
    // 1'800'000'090 and not keep its first value.
    Vantor::Initialize();  // the game controller's second call reads the same names afresh
    EXPECT_EQ(Vantor::id->content(), "install-1");
    EXPECT_EQ(Vantor::gc_id->content(), "g_42");
    EXPECT_TRUE(Vantor::registeredDevice->content());
    EXPECT_EQ(Vantor::startTime, 1'800'000'090);
}

TEST_F(VantorTest, TheUnlockCheckEndsAtOnceWithoutAServer) {
    int ended = 0;
    Vantor::CheckUnlocks([&] { ++ended; });
    EXPECT_EQ(ended, 1);
    Vantor::CheckUnlocks(nullptr);
    EXPECT_EQ(ended, 1);
}

TEST_F(VantorTest, CloudStateAsTheOptionsShowIt) {
    struct Case {
        bool online, onError;
        std::optional<std::string> gcId;
        CS expected;
    };
    // Offline wins over an error. With a connection and no error the id decides: "abc" counts as
    // no id, while "abcd", one character longer, is enough.
    for (const Case& c :
         {Case{false, true, "abcd", CS::NoInternet}, Case{true, true, "abcd", CS::Error},
          Case{true, false, std::nullopt, CS::NoGameCenter}, Case{true, false, "abc", CS::NoGameCenter},
          Case{true, false, "abcd", CS::AllOk}, Case{false, false, "abcd", CS::NoInternet}}) {
        Vantor::Initialize();
        // Set after Initialize, which reads the stored id afresh and would undo it.
        Vantor::gc_id->SetValue(c.gcId, false);
        Vantor::isOnError = c.onError;
        EXPECT_EQ(Vantor::GetCloudState(c.online), c.expected)
            << c.online << c.onError << c.gcId.value_or("(null)");
    }
}

}  // namespace
