/*
 * Schedules the providers' fetches around lastTime and holds the Firebase provider's connection
 * steps. StartFetchIfDue moves lastTime to now when the interval has passed, and FetchComplete
 * sets it again according to the outcome.
 */
#include "remoteconfig/ServerProvider.h"

#include "engine/Log.h"
#include "remoteconfig/ServerConfigs.h"
#include "services/Vantor.h"
#include "util/Tools.h"

double ServerProvider::Now() {
    return double(Tools::NowSeconds());
}

// Read afresh on each call, so a changed interval counts from the next check on.
double ServerProvider::IntervalSeconds() const {
    return 60.0 * (minutesInterval ? minutesInterval->content() : minutesIntervalOriginal);
}

void ServerProvider_Firebase::Initialize() {
    if (initialized || !Vantor::firebaseDeps()) return;
    minutesInterval =
        ServerConfigs::GetVar("configMinutesFirebase", minutesIntervalOriginal, ProviderType::Firebase);
    // Set before TryConnect, which calls Initialize again; the flag stops that recursion.
    initialized = true;
    lastTime = Now() - IntervalSeconds();
    TryConnect();
}

void ServerProvider_Firebase::TryConnect() {
    Initialize();
    if (!initialized || !Vantor::firebaseDeps()) return;
    StartFetchIfDue();
}

bool ServerProvider::StartFetchIfDue() {
    if (Now() - lastTime < IntervalSeconds()) return false;
    lastTime = Now();
    return true;
}

void ServerProvider::FetchComplete(FetchStatus status) {
    switch (status) {
        case FetchStatus::Canceled:
        case FetchStatus::Faulted:
            eng::Log::Write(status == FetchStatus::Canceled ? "Fetch canceled."
                                                            : "Fetch encountered an error.");
            lastOutcome = status == FetchStatus::Canceled ? "canceled" : "error";
            // With a 60-minute interval this dates the fetch 1800 seconds back, so the next one is
            // due in another 1800.
            lastTime = Now() - IntervalSeconds() / 2;
            break;
        case FetchStatus::Completed:
            eng::Log::Write("Fetch completed successfully!");
            lastOutcome = "completed";
            lastTime = Now();
            break;
    }
}
