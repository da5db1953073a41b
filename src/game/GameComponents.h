#pragma once

// Registers the main screen's and the game flow's component types.
void RegisterGameComponents();
