/*
 * Runs one client figure along two independent lines: a walk, held as scheduler tasks that move
 * actualT between 0 and 1, and a mood, stepped by Update. SetPosition turns actualT into a place
 * between initialPos and endPos, so SetEndAndInitial has to come before the walk. Awake records
 * the arms' rest positions, which the shaking and calming moods build on. Without a character the
 * walk still runs, while the mood calls change state and skip the drawing.
 */
#include "round/ClientController.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/shared/AnimationsController.h"
#include "game/shared/ChefController.h"

eng::FieldTable<ClientController> ClientController::Fields() {
    return {// The figure's own chef unless the data names another.
            {"character",
             [](ClientController& cl, const eng::FieldReader& r) {
                 cl.character = r.context().node.Get<ChefController>();
                 r.Read(cl.character);
             }},
            {"figure", &ClientController::figure},
            {"clientLayer", &ClientController::clientLayer},
            {"counterArmsLayer", &ClientController::counterArmsLayer}};
}

void ClientController::Awake() {
    if (character) {
        if (figure >= 0) character->SetFigure(figure);
        character->ResetExpression();
        character->SetLayerSoft(clientLayer);
        // Taken once, before a mood moves the arms: later poses are offsets from these two
        // positions.
        if (eng::Node* a = Arm(0)) armPos0 = a->localPosition;
        if (eng::Node* a = Arm(1)) armPos1 = a->localPosition;
        if (character->lockRenderer) character->lockRenderer->SetEnabled(false);
        if (character->notification) character->notification->SetEnabled(false);
    }
    // Debug aid: H makes every figure very angry.
    keyListener_ = GetWorld().AddInputListener(
        [this](const eng::InputEvent& e) {
            // The listener stays registered while the figure is switched off, so the handler
            // checks for that itself.
            if (e.type == eng::InputEvent::Type::Key && e.key == "h" && IsActiveAndEnabled())
                StartVeryAngry();
            return false;
        },
        200);
}

void ClientController::OnDestroy() {
    // The listener captured this, so it must not outlive the component. An id of 0 means none is
    // registered.
    if (keyListener_) GetWorld().RemoveInputListener(keyListener_);
    keyListener_ = 0;
}

// ---- walk

void ClientController::StopWalk() {
    // Both tasks must go: a show delay left pending would start a walk in after Hide.
    eng::Scheduler& s = GetWorld().scheduler();
    s.Stop(walk_);
    s.Stop(delay_);
    walk_ = delay_ = 0;
}

// Starts from the current actualT, so a walk that replaces another goes on from where the figure
// stands. The time is fixed, whatever distance is left. A running walk is not stopped here; Show
// and Hide call StopWalk first.
void ClientController::TweenPage(float to, eng::Ease ease, const std::string& onEnd) {
    walk_ = GetWorld().scheduler().Tween(
        &GetNode(), actualT, to, kWalkSeconds, ease, [this](float t) { SetPosition(t); },
        [this, onEnd] { RunStep(onEnd); });
}

// "Null" ends the chain silently. An unknown name is logged and also ends it, leaving the figure
// where the walk stopped.
void ClientController::RunStep(const std::string& name) {
    if (name == "TweenIn")
        TweenIn();
    else if (name == "TweenOut")
        TweenOut();
    else if (name == "TweenOutIn")
        TweenOutIn();
    else if (name != "Null")
        eng::Log::Once("client step " + name, "ClientController: no step named " + name);
}

void ClientController::TweenIn() {
    TweenPage(1, eng::Ease::EaseOutBack);
}
void ClientController::TweenOut() {
    TweenPage(0, eng::Ease::EaseInBack);
}
void ClientController::TweenOutIn() {
    TweenPage(0, eng::Ease::EaseInBack, "TweenIn");
}

void ClientController::Show() {
    StopWalk();
    delay_ = GetWorld().scheduler().DelayedCall(&GetNode(), kShowDelay, [this] {
        // The delay has fired, so its id is dropped before the walk takes over.
        delay_ = 0;
        TweenIn();
    });
    // Set while the delay is still pending, so a Hide during that time is not ignored and cancels
    // the walk in.
    visible = true;
}

void ClientController::Hide() {
    // A second call would restart the walk out from the middle.
    if (!visible) return;
    StopWalk();
    TweenPage(0, eng::Ease::EaseInBack);
    visible = false;
}

void ClientController::SetEndAndInitial(eng::Vec2 initial, eng::Vec2 end) {
    initialPos = initial;
    endPos = end;
}

// Needs a character; SetPosition checks for one before calling.
void ClientController::SetArmsLayer(const std::string& layer) {
    for (eng::SpriteRenderer* r : character->armsRend)
        if (r && r->sortingLayer != layer) r->sortingLayer = layer;
    // A skin's sleeves stay on their arms.
    for (eng::SpriteRenderer* r : character->skinArms)
        if (r && r->sortingLayer != layer) r->sortingLayer = layer;
}

void ClientController::SetPosition(float t) {
    actualT = t;
    eng::Node& n = GetNode();
    // t is not clamped, which lets the easing overshoot: from x 0 to x 100, t = 1.1 gives 110. The
    // node keeps its own z.
    const eng::Vec2 p = initialPos + (endPos - initialPos) * t;
    n.SetPosition({p.x, p.y, n.Position().z});
    // The arrival overshoots the counter: from there on the paws rest in front of it, and
    // the walk out (which overshoots too before it turns) takes them back.
    if (t > kOvershoot && character && !character->armsRend.empty())
        SetArmsLayer(visible ? counterArmsLayer : clientLayer);
}

// ---- moods

void ClientController::ShowNormalEyes(bool on) {
    if (!character) return;
    for (eng::SpriteRenderer* e : character->normalEyes)
        if (e) e->SetEnabled(on);
}

void ClientController::SetMouth(const eng::Sprite* sprite) {
    if (character && character->normalMouth && sprite) character->normalMouth->sprite = sprite;
}

eng::Node* ClientController::Arm(size_t i) const {
    return character && i < character->arms.size() ? character->arms[i] : nullptr;
}

// The full reset: face, clock and arms. It also serves as the last step of ToNormal, where it puts
// the arms exactly at rest.
void ClientController::StartNormal() {
    timer = 0;
    ShowNormalEyes(true);
    ToggleAngryEyes(false);
    if (character) SetMouth(character->normalMouthSprite);
    state = ClientState::Normal;
    if (eng::Node* a = Arm(0)) a->localPosition = armPos0;
    if (eng::Node* a = Arm(1)) a->localPosition = armPos1;
}

void ClientController::StartAngry() {
    timer = 0;
    ShowNormalEyes(true);
    ToggleAngryEyes(false);
    if (character) SetMouth(character->closedAngryMouth);
    state = ClientState::Angry;
}

// Leaves timer alone, unlike StartAngry, so arms that already shake carry on from the same point
// of the curve.
void ClientController::StartVeryAngry() {
    ShowNormalEyes(false);
    ToggleAngryEyes(true);
    if (character) SetMouth(character->closedAngryMouth);
    state = ClientState::VeryAngry;
}

// Only the arms start to calm here; the angry face stays until Update calls StartNormal.
void ClientController::ToNormal() {
    timer = 0;
    state = ClientState::ToNormal;
}

void ClientController::ToggleAngryEyes(bool mode) {
    if (!character) return;
    auto& eyes = character->fireEyes;
    for (size_t i = 0; i < eyes.size() && i < 2; ++i)
        if (eyes[i]) eyes[i]->SetEnabled(mode);
    // Entries 2 to 5 are switched off in either mode, and only when entry 2 is lit; this method
    // does not light them.
    if (eyes.size() > 2 && eyes[2] && eyes[2]->enabled())
        for (size_t i = 2; i < eyes.size() && i < 6; ++i)
            if (eyes[i]) eyes[i]->SetEnabled(false);
}

// ---- each frame

void ClientController::ShakeArms(float timeScale) {
    if (const AnimationsController* a = AnimationsController::instance) {
        // fmod repeats the curve for each whole unit of timer: 2.3 reads it at 0.3. The lift is
        // added to the rest position, not the current one, so it cannot pile up.
        const eng::Vec3 lift{0, a->angryHandsScaler * a->angryHands.Evaluate(std::fmod(timer, 1.f)), 0};
        if (eng::Node* arm = Arm(0)) arm->localPosition = armPos0 + lift;
        if (eng::Node* arm = Arm(1)) arm->localPosition = armPos1 + lift;
    }
    timer += GetTime().deltaTime * timeScale;
}

void ClientController::Update() {
    const AnimationsController* a = AnimationsController::instance;
    const float dt = GetTime().deltaTime;
    switch (state) {
        case ClientState::Angry:
            ShakeArms(a ? a->angryHandsTimeScaler : 1);
            break;
        case ClientState::VeryAngry:
            ShakeArms(a ? a->veryAngryHandsTimeScaler : 1);
            break;
        case ClientState::ToNormal:
            // Closes a share dt of the remaining gap, about 1/60 at 60 frames a second, so the
            // arms approach rest without landing on it; StartNormal sets the exact place.
            if (eng::Node* arm = Arm(0))
                arm->localPosition = eng::LerpUnclamped(arm->localPosition, armPos0, dt);
            if (eng::Node* arm = Arm(1))
                arm->localPosition = eng::LerpUnclamped(arm->localPosition, armPos1, dt);
            timer += dt;
            if (timer > kToNormalSeconds) StartNormal();
            break;
        case ClientState::Normal:
            break;
    }
}
