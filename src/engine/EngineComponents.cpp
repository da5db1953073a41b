// The engine's component types as scene files name them, and the fields each one reads.
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/ParticleBurst.h"
#include "engine/SceneLoader.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace eng {

namespace {

template <class E, size_t N>
E Choice(const DataNode& d, const std::string& key, const char* const (&names)[N], E fallback) {
    if (!d.Has(key)) return fallback;
    std::string v = d.String(key);
    for (size_t i = 0; i < N; ++i)
        if (v == names[i]) return E(i);
    std::string all;
    for (const char* n : names) all += std::string(all.empty() ? "" : ", ") + n;
    d.Fail(key, "\"" + v + "\" is not one of " + all);
}

void ReadGraphic(Graphic& g, const DataNode& d) {
    g.color = d.GetColor("color", g.color);
    g.raycastTarget = d.Bool("raycastTarget", g.raycastTarget);
}

}  // namespace

void RegisterEngineComponents() {
    ComponentFactory::Register("Camera", [](LoadContext& c) {
        auto& cam = c.node.Add<Camera>();
        cam.orthographicSize = c.data.Float("orthographicSize", cam.orthographicSize);
        cam.viewport = c.data.GetRect("viewport", cam.viewport);
        cam.background = c.data.GetColor("background", cam.background);
        cam.isMain = c.data.Bool("main", cam.isMain);
        cam.depth = c.data.Int("depth", cam.depth);
    });
    ComponentFactory::Register("SpriteRenderer", [](LoadContext& c) {
        auto& s = c.node.Add<SpriteRenderer>();
        s.sprite = c.GetSprite("sprite");
        s.color = c.data.GetColor("color", s.color);
        s.flipX = c.data.Bool("flipX", false);
        s.flipY = c.data.Bool("flipY", false);
        s.sortingLayer = c.data.String("layer", s.sortingLayer);
        s.sortingOrder = c.data.Int("order", s.sortingOrder);
        static const char* const modes[] = {"simple", "sliced"};
        s.drawMode = Choice(c.data, "drawMode", modes, s.drawMode);
        s.size = c.data.GetVec2("size", s.size);
        if (!c.data.Bool("enabled", true)) s.SetEnabled(false);
    });
    ComponentFactory::Register("Canvas", [](LoadContext& c) {
        auto& cv = c.node.Add<Canvas>();
        static const char* const modes[] = {"constantPixelSize", "scaleWithScreenSize"};
        cv.scaleMode = Choice(c.data, "scaleMode", modes, cv.scaleMode);
        cv.referenceResolution = c.data.GetVec2("referenceResolution", cv.referenceResolution);
        cv.matchWidthOrHeight = c.data.Float("match", cv.matchWidthOrHeight);
        cv.sortingLayer = c.data.String("layer", cv.sortingLayer);
        cv.sortingOrder = c.data.Int("order", cv.sortingOrder);
        c.binder.Ref(cv.camera, c.node, c.data, "camera");
    });
    ComponentFactory::Register("Image", [](LoadContext& c) {
        auto& img = c.node.Add<Image>();
        ReadGraphic(img, c.data);
        img.sprite = c.GetSprite("sprite");
        static const char* const types[] = {"simple", "sliced", "filled"};
        static const char* const fills[] = {"horizontal", "vertical", "radial360"};
        img.type = Choice(c.data, "imageType", types, img.type);
        img.fillMethod = Choice(c.data, "fillMethod", fills, img.fillMethod);
        img.fillOrigin = c.data.Int("fillOrigin", img.fillOrigin);
        img.fillAmount = c.data.Float("fillAmount", img.fillAmount);
        img.fillClockwise = c.data.Bool("clockwise", img.fillClockwise);
        img.preserveAspect = c.data.Bool("preserveAspect", img.preserveAspect);
        if (c.data.Bool("nativeSize", false)) img.SetNativeSize();
    });
    ComponentFactory::Register("Text", [](LoadContext& c) {
        auto& t = c.node.Add<Text>();
        ReadGraphic(t, c.data);
        t.raycastTarget = c.data.Bool("raycastTarget", false);
        t.text = c.data.String("text", "");
        t.font = c.data.String("font", t.font);
        t.fontSize = c.data.Int("size", t.fontSize);
        static const char* const aligns[] = {"upperLeft",  "upperCenter",  "upperRight",
                                             "middleLeft", "middleCenter", "middleRight",
                                             "lowerLeft",  "lowerCenter",  "lowerRight"};
        t.alignment = Choice(c.data, "align", aligns, t.alignment);
        t.wrap = c.data.Bool("wrap", t.wrap);
        t.bestFit = c.data.Bool("bestFit", t.bestFit);
        t.minSize = c.data.Int("minSize", t.minSize);
        t.maxSize = c.data.Int("maxSize", t.fontSize);
        t.lineSpacing = c.data.Float("lineSpacing", t.lineSpacing);
        t.richText = c.data.Bool("richText", t.richText);
        t.outlineColor = c.data.GetColor("outlineColor", t.outlineColor);
        t.outlineWidth = c.data.Float("outline", t.outlineWidth);
    });
    ComponentFactory::Register("Button", [](LoadContext& c) {
        auto& b = c.node.Add<Button>();
        b.interactable = c.data.Bool("interactable", true);
        b.handler = c.data.String("handler", "");
        if (c.data.Has("arg")) {
            const auto& a = c.data.Raw()["arg"];
            b.argument = a.is_string() ? a.get<std::string>() : a.dump();
        }
        b.pressedSprite = c.GetSprite("pressedSprite");
        b.pressedScale = c.data.Float("pressedScale", b.pressedScale);
        c.binder.Ref(b.target, c.node, c.data, "target");
    });
    ComponentFactory::Register("CanvasGroup", [](LoadContext& c) {
        auto& g = c.node.Add<CanvasGroup>();
        g.alpha = c.data.Float("alpha", 1);
        g.interactable = c.data.Bool("interactable", true);
        g.blocksRaycasts = c.data.Bool("blocksRaycasts", true);
    });
    ComponentFactory::Register("ParticleBurst", [](LoadContext& c) {
        auto& p = c.node.Add<ParticleBurst>();
        ReadGraphic(p, c.data);
        p.raycastTarget = c.data.Bool("raycastTarget", false);
        auto names = c.data.StringList("sprites");
        for (size_t i = 0; i < names.size(); ++i) {
            // Each listed name must be a sprite, reported like any other sprite field.
            nlohmann::json one = {{"sprite", names[i]}};
            DataNode d(one, c.data.file(), c.data.place() + ".sprites[" + std::to_string(i) + "]");
            LoadContext sub{c.world, c.node, d, c.binder, c.loader};
            p.sprites.push_back(sub.GetSprite("sprite"));
        }
        if (c.data.Has("colors"))
            for (size_t i = 0; i < c.data.Raw()["colors"].size(); ++i) {
                nlohmann::json one = {{"color", c.data.Raw()["colors"][i]}};
                DataNode d(one, c.data.file(), c.data.place() + ".colors[" + std::to_string(i) + "]");
                p.colors.push_back(d.GetColor("color", {}));
            }
        p.count = c.data.Int("count", p.count);
        p.speedMin = c.data.Float("speedMin", p.speedMin);
        p.speedMax = c.data.Float("speedMax", p.speedMax);
        p.angle = c.data.Float("angle", p.angle);
        p.spread = c.data.Float("spread", p.spread);
        p.gravity = c.data.Float("gravity", p.gravity);
        p.drag = c.data.Float("drag", p.drag);
        p.lifeMin = c.data.Float("lifeMin", p.lifeMin);
        p.lifeMax = c.data.Float("lifeMax", p.lifeMax);
        p.sizeMin = c.data.Float("sizeMin", p.sizeMin);
        p.sizeMax = c.data.Float("sizeMax", p.sizeMax);
        p.spinMax = c.data.Float("spinMax", p.spinMax);
        p.unscaledTime = c.data.Bool("unscaledTime", p.unscaledTime);
    });
    ComponentFactory::Register("AudioSource", [](LoadContext& c) {
        auto& a = c.node.Add<AudioSource>();
        a.clip = c.GetClip("clip");
        a.loop = c.data.Bool("loop", a.loop);
        a.pitch = c.data.Float("pitch", a.pitch);
        a.volume = c.data.Float("volume", a.volume);
        a.panStereo = c.data.Float("pan", a.panStereo);
        a.priority = c.data.Int("priority", a.priority);
        if (!c.data.Bool("enabled", true)) a.SetEnabled(false);
    });
    ComponentFactory::Register("RectMask", [](LoadContext& c) {
        auto& m = c.node.Add<RectMask>();
        m.inverted = c.data.Bool("inverted", false);
        c.binder.NodeRef(m.hole, c.node, c.data, "hole");
    });
}

}  // namespace eng
