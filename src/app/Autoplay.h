#pragma once
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

class GameHost;
class Harness;

// The bot of --autoplay N: plays N real rounds through the harness's own input path. It
// presses play on the main screen, taps what the current order (or lesson step) needs after
// a human-like pause with an occasional wrong button, goes through the results back to the
// main screen, and prints one line per round. Its draws come from the game's one random
// source, so a seed replays the same games.
class Autoplay {
  public:
    // With a shots folder, a picture of each round's results and of the main screen after it
    // is written there.
    Autoplay(GameHost& host, Harness& harness, std::string shots = "")
        : host_(host), harness_(harness), shots_(std::move(shots)) {}
    // 0 when every round was played; 1 when the game got stuck (named on `out`).
    int Run(int rounds, std::ostream& out);

  private:
    struct Tap {
        std::string handler;
        int index = -1;
    };
    nlohmann::json State();
    bool InRound(const nlohmann::json& state) const;
    std::string Status(const nlohmann::json& state) const;
    bool StartRound();
    bool PlayRound(nlohmann::json& lastRound);
    bool BackToMain();
    static Tap NextTap(const nlohmann::json& round);
    bool Press(const std::string& handler, int index);
    void Mistake(const Tap& right);
    void Wait(float seconds);
    void Shot(const std::string& name);
    float Between(float lo, float hi);

    GameHost& host_;
    Harness& harness_;
    std::string shots_;
};
