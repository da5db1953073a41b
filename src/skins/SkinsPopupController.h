#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
class Text;
class Image;
struct Sprite;
}  // namespace eng
class SkinPanel;

// The detail popup of a locked skin for sale: a large preview, its description, the buy button
// with its price, next and previous (which stop only at skins for sale: a free skin is won its
// own way, never bought with one video), close.
class SkinsPopupController : public eng::Component {
  public:
    static eng::FieldTable<SkinsPopupController> Fields();  // the scene fields
    eng::Node* popup = nullptr;
    SkinPanel* chef = nullptr;  // the preview: a tile without its buttons
    eng::Text* description = nullptr;
    eng::Node* buyButton = nullptr;
    eng::Text* buyPrice = nullptr;
    eng::Image* buyCurrency = nullptr;
    const eng::Sprite *currencyNormal = nullptr, *currencyHard = nullptr;
    int32_t actualSkinPosition = 0;

    void Awake() override;
    void OnDestroy() override;

    void PrepareForSkin(int32_t index);  // `index` is a display position
    void Button();
    int32_t GetActualSkin() const;
    void Next();
    void Prev();
    void Close();
    bool Shown() const;
    // The unlock check granted the sister games' reward skin (41 Zibble, 40 Quillon) while the
    // popup shows it: worn at once, the popup closes and the chef celebrates.
    void ZibbleCallback();
    void QuillonCallback();

  private:
    void WearReward(int32_t skin);
    // Steps the position by `step` until a skin a player may buy; stays when none is left.
    void Step(int32_t step);
};
