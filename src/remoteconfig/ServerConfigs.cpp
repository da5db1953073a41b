/*
 * Keeps the shared registry of remote variables and the list of providers, both built on first
 * access and dropped by Reset. A provider's position in the list is its slot, and variables index
 * their per-provider state by that same number. The GetVar overloads go through one template that
 * finds a variable or creates it. When a provider has processed a document, OnProcessed runs the
 * registered callbacks in the order they were added.
 */
#include "remoteconfig/ServerConfigs.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/StateReport.h"
#include "remoteconfig/ServerProviderStudio.h"

namespace {
constexpr const char* kReportSection = "remoteConfig";

nlohmann::json Report() {
    nlohmann::json list = nlohmann::json::array();
    auto& sources = ServerConfigs::providers();
    for (size_t slot = 0; slot < sources.size(); ++slot) {
        const ServerProvider& p = *sources[slot];
        std::vector<std::string> ready;
        for (auto& [key, variable] : ServerConfigs::serverVars())
            if (variable->providerReady.at(slot)->content()) ready.push_back(key);
        // The map's iteration order is unspecified, so sorting keeps the report stable between
        // runs.
        std::sort(ready.begin(), ready.end());
        // Before initialisation lastTime is no fetch time, hence the null. Afterwards it is the
        // mark the schedule counts from, which FetchComplete moves back by half an interval after
        // a failure.
        nlohmann::json entry{{"name", p.Name()},
                             {"type", int(p.provider)},
                             {"initialized", p.initialized},
                             {"lastFetch", p.initialized ? nlohmann::json(p.lastTime) : nlohmann::json(nullptr)},
                             {"intervalMinutes", p.minutesInterval ? p.minutesInterval->content()
                                                                   : ServerProvider::minutesIntervalOriginal},
                             {"lastOutcome", p.lastOutcome},
                             {"ready", ready}};
        if (auto* studio = dynamic_cast<const ServerProvider_Studio*>(&p)) {
            entry["fetching"] = studio->fetching;
            entry["held"] = studio->HoldsDocument();
        }
        list.push_back(std::move(entry));
    }
    return nlohmann::json{{"providers", list}};
}
}  // namespace

// The variables sit behind unique_ptr, so the pointers GetVar hands out survive a rehash of the
// map and stay valid until Reset.
std::unordered_map<std::string, std::unique_ptr<ServerVar>>& ServerConfigs::serverVars() {
    if (!m_serverVars) {
        m_serverVars = std::make_unique<std::unordered_map<std::string, std::unique_ptr<ServerVar>>>();
        m_serverVars->reserve(500);
    }
    return *m_serverVars;
}

std::vector<std::unique_ptr<ServerProvider>>& ServerConfigs::providers() {
    if (!m_providers) {
        m_providers = std::make_unique<std::vector<std::unique_ptr<ServerProvider>>>();
        m_providers->reserve(4);
        // The order here fixes the slots: Firebase 0, Studio 1. Swapping the two lines would
        // change which provider each variable's slot refers to.
        m_providers->push_back(std::make_unique<ServerProvider_Firebase>());
        m_providers->push_back(std::make_unique<ServerProvider_Studio>());
    }
    return *m_providers;
}

void ServerConfigs::Initialize() {
    eng::StateReport::Register(kReportSection, Report);
    for (auto& provider : providers()) provider->Initialize();
}

template <class T>
ServerValue<T>* ServerConfigs::Get(const std::string& key, T fallback, ProviderType type) {
    auto& vars = serverVars();
    // The cast gives null when the key holds another kind. For a known key both the fallback and
    // the provider type of this call are ignored.
    if (auto it = vars.find(key); it != vars.end()) return dynamic_cast<ServerValue<T>*>(it->second.get());
    return static_cast<ServerValue<T>*>(
        &RegisterVar(std::make_unique<ServerValue<T>>(key, std::move(fallback), type)));
}

ServerInt* ServerConfigs::GetVar(const std::string& key, int32_t fallback, ProviderType type) {
    return Get<int32_t>(key, fallback, type);
}
ServerBool* ServerConfigs::GetVar(const std::string& key, bool fallback, ProviderType type) {
    return Get<bool>(key, fallback, type);
}
ServerFloat* ServerConfigs::GetVar(const std::string& key, float fallback, ProviderType type) {
    return Get<float>(key, fallback, type);
}
ServerString* ServerConfigs::GetVar(const std::string& key, const std::string& fallback, ProviderType type) {
    return Get<std::string>(key, fallback, type);
}

ServerVar& ServerConfigs::RegisterVar(std::unique_ptr<ServerVar> variable) {
    // The key is copied first because emplace may consume the pointer even when it adds nothing,
    // and the error message still needs the key.
    const std::string key = variable->key;
    auto [it, added] = serverVars().emplace(key, std::move(variable));
    if (!added) throw std::logic_error("remote variable \"" + key + "\" registered twice");
    return *it->second;
}

// Providers without getFirst are skipped here and reach the callback later through OnProcessed.
void ServerConfigs::RegisterCallback(std::function<void(ProviderType)> callback) {
    onProcessed.push_back(callback);
    for (auto& provider : providers())
        if (provider->getFirst) callback(provider->provider);
}

void ServerConfigs::TryConnect() {
    for (auto& provider : providers()) provider->TryConnect();
}

// A callback must not register another one from in here: growing the vector would invalidate this
// loop's iterators.
void ServerConfigs::OnProcessed(ProviderType provider) {
    for (auto& callback : onProcessed) callback(provider);
}

// None and Any match no entry in the list, so they end in the exception too.
size_t ServerConfigs::Slot(ProviderType type) {
    auto& list = providers();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->provider == type) return i;
    throw std::logic_error("no remote configuration provider of type " + std::to_string(int(type)));
}

// The report goes before the providers because running it afterwards would build them anew through
// providers(). Destroying the providers also expires the studio provider's alive_ token, which
// ends its tick and makes its pending answers return early.
void ServerConfigs::Reset() {
    // Providers point at variables (their interval): they go first.
    eng::StateReport::Unregister(kReportSection);
    m_providers.reset();
    m_serverVars.reset();
    onProcessed.clear();
}
