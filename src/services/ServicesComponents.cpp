#include "services/ServicesComponents.h"

#include "engine/Fields.h"
#include "services/AdvertCard.h"

void RegisterServicesComponents() {
    eng::RegisterComponent<AdvertCard>("AdvertCard");
}
