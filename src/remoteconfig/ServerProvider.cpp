#include "remoteconfig/ServerProvider.h"

#include "engine/Log.h"
#include "remoteconfig/ServerConfigs.h"
#include "services/Vantor.h"
#include "util/Tools.h"

namespace {
double Now() {
    return double(Tools::NowSeconds());
}
}  // namespace

double ServerProvider_Firebase::IntervalSeconds() const {
    return 60.0 * (minutesInterval ? minutesInterval->content() : minutesIntervalOriginal);
}

void ServerProvider_Firebase::Initialize() {
    if (initialized || !Vantor::firebaseDeps()) return;
    minutesInterval =
        ServerConfigs::GetVar("configMinutesFirebase", minutesIntervalOriginal, ProviderType::Firebase);
    initialized = true;
    lastTime = Now() - IntervalSeconds();
    TryConnect();
}

void ServerProvider_Firebase::TryConnect() {
    Initialize();
    if (!initialized || !Vantor::firebaseDeps()) return;
    if (Now() - lastTime >= IntervalSeconds()) lastTime = Now();
}

void ServerProvider_Firebase::FetchComplete(FetchStatus status) {
    switch (status) {
        case FetchStatus::Canceled:
        case FetchStatus::Faulted:
            eng::Log::Write(status == FetchStatus::Canceled ? "Fetch canceled."
                                                            : "Fetch encountered an error.");
            lastTime = Now() - IntervalSeconds() / 2;
            break;
        case FetchStatus::Completed:
            eng::Log::Write("Fetch completed successfully!");
            lastTime = Now();
            break;
    }
}
