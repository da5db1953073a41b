/*
 * Ties the component classes of the skins panel, store and event to the string names they are
 * registered under. Each name is a literal separate from its class, so renaming a class leaves the
 * registered name as it was.
 */
#include "skins/SkinsComponents.h"

#include "engine/Fields.h"
#include "skins/SkinMenuPage.h"
#include "skins/SkinPanel.h"
#include "skins/SkinsController.h"
#include "skins/SkinsPopupController.h"
#include "skins/SpecialEventController.h"
#include "skins/SpecialEventDayPanel.h"
#include "skins/StoreController.h"

void RegisterSkinsComponents() {
    eng::RegisterComponent<SkinsController>("SkinsController");
    eng::RegisterComponent<SkinPanel>("SkinPanel");
    eng::RegisterComponent<SkinMenuPage>("SkinMenuPage");
    eng::RegisterComponent<SkinsPopupController>("SkinsPopupController");
    eng::RegisterComponent<StoreController>("StoreController");
    eng::RegisterComponent<SpecialEventController>("SpecialEventController");
    eng::RegisterComponent<SpecialEventDayPanel>("SpecialEventDayPanel");
}
