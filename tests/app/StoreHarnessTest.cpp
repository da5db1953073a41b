// The store and the monthly event as a player meets them across days: each run of the game is
// one visit, on one data folder, with the clock set at start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/HarnessScript.h"
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// All visits of a test share one data folder, so what one run saves the next one finds. Only the
// clock, the script and the screen size differ between them, and the order of visits matters.
struct StoreHarness : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tuppino_store_" + std::to_string(::getpid()));
    void TearDown() override { fs::remove_all(dir); }

    // One visit at `clock`: every answer, each checked ok.
    std::vector<json> Visit(const std::string& clock, const std::vector<std::string>& lines,
                            const std::string& size = "540x960") {
        fs::create_directories(dir);
        std::ofstream script(dir / "script.txt");
        for (const std::string& l : lines) script << l << "\n";
        // Closed by hand because the stream lives until the function returns; without this the
        // game could read a script still partly in the buffer.
        script.close();
        const std::string cmd = std::string(TUPPINO_EXE) + " --headless --seed 5 --size " + size +
                                " --clock " + clock + " --data-dir " + (dir / "data").string() +
                                " --script " + (dir / "script.txt").string() + " 2>/dev/null";
        std::vector<json> a = RunHarness(cmd).answers;
        // gtest's ASSERT macros need a void function and Visit returns a value, so this check
        // cannot stop the test. Tests that index far into the answers add an ASSERT on the size
        // themselves.
        EXPECT_EQ(a.size(), lines.size()) << clock;
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_TRUE(a[i]["ok"].get<bool>()) << clock << " " << lines[i] << ": " << a[i];
        return a;
    }
    // A player who has cooked before, past the intro and the day's event popup.
    std::vector<std::string> Seasoned(std::vector<std::string> then) {
        // These four lines come first, so the caller's own commands start at answer 4. The Close
        // press must find the event popup, so this suits a visit on a day whose event has not been
        // shown yet; a second visit that day would fail here.
        std::vector<std::string> lines{"wait 2.6", "set ordersCompleted 3", "wait 4",
                                       "press SpecialEventController.Close"};
        lines.insert(lines.end(), then.begin(), then.end());
        return lines;
    }
};

// Returns a reference into the answer, valid as long as the vector it came from; the tests keep
// that vector in a local variable.
const json& Store(const json& answer) {
    return answer["state"]["store"];
}
int Gems(const json& answer) {
    return answer["state"]["save"]["hardCoins"].get<int>();
}
int Coins(const json& answer) {
    return answer["state"]["save"]["coins"].get<int>();
}

}  // namespace

TEST_F(StoreHarness, PacksPayOnceADayAndANewUtcDayRenewsThemWithAnotherPackB) {
    auto a = Visit("2026-12-10T10:00:00Z",
                   Seasoned({"set hardCoins 0", "set coins 0", "state", "press GameControl.Store", "state",
                             "press StoreController.PackA", "advert skip", "wait 0.2", "state",
                             "press StoreController.PackA", "advert finish", "wait 0.2", "state",
                             "press StoreController.PackB", "advert finish", "wait 0.2", "state",
                             "press StoreController.Close", "state"}));
    ASSERT_EQ(a.size(), 23u);
    // The badge stands for packs still to be claimed: up here before the store opens, down at the
    // end once both are taken.
    EXPECT_TRUE(a[6]["state"]["mainScreen"]["storeBadge"]);
    const json& opened = Store(a[8]);
    EXPECT_TRUE(opened["shown"]);
    EXPECT_TRUE(opened["packAAvailable"]);
    EXPECT_TRUE(opened["packBAvailable"]);
    const int packB = opened["packBselected"].get<int>();
    // Pack B is one of three entries, 0 to 2. The value is kept to compare with the later visits.
    EXPECT_GE(packB, 0);
    EXPECT_LE(packB, 2);
    // A skipped advert gives nothing and leaves the pack on offer.
    EXPECT_TRUE(Store(a[12])["packAAvailable"]);
    EXPECT_EQ(Gems(a[12]), 0);
    // A watched one pays 1 to 10 gems once, and the button gives way to the check.
    EXPECT_FALSE(Store(a[16])["packAAvailable"]);
    EXPECT_FALSE(Store(a[16])["packAButton"]);
    const int gems = Gems(a[16]);
    EXPECT_GE(gems, 1);
    EXPECT_LE(gems, 10);
    // Pack B pays in coins, 30 to 100 from a purse set to 0, and leaves the gems as pack A left
    // them.
    EXPECT_EQ(Gems(a[20]), gems);
    EXPECT_GE(Coins(a[20]), 30);
    EXPECT_LE(Coins(a[20]), 100);
    EXPECT_FALSE(Store(a[22])["shown"]);
    EXPECT_FALSE(a[22]["state"]["mainScreen"]["storeBadge"]);

    // Later the same day: still claimed, the same pack B.
    auto same = Visit("2026-12-10T23:30:00Z", {"wait 6", "state", "press GameControl.Store", "state"});
    ASSERT_EQ(same.size(), 4u);
    EXPECT_FALSE(same[1]["state"]["mainScreen"]["storeBadge"]);
    EXPECT_FALSE(Store(same[3])["packAAvailable"]);
    EXPECT_FALSE(Store(same[3])["packBAvailable"]);
    EXPECT_EQ(Store(same[3])["packBselected"], packB);

    // The next UTC day (still the 10th west of Greenwich): the badge is up before the store
    // opens, both packs are back and pack B is another entry.
    auto next = Visit("2026-12-10T20:30:00-05:00", {"wait 6", "state", "press SpecialEventController.Close",
                                                    "press GameControl.Store", "state"});
    ASSERT_EQ(next.size(), 5u);
    EXPECT_TRUE(next[1]["state"]["mainScreen"]["storeBadge"]);
    EXPECT_TRUE(Store(next[4])["packAAvailable"]);
    EXPECT_TRUE(Store(next[4])["packBAvailable"]);
    EXPECT_NE(Store(next[4])["packBselected"], packB);
}

TEST_F(StoreHarness, EveryRestaurantOpenHidesTheBannerAndShortensThePanel) {
    // Builds one object with a key per restaurant, {"unlockedCharacters_0":true, ...
    // "unlockedCharacters_9":true}, with a comma before each entry but the first.
    std::string all = "{";
    for (int i = 0; i < 10; ++i)
        all += std::string(i ? "," : "") + "\"unlockedCharacters_" + std::to_string(i) + "\":true";
    all += "}";
    auto a = Visit("2026-12-10T10:00:00Z",
                   Seasoned({"press GameControl.Store", "state", "press StoreController.Close",
                             "set unlockedCharacters " + all, "press GameControl.Store", "state"}));
    ASSERT_EQ(a.size(), 10u);
    EXPECT_TRUE(Store(a[5])["banner"]);
    EXPECT_FALSE(Store(a[9])["banner"]);
    // Panel and list lose the same 383, so the parts of the panel around the list keep their
    // height.
    EXPECT_FLOAT_EQ(Store(a[9])["panelHeight"].get<float>(), Store(a[5])["panelHeight"].get<float>() - 383);
    EXPECT_FLOAT_EQ(Store(a[9])["listHeight"].get<float>(), Store(a[5])["listHeight"].get<float>() - 383);
}

// A tall screen gives the store's list the room down to the advert banner; 9:16 and 3:4 keep the
// panel as it is made, with a whole text in the list read as whole.
TEST_F(StoreHarness, OnATallScreenTheListReachesDownToTheAdvert) {
    // Height over width is about 1.78, 1.33 and 2.17 for the three sizes; only the last leaves
    // room for the panel to grow.
    const struct {
        const char* size;
        bool grows;
    } screens[] = {{"540x960", false}, {"768x1024", false}, {"1080x2340", true}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.size);
        // Each size needs a new save. On the old one the day's event would already have been
        // shown, and the Close press in Seasoned would find nothing.
        fs::remove_all(dir);
        auto a = Visit("2026-12-10T10:00:00Z",
                       Seasoned({"press GameControl.Store", "wait 0.5", "state",
                                 "rect /StoreCanvas/Store/Popup/Panel/Offers",
                                 "rect /PublisherSDK/AdvertBanner/Strip", "texts"}),
                       screen.size);
        ASSERT_EQ(a.size(), 10u);
        const float height = Store(a[6])["panelHeight"].get<float>();
        const json &list = a[7]["rect"], &advert = a[8]["rect"];
        // Element 1 of a rect is its top and element 3 its height, with y growing downwards. A
        // list at 300 that is 1500 high ends at 1800; with the advert's top at 1850 the gap is 50.
        const float gap = advert[1].get<float>() - (list[1].get<float>() + list[3].get<float>());
        const float screenHeight = a[7]["screen"][1].get<float>();
        EXPECT_GT(gap, 0) << "the list ends above the advert";
        if (screen.grows) {
            EXPECT_GT(height, 1380);
            // Taken as a share of the screen height: on a screen 2340 high the gap must stay under
            // 117.
            EXPECT_LT(gap / screenHeight, 0.05f) << "no empty room left under the list";
        } else {
            EXPECT_FLOAT_EQ(height, 1380);
        }
        // Counts the titles at this path that are not clipped. Zero means the title is missing or
        // cut, two that it is listed twice.
        int whole = 0;
        for (const json& t : a[9]["texts"])
            whole += t["path"] == "/StoreCanvas/Store/Popup/Panel/Offers/Items/PackA/Title" && !t["clipped"];
        EXPECT_EQ(whole, 1) << "the first pack's title, wholly inside the list, is read whole";
    }
}

// The gem and coin packs and the restaurant pack are shown with their quantities and prices,
// below the free packs in the store's list; their buttons only click.
TEST_F(StoreHarness, ADisplayOnlyOfferOnlyClicks) {
    // The negative y drags the content upwards, which brings the later offers into view; the wait
    // after it lets the list come to rest.
    const std::string list = "drag /StoreCanvas/Store/Popup/Panel/Offers 0 -900 0.5";
    auto a =
        Visit("2026-12-10T10:00:00Z",
              Seasoned({"set hardCoins 7", "set coins 40", "press GameControl.Store", "state", list, "wait 1",
                        "state", "press StoreController.BuyHardCoinsPack 0",
                        "press StoreController.BuyHardCoinsPack 5", "press StoreController.BuyScenarioPack",
                        "state", "press StoreController.Close", "press GameControl.Store", "state"}));
    ASSERT_EQ(a.size(), 18u);
    const json& opened = Store(a[7]);
    EXPECT_EQ(opened["listPosition"], 0);
    for (const char* kind : {"gemPacks", "coinPacks"}) {
        SCOPED_TRACE(kind);
        const json& packs = opened[kind];
        ASSERT_EQ(packs.size(), 3u);
        // Starting from 0 makes the first pack hold at least one, and each later one must beat its
        // predecessor.
        int previous = 0;
        for (const json& p : packs) {
            // The quantity arrives as the text on the label. stoi throws if it does not start with
            // a number, which fails the test.
            const int qty = std::stoi(p["qty"].get<std::string>());
            EXPECT_GT(qty, previous) << "each pack holds more than the one before";
            previous = qty;
        }
        EXPECT_EQ(packs[0]["price"], "$0.99");
        EXPECT_EQ(packs[2]["price"], "$9.99");
    }
    EXPECT_GT(Store(a[10])["listPosition"].get<double>(), 0);
    // The purse starts at 7 gems and 40 coins rather than at zero, so a charge would show as well
    // as a gift.
    EXPECT_EQ(Gems(a[14]), 7);
    EXPECT_EQ(Coins(a[14]), 40);
    EXPECT_TRUE(Store(a[14])["shown"]);
    // Three buy presses, three button sounds and no other: nothing else was heard that would go
    // with a purchase.
    EXPECT_EQ(a[14]["sounds"], json::array({"button", "button", "button"}));
    EXPECT_EQ(Store(a[17])["listPosition"], 0) << "the store opens at the top of its list";
}

// --- The monthly event -------------------------------------------------------------------

namespace {
const json& Event(const json& answer) {
    return answer["state"]["specialEvent"];
}
}  // namespace

// Four days on one save. The ladder moves on by one step when a day is collected, and each later
// visit relies on the step the one before it left.
TEST_F(StoreHarness, TheEventShowsOncePerDayOnlyAfterAnOrderAndStepTwoPaysThreeGemsOrSix) {
    // A player who never finished an order is not offered the event.
    auto first = Visit("2026-12-10T10:00:00Z", {"wait 8", "state", "quit"});
    ASSERT_GE(first.size(), 2u);
    EXPECT_FALSE(Event(first[1])["shown"]);

    // This visit only prepares the save; the popup is looked for on the next day, in a new run.
    Visit("2026-12-10T11:00:00Z", {"wait 2.6", "set ordersCompleted 3", "set hardCoins 0", "quit"});
    auto day = Visit("2026-12-11T10:00:00Z",
                     {"wait 8", "state", "press SpecialEventController.Collect", "wait 0.2", "state"});
    ASSERT_EQ(day.size(), 5u);
    const json& shown = Event(day[1]);
    EXPECT_TRUE(shown["shown"]);
    // Months count from 0, so 11 is December.
    EXPECT_EQ(shown["month"], 11);
    EXPECT_EQ(shown["step"], 0);
    // The tiles cover the first four steps; the fifth has fields of its own, day5 and
    // day5Selected.
    EXPECT_EQ(shown["tiles"], json::array({"today", "ahead", "ahead", "ahead"}));
    EXPECT_EQ(shown["view"], "first");
    EXPECT_EQ(Event(day[4])["step"], 1);
    EXPECT_FALSE(Event(day[4])["shown"]);

    // The same UTC day: not again.
    auto again = Visit("2026-12-11T22:00:00Z", {"wait 8", "state"});
    EXPECT_FALSE(Event(again[1])["shown"]);

    // Step 2 collected: 3 gems.
    auto step2 = Visit("2026-12-12T10:00:00Z",
                       {"wait 8", "state", "press SpecialEventController.Collect", "wait 0.2", "state"});
    EXPECT_EQ(Event(step2[1])["tiles"], json::array({"collected", "today", "ahead", "ahead"}));
    // Measured as a difference within the visit, so what earlier days paid does not matter.
    EXPECT_EQ(Gems(step2[4]) - Gems(step2[1]), 3);

    // Step 2 again, doubled by a watched video: 6; a skipped video first pays nothing.
    Visit("2026-12-12T11:00:00Z", {"wait 2.6", "set specialEventProgression 1", "quit"});
    auto doubled =
        Visit("2026-12-13T10:00:00Z",
              {"wait 8", "state", "press SpecialEventController.ADCollect", "advert skip", "wait 0.2",
               "state", "press SpecialEventController.ADCollect", "advert finish", "wait 0.2", "state"});
    ASSERT_EQ(doubled.size(), 10u);
    // After the skip the step has not moved and the popup is still open, so the second press of
    // the same button can succeed.
    EXPECT_EQ(Event(doubled[5])["step"], 1);
    EXPECT_EQ(Gems(doubled[5]), Gems(doubled[1]));
    EXPECT_EQ(Event(doubled[9])["step"], 2);
    // Compared with the gems at the start of the visit: twice the 3 of a plain collect, with
    // nothing from the skipped video.
    EXPECT_EQ(Gems(doubled[9]) - Gems(doubled[1]), 6);
}

TEST_F(StoreHarness, ANewMonthRestartsTheLadderAndTheViewsSwitch) {
    // Leaves December's ladder at step 3. January is month 0, which differs from the saved 11, so
    // the next visit has to start from step 0.
    Visit("2026-12-30T10:00:00Z", {"wait 2.6", "set ordersCompleted 3", "set lastMonthSpecialEvent 11",
                                   "set specialEventProgression 3", "quit"});
    auto jan = Visit("2027-01-02T10:00:00Z", {"wait 8", "state", "press SpecialEventController.SecondPanel",
                                              "state", "press SpecialEventController.FirstPanel", "state"});
    ASSERT_EQ(jan.size(), 6u);
    EXPECT_EQ(Event(jan[1])["month"], 0);
    EXPECT_EQ(Event(jan[1])["step"], 0);
    EXPECT_TRUE(Event(jan[1])["collectAll"]);
    EXPECT_EQ(Event(jan[3])["view"], "second");
    EXPECT_EQ(Event(jan[5])["view"], "first");
}

TEST_F(StoreHarness, TheTimeLeftRunsToTheMonthsEndAndIsNeverEmpty) {
    Visit("2026-12-30T10:00:00Z", {"wait 2.6", "set ordersCompleted 3", "quit"});
    auto utc = Visit("2026-12-31T23:00:00Z", {"wait 8", "state"});
    // From 23:00 to midnight is 60 minutes; the seconds spent waiting bring it to 59m and some
    // seconds. The seconds are cut off, since they depend on the exact moment of the state.
    EXPECT_EQ(Event(utc[1])["timeLeft"].get<std::string>().substr(0, 4), "59m:");  // a few seconds on
    // West of UTC on the month's last evening it is already next year in UTC: the local
    // month's end counts (Jan 1 05:00 UTC), never an empty or negative text.
    auto west = Visit("2027-01-31T20:00:00-05:00", {"wait 8", "state"});
    EXPECT_TRUE(Event(west[1])["shown"]);
    EXPECT_EQ(Event(west[1])["timeLeft"].get<std::string>().substr(0, 7), "3h:59m:");
}

// --- The skin offer and the month's skin -------------------------------------------------

namespace {
// The unlocked skins come as a list of ids, so this is a plain search; an empty list gives false.
bool Unlocked(const json& answer, int skin) {
    for (const json& id : answer["state"]["skins"]["unlocked"])
        if (id.get<int>() == skin) return true;
    return false;
}
}  // namespace

TEST_F(StoreHarness, TheSkinOfferIsRedAndInertBelowTwentyGemsSellsAtTwentyAndHidesWhenNothingIsLeft) {
    auto a = Visit(
        "2026-12-10T10:00:00Z",
        Seasoned({"set hardCoins 19", "press GameControl.Store", "state", "press StoreController.SkinButton",
                  "state", "press StoreController.Close", "set hardCoins 25", "press GameControl.Store",
                  "state", "press StoreController.SkinButton", "state"}));
    ASSERT_EQ(a.size(), 15u);
    const json& offer = Store(a[6]);
    const int skin = offer["skin"].get<int>();
    // -1 stands for no offer. The check is fatal because the id is used in the checks that follow.
    ASSERT_GE(skin, 0);
    EXPECT_TRUE(offer["skinPanel"]);
    EXPECT_EQ(offer["price"], "20");
    EXPECT_TRUE(offer["priceRed"]);
    // The press itself is answered ok, but with 19 gems against a price of 20 it takes nothing and
    // unlocks nothing.
    EXPECT_EQ(Gems(a[8]), 19);
    EXPECT_FALSE(Unlocked(a[8], skin));
    EXPECT_FALSE(Store(a[12])["priceRed"]);
    EXPECT_EQ(Store(a[12])["skin"], skin) << "the same offer all day";
    // 25 gems less the price of 20.
    EXPECT_EQ(Gems(a[14]), 5);
    EXPECT_TRUE(Unlocked(a[14], skin));
    EXPECT_TRUE(Store(a[14])["skinCheck"]);
    EXPECT_FALSE(Store(a[14])["skinBuyButton"]);

    // Every skin owned: the next day offers none.
    std::string all = "{";
    // Covers ids 0 to 54. The closing brace is added where the text is used.
    for (int i = 0; i < 55; ++i)
        all += std::string(i ? "," : "") + "\"skinsUnlocked_" + std::to_string(i) + "\":true";
    // Runs on the same day as the purchase, so the offer is next looked at on a day when a new one
    // would be due.
    Visit("2026-12-10T11:00:00Z", {"wait 2.6", "set skinsUnlocked " + all + "}", "quit"});
    auto next = Visit("2026-12-11T10:00:00Z",
                      {"wait 8", "press SpecialEventController.Close", "press GameControl.Store", "state"});
    ASSERT_EQ(next.size(), 4u);
    EXPECT_EQ(Store(next[3])["skin"], -1);
    EXPECT_FALSE(Store(next[3])["skinPanel"]);
}

TEST_F(StoreHarness, StepFiveInDecemberGivesSkin54OnceAndTheMonthOffersNoMore) {
    // The saved month must be 11 along with the step. With another month the game would start
    // December's ladder anew and day 5 would not come up.
    Visit("2026-12-09T10:00:00Z", {"wait 2.6", "set ordersCompleted 3", "set lastMonthSpecialEvent 11",
                                   "set specialEventProgression 4", "quit"});
    auto day5 =
        Visit("2026-12-10T10:00:00Z", {"wait 8", "state", "press SpecialEventController.Collect", "state"});
    ASSERT_EQ(day5.size(), 4u);
    EXPECT_TRUE(Event(day5[1])["day5Selected"]);
    EXPECT_FALSE(Event(day5[1])["collectAll"]);
    // With step 4 reached all four tiles are behind the player, and the selection passes to the
    // fifth day.
    EXPECT_EQ(Event(day5[1])["tiles"], json::array({"collected", "collected", "collected", "collected"}));
    EXPECT_FALSE(Unlocked(day5[1], 54));
    EXPECT_TRUE(Unlocked(day5[3], 54));
    EXPECT_EQ(Event(day5[3])["step"], 5);
    EXPECT_FALSE(Event(day5[3])["shown"]);

    auto after = Visit("2026-12-11T10:00:00Z", {"wait 8", "state"});
    // Step 5 is the end of the ladder: a new day in the same month brings no popup and leaves the
    // step where it is.
    EXPECT_FALSE(Event(after[1])["shown"]);
    EXPECT_EQ(Event(after[1])["step"], 5);
}

// With the month's outfit owned already (a year on), day 5 offers coins instead, paid once.
TEST_F(StoreHarness, StepFiveWithTheMonthsOutfitOwnedPays500CoinsOnceOr1000AfterTheVideo) {
    // Skin 54 is the one December's fifth day gives, so owning it is what turns that day's reward
    // into coins.
    const std::string owned = "set skinsUnlocked {\"skinsUnlocked_54\":true}";
    Visit("2026-12-09T10:00:00Z", {"wait 2.6", "set ordersCompleted 3", "set lastMonthSpecialEvent 11",
                                   "set specialEventProgression 4", owned, "set coins 0", "quit"});
    auto day5 =
        Visit("2026-12-10T10:00:00Z", {"wait 8", "state", "press SpecialEventController.Collect", "state"});
    ASSERT_EQ(day5.size(), 4u);
    EXPECT_EQ(Event(day5[1])["day5"], "coins");
    EXPECT_NE(Event(day5[1])["hint"].get<std::string>().find("500"), std::string::npos);
    EXPECT_EQ(Coins(day5[3]), 500);
    EXPECT_EQ(Event(day5[3])["step"], 5);
    EXPECT_FALSE(Event(day5[3])["shown"]);
    // The reward popup is the only one left open, in place of the event.
    EXPECT_EQ(day5[3]["state"]["game"]["popups"], json::array({"reward"}));

    // Shows first that a new day pays nothing more, then puts the ladder back to step 4 so that
    // the next visit can take the same reward through the video.
    auto after = Visit("2026-12-11T10:00:00Z", {"wait 8", "state", "set specialEventProgression 4", "quit"});
    EXPECT_FALSE(Event(after[1])["shown"]);
    EXPECT_EQ(Coins(after[1]), 500);

    auto doubled = Visit("2026-12-12T10:00:00Z", {"wait 8", "press SpecialEventController.ADCollect",
                                                  "advert finish", "wait 0.2", "state"});
    ASSERT_EQ(doubled.size(), 5u);
    // The 500 from the plain collect plus 1000 for the watched video.
    EXPECT_EQ(Coins(doubled[4]), 1500);
    EXPECT_EQ(Event(doubled[4])["step"], 5);

    // December a year on: a new ladder, whose day 5 pays coins again.
    auto nextYear = Visit("2027-12-14T10:00:00Z", {"wait 8", "state"});
    EXPECT_TRUE(Event(nextYear[1])["shown"]);
    // The month number is 11 in both years, so a restart at step 0 shows that the year counts too.
    EXPECT_EQ(Event(nextYear[1])["step"], 0);
    EXPECT_EQ(Event(nextYear[1])["day5"], "coins");

    // Not owned, day 5 is the outfit, as the ladder promises.
    Visit("2028-01-20T10:00:00Z",
          {"wait 8", "press SpecialEventController.Close", "set specialEventProgression 4", "quit"});
    auto jan = Visit("2028-01-21T10:00:00Z", {"wait 8", "state"});
    EXPECT_EQ(Event(jan[1])["day5"], "skin");
    EXPECT_EQ(Event(jan[1])["hint"], "Come back every day: on day 5, this month's outfit is yours!");
}

// The right key moves on to a restaurant that is not open yet, and the wait lets the change
// finish. Pressing play with 0 gems then opens the store, while the game stays on the main screen
// and no round starts.
TEST_F(StoreHarness, ShortOfGemsForARestaurantTheStoreOpens) {
    auto a =
        Visit("2026-12-10T10:00:00Z",
              Seasoned({"set hardCoins 0", "key right", "wait 1", "press GameControl.PlayButton", "state"}));
    ASSERT_EQ(a.size(), 9u);
    EXPECT_TRUE(Store(a[8])["shown"]);
    EXPECT_EQ(a[8]["state"]["game"]["status"], "main");
}
