#pragma once
#include <string>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
class SceneLoader;
}  // namespace eng

// The button that opens the "Comfort" page: its tap runs "ComfortPage.Open", which puts the
// page into `container`.
class ComfortButton : public eng::Component {
  public:
    static eng::FieldTable<ComfortButton> Fields();  // the scene fields

    eng::Node* container = nullptr;
    eng::SceneLoader* loader = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Open();
};
