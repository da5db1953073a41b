#pragma once
#include <string>

namespace plat {

// Where the save lives by default: $XDG_DATA_HOME/tuppino, else ~/.local/share/tuppino.
// A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
std::string DataFolder();
// $HOME, else the user's entry in the password database.
std::string HomeFolder();

}  // namespace plat
