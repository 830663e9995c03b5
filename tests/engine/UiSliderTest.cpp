// Sliders: value from the pointer, steps, change notification, foreground and thumb.

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

namespace {

using engine::Slider;
using engine::Vec2;
using engine::Widget;

// Drives a slider by pointer and by setter and compares its value with the position along the
// widget. The value is the pointer's distance from the low end divided by the length, here (x +
// 100) / 200, clamped to 0..1. The constructor hooks `onChange`, so `values` holds the notified
// values in order.
class UiSliderTest : public enginetest::UiTest {
protected:
    // 200 points wide, from x = -100 to 100.
    UiSliderTest() : area(AddWidget("Slider", {200, 20})), slider(area.gameObject().AddComponent<Slider>()) {
        slider.onChange.Add([this](float v) { values.push_back(v); });
    }
    Widget& area;
    Slider& slider;
    std::vector<float> values;
};

TEST_F(UiSliderTest, APressSetsTheValueUnderThePointer) {
    struct Case {
        float x;
        float value;
    };
    for (const Case& c : {Case{-100, 0}, Case{-50, 0.25f}, Case{0, 0.5f}, Case{100, 1}, Case{60, 0.8f}}) {
        Click({c.x, 0});
        EXPECT_NEAR(slider.value(), c.value, 1e-5f) << c.x;
    }
}

TEST_F(UiSliderTest, DraggingFollowsThePointerAndClampsBeyondTheEnds) {
    Press({-100, 0});
    MoveTo({-20, 0});
    EXPECT_NEAR(slider.value(), 0.4f, 1e-5f);
    MoveTo({400, 300});  // far off the slider, still dragging it
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    MoveTo({-400, 0});
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    Release({-400, 0});
    // `back()` on an empty vector is undefined, so the test stops here if nothing was notified.
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 0.0f);
}

TEST_F(UiSliderTest, NotifiesOnlyWhenTheValueChanges) {
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    slider.SetValue(7.0f);
    slider.SetValueWithoutNotify(0.25f);
    // NaN becomes 0, which differs from the silent 0.25 before it and so is notified. The repeated
    // 0.5 and the silent 0.25 leave no entry.
    slider.SetValue(NAN);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f, 0.0f}));
}

TEST_F(UiSliderTest, StepsSnapTheValue) {
    slider.SetNumberOfSteps(5);  // 0, .25, .5, .75, 1
    // Values go to the nearest step: 0.35 * 4 = 1.4 becomes step 1, while 0.4 * 4 = 1.6 becomes
    // step 2.
    Click({-30, 0});             // 0.35
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    Click({-20, 0});  // 0.4
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
}

TEST_F(UiSliderTest, ForegroundWidthAndThumbFollowTheValue) {
    Widget& fg = AddWidget("Fg", {200, 20}, {-100, 0, 0}, &area.gameObject());
    // With the pivot on its left edge the bar keeps its start at -100 while its end moves. At 0.75
    // it ends at -100 + 150 = 50, where the thumb sits.
    fg.SetPivot({0, 0.5f});
    engine::SceneObject& thumb = Object("Thumb", &area.gameObject());
    slider.SetForeground(&fg);
    slider.SetThumb(&thumb);
    slider.SetValue(0.75f);
    EXPECT_FLOAT_EQ(fg.width(), 150.0f);
    EXPECT_FLOAT_EQ(thumb.transform().localPosition().x, 50.0f);
}

TEST_F(UiSliderTest, VerticalSlidersReadTheHeight) {
    area.SetSize({20, 200});
    slider.SetDirection(Slider::Direction::Vertical);
    // The height runs from -100 to 100, so y = 50 gives 150 / 200.
    Click({0, 50});
    EXPECT_NEAR(slider.value(), 0.75f, 1e-5f);
}

}  // namespace
