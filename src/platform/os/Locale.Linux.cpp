/*
 * Takes the language from the first locale variable that is not empty: de_AT.UTF-8 gives de,
 * C.UTF-8 gives en.
 */
#include <cstdlib>

#include "platform/os/Locale.h"

namespace plat {

std::string EnvironmentLanguageCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string locale = value;  // language[_territory][.codeset][@modifier]
        // Without a separator find_first_of gives npos and the whole value is kept.
        std::string code = locale.substr(0, locale.find_first_of("_.@"));
        return code == "C" || code == "POSIX" ? std::string("en") : code;
    }
    return {};
}

}  // namespace plat
