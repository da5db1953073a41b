// The restaurant's clients: who is called, the walk, the moods and the paws.
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "../game/ChefArt.h"
#include "RoundFixture.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/StateReport.h"
#include "game/shared/AnimationsController.h"
#include "game/shared/ChefController.h"
#include "persistence/PrefArray.h"
#include "round/ClientController.h"
#include "round/ScenarioContoller.h"

namespace {

// Builds restaurant 0 in code, with four chefs acting as its clients, and runs it frame by frame
// at 60 frames a second. Some tests let the round call and serve a client; others drive one
// ClientController directly to look at its walk or its paws alone. Results are read from the
// client's state and timer, its node position, and the sprite and sorting layer of its parts. The
// last two tests load restaurants from scene files instead and check that the same wiring comes
// out of the data.
class Clients : public RoundFixture {
  protected:
    void SetUp() override {
        RoundFixture::SetUp();
        art.Load(*world);
        hands = &world->CreateNode("Animations").Add<AnimationsController>();
        // A straight curve returns its input, so the height of the paws can be worked out by hand
        // as 0.5 times the clock.
        hands->angryHands = eng::AnimationCurve::Linear(0, 0, 1, 1);
        hands->angryHandsScaler = 0.5f;
        hands->angryHandsTimeScaler = 1;
        hands->veryAngryHandsTimeScaler = 3;

        // A restaurant 0 with its four chefs as clients, built as a scene file would be.
        eng::Node& root = world->CreateNode("Scenario");
        eng::Node& from = world->CreateNode("ClientInitialPos", &root);
        from.localPosition = {-4, 1, 0};
        eng::Node& to = world->CreateNode("ClientEndPos", &root);
        to.localPosition = {0, 1, 0};
        std::vector<ChefController*> chefs;
        for (int32_t i = 0; i < 4; ++i) chefs.push_back(ChefController::Instantiate(*art.loader, 0, &root));
        // The components are added and wired inside the build, and WakeUp comes last, so the
        // clients have their chef and figure and the restaurant its two end points by then.
        world->BeginBuild();
        scenario = &root.Add<ScenarioContoller>();
        scenario->clientInitialPos = &from;
        scenario->clientEndPos = &to;
        for (int32_t i = 0; i < 4; ++i) {
            // The client component sits on the chef's own node, so walking moves the whole chef
            // and Part finds the chef's pictures by path.
            auto& c = chefs[size_t(i)]->GetNode().Add<ClientController>();
            c.character = chefs[size_t(i)];
            c.figure = i;
            scenario->clients.push_back(&c);
        }
        world->EndBuild();
        world->WakeUp(root);
        GeneralStats::ordersCompleted->SetValue(10, false);  // no lessons
    }
    void TearDown() override {
        // The nodes go before the loader that created them, and both go before the base fixture is
        // taken down.
        world.reset();
        art.loader.reset();
        RoundFixture::TearDown();
    }

    ClientController& Client(int32_t i) { return *scenario->clients[size_t(i)]; }
    // This follows actualClient at the moment of the call, so tests keep the returned reference
    // when they want to stay with one client.
    ClientController& AtCounter() { return Client(scenario->actualClient); }
    // The path must name an existing node with a sprite renderer; the result is not checked for
    // null.
    static eng::SpriteRenderer& Part(ClientController& c, const char* path) {
        return *c.GetNode().Find(path)->Get<eng::SpriteRenderer>();
    }
    const eng::Sprite* Common(const std::string& part) { return art.Sprite("chefs/common/" + part); }
    void Frame() { world->Frame(1 / 60.f); }
    void Run(float seconds) {
        // Rounding keeps a product that lands just below a whole number from losing a frame: 0.35
        // s must give 21 frames, not 20.
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i) Frame();
    }

    ChefArt art;
    AnimationsController* hands = nullptr;
    ScenarioContoller* scenario = nullptr;
};

TEST_F(Clients, TheCookIsNeverTheClient) {
    for (int32_t cook = 0; cook < 4; ++cook) {
        SCOPED_TRACE(cook);
        (*GeneralStats::chefsEquipped)[0].SetValue(cook, false);
        std::set<int32_t> called;
        // 200 draws are plenty for each of the three other chefs to turn up, so the exact set can
        // be compared below.
        for (int n = 0; n < 200; ++n) {
            const int32_t k = scenario->ShowRandomClient();
            called.insert(k);
            EXPECT_EQ(scenario->actualClient, k);
            // Calling a client must also send the previous one away, so exactly one of the four is
            // visible after each draw.
            for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(Client(i).visible, i == k);
        }
        std::set<int32_t> others{0, 1, 2, 3};
        others.erase(cook);
        EXPECT_EQ(called, others);
    }
    // The round calls the restaurant for each new order.
    cooking->StartGame();
    EXPECT_EQ(cooking->lastClient, scenario->actualClient);
    // The loop above left chef 3 as the cook, so 3 is the one client the round may not call.
    EXPECT_NE(scenario->actualClient, 3);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "new_client"), sounds.end());
    // Without a restaurant scene to ask, the round still never calls the cook.
    world->Destroy(scenario->GetNode());
    // A frame passes after the destruction before the round is asked for clients again.
    world->Frame(1 / 60.f);
    (*GeneralStats::chefsEquipped)[0].SetValue(1, false);
    std::set<int32_t> picked;
    for (int n = 0; n < 60; ++n) {
        cooking->CreatePedido();
        picked.insert(cooking->lastClient);
    }
    // The cook was changed to chef 1 after the restaurant went, so the round must read the current
    // choice and not the earlier 3.
    EXPECT_EQ(picked, (std::set<int32_t>{0, 2, 3}));
}

TEST_F(Clients, MoodsFollowThePatienceAndCalmDownWhenTheOrderEnds) {
    cooking->StartGame();
    ClientController& c = AtCounter();
    // The client and the order are both kept from the start, so the checks after ServeAll still
    // concern these two whatever the round does next.
    auto order = cooking->actualOrder;
    auto patience = [&] { return order->leftClientTime / order->totalClientTime; };
    EXPECT_EQ(c.state, ClientState::Normal);
    while (patience() > 0.41f) Frame();
    // The loop stops at the first frame at or below 0.41. The state is still normal there as long
    // as one frame costs less than 0.01 of the patience.
    EXPECT_EQ(c.state, ClientState::Normal);
    while (patience() > 0.4f) Frame();
    EXPECT_EQ(c.state, ClientState::Angry);
    EXPECT_EQ(Part(c, "Mouth").sprite, Common("mouth_angry"));
    EXPECT_TRUE(Part(c, "Eyes").enabled());
    // The first stage changes the mouth but keeps the ordinary eyes; the burning ones belong to
    // the second stage.
    EXPECT_FALSE(Part(c, "FireEyes").enabled());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "tired_client"), sounds.end());
    const nlohmann::json report = eng::StateReport::Collect()["clients"];
    EXPECT_EQ(report["actualClient"], scenario->actualClient);
    // The report gives the state as a number, and 1 stands for the angry state checked above.
    EXPECT_EQ(report["clients"][size_t(scenario->actualClient)]["state"], 1);
    while (patience() > 0.26f) Frame();
    EXPECT_EQ(c.state, ClientState::Angry);
    while (patience() > 0.25f) Frame();
    EXPECT_EQ(c.state, ClientState::VeryAngry);
    EXPECT_FALSE(Part(c, "Eyes").enabled());
    EXPECT_TRUE(Part(c, "FireEyes").enabled());
    EXPECT_TRUE(Part(c, "FireBrows").enabled());

    ServeAll();
    ASSERT_TRUE(order->finished);
    EXPECT_EQ(c.state, ClientState::ToNormal);
    // The client stops being visible at once, while the calming down goes on for a while longer.
    EXPECT_FALSE(c.visible);
    // The checks at 0.25 s and 0.35 s after serving bracket the moment when the calming ends.
    Run(0.25f);
    EXPECT_EQ(c.state, ClientState::ToNormal);
    Run(0.1f);
    EXPECT_EQ(c.state, ClientState::Normal);
    EXPECT_EQ(Part(c, "Mouth").sprite, Common("mouth_normal"));
    EXPECT_TRUE(Part(c, "Eyes").enabled());
    EXPECT_FALSE(Part(c, "FireEyes").enabled());
    // The comparison is exact: the arms must return to their stored rest position and not merely
    // stop close to it.
    EXPECT_EQ(c.character->arms[0]->localPosition.y, c.armPos0.y);
    EXPECT_EQ(c.character->arms[1]->localPosition.y, c.armPos1.y);
}

TEST_F(Clients, AQuickOrderNeverLooksAngry) {
    cooking->StartGame();
    ClientController& c = AtCounter();
    Run(1);
    ServeAll();
    ASSERT_TRUE(cooking->actualOrder->finished);
    // The list starts with the state right after serving and grows only on a change, so a brief
    // angry state between two others would appear in it.
    std::vector<ClientState> seen{c.state};
    // 40 frames are about 0.67 s, well past the 0.35 s within which a client has calmed down.
    for (int i = 0; i < 40; ++i) {
        Frame();
        if (c.state != seen.back()) seen.push_back(c.state);
        EXPECT_NE(Part(c, "Mouth").sprite, Common("mouth_angry"));
    }
    EXPECT_EQ(seen, (std::vector<ClientState>{ClientState::ToNormal, ClientState::Normal}));
}

TEST_F(Clients, TheArrivalOvershootsAndPutsThePawsOnTheCounter) {
    ClientController& c = Client(1);
    // On this walk 0 stands for the start at x -4 and 1 for the counter at x 0; values above 1 lie
    // past the counter.
    c.SetEndAndInitial({-4, 1}, {0, 1});
    c.SetPosition(0);
    auto& body = Part(c, "Body");
    auto& arm = Part(c, "Arm0");
    ASSERT_EQ(arm.sortingLayer, c.clientLayer);
    c.Show();
    Run(0.3f);
    EXPECT_FLOAT_EQ(c.actualT, 0) << "the walk in waits 0.3 s";
    float furthest = 0;
    while (c.actualT < 1.05f && furthest < 2) {
        Frame();
        furthest = std::max(furthest, c.actualT);
        // The frame that crosses 1.05 may already have switched the layer, so the old layer is
        // only required up to that value.
        if (c.actualT <= 1.05f) {
            EXPECT_EQ(arm.sortingLayer, c.clientLayer);
        }
    }
    EXPECT_GT(c.actualT, 1.05f);
    EXPECT_GT(c.GetNode().Position().x, 0) << "past the counter";
    EXPECT_EQ(arm.sortingLayer, c.counterArmsLayer);
    EXPECT_EQ(Part(c, "Arm1").sortingLayer, c.counterArmsLayer);
    // Only the arms change layer; the body stays with the clients, so the paws can be drawn over
    // the counter while the rest stays behind.
    EXPECT_EQ(body.sortingLayer, c.clientLayer);
    Run(0.5f);
    EXPECT_FLOAT_EQ(c.actualT, 1);
    EXPECT_FLOAT_EQ(c.GetNode().Position().x, 0);

    // Walking out steps forward first, then the paws leave the counter.
    c.Hide();
    Run(0.5f);
    EXPECT_FLOAT_EQ(c.actualT, 0);
    EXPECT_FLOAT_EQ(c.GetNode().Position().x, -4);
    EXPECT_EQ(arm.sortingLayer, c.clientLayer);
    // Hiding a hidden client does nothing.
    c.GetNode().localPosition.x = -7;
    c.Hide();
    Run(0.5f);
    EXPECT_FLOAT_EQ(c.GetNode().localPosition.x, -7);
}

TEST_F(Clients, AngryPawsShakeOnTheHandsCurve) {
    ClientController& c = Client(2);
    eng::Node& arm = *c.character->arms[0];
    // The mood is set by hand with no order running, so patience plays no part in the timing.
    c.StartAngry();
    Run(0.5f);
    EXPECT_NEAR(c.timer, 0.5f, 1e-3f);
    // The pose of a frame uses the clock before that frame's step.
    const float lift = arm.localPosition.y - c.armPos0.y;
    // The last pose used a clock of 0.5 - 0.0167 = 0.4833, and half of that is a lift of about
    // 0.2417.
    EXPECT_NEAR(lift, 0.5f * (0.5f - 1 / 60.f), 1e-3f);
    c.StartVeryAngry();
    Run(0.1f);
    // 0.1 s at three times the speed adds 0.3 to the 0.5 already there. A clock reset by the
    // change of mood would read 0.3.
    EXPECT_NEAR(c.timer, 0.8f, 1e-3f) << "very angry keeps the clock and runs it three times as fast";
    c.ToNormal();
    Run(0.35f);
    EXPECT_EQ(c.state, ClientState::Normal);
    EXPECT_FLOAT_EQ(arm.localPosition.y, c.armPos0.y);
}

TEST_F(Clients, TheHKeyMakesEveryClientVeryAngry) {
    eng::InputEvent h;
    h.type = eng::InputEvent::Type::Key;
    h.key = "h";
    // The event is only queued here; the next frame delivers it.
    world->PushInput(h);
    Frame();
    // No client has been called in this test, so the key must reach those away from the counter as
    // well.
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Client(i).state, ClientState::VeryAngry) << i;
        EXPECT_TRUE(Part(Client(i), "FireEyes").enabled());
    }
}

TEST_F(Clients, EachFigureWearsItsChefAndIsDrawnAsAClient) {
    for (int32_t i = 0; i < 4; ++i) {
        ClientController& c = Client(i);
        EXPECT_EQ(Part(c, "Head").sprite, art.Sprite(ChefController::PartName(i, "head")));
        EXPECT_EQ(Part(c, "Head").sortingLayer, "Clients");
        // The padlock, the notification and the flame are part of the chef template but must not
        // show on a client. The flame is checked by its node's activity, the other two by their
        // renderers.
        EXPECT_FALSE(Part(c, "Padlock").enabled());
        EXPECT_FALSE(Part(c, "Notification").enabled());
        EXPECT_FALSE(c.GetNode().Find("Flame")->activeSelf());
    }
}

// A restaurant written as scene data: clients are chef templates with a ClientController.
TEST_F(Clients, ARestaurantFileWiresItsClients) {
    namespace fs = std::filesystem;
    // The process number in the name keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("tuppino-clients-" + std::to_string(::getpid()));
    fs::create_directories(folder / "templates");
    // The restaurant's children refer to the chef template, and the loader below has this folder
    // as its root, so the template has to be copied in.
    fs::copy_file(std::string(TUPPINO_ASSET_DIR) + "/scenes/templates/chef.json",
                  folder / "templates/chef.json", fs::copy_options::overwrite_existing);
    nlohmann::json clients = nlohmann::json::array(), names = nlohmann::json::array();
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Client" + std::to_string(i);
        // The names tie the two lists together: the restaurant component refers to its clients,
        // and to the start and end points, by node name.
        names.push_back(name);
        clients.push_back({{"template", "templates/chef"},
                           {"name", name},
                           {"position", {-4, 1, 0}},
                           {"components", {{{"type", "ClientController"}, {"figure", 12 + i}}}}});
    }
    clients.push_back({{"name", "ClientStart"}, {"position", {-4, 1, 0}}});
    clients.push_back({{"name", "ClientEnd"}, {"position", {0, 1, 0}}});
    // In nlohmann::json a brace list made only of pairs that begin with a string becomes an
    // object, so the component lists need another pair of braces to be arrays.
    const nlohmann::json restaurant = {
        {"node",
         {{"name", "Restaurant3"},
          {"components",
           {{{"type", "ScenarioContoller"},
             {"clients", names},
             {"clientInitialPos", "ClientStart"},
             {"clientEndPos", "ClientEnd"},
             {"extraSprites", {"kitchen/3/extra_0", "kitchen/3/extra_1", "kitchen/3/extra_2"}},
             {"creamSprite", "kitchen/3/cream"},
             {"experienceIcon", "kitchen/3/experience_icon"}}}},
          {"children", clients}}}};
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the loader reads it.
    std::ofstream(folder / "templates/restaurant.json") << restaurant.dump();
    eng::SceneLoader loader(*world, folder.string(), &*art.atlas);
    std::string error;
    eng::Node* node = loader.Instantiate("templates/restaurant", nullptr, &error);
    // The folder is removed before the first assertion, so a failed load leaves nothing behind.
    fs::remove_all(folder);
    ASSERT_NE(node, nullptr) << error;

    ScenarioContoller* r = node->Get<ScenarioContoller>();
    // The restaurant from SetUp still exists here, so this shows that a later one takes over the
    // instance.
    ASSERT_EQ(ScenarioContoller::instance, r) << "the newest restaurant answers the round";
    ASSERT_EQ(r->clients.size(), 4u);
    EXPECT_EQ(r->extraSprites.size(), 3u);
    for (int32_t i = 0; i < 4; ++i) {
        ClientController& c = *r->clients[size_t(i)];
        ASSERT_NE(c.character, nullptr) << "the figure's own chef";
        // Each restaurant has four figures in a row, so 12 to 15 all belong to restaurant 3: both
        // 12 / 4 and 15 / 4 give 3 in whole numbers.
        EXPECT_EQ(c.character->index, 3);
        EXPECT_EQ(Part(c, "Head").sprite, art.Sprite(ChefController::PartName(12 + i, "head")));
    }
    (*GeneralStats::chefsEquipped)[0].SetValue(0, false);
    const int32_t k = r->ShowRandomClient();
    Run(1);
    // One second covers the 0.3 s wait and the walk with its overshoot, so the client stands
    // exactly at the end point.
    EXPECT_FLOAT_EQ(r->clients[size_t(k)]->GetNode().Position().x, 0);
}

}  // namespace

// Every shipped restaurant brings its own four chefs as clients and its own counter and tray.
TEST_F(Clients, EveryRestaurantSceneBringsItsOwnChefsCounterAndTray) {
    eng::Node& canvas = world->CreateNode("Canvas");
    world->BeginBuild();
    canvas.Add<eng::Canvas>();
    world->CreateNode("SafeArea", &canvas).EnsureRect();
    world->EndBuild();
    world->WakeUp(canvas);
    // Figures are numbered through all ten restaurants as 4 * r + i, from 0 for the first chef of
    // restaurant 0 to 39 for the last of restaurant 9.
    for (int32_t r = 0; r < 10; ++r) {
        SCOPED_TRACE("restaurant " + std::to_string(r));
        std::string error;
        eng::Node* node = art.loader->Instantiate("templates/scenario_" + std::to_string(r), nullptr, &error);
        ASSERT_NE(node, nullptr) << error;
        ScenarioContoller* s = node->Get<ScenarioContoller>();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->clients.size(), 4u);
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(Part(*s->clients[size_t(i)], "Head").sprite,
                      art.Sprite(ChefController::PartName(4 * r + i, "head")));
        const std::string kitchen = "kitchen/" + std::to_string(r) + "/";
        EXPECT_EQ(node->Find("Counter")->Get<eng::SpriteRenderer>()->sprite, art.Sprite(kitchen + "counter"));
        ASSERT_NE(s->bandeja, nullptr);
        EXPECT_EQ(s->bandeja->Get<eng::SpriteRenderer>()->sprite, art.Sprite(kitchen + "bandeja"));
        EXPECT_EQ(s->creamSprite, art.Sprite(kitchen + "cream"));
        // Each restaurant is destroyed, and a frame run, before the next one loads, so the shipped
        // scenes do not pile up in the world.
        world->Destroy(*node);
        world->Frame(1 / 60.f);
    }
}
