#pragma once

// Registers the restaurant's clients (ScenarioContoller, ClientController) with the scene
// loader's factory.
void RegisterChefComponents();
