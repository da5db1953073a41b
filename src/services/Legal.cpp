/*
 * Stores the player's consent answer in local prefs, tells listeners when the outcome changes, and
 * sends counts of the answers to the studio's service. The prefs are made on first use, which is
 * why the readers here start with Initialize. What counts as consent depends on two sources: the
 * stored answer, and a text fetched by RefreshConsent that can hide the question. Requests go
 * through Beacon's timed read, and their paths are kept for the state report.
 */
#include "services/Legal.h"

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/StateReport.h"
#include "services/Beacon.h"
#include "services/StudioService.h"

namespace {
using MergeType = Pref::MergeType;
constexpr const char* kReportSection = "consent";
}  // namespace

std::string Legal::Text(LegalState state) {
    switch (state) {
        case LegalState::yes:
            return "yes";
        case LegalState::no:
            return "no";
        case LegalState::min:
            return "min";
    }
    return "";
}

void Legal::Bind() {
    eng::StateReport::Register(kReportSection, [] {
        Initialize();
        const auto stored = consentText->content();
        const nlohmann::json text = stored ? nlohmann::json(*stored) : nlohmann::json(nullptr);
        return nlohmann::json{{"state", Text(state())},
                              {"consented", consented()},
                              {"hidden", hideConsent()},
                              {"asked", askedFirst->content()},
                              {"text", text},
                              {"read", read},
                              {"reading", reading1},
                              {"requested", requested}};
    });
}

void Legal::Reset() {
    eng::StateReport::Unregister(kReportSection);
    minor.reset();
    consent.reset();
    askedFirst.reset();
    consentText.reset();
    read = false;
    reading1 = false;
    requested.clear();
    // The listener counter is not set back, so an id handed out before the reset can't match a
    // later listener.
    onChangedConsent.clear();
}

bool Legal::Initialize() {
    // The four prefs are made together, so this one stands for them all. The result tells whether
    // the question has been answered before.
    if (!askedFirst) {
        minor = std::make_unique<PrefBool>("legal_minor", MergeType::Local, false, false);
        consent = std::make_unique<PrefBool>("legal_consent", MergeType::Local, false, false);
        askedFirst = std::make_unique<PrefBool>("legal_asked", MergeType::Local, false, true);
        consentText = std::make_unique<PrefString>("legal_text", MergeType::Local, defaultConsentText, true);
    }
    return askedFirst->content();
}

Legal::LegalState Legal::state() {
    Initialize();
    // Under age wins over a stored yes, since Record leaves the consent flag alone when the answer
    // is min.
    if (minor->content()) return LegalState::min;
    return consent->content() ? LegalState::yes : LegalState::no;
}

bool Legal::hideConsent() {
    Initialize();
    const auto text = consentText->content();
    return text && (*text == "N" || *text == "n");
}

bool Legal::consented() {
    Initialize();
    // With the question hidden, the stored answer isn't looked at, not even under age.
    if (hideConsent()) return true;
    return !minor->content() && consent->content();
}

int Legal::Register(std::function<void()> callback) {
    onChangedConsent.emplace_back(nextListener_, std::move(callback));
    return nextListener_++;
}

void Legal::Forget(int id) {
    std::erase_if(onChangedConsent, [id](const auto& l) { return l.first == id; });
}

// Stores an answer and acts on the difference from before. Listeners hear of it when consented()
// flips: going from no to min leaves that as it was and calls nobody, but is still counted as
// no_min.
void Legal::Record(LegalState answer) {
    Initialize();
    const LegalState oldState = state();
    const bool oldConsented = consented();
    if (answer != LegalState::min) minor->SetValue(false, false);
    if (answer == LegalState::yes) consent->SetValue(true, false);
    if (answer == LegalState::no) consent->SetValue(false, false);
    if (answer == LegalState::min) minor->SetValue(true, false);

    if (consented() != oldConsented) {
        auto listeners = onChangedConsent;  // a listener may register or forget others
        for (auto& [id, callback] : listeners) callback();
    }

    const LegalState newState = state();
    if (askedFirst->content()) {
        if (newState != oldState) Count(Text(oldState) + "_" + Text(newState));
    } else {
        // The first answer is counted under its own name, and "total" follows when that request
        // has ended. Later ones are counted as changes, such as yes_no; giving the same answer
        // again isn't counted.
        Count(Text(newState), [] { Count("total"); });
        askedFirst->SetValue(true, false);
    }
}

void Legal::RefreshConsent(std::function<void()> callback, const eng::Component* caller) {
    Initialize();
    // One successful read is enough, and one runs at a time; in both cases this call returns
    // without running its callback.
    if (read || reading1) return;
    std::weak_ptr<eng::Node*> life;
    if (caller) life = caller->GetNode().LifeToken();
    // An empty weak pointer looks just like an expired one, so hadCaller tells a call without a
    // component from one whose node is gone.
    auto end = [callback = std::move(callback), life, hadCaller = caller != nullptr](bool) {
        reading1 = false;
        if (!callback) return;
        if (hadCaller) {
            auto node = life.lock();
            if (!node || (*node)->IsDestroyed()) return;
        }
        callback();
    };
    reading1 = true;
    auto store = [](const std::string& body) {
        // Set on a received body alone, so a failed read can be tried again.
        read = true;
        consentText->SetValue(body, false);
    };
    // Without a configured service no read starts, so end is run here; otherwise reading1 would
    // stay set and the callback would be lost.
    if (!Request(consentPath, store, end)) end(false);
}

void Legal::Count(const std::string& suffix, std::function<void()> then) {
    // The follow-up runs after a failed or timed-out count too, but not when the request was never
    // sent.
    Request(std::string(statsPath) + suffix, {}, [then = std::move(then)](bool) {
        if (then) then();
    });
}

bool Legal::Request(const std::string& path, std::function<void(const std::string&)> onSuccess,
                    std::function<void(bool)> onEnd) {
    if (!StudioService::Configured()) return false;
    requested.push_back(path);
    Beacon::ReadFirebaseWS(StudioService::Url(path), std::move(onSuccess), std::move(onEnd), timeOut);
    return true;
}
