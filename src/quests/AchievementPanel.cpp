/*
 * Shows one achievement on a card and lets the player claim its prize. SetAchievement binds the
 * card, Refresh copies the achievement's state into the widgets, and Update animates the button
 * from the notification that Refresh switched. A press goes through QuestController, which decides
 * whether anything is paid; the card then binds itself again and redraws. The achievement is only
 * pointed to, so the pointer has to be renewed whenever the list may have changed.
 */
#include "quests/AchievementPanel.h"

#include <algorithm>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/CanvasGroup.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/shared/CoinsController.h"
#include "game/shared/CoinsPopup.h"
#include "localization/Localization.h"
#include "quests/TextFill.h"
#include "results/Pulse.h"

eng::FieldTable<AchievementPanel> AchievementPanel::Fields() {
    using eng::Need;
    return {{"progressionBar", &AchievementPanel::progressionBar, Need::required},
            {"description", &AchievementPanel::description, Need::required},
            {"progressionText", &AchievementPanel::progressionText, Need::required},
            {"claimButton", &AchievementPanel::claimButton, Need::required},
            {"logoBackground", &AchievementPanel::logoBackground, Need::required},
            {"hardCoinLogo", &AchievementPanel::hardCoinLogo, Need::required},
            {"logoNumber", &AchievementPanel::logoNumber, Need::required},
            {"logoBackgrounds", &AchievementPanel::logoBackgrounds, Need::required},
            {"logoNumbers", &AchievementPanel::logoNumbers, Need::required},
            {"notification", &AchievementPanel::notification, Need::required},
            {"card", &AchievementPanel::card, Need::required}};
}

void AchievementPanel::Awake() {
    // Refresh indexes these lists up to 3 and 2 without checking, so a wrongly filled scene is
    // stopped here.
    if (logoBackgrounds.size() != 4 || logoNumbers.size() != 3)
        throw std::logic_error("an achievement card has four tier backgrounds and three tier numbers");
    instance = this;
}

void AchievementPanel::OnDestroy() {
    // A newer panel may have taken the slot since, and must keep it.
    if (instance == this) instance = nullptr;
}

void AchievementPanel::Update() {
    const bool pulse = notification->activeSelf();
    // The scale is set back to 1 when there is no notification, otherwise the button would stay at
    // whatever size the pulse had reached.
    claimButton->GetNode().localScale =
        pulse ? Pulse(float(GetTime().timeSinceLevelLoad), GetWorld().ReducedMotion()) : eng::Vec3{1, 1, 1};
}

bool AchievementPanel::ClaimOffered() const {
    return achievement && QuestController::Claimable(*achievement);
}

void AchievementPanel::Refresh() {
    if (!achievement) return;
    const QuestController::Achievement& a = *achievement;
    const int32_t status = a.claimedStatus->content();
    // The status is the number of tiers already claimed, which is also the index of the next one.
    // At 3 it is held to 2, so a completed card shows the last tier's quantity.
    const size_t tier = size_t(std::clamp(status, 0, 2));
    const int32_t qty = a.qty[tier];
    // Progress beyond the goal is cut for display: 70 of 50 reads "50/50".
    const int32_t p = std::clamp(a.progression->content(), 0, qty);
    progressionText->text = std::to_string(p) + "/" + std::to_string(qty);
    std::string text = Localization::GetText("quests_achievements_new", a.localizationIndex.first);
    // An index of -1 means there is no second text to insert. {y} is filled before {x}, so an {x}
    // inside the inserted text gets the quantity too.
    if (a.localizationIndex.second != -1)
        text = ReplaceAll(text, "{y}",
                          Localization::GetText(QuestController::GetLocalizationIndex(a.objective),
                                                a.localizationIndex.second));
    description->text = ReplaceAll(text, "{x}", std::to_string(qty));
    const bool complete = status >= 3;
    // Set in both directions, because the same card may have shown a completed achievement before.
    logoNumber->GetNode().SetActive(!complete);
    hardCoinLogo->SetActive(!complete);
    if (complete) {
        progressionBar->fillAmount = 1;
        logoBackground->sprite = logoBackgrounds[3];
        claimButton->alpha = 0;
        claimButton->interactable = false;
        notification->SetActive(false);
        return;
    }
    // The cap on p keeps the bar from going past full: 20 of 50 fills 0.4.
    progressionBar->fillAmount = float(p) / float(qty);
    logoBackground->sprite = logoBackgrounds[tier];
    logoNumber->sprite = logoNumbers[tier];
    const bool reached = a.progression->content() >= qty;
    claimButton->alpha = reached ? 1.f : 0.5f;
    claimButton->interactable = reached;
    notification->SetActive(reached);
}

void AchievementPanel::Button() {
    QuestController* quests = QuestController::instance;
    if (!achievement || !quests) return;
    // Kept as a number so that the achievement can be found again below, whatever the calls in
    // between do to the list or to this card's pointer.
    const int32_t id = achievement->id;
    const int32_t paid = quests->DoAchievement(id);
    // Nothing was paid, so there is no sound, animation or popup.
    if (paid == 0) return;
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    if (quests->coinsController)
        quests->coinsController->StartAnim(1, eng::WorldPointOf(claimButton->GetNode()), 1, false);
    // The achievements are evaluated before the panel is refreshed, so that the cards are drawn
    // from the new state.
    quests->EvaluateAchievements();
    quests->RefreshAchievementsPanel(false);
    // Binds the card to the current entry with the same id before the redraw. If there is none,
    // the pointer is left as it is.
    auto it = std::ranges::find(QuestController::achievements, id, &QuestController::Achievement::id);
    if (it != QuestController::achievements.end()) SetAchievement(*it);
    Refresh();
    if (CoinsPopup::instance) CoinsPopup::instance->PrepareFor(false, paid, nullptr, true, false, true);
}
