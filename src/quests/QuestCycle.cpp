// The twelve-hour cycle of the daily quests and their drawing.
#include <algorithm>
#include <set>

#include "engine/Random.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefNumber.h"
#include "quests/QuestController.h"
#include "quests/TextFill.h"
#include "round/Cooking.h"
#include "round/GiveMeANumber.h"
#include "util/Tools.h"

// Turns an hour of today's local date into UTC seconds, so the result moves with the date and the
// zone. The callers here pass 0 or 12.
int64_t QuestController::StartTimeInSeconds(int32_t hours) {
    const eng::LocalTime today = Tools::LocalNow();
    return Tools::UtcFromLocal(today.year, today.month, today.day, hours, 0, 0);
}

void QuestController::SetNewStartTimeAndCheckIfMustUpdateQuests(bool force) {
    if (!startTime) return;  // before Initialize there is no cycle to check
    // Picks the half-day boundary already passed: at 09:00 local time it is today's midnight, at
    // 15:00 today's noon.
    auxStartTime = StartTimeInSeconds(Tools::LocalNow().hour < 12 ? 0 : 12);
    aux24HTime = StartTimeInSeconds(0);
    const int64_t day = start24HTime->content();
    if (force || day - aux24HTime > 86400 || day < aux24HTime) start24HTime->SetValue(aux24HTime, false);
    const int64_t start = startTime->content();
    // The stored start is kept while it lies between the current boundary and kPeriodSeconds after
    // it. An older start means the cycle has ended; one further ahead can come from a clock that
    // was set back.
    if (!force && start - auxStartTime <= kPeriodSeconds && start >= auxStartTime) return;
    // Must come before LoadQuests, which redraws a slot that already has a quest only if it is
    // marked here.
    ResetQuests();
    startTime->SetValue(auxStartTime, false);
    GeneralStats::questsRestartCycle->SetValue(0, false);
    GeneralStats::questsVideoRestartAvailable->SetValue(0, false);
    GeneralStats::rateUsShowed->SetValue(false, false);
    GeneralStats::dailyShareGemClaimed->SetValue(false, false);
    LoadQuests();
}

// Only marks the slots for a redraw and reopens the chest. The old quests and their progress stay
// stored until LoadQuests replaces them.
void QuestController::ResetQuests() {
    for (QuestInstance& q : activeQuests)
        if (q.readyToChange) q.readyToChange->SetValue(true, false);
    GeneralStats::chestClaimed->SetValue(false, false);
}

int64_t QuestController::PeriodEnd(int64_t start) {
    // The start's local date by today's offset may be a day early across a change; the next
    // two days' boundaries, converted by the zone's rules for their own date, cover that.
    const eng::LocalTime near = eng::CivilFromUtc(start, Tools::LocalNow().utcOffsetSeconds);
    // Noon is used as a plain date counter: both conversions run with no zone offset, so adding
    // 86400 moves exactly one calendar date.
    const int64_t noonOfNear = eng::UtcFromCivil(near.year, near.month, near.day, 12, 0, 0);
    int64_t end = INT64_MAX;
    for (int64_t days = 0; days <= 2; ++days) {
        const eng::LocalTime date = eng::CivilFromUtc(noonOfNear + days * 86400, 0);
        for (int hour : {0, 12}) {
            const int64_t boundary = Tools::UtcFromLocal(date.year, date.month, date.day, hour, 0, 0);
            // The comparison is strict, so a start lying on a boundary does not end there: a start
            // at local noon ends at the next midnight.
            if (boundary > start) end = std::min(end, boundary);
        }
    }
    return end == INT64_MAX ? start + kPeriodSeconds : end;
}

// The end is worked out again only when the stored start changes, since this runs with every
// refresh of the time texts. The result goes negative once the period is over.
int64_t QuestController::SecondsLeft() const {
    if (!startTime) return 0;
    const int64_t start = startTime->content();
    if (start != periodEndOf_) {
        periodEnd_ = PeriodEnd(start);
        periodEndOf_ = start;
    }
    return periodEnd_ - Tools::NowSeconds();
}

namespace {
eng::Random& RandomOf(const QuestController& q) {
    eng::Random* random = q.GetWorld().services().random;
    if (!random) throw std::logic_error("the quests draw from the world's random source, and it has none");
    return *random;
}
}  // namespace

void QuestController::LoadQuests() {
    if (easyDailies.empty()) {  // only the tiers: Initialize's first run would draw in turn
        AttachStoredValues();
        BuildTiers();
    }
    for (size_t i = 0; i < activeQuests.size(); ++i) {
        QuestInstance& q = activeQuests[i];
        // A negative index means nothing was drawn yet, so such a slot is filled even when it is
        // not marked.
        if (q.index->content() >= 0 && !q.readyToChange->content()) continue;
        q.readyToChange->SetValue(false, false);
        // A gain counted for the quest this slot held is not shown on the new one.
        questsAnimPrepared[i] = questsAnimOnProgress[i] = false;
        questsAnimTimer[i] = questAnimTime;
        const std::vector<DailyQuestTemplate>& tier = *Tier(int32_t(i));
        std::set<int32_t> excluded;
        int32_t kept = 0;
        for (size_t t = 0; t < tier.size(); ++t)
            if (tier[t].Selectable())
                ++kept;
            else
                excluded.insert(int32_t(t));
        // The previous quest is barred only if another one remains. With five templates, 1 and 3
        // not selectable and 2 the old quest, 0 and 4 are left to draw; a lone selectable template
        // may repeat.
        if (kept > 1) excluded.insert(q.index->content());
        const int32_t drawn = GiveMeANumber(RandomOf(*this), 0, int32_t(tier.size()) - 1, excluded, nullptr);
        q.index->SetValue(drawn, false);
        q.progress->SetValue(0, false);
        q.questAttempts->SetValue(0, false);
        q.claimed->SetValue(false, false);
        int32_t recipe = -1;
        if (const DailyQuestTemplate* t = GetQuestWithID(drawn, int32_t(i));
            t && t->objective == Objective::Color) {
            // The draw gives a position in this list, not a recipe, hence the lookup below. The
            // recipe is stored so that the quest keeps asking for the same shake on later loads.
            const std::vector<int32_t> usable = Cooking::UnlockedShakesIndex();
            const int32_t pick = GiveMeANumber(RandomOf(*this), 0, int32_t(usable.size()) - 1, {}, nullptr);
            recipe = usable[size_t(pick)];
        }
        q.extraInfo->SetValue(recipe, false);
    }
    // Runs for kept slots as well: the objective, amount and text are not read from storage but
    // rebuilt from the template the stored index names.
    for (size_t i = 0; i < activeQuests.size(); ++i) {
        QuestInstance& q = activeQuests[i];
        const DailyQuestTemplate* t = GetQuestWithID(q.index->content(), int32_t(i));
        if (!t) continue;
        q.objective = t->objective;
        q.oneRound = t->oneRound;
        q.qty = t->qty;
        q.level = int32_t(i);
        q.description = Localization::GetText("quests_achievements_new", t->localizationIndex.first);
        if (t->localizationIndex.second != -1)
            q.description = ReplaceAll(
                q.description, "{y}",
                Localization::GetText(GetLocalizationIndex(t->objective), t->localizationIndex.second));
    }
    RefreshMissionsPanel();
    // No real countdown has this value, so RefreshTimeTexts cannot take its early return for an
    // unchanged second.
    shownSecondsLeft_ = INT64_MIN;  // the time texts too, in the language now in use
    RefreshTimeTexts();
}

// Fills {x} with the amount and, for a Color quest, {y} with the stored recipe's flavour. For
// other objectives the empty word removes a {y} that LoadQuests left.
std::string QuestController::MissionDescription(int32_t slot) const {
    const QuestInstance& q = activeQuests[size_t(slot)];
    const std::string word =
        q.objective == Objective::Color ? Localization::GetText("shake_flavors", q.extraInfo->content()) : "";
    return ReplaceAll(ReplaceAll(q.description, "{x}", std::to_string(q.qty)), "{y}", word);
}
