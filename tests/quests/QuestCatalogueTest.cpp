/*
 * Checks the quest and achievement catalogue against fixed expectations, against the ids the save
 * uses and against the English text table. The fixture starts a game on a fresh store, and the
 * tests then read the controller's tiers, tutorial and normal lists and the static achievement
 * list. A record carries an objective and a pair of text indexes; the objective picks the word
 * section into which the second index points. The last test writes values through the records,
 * relaunches on the same save and expects each value back under its slot or id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "../persistence/StoreFixture.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "persistence/SaveCentral.h"
#include "platform/os/AssetFolder.h"
#include "quests/QuestController.h"
#include "util/Tools.h"

namespace {

using Objective = QuestController::Objective;
using LocIndex = QuestController::LocalizationIndex;

// A started game: statistics created on a fresh store, then the controller, on a node of a
// world with the game's random source and clock, initialised (which draws the first quests).
class Quests : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Tools::Bind(&clock, nullptr);
        Start();
    }
    // The world goes first, taking the controller with it, before the static state is reset. The
    // sink is cleared because the English table test installs one of its own.
    void TearDown() override {
        world.reset();
        QuestController::Reset();
        Localization::Reset();
        Tools::Reset();
        eng::Log::SetSink(nullptr);
        eng::Log::Reset();
        StoreFixture::TearDown();
    }
    // Serves both the first start and a relaunch. The controller's static state is reset first,
    // which puts the achievements back in catalogue order, and the saved records are initialised
    // before the controller that uses them. The world owns the controller, so the quests pointer
    // is valid only until the world is next reset.
    void Start() {
        QuestController::Reset();
        SaveCentral::Initialize();
        eng::Services services;
        services.random = &random;
        services.clock = &clock;
        world = std::make_unique<eng::World>(services);
        quests = &world->CreateNode("Quests").Add<QuestController>();
        quests->Initialize();
    }
    // The game closed and started again on the same save.
    void Relaunch() {
        // The old controller is destroyed before the store restarts. Quest pointers taken earlier
        // dangle from here on and must be looked up again.
        world.reset();
        Restart();
        Start();
    }

    // A fixed seed makes the quest draws repeat from run to run. A relaunch goes on with the same
    // generator and does not seed it again.
    eng::Random random{7};
    eng::ManualClock clock{1797980400 + 3600};  // an hour into a period
    // Declared after random and clock, whose addresses it is given, so that it is destroyed before
    // them.
    std::unique_ptr<eng::World> world;
    QuestController* quests = nullptr;
};

TEST_F(Quests, DailyTemplatesByTierAndPosition) {
    struct Case {
        int32_t id, level;
        Objective objective;
        int32_t qty;
        LocIndex text;
    };
    // The first number of text is a line of the description section and the second an entry of the
    // objective's word section, with -1 for no stored word. So {5, 1} is description 5 with word
    // 1, while {4, -1} leaves the Color quest's word to the recipe drawn for it.
    const Case cases[] = {
        {0, 0, Objective::Burguer, 15, {0, -1}},     {1, 0, Objective::Smoothie, 15, {1, -1}},
        {2, 0, Objective::Extra, 15, {2, -1}},       {0, 1, Objective::Color, 10, {4, -1}},
        {1, 1, Objective::CreamTopping, 10, {5, 0}}, {2, 1, Objective::ChocolateSirup, 10, {5, 1}},
        {0, 2, Objective::Order, 25, {3, -1}},       {1, 2, Objective::Tips, 250, {18, -1}},
        {2, 2, Objective::Service, 3, {23, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tier " << c.level << " position " << c.id);
        const auto* quest = quests->GetQuestWithID(c.id, c.level);
        ASSERT_NE(quest, nullptr);
        EXPECT_EQ(quest->objective, c.objective);
        EXPECT_EQ(quest->qty, c.qty);
        EXPECT_EQ(quest->localizationIndex, c.text);
        EXPECT_FALSE(quest->oneRound);
    }
    // Stale or foreign stored indexes find nothing instead of reading past a tier.
    for (auto [id, level] : {std::pair{3, 0}, {-1, 1}, {0, 3}, {0, -1}, {INT32_MAX, 2}})
        EXPECT_EQ(quests->GetQuestWithID(id, level), nullptr) << id << ", " << level;

    // A second Initialize keeps the tiers (slots may hold pointers into them).
    const auto* before = quests->GetQuestWithID(1, 1);
    // The same address is expected afterwards, not just equal contents, so rebuilding the tiers
    // would break this check.
    quests->Initialize();
    EXPECT_EQ(quests->GetQuestWithID(1, 1), before);

    QuestController fresh;
    EXPECT_EQ(fresh.GetQuestWithID(0, 0), nullptr) << "tiers exist only after Initialize";
    // Construction alone makes a controller the instance, even while the fixture's initialised one
    // is still alive.
    EXPECT_EQ(QuestController::instance, &fresh);
}

TEST_F(Quests, MediumTierWaitsForItsShakeUnlocks) {
    PrefIntArray& shakes = *GeneralStats::unlockedShakeState;
    struct Case {
        int32_t cream, sirup;
        std::set<Objective> offered;
    };
    // A count above zero is enough, so 2 unlocks just as 1 does. Entry 12 opens the cream quest
    // and entry 13 the syrup quest, while Color needs neither.
    const Case cases[] = {
        {0, 0, {Objective::Color}},
        {1, 0, {Objective::Color, Objective::CreamTopping}},
        {0, 2, {Objective::Color, Objective::ChocolateSirup}},
        {1, 1, {Objective::Color, Objective::CreamTopping, Objective::ChocolateSirup}},
    };
    // Set after Initialize: the templates follow the unlocks as they change.
    for (const Case& c : cases) {
        shakes[12].SetValue(c.cream, false);
        shakes[13].SetValue(c.sirup, false);
        std::set<Objective> offered;
        for (const auto& quest : quests->mediumDailies)
            if (quest.Selectable()) offered.insert(quest.objective);
        EXPECT_EQ(offered, c.offered) << "cream " << c.cream << ", sirup " << c.sirup;
    }
    for (const auto* tier : {&quests->easyDailies, &quests->hardDailies})
        for (const auto& quest : *tier) EXPECT_TRUE(quest.Selectable());
}

TEST_F(Quests, TutorialQuestsByIdInStoredOrder) {
    std::vector<int32_t> ids;
    for (const auto& quest : quests->questsTutorial) ids.push_back(quest.id);
    // Compared before the sort below, because the order itself has to match the stored ids.
    EXPECT_TRUE(std::ranges::equal(ids, SaveCounts::tutorialQuestIds));
    std::ranges::sort(ids);
    // After sorting, entry 0 must be 4 and entry 1 must be 5. A duplicate or a gap pushes a later
    // id off its index: 4, 4, 5 fails at entry 1.
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], int32_t(i) + 4) << "ids 4..96, each once";

    struct Case {
        int32_t id;
        Objective objective;
        int32_t qty, zone;
        LocIndex text;
    };
    // A zone of -1 means the quest belongs to no restaurant. Where there is a zone, the word index
    // repeats it, as in {20, 9} for zone 9; for colours the word index is the recipe, as in 14 for
    // White.
    const Case cases[] = {
        {52, Objective::RestaurantVeggie, 1, 1, {20, 1}},
        {89, Objective::RestaurantUnicorn, 1, 9, {20, 9}},
        {4, Objective::Tomato, 5, 0, {10, 0}},
        {59, Objective::Letuce, 5, 5, {10, 5}},
        {92, Objective::Onion, 5, 9, {10, 9}},
        {12, Objective::NuggetsExtra, 5, 0, {11, 0}},
        {70, Objective::Beacon, 5, 6, {10, 6}},
        {95, Objective::MuffinExtra, 5, 9, {11, 9}},
        {16, Objective::Egg, 5, 0, {10, 0}},
        {9, Objective::Brown, 5, -1, {4, 6}},
        {11, Objective::ChocolateSirup, 5, -1, {5, 1}},
        {14, Objective::CreamTopping, 5, -1, {5, 0}},
        {56, Objective::White, 5, -1, {4, 14}},
        {23, Objective::WhiteBrown, 5, -1, {4, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id);
        const auto* quest = quests->GetTutorialQuestWithID(c.id);
        ASSERT_NE(quest, nullptr);
        EXPECT_EQ(quest->objective, c.objective);
        EXPECT_EQ(quest->qty, c.qty);
        EXPECT_EQ(quest->zone, c.zone);
        EXPECT_EQ(quest->localizationIndex, c.text);
        EXPECT_EQ(quest->tutorialDependence, -1);
        EXPECT_EQ(quest->maxQty, INT32_MAX);
    }
    // 3 and 97 lie just outside the range of ids. 0 and 1 would be valid list positions, so they
    // show that the lookup goes by id.
    for (int32_t id : {3, 97, 0, -1, 1}) EXPECT_EQ(quests->GetTutorialQuestWithID(id), nullptr) << id;

    // Restaurant and ingredient quests name their restaurant's own word.
    for (const auto& quest : quests->questsTutorial) {
        if (quest.zone >= 0) {
            EXPECT_EQ(quest.localizationIndex.second, quest.zone) << quest.id;
        }
    }
    // The normal list waits only for tutorial quests that exist.
    for (const auto& quest : quests->questsNormal) {
        // A dependence of -1 means the quest waits for no tutorial quest. An id that is not in the
        // tutorial list could never be completed, so the lookup has to succeed.
        if (quest.tutorialDependence != -1) {
            EXPECT_NE(quests->GetTutorialQuestWithID(quest.tutorialDependence), nullptr) << quest.id;
        }
    }
}

TEST_F(Quests, AchievementsLineUpWithTheirStoredGroups) {
    const auto& list = QuestController::achievements;
    // Fatal on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(list.size(), SaveCounts::achievementIds.size());
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "achievement " << list[i].id);
        EXPECT_EQ(list[i].id, SaveCounts::achievementIds[i]);
        EXPECT_EQ(list[i].pos, int32_t(i));
        // The three quantities must rise strictly, so that no two steps of an achievement are
        // reached at the same count.
        EXPECT_TRUE(list[i].qty[0] < list[i].qty[1] && list[i].qty[1] < list[i].qty[2]);
        ASSERT_NE(list[i].progression, nullptr);
        // The storage key is built from the id and not from the position: id 31 gives
        // "achievementsachievement_31progress". That is what lets the list be reordered without
        // mixing up saved progress.
        EXPECT_EQ(list[i].progression->StorageName(),
                  "achievementsachievement_" + std::to_string(list[i].id) + "progress");
    }
}

TEST_F(Quests, RecipeIndexesSelectTheirColourAndItsWord) {
    // Recipes run from 0 to 14. Anything outside, such as the -1 stored when no recipe was drawn,
    // falls back to the general Color objective.
    for (int32_t recipe : {-1, 15, INT32_MIN})
        EXPECT_EQ(QuestController::RecipeObjective(recipe), Objective::Color);
    EXPECT_EQ(QuestController::RecipeObjective(0), Objective::Red);
    EXPECT_EQ(QuestController::RecipeObjective(14), Objective::White);
    // Every colour record's word is the entry of its objective's recipe index.
    std::set<Objective> seen;
    // Skips objectives whose word is not a shake flavour. For the rest the mapping is checked in
    // reverse: a word index of 13 must lead back to WhiteBrown. The fatal assertion leaves only
    // this lambda, so the loops go on to the next record.
    auto check = [&](Objective objective, LocIndex text) {
        if (QuestController::GetLocalizationIndex(objective) != "shake_flavors") return;
        ASSERT_GE(text.second, 0);
        EXPECT_EQ(QuestController::RecipeObjective(text.second), objective);
        seen.insert(objective);
    };
    for (const auto& a : QuestController::achievements) check(a.objective, a.localizationIndex);
    for (const auto& q : quests->questsTutorial) check(q.objective, q.localizationIndex);
    // Equal sizes mean that each recipe colour is used by at least one achievement or tutorial
    // quest, so none went unchecked.
    EXPECT_EQ(seen.size(), QuestController::recipeObjectives.size());
}

TEST_F(Quests, WordSectionsOfTheObjectives) {
    // Objectives with a word; every other one, Color included, has the empty section.
    const std::set<int32_t> withWord{3,  4,  7,  8,  9,  10, 13, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27,
                                     28, 29, 30, 31, 32, 33, 45, 46, 47, 48, 52, 53, 54, 55, 56, 57};
    // Goes past the listed objectives at both ends, so values cast from stray numbers must give
    // the empty section as well.
    for (int32_t v = -1; v <= 60; ++v)
        EXPECT_EQ(QuestController::GetLocalizationIndex(Objective(v)).empty(), !withWord.count(v)) << v;
    // The section keys cannot be derived from the enumerator names: Letuce maps to a key ending in
    // lettuce, Beacon to bacon and MuffinExtra to the plural muffins.
    const std::pair<Objective, const char*> cases[] = {
        {Objective::Tomato, "burguer_ingredients_tomato"},
        {Objective::Letuce, "burguer_ingredients_lettuce"},
        {Objective::Egg, "burguer_ingredients_egg"},
        {Objective::Beacon, "burguer_ingredients_bacon"},
        {Objective::Onion, "burguer_ingredients_onion"},
        {Objective::NuggetsExtra, "extras_nuggets"},
        {Objective::MuffinExtra, "extras_muffins"},
        {Objective::ChocolateSirup, "shake_extras"},
        {Objective::CreamTopping, "shake_extras"},
        {Objective::WhiteBrown, "shake_flavors"},
        {Objective::RestaurantSpanish, "restaurant_names"},
        {Objective::RestaurantUnicorn, "restaurant_names"},
    };
    for (auto [objective, section] : cases)
        EXPECT_EQ(QuestController::GetLocalizationIndex(objective), section) << int(objective);
}

// Lines from a section's first entry up to the next header.
int SectionLength(const std::string& section) {
    // The index stored for a section counts lines from 1, hence the - 1 when reading texts. With 5
    // stored and 7 lines in the table, entries 4, 5 and 6 are read and the result is 3 unless a
    // header comes sooner. The size test must stay ahead of the read, as the last section has no
    // header after it. An unknown section gives 0.
    auto it = Localization::indexes.find(section);
    if (it == Localization::indexes.end()) return 0;
    int n = 0;
    while (size_t(it->second + n) <= Localization::texts.size() &&
           Localization::texts[it->second + n - 1].rfind("##", 0) != 0)
        ++n;
    return n;
}

TEST_F(Quests, EveryDescriptionAndWordExistsInTheEnglishTable) {
    eng::Log::SetSink([](const std::string&) {});
    // The fixture bound no assets, so that binding is dropped before the real table is loaded.
    Localization::Reset();
    // Static, so it outlives the test body and is still there when TearDown resets Localization.
    static const plat::AssetFolder assets(std::string(TUPPINO_SOURCE_DIR) + "/assets");
    Localization::Bind(&assets, "English", nullptr);
    Localization::SetLanguageSource([] { return 0; });
    Localization::Initialize();

    const int descriptions = SectionLength("quests_achievements_new");
    // A missing section counts as 0 lines and stops the test here, instead of failing once for
    // each record.
    ASSERT_GT(descriptions, 0);
    auto check = [&](const std::string& what, Objective objective, LocIndex text) {
        SCOPED_TRACE(what);
        ASSERT_GE(text.first, 0);
        ASSERT_LT(text.first, descriptions);
        const std::string description = Localization::GetText("quests_achievements_new", text.first);
        // A Color quest takes its word from its recipe index instead.
        const bool word = text.second != -1 || objective == Objective::Color;
        // The placeholder and the word must come together: a {y} without a word would stay visible
        // in the text, and a word without {y} would be lost.
        EXPECT_EQ(description.find("{y}") != std::string::npos, word) << description;
        if (text.second == -1) return;
        const std::string section = QuestController::GetLocalizationIndex(objective);
        ASSERT_FALSE(section.empty());
        // An index past the end would land on the next header or in another section's entries,
        // which the check for non-empty text alone would let through.
        ASSERT_LT(text.second, SectionLength(section)) << section;
        EXPECT_FALSE(Localization::GetText(section, text.second).empty()) << section;
    };
    // The lookup returns null past the end of a tier, which ends the inner loop whatever the
    // tier's length.
    for (int32_t tier = 0; tier < 3; ++tier)
        for (int32_t i = 0; const auto* quest = quests->GetQuestWithID(i, tier); ++i)
            check("daily " + std::to_string(tier) + "/" + std::to_string(i), quest->objective,
                  quest->localizationIndex);
    for (const auto& a : QuestController::achievements)
        check("achievement " + std::to_string(a.id), a.objective, a.localizationIndex);
    for (const auto& q : quests->questsNormal)
        check("normal " + std::to_string(q.id), q.objective, q.localizationIndex);
    for (const auto& q : quests->questsTutorial)
        check("tutorial " + std::to_string(q.id), q.objective, q.localizationIndex);
}

TEST_F(Quests, StoredValuesFollowSlotsAndIdsAcrossARestart) {
    // Each slot gets values of its own, such as progress 10, 11 and 12, and only slot 1 is claimed
    // and has extra info. Values swapped between slots would therefore show up after the relaunch.
    for (int32_t slot = 0; slot < 3; ++slot) {
        auto& quest = quests->activeQuests[slot];
        EXPECT_EQ(quest.level, slot);
        EXPECT_EQ(quest.index->StorageName(), "activeQuests" + std::to_string(slot) + "index");
        // The first run drew every slot.
        EXPECT_NE(quests->GetQuestWithID(quest.index->content(), slot), nullptr);
        EXPECT_FALSE(quest.readyToChange->content());
        quest.index->SetValue(slot, false);
        quest.progress->SetValue(10 + slot, false);
        quest.claimed->SetValue(slot == 1, false);
        quest.extraInfo->SetValue(slot == 1 ? 14 : -1, false);
        quest.readyToChange->SetValue(false, false);
    }
    quests->activeQuests[2].questAttempts->SetValue(4, false);

    // The panel's display order must not move stored values between achievements.
    std::ranges::reverse(QuestController::achievements);
    // Initialised again with the list reversed, so that records tied to positions instead of ids
    // would now hand their values to the wrong achievement.
    quests->Initialize();
    // Returns a copy of the achievement, but its record pointers still lead to the same stored
    // values, so SetValue through the copy is kept. The result of find is dereferenced unchecked,
    // so the id must exist.
    auto byId = [](int32_t id) {
        return *std::ranges::find(QuestController::achievements, id, &QuestController::Achievement::id);
    };
    byId(31).progression->SetValue(77, false);
    byId(31).claimedStatus->SetValue(2, false);
    const auto* egg = quests->GetTutorialQuestWithID(96);
    egg->claimed->SetValue(true, false);
    egg->progress->SetValue(3, false);
    egg->questAttempts->SetValue(2, false);
    egg->prize->SetValue(50, false);
    EXPECT_EQ(egg->claimed->StorageName(), "tutorialQueststutorialQuests_96");

    Relaunch();
    for (int32_t slot = 0; slot < 3; ++slot) {
        auto& quest = quests->activeQuests[slot];
        SCOPED_TRACE(slot);
        EXPECT_EQ(quest.index->content(), slot);
        EXPECT_EQ(quest.progress->content(), 10 + slot);
        EXPECT_EQ(quest.claimed->content(), slot == 1);
        EXPECT_EQ(quest.extraInfo->content(), slot == 1 ? 14 : -1);
        EXPECT_FALSE(quest.readyToChange->content());
    }
    EXPECT_EQ(quests->activeQuests[2].questAttempts->content(), 4);
    // The reversal was made only in memory. Start resets the controller, so id 31 is back at
    // position 6 while its values are found by id.
    EXPECT_EQ(QuestController::achievements[6].id, 31) << "a relaunch starts from the catalogue order";
    EXPECT_EQ(byId(31).progression->content(), 77);
    EXPECT_EQ(byId(31).claimedStatus->content(), 2);
    // Achievement 4 was never written, so anything but 0 would have leaked from another record.
    EXPECT_EQ(byId(4).progression->content(), 0);
    // Looked up again because the earlier pointer went with the old world.
    egg = quests->GetTutorialQuestWithID(96);
    EXPECT_TRUE(egg->claimed->content());
    EXPECT_EQ(egg->progress->content(), 3);
    EXPECT_EQ(egg->questAttempts->content(), 2);
    EXPECT_EQ(egg->prize->content(), 50);
    // The neighbouring id was left alone and must not have picked up the claim made on 96.
    EXPECT_FALSE(quests->GetTutorialQuestWithID(95)->claimed->content());
}

}  // namespace
