#pragma once

// Registers the results panels' component types with the scene loader.
void RegisterResultsComponents();
