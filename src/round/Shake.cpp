/*
 * Draws the shake being made by switching its layered images on and choosing their sprites. The
 * caller passes the state to show: DoColor takes all four served colours and works out the mixed
 * liquid anew, while sirup and topping are added by their own calls. Nothing remembers the order
 * between calls, so layers stay visible until Reset hides them.
 */
#include "round/Shake.h"

#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "round/RoundComfort.h"
#include "round/RoundComponents.h"

eng::FieldTable<Shake> Shake::Fields() {
    // Binds one sprite list member into a reader, so that the lists share the same reading through
    // ReadSpritesOrNone.
    auto sprites = [](std::vector<const eng::Sprite*> Shake::*list) {
        return [list](Shake& s, const eng::FieldReader& r) { ReadSpritesOrNone(s.*list, r); };
    };
    return {{"shake", &Shake::shake},
            {"glassFront", &Shake::glassFront},
            {"glassBack", &Shake::glassBack},
            {"sirupBottom", &Shake::sirupBottom},
            {"sirupTop", &Shake::sirupTop},
            {"toppings", &Shake::toppings},
            {"normalShakeSprites", sprites(&Shake::normalShakeSprites)},
            {"milkShakeSprites", sprites(&Shake::milkShakeSprites)},
            {"bottomSirupSprites", sprites(&Shake::bottomSirupSprites)},
            {"topSirupSprites", sprites(&Shake::topSirupSprites)},
            {"milkSprite", &Shake::milkSprite},
            {"largeNormalShakeSprites", sprites(&Shake::largeNormalShakeSprites)},
            {"largeMilkShakeSprites", sprites(&Shake::largeMilkShakeSprites)},
            {"largeMilkSprite", &Shake::largeMilkSprite}};
}

namespace {

void Show(eng::Image* image, bool on) {
    if (image) image->GetNode().SetActive(on);
}

void ShowPicture(eng::Image* image, const std::vector<const eng::Sprite*>& sprites, size_t index) {
    if (!image) return;
    image->GetNode().SetActive(true);
    // An index without a sprite leaves the image's present picture in place, though the image is
    // shown all the same.
    if (index < sprites.size() && sprites[index]) image->sprite = sprites[index];
}

}  // namespace

eng::Color Shake::ColorOf(int32_t colour) {
    switch (colour) {
        case 0:
            return eng::Color::FromHex("#E8412C");
        case 1:
            return eng::Color::FromHex("#3D7BE0");
        case 2:
            return eng::Color::FromHex("#F6CF2E");
        default:
            return eng::Color::FromHex("#F7F4EE");
    }
}

// Each colour counts as its number plus one. Colour 1 alone gives 2 and index 1; colours 0 and 1
// give 1 + 2 + 1 = 4 and index 3; all three give 7 and index 6. Milk adds nothing to the sum and
// only selects the milky list.
Shake::Liquid Shake::LiquidFor(int32_t c1, int32_t c2, int32_t c3, int32_t c4) {
    int32_t sum = 0, coloured = 0;
    bool milk = false;
    for (int32_t c : {c1, c2, c3, c4}) {
        if (c >= 0 && c <= 2) {
            sum += c + 1;
            ++coloured;
        }
        milk = milk || c == 3;
    }
    // Mixes count one more, past the three single colours (red + blue is purple, not yellow).
    if (coloured >= 2) sum += 1;
    // No colour from 0 to 2 was found; index -1 names no picture, so callers must test milkAlone
    // first.
    if (sum == 0) return {true, false, -1};
    return {false, milk, sum - 1};
}

void Shake::Reset() {
    for (eng::Image* image : {shake, glassFront, glassBack, sirupBottom, sirupTop}) Show(image, false);
    for (eng::Image* topping : toppings) Show(topping, false);
}

void Shake::DoColor(int32_t color1, int32_t color2, int32_t color3, int32_t color4) {
    Show(glassFront, true);
    Show(glassBack, true);
    const Liquid liquid = LiquidFor(color1, color2, color3, color4);
    if (!shake) return;
    shake->GetNode().SetActive(true);
    // Large pictures are used only if the large plain list was filled; otherwise the normal set
    // serves.
    const bool large = RoundComfort::Now().largeGlyphs && !largeNormalShakeSprites.empty();
    if (liquid.milkAlone) {
        if (const eng::Sprite* milk = large ? largeMilkSprite : milkSprite) shake->sprite = milk;
    } else {
        const auto& plain = large ? largeNormalShakeSprites : normalShakeSprites;
        const auto& milky = large ? largeMilkShakeSprites : milkShakeSprites;
        ShowPicture(shake, liquid.withMilk ? milky : plain, static_cast<size_t>(liquid.index));
    }
}

void Shake::DoSirup(int32_t sirup) {
    Show(glassFront, true);
    Show(glassBack, true);
    // A negative number turns into a huge index here, which ShowPicture's bounds test rejects.
    ShowPicture(sirupBottom, bottomSirupSprites, static_cast<size_t>(sirup));
    ShowPicture(sirupTop, topSirupSprites, static_cast<size_t>(sirup));
}

void Shake::DoTopping(int32_t topping) {
    if (topping < 0 || static_cast<size_t>(topping) >= toppings.size() || !toppings[topping]) return;
    toppings[topping]->GetNode().SetActive(true);
    if (creamSprite) toppings[topping]->sprite = creamSprite;
}
