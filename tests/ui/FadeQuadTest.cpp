// The self-made fade: its persistent object, the quads it asks the frame to draw and its
// callbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/AutoFade.h"
#include "engine/core/Log.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/runtime/Runtime.h"
#include "support/TempDir.h"
#include "support/TraceLines.h"

namespace og {
namespace {

// Steps a runtime frame by frame and checks the full-screen quads a fade queues for drawing, the
// frames its callbacks come in and its trace lines. The fade lives on one object that outlasts
// scene loads and is reached through static calls. The quad queue is shared as well, so the frame
// helper copies it and then clears it; otherwise quads would pile up from frame to frame.
class FadeQuadTest : public ::testing::Test {
protected:
    // One frame; returns the quads it drew, as the main loop would see them.
    std::vector<engine::Color> Frame(float dt = 0.0625f) {
        rt.Step(dt);
        std::vector<engine::Color> quads = engine::ImmediateDraw::fullScreenQuads();
        engine::ImmediateDraw::Clear();
        return quads;
    }

    engine::Runtime rt;
};

TEST_F(FadeQuadTest, InstanceMakesOnePersistentObject) {
    AutoFade* fade = AutoFade::Instance();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->gameObject().name(), "AutoFade");
    EXPECT_EQ(AutoFade::Instance(), fade);
    EXPECT_NE(fade->material(), nullptr);

    rt.RegisterScene("Other", [](engine::Runtime& r) { r.CreateObject("Thing"); });
    rt.LoadSceneAsync("Other");
    // The load is asynchronous, so a frame has to run before the checks on what outlived it.
    Frame();
    EXPECT_EQ(AutoFade::Instance(), fade);
    EXPECT_EQ(rt.Find("AutoFade"), &fade->gameObject());
}

TEST_F(FadeQuadTest, DrawsTheColourWithTheProgressAsAlpha) {
    std::vector<uint64_t> covered, cleared;
    const engine::Color red{1, 0, 0, 1};
    AutoFade::StartFade(
        0.25f, 0.125f, red, [&] { covered.push_back(rt.time().frameCount); },
        [&] { cleared.push_back(rt.time().frameCount); });
    EXPECT_TRUE(AutoFade::Fading());
    // A frame of 0.0625 s is a quarter of the 0.25 s cover, giving four steps of 0.25, and half of
    // the 0.125 s clearing, giving two steps of 0.5.
    const std::vector<float> expected{0.25f, 0.5f, 0.75f, 1.0f, 0.5f, 0.0f};
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::vector<engine::Color> quads = Frame();
        ASSERT_EQ(quads.size(), 1u) << "frame " << i + 1;
        EXPECT_EQ(quads[0].r, 1.0f);
        EXPECT_EQ(quads[0].g, 0.0f);
        EXPECT_FLOAT_EQ(quads[0].a, expected[i]) << "frame " << i + 1;
    }
    EXPECT_EQ(covered, (std::vector<uint64_t>{4}));
    // The last frame still draws a quad, with alpha 0, and calls back in that same frame; drawing
    // stops from the seventh frame on.
    EXPECT_EQ(cleared, (std::vector<uint64_t>{6}));
    EXPECT_FALSE(AutoFade::Fading());
    EXPECT_TRUE(Frame().empty());
}

TEST_F(FadeQuadTest, TracesEachPhaseBeforeItsCallback) {
    test::TempDir dir;
    test::TraceLines trace(dir.path() / "t.jsonl");
    std::vector<std::string> phases;
    // Moves the phases traced since the last call into the list, so each marker pushed by a
    // callback lands after the phases that were traced before it.
    const auto takePhases = [&] { trace.TakeField("fade", "phase", phases); };
    AutoFade::StartFade(
        0.125f, 0.125f, {0, 0, 0, 1},
        [&] {
            takePhases();
            phases.push_back("|covered");
        },
        [&] {
            takePhases();
            phases.push_back("|cleared");
        });
    // Each phase takes two frames of 0.0625 s, so the fade ends on the fourth and two are to
    // spare.
    for (int i = 0; i < 6; ++i) Frame();
    takePhases();
    EXPECT_EQ(phases, (std::vector<std::string>{"out", "in", "|covered", "done", "|cleared"}));
}

TEST_F(FadeQuadTest, StartFadeDuringAFadeIsDropped) {
    int late = 0;
    AutoFade::StartFade(0.25f, 0.25f, {0, 0, 0, 1}, nullptr, nullptr);
    Frame();
    AutoFade::StartFade(
        0.25f, 0.25f, {1, 1, 1, 1}, [&] { ++late; }, [&] { ++late; });
    // The first fade is black and the dropped one white, so the red channel tells which is drawn.
    // Ten more frames go past the first fade's eight, which would also reveal a second fade that
    // had been queued instead of dropped.
    for (int i = 0; i < 10; ++i)
        for (const engine::Color& quad : Frame()) EXPECT_EQ(quad.r, 0.0f);
    EXPECT_EQ(late, 0);
}

TEST_F(FadeQuadTest, WithoutAMaterialNothingIsDrawnAndAnErrorIsLogged) {
    AutoFade* fade = AutoFade::Instance();
    fade->SetMaterial(nullptr);
    engine::LogCapture log;
    // DrawQuad is called directly, so the result does not depend on a running fade.
    fade->DrawQuad({0, 0, 0, 1}, 1.0f);
    EXPECT_TRUE(engine::ImmediateDraw::fullScreenQuads().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Please Assign a material on the inspector"));
}

}  // namespace
}  // namespace og
