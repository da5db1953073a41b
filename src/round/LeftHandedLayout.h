#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

// The left-handed layout of the round: the button grid and the pause button mirrored about
// the HUD's centre, everything else in place. Follows the setting from frame to frame, so a
// change shows at once; the scene's own places come back when it is switched off.
class LeftHandedLayout : public eng::Component {
  public:
    static eng::FieldTable<LeftHandedLayout> Fields();  // the scene fields

    // The mirrored rectangles, each about its parent's centre (the grid's buttons, the pause
    // button and its key cap).
    std::vector<eng::Node*> targets;

    void Update() override;
    bool Mirrored() const { return mirrored_; }

  private:
    void Mirror(bool on);
    bool mirrored_ = false;
};
