#pragma once
#include "engine/Component.h"
#include "engine/Signal.h"

namespace eng {
template <class C>
class FieldTable;
class Text;
}

// The exit confirmation the back key opens on the main screen: Yes quits, No closes it.
class ExitPopup : public eng::Component {
  public:
    static eng::FieldTable<ExitPopup> Fields();  // the scene fields
    // The popup is gone for the game (closed by No, or destroyed).
    static inline eng::Signal<const ExitPopup&> gone{"exitPopup.gone"};

    eng::Text *title = nullptr, *body = nullptr, *yes = nullptr, *no = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Yes();
    void No();
};
