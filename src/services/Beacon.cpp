/*
 * Keeps one instance alive across scenes, holds an analytics object in step with the player's
 * consent, and runs web reads with a time limit. Initialize claims the place of the single
 * instance and hooks ApplyConsent to changes in Legal; OnDestroy undoes both. A read is split in
 * two: the HTTP client's callback writes the answer into a PendingGet, and a routine on the
 * scheduler watches it frame by frame and calls back.
 */
#include "services/Beacon.h"

#include <memory>
#include <stdexcept>

#include "engine/Fields.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/SceneLoader.h"
#include "engine/Scheduler.h"
#include "engine/World.h"
#include "services/Legal.h"
#include "services/StudioService.h"
#include "util/RoutineRunner.h"

eng::FieldTable<Beacon> Beacon::Fields() {
    return {{eng::fromLoader, &Beacon::loader},
            {"gameAnalyticsTemplate", &Beacon::gameAnalyticsTemplate},
            {"consentTemplate", &Beacon::consentTemplate}};
}

void Beacon::Initialize(bool force) {
    if (initialized && !force) return;
    if (instance && instance != this) {
        if (!GetNode().IsDestroyed()) GetWorld().Destroy(GetNode());
        return;
    }
    GetWorld().KeepAcrossScenes(GetNode());
    instance = this;
    ApplyConsent();
    // A forced second run keeps the listener it has; registering again would call ApplyConsent
    // twice for one change.
    if (!consentListener_) consentListener_ = Legal::Register([this] { ApplyConsent(); });
    initialized = true;
}

void Beacon::OnDestroy() {
    // The listener holds this object's pointer, so it has to go before the object does.
    if (consentListener_) Legal::Forget(consentListener_);
    consentListener_ = 0;
    // A duplicate on its way out must leave the live instance in place.
    if (instance == this) instance = nullptr;
}

// Analytics exist only while the player consents.
void Beacon::ApplyConsent() {
    const bool consented = Legal::consented();
    // Both halves act only when something has to change, so repeated calls do nothing more. A
    // failed creation leaves the pointer null, and the next call tries again.
    if (!gameAnalyticsTemplate.empty() && consented && !gameAnalytics) {
        if (!loader) throw std::logic_error("Beacon: an analytics template without a scene loader");
        std::string error;
        gameAnalytics = loader->Instantiate(gameAnalyticsTemplate, &GetNode(), &error);
        if (!gameAnalytics) eng::Log::Write("[BEACON] " + error);
    }
    if (!consented && gameAnalytics) {
        GetWorld().Destroy(*gameAnalytics);
        gameAnalytics = nullptr;
    }
}

void Beacon::ShowConsent() {
    if (!loader) throw std::logic_error("Beacon: the consent popup needs a scene loader");
    std::string error;
    if (!loader->Instantiate(consentTemplate, &GetNode(), &error)) eng::Log::Write("[BEACON] " + error);
}

namespace {

// The request a read waits for. A read that ends before the answer arrived (given up, or its
// node gone) discards the request: the client keeps nothing that nobody waits for.
struct PendingGet {
    eng::HttpClient* http = nullptr;
    eng::HttpRequestId id = 0;
    bool done = false;
    eng::HttpResponse response;
    ~PendingGet() {
        if (!done && id) http->Cancel(id);
    }
};

eng::Routine TimedRead(eng::World* world, std::shared_ptr<PendingGet> pending, float timeOut,
                       Beacon::OnSuccess onSuccess, Beacon::OnEnd onEnd, eng::Node* helper) {
    float timer = 0;
    bool gaveUp = false;
    while (!pending->done) {
        co_await eng::NextFrame{};
        // An answer that came in during the wait wins over the time limit, however long the frame
        // was.
        if (pending->done) break;
        timer += world->time().unscaledDeltaTime;
        // With a timeOut of 1 and frames of 0.4 seconds, the third frame brings the timer to 1.2
        // and ends the read.
        if (timer > timeOut) {
            gaveUp = true;
            break;
        }
    }
    // The client's own limit (wall-clock) counts as giving up too.
    gaveUp = gaveUp || pending->response.timedOut;
    const eng::HttpResponse& r = pending->response;
    if (!gaveUp && r.ok() && !r.body.empty() && onSuccess) onSuccess(r.body);
    // True covers failures too: an error status or an empty body skips onSuccess and still ends as
    // completed.
    if (onEnd) onEnd(!gaveUp);
    // The helper's node owns this routine, so it goes last.
    if (helper && !helper->IsDestroyed()) world->Destroy(*helper);
}

}  // namespace

void Beacon::ReadFirebaseWS(const std::string& url, OnSuccess onSuccess, OnEnd onEnd, float timeOut,
                            eng::Component* runner) {
    if (!runner) runner = instance;
    eng::World& world = runner ? runner->GetWorld() : StudioService::World();
    eng::HttpClient* http = world.services().http;
    if (!http) throw std::logic_error("a web read of " + url + " in a world without an HTTP client");
    eng::Node* helper = runner ? nullptr : &RoutineRunner::Create(world).GetNode();
    eng::Node& owner = runner ? runner->GetNode() : *helper;

    auto pending = std::make_shared<PendingGet>();
    pending->http = http;
    // The client gets a weak pointer so that the routine alone keeps the PendingGet alive. When
    // the routine goes, the PendingGet goes with it and cancels a request still open; a strong
    // pointer here would hold that back.
    pending->id =
        http->Get(url, timeOut, [weak = std::weak_ptr<PendingGet>(pending)](const eng::HttpResponse& r) {
            if (auto p = weak.lock()) {
                p->done = true;
                p->response = r;
            }
        });
    world.scheduler().StartRoutine(&owner, TimedRead(&world, std::move(pending), timeOut,
                                                     std::move(onSuccess), std::move(onEnd), helper));
}
