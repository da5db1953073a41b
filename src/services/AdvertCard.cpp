/*
 * Runs a countdown by adding up frame time and draws the card from it. Begin sets the length and
 * kind and starts over, Update and Finish move the elapsed time on, and Show draws whatever that
 * time says. Close ends the card once and reports whether the countdown had been reached; after
 * that, Update does nothing.
 */
#include "services/AdvertCard.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "localization/Localization.h"
#include "services/PublisherSDK.h"

eng::FieldTable<AdvertCard> AdvertCard::Fields() {
    return {{"countdownText", &AdvertCard::countdownText}, {"countdownRing", &AdvertCard::countdownRing},
            {"statusText", &AdvertCard::statusText},       {"hintText", &AdvertCard::hintText},
            {"closeButton", &AdvertCard::closeButton},     {"doneMark", &AdvertCard::doneMark}};
}

namespace {
const eng::Color kCounting = eng::Color::FromHex("#FF8C0A");
const eng::Color kDone = eng::Color::FromHex("#5CC45A");

std::string WithSeconds(const std::string& text, int seconds) {
    return Localization::Fill(text, "{x}", std::to_string(seconds));
}
}  // namespace

void AdvertCard::Awake() {
    if (closeButton) closeButton->onClick.push_back([this] { Close(); });
    Show();
}

void AdvertCard::Begin(float countdown, bool isRewarded) {
    seconds = countdown;
    rewarded = isRewarded;
    elapsed = 0;
    // No real count is -1, so the next Show rewrites the texts even when the number is the same as
    // before.
    shownSeconds_ = -1;
    Show();
}

void AdvertCard::Update() {
    if (closed_) return;
    elapsed += GetTime().unscaledDeltaTime;
    Show();
    if (Watched() && !rewarded) Close();
}

void AdvertCard::Finish() {
    // Keeps a time that is already past the end.
    elapsed = std::max(elapsed, seconds);
    Show();
    if (!rewarded) Close();
}

void AdvertCard::Close() {
    if (closed_) return;
    closed_ = true;
    GetWorld().Destroy(GetNode());
    if (PublisherSDK* sdk = PublisherSDK::Current()) sdk->OnCardClosed(*this, Watched());
}

// Texts change once a second; the ring drains smoothly.
void AdvertCard::Show() {
    const bool done = Watched();
    if (countdownRing) {
        // Done is tested first, so a countdown of 0 seconds doesn't get to the division. At 2 of 5
        // seconds the ring is 0.6 full; once done it is full again.
        countdownRing->fillAmount = done ? 1 : std::clamp(1 - elapsed / seconds, 0.f, 1.f);
        countdownRing->color = done ? kDone : kCounting;
    }
    // Rounding up keeps the number at 1 or more until the countdown ends: 3.8 seconds left reads
    // 4. The 0 thus comes with done alone, and the return below can't skip the change to the
    // finished look.
    const int left = done ? 0 : int(std::ceil(seconds - elapsed));
    if (left == shownSeconds_) return;
    shownSeconds_ = left;
    if (countdownText) countdownText->text = done ? "" : std::to_string(left);
    if (doneMark) doneMark->SetActive(done);
    if (statusText) {
        if (!rewarded)
            statusText->text = WithSeconds(Localization::GetText("adverts", 5), left);
        else
            statusText->text = done ? Localization::GetText("adverts", 4)
                                    : WithSeconds(Localization::GetText("adverts", 3), left);
    }
    if (hintText) hintText->text = rewarded && !done ? Localization::GetText("adverts", 6) : "";
}
