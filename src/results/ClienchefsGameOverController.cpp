/*
 * Plays the results sequence for the chefs who were clients in the round. PrepareFor loads the
 * round's figures and builds the bar steps, then EnterPanel shows the panel and starts the first
 * one. From there animIndex drives a chain: ClosedPopup plays a step, NextAnim opens its reward,
 * and the closed popup leads back to ClosedPopup. When the steps run out, CheckChefs announces
 * unlocked chefs one by one and EndAnim offers the buttons. Doubled pays the round again and
 * restarts the same sequence.
 */
#include "results/ClienchefsGameOverController.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Placement.h"
#include "engine/Scheduler.h"
#include "engine/SpriteAtlas.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/shared/ChefController.h"
#include "game/shared/CoinsPopup.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "results/NewSkinPopupController.h"
#include "results/Pulse.h"
#include "results/ResultsEvents.h"
#include "round/Cooking.h"
#include "round/HeartsController.h"
#include "round/IngredientPopup.h"
#include "round/ScenarioContoller.h"
#include "services/PublisherSDK.h"
#include "services/RewardedVideo.h"

// heartsController is marked required because ClosedPopup uses it without a null test.
eng::FieldTable<ClienchefsGameOverController> ClienchefsGameOverController::Fields() {
    using C = ClienchefsGameOverController;
    return {{eng::fromLoader, &C::atlas},
            {eng::fromLoader, &C::loader},
            {"levelBar", &C::levelBar},
            {"levelIcon", &C::levelIcon},
            {"levelBarText", &C::levelBarText},
            {"clientsContainers", &C::clientsContainers},
            {"clientsExp", &C::clientsExp},
            {"clientsDoubleIcon", &C::clientsDoubleIcon},
            {"videoButton", &C::videoButton},
            {"continueButton", &C::continueButton},
            {"heartsController", &C::heartsController, eng::Need::required},
            {"heartsScale", &C::heartsScale},
            {"startAnimDelay", &C::startAnimDelay},
            {"chefScale", &C::chefScale}};
}

namespace {

constexpr float kInterstitialSeconds = 30;

bool AdsEnabled() {
    return PublisherSDK::GetInstance().IsAdsEnabled();
}

int32_t Restaurant() {
    return GeneralStats::actualScenario->content();
}

// Experience needed to fill the given level. Levels outside the table use its nearest row: a
// negative level reads row 0, one past the end reads the last. The table must not be empty, or
// size() - 1 wraps around.
int32_t Need(int32_t level) {
    const size_t row = std::min(static_cast<size_t>(std::max(level, 0)), GeneralStats::lvlXP.size() - 1);
    return GeneralStats::lvlXP[row];
}

// A level that needs nothing counts as full, which also avoids dividing by zero. For example, 30
// of 120 gives 0.25.
float Fraction(int32_t xp, int32_t need) {
    return need > 0 ? static_cast<float>(xp) / static_cast<float>(need) : 1;
}

void Show(eng::Node* node, bool on) {
    if (node) node->SetActive(on);
}
bool Shown(const eng::Node* node) {
    return node && node->activeSelf();
}

// A pref that has not been created reads as false.
bool Flag(const std::unique_ptr<PrefBool>& pref) {
    return pref && pref->content();
}

}  // namespace

// The registered lambdas capture this, so OnDestroy has to remove them before the object goes
// away.
void ClienchefsGameOverController::Awake() {
    instance = this;
    eng::Handlers::Register("ClienchefsGameOverController.Video", [this](const std::string&) { Video(); });
    eng::Handlers::Register("ClienchefsGameOverController.Back", [this](const std::string&) { Back(); });
    eng::StateReport::Register("clienchefs", [this] { return StateJson(); });
}

void ClienchefsGameOverController::OnDestroy() {
    // If a newer panel has taken over instance, the names now belong to its handlers and must stay
    // registered.
    if (instance != this) return;
    instance = nullptr;
    eng::Handlers::Unregister("ClienchefsGameOverController.Video");
    eng::Handlers::Unregister("ClienchefsGameOverController.Back");
    eng::StateReport::Unregister("clienchefs");
}

// Worked example: 80 experience at first, one level gained, needs of 100 and then 120, 30 at the
// end, budgets {30, 20, 0}, scale 1. Step 0 runs from 0.8 to 1 with 20 hearts as {10, 10, 0}, each
// worth 0.01. Step 1 runs from 0 to 0.25 with the remaining {20, 10, 0}.
std::vector<ClienchefsGameOverController::AnimInfo> ClienchefsGameOverController::BuildSteps(
    int32_t initialXP, int32_t levelsGained, int32_t level, int32_t currentXP, std::array<int32_t, 3> budgets,
    int32_t heartsScale) {
    std::vector<AnimInfo> steps;
    // Makes one step more than the levels gained, so a round without a level-up still gets its
    // partial fill.
    for (int32_t s = 0; s <= levelsGained; ++s) {
        // The level this step fills: with level 5 and 2 gained, the steps cover 3, 4 and 5.
        const int32_t e = level - levelsGained + s;
        const bool last = s == levelsGained;
        const int32_t start = s == 0 ? initialXP : 0;
        const int32_t end = last ? currentXP : Need(e);
        AnimInfo a;
        a.startPercent = Fraction(start, Need(e));
        a.finalPercent = last ? Fraction(currentXP, Need(level)) : 1;
        // Round-robin from slot 0, skipping spent budgets; experience past the budgets gets no hearts.
        size_t slot = 0;
        // One pass per experience point; if end is not above start, the step gets no hearts.
        for (int32_t h = 0; h < end - start; ++h) {
            size_t tried = 0;
            while (tried < 3 && budgets[slot] <= 0) slot = (slot + 1) % 3, ++tried;
            if (tried == 3) break;
            --budgets[slot];
            // One budget point pays for heartsScale hearts. The value per heart below divides by
            // the scaled total, so the hearts together still cover the step's whole span.
            a.heartsQty[slot] += heartsScale;
            slot = (slot + 1) % 3;
        }
        for (int32_t q : a.heartsQty) a.heartsQtyTotal += q;
        // Without hearts there is nothing to divide by; the 1 goes unused, since ClosedPopup
        // starts no hearts for such a step.
        a.heartPercentValue = a.heartsQtyTotal > 0
                                  ? (a.finalPercent - a.startPercent) / static_cast<float>(a.heartsQtyTotal)
                                  : 1;
        steps.push_back(a);
    }
    return steps;
}

// An unknown type or an index out of range leaves the kind at None, which OpenPopup treats as
// nothing to show, so the sequence goes on.
RewardPopup ClienchefsGameOverController::PopupFor(const CookingReward& reward) {
    RewardPopup p;
    switch (reward.type) {
        case 0: {
            // The reward names the ingredient by its quest objective.
            static const std::vector<std::pair<int32_t, int32_t>> ingredients{{3, 6},  {4, 4},  {5, 3},
                                                                              {24, 2}, {25, 5}, {26, 8}};
            for (auto [index, ingredient] : ingredients)
                if (reward.index == index) p = {RewardPopup::Kind::Ingredient, ingredient};
            break;
        }
        case 1:
            if (reward.index >= 0 && reward.index <= 2) p = {RewardPopup::Kind::Extra, reward.index};
            break;
        case 2:
            // The sign is tested before the cast, because a negative index would turn into a huge
            // size_t.
            if (reward.index >= 0 && static_cast<size_t>(reward.index) < Cooking::milestonesShake.size()) {
                p.kind = RewardPopup::Kind::Shake;
                p.item = reward.index;
                p.colors = Cooking::milestonesShake[static_cast<size_t>(reward.index)];
                p.sirup = reward.sirup;
                p.cream = reward.cream;
            }
            break;
        case 3:
            p.kind = RewardPopup::Kind::Coins;
            p.softCoin = !reward.gems;
            p.qty = reward.qty;
            break;
        default:
            break;
    }
    return p;
}

// Expects the stored level, experience and chef progress to include the round already: the state
// before it is worked out backwards from them. The rewards must hold one entry per level gained,
// since their count is taken as the number of levels.
void ClienchefsGameOverController::PrepareFor(int32_t initialXP_, const std::vector<CookingReward>& rewards_,
                                              const std::vector<int32_t>& clientsServed_,
                                              int32_t totalXPgiven_, bool doubleDone_) {
    eng::World& world = GetWorld();
    // Drops delayed calls left from an earlier showing, which would otherwise push the new
    // sequence forward.
    world.scheduler().StopAll(&GetNode());
    const int32_t r = Restaurant();
    // 1.
    Show(videoButton, false);
    Show(continueButton, false);
    finished = false;
    initialXP = initialXP_;
    rewards = rewards_;
    clientsServed = clientsServed_;
    // Pads or cuts the list to one count per chef, so the loops here and in Doubled can index it
    // by chef position.
    clientsServed.resize(GeneralStats::chefsPerRestaurant, 0);
    totalXPgiven = totalXPgiven_;
    doubleDone = doubleDone_;
    if (levelIcon) {
        // The running scenario's icon comes first, then the atlas one for this restaurant. If
        // neither exists, the icon already in the scene stays.
        const eng::Sprite* icon = ScenarioContoller::instance && ScenarioContoller::instance->experienceIcon
                                      ? ScenarioContoller::instance->experienceIcon
                                  : atlas ? atlas->Find("kitchen/" + std::to_string(r) + "/experience_icon")
                                          : nullptr;
        if (icon) levelIcon->sprite = icon;
    }
    // 2.
    for (ChefController* figure : clients) world.Destroy(figure->GetNode());
    clients.clear();
    clientChefs.clear();
    for (eng::Image* icon : clientsDoubleIcon)
        if (icon) icon->GetNode().SetActive(doubleDone);
    // 3. The three chefs other than the cook, in slot order.
    chefsUnlocked.clear();
    std::array<int32_t, 3> budgets{};
    const int32_t cook = (*GeneralStats::chefsEquipped)[static_cast<size_t>(r)].content();
    size_t j = 0;
    for (int32_t i = 0; i < GeneralStats::chefsPerRestaurant && j < 3; ++i) {
        // The cook takes no slot, so the others close up. With four chefs per restaurant,
        // restaurant 2 and cook 1, slots 0 to 2 hold chefs 8, 10 and 11.
        if (i == cook) continue;
        const int32_t number = r * GeneralStats::chefsPerRestaurant + i;
        const int32_t served = clientsServed[static_cast<size_t>(i)];
        eng::Node* container = j < clientsContainers.size() ? clientsContainers[j] : nullptr;
        // Without a container the slot gets no figure but still counts, so clients can be shorter
        // than clientChefs and must not be indexed by slot.
        if (container)
            clients.push_back(&ChefController::InPanel(*loader, number, *container, chefScale,
                                                       "InGameInterfaceSpriteRenderers", false));
        clientChefs.push_back(number);
        if (j < clientsExp.size() && clientsExp[j]) clientsExp[j]->text = "+" + std::to_string(served);
        budgets[j] = served;
        ++j;
        // A chef number beyond the table keeps its slot and its hearts but cannot be announced as
        // unlocked.
        if (static_cast<size_t>(number) >= GeneralStats::chefs.size()) continue;
        Chef& chef = GeneralStats::chefs[static_cast<size_t>(number)];
        // Progress minus this round's count is what the chef had before, so the test finds chefs
        // that crossed the limit just now. With a limit of 50 and 8 served, progress 53 gives 45
        // and is announced; progress 60 gives 52 and is not announced again.
        if (!chef.mainChef && chef.progress->content() - served < chef.MaxProgress() && chef.Unlocked()) {
            chef.Unlock();
            chef.SetNew(true);
            chefsUnlocked.push_back(number);
        }
    }
    // 4.
    const int32_t level = (*GeneralStats::zonesLevel)[static_cast<size_t>(r)].content();
    const int32_t gained = static_cast<int32_t>(rewards.size());
    // Puts the bar where it stood before the round, so nothing jumps when the first step begins.
    if (levelBar) levelBar->fillAmount = Fraction(initialXP, Need(level - gained));
    ShowLevel(0);
    // 5.
    const int32_t current = (*GeneralStats::zonesActualXP)[static_cast<size_t>(r)].content();
    lvlAnims = BuildSteps(initialXP, gained, level, current, budgets, heartsScale);
    animIndex = 0;
}

// The text is one above the stored level. With level 5 and two rewards, step 0 shows 5 - 2 + 0 + 1
// = 4, and the last step shows 6.
void ClienchefsGameOverController::ShowLevel(int32_t step) {
    if (!levelBarText) return;
    const int32_t level = (*GeneralStats::zonesLevel)[static_cast<size_t>(Restaurant())].content();
    const int32_t shown = level - static_cast<int32_t>(rewards.size()) + step + 1;
    levelBarText->text = Localization::GetText("clienchefs", 1) + " " + std::to_string(shown);
}

// Call PrepareFor first. The node is activated before anything else because ClosedPopup returns at
// once on a hidden panel.
void ClienchefsGameOverController::EnterPanel() {
    GetNode().SetActive(true);
    // Each showing may bring an interstitial, at most one per half minute.
    PublisherSDK& sdk = PublisherSDK::GetInstance();
    if (sdk.timers >= kInterstitialSeconds) {
        sdk.InterstitialAd();
        sdk.timers = 0;
    }
    ClosedPopup();
}

// Starts the step at animIndex, or moves on to the chefs when none is left. It serves both the
// first step and the return from a reward popup; a call arriving after the panel was hidden does
// nothing.
void ClienchefsGameOverController::ClosedPopup() {
    if (!GetNode().ActiveInHierarchy()) return;
    if (static_cast<size_t>(animIndex) >= lvlAnims.size()) {
        CheckChefs();
        return;
    }
    const AnimInfo& step = lvlAnims[static_cast<size_t>(animIndex)];
    if (levelBar) levelBar->fillAmount = step.startPercent;
    heartsController->ResetBar();
    ShowLevel(animIndex);
    // No hearts will fly, so there is nothing to wait for. The index moves first because NextAnim
    // looks up the finished step at animIndex - 1.
    if (step.heartsQtyTotal == 0) {
        ++animIndex;
        NextAnim();
        return;
    }
    for (size_t j = 0; j < step.heartsQty.size(); ++j) {
        if (step.heartsQty[j] <= 0) continue;
        const eng::Vec3 origin = j < clientsExp.size() && clientsExp[j]
                                     ? eng::WorldPointOf(clientsExp[j]->GetNode())
                                     : eng::WorldPointOf(GetNode());
        // Slots start one after another: with the default delay at 0, 0.175 and 0.35 seconds.
        heartsController->StartAnim(origin, step.heartsQty[j], step.heartPercentValue,
                                    startAnimDelay * static_cast<float>(j));
    }
    ++animIndex;
}

// Reward k belongs to step k. The last step is the partial fill and has no reward, so its index
// falls past the list and the chefs come next.
void ClienchefsGameOverController::NextAnim() {
    const int32_t k = animIndex - 1;
    if (k < 0 || k >= static_cast<int32_t>(rewards.size())) {
        CheckChefs();
        return;
    }
    rateUs = true;
    OpenPopup(PopupFor(rewards[static_cast<size_t>(k)]));
}

// Shows the popup if its controller exists. The assignments inside the conditions are intended:
// opened records whether there was an instance to show it.
void ClienchefsGameOverController::OpenPopup(const RewardPopup& p) {
    const int32_t zone = Restaurant();
    IngredientPopup* items = IngredientPopup::instance;
    CoinsPopup* coins = CoinsPopup::instance;
    bool opened = false;
    switch (p.kind) {
        case RewardPopup::Kind::Ingredient:
            if ((opened = items)) items->PreparePopupForIngredient(p.item, zone);
            break;
        case RewardPopup::Kind::Extra:
            if ((opened = items)) items->PreparePopupForExtra(p.item, zone);
            break;
        case RewardPopup::Kind::Shake:
            if ((opened = items)) items->PreparePopupForShake(p.colors, p.sirup, p.cream, p.item);
            break;
        case RewardPopup::Kind::Coins:
            if ((opened = coins)) coins->PrepareFor(p.softCoin, p.qty, nullptr, false, false, false);
            break;
        case RewardPopup::Kind::None:
            break;
    }
    // No popup to wait for: go on in the next frame, as a closed popup would.
    if (!opened) GetWorld().scheduler().DelayedCall(&GetNode(), 0, [this] { ClosedPopup(); });
}

// Announces one chef per call, from the end of the list, and waits for ClosedChefPopup to call
// again. Removing the chef before showing the popup is what lets the chain end.
void ClienchefsGameOverController::CheckChefs() {
    if (chefsUnlocked.empty()) {
        EndAnim();
        return;
    }
    rateUs = true;
    const int32_t chef = chefsUnlocked.back();
    chefsUnlocked.pop_back();
    if (NewSkinPopupController::instance)
        NewSkinPopupController::instance->PrepareForChef(chef);
    else
        GetWorld().scheduler().DelayedCall(&GetNode(), 0, [this] { ClosedChefPopup(); });
}

void ClienchefsGameOverController::ClosedChefPopup() {
    CheckChefs();
}

void ClienchefsGameOverController::EndAnim() {
    // The flag is set when a level reward or a new chef came up, and cleared here so one sequence
    // asks at most once. The request also needs at least three claimed chests.
    if (rateUs) {
        rateUs = false;
        if (GeneralStats::claimedChests->content() > 2 && Flag(GeneralStats::showRateUs) &&
            !Flag(GeneralStats::rateUsShowed))
            ResultsEvents::rateUsAsked.Emit("newChef");
    }
    // Once the round has been doubled, the video offer stays hidden and continue is the one button
    // left.
    Show(videoButton, AdsEnabled() && !doubleDone);
    Show(continueButton, true);
    finished = true;
}

void ClienchefsGameOverController::Video() {
    // Checked again on the press, since ads may have been switched off after the button appeared.
    if (!AdsEnabled()) return;
    PayAfterRewardedVideo(*this, [this] { Doubled(); });
}

void ClienchefsGameOverController::Doubled() {
    // The doubling is bought once per round.
    if (doubleDone || !Cooking::instance) return;
    const int32_t r = Restaurant();
    // 1.-2.
    const int32_t newInitial = (*GeneralStats::zonesActualXP)[static_cast<size_t>(r)].content();
    std::vector<CookingReward> newRewards;
    Cooking::instance->ManageXP(totalXPgiven, newRewards);
    // 3.
    for (int32_t i = 0; i < GeneralStats::chefsPerRestaurant; ++i) {
        const size_t number = static_cast<size_t>(r * GeneralStats::chefsPerRestaurant + i);
        if (number < GeneralStats::chefs.size())
            GeneralStats::chefs[number].AddProgress(clientsServed[size_t(i)]);
    }
    // 4.
    ResultsEvents::chefsProgressed.Emit(r);
    // 5.
    PrepareFor(newInitial, newRewards, clientsServed, totalXPgiven, true);
    EnterPanel();
}

void ClienchefsGameOverController::Back() {
    TazzoAudio::WEvent(SoundEvents::button, 0, 1, 1);
    // Stops pending steps, so that no popup opens after the panel has been left.
    GetWorld().scheduler().StopAll(&GetNode());
    // Listeners take over what happens on closing; without any, the panel hides itself.
    if (ResultsEvents::clienchefsClosed.ConnectionCount() > 0)
        ResultsEvents::clienchefsClosed.Emit();
    else
        GetNode().SetActive(false);
    if (!GeneralStats::firstGameDone->content()) GeneralStats::firstGameDone->SetValue(true, false);
}

// One button pulses at a time. While the video button is visible, continue is set back to full
// size, or it would stay frozen at whatever scale its last pulse had.
void ClienchefsGameOverController::Update() {
    const float s = static_cast<float>(GetTime().timeSinceLevelLoad);
    const bool video = Shown(videoButton);
    if (video) videoButton->localScale = Pulse(s, GetWorld().ReducedMotion());
    if (continueButton)
        continueButton->localScale = video ? eng::Vec3{1, 1, 1} : Pulse(s, GetWorld().ReducedMotion());
}

// Reads the state without changing it. The clients entry lists chef numbers by slot rather than
// the figures, and an unset bar or button is reported as 0 or false.
nlohmann::json ClienchefsGameOverController::StateJson() const {
    nlohmann::json steps = nlohmann::json::array();
    for (const AnimInfo& a : lvlAnims)
        steps.push_back({{"startPercent", a.startPercent},
                         {"finalPercent", a.finalPercent},
                         {"heartsQty", a.heartsQty},
                         {"heartsQtyTotal", a.heartsQtyTotal},
                         {"heartPercentValue", a.heartPercentValue}});
    nlohmann::json rewardList = nlohmann::json::array();
    for (const CookingReward& r : rewards)
        rewardList.push_back({{"type", r.type},
                              {"index", r.index},
                              {"qty", r.qty},
                              {"gems", r.gems},
                              {"sirup", r.sirup},
                              {"cream", r.cream}});
    return {{"active", GetNode().ActiveInHierarchy()},
            {"steps", steps},
            {"animIndex", animIndex},
            {"chefsUnlocked", chefsUnlocked},
            {"doubleDone", doubleDone},
            {"clients", clientChefs},
            {"clientsServed", clientsServed},
            {"totalXPgiven", totalXPgiven},
            {"initialXP", initialXP},
            {"rewards", rewardList},
            {"levelBar", levelBar ? levelBar->fillAmount : 0.f},
            {"videoButton", Shown(videoButton)},
            {"continueButton", Shown(continueButton)},
            {"finished", finished}};
}
