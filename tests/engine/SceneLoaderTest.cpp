/*
 * Writes small JSON scenes and templates into a temporary directory, loads them with a SceneLoader
 * and inspects the nodes that appear in the World. Component types are registered by name first,
 * since the files refer to them by that name. Good files are checked through node paths and
 * component fields, bad ones through the words the error must contain and through the absence of
 * leftover nodes. The asynchronous load is driven by world frames and must stay asleep until its
 * last node exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Button.h"
#include "engine/Fields.h"
#include "engine/Image.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "engine/World.h"

using namespace eng;

namespace {

// A component that cannot work without its target: the loader must refuse a scene that
// leaves it out, whatever else the component reads.
struct Aim : Component {
    // Typed as an Image, so a path to a node without one is refused too: the case that aims at
    // "/B" expects the word "lacks".
    Image* target = nullptr;
    float speed = 2;
    std::vector<Node*> stops;
    static FieldTable<Aim> Fields() {
        // Just the target is marked as required. A scene may leave out the other two, and the
        // members then keep their initial values.
        return {{"target", &Aim::target, Need::required}, {"speed", &Aim::speed}, {"stops", &Aim::stops}};
    }
};

struct SceneFiles : ::testing::Test {
    // The test's own name is part of the path, so tests of this fixture do not read or delete each
    // other's files. It is declared before the loader, which is built from it.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("tuppino_scenes_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    World world{Services{}};
    SceneLoader loader{world, dir.string(), nullptr};
    void SetUp() override {
        // An output stream does not create folders, so the templates folder must exist before the
        // first Write into it.
        std::filesystem::create_directories(dir / "templates");
        RegisterEngineComponents();
        RegisterComponent<Aim>("Aim");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Names are given without the extension, just as Load and the template references use them.
    // The stream is a temporary, so the file is flushed and closed before the next statement can
    // load it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".json")) << text; }
};

}  // namespace

TEST_F(SceneFiles, BuildsNodesComponentsReferencesAndTemplates) {
    Write("templates/badge", R"({"node": {"name": "Badge", "rect": {"size": [40, 40]},
        "components": [{"type": "Image", "color": "#F0524A"}]}})");
    // The target "." means the button's own node, from which the Image is taken because the field
    // asks for one. The number 3 given as the argument ends up as the text "3".
    Write("main", R"({"nodes": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "rect": {"anchor": [0.5, 0], "pos": [0, 200], "size": [400, 160]},
             "components": [{"type": "Image", "imageType": "sliced", "fillAmount": 0.5},
                            {"type": "Button", "handler": "GameControl.PlayButton", "arg": 3, "target": "."}],
             "children": [{"template": "templates/badge", "name": "Dot"}]}]}]})");
    std::string error;
    Scene* s = loader.Load("main", &error);
    ASSERT_TRUE(s) << error;
    Node* play = world.Find("/Canvas/Play");
    ASSERT_TRUE(play);
    auto* button = play->Get<Button>();
    EXPECT_EQ(button->handler, "GameControl.PlayButton");
    EXPECT_EQ(button->argument, "3");
    EXPECT_EQ(button->target, play->Get<Image>());
    EXPECT_FLOAT_EQ(play->Get<Image>()->fillAmount, 0.5f);
    EXPECT_TRUE(button->IsActiveAndEnabled());
    ASSERT_TRUE(world.Find("/Canvas/Play/Dot"));
    // The use of the template replaced its name with "Dot", while the color still comes from the
    // template file.
    EXPECT_EQ(world.Find("/Canvas/Play/Dot")->Get<Image>()->color, Color::FromHex("#F0524A"));

    Node* again = loader.Instantiate("templates/badge", play);
    ASSERT_TRUE(again);
    // No name is given here, so the template's own stays. The new node joins "Dot" under the
    // button, which makes two children.
    EXPECT_EQ(again->name(), "Badge");
    EXPECT_EQ(play->ChildCount(), 2u);
}

TEST_F(SceneFiles, TemplateParametersFillInDefaultsAndPerUseValues) {
    // A parameter can be a whole value, as for the color, or a part of a longer string, as in the
    // text and in the child's name.
    Write("templates/tinted", R"({"params": {"tint": "#F0524A", "label": "zero"},
        "node": {"name": "Tag", "components": [{"type": "Image", "color": "${tint}"}],
                 "children": [{"name": "${label}-text", "components": [{"type": "Text", "text": "say ${label}"}]}]}})");
    // The first use gives no parameters and gets "zero", the second overrides both and gets
    // "three". As the child's name is built from the label, the paths looked up below differ as
    // well.
    Write("main", R"({"nodes": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"template": "templates/tinted", "name": "Plain"},
        {"template": "templates/tinted", "name": "Blue", "params": {"tint": "#4AA3F0", "label": "three"}}]}]})");
    std::string error;
    ASSERT_TRUE(loader.Load("main", &error)) << error;
    EXPECT_EQ(world.Find("/Canvas/Plain")->Get<Image>()->color, Color::FromHex("#F0524A"));
    EXPECT_EQ(world.Find("/Canvas/Plain/zero-text")->Get<Text>()->text, "say zero");
    EXPECT_EQ(world.Find("/Canvas/Blue")->Get<Image>()->color, Color::FromHex("#4AA3F0"));
    ASSERT_TRUE(world.Find("/Canvas/Blue/three-text"));
    EXPECT_EQ(world.Find("/Canvas/Blue/three-text")->Get<Text>()->text, "say three");
    // Instantiated on its own, a template takes its defaults.
    Node* alone = loader.Instantiate("templates/tinted", world.Find("/Canvas"));
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->Get<Image>()->color, Color::FromHex("#F0524A"));
}

TEST_F(SceneFiles, BadFilesNameFileNodeAndKey) {
    // Declares tint alone, so the case that passes shade must be refused by name.
    Write("templates/tinted", R"({"params": {"tint": "#F0524A"}, "node": {"name": "Tag"}})");
    // One template contains itself and two contain each other. The error has to spell out the
    // whole chain, back to the template that closes the circle.
    Write("templates/loop", R"({"node": {"name": "L", "children": [{"template": "templates/loop"}]}})");
    Write("templates/ping", R"({"node": {"name": "P", "children": [{"template": "templates/pong"}]}})");
    Write("templates/pong", R"({"node": {"name": "Q", "children": [{"template": "templates/ping"}]}})");
    // Each case pairs a broken file with fragments that must all occur in its error. In the
    // trailing comma case the comma of the second line is character 15, so the brace that cannot
    // follow it is reported at column 16. The last case nests 200000 arrays, and the parser has to
    // stop at a depth limit with an error instead of using up the stack.
    struct Case {
        std::string json;
        std::vector<std::string> mentions;
    } cases[] = {
        {R"({"nodes": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Image", "fillAmount": "half"}]}]}]})",
         {"bad.json", "/A/B", "Image", "fillAmount"}},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Sparkles"}]}]})", {"bad.json", "/A", "type", "Sparkles"}},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Button", "target": "Missing"}]}]})",
         {"bad.json", "/A", "target", "Missing"}},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Text", "align": "sideways"}]}]})",
         {"bad.json", "/A", "align", "sideways"}},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Image", "color": "#12"}]}]})", {"/A", "color"}},
        {R"({"nodes": [{"components": []}]})", {"bad.json", "name", "missing"}},
        // A misspelled field is not quietly ignored.
        {R"({"nodes": [{"name": "A", "components": [{"type": "Image", "fillAmmount": 0.5}]}]})",
         {"bad.json", "/A", "Image", "fillAmmount", "unknown"}},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Aim", "speed": 3}]}]})",
         {"bad.json", "/A", "Aim", "target", "missing"}},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Aim", "target": "/B"}]}, {"name": "B"}]})",
         {"bad.json", "/A", "target", "lacks"}},
        {R"({"nodes": [{"name": "A", "children": [{"template": "templates/tinted", "params": {"shade": "#FFF"}}]}]})",
         {"templates/tinted", "params", "shade"}},
        {R"({"nodes": )", {"bad.json", "JSON"}},
        {"{\"nodes\": [\n  {\"name\": \"A\",}\n]}", {"bad.json", "line 2, column 16", "JSON"}},
        {R"({"nodes": [{"name": "A", "children": [{"template": "templates/loop"}]}]})",
         {"templates/loop > templates/loop", "cycle"}},
        {R"({"nodes": [{"name": "A", "children": [{"template": "templates/ping"}]}]})",
         {"templates/ping > templates/pong > templates/ping", "cycle"}},
        {"{\"nodes\": " + std::string(200000, '[') + std::string(200000, ']') + "}",
         {"bad.json", "line 1", "nested deeper"}},
    };
    for (const Case& c : cases) {
        Write("bad", c.json);
        SceneLoader fresh(world, dir.string(), nullptr);  // no cached copy of the previous case
        std::string error;
        EXPECT_EQ(fresh.Load("bad", &error), nullptr) << c.json;
        for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error << " lacks " << m;
        // A frame runs before the lookup, so nodes whose removal waits for the end of a frame are
        // gone by then.
        world.Frame(0.016f);
        EXPECT_EQ(world.Find("/A"), nullptr) << "a failed load leaves nothing behind";
    }
}

TEST_F(SceneFiles, AsyncLoadReportsProgressAndWakesTheSceneInOnePiece) {
    std::string nodes;
    // A comma goes before each node but the first, because JSON allows none after the last.
    for (int i = 0; i < 10; ++i)
        nodes += std::string(i ? "," : "") + R"({"name": "N)" + std::to_string(i) + R"(", "components": [{"type": "Camera", "main": false}]})";
    Write("big", R"({"nodes": [)" + nodes + "]}");
    // The second argument is the number of nodes built at a time. The first 3 of the 10 are made
    // within this call, so three frames are left for the other 7.
    auto load = loader.LoadAsync("big", 3);
    std::vector<float> progress;
    while (!load->isDone) {
        world.Frame(0.016f);
        progress.push_back(load->progress);
        // Nothing of the scene runs before the whole of it exists.
        if (!load->isDone) {
            // The first node can be found long before the load is done, but its component must not
            // be live while later nodes are still to come.
            if (Node* n = world.Find("/N0")) {
                EXPECT_FALSE(n->components()[0]->IsActiveAndEnabled());
            }
        }
    }
    EXPECT_TRUE(load->error.empty());
    EXPECT_EQ(progress.back(), 1.f);
    EXPECT_EQ(progress.size(), 3u) << "3 nodes at once, then 3, 3 and 1 in the next frames";
    // Progress may stand still between two frames but must not go back.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_TRUE(world.Find("/N9")->components()[0]->IsActiveAndEnabled());
}
