#pragma once
#include <cstdint>
#include <string>

#include "engine/Math.h"

// How burger ingredients and extras read on the counter and in the order display until the
// kitchen art provides their pictures: a colour and a short name.
namespace IngredientLook {
eng::Color IngredientColor(int32_t ingredient);
std::string IngredientName(int32_t ingredient);
eng::Color ExtraColor(int32_t extra);
std::string ExtraName(int32_t extra);
}  // namespace IngredientLook
