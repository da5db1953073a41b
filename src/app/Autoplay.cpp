#include "app/Autoplay.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "app/GameHost.h"
#include "app/Harness.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/os/PeakResident.h"

using json = nlohmann::json;

namespace {

// Game seconds the bot allows for each stage before it calls the game stuck.
constexpr float kStartLimit = 60, kRoundLimit = 600, kResultsLimit = 120;
// Chance of a wrong button on a tap outside a lesson.
constexpr float kMistakeChance = 0.04f;

const char* const kWords[] = {"ChooseIngredient", "Extra", "Color", "Sirope", "Topping"};

}  // namespace

json Autoplay::State() {
    // The sections the bot reads: the whole report costs more than the frames between looks.
    return std::move(harness_.Run("state game round publisher")["state"]);
}

float Autoplay::Between(float lo, float hi) {
    return host_.world().services().random->Range(lo, hi);
}

void Autoplay::Wait(float seconds) {
    char line[48];
    std::snprintf(line, sizeof line, "wait %.3f", seconds);
    harness_.Run(line);
}

bool Autoplay::Press(const std::string& handler, int index) {
    return harness_.Run("press " + handler + (index >= 0 ? " " + std::to_string(index) : ""))["ok"] == true;
}

std::string Autoplay::Status(const json& state) const {
    if (state.contains("game") && state["game"].contains("status")) return state["game"]["status"];
    return InRound(state) ? "playing" : "main";
}

bool Autoplay::InRound(const json& state) const {
    return state.contains("round") && state["round"].value("playing", false);
}

Autoplay::Tap Autoplay::NextTap(const json& round) {
    const auto& steps = round["tutorialSequence"];
    const int step = round["tutorialSequenceIndex"];
    if (!steps.empty() && step >= 0 && step < static_cast<int>(steps.size())) {
        const std::string s = steps[static_cast<size_t>(step)];
        for (const char* word : kWords)
            if (s.rfind(word, 0) == 0)
                return {std::string("Cooking.") + word, std::stoi(s.substr(std::strlen(word)))};
    }
    const json& o = round["actualOrder"];
    const auto& burger = o["burguerSequence"];
    const int next = round["burguerSequenceIndex"];
    if (next < static_cast<int>(burger.size()))
        return {"Cooking.ChooseIngredient", burger[static_cast<size_t>(next)]};
    if (o["extraAdded"] != -1 && !o["extraDone"].get<bool>()) return {"Cooking.Extra", o["extraAdded"]};
    if (o["siropeAdded"] != -1 && o["siropeDone"] == -1) return {"Cooking.Sirope", o["siropeAdded"]};
    for (int s = 1; s <= 4; ++s) {
        const std::string slot = "color" + std::to_string(s);
        if (o[slot] != -1 && o[slot + "Done"] == -1) return {"Cooking.Color", o[slot]};
    }
    if (o["toppingAdded"] != -1 && o["toppingDone"] == -1) return {"Cooking.Topping", o["toppingAdded"]};
    return {};
}

// Presses some other round button that is there to press, as a hurried hand does.
void Autoplay::Mistake(const Tap& right) {
    json buttons = harness_.Run("buttons")["buttons"];
    std::vector<json> wrong;
    for (const json& b : buttons) {
        const std::string handler = b["handler"];
        if (handler.rfind("Cooking.", 0) != 0 || handler == "Cooking.Pause") continue;
        if (handler == right.handler && b["arg"] == std::to_string(right.index)) continue;
        wrong.push_back(b);
    }
    if (wrong.empty()) return;
    const json& pick =
        wrong[static_cast<size_t>(host_.world().services().random->Range(0, int(wrong.size())))];
    harness_.Run("press " + pick["handler"].get<std::string>() + " " + pick["arg"].get<std::string>());
}

bool Autoplay::StartRound() {
    // A new player is sent into the first round by itself; otherwise press play.
    for (float waited = 0; waited < kStartLimit; waited += 0.5f) {
        json state = State();
        if (InRound(state)) return true;
        if (Status(state) == "main") Press("GameControl.PlayButton", -1);
        Wait(0.5f);
    }
    return false;
}

bool Autoplay::PlayRound(json& lastRound) {
    for (float played = 0; played < kRoundLimit;) {
        json state = State();
        if (!InRound(state)) return true;
        lastRound = std::move(state["round"]);
        const Tap tap = NextTap(lastRound);
        if (lastRound["orderDelayTimer"].get<float>() >= 0 || tap.handler.empty()) {
            Wait(0.1f);
            played += 0.1f;
            continue;
        }
        // Look, find the button, reach for it.
        const float pause = Between(0.22f, 0.65f);
        Wait(pause);
        played += pause;
        if (lastRound["tutorialSequence"].empty() &&
            host_.world().services().random->Value() < kMistakeChance)
            Mistake(tap);
        else
            Press(tap.handler, tap.index);
    }
    return false;
}

bool Autoplay::BackToMain() {
    for (float waited = 0; waited < kResultsLimit; waited += 0.5f) {
        json state = State();
        if (Status(state) == "main") return true;
        // An advert between the panels (the interstitial) is watched to its end, as a patient
        // player would; the bot does not wait out its countdown.
        if (state.contains("publisher") && !state["publisher"]["advert"].is_null()) {
            harness_.Run("advert finish");
            Wait(0.5f);
            continue;
        }
        // The results panels go on with their back buttons; the popups they open (a level's
        // reward, a new chef) are closed first, as they sit on top.
        const json buttons = harness_.Run("buttons");
        auto pressEnding = [&](const char* suffix) {
            const std::string end = suffix;
            for (const json& b : buttons["buttons"]) {
                const std::string handler = b["handler"];
                if (handler.size() > end.size() && handler.rfind("Pause.", 0) != 0 &&
                    handler.compare(handler.size() - end.size(), end.size(), end) == 0 &&
                    harness_.Run("press " + handler)["ok"] == true)
                    return true;
            }
            return false;
        };
        if (!pressEnding(".Close")) pressEnding(".Back");
        Wait(0.5f);
    }
    return false;
}

int Autoplay::Run(int rounds, std::ostream& out) {
    for (int r = 1; r <= rounds; ++r) {
        json round;
        if (!StartRound()) {
            out << "autoplay: round " << r << " did not start\n";
            return 1;
        }
        if (!PlayRound(round)) {
            out << "autoplay: round " << r << " did not end\n";
            return 1;
        }
        // The last look at the round came during its final pause: every order is settled.
        int finished = 0;
        for (const json& o : round["orders"]) finished += o["finished"].get<bool>();
        out << "round " << r << ": orders " << round["orders"].size() << ", finished " << finished
            << ", coins "
            << round["prizePoolNormal"].get<int>() + round["prizePoolTip"].get<int>() +
                   round["prizePoolOnFire"].get<int>()
            << ", gems " << round["prizePoolHard"].get<int>() << std::endl;
        Shot("round_" + std::to_string(r) + "_results.png");
        if (!BackToMain()) {
            out << "autoplay: round " << r << " did not return to the main screen\n";
            return 1;
        }
        Shot("round_" + std::to_string(r) + "_main.png");
    }
    if (!shots_.empty()) out << "screenshots written to " << shots_ << "\n";
    // What the bot's speed is measured against: game seconds played, against the wall clock.
    char played[64];
    std::snprintf(played, sizeof played, "game time %.1f s\n", host_.world().time().unscaledTime);
    out << played;
    if (const double peak = plat::PeakResidentMegabytes(); peak > 0) {
        std::snprintf(played, sizeof played, "peak resident %.1f MB\n", peak);
        out << played;
    }
    return 0;
}

void Autoplay::Shot(const std::string& name) {
    if (!shots_.empty()) harness_.Run("shot " + shots_ + "/" + name);
}
