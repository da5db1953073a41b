#pragma once

// Registers the game flow's component types (GameControl, InitEntry, Curtain,
// CameraController, CanvasFix, AspectRatioCorrector, IngameCurtainController, Veil,
// AnimationsController, ExitPopup) with the scene loader's factory.
void RegisterFlowComponents();
