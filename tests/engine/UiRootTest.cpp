// The UI root: camera transforms, layout, hit testing by depth, alpha down the tree, the
// draw list, and finding widgets by path or name.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"

namespace {

using engine::Button;
using engine::Panel;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using engine::Widget;
// Adds nothing to UiTest; the empty class gives these tests a suite name of their own, so `root`,
// `rt` and the helpers all come from the shared fixture.
class UiRootTest : public enginetest::UiTest {};

// Compares each axis with an absolute tolerance of 0.001, because the points have gone through
// float scaling and offsets. Both checks are EXPECTs, so a miss on x does not hide one on y.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The scale is the smaller of the two screen-to-virtual ratios, and the leftover is split evenly.
// For 1280x960 the ratios are 1 and 1.333, so the scale is 1 and the spare 240 rows become 120
// below and 120 above.
TEST_F(UiRootTest, TheCameraLetterboxesTheVirtualResolution) {
    root->SetVirtualResolution({1280, 720});
    struct Case {
        Vec2 screen;
        float scale;
        Rect area;
    };
    const Case cases[] = {
        {{1280, 720}, 1.0f, {0, 0, 1280, 720}},
        {{1920, 1080}, 1.5f, {0, 0, 1920, 1080}},
        {{1280, 960}, 1.0f, {0, 120, 1280, 720}},  // 4:3: bars above and below
        {{2560, 720}, 1.0f, {640, 0, 1280, 720}},  // very wide: bars left and right
    };
    for (const Case& c : cases) {
        // The resolution changes while the root already exists, so this also checks that the
        // camera follows the current screen instead of keeping the size it first saw.
        engine::Screen::SetResolution(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        const engine::UiCamera& cam = root->camera();
        EXPECT_FLOAT_EQ(cam.scale(), c.scale);
        EXPECT_EQ(cam.virtualAreaOnScreen(), c.area);
        // The centre of the screen is the UI origin; the virtual area's bottom-left corner
        // is (-640, -360) whatever the bars.
        ExpectNear(cam.ScreenToUi(c.screen * 0.5f), {0, 0});
        ExpectNear(cam.ScreenToUi({c.area.x, c.area.y}), {-640, -360});
        ExpectNear(cam.UiToScreen({640, 360}), {c.area.xMax(), c.area.yMax()});
        // Viewport fractions are taken over the whole screen, bars included: on 1280x960 the
        // bottom of the virtual area is 120 / 960 = 0.125, not 0.
        ExpectNear(cam.UiToViewport({-640, -360}), {c.area.x / c.screen.x, c.area.y / c.screen.y});
        // The round trip uses a point with different sizes and signs on its two axes, so a swapped
        // axis or a lost sign would show.
        ExpectNear(cam.ScreenToUi(cam.UiToScreen({123, -45})), {123, -45});
        ExpectNear(cam.ViewportToUi({0.5f, 0.5f}), {0, 0});
        ExpectNear(cam.UiToViewport(cam.ViewportToUi({0.25f, 0.75f})), {0.25f, 0.75f});
    }
    // A zero side has no usable scale, since the scale divides by it, so the call must throw.
    EXPECT_THROW(root->SetVirtualResolution({0, 720}), std::invalid_argument);
}

// A world camera and the UI camera must give the same pixel for the same viewport fraction;
// otherwise UI placed over a world object would drift from it.
TEST_F(UiRootTest, ScreenPointsCountLikeTheWorldCameras) {
    engine::Screen::SetResolution(1080, 1920);
    const engine::Camera& world = Object("Main Camera").AddComponent<engine::Camera>();
    const engine::UiCamera& ui = root->camera();
    // The middle point differs on its axes on purpose: on 1080x1920 it is pixel (270, 1440), while
    // a y axis counted from the top would give 480.
    for (Vec2 viewport : {Vec2{0, 0}, Vec2{0.25f, 0.75f}, Vec2{1, 1}}) {
        const Vec3 expected = world.ViewportToScreenPoint({viewport.x, viewport.y, 0});
        ExpectNear(ui.UiToScreen(ui.ViewportToUi(viewport)), {expected.x, expected.y});
    }
}

TEST_F(UiRootTest, TheCameraIsTheRootsChildNamedCamera) {
    engine::Transform* child = root->transform().Find("Camera");
    ASSERT_NE(child, nullptr);
    // Compares addresses, so the child must hold the very camera that root->camera() returns, not
    // a second one like it.
    EXPECT_EQ(child->gameObject().GetComponent<engine::UiCamera>(), &root->camera());
    // The camera hangs below the root, so moving the root by 10 must carry the world point at the
    // middle of the view to x = 10.
    root->transform().SetPosition({10, 0, 0});
    const Vec3 world = root->camera().ViewportToWorldPoint({0.5f, 0.5f, 0});
    EXPECT_NEAR(world.x, 10.0f, 1e-4f);
}

TEST_F(UiRootTest, RectanglesFollowPivotPositionAndScaleDownTheTree) {
    engine::SceneObject& group = Object("Group", nullptr, {100, 50, 0});
    group.transform().SetLocalScale({2, 2, 1});
    Widget& w = AddWidget("W", {40, 20}, {10, 0, 0}, &group);
    w.SetPivot({0, 1});  // top-left at the object's position
    // The pivot is a fraction of the size measured from the bottom-left, and the rectangle starts
    // at minus pivot times size: x = -0 * 40 = 0, y = -1 * 20 = -20.
    EXPECT_EQ(w.LocalRect(), (Rect{0, -20, 40, 20}));
    // The group's scale applies to the widget's offset as well as its size: x = 100 + 2 * 10 =
    // 120, y = 50 + 2 * -20 = 10, and 40x20 becomes 80x40.
    EXPECT_EQ(w.RootRect(), (Rect{120, 10, 80, 40}));
    // widgets() holds what the last Layout() gathered, so the layout has to run before the list is
    // read.
    root->Layout();
    ASSERT_EQ(root->widgets().size(), 1u);
    EXPECT_EQ(root->widgets()[0].draw.rect, w.RootRect());
    // The sides are clamped one by one, so the valid height of 10 survives the bad width.
    w.SetSize({-5, 10});
    EXPECT_EQ(w.size(), (Vec2{0, 10})) << "negative sides become zero";
}

TEST_F(UiRootTest, AlphaMultipliesDownTheTreeThroughWidgetsAndPanels) {
    Widget& outer = AddWidget("Outer", {100, 100});
    outer.SetAlpha(0.5f);
    Panel& panel = Object("Panel", &outer.gameObject()).AddComponent<Panel>();
    panel.SetAlpha(0.5f);
    Widget& inner = AddWidget("Inner", {10, 10}, {}, &panel.gameObject());
    inner.SetAlpha(0.8f);
    // 0.5 from the outer widget, 0.5 from the panel and 0.8 of its own give 0.2. This is read
    // before Layout(), so it does not depend on the gathered list.
    EXPECT_FLOAT_EQ(inner.FinalAlpha(), 0.2f);
    root->Layout();
    // Two entries, not three: the panel passes its alpha on but is not a widget itself. Index 1 is
    // the inner widget.
    ASSERT_EQ(root->widgets().size(), 2u);
    EXPECT_FLOAT_EQ(root->widgets()[1].draw.alpha, 0.2f);
}

// Which of two overlapping buttons takes a click at their common point.
struct DepthCase {
    // Streamed into the assertions, so that a failure says which rule broke.
    const char* what;
    int panelA, depthA, panelB, depthB;
    // Decides which button is created first. With equal depths the one created later lies on top
    // and takes the click.
    bool bFirstInTree;
    const char* expected;
};

// The parameter interface is mixed in beside UiTest because UiTest is already a test fixture;
// TestWithParam would bring in a second testing::Test base.
class UiHitDepthTest : public enginetest::UiTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(UiHitDepthTest, TheTopmostByPanelThenWidgetDepthThenOrderTakesTheClick) {
    const DepthCase& c = GetParam();
    std::vector<std::string> clicks;
    // Each button gets a panel of its own, so panel depth and widget depth can be set
    // independently.
    const auto make = [&](const char* name, int panelDepth, int depth) {
        Panel& panel = Object(std::string(name) + "Panel").AddComponent<Panel>();
        panel.SetDepth(panelDepth);
        Widget& w = AddWidget(name, {100, 100}, {}, &panel.gameObject());
        w.SetDepth(depth);
        // `name` is captured by value, since the parameter is gone by the time the click arrives;
        // `clicks` is a reference because it outlives every call.
        w.gameObject().AddComponent<Button>().onClick.Add([&clicks, name] { clicks.push_back(name); });
    };
    if (c.bFirstInTree) {
        make("B", c.panelB, c.depthB);
        make("A", c.panelA, c.depthA);
    } else {
        make("A", c.panelA, c.depthA);
        make("B", c.panelB, c.depthB);
    }
    Click({0, 0});
    // Exactly one entry shows that the press is not passed on to the lower button as well. It is
    // an ASSERT because the next line reads the first element.
    ASSERT_EQ(clicks.size(), 1u) << c.what;
    EXPECT_EQ(clicks[0], c.expected) << c.what;
}

// In the first case A's panel depth 2 beats 1 although B's widget depth is 99. The last two cases
// have the same depths and differ in creation order alone, so the winner must flip.
INSTANTIATE_TEST_SUITE_P(Depths, UiHitDepthTest,
                         ::testing::Values(DepthCase{"higher panel wins over widget depth", 2, 0, 1, 99, false, "A"},
                                           DepthCase{"same panel: higher widget depth", 1, 5, 1, 3, true, "A"},
                                           DepthCase{"all equal: later in the tree", 0, 0, 0, 0, false, "B"},
                                           DepthCase{"all equal: later in the tree (swapped)", 0, 0, 0, 0, true, "A"}));

TEST_F(UiRootTest, DisabledOrInactiveHandlersLetInputReachWhatIsBelow) {
    int below = 0;
    int above = 0;
    Widget& bottom = AddWidget("Bottom", {200, 200});
    bottom.gameObject().AddComponent<Button>().onClick.Add([&] { ++below; });
    Widget& top = AddWidget("Top", {200, 200});
    top.SetDepth(10);
    Button& topButton = top.gameObject().AddComponent<Button>();
    topButton.onClick.Add([&] { ++above; });

    Click({0, 0});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // The widget stays visible and on top; its button just stops taking presses, so the click has
    // to fall through to the lower one.
    topButton.SetInteractable(false);
    Click({0, 0});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);

    // Made interactable again first, so that the inactive object is the one reason left for the
    // click to pass through.
    topButton.SetInteractable(true);
    top.gameObject().SetActive(false);
    Click({0, 0});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 2);
}

TEST_F(UiRootTest, SeveralRootsShareOnePointerByDepth) {
    std::vector<std::string> clicks;
    // Created straight in the runtime, not with Object(), which would put it below `root`; the two
    // roots must stand side by side.
    engine::UiRoot& canvas = rt.CreateObject("Play Canvas").AddComponent<engine::UiRoot>();
    canvas.SetVirtualResolution({640, 360});  // its own points: half the size
    const auto button = [&](engine::SceneObject& parent, const char* name, int panelDepth) {
        engine::SceneObject& o = rt.CreateObject(name, &parent.transform());
        o.AddComponent<Panel>().SetDepth(panelDepth);
        o.AddComponent<Widget>().SetSize({100, 100});
        o.AddComponent<Button>().onClick.Add([&clicks, name] { clicks.push_back(name); });
    };
    button(root->gameObject(), "Popup", 5);
    button(canvas.gameObject(), "Stick", 0);
    Click({0, 0});
    // The popup ends at 50 of the root's points, while the stick's 50 canvas points reach to 100
    // of them, so 80 misses the first and hits the second.
    Click({80, 0});  // 80 of the root's points is 40 of the canvas's: only the stick is there
    EXPECT_EQ(clicks, (std::vector<std::string>{"Popup", "Stick"}));
    // The popup would win the centre by depth 5 against 0, so a press it still took would leave
    // "Popup" as the last entry.
    root->gameObject().SetActive(false);
    Click({0, 0});
    EXPECT_EQ(clicks.back(), "Stick");
}

// The inner root sits inside the outer one's tree, yet each handler must be listed once, by its
// nearest root. Otherwise one button would be offered the same press by both.
TEST_F(UiRootTest, ARootInsideARootLaysOutItsOwnTree) {
    engine::SceneObject& inner = Object("Inner Root");
    auto& innerRoot = inner.AddComponent<engine::UiRoot>();
    AddWidget("Own", {10, 10}).gameObject().AddComponent<Button>();
    AddWidget("Theirs", {10, 10}, {}, &inner).gameObject().AddComponent<Button>();
    root->Layout();
    innerRoot.Layout();
    ASSERT_EQ(root->handlers().size(), 1u);
    EXPECT_EQ(root->handlers()[0].handler->gameObject().name(), "Own");
    ASSERT_EQ(innerRoot.handlers().size(), 1u);
    EXPECT_EQ(innerRoot.handlers()[0].handler->gameObject().name(), "Theirs");
}

TEST_F(UiRootTest, APanelsClipHidesWidgetsFromThePointerOutsideItsWindow) {
    Panel& panel = Object("Clip").AddComponent<Panel>();
    // Centre and size, so the window runs from -50 to 50, while the widget below it runs from -200
    // to 200.
    panel.SetClipping({0, 0}, {100, 100});
    Widget& wide = AddWidget("Wide", {400, 50}, {}, &panel.gameObject());
    int clicks = 0;
    wide.gameObject().AddComponent<Button>().onClick.Add([&] { ++clicks; });
    Click({40, 0});
    EXPECT_EQ(clicks, 1);
    Click({150, 0});  // on the widget but outside the window
    EXPECT_EQ(clicks, 1);
}

// Input needs both halves: the widget supplies the area and the button the reaction. With either
// one missing, no handler is listed.
TEST_F(UiRootTest, AWidgetWithoutAHandlerTakesNoInputAndAHandlerWithoutAWidgetNone) {
    AddWidget("Plain", {100, 100});
    Object("NoWidget").AddComponent<Button>();
    root->Layout();
    EXPECT_EQ(root->handlers().size(), 0u);
    EXPECT_EQ(engine::UiInput::HitTest(rt, Screen({0, 0})), nullptr);
}

TEST_F(UiRootTest, TheDrawListIsBackToFrontWithFinalAlphaAndClip) {
    engine::UiAtlas& atlas = engine::UiAtlas::Define("RootTestAtlas");
    atlas.AddSprite("box", {0, 0, 16, 16, 4, 4, 4, 4});
    const auto sprite = [&](const char* name, engine::SceneObject* parent, int depth) -> engine::UiSprite& {
        auto& s = AddWidget<engine::UiSprite>(name, {50, 50}, {}, parent);
        s.SetAtlas(&atlas);
        s.SetSpriteName("box");
        s.SetDepth(depth);
        return s;
    };
    Panel& front = Object("Front").AddComponent<Panel>();
    front.SetDepth(5);
    // A 20x20 window around the origin cuts into the 50x50 sprite F, which must still be drawn,
    // but with the clip attached.
    front.SetClipping({0, 0}, {20, 20});
    Panel& back = Object("Back").AddComponent<Panel>();
    back.SetDepth(1);
    // The sprites are added out of drawing order, so the expected B1, B2, F can come from panel
    // depth and then widget depth, not from creation.
    sprite("F", &front.gameObject(), 0);
    sprite("B2", &back.gameObject(), 2).SetType(engine::UiSprite::Type::Sliced);
    sprite("B1", &back.gameObject(), 1).SetAlpha(0.5f);
    // At zero alpha nothing would be seen, so the sprite must leave no item at all.
    sprite("Hidden", &back.gameObject(), 3).SetAlpha(0.0f);
    sprite("Far", &front.gameObject(), 9).transform().SetLocalPosition({500, 0, 0});  // outside the clip

    engine::DrawList list;
    root->BuildDrawList(list);
    std::vector<std::string> order;
    for (const engine::DrawItem& item : list.items())
        order.push_back(static_cast<const Widget*>(item.source)->gameObject().name());
    EXPECT_EQ(order, (std::vector<std::string>{"B1", "B2", "F"}));
    EXPECT_FLOAT_EQ(list.items()[0].colors[0].a, 0.5f);
    // B2 and B1 show the same sprite, but the 4-pixel borders reach the item for the Sliced type
    // alone; B1 gets zeros.
    EXPECT_EQ(list.items()[1].border, (std::array<float, 4>{4, 4, 4, 4}));
    EXPECT_EQ(list.items()[0].border, (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(list.items()[2].clipped);
    EXPECT_EQ(list.items()[2].clip, (Rect{-10, -10, 20, 20}));
    EXPECT_EQ(list.items()[2].atlas, "RootTestAtlas");
    EXPECT_EQ(list.items()[2].sprite, "box");
    EXPECT_EQ(list.camera(), &root->camera());
}

TEST_F(UiRootTest, ASpriteWithAnUnknownNameDrawsNothingAndWarns) {
    engine::UiAtlas& atlas = engine::UiAtlas::Define("RootTestAtlas2");
    auto& s = AddWidget<engine::UiSprite>("S", {10, 10});
    s.SetAtlas(&atlas);
    // The capture opens before the name is set because the warning comes from SetSpriteName, not
    // from drawing.
    engine::LogCapture log;
    s.SetSpriteName("missing");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UI atlas RootTestAtlas2 has no sprite missing"));
    engine::DrawList list;
    root->BuildDrawList(list);
    EXPECT_TRUE(list.items().empty());
    // The name is not set again: once the atlas knows it, MakePixelPerfect finds the sprite and
    // replaces 10x10 with its 32x8.
    atlas.AddSprite("missing", {0, 0, 32, 8});
    s.MakePixelPerfect();
    EXPECT_EQ(s.size(), (Vec2{32, 8}));
}

TEST_F(UiRootTest, ATextureDrawsWholeOnceItHasOne) {
    auto& texture = AddWidget<engine::UiTexture>("Tex", {64, 32});
    engine::DrawList list;
    root->BuildDrawList(list);
    EXPECT_TRUE(list.items().empty());
    texture.SetMainTexture("Textures/HouseAd");
    root->BuildDrawList(list);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].atlas, "");
    // A texture's item carries its resource path where an atlas sprite's item carries the sprite
    // name.
    EXPECT_EQ(list.items()[0].sprite, "Textures/HouseAd");
    // The default pivot is the centre, so a 64x32 rectangle starts at (-32, -16).
    EXPECT_EQ(list.items()[0].rect, (Rect{-32, -16, 64, 32}));
}

TEST_F(UiRootTest, ADestroyedCameraIsMadeAgain) {
    engine::UiCamera& first = root->camera();
    rt.Destroy(first.gameObject());
    Frame();
    // Asked for afresh because `first` refers to a destroyed object after the frame and must not
    // be used any more.
    engine::UiCamera& second = root->camera();
    EXPECT_EQ(second.gameObject().name(), "Camera");
    EXPECT_EQ(root->transform().Find("Camera"), &second.transform());
}

TEST_F(UiRootTest, FindsActiveObjectsByPathOrName) {
    engine::SceneObject& popup = Object("Popup");
    engine::SceneObject& ok = Object("OkBt", &popup);
    engine::SceneObject& hidden = Object("Hidden");
    Object("Inner", &hidden);
    hidden.SetActive(false);
    EXPECT_EQ(engine::UiRoot::FindObject(rt, "UI Root/Popup/OkBt"), &ok);
    // A bare name is looked for at any depth: this object is a grandchild of the root.
    EXPECT_EQ(engine::UiRoot::FindObject(rt, "OkBt"), &ok);
    EXPECT_EQ(engine::UiRoot::FindObject(rt, "UI Root/Popup/Nope"), nullptr);
    // Every part of a path has to match from the top; Popup exists, but not under that parent.
    EXPECT_EQ(engine::UiRoot::FindObject(rt, "Nobody/Popup"), nullptr);
    // Inner was never switched off itself. Its inactive parent is enough to hide it, by name here
    // and by path below.
    EXPECT_EQ(engine::UiRoot::FindObject(rt, "Inner"), nullptr);
    EXPECT_EQ(engine::UiRoot::FindObject(rt, "UI Root/Hidden/Inner"), nullptr);
}

}  // namespace
