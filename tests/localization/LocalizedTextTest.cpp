// The text component over the engine's Text widget: waiting for the first load, the forms it
// can show, its scene fields, and following a language change.
#include "localization/LocalizedText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LocalizationTestFolder.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "app/Game.h"
#include "localization/Localization.h"

namespace {

const char* const kEnglish =
    "notes\n"
    "## menu\n"
    "Play\n"
    "Quit\n"
    "## shop\n"
    "Free gems\n";
const char* const kSpanish =
    "notas\n"
    "## menu\n"
    "Jugar\n"
    "Salir\n"
    "## shop\n"
    "Gemas gratis\n";

class LocalizedTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Localization::Reset();
        LocalizedText::Reset();
        eng::Log::SetSink([](const std::string&) {});
        folder.Write("L_EN", kEnglish);
        folder.Write("L_ES", kSpanish);
        Localization::Bind(folder.assets(), "English", [] { return 747; });
        Localization::SetLanguageSource([this] { return language; });
    }
    void TearDown() override {
        // The world and its labels are still alive here; they are destroyed with the fixture,
        // after both resets.
        Localization::Reset();
        LocalizedText::Reset();
        eng::Log::SetSink(nullptr);
        eng::Log::Reset();
    }

    // A label whose fields are set before it is first shown, as a scene file sets them.
    struct Label {
        // Plain pointers to components held by the node, so they must not be used once that node
        // has been destroyed.
        eng::Text* text;
        LocalizedText* localized;
    };
    Label Make(const std::string& index, int id, const std::string& initial = "") {
        eng::Node& n = world.CreateNode("Label");
        // The node stays inactive while its fields are filled in, because activating it is what
        // makes the component read them. Show does that once a test has set the remaining fields.
        n.SetActive(false);
        auto& t = n.Add<eng::Text>();
        t.text = initial;
        auto& l = n.Add<LocalizedText>();
        l.index = index;
        l.id = id;
        return {&t, &l};
    }
    static void Show(const Label& l) { l.localized->GetNode().SetActive(true); }

    LocalizationTestFolder folder;
    eng::World world{eng::Services{}};
    int language = 0;
};

TEST_F(LocalizedTextTest, ShownBeforeTheFirstLoadItWaitsAndThenShowsItsEntry) {
    Label quit = Make("menu", 1);
    quit.localized->suffix = "!";
    Label gone = Make("menu", 0, "unchanged");
    Show(quit);
    Show(gone);
    EXPECT_EQ(quit.text->text, "");
    EXPECT_FALSE(Localization::initialized) << "showing a label does not load the table by itself";

    // Destroy takes effect at the end of a frame, so a frame has to pass before Initialize runs
    // the waiting refreshes.
    world.Destroy(gone.localized->GetNode());
    world.Frame(1 / 60.f);  // the destroyed label leaves the waiting list
    Localization::Initialize();
    EXPECT_EQ(quit.text->text, "Quit!");
    EXPECT_EQ(quit.localized->rText, "Quit!");
}

TEST_F(LocalizedTextTest, RefreshAllFollowsALanguageChangeAndDropsLabelsThatAreGoing) {
    Localization::Initialize();
    Label play = Make("menu", 0);
    Label gems = Make("shop", 0);
    Label going = Make("menu", 1);
    Show(play);
    Show(gems);
    Show(going);
    ASSERT_EQ(LocalizedText::all.size(), 3u);
    EXPECT_EQ(play.text->text, "Play");

    world.Destroy(going.localized->GetNode());  // still in the tree until the frame ends
    language = 1;
    // Loading only replaces the table. Labels already on screen keep their old text until
    // RefreshAll, which also drops the label marked for destruction, leaving two of three in the
    // list.
    EXPECT_TRUE(Localization::Initialize());
    EXPECT_EQ(play.text->text, "Play") << "labels change only when asked to";
    LocalizedText::RefreshAll();
    EXPECT_EQ(play.text->text, "Jugar");
    EXPECT_EQ(gems.text->text, "Gemas gratis");
    EXPECT_EQ(going.text->text, "Quit") << "a label that is going is not refreshed";
    EXPECT_EQ(LocalizedText::all.size(), 2u);

    language = 0;
    Localization::Initialize();
    LocalizedText::RefreshAll();
    EXPECT_EQ(play.text->text, "Play");
}

TEST_F(LocalizedTextTest, ShowsTheFormItsFieldsAskFor) {
    Localization::Initialize();
    struct Case {
        const char* name;
        std::string index;
        int id;
        bool upperCase, capitalized;
        const char* expected;
    };
    // An empty index makes id a line number, so 4 gives Quit. A negative id looks nothing up, so
    // the widget keeps its initial text and setup stays false.
    const Case cases[] = {
        {"entry of a section", "shop", 0, false, false, "Free gems"},
        {"line of the whole table", "", 4, false, false, "Quit"},
        {"upper case", "menu", 0, true, false, "PLAY"},
        // Small capitals read id as a line number, whatever the section says.
        {"small capitals", "menu", 6, false, true, "<size=130>F</size>ree gems"},
        {"negative id", "menu", -1, false, false, "left alone"},
    };
    for (const Case& c : cases) {
        Label l = Make(c.index, c.id, "left alone");
        l.localized->upperCase = c.upperCase;
        l.localized->capitalized = c.capitalized;
        Show(l);
        EXPECT_EQ(l.text->text, c.expected) << c.name;
        EXPECT_EQ(l.localized->setup, c.id >= 0) << c.name;
    }
}

TEST_F(LocalizedTextTest, SetKeepsTheWidgetsBestFitAndAppendBuildsOnWhatItShows) {
    Localization::Initialize();
    Label l = Make("menu", 0);
    l.text->bestFit = true;
    Show(l);
    // The component noted the widget's bestFit when it was shown, so Set turns it back on here
    // along with changing the text.
    l.text->bestFit = false;  // code that sized the text by hand
    l.localized->Set("Play now");
    EXPECT_TRUE(l.text->bestFit);
    EXPECT_EQ(l.text->text, "Play now");

    l.text->text = "typed by code";
    l.localized->Set("Play now");  // the same text as last time: the widget keeps what code put there
    EXPECT_EQ(l.text->text, "typed by code");

    // Append builds on the widget's present text, not on the last text given to Set, and puts the
    // separator before the value: "typed by code", then ": ", then "3".
    l.localized->Append("3", ": ");
    EXPECT_EQ(l.text->text, "typed by code: 3");
    EXPECT_EQ(l.localized->rText, "typed by code: 3");
}

TEST_F(LocalizedTextTest, SceneFieldsReachTheComponent) {
    Localization::Initialize();
    std::filesystem::create_directories(std::filesystem::path(folder.path()) / "scenes");
    // The capital size fields are set without "capitalized", so they must reach the component but
    // leave no size tags in the text.
    std::ofstream(std::filesystem::path(folder.path()) / "scenes" / "label.json") << R"({"nodes": [
        {"name": "Title", "components": [
            {"type": "Text", "bestFit": true},
            {"type": "LocalizedText", "index": "menu", "id": 1, "suffix": "?", "upperCase": true,
             "capitalizedSize": 90, "capitalizedSP": true}]}]})";
    // The loader can only build component types that are registered, so this has to come before
    // Load.
    RegisterComponents();
    eng::SceneLoader loader(world, folder.path() + "/scenes", nullptr);
    std::string error;
    ASSERT_TRUE(loader.Load("label", &error)) << error;

    eng::Node* title = world.Find("/Title");
    ASSERT_NE(title, nullptr);
    auto* l = title->Get<LocalizedText>();
    // The suffix is joined to the entry: "Quit" with "?" in upper case reads "QUIT?".
    EXPECT_EQ(title->Get<eng::Text>()->text, "QUIT?");
    EXPECT_EQ(l->capitalizedSize, 90);
    EXPECT_TRUE(l->capitalizedSP);
    // The scene sets bestFit only on the Text component, so this value was taken over from the
    // widget.
    EXPECT_TRUE(l->bestFit);
    EXPECT_TRUE(l->setup);
}

}  // namespace
