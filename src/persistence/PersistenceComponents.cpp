/*
 * Makes Tabulizer known to the engine under the name "Tabulizer".
 */
#include "persistence/PersistenceComponents.h"

#include "engine/Fields.h"
#include "persistence/Tabulizer.h"

void RegisterPersistenceComponents() {
    eng::RegisterComponent<Tabulizer>("Tabulizer");
}
