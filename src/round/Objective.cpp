/*
 * Classifies objectives with two switches over the enum. ObjectiveWordSection gives only the
 * section name; the caller picks the entry, as IngredientPopup does with the zone for burger
 * items.
 */
#include "round/Objective.h"

// The cases are listed one by one because the values are not contiguous: 45 to 48 and 53 to 57 are
// restaurants, while 49 to 52 are not.
bool IsRestaurantObjective(Objective objective) {
    switch (objective) {
        case Objective::RestaurantVeggie:
        case Objective::RestaurantJapanese:
        case Objective::RestaurantMexican:
        case Objective::RestaurantSpanish:
        case Objective::RestaurantArtic:
        case Objective::RestaurantJungle:
        case Objective::RestaurantChinese:
        case Objective::RestaurantGerman:
        case Objective::RestaurantUnicorn:
            return true;
        default:
            return false;
    }
}

std::string ObjectiveWordSection(Objective objective) {
    switch (objective) {
        case Objective::Tomato:
            return "burguer_ingredients_tomato";
        case Objective::Letuce:
            return "burguer_ingredients_lettuce";
        case Objective::Egg:
            return "burguer_ingredients_egg";
        case Objective::Beacon:
            return "burguer_ingredients_bacon";
        case Objective::Onion:
            return "burguer_ingredients_onion";
        case Objective::NuggetsExtra:
            return "extras_nuggets";
        case Objective::MuffinExtra:
            return "extras_muffins";
        // Syrup and cream share a section, so the entry number tells them apart.
        case Objective::ChocolateSirup:
        case Objective::CreamTopping:
            return "shake_extras";
        case Objective::Red:
        case Objective::Blue:
        case Objective::Yellow:
        case Objective::Orange:
        case Objective::Green:
        case Objective::Purple:
        case Objective::Brown:
        case Objective::WhiteRed:
        case Objective::WhiteYellow:
        case Objective::WhiteBlue:
        case Objective::WhiteOrange:
        case Objective::WhiteGreen:
        case Objective::WhitePurple:
        case Objective::WhiteBrown:
        case Objective::White:
            return "shake_flavors";
        default:
            // Restaurants are caught here instead of being listed again; the rest, such as Cheese
            // or Meat, get an empty string that callers must check for.
            return IsRestaurantObjective(objective) ? "restaurant_names" : "";
    }
}
