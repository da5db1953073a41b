#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
struct Sprite;
}  // namespace eng
class ChefController;

enum class ClientState { Normal = 0, Angry = 1, VeryAngry = 2, ToNormal = 3 };

// One client figure of a restaurant: a chef in client form that walks up to the counter,
// loses its temper as the order's patience runs low (eyes, mouth, shaking paws) and calms
// down and walks away when the order ends.
class ClientController : public eng::Component {
  public:
    static eng::FieldTable<ClientController> Fields();  // the scene fields
    static constexpr float kWalkSeconds = 0.4f, kShowDelay = 0.3f, kToNormalSeconds = 0.3f;
    // Past this point of the walk (the overshoot of the arrival) the paws change layer.
    static constexpr float kOvershoot = 1.05f;

    ChefController* character = nullptr;
    float actualT = 0;  // 0 off stage, 1 at the counter; outside 0..1 while overshooting
    ClientState state = ClientState::Normal;
    bool visible = false;
    eng::Vec2 initialPos, endPos;
    eng::Vec3 armPos0, armPos1;  // rest positions of the arms
    float timer = 0;             // the arms' animation clock
    // Scene data: the chef index this figure wears (-1: the template's own look), the
    // figure's drawing layer, and the layer of its paws while it stands at the counter.
    int32_t figure = -1;
    std::string clientLayer = "Clients";
    std::string counterArmsLayer = "Front";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void SetEndAndInitial(eng::Vec2 initial, eng::Vec2 end);
    void SetPosition(float t);
    void StartNormal();
    void StartAngry();
    void StartVeryAngry();
    void ToNormal();
    void ToggleAngryEyes(bool mode);
    // Walk steps, also the names a walk may end with.
    void TweenIn();
    void TweenOut();
    void TweenOutIn();
    void Null() {}
    // Walks actualT to `to` in 0.4 s, then runs the step named `onEnd`.
    void TweenPage(float to, eng::Ease ease, const std::string& onEnd = "Null");

  private:
    void StopWalk();
    void RunStep(const std::string& name);
    void SetArmsLayer(const std::string& layer);
    void ShakeArms(float timeScale);
    void ShowNormalEyes(bool on);
    void SetMouth(const eng::Sprite* sprite);  // keeps the mouth when the figure has no such sprite
    eng::Node* Arm(size_t i) const;
    eng::TaskId walk_ = 0, delay_ = 0;
    int keyListener_ = 0;
};
