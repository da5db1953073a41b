#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace eng {
template <class C>
class FieldTable;
class Random;
class Node;
struct Sprite;
}  // namespace eng
class ClientController;

// A restaurant scene: its content templates and pictures, and its four clients (the
// restaurant's chefs in client form). The one being shown answers the round's client calls.
class ScenarioContoller : public eng::Component {
  public:
    static eng::FieldTable<ScenarioContoller> Fields();  // the scene fields
    static inline ScenarioContoller* instance = nullptr;

    std::vector<std::string> burguerIngredientTemplates;  // 9, by ingredient index
    std::vector<const eng::Sprite*> extraSprites;         // 3, by extra index
    const eng::Sprite* creamSprite = nullptr;
    std::vector<ClientController*> clients;  // in the order of the restaurant's chefs
    eng::Node *clientInitialPos = nullptr, *clientEndPos = nullptr;
    eng::Node* bandeja = nullptr;  // the serving tray
    // Where the tray leaves to with the counter (world x), and its local x when in.
    eng::Node* bandejaEndPos = nullptr;
    float bandejaHomeX = 0;
    const eng::Sprite* experienceIcon = nullptr;
    int32_t actualClient = -1;  // the client at the counter; kept after it leaves

    void Awake() override;
    void OnDestroy() override;

    // Calls one of the chefs who is not cooking to the counter; returns its index.
    int32_t ShowRandomClient();
    // Which of a restaurant's `count` chefs comes up as the client: never the cook.
    static int32_t PickClient(eng::Random& random, int32_t count);
    void HideClients();
    void LessThan50();
    void LessThan25();
    void EndClient();
    // The harness's "clients" section: who is at the counter, each figure's mood and walk.
    nlohmann::json Describe() const;

  private:
    void GiveWalkEnds(ClientController& client) const;
    ClientController* Current() const;
};
