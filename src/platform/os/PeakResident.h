#pragma once

namespace plat {

// The most memory this process has held resident since it started, in MB (Linux's VmHWM); 0
// where the system does not say. Unlike the size a parent reads when the process ends, it
// leaves out what the parent held when it forked this process.
double PeakResidentMegabytes();

}  // namespace plat
