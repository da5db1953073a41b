#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "persistence/PrefBool.h"
#include "persistence/PrefString.h"

namespace eng {
class Component;
}

// The player's data-processing consent: consented, refused or declared a minor, and whether
// the question is needed at all in the player's region, which the studio's consent-text
// endpoint answers ("N" or "n": not needed). Each answer is counted by the studio with an
// anonymous request whose answer is ignored. A static registry; its values are not part of
// the save registry.
//
// Until the endpoint has answered once, the stored text is the default "n": the question is
// hidden and the player counts as consenting.
class Legal {
  public:
    enum class LegalState : int32_t { yes = 0, no = 1, min = 2 };
    // "yes", "no", "min"; any other value gives "".
    static std::string Text(LegalState state);

    static constexpr const char* defaultConsentText = "n";
    static constexpr float timeOut = 3.0f;  // seconds allowed for each request
    static constexpr const char* consentPath = "/activeG_ANDROID";
    static constexpr const char* statsPath = "/g_android_";

    // Created by the first Initialize.
    static inline std::unique_ptr<PrefBool> minor;          // "legal_minor"
    static inline std::unique_ptr<PrefBool> consent;        // "legal_consent"
    static inline std::unique_ptr<PrefBool> askedFirst;     // "legal_asked"
    static inline std::unique_ptr<PrefString> consentText;  // "legal_text", the endpoint's last answer
    static inline bool read = false;                        // the endpoint answered in this run
    static inline bool reading1 = false;                    // a read of the endpoint is running
    // The paths requested in this run, in order (for the harness and tests).
    static inline std::vector<std::string> requested;

    // Registers the harness's "consent" state section. Game calls it when it builds the world.
    static void Bind();
    // Forgets the values, listeners, flags and the state section.
    static void Reset();

    // Creates the four values on first use; returns `askedFirst`.
    static bool Initialize();
    static LegalState state();
    static bool hideConsent();
    static bool consented();

    // Consent-change listeners, run when `consented` changes; Register returns the id to Forget.
    static int Register(std::function<void()> callback);
    static void Forget(int id);

    // The player's answer from the consent popup.
    static void HitConsent() { Record(LegalState::yes); }
    static void HitNoConsent() { Record(LegalState::no); }
    static void HitMinor() { Record(LegalState::min); }

    // Reads the consent-text endpoint once per run (a read under way or done is not
    // repeated) and stores a non-empty answer. At the end, answered or not, runs `callback`
    // unless `caller` was given and has gone since. Without a host nothing is requested and
    // the read ends at once.
    static void RefreshConsent(std::function<void()> callback = {}, const eng::Component* caller = nullptr);

  private:
    static void Record(LegalState answer);
    // GETs a statistics path; `then` runs when it ends, whatever the outcome.
    static void Count(const std::string& suffix, std::function<void()> then = {});
    static bool Request(const std::string& path, std::function<void(const std::string&)> onSuccess,
                        std::function<void(bool)> onEnd);

    static inline std::vector<std::pair<int, std::function<void()>>> onChangedConsent;
    static inline int nextListener_ = 1;
};
