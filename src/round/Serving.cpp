// Serving: the button handlers, the streak, on fire, order completion and the prize.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Image.h"
#include "audio/SoundEvents.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "persistence/GeneralStats.h"
#include "round/Cooking.h"
#include "round/RoundFormat.h"
#include "round/IngameCoinsController.h"
#include "round/RoundEvents.h"
#include "round/ScenarioContoller.h"
#include "round/Shake.h"
#include "round/ShakeAdditionController.h"

using RoundFormat::Num;

// The done marks show exactly these states.
bool Cooking::BurgerDone() const {
    // An empty sequence is never done. With three ingredients the burger is done at index 3, one
    // past the last.
    return !actualOrder->burguerSequence.empty() &&
           burguerSequenceIndex >= static_cast<int32_t>(actualOrder->burguerSequence.size());
}

// Slots the order leaves unused hold -1 on both sides and so compare equal. An order without
// colours returns false here, whereas CheckEnd lets its matching -1 pairs pass.
bool Cooking::ShakeDone() const {
    const Order& o = *actualOrder;
    if (!o.HasShake()) return false;
    for (int s = 0; s < 4; ++s)
        if (o.Color(s) != o.ColorDone(s)) return false;
    return o.siropeDone == o.siropeAdded && o.toppingDone == o.toppingAdded;
}

// While a lesson sequence is loaded, a tap must spell out the current step: word "Color" with
// index 2 matches "Color2". Any other tap returns before the step advances and costs nothing. Once
// the index is past the last step, all taps are refused for as long as the sequence stays loaded.
bool Cooking::TutorialGate(const std::string& word, int32_t index) {
    if (!tutorialSequence.empty()) {
        if (tutorialSequenceIndex < 0 ||
            tutorialSequenceIndex >= static_cast<int32_t>(tutorialSequence.size()) ||
            tutorialSequence[static_cast<size_t>(tutorialSequenceIndex)] != word + std::to_string(index))
            return false;
        ++tutorialSequenceIndex;
        RefreshVeil();
    }
    // CheckEnd starts this timer when an order completes, so taps are refused until it has dropped
    // below zero again.
    return orderDelayTimer < 0;
}

void Cooking::Penalty() {
    // There is no floor at zero here, and the log line below reports the time after the deduction.
    gameTime -= penalizationSeconds();
    Log("tiempoDejuegoRestante(" + Num(gameTime) + ") : total - penalizacion(" + Num(penalizationSeconds()) +
        ")");
}

// A handler lists the steps in the order it has always run them: the debug log, the platform log
// and the sound events record that order.
void Cooking::WrongTap(std::initializer_list<MissStep> steps, void (Cooking::*discard)()) {
    for (MissStep step : steps) {
        switch (step) {
            case MissStep::Streak:
                Tap(false);
                Sound(SoundEvents::miss);
                break;
            case MissStep::Penalty:
                Penalty();
                break;
            case MissStep::Discard:
                // A step list containing Discard must come with a method to call. The steps before
                // it in the list have already taken effect when this throws.
                if (!discard)
                    throw std::logic_error("a wrong tap's discard step names nothing to throw away");
                (this->*discard)();
                break;
        }
    }
}

// Starts the burger over. From the second correct tap on, ChooseIngredient lowers up to four
// display targets by burguerMovement, so the targets have to return to their original positions
// together with the index, or the display would no longer match the next ingredient wanted.
void Cooking::ThrowAwayBurger() {
    burguerSequenceIndex = 0;
    ClearCounterBurger();
    for (auto& item : spawnedIngredients) item.targetPos = item.originalPos;
}

void Cooking::ChooseIngredient(int32_t index) {
    // The gate runs before the range test; an index outside 0 to 8 is then dropped without a
    // penalty.
    if (!TutorialGate("ChooseIngredient", index) || index < 0 || index > 8) return;
    Order& o = *actualOrder;
    const int32_t length = static_cast<int32_t>(o.burguerSequence.size());
    const bool done = BurgerDone();
    // BurgerDone is also false for an empty sequence, so the length test is what keeps the lookup
    // in range in that case.
    if (!done && length > 0 && index == o.burguerSequence[static_cast<size_t>(burguerSequenceIndex)]) {
        AddCounterIngredient(index);
        ++burguerSequenceIndex;
        burguerAnimTimer = ingredientAnimTime;
        Tap(true);
        Sound(SoundEvents::ingredient);
        // The order display scrolls down under the next items to build.
        if (burguerSequenceIndex > 1 && burguerSequenceIndex <= length)
            for (int32_t p = burguerSequenceIndex - 1; p < burguerSequenceIndex + 3 && p < length &&
                                                       p < static_cast<int32_t>(spawnedIngredients.size());
                 ++p)
                spawnedIngredients[static_cast<size_t>(p)].targetPos.y -= burguerMovement;
        if (burguerSequenceIndex == length) {
            if (burguerCheck) burguerCheck->SetActive(true);
            // CheckEnd plays its own sound when the whole order is complete; the smaller one is
            // for a finished part with others still open.
            if (!CheckEnd()) Sound(SoundEvents::mini_order);
        }
        return;
    }
    // A finished burger stays on the counter and the tap costs only streak and time. An order
    // without a burger takes the other branch, because BurgerDone is false for it.
    if (done)
        WrongTap({MissStep::Streak, MissStep::Penalty});
    else
        WrongTap({MissStep::Discard, MissStep::Penalty, MissStep::Streak}, &Cooking::ThrowAwayBurger);
}

void Cooking::Extra(int32_t index) {
    if (!TutorialGate("Extra", index)) return;
    Order& o = *actualOrder;
    const bool done = o.extraDone;
    if (!done && o.extraAdded != -1 && index == o.extraAdded) {
        // Must be set before CheckEnd, which reads it to decide whether the order is complete.
        o.extraDone = true;
        if (extraCheck) extraCheck->SetActive(true);
        ShowCounterExtra(index);
        Tap(true);
        extraAnimTimer = ingredientAnimTime;
        Sound(SoundEvents::ingredient);
        if (!CheckEnd()) Sound(SoundEvents::mini_order);
        return;
    }
    // A wrong extra, a repeated one and one the order never asked for all end here. Nothing is
    // thrown away, so an extra already served stays served.
    WrongTap({MissStep::Streak, MissStep::Penalty});
}

void Cooking::Color(int32_t color) {
    if (!TutorialGate("Color", color)) return;
    Order& o = *actualOrder;
    const bool done = ShakeDone();
    int slot = -1;
    // A shake is built in layers: a requested sirup has to be in before the first colour, and no
    // colour goes in after a requested topping. Colours may come in any order among themselves. A
    // slot is taken once, so an order with colour 0 in two slots needs two taps of 0, filling the
    // lower slot first.
    if (!done && (o.siropeAdded == -1 || o.siropeDone != -1) && (o.toppingAdded == -1 || o.toppingDone == -1))
        for (int s = 0; s < 4 && slot < 0; ++s)
            if (o.Color(s) != -1 && o.Color(s) == color && o.ColorDone(s) == -1) slot = s;
    if (slot >= 0) {
        o.ColorDone(slot) = color;
        if (ingameShake) ingameShake->DoColor(o.color1Done, o.color2Done, o.color3Done, o.color4Done);
        if (shakeAdittion) shakeAdittion->Tapped();
        Tap(true);
        Sound(SoundEvents::shake);
        shakeAnimTimer = ingredientAnimTime;
        CheckBatidoEnd();
        return;
    }
    // Once the shake is complete it is kept; before that, a wrong colour or a colour tapped too
    // early empties it.
    if (done)
        WrongTap({MissStep::Streak, MissStep::Penalty});
    else
        WrongTap({MissStep::Streak, MissStep::Discard, MissStep::Penalty}, &Cooking::ResetBatido);
}

void Cooking::Sirope(int32_t index) {
    if (!TutorialGate("Sirope", index)) return;
    Order& o = *actualOrder;
    const bool done = ShakeDone();
    if (!done && o.siropeAdded != -1 && index == o.siropeAdded && o.siropeDone == -1) {
        o.siropeDone = index;
        // The picture is number 0 whichever sirup index was asked for; the index matters only for
        // the match above.
        if (ingameShake) ingameShake->DoSirup(0);
        if (shakeAdittion) shakeAdittion->Tapped();
        Tap(true);
        Sound(SoundEvents::sirup);
        shakeAnimTimer = ingredientAnimTime;
        CheckBatidoEnd();
        return;
    }
    if (done)
        WrongTap({MissStep::Streak, MissStep::Penalty});
    else
        WrongTap({MissStep::Penalty, MissStep::Streak, MissStep::Discard}, &Cooking::ResetBatido);
}

void Cooking::Topping(int32_t index) {
    if (!TutorialGate("Topping", index)) return;
    Order& o = *actualOrder;
    const bool done = ShakeDone();
    // The topping goes on last. Sirup needs no test of its own in an order with colours, since
    // Color accepts none of them until a requested sirup is in.
    bool coloursServed = true;
    for (int s = 0; s < 4; ++s) coloursServed = coloursServed && o.Color(s) == o.ColorDone(s);
    if (!done && o.toppingAdded != -1 && index == o.toppingAdded && o.toppingDone == -1 && coloursServed) {
        o.toppingDone = index;
        if (ingameShake) ingameShake->DoTopping(0);
        if (shakeAdittion) shakeAdittion->Tapped();
        Tap(true);
        Sound(SoundEvents::cream);
        shakeAnimTimer = ingredientAnimTime;
        CheckBatidoEnd();
        return;
    }
    if (done)
        WrongTap({MissStep::Streak, MissStep::Penalty});
    else
        WrongTap({MissStep::Streak, MissStep::Penalty, MissStep::Discard}, &Cooking::ResetBatido);
}

// Whether the `count` orders before the current one, newest first, were all served with
// at least the on-fire share of patience left.
bool Cooking::PreviousOrdersFast(size_t count) {
    const float need = onFireTimeLeftPercent();
    // The last entry is the current order and is left out. With four orders and a count of 2,
    // entries 2 and 1 are examined. If fewer earlier orders exist than asked for, those few
    // decide, and with none the answer is true; callers therefore check the number of orders
    // themselves.
    const size_t previous = orders.empty() ? 0 : orders.size() - 1;
    for (size_t i = 0; i < count && i < previous; ++i) {
        const Order& o = *orders[previous - 1 - i];
        if (!o.finished || o.Patience() < need) return false;
    }
    return true;
}

void Cooking::Tap(bool good) {
    if (orderDelayTimer >= 0) return;
    if (!good) {
        // A miss is recorded on the order, restarts the streak from zero and ends the fire, so the
        // full number of good taps is needed to light it again.
        actualOrder->fails += 1;
        tapRow = 0;
        onFire = false;
        errorAnimTimer = orderTableAnimDuration;
        ActivateOnFire(false);
        RoundEvents::cook.Emit(CookReaction::sad);
        return;
    }
    RoundEvents::cook.Emit(CookReaction::tap);
    tapRow += 1;
    const int32_t needOrders = onFireOrders();
    // With onFireTaps at 5 and onFireOrders at 2, the fifth good tap in a row can light the fire
    // from the third order on, provided this order still has enough patience. Up to three earlier
    // orders must have been fast.
    if (!onFire && tapRow >= onFireTaps() && actualOrder->Patience() >= onFireTimeLeftPercent() &&
        static_cast<int32_t>(orders.size()) > needOrders &&
        PreviousOrdersFast(static_cast<size_t>(needOrders) + 1)) {
        onFire = true;
        ActivateOnFire(true);
    }
}

void Cooking::ActivateOnFire(bool activate) {
    // With reduced motion the sign does not rise in: it stands still for as long as the fire lasts.
    const bool still = GetWorld().ReducedMotion();
    if (activate) {
        // Stays set on the order even if a later miss puts the fire out; onFireFinished is the
        // separate mark for an order completed while on fire.
        actualOrder->onFire = true;
        if (onFireDisplay) onFireDisplay->SetActive(true);
        onFireDiplayTimer = still ? -1 : onFireDiplayTime;
    } else if (still && onFireDisplay) {
        onFireDisplay->SetActive(false);
    }
    // Every miss sends fireOff, even when no fire was burning, and it goes out ahead of the sad
    // reaction.
    RoundEvents::cook.Emit(activate ? CookReaction::fireOn : CookReaction::fireOff);
}

void Cooking::CheckBatidoEnd() {
    Order& o = *actualOrder;
    for (int s = 0; s < 4; ++s)
        if (o.Color(s) != o.ColorDone(s)) return;
    if (o.siropeDone != o.siropeAdded || o.toppingDone != o.toppingAdded) return;
    if (batidoCheck) batidoCheck->SetActive(true);
    if (!CheckEnd()) Sound(SoundEvents::mini_order);
}

// Returns false without changing anything while a part is still open. On true the order has been
// paid and counted and the delay before the next one is running, so callers must not treat it as a
// plain query.
bool Cooking::CheckEnd() {
    Order& o = *actualOrder;
    // 1. Everything served?
    if (burguerSequenceIndex < static_cast<int32_t>(o.burguerSequence.size())) return false;
    if (o.extraAdded != -1 && !o.extraDone) return false;
    for (int s = 0; s < 4; ++s)
        if (o.Color(s) != o.ColorDone(s)) return false;
    if (o.siropeDone != o.siropeAdded || o.toppingDone != o.toppingAdded) return false;
    // 2. Time bonus, never in a new player's first orders nor in a lesson.
    if (gameTime > 0 && !TutorialPending() && GeneralStats::ordersCompleted->content() > 2) {
        // Rounded up to whole seconds: 12.5 seconds left at a share of 0.1 gives 1.25, so 2 are
        // added. The completed total is raised further down, which makes the player's fourth order
        // the first that can earn this.
        const int32_t added = static_cast<int32_t>(std::ceil(o.leftClientTime * extraTimePercent()));
        gameTime += added;
        if (added > 0) {
            RoundEvents::debugText.Emit(RoundDebugText::rest,
                             "t_sumado: " + RoundFormat::Fixed(static_cast<float>(added), 2));
            Log("tiempoDejuegoRestante(" + Num(gameTime) + ") : total + leftClientTime(" +
                Num(o.leftClientTime) + ") * extraTimePercent(" + Num(extraTimePercent()) + ")");
            RoundEvents::timeAdded.Emit(2.f,
                             "+" + RoundFormat::Fixed(static_cast<float>(added), 0));
        }
    }
    // 3. The order counts as finished from here on, for the on-fire test and the results.
    o.finished = true;
    // 4. Completion looks at one previous order fewer than a tap does.
    const int32_t needOrders = onFireOrders();
    // With onFireOrders at 2, two orders including this one are enough here, where a tap needs
    // three. The test comes before the coins are worked out, so an order that lights the fire by
    // being completed is itself paid on fire.
    if (!onFire && tapRow >= onFireTaps() && o.Patience() >= onFireTimeLeftPercent() &&
        static_cast<int32_t>(orders.size()) >= needOrders &&
        PreviousOrdersFast(static_cast<size_t>(needOrders))) {
        onFire = true;
        ActivateOnFire(true);
    }
    // 5. Count the order: the player's total and this round's.
    GeneralStats::ordersCompleted->Add(1);
    rounds += 1;
    RoundEvents::debugText.Emit(RoundDebugText::round, "ronda: " + Num(rounds));
    Log("rondas: " + Num(rounds) + ")");
    // 6. Gem tip.
    const float r = Rng().Value();
    const float f = o.Patience();
    // The clamp keeps a stored level outside the table from indexing past either end.
    const int32_t gemsLvl = std::clamp(GeneralStats::gemsUpgradeLvl->content(), 0,
                                       static_cast<int32_t>(GeneralStats::gemsUpgrades.size()) - 1);
    // With a table value of 3 the draw must be under 0.035. Patience of exactly a quarter does not
    // qualify.
    const bool gem =
        f > kAngryClientPercent &&
        r < static_cast<float>(GeneralStats::gemsUpgrades[static_cast<size_t>(gemsLvl)]) / 100.f + 0.005f;
    if (gem) prizePoolHard += 1;
    // 7. The time tip's multiplier by patience left; an angry client gets the lowest.
    const float m = f > 0.75f ? multiplier75() : (f > kAngryClientPercent ? multiplier50() : multiplier0());
    // 8. Coins, in single precision.
    const float perItem =
        addedPrize() + extraCoinsPerUnlockedIngredient() * static_cast<float>(UnlockedOptionalItems());
    // The fraction is cut off: 3.5 per item for 5 ingredients plus a base of 10 is 27.5, so p is
    // 27.
    int32_t p =
        static_cast<int32_t>(perItem * static_cast<float>(o.ingredients) + static_cast<float>(basePrize()));
    const int32_t tipsLvl = std::clamp(GeneralStats::tipsUpgradeLvl->content(), 0,
                                       static_cast<int32_t>(GeneralStats::tipsUpgrades.size()) - 1);
    // The upgrade share is rounded to the nearest coin instead: 10 percent of 27 is 2.7, which
    // adds 3 and makes p 30.
    p += static_cast<int32_t>(
        std::nearbyint(static_cast<float>(GeneralStats::tipsUpgrades[static_cast<size_t>(tipsLvl)]) / 100.f *
                       static_cast<float>(p)));
    prizePoolNormal += p;
    // Only the part beyond p goes to the tip pool: a multiplier of 1.5 on 30 coins gives 15, and 1
    // gives nothing.
    const int32_t h = static_cast<int32_t>(m * static_cast<float>(p) - static_cast<float>(p));
    prizePoolTip += h;
    Log("prizePoolNormal(" + Num(prizePoolNormal) + "): total + basePrize(" + Num(basePrize()) +
        ") + addedPrize(" + Num(addedPrize()) + ") * ingredients * multiplier(" + Num(m) + ") ");
    // 9. On fire pays the coins and the tip again, scaled by onFireMultiplier - 1, into its own pool.
    int32_t fire = 0;
    if (onFire) {
        o.onFireFinished = true;
        // The fire may have been lit during an earlier order, when ActivateOnFire marked that one,
        // so this order needs its own mark.
        o.onFire = true;
        // With p at 30, a tip of 15 and a multiplier of 2, the fire pool gains 45 and the flight
        // below carries 90 coins.
        fire = static_cast<int32_t>((onFireMultiplier() - 1.f) * static_cast<float>(p + h));
        prizePoolOnFire += fire;
        Log("prizePoolOnFire(" + Num(prizePoolOnFire) + "): total + (basePrize(" + Num(basePrize()) +
            ") + addedPrize(" + Num(addedPrize()) + ") * ingredients * multiplier(" + Num(m) +
            ")) * (onFireMultiplier(" + Num(onFireMultiplier()) + ") - 1) ");
    }
    // 10. Show the served count and fly the order's coins and gem to the counter.
    if (clients) clients->text = std::to_string(rounds);
    if (ingameCoinsController) {
        ingameCoinsController->PrizeFlight(0, p + h + fire);
        if (gem) ingameCoinsController->PrizeFlight(1, 1);
    }
    // 11. The counter slides out, the client leaves and the pause before the next order starts.
    SlideOutSoon();
    orderDelayTimer = orderDelay;
    if (ScenarioContoller::instance) ScenarioContoller::instance->EndClient();
    // An index outside the list, such as -1, is credited to nobody.
    if (lastClient >= 0 && lastClient < static_cast<int32_t>(clientsServed.size()))
        clientsServed[static_cast<size_t>(lastClient)] += 1;
    Sound(SoundEvents::order_complete);
    return true;
}
