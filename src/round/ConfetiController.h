#pragma once
#include "engine/Component.h"

namespace eng {
class ParticleBurst;
}

// The one confetti burst: unlocks, popups and chests all over the game throw it.
class ConfetiController : public eng::Component {
  public:
    static inline ConfetiController* instance = nullptr;
    eng::ParticleBurst* confeti = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Play();
};
