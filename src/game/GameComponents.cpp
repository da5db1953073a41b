// The game's component types as scene files name them.
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "game/ChefComponents.h"
#include "game/shared/CoinsController.h"
#include "game/shared/CoinsPool.h"
#include "game/shared/CoinsPopup.h"
#include "engine/Fields.h"
#include "game/ChefsUI.h"
#include "game/DragController.h"
#include "game/MainMenuController.h"
#include "game/UpgradesPanelController.h"
#include "quests/QuestController.h"
#include "skins/SkinsController.h"
#include "skins/SpecialEventController.h"
#include "skins/StoreController.h"
#include "game/FlowComponents.h"
#include "app/Game.h"
#include "localization/LocalizedText.h"
#include "persistence/Tabulizer.h"
#include "results/ResultsComponents.h"
#include "round/RoundComponents.h"
#include "services/AdvertCard.h"

void RegisterGameComponents() {
    RegisterResultsComponents();
    RegisterChefComponents();
    RegisterFlowComponents();
    RegisterRoundComponents();
    eng::RegisterComponent<MainMenuController>("MainMenuController");
    eng::RegisterComponent<UpgradesPanelController>("UpgradesPanelController");
    eng::RegisterComponent<ChefsUI>("ChefsUI");
    eng::RegisterComponent<DragController>("DragController");
    eng::RegisterComponent<QuestController>("QuestController");
    eng::RegisterComponent<SkinsController>("SkinsController");
    eng::RegisterComponent<StoreController>("StoreController");
    eng::RegisterComponent<SpecialEventController>("SpecialEventController");
    eng::ComponentFactory::Register("TazzoAudio", [](eng::LoadContext& c) { c.node.Add<TazzoAudio>(); });
    eng::ComponentFactory::Register("CoinsPool", [](eng::LoadContext& c) {
        auto& p = c.node.Add<CoinsPool>();
        p.randomOriginRadius = c.data.Float("randomOriginRadius", p.randomOriginRadius);
        p.coinTypeSprites = {c.GetSprite("coinSprite"), c.GetSprite("gemSprite")};
        p.coinScale = c.data.Float("coinScale", p.coinScale);
        p.orthogonalDeviation = c.data.Curve("orthogonalDeviation");
        p.speedChange = c.data.Curve("speedChange");
        p.speed = c.data.Float("speed", p.speed);
    });
    eng::ComponentFactory::Register("CoinsController", [](eng::LoadContext& c) {
        auto& k = c.node.Add<CoinsController>();
        c.binder.Ref(k.coinsText, c.node, c.data, "coinsText");
        c.binder.Ref(k.hardCoinsText, c.node, c.data, "hardCoinsText");
        c.binder.NodeRefList(k.coinsTransform, c.node, c.data, "coinsTransform");
        k.layer = c.data.String("layer", k.layer);
        k.order = c.data.Int("order", k.order);
    });
    eng::ComponentFactory::Register("CoinsPopup", [](eng::LoadContext& c) {
        auto& p = c.node.Add<CoinsPopup>();
        c.binder.Ref(p.coinsController, c.node, c.data, "coinsController");
        c.binder.NodeRef(p.popup, c.node, c.data, "popup");
        c.binder.Ref(p.coinSpriteRenderer, c.node, c.data, "coinSpriteRenderer");
        p.normalCoinSprite = c.GetSprite("normalCoinSprite");
        p.hardCoinSprite = c.GetSprite("hardCoinSprite");
        c.binder.Ref(p.topText, c.node, c.data, "topText");
        c.binder.Ref(p.coinNumberText, c.node, c.data, "coinNumberText");
        c.binder.NodeRef(p.videoButton, c.node, c.data, "videoButton");
        c.binder.NodeRef(p.niceButton, c.node, c.data, "niceButton");
        c.binder.NodeRef(p.Abutton, c.node, c.data, "Abutton");
        c.binder.NodeRef(p.CloseButton, c.node, c.data, "CloseButton");
    });
    eng::ComponentFactory::Register("Tabulizer", [](eng::LoadContext& c) { c.node.Add<Tabulizer>(); });
    eng::ComponentFactory::Register("LocalizedText", [](eng::LoadContext& c) {
        auto& t = c.node.Add<LocalizedText>();
        t.id = c.data.Int("id", t.id);
        t.index = c.data.String("index", t.index);
        t.suffix = c.data.String("suffix", t.suffix);
        t.upperCase = c.data.Bool("upperCase", t.upperCase);
        t.capitalized = c.data.Bool("capitalized", t.capitalized);
        t.capitalizedSP = c.data.Bool("capitalizedSP", t.capitalizedSP);
        t.capitalizedSize = c.data.Int("capitalizedSize", t.capitalizedSize);
    });
    eng::ComponentFactory::Register("AdvertCard", [](eng::LoadContext& c) {
        auto& a = c.node.Add<AdvertCard>();
        c.binder.Ref(a.countdownText, c.node, c.data, "countdownText");
        c.binder.Ref(a.countdownRing, c.node, c.data, "countdownRing");
        c.binder.Ref(a.statusText, c.node, c.data, "statusText");
        c.binder.Ref(a.hintText, c.node, c.data, "hintText");
        c.binder.Ref(a.closeButton, c.node, c.data, "closeButton");
        c.binder.NodeRef(a.doneMark, c.node, c.data, "doneMark");
    });
}
