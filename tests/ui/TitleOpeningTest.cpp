// The game's first frames: the pre-game screen shows the title, and the game scene opens
// covered (never a frame of the bare lobby) with the title over the cover, both clearing
// with the opening fade.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "support/UiSceneHarness.h"

namespace og {
namespace {

class TitleOpeningTest : public test::UiSceneHarness {
protected:
    const engine::UiTexture* Logo(const std::string& path) {
        engine::SceneObject* object = Find(path);
        return object ? object->GetComponent<engine::UiTexture>() : nullptr;
    }
    float CoverAlpha() { return Find("FadeUi/FadeSp")->GetComponent<engine::UiSprite>()->alpha(); }
};

TEST_F(TitleOpeningTest, ThePreGameScreenShowsTheTitleInThePlayersLanguage) {
    runtime.LoadSceneAsync("PreGameScene");
    Frame();
    ASSERT_EQ(runtime.activeSceneName(), "PreGameScene");
    const engine::UiTexture* logo = Logo("LoginPage/TitleLogo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->mainTexture(), "Sprites/Ui/title_logo_en");
    EXPECT_TRUE(logo->gameObject().activeInHierarchy());
}

TEST_F(TitleOpeningTest, TheGameSceneOpensCoveredWithTheTitleAndBothClear) {
    runtime.LoadSceneAsync("PreGameScene");
    for (int i = 0; i < 5 && runtime.activeSceneName() != "GameScene"; ++i) Frame();
    ASSERT_EQ(runtime.activeSceneName(), "GameScene");
    // The first frame the game scene draws: covered, the title at full strength.
    EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f);
    const engine::UiTexture* logo = Logo("FadeUi/TitleLogo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->mainTexture(), "Sprites/Ui/title_logo_en");
    EXPECT_FLOAT_EQ(logo->alpha(), 1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(CoverAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(logo->alpha(), 0.0f) << "the title goes with the opening fade";
}

}  // namespace
}  // namespace og
