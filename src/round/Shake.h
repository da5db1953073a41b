#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
template <class C>
class FieldTable;
struct Sprite;
class Image;
}  // namespace eng

// A shake glass view: the glass's two layers, one liquid picture for the mix of colours, the
// sirup's two layers and the toppings. The round has two (the ordered shake and the one being
// served); the missions panel and the ingredient popup have their own.
class Shake : public eng::Component {
  public:
    static eng::FieldTable<Shake> Fields();  // the scene fields

    eng::Image* shake = nullptr;  // the liquid
    eng::Image* glassFront = nullptr;
    eng::Image* glassBack = nullptr;
    eng::Image* sirupBottom = nullptr;
    eng::Image* sirupTop = nullptr;
    std::vector<eng::Image*> toppings;                   // one per topping kind
    std::vector<const eng::Sprite*> normalShakeSprites;  // 7: red, blue, yellow, purple, orange, green, brown
    std::vector<const eng::Sprite*> milkShakeSprites;    // the same seven with milk
    std::vector<const eng::Sprite*> bottomSirupSprites, topSirupSprites;  // per sirup kind
    const eng::Sprite* milkSprite = nullptr;                              // white alone
    // The same liquids with the colour glyphs twice as big, shown with the larger-symbols
    // setting; a view without them keeps its normal pictures.
    std::vector<const eng::Sprite*> largeNormalShakeSprites, largeMilkShakeSprites;
    const eng::Sprite* largeMilkSprite = nullptr;
    const eng::Sprite* creamSprite = nullptr;  // the restaurant's cream; null keeps the scene's

    // Which liquid a mix of colours shows (slots of -1 are empty): `milk` alone, or picture
    // `index` of the milk or the plain list.
    struct Liquid {
        bool milkAlone;
        bool withMilk;
        int32_t index;
        bool operator==(const Liquid&) const = default;
    };
    static Liquid LiquidFor(int32_t c1, int32_t c2, int32_t c3, int32_t c4);

    void Reset();
    void DoColor(int32_t color1, int32_t color2, int32_t color3, int32_t color4);
    void DoSirup(int32_t sirup);
    void DoTopping(int32_t topping);

    // The flat colour of a shake colour, for pictures without a liquid of their own.
    static eng::Color ColorOf(int32_t colour);
};
