/*
 * Runs an endless carousel of chefs, one page per restaurant, on the main screen. Drags place the
 * content directly, while swipes, taps and steps go through GoToScreen, whose tween does the same
 * placing frame by frame. Each placement keeps five chefs around the current position and restarts
 * a delay; once that has run out, Update stores the selected restaurant and tells GameControl.
 * Page numbers grow without limit in both directions and are folded to a restaurant only when
 * needed. GameControl, SkinsController and the GeneralStats values must exist before Initialize,
 * which must run before any paging.
 */
#include "game/MainMenuController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/SpriteRenderer.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameControl.h"
#include "game/shared/ChefController.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefArray.h"
#include "persistence/PrefInt.h"
#include "results/Pulse.h"
#include "skins/SkinsController.h"

namespace {

constexpr const char* kReportSection = "carousel";
constexpr float kIntroSeconds = 0.67f;
constexpr float kTapReach = 0.75f;  // world units around the point 0.75 above a neighbour's anchor
constexpr float kTickLead = 0.1f;   // the tick sounds this far before each page
constexpr eng::Vec3 kParking{30, 30, 0};

bool Open(int32_t restaurant) {
    return (*GeneralStats::unlockedRestaurants)[size_t(restaurant)].content();
}

// A restaurant's working chef is looked up through GetChef, so its index can differ from the
// restaurant's. An index outside the chef list counts as locked.
bool WorkingChefOpen(int32_t restaurant) {
    const int32_t c = GeneralStats::GetChef(restaurant);
    return c >= 0 && size_t(c) < GeneralStats::chefs.size() && GeneralStats::chefs[size_t(c)].Unlocked();
}

eng::Vec3 Lerp3(eng::Vec3 a, eng::Vec3 b, float t) {
    return {eng::Lerp(a.x, b.x, t), eng::Lerp(a.y, b.y, t), eng::Lerp(a.z, b.z, t)};
}

}  // namespace

eng::FieldTable<MainMenuController> MainMenuController::Fields() {
    using eng::Need;
    // The required entries are dereferenced without a null check in the methods below, so dropping
    // the flag from one means adding checks there.
    return {{"swipeTime", &MainMenuController::swipeTime},
            {"characterPositions", &MainMenuController::characterPositions, Need::required},
            {"swipeVelocityThreshold", &MainMenuController::swipeVelocityThreshold},
            {"skipScreen", &MainMenuController::skipScreen},
            {"skipScreenVelocityThreshold", &MainMenuController::skipScreenVelocityThreshold},
            {"tweenTime", &MainMenuController::tweenTime},
            {"easeType", &MainMenuController::easeType},
            {"playButton", &MainMenuController::playButton, Need::required},
            {"unlockButton", &MainMenuController::unlockButton, Need::required},
            {"unlockButtonText", &MainMenuController::unlockButtonText, Need::required},
            {"unlockName", &MainMenuController::unlockName, Need::required},
            {"chefsContainer", &MainMenuController::chefsContainer, Need::required},
            {"animStartPos", &MainMenuController::animStartPos},
            {"scenarioDelay", &MainMenuController::scenarioDelay},
            {"unlockPriceColor", &MainMenuController::unlockPriceColor},
            {"unlockShortColor", &MainMenuController::unlockShortColor}};
}

void MainMenuController::Awake() {
    instance = this;
    lockedInterface = false;
    firstTimeLock = false;
    // The report callback captures `this`, which is why OnDestroy has to unregister it.
    eng::StateReport::Register(kReportSection, [this] {
        nlohmann::json chefs = nlohmann::json::array();
        for (auto& [restaurant, chef] : orderedSpawnedCharacters) {
            const eng::Node& n = chef->GetNode();
            chefs.push_back({{"restaurant", restaurant},
                             {"x", n.localPosition.x},
                             {"scale", n.localScale.x},
                             {"locked", chef->lockRenderer && chef->lockRenderer->enabled()}});
        }
        return nlohmann::json{{"pagePos", pagePos},
                              {"selectedPage", selectedPage},
                              {"selected", SelectedIndex()},
                              {"ready", Ready()},
                              {"chefs", chefs},
                              {"playShown", playButton->activeSelf()},
                              {"unlockShown", unlockButton->activeSelf()},
                              {"unlockText", unlockButtonText->text},
                              {"unlockName", unlockName->text},
                              {"unlockColor", unlockShort ? "short" : "normal"},
                              {"unlockBlink", unlockButtonBlink}};
    });
}

void MainMenuController::OnDestroy() {
    // If another instance has taken over, the report section under this name is its own, and
    // unregistering here would remove it.
    if (instance != this) return;
    eng::StateReport::Unregister(kReportSection);
    instance = nullptr;
}

// Folds any page into 0 to n - 1. With 5 restaurants, page 7 gives 7 - 5 * 1 = 2 and page -1 gives
// -1 - 5 * (-1) = 4, where the % operator would give -1. Before Initialize the count is taken as
// 1, so every page gives 0.
int32_t MainMenuController::Restaurant(int32_t page) const {
    const int32_t n = screenCount > 0 ? screenCount : 1;
    return page - n * int32_t(std::floor(float(page) / float(n)));
}

void MainMenuController::Initialize() {
    screenCount = GameControl::instance->ScenarioCount();
    selectedPage = GeneralStats::actualScenario->content();
    // lastPos is set along with pagePos so that the first placement covers no distance and plays
    // no tick.
    pagePos = lastPos = float(selectedPage);
    SetContentAnchoredPosition(pagePos);
    GoToScreen(selectedPage);
    EnableButtons();
}

// --- Layout ------------------------------------------------------------------------------

ChefController* MainMenuController::Spawn(int32_t restaurant) {
    // A parked chef is reused before a new one is built. Its lock look and skin are refreshed
    // because either may have changed while it was out of the carousel.
    auto parked = std::find_if(parkedCharacters.begin(), parkedCharacters.end(),
                               [restaurant](const auto& p) { return p.first == restaurant; });
    if (parked != parkedCharacters.end()) {
        ChefController* chef = parked->second;
        parkedCharacters.erase(parked);
        LockLook(*chef, restaurant);
        SkinsController::instance->DressWorn(*chef);
        return chef;
    }
    GameControl& game = *GameControl::instance;
    ChefController* chef =
        ChefController::Instantiate(*game.loader, GeneralStats::GetChef(restaurant), chefsContainer);
    // Throwing here lets the callers use the result without a null check.
    if (!chef)
        throw std::logic_error("the carousel cannot build a chef from " +
                               std::string(ChefController::kTemplate));
    chef->ActivateFire(false);
    LockLook(*chef, restaurant);
    SkinsController::instance->DressWorn(*chef);
    return chef;
}

// The chef looks unlocked only when both the restaurant and the chef working there are open.
void MainMenuController::LockLook(ChefController& chef, int32_t restaurant) const {
    chef.SetLocked(!(WorkingChefOpen(restaurant) && Open(restaurant)));
}

// The central step of every move: picks the five restaurants around `pos`, reuses chefs already
// shown, parks those that fell out, spawns the missing ones, then places them all. It also
// restarts the selection delay, so callers that don't want this reset or restore scenarioTimer
// afterwards.
void MainMenuController::SetContentAnchoredPosition(float pos) {
    pagePos = pos;
    // Half pages round up, as the placement's fraction does.
    const int32_t centre = int32_t(std::floor(pos + 0.5f));
    std::vector<std::pair<int32_t, ChefController*>> kept;
    for (int32_t k = -2; k <= 2; ++k) {
        const int32_t r = Restaurant(centre + k);
        auto it = std::find_if(spawnedCharacters.begin(), spawnedCharacters.end(),
                               [r](const auto& p) { return p.first == r; });
        if (it != spawnedCharacters.end()) {
            kept.push_back(*it);
            // A matched chef is taken out of the list so it cannot be claimed twice. With 3
            // restaurants and centre 0 the window is 1, 2, 0, 1, 2, and each repeat needs a figure
            // of its own.
            spawnedCharacters.erase(it);
        } else {
            kept.push_back({r, nullptr});
        }
    }
    // What is still in the list has left the window. It is moved out of sight and kept for Spawn
    // to reuse.
    for (auto& left : spawnedCharacters) {
        left.second->GetNode().SetPosition(kParking);
        parkedCharacters.push_back(left);
    }
    for (auto& [r, chef] : kept)
        if (!chef) chef = Spawn(r);
    spawnedCharacters = kept;
    // Kept in window order from left to right, so index 2 is the middle chef; Place and StartAnim
    // depend on that.
    orderedSpawnedCharacters = kept;
    // Has to come before lastPos is updated, since the tick is found by comparing the old and new
    // positions.
    PlayTick(lastPos, pos);
    Place(pos);
    lastPos = pos;
    // Restarting the delay on every placement means it counts from the last movement, so pages
    // merely passed on the way are not selected.
    scenarioTimer = scenarioDelay;
    GameControl::instance->chef = ActualSelectedChef();
}

// Shifts both ends of the move forward by the lead and ticks if a whole number lies between them.
// From 1.8 to 1.95 this compares 1.9 with 2.05, so page 2 ticks early. The sign test covers page
// 0, where -0.05 and 0.05 both truncate to zero.
void MainMenuController::PlayTick(float from, float to) {
    const float d = to >= from ? kTickLead : -kTickLead;
    const float a = from + d, b = to + d;
    const bool crossed = std::trunc(a) != std::trunc(b) || std::signbit(a) != std::signbit(b);
    if (crossed && !avoidSFX) TazzoAudio::WEvent(SoundEvents::tick, 0, 1, 1);
}

void MainMenuController::Place(float pos) {
    // The fraction past the page on the left, for negative positions too.
    const float f = pos - std::floor(pos);
    // Clamping lets a short list reuse its last anchor here. AnchorReach and OnPointerClick index
    // the list directly, up to entry 3.
    auto at = [this](size_t a) { return characterPositions[std::min(a, characterPositions.size() - 1)]; };
    for (size_t j = 0; j < orderedSpawnedCharacters.size(); ++j) {
        eng::Node* from;
        eng::Node* to;
        float t = f;
        // The window's centre moves on at the half page, so the anchors shift with it. At 2.3,
        // page 2 is chef 2, 0.3 of the way from anchor 2 to anchor 1. At 2.7 the centre is 3 and
        // page 2 is chef 1, 0.7 of the way between the same anchors, so nothing jumps.
        if (f < 0.5f) {
            from = at(j), to = j == 0 ? at(0) : at(j - 1);
        } else {
            // The rightmost chef waits on the last anchor for the next page.
            from = j >= 4 ? at(4) : at(j + 1), to = j >= 4 ? at(4) : at(j);
        }
        ChefController& chef = *orderedSpawnedCharacters[j].second;
        eng::Node& n = chef.GetNode();
        n.localPosition = Lerp3(from->localPosition, to->localPosition, t);
        n.localScale = Lerp3(from->localScale, to->localScale, t);
        chef.SetLayerSoft(j == 2 ? "PlayerFront" : "PlayerBack");
    }
}

// Returns null when the selected page is outside the window, as happens when a drag goes more than
// two pages away, since selectedPage stays put until the finger lifts.
ChefController* MainMenuController::ActualSelectedChef() const {
    const int32_t r = Restaurant(selectedPage);
    for (auto& [restaurant, chef] : spawnedCharacters)
        if (restaurant == r) return chef;
    return nullptr;
}

// --- Paging ------------------------------------------------------------------------------

void MainMenuController::GoToScreen(int32_t screenNumber) {
    // Set before the tween starts, so SelectedIndex already names the target while the content is
    // still moving.
    selectedPage = screenNumber;
    eng::Scheduler& s = GetWorld().scheduler();
    // Two running tweens would both write the position, so the old one is stopped first.
    s.Stop(tween_);
    tween_ = s.Tween(
        &GetNode(), pagePos, float(screenNumber), tweenTime, easeType,
        [this](float v) { SetContentAnchoredPosition(v); }, [this] { EnableButtons(); });
}

// Stores and announces the new restaurant before the movement starts, unlike a drag, where Update
// does so after the delay. Update then finds the selected and stored restaurants equal and does
// not announce the change again.
void MainMenuController::StepPage(int32_t step) {
    GetWorld().scheduler().Stop(tween_);
    selectedPage += step;
    GeneralStats::actualScenario->SetValue(Restaurant(selectedPage), false);
    GameControl::instance->ChangeScenario(Restaurant(selectedPage));
    GoToScreen(selectedPage);
    scenarioTimer = -1;  // the restaurant has changed already
}

void MainMenuController::ResetPos() {
    GetWorld().scheduler().Stop(tween_);
    SetContentAnchoredPosition(float(selectedPage));
}

void MainMenuController::ShowChef(int32_t restaurant) {
    if (Restaurant(selectedPage) != restaurant) {
        GetWorld().scheduler().Stop(tween_);
        // Shifts by the difference between restaurants, staying in the same round of pages. With 5
        // restaurants, page 7 shows restaurant 2; asking for 4 gives 7 + (4 - 2) = 9, which folds
        // to 4.
        selectedPage += restaurant - Restaurant(selectedPage);
        const float timer = scenarioTimer;
        SetContentAnchoredPosition(float(selectedPage));
        scenarioTimer = timer;  // the change is the one being applied
    }
    // Runs even when the page did not change, since the restaurant or its chef may have been
    // unlocked in the meantime.
    RefreshLocked();
    GameControl::instance->chef = ActualSelectedChef();
}

// Rebuilds the figure of one restaurant in place. Parked copies go first because Spawn prefers
// them and would hand the old figure back.
void MainMenuController::ChangedChef(int32_t restaurant) {
    // A parked chef of that restaurant wears the old figure: it goes.
    std::erase_if(parkedCharacters, [this, restaurant](const auto& p) {
        if (p.first == restaurant) GetWorld().Destroy(p.second->GetNode());
        return p.first == restaurant;
    });
    auto it = std::find_if(spawnedCharacters.rbegin(), spawnedCharacters.rend(),
                           [restaurant](const auto& p) { return p.first == restaurant; });
    if (it == spawnedCharacters.rend()) return;
    ChefController* old = it->second;
    it->second = Spawn(restaurant);
    // Both lists hold the same pointers, so the ordered one has to be updated too before the old
    // node is destroyed.
    for (auto& p : orderedSpawnedCharacters)
        if (p.second == old) p.second = it->second;
    GetWorld().Destroy(old->GetNode());
    const float timer = scenarioTimer;
    // The new figure has not been placed yet, so the whole row is laid out again at the current
    // position.
    Place(lastPos);
    scenarioTimer = timer;
    GameControl::instance->chef = ActualSelectedChef();
}

void MainMenuController::RefreshLocked() {
    for (auto& [restaurant, chef] : spawnedCharacters) LockLook(*chef, restaurant);
}

// --- Readiness and buttons ---------------------------------------------------------------

bool MainMenuController::Ready() const {
    return !lockedInterface && scenarioTimer < 0 && !dragging;
}

bool MainMenuController::ReadyBottomPanel() const {
    return Ready() && Open(SelectedIndex());
}

int32_t MainMenuController::SelectedIndex() const {
    return Restaurant(selectedPage);
}

// Lifts the interface lock and shows either the play or the unlock button for the selected
// restaurant. It runs when a tween ends, when the delay runs out and after a restaurant change, so
// it must stay harmless to repeat.
void MainMenuController::EnableButtons() {
    lockedInterface = false;
    GameControl& game = *GameControl::instance;
    const int32_t index = SelectedIndex();
    const bool open = Open(index);
    playButton->SetActive(open);
    unlockButton->SetActive(!open);
    if (open) {
        game.ShowXPBar();
        if (game.playLabel) game.playLabel->text = Localization::GetText("main_menu", 0);
        unlockButtonBlink = false;
        return;
    }
    const int32_t price = GeneralStats::scenarioPrices.at(size_t(index));
    // Having exactly the price is enough: 100 coins buy a restaurant that costs 100.
    const bool affordable = GeneralStats::hardCoins->content() >= price;
    unlockButtonBlink = affordable;
    unlockButtonText->text = std::to_string(price);
    unlockShort = !affordable;
    unlockButtonText->color = affordable ? unlockPriceColor : unlockShortColor;
    unlockName->text = Localization::GetText("restaurant_names", index);
}

// --- Each frame --------------------------------------------------------------------------

void MainMenuController::Update() {
    GameControl& game = *GameControl::instance;
    if (scenarioTimer > 0) {
        scenarioTimer -= GetTime().deltaTime;
        // Refreshes the buttons when the delay ends even if the selection is unchanged, as after a
        // drag that falls back to the same page.
        if (scenarioTimer < 0 && !dragging) EnableButtons();
    }
    // Commits the selection only once the carousel has settled, no finger is dragging and the main
    // screen is showing. Comparing with the stored restaurant keeps this from repeating every
    // frame.
    if (scenarioTimer < 0 && !dragging && game.status == GameStatus::main &&
        SelectedIndex() != GeneralStats::actualScenario->content()) {
        GeneralStats::actualScenario->SetValue(SelectedIndex(), false);
        game.ChangeScenario(SelectedIndex());
        EnableButtons();
    }
    const float s = float(GetTime().timeSinceLevelLoad);
    const int32_t current = GeneralStats::actualScenario->content();
    const bool neverPlayed = !(*GeneralStats::firstScenarioGame)[size_t(current)].content();
    // The play button pulses as long as the stored restaurant's first-game flag is unset.
    playButton->localScale = neverPlayed ? Pulse(s) : eng::Vec3{1, 1, 1};
    unlockButton->localScale = unlockButtonBlink ? Pulse(s) : eng::Vec3{1, 1, 1};
}

// --- Play, first time, intro -------------------------------------------------------------

void MainMenuController::PrepareForPlay() {
    GetWorld().scheduler().Stop(tween_);
    SetContentAnchoredPosition(float(selectedPage));
    // Must follow the placement, which has just restarted the delay.
    scenarioTimer = -1;
    ChefController* selected = ActualSelectedChef();
    for (auto& [restaurant, chef] : spawnedCharacters) {
        eng::Node& n = chef->GetNode();
        if (chef != selected) {
            n.SetPosition(kParking);
            continue;
        }
        n.SetPosition(GameControl::instance->chefSpot->Position());
        n.localScale = GameControl::instance->chefSpot->localScale;
        chef->SetLayerSoft("Default");  // behind the counter, as the kitchen is drawn
    }
}

// Puts the selected chef in the kitchen and blocks drags and taps until CancelFirstTime lifts the
// lock and lays the carousel out again.
void MainMenuController::SetFirstTime() {
    firstTimeLock = true;
    PrepareForPlay();
}

void MainMenuController::CancelFirstTime() {
    firstTimeLock = false;
    ResetPos();
}

// Slides the container from its start height to 0 and allows input only when the tween completes.
// The middle chef greets only if Initialize has already filled the row.
void MainMenuController::StartAnim() {
    eng::Node* container = chefsContainer;
    container->localPosition.y = animStartPos;
    GetWorld().scheduler().Tween(
        container, animStartPos, 0, kIntroSeconds, eng::Ease::EaseInOutCubic,
        [container](float y) { container->localPosition.y = y; },
        [] { GameControl::instance->AllowItneraction(); });
    if (orderedSpawnedCharacters.size() > 2) orderedSpawnedCharacters[2].second->HappyFace();
    TazzoAudio::WEvent(SoundEvents::welcome, 0, 1, 1);
}

// --- The finger --------------------------------------------------------------------------

bool MainMenuController::Hidden() const {
    return GameControl::instance->status != GameStatus::main || !GetNode().ActiveInHierarchy();
}

// The world distance between the first and middle anchors, which a finger must cover to move one
// page. If they are 4 units apart, a drag of 2 units moves half a page.
float MainMenuController::AnchorReach() const {
    const float x = std::abs(characterPositions[0]->LocalToWorld({0, 0}).x -
                             characterPositions[2]->LocalToWorld({0, 0}).x);
    return x > 1e-3f ? x : 1.f;  // a carousel laid out on one point still moves a page per unit
}

void MainMenuController::OnPointerDown(const eng::PointerEvent& e) {
    pointerStartLocalCursor = e.world;  // the drag follows the finger from where it landed
}

void MainMenuController::OnBeginDrag(const eng::PointerEvent& e) {
    // Only the first pointer can drag, so a second finger cannot restart a drag under way.
    if (firstTimeLock || e.pointerId != 0 || Hidden()) return;
    dragging = true;
    GetWorld().scheduler().Stop(tween_);
    dragStartPos = e.pressScreen;
    // Unscaled time keeps the swipe limit in real seconds whatever the game's time scale.
    startTime = GetTime().unscaledTime;
    // Stays set after the finger lifts, until the closing tween ends in EnableButtons.
    lockedInterface = true;
    GameControl::instance->HideXPBar();
}

void MainMenuController::OnDrag(const eng::PointerEvent& e) {
    if (!dragging) return;
    canBeClick = false;
    const float moved = e.world.x - pointerStartLocalCursor.x;
    // Measured from the selected page, which does not change during the drag. On page 3 with a
    // reach of 4, moving 2 units to the left gives 3 + 0.5 = 3.5.
    SetContentAnchoredPosition(float(selectedPage) - moved / AnchorReach());
    const eng::Vec2 d{e.screen.x - dragStartPos.x, e.screen.y - dragStartPos.y};
    // Worked out anew on each drag event, so the last one before release decides. A swipe is
    // quick, more horizontal than vertical, past the threshold and shorter than one page's reach.
    isSwipe = GetTime().unscaledTime - startTime < swipeTime && std::abs(d.x) > std::abs(d.y) &&
              std::abs(d.x) > float(swipeVelocityThreshold) && std::abs(moved) < AnchorReach();
}

void MainMenuController::OnEndDrag(const eng::PointerEvent& e) {
    canBeClick = true;
    if (!dragging) return;
    dragging = false;
    eng::Log::Write("DRAG");
    int32_t page;
    if (isSwipe) {
        eng::Log::Write("is swipe");
        const int32_t dir = e.screen.x < dragStartPos.x ? 1 : -1;  // finger to the left: next page
        int32_t step = dir;
        // Two pages are skipped only away from the ends. With 6 restaurants, a forward swipe on
        // page 3 goes to 5, but on page 4 it moves one page; a backward swipe on page 1 also moves
        // one.
        if (skipScreen && skipScreenVelocityThreshold > 0 && !(dir > 0 && selectedPage >= screenCount - 2) &&
            !(dir < 0 && selectedPage <= 1))
            step = 2 * dir;
        page = selectedPage + step;
    } else {
        eng::Log::Write("is not swipe");
        // A slow drag settles on the nearest page: 3.6 goes to 4, 3.4 back to 3.
        page = int32_t(std::floor(pagePos + 0.5f));
    }
    isSwipe = false;
    GoToScreen(page);
}

void MainMenuController::OnPointerClick(const eng::PointerEvent& e) {
    if (firstTimeLock || Hidden() || !canBeClick || std::hypot(e.delta.x, e.delta.y) >= 0.1f) return;
    eng::Log::Write("CLICK");
    // True when the tap lies within a circle of radius kTapReach whose centre is that same
    // distance above the anchor, so the circle's lowest point is the anchor itself.
    auto near = [&e](const eng::Node* anchor) {
        const eng::Vec2 a = anchor->LocalToWorld({0, 0});
        const float dx = e.world.x - a.x, dy = e.world.y - (a.y + kTapReach);
        return dx * dx + dy * dy <= kTapReach * kTapReach;
    };
    int32_t page = selectedPage;
    // Anchors 1 and 3 are the neighbours of the middle chef. Should their circles overlap, the
    // left one wins.
    if (near(characterPositions[1]) || near(characterPositions[3])) {
        GameControl::instance->HideXPBar();
        TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
        page += near(characterPositions[1]) ? -1 : 1;
    }
    // A tap elsewhere keeps the page but still takes this path; the tween started below lifts the
    // lock when it ends.
    lockedInterface = true;
    scenarioTimer = scenarioDelay;
    GoToScreen(page);
}
