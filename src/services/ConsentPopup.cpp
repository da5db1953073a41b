/*
 * Ties three button handler names to the ways of recording a consent answer, and removes the popup
 * once one has been recorded.
 */
#include "services/ConsentPopup.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "services/Legal.h"

namespace {
constexpr std::pair<const char*, void (*)()> kAnswers[] = {{"ConsentPopup.Consent", Legal::HitConsent},
                                                           {"ConsentPopup.Refuse", Legal::HitNoConsent},
                                                           {"ConsentPopup.Minor", Legal::HitMinor}};
}  // namespace

void ConsentPopup::Awake() {
    for (auto [handler, record] : kAnswers)
        eng::Handlers::Register(handler, [this, record = record](const std::string&) { Answer(record); });
}

void ConsentPopup::OnDestroy() {
    // The handlers hold this popup's pointer, so they mustn't outlive it.
    for (auto [handler, record] : kAnswers) eng::Handlers::Unregister(handler);
}

void ConsentPopup::Answer(void (*record)()) {
    if (GetNode().IsDestroyed()) return;  // a second tap in the same frame
    record();
    GetWorld().Destroy(GetNode());
}
