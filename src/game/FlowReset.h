#pragma once

// Restores every static of the game flow (the game's reset).
void ResetFlow();
