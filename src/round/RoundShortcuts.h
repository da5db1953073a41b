#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Button;
class Node;
struct InputEvent;
}  // namespace eng

// Desktop keys for the round's buttons: a key presses its button exactly as a tap would, and
// only when a tap could (the button shown and interactable). While `modal` (the pause panel)
// shows, only the buttons on it answer. A key may be listed for several buttons: the first
// that can be pressed takes it. The key caps belong to a keyboard: hidden on a touch-first
// start, shown from the first key pressed on (remembered in the plain setting
// "keyboard_caps", which also switches them on by hand).
class RoundShortcuts : public eng::Component {
  public:
    static eng::FieldTable<RoundShortcuts> Fields();  // the scene fields

    std::vector<std::string> keys;      // InputEvent key names: "1", "q", "space"
    std::vector<eng::Button*> buttons;  // the button of each key
    eng::Node* modal = nullptr;
    std::vector<eng::Node*> caps;  // every key cap and the pause panel's key list
    static constexpr const char* kCapsSetting = "keyboard_caps";

    void OnEnable() override;
    void OnDisable() override;
    // True when the key pressed a button.
    bool Press(const std::string& key);

  private:
    bool CapsShown() const;
    void ShowCaps(bool on);
    bool Pressable(const eng::Button& button) const;
    int listener_ = -1;
};
