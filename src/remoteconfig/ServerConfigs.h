#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Signal.h"
#include "remoteconfig/ProviderType.h"
#include "remoteconfig/ServerProvider.h"
#include "remoteconfig/ServerVar.h"

// The registry of remote variables and of the providers that may override them: the Firebase
// one, which in this edition never connects, and the studio host's, which reads a document
// from the host when one is configured. A variable reads the first ready provider's cached
// value, else its default. Variables and providers live until Reset.
class ServerConfigs {
  public:
    using ProviderType = ::ProviderType;

    // Run when a provider has processed a fetch.
    static inline std::vector<std::function<void(ProviderType)>> onProcessed;
    // Whether fetched values must wait: true while a round and its results read them.
    static inline eng::Query<bool> valuesHeld{"remoteconfig.valuesHeld"};

    // Created on first use.
    static std::unordered_map<std::string, std::unique_ptr<ServerVar>>& serverVars();
    // Created on first use, holding the Firebase provider, then the studio host's.
    static std::vector<std::unique_ptr<ServerProvider>>& providers();

    // Initialize on every provider; at start, right after the save registry. Also reports the
    // providers in the harness state ("remoteConfig").
    static void Initialize();
    // The variable registered under `key`, or a new one; the first creation fixes the
    // default. Null when `key` is registered as another kind.
    static ServerInt* GetVar(const std::string& key, int32_t fallback, ProviderType type);
    static ServerBool* GetVar(const std::string& key, bool fallback, ProviderType type);
    static ServerFloat* GetVar(const std::string& key, float fallback, ProviderType type);
    static ServerString* GetVar(const std::string& key, const std::string& fallback, ProviderType type);
    // Keeps a string literal from choosing the boolean overload.
    static ServerString* GetVar(const std::string& key, const char* fallback, ProviderType type) {
        return GetVar(key, std::string(fallback), type);
    }
    // Adds `variable` under its key; a second one with the same key throws std::logic_error
    // and leaves the registry unchanged.
    static ServerVar& RegisterVar(std::unique_ptr<ServerVar> variable);
    // Adds `callback`, then runs it once for each provider that can answer at once.
    static void RegisterCallback(std::function<void(ProviderType)> callback);
    static void TryConnect();
    static void OnProcessed(ProviderType provider);

    // Position of the provider of `type` in providers(), the index of the per-provider
    // values of every variable; std::logic_error when there is none.
    static size_t Slot(ProviderType type);

    static void Reset();

  private:
    template <class T>
    static ServerValue<T>* Get(const std::string& key, T fallback, ProviderType type);

    static inline std::unique_ptr<std::unordered_map<std::string, std::unique_ptr<ServerVar>>> m_serverVars;
    static inline std::unique_ptr<std::vector<std::unique_ptr<ServerProvider>>> m_providers;
};
