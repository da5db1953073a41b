#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "persistence/PrefInt.h"
#include "persistence/PrefNumber.h"

// The round's tuning numbers. Each getter creates its persistent value on first read (key =
// field name + "_p", preloaded) and returns what the store holds, else the default; nothing
// in the game writes them.
class CookingTunables {
  public:
    float orderBaseTime();
    float secondsIngredient();
    float shakeBaseTime();
    float secondsTopping();  // stored as "secondsToppingk_p"
    float secondsExtra();
    float easyOrderBaseProbability();
    float easyOrderAddedProbability();
    float normalOrderMinBaseIngredients();
    float normalOrderMinAddedIngredients();
    float normalOrderMaxBaseIngredients();
    float normalOrderMaxAddedIngredients();
    int32_t easyOrderMinIngredients();
    int32_t easyOrderMaxIngredients();
    int32_t minIngredients();
    int32_t maxIngredients();
    int32_t burguerMaxIngredients();
    float secondsMilk();
    float secondsMix();
    float noobExtraTimeMax();
    float noobExtraTimeMin();
    int32_t noobRoundsToMin();
    float penalizationSeconds();
    int32_t onFireTaps();
    float onFireTimeLeftPercent();
    int32_t onFireOrders();
    int32_t maxIngredientsSubstractedForLockedIng();
    float extraOrderTimePerBurguerUnlockedIngredient();
    float extraCoinsPerUnlockedIngredient();
    float extraTimePercent();
    float multiplier75();
    float multiplier50();
    float multiplier25();
    float multiplier0();
    int32_t basePrize();
    float addedPrize();
    float onFireMultiplier();
    int32_t gameTime0();
    float angryClientPercent();
    // What angryClientPercent() reads while nothing is stored.
    static constexpr float angryClientPercentDefault = 0.25f;

    // The stored value of a tunable by its storage key ("orderBaseTime_p"), created on first
    // ask; null for a name that is no tunable. The harness sets tunables through it.
    Pref* Tunable(const std::string& storageKey);

  private:
    std::unordered_map<std::string, Pref*> made_;  // the tunables read so far, by storage key
    struct F {
        std::unique_ptr<PrefFloat> p;
    };
    struct I {
        std::unique_ptr<PrefInt> p;
    };
    F orderBaseTime_p, secondsIngredient_p, shakeBaseTime_p, secondsToppingk_p, secondsExtra_p,
        easyOrderBaseProbability_p, easyOrderAddedProbability_p, normalOrderMinBaseIngredients_p,
        normalOrderMinAddedIngredients_p, normalOrderMaxBaseIngredients_p, normalOrderMaxAddedIngredients_p,
        secondsMilk_p, secondsMix_p, noobExtraTimeMax_p, noobExtraTimeMin_p, penalizationSeconds_p,
        onFireTimeLeftPercent_p, extraOrderTimePerBurguerUnlockedIngredient_p,
        extraCoinsPerUnlockedIngredient_p, extraTimePercent_p, multiplier75_p, multiplier50_p, multiplier25_p,
        multiplier0_p, addedPrize_p, onFireMultiplier_p, angryClientPercent_p;
    I easyOrderMinIngredients_p, easyOrderMaxIngredients_p, minIngredients_p, maxIngredients_p,
        burguerMaxIngredients_p, noobRoundsToMin_p, onFireTaps_p, onFireOrders_p,
        maxIngredientsSubstractedForLockedIng_p, basePrize_p, gameTime0_p;
};
