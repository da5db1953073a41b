/*
 * Offers the scene's confetti burst through a static instance and counts the requests, which count
 * even when no burst is attached.
 */
#include "round/ConfetiController.h"

#include <nlohmann/json.hpp>

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/ParticleBurst.h"
#include "engine/StateReport.h"

eng::FieldTable<ConfetiController> ConfetiController::Fields() {
    // The burst on the same node unless another is named.
    return {{"confeti", [](ConfetiController& k, const eng::FieldReader& r) {
                 k.confeti = r.context().node.Get<eng::ParticleBurst>();
                 r.Read(k.confeti);
             }}};
}

void ConfetiController::Awake() {
    instance = this;
    eng::StateReport::Register("confetti", [this] {
        return nlohmann::json{{"plays", plays}, {"pieces", confeti ? confeti->PieceCount() : 0}};
    });
}

void ConfetiController::OnDestroy() {
    // If a later controller has taken over instance, the report section is its own and has to
    // stay.
    if (instance != this) return;
    instance = nullptr;
    eng::StateReport::Unregister("confetti");
}

void ConfetiController::Play() {
    ++plays;
    if (confeti) confeti->Emit();
}
