#pragma once
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "remoteconfig/ServerProvider.h"

// The studio host's configuration: one JSON object of typed values ({"chefMax_3": 450,
// "configMinutesStudio": 30}) read from the host's remote configuration path on the frame
// loop, with the studio reads' time limit, every "configMinutesStudio" minutes (half that
// after a failure). A value whose key is no known variable or whose type is not the
// variable's is logged once and skipped. Without a host it stays inert.
//
// Values are applied only while ServerConfigs::valuesHeld says no: a document that arrives
// during a round waits for the round to end, so that the round reads the values it started
// with.
class ServerProvider_Studio final : public ServerProvider {
  public:
    static constexpr float kTimeOut = 3.f;

    ServerProvider_Studio();
    ~ServerProvider_Studio() override;

    // Once a host is configured: makes the interval variable, makes a fetch due at once and
    // checks once a second whether the next one is due.
    void Initialize() override;
    // Starts a fetch when the interval has passed and none is out.
    void TryConnect() override;
    std::string Name() const override { return "studio"; }
    bool HasValue(const std::string& key) const override { return values_.contains(key); }
    int32_t GetInt(const std::string& key, int32_t fallback) const override;
    std::string GetString(const std::string& key, const std::string& fallback) const override;
    float GetFloat(const std::string& key, float fallback) const override;
    bool GetBool(const std::string& key, bool fallback) const override;

    // Checks a fetched document and stores what passes as this provider's values; keys the
    // document no longer names fall back to their defaults. Announced through
    // ServerConfigs::OnProcessed. Held while ServerConfigs::valuesHeld says so.
    void Receive(const nlohmann::json& document);

    bool fetching = false;
    // A document that arrived while values were held.
    bool HoldsDocument() const { return held_ != nullptr; }

  private:
    void Fetch();
    void Tick();
    void Apply(const nlohmann::json& document);
    // Stores `value` for `key` when it suits the variable; false (logged once) when not.
    bool Take(const std::string& key, const nlohmann::json& value);
    // Each skipped key is logged in the first document that holds it, not again.
    void LogOnce(const std::string& key, const std::string& line);

    std::unordered_map<std::string, nlohmann::json> values_;
    std::unique_ptr<nlohmann::json> held_;
    std::set<std::string> logged_;
    // Requests and the tick outlive nothing: they check this before touching the provider.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
