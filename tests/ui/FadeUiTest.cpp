// The game scene's fade overlay: the alpha it shows at each end of frame, when its two
// callbacks come, and how a fade asked for during another one is dropped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/AutoFadeUi.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiSprite.h"
#include "support/TempDir.h"
#include "support/TraceLines.h"

namespace og {
namespace {

// Frames of 1/16 s: each phase of 0.25 s takes exactly four steps of 0.25.
constexpr float kDt = 0.0625f;

// Holds one overlay with its sprite, starting clear, and a runtime stepped by hand. Tests start a
// fade, step frames and compare the alpha after each step with the frame numbers at which the two
// callbacks came. Frame numbers count from the start of the test, so a fade started after frame 12
// is covered at 16 and not at 4.
class FadeUiTest : public ::testing::Test {
protected:
    FadeUiTest() {
        engine::SceneObject& ui = rt.CreateObject("Fade");
        sprite = &ui.AddComponent<engine::UiSprite>();
        sprite->SetAlpha(0.0f);
        fade = &ui.AddComponent<AutoFadeUi>();
        fade->SetFadeSprite(sprite);
    }
    // Steps `n` frames and returns the overlay's alpha after each.
    std::vector<float> Alphas(int n, float dt = kDt) {
        std::vector<float> alphas;
        for (int i = 0; i < n; ++i) {
            rt.Step(dt);
            alphas.push_back(sprite->alpha());
        }
        return alphas;
    }
    // The callback keeps a reference to the list, so the list must outlive the fade. Storing the
    // frame number shows both when a callback came and how often.
    VoidCallback Mark(std::vector<uint64_t>& frames) {
        return [this, &frames] { frames.push_back(rt.time().frameCount); };
    }

    engine::Runtime rt;
    engine::UiSprite* sprite = nullptr;
    AutoFadeUi* fade = nullptr;
    std::vector<uint64_t> covered, cleared;
};

TEST_F(FadeUiTest, AlphaFollowsBothPhasesAndCallbacksComeAtCoverAndClear) {
    fade->StartFade(true, 0.25f, 0.25f, Mark(covered), Mark(cleared));
    EXPECT_TRUE(fade->Fading());
    const std::vector<float> alphas = Alphas(9);
    // Four steps up and four down; the ninth frame shows that the overlay stays clear once the
    // fade is over.
    const std::vector<float> expected{0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(alphas[i], expected[i]) << "frame " << i + 1;
    EXPECT_EQ(covered, (std::vector<uint64_t>{4}));
    EXPECT_EQ(cleared, (std::vector<uint64_t>{8}));
    EXPECT_FALSE(fade->Fading());
}

// The phases each callback finds already traced: "out" and "in" by the cover, "done" by the end.
TEST_F(FadeUiTest, TracesEachPhaseBeforeItsCallback) {
    test::TempDir dir;
    test::TraceLines trace(dir.path() / "t.jsonl");
    std::vector<std::string> phases;
    const auto takePhases = [&] { trace.TakeField("fade", "phase", phases); };
    fade->StartFade(
        false, 0.25f, 0.25f,
        [&] {
            takePhases();
            phases.push_back("|covered");
        },
        [&] {
            takePhases();
            phases.push_back("|cleared");
        });
    Alphas(9);
    // Empties the trace of the first fade, so the count at the end of the test covers just the two
    // calls below.
    takePhases();
    EXPECT_EQ(phases, (std::vector<std::string>{"out", "in", "|covered", "done", "|cleared"}));
    fade->StartFade(true, 0.25f, 0.25f, nullptr, nullptr);
    fade->StartFade(true, 0.25f, 0.25f, nullptr, nullptr);  // dropped: traces nothing
    rt.Step(kDt);
    // One line is the "out" phase of the accepted fade. After a single step of four it has not
    // reached "in".
    EXPECT_EQ(trace.Take("fade").size(), 1u);
}

TEST_F(FadeUiTest, ShortCoverIsBlackAtTheFirstEndOfFrame) {
    fade->StartFade(true, 0.01f, 0.5f, Mark(covered), Mark(cleared));
    // One frame of about 0.0167 s is longer than the 0.01 s cover, so the progress goes past the
    // end and has to be held at 1.
    rt.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
    EXPECT_EQ(covered, (std::vector<uint64_t>{1}));
    // Back over about half a second: 30 frames of 1/60 s.
    for (int i = 0; i < 29; ++i) rt.Step(1.0f / 60.0f);
    EXPECT_TRUE(cleared.empty() || cleared.front() >= 30);
    // Covering takes frame 1 and clearing about 30 more, so the end is due near frame 31. Summing
    // 1/60 s in floats can shift it by a frame, hence the range of 30 to 32.
    for (int i = 0; i < 2 && cleared.empty(); ++i) rt.Step(1.0f / 60.0f);
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_GE(cleared.front(), 30u);
    EXPECT_LE(cleared.front(), 32u);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.0f);
}

TEST_F(FadeUiTest, WithoutFadingAlphaTheOverlayStaysFaintWithTheSameTiming) {
    fade->StartFade(false, 0.25f, 0.25f, Mark(covered), Mark(cleared));
    const std::vector<float> alphas = Alphas(8);
    // The first argument turns off the changing alpha but not the fade: the overlay holds 0.01
    // through both phases and drops to 0 on the frame that ends it.
    for (size_t i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(alphas[i], 0.01f) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(alphas[7], 0.0f);
    EXPECT_EQ(covered, (std::vector<uint64_t>{4}));
    EXPECT_EQ(cleared, (std::vector<uint64_t>{8}));
}

TEST_F(FadeUiTest, ZeroDurationsFinishEachPhaseInOneStep) {
    fade->StartFade(true, 0.0f, 0.0f, Mark(covered), Mark(cleared));
    // A zero duration still uses one frame per phase, so full cover is shown for a frame before
    // clearing and the callbacks come on separate frames.
    EXPECT_EQ(Alphas(2), (std::vector<float>{1.0f, 0.0f}));
    EXPECT_EQ(covered, (std::vector<uint64_t>{1}));
    EXPECT_EQ(cleared, (std::vector<uint64_t>{2}));
}

TEST_F(FadeUiTest, AFadeAskedForDuringAnotherIsDroppedWithItsCallbacks) {
    std::vector<uint64_t> lateCovered, lateCleared;
    fade->StartFade(true, 0.25f, 0.25f, Mark(covered), Mark(cleared));
    Alphas(2);
    fade->StartFade(true, 1.0f, 1.0f, Mark(lateCovered), Mark(lateCleared));
    // Twelve frames in all take the test past the first fade's end at 8, so a second fade that had
    // merely been put off would have begun to show.
    Alphas(10);
    EXPECT_EQ(covered.size(), 1u);
    EXPECT_EQ(cleared, (std::vector<uint64_t>{8}));
    EXPECT_TRUE(lateCovered.empty());
    EXPECT_TRUE(lateCleared.empty());

    // Once the first has ended a new one runs normally.
    fade->StartFade(true, 0.25f, 0.25f, Mark(lateCovered), Mark(lateCleared));
    Alphas(8);
    // The new fade starts after frame 12, so it covers at 12 + 4 = 16 and clears at 16 + 4 = 20.
    EXPECT_EQ(lateCovered, (std::vector<uint64_t>{16}));
    EXPECT_EQ(lateCleared, (std::vector<uint64_t>{20}));
}

TEST_F(FadeUiTest, FadeActiveCoversAtOnceAndTheRunningFadeOverwritesIt) {
    fade->FadeActive();
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
    // Covering at once only sets the alpha; it does not count as a fade, so the StartFade below is
    // accepted.
    EXPECT_FALSE(fade->Fading());

    fade->StartFade(true, 0.25f, 0.25f, nullptr, nullptr);
    Alphas(1);
    fade->FadeActive();
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
    // The second step gives 2 × 0.25 = 0.5 although the sprite was just set to 1: the fade works
    // from its own progress and does not read the alpha back.
    EXPECT_FLOAT_EQ(Alphas(1).back(), 0.5f);
}

TEST_F(FadeUiTest, TheClearedCallbackMayStartTheNextFade) {
    fade->StartFade(true, 0.25f, 0.25f, nullptr,
                    [&] { fade->StartFade(true, 0.25f, 0.25f, Mark(covered), Mark(cleared)); });
    Alphas(16);
    // The first fade clears at frame 8 and its callback starts the second, which covers at 12 and
    // clears at 16. The first must already count as ended when the callback runs, or the new fade
    // would be dropped.
    EXPECT_EQ(covered, (std::vector<uint64_t>{12}));
    EXPECT_EQ(cleared, (std::vector<uint64_t>{16}));
}

TEST_F(FadeUiTest, AnOverlayDisabledMidFadeAcceptsTheNextFade) {
    fade->StartFade(true, 0.25f, 0.25f, Mark(covered), Mark(cleared));
    Alphas(2);
    fade->gameObject().SetActive(false);
    // Disabling the object ends the fade at once. If it still counted as running, the next
    // StartFade would be dropped and the overlay could not fade again.
    EXPECT_FALSE(fade->Fading());
    fade->gameObject().SetActive(true);
    fade->StartFade(true, 0.25f, 0.25f, Mark(covered), Mark(cleared));
    Alphas(8);
    // The new fade begins from zero after frame 2, so it covers at 6 and clears at 10. Both fades
    // write to the same lists, so the single entries also show that the interrupted one never
    // called back.
    EXPECT_EQ(covered, (std::vector<uint64_t>{6}));
    EXPECT_EQ(cleared, (std::vector<uint64_t>{10}));
}

}  // namespace
}  // namespace og
