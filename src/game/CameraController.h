#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
template <class C>
class FieldTable;
class Camera;
class World;
}  // namespace eng
class CanvasFix;

// Fits the game to the screen's shape: the camera aspect is clamped between 19.5:9 and 3:4
// (portrait), tall phones get a bigger camera (size 5 at 16:9 up to 6 at 19.5:9) and taller
// canvases, so they show more height, and wide tablets are not stretched. The main
// controller also keeps every registered canvas's safe content inside the safe area.
class CameraController : public eng::Component {
  public:
    static eng::FieldTable<CameraController> Fields();  // the scene fields
    static inline CameraController* instance = nullptr;

    bool main = false;
    float cameraSize = 5;
    float cameraSize2 = 6;
    bool forceCameraSize = false;
    eng::Camera* cam = nullptr;

    static inline std::vector<CanvasFix*> m_canvases;
    static inline std::vector<eng::Vec2> m_canvasesRect;  // reference resolution at registration

    // Width and height pairs; landscape bounds are width / height, portrait ones height / width.
    eng::Vec2 landscapeMinAspectRatio{3, 4};
    eng::Vec2 landscapeMaxAspectRatio{9, 19.5f};
    eng::Vec2 portraitMinAspectRatio{19.5f, 9};
    eng::Vec2 portraitLimitMinAspectRatio{16, 9};
    eng::Vec2 portraitMaxAspectRatio{4, 3};

    int32_t prevScreenWidth = 0, prevScreenHeight = 0;
    int32_t effectiveScreenWidth = 0, effectiveScreenHeight = 0;
    float camAspect = 1;
    static inline float heightMultiplier = 1;
    static inline bool hasSafeArea = false;
    float prevSize = 0;
    static inline float afterLimitProportion = 0;
    static inline bool afterLimitProportionDone = false;

    float aspect() const { return camAspect; }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ComputeCameraAspect(float screenAspect);
    // lerp(cameraSize, cameraSize2, afterLimitProportion).
    float ForcedSize() const;

    static void SubscribeCanvas(CanvasFix& canvas);
    static void UnsubscribeCanvas(CanvasFix& canvas);
    static void FixSafeArea(CanvasFix& canvas);
    static bool HaveSafeArea(eng::World& world);
    static void Reset();

  private:
    void Step();
    void HandleScreenChange(eng::Vec2i screen);
    void RescaleCanvases(float viewportHeight);
    static eng::Vec2i ScreenSize(eng::World& world);
    static void ApplyReference(CanvasFix& canvas, eng::Vec2 registered, float viewportHeight);
};
