/*
 * Gives the canvas a camera and registers it with CameraController once, whichever of Awake,
 * OnEnable or Start first finds a canvas.
 */
#include "game/CanvasFix.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "game/CameraController.h"

eng::FieldTable<CanvasFix> CanvasFix::Fields() {
    return {{"canvas", &CanvasFix::canvas},
            {"camer", &CanvasFix::camer},
            {"safeContent", &CanvasFix::safeContent}};
}

void CanvasFix::Awake() {
    if (!canvas) canvas = Get<eng::Canvas>();
    Register();
}

void CanvasFix::OnEnable() {
    Register();
}
void CanvasFix::Start() {
    Register();
}

void CanvasFix::Register() {
    // With no canvas `done` stays false, so a later callback tries again; once set, it prevents a
    // duplicate entry.
    if (done || !canvas) return;
    canvas->camera = camer ? camer : eng::Camera::Main();
    CameraController::SubscribeCanvas(*this);
    done = true;
}

void CanvasFix::OnDestroy() {
    if (!done) return;
    CameraController::UnsubscribeCanvas(*this);
    done = false;
}
