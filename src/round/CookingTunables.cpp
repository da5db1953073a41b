/*
 * Creates each tuning value on first use and makes it reachable by its storage key. For every
 * tunable a macro writes a getter, which builds the persistent value once and then returns its
 * content, and a static ReaderEntry, which puts a call to that getter into one table at program
 * start. Tunable finds the key in that table, runs the getter so that the value exists, and
 * returns the pointer the getter left in made_.
 */
#include "round/CookingTunables.h"

#include <map>

namespace {
using M = Pref::MergeType;

// Each tunable's storage key and how to read it (which creates its stored value).
using Reader = void (*)(CookingTunables&);
// The map is a local static so that the first ReaderEntry to ask for it builds it, whatever order
// static objects are constructed in.
std::map<std::string, Reader>& Readers() {
    static std::map<std::string, Reader> readers;
    return readers;
}
// Used for its constructor alone: defining a static object of this type registers a key.
struct ReaderEntry {
    ReaderEntry(const char* key, Reader read) { Readers().emplace(key, read); }
};
}  // namespace

// The key argument names the member, the stored value (through #key) and the entry object.
// Renaming the member therefore changes the storage key, and values saved under the old one are no
// longer read. For example, secondsExtra_p with 0.5f gives a getter that returns 0.5 until the
// store holds something else.
#define TUNABLE_F(name, key, merge, def)                                          \
    float CookingTunables::name() {                                               \
        if (!key.p) {                                                             \
            key.p = std::make_unique<PrefFloat>(#key, merge, def, true);          \
            made_[#key] = key.p.get();                                            \
        }                                                                         \
        return key.p->content();                                                  \
    }                                                                             \
    static const ReaderEntry key##Reader{#key, [](CookingTunables& t) { t.name(); }};
// The same for whole numbers, with the merge type fixed to M::Greater.
#define TUNABLE_I(name, key, def)                                                 \
    int32_t CookingTunables::name() {                                             \
        if (!key.p) {                                                             \
            key.p = std::make_unique<PrefInt>(#key, M::Greater, def, true);       \
            made_[#key] = key.p.get();                                            \
        }                                                                         \
        return key.p->content();                                                  \
    }                                                                             \
    static const ReaderEntry key##Reader{#key, [](CookingTunables& t) { t.name(); }};

Pref* CookingTunables::Tunable(const std::string& storageKey) {
    auto reader = Readers().find(storageKey);
    if (reader == Readers().end()) return nullptr;
    // Run for its side effect: the first call fills made_, so the at() below finds the key.
    reader->second(*this);
    // The pointer is borrowed. The unique_ptr in the matching member owns the value, so it lasts
    // as long as this object.
    return made_.at(storageKey);
}

TUNABLE_F(orderBaseTime, orderBaseTime_p, M::Greater, 0.85f)
TUNABLE_F(secondsIngredient, secondsIngredient_p, M::Greater, 0.35f)
TUNABLE_F(shakeBaseTime, shakeBaseTime_p, M::Greater, 0.35f)
TUNABLE_F(secondsTopping, secondsToppingk_p, M::Greater, 0.35f)
TUNABLE_F(secondsExtra, secondsExtra_p, M::Greater, 0.5f)
TUNABLE_F(easyOrderBaseProbability, easyOrderBaseProbability_p, M::Greater, 0.25f)
TUNABLE_F(easyOrderAddedProbability, easyOrderAddedProbability_p, M::Greater, 0.15f)
TUNABLE_F(normalOrderMinBaseIngredients, normalOrderMinBaseIngredients_p, M::Greater, 3.f)
TUNABLE_F(normalOrderMinAddedIngredients, normalOrderMinAddedIngredients_p, M::Greater, 0.7f)
TUNABLE_F(normalOrderMaxBaseIngredients, normalOrderMaxBaseIngredients_p, M::Greater, 5.f)
TUNABLE_F(normalOrderMaxAddedIngredients, normalOrderMaxAddedIngredients_p, M::Greater, 0.65f)
TUNABLE_I(easyOrderMinIngredients, easyOrderMinIngredients_p, 1)
TUNABLE_I(easyOrderMaxIngredients, easyOrderMaxIngredients_p, 6)
TUNABLE_I(minIngredients, minIngredients_p, 1)
TUNABLE_I(maxIngredients, maxIngredients_p, 15)
TUNABLE_I(burguerMaxIngredients, burguerMaxIngredients_p, 8)
TUNABLE_F(secondsMilk, secondsMilk_p, M::Greater, 0.5f)
TUNABLE_F(secondsMix, secondsMix_p, M::Greater, 0.5f)
TUNABLE_F(noobExtraTimeMax, noobExtraTimeMax_p, M::Greater, 5.f)
TUNABLE_F(noobExtraTimeMin, noobExtraTimeMin_p, M::Greater, 2.f)
TUNABLE_I(noobRoundsToMin, noobRoundsToMin_p, 20)
TUNABLE_F(penalizationSeconds, penalizationSeconds_p, M::Greater, 0.f)
TUNABLE_I(onFireTaps, onFireTaps_p, 20)
TUNABLE_F(onFireTimeLeftPercent, onFireTimeLeftPercent_p, M::Greater, 0.4f)
TUNABLE_I(onFireOrders, onFireOrders_p, 3)
TUNABLE_I(maxIngredientsSubstractedForLockedIng, maxIngredientsSubstractedForLockedIng_p, 0)
TUNABLE_F(extraOrderTimePerBurguerUnlockedIngredient, extraOrderTimePerBurguerUnlockedIngredient_p,
          M::Greater, 0.05f)
TUNABLE_F(extraCoinsPerUnlockedIngredient, extraCoinsPerUnlockedIngredient_p, M::Greater, 0.1f)
TUNABLE_F(extraTimePercent, extraTimePercent_p, M::Greater, 0.f)
TUNABLE_F(multiplier75, multiplier75_p, M::Greater, 1.f)
TUNABLE_F(multiplier50, multiplier50_p, M::Greater, 1.f)
TUNABLE_F(multiplier25, multiplier25_p, M::Greater, 1.f)
TUNABLE_F(multiplier0, multiplier0_p, M::Greater, 1.f)
TUNABLE_I(basePrize, basePrize_p, 0)
TUNABLE_F(addedPrize, addedPrize_p, M::Greater, 1.f)
TUNABLE_F(onFireMultiplier, onFireMultiplier_p, M::Greater, 2.f)
TUNABLE_I(gameTime0, gameTime0_p, 60)
TUNABLE_F(angryClientPercent, angryClientPercent_p, M::Local, angryClientPercentDefault)
