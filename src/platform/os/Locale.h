#pragma once
#include <string>

namespace plat {

// The language code ("ru", "pt", ...) of the messages locale the user's environment names
// ("en" for the neutral "C" and "POSIX"), or empty when it names none. On Linux the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty decides, as it does for every
// program's messages; systems whose language is no environment setting give empty.
std::string EnvironmentLanguageCode();

}  // namespace plat
