// Claiming daily quests, the chest and achievement tiers; paid and advert-paid re-draws.
#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/shared/CoinsController.h"
#include "game/shared/CoinsPopup.h"
#include "persistence/GeneralStats.h"
#include "quests/QuestController.h"
#include "quests/QuestEvents.h"
#include "round/ConfetiController.h"
#include "services/PublisherSDK.h"
#include "services/RewardedVideo.h"

namespace {
constexpr int32_t kChestCoins = 250, kChestGems = 3;
// Indexed by the tiers already claimed, before the count is raised: the first claim pays 1, the
// second 3 and the third 5.
constexpr std::array<int32_t, 3> kAchievementGems{1, 3, 5};
constexpr eng::Color kShort{0xF0 / 255.f, 0x52 / 255.f, 0x4A / 255.f, 1};

void Sound(const char* name) {
    TazzoAudio::WEvent(name, 0, 1, 1);
}

bool VeilUp() {
    return QuestEvents::panelVeilActive.Ask(false);
}

// Only shows the prize. Callers credit the coins or gems themselves, so a reward is still paid
// when no popup exists.
void ShowPrize(bool softCoin, int32_t qty, bool quest, bool achievement) {
    if (CoinsPopup::instance)
        CoinsPopup::instance->PrepareFor(softCoin, qty, nullptr, true, quest, achievement);
}
}  // namespace

// Pays a finished daily quest once. The slot index selects both the quest and its prize, so slot 2
// pays 100 soft coins.
void QuestController::MissionButton(int32_t index) {
    if (VeilUp() || index < 0 || size_t(index) >= activeQuests.size()) return;
    Sound(SoundEvents::button);
    QuestInstance& q = activeQuests[size_t(index)];
    if (q.progress->content() < q.qty || q.claimed->content()) return;
    // Marked as claimed before anything is paid, so a repeated press stops at the check above.
    q.claimed->SetValue(true, false);
    ShowPrize(true, questsPrize[size_t(index)], true, false);
    GeneralStats::AddCoins(questsPrize[size_t(index)]);
    QuestEvents::textsChanged.Emit();
    QuestEvents::notifiedChanged.Emit();
    // Comes after AddCoins because some achievements follow standing totals such as SoftCoins.
    EvaluateAchievements();
    RefreshAchievementsPanel(true);
    LoadQuests();
}

std::vector<int32_t> QuestController::GetLockedNormalSkins() {
    return QuestEvents::lockedNormalSkins.Ask({});
}

// Opens only when all active quests are claimed, and once until chestClaimed is cleared again.
void QuestController::ClaimChest() {
    for (const QuestInstance& q : activeQuests)
        if (!q.claimed->content()) return;
    if (GeneralStats::chestClaimed->content()) return;
    GeneralStats::chestClaimed->SetValue(true, false);
    LoadQuests();
    eng::Random& random = *GetWorld().services().random;
    const float r = random.Value();
    const std::vector<int32_t> skins = GetLockedNormalSkins();
    // While a locked skin remains, the first three chests give one whatever the draw, as
    // claimedChests is then 0, 1 or 2. Later chests need r below 0.333.
    if (!skins.empty() && (r < 0.333f || GeneralStats::claimedChests->content() <= 2)) {
        const int32_t skin = skins[size_t(random.Range(0, int(skins.size())))];
        (*GeneralStats::skinsUnlocked)[size_t(skin)].SetValue(true, false);
        (*GeneralStats::newSkinsUnlocked)[size_t(skin)].SetValue(true, false);
        QuestEvents::skinWon.Emit(skin);
        QuestEvents::notifiedChanged.Emit();
        Sound(SoundEvents::wee);
        if (ConfetiController::instance) ConfetiController::instance->Play();
        EvaluateAchievements();
        RefreshAchievementsPanel(true);
        QuestEvents::notifiedChanged.Emit();
        QuestEvents::textsChanged.Emit();
    } else {
        // Reuses the same draw. With skins still locked r is at least 0.333 here, so 0.666 splits
        // the rest in half; with none locked the split is at 0.5. So r = 0.5 gives coins in the
        // first case and gems in the second.
        const bool coins = r < (skins.empty() ? 0.5f : 0.666f);
        ShowPrize(coins, coins ? kChestCoins : kChestGems, false, false);
        if (coins)
            GeneralStats::AddCoins(kChestCoins);
        else
            GeneralStats::AddHardCoins(kChestGems);
        if (coinsController) coinsController->SoftRefresh();
    }
    // Raised after the prize is chosen, so the skin test above counts earlier chests only.
    GeneralStats::claimedChests->Add(1);
    RefreshMissionsPanel();
}

int32_t QuestController::DoAchievement(int32_t id) {
    if (VeilUp()) return 0;
    // Searched by id because the panel re-orders the list, so a position would not identify an
    // achievement.
    auto it = std::ranges::find(achievements, id, &Achievement::id);
    if (it == achievements.end()) return 0;
    const int32_t status = it->claimedStatus->content();
    // The range test must come first, since a status of 3, all tiers claimed, would read past the
    // end of qty. One call claims one tier: with thresholds 50, 500, 5000 and a total of 600, the
    // first call pays 1, the second pays 3 and a third returns 0.
    if (status < 0 || status > 2 || it->progression->content() < it->qty[size_t(status)]) return 0;
    const int32_t paid = kAchievementGems[size_t(status)];
    GeneralStats::AddHardCoins(paid);
    it->claimedStatus->SetValue(status + 1, false);
    QuestEvents::textsChanged.Emit();
    QuestEvents::lockedChanged.Emit();
    return paid;
}

// Successive paid re-draws cost 5, 10, 20, 30 and so on while questsRestartCycle is not set back.
// Setting only the cycle to 0 brings the price to 10, not 5.
int32_t QuestController::RestartQuestsPrice() {
    if (GeneralStats::timesQuestsRestarted->content() <= 0) return 5;
    return GeneralStats::questsRestartCycle->content() * 10 + 10;
}

void QuestController::RefreshCoinTexts() {
    if (!resetQuestsPrice) return;
    resetQuestsPrice->color =
        GeneralStats::hardCoins->content() < RestartQuestsPrice() ? kShort : eng::Color{1, 1, 1, 1};
    resetQuestsPrice->text = std::to_string(RestartQuestsPrice());
}

void QuestController::HardCoinsResetQuestsButton() {
    Sound(SoundEvents::button);
    const int32_t price = RestartQuestsPrice();
    if (GeneralStats::hardCoins->content() < price) {
        QuestEvents::storeWanted.Emit();
        return;
    }
    GeneralStats::hardCoins->Add(-price);
    QuestEvents::hardCoinsChanged.Emit();
    // Tests timesQuestsRestarted before it is raised, so the first paid re-draw leaves the cycle
    // at 0. In the other order the second one would cost 20 instead of 10.
    if (GeneralStats::timesQuestsRestarted->content() > 0) GeneralStats::questsRestartCycle->Add(1);
    GeneralStats::timesQuestsRestarted->Add(1);
    ResetQuests();
    LoadQuests();
}

bool QuestController::VideoRedrawOffered() const {
    return GeneralStats::questsVideoRestartAvailable->content() < kVideoRedraws &&
           PublisherSDK::GetInstance().IsAdsEnabled();
}

void QuestController::VideoResestQuestsButton() {
    Sound(SoundEvents::button);
    // The button is only offered while re-draws are left; a stale tap draws nothing more.
    if (!VideoRedrawOffered()) return;
    PayAfterRewardedVideo(*this, [this] {
        ResetQuests();
        // Counted before LoadQuests refreshes the panel, so after the third re-draw
        // VideoRedrawOffered is already false.
        GeneralStats::questsVideoRestartAvailable->Add(1);
        LoadQuests();
    });
}
