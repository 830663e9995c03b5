// Drawing and clicks agree across UI roots: whatever takes a click at a point is also what
// is drawn last there, by panel depth first and the root switched on later on a tie.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiStack.h"

namespace {

struct Overlap {
    int popupDepth;  // the panel of a popup in the first root
    int stickDepth;  // the panel of a joystick in a root switched on after it
    const char* top;
};

class UiStackTest : public enginetest::UiTest, public ::testing::WithParamInterface<Overlap> {
protected:
    // A button that shows a sprite, in a panel of its own, over the middle of `parent`'s root.
    void Button(engine::SceneObject& parent, const char* name, int panelDepth) {
        engine::SceneObject& o = rt.CreateObject(name, &parent.transform());
        o.AddComponent<engine::Panel>().SetDepth(panelDepth);
        auto& sprite = o.AddComponent<engine::UiSprite>();
        sprite.SetSize({200, 200});
        sprite.SetAtlas(&engine::UiAtlas::Define("StackTestAtlas"));
        sprite.SetSpriteName("box");
        o.AddComponent<engine::Button>().onClick.Add([this, name] { clicks.push_back(name); });
    }
    std::vector<std::string> clicks;
};

TEST_P(UiStackTest, WhatTakesTheClickIsDrawnOnTop) {
    engine::UiAtlas::Define("StackTestAtlas").AddSprite("box", {0, 0, 16, 16, 0, 0, 0, 0});
    Button(root->gameObject(), "Popup", GetParam().popupDepth);
    engine::UiRoot& canvas = rt.CreateObject("PlayCanvas").AddComponent<engine::UiRoot>();
    canvas.SetVirtualResolution({1280, 720});
    Button(canvas.gameObject(), "Stick", GetParam().stickDepth);

    Click({0, 0});
    ASSERT_EQ(clicks, (std::vector<std::string>{GetParam().top}));

    std::vector<std::string> drawn;
    std::vector<const engine::UiCamera*> cameras;
    engine::DrawList list;
    engine::UiDrawOrder().Draw(list, [&](const engine::DrawList& run) {
        cameras.push_back(run.camera());
        for (const engine::DrawItem& item : run.items())
            drawn.push_back(static_cast<const engine::Widget*>(item.source)->gameObject().name());
    });
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn.back(), GetParam().top) << "drawn: " << drawn.front() << ", then " << drawn.back();
    // Each run is drawn through its own root's camera.
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras.back(), drawn.back() == "Stick" ? &canvas.camera() : &root->camera());
}

INSTANTIATE_TEST_SUITE_P(Depths, UiStackTest,
                         ::testing::Values(Overlap{5, -10, "Popup"},  // the joystick's root under a popup
                                           Overlap{-10, 5, "Stick"}, Overlap{0, 0, "Stick"}));

}  // namespace
