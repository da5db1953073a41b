/*
 * Offers the next step of a monthly prize ladder and pays it when the player collects. Initialize
 * compares the saved day and month with the clock, clears the progress for a new month, then fills
 * both views and opens the popup. Plain and video collecting meet in Pay, which pays the step,
 * raises the saved progression and closes. That progression is the state everything turns on: it
 * counts the collected steps, and it moves on collecting rather than by the calendar, so a missed
 * day costs no step. While the popup is up, Update keeps the countdown fresh.
 */
#include "skins/SpecialEventController.h"

#include <algorithm>
#include <chrono>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/shared/CoinsPopup.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "quests/QuestController.h"
#include "round/ConfetiController.h"
#include "services/RewardedVideo.h"
#include "skins/SkinLook.h"
#include "skins/SkinsController.h"
#include "skins/SpecialEventDayPanel.h"
#include "util/Tools.h"

eng::FieldTable<SpecialEventController> SpecialEventController::Fields() {
    using eng::Need;
    using C = SpecialEventController;
    return {{eng::fromLoader, &C::atlas},
            {"popup", &C::popup, Need::required},
            {"collectAllButton", &C::collectAllButton, Need::required},
            {"body", &C::body, Need::required},
            {"back", &C::back, Need::required},
            {"front", &C::front, Need::required},
            {"behindEyes", &C::behindEyes, Need::required},
            {"hands", &C::hands, Need::required},
            {"timeLeft", &C::timeLeft, Need::required},
            {"panels", &C::panels, Need::required},
            {"day5Text", &C::day5Text, Need::required},
            {"day5selectedBackground", &C::day5selectedBackground, Need::required},
            {"firstPanel", &C::firstPanel, Need::required},
            {"secondPanel", &C::secondPanel, Need::required},
            {"secondPanelCurrencies", &C::secondPanelCurrencies, Need::required},
            {"secondPanelQtys", &C::secondPanelQtys, Need::required},
            {"secondPanelDays", &C::secondPanelDays, Need::required},
            {"firstPanelCatPosition", &C::firstPanelCatPosition, Need::required},
            {"secondPanelCatPosition", &C::secondPanelCatPosition, Need::required},
            {"catContainer", &C::catContainer, Need::required},
            {"hints", &C::hints, Need::required},
            {"day5Coins", &C::day5Coins, Need::required},
            {"day5CoinsQty", &C::day5CoinsQty, Need::required},
            {"secondPanelDay5Gift", &C::secondPanelDay5Gift, Need::required},
            {"secondPanelDay5Coins", &C::secondPanelDay5Coins, Need::required},
            {"secondPanelDay5Qty", &C::secondPanelDay5Qty, Need::required}};
}

namespace {
// Awake pairs these names with their actions by index, so a new name goes at the end or the
// indices there change too.
const char* const kHandlers[] = {"SpecialEventController.Collect", "SpecialEventController.ADCollect",
                                 "SpecialEventController.FirstPanel", "SpecialEventController.SecondPanel",
                                 "SpecialEventController.Close"};

// Steps collected so far, which is also the zero-based index of the step on offer: 2 means days 1
// and 2 are taken and day 3 is next.
int32_t Progression() {
    return GeneralStats::specialEventProgression->content();
}

// Copies the anchored position alone, not size or anchors; a marker without a rect leaves the node
// where it was.
void Place(eng::Node& node, const eng::Node& at) {
    if (const eng::RectTransform* r = at.rect()) node.EnsureRect().anchoredPosition = r->anchoredPosition;
}
}  // namespace

void SpecialEventController::Awake() {
    instance = this;
    eng::Handlers::Register(kHandlers[0], [this](const std::string&) { Collect(); });
    eng::Handlers::Register(kHandlers[1], [this](const std::string&) { ADCollect(); });
    eng::Handlers::Register(kHandlers[2], [this](const std::string&) { FirstPanel(); });
    eng::Handlers::Register(kHandlers[3], [this](const std::string&) { SecondPanel(); });
    eng::Handlers::Register(kHandlers[4], [this](const std::string&) { Close(); });
    Report();
}

void SpecialEventController::OnDestroy() {
    // Only the instance on record takes the shared names down; one that was replaced leaves them
    // to its successor.
    if (instance != this) return;
    for (const char* name : kHandlers) eng::Handlers::Unregister(name);
    eng::StateReport::Unregister("specialEvent");
    instance = nullptr;
}

bool SpecialEventController::Shown() const {
    return popup->activeSelf();
}

// --- Showing ----------------------------------------------------------------------------

void SpecialEventController::Initialize() {
    // Set here as well as in Awake, so the pointer holds even if this runs first.
    instance = this;
    // The clock counts months from 1 and the skin table from 0: March is 3, stored as 2, and gives
    // skin 45.
    month = GetWorld().services().clock->Local().month - 1;
    int64_t today = Tools::NowDays();
    // Returning before the day is saved matters for a player without orders: the first completed
    // order can still bring the offer on the same day.
    if (GeneralStats::ordersCompleted->content() <= 0 ||
        GeneralStats::lastSessionDaySpecialEvent->content() == today)
        return;
    // The same month a year or more on is a new ladder too: one month never spans 31 days apart.
    int64_t lastDay = GeneralStats::lastSessionDaySpecialEvent->content();
    // Uses the day read before the save below; read afterwards, the gap would be 0. From day 100
    // to day 465 is 365 days, so the ladder restarts although the month number matches. A saved
    // day of 0 is left out of this test.
    bool yearsOn = lastDay > 0 && today - lastDay > 31;
    // The day is used up by showing the offer, not by collecting it. Closing without collecting
    // ends it for today, and the same step returns on a later day.
    GeneralStats::lastSessionDaySpecialEvent->SetValue(today, false);
    if (GeneralStats::lastMonthSpecialEvent->content() != month || yearsOn) {
        GeneralStats::lastMonthSpecialEvent->SetValue(month, false);
        GeneralStats::specialEventProgression->SetValue(0, false);
    }
    // The month's ladder is done once its skin was given: nothing more to offer until next month.
    int32_t p = Progression();
    // Read after the reset above, so a ladder finished last month does not block the new one.
    if (p >= kSteps) return;

    popup->SetActive(true);
    // The button is there for the first four steps and hidden on the fifth, whether that one gives
    // the skin or coins.
    collectAllButton->SetActive(p < 4);
    DressSkinLook({body, back, front, behindEyes, hands}, monthToSkinId[size_t(month)], *atlas);
    // Stops at the shorter of the tiles and the prize table; the second view's lists are checked
    // separately inside, so they may be shorter still.
    for (size_t i = 0; i < panels.size() && i < prizesQty.size(); ++i) {
        panels[i]->Refresh(int(i), p, prizesQty[i], softCoin[i]);
        // Refresh has just chosen this tile's currency sprite, and the second view copies it, so
        // both views show the same currency.
        eng::Image* icon = panels[i]->currency;
        if (i < secondPanelCurrencies.size()) secondPanelCurrencies[i]->sprite = icon->sprite;
        if (i < secondPanelQtys.size()) secondPanelQtys[i]->text = std::to_string(prizesQty[i]);
    }
    ShowDay5Prize();
    RefreshDayTexts();
    day5selectedBackground->SetActive(p == 4);
    FirstPanel();
    // A negative timer makes the call below write the text at once instead of waiting out what was
    // left of the last second.
    timer = -1;
    RefreshTimeLeft();
}

// The four tiles number themselves from their index, while day 5 has a label of its own outside
// the panels list. The hint depends on MonthSkinOwned, so month must be set before this is called.
void SpecialEventController::RefreshDayTexts() {
    for (size_t i = 0; i < panels.size(); ++i)
        panels[i]->topText->text = SpecialEventDayPanel::DayText(int(i) + 1);
    day5Text->text = SpecialEventDayPanel::DayText(kSteps);
    for (size_t i = 0; i < secondPanelDays.size(); ++i)
        secondPanelDays[i]->text = SpecialEventDayPanel::DayText(int(i) + 1);
    std::string hint = MonthSkinOwned() ? Localization::Fill(Localization::GetText("special_event_coins", 0),
                                                             "{x}", std::to_string(kSkinOwnedCoins))
                                        : Localization::GetText("special_event", 5);
    for (eng::Text* t : hints) t->text = hint;
}

// An id beyond the end of the saved list counts as not owned, so a shorter save still leads to the
// skin rather than to the coins.
bool SpecialEventController::MonthSkinOwned() const {
    auto& unlocked = *GeneralStats::skinsUnlocked;
    size_t skin = size_t(monthToSkinId[size_t(month)]);
    return skin < unlocked.size() && unlocked[skin].content();
}

// In the second view the gift and the coins exclude each other. The first view has no gift node to
// switch here: its outfit is catContainer, which FirstPanel hides when coins are due.
void SpecialEventController::ShowDay5Prize() {
    bool coins = MonthSkinOwned();
    day5Coins->SetActive(coins);
    secondPanelDay5Gift->SetActive(!coins);
    secondPanelDay5Coins->SetActive(coins);
    day5CoinsQty->text = std::to_string(kSkinOwnedCoins);
    secondPanelDay5Qty->text = std::to_string(kSkinOwnedCoins);
}

void SpecialEventController::FirstPanel() {
    firstPanel->SetActive(true);
    secondPanel->SetActive(false);
    // Day 5's coins stand where the outfit would; the prize list still shows it worn.
    catContainer->SetActive(!MonthSkinOwned());
    Place(*catContainer, *firstPanelCatPosition);
}

void SpecialEventController::SecondPanel() {
    firstPanel->SetActive(false);
    secondPanel->SetActive(true);
    // Switched on again because FirstPanel may have hidden it; both views share this one container
    // and only move it.
    catContainer->SetActive(true);
    Place(*catContainer, *secondPanelCatPosition);
}

void SpecialEventController::Close() {
    popup->SetActive(false);
}

// --- Time left --------------------------------------------------------------------------

int64_t SpecialEventController::SecondsLeft(int64_t utcSeconds, int year, int month1, int utcOffsetSeconds) {
    using namespace std::chrono;
    // Adding a month carries into the next year: December 2024 plus one is January 2025, with no
    // special case needed.
    year_month_day next =
        year_month_day{std::chrono::year{year}, std::chrono::month{unsigned(month1)}, day{1}} + months{1};
    int64_t end = duration_cast<seconds>(sys_days{next}.time_since_epoch()).count();
    int64_t left = end - utcSeconds;
    // Example five hours west of UTC (offset -18000): at 20:00 on 31 January it is already 01:00
    // UTC on 1 February, so the first result is -3600. Taking the offset away gives 14400, the
    // four hours left until local midnight.
    if (left <= 0) left = end - utcOffsetSeconds - utcSeconds;  // the local month's own end
    return std::max<int64_t>(left, 1);
}

void SpecialEventController::RefreshTimeLeft() {
    // Counts down by frame time and rewrites the text only once it falls below 0, so about once a
    // second.
    timer -= GetTime().deltaTime;
    if (timer >= 0) return;
    const eng::Clock& clock = *GetWorld().services().clock;
    eng::LocalTime local = clock.Local();
    int64_t left = SecondsLeft(int64_t(clock.UtcSeconds()), local.year, local.month, local.utcOffsetSeconds);
    timeLeft->text = QuestController::TimeLeftToStringLong(left);
    timer = 1;
}

void SpecialEventController::Update() {
    if (Shown()) RefreshTimeLeft();
}

// --- Collecting -------------------------------------------------------------------------

void SpecialEventController::Collect() {
    Pay(1);
}

void SpecialEventController::ADCollect() {
    // The award arrives by callback, when the popup may be closed already; Pay checks for that
    // itself.
    PayAfterRewardedVideo(
        *this, [this] { ADaward(); }, "广告加载");
}

void SpecialEventController::ADaward() {
    Pay(2);
}

// Shared by both ways of collecting, with factor 1 for plain and 2 after a video. It works from
// the saved progression rather than from what the tiles show.
void SpecialEventController::Pay(int32_t factor) {
    if (!Shown()) return;  // a step is paid once, by the popup that offered it
    int32_t p = Progression();
    if (p >= kSteps) return;
    bool lastStep = p >= 4;
    // The skin branch leaves factor out, since an outfit cannot be doubled.
    if (lastStep && !MonthSkinOwned()) {
        GiveMonthSkin();
        return;
    }
    // The last step is tested first because the prize tables hold four entries: index 4 would run
    // past their end.
    bool soft = lastStep || softCoin[size_t(p)];
    // Step index 1 after a video gives 3 * 2 = 6 gems; index 4 collected plainly gives 500 coins.
    int32_t qty = (lastStep ? kSkinOwnedCoins : prizesQty[size_t(p)]) * factor;
    CoinsPopup::instance->PrepareFor(soft, qty, nullptr, false, false, false);
    if (soft)
        GeneralStats::AddCoins(qty);
    else
        GeneralStats::AddHardCoins(qty);
    paid.Emit();
    QuestController::instance->EvaluateAchievements();
    QuestController::instance->RefreshAchievementsPanel(true);
    // The raised step and the closed popup together stop a second payout: a late call finds
    // Shown() false.
    GeneralStats::specialEventProgression->SetValue(p + 1, false);
    Close();
}

// Pay has to ask MonthSkinOwned before coming here, since winning the skin changes the answer.
void SpecialEventController::GiveMonthSkin() {
    int32_t skin = monthToSkinId[size_t(month)];
    SkinsController::instance->WinSkin(skin);
    if (ConfetiController::instance) ConfetiController::instance->Play();
    QuestController::instance->EvaluateAchievements();
    QuestController::instance->RefreshAchievementsPanel(true);
    paid.Emit();
    // Goes from 4 to 5, which ends the ladder. Left at 4, the next day would offer the coins meant
    // for an outfit owned beforehand.
    GeneralStats::specialEventProgression->SetValue(Progression() + 1, false);
    Close();
}

// --- What scripts see -------------------------------------------------------------------

void SpecialEventController::Report() {
    // Captures nothing and looks the instance up on each call, so a report without a controller is
    // an empty value, not a read through an old pointer.
    eng::StateReport::Register("specialEvent", [] {
        nlohmann::json j;
        const SpecialEventController* e = instance;
        if (!e) return j;
        j["shown"] = e->Shown();
        j["month"] = e->month;
        j["step"] = Progression();
        j["lastMonth"] = GeneralStats::lastMonthSpecialEvent->content();
        j["lastDay"] = GeneralStats::lastSessionDaySpecialEvent->content();
        nlohmann::json tiles = nlohmann::json::array();
        for (const SpecialEventDayPanel* p : e->panels) tiles.push_back(p->Look());
        j["tiles"] = tiles;
        j["day5Selected"] = e->day5selectedBackground->activeSelf();
        j["collectAll"] = e->collectAllButton->activeSelf();
        j["timeLeft"] = e->timeLeft->text;
        j["view"] = e->secondPanel->activeSelf() ? "second" : "first";
        j["day5"] = e->day5Coins->activeSelf() ? "coins" : "skin";
        j["hint"] = e->hints.empty() ? "" : e->hints[0]->text;
        return j;
    });
}
