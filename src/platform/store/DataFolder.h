#pragma once
#include <string>

namespace plat {

// An XDG base directory: the variable when it is absolute (a relative one is ignored, as the
// XDG base directory rules ask), else homeFallback under the home folder ($HOME, else the
// user's entry). Empty when there is no home folder: a fixed name in a shared folder such as
// /tmp could be taken by another user.
std::string XdgFolder(const char* variable, const char* homeFallback);

// Where the save lives by default: $XDG_DATA_HOME/tuppino, else ~/.local/share/tuppino.
// Empty when there is no home folder.
std::string DataFolder();
// $HOME, else the user's entry in the password database; empty when neither is an absolute path.
std::string HomeFolder();

// Makes folder and its missing parents; the folders made here are private (0700). False with
// the reason in *why when it does not exist afterwards.
bool MakePrivateFolder(const std::string& folder, std::string* why);

}  // namespace plat
