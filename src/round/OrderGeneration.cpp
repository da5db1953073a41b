// Order generation: size, split, burger, extra and shake, the repeat guard and patience.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "persistence/GeneralStats.h"
#include "round/Cooking.h"
#include "round/GiveMeANumber.h"
#include "round/RoundComfort.h"
#include "round/RoundEvents.h"
#include "round/RoundFormat.h"
#include "round/ScenarioContoller.h"
#include "round/Shake.h"
#include "round/ShakeAdditionController.h"

using RoundFormat::Num;

namespace {

// What the callers below compare a draw with to see that nothing could be picked. It cannot be -1,
// which marks an unset field, or 0, which is a real item.
constexpr int32_t kNone = std::numeric_limits<int32_t>::min();

// Rounds to the nearest integer, halves to even.
int32_t RoundEven(float v) {
    // Halves go to the even neighbour under the default rounding mode: 4.5 gives 4, 5.5 gives 6.
    return static_cast<int32_t>(std::nearbyint(v));
}

float Lerp01(float a, float b, float t) {
    // The clamp holds the result at b once t passes 1, so the beginners' bonus stops changing
    // after its last round.
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}

// Unlock state of a recipe; recipes 0-2 have none of their own.
int32_t RecipeState(int32_t recipe) {
    auto& shakes = *GeneralStats::unlockedShakeState;
    if (recipe == 14) return shakes[0].content();
    // Recipe 3 reads slot 1 and recipe 13 slot 11, while recipe 14 takes slot 0. Slots 12 and 13
    // belong to no recipe: CreateShake reads them for the topping and the sirup.
    if (recipe >= 3 && recipe <= 13) return shakes[static_cast<size_t>(recipe - 2)].content();
    return 0;
}

// Elements 0 to 4 are read for the burger's fillings and 5 and 6 for extras 0 and 2. The callers
// compare the state with 2, which marks an item to favour.
int32_t ZoneState(size_t element) {
    return (*GeneralStats::unlockedZoneIngredients.at(GeneralStats::actualScenario->content()))[element]
        .content();
}

// Compares sorted copies, so the order of the colours does not matter: 2, 0, -1, -1 equals 0, 2,
// -1, -1. Unset slots take part too, which keeps shakes with different numbers of colours apart.
bool SameColours(const CookingOrder& a, const CookingOrder& b) {
    std::array<int32_t, 4> x{a.color1, a.color2, a.color3, a.color4},
        y{b.color1, b.color2, b.color3, b.color4};
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

}  // namespace

// Builds the next order in actualOrder and makes it the current one. The three Create methods fill
// its parts and add their seconds to totalClientTime. The multipliers, the item count and
// leftClientTime come after them because they need the finished order.
void Cooking::CreatePedido() {
    // 1. The counter comes in; it and the order display start over.
    TweenIn();
    burguerSequenceIndex = 0;
    if (ingameExtra) ingameExtra->SetActive(false);
    for (eng::Node* mark : {burguerCheck, extraCheck, batidoCheck})
        if (mark) mark->SetActive(false);
    if (shakeAdittion) shakeAdittion->ResetPanel();
    if (clientTimeBar) clientTimeBar->color = clientTimeBarColors[0];
    endedOrder = false;
    ClearCounterBurger();
    if (interfaceShake) interfaceShake->Reset();

    // 2. A lesson comes first.
    bool easy = false;
    // When a lesson supplies the order, the whole draw is skipped, but the steps after the loop
    // still work on actualOrder. `easy` stays false then, so a lesson lengthens the run of normal
    // orders.
    if (!CheckForTutorialOrder()) {
        for (;;) {
            // 3. A fresh order with the base patience.
            actualOrder = std::make_shared<Order>();
            actualOrder->totalClientTime = orderBaseTime();
            Log(std::string(35, '#'));
            Log("tiempo de cliente reseteado a orderBaseTime: " + Num(orderBaseTime()));
            // 4. Easy grows likelier with each normal order in a row, and is forced after a lost client.
            const float r = Rng().Value();
            // With a base of 0.1 and 0.1 added, three normal orders in a row make the threshold
            // 0.4.
            const float threshold =
                easyOrderBaseProbability() + easyOrderAddedProbability() * normalOrdersRow;
            easy = forceEasyOrder || r < threshold;
            Log("Pedido facil: " + RoundFormat::Bool(easy) + " easyOrderBaseProbability(" +
                Num(easyOrderBaseProbability()) + ") + easyOrderAddedProbability(" +
                Num(easyOrderAddedProbability()) + ") * normales consecutivas(" + Num(normalOrdersRow) +
                ") es menor que (" + Num(r) + ")");
            // 5. The size: the easy range, or a normal one growing with the round's orders; then clamped.
            int32_t lo, hi;
            if (easy) {
                forceEasyOrder = false;
                lo = easyOrderMinIngredients();
                hi = easyOrderMaxIngredients();
            } else {
                // With a base of 3 and 0.25 added per round, a `rounds` of 10 gives 5.5, which
                // becomes 6.
                lo = RoundEven(normalOrderMinBaseIngredients() + normalOrderMinAddedIngredients() * rounds);
                hi = RoundEven(normalOrderMaxBaseIngredients() + normalOrderMaxAddedIngredients() * rounds);
            }
            // The upper bound is exclusive, so the + 1 lets hi itself be drawn.
            int32_t size = Rng().Range(lo, hi + 1);
            Log("ingredients (pre corte): " + Num(size) + " random entre: " + Num(lo) + " y " + Num(hi));
            // std::clamp needs its bounds in order. The inner max sees to that if the maximum is
            // set below the minimum, and the minimum wins.
            size = std::clamp(size, minIngredients(), std::max(minIngredients(), maxIngredients()));
            Log("ingredients (post corte): " + Num(size));
            // 6. The size is shared out between the burger, the extra and the shake.
            auto [b, e, s] = DivideIngredients(size);
            Log("ingredientsBurguer(" + Num(b) + ") extraIngredients(" + Num(e) + ") shakeIngredients(" +
                Num(s) + ")");
            // These are called even with a count of 0, since each also clears its part: the
            // sequence is emptied, the extra unset and the served shake reset.
            CreateBurguerSequence(b);
            CreateExtra(*actualOrder, e);
            CreateShake(*actualOrder, s);
            // 7. Repeat guard against the previous order only.
            if (orders.empty()) break;
            const Order& last = *orders.back();
            // A different burger is enough to accept the order. With the same burger, one
            // difference in the colours, topping, sirup or extra will do; otherwise the loop draws
            // a whole new order.
            if (last.burguerSequence != actualOrder->burguerSequence) break;
            // Written as soon as the burgers match, so this line in the log does not prove that
            // the order was drawn again.
            Log("RESET~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~ ");
            if (!SameColours(last, *actualOrder) || last.toppingAdded != actualOrder->toppingAdded ||
                last.siropeAdded != actualOrder->siropeAdded || last.extraAdded != actualOrder->extraAdded)
                break;
        }
    }
    // 8. The order joins the round's list; an easy one ends the run of normal ones.
    orders.push_back(actualOrder);
    normalOrdersRow = easy ? 0 : normalOrdersRow + 1;
    // 9. It goes on the order display.
    ShowOrder();
    // 10. Beginners get more patience.
    const float t = static_cast<float>(rounds) / static_cast<float>(noobRoundsToMin());
    // With a maximum of 2, a minimum of 1 and 10 rounds to reach it, round 5 gives a factor of
    // 1.5, and from round 10 on it stays at 1.
    const float factor = Lerp01(noobExtraTimeMax(), noobExtraTimeMin(), t);
    // Multiplies the base time and the seconds of each part together, so it has to follow the
    // Create methods. An order of 40 seconds with a factor of 1.5 gets 60, and the relaxed pace
    // then makes it 90.
    actualOrder->totalClientTime *= factor;
    Log("tiempo de cliente (" + Num(actualOrder->totalClientTime) + ") : total * lerp de noobExtraTimeMax(" +
        Num(noobExtraTimeMax()) + ") a noobExtraTimeMin(" + Num(noobExtraTimeMin()) + ") en el punto " +
        RoundFormat::Fixed(std::clamp(t, 0.f, 1.f), 2));
    if (relaxedRound) {
        actualOrder->totalClientTime *= RoundComfort::kRelaxedPace;
        Log("tiempo de cliente (" + Num(actualOrder->totalClientTime) + ") : total * ritmo relajado(" +
            Num(RoundComfort::kRelaxedPace) + ")");
    }
    // 11. Its items, which the prize pays by.
    Order& o = *actualOrder;
    // Each comparison counts as 0 or 1. Both buns are in the sequence, so a burger of four items
    // with an extra, two colours and a sirup makes 8.
    o.ingredients = static_cast<int32_t>(o.burguerSequence.size()) + (o.extraAdded != -1) +
                    (o.toppingAdded != -1) + (o.color1 != -1) + (o.color2 != -1) + (o.color3 != -1) +
                    (o.color4 != -1) + (o.siropeAdded != -1);
    Log("ingredientes finales (" + Num(o.ingredients) + ")");
    // 12. The client's patience starts full.
    o.leftClientTime = o.totalClientTime;
    if (debugClient) debugClient->text = "t_cliente: " + Num(o.totalClientTime);
    // 13. A client of the restaurant steps up and the cooking chef smiles.
    lastClient = ScenarioContoller::instance
                     ? ScenarioContoller::instance->ShowRandomClient()
                     : ScenarioContoller::PickClient(Rng(), GeneralStats::chefsPerRestaurant);
    RoundEvents::cook.Emit(CookReaction::happy);
}

// Hands out the size in random portions to the burger (0), the extra (1) and the shake (2) until
// nothing remains or the three are closed. With a size of 6 and a burger limit of 7, a first
// burger pick can take 3 + 2, and the extra the last one: {5, 1, 0}.
std::array<int32_t, 3> Cooking::DivideIngredients(int32_t ingredients) {
    int32_t b = 0, e = 0, s = 0, remaining = ingredients;
    std::set<int32_t> closed;
    const int32_t T = ShakeToppingActive(), S = ShakeSirupActive();
    const int32_t k = static_cast<int32_t>(BurguerIngredientsExcluded().size());
    // Lowers the burger's limit while ingredients are locked. With at most 3 to subtract and two
    // of the five locked, 3 * 2 / 5 is 1.2, so the cut is 1.
    const int32_t cut = RoundEven(static_cast<float>(maxIngredientsSubstractedForLockedIng()) * k / 5.f);
    const int32_t burgerMax = burguerMaxIngredients();
    while (remaining > 0) {
        // b is either 0 or at least 3, so this closes only a burger that has not been started. It
        // also guarantees that the base of 3 below never takes more than remains.
        if (remaining + b < 3) closed.insert(0);  // a burger needs three items
        if (closed.size() == 3) break;
        switch (GiveMeANumber(Rng(), 0, 2, closed, nullptr)) {
            case 0: {
                // The first burger pick pays for both buns and one filling.
                const int32_t base = b < 3 ? 3 : 0;
                // m is the room beyond the base, bounded by what remains and by the lowered limit.
                // Below 1 it adds nothing, and a first pick then gives the plain burger of three.
                const int32_t m = std::min(remaining - base, burgerMax - base - b - cut);
                const int32_t n = m < 1 ? 0 : Rng().Range(1, m + 1);
                b += base + n;
                remaining -= base + n;
                if (b >= burgerMax - cut) closed.insert(0);
                break;
            }
            case 1:
                e = 1;
                remaining -= 1;
                closed.insert(1);
                break;
            case 2: {
                // Four colours fit, plus T and S for the topping and the sirup. A pick takes a
                // random part of the room, so the shake can be picked again for more.
                const int32_t m = std::min(remaining, 4 + T + S - s);
                const int32_t n = m < 1 ? 0 : Rng().Range(1, m + 1);
                s += n;
                remaining -= n;
                if (s >= 4 + T + S || n == 0) closed.insert(2);
                break;
            }
            default:
                // A draw outside 0 to 2 ends the sharing with what has been handed out so far.
                return {b, e, s};
        }
    }
    // The sum can be less than the size asked for: once the three are closed, the rest is dropped.
    return {b, e, s};
}

void Cooking::CreateBurguerSequence(int32_t ingredients) {
    Order& o = *actualOrder;
    const std::set<int32_t> locked = BurguerIngredientsExcluded();
    // The more of the five ingredients are unlocked, the more seconds each item brings. With 2
    // seconds per item, 0.5 extra and one locked, five items add (2 + 0.5 * 4) * 5 = 20.
    o.totalClientTime += (secondsIngredient() + extraOrderTimePerBurguerUnlockedIngredient() *
                                                    (5 - static_cast<int32_t>(locked.size()))) *
                         ingredients;
    Log("tiempo de cliente(" + Num(o.totalClientTime) + "): total + secondsIngredient(" +
        Num(secondsIngredient()) + ") * burguerIngredients(" + Num(ingredients) + ")");
    o.burguerSequence.clear();
    // The sequence stays empty here, which means an order without a burger, not one with bare
    // buns.
    if (ingredients < 1) return;
    // Only one new ingredient is favoured at a time: egg, lettuce, bacon, tomato, onion.
    std::vector<float> weights{1, -100, 1, 1, 1, 1, 1, 1, 1};
    // Pairs of burger ingredient and zone element, in order of priority. The break keeps it to one
    // favourite: if ingredients 4 and 8 are both in state 2, only 4 gets the weight of 3.
    static constexpr std::pair<int32_t, size_t> favourOrder[5]{{2, 4}, {4, 1}, {5, 3}, {6, 0}, {8, 2}};
    for (auto [ingredient, element] : favourOrder)
        if (ZoneState(element) == 2) {
            weights[static_cast<size_t>(ingredient)] = 3;
            break;
        }
    o.burguerSequence.push_back(0);
    // Draws ingredients - 2 fillings, so that with the two buns the burger has the size asked for:
    // 5 gives bun, three fillings, bun.
    for (int32_t i = 0; i <= ingredients - 3; ++i) {
        std::set<int32_t> excluded = locked;
        // Entry i is the item placed last, as each pass adds one. Excluding it prevents the same
        // item twice in a row, and a bun right on the bottom bun. Elsewhere inside the burger a
        // bun may be drawn.
        excluded.insert(o.burguerSequence[static_cast<size_t>(i)]);
        excluded.insert(1);
        if (i == ingredients - 3) excluded.insert(0);  // never a bun under the top bun
        const int32_t pick = GiveMeANumber(Rng(), 0, 8, excluded, &weights);
        // With nothing left to draw the burger ends early, but the top bun below still closes it.
        if (pick == kNone) break;
        o.burguerSequence.push_back(pick);
    }
    o.burguerSequence.push_back(1);
}

void Cooking::CreateExtra(Order& newOrder, int32_t extraIngredients) {
    // Cleared before the early returns, so a count of 0 or a failed draw leaves the order with no
    // extra and no added time.
    newOrder.extraAdded = -1;
    newOrder.extraDone = false;
    if (extraIngredients <= 0) return;
    std::vector<float> weights{ZoneState(5) == 2 ? 2.f : 1.f, 1.f, ZoneState(6) == 2 ? 2.f : 1.f};
    const int32_t pick = GiveMeANumber(Rng(), 0, 2, ExtrasExcluded(), &weights);
    if (pick == kNone) return;
    newOrder.extraAdded = pick;
    newOrder.totalClientTime += secondsExtra();
    Log("tiempo de cliente (" + Num(newOrder.totalClientTime) + ") : total + secondsExtra(" +
        Num(secondsExtra()) + ")");
}

void Cooking::CreateShake(Order& newOrder, int32_t shakeIngredients) {
    // Clears the served side of actualOrder, not of newOrder. CreatePedido passes *actualOrder, so
    // the two are the same order here.
    ResetBatido();
    if (shakeIngredients < 1) return;
    int32_t n = shakeIngredients;
    // 2. New recipes and the active colour quest draw their colours more often.
    const int32_t quest = RoundEvents::activeShakeQuest.Ask(-1);
    std::vector<float> colourWeights{1, 1, 1, 1};
    for (int32_t recipe = 0; recipe < static_cast<int32_t>(milestonesShake.size()); ++recipe) {
        // A matching recipe sets its colours to 5 and does not add to them, so a colour shared by
        // two such recipes is still 5.
        if (RecipeState(recipe) != 2 && recipe != quest) continue;
        for (int32_t c : milestonesShake[static_cast<size_t>(recipe)])
            colourWeights[static_cast<size_t>(c)] = 5;
    }
    // Carries the favour over to the choice below: if some colour is raised, the option of adding
    // colours weighs 5 as well.
    const float c = std::count(colourWeights.begin(), colourWeights.end(), 5.f) ? 5.f : 1.f;
    // 3. The first colour, from those an unlocked recipe can start with.
    for (int slot = 0; slot < 4; ++slot) newOrder.Color(slot) = -1;
    // With no colour given, ColorPicker excludes just the colours that occur in no unlocked
    // recipe.
    const int32_t first = GiveMeANumber(Rng(), 0, 3, ColorPicker(-1, -1, -1, -1), &colourWeights);
    if (first == kNone) return;
    newOrder.color1 = first;
    // 4. A shake adds its base time; sirup, topping and served colours start unset.
    newOrder.totalClientTime += shakeBaseTime();
    Log("tiempo de cliente (" + Num(newOrder.totalClientTime) + ") : total + shakeBaseTime(" +
        Num(shakeBaseTime()) + ")");
    newOrder.toppingAdded = newOrder.siropeAdded = -1;
    for (int slot = 0; slot < 4; ++slot) newOrder.ColorDone(slot) = -1;
    // 5. More colours, the topping and the sirup share what is left.
    n -= 1;
    // Option 0 adds colours, 1 the topping and 2 the sirup. Each closes once taken, so the loop
    // runs at most three times.
    std::set<int32_t> closedOptions;
    if (!ShakeToppingActive()) closedOptions.insert(1);
    if (!ShakeSirupActive()) closedOptions.insert(2);
    auto& shakes = *GeneralStats::unlockedShakeState;
    const std::vector<float> optionWeights{c, shakes[12].content() == 2 ? 2.f : 1.f,
                                           shakes[13].content() == 2 ? 2.f : 1.f};
    while (closedOptions.size() < 3 && n >= 1) {
        const int32_t option = GiveMeANumber(Rng(), 0, 2, closedOptions, &optionWeights);
        if (option == 1 || option == 2) {
            (option == 1 ? newOrder.toppingAdded : newOrder.siropeAdded) = 0;
            newOrder.totalClientTime += secondsTopping();
            Log("tiempo de cliente (" + Num(newOrder.totalClientTime) + ") : total + secondsTopping(" +
                Num(secondsTopping()) + ")");
            n -= 1;
            closedOptions.insert(option);
            continue;
        }
        if (option != 0) break;
        // Three more colours are possible only with 15 recipes unlocked; before that a shake stops
        // at three colours in total.
        const int32_t L = UnlockedShakesIndex().size() == 15 ? 3 : 2;
        const int32_t k = std::min(n, L);
        // Recipes by their number of colours, for favouring a size.
        static const std::vector<std::vector<int32_t>> bySize{
            {0, 1, 2, 14}, {3, 4, 5, 7, 8, 9}, {6, 10, 11, 12}, {13}};
        std::vector<float> sizeWeights(static_cast<size_t>(k + 1), 1.f);
        // j counts the colours after the first, so row 0 holds the one-colour recipes. With k = 2,
        // a size that has a new or quest recipe weighs 5 against 1.
        for (int32_t j = 0; j <= k; ++j)
            for (int32_t recipe : bySize[static_cast<size_t>(j)])
                if (RecipeState(recipe) == 2 || recipe == quest)
                    sizeWeights[static_cast<size_t>(j)] = k + 3.f;
        // Drawing 0 keeps a single colour, and the max turns a failed draw into the same result.
        const int32_t j = std::max(0, GiveMeANumber(Rng(), 0, k, {}, &sizeWeights));
        for (int slot = 1; slot <= j; ++slot) {
            // ColorPicker keeps the mix inside some unlocked recipe but leaves the colours already
            // used open, so those are added by hand. If 0 is chosen and the recipes are {0} and
            // {0, 2}, only 2 can follow.
            std::set<int32_t> excluded =
                ColorPicker(newOrder.color1, newOrder.color2, newOrder.color3, newOrder.color4);
            for (int other = 0; other < 4; ++other)
                if (newOrder.Color(other) != -1) excluded.insert(newOrder.Color(other));
            const int32_t pick = GiveMeANumber(Rng(), 0, 3, excluded, &colourWeights);
            newOrder.Color(slot) = pick == kNone ? -1 : pick;
            // Colour 3 brings the milk time. As the first colour it is charged here, together with
            // slot 1, so a shake of colour 3 alone does not pay it.
            const bool milk =
                slot == 1 ? (newOrder.color2 == 3 || newOrder.color1 == 3) : newOrder.Color(slot) == 3;
            if (milk) {
                newOrder.totalClientTime += secondsMilk();
                Log("tiempo de cliente (" + Num(newOrder.totalClientTime) + ") : total + secondsMilk(" +
                    Num(secondsMilk()) + ")");
            }
        }
        n -= j;
        closedOptions.insert(0);
    }
    // 6. Mixing colours takes extra time.
    if (newOrder.color2 != -1 || newOrder.color3 != -1 || newOrder.color4 != -1) {
        newOrder.totalClientTime += secondsMix();
        Log("tiempo de cliente (" + Num(newOrder.totalClientTime) + ") : total + secondsMix(" +
            Num(secondsMix()) + ")");
    }
}

// Returns the colours to exclude, not those to pick. It starts with the four closed and opens the
// colours of each unlocked recipe that contains the given ones and has room for more. If no recipe
// qualifies, the four stay closed and the next draw has no candidate.
std::set<int32_t> Cooking::ColorPicker(int32_t color1, int32_t color2, int32_t color3, int32_t color4) const {
    std::vector<int32_t> given;
    for (int32_t c : {color1, color2, color3, color4})
        if (c != -1) given.push_back(c);
    std::set<int32_t> out{0, 1, 2, 3};
    for (int32_t recipe : UnlockedShakesIndex()) {
        const auto& colours = milestonesShake[static_cast<size_t>(recipe)];
        // A recipe no longer than the given colours cannot take another one.
        if (colours.size() <= given.size()) continue;
        const bool containsAll = std::all_of(given.begin(), given.end(), [&](int32_t g) {
            return std::find(colours.begin(), colours.end(), g) != colours.end();
        });
        if (!containsAll) continue;
        for (int32_t c : colours) out.erase(c);
    }
    return out;
}

// Clears what has been served of the shake. The ordered colours, topping and sirup stay as they
// are.
void Cooking::ResetBatido() {
    Order& o = *actualOrder;
    for (int slot = 0; slot < 4; ++slot) o.ColorDone(slot) = -1;
    o.siropeDone = o.toppingDone = -1;
    eng::Log::Write("RESET BATIDO");
    if (ingameShake) ingameShake->Reset();
}
