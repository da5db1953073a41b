#pragma once
#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
}  // namespace eng

// The round's pause panel (on the panel's root node): stops game time while shown.
class Pause : public eng::Component {
  public:
    static eng::FieldTable<Pause> Fields();  // the scene fields
    eng::Node* pauseMenu = nullptr;
    eng::Node* shakeMenu = nullptr;
    bool musicPaused = false;  // the sound entry it paused

    void Awake() override;
    void OnDestroy() override;
    void PauseButton();
    void ShakeButton();
    void Back();
    void Quit();
    bool Shown() const;

  private:
    static void ShowRoundFlights(bool on);
};
