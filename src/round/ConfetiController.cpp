#include "round/ConfetiController.h"

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/ParticleBurst.h"

eng::FieldTable<ConfetiController> ConfetiController::Fields() {
    // The burst on the same node unless another is named.
    return {{"confeti", [](ConfetiController& k, const eng::FieldReader& r) {
                 k.confeti = r.context().node.Get<eng::ParticleBurst>();
                 r.Read(k.confeti);
             }}};
}

void ConfetiController::Awake() {
    instance = this;
}

void ConfetiController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ConfetiController::Play() {
    if (confeti) confeti->Emit();
}
