#pragma once
#include "engine/Component.h"

namespace eng {
class Text;
}

// The exit confirmation the back key opens on the main screen: Yes quits, No closes it.
class ExitPopup : public eng::Component {
  public:
    eng::Text *title = nullptr, *body = nullptr, *yes = nullptr, *no = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Yes();
    void No();
};
