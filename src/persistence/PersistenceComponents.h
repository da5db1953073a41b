#pragma once

// Registers the persistence layer's component types (the balance table).
void RegisterPersistenceComponents();
