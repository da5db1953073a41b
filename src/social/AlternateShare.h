#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
template <class C>
class FieldTable;
class Image;
class Node;
class SceneLoader;
}  // namespace eng

// Composes the picture of a chef that is shared: the chef on a coloured background with a
// pattern of cat heads, drawn by HShare. One scene instance.
class AlternateShare : public eng::Component {
  public:
    static eng::FieldTable<AlternateShare> Fields();  // the scene fields
    static inline AlternateShare* instance = nullptr;

    // Set in the scene data.
    eng::Node* all = nullptr;  // the composition, shown while it is shared
    eng::Image* background = nullptr;
    std::vector<eng::Color> backgroundColors, paternColors;  // one pair is drawn per picture
    std::vector<eng::Image*> paternCats;
    eng::Node* catContainer = nullptr;
    eng::SceneLoader* loader = nullptr;

    eng::Node* chef = nullptr;  // the figure while shown
    std::function<void()> callbackFunction;

    void Awake() override;
    void OnDestroy() override;

    // The chef at work in the current restaurant, in skin `skinIndex` (-1: none); from the
    // main screen (`mainMenu`) or the new-skin popup. `done` runs once the share is done.
    static void PrepareForSkin(int32_t skinIndex, const std::function<void()>& done, bool mainMenu);
    // Chef `nindex`, newly unlocked.
    static void PrepareForChef(int32_t nindex, const std::function<void()>& done);
    // Shows the composition with chef `chefIndex` in skin `skinIndex` (-1: none).
    void Compose(int32_t chefIndex, int32_t skinIndex, const std::function<void()>& done);
};
