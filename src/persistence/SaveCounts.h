#pragma once
#include <array>
#include <cstdint>

// The sizes and ids the statistics need before any scene exists. They fix the shape of the
// save (array lengths, group children, stored keys), so they are data here rather than
// counted from drawn objects; the scene, the skin catalogue and the quest catalogue must
// agree with them.
struct SaveCounts {
    // Chef figures in the main scene: ten restaurants of four chefs.
    static constexpr int chefFigures = 40;
    // Skins of the skin catalogue, ids 0 to 54.
    static constexpr int skins = 55;
    // Active daily quest slots of the quest controller, one per tier.
    static constexpr int activeQuestSlots = 3;

    // Achievement ids in catalogue order (the order their groups are registered in).
    static constexpr std::array<int32_t, 27> achievementIds{
        1, 2, 3, 4, 5, 6, 31, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23, 25, 26, 27, 28, 29, 30};

    // Tutorial quest ids in list order: the nine restaurants, ten tomato, ten lettuce, orange,
    // green, purple, brown, ten onion, chocolate sirup, ten nuggets, ten bacon, ten muffin,
    // ten egg, cream topping, white, then white red to white brown.
    static constexpr std::array<int32_t, 93> tutorialQuestIds{
        52, 53, 54, 55, 57, 65, 73, 81, 89,      // restaurants 1..9
        4,  24, 31, 38, 45, 58, 66, 74, 82, 90,  // tomato, restaurants 0..9
        5,  25, 32, 39, 46, 59, 67, 75, 83, 91,  // lettuce
        6,  7,  8,  9,                           // orange, green, purple, brown
        10, 26, 33, 40, 47, 60, 68, 76, 84, 92,  // onion
        11,                                      // chocolate sirup
        12, 27, 34, 41, 48, 61, 69, 77, 85, 93,  // nuggets
        13, 28, 35, 42, 49, 62, 70, 78, 86, 94,  // bacon
        15, 29, 36, 43, 50, 63, 71, 79, 87, 95,  // muffin
        16, 30, 37, 44, 51, 64, 72, 80, 88, 96,  // egg
        14, 56,                                  // cream topping, white
        17, 18, 19, 20, 21, 22, 23,              // white red .. white brown
    };
};
