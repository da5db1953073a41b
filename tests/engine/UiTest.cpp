// The UI on the headless renderer: what the pointer hits, what lands on the screen, and how
// text lays out.
#include <gtest/gtest.h>

#include "../platform/SdlTestSupport.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/PageDots.h"
#include "engine/PageSwiper.h"
#include "engine/ParticleBurst.h"
#include "engine/Random.h"
#include "engine/ScrollView.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "platform/sdl/SdlText.h"

using namespace eng;

namespace {

struct Ui : ::testing::Test {
    sdltest::Headless screen{{540, 960}};
    plat::SdlText text{*screen.renderer, TUPPINO_ASSET_DIR "/fonts"};
    World world{Services{screen.renderer.get(), &text}};
    Scene& scene = world.CreateScene("ui");

    Canvas& MakeCanvas(const std::string& name, int order) {
        Node& n = world.CreateNode(name);
        auto& c = n.Add<Canvas>();
        c.sortingOrder = order;
        return c;
    }
    // A button of `size` canvas units centred at `pos` from the canvas centre.
    Button& MakeButton(Node& parent, const std::string& name, Vec2 pos, Vec2 size, int* clicks) {
        Node& n = world.CreateNode(name, &parent);
        RectTransform& r = n.EnsureRect();
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        n.Add<Image>();
        auto& b = n.Add<Button>();
        b.onClick.push_back([clicks] { ++*clicks; });
        return b;
    }
    void Tap(Vec2 p) {
        world.PushInput({InputEvent::Type::PointerDown, 0, p, ""});
        world.Frame(1 / 60.f);
        world.PushInput({InputEvent::Type::PointerUp, 0, p, ""});
        world.Frame(1 / 60.f);
    }
};

// The reference 1080x1920 on a 540x960 screen: one canvas unit is half a pixel; the
// canvas centre is the screen centre.
const Vec2 kCentre{270, 480};

}  // namespace

TEST_F(Ui, TheTopmostElementTakesThePointer) {
    Canvas& low = MakeCanvas("Low", 0);
    Canvas& high = MakeCanvas("High", 5);
    int lowClicks = 0, highClicks = 0, firstSibling = 0, secondSibling = 0;
    MakeButton(low.GetNode(), "Under", {0, 0}, {400, 400}, &lowClicks);
    Button& over = MakeButton(high.GetNode(), "Over", {0, 0}, {200, 200}, &highClicks);
    MakeButton(low.GetNode(), "A", {0, 600}, {300, 300}, &firstSibling);
    MakeButton(low.GetNode(), "B", {100, 600}, {300, 300}, &secondSibling);

    Tap(kCentre);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);

    Tap({kCentre.x + 80, kCentre.y});  // outside the upper button, inside the lower one
    EXPECT_EQ(lowClicks, 1);

    Tap({kCentre.x + 25, kCentre.y - 300});  // where the siblings overlap: the later one is on top
    EXPECT_EQ(secondSibling, 1);
    EXPECT_EQ(firstSibling, 0);

    // A group that does not block lets the pointer through; a non-interactable one swallows clicks.
    auto& group = over.GetNode().Add<CanvasGroup>();
    group.blocksRaycasts = false;
    Tap(kCentre);
    EXPECT_EQ(lowClicks, 2);
    group.blocksRaycasts = true;
    group.interactable = false;
    Tap(kCentre);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 2);

    // A veil over everything lets the pointer through its hole only.
    group.interactable = true;
    auto& veil = world.CreateNode("Veil", &high.GetNode());
    veil.EnsureRect() = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    veil.Add<Image>();
    auto& hole = world.CreateNode("Hole", &high.GetNode());
    hole.EnsureRect().sizeDelta = {100, 100};
    auto& mask = veil.Add<RectMask>();
    mask.inverted = true;
    mask.hole = &hole;
    Tap({kCentre.x + 80, kCentre.y});
    EXPECT_EQ(lowClicks, 2) << "the veil covers the lower button";
    Tap(kCentre);
    EXPECT_EQ(highClicks, 2) << "the hole shows the upper button";
}

TEST_F(Ui, DragsReachTheHandlerThatWantsThemWithScreenAndWorldPositions) {
    struct Swiper : Component, PointerHandler {
        std::vector<std::string> got;
        Vec2 lastWorld, total;
        bool WantsDrag() const override { return true; }
        void OnBeginDrag(const PointerEvent&) override { got.push_back("begin"); }
        void OnDrag(const PointerEvent& e) override {
            total = total + e.delta;
            lastWorld = e.world;
        }
        void OnEndDrag(const PointerEvent&) override { got.push_back("end"); }
    };
    world.CreateNode("Camera").Add<Camera>();  // size 5: 96 px per world unit at 960 px
    Canvas& c = MakeCanvas("C", 0);
    int clicks = 0;
    Button& b = MakeButton(c.GetNode(), "Card", {0, 0}, {600, 600}, &clicks);
    auto& swiper = b.GetNode().parent()->Add<Swiper>();  // the canvas root takes the drags
    world.PushInput({InputEvent::Type::PointerDown, 0, kCentre, ""});
    for (int i = 1; i <= 5; ++i)
        world.PushInput({InputEvent::Type::PointerMove, 0, {kCentre.x + 20.f * i, kCentre.y}, ""});
    world.PushInput({InputEvent::Type::PointerUp, 0, {kCentre.x + 100, kCentre.y}, ""});
    world.Frame(1 / 60.f);
    EXPECT_EQ(swiper.got, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FLOAT_EQ(swiper.total.x, 100) << "the move that starts the drag counts too";
    EXPECT_NEAR(swiper.lastWorld.x, 100 / 96.f, 1e-3);
    EXPECT_EQ(clicks, 0) << "a drag is no click";
}

namespace {
// Records the drag events it gets.
struct Strip : Component, PointerHandler {
    std::vector<std::string> got;
    float dx = 0;
    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent&) override { got.push_back("begin"); }
    void OnDrag(const PointerEvent& e) override { dx += e.delta.x; }
    void OnEndDrag(const PointerEvent&) override { got.push_back("end"); }
};
}  // namespace

// A 600x400 viewport at the canvas centre holding a 600x1400 list inside a strip that takes
// horizontal gestures; canvas units are half pixels on this screen.
struct ScrollUi : Ui {
    Strip* strip = nullptr;
    ScrollView* view = nullptr;
    Button* bottomRow = nullptr;
    int clicks = 0;
    void SetUp() override {
        Canvas& c = MakeCanvas("C", 0);
        Node& stripNode = world.CreateNode("Strip", &c.GetNode());
        stripNode.EnsureRect().sizeDelta = {1080, 1920};
        strip = &stripNode.Add<Strip>();
        Node& viewport = world.CreateNode("List", &stripNode);
        viewport.EnsureRect().sizeDelta = {600, 400};
        Node& content = world.CreateNode("Content", &viewport);
        RectTransform& r = content.EnsureRect();
        r.anchorMin = r.anchorMax = r.pivot = {0.5f, 1};
        r.sizeDelta = {600, 1400};
        content.Add<Image>();
        // The list's last row, 1000 units below the content's top: hidden until scrolled to.
        bottomRow = &MakeButton(content, "Row", {0, -1100}, {600, 200}, &clicks);
        bottomRow->GetNode().rect()->anchorMin = bottomRow->GetNode().rect()->anchorMax = {0.5f, 1};
        view = &viewport.Add<ScrollView>();
        view->content = &content;
        view->handOver = &stripNode;
        world.Frame(1 / 60.f);
    }
    void Drag(Vec2 from, Vec2 by, int steps) {
        world.PushInput({InputEvent::Type::PointerDown, 0, from, ""});
        world.Frame(1 / 60.f);
        for (int i = 1; i <= steps; ++i) {
            world.PushInput({InputEvent::Type::PointerMove, 0, from + by * (float(i) / steps), ""});
            world.Frame(1 / 60.f);
        }
        world.PushInput({InputEvent::Type::PointerUp, 0, from + by, ""});
        world.Frame(1 / 60.f);
    }
};

TEST_F(ScrollUi, AVerticalDragScrollsTheClippedListWhichGlidesOnAndStopsAtItsEnd) {
    Tap({kCentre.x, kCentre.y + 450});  // where the row lies, far below the viewport
    EXPECT_EQ(clicks, 0) << "the row outside the viewport is clipped away";
    Drag(kCentre, {0, -150}, 10);  // 300 canvas units up, quickly
    EXPECT_TRUE(strip->got.empty()) << "a vertical gesture stays with the list";
    float released = view->Position();
    EXPECT_GE(released, 300.f);
    EXPECT_GT(view->velocity, 0) << "the finger's speed carries on";
    for (int i = 0; i < 240; ++i) world.Frame(1 / 60.f);
    EXPECT_GT(view->Position(), released) << "it glides after the release";
    EXPECT_LE(view->Position(), view->MaxPosition());
    EXPECT_FLOAT_EQ(view->velocity, 0) << "and comes to rest";
    EXPECT_FLOAT_EQ(view->MaxPosition(), 1000);
    view->SetPosition(5000);
    EXPECT_FLOAT_EQ(view->Position(), 1000) << "positions are clamped";
    view->SetPosition(-5);
    EXPECT_FLOAT_EQ(view->Position(), 0);
    view->SetPosition(1000);
    world.Frame(1 / 60.f);
    Tap({kCentre.x, kCentre.y - 50});
    EXPECT_EQ(clicks, 1) << "scrolled to, the last row takes taps";
}

TEST_F(ScrollUi, AHorizontalGestureOnTheListMovesTheStripToItsEnd) {
    Drag(kCentre, {120, 10}, 6);
    EXPECT_EQ(strip->got, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FLOAT_EQ(strip->dx, 120) << "the step that decided the direction counts too";
    EXPECT_FLOAT_EQ(view->Position(), 0) << "the list does not move";
    EXPECT_EQ(view->swipeDirection, 1);
}

// Three pages in a 600x400 viewport inside a strip that takes the gestures past its ends.
struct PagerUi : ScrollUi {
    PageSwiper* pager = nullptr;
    std::vector<int> changes;
    void SetUp() override {
        Canvas& c = MakeCanvas("C", 0);
        Node& stripNode = world.CreateNode("Strip", &c.GetNode());
        stripNode.EnsureRect().sizeDelta = {1080, 1920};
        strip = &stripNode.Add<Strip>();
        Node& viewport = world.CreateNode("Pages", &stripNode);
        viewport.EnsureRect().sizeDelta = {600, 400};
        Node& content = world.CreateNode("Content", &viewport);
        content.EnsureRect().sizeDelta = {600, 400};
        for (int i = 0; i < 3; ++i) world.CreateNode("Page" + std::to_string(i), &content).Add<Image>();
        pager = &viewport.Add<PageSwiper>();
        pager->content = &content;
        pager->handOver = &stripNode;
        pager->pageChanged.Connect(*pager, [this](int page) { changes.push_back(page); });
        world.Frame(1 / 60.f);
    }
    float ContentX() const { return pager->content->rect()->anchoredPosition.x; }
    void Settle() {
        for (int i = 0; i < 30; ++i) world.Frame(1 / 60.f);
    }
};

TEST_F(PagerUi, AFlickTurnsOnePageASlowShortDragSnapsBackAndGoToScreenClamps) {
    Drag(kCentre, {-60, 0}, 4);  // 120 canvas units in a few frames: a flick
    Settle();
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(ContentX(), -600);
    Drag(kCentre, {-60, 0}, 60);  // a second long, a fifth of a page: back
    Settle();
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(ContentX(), -600);
    Drag(kCentre, {-200, 0}, 60);  // two thirds of a page, slowly: the nearest is the next
    Settle();
    EXPECT_EQ(pager->CurrentPage(), 2);
    pager->GoToScreen(7, true);
    EXPECT_EQ(pager->CurrentPage(), 2) << "clamped to the last page";
    pager->GoToScreen(0);
    Settle();
    EXPECT_FLOAT_EQ(ContentX(), 0);
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(strip->got.empty()) << "gestures inside the pages stay with the pager";
}

TEST_F(PagerUi, AGesturePastTheFirstOrTheLastPageMovesTheStrip) {
    Drag(kCentre, {80, 0}, 4);  // right on the first page
    EXPECT_EQ(strip->got, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FLOAT_EQ(ContentX(), 0);
    pager->GoToScreen(2, true);
    strip->got.clear();
    Drag(kCentre, {-80, 0}, 4);  // left on the last page
    EXPECT_EQ(strip->got, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(pager->CurrentPage(), 2);
}

TEST_F(PagerUi, TheLitDotFollowsThePageAndTheRowFollowsThePageCount) {
    static const Sprite dot, lit;
    Node& row = world.CreateNode("Dots", &pager->GetNode());
    row.EnsureRect();
    PageDots& dots = row.Add<PageDots>();
    dots.swiper = pager;
    dots.dot = &dot;
    dots.currentDot = &lit;
    auto litDots = [&] {
        std::vector<int> on;
        for (size_t i = 0; i < row.ChildCount(); ++i)
            if (row.Child(i)->Get<Image>()->sprite == &lit) on.push_back(int(i));
        return on;
    };
    world.Frame(1 / 60.f);
    ASSERT_EQ(dots.DotCount(), 3);
    EXPECT_EQ(litDots(), std::vector<int>{0});
    Drag(kCentre, {-60, 0}, 4);  // a flick to the next page
    Settle();
    EXPECT_EQ(litDots(), std::vector<int>{1});
    EXPECT_GT(row.Child(1)->rect()->sizeDelta.x, row.Child(0)->rect()->sizeDelta.x) << "the lit dot is larger";
    pager->GoToScreen(2);
    world.Frame(1 / 60.f);
    EXPECT_EQ(litDots(), std::vector<int>{2}) << "lit as the page is chosen, before the snap ends";
    world.CreateNode("Page3", pager->content).Add<Image>();
    Settle();
    EXPECT_EQ(dots.DotCount(), 4);
    EXPECT_EQ(row.ChildCount(), 4u) << "the old row is gone";
    EXPECT_EQ(litDots(), std::vector<int>{2});
    EXPECT_FLOAT_EQ(row.Child(0)->rect()->anchoredPosition.x, -row.Child(3)->rect()->anchoredPosition.x)
        << "centred";
}

TEST_F(Ui, CanvasesWithAndWithoutACameraSortByLayerTogether) {
    SortingLayers::Set({"Default", "UI", "Popups"});
    Camera& cam = world.CreateNode("Camera").Add<Camera>();
    Canvas& popup = MakeCanvas("Popup", 0);
    popup.sortingLayer = "Popups";
    popup.camera = &cam;
    Canvas& panel = MakeCanvas("Panel", 99);  // no camera, a lower layer, a high order
    panel.sortingLayer = "UI";
    int popupClicks = 0, panelClicks = 0;
    MakeButton(popup.GetNode(), "Ok", {0, 0}, {200, 200}, &popupClicks);
    MakeButton(panel.GetNode(), "Veil", {0, 0}, {1000, 1000}, &panelClicks);
    Tap(kCentre);
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(panelClicks, 0);
    SortingLayers::Set({"Default"});
}

TEST_F(Ui, PressAndReleaseOnDifferentButtonsIsNoClick) {
    Canvas& c = MakeCanvas("C", 0);
    int a = 0, b = 0;
    MakeButton(c.GetNode(), "A", {-200, 0}, {200, 200}, &a);
    MakeButton(c.GetNode(), "B", {200, 0}, {200, 200}, &b);
    world.PushInput({InputEvent::Type::PointerDown, 0, {kCentre.x - 100, kCentre.y}, ""});
    world.Frame(1 / 60.f);
    world.PushInput({InputEvent::Type::PointerUp, 0, {kCentre.x + 100, kCentre.y}, ""});
    world.Frame(1 / 60.f);
    EXPECT_EQ(a + b, 0);
}

TEST_F(Ui, ImagesLandWhereTheirRectanglesSayAndFillsCut) {
    Canvas& c = MakeCanvas("C", 0);
    Node& n = world.CreateNode("Bar", &c.GetNode());
    RectTransform& r = n.EnsureRect();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.anchoredPosition = {100, 100};  // 50 px from the left and bottom
    r.sizeDelta = {400, 200};         // 200 x 100 px
    auto& img = n.Add<Image>();
    img.color = Color::FromHex("#4AA3F0");
    img.type = Image::Type::Filled;
    img.fillMethod = Image::FillMethod::Horizontal;
    img.fillAmount = 0.5f;
    world.Frame(1 / 60.f);
    sdltest::Scratch dir("ui_images");
    ASSERT_TRUE(screen.renderer->SaveScreenshot(dir.File("a.png")));
    sdltest::Picture pic(dir.File("a.png"));
    ASSERT_EQ(pic.width, 540);
    sdltest::Rgba blue{0x4A, 0xA3, 0xF0, 255}, backdrop = pic.At(5, 5);
    EXPECT_TRUE(sdltest::Near(pic.At(60, 960 - 60), blue));
    EXPECT_TRUE(sdltest::Near(pic.At(145, 960 - 140), blue));
    EXPECT_TRUE(sdltest::Near(pic.At(160, 960 - 100), backdrop)) << "past the fill";
    EXPECT_TRUE(sdltest::Near(pic.At(45, 960 - 100), backdrop)) << "left of the rectangle";
}

// A sprite under a canvas is UI: placed in canvas units through its node, clipped by the mask
// above it and faded by the group, and left out of the camera's pass.
TEST_F(Ui, ASpriteInsideAPanelMovesClipsAndFadesWithIt) {
    Camera& cam = world.CreateNode("Camera").Add<Camera>();
    Canvas& c = MakeCanvas("C", 0);
    c.camera = &cam;
    Node& panel = world.CreateNode("Panel", &c.GetNode());
    panel.EnsureRect().sizeDelta = {400, 400};  // 200 px square at the centre
    panel.Add<RectMask>();
    auto& group = panel.Add<CanvasGroup>();
    Node& figure = world.CreateNode("Figure", &panel);
    figure.localPosition = {300, 0, 0};  // canvas units right of the panel's centre
    figure.localScale = {400, 400, 1};   // one world unit is 400 canvas units
    Sprite square;                       // untextured: a flat colour
    square.size = {192, 192};            // one world unit
    square.uvMax = {1, 1};
    auto& sprite = figure.Add<SpriteRenderer>();
    sprite.sprite = &square;
    sprite.color = Color::FromHex("#F0524A");
    sdltest::Scratch dir("ui_sprite_in_panel");
    auto shot = [&](const char* name) {
        world.Frame(1 / 60.f);
        EXPECT_TRUE(screen.renderer->SaveScreenshot(dir.File(name)));
        return sdltest::Picture(dir.File(name));
    };
    const sdltest::Rgba red{0xF0, 0x52, 0x4A, 255};
    sdltest::Picture a = shot("a.png");
    const sdltest::Rgba backdrop = a.At(5, 5);
    EXPECT_TRUE(sdltest::Near(a.At(int(kCentre.x) + 75, int(kCentre.y)), red)) << "inside the panel";
    EXPECT_TRUE(sdltest::Near(a.At(int(kCentre.x) + 150, int(kCentre.y)), backdrop)) << "clipped at its edge";
    EXPECT_TRUE(sdltest::Near(a.At(int(kCentre.x) + 25, int(kCentre.y)), backdrop));

    panel.EnsureRect().anchoredPosition = {-200, 0};  // the panel moves 100 px left, the sprite with it
    sdltest::Picture b = shot("b.png");
    EXPECT_TRUE(sdltest::Near(b.At(int(kCentre.x) - 25, int(kCentre.y)), red));
    EXPECT_TRUE(sdltest::Near(b.At(int(kCentre.x) + 75, int(kCentre.y)), backdrop));

    group.alpha = 0;
    sdltest::Picture d = shot("d.png");
    EXPECT_TRUE(sdltest::Near(d.At(int(kCentre.x) - 25, int(kCentre.y)), backdrop)) << "faded with the panel";
}

// A clip band over world sprites: what crosses a line is cut there; a sprite outside its
// subtree is not.
TEST_F(Ui, AWorldSpriteShowsOnlyBetweenItsClipLines) {
    world.CreateNode("Camera").Add<Camera>();  // size 5: 96 px per world unit at 960 px
    Node& masked = world.CreateNode("Masked");
    auto& clip = masked.Add<SpriteClip>();
    clip.top = 0.25f, clip.bottom = -1;
    Sprite square;  // untextured, one world unit
    square.size = {192, 192};
    square.uvMax = {1, 1};
    auto place = [&](Node& parent, float x) {
        Node& n = world.CreateNode("Square", &parent);
        n.localPosition = {x, 0, 0};
        auto& r = n.Add<SpriteRenderer>();
        r.sprite = &square;
        r.color = Color::FromHex("#F0524A");
    };
    place(masked, -1);
    place(world.CreateNode("Free"), 1);
    world.Frame(1 / 60.f);
    sdltest::Scratch dir("ui_sprite_clip");
    ASSERT_TRUE(screen.renderer->SaveScreenshot(dir.File("a.png")));
    sdltest::Picture pic(dir.File("a.png"));
    const sdltest::Rgba red{0xF0, 0x52, 0x4A, 255}, backdrop = pic.At(5, 5);
    // The squares span 432..528 px down the screen; the top line is at 456 px.
    EXPECT_TRUE(sdltest::Near(pic.At(270 - 96, 470), red));
    EXPECT_TRUE(sdltest::Near(pic.At(270 - 96, 440), backdrop)) << "cut at the top line";
    EXPECT_TRUE(sdltest::Near(pic.At(270 + 96, 440), red)) << "the free square is whole";
}

// What is drawn, and in which order, follows layers, orders and switches that leave every
// tree as it was, frame by frame.
TEST_F(Ui, TheDrawingOrderFollowsChangesThatKeepTheTreesShape) {
    SortingLayers::Set({"Default", "Top"});
    world.CreateNode("Camera").Add<Camera>();
    Sprite square;  // untextured, one world unit
    square.size = {192, 192};
    square.uvMax = {1, 1};
    Node& band = world.CreateNode("Band");
    auto& clip = band.Add<SpriteClip>();
    clip.top = 2, clip.bottom = 1;  // above the squares: what it holds shows nowhere
    auto place = [&](Node* parent, const char* colour, int order) -> SpriteRenderer& {
        auto& r = world.CreateNode(colour, parent).Add<SpriteRenderer>();
        r.sprite = &square;
        r.color = Color::FromHex(colour);
        r.sortingOrder = order;
        return r;
    };
    SpriteRenderer& red = place(nullptr, "#F0524A", 0);
    SpriteRenderer& blue = place(nullptr, "#4AA3F0", 1);
    place(&band, "#5CC45A", 2);
    sdltest::Scratch dir("ui_draw_order");
    int shots = 0;
    auto centre = [&] {
        world.Frame(1 / 60.f);
        const std::string file = dir.File(std::to_string(shots++) + ".png");
        EXPECT_TRUE(screen.renderer->SaveScreenshot(file));
        return sdltest::Picture(file).At(270, 480);
    };
    const sdltest::Rgba redPx{0xF0, 0x52, 0x4A, 255}, bluePx{0x4A, 0xA3, 0xF0, 255}, greenPx{0x5C, 0xC4, 0x5A, 255};
    EXPECT_TRUE(sdltest::Near(centre(), bluePx)) << "the higher order on top; the band hides green";
    red.sortingOrder = 3;
    EXPECT_TRUE(sdltest::Near(centre(), redPx)) << "orders are read each frame";
    red.SetEnabled(false);
    EXPECT_TRUE(sdltest::Near(centre(), bluePx)) << "a disabled sprite is left out";
    clip.SetEnabled(false);
    EXPECT_TRUE(sdltest::Near(centre(), greenPx)) << "without its band green shows whole";
    blue.sortingLayer = "Top";
    EXPECT_TRUE(sdltest::Near(centre(), bluePx)) << "a later layer above every order";
    SortingLayers::Set({"Top", "Default"});
    EXPECT_TRUE(sdltest::Near(centre(), greenPx)) << "the layers' new order";
    SortingLayers::Set({"Default"});

    // A second camera over the whole screen draws after the first while its depth is higher.
    Camera& over = world.CreateNode("Over").Add<Camera>();
    over.isMain = false;
    over.depth = 1;
    over.background = Color::FromHex("#FFC93C");
    const sdltest::Rgba goldPx{0xFF, 0xC9, 0x3C, 255};
    EXPECT_TRUE(sdltest::Near(centre(), goldPx));
    over.depth = -1;
    EXPECT_TRUE(sdltest::Near(centre(), greenPx)) << "depths are read each frame";
    over.depth = 1;
    EXPECT_TRUE(sdltest::Near(centre(), goldPx));
}

// The player's large text: a text with room grows by the scale, one without room shrinks to
// fit its box, and a best-fit text may grow past its largest size by the scale.
TEST_F(Ui, ScaledTextGrowsButStaysInsideItsBox) {
    Text t;
    t.text = "Shift's over!";
    t.font = "body";
    t.fontSize = 40;
    t.wrap = false;
    const Text::Layout normal = t.ComputeLayout(text, 1000, 200, 1);
    const Text::Layout roomy = t.ComputeLayout(text, 1000, 200, 1, 1.25f);
    EXPECT_EQ(normal.pixelSize, 40);
    EXPECT_EQ(roomy.pixelSize, 50);
    EXPECT_TRUE(roomy.fits);

    const float snug = normal.width + 2;  // fits at 40, not at 50
    const Text::Layout tight = t.ComputeLayout(text, snug, 200, 1, 1.25f);
    EXPECT_TRUE(tight.fits);
    EXPECT_GE(tight.pixelSize, 40);
    EXPECT_LT(tight.pixelSize, 50);

    t.bestFit = true;
    t.minSize = 10;
    t.maxSize = 40;
    EXPECT_EQ(t.ComputeLayout(text, 1000, 200, 1, 1.25f).pixelSize, 50);
}

TEST_F(Ui, TextWrapsFitsAndAligns) {
    Text t;
    t.text = "Serve the burger before the client leaves";
    t.font = "body";
    t.fontSize = 40;
    Text::Layout wide = t.ComputeLayout(text, 2000, 200, 1);
    Text::Layout narrow = t.ComputeLayout(text, 300, 1000, 1);
    ASSERT_FALSE(wide.runs.empty());
    EXPECT_EQ(wide.runs.size(), 1u);
    EXPECT_GT(narrow.runs.size(), 2u);
    for (auto& run : narrow.runs) EXPECT_LE(run.x + run.width, 300.5f);
    EXPECT_GT(narrow.height, wide.height * 2);

    t.text = "Line one\nLine two";
    EXPECT_EQ(t.ComputeLayout(text, 2000, 200, 1).runs.size(), 2u);

    t.text = "CLOSED";
    t.bestFit = true;
    t.minSize = 10;
    t.maxSize = 200;
    Text::Layout fit = t.ComputeLayout(text, 200, 100, 1);
    EXPECT_TRUE(fit.fits);
    EXPECT_LE(fit.width, 200.5f);
    EXPECT_GT(fit.pixelSize, 20);
    EXPECT_LT(fit.pixelSize, 200);

    t.bestFit = false;
    t.alignment = Text::Align::MiddleRight;
    Text::Layout right = t.ComputeLayout(text, 1000, 100, 1);
    EXPECT_NEAR(right.runs[0].x + right.runs[0].width, 1000, 1);

    t.alignment = Text::Align::UpperLeft;
    t.text = "x<size=80>BIG</size>y";
    Text::Layout rich = t.ComputeLayout(text, 1000, 400, 1);
    ASSERT_EQ(rich.runs.size(), 3u);
    EXPECT_EQ(rich.runs[1].utf8, "BIG");
    EXPECT_EQ(rich.runs[1].pixelSize, 80);
    EXPECT_EQ(rich.runs[0].pixelSize, 40);
    EXPECT_GT(rich.runs[0].y, rich.runs[1].y) << "small runs sit on the big run's baseline";
}

// A text whose box changes size from frame to frame (inside a pulsing badge) lands exactly
// where a text laid out afresh in that box lands, for every way of aligning it.
TEST_F(Ui, ATextWhoseBoxResizesLandsWhereAFreshLayoutPutsIt) {
    Canvas& c = MakeCanvas("C", 0);
    auto label = [&](Text::Align align, Vec2 box) -> Text& {
        Node& n = world.CreateNode("Label", &c.GetNode());
        n.EnsureRect().sizeDelta = box;
        auto& t = n.Add<Text>();
        t.text = "Ready!";
        t.font = "display";
        t.fontSize = 60;
        t.outlineWidth = 4;
        t.alignment = align;
        return t;
    };
    sdltest::Scratch dir("ui_text_box_resizes");
    auto shot = [&](const std::string& name) {
        world.Frame(1 / 60.f);
        EXPECT_TRUE(screen.renderer->SaveScreenshot(dir.File(name)));
        return sdltest::Picture(dir.File(name)).pixels;
    };
    for (Text::Align align : {Text::Align::UpperLeft, Text::Align::MiddleCenter, Text::Align::LowerRight})
        for (Vec2 box : {Vec2{431.7f, 117.3f}, Vec2{520, 160}, Vec2{120, 40}}) {
            Text& resized = label(align, {400, 100});
            shot("before.png");
            resized.GetNode().EnsureRect().sizeDelta = box;
            const auto moved = shot("moved.png");
            const bool fits = resized.Fits();
            world.Destroy(resized.GetNode());
            Text& fresh = label(align, box);
            EXPECT_EQ(moved, shot("fresh.png")) << "aligned " << int(align) << " in " << box.x << "x" << box.y;
            EXPECT_EQ(fits, fresh.Fits()) << box.x << "x" << box.y;
            world.Destroy(fresh.GetNode());
        }
}

TEST_F(Ui, ConfettiFliesUpFallsAndIsGoneAfterItsLife) {
    Random random(5);
    World w{Services{screen.renderer.get(), &text, nullptr, nullptr, &random}};
    w.CreateScene("c");
    Node& canvas = w.CreateNode("C");
    canvas.Add<Canvas>();
    Node& n = w.CreateNode("Burst", &canvas);
    n.EnsureRect() = {{0, 0}, {0, 0}, {0.5f, 0.5f}, {540, 400}, {10, 10}};  // 270 px across, 200 px up
    auto& burst = n.Add<ParticleBurst>();
    burst.colors = {Color::FromHex("#F0524A"), Color::FromHex("#4AA3F0")};
    burst.spread = 0;  // straight up, so the flight is easy to follow
    burst.lifeMin = burst.lifeMax = 1.5f;
    burst.Emit();
    ASSERT_EQ(burst.PieceCount(), 40u);
    for (int i = 0; i < 12; ++i) w.Frame(1 / 60.f);
    sdltest::Scratch dir("confetti");
    ASSERT_TRUE(screen.renderer->SaveScreenshot(dir.File("c.png")));
    sdltest::Picture pic(dir.File("c.png"));
    // Flung upwards from 200 px above the bottom: something coloured shows above that point.
    int coloured = 0;
    for (int y = 0; y < 960 - 200; ++y) {
        auto p = pic.At(270, y);
        coloured += (p[0] > 200 && p[1] < 120) || (p[2] > 200 && p[0] < 120);
    }
    EXPECT_GT(coloured, 0);
    for (int i = 0; i < 80; ++i) w.Frame(1 / 60.f);
    EXPECT_FALSE(burst.Alive()) << "every piece lives 1.5 s";
    // Paused game time holds the pieces still, unless the burst runs on unscaled time.
    burst.Emit();
    w.time().timeScale = 0;
    for (int i = 0; i < 120; ++i) w.Frame(1 / 60.f);
    EXPECT_TRUE(burst.Alive());
    burst.unscaledTime = true;
    for (int i = 0; i < 120; ++i) w.Frame(1 / 60.f);
    EXPECT_FALSE(burst.Alive());
}

// A mask that only bounds clips nothing, and its subtree is passed over while the bounds
// (grown by the margin) lie off the screen; a clipping mask wholly off the screen is passed
// over too.
TEST_F(Ui, ABoundingMaskPassesOverItsSubtreeOnlyWhileItLiesOffTheScreen) {
    struct Counted : Graphic {
        int draws = 0;
        void Draw(DrawBatch&, const UiDrawContext&) override { ++draws; }
    };
    Canvas& c = MakeCanvas("C", 0);
    Node& panel = world.CreateNode("Panel", &c.GetNode());
    panel.EnsureRect().sizeDelta = {400, 400};  // 200 px square at the centre
    auto& bounds = panel.Add<RectMask>();
    bounds.clips = false;
    bounds.margin = 20;
    Node& wide = world.CreateNode("Wide", &panel);
    wide.EnsureRect().sizeDelta = {600, 100};  // 50 px past each side of the panel
    auto& image = wide.Add<Image>();
    image.color = Color::FromHex("#4AA3F0");
    auto& counted = world.CreateNode("Counted", &panel).Add<Counted>();

    sdltest::Scratch dir("ui_bounding_mask");
    world.Frame(1 / 60.f);
    ASSERT_TRUE(screen.renderer->SaveScreenshot(dir.File("a.png")));
    sdltest::Picture a = sdltest::Picture(dir.File("a.png"));
    EXPECT_TRUE(sdltest::Near(a.At(int(kCentre.x) + 125, int(kCentre.y)), {0x4A, 0xA3, 0xF0, 255}))
        << "nothing is clipped at the bounds";
    EXPECT_EQ(counted.draws, 1);

    // The screen's right edge is 540 units from the centre; the panel's left edge 200 left of its own.
    struct Case {
        float x;
        int draws;
        const char* why;
    } cases[] = {{750, 1, "10 units off: within the margin"},
                 {800, 0, "60 units off: past the margin"},
                 {-800, 0, "off the left edge"},
                 {0, 1, "back on the screen"}};
    for (const Case& k : cases) {
        panel.EnsureRect().anchoredPosition = {k.x, 0};
        counted.draws = 0;
        world.Frame(1 / 60.f);
        EXPECT_EQ(counted.draws, k.draws) << k.why;
    }

    bounds.clips = true;  // a clipping mask off the screen shows nothing either
    panel.EnsureRect().anchoredPosition = {0, 1500};
    counted.draws = 0;
    world.Frame(1 / 60.f);
    EXPECT_EQ(counted.draws, 0);
}
