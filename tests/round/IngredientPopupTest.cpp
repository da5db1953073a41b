// The unlock popup's title: each restaurant's own name for the item, the first letter upper-cased,
// in the language's exclamation ("{0}!" in English), so an item without a name reads as a lone "!".
#include "../support/TestListener.h"
#include "round/IngredientPopup.h"

#include <gtest/gtest.h>

#include "../localization/LocalizationTestFolder.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "localization/Localization.h"

namespace {

// Each "## " line opens a section and the lines after it are its entries, counted from 0. For item
// names the entry number is the restaurant, so restaurant 1 reads "heirloom tomato". The blank
// line under extras_nuggets is an entry too: restaurant 1 has an empty name there.
constexpr const char* kTable =
    "## burguer_ingredients_tomato\n"
    "tomato\n"
    "heirloom tomato\n"
    "green tomato\n"
    "\xC3\xA9pice tomato\n"  // starts with a non-ASCII lower-case letter
    "## extras_nuggets\n"
    "nuggets\n"
    "\n"
    "## shake_extras\n"
    "whipped cream\n"
    "chocolate syrup\n"
    "## ingredient_popup\n"
    "{0} shake\n"
    "## shake_flavors\n"
    "strawberry\n"
    "banana\n"
    "## exclaimed\n"
    "{0}!\n";

class PopupTitle : public ::testing::Test {
  protected:
    // The table has to be written before Initialize, which the titles depend on.
    void SetUp() override {
        folder.Write("L_EN", kTable);
        Localization::Bind(folder.assets(), "English", nullptr);
        Localization::Initialize();
    }
    void TearDown() override { Localization::Reset(); }
    LocalizationTestFolder folder;
};

TEST_F(PopupTitle, NamesComeFromTheRestaurantsEntryWithACapitalAndAnExclamation) {
    // The titles are worked out while this array is built, after SetUp has bound the table. In the
    // accented case the two bytes C3 A9 become C3 89, so the capital is made from the whole
    // character and not from its first byte.
    const struct {
        std::string title, expected;
    } cases[] = {
        {IngredientPopup::IngredientTitle(6, 0), "Tomato!"},
        {IngredientPopup::IngredientTitle(6, 1), "Heirloom tomato!"},
        {IngredientPopup::IngredientTitle(6, 3), "\xC3\x89pice tomato!"},
        {IngredientPopup::IngredientTitle(3, 2), "!"},  // cheese has no name section
        {IngredientPopup::ExtraTitle(0, 1), "!"},       // an empty entry
        {IngredientPopup::ExtraTitle(1, 0), "!"},       // potatoes have no name section
        {IngredientPopup::ShakeTitle(true, false, 4), "Chocolate syrup!"},
        {IngredientPopup::ShakeTitle(false, true, 4), "Whipped cream!"},
        {IngredientPopup::ShakeTitle(false, false, 1), "Banana shake!"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.title, c.expected);
    // The helper on its own at its shortest inputs: empty text stays empty, and a single letter
    // has nothing after it to append.
    EXPECT_EQ(IngredientPopup::FirstLetterToUpperCaseOrConvertNullToEmptyString(""), "");
    EXPECT_EQ(IngredientPopup::FirstLetterToUpperCaseOrConvertNullToEmptyString("a"), "A");
}

// Each language writes its own exclamation around the capitalised name.
TEST_F(PopupTitle, TheExclamationIsTheLanguages) {
    folder.Write("L_ES", "## burguer_ingredients_tomato\ntomate\n## exclaimed\n\xC2\xA1{0}!\n");
    folder.Write("L_JP",
                 "## burguer_ingredients_tomato\n\xE3\x83\x88\xE3\x83\x9E\xE3\x83\x88\n"
                 "## exclaimed\n{0}\xEF\xBC\x81\n");
    // Binding and initializing again switches the language within one test. Japanese script has no
    // capitals, so that name must come through byte for byte, followed by the full-width mark from
    // its own table.
    for (auto [device, expected] :
         {std::pair{"Spanish", "\xC2\xA1Tomate!"},
          std::pair{"Japanese", "\xE3\x83\x88\xE3\x83\x9E\xE3\x83\x88\xEF\xBC\x81"}}) {
        Localization::Bind(folder.assets(), device, nullptr);
        Localization::Initialize();
        EXPECT_EQ(IngredientPopup::IngredientTitle(6, 0), expected) << device;
    }
}

TEST_F(PopupTitle, PreparingShowsThePopupAndClosingTellsTheResults) {
    eng::World world{eng::Services{}};
    world.CreateScene("popup");
    eng::Node& node = world.CreateNode("IngredientPopup");
    auto& popup = node.Add<IngredientPopup>();
    // The panel is a child of the component's node, so hiding it leaves the component itself
    // active. It starts hidden, which makes the check after preparing prove that the call showed
    // it.
    popup.popup = &world.CreateNode("Popup", &node);
    popup.popup->SetActive(false);
    popup.ingredientName = &world.CreateNode("Title", popup.popup).Add<eng::Text>();
    int closed = 0;
    // The signal belongs to the class rather than to this popup, so the listener is made with the
    // local world. The count must be exactly 1 after one Close.
    IngredientPopup::closed.Connect(MakeListener(world), [&closed] { ++closed; });

    popup.PreparePopupForIngredient(6, 2);
    EXPECT_TRUE(popup.popup->activeSelf());
    EXPECT_EQ(popup.ingredientName->text, "Green tomato!");
    popup.Close();
    EXPECT_FALSE(popup.popup->activeSelf());
    EXPECT_EQ(closed, 1);
}

}  // namespace
