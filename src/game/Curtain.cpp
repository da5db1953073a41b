/*
 * Drives the boot curtain as a small state machine that Launch arms and Update advances frame by
 * frame. Until Launch sets step to 0, Update changes nothing. The time member has three uses: it
 * counts down the opening wait, counts up through the middle step, then counts that amount down
 * again before the node is destroyed. The lift itself runs on endAnimTimer. The static finished
 * flag has to be set from outside for the curtain to leave step 1.
 */
#include "game/Curtain.h"

#include "engine/Camera.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameControl.h"
#include "persistence/GeneralStats.h"

eng::FieldTable<Curtain> Curtain::Fields() {
    return {{"startCurve", &Curtain::startCurve},
            {"endAnimTime", &Curtain::endAnimTime},
            {"tex", &Curtain::tex},
            {"loadingCanvas", &Curtain::loadingCanvas},
            {"spriteRenderers", &Curtain::spriteRenderers}};
}

void Curtain::Reset() {
    finished = false;
    instance = nullptr;
    lastStep = -1;
    eng::StateReport::Unregister("curtain");
}

void Curtain::Launch(std::function<void()> _middleAction) {
    instance = this;
    time = startTime;
    step = 0;
    lastStep = 0;
    finished = false;
    middleAction = std::move(_middleAction);
    eng::StateReport::Register("curtain", [] {
        // Once the instance is gone the report falls back to the static lastStep.
        if (!instance) return nlohmann::json{{"step", lastStep}, {"done", true}, {"finished", finished}};
        return nlohmann::json{{"step", instance->step}, {"time", instance->time}, {"finished", finished}};
    });
}

void Curtain::OnDestroy() {
    if (instance == this) instance = nullptr;
    lastStep = 3;
}

void Curtain::PlaceAt(float height) {
    eng::Camera* cam = eng::Camera::Main();
    // At camera size 6, k is 1.2 and the lifted curtain stands at 10.32 * 1.2, about 12.38.
    float k = cam ? cam->orthographicSize / 5.f : 1.f;
    eng::Node& n = GetNode();
    n.localScale = {k, k, 1};
    n.SetPosition({0, height * k, 0});
}

void Curtain::Update() {
    float dt = GetTime().deltaTime;
    switch (step) {
        case 0:
            time -= dt;
            PlaceAt(0);  // the boot screen itself until the load begins
            if (time < 0) {
                PlaceAt(0);
                time = 0;
                step = 1;
                for (eng::SpriteRenderer* s : spriteRenderers)
                    if (s) s->color = eng::Color{1, 1, 1, 1};
                if (middleAction) middleAction();
                if (tex) {
                    // Body text on the cream curtain: the outline colour itself reads at 4.5:1 and more.
                    tex->color = eng::Color::FromHex("#3B2A2A");
                    tex->outlineColor.a = 0;
                }
            }
            break;
        case 1:
            time += dt;
            PlaceAt(0);  // follows the camera while the main scene takes it over
            if (time > minMiddleTime && finished) {
                step = 2;
                if (tex) tex->color.a = tex->outlineColor.a = 0;
                GameControl* game = GameControl::instance;
                // A player with no completed order skips the menu and goes straight into a round.
                // Step runs first because DeferredRefresh acts only while the status is main, and
                // GoPlay changes it.
                if (game && GeneralStats::ordersCompleted && GeneralStats::ordersCompleted->content() <= 0) {
                    game->Step();
                    game->GoPlay();
                }
            }
            break;
        case 2: {
            // If the middle step took 3.5 seconds, the node stays about 3.5 seconds more, while
            // the lift takes endAnimTime, 0.8 by default.
            time -= dt;
            float f = endAnimTime > 0 ? endAnimTimer / endAnimTime : 1.f;
            PlaceAt(kOpenHeight * startCurve.Evaluate(f));
            endAnimTimer += dt;
            // The flag keeps later frames of this step from asking again.
            if (endAnimTimer / endAnimTime > 1 && !introAsked_) {
                introAsked_ = true;
                if (GameControl::instance) GameControl::instance->StartAnim();
            }
            if (time < 0) {
                PlaceAt(kOpenHeight);
                step = 3;
                lastStep = 3;
                if (loadingCanvas) GetWorld().Destroy(*loadingCanvas);
                GetWorld().Destroy(GetNode());
            }
            break;
        }
        default:
            break;
    }
    if (step >= 0) lastStep = step;
}
