/*
 * Builds a still chef figure as UI images under one root node. CreateChefFigure walks the fixed
 * part table from back to front, and PartName turns each entry into a sprite name from the chef's
 * folder, the mood and the optional skin. Names that are empty or missing from the atlas produce
 * no node, so one table serves chefs and skins with different sets of parts.
 */
#include "results/ChefPortrait.h"

#include <cstdio>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SpriteAtlas.h"
#include "engine/World.h"

namespace {

// The parts back to front, with their anchors in design px (the chef art's frame).
// Which skin layer a part is; None for the chef's own parts.
enum class SkinLayer { None, Back, Body, BehindEyes, Arms, Front };
struct Part {
    const char* sprite;  // "%s" is the chef's folder; unused for a skin layer
    float x, y;
    bool mirrored;
    SkinLayer skin = SkinLayer::None;
    // Matters just for the chef's own parts, since PartName tests it in the None case alone.
    bool kigurumiHides = false;
};
// The order is the stacking order, so each sleeve comes straight after the arm it covers. Moving a
// row changes what hides what.
constexpr Part kNormal[] = {
    {"", 0, 0, false, SkinLayer::Back},
    {"chefs/%s/tail", 28, 16, false, SkinLayer::None, true},
    {"chefs/%s/body", 0, 0, false, SkinLayer::None, true},
    {"", 0, 0, false, SkinLayer::Body},
    {"chefs/%s/ears", 0, 104, false, SkinLayer::None, true},
    {"chefs/%s/head", 0, 104, false},
    {"", 0, 104, false, SkinLayer::BehindEyes},
    {"chefs/%s/eyes_normal", 0, 104, false},
    {"chefs/common/mouth_normal", 0, 80, false},
    {"chefs/%s/accessory", 0, 52, false, SkinLayer::None, true},
    {"chefs/%s/headgear", 0, 152, false, SkinLayer::None, true},
    {"chefs/%s/arm", -28, 52, true},
    {"", -28, 52, true, SkinLayer::Arms},
    {"chefs/%s/arm", 28, 52, false},
    {"", 28, 52, false, SkinLayer::Arms},
    {"", 0, 0, false, SkinLayer::Front},
};

// The sprite name of a part: the chef's own, the skin's layer, or "" for none.
std::string PartName(const Part& p, const char* folder, bool happy, const FigureSkin* skin);
// Applies to positions, together with the figure's scale: an arm at x = 28 with scale 0.5 lands at
// 28 * 2 * 0.5 = 28 canvas units.
constexpr float kCanvasUnitsPerDesignPx = 2;

// The happy swap compares whole patterns, so it has to come before the folder is filled in. For
// folder "c03", "chefs/%s/head" becomes "chefs/c03/head"; a pattern without "%s" ignores the
// folder. Results longer than 63 characters are cut.
std::string SpriteName(const char* pattern, const char* folder, bool happy) {
    std::string name = pattern;
    if (happy && name == "chefs/%s/eyes_normal") name = "chefs/common/eyes_happy";
    if (happy && name == "chefs/common/mouth_normal") name = "chefs/common/mouth_happy";
    char out[64];
    std::snprintf(out, sizeof out, name.c_str(), folder);
    return out;
}

std::string PartName(const Part& p, const char* folder, bool happy, const FigureSkin* skin) {
    switch (p.skin) {
        case SkinLayer::None:
            return skin && skin->kigurumi && p.kigurumiHides ? "" : SpriteName(p.sprite, folder, happy);
        case SkinLayer::Back:
            return skin ? skin->back : "";
        case SkinLayer::Body:
            return skin ? skin->body : "";
        case SkinLayer::BehindEyes:
            return skin ? skin->behindEyes : "";
        case SkinLayer::Arms:
            return skin ? skin->arms : "";
        case SkinLayer::Front:
            return skin ? skin->front : "";
    }
    return "";
}

}  // namespace

eng::Node* CreateChefFigure(int32_t chef, eng::Node& parent, const std::string& layer, bool happy,
                            const eng::SpriteAtlas* atlas, float scale, const FigureSkin* skin) {
    if (!atlas || chef < 0) return nullptr;
    char folder[16];
    // Pads to two digits: chef 7 gives "c07" and chef 12 gives "c12".
    std::snprintf(folder, sizeof folder, "c%02d", chef);
    eng::World& world = parent.world();
    eng::Node& root = world.CreateNode("Chef" + std::to_string(chef), &parent);
    eng::RectTransform& rr = root.EnsureRect();
    // With no size of its own, the root acts as the single point the parts are placed around.
    rr.sizeDelta = {0, 0};
    for (const Part& p : kNormal) {
        const std::string name = PartName(p, folder, happy, skin);
        const eng::Sprite* sprite = name.empty() ? nullptr : atlas->Find(name);
        if (!sprite) continue;
        eng::Node& n = world.CreateNode("Part", &root);
        eng::RectTransform& r = n.EnsureRect();
        // Taking the sprite's own pivot makes the table position the place of that pivot, whatever
        // the image size.
        r.pivot = sprite->pivot;
        r.anchoredPosition = eng::Vec2{p.x, p.y} * (kCanvasUnitsPerDesignPx * scale);
        // The size takes the scale but not the design px factor: a sprite 100 px wide at scale 0.5
        // is 50 units wide.
        r.sizeDelta =
            eng::Vec2{static_cast<float>(sprite->size.x), static_cast<float>(sprite->size.y)} * scale;
        if (p.mirrored) n.localScale.x = -1;
        auto& image = n.Add<eng::Image>();
        image.sprite = sprite;
        // The portrait must not catch touches meant for the panel's controls.
        image.raycastTarget = false;
    }
    return &root;
}
