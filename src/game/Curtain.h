#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Curve.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
class SpriteRenderer;
class Text;
}  // namespace eng

// The loading curtain of the boot scene. Step 0 waits `startTime`, then the curtain covers
// the screen and the middle action starts the main scene's load; step 1 holds the curtain
// for at least `minMiddleTime` and until `finished`; step 2 lifts it, asks for the main
// menu's intro and, as long again as the middle step lasted, removes it.
class Curtain : public eng::Component {
  public:
    static eng::FieldTable<Curtain> Fields();  // the scene fields
    static constexpr float startTime = 2;
    static constexpr float minMiddleTime = 2;
    // Lifted height, in world units of a size-5 camera: the curtain and its travel scale
    // with the camera so that taller screens are covered as well.
    static constexpr float kOpenHeight = 10.32f;
    static inline bool finished = false;  // the main scene has loaded
    static inline Curtain* instance = nullptr;
    static inline int32_t lastStep = -1;  // for the harness once the curtain is gone (3)

    float time = 0;
    int32_t step = -1;
    eng::AnimationCurve startCurve = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float endAnimTime = 0.8f;
    eng::Text* tex = nullptr;
    eng::Node* loadingCanvas = nullptr;
    std::vector<eng::SpriteRenderer*> spriteRenderers;
    std::function<void()> middleAction;
    float endAnimTimer = 0;

    void Launch(std::function<void()> _middleAction);
    void Update() override;
    void OnDestroy() override;
    static void Reset();

  private:
    void PlaceAt(float height);
    bool introAsked_ = false;
};
