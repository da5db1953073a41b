#pragma once
#include <string>

namespace plat {

// The desktop's diagnostics file: $XDG_STATE_HOME/tuppino/tuppino.log (else
// ~/.local/state/tuppino), the previous runs kept as tuppino.1.log ... so the folder stays small.
// Opening it points the process's stderr at the file, so that what the sound and video
// libraries print lands there too; the console keeps only what the game says to it.
class LogFile {
  public:
    static constexpr int kKeptRuns = 3;

    // Rotates the older logs and opens a new one in `folder`; false (console untouched) when it
    // cannot be written.
    static bool Open(const std::string& folder);
    // Where this run's log is written; empty until Open() succeeded.
    static const std::string& Path();
    // A line for the player: on the console even when stderr goes to the log file.
    static void Console(const std::string& line);
};

// $XDG_STATE_HOME/tuppino, else ~/.local/state/tuppino (a relative XDG_STATE_HOME is ignored).
std::string StateFolder();

}  // namespace plat
