#include "social/SocialComponents.h"

#include "engine/Fields.h"
#include "social/ExitPopup.h"

void RegisterSocialComponents() {
    eng::RegisterComponent<ExitPopup>("ExitPopup");
}
