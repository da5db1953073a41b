#pragma once
// Child processes started from an argument vector, never through a shell, so a file name
// can never change what runs.
#include <functional>
#include <string>
#include <vector>

namespace artcook {

struct ProcessResult {
    int exitCode = -1;   // -1: could not be started, or ended by a signal
    std::string output;  // standard output and standard error, interleaved
};

// Runs the commands with at most `jobs` at a time and returns their results in order.
// `onFinished(count)` is called after each command ends. The caller must start no other
// child processes meanwhile: finished children are reaped with waitpid(-1).
std::vector<ProcessResult> RunAll(const std::vector<std::vector<std::string>>& commands, int jobs,
                                  const std::function<void(size_t finished)>& onFinished = {});

inline ProcessResult Run(const std::vector<std::string>& argv) {
    return RunAll({argv}, 1).front();
}

}  // namespace artcook
