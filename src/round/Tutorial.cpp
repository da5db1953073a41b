// Scripted lesson orders and their highlight.
#include <algorithm>

#include "engine/Node.h"
#include "persistence/GeneralStats.h"
#include "round/Cooking.h"
#include "round/LimitGroup.h"
#include "round/ShakeAdditionController.h"
#include "util/Parking.h"

namespace {

// World units above the step area's top edge where the arrow points from, and the
// spotlight's small lift; canvas units per world unit.
constexpr float kArrowLift = 0.5f, kSpotLift = 0.012857f;
// The arrow's off-screen spot, in canvas units.
constexpr eng::Vec3 kOffScreen = kSpriteParking * kCanvasUnitsPerWorldUnit;

}  // namespace

// Picks the next lesson, if one is due, and makes it the current order. The first four orders are
// fixed lessons; after them comes the first ingredient of the current zone whose stored state is 2
// and that has had no lesson yet, then the first such shake element. A match goes to SetupLesson
// and ends the search, so one call starts at most one lesson.
bool Cooking::CheckForTutorialOrder() {
    const int32_t done = GeneralStats::ordersCompleted->content();
    const float perItem = secondsIngredient() + extraOrderTimePerBurguerUnlockedIngredient();
    // The first four orders and the ingredient lessons get the time of four items however many
    // they hold, so {0, 7, 1} has as long as a burger with one ingredient more.
    const float fixedTime = orderBaseTime() + 4 * perItem;
    auto burgerButton = [this](int32_t i) { return burguerIngredientsButtonsLimit[static_cast<size_t>(i)]; };
    auto colourArea = [this](int32_t c) {
        // Colour 3 is milk, whose button area is kept apart from the list of the other colours.
        return c == 3 ? milkButtonLimit : colorButtonsLimit[static_cast<size_t>(c)];
    };
    auto burgerSteps = [&](const std::vector<int32_t>& burger) {
        std::vector<std::pair<std::string, LimitGroup*>> steps;
        for (int32_t i : burger) steps.emplace_back("ChooseIngredient" + std::to_string(i), burgerButton(i));
        return steps;
    };

    if (done >= 0 && done <= 3) {
        Order o;
        o.totalClientTime = fixedTime;
        std::vector<std::pair<std::string, LimitGroup*>> steps;
        // Orders 0, 1 and 2 each teach one part: burger, extra, colour. Order 3 repeats the three
        // together, giving the steps ChooseIngredient0, ChooseIngredient7, ChooseIngredient1,
        // Extra1, Color0.
        if (done == 0 || done == 3) {
            o.burguerSequence = {0, 7, 1};
            steps = burgerSteps(o.burguerSequence);
        }
        if (done == 1 || done == 3) {
            o.extraAdded = 1;
            steps.emplace_back("Extra1", extrasIngredientsButtonsLimit[1]);
        }
        if (done == 2 || done == 3) {
            o.color1 = 0;
            steps.emplace_back("Color0", colourArea(0));
        }
        SetupLesson(std::move(o), steps);
        return true;
    }

    if (done >= 4) {
        auto& zone = *GeneralStats::unlockedZoneIngredients.at(
            static_cast<size_t>(GeneralStats::actualScenario->content()));
        // Lessons are remembered by the address of their pref, so the zone and shake entries must
        // stay where they are in memory. The stored 2 isn't changed here; this list is what keeps
        // the same lesson from coming back on the next call.
        auto taught = [this](PrefInt* p) {
            return std::find(tutorialsDone.begin(), tutorialsDone.end(), p) != tutorialsDone.end();
        };
        // Entry k of the zone goes with the burger ingredient at k here: entry 2 gives ingredient
        // 8 and the burger {0, 7, 8, 1}.
        static constexpr int32_t newIngredient[5]{6, 4, 8, 5, 2};
        for (size_t k = 0; k < 5; ++k) {
            PrefInt* pref = &zone[k];
            if (pref->content() != 2 || taught(pref)) continue;
            tutorialsDone.push_back(pref);
            Order o;
            o.totalClientTime = fixedTime;
            o.burguerSequence = {0, 7, newIngredient[k], 1};
            auto steps = burgerSteps(o.burguerSequence);
            SetupLesson(std::move(o), steps);
            return true;
        }
        // Shake elements 0-13: the colours in slot order and in tap order.
        static const std::vector<std::pair<std::vector<int32_t>, std::vector<int32_t>>> shakeLessons{
            {{3}, {3}},
            {{0, 2}, {0, 2}},
            {{1, 2}, {1, 2}},
            {{0, 1}, {0, 1}},
            {{0, 1, 2}, {0, 2, 1}},
            {{0, 3}, {0, 3}},
            {{2, 3}, {2, 3}},
            {{1, 3}, {1, 3}},
            {{0, 2, 3}, {0, 2, 3}},
            {{1, 2, 3}, {1, 2, 3}},
            {{0, 1, 3}, {0, 1, 3}},
            {{0, 1, 2, 3}, {0, 2, 1, 3}},
            {{0}, {0}},
            {{0}, {0}},
        };
        auto& shakes = *GeneralStats::unlockedShakeState;
        // Stops at the shorter of the two lists, so a stored element without a row has no lesson.
        for (size_t s = 0; s < shakes.size() && s < shakeLessons.size(); ++s) {
            PrefInt* pref = &shakes[s];
            if (pref->content() != 2 || taught(pref)) continue;
            tutorialsDone.push_back(pref);
            // Slot order fills the order, tap order drives the highlight; they differ in rows 4
            // and 11, where colour 2 is tapped before colour 1.
            const auto& [slots, tapOrder] = shakeLessons[s];
            // Rows 12 and 13 hold the same shake of colour 0; the index alone tells that one
            // teaches the topping and the other the sirup.
            const bool topping = s == 12, sirup = s == 13;
            Order o;
            for (size_t i = 0; i < slots.size(); ++i) o.Color(static_cast<int>(i)) = slots[i];
            // Time grows with the colours: row 8, {0, 2, 3}, gets three items on top of the two
            // base times.
            o.totalClientTime =
                orderBaseTime() + static_cast<float>(slots.size()) * perItem + shakeBaseTime();
            if (topping || sirup) o.totalClientTime += secondsTopping();
            std::vector<std::pair<std::string, LimitGroup*>> steps;
            // Sirup goes before the colours and topping after them, the same order in which
            // PrepareFor lays out the panel, so the ticks can follow the steps.
            if (sirup) {
                o.siropeAdded = 0;
                steps.emplace_back("Sirope0", sirupButtonLimit);
            }
            for (int32_t c : tapOrder) steps.emplace_back("Color" + std::to_string(c), colourArea(c));
            if (topping) {
                o.toppingAdded = 0;
                steps.emplace_back("Topping0", toppingButtonLimit);
            }
            SetupLesson(std::move(o), steps);
            if (shakeAdittion) shakeAdittion->PrepareFor(tapOrder, topping, sirup);
            return true;
        }
    }
    RefreshVeil();
    return false;
}

// Replaces the current order and its steps. Step names and areas are parallel lists sharing one
// index, which has to be back at 0 before RefreshVeil reads it.
void Cooking::SetupLesson(Order order, const std::vector<std::pair<std::string, LimitGroup*>>& steps) {
    actualOrder = std::make_shared<Order>(std::move(order));
    tutorialSequence.clear();
    tutorialLimits.clear();
    tutorialSequenceIndex = 0;
    for (auto& [step, area] : steps) {
        tutorialSequence.push_back(step);
        tutorialLimits.push_back(area);
    }
    RefreshVeil();
}

// Puts the highlight on the current step, or takes it away when no step is left. It works from the
// step index alone, so it has to run again after that index or the lists change.
void Cooking::RefreshVeil() {
    const bool stepLeft =
        tutorialSequenceIndex >= 0 && tutorialSequenceIndex < static_cast<int32_t>(tutorialSequence.size());
    if (stepLeft) {
        LimitGroup* area = tutorialLimits[static_cast<size_t>(tutorialSequenceIndex)];
        if (area && tutorialArrow) {
            eng::Node& edge = area->top ? *area->top : area->GetNode();
            tutorialArrow->SetPosition(edge.Position() + eng::Vec3{0, kArrowLift * kCanvasUnitsPerWorldUnit, 0});
        }
        if (tutorialVeil && !tutorialVeil->activeSelf()) tutorialVeil->SetActive(true);
        if (tutorialOrderMask && !tutorialOrderMask->activeSelf()) tutorialOrderMask->SetActive(true);
        if (area && tutorialIngredientMask)
            tutorialIngredientMask->SetPosition(area->GetNode().Position() +
                                                eng::Vec3{0, kSpotLift * kCanvasUnitsPerWorldUnit, 0});
        return;
    }
    // The areas stay in their list until the next lesson; with no names left, no index counts as a
    // step and they aren't read.
    tutorialSequence.clear();
    if (tutorialArrow) tutorialArrow->SetPosition(kOffScreen);
    if (tutorialVeil && tutorialVeil->activeSelf()) tutorialVeil->SetActive(false);
    if (tutorialOrderMask && tutorialOrderMask->activeSelf()) tutorialOrderMask->SetActive(false);
}
