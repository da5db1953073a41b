/*
 * Builds the game flow's components from scene data through hand-written factory functions.
 * RegisterFlowComponents ties each type name to a function, which adds the component to the node
 * being loaded, copies plain values from the data and gives the binder the fields that refer to
 * other nodes or components. Where a member's own value is passed as the fallback, a missing key
 * leaves that default standing. The name strings are the link to the scene data and have to match
 * it exactly.
 */
#include "game/FlowComponents.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SceneLoader.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "game/shared/AnimationsController.h"
#include "game/AspectRatioCorrector.h"
#include "game/CameraController.h"
#include "game/CanvasFix.h"
#include "game/shared/CoinsController.h"
#include "game/CoverView.h"
#include "game/ScreenTopPin.h"
#include "game/Curtain.h"
#include "game/GameControl.h"
#include "game/IngameCurtainController.h"
#include "game/InitEntry.h"
#include "game/Veil.h"
#include "social/ExitPopup.h"

namespace {

using eng::LoadContext;

void MakeGameControl(LoadContext& c) {
    auto& g = c.node.Add<GameControl>();
    const eng::DataNode& d = c.data;
    // The loader's address is kept because GameControl instantiates restaurants and the exit popup
    // long after loading, so the loader has to outlive the component.
    g.loader = &c.loader;
    g.scenarios = d.StringList("scenarios");
    g.characterPrefs = d.StringList("characterPrefs");
    g.exitPopup = d.String("exitPopup", g.exitPopup);
    // This one falls back to an empty string, on which QuillonDownload does nothing.
    g.quillonStoreUrl = d.String("quillonStoreUrl", "");
    // NodeRef is used for fields that hold a node, Ref for those that hold a component, and
    // NodeRefList for a vector of nodes. The keys equal those in GameControl::Fields, which
    // describes the same members for RegisterGameComponents, so a renamed key has to change in
    // both places.
    auto& b = c.binder;
    b.NodeRef(g.scenarioParent, c.node, d, "scenarioParent");
    b.NodeRef(g.chefSpot, c.node, d, "chefSpot");
    b.NodeRef(g.ingameHUD, c.node, d, "ingameHUD");
    b.NodeRef(g.mainHUD, c.node, d, "mainHUD");
    b.NodeRef(g.gameOverPanel, c.node, d, "gameOverPanel");
    b.NodeRef(g.clienchefsPanel, c.node, d, "clienchefsPanel");
    b.NodeRef(g.popupCanvas, c.node, d, "popupCanvas");
    b.NodeRef(g.eventSystem, c.node, d, "eventSystem");
    b.NodeRef(g.quillonPopup, c.node, d, "quillonPopup");
    b.NodeRef(g.exitPopupContainer, c.node, d, "exitPopupContainer");
    // GameControl's curtain is the restaurant's, which can be set open or closed, not the boot
    // Curtain.
    b.Ref(g.curtain, c.node, d, "curtain");
    b.NodeRef(g.storeButton, c.node, d, "storeButton");
    b.NodeRef(g.lvlBarObject, c.node, d, "lvlBarObject");
    b.NodeRef(g.xpBar, c.node, d, "xpBar");
    b.NodeRef(g.panelsContainer, c.node, d, "panelsContainer");
    b.NodeRef(g.achievementsScroller, c.node, d, "achievementsScroller");
    b.Ref(g.lvl, c.node, d, "lvl");
    b.Ref(g.lvlBar, c.node, d, "lvlBar");
    b.Ref(g.record, c.node, d, "record");
    b.Ref(g.timeAddedText, c.node, d, "timeAddedText");
    b.NodeRef(g.logGO, c.node, d, "logGO");
    b.Ref(g.logText, c.node, d, "logText");
    b.NodeRefList(g.firstTimeDisable, c.node, d, "firstTimeDisable");
    b.NodeRef(g.firstTimePlayButton, c.node, d, "firstTimePlayButton");
    b.Ref(g.debugTotal, c.node, d, "debugTotal");
    b.Ref(g.debugRest, c.node, d, "debugRest");
    b.Ref(g.debugRound, c.node, d, "debugRound");
    b.Ref(g.debugIngredients, c.node, d, "debugIngredients");
    b.Ref(g.coinsController, c.node, d, "coinsController");
    b.Ref(g.playLabel, c.node, d, "playLabel");
}

void MakeCurtain(LoadContext& c) {
    auto& k = c.node.Add<Curtain>();
    // Curve takes no fallback, so the key is tested first; without it the member's ease-in-out
    // curve from 0 to 1 stays.
    if (c.data.Has("startCurve")) k.startCurve = c.data.Curve("startCurve");
    k.endAnimTime = c.data.Float("endAnimTime", k.endAnimTime);
    c.binder.Ref(k.tex, c.node, c.data, "tex");
    c.binder.NodeRef(k.loadingCanvas, c.node, c.data, "loadingCanvas");
    c.binder.RefList(k.spriteRenderers, c.node, c.data, "spriteRenderers");
}

void MakeInitEntry(LoadContext& c) {
    auto& e = c.node.Add<InitEntry>();
    // InitEntry keeps the loader too, with the same demand on its lifetime.
    e.loader = &c.loader;
    e.scene = c.data.String("scene", e.scene);
    e.nodesPerFrame = c.data.Int("nodesPerFrame", e.nodesPerFrame);
    c.binder.Ref(e.curtain, c.node, c.data, "curtain");
    c.binder.Ref(e.tex, c.node, c.data, "tex");
}

void MakeCameraController(LoadContext& c) {
    auto& k = c.node.Add<CameraController>();
    k.main = c.data.Bool("main", k.main);
    k.cameraSize = c.data.Float("cameraSize", k.cameraSize);
    k.cameraSize2 = c.data.Float("cameraSize2", k.cameraSize2);
    k.forceCameraSize = c.data.Bool("forceCameraSize", k.forceCameraSize);
    c.binder.Ref(k.cam, c.node, c.data, "cam");
}

void MakeCanvasFix(LoadContext& c) {
    auto& f = c.node.Add<CanvasFix>();
    c.binder.Ref(f.canvas, c.node, c.data, "canvas");
    c.binder.Ref(f.camer, c.node, c.data, "camer");
    c.binder.NodeRefList(f.safeContent, c.node, c.data, "safeContent");
}

void MakeAspectRatioCorrector(LoadContext& c) {
    auto& a = c.node.Add<AspectRatioCorrector>();
    // The two sizes are read as floats and the four widths and lengths as integers, so the latter
    // belong in scene data as whole numbers.
    a.referenceSize = c.data.Float("referenceSize", a.referenceSize);
    a.inflexSize = c.data.Float("inflexSize", a.inflexSize);
    a.startingWidth = c.data.Int("startingWidth", a.startingWidth);
    a.startingLength = c.data.Int("startingLength", a.startingLength);
    a.inflexWidth = c.data.Int("inflexWidth", a.inflexWidth);
    a.inflexLength = c.data.Int("inflexLength", a.inflexLength);
    c.binder.Ref(a.cam, c.node, c.data, "cam");
    c.binder.Ref(a.canvasScaler, c.node, c.data, "canvasScaler");
}

void MakeIngameCurtain(LoadContext& c) {
    auto& k = c.node.Add<IngameCurtainController>();
    if (c.data.Has("startCurve")) k.startCurve = c.data.Curve("startCurve");
    k.endAnimTime = c.data.Float("endAnimTime", k.endAnimTime);
    c.binder.NodeRef(k.startPos, c.node, c.data, "startPos");
    c.binder.NodeRef(k.endPos, c.node, c.data, "endPos");
    // In this component's data the curtain key names a node, while in GameControl's and
    // InitEntry's it goes through Ref to a component.
    c.binder.NodeRef(k.curtain, c.node, c.data, "curtain");
}

void MakeVeil(LoadContext& c) {
    auto& v = c.node.Add<Veil>();
    c.binder.NodeRef(v.veilImage, c.node, c.data, "veilImage");
}

void MakeAnimationsController(LoadContext& c) {
    auto& a = c.node.Add<AnimationsController>();
    // As with the curtains, the curve is replaced only when the scene gives one.
    if (c.data.Has("angryHands")) a.angryHands = c.data.Curve("angryHands");
    a.angryHandsScaler = c.data.Float("angryHandsScaler", a.angryHandsScaler);
    a.angryHandsTimeScaler = c.data.Float("angryHandsTimeScaler", a.angryHandsTimeScaler);
    a.veryAngryHandsTimeScaler = c.data.Float("veryAngryHandsTimeScaler", a.veryAngryHandsTimeScaler);
}

void MakeScreenTopPin(LoadContext& c) {
    auto& p = c.node.Add<ScreenTopPin>();
    c.binder.NodeRef(p.area, c.node, c.data, "area");
    p.canvasY = c.data.Float("canvasY", p.canvasY);
    p.offset = c.data.Float("offset", p.offset);
}

}  // namespace

// Call this before loading a scene that uses these names, as the loader's factory finds a
// component type by its registered string.
void RegisterFlowComponents() {
    eng::ComponentFactory::Register("GameControl", MakeGameControl);
    eng::ComponentFactory::Register("Curtain", MakeCurtain);
    eng::ComponentFactory::Register("InitEntry", MakeInitEntry);
    eng::ComponentFactory::Register("CameraController", MakeCameraController);
    eng::ComponentFactory::Register("CanvasFix", MakeCanvasFix);
    eng::ComponentFactory::Register("AspectRatioCorrector", MakeAspectRatioCorrector);
    eng::ComponentFactory::Register("IngameCurtainController", MakeIngameCurtain);
    eng::ComponentFactory::Register("Veil", MakeVeil);
    eng::ComponentFactory::Register("CoverView", [](LoadContext& c) { c.node.Add<CoverView>(); });
    eng::ComponentFactory::Register("ScreenTopPin", MakeScreenTopPin);
    eng::ComponentFactory::Register("AnimationsController", MakeAnimationsController);
    // GameControl instantiates the scene that holds this popup on the back key, and calls its No
    // when the key is pressed again.
    eng::ComponentFactory::Register("ExitPopup", [](LoadContext& c) {
        auto& p = c.node.Add<ExitPopup>();
        c.binder.Ref(p.title, c.node, c.data, "title");
        c.binder.Ref(p.body, c.node, c.data, "body");
        c.binder.Ref(p.yes, c.node, c.data, "yes");
        c.binder.Ref(p.no, c.node, c.data, "no");
    });
}
