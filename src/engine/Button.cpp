/*
 * Turns pointer events into a pressed look and a click, and keeps the table that resolves handler
 * names to callables. A press sets held_ and shrinks the node; release or disabling undoes both; a
 * click runs the named handler first, then the onClick actions. ShowState derives colour and
 * sprite from held_ and IsInteractable, always starting from the values Awake saved.
 */
#include "engine/Button.h"

#include <nlohmann/json.hpp>

#include "engine/Fields.h"

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace eng {

FieldTable<Button> Button::Fields() {
    return {{"interactable", &Button::interactable},
            {"handler", &Button::handler},
            // The handler's argument: a string as written, anything else as its JSON text.
            {"arg", [](Button& b, const FieldReader& r) {
                 if (!r.Present()) return;
                 const auto& a = r.data().Raw()[r.key()];
                 // A JSON number 7 becomes the text "7", so handlers receive a string either way.
                 b.argument = a.is_string() ? a.get<std::string>() : a.dump();
             }},
            {"pressedSprite", &Button::pressedSprite},
            {"pressedScale", &Button::pressedScale},
            {"target", &Button::target}};
}

std::map<std::string, Handlers::Fn>& Handlers::Table() {
    // Built on first use, so Register works even when called during static initialisation.
    static std::map<std::string, Fn> table;
    return table;
}
void Handlers::Register(const std::string& name, Fn fn) { Table()[name] = std::move(fn); }
void Handlers::Unregister(const std::string& name) { Table().erase(name); }
const Handlers::Fn* Handlers::Find(const std::string& name) {
    auto it = Table().find(name);
    // Points into the map: valid until that name is unregistered or the table is reset.
    return it == Table().end() ? nullptr : &it->second;
}
void Handlers::Reset() { Table().clear(); }

void Button::Awake() {
    if (!target) target = GetNode().Get<Graphic>();
    // Every later tint multiplies this saved colour, so repeated state changes do not darken the
    // graphic step by step.
    if (target) baseColor_ = target->color;
    if (auto* img = dynamic_cast<Image*>(target)) baseSprite_ = img->sprite;
    baseScale_ = GetNode().localScale;
}

bool Button::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // Starts at the button's own node, so a group beside the button counts too; a disabled group
    // blocks nothing.
    for (const Node* n = &GetNode(); n; n = n->parent())
        if (auto* g = n->Get<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

void Button::Click() {
    if (!handler.empty()) {
        if (const Handlers::Fn* fn = Handlers::Find(handler))
            (*fn)(argument);
        else
            Log::Once("handler:" + handler, "Button " + GetNode().Path() + " is bound to unknown handler " + handler);
    }
    auto actions = onClick;  // an action may change the list
    for (auto& a : actions) a();
}

void Button::ShowState() {
    if (!target) return;
    bool disabled = !IsInteractable();
    Color tint = disabled ? disabledTint : held_ ? pressedTint : Color{};
    target->color = baseColor_ * tint;
    if (auto* img = dynamic_cast<Image*>(target); img && pressedSprite)
        img->sprite = held_ && !disabled ? pressedSprite : baseSprite_;
    shownDisabled_ = disabled;
}

void Button::Update() {
    // Game code changes `interactable` directly; keep the look in step with it.
    if (shownDisabled_ != !IsInteractable()) ShowState();
}

void Button::OnDisable() {
    if (held_) {
        held_ = false;
        GetNode().localScale = baseScale_;
        ShowState();
    }
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    held_ = true;
    // Read again at each press, so a scale changed since Awake is what release restores.
    baseScale_ = GetNode().localScale;
    GetNode().localScale = baseScale_ * pressedScale;
    ShowState();
}

void Button::OnPointerUp(const PointerEvent&) {
    // Tests held_ and not IsInteractable: a button turned off during the press still gets its
    // scale back, and a release after OnDisable does nothing.
    if (!held_) return;
    held_ = false;
    GetNode().localScale = baseScale_;
    ShowState();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Click();
}

}  // namespace eng
