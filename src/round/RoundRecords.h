#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace eng {
class Node;
}

// The records of a round, known inside Cooking as Cooking::Order, Cooking::Reward and
// Cooking::IngredientInstance. -1 marks "none" in every signed field.
struct CookingOrder {
    int32_t color1 = -1, color2 = -1, color3 = -1, color4 = -1;
    int32_t color1Done = -1, color2Done = -1, color3Done = -1, color4Done = -1;
    int32_t siropeAdded = -1;
    int32_t siropeDone = -1;
    int32_t toppingAdded = -1;
    int32_t toppingDone = -1;
    bool extraDone = false;
    int32_t extraAdded = -1;
    int32_t ingredients = 0;
    float totalClientTime = 0;
    float leftClientTime = 0;
    std::vector<int32_t> burguerSequence;
    bool finished = false;
    bool onFire = false;
    bool onFireFinished = false;
    int32_t fails = 0;

    int32_t& Color(int slot) { return slot == 0 ? color1 : slot == 1 ? color2 : slot == 2 ? color3 : color4; }
    int32_t& ColorDone(int slot) {
        return slot == 0 ? color1Done : slot == 1 ? color2Done : slot == 2 ? color3Done : color4Done;
    }
    int32_t Color(int slot) const { return const_cast<CookingOrder*>(this)->Color(slot); }
    int32_t ColorDone(int slot) const { return const_cast<CookingOrder*>(this)->ColorDone(slot); }
    bool HasShake() const { return color1 != -1 || color2 != -1 || color3 != -1 || color4 != -1; }
    // Patience fraction left.
    float Patience() const { return totalClientTime > 0 ? leftClientTime / totalClientTime : 0; }
};

// Patience fraction under which an order's client counts as angry: the fixed threshold of the
// prizes, the results and the quests. Not the stored tunable Cooking::angryClientPercent().
inline constexpr float kAngryClientPercent = 0.25f;

// The round's orders in creation order, shared with the results panels and the quests.
using OrderList = std::vector<std::shared_ptr<CookingOrder>>;

// A level reward: type 0 ingredient (index = its quest objective), 1 extra, 2 shake item
// (recipe index, or the sirup / cream flag), 3 alternate prize of qty coins or gems.
struct CookingReward {
    int32_t type = 0;
    int32_t index = 0;
    int32_t qty = 0;
    bool cream = false;
    bool sirup = false;
    bool gems = false;
    bool operator==(const CookingReward&) const = default;
};

// One item of the order display: the shown ingredient and where it slides to and from.
struct CookingIngredientInstance {
    eng::Node* ingredient = nullptr;
    eng::Vec3 targetPos;
    eng::Vec3 originalPos;
};
