#include "game/ChefComponents.h"

#include "engine/Node.h"
#include "engine/SceneLoader.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "game/shared/CharacterPart.h"
#include "game/shared/ChefController.h"
#include "game/ChefsContainer.h"

namespace {
using eng::LoadContext;
using eng::SpriteRenderer;

void MakeChefController(LoadContext& c) {
    auto& ch = c.node.Add<ChefController>();
    ch.atlas = c.loader.atlas();
    ch.index = c.data.Int("index", ch.index);
    ch.figure = c.data.Int("figure", ch.figure);
    c.binder.RefList(ch.normalEyes, c.node, c.data, "normalEyes");
    c.binder.Ref(ch.normalMouth, c.node, c.data, "normalMouth");
    c.binder.RefList(ch.fireEyes, c.node, c.data, "fireEyes");
    c.binder.RefList(ch.lockedRenderers, c.node, c.data, "lockedRenderers");
    c.binder.Ref(ch.lockRenderer, c.node, c.data, "lockRenderer");
    c.binder.NodeRefList(ch.fire, c.node, c.data, "fire");
    c.binder.Ref(ch.skinBack, c.node, c.data, "skinBack");
    c.binder.Ref(ch.skinBody, c.node, c.data, "skinBody");
    c.binder.RefList(ch.skinArms, c.node, c.data, "skinArms");
    c.binder.Ref(ch.skinFront, c.node, c.data, "skinFront");
    c.binder.Ref(ch.skinBehindEyes, c.node, c.data, "skinBehindEyes");
    c.binder.RefList(ch.kigurumiHide, c.node, c.data, "kigurumiHide");
    ch.normalMouthSprite = c.GetSprite("normalMouthSprite");
    ch.openHappyMouthSprite = c.GetSprite("openHappyMouthSprite");
    ch.openOnFireMouthSprite = c.GetSprite("openOnFireMouthSprite");
    ch.normalEyesSprite = c.GetSprite("normalEyesSprite");
    ch.closedHappyEyesSprite = c.GetSprite("closedHappyEyesSprite");
    ch.closedArrowEyesSprite = c.GetSprite("closedArrowEyesSprite");
    ch.closedAngryMouth = c.GetSprite("closedAngryMouth");
    ch.fireSpeed = c.data.Float("fireSpeed", ch.fireSpeed);
    ch.fireEndScale = c.data.Float("fireEndScale", ch.fireEndScale);
    c.binder.RefList(ch.armsRend, c.node, c.data, "armsRend");
    c.binder.NodeRefList(ch.arms, c.node, c.data, "arms");
    c.binder.NodeRef(ch.armIdlePosition, c.node, c.data, "armIdlePosition");
    c.binder.NodeRef(ch.armUpPosition, c.node, c.data, "armUpPosition");
    c.binder.Ref(ch.notification, c.node, c.data, "notification");
    c.binder.RefList(ch.extraParts, c.node, c.data, "extraParts");
}

void MakeCharacterPart(LoadContext& c) {
    auto& p = c.node.Add<CharacterPart>();
    c.binder.Ref(p.rend, c.node, c.data, "rend");
    if (!c.data.Has("hideInSkins")) return;
    const nlohmann::json& ids = c.data.Raw()["hideInSkins"];
    if (!ids.is_array()) c.data.Fail("hideInSkins", "expected a list of skin ids");
    for (const nlohmann::json& id : ids) {
        if (!id.is_number_integer()) c.data.Fail("hideInSkins", "expected a list of skin ids");
        p.hideInSkins.push_back(id.get<int32_t>());
    }
}

}  // namespace

void RegisterChefComponents() {
    eng::ComponentFactory::Register("ChefController", MakeChefController);
    eng::ComponentFactory::Register("CharacterPart", MakeCharacterPart);
    eng::ComponentFactory::Register("ChefsContainer", [](LoadContext& c) { c.node.Add<ChefsContainer>(); });
}
