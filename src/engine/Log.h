#pragma once
#include <deque>
#include <functional>
#include <string>

namespace eng {

// The platform log. Every line goes to the sink (stderr on desktop) and is kept in a short
// history that the automation harness can read back with its `log` command. Sink and history
// belong to the game's thread: a line written on another thread (a backend's worker) waits
// until the game's thread next writes, reads or flushes the log.
class Log {
public:
    static void Write(const std::string& line);
    // The game's thread takes the lines other threads left.
    static void Flush();
    // Writes the line only the first time this exact key is logged in this run; used for
    // failures that would otherwise repeat every frame (a value that will not open, a failed write).
    // The game's thread only.
    static void Once(const std::string& key, const std::string& line);
    static const std::deque<std::string>& Recent();
    static void SetSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    static void Reset();

    static constexpr size_t kKeep = 200;

private:
    static void Emit(const std::string& line);
    static std::deque<std::string> recent_;
    static std::function<void(const std::string&)> sink_;
};

}  // namespace eng
