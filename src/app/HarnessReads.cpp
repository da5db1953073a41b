// The harness's reads of what a test cannot see on the screen: texts, plain settings, the
// round's debug log, the sound events sent, and why a tap would be swallowed.
#include <functional>
#include <sstream>

#include "app/GameHost.h"
#include "app/Harness.h"
#include "audio/TazzoAudio.h"
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/Renderer.h"
#include "engine/SecureStore.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameControl.h"

using nlohmann::json;

namespace {

json Error(const std::string& what) {
    return {{"ok", false}, {"error", what}};
}

// What the masks above a node (scrolled lists) leave of `r` on the screen; empty when none shows.
eng::Rect VisiblePart(const eng::Node& n, eng::Rect r) {
    for (const eng::Node* a = n.parent(); a; a = a->parent())
        if (const auto* m = a->Get<eng::RectMask>(); m && m->enabled() && m->clips && !m->inverted)
            if (const auto clip = eng::ScreenRectOfNode(*a)) r = r.Intersect(*clip);
    return r;
}

// Hears the sound events for the harness; it goes with its scene, and the harness then
// places a new one.
struct SoundEar : eng::Component {
    std::function<void()> gone;
    void OnDestroy() override {
        if (gone) gone();
    }
};

const eng::Text* FirstText(const eng::Node& node) {
    if (const auto* t = node.Get<eng::Text>()) return t;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (const eng::Text* t = FirstText(*node.Child(i))) return t;
    return nullptr;
}

}  // namespace

void Harness::ListenToSounds() {
    if (soundEar_) return;
    eng::Node& node = host_.world().CreateNode("HarnessSoundEar");
    SoundEar& ear = node.Add<SoundEar>();
    ear.gone = [this] { soundEar_ = nullptr; };
    TazzoAudio::sent.Connect(ear, [this](const std::string& name) { soundsSent_.push_back(name); });
    soundEar_ = &node;
}

std::string Harness::InputRefusal() const {
    const GameControl* g = GameControl::instance;
    if (g && !g->InputEnabled()) return "input is disabled: the game takes no touches now";
    return {};
}

// The text a node shows: its own text, else the first one below it.
json Harness::TextOf(eng::Node& node) {
    const eng::Text* t = FirstText(node);
    if (!t) return Error(node.Path() + " shows no text");
    json j = {{"ok", true}, {"path", t->GetNode().Path()}, {"text", t->text}};
    j["shown"] = t->GetNode().ActiveInHierarchy();
    return j;
}

// plain NAME reads a plain (unencrypted) setting; plain NAME VALUE stores an integer.
json Harness::Plain(const std::vector<std::string>& w) {
    eng::PlainSettings* settings = host_.world().services().settings;
    if (!settings) return Error("no plain settings");
    if (w.size() != 2 && w.size() != 3) return Error("plain NAME [VALUE]");
    if (w.size() == 3) {
        char* end = nullptr;
        const long v = std::strtol(w[2].c_str(), &end, 10);
        if (!end || *end) return Error("plain " + w[1] + ": the value is not an integer: " + w[2]);
        if (!settings->SetInt(w[1], static_cast<int32_t>(v))) return Error("could not store " + w[1]);
    }
    json j = {{"ok", true}, {"name", w[1]}};
    j["value"] = settings->HasKey(w[1]) ? json(settings->GetInt(w[1], 0)) : json(nullptr);
    return j;
}

// The round's debug log, one entry per line it told.
json Harness::DebugLog() {
    const GameControl* g = GameControl::instance;
    if (!g) return Error("no game controller");
    json lines = json::array();
    std::istringstream in(g->log);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return {{"ok", true}, {"lines", lines}};
}

json Harness::RectJson(const eng::Node& node) {
    const auto r = eng::ScreenRectOfNode(node);
    return r ? json::array({r->x, r->y, r->w, r->h}) : json(nullptr);
}

// Every text on the screen with what a contrast check needs: its colours, whether it is
// outlined, its size in pixels and where it shows.
json Harness::Texts() {
    json list = json::array();
    auto hex = [](const eng::Color& c) {
        return json::array(
            {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f), int(c.a * 255 + 0.5f)});
    };
    const eng::Vec2i screen = host_.renderer().OutputSize();
    for (auto& scene : host_.world().scenes())
        for (auto& root : scene->roots())
            root->Visit([&](eng::Node& n) {
                const auto* t = n.Get<eng::Text>();
                if (!t || !n.ActiveInHierarchy() || t->text.empty() || t->color.a <= 0) return;
                const auto r = eng::ScreenRectOfNode(n);
                // Parked screens stand off the screen: they show nothing.
                if (!r || r->w <= 0 || r->h <= 0 || r->x >= screen.x || r->y >= screen.y ||
                    r->x + r->w <= 0 || r->y + r->h <= 0)
                    return;
                const eng::Rect shown = VisiblePart(n, *r);
                if (shown.w <= 0 || shown.h <= 0) return;  // scrolled out of its list
                const float canvasH = n.RectInCanvas().h;
                const bool outlined = t->outlineWidth > 0 && t->outlineColor.a > 0;
                eng::TextRasterizer* raster = host_.world().services().text;
                const bool fits = !raster || canvasH <= 0 ||
                                  t->ComputeLayout(*raster, float(r->w), float(r->h), r->h / canvasH).fits;
                list.push_back({{"path", n.Path()},
                                {"fits", fits},
                                {"text", t->text},
                                {"color", hex(t->color)},
                                {"outline", outlined ? hex(t->outlineColor) : json(nullptr)},
                                {"px", canvasH > 0 ? t->fontSize * r->h / canvasH : 0.f},
                                {"fits", t->Fits()},
                                {"rect", json::array({shown.x, shown.y, shown.w, shown.h})},
                                // Cut by more than the float error of the intersection.
                                {"clipped", shown.w < r->w - 0.5f || shown.h < r->h - 0.5f}});
            });
    return {{"ok", true}, {"texts", list}};
}
