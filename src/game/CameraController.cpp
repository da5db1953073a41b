/*
 * Turns the screen size into a camera aspect, a viewport and reference resolutions for the
 * registered canvases. The main controller takes over `instance` in Awake and then polls the
 * output size in Step; a change runs ComputeCameraAspect first, because the viewport and the
 * canvas heights are both derived from its results. The canvas lists and the height multiplier are
 * static, so canvases can register before a controller exists and stay registered when another one
 * takes over.
 */
#include "game/CameraController.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/StateReport.h"
#include "engine/World.h"
#include "game/CanvasFix.h"

eng::FieldTable<CameraController> CameraController::Fields() {
    return {{"main", &CameraController::main},
            {"cameraSize", &CameraController::cameraSize},
            {"cameraSize2", &CameraController::cameraSize2},
            {"forceCameraSize", &CameraController::forceCameraSize},
            {"cam", &CameraController::cam}};
}

eng::Vec2i CameraController::ScreenSize(eng::World& world) {
    eng::Renderer* r = world.services().renderer;
    return r ? r->OutputSize() : eng::Vec2i{0, 0};
}

// Static state outlives a scene's components, so it has to be cleared by hand; both canvas lists
// go together because they share indices.
void CameraController::Reset() {
    instance = nullptr;
    m_canvases.clear();
    m_canvasesRect.clear();
    heightMultiplier = 1;
    hasSafeArea = false;
    afterLimitProportion = 0;
    afterLimitProportionDone = false;
    eng::StateReport::Unregister("camera");
}

void CameraController::ComputeCameraAspect(float screenAspect) {
    heightMultiplier = 1;
    // Forgotten on every change, so a window that becomes shorter again gets size 5 back.
    afterLimitProportion = 0;
    afterLimitProportionDone = false;
    if (screenAspect > 1) {
        // A landscape aspect is above both default bounds (0.75 and about 0.46), so it takes the
        // second. std::clamp could not be used with these values, as it needs a low bound that is
        // not above the high one.
        float lo = landscapeMinAspectRatio.x / landscapeMinAspectRatio.y;
        float hi = landscapeMaxAspectRatio.x / landscapeMaxAspectRatio.y;
        camAspect = screenAspect < lo ? lo : (screenAspect > hi ? hi : screenAspect);
        return;
    }
    float tallest = portraitMinAspectRatio.y / portraitMinAspectRatio.x;          // 9 / 19.5
    float limit = portraitLimitMinAspectRatio.y / portraitLimitMinAspectRatio.x;  // 9 / 16
    float widest = portraitMaxAspectRatio.y / portraitMaxAspectRatio.x;           // 3 / 4
    camAspect = std::clamp(screenAspect, tallest, widest);
    if (camAspect < limit) {
        // A 1:2 screen has aspect 0.5 against the limit 0.5625: the multiplier is 1.125 and the
        // proportion about 0.62, which ForcedSize turns into a size of about 5.62. At 9:19.5 the
        // proportion reaches 1.
        heightMultiplier = limit / camAspect;
        afterLimitProportion = (camAspect - limit) / (tallest - limit);
        afterLimitProportionDone = true;
    }
}

float CameraController::ForcedSize() const {
    return cameraSize + (cameraSize2 - cameraSize) * afterLimitProportion;
}

void CameraController::Awake() {
    if (!cam) cam = Get<eng::Camera>();
    eng::World& world = GetWorld();
    eng::Vec2i screen = ScreenSize(world);
    // This comes before the `main` check, so a controller that is not the main one can still size
    // its own camera.
    if (forceCameraSize && cam && screen.x > 0 && screen.y > 0) {
        ComputeCameraAspect(float(screen.x) / float(screen.y));
        cam->orthographicSize = ForcedSize();
    }
    if (!main) return;
    if (instance && instance != this) {
        // The scene loaded over the boot scene brings its own main camera: the old one goes,
        // and the canvases it drew for move over to this one.
        eng::Camera* old = instance->cam;
        for (CanvasFix* f : m_canvases)
            if (f && f->canvas && f->canvas->camera == old) f->canvas->camera = cam;
        world.Destroy(instance->GetNode());
    }
    // Set after the old node's Destroy call: if the old OnDestroy runs at once, it clears
    // `instance` before this line; if it runs later, it finds another instance and leaves it
    // alone.
    instance = this;
    float vh = cam ? cam->viewport.h : 1.f;
    // Canvases that registered before this controller existed get their resolution and safe area
    // here.
    RescaleCanvases(vh);
    hasSafeArea = HaveSafeArea(world);
    // The callback captures nothing and looks up `instance` at each call, so it never holds a
    // pointer to a replaced controller.
    eng::StateReport::Register("camera", [] {
        CameraController* c = instance;
        if (!c || !c->cam) return nlohmann::json{};
        return nlohmann::json{{"aspect", c->camAspect},
                              {"orthographicSize", c->cam->orthographicSize},
                              {"heightMultiplier", heightMultiplier},
                              {"screen", {c->prevScreenWidth, c->prevScreenHeight}},
                              {"effectiveScreen", {c->effectiveScreenWidth, c->effectiveScreenHeight}},
                              {"hasSafeArea", hasSafeArea}};
    });
    Step();
}

void CameraController::OnDestroy() {
    // A controller that has been replaced must not remove its successor's report.
    if (instance != this) return;
    instance = nullptr;
    eng::StateReport::Unregister("camera");
}

void CameraController::Update() {
    if (main && instance == this) Step();
}

void CameraController::Step() {
    eng::Camera* mainCam = eng::Camera::Main();
    if (mainCam) mainCam->viewport = {0, 0, 1, 1};
    eng::Vec2i screen = ScreenSize(GetWorld());
    // The stored size starts at 0 x 0, so the first step with a real screen counts as a change. An
    // empty size is stored too, but not fitted, since the aspect would divide by zero.
    if (screen.x != prevScreenWidth || screen.y != prevScreenHeight) {
        prevScreenWidth = screen.x;
        prevScreenHeight = screen.y;
        if (screen.x > 0 && screen.y > 0) HandleScreenChange(screen);
    }
    if (mainCam) prevSize = mainCam->orthographicSize;
}

void CameraController::HandleScreenChange(eng::Vec2i screen) {
    float screenAspect = float(screen.x) / float(screen.y);
    ComputeCameraAspect(screenAspect);
    eng::Rect vp{0, 0, 1, 1};
    // The viewport is centred on the axis with room to spare. A square screen has aspect 1 against
    // a camera aspect of 0.75, so the width becomes 0.75 and x 0.125.
    if (screenAspect > camAspect) {
        vp.w = camAspect / screenAspect;
        vp.x = (1 - vp.w) / 2;
    } else {
        vp.h = screenAspect / camAspect;
        vp.y = (1 - vp.h) / 2;
    }
    effectiveScreenWidth = int32_t(vp.w * float(screen.x));
    effectiveScreenHeight = int32_t(vp.h * float(screen.y));
    if (cam) {
        cam->viewport = vp;  // this frame only; the next step gives the camera the whole screen
        // A window resized while playing keeps the size the new shape asks for.
        if (forceCameraSize) cam->orthographicSize = ForcedSize();
    }
    RescaleCanvases(vp.h);
}

void CameraController::RescaleCanvases(float viewportHeight) {
    // Walking backwards keeps the indices still to be visited valid after an erase. Both lists
    // lose the same index, or the later canvases would get each other's resolutions.
    for (size_t i = m_canvases.size(); i-- > 0;) {
        CanvasFix* f = m_canvases[i];
        if (!f || !f->canvas || f->GetNode().IsDestroyed()) {
            m_canvases.erase(m_canvases.begin() + long(i));
            m_canvasesRect.erase(m_canvasesRect.begin() + long(i));
            continue;
        }
        ApplyReference(*f, m_canvasesRect[i], viewportHeight);
        FixSafeArea(*f);
    }
}

void CameraController::ApplyReference(CanvasFix& f, eng::Vec2 registered, float viewportHeight) {
    float vh = viewportHeight > 0 ? viewportHeight : 1.f;
    // Starts from the registered resolution, not the present one, so repeated calls do not add up.
    // A canvas registered at 1080 x 1920 becomes 1080 x 2160 with a multiplier of 1.125 and a
    // full-height viewport.
    f.canvas->referenceResolution = {registered.x, heightMultiplier * registered.y / vh};
}

void CameraController::SubscribeCanvas(CanvasFix& f) {
    m_canvases.push_back(&f);
    // Stored before ApplyReference overwrites it, as the base for later rescaling. The canvas must
    // not be null, and a second call for the same one would add a second entry;
    // CanvasFix::Register guards against both.
    m_canvasesRect.push_back(f.canvas->referenceResolution);
    eng::Vec2 registered = f.canvas->referenceResolution;
    if (instance && instance->cam) {
        ApplyReference(f, registered, instance->cam->viewport.h);
        FixSafeArea(f);
    } else if (eng::Camera* c = eng::Camera::Main()) {
        ApplyReference(f, registered, c->viewport.h);
    }
    f.canvas->scalerEnabled = true;
}

void CameraController::UnsubscribeCanvas(CanvasFix& f) {
    for (size_t i = 0; i < m_canvases.size(); ++i)
        if (m_canvases[i] == &f) {
            m_canvases.erase(m_canvases.begin() + long(i));
            m_canvasesRect.erase(m_canvasesRect.begin() + long(i));
            return;
        }
}

bool CameraController::HaveSafeArea(eng::World& world) {
    eng::Platform* p = world.services().platform;
    if (!p) return false;
    eng::Vec2i screen = ScreenSize(world);
    eng::SafeArea safe = p->GetSafeArea();
    // Compares along the longer side, with the fraction dropped: on a 1080 x 2340 screen, a safe
    // height of 2200 counts as a safe area.
    if (screen.y >= screen.x) return int(safe.h) != screen.y;
    return int(safe.w) != screen.x;
}

// The safe content keeps the full width and spans the safe area's height. The area comes
// with its origin at the bottom, as canvas anchors do, so it is used as it is (not mirrored):
// a notch at the top keeps the content below it, a home bar at the bottom above it.
void CameraController::FixSafeArea(CanvasFix& f) {
    if (f.safeContent.empty() || !f.canvas) return;
    eng::World& world = f.GetWorld();
    eng::Platform* p = world.services().platform;
    if (!p) return;
    eng::Vec2i screen = ScreenSize(world);
    eng::Rect px = f.canvas->PixelRect();
    if (px.h <= 0) return;
    eng::SafeArea safe = p->GetSafeArea();
    // The canvas rectangle is measured from the top, the safe area from the bottom. For a full
    // canvas on a screen 2000 high, with the safe area starting at 100 and 1800 high, `bottom` is
    // 0 and the anchors become 0.05 and 0.95. The clamps stop them at the canvas's edges.
    float bottom = float(screen.y) - (px.y + px.h);  // canvas bottom edge, from the screen's bottom
    float lo = std::clamp((safe.y - bottom) / px.h, 0.f, 1.f);
    float hi = std::clamp((safe.y + safe.h - bottom) / px.h, 0.f, 1.f);
    for (eng::Node* n : f.safeContent) {
        if (!n) continue;
        eng::RectTransform& r = n->EnsureRect();
        r.anchorMin = {0, lo};
        r.anchorMax = {1, hi};
    }
}
