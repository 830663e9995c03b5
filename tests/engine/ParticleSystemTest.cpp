// Particle systems: emission, lifetimes, the stopped callback's timing and determinism.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Recorder.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"

namespace enginetest {
namespace {

using engine::ParticleSystem;

// Runs particle systems frame by frame and checks counts, colours and the frame in which the
// stopped callback fires. MakeSystem builds a system whose callback appends the current frame
// number to stoppedAtFrame, and Burst gives settings whose particle counts are exact. Tests then
// advance with Steps and compare frame numbers, so an added or removed Steps call shifts the
// expected values after it.
class ParticleTest : public RuntimeTest {
protected:
    // A frame of 1/16 s: lifetimes and durations below are whole numbers of frames.
    ParticleSystem& MakeSystem(const engine::ParticleSettings& settings, const char* name = "Particles") {
        engine::Runtime::BuildScope build(rt);
        ParticleSystem& ps = rt.CreateObject(name).AddComponent<ParticleSystem>();
        ps.settings() = settings;
        ps.SetStoppedCallback([this] { stoppedAtFrame.push_back(rt.time().frameCount); });
        return ps;
    }
    // With the rate at zero, particles come from the single burst at the start of a cycle. Looping
    // keeps its default, which the one-shot tests need to be off.
    static engine::ParticleSettings Burst(int count, engine::MinMax lifetime, float duration = 1.0f) {
        engine::ParticleSettings s;
        s.duration = duration;
        s.rateOverTime = 0.0f;
        s.bursts = {{0.0f, count}};
        s.startLifetime = lifetime;
        return s;
    }
    // One entry per callback, so the size also tells how often it fired.
    std::vector<uint64_t> stoppedAtFrame;
};

TEST_F(ParticleTest, OneShotStopsWhenEmissionEndedAndTheLastParticleDied) {
    // Particles outlive the cycle: the callback waits for the last one.
    ParticleSystem& ps = MakeSystem(Burst(5, 1.5f, 1.0f));
    Steps(1);
    EXPECT_EQ(ps.particleCount(), 5u);
    EXPECT_TRUE(ps.isEmitting());
    Steps(15);  // one second: emission over, particles alive
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.IsAlive());
    EXPECT_TRUE(stoppedAtFrame.empty());
    // This ends at frame 24, where the particles are 23/16 = 1.4375 s old, one frame short of
    // their lifetime.
    Steps(8);  // born in frame 1, they reach 1.5 s of age in frame 25
    EXPECT_TRUE(stoppedAtFrame.empty());
    Steps(1);
    EXPECT_EQ(stoppedAtFrame, std::vector<uint64_t>{25});
    EXPECT_TRUE(ps.isStopped());
    EXPECT_FALSE(ps.IsAlive());
    Steps(20);
    EXPECT_EQ(stoppedAtFrame.size(), 1u);  // once per run
}

TEST_F(ParticleTest, OneShotWhoseParticlesDiedEarlyStopsAtTheEndOfItsCycle) {
    // The particles live four frames and are gone by frame 5, yet the callback waits for the
    // cycle's sixteen.
    MakeSystem(Burst(3, 0.25f, 1.0f));
    Steps(15);
    EXPECT_TRUE(stoppedAtFrame.empty());
    Steps(1);  // frame 16: one second has passed
    EXPECT_EQ(stoppedAtFrame, std::vector<uint64_t>{16});
}

TEST_F(ParticleTest, LoopingRunsUntilStoppedThenDrains) {
    engine::ParticleSettings s = Burst(2, 0.5f, 0.25f);
    s.looping = true;
    ParticleSystem& ps = MakeSystem(s);
    Steps(40);  // bursts of two every four frames, each living eight
    EXPECT_TRUE(stoppedAtFrame.empty());
    // The pairs from frames 36 and 40; the pair from frame 32 reached its 0.5 s in frame 40 and no
    // longer counts.
    EXPECT_EQ(ps.particleCount(), 4u);
    ps.Stop();
    Steps(7);
    EXPECT_TRUE(stoppedAtFrame.empty());
    EXPECT_GT(ps.particleCount(), 0u);
    Steps(1);  // the last burst came in frame 40 and dies in frame 48
    EXPECT_EQ(stoppedAtFrame, std::vector<uint64_t>{48});
}

TEST_F(ParticleTest, StopAndClearReportsAtTheNextUpdate) {
    engine::ParticleSettings s = Burst(4, 5.0f);
    s.looping = true;
    ParticleSystem& ps = MakeSystem(s);
    Steps(2);
    // Clearing removes the particles at once, but the callback waits for the next frame instead of
    // running inside Stop.
    ps.Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_TRUE(stoppedAtFrame.empty());
    Steps(1);
    EXPECT_EQ(stoppedAtFrame, std::vector<uint64_t>{3});
}

TEST_F(ParticleTest, PooledObjectReplaysOnEachActivationWithoutACallbackOnDeactivation) {
    ParticleSystem& ps = MakeSystem(Burst(3, 0.5f, 0.5f));
    Steps(2);
    // Held by reference, so the second count sees the system leave the list without a frame in
    // between.
    const auto& drawn = engine::Renderer::allRenderers();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), &ps), 1);
    ps.gameObject().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), &ps), 0);
    Steps(20);
    EXPECT_TRUE(stoppedAtFrame.empty());
    ps.gameObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(ps.particleCount(), 3u);
    Steps(8);
    // Frames 3 to 22 pass while inactive. The replayed burst is born in frame 23 and lives eight
    // frames, to 31; the first run, cut off in frame 2, adds no entry.
    EXPECT_EQ(stoppedAtFrame, std::vector<uint64_t>{31});
}

TEST_F(ParticleTest, CallbackMayHideItsOwnObjectLikeAPooledHitParticle) {
    ParticleSystem& ps = MakeSystem(Burst(2, 0.125f, 0.125f));
    // Replaces the callback set by MakeSystem; were both kept, each stop would be noted twice.
    ps.SetStoppedCallback([&] {
        stoppedAtFrame.push_back(rt.time().frameCount);
        ps.gameObject().SetActive(false);
    });
    Steps(3);
    EXPECT_EQ(stoppedAtFrame, std::vector<uint64_t>{3});
    EXPECT_FALSE(ps.gameObject().activeSelf());
    ps.gameObject().SetActive(true);  // taken from the pool again
    // The new burst is born in frame 4 and lives two frames, to 6.
    Steps(3);
    EXPECT_EQ(stoppedAtFrame, (std::vector<uint64_t>{3, 6}));
}

TEST_F(ParticleTest, RateEmitsItsShareOfEachFrameAndMaxParticlesCaps) {
    engine::ParticleSettings s;
    s.rateOverTime = 24.0f;  // 1.5 per frame
    s.startLifetime = 10.0f;
    s.duration = 10.0f;
    ParticleSystem& ps = MakeSystem(s);
    Steps(4);
    // The half particle left over in a frame has to carry into the next: dropping it would give 4,
    // rounding up 8.
    EXPECT_EQ(ps.particleCount(), 6u);
    // Changed while the system runs. Without the cap, eight frames would have made 12 particles.
    ps.settings().maxParticles = 8;
    Steps(4);
    EXPECT_EQ(ps.particleCount(), 8u);
}

// Played again every frame it is not emitting, the most a system can hold: its list keeps
// the room reserved for its settings.
TEST_F(ParticleTest, ReservedForItsSettingsTheListNeverGrows) {
    engine::ParticleSettings looping;
    looping.looping = true;
    looping.duration = 0.25f;
    looping.rateOverTime = 24.0f;
    looping.bursts = {{0.0f, 3}, {0.125f, 2}};
    looping.startLifetime = {0.5f, 1.0f};
    engine::ParticleSettings burstOutlivingItsCycle = Burst(6, {0.2f, 0.4f}, 0.125f);
    engine::ParticleSettings capped = Burst(50, 2.0f, 0.25f);
    capped.maxParticles = 40;
    for (const engine::ParticleSettings& settings : {looping, burstOutlivingItsCycle, capped}) {
        ParticleSystem& ps = MakeSystem(settings);
        ps.ReserveForSettings();
        // A vector that outgrows its capacity moves its storage, so an unchanged data pointer
        // shows that no growth took place. It has to be read after the reserve and before the
        // first particle.
        const engine::Particle* room = ps.particles().data();
        size_t most = 0;
        for (int frame = 0; frame < 64; ++frame) {
            // Does nothing while a cycle is running, so a new cycle starts as soon as the last one
            // ends and particles of several cycles overlap.
            ps.Play();
            Steps(1);
            most = std::max(most, ps.particleCount());
        }
        EXPECT_GT(most, 0u);
        EXPECT_EQ(ps.particles().data(), room) << "grew past its room, at most " << most << " alive";
    }
}

TEST_F(ParticleTest, ParticlesFlyFromTheObjectAtTheirSpeedAndFadeOverTheirLife) {
    engine::ParticleSettings s = Burst(10, 1.0f);
    s.startSpeed = 2.0f;
    s.colorAtBirth = {1, 1, 1, 1};
    s.colorAtDeath = {1, 0, 0, 0};
    s.startColor = {0.5f, 1, 1, 1};
    ParticleSystem& ps = MakeSystem(s);
    ps.transform().SetPosition({3, 4, 0});
    Steps(1);
    for (const engine::Particle& p : ps.particles()) EXPECT_EQ(p.position, (engine::Vec3{3, 4, 0}));
    Steps(8);  // half their life
    for (const engine::Particle& p : ps.particles()) {
        // Speed 2 for 8/16 s gives one unit. Only the distance is checked, since directions may
        // differ.
        EXPECT_NEAR(engine::Vec3::Distance(p.position, {3, 4, 0}), 1.0f, 1e-4f);
        // The start colour multiplies the fade: red is 0.5 × 1, green is 1 × 0.5 and alpha is 1 ×
        // 0.5.
        EXPECT_NEAR(p.color.r, 0.5f, 1e-5f);
        EXPECT_NEAR(p.color.g, 0.5f, 1e-5f);
        EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
    }
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    engine::ParticleSettings s = Burst(20, engine::MinMax{0.5f, 1.5f});
    s.startSpeed = {1.0f, 3.0f};
    s.startSize = {0.05f, 0.2f};
    // Seeds before the system exists, so all its draws follow the seed. The shortest lifetime is
    // eight frames, so none of the 20 particles dies within the three, and four values each make
    // 80.
    const auto run = [&](uint64_t seed) {
        rt.random().Seed(seed);
        ParticleSystem& ps = MakeSystem(s);
        Steps(3);
        std::vector<float> values;
        for (const engine::Particle& p : ps.particles()) {
            values.insert(values.end(), {p.position.x, p.position.y, p.lifetime, p.size});
        }
        rt.Destroy(ps.gameObject());
        Steps(1);
        return values;
    };
    const std::vector<float> first = run(7);
    EXPECT_EQ(first.size(), 80u);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleTest, PlayWhileEmittingDoesNotRestartTheCycle) {
    ParticleSystem& ps = MakeSystem(Burst(1, 5.0f, 1.0f));
    Steps(4);
    ps.Play();
    Steps(1);
    EXPECT_EQ(ps.particleCount(), 1u);
    // Five frames of 1/16 s. A restart at Play would show 0.0625 here and a second particle above.
    EXPECT_NEAR(ps.time(), 0.3125f, 1e-6f);
}

}  // namespace
}  // namespace enginetest
