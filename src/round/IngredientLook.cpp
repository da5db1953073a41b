/*
 * Builds UI nodes that picture kitchen items. Make first turns the kind and index into a sprite
 * name, a size, a pivot, a tint and a caption entry, then creates the node and looks the sprite up
 * in the atlas. A hit ends the work there; a miss leaves a tinted fallback image with a localized
 * caption as a child. The constant tables are indexed by layer or extra number, and every index
 * passes through Clamp first. NextPivot reads the same layer numbering, so a stack of layers built
 * by Make can be spaced with it.
 */
#include "round/IngredientLook.h"

#include <array>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SpriteAtlas.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "round/Shake.h"

namespace {

// Sizes in the tables are design pixels; one of them is two canvas units, so layer 1 at scale 1
// becomes 344 by 120.
constexpr float kCanvasPerDesign = 2;
// Layer heights and the height of the next layer's foot, design px; pivots as fractions.
constexpr std::array<float, 9> kLayerHeight{32, 60, 24, 26, 24, 19, 18, 30, 18};
constexpr std::array<float, 9> kLayerPivot{0.0625f, 0.0333f, 0.25f,   0.5385f, 0.3333f,
                                           0.2632f, 0.1111f, 0.0667f, 0.2222f};
constexpr std::array<float, 9> kNextPivot{24, 50, 11, 7, 9, 8, 12, 22, 9};
const std::array<const char*, 9> kIngredientColors{"#E9B55F", "#D99A45", "#FFF4C8", "#FFD23C", "#6CC24A",
                                                   "#C8553D", "#E8412C", "#7A4A2E", "#D9C2E8"};
const std::array<const char*, 9> kIngredientNames{"Bun",   "Top bun", "Egg",  "Cheese", "Lettuce",
                                                  "Bacon", "Tomato",  "Meat", "Onion"};
const std::array<const char*, 3> kExtraColors{"#E7A93B", "#F3D061", "#9C5B3B"};
const std::array<const char*, 3> kExtraNames{"Nuggets", "Potatoes", "Muffin"};
// "kitchen_labels" holds the nine layers, then the three extras, cream, syrup and milk.
constexpr int kFirstExtraLabel = 9;

// Pins an index into 0..n-1: with n = 9, -5 gives 0 and 12 gives 8. n must be at least 1, since n
// - 1 would wrap around for 0.
size_t Clamp(int32_t i, size_t n) {
    return i < 0 ? 0 : (static_cast<size_t>(i) < n ? static_cast<size_t>(i) : n - 1);
}

}  // namespace

// Layer 1 gives 50 * 2 = 100. The scale passed to Make is not included, so a stack drawn at
// another scale has to multiply this result by it.
float IngredientLook::NextPivot(int32_t ingredient) {
    return kNextPivot[Clamp(ingredient, 9)] * kCanvasPerDesign;
}

const eng::Sprite* IngredientLook::Find(const std::string& name) const {
    return atlas ? atlas->Find(name) : nullptr;
}

// The index is ignored for cream, syrup and milk. Syrup and milk also use the same art in every
// restaurant, as their sprite names leave out the kitchen prefix.
eng::Node& IngredientLook::Make(eng::Node& parent, Kind kind, int32_t index, float scale) const {
    const std::string kitchen = "kitchen/" + std::to_string(restaurant) + "/";
    std::string sprite, label;
    int caption = 0;  // entry of "kitchen_labels" shown when the art is missing
    eng::Vec2 size{64, 64}, pivot{0.5f, 0.5f};
    eng::Color tint{1, 1, 1, 1};
    switch (kind) {
        case Kind::Layer: {
            const size_t i = Clamp(index, 9);
            sprite = kitchen + "ingredient_" + std::to_string(i);
            size = {172, kLayerHeight[i]};
            // The pivot is the layer's foot, slightly inside the picture: 0.0625 of a height of 32
            // is 2 px above the bottom edge for layer 0.
            pivot = {0.5f, kLayerPivot[i]};
            label = kIngredientNames[i];
            caption = int(i);
            tint = eng::Color::FromHex(kIngredientColors[i]);
            break;
        }
        case Kind::Icon: {
            const size_t i = Clamp(index, 9);
            sprite = kitchen + "icon_" + std::to_string(i);
            label = kIngredientNames[i];
            caption = int(i);
            tint = eng::Color::FromHex(kIngredientColors[i]);
            break;
        }
        case Kind::Extra: {
            const size_t i = Clamp(index, 3);
            sprite = kitchen + "extra_" + std::to_string(i);
            size = {100, 92};
            pivot = {0.5f, 0.02f};
            label = kExtraNames[i];
            // Extras follow the nine layers in the caption table, so extra 2 reads entry 11 and
            // cream, syrup and milk read 12 to 14.
            caption = kFirstExtraLabel + int(i);
            tint = eng::Color::FromHex(kExtraColors[i]);
            break;
        }
        case Kind::Cream:
            sprite = kitchen + "cream";
            size = {84, 64};
            label = "Cream";
            caption = kFirstExtraLabel + 3;
            tint = eng::Color::FromHex("#FFF8F0");
            break;
        case Kind::Sirup:
            sprite = "round/sirup_button";
            label = "Sirup";
            caption = kFirstExtraLabel + 4;
            tint = eng::Color::FromHex("#6B3A22");
            break;
        case Kind::Milk:
            sprite = "round/milk_button";
            label = "Milk";
            caption = kFirstExtraLabel + 5;
            tint = Shake::ColorOf(3);
            break;
    }
    eng::World& world = parent.world();
    // The label only names the node; the words on screen come from the localized table below.
    eng::Node& node = world.CreateNode(label, &parent);
    auto& rect = node.EnsureRect();
    rect.sizeDelta = size * (kCanvasPerDesign * scale);
    rect.pivot = pivot;
    auto& image = node.Add<eng::Image>();
    // The picture takes no pointer hits, so it cannot block a control it is drawn over.
    image.raycastTarget = false;
    if (const eng::Sprite* art = Find(sprite)) {
        image.sprite = art;
        image.preserveAspect = true;
        return node;
    }
    image.sprite = fallback;
    image.color = tint;
    eng::Node& captionNode = world.CreateNode("Label", &node);
    // The caption gets the already scaled size, so its text is fitted to the same area as the
    // square.
    captionNode.EnsureRect().sizeDelta = rect.sizeDelta;
    auto& text = captionNode.Add<eng::Text>();
    text.text = Localization::GetText("kitchen_labels", caption);
    text.font = "bodybold";
    text.bestFit = true;
    text.maxSize = 36;
    text.minSize = 10;
    text.color = eng::Color::FromHex("#3B2A2A");
    return node;
}
