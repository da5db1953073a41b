#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

// Sections of the automation harness's `state` answer. Each subsystem registers a function
// that describes itself with the names its fields have; the harness joins them.
class StateReport {
public:
    using Fn = std::function<nlohmann::json()>;
    static void Register(const std::string& section, Fn fn) { Table()[section] = std::move(fn); }
    static void Unregister(const std::string& section) { Table().erase(section); }
    static nlohmann::json Collect() {
        nlohmann::json out = nlohmann::json::object();
        for (auto& [name, fn] : Table()) out[name] = fn();
        return out;
    }
    // Only the named sections (an unknown name is left out): what a reader that looks at a few
    // of them each frame asks for.
    static nlohmann::json Collect(const std::vector<std::string>& sections) {
        nlohmann::json out = nlohmann::json::object();
        for (const std::string& name : sections)
            if (auto it = Table().find(name); it != Table().end()) out[name] = it->second();
        return out;
    }

private:
    static std::map<std::string, Fn>& Table() {
        static std::map<std::string, Fn> table;
        return table;
    }
};

}  // namespace eng
