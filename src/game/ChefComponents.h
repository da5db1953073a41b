#pragma once

// Registers the chefs' component types (ChefController, CharacterPart, ChefsContainer) and the
// restaurant's clients (ScenarioContoller, ClientController) with the scene loader's factory.
void RegisterChefComponents();
