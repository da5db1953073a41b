// Social links on a desktop: there is no app to try first, so the web page opens at once.
#include "social/SocialManager.h"

void SocialManager::OpenSocial(const std::string&, const std::string& webKey) {
    leftApp = false;
    Open(Url(webKey));
}
