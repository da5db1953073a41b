#include "social/SocialComponents.h"

#include "engine/Fields.h"
#include "social/ComfortButton.h"
#include "social/ComfortPage.h"
#include "social/ExitPopup.h"

void RegisterSocialComponents() {
    eng::RegisterComponent<ExitPopup>("ExitPopup");
    eng::RegisterComponent<ComfortPage>("ComfortPage");
    eng::RegisterComponent<ComfortButton>("ComfortButton");
}
