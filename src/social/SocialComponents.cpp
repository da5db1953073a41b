/*
 * Registers each social component type under a text name. The name is a separate string, so
 * renaming a class does not change it, and a new component needs its own line here to be
 * registered.
 */
#include "social/SocialComponents.h"

#include "engine/Fields.h"
#include "social/AlternateShare.h"
#include "social/ComfortButton.h"
#include "social/ComfortPage.h"
#include "social/ExitPopup.h"
#include "social/HShare.h"
#include "social/Options.h"
#include "social/OptionsPanel.h"
#include "social/RateUsPoupup.h"

void RegisterSocialComponents() {
    eng::RegisterComponent<ExitPopup>("ExitPopup");
    eng::RegisterComponent<ComfortPage>("ComfortPage");
    eng::RegisterComponent<ComfortButton>("ComfortButton");
    eng::RegisterComponent<Options>("Options");
    eng::RegisterComponent<OptionsPanel>("OptionsPanel");
    eng::RegisterComponent<RateUsPoupup>("RateUsPoupup");
    eng::RegisterComponent<HShare>("HShare");
    eng::RegisterComponent<AlternateShare>("AlternateShare");
}
