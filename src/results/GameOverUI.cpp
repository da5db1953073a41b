/*
 * Sums up a finished round on one panel and then plays it out. PreparePanel turns the orders and
 * prizes into stars, records and texts, then StartTicket slides the ticket, pops the stars and
 * ends in EndTicket, where the buttons appear. From there MultiplyButton leads through a rewarded
 * video to Doubled, and Back leaves the panel. Tweens, delayed calls and the ticket routine all
 * belong to this component's node, so one StopAll on it ends whatever is still moving. totalSoft
 * stays the undoubled sum, while actualQty is the amount the digits are heading for.
 */
#include "results/GameOverUI.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "audio/SoundEvents.h"
#include "audio/TazzoAudio.h"
#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/SpriteAtlas.h"
#include "engine/StateReport.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "persistence/GeneralStats.h"
#include "results/ClienchefsGameOverController.h"
#include "results/Pulse.h"
#include "results/ResultsEvents.h"
#include "util/Parking.h"
#include "round/Cooking.h"
#include "services/RewardedVideo.h"
#include "services/PublisherSDK.h"

eng::FieldTable<GameOverUI> GameOverUI::Fields() {
    return {{"matchTime", &GameOverUI::matchTime},
            {"recordTime", &GameOverUI::recordTime},
            {"ordersServed", &GameOverUI::ordersServed},
            {"ordersMissed", &GameOverUI::ordersMissed},
            {"coinsWonNormal", &GameOverUI::coinsWonNormal},
            {"coinsWonOnFire", &GameOverUI::coinsWonOnFire},
            {"hardCoinsWon", &GameOverUI::hardCoinsWon},
            {"totalText", &GameOverUI::totalText},
            {"scoreTitle", &GameOverUI::scoreTitle},
            {"score", &GameOverUI::score},
            {"coinsWonRecord", &GameOverUI::coinsWonRecord},
            {"onFireWonRecord", &GameOverUI::onFireWonRecord},
            {"hardCoinsWonRecord", &GameOverUI::hardCoinsWonRecord},
            {"x2Icon", &GameOverUI::x2Icon},
            {"perfectIcon", &GameOverUI::perfectIcon},
            {"numbers", &GameOverUI::numbers},
            {"stars", &GameOverUI::stars},
            // Without an atlas (a headless load) the digits stay blank rather than fail.
            {"numberSprites",
             [](GameOverUI& g, const eng::FieldReader& r) {
                 // An absent key returns before the clear, so the present list stays as it is.
                 if (!r.Present()) return;
                 const eng::SpriteAtlas* atlas = r.context().loader.atlas();
                 g.numberSprites.clear();
                 for (const std::string& name : r.data().StringList(r.key())) {
                     const eng::Sprite* s = atlas ? atlas->Find(name) : nullptr;
                     if (!s && atlas) r.data().Fail(r.key(), "no sprite \"" + name + "\"");
                     // A null is pushed too when no sprite is found: the position in the list is
                     // the digit, and a skipped entry would shift the ones after it.
                     g.numberSprites.push_back(s);
                 }
             }},
            {"starsSpriteComplete", &GameOverUI::starsSpriteComplete},
            {"starsSpriteEmpty", &GameOverUI::starsSpriteEmpty},
            {"multiplyButton", &GameOverUI::multiplyButton},
            {"continueButton", &GameOverUI::continueButton},
            {"animPositions", &GameOverUI::animPositions},
            {"ticket", &GameOverUI::ticket},
            {"rectTransform", &GameOverUI::rectTransform},
            {"total", &GameOverUI::total},
            {"totalUpPosition", &GameOverUI::totalUpPosition},
            {"totalCenterPosition", &GameOverUI::totalCenterPosition},
            {"inAnimationTime", &GameOverUI::inAnimationTime},
            {"maxScaleVariation", &GameOverUI::maxScaleVariation},
            {"outAnimationTime", &GameOverUI::outAnimationTime},
            {"delayNumberAnimation", &GameOverUI::delayNumberAnimation},
            {"numberEase", &GameOverUI::numberEase}};
}

namespace {

// The "comfort" entry that titles the best score after a relaxed round.
constexpr int kRelaxedNote = 15;

void Sound(const std::string& name) {
    TazzoAudio::WEvent(name, 0, 1, 1);
}

// Asked afresh when the panel is prepared, when the ticket ends and on the press, so the answer
// may change between them.
bool AdsEnabled() {
    return PublisherSDK::GetInstance().IsAdsEnabled();
}

void Show(eng::Node* node, bool on) {
    if (node) node->SetActive(on);
}
// Switches the component's whole node, not just the component.
template <class C>
void Show(C* component, bool on) {
    if (component) component->GetNode().SetActive(on);
}
bool Shown(const eng::Node* node) {
    return node && node->activeSelf();
}

void SetText(eng::Text* t, const std::string& s) {
    if (t) t->text = s;
}

// Raises a record when beaten; true when it was.
bool Raise(PrefInt& record, int32_t value) {
    // Equalling a record does not beat it, so a value of 0 against a record of 0 earns no badge.
    if (value <= record.content()) return false;
    record.SetValue(value, false);
    return true;
}

// Drops k digits from the right and takes the last one left: Digit(345, 1) goes 345, 34, then 4.
// Places beyond the number give 0.
int32_t Digit(int32_t q, int k) {
    for (int i = 0; i < k; ++i) q /= 10;
    return q % 10;
}

// The ticket and its stops share a parent: y is the rectangle's anchored y (or the local y).
float YOf(const eng::Node& n) {
    return n.rect() ? n.rect()->anchoredPosition.y : n.localPosition.y;
}
// Writes the same coordinate YOf reads, so a stop's y can be put straight on the ticket; x is left
// alone.
void SetY(eng::Node& n, float y) {
    if (n.rect())
        n.rect()->anchoredPosition.y = y;
    else
        n.localPosition.y = y;
}

}  // namespace

void GameOverUI::Awake() {
    instance = this;
    if (!rectTransform) rectTransform = &GetNode();
    // Kept before PlaceContinue can move the button, since its home cannot be read back from it
    // afterwards.
    if (continueButton) continueHome_ = continueButton->EnsureRect().anchoredPosition;
    eng::Handlers::Register("GameOverUI.MultiplyButton", [this](const std::string&) { MultiplyButton(); });
    eng::Handlers::Register("GameOverUI.Back", [this](const std::string&) { Back(); });
    eng::StateReport::Register("gameOver", [this] { return StateJson(); });
}

void GameOverUI::OnDestroy() {
    // If a later panel has taken over `instance`, the names belong to its own Awake and must stay
    // registered.
    if (instance != this) return;
    instance = nullptr;
    eng::Handlers::Unregister("GameOverUI.MultiplyButton");
    eng::Handlers::Unregister("GameOverUI.Back");
    eng::StateReport::Unregister("gameOver");
}

void GameOverUI::PreparePanel(const OrderList& orders, int32_t prizePool, int32_t prizePoolOnFire,
                              int32_t hardCoinsPrizePool, int32_t /*unlockedIngredients*/) {
    // Animations left from the last showing would otherwise go on writing to the digits, stars and
    // ticket set up below.
    GetWorld().scheduler().StopAll(&GetNode());
    // The panel comes on screen and sums the round up.
    if (rectTransform && rectTransform->rect()) rectTransform->rect()->anchoredPosition = {0, 0};
    // 1. The orders.
    const float storedAngry = Cooking::instance ? Cooking::instance->angryClientPercent()
                                                : CookingTunables::angryClientPercentDefault;
    int32_t serviceTime = 0, fails = 0, ingredients = 0, happy = 0, angry = 0;
    for (const auto& o : orders) {
        // Each order is rounded to whole seconds before it is added: two orders of 10.4 s make 20,
        // not 21.
        serviceTime +=
            static_cast<int32_t>(std::lround(o->totalClientTime - std::max(o->leftClientTime, storedAngry)));
        fails += o->fails;
        ingredients += o->ingredients;
        // The share of waiting time left, 12 of 30 s being 0.4. A total of zero would divide by
        // zero, so it counts as 0. A client exactly at the threshold is still happy.
        const float patience = o->totalClientTime > 0 ? o->leftClientTime / o->totalClientTime : 0;
        if (patience < angryClientPercent)
            ++angry;
        else
            ++happy;
    }
    // 2. Stars.
    starsEarnedZone = {prizePoolOnFire >= 1, fails == 0, angry == 0};
    // An empty order list has no fails and no angry clients, so it still earns the last two stars;
    // the first needs an on-fire prize of at least 1.
    starsEarned = static_cast<int32_t>(std::count(starsEarnedZone.begin(), starsEarnedZone.end(), true));
    ShowStars();
    // 3. Records and their badges. A relaxed round plays for fun: it beats no record and
    // posts no score.
    relaxed = Cooking::instance && Cooking::instance->relaxedRound;
    // `relaxed` must be set before the first call. In a relaxed round the && stops short of Raise,
    // so nothing is written and the badges below are hidden.
    auto raise = [this](PrefInt& record, int32_t value) { return !relaxed && Raise(record, value); };
    raise(*GeneralStats::happyClientsRecord, happy);
    raise(*GeneralStats::gameRecord, serviceTime);
    // The record is raised even when the badge is missing, because the argument is worked out
    // before Show tests the pointer.
    Show(coinsWonRecord, raise(*GeneralStats::coinsRecord, prizePool));
    Show(onFireWonRecord, raise(*GeneralStats::onFireRecord, prizePoolOnFire));
    Show(hardCoinsWonRecord, raise(*GeneralStats::hardCoinsRecord, hardCoinsPrizePool));
    // 4. The seal waits, transparent, for the ticket's last step.
    if (perfectIcon) perfectIcon->color = {1, 1, 1, 0};
    // 5.
    SetText(matchTime, std::to_string(happy));
    // Despite the field names these two texts hold client counts, happy in matchTime and angry in
    // recordTime.
    SetText(recordTime, std::to_string(angry));
    // 6. The total.
    totalSoft = prizePool + prizePoolOnFire;
    raise(*GeneralStats::record, totalSoft);
    // Sent before any doubling, and Doubled reports no score of its own, so the video does not
    // raise it.
    if (!relaxed) ResultsEvents::scoreReported.Emit(totalSoft);
    RefreshNumber(totalSoft);
    actualQty = totalSoft;
    // Has to come before the title and score below: the title depends on `best`, and the score
    // text reads the record back after it was raised.
    const bool best = raise(*GeneralStats::totalRecord, totalSoft);
    SetText(scoreTitle, relaxed ? Localization::GetText("comfort", kRelaxedNote)
                                : Localization::GetText("gameover", best ? 12 : 11));
    SetText(score, std::to_string(GeneralStats::totalRecord->content()));
    // 7.
    Show(totalText, true);
    totalHard = hardCoinsPrizePool;
    // Both buttons stay hidden until EndTicket, so the prize cannot be doubled while the ticket is
    // still moving.
    Show(multiplyButton, false);
    Show(continueButton, false);
    PlaceTotal(AdsEnabled());
    Show(x2Icon, false);
    // 8.
    SetText(ordersServed, std::to_string(ingredients));
    SetText(ordersMissed, std::to_string(fails));
    SetText(coinsWonNormal, "+" + std::to_string(prizePool));
    SetText(coinsWonOnFire, "+" + std::to_string(prizePoolOnFire));
    SetText(hardCoinsWon, "+" + std::to_string(hardCoinsPrizePool));
    // 9.
    StartTicket();
}

// Needs starsEarnedZone filled in first. The loop stops at the shorter of the two lists, and a
// missing picture leaves the star's present one.
void GameOverUI::ShowStars() {
    for (size_t i = 0; i < stars.size() && i < starsEarnedZone.size(); ++i)
        if (stars[i]) {
            const eng::Sprite* s = starsEarnedZone[i] ? starsSpriteComplete : starsSpriteEmpty;
            if (s) stars[i]->sprite = s;
            // Hidden until the ticket brings it in (PopStar).
            stars[i]->GetNode().localScale = {0, 0, 1};
        }
}

// Without the double button, continue moves up into its place: no hole under the ticket.
void GameOverUI::PlaceContinue() {
    // Callers must show or hide the multiply button first, as EndTicket and Doubled do, because
    // its visibility decides the place.
    if (!continueButton || !multiplyButton) return;
    continueButton->EnsureRect().anchoredPosition =
        Shown(multiplyButton) ? continueHome_ : multiplyButton->EnsureRect().anchoredPosition;
}

void GameOverUI::PopStar(size_t i) {
    // The ticket routine also calls this after its fourth move; with three stars, index 3 ends
    // here.
    if (i >= stars.size() || !stars[i]) return;
    eng::Node& star = stars[i]->GetNode();
    GetWorld().scheduler().Tween(&GetNode(), 0, 1, kStarPopSeconds, eng::Ease::EaseOutBack,
                                 [&star](float t) { star.localScale = {t, t, 1}; });
}

// Anchored positions are copied only when both nodes have a rectangle; otherwise both sides use
// the local position.
void GameOverUI::PlaceTotal(bool up) {
    eng::Node* place = up ? totalUpPosition : totalCenterPosition;
    if (!total || !place) return;
    if (total->rect() && place->rect())
        total->rect()->anchoredPosition = place->rect()->anchoredPosition;
    else
        total->localPosition = place->localPosition;
}

// Sets the digits at once, without animation. Four places are the limit: 12345 would show as 2345.
void GameOverUI::RefreshNumber(int32_t value) {
    const int32_t q = std::max(value, 0);
    for (size_t k = 0; k < numbers.size() && k < 4; ++k) {
        eng::Image* image = numbers[k];
        if (!image) continue;
        // The units are never hidden, so 0 still reads "0". For 120 the tens and hundreds are on
        // and the thousands off.
        if (k > 0) image->GetNode().SetActive(q > (k == 1 ? 9 : k == 2 ? 99 : 999));
        // Colour and scale are reset because StopAll may have cut a digit animation short halfway.
        image->color = {1, 1, 1, 1};
        image->GetNode().localScale = {1, 1, 1};
        const size_t d = static_cast<size_t>(Digit(q, static_cast<int>(k)));
        if (d < numberSprites.size() && numberSprites[d]) image->sprite = numberSprites[d];
    }
}

void GameOverUI::StartTicket() {
    ticketDone = false;
    // Without a ticket or its five stops there is nothing to slide, so the stars pop together and
    // the panel goes straight to its end state.
    if (!ticket || animPositions.size() < 5) {
        for (size_t i = 0; i < stars.size(); ++i) PopStar(i);
        EndTicket();
        return;
    }
    // `self` is a parameter, not a capture: a coroutine copies its parameters into its frame,
    // while captures stay in the lambda object, which is gone after this statement.
    GetWorld().scheduler().StartRoutine(&GetNode(), [](GameOverUI* self) -> eng::Routine {
        eng::Scheduler& scheduler = self->GetWorld().scheduler();
        // Five stops give four moves. With 0.6 s for each and 0.2 s between them, the slide takes
        // about 3 s.
        for (size_t step = 0; step < 4; ++step) {
            if (step > 0) co_await eng::WaitSeconds{0.2f};
            Sound(step < 3 ? SoundEvents::ticket_1 : SoundEvents::ticket_2);
            const float from = YOf(*self->animPositions[step]), to = YOf(*self->animPositions[step + 1]);
            // Only the first move has to place the ticket; each later one starts at the stop where
            // the last one ended.
            if (step == 0) SetY(*self->ticket, from);
            bool arrived = false;
            scheduler.Tween(
                &self->GetNode(), from, to, 0.6f, eng::Ease::EaseInOutCubic,
                [self](float y) { SetY(*self->ticket, y); }, [&arrived] { arrived = true; });
            // Holds the routine until the tween reports its end, so a star pops only once the
            // ticket has landed.
            co_await eng::WaitUntil{[&arrived] { return arrived; }};
            // The stars come in one by one, one with each of the first three stops.
            self->PopStar(step);
        }
        self->EndTicket();
    }(this));
}

void GameOverUI::EndTicket() {
    ticketDone = true;
    // The advert setting is read again here, so the total is placed once more to match the button
    // actually shown.
    const bool ads = AdsEnabled();
    Show(multiplyButton, ads);
    Show(continueButton, true);
    PlaceContinue();
    PlaceTotal(ads);
    if (starsEarned != 3 || !perfectIcon) return;
    eng::Node& seal = perfectIcon->GetNode();
    const eng::Vec3 scale = seal.localScale;
    // The seal fades in while shrinking from 1.3 times its scale to its own size; at t = 0.5 the
    // factor is 1.15.
    GetWorld().scheduler().Tween(&GetNode(), 0, 1, 0.2f, eng::Ease::EaseInOutCubic,
                                 [this, &seal, scale](float t) {
                                     perfectIcon->color = {1, 1, 1, t};
                                     seal.localScale = scale * eng::LerpUnclamped(1.3f, 1.f, t);
                                 });
    Sound(SoundEvents::perfect_seal);
}

void GameOverUI::MultiplyButton() {
    Sound(SoundEvents::button);
    if (!AdsEnabled()) return;
    // Nothing is paid on the press itself; the coins are added in Doubled, which is handed over as
    // the callback.
    PayAfterRewardedVideo(*this, [this] { Doubled(); });
}

void GameOverUI::Doubled() {
    // A second completed advert for the same showing pays nothing more.
    if (!Shown(multiplyButton)) return;
    // Hiding the button also marks the prize as paid, since the check above reads its visibility.
    Show(multiplyButton, false);
    PlaceContinue();
    // Adds totalSoft once, while the digits go to twice that: for 120, 120 coins are added here
    // and the panel shows 240.
    GeneralStats::AddCoins(totalSoft);
    ResultsEvents::coinsChanged.Emit();
    PlaceTotal(false);
    AnimateNumber(2 * totalSoft);
    Show(totalText, true);
    Show(x2Icon, true);
}

void GameOverUI::PopIn(eng::Image& image, std::function<void()> then) {
    eng::Node& node = image.GetNode();
    GetWorld().scheduler().Tween(
        &GetNode(), 0, 1, inAnimationTime, eng::Ease::Linear,
        [this, &image, &node](float t) {
            // With maxScaleVariation at 0.4 the image grows from 1 to 1.4, passing 1.2 at t = 0.5.
            node.localScale = eng::Vec3{1, 1, 1} * (1 + eng::Lerp(0, maxScaleVariation, t));
            // The larger alpha wins, so a digit already opaque does not blink while a newly needed
            // one fades in from 0.
            image.color = {1, 1, 1, std::max(image.color.a, t)};
        },
        std::move(then));
}

void GameOverUI::PopOut(eng::Image& image) {
    eng::Node& node = image.GetNode();
    GetWorld().scheduler().Tween(&GetNode(), 0, 1, outAnimationTime, numberEase, [this, &node](float t) {
        // Unclamped because an ease such as EaseOutBack runs past 1: at t = 1.1 and a variation of
        // 0.4 the scale dips to 0.96 before settling at 1.
        node.localScale = eng::Vec3{1, 1, 1} * (1 + eng::LerpUnclamped(maxScaleVariation, 0, t));
    });
}

void GameOverUI::AnimateNumber(int32_t q) {
    // 1.
    actualQty = q;
    if (x2Icon) {
        Show(x2Icon, true);
        x2Icon->color = {1, 1, 1, 0};
        x2Icon->GetNode().localScale = {1, 1, 1};
    }
    // 2. Digits the new amount needs fade in.
    for (size_t k = 1; k < numbers.size() && k < 4; ++k) {
        eng::Image* image = numbers[k];
        // The same limits as in RefreshNumber, but here places are only switched on, never off.
        const bool needed = k == 1 ? q > 9 : k == 2 ? q >= 100 : q >= 1000;
        if (image && !image->GetNode().activeSelf() && needed) {
            image->GetNode().SetActive(true);
            image->color = {1, 1, 1, 0};
        }
    }
    // 3.
    if (x2Icon) PopIn(*x2Icon, [this] { PopOut(*x2Icon); });
    // 4. From the thousands down, one digit after the other.
    int n = 0;
    // Testing before the decrement lets an unsigned index count 3, 2, 1, 0 and stop without
    // wrapping round.
    for (size_t k = std::min<size_t>(numbers.size(), 4); k-- > 0;) {
        eng::Image* image = numbers[k];
        if (!image || !image->GetNode().activeSelf()) continue;
        // Counts visible digits only, so hidden places leave no gap. For 240 at a delay of 0.08
        // the hundreds start at 0.08 s, the tens at 0.16 s and the units at 0.24 s.
        ++n;
        GetWorld().scheduler().DelayedCall(
            &GetNode(), static_cast<float>(n) * delayNumberAnimation, [this, image, k] {
                PopIn(*image, [this, image, k] {
                    // The picture changes when the digit is at its largest, between growing and
                    // shrinking.
                    const size_t d = static_cast<size_t>(Digit(actualQty, static_cast<int>(k)));
                    if (d < numberSprites.size() && numberSprites[d]) image->sprite = numberSprites[d];
                    PopOut(*image);
                });
            });
    }
}

void GameOverUI::Back() {
    Sound(SoundEvents::button);
    // Ends a ticket, star or digit animation still under way; a running ticket routine would
    // otherwise reach EndTicket and show the buttons again.
    GetWorld().scheduler().StopAll(&GetNode());
    // Parked off screen, the panel offers nothing to press until the next round's end.
    Show(multiplyButton, false);
    Show(continueButton, false);
    // With a listener connected, the listener takes over from here and the panel does not park
    // itself.
    if (ResultsEvents::gameOverClosed.ConnectionCount() > 0) {
        ResultsEvents::gameOverClosed.Emit();
        return;
    }
    // Without the game controller (a panel on its own) the hand-over is the panel's.
    Park(GetNode());
    if (ClienchefsGameOverController::instance) ClienchefsGameOverController::instance->EnterPanel();
}

void GameOverUI::Update() {
    const float s = static_cast<float>(GetTime().timeSinceLevelLoad);
    const bool multiply = Shown(multiplyButton);
    if (multiply) multiplyButton->localScale = Pulse(s, GetWorld().ReducedMotion());
    // One button pulses at a time. While doubling is offered, continue is set back to full size,
    // or it would keep the last size its pulse gave it.
    if (continueButton)
        continueButton->localScale = multiply ? eng::Vec3{1, 1, 1} : Pulse(s, GetWorld().ReducedMotion());
}

nlohmann::json GameOverUI::StateJson() const {
    std::vector<int32_t> digits;
    for (const eng::Image* image : numbers)
        if (image && image->GetNode().activeSelf()) {
            // Looks up the picture on screen, so the digits can lag behind actualQty during
            // AnimateNumber; -1 means a sprite outside the list. The units come first in
            // `numbers`, so inserting at the front makes 240 read 2, 4, 0.
            auto it = std::find(numberSprites.begin(), numberSprites.end(), image->sprite);
            digits.insert(digits.begin(),
                          it == numberSprites.end() ? -1 : static_cast<int32_t>(it - numberSprites.begin()));
        }
    return {{"relaxed", relaxed},
            {"stars", starsEarned},
            {"starsEarnedZone", starsEarnedZone},
            {"totalSoft", totalSoft},
            {"totalHard", totalHard},
            {"actualQty", actualQty},
            {"digits", digits},
            {"ticketDone", ticketDone},
            {"multiplyButton", Shown(multiplyButton)},
            {"continueButton", Shown(continueButton)},
            {"x2Icon", x2Icon && x2Icon->GetNode().activeSelf()},
            {"perfectAlpha", perfectIcon ? perfectIcon->color.a : 0.f},
            {"records",
             {{"coins", coinsWonRecord && coinsWonRecord->GetNode().activeSelf()},
              {"onFire", onFireWonRecord && onFireWonRecord->GetNode().activeSelf()},
              {"hardCoins", hardCoinsWonRecord && hardCoinsWonRecord->GetNode().activeSelf()}}}};
}
