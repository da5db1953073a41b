// Desktop keys for the round's buttons go through the world's input like any key and press
// the button exactly as a tap would, only when a tap could.
#include "round/RoundShortcuts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace {

// Keys go in through the world's input queue and come out as arguments in `served`, which the
// tests compare; Hud holds the shortcuts and is the ancestor of every button.
class Shortcuts : public ::testing::Test {
  protected:
    void SetUp() override {
        world.CreateScene("round");
        eng::Handlers::Register("Test.Serve", [this](const std::string& arg) { served.push_back(arg); });
        eng::Node& canvas = world.CreateNode("Canvas");
        canvas.Add<eng::Canvas>();
        eng::Node& hud = world.CreateNode("Hud", &canvas);
        meat = &MakeButton("Meat", hud, "7");
        cheese = &MakeButton("Cheese", hud, "3");
        panel = &world.CreateNode("Panel", &hud);
        resume = &MakeButton("Resume", *panel, "resume");
        // Hidden from the start, so Resume cannot be pressed until a test shows the panel.
        panel->SetActive(false);
        keys = &hud.Add<RoundShortcuts>();
        // Keys and buttons pair up by position: "3" presses Meat, which serves "7", and "4"
        // presses Cheese, which serves "3", so a mix-up of key and argument shows. "p" is listed
        // twice, for Resume and then for Cheese.
        keys->keys = {"3", "4", "p", "p"};
        keys->buttons = {meat, cheese, resume, cheese};
        keys->modal = panel;
        world.Frame(1 / 60.f);
    }
    // The handler captures this fixture, so it must leave the static registry before the fixture
    // is destroyed.
    void TearDown() override { eng::Handlers::Unregister("Test.Serve"); }

    eng::Button& MakeButton(const char* name, eng::Node& parent, const char* arg) {
        eng::Node& n = world.CreateNode(name, &parent);
        n.EnsureRect().sizeDelta = {160, 172};
        auto& b = n.Add<eng::Button>();
        b.handler = "Test.Serve";
        b.argument = arg;
        return b;
    }
    void Key(const std::string& name) {
        world.PushInput({eng::InputEvent::Type::Key, 0, {}, name});
        world.Frame(1 / 60.f);
    }

    eng::World world{eng::Services{}};
    std::vector<std::string> served;
    eng::Button *meat = nullptr, *cheese = nullptr, *resume = nullptr;
    eng::Node* panel = nullptr;
    RoundShortcuts* keys = nullptr;
};

TEST_F(Shortcuts, AKeyPressesItsButtonsHandlerWithTheButtonsArgument) {
    Key("3");
    Key("4");
    Key("k");  // no button
    EXPECT_EQ(served, (std::vector<std::string>{"7", "3"}));
}

TEST_F(Shortcuts, OnlyAButtonATapCouldPressAnswersItsKey) {
    meat->interactable = false;
    Key("3");
    meat->interactable = true;
    meat->GetNode().SetActive(false);
    Key("3");
    EXPECT_TRUE(served.empty()) << "a locked or hidden button ignores its key";

    Key("p");
    EXPECT_EQ(served, (std::vector<std::string>{"3"}))
        << "the panel's button is hidden: the next listed takes the key";
    panel->SetActive(true);
    served.clear();
    // With the panel shown "p" reaches Resume, its first entry; "4" belongs to Cheese, outside the
    // panel, and adds nothing.
    Key("p");
    Key("4");
    EXPECT_EQ(served, (std::vector<std::string>{"resume"}))
        << "while the panel shows only its buttons answer";
}

TEST_F(Shortcuts, KeysStopWhenTheHudGoes) {
    keys->GetNode().SetActive(false);
    Key("4");
    EXPECT_TRUE(served.empty());
}

}  // namespace
