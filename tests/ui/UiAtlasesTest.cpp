// The UI atlases read from the shipped sprite tables: rectangles and nine-slice borders, and
// a broken or missing table that is reported and changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "engine/ui/UiAtlas.h"
#include "support/TempDir.h"
#include "ui/UiAtlases.h"

namespace og {
namespace {

class UiAtlasesTest : public ::testing::Test {
protected:
    // googletest runs this even when an ASSERT has ended the test early, so a changed root does
    // not reach the next test.
    void TearDown() override { engine::Resources::SetRoot(_previousRoot); }
    // Initialised when the fixture is built, before a test body can change the root.
    std::filesystem::path _previousRoot = engine::Resources::root();
};

TEST_F(UiAtlasesTest, TheShippedTablesGiveRectanglesAndBorders) {
    engine::Resources::SetRoot(ORBITGUARD_ASSETS_DIR);
    UiAtlases::Load();
    const engine::UiAtlas* ui = engine::UiAtlas::Find("Ui");
    ASSERT_NE(ui, nullptr);
    const engine::UiSpriteData* button = ui->FindSprite("btn_normal");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->width, 240.0f);
    EXPECT_EQ(button->height, 120.0f);
    EXPECT_EQ(button->borderLeft, 44.0f);
    EXPECT_EQ(button->borderTop, 44.0f);
    const engine::UiSpriteData* gold = ui->FindSprite("icon_gold");
    ASSERT_NE(gold, nullptr);
    // A sprite without borders is a valid entry; the border is optional for each sprite.
    EXPECT_FALSE(gold->hasBorder());
    const engine::UiAtlas* icons = engine::UiAtlas::Find("Icons");
    ASSERT_NE(icons, nullptr);
    EXPECT_NE(icons->FindSprite("icon_ship_scout"), nullptr);
    EXPECT_NE(icons->FindSprite("icon_planet_terra"), nullptr);
}

// Loads the good tables first and the bad ones over them, since only an atlas that is already
// filled can show that a failed load leaves it alone.
TEST_F(UiAtlasesTest, ABrokenOrMissingTableIsReportedAndLeavesTheAtlasAsItWas) {
    engine::Resources::SetRoot(ORBITGUARD_ASSETS_DIR);
    UiAtlases::Load();
    const size_t before = engine::UiAtlas::Find("Ui")->spriteCount();

    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Sprites");
    // "aa_good" stands before "zz_short" both in the text and in the alphabet, so a valid sprite
    // is read before the one with three numbers stops the table. No Icons table is written, which
    // makes this load cover the missing one too.
    std::ofstream(dir.path() / "Sprites" / "Ui.json") << R"({"sprites": {"aa_good": [0, 0, 8, 8], "zz_short": [0, 0, 8]}})";
    engine::Resources::SetRoot(dir.path());
    engine::LogCapture log;
    UiAtlases::Load();
    const auto& lines = log.Lines();
    // Looks for one matching line among several, as the missing Icons table is reported in the
    // same load. Only the start is compared, which leaves the reason after the colon free.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogCapture::Line& line) {
        return line.level == engine::LogLevel::Error && line.text.starts_with("The UI atlas Sprites/Ui is broken: ");
    }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No UI atlas at Sprites/Icons"));
    // The same count as before means that the broken table neither emptied the atlas nor added to
    // it.
    EXPECT_EQ(engine::UiAtlas::Find("Ui")->spriteCount(), before);
    // Not even the good sprite read before the broken one.
    EXPECT_EQ(engine::UiAtlas::Find("Ui")->FindSprite("aa_good"), nullptr);
}

}  // namespace
}  // namespace og
