// Keyboard state: held keys and the press and release edges of one frame.

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::Key;

// Feeds key changes to an Input by hand and reads back the held state and the two edges. SetKey
// stands for the event source and BeginFrame for the frame boundary: edges last until the next
// BeginFrame, while the held state carries over it. The order of those two calls therefore decides
// what each check sees. The name lookup is tested on its own, since it needs no Input.
TEST(InputTest, KeyNamesMapToKeys) {
    const std::pair<const char*, Key> names[] = {{"escape", Key::Escape}, {"space", Key::Space}, {"enter", Key::Return},
                                                 {"up", Key::Up},         {"down", Key::Down},   {"left", Key::Left},
                                                 {"right", Key::Right},   {"w", Key::W},         {"a", Key::A},
                                                 {"s", Key::S},           {"d", Key::D}};
    for (const auto& [name, key] : names) {
        ASSERT_TRUE(engine::KeyFromName(name).has_value()) << name;
        EXPECT_EQ(*engine::KeyFromName(name), key) << name;
    }
    // The lookup is exact: case and a trailing space matter, and Key::Return answers to "enter"
    // but not to "return".
    for (const char* unknown : {"", "Escape", "return", "x", "space "})
        EXPECT_FALSE(engine::KeyFromName(unknown)) << unknown;
}

TEST(InputTest, APressIsAnEdgeForOneFrameAndHeldUntilReleased) {
    Input input;
    input.SetKey(Key::Space, true);
    EXPECT_TRUE(input.GetKey(Key::Space));
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_FALSE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Escape));

    input.BeginFrame();
    input.SetKey(Key::Space, true);  // still held: no new edge
    EXPECT_TRUE(input.GetKey(Key::Space));
    EXPECT_FALSE(input.GetKeyDown(Key::Space));

    input.BeginFrame();
    input.SetKey(Key::Space, false);
    EXPECT_FALSE(input.GetKey(Key::Space));
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(Key::Space));
}

// Comparing the held state at frame ends alone would show "up" twice and lose this press, so both
// edges must outlast the change back.
TEST(InputTest, APressAndReleaseInOneFrameShowBothEdges) {
    Input input;
    input.SetKey(Key::Escape, true);
    input.SetKey(Key::Escape, false);
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    EXPECT_FALSE(input.GetKey(Key::Escape));
    EXPECT_FALSE(input.GetKeyDown(Key::Return));
}

TEST(InputTest, AReleaseWithoutAPressIsNoEdge) {
    Input input;
    input.SetKey(Key::A, false);
    EXPECT_FALSE(input.GetKeyUp(Key::A));
}

}  // namespace
