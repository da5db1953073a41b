#pragma once
#include "engine/Component.h"

// The consent question: consent, refuse, or "I am under age". Each button records the answer
// with Legal and closes the popup. Only one shows at a time, so its buttons' handler names
// are its own.
class ConsentPopup : public eng::Component {
  public:
    void Awake() override;
    void OnDestroy() override;
    void Answer(void (*record)());
};
