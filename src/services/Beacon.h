#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Node;
class SceneLoader;
}  // namespace eng

// The studio's presence in the scenes: one live instance that survives scene changes (a
// second one, in a scene loaded later, removes itself). It keeps the analytics object only
// while the player consents, shows the consent popup on request and runs the timed web reads
// of the studio's service.
class Beacon : public eng::Component {
  public:
    static eng::FieldTable<Beacon> Fields();  // the scene fields
    static inline Beacon* instance = nullptr;

    eng::SceneLoader* loader = nullptr;
    std::string gameAnalyticsTemplate;  // none: no analytics
    std::string consentTemplate = "templates/consent_popup";
    eng::Node* gameAnalytics = nullptr;
    bool initialized = false;

    void Start() override { Initialize(false); }
    void Update() override { Initialize(false); }
    void OnDestroy() override;

    void Initialize(bool force);
    void ShowConsent();

    using OnSuccess = std::function<void(const std::string& body)>;
    // `completed` is false when the read was given up at its time limit.
    using OnEnd = std::function<void(bool completed)>;
    // GETs `url` and counts the frame time (unscaled) while it runs; past `timeOut` seconds
    // it is given up and discarded. A 2xx answer with a body goes to `onSuccess`; then
    // `onEnd` runs in every case. The read runs on `runner`'s node, else on the live Beacon,
    // else on a helper node of its own; a node that goes away takes its read with it, and
    // neither callback runs. Callbacks run in the scheduler's step of the frame after the
    // answer arrived.
    static void ReadFirebaseWS(const std::string& url, OnSuccess onSuccess, OnEnd onEnd, float timeOut,
                               eng::Component* runner = nullptr);

  private:
    void ApplyConsent();
    int consentListener_ = 0;
};
