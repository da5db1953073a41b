/*
 * Each string repeats its class name and is the key the engine knows the type by.
 */
#include "services/ServicesComponents.h"

#include "engine/Fields.h"
#include "services/AdvertCard.h"
#include "services/Beacon.h"
#include "services/ConsentPopup.h"

void RegisterServicesComponents() {
    eng::RegisterComponent<AdvertCard>("AdvertCard");
    eng::RegisterComponent<Beacon>("Beacon");
    eng::RegisterComponent<ConsentPopup>("ConsentPopup");
}
