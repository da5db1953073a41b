#pragma once
#include <vector>

#include "engine/Component.h"

namespace eng {

template <class C>
class FieldTable;
class Image;
class PageSwiper;
struct Sprite;

// A row of dots under a PageSwiper, one a page, the dot of the page shown lit and larger. The
// dots are this node's children, centred on it, made again whenever the page count changes.
class PageDots : public Component {
  public:
    static FieldTable<PageDots> Fields();  // the scene fields
    PageSwiper* swiper = nullptr;
    const Sprite *dot = nullptr, *currentDot = nullptr;
    float dotSize = 26, currentSize = 34;  // canvas units
    float spacing = 44;                    // from one dot's centre to the next

    void Update() override;

    int DotCount() const { return int(dots_.size()); }
    // The lit dot, -1 while there is none.
    int CurrentDot() const { return lit_; }

  private:
    void Build(int count);
    void Light(int page);
    std::vector<Image*> dots_;
    int lit_ = -1;
};

}  // namespace eng
