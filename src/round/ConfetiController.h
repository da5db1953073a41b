#pragma once
#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class ParticleBurst;
}  // namespace eng

// The one confetti burst: unlocks, popups and chests all over the game throw it.
class ConfetiController : public eng::Component {
  public:
    static eng::FieldTable<ConfetiController> Fields();  // the scene fields
    static inline ConfetiController* instance = nullptr;
    eng::ParticleBurst* confeti = nullptr;
    int plays = 0;  // bursts asked for since the scene loaded (the harness's "confetti" section)

    void Awake() override;
    void OnDestroy() override;
    void Play();
};
