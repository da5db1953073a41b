/*
 * Exercises Pref::Merge, which settles a local value against one from the server according to the
 * pref's rule, the sync state and the dirty flag. Numbers and bools run through one table: each
 * row builds a pref, sets a local value, merges, checks content, store and flag, then saves and
 * checks the store again. Strings, the override argument and values of the wrong type have tests
 * of their own. The point to keep in mind is that a merged value may sit in memory only, with the
 * store still holding the old one until Save.
 */
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "StoreFixture.h"
#include "persistence/PrefBool.h"
#include "persistence/PrefInt.h"
#include "persistence/PrefNumber.h"
#include "persistence/PrefString.h"

namespace {

using MT = Pref::MergeType;
using SS = SyncState;
// No stored key at all, which is different from a stored 0: the Local rule takes the server's
// value only in the first case.
constexpr std::optional<double> kNothing;

enum class Kind { Int, Long, Float, Bool };
// Held: in memory until Save. AtOnce: in the store right after the merge. Kept: unchanged.
enum class Effect { Held, AtOnce, Kept };

// One merge with its expected outcome. In the first row a stored, dirty 5 meets a server value of
// 9 under Greater: the content becomes 9, the store keeps 5 until Save, and the flag is cleared.
struct MergeRow {
    const char* what;
    Kind kind;
    MT rule;
    SS state;
    std::optional<double> local;  // stored local value before the merge; none: nothing stored
    bool localDirty;              // dirty flag before the merge (with a local value)
    // Keeps the type of its literal, which Merge checks: 2 arrives as an integer, 0.75 as a
    // floating-point number and true as a bool.
    SaveValue server;
    double expect;
    Effect effect;
    bool dirty;  // dirty flag after the merge
};

// One pref of any leaf kind, driven through doubles.
struct Subject {
    // Owns the pref. The functions below hold a plain pointer to it, which survives moving the
    // Subject but not its destruction.
    std::unique_ptr<Pref> pref;
    std::function<void(double)> set;
    std::function<double()> content;
    // Reads the store and not the pref, so a value held only in memory does not show up here.
    std::function<std::optional<double>()> stored;
};

// Builds the pref for a kind and wraps its typed calls so that the test loop can treat all kinds
// alike through doubles. A new pref has a default of zero or false.
Subject Make(Kind kind, const std::string& key, MT rule) {
    auto& store = Pref::Store();
    auto stored = [&store, key](auto read) -> std::optional<double> {
        // The getters return a fallback for a missing key, so without this check an absent value
        // would look like a stored 0.
        if (!store.HasKey(key)) return std::nullopt;
        return read();
    };
    switch (kind) {
        case Kind::Int: {
            auto p = std::make_unique<PrefInt>(key, rule, 0, false);
            // Taken before the move below, which leaves p empty.
            auto* r = p.get();
            return {std::move(p), [r](double v) { r->SetValue(int32_t(v), false); },
                    [r] { return double(r->content()); },
                    [=, &store] { return stored([&] { return double(store.GetInt(key, 0)); }); }};
        }
        case Kind::Long: {
            auto p = std::make_unique<PrefLong>(key, rule, 0, false);
            auto* r = p.get();
            return {std::move(p), [r](double v) { r->SetValue(int64_t(v), false); },
                    [r] { return double(r->content()); },
                    [=, &store] { return stored([&] { return double(store.GetLong(key, 0)); }); }};
        }
        case Kind::Float: {
            auto p = std::make_unique<PrefFloat>(key, rule, 0.0f, false);
            auto* r = p.get();
            return {std::move(p), [r](double v) { r->SetValue(float(v), false); },
                    [r] { return double(r->content()); },
                    [=, &store] { return stored([&] { return double(store.GetFloat(key, 0)); }); }};
        }
        // A bool is stored as an int, so it is read back with GetInt and compared as 1 or 0.
        case Kind::Bool: {
            auto p = std::make_unique<PrefBool>(key, rule, false, false);
            auto* r = p.get();
            return {std::move(p), [r](double v) { r->SetValue(v != 0, false); },
                    [r] { return r->content() ? 1.0 : 0.0; },
                    [=, &store] { return stored([&] { return double(store.GetInt(key, 0)); }); }};
        }
    }
    // Reached only by a value outside the four kinds; the Subject is then empty and its functions
    // cannot be called.
    return {};
}

// In the names, c is the local content and v the server's value. SpecialUnlock keeps c when either
// side is 0 or only v is negative, and otherwise takes v: -1 against 2 gives 2. BoatLower prefers
// the side that is not negative and takes the lower when signs agree, so 5 and 3 give 3, -2 and -5
// give -5. Tutorial turns a negative v into -1, else takes the larger. AbosuleGreater compares
// magnitudes, with ties going to the server. Kinds differ: a long under Tutorial or a float under
// Lower keeps its local value.
const MergeRow kRows[] = {
    // PrefInt, every rule
    {"int greater takes v", Kind::Int, MT::Greater, SS::Server, 5, true, 9, 9, Effect::Held, false},
    {"int greater keeps higher c", Kind::Int, MT::Greater, SS::Local, 9, true, 5, 9, Effect::Kept, true},
    {"int local without key", Kind::Int, MT::Local, SS::Server, kNothing, false, 7, 7, Effect::Held, false},
    {"int local with key", Kind::Int, MT::Local, SS::Server, 3, true, 7, 3, Effect::Kept, true},
    {"int lower", Kind::Int, MT::Lower, SS::Same, 5, true, 2, 2, Effect::Held, false},
    {"int special both negative", Kind::Int, MT::SpecialUnlock, SS::Server, -3, true, -5, -5, Effect::AtOnce,
     false},
    {"int special both unlocked", Kind::Int, MT::SpecialUnlock, SS::Server, 2, true, 4, 4, Effect::AtOnce,
     false},
    {"int special v locked", Kind::Int, MT::SpecialUnlock, SS::Server, 3, true, -1, 3, Effect::Kept, true},
    {"int special c locked", Kind::Int, MT::SpecialUnlock, SS::Server, -1, true, 2, 2, Effect::AtOnce, false},
    {"int special c zero", Kind::Int, MT::SpecialUnlock, SS::Server, kNothing, false, 5, 0, Effect::Kept,
     true},
    {"int special v zero", Kind::Int, MT::SpecialUnlock, SS::Server, 4, true, 0, 4, Effect::Kept, true},
    {"int server", Kind::Int, MT::Server, SS::Local, 5, true, 2, 2, Effect::Held, false},
    {"int upload changes dirty", Kind::Int, MT::UploadChanges, SS::Server, 5, true, 2, 5, Effect::Kept, true},
    {"int upload changes clean", Kind::Int, MT::UploadChanges, SS::Server, 5, false, 2, 2, Effect::Held,
     false},
    {"int boat v negative", Kind::Int, MT::BoatLower, SS::Server, 3, true, -1, 3, Effect::Kept, true},
    {"int boat c negative", Kind::Int, MT::BoatLower, SS::Server, -2, true, 4, 4, Effect::AtOnce, false},
    {"int boat both positive", Kind::Int, MT::BoatLower, SS::Server, 5, true, 3, 3, Effect::Held, false},
    {"int boat both negative", Kind::Int, MT::BoatLower, SS::Server, -2, true, -5, -5, Effect::Held, false},
    {"int tutorial negative", Kind::Int, MT::Tutorial, SS::Server, 3, true, -2, -1, Effect::AtOnce, true},
    {"int tutorial max", Kind::Int, MT::Tutorial, SS::Server, 3, true, 7, 7, Effect::Held, false},
    {"int priority server state", Kind::Int, MT::PriorityServer, SS::Server, 3, true, 8, 8, Effect::Held,
     false},
    {"int priority local state", Kind::Int, MT::PriorityServer, SS::Local, 3, true, 8, 3, Effect::Kept, true},
    {"int priority same equal", Kind::Int, MT::PriorityServer, SS::Same, 8, true, 8, 8, Effect::Kept, false},
    {"int abs greater keeps", Kind::Int, MT::AbosuleGreater, SS::Server, -9, true, 4, -9, Effect::Kept, true},
    {"int abs greater takes", Kind::Int, MT::AbosuleGreater, SS::Server, 3, true, -4, -4, Effect::Held,
     false},
    {"int abs greater tie", Kind::Int, MT::AbosuleGreater, SS::Server, 4, true, -4, -4, Effect::Held, false},
    {"int takes low 32 bits", Kind::Int, MT::Server, SS::Server, 1, true, (int64_t(1) << 32) + 6, 6,
     Effect::Held, false},
    // PrefLong
    {"long greater", Kind::Long, MT::Greater, SS::Server, 5, true, int64_t(5000000000), 5e9, Effect::Held,
     false},
    {"long local without key", Kind::Long, MT::Local, SS::Server, kNothing, false, 7, 7, Effect::Held, false},
    {"long lower", Kind::Long, MT::Lower, SS::Server, 5, true, 2, 2, Effect::Held, false},
    {"long server", Kind::Long, MT::Server, SS::Local, 5, true, 2, 2, Effect::Held, false},
    {"long upload changes clean", Kind::Long, MT::UploadChanges, SS::Server, 5, false, 2, 2, Effect::Held,
     false},
    {"long boat v negative", Kind::Long, MT::BoatLower, SS::Server, 3, true, -1, 3, Effect::Kept, true},
    {"long boat c negative", Kind::Long, MT::BoatLower, SS::Server, -2, true, 4, 4, Effect::AtOnce, false},
    {"long boat same sign", Kind::Long, MT::BoatLower, SS::Server, 5, true, 3, 3, Effect::Held, false},
    {"long tutorial unchanged", Kind::Long, MT::Tutorial, SS::Server, 3, true, 7, 3, Effect::Kept, true},
    // PrefFloat
    {"float greater", Kind::Float, MT::Greater, SS::Server, 0.5, true, 0.75, 0.75, Effect::Held, false},
    {"float takes an integer", Kind::Float, MT::Greater, SS::Server, 0.5, true, 2, 2, Effect::Held, false},
    {"float local with key", Kind::Float, MT::Local, SS::Server, 0.5, true, 0.75, 0.5, Effect::Kept, true},
    {"float server", Kind::Float, MT::Server, SS::Server, 0.5, true, 0.25, 0.25, Effect::Held, false},
    {"float upload changes dirty", Kind::Float, MT::UploadChanges, SS::Server, 0.5, true, 0.25, 0.5,
     Effect::Kept, true},
    {"float lower unchanged", Kind::Float, MT::Lower, SS::Server, 0.5, true, 0.25, 0.5, Effect::Kept, true},
    // PrefBool
    {"bool greater or", Kind::Bool, MT::Greater, SS::Server, kNothing, false, true, 1, Effect::Held, false},
    {"bool greater keeps true", Kind::Bool, MT::Greater, SS::Server, 1, true, false, 1, Effect::Kept, true},
    {"bool lower and", Kind::Bool, MT::Lower, SS::Server, 1, true, false, 0, Effect::Held, false},
    {"bool local with key", Kind::Bool, MT::Local, SS::Server, 1, true, false, 1, Effect::Kept, true},
    {"bool local without key", Kind::Bool, MT::Local, SS::Server, kNothing, false, true, 1, Effect::Held,
     false},
    {"bool server", Kind::Bool, MT::Server, SS::Same, 1, true, false, 0, Effect::Held, false},
    {"bool upload changes unchanged", Kind::Bool, MT::UploadChanges, SS::Server, 1, false, false, 1,
     Effect::Kept, true},
};

class PrefMerge : public StoreFixture {};

// Runs each row through the same sequence: prepare, merge, check, save, check. The order matters,
// since the first check must see the store before Save writes to it.
TEST_F(PrefMerge, EveryRuleOfTheTable) {
    int n = 0;
    for (const MergeRow& row : kRows) {
        SCOPED_TRACE(row.what);
        // All rows share one store within this test, so each needs its own key, or it would find
        // the value of an earlier row.
        const std::string key = "m" + std::to_string(n++);
        Subject s = Make(row.kind, key, row.rule);
        // Without a local value nothing is written, so the pref stays at its default and the key
        // stays absent.
        if (row.local) {
            s.set(*row.local);
            // SetValue leaves the pref dirty, so a row that starts clean has to clear the flag
            // itself.
            if (!row.localDirty) s.pref->SetDirty(false, false);
        }
        // Taken after the local value is set, since that is the state the merge finds.
        const auto before = s.stored();

        // The result is 2 for each row, whether the server's value was taken or not.
        EXPECT_EQ(s.pref->Merge(row.server, row.state, false), 2);

        EXPECT_EQ(s.content(), row.expect);
        // Held and Kept look the same in the store at this point; the check after Save tells them
        // apart.
        switch (row.effect) {
            case Effect::Held:
                EXPECT_EQ(s.stored(), before) << "held values wait for Save";
                break;
            case Effect::AtOnce:
                EXPECT_EQ(s.stored(), row.expect);
                break;
            case Effect::Kept:
                EXPECT_EQ(s.stored(), before);
                break;
        }
        // A local value that wins ends up dirty even if it was clean before, as under
        // UploadChanges for a bool. The exception is PriorityServer with state Same and equal
        // values, which ends clean. A value taken from the server is clean, except for Tutorial's
        // -1.
        EXPECT_EQ(s.pref->GetDirty(), row.dirty);
        EXPECT_EQ(Marker(key), row.dirty ? 1 : 0) << "the merge writes the dirty marker at once";

        s.pref->Save();
        // Save writes a held value, but must not create a key for a kept one: "int special c zero"
        // had nothing stored and still has nothing.
        EXPECT_EQ(s.stored(), row.effect == Effect::Kept ? before : std::optional<double>(row.expect));
    }
}

TEST_F(PrefMerge, OverrideTakesTheServerValueWhateverTheRule) {
    PrefInt local("localInt", MT::Local, 0, false);
    local.SetValue(3, false);
    // Both the rule and the state would keep 3 here; the last argument overrules them and also
    // clears the flag.
    local.Merge(8, SS::Local, true);
    EXPECT_EQ(local.content(), 8);
    EXPECT_FALSE(local.GetDirty());

    PrefString text("localText", MT::Local, "mine", false);
    text.SetValue("changed", false);
    text.Merge("a+b%26c", SS::Local, true);
    // The server's text is URL-escaped: a plus becomes a space and %26 an ampersand.
    EXPECT_EQ(text.content(), "a b&c");
}

TEST_F(PrefMerge, StringsTakeTheUnescapedValueUnlessLocalAndEndClean) {
    PrefString server("name", MT::Server, std::nullopt, false);
    server.SetValue("old", false);
    // %C3%A9 holds the two UTF-8 bytes of one é, so unescaping works on bytes. The rule decides
    // here, not the state, which is Local.
    server.Merge("caf%C3%A9+au+lait", SS::Local, false);
    EXPECT_EQ(server.content(), "café au lait");
    EXPECT_FALSE(server.GetDirty());
    // As with held numbers, the store has the old text until Save.
    EXPECT_EQ(secure().GetString("name", "missing"), "old");
    server.Save();
    EXPECT_EQ(secure().GetString("name", "missing"), "café au lait");

    PrefString local("nick", MT::Local, "me", false);
    local.SetValue("changed", false);
    local.Merge("theirs", SS::Server, false);
    EXPECT_EQ(local.content(), "changed");
    // Unlike the numeric kinds, where a local value that wins stays dirty.
    EXPECT_FALSE(local.GetDirty()) << "a string merge always clears the flag";
}

// Types are matched strictly, with no conversion even where the value would fit: 1 is no bool and
// 2.0 no int. The table shows the one leniency, a float that accepts an integer.
TEST_F(PrefMerge, WrongTypesAreRejectedBeforeAnythingChanges) {
    PrefBool flag("flag", MT::Server, false, false);
    PrefLong day("day", MT::Server, 5, false);
    PrefInt coins("coins", MT::Server, 0, false);
    PrefString text("text", MT::Server, "t", false);
    // Gives the pref a value and a dirty flag that a rejected merge could spoil; both are checked
    // after the throws.
    coins.SetValue(4, false);
    EXPECT_THROW(flag.Merge(1, SS::Server, false), std::invalid_argument);
    EXPECT_THROW(day.Merge(0.5, SS::Server, false), std::invalid_argument);
    EXPECT_THROW(coins.Merge("5", SS::Server, false), std::invalid_argument);
    // Overriding skips the rule but not the type check.
    EXPECT_THROW(coins.Merge(2.0, SS::Server, true), std::invalid_argument);
    EXPECT_THROW(text.Merge(5, SS::Server, false), std::invalid_argument);
    EXPECT_EQ(coins.content(), 4);
    EXPECT_TRUE(coins.GetDirty());
    EXPECT_FALSE(secure().HasKey("flag"));
    // Neither the default of 5 nor the rejected value was written.
    EXPECT_FALSE(secure().HasKey("day"));
}

}  // namespace
