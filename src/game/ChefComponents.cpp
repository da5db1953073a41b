/*
 * Builds the two client components from scene data: each maker adds its component to the node,
 * then fills it from the node's data, with references to other objects going through the binder.
 */
#include "game/ChefComponents.h"

#include "engine/Node.h"
#include "engine/SceneLoader.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "game/shared/ChefController.h"
#include "round/ClientController.h"
#include "round/ScenarioContoller.h"

namespace {
using eng::LoadContext;
using eng::SpriteRenderer;

void MakeClientController(LoadContext& c) {
    auto& cl = c.node.Add<ClientController>();
    cl.character = c.node.Get<ChefController>();  // the figure's own chef unless the data names one
    c.binder.Ref(cl.character, c.node, c.data, "character");
    // The component's own initial value is passed along as the fallback, here and for the two
    // layers.
    cl.figure = c.data.Int("figure", cl.figure);
    cl.clientLayer = c.data.String("clientLayer", cl.clientLayer);
    cl.counterArmsLayer = c.data.String("counterArmsLayer", cl.counterArmsLayer);
}

void MakeScenarioContoller(LoadContext& c) {
    auto& s = c.node.Add<ScenarioContoller>();
    s.burguerIngredientTemplates = c.data.StringList("burguerIngredientTemplates");
    for (const std::string& name : c.data.StringList("extraSprites")) {
        // Without an atlas, a listed name counts as missing, just like an unknown one, and is
        // reported through Fail. The sprites keep the order of the names.
        const eng::Sprite* sprite = c.loader.atlas() ? c.loader.atlas()->Find(name) : nullptr;
        if (!sprite) c.data.Fail("extraSprites", "no sprite named \"" + name + "\"");
        s.extraSprites.push_back(sprite);
    }
    s.creamSprite = c.GetSprite("creamSprite");
    c.binder.RefList(s.clients, c.node, c.data, "clients");
    c.binder.NodeRef(s.clientInitialPos, c.node, c.data, "clientInitialPos");
    c.binder.NodeRef(s.clientEndPos, c.node, c.data, "clientEndPos");
    c.binder.NodeRef(s.bandeja, c.node, c.data, "bandeja");
    c.binder.NodeRef(s.bandejaEndPos, c.node, c.data, "bandejaEndPos");
    s.experienceIcon = c.GetSprite("experienceIcon");
}
}  // namespace

// Must run before a scene with these components is loaded; the strings are the names that the
// scene data has to use, spelled exactly so.
void RegisterChefComponents() {
    eng::ComponentFactory::Register("ClientController", MakeClientController);
    eng::ComponentFactory::Register("ScenarioContoller", MakeScenarioContoller);
}
