/*
 * Runs a batch of commands as child processes and collects the output and exit code of each.
 * RunAll keeps up to `jobs` children going, each writing to its own temporary file, and reads that
 * file back once waitpid reports the child's end. With files instead of pipes, a child with much
 * to say does not block on a full pipe while the parent waits for another.
 */
#include "Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>

extern char** environ;

namespace artcook {
namespace {

// An unlinked temporary file: it disappears with its last descriptor, so nothing is left behind.
int AnonymousFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "artcook-XXXXXX").string();
    int fd = mkstemp(pattern.data());
    if (fd >= 0) unlink(pattern.c_str());
    return fd;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    // The child's descriptors are duplicates of this one and share its offset, which its writes
    // have moved to the end. The same sharing lets stdout and stderr interleave instead of
    // overwriting each other.
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    return text;
}

// Starts argv with stdout and stderr going to `outputFd`; returns the pid or -1 with `error` set.
pid_t Spawn(const std::vector<std::string>& argv, int outputFd, std::string& error) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, outputFd);
    pid_t pid = -1;
    // The error code is returned, not left in errno, hence strerror(rc) below.
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        error = "cannot run " + argv[0] + ": " + std::strerror(rc);
        return -1;
    }
    return pid;
}

}  // namespace

std::vector<ProcessResult> RunAll(const std::vector<std::vector<std::string>>& commands, int jobs,
                                  const std::function<void(size_t)>& onFinished) {
    std::vector<ProcessResult> results(commands.size());
    std::map<pid_t, std::pair<size_t, int>> running;  // pid -> command index, output file
    size_t next = 0, finished = 0;
    auto finish = [&] {
        ++finished;
        if (onFinished) onFinished(finished);
    };
    while (finished < commands.size()) {
        // At least one job is allowed, so a `jobs` of 0 or less still makes progress.
        while (next < commands.size() && int(running.size()) < std::max(1, jobs)) {
            size_t i = next++;
            int fd = AnonymousFile();
            if (fd < 0) {
                results[i].output = std::string("cannot create a temporary file: ") + std::strerror(errno);
                finish();
                continue;
            }
            pid_t pid = Spawn(commands[i], fd, results[i].output);
            // A command that fails to start counts as finished and keeps exitCode -1; without that
            // the outer loop would wait for it forever.
            if (pid < 0) {
                close(fd);
                finish();
                continue;
            }
            running[pid] = {i, fd};
        }
        // Reached when the last commands all failed to start: there is no child to wait for, and
        // the loop condition ends the run.
        if (running.empty()) continue;
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            break;  // no children left that we know of: nothing more will finish
        }
        auto it = running.find(pid);
        if (it == running.end()) continue;
        // Copies the pair, so both values outlive the erase below.
        auto [i, fd] = it->second;
        running.erase(it);
        results[i].output = ReadAll(fd);
        close(fd);
        if (WIFEXITED(status))
            results[i].exitCode = WEXITSTATUS(status);
        else
            results[i].output += "\nended by signal " + std::to_string(WTERMSIG(status));
        finish();
    }
    // Holds entries only after the break above; their exitCode stays -1.
    for (auto& [pid, job] : running) {
        results[job.first].output = "lost track of the process";
        close(job.second);
    }
    return results;
}

}  // namespace artcook
