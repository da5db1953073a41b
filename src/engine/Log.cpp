/*
 * Emits lines from the game's thread at once and queues those of other threads under a mutex.
 * Write, Recent and Reset flush that queue first. Only the game's thread gets to Emit, so sink and
 * history need no lock.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace eng {

std::deque<std::string> Log::recent_;
std::function<void(const std::string&)> Log::sink_;

namespace {
std::set<std::string>& OnceKeys() {
    static std::set<std::string> keys;
    return keys;
}
// The thread the program starts on runs the game.
const std::thread::id gameThread = std::this_thread::get_id();
std::mutex waitingMutex;
std::vector<std::string> waiting;  // lines from other threads, in their order
std::atomic<bool> anyWaiting{false};
}  // namespace

void Log::Write(const std::string& line) {
    if (std::this_thread::get_id() != gameThread) {
        std::lock_guard lock(waitingMutex);
        waiting.push_back(line);
        anyWaiting = true;
        return;
    }
    Flush();
    Emit(line);
}

void Log::Flush() {
    // Reading the flag first spares the lock when nothing waits.
    if (!anyWaiting || std::this_thread::get_id() != gameThread) return;
    std::vector<std::string> lines;
    {
        std::lock_guard lock(waitingMutex);
        // Swapped out under the lock but emitted after it, so a slow sink does not hold up threads
        // that log.
        lines.swap(waiting);
        anyWaiting = false;
    }
    for (const std::string& l : lines) Emit(l);
}

const std::deque<std::string>& Log::Recent() {
    Flush();
    return recent_;
}

void Log::Emit(const std::string& line) {
    if (sink_)
        sink_(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
    recent_.push_back(line);
    if (recent_.size() > kKeep) recent_.pop_front();
}

void Log::Once(const std::string& key, const std::string& line) {
    // A repeated key drops the line even if its text differs.
    if (OnceKeys().insert(key).second) Write(line);
}

void Log::Reset() {
    // Waiting lines reach the sink now rather than turning up in the cleared history.
    Flush();
    recent_.clear();
    OnceKeys().clear();
}

}  // namespace eng
