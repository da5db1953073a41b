// The options popup, the rate-us popup, the leaderboard button and the reminder as scripts drive
// them, read back from the state's options, notifications, leaderboard and social sections.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "../support/HarnessScript.h"
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Script lines that open the options popup, six in all, so in a script made by Opened the answer
// to the first added line has index 6. Adding or removing a line here shifts the fixed answer
// indexes in every test that uses Opened.
const char* const kOpen[] = {
    "wait 2.6", "set ordersCompleted 3", "wait 4", "press SpecialEventController.Close", "press Options.Show",
    "wait 0.2"};

// Runs the game in a folder of its own and hands back one JSON answer per script line. The folder
// outlives each run, so a second Script call in the same test starts from the save that the first
// one left. Tests that need changed assets call AssetsCopy first, which redirects the later runs.
struct OptionsHarness : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("tuppino_options_" + std::to_string(::getpid()));
    std::string assets = TUPPINO_ASSET_DIR;
    // remove_all deletes symbolic links without following them, so the tree made by AssetsCopy can
    // go while the cooked assets behind the links stay.
    void TearDown() override { fs::remove_all(dir); }

    // An empty clock leaves the --clock option out altogether. The extra text is appended as it
    // stands, so it must bring its own leading space, as " --audio-out " does.
    std::vector<json> Script(const std::vector<std::string>& lines, const std::string& clock = "",
                             const std::string& extra = "") {
        return RunScriptIn(dir, lines,
                           "--seed 5 --size 540x960 --assets " + assets +
                               (clock.empty() ? "" : " --clock " + clock) + extra);
    }
    // Puts the lines of kOpen in front of the given ones. With seven lines added the script has
    // 13, and their answers are 6 to 12.
    static std::vector<std::string> Opened(std::vector<std::string> then) {
        std::vector<std::string> lines(std::begin(kOpen), std::end(kOpen));
        lines.insert(lines.end(), then.begin(), then.end());
        return lines;
    }

    // A copy of the cooked assets (links) whose files can be replaced one by one.
    fs::path AssetsCopy() {
        // The copy lies inside the test's folder, so TearDown removes it with the rest.
        const fs::path copy = dir / "assets";
        fs::create_directories(copy);
        // Other entries are linked whole. Localization and services are left out because replacing
        // a file through a linked folder would change the cooked assets themselves.
        for (const auto& e : fs::directory_iterator(TUPPINO_ASSET_DIR))
            if (e.path().filename() != "Localization" && e.path().filename() != "services")
                fs::create_directory_symlink(e.path(), copy / e.path().filename());
        // These two become real folders holding one link per file, so a test can remove a single
        // link and write its own file under the same name.
        for (const char* folder : {"Localization", "services"}) {
            fs::create_directories(copy / folder);
            for (const auto& e : fs::directory_iterator(fs::path(TUPPINO_ASSET_DIR) / folder))
                fs::create_symlink(e.path(), copy / folder / e.path().filename());
        }
        // From here on Script passes the copy to the game, so this has to be called before the run
        // that should see the changed files.
        assets = copy.string();
        return copy;
    }
};

// An index past the last answer gives a null json instead of reading beyond the vector.
json StateOf(const std::vector<json>& answers, size_t i) {
    return i < answers.size() ? answers[i]["state"] : json();
}

// Answer 6 is the state before the three switches are pressed, 10 the state after them and 12 the
// state after the press on the version text. A second run in the same folder then shows that the
// switches were saved.
TEST_F(OptionsHarness, ThePopupShowsTheSettingsAndTheSwitchesPersistAndSetTheVolumes) {
    const std::vector<json> a = Script(Opened(
        {"state", "press OptionsPanel.ToggleSFXVolume", "press OptionsPanel.ToggleMusicVolume",
         "press OptionsPanel.ToggleNotifications", "state", "press OptionsPanel.ClickVersion", "state"}));
    ASSERT_EQ(a.size(), 13u);
    for (const json& r : a) EXPECT_TRUE(r["ok"].get<bool>()) << r;
    const json before = StateOf(a, 6)["options"];
    EXPECT_TRUE(before["shown"]);
    for (const char* s : {"sfx", "music", "notifications", "connected"}) EXPECT_TRUE(before[s]) << s;
    EXPECT_EQ(before["language"], 0);
    EXPECT_EQ(before["languageText"], "English");
    EXPECT_EQ(before["versionText"], "Version 0.1.0 - Android");
    EXPECT_EQ(before["identityText"], "Id: not registered yet\nNot signed in to Google Play Games\n")
        << "both ids empty: entry 0, then entry 1 with the service's name";
    EXPECT_TRUE(before["support"]);

    const json after = StateOf(a, 10);
    for (const char* s : {"sfx", "music", "notifications"}) EXPECT_FALSE(after["options"][s]) << s;
    EXPECT_EQ(after["audio"]["sfxVolume"], 0);
    EXPECT_EQ(after["audio"]["musicVolume"], 0);
    // Only the word's case tells the two texts apart: "Version" in answer 6 has become "VERSION"
    // after the press.
    EXPECT_EQ(StateOf(a, 12)["options"]["versionText"], "VERSION 0.1.0 - Android");

    // A later run keeps them; with the reminder off nothing is scheduled, though the pending
    // ones are still cancelled.
    const std::vector<json> b = Script({"wait 3", "state", "pref options_sfx"});
    ASSERT_EQ(b.size(), 3u);
    const json s = StateOf(b, 1);
    for (const char* k : {"sfx", "music", "notifications"}) EXPECT_FALSE(s["options"][k]) << k;
    EXPECT_EQ(s["audio"]["sfxVolume"], 0);
    EXPECT_EQ(s["audio"]["musicVolume"], 0);
    EXPECT_TRUE(s["notifications"]["scheduled"].empty());
    EXPECT_EQ(s["notifications"]["cancelledAll"], 1);
    EXPECT_EQ(s["notifications"]["cleared"], 1);
}

// The loudness of the loopback mix (16-bit stereo) between two instants.
double Loudness(const std::vector<int16_t>& samples, double from, double to) {
    // Seconds become sample positions: 48000 frames a second with two samples each, so 1.5 s is
    // sample 144000. Truncating to a whole frame before doubling keeps the start on the first
    // channel. The end is cut to what was recorded.
    const size_t a = size_t(std::max(0.0, from) * 48000) * 2,
                 b = std::min(samples.size(), size_t(to * 48000) * 2);
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(samples[i]) * samples[i];
    // The root mean square as a share of full scale, so 1 would be the loudest possible signal. An
    // empty window gives 0 instead of a division by zero.
    return b > a ? std::sqrt(sum / double(b - a)) / 32768 : 0;
}

// The music goes off first and the effects later, so each silent stretch can be tied to one
// switch. The mix is written to a file, and the frame numbers in the answers tell where in it each
// press falls.
TEST_F(OptionsHarness, TheSwitchesSilenceWhatTheLoopbackDeviceMixes) {
    const fs::path wav = dir / "mix.wav";
    const std::vector<json> a =
        Script(Opened({"wait 2", "press OptionsPanel.ToggleMusicVolume", "wait 1.5",
                       "press OptionsPanel.ToggleSFXVolume", "wait 1", "press OptionsPanel.Close", "wait 1"}),
               "", " --audio-out " + wav.string());
    ASSERT_EQ(a.size(), 13u);
    // At 60 frames a second, an answer given at frame 600 lies 10 s into the recording.
    auto at = [&](size_t i) { return a[i]["frame"].get<double>() / 60; };  // the mix runs at the frame step
    std::ifstream in(wav, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // A WAV data chunk opens with the four letters "data" and a four-byte size, so the samples
    // begin 8 bytes after the match. The size field is not read: everything up to the end of the
    // file is taken as samples.
    const size_t data = bytes.find("data");
    ASSERT_NE(data, std::string::npos);
    std::vector<int16_t> samples((bytes.size() - data - 8) / 2);
    // The bytes are copied as they are, which relies on the host being little-endian like the WAV
    // format.
    std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 2);

    // Each moment is the end of the wait just before a press: answer 6 precedes the music switch
    // and 8 the effects switch. The close press has a one-second wait after it, so its moment is
    // answer 12 less one second.
    const double musicOff = at(6), sfxOff = at(8), closed = at(12) - 1;
    EXPECT_GT(Loudness(samples, musicOff - 1, musicOff), 0.01) << "the main screen's music";
    // The window opens 0.3 s after the music switch and ends 0.05 s before the effects switch,
    // which leaves out sound still dying away and anything the next press might add.
    EXPECT_LT(Loudness(samples, musicOff + 0.3, sfxOff - 0.05), 0.001) << "music off: silence";
    // The music has been off since earlier, so anything heard in this window would have to be an
    // effect.
    EXPECT_LT(Loudness(samples, closed, closed + 0.8), 0.001)
        << "effects off: the close button's sound is not heard";
}

// Each case starts the game at another local time and compares the reminder in UTC. At 10:30 the
// next turn is noon, which at +01:00 is 11:00 UTC. At exactly 12:00 the noon has passed, so
// midnight is expected. Five seconds before midnight nothing is scheduled.
TEST_F(OptionsHarness, TheReminderIsScheduledAtStartForTheNextNoonOrMidnight) {
    struct Case {
        const char* clock;
        int64_t fireAt;                                      // UTC seconds; 0: nothing scheduled
    } cases[] = {{"2026-12-23T10:30:00+01:00", 1798023600},  // 12:00 local
                 {"2026-12-23T12:00:00+01:00", 1798066800},  // 00:00 local
                 {"2026-12-23T23:59:55+01:00", 0}};          // too close
    for (const Case& c : cases) {
        // TearDown runs only after the whole test, so the folder is emptied here to give each case
        // a new player's save.
        fs::remove_all(dir);
        const std::vector<json> a = Script({"wait 3", "state"}, c.clock);
        ASSERT_EQ(a.size(), 2u) << c.clock;
        const json n = StateOf(a, 1)["notifications"];
        EXPECT_EQ(n["cancelledAll"], 1) << c.clock;
        EXPECT_EQ(n["cleared"], 1) << c.clock;
        if (c.fireAt == 0) {
            EXPECT_TRUE(n["scheduled"].empty()) << c.clock;
            // With nothing scheduled there is no first entry to look at, so the case ends here,
            // after the cancel and clear counts have been checked.
            continue;
        }
        ASSERT_EQ(n["scheduled"].size(), 1u) << c.clock;
        const json r = n["scheduled"][0];
        EXPECT_EQ(r["id"], 5);
        EXPECT_EQ(r["title"], "Fresh quests are ready!");
        EXPECT_EQ(r["body"], "Your cat chefs have new daily quests waiting. Come and cook!");
        EXPECT_EQ(r["fireTime"], c.fireAt) << c.clock;
    }
}

// The sign-in switch and the leaderboard button are tried in one run. The preference is set back
// to false between them, so the 1 in answer 12 can only come from the leaderboard press and not
// from the earlier switch.
TEST_F(OptionsHarness, TheLeaderboardWhileSignedOutAsksForSignInAndOpensNothing) {
    const std::vector<json> a =
        Script(Opened({"set options_connected false", "press OptionsPanel.ToggleGPALog",
                       "pref options_connected", "set options_connected false", "press OptionsPanel.Close",
                       "press GameControl.Leaderboard", "pref options_connected", "state"}));
    ASSERT_EQ(a.size(), 14u);
    for (const json& r : a) EXPECT_TRUE(r["ok"].get<bool>()) << r;
    EXPECT_EQ(a[8]["value"], 1) << "the sign-in switch asks for a sign-in while signed out";
    EXPECT_EQ(a[12]["value"], 1) << "so does the leaderboard";
    const json s = StateOf(a, 13);
    EXPECT_FALSE(s["leaderboard"]["logged"]);
    EXPECT_EQ(s["leaderboard"]["waitingForSignIn"], 1) << "the screen opens once a sign-in succeeds";
    EXPECT_TRUE(s["share"]["opened"].empty());
}

// The popup's state is read in answer 8, before its rate button is pressed. The preferences at 10
// and 14 are read after the presses that should have set them, and the last state lists every page
// opened during the run.
TEST_F(OptionsHarness, RateOpensTheStorePageAndMarksTheRatingAndLinksGoToTheWeb) {
    const std::vector<json> a =
        Script(Opened({"press OptionsPanel.RateApp", "wait 0.2", "state", "press RateUsPoupup.Rate",
                       "pref wasRateMade", "press RateUsPoupup.Later", "press OptionsPanel.Like twitter",
                       "press OptionsPanel.Like web", "pref wasTwitterLiked", "state"}));
    ASSERT_EQ(a.size(), 16u);
    for (const json& r : a) EXPECT_TRUE(r["ok"].get<bool>()) << r;
    const json rate = StateOf(a, 8)["options"]["rateUs"];
    EXPECT_TRUE(rate["shown"]) << "the first press of rate shows the popup";
    EXPECT_EQ(rate["origin"], "options");
    EXPECT_FALSE(rate["never"]) << "asked by the player: no \"never\"";
    EXPECT_EQ(a[10]["value"], 1);
    EXPECT_EQ(a[14]["value"], 1);
    const json s = StateOf(a, 15);
    EXPECT_FALSE(s["options"]["rateUs"]["shown"]);
    // Comparing whole arrays checks order and number as well as the addresses: the store page
    // first, then the two links in the order pressed, with nothing opened twice.
    EXPECT_EQ(s["share"]["opened"],
              json::array({"https://play.google.com/store/apps/details?id=org.tuppino.Tuppino",
                           "https://twitter.com/tuppinogame", "https://tuppino.org"}))
        << "the desktop opens the web pages straight away";
}

// Losing and regaining the focus stands for the trip to the store page and back. The state is read
// half a second after the return, and then a picture is shared to see that the chef really wears
// the skin.
TEST_F(OptionsHarness, TheRatingsRewardSkinIsGrantedAndWornAndTheSharedPictureShowsIt) {
    const std::vector<json> a = Script(
        Opened({"press OptionsPanel.RateApp", "wait 0.2", "press RateUsPoupup.Rate", "focus lost", "wait 1",
                "focus gained", "wait 0.5", "state", "press GameControl.Share", "wait 1", "state"}));
    ASSERT_EQ(a.size(), 17u);
    for (const json& r : a) EXPECT_TRUE(r["ok"].get<bool>()) << r;
    const json s = StateOf(a, 13);
    EXPECT_EQ(s["skins"]["unlocked"], json::array({42}));
    EXPECT_EQ(s["skins"]["worn"][0], 42) << "worn by the selected restaurant's chef";
    EXPECT_FALSE(s["options"]["rateUs"]["shown"]);
    EXPECT_FALSE(s["options"]["shown"]) << "the popup closes the options with it";

    // Sharing leaves the path of the picture it wrote in the state, and the pixels are read from
    // that file.
    const std::string file = StateOf(a, 16)["share"]["file"];
    int w = 0, h = 0, n = 0;
    // The last argument makes the loader deliver three bytes a pixel whatever the file holds, so
    // the offsets below can use 3 and n is not needed.
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    // Skin 42's golden apron over the chef's middle.
    int gold = 0;
    // Every second pixel of every second row is sampled, in the lower half and the middle third.
    // For a picture of 1080 by 1080 that is 270 rows of 180 samples, 48600 in all, of which more
    // than 1500 must be gold.
    for (int y = h / 2; y < h; y += 2)
        for (int x = w / 3; x < 2 * w / 3; x += 2) {
            const unsigned char* p = px + (size_t(y) * w + x) * 3;
            // The comparison adds 1 for a match and 0 otherwise. The upper limit on green and the
            // low limit on blue keep white and pale yellow from counting as gold.
            gold += p[0] > 230 && p[1] > 180 && p[1] < 225 && p[2] < 80;
        }
    stbi_image_free(px);
    EXPECT_GT(gold, 1500);
}

// The popup is recognised by its texts alone, as a title that reads "Support" and a text that
// begins with the contact's first words.
TEST_F(OptionsHarness, SupportShowsThePublishersContactUnderATitleInThePlayersLanguage) {
    const std::vector<json> a = Script(Opened({"press OptionsPanel.ClickSupport", "wait 0.2", "texts"}));
    ASSERT_EQ(a.size(), 9u);
    bool titled = false, contact = false;
    // The flags gather over the whole list, so the order of the texts does not matter. The title
    // must match in path and wording within one entry, and the contact only by how it begins.
    for (const json& t : a[8]["texts"]) {
        titled = titled || (t["path"].get<std::string>().ends_with("Card/Title") && t["text"] == "Support");
        contact = contact || t["text"].get<std::string>().rfind("Need a paw?", 0) == 0;
    }
    EXPECT_TRUE(titled);
    EXPECT_TRUE(contact);
}

// The publisher's file is replaced by one that holds only a privacy address, and the options must
// then report no support entry.
TEST_F(OptionsHarness, SupportIsHiddenWhenThePublisherHasNoContact) {
    const fs::path copy = AssetsCopy();
    // The link has to go first: opening it for writing would follow it and overwrite the cooked
    // file.
    fs::remove(copy / "services" / "publisher.json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the game starts and reads the file.
    std::ofstream(copy / "services" / "publisher.json")
        << R"({"privacyPolicyUrl": "https://tuppino.example/privacy"})";
    const std::vector<json> a = Script(Opened({"wait 0.2", "state"}));
    ASSERT_EQ(a.size(), 8u);
    EXPECT_FALSE(StateOf(a, 7)["options"]["support"]);
}

// Every text on the screen, by path.
std::map<std::string, std::string> TextsOf(const json& answer) {
    std::map<std::string, std::string> out;
    for (const json& t : answer["texts"]) out[t["path"]] = t["text"];
    return out;
}

// The texts are read in English, in the marked table and in English again, within one run. A text
// that kept its old wording after the first change lacks the mark, and one that was missed on the
// way back still carries it.
TEST_F(OptionsHarness, ALanguageChangeRewritesEveryLiveTextAtOnce) {
    // A Korean table that is the English one marked line by line, so every text shows whether it
    // was read again.
    const fs::path copy = AssetsCopy();
    std::ifstream english(fs::path(TUPPINO_ASSET_DIR) / "Localization" / "L_EN.txt");
    fs::remove(copy / "Localization" / "L_KO.txt");  // the link, not the cooked table behind it
    std::ofstream marked(copy / "Localization" / "L_KO.txt");
    std::set<std::string> entries;
    bool inSections = false;
    for (std::string line; std::getline(english, line);) {
        // Becomes true at the first line that starts with "## " and stays so. Everything before
        // that line, the section lines themselves and empty lines are copied unmarked, so the
        // table keeps its layout.
        inSections = inSections || line.rfind("## ", 0) == 0;
        const bool entry = inSections && line.rfind("## ", 0) != 0 && !line.empty();
        // Stored without the mark, because the set is compared with the English texts.
        if (entry) entries.insert(line);
        marked << (entry ? "[ko] " + line : line) << "\n";
    }
    // The stream lives until the test ends, so without this the last lines could still sit in its
    // buffer when the game reads the table.
    marked.close();

    const std::vector<json> a = Script(Opened({"texts", "press OptionsPanel.LerpToPreviousLanguage", "texts",
                                               "state", "press OptionsPanel.LerpToNextLanguage", "texts"}));
    ASSERT_EQ(a.size(), 12u);
    const auto english0 = TextsOf(a[6]), korean = TextsOf(a[8]), english1 = TextsOf(a[11]);
    EXPECT_EQ(StateOf(a, 9)["options"]["language"], 9) << "backwards from 0 is 9";
    EXPECT_EQ(StateOf(a, 9)["options"]["languageText"], "[ko] 한국어");
    // Counts the texts really compared, so that the loop cannot pass merely by skipping
    // everything.
    size_t checked = 0;
    for (const auto& [path, text] : english0) {
        // A text that starts with a table entry ("Best: 0" starts with "Best:").
        bool fromTable = entries.count(text) > 0;
        // The space after the entry makes it match as whole words. Entries of three bytes or fewer
        // count only when they are the entire text, since a short word could begin an unrelated
        // one.
        for (const std::string& e : entries)
            fromTable = fromTable || (e.size() > 3 && text.rfind(e + " ", 0) == 0);
        // The language's name is left out because it changes from one language to another, so it
        // would not be the English text with a mark. It is checked above.
        if (!fromTable || path.ends_with("Language/Name")) continue;
        ++checked;
        ASSERT_TRUE(korean.count(path)) << path;
        EXPECT_EQ(korean.at(path), "[ko] " + text) << path;
    }
    EXPECT_GT(checked, 15u);
    // The quest timer ticks on between the two readings: compare the words, not the digits.
    auto words = [](std::map<std::string, std::string> texts) {
        for (auto& [path, text] : texts) std::erase_if(text, [](char c) { return c >= '0' && c <= '9'; });
        return texts;
    };
    EXPECT_EQ(words(english1), words(english0)) << "forwards from 9 is 0 again, every text in English";
}

// The main screen's share: the picture drawn once a share, into the target made the first time.
TEST_F(OptionsHarness, TheSharedPictureIsTheChefOnItsBackgroundAndASecondShareReusesItsTarget) {
    const std::vector<json> a =
        Script({"wait 2.6", "set ordersCompleted 3", "wait 4", "press SpecialEventController.Close",
                "press GameControl.Share", "wait 1", "state", "press GameControl.Share", "wait 1", "state"});
    ASSERT_EQ(a.size(), 10u);
    const json first = StateOf(a, 6)["share"], second = StateOf(a, 9)["share"];
    EXPECT_EQ(first["kind"], "picture");
    EXPECT_EQ(first["subject"], "Tuppino!");
    EXPECT_EQ(first["text"], "Come and cook with my cat chefs in Tuppino! | https://tuppino.org/download")
        << "the main screen's text and the download address";
    EXPECT_EQ(first["size"], json::array({1080, 1080}));
    EXPECT_FALSE(first["pendingCallback"]) << "the desktop's share is done at once, with no focus change";
    // Two pictures drawn with an unchanged render target show that the second share drew again
    // without making a new target.
    EXPECT_EQ(second["picturesDrawn"], 2);
    EXPECT_EQ(second["renderTarget"], first["renderTarget"]);
    const std::string file = first["file"];
    EXPECT_EQ(fs::path(file).filename(), "shared img.png");
    EXPECT_TRUE(fs::exists(dir / "data" / "shared" / "shared img.png")) << "a copy for the player";

    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1080);
    // Not blank: many colours. The chef stands in the middle: its orange tabby fur is there and
    // not in the corners, which show the background.
    std::set<int> colours;
    // Orange means strong red, middling green and little blue, which leaves out white, grey and
    // dark pixels.
    auto orange = [&](int x, int y) {
        const unsigned char* p = px + (size_t(y) * w + x) * 3;
        return p[0] > 220 && p[1] > 130 && p[1] < 190 && p[2] < 110;
    };
    int furInMiddle = 0, furInCorners = 0, furElsewhere = 0;
    // Every fourth pixel each way gives 270 by 270 samples, and the thresholds below count
    // samples, not pixels.
    for (int y = 0; y < h; y += 4)
        for (int x = 0; x < w; x += 4) {
            const unsigned char* p = px + (size_t(y) * w + x) * 3;
            // The three channels are packed into one number, so the set's size is the number of
            // different colours sampled.
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
            // At a width of 1080 this is x from 291 to 789, below the top third. The corners are
            // squares of about 150 pixels, so the two areas do not overlap.
            const bool middle = std::abs(x - w / 2) < 250 && y > h / 3;
            const bool corner = (x < 150 || x > w - 150) && (y < 150 || y > h - 150);
            // The conditional picks which counter goes up. Fur outside both areas gets a counter
            // of its own that is not checked, so an ear or a tail near an edge neither helps nor
            // fails the test.
            if (orange(x, y)) ++(middle ? furInMiddle : corner ? furInCorners : furElsewhere);
        }
    stbi_image_free(px);
    EXPECT_GT(colours.size(), 200u);
    EXPECT_GT(furInMiddle, 2000);
    EXPECT_EQ(furInCorners, 0);
}

// Three shares in one run: before any unlock, after one, and once more in the same period. Only
// the middle one may add a gem.
TEST_F(OptionsHarness, TheShareGemIsPaidOncePerPeriodAndOnlyAfterAFreshUnlock) {
    const std::vector<json> a = Script({"wait 2.6",
                                        "set ordersCompleted 3",
                                        "set hardCoins 20",
                                        "wait 4",
                                        "press SpecialEventController.Close",
                                        "press GameControl.Share",
                                        "wait 1",
                                        "pref hardCoins",  // no unlock yet
                                        "press GameControl.NextScenario",
                                        "wait 1",
                                        "press GameControl.PlayButton",
                                        "wait 1",
                                        "pref hardCoins",
                                        "press GameControl.Share",
                                        "wait 2",
                                        "pref hardCoins",
                                        "pref dailyShareGemClaimed",
                                        "press GameControl.Share",
                                        "wait 2",
                                        "pref hardCoins"});
    ASSERT_EQ(a.size(), 20u);
    for (const json& r : a) EXPECT_TRUE(r["ok"].get<bool>()) << r;
    EXPECT_EQ(a[7]["value"], 20) << "no fresh unlock, no gem";
    // Read after the unlock and just before the share, so whatever the unlock itself did to the
    // gems does not enter the comparison.
    const int afterUnlock = a[12]["value"];
    EXPECT_EQ(a[15]["value"], afterUnlock + 1) << "the first share after the unlock pays a gem";
    EXPECT_EQ(a[16]["value"], 1);
    EXPECT_EQ(a[19]["value"], afterUnlock + 1) << "once a period";
}

}  // namespace
