#pragma once
#include <istream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Math.h"

class GameHost;

namespace eng {
class Node;
}

// The automation harness: runs the real game headless and answers one JSON object per
// command. Commands: wait SECONDS, frames N, tap PATH, press HANDLER [ARG],
// drag PATH DX DY, key back|NAME, buttons, advert finish|skip, state, pref NAME, log,
// shot FILE.png, quit.
// A command that cannot be done answers {"ok": false, "error": ...} and the run goes on.
class Harness {
public:
    explicit Harness(GameHost& host) : host_(host) {}
    nlohmann::json Run(const std::string& line);
    // Reads commands until the end or `quit`; in script mode a failed line makes the result
    // non-zero and is named at the end.
    int RunStream(std::istream& in, std::ostream& out, bool scriptMode);
    bool quitRequested() const { return quit_; }

private:
    void Frames(int n);
    nlohmann::json TapAt(const eng::Vec2& screen);
    nlohmann::json TapNode(eng::Node& node);
    nlohmann::json Press(const std::string& handler, const std::string& arg, bool hasArg);
    nlohmann::json Drag(eng::Node& node, float dx, float dy, float seconds);
    nlohmann::json Buttons();
    nlohmann::json Pref(const std::string& name);
    nlohmann::json Set(const std::string& key, const std::string& value);
    GameHost& host_;
    bool quit_ = false;
};
