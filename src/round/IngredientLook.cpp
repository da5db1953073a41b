#include "round/IngredientLook.h"

#include <array>

namespace IngredientLook {

namespace {
const std::array<const char*, 9> kIngredientColors{"#E9B55F", "#D99A45", "#FFF4C8", "#FFD23C", "#6CC24A",
                                                   "#C8553D", "#E8412C", "#7A4A2E", "#D9C2E8"};
const std::array<const char*, 9> kIngredientNames{"Bun",   "Top bun", "Egg",  "Cheese", "Lettuce",
                                                  "Bacon", "Tomato",  "Meat", "Onion"};
const std::array<const char*, 3> kExtraColors{"#E7A93B", "#F3D061", "#9C5B3B"};
const std::array<const char*, 3> kExtraNames{"Nuggets", "Potatoes", "Muffin"};

template <class A>
const char* At(const A& a, int32_t i) {
    return i >= 0 && i < static_cast<int32_t>(a.size()) ? a[static_cast<size_t>(i)] : a[0];
}
}  // namespace

eng::Color IngredientColor(int32_t ingredient) {
    return eng::Color::FromHex(At(kIngredientColors, ingredient));
}
std::string IngredientName(int32_t ingredient) {
    return At(kIngredientNames, ingredient);
}
eng::Color ExtraColor(int32_t extra) {
    return eng::Color::FromHex(At(kExtraColors, extra));
}
std::string ExtraName(int32_t extra) {
    return At(kExtraNames, extra);
}

}  // namespace IngredientLook
