#include "engine/Log.h"

#include <cstdio>
#include <set>

namespace eng {

std::deque<std::string> Log::recent_;
std::function<void(const std::string&)> Log::sink_;

namespace {
std::set<std::string>& OnceKeys() {
    static std::set<std::string> keys;
    return keys;
}
}  // namespace

void Log::Write(const std::string& line) {
    if (sink_)
        sink_(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
    recent_.push_back(line);
    if (recent_.size() > kKeep) recent_.pop_front();
}

void Log::Once(const std::string& key, const std::string& line) {
    if (OnceKeys().insert(key).second) Write(line);
}

void Log::Reset() {
    recent_.clear();
    OnceKeys().clear();
}

}  // namespace eng
