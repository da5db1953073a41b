#include "skins/SkinsComponents.h"

#include "engine/Fields.h"
#include "skins/SkinsController.h"
#include "skins/SpecialEventController.h"
#include "skins/SpecialEventDayPanel.h"
#include "skins/StoreController.h"

void RegisterSkinsComponents() {
    eng::RegisterComponent<SkinsController>("SkinsController");
    eng::RegisterComponent<StoreController>("StoreController");
    eng::RegisterComponent<SpecialEventController>("SpecialEventController");
    eng::RegisterComponent<SpecialEventDayPanel>("SpecialEventDayPanel");
}
