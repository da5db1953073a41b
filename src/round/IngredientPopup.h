#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace eng {
template <class C>
class FieldTable;
class Image;
class Node;
class SpriteAtlas;
class Text;
}  // namespace eng
class Shake;

// The popup that announces a newly unlocked burger ingredient, extra or shake item with its
// picture, its name followed by "!", confetti and a cheer. Each restaurant names and draws
// the same ingredient its own way.
class IngredientPopup : public eng::Component {
  public:
    static eng::FieldTable<IngredientPopup> Fields();  // the scene fields
    static inline IngredientPopup* instance = nullptr;
    // The popup closed: the results panel plays its next step.
    static inline eng::Signal<> closed{"ingredientPopup.closed"};

    eng::Node* popup = nullptr;
    eng::Image* extraSpriteRenderer = nullptr;
    eng::Image* ingredientSpriteRenderer = nullptr;
    Shake* shake = nullptr;
    eng::Text* ingredientName = nullptr;
    eng::Node* popupCanvas = nullptr;  // the game's popup canvas
    const eng::SpriteAtlas* atlas = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void PreparePopupForIngredient(int32_t ingredient, int32_t zone);
    void PreparePopupForExtra(int32_t extra, int32_t zone);
    void PreparePopupForShake(const std::vector<int32_t>& colors, bool sirup, bool cream, int32_t extraInfo);
    void Close();

    static std::string FirstLetterToUpperCaseOrConvertNullToEmptyString(const std::string& s);
    // The titles: the item's name (the restaurant's own for burger items and extras) and "!".
    static std::string IngredientTitle(int32_t ingredient, int32_t zone);
    static std::string ExtraTitle(int32_t extra, int32_t zone);
    static std::string ShakeTitle(bool sirup, bool cream, int32_t extraInfo);

  private:
    void Open();
    void Finish(const std::string& title);
    void ShowPicture(eng::Image* image, const std::string& sprite);
};
