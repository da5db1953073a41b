/*
 * Gathers a JSON array with an object for each popup found open, asking GameControl or the popup's
 * own static instance. The checks are independent, so several entries can appear together, and
 * their order here is the order in the result. The two small helpers make unset scene references
 * count as closed or blank.
 */
#include "game/PopupsReport.h"

#include "engine/Node.h"
#include "engine/Text.h"
#include "game/ChefPopup.h"
#include "game/GameControl.h"
#include "game/SaveNotices.h"
#include "game/shared/CoinsPopup.h"
#include "results/NewSkinPopupController.h"
#include "round/IngredientPopup.h"
#include "services/PublisherSDK.h"
#include "skins/SkinsController.h"
#include "skins/SkinsPopupController.h"
#include "skins/SpecialEventController.h"
#include "skins/StoreController.h"
#include "social/ComfortPage.h"
#include "social/Options.h"
#include "social/RateUsPoupup.h"

namespace {
// A null node counts as closed. The test is on the whole hierarchy, so a popup under a
// switched-off parent is not reported.
bool Open(const eng::Node* popup) {
    return popup && popup->ActiveInHierarchy();
}
// A text the scene left unset is reported as an empty string instead of being dereferenced.
std::string TextOf(const eng::Text* text) {
    return text ? text->text : "";
}
}  // namespace

nlohmann::json OpenPopups(const GameControl& g) {
    // Made an array from the start: a default json value is null, so with nothing open the caller
    // would get null instead of [].
    nlohmann::json list = nlohmann::json::array();
    if (g.exitPopupInstance) list.push_back({{"kind", "exit"}});
    if (SaveNotices::instance && SaveNotices::instance->IsOpen()) list.push_back({{"kind", "saveNotice"}});
    if (g.RoundPauseShown()) list.push_back({{"kind", "pause"}});
    if (g.pause) list.push_back({{"kind", "log"}});
    // The instance can exist while its popup is hidden, so both are tested before any content is
    // read.
    if (CoinsPopup* c = CoinsPopup::instance; c && Open(c->popup))
        list.push_back({{"kind", "reward"},
                        {"coinType", c->softCoin ? "coins" : "gems"},
                        {"qty", c->qty},
                        {"title", TextOf(c->topText)},
                        {"amount", TextOf(c->coinNumberText)},
                        {"video", Open(c->videoButton)}});
    if (IngredientPopup* i = IngredientPopup::instance; i && Open(i->popup))
        list.push_back({{"kind", "unlock"}, {"title", TextOf(i->ingredientName)}});
    if (ChefPopup* c = ChefPopup::instance; c && c->Shown())
        list.push_back({{"kind", "chef"}, {"progress", TextOf(c->progress)}});
    if (NewSkinPopupController* s = NewSkinPopupController::instance; s && s->Shown())
        list.push_back({{"kind", "newSkin"}});
    // The popup hangs off the controller, so both pointers are checked before it is asked
    // anything.
    if (SkinsController* k = SkinsController::instance; k && k->popup && k->popup->Shown())
        list.push_back({{"kind", "skin"}, {"skin", k->popup->GetActualSkin()}});
    if (StoreController* st = StoreController::instance; st && st->Shown())
        list.push_back({{"kind", "store"}});
    if (SpecialEventController* e = SpecialEventController::instance; e && e->Shown())
        list.push_back({{"kind", "specialEvent"}});
    if (Options* o = Options::instance; o && o->Shown()) list.push_back({{"kind", "options"}});
    // Here the existence of the instance alone means open; there is no second test as for the
    // store or the options.
    if (ComfortPage::instance) list.push_back({{"kind", "comfort"}});
    if (RateUsPoupup* r = RateUsPoupup::instance; r && r->Shown())
        list.push_back({{"kind", "rateUs"}, {"origin", r->origin}});
    if (PublisherSDK::GetInstance().AdvertShowing()) list.push_back({{"kind", "advert"}});
    return list;
}
