// GameControl's part of the main screen's lower half: the strip of five panels and its menu
// buttons, the badges, the veils over a locked restaurant's panels, the level bar and record.
#include <algorithm>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/ScrollView.h"
#include "engine/SpriteRenderer.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/GameControl.h"
#include "game/MainMenuController.h"
#include "game/UpgradesPanelController.h"
#include "game/shared/ChefController.h"
#include "game/shared/CoinsController.h"
#include "persistence/GeneralStats.h"
#include "quests/GCenter.h"
#include "quests/QuestController.h"
#include "results/Pulse.h"
#include "skins/SkinsController.h"
#include "social/AlternateShare.h"

namespace {
constexpr float kPanelTweenSeconds = 0.2f;
// A panel's number plus 2 is its slot in badges, menuNotifications, menuButtonsBackground and
// menuButtonsIcons: skins take slot 0, quests slot 2, achievements slot 4. Renumbering a panel
// means reordering those lists too.
constexpr int kSkins = -2, kChefs = -1, kQuestsPanel = 0, kUpgradesPanel = 1, kAchievements = 2;

// A missing node or one without a rect reads as 0, so a tween towards it brings the strip to x 0.
float LocalX(const eng::Node* n) {
    return n && n->rect() ? n->rect()->anchoredPosition.x : 0;
}

int32_t Scenario() {
    return GeneralStats::actualScenario->content();
}
}  // namespace

// --- The strip --------------------------------------------------------------------------

float GameControl::StripX() const {
    return LocalX(panelsContainer);
}

void GameControl::SetStripX(float x) {
    if (panelsContainer) panelsContainer->EnsureRect().anchoredPosition.x = x;
}

// The strip moves opposite to the panel's own place: a panel at x 1000 comes to the middle when
// the strip stands at -1000. The old tween is stopped first, otherwise two of them would write the
// same x. DoAnims waits for the end of the slide, and runs for the quests panel alone.
void GameControl::TweenStripTo(eng::Node* panel, float seconds, bool quests) {
    if (!panelsContainer) return;
    eng::Scheduler& s = GetWorld().scheduler();
    s.StopAll(panelsContainer);
    s.Tween(
        panelsContainer, StripX(), -LocalX(panel), seconds, eng::Ease::EaseInOutCubic,
        [this](float x) { SetStripX(x); }, [this, quests] { quests ? DoAnims() : Null(); });
}

namespace {
// What every menu button does before its own part: the click, and the skins page's new marks
// cleared when the skins panel is left.
void LeavePanel(int32_t next) {
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    // Reads activePanel as the panel being left, so callers must run this before they store the
    // new number.
    if (GameControl::activePanel == kSkins && next != kSkins) SkinsController::instance->CleanNewLastPanel();
}
}  // namespace

// Without sound the click is skipped, but the skins marks are still cleared when that panel is
// left.
void GameControl::OpenQuestsPanel(bool withSound) {
    if (withSound) {
        LeavePanel(kQuestsPanel);
    } else if (activePanel == kSkins) {
        SkinsController::instance->CleanNewLastPanel();
    }
    // The sum is the panel's distance from the middle: strip -1000 and panel 1000 give 0. It has
    // to be worked out before activePanel is overwritten below, since the old value tells whether
    // quests were already open.
    bool inFront = activePanel == kQuestsPanel && std::abs(StripX() + LocalX(questsPanel)) < 0.5f;
    QuestController::instance->PrepareAnim();
    activePanel = kQuestsPanel;
    if (inFront) {
        // Within half a unit of the middle a slide may still be finishing. Its end would call
        // DoAnims a second time, so it is stopped before the direct call.
        if (panelsContainer) GetWorld().scheduler().StopAll(panelsContainer);
        DoAnims();
    } else {
        TweenStripTo(questsPanel, kPanelTweenSeconds, true);
    }
    RefreshNotified();
}

void GameControl::Quests() {
    OpenQuestsPanel(true);
}

void GameControl::Achievements() {
    LeavePanel(kAchievements);
    QuestController::instance->RefreshAchievementsPanel(true);
    if (achievementsScrollRect) {
        achievementsScrollRect->SetPosition(0);
        // A leftover fling would carry the list away from the position just set.
        achievementsScrollRect->velocity = 0;
    }
    activePanel = kAchievements;
    TweenStripTo(achievementsPanel, kPanelTweenSeconds, false);
    RefreshNotified();
}

void GameControl::Skins() {
    LeavePanel(kSkins);
    activePanel = kSkins;
    // The skins page slides to the node in upgradesPanel, while the upgrades page uses
    // newUpgradesPanel. Swapping them by name would open the wrong page.
    TweenStripTo(upgradesPanel, kPanelTweenSeconds, false);
    SkinsController::instance->CheckNew();
    RefreshNotified();
}

void GameControl::Upgrades() {
    LeavePanel(kUpgradesPanel);
    activePanel = kUpgradesPanel;
    TweenStripTo(newUpgradesPanel, kPanelTweenSeconds, false);
    RefreshNotified();
}

void GameControl::Chefs() {
    LeavePanel(kChefs);
    activePanel = kChefs;
    TweenStripTo(chefsPanel, kPanelTweenSeconds, false);
    RefreshNotified();
}

void GameControl::DoAnims() {
    QuestController::instance->DoAnim();
}

// --- Badges -----------------------------------------------------------------------------

namespace {
bool AnySkinNew() {
    auto& skins = *GeneralStats::newSkinsUnlocked;
    for (size_t i = 0; i < skins.size(); ++i)
        if (skins[i].content()) return true;
    return false;
}

bool AnyChefNew(int32_t restaurant) {
    for (int k = 0; k < GeneralStats::chefsPerRestaurant; ++k) {
        // Chefs lie in one flat list, grouped by restaurant: with 3 per restaurant, restaurant 2
        // owns entries 6 to 8. Entries past the end of the list are skipped.
        size_t i = size_t(restaurant * GeneralStats::chefsPerRestaurant + k);
        if (i < GeneralStats::chefs.size() && GeneralStats::chefs[i].NewChef()) return true;
    }
    return false;
}

// Two things can wait: a finished quest not yet claimed, or the chest once all quests are claimed.
// With an empty quest list allClaimed stays true, so the chest alone decides.
bool QuestWaits() {
    bool allClaimed = true;
    for (const auto& q : QuestController::instance->activeQuests) {
        if (!q.index || q.index->content() < 0) return false;  // the day's quests are not drawn yet
        bool claimed = q.claimed && q.claimed->content();
        if (!claimed && q.progress && q.progress->content() >= q.qty) return true;
        allClaimed = allClaimed && claimed;
    }
    return allClaimed && !GeneralStats::chestClaimed->content();
}

bool AchievementWaits() {
    for (const auto& a : QuestController::achievements) {
        int32_t tier = a.claimedStatus ? a.claimedStatus->content() : 0;
        // The claimed status doubles as the index of the next goal: status 1 compares progress
        // with qty[1]. At 3 nothing is left to claim, and the test on tier comes first so that qty
        // is not read at that index.
        if (tier <= 2 && a.progression && a.progression->content() >= a.qty[size_t(tier)]) return true;
    }
    return false;
}
}  // namespace

// Works from activePanel, so the menu buttons call it after storing the new panel. An open panel
// shows no badge of its own, whatever waits in it.
void GameControl::RefreshNotified() {
    badges[0] = activePanel != kSkins && AnySkinNew();
    badges[1] = activePanel != kChefs && AnyChefNew(Scenario());
    badges[2] = activePanel != kQuestsPanel && QuestWaits();
    if (activePanel == kUpgradesPanel) {
        // Opening the upgrades panel once silences its badge: after leaving, slot 3 stays off
        // while upgradeNotified is set, even if an upgrade is affordable.
        upgradeNotified = true;
        badges[3] = false;
    } else {
        badges[3] = !upgradeNotified && UpgradesPanelController::AnyAffordable();
    }
    badges[4] = activePanel != kAchievements && AchievementWaits();
    for (size_t j = 0; j < badges.size(); ++j) {
        // The scene's lists may be shorter than badges or hold empty entries, hence the check of
        // size and pointer before each use.
        if (j < menuNotifications.size() && menuNotifications[j]) menuNotifications[j]->SetActive(badges[j]);
        bool selected = int32_t(j) == activePanel + 2;
        if (j < menuButtonsBackground.size() && menuButtonsBackground[j])
            menuButtonsBackground[j]->sprite =
                selected ? menuButtonBackgroundSelected : menuButtonBackgroundNormal;
        if (j < menuButtonsIcons.size() && menuButtonsIcons[j])
            menuButtonsIcons[j]->color = selected ? menuButtonsIconColorSelected : menuButtonsIconColorNormal;
    }
    storeBadge = GeneralStats::packBAvailable->content();
    if (storeNotification) storeNotification->SetActive(storeBadge);
}

// --- Veils ------------------------------------------------------------------------------

void GameControl::RefreshLockedPanels() {
    // The first veil carries the tween and gives the start and height for all of them, so without
    // it nothing moves.
    if (lockedPanelVeils.empty() || !lockedPanelVeils[0]) return;
    eng::Node& first = *lockedPanelVeils[0];
    eng::Scheduler& s = GetWorld().scheduler();
    s.StopAll(&first);
    // Starting from the present height lets a change of lock in mid-move turn the veils round
    // without a jump.
    float from = first.EnsureRect().anchoredPosition.y;
    // At 0 the veil is in place. Otherwise it drops by its own height: one 600 tall ends at -600.
    float to = panelVeilActive ? 0 : -first.RectInCanvas().h;
    auto place = [this](float y) {
        for (eng::Node* v : lockedPanelVeils)
            if (v) v->EnsureRect().anchoredPosition.y = y;
    };
    if (panelVeilActive)
        s.Tween(&first, from, to, 0.75f, eng::Ease::BounceOut, place);
    else
        s.Tween(&first, from, to, 0.5f, eng::Ease::EaseInOutCubic, place);
}

// --- Level bar --------------------------------------------------------------------------

float GameControl::LevelFill() {
    auto& levels = *GeneralStats::zonesLevel;
    auto& xp = *GeneralStats::zonesActualXP;
    size_t s = size_t(Scenario());
    int32_t level = s < levels.size() ? levels[s].content() : 0;
    // Levels beyond the table use its last entry: with 10 entries, level 12 reads entry 9. The
    // table must not be empty, as size() - 1 would wrap around. The fill is then XP over that
    // entry, so 150 of 200 gives 0.75.
    size_t entry = std::min(GeneralStats::lvlXP.size() - 1, size_t(std::max(0, level)));
    return (s < xp.size() ? float(xp[s].content()) : 0.f) / float(GeneralStats::lvlXP[entry]);
}

void GameControl::RefreshLvl() {
    bool open = Unlocked(Scenario());
    if (lvlBarObject && lvlBarObject->activeSelf() != open) lvlBarObject->SetActive(open);
    auto& levels = *GeneralStats::zonesLevel;
    size_t s = size_t(Scenario());
    // Levels are stored from 0 and shown from 1.
    if (lvl) lvl->text = std::to_string((s < levels.size() ? levels[s].content() : 0) + 1);
    if (lvlBar) lvlBar->fillAmount = LevelFill();
}

void GameControl::ShowXPBar() {
    // A repeated call must not reset the timer, or the fade-in would keep starting over.
    if (showXP) return;
    showXP = true;
    showXPTimer = 0;
}

void GameControl::HideXPBar() {
    if (!showXP) return;
    showXP = false;
    // Marks a fade-out that may be cut short: if the bar is shown again soon, LevelBarFade goes on
    // lowering it during the wait before the fade-in.
    disapear = true;
    showXPTimer = 0;
}

float GameControl::XPBarAlpha() const {
    const eng::CanvasGroup* g = xpBar ? xpBar->Get<eng::CanvasGroup>() : nullptr;
    return g ? g->alpha : 1;
}

// Advances the fade by one frame. Showing waits half a second, then raises alpha over showXPTime:
// with 1 second, the rise runs from 0.5 to 1.5 on the timer. Hiding lowers alpha over hideXPTime
// at once. Past those times the timer stands still and alpha is left alone.
void GameControl::LevelBarFade() {
    eng::CanvasGroup* group = xpBar ? xpBar->Get<eng::CanvasGroup>() : nullptr;
    if (!group) return;
    float dt = GetTime().deltaTime;
    auto lower = [&] { group->alpha = std::clamp(group->alpha - dt / hideXPTime, 0.f, 1.f); };
    float& t = showXPTimer;
    if (showXP && t < showXPTime + 0.5f) {
        t += dt;
        if (disapear && t >= hideXPTime) {
            lower();
            disapear = false;
        }
        if (t > 0.5f) {
            group->alpha = std::clamp(group->alpha + dt / showXPTime, 0.f, 1.f);
            disapear = false;
            if (xpBarInitPos && xpBarEndPos && xpBar->rect()) {
                eng::Vec2 a = xpBarInitPos->EnsureRect().anchoredPosition;
                eng::Vec2 b = xpBarEndPos->EnsureRect().anchoredPosition;
                // The place follows alpha, so at 0.25 the bar is a quarter of the way from start
                // to end. Fading out does not touch the place, so the bar vanishes where it
                // stands.
                xpBar->rect()->anchoredPosition = a + (b - a) * group->alpha;
            }
        } else if (disapear && t < hideXPTime) {
            lower();
        }
    } else if (!showXP && t < hideXPTime) {
        t += dt;
        lower();
    }
}

// --- Cosmetics --------------------------------------------------------------------------

void GameControl::MainScreenCosmetics() {
    float s = float(GetTime().timeSinceLevelLoad);
    // Scale goes back to 1 when the pack is gone, otherwise the button would keep the size of its
    // last pulse.
    if (storeButton)
        storeButton->localScale = GeneralStats::packBAvailable->content()
                                      ? Pulse(s, GetWorld().ReducedMotion())
                                      : eng::Vec3{1, 1, 1};
    // Position and scale are redone just when the anchor has moved. Without a renderer or camera
    // the scale assumes a 9:16 screen and a camera size of 5.
    if (interfaceOrderObject->Position() != interfaceOrderPosition->Position()) {
        interfaceOrderObject->SetPosition(interfaceOrderPosition->Position());
        const eng::Camera* cam = eng::Camera::Main();
        const eng::Renderer* screen = GetWorld().services().renderer;
        const float scale = OrderInterfaceScale(screen ? screen->OutputSize() : eng::Vec2i{9, 16},
                                                cam ? cam->orthographicSize : 5.f);
        interfaceOrderObject->localScale = {scale, scale, 1};
    }
    // The mask lines: the clip follows them when the top one moves (a new screen shape or inset).
    // It is the main screen's: in the kitchen the cook stands below the panels' line.
    harcodeMaskMaterial->SetEnabled(status == GameStatus::main);
    const float top = eng::WorldPointOf(*topLine).y;
    if (top != lastToplineY) {
        lastToplineY = top;
        harcodeMaskMaterial->top = top;
        harcodeMaskMaterial->bottom = eng::WorldPointOf(*bottomLine).y;
    }
    if (firstTimePlayButton && firstTimePlayButton->activeSelf())
        firstTimePlayButton->localScale = Pulse(s, GetWorld().ReducedMotion());
}

// A 9:16 screen or wider gets the full factor 1. Narrower ones shrink down to about 0.82, which
// 1080 by 2340 reaches: 0.4615 / 0.5625. The result grows with the camera size and is 1 at size
// 4.1 on 9:16. A height of 0 counts as 9:16.
float GameControl::OrderInterfaceScale(eng::Vec2i screen, float cameraSize) {
    const float aspect = screen.y > 0 ? float(screen.x) / float(screen.y) : 0.5625f;
    return std::clamp(aspect / 0.5625f, 0.82051283f, 1.f) * cameraSize / 4.1f;
}

// --- Share and leaderboard ----------------------------------------------------------------

void GameControl::Share() {
    const size_t restaurant = size_t(GeneralStats::actualScenario->content());
    AlternateShare::PrepareForSkin((*GeneralStats::skinsEquipped)[restaurant].content(),
                                   [this] { ShareCallback(); }, true);
}

void GameControl::ShareCallback() {
    MainMenuController& menu = *MainMenuController::instance;
    // The gem is given once per claim flag, and just for the chef of the newly unlocked
    // restaurant.
    if (!chef || menu.newScenario != chef->index || GeneralStats::dailyShareGemClaimed->content()) return;
    // Set before the reward, so a second callback stops at the check above.
    GeneralStats::dailyShareGemClaimed->SetValue(true, false);
    menu.newScenario = -1;
    eng::Vec2 from = chef->GetNode().LocalToWorld({0, 0});
    if (coinsController) coinsController->StartAnim(1, {from.x, from.y, 0}, 1, true);
    // The gem is added here even when there is no coinsController to play the animation.
    GeneralStats::AddHardCoins(1);
    menu.EnableButtons();
}

void GameControl::Leaderboard() {
    GCenter::ShowLeaderboard();
}

// --- What scripts see ---------------------------------------------------------------------

void GameControl::ReportMainScreen(bool on) {
    if (!on) {
        eng::StateReport::Unregister("mainScreen");
        return;
    }
    eng::StateReport::Register("mainScreen", [] {
        nlohmann::json j;
        // The instance is looked up at each report rather than captured, so a report taken without
        // a GameControl yields an empty value.
        const GameControl* g = instance;
        if (!g) return j;
        j["activePanel"] = activePanel;
        j["stripX"] = g->StripX();
        j["badges"] = g->badges;
        j["storeBadge"] = g->storeBadge;
        eng::Node* veil = g->lockedPanelVeils.empty() ? nullptr : g->lockedPanelVeils[0];
        j["veilY"] = veil && veil->rect() ? veil->rect()->anchoredPosition.y : 0;
        j["level"] = g->lvl ? g->lvl->text : "";
        j["levelFill"] = g->lvlBar ? g->lvlBar->fillAmount : 0;
        j["levelBarShown"] = g->lvlBarObject && g->lvlBarObject->activeSelf();
        j["levelBarAlpha"] = g->XPBarAlpha();
        j["record"] = g->record ? g->record->text : "";
        return j;
    });
}
