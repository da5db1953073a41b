#include "app/Harness.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>

#include "app/GameHost.h"
#include "app/Numbers.h"
#include "engine/Button.h"
#include "engine/ButtonFinder.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Placement.h"
#include "engine/Renderer.h"
#include "engine/SecureStore.h"
#include "engine/StateReport.h"
#include "persistence/Pref.h"
#include "persistence/SaveCentral.h"
#include "round/Cooking.h"
#include "services/Beacon.h"
#include "services/PublisherSDK.h"
#include "util/Tools.h"

using nlohmann::json;

namespace {
json Error(const std::string& what) { return {{"ok", false}, {"error", what}}; }
json Ok() { return {{"ok", true}}; }

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// The longest a single wait or frames command may run: a day of game time.
constexpr double kMaxWait = 86400;
constexpr double kMaxDrag = 100000;  // pixels

// The first path in `value` that names no saved value, given the paths of every saved value
// under `path`; empty when all do. Values are the merge's to check, not their names.
std::string UnknownPath(const std::set<std::string>& leaves, const json& value, const std::string& path) {
    if (leaves.count(path) || !value.is_object()) return {};
    for (const auto& [key, child] : value.items()) {
        std::string at = path + "/" + key;
        auto next = leaves.lower_bound(at);
        if (next == leaves.end() || (*next != at && next->rfind(at + "/", 0) != 0)) return at;
        if (std::string unknown = UnknownPath(leaves, child, at); !unknown.empty()) return unknown;
    }
    return {};
}

}  // namespace

void Harness::Frames(int n) {
    for (int i = 0; i < n && !host_.QuitRequested(); ++i) host_.Frame(GameHost::kFixedStep);
}

json Harness::TapAt(const eng::Vec2& p) {
    if (std::string refusal = InputRefusal(); !refusal.empty()) return Error(refusal);
    eng::World& w = host_.world();
    eng::Graphic* hit = w.events().Raycast(p);
    // The tap may destroy what it hits (a popup's No): its path is taken first.
    const json hitPath = hit ? json(hit->GetNode().Path()) : json(nullptr);
    w.PushInput({eng::InputEvent::Type::PointerDown, 0, p, ""});
    Frames(1);
    w.PushInput({eng::InputEvent::Type::PointerUp, 0, p, ""});
    Frames(1);
    json j = Ok();
    j["hit"] = hitPath;
    return j;
}

json Harness::TapNode(eng::Node& node) {
    if (!node.ActiveInHierarchy()) return Error(node.Path() + " is not active");
    auto r = eng::ScreenRectOfNode(node);
    if (!r) return Error(node.Path() + " is neither a UI element nor a sprite");
    return TapAt({r->x + r->w / 2, r->y + r->h / 2});
}

json Harness::Press(const std::string& handler, const std::string& arg, bool hasArg) {
    std::string covered;
    if (eng::Button* b = eng::ReachableButton(host_.world(), handler, hasArg ? &arg : nullptr, &covered)) {
        auto r = eng::ScreenRectOfNode(b->GetNode());
        std::string path = b->GetNode().Path();  // the tap may remove the button (a popup closing)
        json j = TapAt({r->x + r->w / 2, r->y + r->h / 2});
        if (j.value("ok", false)) j["button"] = path;
        return j;
    }
    if (!covered.empty()) return Error(covered);
    return Error("no interactable button bound to " + handler + (hasArg ? " " + arg : ""));
}

json Harness::Drag(eng::Node& node, float dx, float dy, float seconds) {
    auto r = eng::ScreenRectOfNode(node);
    if (!r) return Error(node.Path() + " is neither a UI element nor a sprite");
    eng::World& w = host_.world();
    eng::Vec2 p{r->x + r->w / 2, r->y + r->h / 2};
    w.PushInput({eng::InputEvent::Type::PointerDown, 0, p, ""});
    Frames(1);
    // Ten moves by default (a quick flick); a slow drag moves once a frame for its seconds.
    const int steps = seconds > 0 ? std::max(1, int(std::lround(seconds / GameHost::kFixedStep))) : 10;
    for (int i = 1; i <= steps; ++i) {
        w.PushInput({eng::InputEvent::Type::PointerMove, 0, {p.x + dx * i / steps, p.y + dy * i / steps}, ""});
        Frames(1);
    }
    w.PushInput({eng::InputEvent::Type::PointerUp, 0, {p.x + dx, p.y + dy}, ""});
    Frames(1);
    return Ok();
}

json Harness::Buttons() {
    json list = json::array();
    for (eng::Button* b : eng::InteractableButtons(host_.world()))
        list.push_back({{"path", b->GetNode().Path()},
                        {"handler", b->handler},
                        {"arg", b->argument},
                        {"rect", RectJson(b->GetNode())}});
    json j = Ok();
    j["buttons"] = list;
    return j;
}

json Harness::Pref(const std::string& name) {
    eng::SecureStore* store = host_.world().services().store;
    if (!store) return Error("no store");
    auto type = store->TypeOf(name);
    if (!type) return Error("nothing stored under \"" + name + "\"");
    json j = Ok();
    j["name"] = name;
    switch (*type) {
        case eng::StoredType::Int: j["type"] = "int", j["value"] = store->GetInt(name, 0); break;
        case eng::StoredType::Float: j["type"] = "float", j["value"] = store->GetFloat(name, 0); break;
        case eng::StoredType::Long: j["type"] = "long", j["value"] = store->GetLong(name, 0); break;
        case eng::StoredType::String: {
            auto s = store->GetString(name, std::nullopt);
            j["type"] = "string";
            j["value"] = s ? json(*s) : json(nullptr);
        } break;
    }
    return j;
}

// A saved value set the way a server copy of the save would set it: by its key in the save
// registry, either overriding the local value (`set`) or through its merge rule (`merge`), so
// the game sees the change at once and a value of the wrong shape is refused before anything
// changes.
json Harness::Set(const std::string& key, const std::string& value, bool overrideLocal) {
    ::Pref* pref = SaveCentral::prefs.Find(key);
    // The round's tunables are stored values outside the save registry.
    if (!pref && Cooking::instance) pref = Cooking::instance->Tunable(key);
    if (!pref) return Error("no saved value \"" + key + "\" (the save starts with the main scene)");
    json parsed = json::parse(value, nullptr, false);
    if (parsed.is_discarded()) return Error("set " + key + ": the value is not JSON: " + value);
    // A merge passes over names it does not know, as a newer server copy may hold them; a
    // script that names one has made a mistake.
    SaveValue all = SaveValue::object();
    pref->UploadReq(all, "", true);
    std::set<std::string> leaves;
    for (const auto& [path, ignored] : all.items()) leaves.insert(path);
    if (std::string unknown = UnknownPath(leaves, parsed, key); !unknown.empty())
        return Error("set " + key + ": no saved value \"" + unknown + "\"");
    try {
        pref->Merge(parsed, SyncState::Server, overrideLocal);
        pref->Save();  // a merge holds its writes back until the save is stored
    } catch (const std::invalid_argument& e) {
        return Error("set " + key + ": " + e.what());
    }
    return Ok();
}

json Harness::Run(const std::string& line) {
    ListenToSounds();
    auto w = Words(line);
    if (w.empty()) return Ok();
    const std::string& cmd = w[0];
    eng::World& world = host_.world();
    if (cmd == "wait" || cmd == "frames") {
        const long long maxFrames = std::llround(kMaxWait / GameHost::kFixedStep);
        std::optional<long long> frames;
        if (w.size() == 2 && cmd == "wait")
            if (auto seconds = ParseReal(w[1], 0, kMaxWait)) frames = std::llround(*seconds / GameHost::kFixedStep);
        if (w.size() == 2 && cmd == "frames") frames = ParseWhole(w[1], 0, maxFrames);
        if (!frames)
            return Error(cmd == "wait" ? "wait needs seconds from 0 to 86400"
                                       : "frames needs a whole number from 0 to " + std::to_string(maxFrames));
        Frames(int(*frames));
        json j = Ok();
        j["frame"] = world.time().frameCount;
        return j;
    }
    if (cmd == "tap" || cmd == "drag") {
        if (w.size() < 2) return Error(cmd + " needs a node path");
        eng::Node* node = world.Find(w[1]);
        if (!node) return Error("no node at " + w[1]);
        if (cmd == "tap") return TapNode(*node);
        const bool slow = w.size() == 5;
        auto dx = w.size() == 4 || slow ? ParseReal(w[2], -kMaxDrag, kMaxDrag) : std::nullopt;
        auto dy = w.size() == 4 || slow ? ParseReal(w[3], -kMaxDrag, kMaxDrag) : std::nullopt;
        auto seconds = slow ? ParseReal(w[4], 1e-3, kMaxWait) : std::optional<double>(0);
        if (!dx || !dy || !seconds)
            return Error("drag PATH DX DY [SECONDS] (pixels, at most 100000 each way; seconds above 0)");
        return Drag(*node, float(*dx), float(*dy), float(*seconds));
    }
    if (cmd == "press") {
        if (w.size() < 2 || w.size() > 3) return Error("press HANDLER [ARG]");
        return Press(w[1], w.size() == 3 ? w[2] : "", w.size() == 3);
    }
    if (cmd == "key") {
        if (w.size() != 2) return Error("key back|NAME");
        if (w[1] == "back")
            world.PushInput({eng::InputEvent::Type::Back, 0, {}, ""});
        else
            world.PushInput({eng::InputEvent::Type::Key, 0, {}, w[1]});
        Frames(1);
        return Ok();
    }
    if (cmd == "focus") {
        // The window losing or regaining the desktop's focus, as the player switching away.
        if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained")) return Error("focus lost|gained");
        world.PushInput({w[1] == "lost" ? eng::InputEvent::Type::FocusLost : eng::InputEvent::Type::FocusGained,
                         0, {}, ""});
        Frames(1);
        return Ok();
    }
    if (cmd == "buttons") return Buttons();
    if (cmd == "advert") {
        // Ends the advert card on screen without waiting for its countdown; the frame after
        // delivers the publisher's callbacks.
        if (w.size() != 2 || (w[1] != "finish" && w[1] != "skip")) return Error("advert finish|skip");
        PublisherSDK& sdk = PublisherSDK::GetInstance();
        if (!(w[1] == "finish" ? sdk.FinishAdvert() : sdk.SkipAdvert())) return Error("no advert is showing");
        Frames(1);
        return Ok();
    }
    if (cmd == "consent") {
        // The consent popup on request; its buttons are pressed like any other.
        if (w.size() != 2 || w[1] != "show") return Error("consent show");
        if (!Beacon::instance) return Error("no Beacon in the scenes");
        Beacon::instance->ShowConsent();
        Frames(1);
        return Ok();
    }
    if (cmd == "state") {
        json j = Ok();
        j["frame"] = world.time().frameCount;
        j["time"] = world.time().time;
        j["timeScale"] = world.time().timeScale;
        // `state SECTION...` answers with those sections alone.
        j["state"] =
            w.size() > 1 ? eng::StateReport::Collect({w.begin() + 1, w.end()}) : eng::StateReport::Collect();
        j["sounds"] = soundsSent_;
        soundsSent_.clear();
        return j;
    }
    if (cmd == "clock") {
        // The game's clock jumps to this instant and runs on from there.
        if (w.size() != 2) return Error("clock ISO (e.g. 2026-12-23T11:59:50+01:00)");
        auto parsed = eng::ManualClock::Parse(w[1].c_str());
        if (!parsed)
            return Error("clock expects an instant like 2026-12-23T11:59:50+01:00, got \"" + w[1] + "\"");
        eng::ManualClock* clock = host_.manualClock();
        if (!clock) return Error("clock needs a run started with --clock (the machine's clock is not set)");
        clock->Set(parsed->UtcSeconds());
        clock->SetOffset(parsed->Local().utcOffsetSeconds);
        Tools::nowSeconds_tick = -1;  // this frame's cached "now" is stale
        json j = Ok();
        j["utc"] = int64_t(clock->UtcSeconds());
        return j;
    }
    if (cmd == "pref") {
        if (w.size() != 2) return Error("pref NAME");
        return Pref(w[1]);
    }
    if (cmd == "set" || cmd == "merge") {
        if (w.size() != 3) return Error(cmd + " KEY JSON");
        return Set(w[1], w[2], cmd == "set");
    }
    if (cmd == "plain") return Plain(w);
    if (cmd == "texts") return Texts();
    if (cmd == "rect") {
        if (w.size() != 2) return Error("rect PATH");
        eng::Node* node = world.Find(w[1]);
        if (!node) return Error("no node at " + w[1]);
        json j = Ok();
        j["rect"] = RectJson(*node);
        j["screen"] = {host_.renderer().OutputSize().x, host_.renderer().OutputSize().y};
        return j;
    }
    if (cmd == "text") {
        if (w.size() != 2) return Error("text PATH");
        eng::Node* node = world.Find(w[1]);
        if (!node) return Error("no node at " + w[1]);
        return TextOf(*node);
    }
    if (cmd == "log" && w.size() == 2 && w[1] == "debug") return DebugLog();
    if (cmd == "log") {
        json j = Ok();
        j["lines"] = json::array();
        for (auto& l : eng::Log::Recent()) j["lines"].push_back(l);
        return j;
    }
    if (cmd == "shot") {
        if (w.size() != 2) return Error("shot FILE.png");
        if (!host_.SaveScreenshot(w[1]))
            return Error("could not write " + w[1] + " (its folder must exist or have a parent that does)");
        json j = Ok();
        j["file"] = w[1];
        return j;
    }
    if (cmd == "quit") {
        quit_ = true;
        return Ok();
    }
    return Error("unknown command \"" + cmd + "\"");
}

int Harness::RunStream(std::istream& in, std::ostream& out, bool scriptMode) {
    std::vector<int> failed;
    int lineNo = 0;
    for (std::string line; !quit_ && !host_.QuitRequested() && std::getline(in, line);) {
        ++lineNo;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        // A script skips blank and comment lines; a driver gets an answer to every line it sends.
        if (Words(line).empty() && scriptMode) continue;
        json answer = Run(line);
        if (!answer.value("ok", false)) failed.push_back(lineNo);
        out << answer.dump() << std::endl;
    }
    if (!scriptMode || failed.empty()) return 0;
    std::string lines;
    for (int l : failed) lines += (lines.empty() ? "" : ", ") + std::to_string(l);
    // For whoever runs the script, on the console even when the game's log lines are not.
    std::fprintf(stderr, "harness: script failed at line %s\n", lines.c_str());
    return 1;
}
