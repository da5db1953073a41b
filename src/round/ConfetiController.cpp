#include "round/ConfetiController.h"

#include "engine/ParticleBurst.h"

void ConfetiController::Awake() {
    instance = this;
}

void ConfetiController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ConfetiController::Play() {
    if (confeti) confeti->Emit();
}
