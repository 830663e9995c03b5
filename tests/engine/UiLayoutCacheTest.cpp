// The root keeps its layout between frames: every kind of change is walked again and gives
// what a first layout of the changed tree gives; frames without changes walk nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiStack.h"

namespace {

using engine::Panel;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::Widget;

// A small screen: a clipped list of three rows (a label on a button each), a group holding
// a badge, and a hidden button. The root is added first or, for a reference, last.
struct ListScreen {
    engine::Runtime& rt;
    SceneObject& top;
    // Null until AddRoot has run, so a reference tree has to get its root before it is described.
    engine::UiRoot* root = nullptr;

    ListScreen(engine::Runtime& runtime, bool withRoot) : rt(runtime), top(runtime.CreateObject("Top")) {
        // The camera is made first either way, so both trees are in the same order.
        rt.CreateObject("Camera", &top.transform()).AddComponent<engine::UiCamera>();
        // With the root in place first, the objects below are added under a live root; a reference
        // tree gets its root once the tree is finished.
        if (withRoot) AddRoot();
        SceneObject& list = Make("List", top, {0, 0, 0});
        list.AddComponent<Panel>().SetDepth(2);
        list.GetComponent<Panel>()->SetClipping({0, 0}, {300, 200});
        for (int i = 0; i < 3; ++i) {
            // The rows stand at y = 50, 0 and -50, within the clip area of 200 height.
            SceneObject& row = Make("Row" + std::to_string(i), list, {0, 50.0f - 50.0f * i, 0});
            row.AddComponent<Widget>().SetSize({200, 40});
            row.AddComponent<engine::Button>();
            SceneObject& text = Make("Text" + std::to_string(i), row, {-60, 0, 0});
            auto& label = text.AddComponent<engine::Label>();
            label.SetText("row " + std::to_string(i));
            label.SetDepth(1);
        }
        // The group has no widget of its own, so moving it can show only through the badge inside.
        SceneObject& group = Make("Group", top, {200, 0, 0});
        auto& badge = Make("Badge", group, {10, 10, 0}).AddComponent<engine::Label>();
        badge.SetText("new");
        badge.SetDepth(3);
        SceneObject& hidden = Make("Hidden", top, {0, -150, 0});
        hidden.AddComponent<Widget>().SetSize({50, 50});
        hidden.AddComponent<engine::Button>();
        // Built in full but inactive, which gives the "Show" case something to bring back.
        hidden.SetActive(false);
    }

    void AddRoot() { root = &top.AddComponent<engine::UiRoot>(); }
    SceneObject& Make(const std::string& name, SceneObject& parent, Vec3 at) {
        SceneObject& o = rt.CreateObject(name, &parent.transform());
        o.transform().SetLocalPosition(at);
        return o;
    }
    // By path below the top, hidden objects too.
    SceneObject& Find(const std::string& path) const {
        engine::Transform* t = &top.transform();
        for (size_t start = 0; t;) {
            const size_t slash = path.find('/', start);
            // For "List/Row1" this takes "List", then "Row1". At the last name slash is npos, and
            // substr cuts the oversized length at the end of the path.
            t = t->Find(path.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        // A mistyped path stops the test here instead of leading to a null object later.
        if (!t) throw std::invalid_argument("no " + path);
        return t->gameObject();
    }
};

std::string PathBelow(const SceneObject& o, const SceneObject& top) {
    std::string path;
    // Climbs from the object and puts each name in front, stopping short of top. Leaving top out
    // lets the same object in two trees get the same path.
    for (const engine::Transform* t = &o.transform(); t && &t->gameObject() != &top; t = t->parent())
        path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
    return path;
}

// Everything a layout and a draw list hold, as text, with objects by path.
std::string Describe(engine::UiRoot& root, const SceneObject& top) {
    // Brings the layout up to date first, so the caller need not; a walk may therefore happen
    // inside this call.
    root.Layout();
    std::string out;
    const auto rect = [](const engine::Rect& r) {
        return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
               std::to_string(r.height);
    };
    // Numbers go through to_string, which keeps six decimals, so two layouts count as equal when
    // they agree to that precision.
    for (const auto& w : root.widgets())
        out += "widget " + PathBelow(w.widget->gameObject(), top) + " " + rect(w.draw.rect) + " a" +
               std::to_string(w.draw.alpha) + " p" + std::to_string(w.draw.panelDepth) + " d" +
               std::to_string(w.depth) + " o" + std::to_string(w.order) +
               (w.draw.clipped ? " clip " + rect(w.draw.clip) : "") + "\n";
    for (const auto& h : root.handlers())
        out += "handler " + PathBelow(h.handler->gameObject(), top) + " " + rect(h.rect) + " p" +
               std::to_string(h.panelDepth) + " d" + std::to_string(h.depth) + " o" + std::to_string(h.order) +
               (h.clipped ? " clip " + rect(h.clip) : "") + "\n";
    engine::DrawList list;
    root.BuildDrawList(list);
    // The cast relies on the items of these trees coming from widgets. Only the text is written
    // out, so a change of tint does not show in the description.
    for (const engine::DrawItem& item : list.items())
        out += "draw " + PathBelow(static_cast<const Widget*>(item.source)->gameObject(), top) + " " +
               std::string(item.text) + "\n";
    return out;
}

// One kind of change to the tree. The name also becomes the test's name, so it must be unique and
// made of letters and digits; the function takes the screen as an argument because it is applied
// to two of them.
struct Change {
    const char* what;
    std::function<void(ListScreen&)> apply;
};

// Compares a root that has kept its layout with one that lays out the same tree for the first
// time. The tests change a ListScreen, call Layout or build a draw list, and then look at the text
// from Describe or at the root's walk counters. A walk counts only when something in the layout
// changed, so the counter tells reuse from fresh work even when the results are equal. The screens
// stand beside the fixture's own root in the same runtime, each with a root of its own.
class UiLayoutCacheTest : public enginetest::UiTest, public ::testing::WithParamInterface<Change> {};

TEST_P(UiLayoutCacheTest, AChangeIsWalkedAgainAndLaysOutAsAFirstLayoutWould) {
    ListScreen cached(rt, true);
    const std::string before = Describe(*cached.root, cached.top);  // lays out and sorts the draw order
    // Read after Describe, so that the first layout is not mistaken for the walk the change should
    // cause.
    const uint64_t walks = cached.root->walks();
    GetParam().apply(cached);
    cached.root->Layout();
    EXPECT_GT(cached.root->walks(), walks);
    // Taken before the second tree exists, because some changes step the whole runtime and the
    // cached tree is part of it.
    const std::string after = Describe(*cached.root, cached.top);

    ListScreen fresh(rt, false);
    GetParam().apply(fresh);
    // The root arrives after the change, so it has no earlier layout to reuse and serves as the
    // reference.
    fresh.AddRoot();
    EXPECT_EQ(after, Describe(*fresh.root, fresh.top));
    // Without this, a change that has no effect would pass by comparing two unchanged layouts.
    EXPECT_NE(after, before) << "the change shows in the layout";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UiLayoutCacheTest,
    ::testing::Values(
        Change{"MoveALeaf",
               [](ListScreen& s) {
                   s.Find("List/Row1").transform().SetLocalPosition({30, 0, 0});
               }},
        Change{"MoveAGroupAndWhatIsInIt",
               [](ListScreen& s) {
                   // Sets the world position of an object without a widget; the badge, at (10, 10)
                   // inside it, has to follow.
                   s.Find("Group").transform().SetPosition({-40, 5, 0});
               }},
        Change{"ScaleTheList",
               [](ListScreen& s) {
                   s.Find("List").transform().SetLocalScale({2, 0.5f, 1});
               }},
        Change{"Resize",
               [](ListScreen& s) {
                   s.Find("List/Row2").GetComponent<Widget>()->SetSize({80, 10});
               }},
        Change{"Pivot",
               [](ListScreen& s) {
                   s.Find("List/Row0").GetComponent<Widget>()->SetPivot({0, 1});
               }},
        Change{"Hide", [](ListScreen& s) { s.Find("List/Row0").SetActive(false); }},
        Change{"Show", [](ListScreen& s) { s.Find("Hidden").SetActive(true); }},
        Change{"DisableAWidget",
               [](ListScreen& s) { s.Find("Group/Badge").GetComponent<Widget>()->SetEnabled(false); }},
        Change{"DisableAHandler",
               [](ListScreen& s) { s.Find("List/Row1").GetComponent<engine::Button>()->SetEnabled(false); }},
        Change{"Reparent",
               [](ListScreen& s) { s.Find("List/Row2/Text2").transform().SetParent(&s.Find("Group").transform()); }},
        Change{"WidgetAlpha", [](ListScreen& s) { s.Find("List/Row0").GetComponent<Widget>()->SetAlpha(0.25f); }},
        Change{"WidgetDepth", [](ListScreen& s) { s.Find("List/Row0/Text0").GetComponent<Widget>()->SetDepth(-4); }},
        Change{"PanelAlpha", [](ListScreen& s) { s.Find("List").GetComponent<Panel>()->SetAlpha(0.5f); }},
        Change{"PanelDepth", [](ListScreen& s) { s.Find("List").GetComponent<Panel>()->SetDepth(9); }},
        Change{"PanelClipOffset",
               [](ListScreen& s) {
                   s.Find("List").GetComponent<Panel>()->SetClipOffset({0, 80});
               }},
        Change{"PanelStopsClipping", [](ListScreen& s) { s.Find("List").GetComponent<Panel>()->DisableClipping(); }},
        Change{"TextThatResizesTheLabel",
               [](ListScreen& s) { s.Find("Group/Badge").GetComponent<engine::Label>()->SetText("a longer badge"); }},
        Change{"AddAWidget",
               [](ListScreen& s) {
                   s.Make("Extra", s.Find("Group"), {0, -30, 0}).AddComponent<engine::Label>().SetText("+");
               }},
        Change{"AddAHandler", [](ListScreen& s) { s.Find("Group/Badge").AddComponent<engine::Button>(); }},
        Change{"DestroyAnObject",
               [](ListScreen& s) {
                   s.rt.Destroy(s.Find("List/Row1"));
                   // Runs a frame after Destroy, so that the layout is compared with the object
                   // gone.
                   s.rt.Step(1.0f / 60.0f);
               }},
        Change{"DestroyAComponent",
               [](ListScreen& s) {
                   s.rt.Destroy(*s.Find("List/Row0").GetComponent<engine::Button>());
                   // As above, but only the button goes: the row keeps its widget and loses its
                   // handler entry.
                   s.rt.Step(1.0f / 60.0f);
               }}),
    [](const ::testing::TestParamInfo<Change>& param) { return std::string(param.param.what); });

TEST_F(UiLayoutCacheTest, FramesWithoutChangesWalkNothingAndStillDrawWhatIsReadWhenDrawing) {
    ListScreen screen(rt, true);
    SceneObject& elsewhere = rt.CreateObject("Play field object");  // not below any root
    engine::DrawList list;
    // Building the draw list also lays out, so the walk count read next already includes the first
    // walk.
    screen.root->BuildDrawList(list);
    const uint64_t walks = screen.root->walks();
    const std::string before = Describe(*screen.root, screen.top);
    for (int i = 0; i < 10; ++i) {
        // The pointer slides over the rows; things outside the UI move; the same values are set again.
        Frame([&](engine::Pointer& p) { i == 0 ? p.Down(Screen({0, 50})) : p.Move(Screen({5.0f * i, 50})); });
        elsewhere.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
        // Row 1 was built at y = 50 - 50 = 0, so this sets the position it already has; the depth
        // of 2 below is likewise the list's own.
        screen.Find("List/Row1").transform().SetLocalPosition({0, 0, 0});
        screen.Find("List").GetComponent<Panel>()->SetDepth(2);
        list.Clear();
        screen.root->BuildDrawList(list);
    }
    EXPECT_EQ(screen.root->walks(), walks);
    EXPECT_EQ(Describe(*screen.root, screen.top), before);

    // A tint and a text of the same size leave the layout as it is, and show all the same.
    auto& text = *screen.Find("List/Row0/Text0").GetComponent<engine::Label>();
    // With its content clamped, the label keeps its size when the text changes. Switching the mode
    // may itself need a walk, so a layout runs before the counter is read.
    text.SetOverflow(engine::Label::Overflow::ClampContent);
    screen.root->Layout();
    const uint64_t settled = screen.root->walks();
    text.SetText("row 9");
    text.SetColor({1, 0, 0, 1});
    list.Clear();
    screen.root->BuildDrawList(list);
    EXPECT_EQ(screen.root->walks(), settled);
    // Stays false when the label has no item in the list, so a label that is not drawn fails the
    // test too. The green of 0 comes from the tint set above.
    bool shown = false;
    for (const engine::DrawItem& item : list.items())
        if (item.source == &text) shown = item.text == "row 9" && item.colors[0].g == 0.0f;
    EXPECT_TRUE(shown);
}

TEST_F(UiLayoutCacheTest, AChangeWalksOnlyTheChangedObjectsAndTheirAncestors) {
    ListScreen screen(rt, true);
    screen.root->Layout();
    // The first layout has nothing to reuse and visits the whole tree, which gives the number to
    // set the partial walk against.
    const size_t everything = screen.root->lastWalkVisited();
    screen.Find("List/Row1/Text1").transform().SetLocalPosition({-50, 5, 0});
    screen.root->Layout();
    // Top, List, Row1 and the moved label; the camera, the other rows, the group and the
    // hidden button keep their entries.
    EXPECT_EQ(screen.root->lastWalkVisited(), 4u);
    // Shows that 4 is a real saving: the tree has twelve objects.
    EXPECT_GT(everything, 10u);
}

TEST_F(UiLayoutCacheTest, AHiddenSubtreeShownFitsInTheRoomItsRootAlreadyHas) {
    ListScreen screen(rt, true);
    SceneObject& more = screen.Make("More", screen.top, {0, -300, 0});
    for (int i = 0; i < 8; ++i) {
        SceneObject& row = screen.Make("Extra" + std::to_string(i), more, {0, -40.0f * i, 0});
        row.AddComponent<Widget>().SetSize({100, 30});
        row.AddComponent<engine::Button>();
        screen.Make("Text", row, {}).AddComponent<engine::Label>().SetText("extra");
    }
    // Hidden before the first layout, so the root has not yet listed any of these widgets, but the
    // room it sets aside has to count them.
    more.SetActive(false);
    // A layout fills one of two buffers in turn: take both, then show the subtree.
    struct Room {
        // Only the addresses are kept and compared, to see whether a list moved to new storage.
        const void* widgets;
        const void* handlers;
    };
    const auto layOut = [&](float x) {
        // Each call needs a different x, as a layout without changes walks nothing and would not
        // move on to the other buffer.
        screen.Find("Group").transform().SetLocalPosition({x, 0, 0});
        screen.root->Layout();
        return Room{screen.root->widgets().data(), screen.root->handlers().data()};
    };
    const Room first = layOut(201);
    const Room second = layOut(202);
    const size_t widgetsHidden = screen.root->widgets().size();
    more.SetActive(true);
    // The third layout comes round to the first buffer again, now with the shown subtree in it;
    // the same address means that it did not have to grow.
    const Room shown = layOut(203);
    // Eight rows with a widget and a label each make 16 more entries.
    ASSERT_EQ(screen.root->widgets().size(), widgetsHidden + 16);
    EXPECT_EQ(shown.widgets, first.widgets);
    EXPECT_EQ(shown.handlers, first.handlers);
    // The second buffer gets its own check, because each of the two must have the room.
    const Room next = layOut(204);
    EXPECT_EQ(next.widgets, second.widgets);
    EXPECT_EQ(next.handlers, second.handlers);
}

TEST_F(UiLayoutCacheTest, TheOrderAcrossRootsFollowsAChangedDepth) {
    ListScreen a(rt, true);
    ListScreen b(rt, true);
    // One object serves both draws, so the second draw has to notice that the depth changed since
    // the first.
    engine::UiDrawOrder order;
    std::vector<const engine::Object*> drawn;
    const auto draw = [&] {
        drawn.clear();
        engine::DrawList list;
        // The list is handed over in runs, each holding items in drawing order; joining them gives
        // the order across both roots.
        order.Draw(list, [&](const engine::DrawList& run) {
            for (const engine::DrawItem& item : run.items()) drawn.push_back(item.source);
        });
    };
    const auto* badgeA = a.Find("Group/Badge").GetComponent<Widget>();
    const auto* badgeB = b.Find("Group/Badge").GetComponent<Widget>();
    // A higher index means drawn later, and so on top.
    const auto position = [&](const Widget* w) { return std::find(drawn.begin(), drawn.end(), w) - drawn.begin(); };
    draw();
    EXPECT_LT(position(badgeA), position(badgeB)) << "the root enabled later draws over on a tie";
    // Both badges were built with depth 3, so 10 lifts the first one above the other root's badge
    // and overrides the rule for ties.
    a.Find("Group/Badge").GetComponent<Widget>()->SetDepth(10);
    draw();
    EXPECT_GT(position(badgeA), position(badgeB));
}

}  // namespace
