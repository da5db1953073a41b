#pragma once

// Registers the round's component types (Cooking, Pause, Shake, LimitGroup, ArrowMovement,
// ShakeAdditionController) with the scene loader's factory.
void RegisterRoundComponents();
