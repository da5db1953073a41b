#pragma once

// Registers the chefs' component types (ChefController, CharacterPart, ChefsContainer) with the
// scene loader's factory.
void RegisterChefComponents();
