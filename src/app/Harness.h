#pragma once
#include <istream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Math.h"

class GameHost;

namespace eng {
class Node;
}

// The automation harness: runs the real game headless and answers one JSON object per
// command. Commands: wait SECONDS, frames N, tap PATH, press HANDLER [ARG],
// drag PATH DX DY, key back|NAME, buttons, advert finish|skip, state, pref NAME,
// set KEY JSON, merge KEY JSON, plain NAME [VALUE], text PATH, texts, rect PATH, log [debug], shot FILE.png, quit.
// `state` also lists the sound events sent since the previous `state`.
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
    nlohmann::json Set(const std::string& key, const std::string& value, bool overrideLocal);
    nlohmann::json Plain(const std::vector<std::string>& words);
    nlohmann::json TextOf(eng::Node& node);
    nlohmann::json DebugLog();
    nlohmann::json Texts();
    // Where a node shows on the screen, [x, y, w, h] in pixels from the top left, or null.
    static nlohmann::json RectJson(const eng::Node& node);
    // Starts (again, after a scene change took the listener) hearing the sound events sent.
    void ListenToSounds();
    // A reason the game would swallow a tap now, or empty.
    std::string InputRefusal() const;
    std::vector<std::string> soundsSent_;
    eng::Node* soundEar_ = nullptr;
    GameHost& host_;
    bool quit_ = false;
};
