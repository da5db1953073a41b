#include "results/ResultsComponents.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SceneLoader.h"
#include "engine/SpriteAtlas.h"
#include "engine/Text.h"
#include "results/ClienchefsGameOverController.h"
#include "results/GameOverUI.h"
#include "results/NewSkinPopupController.h"

namespace {

void MakeGameOverUI(eng::LoadContext& c) {
    auto& g = c.node.Add<GameOverUI>();
    auto& b = c.binder;
    for (auto [field, key] : {std::pair{&g.matchTime, "matchTime"},
                              {&g.recordTime, "recordTime"},
                              {&g.ordersServed, "ordersServed"},
                              {&g.ordersMissed, "ordersMissed"},
                              {&g.coinsWonNormal, "coinsWonNormal"},
                              {&g.coinsWonOnFire, "coinsWonOnFire"},
                              {&g.hardCoinsWon, "hardCoinsWon"},
                              {&g.totalText, "totalText"},
                              {&g.scoreTitle, "scoreTitle"},
                              {&g.score, "score"}})
        b.Ref(*field, c.node, c.data, key);
    for (auto [field, key] : {std::pair{&g.coinsWonRecord, "coinsWonRecord"},
                              {&g.onFireWonRecord, "onFireWonRecord"},
                              {&g.hardCoinsWonRecord, "hardCoinsWonRecord"},
                              {&g.x2Icon, "x2Icon"},
                              {&g.perfectIcon, "perfectIcon"}})
        b.Ref(*field, c.node, c.data, key);
    b.RefList(g.numbers, c.node, c.data, "numbers");
    b.RefList(g.stars, c.node, c.data, "stars");
    for (const std::string& name : c.data.StringList("numberSprites")) {
        const eng::Sprite* s = c.loader.atlas() ? c.loader.atlas()->Find(name) : nullptr;
        if (!s && c.loader.atlas()) c.data.Fail("numberSprites", "no sprite \"" + name + "\"");
        g.numberSprites.push_back(s);
    }
    if (c.data.Has("starsSpriteComplete")) g.starsSpriteComplete = c.GetSprite("starsSpriteComplete");
    if (c.data.Has("starsSpriteEmpty")) g.starsSpriteEmpty = c.GetSprite("starsSpriteEmpty");
    b.NodeRef(g.multiplyButton, c.node, c.data, "multiplyButton");
    b.NodeRef(g.continueButton, c.node, c.data, "continueButton");
    b.NodeRefList(g.animPositions, c.node, c.data, "animPositions");
    b.NodeRef(g.ticket, c.node, c.data, "ticket");
    b.NodeRef(g.rectTransform, c.node, c.data, "rectTransform");
    b.NodeRef(g.total, c.node, c.data, "total");
    b.NodeRef(g.totalUpPosition, c.node, c.data, "totalUpPosition");
    b.NodeRef(g.totalCenterPosition, c.node, c.data, "totalCenterPosition");
    g.inAnimationTime = c.data.Float("inAnimationTime", g.inAnimationTime);
    g.maxScaleVariation = c.data.Float("maxScaleVariation", g.maxScaleVariation);
    g.outAnimationTime = c.data.Float("outAnimationTime", g.outAnimationTime);
    g.delayNumberAnimation = c.data.Float("delayNumberAnimation", g.delayNumberAnimation);
    if (c.data.Has("numberEase")) {
        auto ease = eng::EaseFromName(c.data.String("numberEase"));
        if (!ease) c.data.Fail("numberEase", "not an ease name");
        g.numberEase = *ease;
    }
}

void MakeClienchefs(eng::LoadContext& c) {
    auto& k = c.node.Add<ClienchefsGameOverController>();
    auto& b = c.binder;
    b.Ref(k.levelBar, c.node, c.data, "levelBar");
    b.Ref(k.levelIcon, c.node, c.data, "levelIcon");
    b.Ref(k.levelBarText, c.node, c.data, "levelBarText");
    b.NodeRefList(k.clientsContainers, c.node, c.data, "clientsContainers");
    b.RefList(k.clientsExp, c.node, c.data, "clientsExp");
    b.RefList(k.clientsDoubleIcon, c.node, c.data, "clientsDoubleIcon");
    b.NodeRef(k.videoButton, c.node, c.data, "videoButton");
    b.NodeRef(k.continueButton, c.node, c.data, "continueButton");
    b.NodeRef(k.heartsController, c.node, c.data, "heartsController");
    k.heartsScale = c.data.Int("heartsScale", k.heartsScale);
    k.startAnimDelay = c.data.Float("startAnimDelay", k.startAnimDelay);
    k.chefScale = c.data.Float("chefScale", k.chefScale);
    k.atlas = c.loader.atlas();
}

void MakeNewSkinPopup(eng::LoadContext& c) {
    auto& p = c.node.Add<NewSkinPopupController>();
    c.binder.NodeRef(p.popup, c.node, c.data, "popup");
    c.binder.NodeRef(p.chefTransform, c.node, c.data, "chefTransform");
    c.binder.NodeRef(p.coinsController, c.node, c.data, "coinsController");
    c.binder.Ref(p.popupTitle, c.node, c.data, "popupTitle");
    p.chefScale = c.data.Float("chefScale", p.chefScale);
    p.atlas = c.loader.atlas();
}

}  // namespace

void RegisterResultsComponents() {
    eng::ComponentFactory::Register("GameOverUI", MakeGameOverUI);
    eng::ComponentFactory::Register("ClienchefsGameOverController", MakeClienchefs);
    eng::ComponentFactory::Register("NewSkinPopupController", MakeNewSkinPopup);
}
