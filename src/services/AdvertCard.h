#pragma once
#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Text;
class Image;
class Button;
class Node;
}  // namespace eng

// The advert shown by the publisher layer: a countdown dial over the card's art. A rewarded
// card waits for the player to close it; the countdown tells whether it was watched to the
// end. Any other card closes itself when its countdown ends. The countdown runs on unscaled
// time, so a paused game does not hold it up.
class AdvertCard : public eng::Component {
  public:
    static eng::FieldTable<AdvertCard> Fields();  // the scene fields
    // Set in the scene data.
    eng::Text* countdownText = nullptr;
    eng::Image* countdownRing = nullptr;
    eng::Text* statusText = nullptr;
    eng::Text* hintText = nullptr;
    eng::Button* closeButton = nullptr;
    eng::Node* doneMark = nullptr;  // shown once the countdown has ended

    float seconds = 5;
    bool rewarded = true;

    float elapsed = 0;
    bool Watched() const { return elapsed >= seconds; }

    // Starts the countdown; the publisher layer calls it right after creating the card.
    void Begin(float seconds, bool rewarded);
    void Awake() override;
    void Update() override;
    // Ends the countdown at once.
    void Finish();
    // Takes the card away and reports to the publisher layer; later calls do nothing.
    void Close();

  private:
    void Show();
    bool closed_ = false;
    int shownSeconds_ = -1;
};
