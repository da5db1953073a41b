#include "round/RoundComponents.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/ParticleBurst.h"
#include "engine/SceneLoader.h"
#include "engine/SpriteAtlas.h"
#include "engine/Text.h"
#include "round/ArrowMovement.h"
#include "round/ConfetiController.h"
#include "round/Cooking.h"
#include "round/HeartsController.h"
#include "round/IngameCoinsController.h"
#include "round/IngredientPopup.h"
#include "round/LimitGroup.h"
#include "round/Pause.h"
#include "round/RoundAnimations.h"
#include "round/RoundShortcuts.h"
#include "round/Shake.h"
#include "round/ShakeAdditionController.h"

namespace {

void MakeCooking(eng::LoadContext& c) {
    auto& k = c.node.Add<Cooking>();
    auto& b = c.binder;
    auto node = [&](eng::Node*& field, const char* key) { b.NodeRef(field, c.node, c.data, key); };
    auto nodes = [&](std::vector<eng::Node*>& field, const char* key) {
        b.NodeRefList(field, c.node, c.data, key);
    };
    node(k.game, "game");
    node(k.interfaceExtra, "interfaceExtra");
    node(k.ingameExtra, "ingameExtra");
    node(k.burguerCheck, "burguerCheck");
    node(k.extraCheck, "extraCheck");
    node(k.batidoCheck, "batidoCheck");
    b.Ref(k.interfaceShake, c.node, c.data, "interfaceShake");
    b.Ref(k.ingameShake, c.node, c.data, "ingameShake");
    b.Ref(k.debugClient, c.node, c.data, "debugClient");
    node(k.interfaceBurguerParent, "interfaceBurguerParent");
    node(k.ingameBurguerStart, "ingameBurguerStart");
    node(k.burguerEndPos, "burguerEndPos");
    node(k.extraEndPos, "extraEndPos");
    node(k.shakeEndPos, "shakeEndPos");
    k.burguerMovement = c.data.Float("burguerMovement", k.burguerMovement);
    b.RefList(k.burguerIngredientsButtonsImage, c.node, c.data, "burguerIngredientsButtonsImage");
    b.RefList(k.burguerIngredientsButtons, c.node, c.data, "burguerIngredientsButtons");
    nodes(k.burguerIngredientsButtonSpriteRenderers, "burguerIngredientsButtonSpriteRenderers");
    nodes(k.burguerIngredientsButtonLock, "burguerIngredientsButtonLock");
    b.RefList(k.burguerIngredientsButtonsLimit, c.node, c.data, "burguerIngredientsButtonsLimit");
    b.RefList(k.extrasButtonImage, c.node, c.data, "extrasButtonImage");
    b.RefList(k.extrasButtons, c.node, c.data, "extrasButtons");
    nodes(k.extrasButtonSpriteRenderers, "extrasButtonSpriteRenderers");
    nodes(k.extrasButtonLock, "extrasButtonLock");
    b.RefList(k.extrasIngredientsButtonsLimit, c.node, c.data, "extrasIngredientsButtonsLimit");
    b.Ref(k.toppingButtonImage, c.node, c.data, "toppingButtonImage");
    b.Ref(k.toppingButton, c.node, c.data, "toppingButton");
    node(k.toppingButtonSpriteRenderers, "toppingButtonSpriteRenderers");
    node(k.toppingButtonLock, "toppingButtonLock");
    b.Ref(k.toppingButtonLimit, c.node, c.data, "toppingButtonLimit");
    b.Ref(k.sirupButtonImage, c.node, c.data, "sirupButtonImage");
    b.Ref(k.sirupButton, c.node, c.data, "sirupButton");
    node(k.sirupButtonSpriteRenderers, "sirupButtonSpriteRenderers");
    node(k.sirupButtonLock, "sirupButtonLock");
    b.Ref(k.sirupButtonLimit, c.node, c.data, "sirupButtonLimit");
    b.Ref(k.milkButtonImage, c.node, c.data, "milkButtonImage");
    b.Ref(k.milkButton, c.node, c.data, "milkButton");
    node(k.milkButtonSpriteRenderers, "milkButtonSpriteRenderers");
    node(k.milkButtonLock, "milkButtonLock");
    b.Ref(k.milkButtonLimit, c.node, c.data, "milkButtonLimit");
    b.RefList(k.colorButtonsLimit, c.node, c.data, "colorButtonsLimit");
    if (c.data.Has("closedButtonSprite")) k.closedButtonSprite = c.GetSprite("closedButtonSprite");
    if (c.data.Has("unlockedButtonSprite")) k.unlockedButtonSprite = c.GetSprite("unlockedButtonSprite");
    k.look.atlas = c.loader.atlas();
    if (c.data.Has("itemSprite")) k.look.fallback = c.GetSprite("itemSprite");
    b.Ref(k.timeBar, c.node, c.data, "timeBar");
    b.Ref(k.clientTimeBar, c.node, c.data, "clientTimeBar");
    b.Ref(k.clients, c.node, c.data, "clients");
    b.Ref(k.gameTimeText, c.node, c.data, "gameTimeText");
    b.Ref(k.pause, c.node, c.data, "pause");
    node(k.tutorialArrow, "tutorialArrow");
    node(k.tutorialVeil, "tutorialVeil");
    node(k.tutorialIngredientMask, "tutorialIngredientMask");
    node(k.tutorialOrderMask, "tutorialOrderMask");
    node(k.onFireDisplay, "onFireDisplay");
    node(k.burguerContainer, "burguerContainer");
    b.Ref(k.shakeAdittion, c.node, c.data, "shakeAdittion");
    node(k.orderTable, "orderTable");
    node(k.orderTableVeil, "orderTableVeil");
    k.orderTableAnimDuration = c.data.Float("orderTableAnimDuration", k.orderTableAnimDuration);
    k.orderDelay = c.data.Float("orderDelay", k.orderDelay);
    k.onFireDiplayTime = c.data.Float("onFireDiplayTime", k.onFireDiplayTime);
    k.ingredientAnimTime = c.data.Float("ingredientAnimTime", k.ingredientAnimTime);
    k.ingredientAnimScaler = c.data.Float("ingredientAnimScaler", k.ingredientAnimScaler);
}

void MakeShake(eng::LoadContext& c) {
    auto& s = c.node.Add<Shake>();
    c.binder.Ref(s.shake, c.node, c.data, "shake");
    c.binder.Ref(s.glassFront, c.node, c.data, "glassFront");
    c.binder.Ref(s.glassBack, c.node, c.data, "glassBack");
    c.binder.Ref(s.sirupBottom, c.node, c.data, "sirupBottom");
    c.binder.Ref(s.sirupTop, c.node, c.data, "sirupTop");
    c.binder.RefList(s.toppings, c.node, c.data, "toppings");
    auto sprites = [&c](const char* key) {
        std::vector<const eng::Sprite*> list;
        for (const std::string& name : c.data.StringList(key)) {
            const eng::Sprite* sprite = c.loader.atlas() ? c.loader.atlas()->Find(name) : nullptr;
            if (!sprite && c.loader.atlas()) c.data.Fail(key, "no sprite named \"" + name + "\"");
            list.push_back(sprite);
        }
        return list;
    };
    s.normalShakeSprites = sprites("normalShakeSprites");
    s.milkShakeSprites = sprites("milkShakeSprites");
    s.bottomSirupSprites = sprites("bottomSirupSprites");
    s.topSirupSprites = sprites("topSirupSprites");
    s.milkSprite = c.GetSprite("milkSprite");
}

void MakeAnimations(eng::LoadContext& c) {
    auto& a = c.node.Add<RoundAnimations>();
    if (c.data.Has("ingredientAnim")) a.ingredientAnim = c.data.Curve("ingredientAnim");
    if (c.data.Has("orderTableAnim")) a.orderTableAnim = c.data.Curve("orderTableAnim");
    a.orderTableAnimScale = c.data.Float("orderTableAnimScale", a.orderTableAnimScale);
    a.onFireRise = c.data.Float("onFireRise", a.onFireRise);
    c.binder.NodeRef(a.flecha, c.node, c.data, "flecha");
    a.flechaOffset = c.data.Float("flechaOffset", a.flechaOffset);
    a.speedScaler = c.data.Float("speedScaler", a.speedScaler);
}

void MakePopup(eng::LoadContext& c) {
    auto& p = c.node.Add<IngredientPopup>();
    c.binder.NodeRef(p.popup, c.node, c.data, "popup");
    c.binder.Ref(p.extraSpriteRenderer, c.node, c.data, "extraSpriteRenderer");
    c.binder.Ref(p.ingredientSpriteRenderer, c.node, c.data, "ingredientSpriteRenderer");
    c.binder.Ref(p.shake, c.node, c.data, "shake");
    c.binder.Ref(p.ingredientName, c.node, c.data, "ingredientName");
    c.binder.NodeRef(p.popupCanvas, c.node, c.data, "popupCanvas");
    p.atlas = c.loader.atlas();
}

void MakeHint(eng::LoadContext& c) {
    auto& h = c.node.Add<ShakeAdditionController>();
    c.binder.RefList(h.slots, c.node, c.data, "slots");
    c.binder.NodeRefList(h.checkIcons, c.node, c.data, "checkIcons");
    c.binder.NodeRefList(h.addIcons, c.node, c.data, "addIcons");
    for (const std::string& name : c.data.StringList("colors"))
        h.colors.push_back(c.loader.atlas() ? c.loader.atlas()->Find(name) : nullptr);
    if (c.data.Has("topping")) h.topping = c.GetSprite("topping");
    if (c.data.Has("sirup")) h.sirup = c.GetSprite("sirup");
}

}  // namespace

void RegisterRoundComponents() {
    eng::ComponentFactory::Register("Cooking", MakeCooking);
    eng::ComponentFactory::Register("Shake", MakeShake);
    eng::ComponentFactory::Register("RoundAnimations", MakeAnimations);
    eng::ComponentFactory::Register("IngredientPopup", MakePopup);
    eng::ComponentFactory::Register("IngameCoinsController", [](eng::LoadContext& c) {
        auto& k = c.node.Add<IngameCoinsController>();
        c.binder.Ref(k.coinsText, c.node, c.data, "coinsText");
        c.binder.Ref(k.hardCoinsText, c.node, c.data, "hardCoinsText");
        c.binder.NodeRefList(k.coinsTransform, c.node, c.data, "coinsTransform");
        c.binder.NodeRef(k.origin, c.node, c.data, "origin");
    });
    eng::ComponentFactory::Register("HeartsController", [](eng::LoadContext& c) {
        auto& h = c.node.Add<HeartsController>();
        c.binder.NodeRef(h.targetTransform, c.node, c.data, "targetTransform");
        c.binder.Ref(h.lvlBar, c.node, c.data, "lvlBar");
        h.heartDelay = c.data.Float("heartDelay", h.heartDelay);
        h.lerpSpeed = c.data.Float("lerpSpeed", h.lerpSpeed);
        h.layer = c.data.String("layer", h.layer);
        h.order = c.data.Int("order", h.order);
    });
    eng::ComponentFactory::Register("RoundShortcuts", [](eng::LoadContext& c) {
        auto& r = c.node.Add<RoundShortcuts>();
        r.keys = c.data.StringList("keys");
        c.binder.RefList(r.buttons, c.node, c.data, "buttons");
        c.binder.NodeRef(r.modal, c.node, c.data, "modal");
    });
    eng::ComponentFactory::Register("ConfetiController", [](eng::LoadContext& c) {
        auto& k = c.node.Add<ConfetiController>();
        // The burst on the same node unless another is named.
        k.confeti = c.node.Get<eng::ParticleBurst>();
        if (c.data.Has("confeti")) c.binder.Ref(k.confeti, c.node, c.data, "confeti");
    });
    eng::ComponentFactory::Register("ShakeAdditionController", MakeHint);
    eng::ComponentFactory::Register("LimitGroup", [](eng::LoadContext& c) {
        auto& g = c.node.Add<LimitGroup>();
        c.binder.NodeRef(g.top, c.node, c.data, "top");
        c.binder.NodeRef(g.bottom, c.node, c.data, "bottom");
        c.binder.NodeRef(g.left, c.node, c.data, "left");
        c.binder.NodeRef(g.right, c.node, c.data, "right");
    });
    eng::ComponentFactory::Register("ArrowMovement", [](eng::LoadContext& c) {
        auto& a = c.node.Add<ArrowMovement>();
        a.movementScale = c.data.Float("movementScale", a.movementScale);
        a.movementSpeed = c.data.Float("movementSpeed", a.movementSpeed);
    });
    eng::ComponentFactory::Register("Pause", [](eng::LoadContext& c) {
        auto& p = c.node.Add<Pause>();
        c.binder.NodeRef(p.pauseMenu, c.node, c.data, "pauseMenu");
        c.binder.NodeRef(p.shakeMenu, c.node, c.data, "shakeMenu");
    });
}
