#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Pointer.h"

namespace eng {

template <class C>
class FieldTable;

struct Sprite;
class Graphic;

// Named click handlers: scene data binds a button to "Owner.Method" with an argument, and the
// owner registers the callable under that name when it wakes up.
class Handlers {
public:
    using Fn = std::function<void(const std::string& argument)>;
    static void Register(const std::string& name, Fn fn);
    static void Unregister(const std::string& name);
    static const Fn* Find(const std::string& name);
    static void Reset();

private:
    static std::map<std::string, Fn>& Table();
};

// A pressable UI element. Presses show in its target graphic (tint or sprite swap) and the
// node shrinks a little while held, like a button with a lip pressing in.
class Button : public Component, public PointerHandler {
public:
    static constexpr uint8_t kKind = kButtonKind;
    using KindOf = Button;
    Button() : Component(kKind) {}
    static FieldTable<Button> Fields();  // the scene fields
    bool interactable = true;
    std::string handler;   // "Cooking.ChooseIngredient"
    std::string argument;  // "7"
    std::vector<std::function<void()>> onClick;
    Graphic* target = nullptr;  // defaults to the graphic on the same node
    const Sprite* pressedSprite = nullptr;
    Color pressedTint{0.85f, 0.85f, 0.85f, 1};
    Color disabledTint{0.75f, 0.75f, 0.75f, 0.6f};
    float pressedScale = 0.94f;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Interactable itself and under no non-interactable canvas group.
    bool IsInteractable() const;
    // Runs the bound handler and the click actions (what a tap does).
    void Click();

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

private:
    void ShowState();
    bool held_ = false;
    bool shownDisabled_ = false;
    Color baseColor_;
    const Sprite* baseSprite_ = nullptr;
    Vec3 baseScale_{1, 1, 1};
};

}  // namespace eng
