#include "results/ChefPortrait.h"

#include <cstdio>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SpriteAtlas.h"
#include "engine/World.h"

namespace {

// The parts back to front, with their anchors in design px (the chef art's frame).
struct Part {
    const char* sprite;  // "%s" is the chef's folder
    float x, y;
    bool mirrored;
};
constexpr Part kNormal[] = {
    {"chefs/%s/tail", 28, 16, false},        {"chefs/%s/body", 0, 0, false},
    {"chefs/%s/ears", 0, 104, false},        {"chefs/%s/head", 0, 104, false},
    {"chefs/%s/eyes_normal", 0, 104, false}, {"chefs/common/mouth_normal", 0, 80, false},
    {"chefs/%s/accessory", 0, 52, false},    {"chefs/%s/headgear", 0, 152, false},
    {"chefs/%s/arm", -28, 52, true},         {"chefs/%s/arm", 28, 52, false},
};
constexpr float kCanvasUnitsPerDesignPx = 2;

std::string SpriteName(const char* pattern, const char* folder, bool happy) {
    std::string name = pattern;
    if (happy && name == "chefs/%s/eyes_normal") name = "chefs/common/eyes_happy";
    if (happy && name == "chefs/common/mouth_normal") name = "chefs/common/mouth_happy";
    char out[64];
    std::snprintf(out, sizeof out, name.c_str(), folder);
    return out;
}

}  // namespace

eng::Node* CreateChefFigure(int32_t chef, eng::Node& parent, const std::string& layer, bool happy,
                            const eng::SpriteAtlas* atlas, float scale) {
    if (!atlas || chef < 0) return nullptr;
    char folder[16];
    std::snprintf(folder, sizeof folder, "c%02d", chef);
    eng::World& world = parent.world();
    eng::Node& root = world.CreateNode("Chef" + std::to_string(chef), &parent);
    eng::RectTransform& rr = root.EnsureRect();
    rr.sizeDelta = {0, 0};
    for (const Part& p : kNormal) {
        const eng::Sprite* sprite = atlas->Find(SpriteName(p.sprite, folder, happy));
        if (!sprite) continue;
        eng::Node& n = world.CreateNode("Part", &root);
        eng::RectTransform& r = n.EnsureRect();
        r.pivot = sprite->pivot;
        r.anchoredPosition = eng::Vec2{p.x, p.y} * (kCanvasUnitsPerDesignPx * scale);
        r.sizeDelta =
            eng::Vec2{static_cast<float>(sprite->size.x), static_cast<float>(sprite->size.y)} * scale;
        if (p.mirrored) n.localScale.x = -1;
        auto& image = n.Add<eng::Image>();
        image.sprite = sprite;
        image.raycastTarget = false;
    }
    return &root;
}
