#pragma once
#include <cstdint>
#include <string>

#include "remoteconfig/ProviderType.h"

template <class T>
class ServerValue;
using ServerInt = ServerValue<int32_t>;

// A source of remote values. The base answers nothing: it has no value for any key and
// every getter gives the default.
class ServerProvider {
  public:
    enum class FetchStatus { Canceled, Faulted, Completed };

    // Game-clock seconds of the last fetch.
    double lastTime = 0;
    bool initialized = false;
    // The fetch interval in minutes, itself a remote value; null until initialised.
    ServerInt* minutesInterval = nullptr;
    static constexpr int32_t minutesIntervalOriginal = 60;
    ProviderType provider = ProviderType::None;
    // Values can be read at once when a variable is created.
    bool getFirst = false;

    virtual ~ServerProvider() = default;
    virtual void Initialize() {}
    virtual void TryConnect() {}
    virtual void Process() {}
    // Part of the stored names of the cached values ("cache_" + Name() + "_" + key).
    virtual std::string Name() const { return "void"; }
    virtual bool Enabled() const { return true; }
    virtual bool HasValue(const std::string&) const { return false; }
    virtual int32_t GetInt(const std::string&, int32_t fallback) const { return fallback; }
    virtual std::string GetString(const std::string&, const std::string& fallback) const { return fallback; }
    virtual float GetFloat(const std::string&, float fallback) const { return fallback; }
    virtual bool GetBool(const std::string&, bool fallback) const { return fallback; }

    // How the last fetch ended: "none" before any, then "completed", "error" or "canceled".
    std::string lastOutcome = "none";
    // Dates the outcome: a failed or cancelled fetch is retried after half the interval.
    void FetchComplete(FetchStatus status);

  protected:
    // The game clock in seconds, what lastTime counts in.
    static double Now();
    double IntervalSeconds() const;
    // True, marking now as the start of a fetch, once the interval has passed since the last.
    bool StartFetchIfDue();
};

// The provider built for Firebase Remote Config. It needs the studio service's Firebase
// dependencies, which this edition never has: it stays uninitialised, never fetches and has
// no value for any key, so variables read their cached values or their defaults.
class ServerProvider_Firebase final : public ServerProvider {
  public:
    ServerProvider_Firebase() { provider = ProviderType::Firebase; }

    // Once the dependencies are there: makes the interval variable and dates the last fetch
    // one interval back, so that a fetch is due at once.
    void Initialize() override;
    // Starts a fetch (marks its time) when the interval has passed since the last one.
    void TryConnect() override;
    std::string Name() const override { return "firebase"; }
};
