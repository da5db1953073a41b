/*
 * Works out a camera size by linear interpolation between two configured screen shapes, and writes
 * it, with the canvas's match side, when it differs from the size the camera has now.
 */
#include "game/AspectRatioCorrector.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Fields.h"
#include "engine/Renderer.h"
#include "engine/World.h"

eng::FieldTable<AspectRatioCorrector> AspectRatioCorrector::Fields() {
    return {{"referenceSize", &AspectRatioCorrector::referenceSize},
            {"inflexSize", &AspectRatioCorrector::inflexSize},
            {"startingWidth", &AspectRatioCorrector::startingWidth},
            {"startingLength", &AspectRatioCorrector::startingLength},
            {"inflexWidth", &AspectRatioCorrector::inflexWidth},
            {"inflexLength", &AspectRatioCorrector::inflexLength},
            {"cam", &AspectRatioCorrector::cam},
            {"canvasScaler", &AspectRatioCorrector::canvasScaler}};
}

float AspectRatioCorrector::WantedSize(float a) const {
    float s = float(startingWidth) / float(startingLength), i = float(inflexWidth) / float(inflexLength);
    // With the defaults, 9:16 gives 0 and 9:19 gives 1; a 1:2 screen gives about 0.70 and so a
    // size near 5.70. Equal shapes would divide by zero, so they give 0, the reference size.
    float f = i != s ? std::clamp((a - s) / (i - s), 0.f, 1.f) : 0.f;
    return referenceSize + (inflexSize - referenceSize) * f;
}

void AspectRatioCorrector::Update() {
    eng::Renderer* r = GetWorld().services().renderer;
    if (!cam || !r) return;
    eng::Vec2i screen = r->OutputSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    float a = float(screen.x) / float(screen.y), i = float(inflexWidth) / float(inflexLength);
    float wanted = WantedSize(a);
    // The canvas match below is therefore written just in frames that also change the size; an
    // aspect equal to the inflexion leaves it alone.
    if (cam->orthographicSize == wanted) return;
    if (canvasScaler) {
        if (a > i)
            canvasScaler->matchWidthOrHeight = 1;
        else if (a < i)
            canvasScaler->matchWidthOrHeight = 0;
    }
    cam->orthographicSize = wanted;
}
