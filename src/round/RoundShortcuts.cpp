/*
 * Turns key events into clicks on the round's buttons and decides when the key caps show. Enabling
 * the component sets the caps from the stored setting and registers one input listener; disabling
 * removes it. Each key event first reveals the caps if needed, bound or not, then goes through
 * Press.
 */
#include "round/RoundShortcuts.h"

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SecureStore.h"
#include "engine/World.h"

eng::FieldTable<RoundShortcuts> RoundShortcuts::Fields() {
    return {{"keys", &RoundShortcuts::keys},
            {"buttons", &RoundShortcuts::buttons},
            {"modal", &RoundShortcuts::modal},
            {"caps", &RoundShortcuts::caps}};
}

void RoundShortcuts::OnEnable() {
    ShowCaps(CapsShown());
    listener_ = GetWorld().AddInputListener([this](const eng::InputEvent& e) {
        if (e.type != eng::InputEvent::Type::Key) return false;
        if (!CapsShown()) {
            if (eng::PlainSettings* settings = GetWorld().services().settings)
                settings->SetInt(kCapsSetting, 1);
            ShowCaps(true);
        }
        return Press(e.key);
    });
}

bool RoundShortcuts::CapsShown() const {
    eng::PlainSettings* settings = GetWorld().services().settings;
    return settings && settings->GetInt(kCapsSetting, 0) == 1;
}

void RoundShortcuts::ShowCaps(bool on) {
    for (eng::Node* cap : caps)
        if (cap) cap->SetActive(on);
}

void RoundShortcuts::OnDisable() {
    // -1 means no listener is registered, which makes a second disable harmless.
    if (listener_ != -1) GetWorld().RemoveInputListener(listener_);
    listener_ = -1;
}

bool RoundShortcuts::Pressable(const eng::Button& button) const {
    const eng::Node& node = button.GetNode();
    if (!node.ActiveInHierarchy() || !button.IsInteractable()) return false;
    if (!modal || !modal->ActiveInHierarchy()) return true;
    // The modal may sit any number of levels above the button, so the whole parent chain is
    // searched.
    for (const eng::Node* n = &node; n; n = n->parent())
        if (n == modal) return true;
    return false;
}

bool RoundShortcuts::Press(const std::string& key) {
    // Lists of unequal length are matched up to the shorter one.
    for (size_t i = 0; i < keys.size() && i < buttons.size(); ++i)
        if (keys[i] == key && buttons[i] && Pressable(*buttons[i])) {
            buttons[i]->Click();
            return true;
        }
    return false;
}
