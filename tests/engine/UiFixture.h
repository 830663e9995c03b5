#pragma once
// A runtime with one UI root (virtual resolution = screen = 1280 × 720, so one UI point is
// one pixel; the screen is put back afterwards) and helpers that build widgets and drive the pointer a frame at a time.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/Widget.h"

namespace enginetest {

class UiTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::Runtime rt;
    engine::UiRoot* root = nullptr;

    UiTest() {
        engine::Screen::SetResolution(1280, 720);
        root = &rt.CreateObject("UI Root").AddComponent<engine::UiRoot>();
        root->SetVirtualResolution({1280, 720});
    }

    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr,
                                engine::Vec3 position = {}) {
        engine::SceneObject& o = rt.CreateObject(name, parent ? &parent->transform() : &root->transform());
        o.transform().SetLocalPosition(position);
        return o;
    }
    // An object with a widget of type W (centre pivot) of the given size.
    template <class W = engine::Widget>
    W& AddWidget(const std::string& name, engine::Vec2 size, engine::Vec3 position = {},
                 engine::SceneObject* parent = nullptr) {
        W& w = Object(name, parent, position).AddComponent<W>();
        w.SetSize(size);
        return w;
    }

    engine::Vec2 Screen(engine::Vec2 ui) { return root->camera().UiToScreen(ui); }
    engine::Pointer& pointer() { return rt.input().pointer(); }

    // One frame; `input` feeds the pointer first, as a backend does.
    void Frame(const std::function<void(engine::Pointer&)>& input = {}, float dt = kFrame) {
        rt.input().BeginFrame();
        if (input) input(pointer());
        rt.Step(dt);
    }
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) Frame({}, dt);
    }
    void Press(engine::Vec2 ui) {
        Frame([&](engine::Pointer& p) { p.Down(Screen(ui)); });
    }
    void MoveTo(engine::Vec2 ui) {
        Frame([&](engine::Pointer& p) { p.Move(Screen(ui)); });
    }
    void Release(engine::Vec2 ui) {
        Frame([&](engine::Pointer& p) { p.Up(Screen(ui)); });
    }
    // Down and up in one frame.
    void Click(engine::Vec2 ui) {
        Frame([&](engine::Pointer& p) {
            p.Down(Screen(ui));
            p.Up(Screen(ui));
        });
    }
    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            MoveTo(from + (to - from) * t);
        }
        Release(to);
    }
};

}  // namespace enginetest
