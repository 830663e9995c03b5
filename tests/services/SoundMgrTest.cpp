// The sound manager through the headless runtime: one effect start per frame, repeated
// requests dropped, channels recycled after they finish, music replaced at once, and the
// player's sound switch honoured.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameMgr.h"
#include "game/GameMgrUtil.h"
#include "services/SoundMgr.h"
#include "state/GameInfo.h"
#include "support/Numbered.h"
#include "support/TableDir.h"
#include "support/TempDir.h"
#include "support/TraceLines.h"
#include "support/WavBuilder.h"

namespace og {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using nlohmann::ordered_json;

// Drives SoundMgr through a headless runtime whose time moves only when Frames steps it. SetUp
// writes the sound table and real WAV files whose lengths are whole numbers of frames, so the
// tests can say on which update a channel becomes free. Requests go in through PlaySound; results
// are read from the manager's channel lists, from the headless device, and from the trace through
// Started. Started empties the trace as it reads, so each check sees only the starts since the
// previous one. SetUp must write the table before a test first plays a sound.
class SoundMgrTest : public ::testing::Test {
protected:
    // A frame length exact in binary: sixteen frames a second.
    static constexpr float kFrame = 0.0625f;
    static constexpr uint32_t kRate = 16000;
    // The samples one frame covers: 16000 * 0.0625 = 1000. Change it together with the rate and
    // the frame length, or clips stop ending on frame boundaries.
    static constexpr size_t kFrameSamples = 1000;

    // Declared first because the members below build their paths from it. Members are destroyed in
    // reverse order, so the runtime goes before the store it holds a pointer to.
    test::TempDir dir;
    test::TableDir tables{dir.path() / "assets"};
    engine::PreferenceStore store{dir.path() / "prefs.sqlite"};
    test::TraceLines trace{dir.path() / "trace.jsonl"};
    engine::Runtime runtime;

    void SetUp() override {
        runtime.SetPreferences(&store);
        tables.WriteStartupTables();  // the player's records need the settings
        // Sound() writes its WAV files here, so the folder has to exist before the first record is
        // built.
        std::filesystem::create_directories(tables.root() / "Sounds");
        struct Clip {
            const char* id;
            const char* type;
            // Length in game frames, not in samples.
            size_t frames;
        };
        ordered_json sound = ordered_json::object();
        for (const Clip& c : {Clip{"click", "ui", 2}, Clip{"weapon", "effect", 2}, Clip{"item", "effect", 3},
                              Clip{"explosion_e", "effect", 8}, Clip{"explosion_p", "effect", 8},
                              Clip{"bgm_pregame", "bgm", 40}, Clip{"bgm_stage", "bgm", 40}})
            sound.update(Sound(c.id, c.type, c.frames));
        // Only this music record loops; bgm_stage keeps false so that a test can tell the two
        // apart.
        sound["bgm_pregame"]["loop"] = true;
        // Sound() returns an object with the id as its single key, so the inner record is taken
        // out here.
        sound["delayed"] = Sound("delayed", "effect", 2)["delayed"];
        // Four frames: 0.25 / 0.0625.
        sound["delayed"]["delay"] = 0.25;
        // A valid record with no WAV behind it. Its index stays clear of the ones Sound() hands
        // out, which run from 1 to 24 here.
        sound["nofile"] = {
            {"index", 90}, {"loop", false}, {"path", "Sounds/none"}, {"type", "effect"}, {"volume", 1.0}};
        // "l0".."l15": 20 frames each, except "l0", which ends 17 frames after it starts.
        for (int i = 0; i < 16; ++i) {
            const std::string id = og::test::Numbered("l", i);
            sound.update(Sound(id, "effect", i == 0 ? 17 : 20));
        }
        tables.Write("sound", sound);
    }

    // A record of the sound table and its clip, `frames` frames long.
    ordered_json Sound(const std::string& id, const std::string& type, size_t frames) {
        // Three frames give 3000 samples, which play for 0.1875 s.
        test::WavBuilder::Pcm16(kRate, frames * kFrameSamples).Write(tables.root() / "Sounds" / (id + ".wav"));
        return {
            {id,
             {{"index", _nextIndex++}, {"loop", false}, {"path", "Sounds/" + id}, {"type", type}, {"volume", 1.0}}}};
    }

    SoundMgr& mgr() { return *SoundMgr::Instance(); }
    engine::HeadlessAudioDevice& device() { return runtime.audio().headlessDevice(); }
    // Changes only the stored switch. The manager notices it at the next PlaySound with a
    // non-empty id, so tests make such a call after flipping it.
    void SetSoundOff(bool off) { GameMgrUtil::gameInfo()->etcInfo().SetSoundOff(off); }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) runtime.Step(kFrame);
    }
    // "id@channel" for every sound started since the last call.
    std::vector<std::string> Started() {
        std::vector<std::string> started;
        for (const auto& line : trace.Take("sound")) {
            const auto& channel = line["channel"];
            // Music is traced with a text channel, "bgm", and effects with a number; dump() turns
            // the number into plain digits, as in "weapon@0".
            started.push_back(line["id"].get<std::string>() + "@" +
                              (channel.is_string() ? channel.get<std::string>() : channel.dump()));
        }
        return started;
    }
    using Ids = std::vector<std::string>;

private:
    // Gives each record built by Sound() its own index, in the order of the calls.
    int _nextIndex = 1;
};

TEST_F(SoundMgrTest, WakeUpMakesAMusicChannelAndFifteenFreeEffectChannels) {
    SoundMgr& sounds = mgr();
    EXPECT_EQ(sounds.freeEffectSources().size(), 15u);
    EXPECT_TRUE(sounds.busyEffectSources().empty());
    EXPECT_TRUE(sounds.bgmSource().loop());
    std::vector<engine::AudioSource*> all;
    sounds.gameObject().GetComponentsInChildren(all);
    // Fifteen effect sources and one for music.
    EXPECT_EQ(all.size(), 16u) << "all on the manager's own object";
    EXPECT_FALSE(sounds.mute());
}

TEST_F(SoundMgrTest, TheManagerAndItsMusicSurviveASceneChange) {
    runtime.RegisterScene("Next", [](engine::Runtime& rt) { rt.CreateObject("floor"); });
    SoundMgr* before = &mgr();
    mgr().PlaySound("bgm_pregame");
    runtime.LoadSceneAsync("Next");
    // The scene change is asynchronous, so a frame must run before there is anything to survive.
    Frames();
    EXPECT_EQ(&mgr(), before);
    EXPECT_TRUE(mgr().bgmSource().isPlaying());
    // isPlaying alone would also hold if the music had been started again; the start count rules
    // that out.
    EXPECT_EQ(device().channel(engine::kMusicChannel).starts, 1) << "not restarted";
}

TEST_F(SoundMgrTest, ARepeatedRequestQueuesOnceAndPlaysOnceAtTheNextUpdate) {
    for (int i = 0; i < 3; ++i) mgr().PlaySound("weapon");
    EXPECT_EQ(mgr().pendingCount(), 1);
    // An effect request only queues; nothing starts until an update runs.
    EXPECT_EQ(Started(), Ids{});
    Frames();
    EXPECT_EQ(Started(), Ids{"weapon@0"});
    // Extra updates would reveal a duplicate that had been queued after all.
    Frames(3);
    EXPECT_EQ(Started(), Ids{});
}

TEST_F(SoundMgrTest, DifferentEffectsStartAtConsecutiveUpdatesInRequestOrder) {
    mgr().PlaySound("item");
    mgr().PlaySound("weapon");
    SoundMgr::PlayClickSound();
    Frames();
    EXPECT_EQ(Started(), Ids{"item@0"});
    Frames();
    // Channel 0 is still sounding the three-frame "item", so the next free one is taken.
    EXPECT_EQ(Started(), Ids{"weapon@1"});
    Frames();
    EXPECT_EQ(Started(), Ids{"click@2"});
}

TEST_F(SoundMgrTest, AFinishedChannelIsFreedAtTheEndOfAnUpdateAndUsedAtTheNext) {
    mgr().PlaySound("weapon");  // two frames long
    Frames();
    EXPECT_EQ(mgr().busyEffectSources().size(), 1u);
    Frames();
    EXPECT_EQ(mgr().busyEffectSources().size(), 1u) << "still sounding";
    Frames();
    // Started on frame 1 with two frames of sound, the clip is over by frame 3, and that update
    // returns its channel.
    EXPECT_EQ(mgr().busyEffectSources().size(), 0u);
    EXPECT_EQ(mgr().freeEffectSources().back(), mgr().freeEffectSources()[14]) << "appended to the free list";
    mgr().PlaySound("item");
    Frames();
    // Channel 0 went to the back of the free list when it finished, so channel 1 is now at the
    // front. Reusing the most recently freed channel would give "item@0".
    EXPECT_EQ(Started(), (Ids{"weapon@0", "item@1"})) << "the first free channel in list order";
}

TEST_F(SoundMgrTest, WithEveryChannelBusyAnIdWaitsForTheUpdateAfterAChannelFrees) {
    for (int i = 0; i < 14; ++i) mgr().PlaySound(og::test::Numbered("l", i));
    Frames();
    // The queue holds fourteen ids, so the fifteenth can be added only after the first frame has
    // started "l0" and made room.
    mgr().PlaySound("l14");
    // One start per update: "l1" to "l14" take the remaining fourteen channels on frames 2 to 15.
    Frames(14);
    ASSERT_EQ(Started().size(), 15u);
    EXPECT_TRUE(mgr().freeEffectSources().empty());

    // All channels are busy now. The other clips last 20 frames, so "l0" is the first to end and
    // the only one to free a channel in this test.
    mgr().PlaySound("weapon");
    // "l0" started on frame 1 and lasts 17 frames: it has ended at frame 18.
    for (uint64_t frame = runtime.time().frameCount + 1; frame <= 18; ++frame) {
        Frames();
        EXPECT_EQ(Started(), Ids{}) << "frame " << frame;
        EXPECT_EQ(mgr().pendingCount(), 1) << "frame " << frame;
    }
    // Within an update, starts come before recycling. Frame 18 therefore finds no free channel,
    // then frees one, and "weapon" has to wait for frame 19.
    EXPECT_EQ(mgr().freeEffectSources().size(), 1u) << "freed after frame 18's start step";
    Frames();
    EXPECT_EQ(Started(), Ids{"weapon@0"});
}

TEST_F(SoundMgrTest, AFifteenthWaitingIdIsRefusedAndTheFourteenKept) {
    for (int i = 0; i < 14; ++i) mgr().PlaySound(og::test::Numbered("l", i));
    LogCapture log;
    mgr().PlaySound("l14");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound queue full; l14 not played"));
    EXPECT_EQ(mgr().pendingCount(), 14);
    mgr().PlaySound("l3");
    EXPECT_EQ(mgr().pendingCount(), 14) << "an id already waiting is still recognised";
    // Fourteen updates start the fourteen ids; the two more would show "l14" if it had been kept.
    Frames(16);
    Ids expected;
    // No channel is freed in these 16 frames, since "l0" lasts 17, so each id lands on the channel
    // with its own number.
    for (int i = 0; i < 14; ++i) expected.push_back(og::test::Numbered("l", i) + "@" + std::to_string(i));
    EXPECT_EQ(Started(), expected);
}

TEST_F(SoundMgrTest, UnknownIdsAndMissingFilesPlayNothing) {
    LogCapture log;
    mgr().PlaySound("laser");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No sound with id laser; not played"));
    // An unknown id is turned away at the request and never takes a place in the queue.
    EXPECT_EQ(mgr().pendingCount(), 0);

    // This id has a record, so it passes the id check and fails only for want of a clip.
    mgr().PlaySound("nofile");
    Frames();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No audio clip at Sounds/none"));
    EXPECT_EQ(Started(), Ids{});
    // The failed id must leave the queue as well, or it would be tried again on each update and
    // hold up those behind it.
    EXPECT_EQ(mgr().pendingCount(), 0);
    EXPECT_EQ(mgr().freeEffectSources().size(), 15u) << "the channel went straight back";
}

TEST_F(SoundMgrTest, MusicStartsAtOnceLoopsAndIsReplacedByTheNext) {
    mgr().PlaySound("bgm_pregame");
    // Checked before any frame runs, because music bypasses the queue and starts inside PlaySound.
    EXPECT_EQ(Started(), Ids{"bgm_pregame@bgm"});
    EXPECT_TRUE(device().IsPlaying(engine::kMusicChannel));
    EXPECT_TRUE(device().channel(engine::kMusicChannel).loop);
    // The clip lasts 40 frames, so after 100 it can still be playing only if it looped.
    Frames(100);
    EXPECT_TRUE(mgr().bgmSource().isPlaying());

    mgr().PlaySound("bgm_stage");
    EXPECT_EQ(Started(), Ids{"bgm_stage@bgm"});
    EXPECT_EQ(device().channel(engine::kMusicChannel).clip->resourcePath(), "Sounds/bgm_stage");
    // The music source is set to loop when the manager wakes up, so each start must apply the flag
    // of its own record.
    EXPECT_FALSE(device().channel(engine::kMusicChannel).loop) << "its record does not loop";
    // One frame more than the clip's 40.
    Frames(41);
    EXPECT_FALSE(mgr().bgmSource().isPlaying());
    EXPECT_EQ(mgr().pendingCount(), 0) << "music never waits in the ring";
}

TEST_F(SoundMgrTest, WithSoundOffNothingStartsAndNothingPlayingStops) {
    mgr().PlaySound("bgm_pregame");
    // Drops the start of "bgm_pregame" so that the check below sees only what comes after the
    // switch.
    Started();
    SetSoundOff(true);
    mgr().PlaySound("bgm_stage");
    mgr().PlaySound("weapon");
    Frames(2);
    EXPECT_EQ(Started(), Ids{});
    EXPECT_TRUE(mgr().mute());
    EXPECT_EQ(device().channel(engine::kMusicChannel).clip->resourcePath(), "Sounds/bgm_pregame");
    EXPECT_TRUE(device().IsPlaying(engine::kMusicChannel)) << "switching off stops nothing";
}

TEST_F(SoundMgrTest, PendingIdsWaitWhileMutedAndPlayOnceSoundIsBackOn) {
    mgr().PlaySound("weapon");
    mgr().PlaySound("item");
    Frames();
    EXPECT_EQ(Started(), Ids{"weapon@0"});
    SetSoundOff(true);
    mgr().PlaySound("click");  // finds sound off: the manager stops its updates
    Frames(4);
    EXPECT_EQ(Started(), Ids{});
    EXPECT_EQ(mgr().busyEffectSources().size(), 1u) << "no channel is recycled while muted";

    SetSoundOff(false);
    // This request reads the switch and lets updates run again. It joins the queue behind "item",
    // which has waited since before the sound went off.
    mgr().PlaySound("explosion_e");
    Frames(2);
    // "click" is absent because it was refused while sound was off. Channel 0 finished long ago
    // but is recycled only at the end of the first update, to the back of the list, so channels 1
    // and 2 are used.
    EXPECT_EQ(Started(), (Ids{"item@1", "explosion_e@2"}));
}

TEST_F(SoundMgrTest, AnEmptyIdDoesNothingAndDoesNotReadTheSwitch) {
    SetSoundOff(true);
    mgr().PlaySound("weapon");
    EXPECT_TRUE(mgr().mute());
    SetSoundOff(false);
    mgr().PlaySound("");
    EXPECT_TRUE(mgr().mute()) << "the switch was not read";
    // Still muted, so the update plays nothing; "weapon" was refused at the request and is not
    // waiting either.
    Frames();
    EXPECT_EQ(Started(), Ids{});
    EXPECT_EQ(mgr().pendingCount(), 0);
}

TEST_F(SoundMgrTest, ADelayedEffectStartsOnItsChannelAfterTheDelay) {
    mgr().PlaySound("delayed");
    Frames();
    // The trace line is written when an update takes the id, before the device makes any sound.
    EXPECT_EQ(Started(), Ids{"delayed@0"});
    EXPECT_EQ(mgr().busyEffectSources().size(), 1u) << "busy while it waits";
    int startsBefore = 0;
    // Device channels for effects run from 1 to kEffectChannels, so effect 0 in the trace is
    // device channel 1. The sum shows that the delayed clip has not started on any of them.
    for (engine::AudioChannel c = 1; c <= engine::kEffectChannels; ++c) startsBefore += device().channel(c).starts;
    EXPECT_EQ(startsBefore, 0);
    // 4 * 0.0625 s is exactly the 0.25 s delay.
    Frames(4);
    EXPECT_TRUE(mgr().busyEffectSources().front()->isPlaying());
    EXPECT_EQ(device().channel(1).starts, 1) << "0.25 s after the update that took it";
}

TEST_F(SoundMgrTest, EffectsIgnoreTheListenerVolume) {
    runtime.audio().SetListenerVolume(0.25f);
    mgr().PlaySound("weapon");
    Frames();
    EXPECT_FLOAT_EQ(device().channel(1).volume, 1.0f);
    mgr().PlaySound("bgm_pregame");
    // The same listener volume does scale music, which shows that the setting was in force when
    // the effect ignored it.
    EXPECT_FLOAT_EQ(device().channel(engine::kMusicChannel).volume, 0.25f);
}

TEST_F(SoundMgrTest, VolumeZeroMutesMusicAndEffectsAndOtherValuesUnmute) {
    mgr().PlaySound("bgm_pregame");
    mgr().PlaySound("explosion_e");
    // Starts the effect on device channel 1. At eight frames long it is still sounding for the
    // checks below.
    Frames();
    mgr().SetBgm(0.0f);
    EXPECT_TRUE(device().channel(engine::kMusicChannel).muted);
    mgr().SetBgm(0.5f);
    EXPECT_FALSE(device().channel(engine::kMusicChannel).muted);
    EXPECT_FLOAT_EQ(device().channel(engine::kMusicChannel).volume, 0.5f);

    mgr().SetSe(0.0f);
    EXPECT_TRUE(device().channel(1).muted) << "a busy channel";
    // Free channels must be muted too, or the next effect to start would be heard.
    for (engine::AudioSource* free : mgr().freeEffectSources()) EXPECT_TRUE(free->mute());
    mgr().SetSe(0.3f);
    EXPECT_FALSE(device().channel(1).muted);
    EXPECT_FLOAT_EQ(device().channel(1).volume, 1.0f) << "the level itself is not applied";
}

}  // namespace
}  // namespace og
