// The UI atlases read from their shipped descriptions: rectangles and nine-slice borders,
// and descriptions that are missing or broken.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "engine/ui/UiAtlas.h"
#include "support/TempDir.h"
#include "ui/UiAtlasLoader.h"

namespace og {
namespace {

TEST(UiAtlasLoaderTest, TheShippedUiAtlasHasItsRectanglesAndBorders) {
    const auto previous = engine::Resources::root();
    engine::Resources::SetRoot(ORBITGUARD_ASSETS_DIR);
    const engine::UiAtlas* atlas = EnsureUiAtlas("Ui");
    // The root is put back before the first assertion, because a failing ASSERT leaves the test at
    // once and the tests after it would then read from the wrong folder.
    engine::Resources::SetRoot(previous);
    ASSERT_NE(atlas, nullptr);
    // A second request gives the very same atlas object, so pointers to it can be compared.
    EXPECT_EQ(EnsureUiAtlas("Ui"), atlas);
    const engine::UiSpriteData* button = atlas->FindSprite("btn_normal");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->x, 246);
    EXPECT_EQ(button->width, 240);
    EXPECT_EQ(button->borderLeft, 44);
    EXPECT_EQ(button->borderTop, 44);
    const engine::UiSpriteData* gauge = atlas->FindSprite("fever_gauge_bg");
    ASSERT_NE(gauge, nullptr);
    // Borders are kept per side: this gauge has 28 on the left and none at the bottom.
    EXPECT_EQ(gauge->borderLeft, 28);
    EXPECT_EQ(gauge->borderBottom, 0);
    EXPECT_FALSE(atlas->FindSprite("heart_full")->hasBorder());
}

// The two atlases are separate name spaces: the icons are found in Icons, while a sprite of Ui is
// not found there.
TEST(UiAtlasLoaderTest, TheShopIconsHaveTheirOwnAtlas) {
    const auto previous = engine::Resources::root();
    engine::Resources::SetRoot(ORBITGUARD_ASSETS_DIR);
    const engine::UiAtlas* icons = EnsureUiAtlas("Icons");
    engine::Resources::SetRoot(previous);
    ASSERT_NE(icons, nullptr);
    EXPECT_NE(icons->FindSprite("icon_ship_scout"), nullptr);
    EXPECT_NE(icons->FindSprite("icon_planet_terra"), nullptr);
    EXPECT_EQ(icons->FindSprite("btn_normal"), nullptr) << "the control sprites stay in Ui";
}

// Each name is requested twice but may log only once, so a failed description is remembered and
// not reported again on the next request.
TEST(UiAtlasLoaderTest, AMissingOrBrokenDescriptionDefinesNothingAndSaysSoOnce) {
    struct Case {
        std::string name;
        std::string text;  // empty: no file
        std::string logged;
    };
    test::TempDir dir;
    // An output file stream does not create folders, so the folder has to exist before the
    // descriptions are written.
    std::filesystem::create_directories(dir.path() / "Sprites");
    const auto previous = engine::Resources::root();
    engine::Resources::SetRoot(dir.path());
    // Each case has a name of its own, so that the remembered failure of one cannot answer for
    // another. The last two are valid JSON with wrong content: a rectangle of three numbers, and a
    // border for "b" where only "a" is a sprite.
    for (const Case& c : {Case{"NoSuchAtlas", "", "not found"}, Case{"NotJson", "{sprites", "parse"},
                          Case{"BadRect", R"({"sprites": {"a": [1, 2, 3]}})", "sprite a must be four numbers"},
                          Case{"StrayBorder", R"({"sprites": {"a": [0, 0, 8, 8]}, "borders": {"b": [1, 1, 1, 1]}})",
                               "border of an unknown sprite b"}}) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the loader opens it.
        if (!c.text.empty()) std::ofstream(dir.path() / "Sprites" / (c.name + ".json")) << c.text;
        // A new capture for each case keeps the count of one line to that case.
        engine::LogCapture log;
        EXPECT_EQ(EnsureUiAtlas(c.name), nullptr) << c.name;
        EXPECT_EQ(EnsureUiAtlas(c.name), nullptr) << c.name;
        // The null above could still hide a half-read atlas, so the engine's own list is asked as
        // well.
        EXPECT_EQ(engine::UiAtlas::Find(c.name), nullptr) << c.name;
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_NE(log.Lines()[0].text.find(c.logged), std::string::npos) << log.Lines()[0].text;
    }
    engine::Resources::SetRoot(previous);
}

}  // namespace
}  // namespace og
