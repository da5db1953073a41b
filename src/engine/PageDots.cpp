/*
 * Mirrors a pager's state by polling it each frame rather than listening for its signal. Update
 * first brings the number of dots into line with the pages, then relights them if the current page
 * differs from the one last lit.
 */
#include "engine/PageDots.h"

#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/PageSwiper.h"
#include "engine/World.h"

namespace eng {

FieldTable<PageDots> PageDots::Fields() {
    return {{"swiper", &PageDots::swiper, Need::required},
            {"dot", &PageDots::dot, Need::required},
            {"currentDot", &PageDots::currentDot, Need::required},
            {"dotSize", &PageDots::dotSize},
            {"currentSize", &PageDots::currentSize},
            {"spacing", &PageDots::spacing}};
}

void PageDots::Update() {
    if (!swiper) return;
    const int pages = swiper->PageCount();
    if (pages != DotCount()) Build(pages);
    // A lone page needs no dots.
    if (pages < 2) return;
    if (swiper->CurrentPage() != lit_) Light(swiper->CurrentPage());
}

// The dots' looks come with the first Light.
void PageDots::Build(int count) {
    for (Image* d : dots_) GetWorld().Destroy(d->GetNode());
    dots_.clear();
    // No page is -1, so the Update that built two or more dots goes on to light them.
    lit_ = -1;
    if (count < 2) return;
    for (int i = 0; i < count; ++i) {
        Node& n = GetWorld().CreateNode("Dot" + std::to_string(i), &GetNode());
        RectTransform& r = n.EnsureRect();
        // Centres the row on this node: three dots 44 apart stand at -44, 0 and 44.
        r.anchoredPosition = {spacing * (float(i) - float(count - 1) / 2), 0};
        Image& image = n.Add<Image>();
        image.raycastTarget = false;  // the pager's finger passes
        dots_.push_back(&image);
    }
}

void PageDots::Light(int page) {
    for (size_t i = 0; i < dots_.size(); ++i) {
        const bool on = int(i) == page;
        dots_[i]->sprite = on ? currentDot : dot;
        dots_[i]->GetNode().EnsureRect().sizeDelta =
            on ? Vec2{currentSize, currentSize} : Vec2{dotSize, dotSize};
    }
    lit_ = page;
}

}  // namespace eng
