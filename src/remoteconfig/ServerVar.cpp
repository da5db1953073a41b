/*
 * Keeps provider-delivered values in cache prefs, so an answer can be served without asking the
 * provider again. Construction makes one cache and one ready flag per provider, in list order, and
 * that order lets the other methods address them by slot. UpdateProvider and Reset write a slot;
 * content() walks the slots and takes the first usable one. Kind hides the differences between the
 * four value types, so the class template is written once.
 */
#include "remoteconfig/ServerVar.h"

#include "remoteconfig/ServerConfigs.h"
#include "remoteconfig/ServerProvider.h"

namespace {

using MergeType = Pref::MergeType;

// How each kind reads a provider and its cache pref.
template <class T>
struct Kind;

// The primary template has no body, so a value type without its own specialisation fails to
// compile.
template <>
struct Kind<int32_t> {
    static int32_t Ask(const ServerProvider& p, const std::string& key, int32_t d) {
        return p.GetInt(key, d);
    }
    static std::unique_ptr<PrefInt> Cache(const std::string& name, int32_t d) {
        return std::make_unique<PrefInt>(name, MergeType::Local, d, false);
    }
    static int32_t Read(PrefInt& cache, int32_t) { return cache.content(); }
};

template <>
struct Kind<float> {
    static float Ask(const ServerProvider& p, const std::string& key, float d) { return p.GetFloat(key, d); }
    static std::unique_ptr<PrefFloat> Cache(const std::string& name, float d) {
        return std::make_unique<PrefFloat>(name, MergeType::Local, d, false);
    }
    static float Read(PrefFloat& cache, float) { return cache.content(); }
};

template <>
struct Kind<bool> {
    static bool Ask(const ServerProvider& p, const std::string& key, bool d) { return p.GetBool(key, d); }
    static std::unique_ptr<PrefBool> Cache(const std::string& name, bool d) {
        return std::make_unique<PrefBool>(name, MergeType::Local, d, false);
    }
    static bool Read(PrefBool& cache, bool) { return cache.content(); }
};

template <>
struct Kind<std::string> {
    static std::string Ask(const ServerProvider& p, const std::string& key, const std::string& d) {
        return p.GetString(key, d);
    }
    static std::unique_ptr<PrefString> Cache(const std::string& name, const std::string& d) {
        return std::make_unique<PrefString>(name, MergeType::Local, d, false);
    }
    // A cache never holds null; a stored null reads as the default.
    static std::string Read(PrefString& cache, const std::string& d) { return cache.content().value_or(d); }
};

}  // namespace

ServerVar::ServerVar(std::string key_, ProviderType provider_) : key(std::move(key_)), provider(provider_) {}

// Any accepts whatever source is given; otherwise the provider types must match.
bool ServerVar::Accepts(const ServerProvider& source) const {
    return provider == ProviderType::Any || provider == source.provider;
}

template <class T>
ServerValue<T>::ServerValue(std::string key_, T default_, ProviderType provider_)
    : ServerVar(std::move(key_), provider_), defaultContent(std::move(default_)) {
    for (auto& source : ServerConfigs::providers()) {
        const std::string name = source->Name() + "_" + key;
        // Both entries are added before the test below can skip the provider. Otherwise later
        // providers would sit at the wrong slot. For a provider named "P" and a key "k" the names
        // are "cache_P_k" and "cacheR_P_k".
        providerContent.push_back(Kind<T>::Cache("cache_" + name, defaultContent));
        providerReady.push_back(std::make_unique<PrefBool>("cacheR_" + name, MergeType::Local, false, false));
        if (!Accepts(*source) || !source->getFirst) continue;
        if (source->HasValue(key))
            UpdateProvider(Kind<T>::Ask(*source, key, defaultContent), source->provider);
        else
            Reset(source->provider);
    }
}

template <class T>
T ServerValue<T>::content() {
    auto& sources = ServerConfigs::providers();
    // The second bound covers a provider list longer than the slots made at construction.
    for (size_t i = 0; i < sources.size() && i < providerReady.size(); ++i)
        if (sources[i]->Enabled() && Accepts(*sources[i]) && providerReady[i]->content())
            return Kind<T>::Read(*providerContent[i], defaultContent);
    return defaultContent;
}

template <class T>
void ServerValue<T>::UpdateProvider(const T& value, ProviderType source) {
    // at() throws if the slot lies outside the entries created so far. The constructor relies on
    // this provider's pair having been added just before it calls here.
    const size_t slot = ServerConfigs::Slot(source);
    providerContent.at(slot)->SetValue(value, false);
    providerReady.at(slot)->SetValue(true, false);
}

template <class T>
void ServerValue<T>::Reset(ProviderType source) {
    const size_t slot = ServerConfigs::Slot(source);
    providerContent.at(slot)->SetValue(defaultContent, false);
    providerReady.at(slot)->SetValue(false, false);
}

// The header declares these four as extern, so their code is generated here. A new value type
// needs a Kind, a ServerPrefOf, and a line in both places.
template class ServerValue<int32_t>;
template class ServerValue<float>;
template class ServerValue<bool>;
template class ServerValue<std::string>;
