/*
 * Builds a grid of recipe cells, a glass picture with colour glyphs beside it, from scratch
 * whenever the component is enabled. OnEnable clears the list, takes the sorted unlocked recipes
 * and has AddCell place one cell for each at its running position. The glass picture is chosen by
 * Shake's own rule and turned into a sprite name; Picture then makes the node for glass and glyph
 * alike. Positions are measured from the centre of the parent, with y growing upward.
 */
#include "round/ShakeMenu.h"

#include <algorithm>
#include <string>

#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SpriteAtlas.h"
#include "engine/World.h"
#include "round/Cooking.h"
#include "round/Shake.h"

eng::FieldTable<ShakeMenu> ShakeMenu::Fields() {
    return {{eng::fromLoader, &ShakeMenu::atlas},
            {"list", &ShakeMenu::list, eng::Need::required},
            {"columns", &ShakeMenu::columns}};
}

namespace {
constexpr float kGlass = 96;  // glass height, canvas units
constexpr float kGlyph = 64;  // a colour glyph, as big as it reads at 540 px wide
constexpr float kCellGap = 12;

// The liquid picture a recipe shows, by the glass's own rule.
std::string LiquidSprite(const std::vector<int32_t>& colours) {
    // Empty slots are -1 and the rule takes exactly four, so a short recipe is padded: {0, 3}
    // becomes 0, 3, -1, -1.
    int32_t c[4]{-1, -1, -1, -1};
    for (size_t i = 0; i < colours.size() && i < 4; ++i) c[i] = colours[i];
    const Shake::Liquid l = Shake::LiquidFor(c[0], c[1], c[2], c[3]);
    if (l.milkAlone) return "round/shake_white";
    return std::string(l.withMilk ? "round/shake_milk_" : "round/shake_normal_") + std::to_string(l.index);
}

eng::Node& Picture(eng::Node& parent, const eng::SpriteAtlas* atlas, const std::string& sprite,
                   eng::Vec2 size, eng::Vec2 pos) {
    eng::Node& node = parent.world().CreateNode(sprite, &parent);
    auto& rect = node.EnsureRect();
    rect.sizeDelta = size;
    rect.anchoredPosition = pos;
    auto& image = node.Add<eng::Image>();
    image.sprite = atlas ? atlas->Find(sprite) : nullptr;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return node;
}
}  // namespace

std::vector<int32_t> ShakeMenu::Shown() {
    std::vector<int32_t> recipes = Cooking::UnlockedShakesIndex();
    std::sort(recipes.begin(), recipes.end());
    return recipes;
}

void ShakeMenu::OnEnable() {
    for (auto& child : list->children()) GetWorld().Destroy(*child);
    const std::vector<int32_t> recipes = Shown();
    for (size_t i = 0; i < recipes.size(); ++i) AddCell(recipes[i], static_cast<int32_t>(i));
}

// A cell: the glass on the left, the glyphs in two rows of two on its right.
void ShakeMenu::AddCell(int32_t recipe, int32_t slot) {
    const std::vector<int32_t>& colours = Cooking::milestonesShake[static_cast<size_t>(recipe)];
    const eng::Vec2 area = list->EnsureRect().sizeDelta;
    // At least one column, or the division and remainder below would divide by zero.
    const int32_t cols = std::max(columns, 1);
    const eng::Vec2 cell{area.x / static_cast<float>(cols), kGlass + kCellGap};
    // Cell centres count from the top left corner: in an area 400 wide with 4 columns, slot 5 is
    // column 1 of row 1, so x is -200 + 100 * 1.5 = -50.
    const float x = -area.x / 2 + cell.x * (static_cast<float>(slot % cols) + 0.5f);
    const float y = area.y / 2 - cell.y * (static_cast<float>(slot / cols) + 0.5f);
    eng::Node& node = GetWorld().CreateNode("Recipe" + std::to_string(recipe), list);
    node.EnsureRect().sizeDelta = cell;
    node.EnsureRect().anchoredPosition = {x, y};
    // The glass is 0.7 of its height wide, so 0.35 puts its left edge on the cell's left edge.
    const float left = -cell.x / 2 + kGlass * 0.35f;
    Picture(node, atlas, LiquidSprite(colours), {kGlass * 0.7f, kGlass}, {left, 0});
    for (size_t k = 0; k < colours.size(); ++k) {
        const float gx = left + kGlass * 0.35f + kGlyph * (0.5f + static_cast<float>(k % 2));
        // One or two glyphs sit level with the middle of the glass; from three on, the first two
        // move up by half a glyph and the rest down.
        const float gy = colours.size() > 2 ? (k < 2 ? kGlyph / 2 : -kGlyph / 2) : 0;
        Picture(node, atlas, "round/color_" + std::to_string(colours[k]), {kGlyph, kGlyph}, {gx, gy});
    }
}
