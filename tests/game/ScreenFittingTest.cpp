// Screen fitting on the headless renderer: camera aspect, camera size and canvas scaling at
// the phone and tablet shapes, a window resized while the game runs, and the safe area.
#include <gtest/gtest.h>

#include <memory>

#include "../platform/SdlTestSupport.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/World.h"
#include "game/CameraController.h"
#include "game/CanvasFix.h"
#include "game/FlowReset.h"
#include "game/ScreenTopPin.h"
#include "engine/Placement.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

struct Screen {
    explicit Screen(eng::Vec2i size)
        : headless(size), platform(*headless.app, plat::SdlPlatformConfig{}), world(Services()) {}
    eng::Services Services() {
        eng::Services s;
        s.renderer = headless.renderer.get();
        s.platform = &platform;
        return s;
    }
    ~Screen() { ResetFlow(); }

    // A main camera with its controller, made as a scene makes them: fields first, then awake.
    CameraController& MainCamera() {
        world.BeginBuild();
        eng::Node& n = world.CreateNode("Main Camera");
        n.Add<eng::Camera>();
        auto& c = n.Add<CameraController>();
        c.main = true;
        c.forceCameraSize = true;
        world.EndBuild();
        world.WakeUp(n);
        return c;
    }
    CanvasFix& FittedCanvas(eng::Node** safe = nullptr) {
        world.BeginBuild();
        eng::Node& n = world.CreateNode("Canvas");
        auto& canvas = n.Add<eng::Canvas>();
        canvas.matchWidthOrHeight = 1;
        auto& fix = n.Add<CanvasFix>();
        eng::Node& content = world.CreateNode("Safe", &n);
        content.EnsureRect();
        fix.safeContent.push_back(&content);
        if (safe) *safe = &content;
        world.EndBuild();
        world.WakeUp(n);
        return fix;
    }

    sdltest::Headless headless;
    plat::SdlPlatform platform;
    eng::World world;
};

struct Shape {
    eng::Vec2i size;
    float aspect, heightMultiplier, cameraSize, canvasHeight;
};

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.size.x << "x" << s.size.y;
}

struct ScreenShapes : ::testing::TestWithParam<Shape> {};

}  // namespace

// 9:16, 9:19.5, 3:4, a phone taller than 19.5:9 (treated as 19.5:9: its canvas grows by the
// share of the screen a 19.5:9 picture would leave) and a landscape window.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Values(Shape{{540, 960}, 9.f / 16, 1, 5, 1920},
                                           Shape{{540, 1170}, 9.f / 19.5f, 1.21875f, 6, 2340},
                                           Shape{{720, 960}, 0.75f, 1, 5, 1920},
                                           Shape{{540, 1300}, 9.f / 19.5f, 1.21875f, 6, 2600},
                                           Shape{{960, 540}, 9.f / 19.5f, 1, 5, 1920}));

TEST_P(ScreenShapes, CameraAndCanvasFollowTheScreen) {
    const Shape& s = GetParam();
    Screen screen(s.size);
    CanvasFix& fix = screen.FittedCanvas();
    CameraController& c = screen.MainCamera();
    screen.world.Frame(1 / 60.f);

    EXPECT_NEAR(c.aspect(), s.aspect, 1e-4);
    EXPECT_NEAR(CameraController::heightMultiplier, s.heightMultiplier, 1e-4);
    EXPECT_NEAR(c.cam->orthographicSize, s.cameraSize, 1e-4);
    EXPECT_NEAR(fix.canvas->referenceResolution.x, 1080, 1e-3);
    EXPECT_NEAR(fix.canvas->referenceResolution.y, s.canvasHeight, 0.5);
    // After the frame of the change the camera draws on the whole screen again.
    screen.world.Frame(1 / 60.f);
    EXPECT_EQ(c.cam->viewport.w, 1);
    EXPECT_EQ(c.cam->viewport.h, 1);
}

// A world piece pinned to a line of the canvas's safe area sits on that line at every shape
// (the restaurant's counter under the in-game HUD's).
TEST_P(ScreenShapes, APinnedWorldPieceSitsOnItsCanvasLine) {
    Screen screen(GetParam().size);
    eng::Node* safe = nullptr;
    CanvasFix& fix = screen.FittedCanvas(&safe);
    CameraController& c = screen.MainCamera();
    screen.world.BeginBuild();
    eng::Node& counter = screen.world.CreateNode("Counter");
    counter.SetPosition({0.5f, 0, 0});
    auto& pin = counter.Add<ScreenTopPin>();
    pin.area = safe;
    pin.canvasY = 1104;
    pin.offset = -0.5f;
    screen.world.EndBuild();
    screen.world.WakeUp(counter);
    screen.world.Frame(1 / 60.f);
    screen.world.Frame(1 / 60.f);
    const eng::Vec2 at = c.cam->WorldToScreen(counter.Position().xy() - eng::Vec2{0, pin.offset});
    EXPECT_NEAR(at.y, eng::ScreenRectOfNode(*safe)->y + 1104 * fix.canvas->ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(counter.Position().x, 0.5f);
}

TEST(ScreenFitting, AWindowResizedWhilePlayingRefitsCameraAndCanvases) {
    Screen screen({540, 960});
    CanvasFix& fix = screen.FittedCanvas();
    CameraController& c = screen.MainCamera();
    screen.world.Frame(1 / 60.f);
    ASSERT_NEAR(c.cam->orthographicSize, 5, 1e-4);

    SDL_SetWindowSize(screen.headless.app->Window(), 540, 1170);
    ASSERT_EQ(screen.headless.renderer->OutputSize(), (eng::Vec2i{540, 1170}));
    screen.world.Frame(1 / 60.f);
    EXPECT_NEAR(c.aspect(), 9.f / 19.5f, 1e-4);
    EXPECT_NEAR(c.cam->orthographicSize, 6, 1e-4);
    EXPECT_NEAR(fix.canvas->referenceResolution.y, 2340, 0.5);

    // Back to 16:9: size 5 and the reference canvas again.
    SDL_SetWindowSize(screen.headless.app->Window(), 540, 960);
    screen.world.Frame(1 / 60.f);
    EXPECT_NEAR(c.cam->orthographicSize, 5, 1e-4);
    EXPECT_NEAR(fix.canvas->referenceResolution.y, 1920, 0.5);
}

TEST(ScreenFitting, TheSceneLoadedOverTheBootSceneTakesOverTheMainCamera) {
    // The scene loaded over the boot scene brings its own main camera: the boot camera goes
    // and its canvases are drawn by the new one.
    Screen screen({540, 960});
    CameraController& boot = screen.MainCamera();
    CanvasFix& fix = screen.FittedCanvas();
    ASSERT_EQ(fix.canvas->camera, boot.cam);
    CameraController& main = screen.MainCamera();
    screen.world.Frame(1 / 60.f);
    EXPECT_EQ(CameraController::instance, &main);
    EXPECT_EQ(eng::Camera::Main(), main.cam);
    EXPECT_EQ(fix.canvas->camera, main.cam);
    EXPECT_EQ(screen.world.Find("/Main Camera"), &main.GetNode());
}

TEST(ScreenFitting, SafeContentStaysBetweenTheNotchAndTheHomeBar) {
    Screen screen({540, 960});
    screen.platform.SetSafeInsets(96, 48);
    screen.MainCamera();
    eng::Node* safe = nullptr;
    screen.FittedCanvas(&safe);
    screen.world.Frame(1 / 60.f);
    EXPECT_TRUE(CameraController::hasSafeArea);
    // Anchors count from the bottom: the home bar's 48 px below, the notch's 96 px above.
    EXPECT_NEAR(safe->rect()->anchorMin.y, 48.f / 960, 1e-4);
    EXPECT_NEAR(safe->rect()->anchorMax.y, 1 - 96.f / 960, 1e-4);
    EXPECT_EQ(safe->rect()->anchorMin.x, 0);
    EXPECT_EQ(safe->rect()->anchorMax.x, 1);
}
