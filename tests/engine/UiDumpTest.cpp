// The UI dump: where every widget sits in the window, one line each time that changes.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDump.h"
#include "support/JsonLines.h"
#include "support/TempDir.h"

namespace {

// Lays out a few widgets, writes the dump after each change and reads the file back as one JSON
// object per line. Write runs a frame and a layout before it dumps, so the frame number goes up
// between dumps and the positions are current. The last argument of the dump turns screen points
// into window pixels, here by flipping y.
class UiDumpTest : public enginetest::UiTest {
protected:
    // A window of the screen's size: y counts down from its top.
    void Write(engine::UiDump& dump) {
        Frame();
        root->Layout();
        dump.Write(rt.time().frameCount, 1280, 720, [](engine::Vec2 s) { return engine::Vec2{s.x, 720 - s.y}; });
    }
    og::test::TempDir dir;
};

TEST_F(UiDumpTest, WritesWidgetsInWindowPixelsEachTimeTheLayoutChanges) {
    auto& go = AddWidget("GoBt", {100, 50}, {0, 100, 0});
    auto& button = go.gameObject().AddComponent<engine::Button>();
    AddWidget("Title", {300, 40}, {0, 300, 0}).SetAlpha(0.5f);
    const auto file = dir.path() / "ui.jsonl";
    {
        // The inner scope ends the dump before its file is read, so the test does not depend on
        // when the lines reach the disk.
        engine::UiDump dump(file.string());
        Write(dump);
        Write(dump);  // nothing changed: no line
        go.transform().SetLocalPosition({200, 100, 0});
        Write(dump);
        button.SetInteractable(false);
        Write(dump);
    }
    const auto lines = og::test::ReadJsonLines(file);
    // Four writes give three lines, as the second found the same layout as the first.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["window"], nlohmann::json::array({1280, 720}));
    const auto& widgets = lines[0]["widgets"];
    ASSERT_EQ(widgets.size(), 2u);
    // 100 points above the centre of 1280 x 720 is 210 pixels down from the window's top.
    EXPECT_EQ(widgets[0], (nlohmann::json{{"name", "GoBt"},
                                          {"path", "UI Root/GoBt"},
                                          {"rect", {590, 235, 100, 50}},
                                          {"alpha", 1.0},
                                          {"input", true}}));
    // The title has no button, so its entry has no "input" key at all. Its centre is at (640, 60),
    // which puts the corner at (490, 40).
    EXPECT_EQ(
        widgets[1],
        (nlohmann::json{{"name", "Title"}, {"path", "UI Root/Title"}, {"rect", {490, 40, 300, 40}}, {"alpha", 0.5}}));
    // Moved 200 to the right of the centre at 640, less half the width of 100: 790.
    EXPECT_EQ(lines[1]["widgets"][0]["rect"], nlohmann::json::array({790, 235, 100, 50}));
    EXPECT_EQ(lines[2]["widgets"][0]["input"], false) << "a button that takes no clicks says so";
    EXPECT_GT(lines[1]["f"].get<int>(), lines[0]["f"].get<int>());
}

TEST_F(UiDumpTest, AnUnwritableFileIsNamed) {
    try {
        // The "missing" folder was never made, so opening the file fails in the constructor, and
        // the message must say which path it was.
        engine::UiDump dump((dir.path() / "missing" / "ui.jsonl").string());
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing/ui.jsonl"), std::string::npos) << e.what();
    }
}

}  // namespace
