#pragma once
#include <cstdint>
#include <string>

// What a quest or achievement counts. The values are part of the data the round and
// the panels exchange (a level reward names its ingredient by objective).
enum class Objective : int32_t {
    Order = 0,
    Burguer = 1,
    Meat = 2,
    Tomato = 3,
    Letuce = 4,
    Cheese = 5,
    Smoothie = 6,
    Red = 7,
    Blue = 8,
    Yellow = 9,
    ChocolateSirup = 10,
    StrawberrySirup = 11,
    CaramelSirup = 12,
    CreamTopping = 13,
    ChocolateTopping = 14,
    BerryTopping = 15,
    PotatoesExtra = 16,
    NuggetsExtra = 17,
    MuffinExtra = 18,
    Row = 19,
    Orange = 20,
    Green = 21,
    Purple = 22,
    Brown = 23,
    Egg = 24,
    Beacon = 25,
    Onion = 26,
    WhiteRed = 27,
    WhiteYellow = 28,
    WhiteBlue = 29,
    WhiteOrange = 30,
    WhiteGreen = 31,
    WhitePurple = 32,
    WhiteBrown = 33,
    OnFireCount = 34,
    OnFireClients = 35,
    Extra = 36,
    FailedOrder = 37,
    Color = 38,  // one of the colour objectives, chosen per quest by a recipe index
    Restaurants = 39,
    SoftCoins = 40,
    HardCoins = 41,
    Tips = 42,
    HardTips = 43,
    All = 44,  // counts nothing; selects every active quest for evaluation
    RestaurantVeggie = 45,
    RestaurantJapanese = 46,
    RestaurantMexican = 47,
    RestaurantSpanish = 48,
    AngryCustomers = 49,
    UnlockCostume = 50,
    UnlockAllIngredients = 51,
    White = 52,
    RestaurantArtic = 53,
    RestaurantJungle = 54,
    RestaurantChinese = 55,
    RestaurantGerman = 56,
    RestaurantUnicorn = 57,
    Service = 58,
};

// One of the nine objectives of opening a restaurant (RestaurantVeggie ... RestaurantUnicorn).
bool IsRestaurantObjective(Objective objective);
// The section of the text tables that holds the word an objective's description puts in
// for "{y}" (an ingredient, extra, flavour or restaurant name), or "" for none.
std::string ObjectiveWordSection(Objective objective);
