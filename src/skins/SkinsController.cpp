/*
 * Holds the skin catalogue in memory, changes which skins are unlocked and worn, and builds and
 * refreshes the paged panel that shows them. PrepareDictionaries has to run first, because the
 * pages, prices and layer lookups all read what it fills. The pages are built on the first
 * CheckNew, and until then the panel methods find no tiles and do nothing. Unlocking and wearing
 * follow one path: write to GeneralStats, update the tiles or the chef from it, then emit
 * `SkinsEvents::changed`. Tiles and popups reach all this through `instance`, which Awake sets and
 * OnDestroy clears.
 */
#include "skins/SkinsController.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PageSwiper.h"
#include "engine/SceneLoader.h"
#include "engine/SpriteAtlas.h"
#include "engine/StateReport.h"
#include "game/shared/ChefController.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefArray.h"
#include "quests/QuestController.h"
#include "results/NewSkinPopupController.h"
#include "skins/SkinCatalogue.h"
#include "skins/SkinMenuPage.h"
#include "skins/SkinPanel.h"
#include "skins/SkinsEvents.h"
#include "skins/SkinsPopupController.h"

namespace {

constexpr const char* kReportSection = "skins";

nlohmann::json DescribePanel() {
    const SkinsController& s = *SkinsController::instance;
    nlohmann::json tiles = nlohmann::json::array();
    // Before the pages are built there is no current page to index, so the report gives no tiles
    // and page 0.
    if (!s.menuPages.empty()) {
        const SkinMenuPage& page = *s.menuPages[size_t(s.pagesController->CurrentPage())];
        if (page.nullPanel && page.nullPanel->activeSelf()) tiles.push_back({{"id", -1}, {"look", "none"}});
        for (const SkinPanel* t : page.panels) {
            if (!t->GetNode().activeSelf()) continue;
            nlohmann::json j{{"id", t->skinID},
                             {"look", t->Look()},
                             {"new", t->notifImage->activeSelf()},
                             {"priceShort", t->PriceShort()}};
            if (t->video->activeSelf()) j["video"] = std::to_string(t->VideoCount()) + "/3";
            tiles.push_back(j);
        }
    }
    nlohmann::json popup = nullptr;
    if (s.popup && s.popup->Shown()) popup = {{"skin", s.popup->GetActualSkin()}};
    return {{"built", !s.menuPages.empty()},
            {"page", s.menuPages.empty() ? 0 : s.pagesController->CurrentPage()},
            {"tiles", tiles},
            {"popup", popup},
            {"newSkinPopup", NewSkinPopupController::instance && NewSkinPopupController::instance->Shown() &&
                                 NewSkinPopupController::instance->skin}};
}

nlohmann::json Describe() {
    nlohmann::json worn = nlohmann::json::array(), unlocked = nlohmann::json::array(),
                   fresh = nlohmann::json::array();
    // Entries beyond the number of restaurants in `scenarioPrices` are left out.
    for (size_t r = 0; r < GeneralStats::skinsEquipped->size(); ++r)
        if (r < GeneralStats::scenarioPrices.size())
            worn.push_back((*GeneralStats::skinsEquipped)[r].content());
    // The two arrays are both indexed by skin id, so `newSkinsUnlocked` must be at least as long
    // as `skinsUnlocked`.
    for (size_t i = 0; i < GeneralStats::skinsUnlocked->size(); ++i) {
        if ((*GeneralStats::skinsUnlocked)[i].content()) unlocked.push_back(i);
        if ((*GeneralStats::newSkinsUnlocked)[i].content()) fresh.push_back(i);
    }
    nlohmann::json j = DescribePanel();
    j["worn"] = worn;
    j["unlocked"] = unlocked;
    j["new"] = fresh;
    return j;
}

}  // namespace

eng::FieldTable<SkinsController> SkinsController::Fields() {
    using eng::Need;
    return {{eng::fromLoader, &SkinsController::loader},
            {"pagesController", &SkinsController::pagesController, Need::required},
            {"pageTemplate", &SkinsController::pageTemplate},
            {"popup", &SkinsController::popup, Need::required}};
}

void SkinsController::Awake() {
    instance = this;
    eng::StateReport::Register(kReportSection, Describe);
    // A tile's buttons carry its overall index.
    auto tile = [this](const std::string& arg) -> SkinPanel& {
        // The tile list is collected anew on each tap because the pages do not exist yet when the
        // handler is registered. An index outside it makes `at` throw.
        const std::vector<SkinPanel*> tiles = Tiles();
        return *tiles.at(size_t(std::stoi(arg)));
    };
    eng::Handlers::Register("SkinPanel.Button", [tile](const std::string& arg) { tile(arg).Button(); });
    eng::Handlers::Register("SkinsController.RemoveSkin", [this](const std::string&) { RemoveSkin(); });
}

void SkinsController::OnDestroy() {
    // If a newer controller has taken over `instance`, the handlers and report under these names
    // are now its own, so the old one must leave them alone. Otherwise they must go, since the
    // handlers hold `this`.
    if (instance != this) return;
    eng::StateReport::Unregister(kReportSection);
    for (const char* h : {"SkinPanel.Button", "SkinsController.RemoveSkin"}) eng::Handlers::Unregister(h);
    instance = nullptr;
}

std::vector<SkinPanel*> SkinsController::Tiles() const {
    std::vector<SkinPanel*> out;
    for (const SkinMenuPage* p : menuPages) out.insert(out.end(), p->panels.begin(), p->panels.end());
    return out;
}

void SkinsController::BuildPages() {
    const size_t tiles = skinsIndex.size() + 1;  // and the tile for no skin
    // Rounds up: 20 skins and the no-skin tile make 21, and (21 + 7) / 8 gives 3 pages. An empty
    // catalogue still gives one page, which then counts as built.
    const size_t pages = (tiles + kTilesPerPage - 1) / kTilesPerPage;
    for (size_t i = 0; i < pages; ++i) {
        std::string error;
        eng::Node* node = loader->Instantiate(pageTemplate, pagesController->content, &error);
        if (!node) throw std::logic_error("the skins panel cannot build its page: " + error);
        node->SetName("Page" + std::to_string(i));
        menuPages.push_back(node->Get<SkinMenuPage>());
    }
    // The tile for no skin takes the first page's last place; the catalogue fills the rest.
    for (SkinMenuPage* p : menuPages) {
        if (p->nullPanel) p->nullPanel->SetActive(p == menuPages.front());
        // All tiles start hidden, and only those given a skin below are shown, so spare slots on
        // the last page stay out of sight.
        for (SkinPanel* t : p->panels) t->GetNode().SetActive(false);
    }
    const std::vector<SkinPanel*> all = Tiles();
    for (size_t i = 0; i < all.size(); ++i) {
        // The button sends back this index, which the handler set up in Awake turns into the tile:
        // "9" is the second tile of the second page.
        all[i]->tileButton->argument = std::to_string(i);
    }
    for (int32_t p = 0; p < int32_t(skinsIndex.size()); ++p) {
        // The first page holds one skin fewer, so later skins shift by one place. Position 6 goes
        // to page 0, slot 6; position 7 to page 1, slot 0; position 15 to page 2, slot 0.
        const int32_t page = p < kTilesPerPage - 1 ? 0 : (p + 1) / kTilesPerPage;
        const int32_t slot = p < kTilesPerPage - 1 ? p : (p + 1) % kTilesPerPage;
        SkinPanel& t = *menuPages[size_t(page)]->panels[size_t(slot)];
        t.GetNode().SetActive(true);
        // Positions must run from 0 without a gap, or `at` throws. SetSkin leaves the lock, tick
        // and price unset, so RefreshPanels has to follow.
        t.SetSkin(skinPositionDictionary.at(p));
    }
    pagesController->GoToScreen(0, true);
}

int32_t SkinsController::RefreshPanels() {
    if (menuPages.empty()) return -1;
    int32_t worn = -1;
    const std::vector<SkinPanel*> all = Tiles();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->RefreshState()) worn = int32_t(i);
    // Dividing the overall index by the page size is right only while the page template holds
    // exactly `kTilesPerPage` tiles. Tile 9 gives page 1, and no worn skin gives page 0.
    pagesController->GoToScreen(worn < 0 ? 0 : worn / kTilesPerPage);
    return worn;
}

void SkinsController::RefreshPanelsNewState() {
    for (SkinPanel* t : Tiles()) t->RefreshNew();
}

std::optional<FigureSkin> SkinsController::FigureLook(int32_t skin) const {
    // Returning no look here keeps an unknown id apart from a known skin whose layers are empty
    // strings.
    if (skin < 0 || FindIndexForID(skin) < 0) return std::nullopt;
    auto layer = [skin](const std::map<int32_t, std::string>& names) {
        auto it = names.find(skin);
        return it == names.end() ? std::string() : it->second;
    };
    auto k = isKigurumiDictionary.find(skin);
    return FigureSkin{layer(skinsBodiesDictionary),
                      layer(skinsArmsDictionary),
                      layer(skinsBackDictionary),
                      layer(skinsFrontDictionary),
                      layer(skinsBehindEyesDictionary),
                      k != isKigurumiDictionary.end() && k->second,
                      skin};
}

void SkinsController::RefreshPanelsTexts() {
    for (SkinPanel* t : Tiles()) t->RefreshText();
}

void SkinsController::CheckNew() {
    if (menuPages.empty()) {
        BuildPages();
        // This turns the pager to the worn skin; the search below then overrides it if a new skin
        // is found. Later calls only search, and leave the page as it is when nothing is new.
        RefreshPanels();
    }
    for (size_t p = 0; p < menuPages.size(); ++p)
        for (const SkinPanel* t : menuPages[p]->panels)
            if (t->GetNode().activeSelf() && t->skinID >= 0 &&
                (*GeneralStats::newSkinsUnlocked)[size_t(t->skinID)].content()) {
                pagesController->GoToScreen(int(p));
                return;
            }
}

void SkinsController::CleanNewLastPanel() {
    if (menuPages.empty()) return;
    for (SkinPanel* t : menuPages[size_t(pagesController->CurrentPage())]->panels) {
        if (!t->GetNode().activeSelf() || t->skinID < 0) continue;
        auto& fresh = (*GeneralStats::newSkinsUnlocked)[size_t(t->skinID)];
        if (!fresh.content()) continue;
        eng::Log::Write(std::to_string(t->skinID));
        fresh.SetValue(false, false);
        t->RefreshNew();
    }
    // Emitted once after the loop rather than per tile, and also when no mark was set.
    SkinsEvents::changed.Emit();
}

void SkinsController::OpenPopup(int32_t position) {
    popup->PrepareForSkin(position);
}

void SkinsController::WinSkin(int32_t skin) {
    // Unlocking comes first, so the stored state is already updated when the popup opens. The
    // popup is skipped when the scene has none.
    UnlockSkin(skin);
    if (NewSkinPopupController::instance) NewSkinPopupController::instance->PrepareForSkin(skin);
    TazzoAudio::WEvent(SoundEvents::wee, 0, 1, 1);
}

void SkinsController::PrepareDictionaries() {
    // A second run would append every skin again, so a filled catalogue ends the call.
    if (!skinsIndex.empty()) return;
    for (const SkinEntry& e : SkinCatalogue::Entries()) {
        auto layer = [&e](bool drawn, const char* name) {
            // Body and arm are named for every skin; the other layers get "" unless the entry says
            // they are drawn, and "" is what hides a layer later.
            return drawn ? SkinCatalogue::SpriteName(e.id, name) : std::string();
        };
        skinsIndex.push_back(e.id);
        skinsBodies.push_back(layer(true, "body"));
        skinsArms.push_back(layer(true, "arm"));
        skinsBack.push_back(layer(e.back, "back"));
        skinsFront.push_back(layer(e.front, "front"));
        skinsBehindEyes.push_back(layer(e.behindEyes, "eyes"));
        isKigurumi.push_back(e.kigurumi);
        skinsPrices.push_back(e.price);
        priceIsSoft.push_back(e.soft);
        skinPosition.push_back(e.position);
    }
    BuildDictionaries();
}

void SkinsController::BuildDictionaries() {
    for (size_t i = 0; i < skinsIndex.size(); ++i) {
        const int32_t id = skinsIndex[i];
        skinsBodiesDictionary[id] = skinsBodies[i];
        skinsArmsDictionary[id] = skinsArms[i];
        skinsBackDictionary[id] = skinsBack[i];
        skinsFrontDictionary[id] = skinsFront[i];
        skinsBehindEyesDictionary[id] = skinsBehindEyes[i];
        isKigurumiDictionary[id] = isKigurumi[i];
        skinsPricesDictionary[id] = skinsPrices[i];
        priceIsSoftDictionary[id] = priceIsSoft[i];
        // This map runs the other way, from display position to id. Two skins sharing a position
        // would leave only the later one here, and the missing position would stop BuildPages.
        skinPositionDictionary[skinPosition[i]] = id;
    }
}

int32_t SkinsController::FindIndexForID(int32_t id) const {
    for (size_t i = 0; i < skinsIndex.size(); ++i)
        if (skinsIndex[i] == id) return int32_t(i);
    return -1;
}

bool SkinsController::SkinLocked(int32_t skin) const {
    auto& unlocked = *GeneralStats::skinsUnlocked;
    // Ids below 0 or past the end of the stored array count as not locked, so -1 for no skin can
    // be passed.
    return skin >= 0 && size_t(skin) < unlocked.size() && !unlocked[size_t(skin)].content();
}

void SkinsController::UnlockSkin(int32_t skin) {
    (*GeneralStats::skinsUnlocked)[size_t(skin)].SetValue(true, false);
    (*GeneralStats::newSkinsUnlocked)[size_t(skin)].SetValue(true, false);
    // Both flags are stored before this, because the achievements and the tiles are worked out
    // from them. `skin` is used as an index unchecked and must be a valid id.
    QuestController::instance->EvaluateAchievements();
    QuestController::instance->RefreshAchievementsPanel(true);
    RefreshPanels();
    SkinsEvents::changed.Emit();
}

void SkinsController::Wear(int32_t skin) {
    ChefController* chef = SkinsEvents::selectedChef.Ask(nullptr);
    // Throws before anything is stored, so a missing chef leaves the equipped skins as they were.
    if (!chef) throw std::logic_error("a skin is worn with no chef selected");
    (*GeneralStats::skinsEquipped)[size_t(chef->index)].SetValue(skin, false);
    Dress(*chef, skin);
    SkinsEvents::changed.Emit();
}

void SkinsController::RemoveSkin() {
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    // Wear stores -1, which matches no tile, so the refresh clears the tick and returns to the
    // first page.
    Wear(-1);
    RefreshPanels();
}

void SkinsController::Dress(ChefController& chef, int32_t skin) const {
    const std::optional<FigureSkin> look = FigureLook(skin);
    // A null pointer undresses the chef. The pointer leads into the local `look` and is valid only
    // until this method returns.
    chef.Wear(look ? &*look : nullptr);
}

void SkinsController::DressWorn(ChefController& chef) const {
    // A chef without a valid restaurant index is left dressed as it is.
    if (chef.index < 0 || size_t(chef.index) >= GeneralStats::scenarioPrices.size()) return;
    const bool working = chef.figure == GeneralStats::GetChef(chef.index);
    // A figure that is not the restaurant's current chef gets -1 and so loses any skin, even when
    // one is stored for that restaurant.
    Dress(chef, working ? (*GeneralStats::skinsEquipped)[size_t(chef.index)].content() : -1);
}
