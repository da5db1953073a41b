#pragma once
#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Text;
}

// The exit confirmation the back key opens on the main screen: Yes quits, No closes it.
class ExitPopup : public eng::Component {
  public:
    static eng::FieldTable<ExitPopup> Fields();  // the scene fields
    eng::Text *title = nullptr, *body = nullptr, *yes = nullptr, *no = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Yes();
    void No();
};
