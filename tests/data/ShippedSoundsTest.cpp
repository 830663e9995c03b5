// The sound files the game ships: each id the game asks for has a clip that loads, effects
// are short, the title music is a loop of a sensible length, and the shipped table plays
// them all.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "services/SoundMgr.h"
#include "support/TempDir.h"
#include "support/TraceLines.h"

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

// A loop of a minute or more does not grate within the first stages; it stays a small download.
TEST_F(ShippedSoundsTest, TheTitleMusicIsASmallOggOfAMinuteOrMore) {
    const auto clip = engine::AudioClip::Load("Sounds/bgm_pregame");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->format(), engine::AudioFormat::Ogg);
    EXPECT_GE(clip->length(), 60.0);
    EXPECT_LE(clip->length(), 180.0);
    EXPECT_LT(std::filesystem::file_size(clip->file()), 3u << 19);  // 1.5 MiB
}

TEST_F(ShippedSoundsTest, TheShippedTablePlaysEverySoundTheGameAsksFor) {
    test::TempDir dir;
    engine::PreferenceStore store(dir.path() / "prefs.sqlite");  // the player's sound switch lives there
    test::TraceLines trace(dir.path() / "trace.jsonl");
    engine::LogCapture log;
    engine::Runtime runtime;
    runtime.SetPreferences(&store);
    SoundMgr& sounds = *SoundMgr::Instance();
    sounds.PlaySound("bgm_pregame");
    EXPECT_TRUE(sounds.bgmSource().isPlaying());
    EXPECT_TRUE(sounds.bgmSource().loop());
    const std::vector<std::string> effects = {"click", "weapon", "explosion_e", "item", "explosion_p"};
    for (const std::string& id : effects) sounds.PlaySound(id);
    for (size_t i = 0; i < effects.size(); ++i) runtime.Step(1.0f / 60.0f);

    std::vector<std::string> started;
    for (const auto& line : trace.Take("sound")) started.push_back(line["id"].get<std::string>());
    std::vector<std::string> expected = {"bgm_pregame"};
    expected.insert(expected.end(), effects.begin(), effects.end());
    EXPECT_EQ(started, expected);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    runtime.Shutdown();
}

}  // namespace
}  // namespace og
