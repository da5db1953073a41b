/*
 * Checks table loading, lookups, small capitals, language choice and the queue of waiting
 * refreshes against small tables written to a scratch folder. The fixture resets the static
 * Localization state, then binds the folder, a device language, a screen height callback and a
 * language source. Both callbacks read fixture members, so a test changes the language or the
 * height by assigning to them before the next call. Tables have to be written before the first
 * lookup, because that lookup loads them. Outcomes are read from the returned texts, the public
 * state and the recent log lines.
 */
#include "localization/Localization.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "LocalizationTestFolder.h"
#include "engine/Log.h"

namespace {

// Recent still holds the lines while the fixture's sink discards them. The search is by substring,
// so a caller names only the part of the message it cares about.
bool Logged(const std::string& part) {
    const auto& lines = eng::Log::Recent();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Localization::Reset();
        eng::Log::Reset();
        eng::Log::SetSink([](const std::string&) {});
        // The lambda captures the fixture and reads screenHeight when called, so a value set later
        // in a test takes effect without binding again.
        Localization::Bind(folder.assets(), "English", [this] { return screenHeight; });
        Localization::SetLanguageSource([this] { return language; });
    }
    void TearDown() override {
        Localization::Reset();
        eng::Log::SetSink(nullptr);
        eng::Log::Reset();
    }

    LocalizationTestFolder folder;
    int language = 0;
    int screenHeight = 747;
};

const char* const kTable =
    "Notes before the first section\n"
    "belong to no section\n"
    "## menu\n"
    "Play\n"
    "Quit\n"
    "## shop   \n"
    "You have 1 #coin|coins#\n"
    "#One|Many# #apple|apples# left\n"
    "Ends with CR\r\n"
    "First\\nSecond\n"
    "#no bar# and a lone # sign\n"
    "trailing blanks  \t\n"
    "#a|b|c#";

// With a section, id counts entries from 0; with an empty section it is a line number of the whole
// table, counted from 1.
struct Lookup {
    const char* section;
    int id;
    bool plural;
    const char* expected;
};

TEST_F(LocalizationTest, LooksUpBySectionOffsetOrLineNumber) {
    folder.Write("L_EN", kTable);
    // A block between # signs is split at its last bar: "#a|b|c#" gives "a|b" for one and "c" for
    // many. Without a bar the text and its # signs stay as written. The backslash and n stored in
    // the table come out as a real line break.
    const Lookup cases[] = {
        {"menu", 0, false, "Play"},
        {"menu", 1, false, "Quit"},
        {"", 4, false, "Play"},
        {"", 1, false, "Notes before the first section"},
        {"shop", 0, false, "You have 1 coin"},
        {"shop", 0, true, "You have 1 coins"},
        {"shop", 1, false, "One apple left"},
        {"shop", 1, true, "Many apples left"},
        {"shop", 2, false, "Ends with CR"},
        {"shop", 3, false, "First\nSecond"},
        {"shop", 4, true, "#no bar# and a lone # sign"},
        {"shop", 5, false, "trailing blanks"},
        {"shop", 6, false, "a|b"},
        {"shop", 6, true, "c"},
        {"", 13, true, "c"},
        {"", 14, false, "NOT FOUND"},
        {"", -1, false, "NOT FOUND"},
        {"shop", 40, false, "NOT FOUND"},
        {"missing", 0, false, "NOT FOUND"},
    };
    for (const Lookup& c : cases)
        EXPECT_EQ(Localization::GetText(c.section, c.id, c.plural), c.expected)
            << "section \"" << c.section << "\" id " << c.id << (c.plural ? " plural" : "");
    EXPECT_TRUE(Localization::initialized);  // the first lookup loaded the table
    EXPECT_EQ(Localization::GetText(4), "Play");
    EXPECT_TRUE(Logged("[LOCALIZATION] Unknown section: missing"));
}

TEST_F(LocalizationTest, LineZeroIsAnErrorText) {
    folder.Write("L_EN", kTable);
    EXPECT_EQ(Localization::GetText(0), "ERR");
    EXPECT_EQ(eng::Log::Recent().back(), "!!!");
    EXPECT_EQ(Localization::GetText("", 0, true), "ERR");
}

TEST_F(LocalizationTest, ToleratesByteOrderMarkAndDuplicateSections) {
    folder.Write("L_EN", "\xEF\xBB\xBF## a\r\nfirst\r\n## a\r\nsecond\r\n##\r\n");
    EXPECT_EQ(Localization::GetText("a", 0), "first");
    EXPECT_EQ(Localization::GetText(4), "second");
    EXPECT_TRUE(Logged("section \"a\" appears twice"));
    EXPECT_TRUE(Logged("section header without a name"));
}

struct Capitals {
    const char* text;
    int size;
    bool special;
    int screenHeight;
    const char* expected;
};

TEST_F(LocalizationTest, SmallCapitalsWrapEverythingButLowerCaseSpacesAndBreaks) {
    // The special flag scales the size by screen height over 747: 100 at 1494 gives 200, and 130
    // at 960 gives 167.07, shown as 167. Without the flag, 130 stays 130 at 1494. A tab is wrapped
    // although a space is not, and characters of several bytes are wrapped whole.
    const Capitals cases[] = {
        {"Ab", 130, false, 1494, "<size=130>A</size>b"},
        {"Ab", 100, true, 1494, "<size=200>A</size>b"},
        {"Ab", 130, true, 960, "<size=167>A</size>b"},
        {"a B\\n1!", 130, false, 747, "a <size=130>B</size>\n<size=130>1</size><size=130>!</size>"},
        {"Éé я\tЯ", 90, false, 747, "<size=90>É</size>é я<size=90>\t</size><size=90>Я</size>"},
        {"中文", 50, false, 747, "<size=50>中</size><size=50>文</size>"},
    };
    std::string table = "## caps\n";
    for (const Capitals& c : cases) table += std::string(c.text) + "\n";
    folder.Write("L_EN", table);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        screenHeight = cases[i].screenHeight;
        EXPECT_EQ(Localization::GetCapitalized(i, cases[i].size, cases[i].special, "caps"), cases[i].expected)
            << cases[i].text;
        EXPECT_EQ(Localization::GetCapitalized(i + 2, cases[i].size, cases[i].special), cases[i].expected);
    }
}

TEST_F(LocalizationTest, MapsDeviceLanguagesAndTableNames) {
    const std::pair<const char*, int> devices[] = {
        {"English", 0},
        {"Spanish", 1},
        {"French", 2},
        {"German", 3},
        {"Italian", 4},
        {"Portuguese", 5},
        {"Russian", 6},
        {"Chinese", 7},
        {"ChineseSimplified", 7},
        {"Chinese Traditional", 7},
        {"Japanese", 8},
        {"Korean", 9},
        {"Dutch", 0},
        {"Arabic", 0},
        {"", 0},
    };
    for (const auto& [name, index] : devices) {
        Localization::Bind(folder.assets(), name, nullptr);
        EXPECT_EQ(Localization::GetLang(), index) << name;
    }
    // Numbers just outside the range, -1 and 10, fall back to the English table.
    const std::pair<int, const char*> tables[] = {{-1, "L_EN"}, {0, "L_EN"}, {1, "L_ES"}, {2, "L_FR"},
                                                  {3, "L_DE"},  {4, "L_IT"}, {5, "L_BR"}, {6, "L_RU"},
                                                  {7, "L_ZH"},  {8, "L_JP"}, {9, "L_KO"}, {10, "L_EN"}};
    for (const auto& [lang, name] : tables) EXPECT_EQ(Localization::FileName(lang), name) << lang;
    EXPECT_FALSE(Localization::rtl());
}

TEST_F(LocalizationTest, WithoutStoredLanguageTheDeviceLanguageIsLoaded) {
    folder.Write("L_EN", "## t\nHello");
    folder.Write("L_ES", "## t\nHola");
    Localization::Bind(folder.assets(), "Spanish", nullptr);
    // A null source stands for no stored language, which leaves the choice to the device name.
    Localization::SetLanguageSource(nullptr);
    EXPECT_TRUE(Localization::Initialize());
    EXPECT_EQ(Localization::currentLang, 1);
    EXPECT_EQ(Localization::GetText("t", 0), "Hola");
}

TEST_F(LocalizationTest, ChangingLanguageReloadsOnlyWhenTheTextDiffers) {
    folder.Write("L_EN", "## t\nHello");
    folder.Write("L_ES", "## t\nHola");
    folder.Write("L_FR", "## t\nHello");  // a table not translated yet

    struct Step {
        int language;
        bool changed;
        const char* text;
    };
    // The flag tells whether the shown text changed, not the language. Going from 0 to 2 loads an
    // identical table and from 2 to 3 falls back to English, so both give false, yet currentLang
    // follows each time. Going from 1 to 3 replaces Spanish with the English fallback and gives
    // true.
    const Step steps[] = {
        {0, true, "Hello"},  {0, false, "Hello"}, {1, true, "Hola"}, {0, true, "Hello"},
        {2, false, "Hello"}, {3, false, "Hello"}, {1, true, "Hola"}, {3, true, "Hello"},
    };
    for (const Step& s : steps) {
        language = s.language;
        EXPECT_EQ(Localization::Initialize(), s.changed) << "language " << s.language;
        EXPECT_EQ(Localization::currentLang, s.language);
        EXPECT_EQ(Localization::GetText("t", 0), s.text) << "language " << s.language;
    }
    EXPECT_TRUE(Logged("No table L_DE"));  // German has no table: shown in English
}

TEST_F(LocalizationTest, WithNoTableAtAllLookupsFailSoftly) {
    EXPECT_FALSE(Localization::Initialize());
    EXPECT_EQ(Localization::GetText("menu", 0), "NOT FOUND");
    EXPECT_EQ(Localization::GetText(1), "NOT FOUND");
    EXPECT_TRUE(Logged("No table L_EN"));
}

TEST_F(LocalizationTest, WaitingRefreshesRunOnceAtTheEndOfTheFirstLoad) {
    folder.Write("L_EN", "## t\nHello");
    int a = 0, b = 0, e = 0;
    std::string seen;
    // Only the addresses of these variables matter: they are the keys under which refreshes are
    // queued and removed.
    int ownerA, ownerB, ownerC, ownerD, ownerE;
    Localization::SubscribeInitialization(&ownerA, [&] { ++a; });
    Localization::SubscribeInitialization(&ownerB, [&] { ++b; });
    Localization::SubscribeInitialization(&ownerA, [&] { ++a; });  // queued once
    // A refresh may look texts up itself, so the table must already be usable while the queue
    // runs.
    Localization::SubscribeInitialization(&ownerC, [&] { seen = Localization::GetText("t", 0); });
    // D's refresh destroys E, which is queued after it: E must not run.
    Localization::SubscribeInitialization(&ownerD, [&] { Localization::UnsubscribeInitialization(&ownerE); });
    Localization::SubscribeInitialization(&ownerE, [&] { ++e; });
    Localization::UnsubscribeInitialization(&ownerB);

    EXPECT_EQ(Localization::GetText("t", 0), "Hello");  // a lookup that loads runs the queue too
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(seen, "Hello");

    // A second load must not run A's refresh again, since the queue was used up by the first.
    Localization::Initialize();
    EXPECT_EQ(a, 1);
    Localization::SubscribeInitialization(&ownerA, [&] { ++a; });  // nothing to wait for now
    EXPECT_EQ(a, 2);
}

}  // namespace
