/*
 * Runs the client figures of a restaurant scene: it brings one to the counter, passes the round's
 * patience warnings to it and sends it off again. ShowRandomClient stores its choice in
 * actualClient, and the later calls find the figure through Current. That index is left alone when
 * the clients hide. The static instance points to the scene that woke last, and the state report
 * reads through it.
 */
#include "round/ScenarioContoller.h"

#include "audio/SoundEvents.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/StateReport.h"
#include "engine/World.h"
#include "persistence/GeneralStats.h"
#include "persistence/PrefArray.h"
#include "persistence/PrefNumber.h"
#include "round/ClientController.h"
#include "audio/TazzoAudio.h"

eng::FieldTable<ScenarioContoller> ScenarioContoller::Fields() {
    return {{"burguerIngredientTemplates", &ScenarioContoller::burguerIngredientTemplates},
            {"extraSprites", &ScenarioContoller::extraSprites},
            {"creamSprite", &ScenarioContoller::creamSprite},
            {"clients", &ScenarioContoller::clients},
            {"clientInitialPos", &ScenarioContoller::clientInitialPos},
            {"clientEndPos", &ScenarioContoller::clientEndPos},
            {"bandeja", &ScenarioContoller::bandeja},
            {"bandejaEndPos", &ScenarioContoller::bandejaEndPos},
            {"experienceIcon", &ScenarioContoller::experienceIcon}};
}

void ScenarioContoller::Awake() {
    // The newest restaurant scene takes over; the one it replaces is destroyed after it wakes.
    instance = this;
    if (bandeja) bandejaHomeX = bandeja->localPosition.x;
    // The callback looks up instance when it runs and holds no pointer to this scene, so after a
    // scene change it describes the new one.
    eng::StateReport::Register("clients", [] { return instance ? instance->Describe() : nlohmann::json(); });
}

nlohmann::json ScenarioContoller::Describe() const {
    nlohmann::json figures = nlohmann::json::array();
    for (const ClientController* c : clients)
        if (c)
            figures.push_back({{"state", int(c->state)}, {"visible", c->visible}, {"actualT", c->actualT}});
    return {{"actualClient", actualClient}, {"clients", figures}};
}

void ScenarioContoller::OnDestroy() {
    // A replaced scene is destroyed after its successor has woken; without this test it would
    // clear the successor's instance and report section.
    if (instance != this) return;
    instance = nullptr;
    eng::StateReport::Unregister("clients");
}

// Reads the end nodes' world positions anew on each call; a missing node leaves that end at the
// client's own value.
void ScenarioContoller::GiveWalkEnds(ClientController& client) const {
    eng::Vec2 from = clientInitialPos ? clientInitialPos->Position().xy() : client.initialPos;
    eng::Vec2 to = clientEndPos ? clientEndPos->Position().xy() : client.endPos;
    client.SetEndAndInitial(from, to);
}

ClientController* ScenarioContoller::Current() const {
    if (actualClient < 0 || actualClient >= int32_t(clients.size())) return nullptr;
    return clients[size_t(actualClient)];
}

int32_t ScenarioContoller::PickClient(eng::Random& random, int32_t count) {
    // Any chef but the one cooking, with equal chances.
    int32_t k = random.Range(0, count - 1);
    const int32_t restaurant = GeneralStats::actualScenario->content();
    const int32_t cooking = (*GeneralStats::chefsEquipped)[size_t(restaurant)].content();
    // Skips over the cook: with chef 1 cooking, a draw of 0 stays 0, 1 becomes 2 and 2 becomes 3.
    if (k >= cooking) k += 1;
    return k;
}

int32_t ScenarioContoller::ShowRandomClient() {
    const int32_t count = int32_t(clients.size());
    eng::Random* random = GetWorld().services().random;
    // With a single client, or without a random source, index 0 is taken and the cook is not
    // considered.
    const int32_t k = count > 1 && random ? PickClient(*random, count) : 0;
    for (int32_t i = 0; i < count; ++i) {
        ClientController* c = clients[size_t(i)];
        if (!c) continue;
        GiveWalkEnds(*c);
        if (i == k) {
            c->Show();
            c->StartNormal();
        } else {
            c->Hide();
        }
    }
    TazzoAudio::WEvent(SoundEvents::new_client, 0, 1, 1);
    actualClient = k;
    return k;
}

void ScenarioContoller::HideClients() {
    for (ClientController* c : clients) {
        if (!c) continue;
        GiveWalkEnds(*c);
        c->Hide();
    }
}

void ScenarioContoller::LessThan50() {
    TazzoAudio::WEvent(SoundEvents::tired_client, 0, 1, 1);
    if (ClientController* c = Current()) c->StartAngry();
}

void ScenarioContoller::LessThan25() {
    if (ClientController* c = Current()) c->StartVeryAngry();
}

void ScenarioContoller::EndClient() {
    // Current must be settled back to normal here because HideClients only hides the figures and
    // does not touch their mood.
    if (ClientController* c = Current()) c->ToNormal();
    HideClients();
}
