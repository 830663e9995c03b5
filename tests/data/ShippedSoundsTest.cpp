// The sound files the game ships: each id the game asks for has a clip that loads, effects
// are short and the title music is a loop of a sensible length.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/resource/Resources.h"

namespace og {
namespace {

class ShippedSoundsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(ORBITGUARD_ASSETS_DIR); }
    void TearDown() override { engine::Resources::SetRoot({}); }
};

TEST_F(ShippedSoundsTest, EveryEffectLoadsAndLastsUnderASecond) {
    for (const char* id : {"click", "weapon", "explosion_e", "item", "explosion_p"}) {
        const auto clip = engine::AudioClip::Load(std::string("Sounds/") + id);
        ASSERT_NE(clip, nullptr) << id;
        EXPECT_EQ(clip->format(), engine::AudioFormat::Wav) << id;
        EXPECT_GT(clip->length(), 0.02) << id;
        EXPECT_LT(clip->length(), 1.0) << id;
    }
}

TEST_F(ShippedSoundsTest, TheTitleMusicIsASmallOggOfEightToTwentySeconds) {
    const auto clip = engine::AudioClip::Load("Sounds/bgm_pregame");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->format(), engine::AudioFormat::Ogg);
    EXPECT_GE(clip->length(), 8.0);
    EXPECT_LE(clip->length(), 20.0);
    EXPECT_LT(std::filesystem::file_size(clip->file()), 1u << 20);
}

}  // namespace
}  // namespace og
