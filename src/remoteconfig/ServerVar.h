#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "persistence/PrefBool.h"
#include "persistence/PrefInt.h"
#include "persistence/PrefNumber.h"
#include "persistence/PrefString.h"
#include "remoteconfig/ProviderType.h"

class ServerProvider;

// A value that a remote configuration provider may override. Per provider (in the order of
// ServerConfigs::providers()) it keeps a cached value under "cache_" + provider name + "_" +
// key and a ready flag under "cacheR_" + provider name + "_" + key; both are Local, read on
// first use, outside the save registry, and written only when a provider delivers or
// forgets a value.
class ServerVar {
  public:
    std::string key;
    // The provider it accepts, or Any.
    ProviderType provider;
    std::vector<std::unique_ptr<PrefBool>> providerReady;

    virtual ~ServerVar() = default;
    ServerVar(const ServerVar&) = delete;
    ServerVar& operator=(const ServerVar&) = delete;

    bool Accepts(const ServerProvider& source) const;
    // Forgets what `source` delivered: the cache holds the default again, not ready.
    virtual void Reset(ProviderType source) = 0;

  protected:
    ServerVar(std::string key, ProviderType provider);
};

template <class T>
struct ServerPrefOf;
template <>
struct ServerPrefOf<int32_t> {
    using type = PrefInt;
};
template <>
struct ServerPrefOf<float> {
    using type = PrefFloat;
};
template <>
struct ServerPrefOf<bool> {
    using type = PrefBool;
};
template <>
struct ServerPrefOf<std::string> {
    using type = PrefString;
};

template <class T>
class ServerValue final : public ServerVar {
  public:
    using PrefType = typename ServerPrefOf<T>::type;

    T defaultContent;
    std::vector<std::unique_ptr<PrefType>> providerContent;

    // Creates the cache and ready values of every provider; a provider that can answer at
    // once (getFirst) fills them or resets them. Registration is ServerConfigs' part.
    ServerValue(std::string key, T defaultContent, ProviderType provider);

    // The cached value of the first enabled, accepted provider that is ready; else the default.
    T content();
    // Caches `value` as what `source` delivered and marks it ready, both written at once.
    void UpdateProvider(const T& value, ProviderType source);
    void Reset(ProviderType source) override;
};

using ServerInt = ServerValue<int32_t>;
using ServerFloat = ServerValue<float>;
using ServerBool = ServerValue<bool>;
using ServerString = ServerValue<std::string>;

extern template class ServerValue<int32_t>;
extern template class ServerValue<float>;
extern template class ServerValue<bool>;
extern template class ServerValue<std::string>;
