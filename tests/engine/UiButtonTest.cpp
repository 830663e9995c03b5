// Buttons and toggles driven by synthetic pointer input.

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Button;
using engine::Color;
using engine::Toggle;
using engine::Vec2;
using engine::Widget;

// Feeds presses, moves and releases to a button of 100 by 40 at the centre of the screen and
// counts the clicks that come out. Each pointer helper runs a whole frame, so results can be read
// as soon as it returns. The fixture's own counting handler is added first and stays on for each
// test, next to whatever handlers the test adds. A second fixture does the same for toggles and
// logs their changes in order.
class UiButtonTest : public enginetest::UiTest {
protected:
    UiButtonTest() : widget(AddWidget("Bt", {100, 40})), button(widget.gameObject().AddComponent<Button>()) {
        button.onClick.Add([this] { ++clicks; });
    }
    // Must be declared before button, whose initialiser adds the component to this widget's
    // object.
    Widget& widget;
    Button& button;
    int clicks = 0;
};

TEST_F(UiButtonTest, AClickRunsEveryHandlerOnce) {
    int second = 0;
    button.onClick.Add([&] { ++second; });
    // The button covers x from -50 to 50 and y from -20 to 20, so the origin hits it and x = 200
    // does not.
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1);
    Click({200, 0});  // beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtonTest, PressAndReleaseOnLaterFramesClick) {
    Press({10, 5});
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(clicks, 0);
    Frames(3);
    Release({10, 5});
    EXPECT_FALSE(button.pressed());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtonTest, ReleasingAwayFromTheButtonOrAfterADragIsNoClick) {
    Press({0, 0});
    // Both halves of a click must land on the button; a release elsewhere still ends the pressed
    // state.
    Release({300, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.pressed());
    // Out and back in: the movement made it a drag.
    Drag({-40, 0}, {40, 0});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiButtonTest, ADisabledButtonNeitherClicksNorTakesThePress) {
    button.SetInteractable(false);
    Click({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.pressed());
    button.SetInteractable(true);
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtonTest, DisabledWhileHeldGivesNoClick) {
    Press({0, 0});
    // Whether the button is interactable counts at the release too, not only when the press began.
    button.SetInteractable(false);
    Release({0, 0});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiButtonTest, TheTargetShowsNormalPressedAndDisabledColours) {
    const Color normal{0.2f, 0.4f, 0.6f, 0.5f};
    widget.SetColor(normal);
    button.SetPressedColor({1, 0, 0, 1});
    button.SetDisabledColor({0, 1, 0, 1});
    Press({0, 0});
    EXPECT_EQ(widget.color(), (Color{1, 0, 0, 0.5f})) << "the state tints; alpha stays";
    Release({0, 0});
    EXPECT_EQ(widget.color(), normal);
    button.SetInteractable(false);
    EXPECT_EQ(widget.color(), (Color{0, 1, 0, 0.5f}));
    button.SetInteractable(true);
    EXPECT_EQ(widget.color(), normal);
}

TEST_F(UiButtonTest, AHandlerMayRemoveItselfOrAddAnotherWhileClicking) {
    int once = 0;
    int added = 0;
    // Declared ahead of the handler and captured by reference, because Add returns the id only
    // after the lambda has been made.
    engine::Signal<>::Id id = 0;
    id = button.onClick.Add([&] {
        ++once;
        // The handler goes on running after removing itself, so the signal has to keep it alive
        // until it returns.
        button.onClick.Remove(id);
        button.onClick.Add([&] { ++added; });
    });
    Click({0, 0});
    EXPECT_EQ(once, 1);
    EXPECT_EQ(added, 0) << "added during the click: runs from the next one";
    Click({0, 0});
    EXPECT_EQ(once, 1);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiButtonTest, AClickHandlerThatDestroysTheButtonIsSafe) {
    button.onClick.Add([this] { rt.Destroy(widget.gameObject()); });
    Click({0, 0});
    // This lands where the button was; the count stays at the 1 from the first click.
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
}

// Collects the changes of several toggles in one list, such as "A-" and "B+", so that tests can
// check their order as well as the final values.
class UiToggleTest : public enginetest::UiTest {
protected:
    Toggle& MakeToggle(const char* name, float x, int group) {
        Widget& w = AddWidget(name, {50, 50}, {x, 0, 0});
        Toggle& t = w.gameObject().AddComponent<Toggle>();
        t.SetGroup(group);
        // The lambda keeps the name as a bare pointer, so callers have to pass text that outlives
        // the toggle, such as a literal.
        t.onChange.Add([this, name](bool on) { changes.push_back(std::string(name) + (on ? "+" : "-")); });
        return t;
    }
    std::vector<std::string> changes;
};

TEST_F(UiToggleTest, AClickFlipsAToggleAndTheCheckmarkFollows) {
    Toggle& t = MakeToggle("T", 0, 0);
    Widget& check = AddWidget("Check", {10, 10}, {}, &t.gameObject());
    t.SetCheckmark(&check);
    // Attaching the checkmark brings it in line with the toggle at once, without a frame or a
    // change.
    EXPECT_FLOAT_EQ(check.alpha(), 0.0f);
    Click({0, 0});
    EXPECT_TRUE(t.value());
    EXPECT_FLOAT_EQ(check.alpha(), 1.0f);
    Click({0, 0});
    EXPECT_FALSE(t.value());
    EXPECT_EQ(changes, (std::vector<std::string>{"T+", "T-"}));
    // Silent, so the list keeps its two entries, and the Set that follows finds the value already
    // on.
    t.SetWithoutNotify(true);
    t.Set(true);  // no change, no notification
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(UiToggleTest, AGroupKeepsExactlyOneOn) {
    Toggle& a = MakeToggle("A", -100, 1);
    Toggle& b = MakeToggle("B", 0, 1);
    Toggle& other = MakeToggle("Other", 100, 2);
    other.Set(true);
    a.Set(true);
    // Drops what setting up the group logged, leaving just the effects of the click.
    changes.clear();
    Click({0, 0});
    EXPECT_FALSE(a.value());
    EXPECT_TRUE(b.value());
    EXPECT_TRUE(other.value()) << "another group is left alone";
    // The toggle being switched off reports before the one switched on.
    EXPECT_EQ(changes, (std::vector<std::string>{"A-", "B+"}));
    Click({0, 0});  // clicking the one that is on keeps it on
    EXPECT_TRUE(b.value());
    // Lifts the rule that the group's last toggle cannot be clicked off.
    b.SetOptionCanBeNone(true);
    Click({0, 0});
    EXPECT_FALSE(b.value());
}

}  // namespace
