/*
 * Fetches a JSON document from the studio host and spreads its values over the registered remote
 * variables. Initialize starts a routine that calls TryConnect once a second; TryConnect applies a
 * held document when that is allowed, then starts a fetch if one is due. A usable answer passes
 * through FetchComplete to Receive, which applies it or keeps it while values are held. Apply
 * checks entries through Take, and the getters read what passed. The routine and the request
 * callback test alive_ before they touch the provider.
 */
#include "remoteconfig/ServerProviderStudio.h"

#include <limits>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/World.h"
#include "remoteconfig/ServerConfigs.h"
#include "services/Beacon.h"
#include "services/StudioService.h"

namespace {

constexpr const char* kLog = "[REMOTECONFIG] ";

// The provider may be destroyed while the routine sleeps, so the token is tested after each wait
// and before the raw pointer is used. The routine has no other way to end.
eng::Routine EverySecond(std::weak_ptr<bool> alive, ServerProvider_Studio* provider) {
    for (;;) {
        co_await eng::WaitSecondsRealtime{1.f};
        if (alive.expired()) co_return;
        provider->TryConnect();
    }
}

// What a variable of this kind accepts from a document; empty when it fits.
template <class T>
std::string Misfit(const nlohmann::json& v);
template <>
std::string Misfit<int32_t>(const nlohmann::json& v) {
    // A number written as 3.0 is parsed as a float and refused here, while a float variable does
    // accept a plain 3.
    if (!v.is_number_integer()) return "an integer";
    // Unsigned values are compared as such, because one above the int64_t range would wrap in a
    // signed read. 2147483647 fits, 2147483648 does not.
    const bool fits = v.is_number_unsigned()
                          ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                          : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    return fits ? "" : "a 32-bit integer";
}
template <>
std::string Misfit<float>(const nlohmann::json& v) {
    return v.is_number() ? "" : "a number";
}
template <>
std::string Misfit<bool>(const nlohmann::json& v) {
    return v.is_boolean() ? "" : "true or false";
}
template <>
std::string Misfit<std::string>(const nlohmann::json& v) {
    return v.is_string() ? "" : "a string";
}

// The variable's kind and the value, when `variable` is a T variable.
template <class T>
bool TakeAs(ServerVar& variable, const nlohmann::json& value, std::string& misfit) {
    // True means the kind matched, even if the value was refused; misfit then says what was
    // expected. The variable is updated only when the value fits.
    auto* typed = dynamic_cast<ServerValue<T>*>(&variable);
    if (!typed) return false;
    misfit = Misfit<T>(value);
    if (misfit.empty()) typed->UpdateProvider(value.get<T>(), ProviderType::Studio);
    return true;
}

}  // namespace

ServerProvider_Studio::ServerProvider_Studio() {
    provider = ProviderType::Studio;
}

ServerProvider_Studio::~ServerProvider_Studio() = default;

void ServerProvider_Studio::Initialize() {
    if (initialized || !StudioService::Configured()) return;
    minutesInterval =
        ServerConfigs::GetVar("configMinutesStudio", minutesIntervalOriginal, ProviderType::Studio);
    // Set before TryConnect, which calls Initialize again and would otherwise recurse and start a
    // second routine.
    initialized = true;
    lastTime = Now() - IntervalSeconds();
    StudioService::World().scheduler().StartRoutine(nullptr, EverySecond(alive_, this));
    TryConnect();
}

void ServerProvider_Studio::TryConnect() {
    Initialize();
    if (!initialized) return;
    if (held_ && !ServerConfigs::valuesHeld.Ask(false)) {
        // held_ is emptied before Apply runs the callbacks, so one that leads back to TryConnect
        // does not apply the same document again.
        const nlohmann::json document = std::move(*held_);
        held_.reset();
        Apply(document);
    }
    // The order matters: StartFetchIfDue moves lastTime when it succeeds, so it must not run while
    // a request is still out.
    if (!fetching && StartFetchIfDue()) Fetch();
}

void ServerProvider_Studio::Fetch() {
    fetching = true;
    // Both callbacks share the body, which keeps the text alive until the completion callback has
    // read it.
    auto body = std::make_shared<std::string>();
    std::weak_ptr<bool> alive = alive_;
    Beacon::ReadFirebaseWS(
        StudioService::Url(StudioService::RemoteConfigPath()), [body](const std::string& b) { *body = b; },
        [this, alive, body](bool completed) {
            if (alive.expired()) return;
            // Cleared ahead of the early returns, so a failed fetch does not block the next one.
            fetching = false;
            if (!completed) {
                eng::Log::Write(std::string(kLog) + "no answer within " + std::to_string(int(kTimeOut)) +
                                " s");
                return FetchComplete(FetchStatus::Faulted);
            }
            // With exceptions turned off, malformed text yields a discarded value, which is no
            // object and so takes the failure path below.
            nlohmann::json document = nlohmann::json::parse(*body, nullptr, false);
            if (body->empty() || !document.is_object()) {
                eng::Log::Write(std::string(kLog) + "the answer is no JSON object");
                return FetchComplete(FetchStatus::Faulted);
            }
            // The fetch counts as completed when the document arrives, even if Receive then holds
            // it, so the next interval runs from the arrival.
            FetchComplete(FetchStatus::Completed);
            Receive(document);
        },
        kTimeOut);
}

void ServerProvider_Studio::Receive(const nlohmann::json& document) {
    if (ServerConfigs::valuesHeld.Ask(false)) {
        // A document already held is replaced by the newer one, not merged with it.
        held_ = std::make_unique<nlohmann::json>(document);
        return;
    }
    Apply(document);
}

void ServerProvider_Studio::Apply(const nlohmann::json& document) {
    // Starting from empty makes HasValue answer for this document alone.
    values_.clear();
    for (const auto& [key, value] : document.items())
        if (Take(key, value)) values_[key] = value;
    const size_t slot = ServerConfigs::Slot(provider);
    // Undoes what an earlier document set. If "chefMax_3" was 450 and is now missing or refused,
    // its variable is reset; variables this provider gave no value are left alone. The callbacks
    // run after this, once the variables have settled.
    for (auto& [key, variable] : ServerConfigs::serverVars())
        if (!values_.contains(key) && variable->providerReady.at(slot)->content()) variable->Reset(provider);
    ServerConfigs::OnProcessed(provider);
}

bool ServerProvider_Studio::Take(const std::string& key, const nlohmann::json& value) {
    auto& vars = ServerConfigs::serverVars();
    auto it = vars.find(key);
    if (it == vars.end() || !it->second->Accepts(*this)) {
        LogOnce(key, std::string(kLog) + "\"" + key + "\" is no value of this game; skipped");
        return false;
    }
    ServerVar& variable = *it->second;
    std::string misfit;
    // The chain stops at the first kind that matches the variable, so misfit comes from that
    // kind's check.
    TakeAs<int32_t>(variable, value, misfit) || TakeAs<float>(variable, value, misfit) ||
        TakeAs<bool>(variable, value, misfit) || TakeAs<std::string>(variable, value, misfit);
    if (misfit.empty()) return true;
    LogOnce(key,
            std::string(kLog) + "\"" + key + "\" must be " + misfit + ", not " + value.dump() + "; skipped");
    return false;
}

void ServerProvider_Studio::LogOnce(const std::string& key, const std::string& line) {
    // One entry per key covers both messages: a key logged as unknown is not logged again for a
    // wrong type.
    if (logged_.insert(key).second) eng::Log::Write(line);
}

// The stored value passed the check for its variable's kind, so the getters convert without
// testing. Ask with that same kind: reading a stored string as an integer makes the JSON library
// throw.
int32_t ServerProvider_Studio::GetInt(const std::string& key, int32_t fallback) const {
    auto it = values_.find(key);
    return it != values_.end() ? it->second.get<int32_t>() : fallback;
}

std::string ServerProvider_Studio::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() ? it->second.get<std::string>() : fallback;
}

// An integer accepted for a float variable is stored as it came and converted here.
float ServerProvider_Studio::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    return it != values_.end() ? it->second.get<float>() : fallback;
}

bool ServerProvider_Studio::GetBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    return it != values_.end() ? it->second.get<bool>() : fallback;
}
