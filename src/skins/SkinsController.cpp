#include "skins/SkinsController.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/SpriteAtlas.h"
#include "engine/StateReport.h"
#include "game/shared/ChefController.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefArray.h"
#include "quests/QuestController.h"
#include "skins/SkinCatalogue.h"
#include "skins/SkinsEvents.h"

namespace {

constexpr const char* kReportSection = "skins";

nlohmann::json Describe() {
    nlohmann::json worn = nlohmann::json::array(), unlocked = nlohmann::json::array(),
                   fresh = nlohmann::json::array();
    for (size_t r = 0; r < GeneralStats::skinsEquipped->size(); ++r)
        if (r < GeneralStats::scenarioPrices.size())
            worn.push_back((*GeneralStats::skinsEquipped)[r].content());
    for (size_t i = 0; i < GeneralStats::skinsUnlocked->size(); ++i) {
        if ((*GeneralStats::skinsUnlocked)[i].content()) unlocked.push_back(i);
        if ((*GeneralStats::newSkinsUnlocked)[i].content()) fresh.push_back(i);
    }
    return {{"worn", worn}, {"unlocked", unlocked}, {"new", fresh}};
}

const eng::Sprite* Look(const ChefController& chef, const std::map<int32_t, std::string>& names,
                        int32_t skin) {
    auto it = names.find(skin);
    if (it == names.end() || it->second.empty() || !chef.atlas) return nullptr;
    return chef.atlas->Find(it->second);
}

}  // namespace

void SkinsController::Awake() {
    instance = this;
    eng::StateReport::Register(kReportSection, Describe);
}

void SkinsController::OnDestroy() {
    if (instance != this) return;
    eng::StateReport::Unregister(kReportSection);
    instance = nullptr;
}

void SkinsController::PrepareDictionaries() {
    if (!skinsIndex.empty()) return;
    for (const SkinEntry& e : SkinCatalogue::Entries()) {
        auto layer = [&e](bool drawn, const char* name) {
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
    return skin >= 0 && size_t(skin) < unlocked.size() && !unlocked[size_t(skin)].content();
}

void SkinsController::UnlockSkin(int32_t skin) {
    (*GeneralStats::skinsUnlocked)[size_t(skin)].SetValue(true, false);
    (*GeneralStats::newSkinsUnlocked)[size_t(skin)].SetValue(true, false);
    QuestController::instance->EvaluateAchievements();
    QuestController::instance->RefreshAchievementsPanel(true);
    RefreshPanels();
    SkinsEvents::changed.Emit();
}

void SkinsController::Wear(int32_t skin) {
    ChefController* chef = SkinsEvents::selectedChef.Ask(nullptr);
    if (!chef) throw std::logic_error("a skin is worn with no chef selected");
    (*GeneralStats::skinsEquipped)[size_t(chef->index)].SetValue(skin, false);
    Dress(*chef, skin);
    SkinsEvents::changed.Emit();
}

void SkinsController::RemoveSkin() {
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    Wear(-1);
    RefreshPanels();
}

void SkinsController::Dress(ChefController& chef, int32_t skin) const {
    const bool kigurumi = skin >= 0 && isKigurumiDictionary.count(skin) && isKigurumiDictionary.at(skin);
    chef.SetSkin(Look(chef, skinsBodiesDictionary, skin), Look(chef, skinsArmsDictionary, skin),
                 Look(chef, skinsBackDictionary, skin), Look(chef, skinsFrontDictionary, skin),
                 Look(chef, skinsBehindEyesDictionary, skin), kigurumi, skin);
}

void SkinsController::DressWorn(ChefController& chef) const {
    if (chef.index < 0 || size_t(chef.index) >= GeneralStats::scenarioPrices.size()) return;
    const bool working = chef.figure == GeneralStats::GetChef(chef.index);
    Dress(chef, working ? (*GeneralStats::skinsEquipped)[size_t(chef.index)].content() : -1);
}
