#pragma once

// Registers the component types shared by the main screen, the round and the results (chef
// figures, coin counters, the reward popup, shared animation settings).
void RegisterSharedComponents();
