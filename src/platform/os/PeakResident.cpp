/*
 * Looks for one key in the process's status and turns its kB into MB: 20480 gives 20.
 */
#include "platform/os/PeakResident.h"

#include <fstream>
#include <string>

namespace plat {

double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    while (status >> key) {
        if (key == "VmHWM:" && status >> kb) return kb / 1024;
        // Skips the rest of the line, so the next word read is a key again.
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

}  // namespace plat
