/*
 * Checks single saved values, groups and arrays on the real store that the fixture opens in a
 * temporary folder. A value lives in secure() under its storage name, while a marker named key +
 * "_mod" in plain() records that it changed. Incremental values are split over two entries, the
 * local part under the key and the rest under "base_" + key, and the tests seed or read both
 * directly to see how SetValue, Merge and Uploaded move amounts between them. Entries are seeded
 * before the value object first reads them, because a loaded value is cached. The last tests fix
 * the text forms used for dumps.
 */
#include <nlohmann/json.hpp>

#include "StoreFixture.h"
#include "persistence/PrefArray.h"
#include "persistence/PrefParent.h"
#include "persistence/PrefString.h"
#include "persistence/SaveCentral.h"
#include "persistence/UrlEscape.h"

namespace {

using MT = Pref::MergeType;
using SS = SyncState;

class PrefValues : public StoreFixture {};

TEST_F(PrefValues, WritesReachTheStoreAtOnceAndOnlyOnChange) {
    // The third argument is the default and the fourth asks for a read at construction, as the
    // second object for this key does further down.
    PrefInt coins("coins", MT::Greater, 0, false);
    coins.SetValue(0, false);
    EXPECT_FALSE(secure().HasKey("coins")) << "setting the current value writes nothing";
    EXPECT_FALSE(plain().HasKey("coins_mod"));
    EXPECT_FALSE(coins.GetDirty());

    coins.Add(7);
    EXPECT_EQ(secure().GetInt("coins", -1), 7);
    EXPECT_EQ(Marker("coins"), 1);
    // The two extra arguments are limits for the result: 7 + 100 = 107 is cut to 50, and then 50 -
    // 80 = -30 is raised to 0.
    coins.Add(100, 0, 50);
    EXPECT_EQ(coins.content(), 50);
    coins.Add(-80, 0, 50);
    EXPECT_EQ(coins.content(), 0);

    PrefInt again("coins", MT::Greater, 0, true);
    EXPECT_TRUE(again.loaded) << "preload reads at construction";
    // The stored 0 equals the default, so it is the loaded flag above that shows the entry was
    // really read.
    EXPECT_EQ(again.m_content, 0);
    EXPECT_TRUE(again.GetDirty()) << "the marker survives in the plain settings";
}

TEST_F(PrefValues, DeferredValuesWaitForSaveAndEraseRestoresTheDefault) {
    PrefFloat speed("speed", MT::Server, 1.5f, false);
    // Passing true defers the write: content() changes at once, but the entry and its marker reach
    // the store with Save().
    speed.SetValue(2.5f, true);
    EXPECT_EQ(speed.content(), 2.5f);
    EXPECT_FALSE(secure().HasKey("speed"));
    EXPECT_EQ(Marker("speed"), 0) << "a deferred change also defers the marker";
    speed.Save();
    EXPECT_EQ(secure().GetFloat("speed", 0), 2.5f);
    EXPECT_EQ(Marker("speed"), 1);

    speed.Erase();
    EXPECT_FALSE(speed.loaded);
    // Save() after Erase() writes the default back as a real entry, so the store holds 1.5 here
    // and no longer 2.5.
    speed.Save();
    EXPECT_EQ(secure().GetFloat("speed", 0), 1.5f);
    EXPECT_EQ(speed.content(), 1.5f);
}

TEST_F(PrefValues, NullStringsAreDistinctFromEmpty) {
    PrefString token("token", MT::Local, std::nullopt, true);
    EXPECT_EQ(token.content(), std::nullopt);
    // Going from null to "" has to count as a change. If the two compared equal, the write would
    // be skipped and the read below would return "missing".
    token.SetValue("", false);
    EXPECT_EQ(secure().GetString("token", "missing"), "");
    EXPECT_EQ(token.ToSaveString(), "token\n\n");
}

TEST_F(PrefValues, HasKeyIsAskedOnceAndSetByAChange) {
    secure().SetInt("level", 3);
    PrefInt level("level", MT::Local, 0, false);
    EXPECT_TRUE(level.HasKey());
    // The entry is removed behind the object's back, so a second true can only come from the
    // remembered answer.
    secure().DeleteKey("level");
    EXPECT_TRUE(level.HasKey()) << "cached";

    PrefInt fresh("fresh", MT::Local, 0, false);
    EXPECT_FALSE(fresh.HasKey());
    // This change is deferred and leaves the store without the entry; the object itself must
    // replace its remembered false.
    fresh.SetValue(2, true);
    EXPECT_TRUE(fresh.HasKey());
}

TEST_F(PrefValues, UseWithoutAStoreIsAProgrammingError) {
    Persistence::Reset();
    // Construction without preload does not touch the store, so the missing binding shows up only
    // at the first read.
    PrefInt orphan("orphan", MT::Greater, 0, false);
    EXPECT_THROW(orphan.content(), std::logic_error);
}

// Incremental values: visible = local part + base.
class Incremental : public StoreFixture {};

TEST_F(Incremental, NegativeBaseCountsAsZero) {
    // The visible value is 3 + 0, not 3 - 4. Setting 10 then stores 10 - 0 as the local part, and
    // the stored base stays at -4 because SetValue does not rewrite it.
    secure().SetInt("base_served", -4);
    secure().SetInt("served", 3);
    PrefInt served("served", MT::Incremental, 0, true);
    EXPECT_EQ(served.content(), 3);
    served.SetValue(10, false);
    EXPECT_EQ(secure().GetInt("served", 0), 10) << "value minus the clamped base";
    EXPECT_EQ(secure().GetInt("base_served", 0), -4);
}

TEST_F(Incremental, BothSignsTurnTheBasePositiveOnAPositiveValue) {
    secure().SetInt("base_score", -5);
    // This rule does not clamp, so the value starts at 0 + -5 = -5. Setting 3 flips the base to 5
    // and stores 3 - 5 = -2 locally, which keeps the sum at 3.
    PrefInt score("score", MT::IncrementalBoth, 0, true);
    EXPECT_EQ(score.content(), -5);
    score.SetValue(3, false);
    EXPECT_EQ(secure().GetInt("base_score", 0), 5);
    EXPECT_EQ(secure().GetInt("score", 0), -2);
    EXPECT_EQ(score.content(), 3);
}

// Under Incremental the base is clamped to 0 before the sum and the sum is clamped again: 2 - 9 =
// -7 gives 0, and -4 + 6 gives 0 + 6. IncrementalBoth takes the plain sum, -5 + 2 = -3. In each
// case the local part ends at 0.
TEST_F(Incremental, UploadedFoldsTheLocalPartIntoTheBase) {
    struct Case {
        const char* what;
        MT rule;
        int32_t base, local, expectBase;
    };
    const Case cases[] = {
        {"incremental", MT::Incremental, 10, 3, 13},
        {"incremental, negative sum", MT::Incremental, 2, -9, 0},
        {"incremental, negative base counts 0", MT::Incremental, -4, 6, 6},
        {"both signs, no clamping", MT::IncrementalBoth, -5, 2, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        secure().SetInt("base_n", c.base);
        secure().SetInt("n", c.local);
        // The cases reuse the same two entries, so each needs a new object that has not cached the
        // previous numbers.
        PrefInt n("n", c.rule, 0, false);
        n.Uploaded();
        EXPECT_EQ(n.m_base, c.expectBase);
        // The fallback 99 differs from every expected result, so a missing entry cannot pass for a
        // written 0.
        EXPECT_EQ(secure().GetInt("base_n", 99), c.expectBase);
        EXPECT_EQ(secure().GetInt("n", 99), 0);
    }

    // The long follows the same rule: 10 - 20 = -10 is clamped to 0.
    secure().SetLong("base_days", 10);
    secure().SetLong("days", -20);
    PrefLong days("days", MT::Incremental, 0, false);
    days.Uploaded();
    EXPECT_EQ(secure().GetLong("base_days", 99), 0);
    PrefFloat time("time", MT::Incremental, 0, false);
    // With no base stored, the whole 1.25 is local; Uploaded() moves it to the base and the
    // visible value stays the same.
    time.SetValue(1.25f, false);
    time.Uploaded();
    EXPECT_EQ(secure().GetFloat("base_time", 0), 1.25f);
    EXPECT_EQ(time.content(), 1.25f);
}

TEST_F(Incremental, MergeTakesTheServerBaseOnlyWhenTheServerCopyCounts) {
    PrefInt served("served", MT::Incremental, 0, false);
    served.SetValue(4, false);
    // The server's 20 replaces the base and the local 4 is kept, giving 24. The value stays dirty
    // because those 4 have not been uploaded.
    served.Merge(20, SS::Server, false);
    EXPECT_EQ(served.content(), 24) << "the local part stays on top of the server's base";
    EXPECT_EQ(secure().GetInt("base_served", 0), 20);
    EXPECT_TRUE(served.GetDirty());

    secure().SetInt("base_local", -3);
    PrefInt local("local", MT::Incremental, 0, false);
    // In the Local state the server's 50 is ignored, yet the stored base of -3 is still clamped
    // and written back as 0.
    local.Merge(50, SS::Local, false);
    EXPECT_EQ(local.content(), 0);
    EXPECT_EQ(secure().GetInt("base_local", 99), 0) << "rewritten clamped in any state";

    PrefInt both("both", MT::IncrementalBoth, 0, false);
    both.SetValue(6, false);  // base 0, local 6
    // The Same state takes the server's base too. As the local value 6 is positive, -7 is stored
    // as 7.
    both.Merge(-7, SS::Same, false);
    EXPECT_EQ(both.m_base, 7) << "sign-corrected";
    EXPECT_EQ(secure().GetInt("base_both", 0), 7);
    EXPECT_TRUE(both.GetDirty()) << "a negative server value against a positive local one";
}

TEST_F(Incremental, WideValuesFollowTheSaveCounters) {
    // SaveCentral::Initialize() is not run here, so the test creates the two counters that a
    // long's Merge compares.
    SaveCentral::saveCount = std::make_unique<PrefLong>("saveCount", MT::Local, 0, false);
    SaveCentral::saveCountServer = std::make_unique<PrefLong>("saveCountServer", MT::Server, 0, false);
    PrefLong total("total", MT::Incremental, 0, false);
    total.SetValue(5, false);

    SaveCentral::saveCount->SetValue(3, false);
    SaveCentral::saveCountServer->SetValue(2, false);
    // The state says Server, but the server's count of 2 is below the local 3, so the counters
    // decide and 100 is refused.
    total.Merge(100, SS::Server, false);
    EXPECT_EQ(total.content(), 5) << "an older server copy keeps the local base";

    SaveCentral::saveCountServer->SetValue(3, false);
    // The reverse case: the state says Local, but equal counts let the server's base in, giving
    // 100 + 5.
    total.Merge(100, SS::Local, false);
    EXPECT_EQ(total.content(), 105);
    EXPECT_EQ(secure().GetLong("base_total", 0), 100);
}

TEST_F(Incremental, OverrideReplacesBaseAndClearsTheLocalPart) {
    PrefInt clamped("clamped", MT::Incremental, 0, false);
    clamped.SetValue(4, false);
    // A true last argument forces the server value in whatever the state is. The local 4 is
    // dropped, and -5 is clamped to 0 under this rule, while IncrementalBoth below keeps it.
    clamped.Merge(-5, SS::Local, true);
    EXPECT_EQ(secure().GetInt("clamped", 99), 0);
    EXPECT_EQ(secure().GetInt("base_clamped", 99), 0);

    PrefInt both("both", MT::IncrementalBoth, 0, false);
    both.Merge(-5, SS::Local, true);
    EXPECT_EQ(both.content(), -5);
    EXPECT_EQ(secure().GetInt("base_both", 99), -5);

    PrefFloat wide("wide", MT::Incremental, 0, false);
    wide.SetValue(1, false);
    wide.Merge(2.5, SS::Local, true);
    EXPECT_EQ(wide.content(), 2.5f);
    EXPECT_EQ(secure().GetFloat("base_wide", 0), 2.5f);
    // SetValue had raised the marker; the override clears it again.
    EXPECT_FALSE(wide.GetDirty());
}

// Groups, arrays and the storage names they give their children.
class PrefGroups : public StoreFixture {};

TEST_F(PrefGroups, NestedGroupsConcatenatePrefixesWithoutSeparators) {
    PrefParent quests("activeQuests");
    // Register takes ownership and hands back a plain pointer, which can be used as long as the
    // group lives.
    PrefParent* slot = quests.Register(std::make_unique<PrefParent>("0"));
    PrefInt* index = slot->Register(std::make_unique<PrefInt>("index", MT::Local, -1, false));
    index->SetValue(2, false);
    EXPECT_EQ(index->StorageName(), "activeQuests0index");
    EXPECT_EQ(secure().GetInt("activeQuests0index", 0), 2);

    // A group filled before it joins its parent keeps the prefix its children copied.
    auto late = std::make_unique<PrefParent>("1");
    PrefInt* early = late->Register(std::make_unique<PrefInt>("index", MT::Local, -1, false));
    quests.Register(std::move(late));
    // Outer groups must therefore be registered before they are filled; otherwise the entry is
    // named "1index" instead of "activeQuests1index".
    EXPECT_EQ(early->StorageName(), "1index");

    EXPECT_THROW(quests.Register(std::make_unique<PrefParent>("0")), std::logic_error);
    EXPECT_EQ(quests.prefs.size(), 2u);
}

// An element is named after its array's key and its index alone. The array receives the group's
// prefix but does not pass it on, so array keys have to be unique across groups or their elements
// share entries.
TEST_F(PrefGroups, ArrayElementsIgnoreEveryPrefix) {
    PrefParent group("unlockedZoneIngredientsPref");
    auto* zone =
        group.Register(std::make_unique<PrefIntArray>("unlockedZoneIngredients_3", MT::Greater, 0, 7, false));
    (*zone)[4].SetValue(1, false);
    EXPECT_EQ(zone->prefix, "unlockedZoneIngredientsPref");
    EXPECT_EQ(secure().GetInt("unlockedZoneIngredients_3_4", 0), 1);

    PrefIntArray equipped("chefsEquipped", MT::UploadChanges, 0, 10, false);
    equipped.prefix = "whatever";
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(equipped[i].StorageName(), "chefsEquipped_" + std::to_string(i));
        EXPECT_EQ(equipped[i].merge, MT::UploadChanges);
    }
    EXPECT_EQ(equipped.merge, MT::Greater) << "a composite's own rule stays Greater";
    EXPECT_THROW(equipped[10], std::out_of_range);
}

// The value entry carries the group prefix, "aprogress", but the marker uses the bare key,
// "progress_mod". One change therefore makes the value of the same key in the other group look
// changed as well.
TEST_F(PrefGroups, EqualKeysInDifferentGroupsShareOneDirtyMarker) {
    PrefParent a("a"), b("b");
    PrefInt* progressA = a.Register(std::make_unique<PrefInt>("progress", MT::Greater, 0, false));
    PrefInt* progressB = b.Register(std::make_unique<PrefInt>("progress", MT::Greater, 0, false));
    progressA->SetValue(5, false);
    EXPECT_EQ(Marker("progress"), 1);
    EXPECT_EQ(secure().GetInt("aprogress", 0), 5);
    EXPECT_FALSE(secure().HasKey("bprogress"));
    EXPECT_TRUE(progressB->GetDirty()) << "b reads the marker a wrote";
    EXPECT_TRUE(b.GetDirtyLight());
}

TEST_F(PrefGroups, UploadPathsAndAtomicGroups) {
    // The last argument makes a group atomic: one changed child sends all of them, which is why
    // the unchanged "name" is uploaded beside "on". In the other group only the changed x and
    // arr_1 are sent.
    PrefParent plainGroup("g", false, "", false), atomicGroup("t", false, "", true);
    PrefInt* dirty = plainGroup.Register(std::make_unique<PrefInt>("x", MT::Greater, 0, false));
    plainGroup.Register(std::make_unique<PrefInt>("y", MT::Greater, 0, false));
    PrefBool* flag = atomicGroup.Register(std::make_unique<PrefBool>("on", MT::Greater, false, false));
    atomicGroup.Register(std::make_unique<PrefString>("name", MT::Greater, "cat", false));
    auto* list = plainGroup.Register(std::make_unique<PrefBoolArray>("arr", MT::Greater, false, 2, false));
    dirty->SetValue(3, false);
    flag->SetValue(true, false);
    (*list)[1].SetValue(true, false);

    SaveValue updater = SaveValue::object();
    plainGroup.UploadReq(updater, "root/", false);
    atomicGroup.UploadReq(updater, "", false);
    // Upload paths join the keys with slashes and include the array's own key, unlike the storage
    // names, which have no separators.
    const SaveValue expected = {
        {"root/g/x", 3}, {"root/g/arr/arr_1", true}, {"t/on", true}, {"t/name", "cat"}};
    EXPECT_EQ(updater, expected);

    SaveValue forced = SaveValue::object();
    plainGroup.UploadReq(forced, "", true);
    // Forcing sends unchanged values too: x, y, arr_0 and arr_1.
    EXPECT_EQ(forced.size(), 4u);
}

TEST_F(PrefGroups, CompositeMergeSumsChildrenAndMarksAbsentOnesDirty) {
    PrefParent group("grp");
    PrefInt* x = group.Register(std::make_unique<PrefInt>("x", MT::Server, 0, false));
    auto* arr = group.Register(std::make_unique<PrefIntArray>("arr", MT::Server, 0, 2, false));
    PrefInt* absent = group.Register(std::make_unique<PrefInt>("absent", MT::Server, 0, false));

    const SaveValue copy = {{"x", 4}, {"arr", {{"arr_0", 7}}}};
    // Four leaves add 2 each: x and arr_0, which the copy holds, and absent and arr_1, which it
    // lacks. The array returns the sum of its own two.
    EXPECT_EQ(group.Merge(copy, SS::Server, false), 2 + 2 + (2 + 2));
    EXPECT_EQ(x->content(), 4);
    EXPECT_EQ((*arr)[0].content(), 7);
    EXPECT_TRUE((*arr)[1].GetDirty());
    EXPECT_TRUE(absent->GetDirty());
    // The marker of an absent child is already written by Merge, before the Save() below.
    EXPECT_EQ(Marker("absent"), 1);
    group.Save();
    EXPECT_EQ(secure().GetInt("grpx", 0), 4);
    EXPECT_EQ(secure().GetInt("arr_0", 0), 7);

    // A string stands where an int is expected. Merge throws, and x keeps 4 although its own
    // entry, 9, is valid.
    const SaveValue bad = {{"x", 9}, {"arr", {{"arr_1", "nine"}}}};
    EXPECT_THROW(group.Merge(bad, SS::Server, false), std::invalid_argument);
    EXPECT_EQ(x->content(), 4) << "a bad entry deep down leaves its siblings alone";
    // A group accepts only an object, so a bare number is refused.
    EXPECT_THROW(group.Merge(5, SS::Server, false), std::invalid_argument);
}

TEST_F(PrefGroups, ArraysFoldIncrementalElementsAfterAnUpload) {
    PrefIntArray served("chefProgression", MT::Incremental, 0, 2, false);
    served[1].SetValue(8, false);
    served.Uploaded();
    EXPECT_EQ(secure().GetInt("base_chefProgression_1", 0), 8);
    EXPECT_EQ(secure().GetInt("chefProgression_1", 99), 0);
    // Uploaded() has moved the 8 into the base, so the server's 8 replaces it and 8 + 0 remains.
    // With the local part still in place the sum would be 16.
    served.Merge(SaveValue{{"chefProgression_1", 8}}, SS::Same, false);
    EXPECT_EQ(served[1].content(), 8) << "an uploaded count is not counted twice";
}

TEST(PrefDump, TextFormats) {
    EXPECT_EQ(PrefStorage<float>::Text(0.85f), "0.85000");
    EXPECT_EQ(PrefStorage<float>::Text(-2.0f), "-2.00000");
    // Floats have five decimals and are rounded, not cut: 3.141596 becomes 3.14160.
    EXPECT_EQ(PrefStorage<float>::Text(3.141596f), "3.14160");
    EXPECT_EQ(PrefStorage<int64_t>::Text(-5000000000), "-5000000000");
    EXPECT_EQ(PrefStorage<bool>::Text(true), "1");
    // A space becomes a plus sign; other special characters become upper-case hex for each UTF-8
    // byte, so é takes two groups.
    EXPECT_EQ(PrefStorage<std::optional<std::string>>::Text("a b&c/é"), "a+b%26c%2F%C3%A9");
}

TEST(PrefDump, EscapingRoundTrips) {
    for (const char* text :
         {"", "plain-text_1.0~", "100% sure", "a+b=c&d", "tab\tline\n", "日本語", "%zz%4", "%"})
        EXPECT_EQ(UrlUnescape(UrlEscape(text)), text) << text;
    EXPECT_EQ(UrlUnescape("%e2%82%ac"), "€");
    // A percent sign without two hex digits after it is kept as it stands; the lower-case digits
    // above are accepted.
    EXPECT_EQ(UrlUnescape("50%"), "50%");
}

TEST_F(PrefValues, ToSaveStringOfEveryKind) {
    PrefInt i("i", MT::Greater, -3, false);
    PrefLong l("l", MT::Greater, 5000000000, false);
    PrefFloat f("f", MT::Greater, 0.85f, false);
    PrefBool b("b", MT::Greater, true, false);
    PrefString s("s", MT::Greater, "x y", false);
    PrefIntArray a("a", MT::Greater, 2, 2, false);
    PrefParent p("p");
    p.Register(std::make_unique<PrefInt>("child", MT::Greater, 1, false));
    EXPECT_EQ(i.ToSaveString(), "i\n-3\n");
    EXPECT_EQ(l.ToSaveString(), "l\n5000000000\n");
    EXPECT_EQ(f.ToSaveString(), "f\n0.85000\n");
    EXPECT_EQ(b.ToSaveString(), "b\n1\n");
    EXPECT_EQ(s.ToSaveString(), "s\nx+y\n");
    // The first 2 is the length; the other two are the elements' default values.
    EXPECT_EQ(a.ToSaveString(), "a\n2\na_0\n2\na_1\n2\n");
    // A group writes its key alone, without its children and without a line end.
    EXPECT_EQ(p.ToSaveString(), "p");

    // The base of 10 and a local part of 2 make the visible 12.
    secure().SetInt("base_inc", 10);
    PrefInt inc("inc", MT::Incremental, 0, false);
    inc.SetValue(12, false);
    EXPECT_EQ(inc.ToSaveString(), "inc\n12\n") << "the visible value";
}

}  // namespace
