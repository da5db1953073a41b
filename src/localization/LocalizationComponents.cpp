/*
 * Makes LocalizedText known to the engine under its scene name.
 */
#include "localization/LocalizationComponents.h"

#include "engine/Fields.h"
#include "localization/LocalizedText.h"

void RegisterLocalizationComponents() {
    eng::RegisterComponent<LocalizedText>("LocalizedText");
}
