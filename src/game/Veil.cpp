/*
 * Shows a node for a number of seconds: ActiveVeilWithTimer starts the countdown, and Update runs
 * it down and calls DisableVeil.
 */
#include "game/Veil.h"

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/World.h"

eng::FieldTable<Veil> Veil::Fields() {
    return {{"veilImage", &Veil::veilImage}};
}

void Veil::Awake() {
    instance = this;
}

void Veil::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Veil::ActiveVeilWithTimer(float seconds) {
    if (veilImage) veilImage->SetActive(true);
    // A call while the veil is up replaces the time left instead of adding to it.
    timer = seconds;
    activeTimer = true;
}

void Veil::DisableVeil() {
    if (veilImage) veilImage->SetActive(false);
    activeTimer = false;
}

void Veil::Update() {
    if (!activeTimer) return;
    timer -= GetTime().deltaTime;
    if (timer < 0) DisableVeil();
}
