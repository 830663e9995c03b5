// Animators: the default state, one-shot states moving on, loops, unknown names.

#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "support/Numbered.h"

namespace enginetest {
namespace {

using engine::Animator;

// Runs animators through a small three-state effect and checks which state is current and how far
// it has got. A step is 1/16 s and the state lengths are whole multiples of it, so ends fall
// exactly on a step. Normalized time is elapsed time over the state's length.
class AnimatorTest : public RuntimeTest {
protected:
    // A one-shot "Play" of half a second moving on to a looping "Idle" of a quarter second.
    Animator& MakeEffect() {
        // The object is built and given its states inside this scope; once the helper has
        // returned, Play is already the current state without any call to Play.
        engine::Runtime::BuildScope build(rt);
        Animator& ani = rt.CreateObject("Effect").AddComponent<Animator>();
        // The values are name, length in seconds, whether it loops, and the state that follows.
        // The state added first is the default.
        ani.AddState({"Play", 0.5f, false, "Idle"});
        ani.AddState({"Idle", 0.25f, true, ""});
        ani.AddState({"Hold", 0.125f, false, ""});
        return ani;
    }
};

TEST_F(AnimatorTest, EntersTheFirstStateWhenEnabledAndMovesOnWhenAOneShotEnds) {
    Animator& ani = MakeEffect();
    EXPECT_EQ(ani.currentStateName(), "Play");
    EXPECT_FLOAT_EQ(ani.currentStateLength(), 0.5f);
    Steps(4);
    // Four steps are 0.25 s, half of the 0.5 s state.
    EXPECT_FLOAT_EQ(ani.normalizedTime(), 0.5f);
    EXPECT_FALSE(ani.IsFinished());
    // Seven steps in all make 0.4375 s, still short of the end.
    Steps(3);
    EXPECT_TRUE(ani.IsInState("Play"));
    Steps(1);  // 0.5 s: the one-shot ends and its next state begins
    EXPECT_EQ(ani.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(ani.normalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(ani.currentStateLength(), 0.25f);
}

TEST_F(AnimatorTest, LoopingStateCountsItsPassesAndNeverFinishes) {
    Animator& ani = MakeEffect();
    ASSERT_TRUE(ani.Play("Idle"));
    Steps(5);
    // Five steps are 0.3125 s, and 0.3125 / 0.25 = 1.25: one whole pass and a quarter of the next.
    EXPECT_FLOAT_EQ(ani.normalizedTime(), 1.25f);
    EXPECT_FALSE(ani.IsFinished());
    EXPECT_TRUE(ani.IsInState("Idle"));
}

TEST_F(AnimatorTest, OneShotWithoutNextHoldsItsEndAndIsFinished) {
    Animator& ani = MakeEffect();
    ani.Play("Hold");
    Steps(1);
    EXPECT_FALSE(ani.IsFinished());
    // Two steps reach 0.125 s, the length of Hold; the ten steps after that leave the time at 1.0
    // instead of counting on.
    Steps(1);
    EXPECT_TRUE(ani.IsFinished());
    Steps(10);
    EXPECT_TRUE(ani.IsInState("Hold"));
    EXPECT_FLOAT_EQ(ani.normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, PlayAtANormalizedTimeAndSpeed) {
    Animator& ani = MakeEffect();
    ani.Play("Play", 0.75f);
    ani.SetSpeed(2.0f);
    Steps(1);  // 0.375 s + 2 × 1/16 s = the end
    EXPECT_TRUE(ani.IsInState("Idle"));
    // Idle has just begun with no time carried over, so at speed zero it stays at 0.
    ani.SetSpeed(0.0f);
    Steps(3);
    EXPECT_FLOAT_EQ(ani.normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, UnknownStateIsRefusedWithAWarningAndChangesNothing) {
    Animator& ani = MakeEffect();
    Steps(2);
    // Starts after the steps, so it holds only what the refused Play logs.
    engine::LogCapture capture;
    EXPECT_FALSE(ani.Play("Explode"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Animator has no state Explode"));
    EXPECT_TRUE(ani.IsInState("Play"));
    EXPECT_FLOAT_EQ(ani.normalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, NextStateThatDoesNotExistIsReportedOnceAndTheStateHolds) {
    Animator& ani = rt.CreateObject("a").AddComponent<Animator>();
    // One step long, so the missing next state is met on the first of the five steps and the other
    // four must not report it again.
    ani.AddState({"Play", 0.0625f, false, "Missing"});
    ani.Play("Play");
    engine::LogCapture capture;
    Steps(5);
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(ani.IsInState("Play"));
    EXPECT_TRUE(ani.IsFinished());
}

TEST_F(AnimatorTest, ReenablingReturnsToTheDefaultState) {
    Animator& ani = MakeEffect();
    ani.Play("Idle");
    // Switching the object off and on drops Idle along with its progress.
    ani.gameObject().SetActive(false);
    ani.gameObject().SetActive(true);
    EXPECT_TRUE(ani.IsInState("Play"));
    EXPECT_FLOAT_EQ(ani.normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, StatesAreCheckedWhenAdded) {
    Animator& ani = MakeEffect();
    // The three refusals are for an empty name, a name already in use and a length of zero.
    EXPECT_THROW(ani.AddState({"", 1.0f, false, ""}), std::invalid_argument);
    EXPECT_THROW(ani.AddState({"Play", 1.0f, false, ""}), std::invalid_argument);
    EXPECT_THROW(ani.AddState({"Zero", 0.0f, false, ""}), std::invalid_argument);
    // Adding states later keeps the current one (the list may move in memory).
    ani.Play("Idle");
    for (int i = 0; i < 40; ++i) ani.AddState({og::test::Numbered("S", i), 1.0f, false, ""});
    EXPECT_TRUE(ani.IsInState("Idle"));
    EXPECT_FLOAT_EQ(ani.currentStateLength(), 0.25f);
}

TEST_F(AnimatorTest, WithoutStatesThereIsNoCurrentState) {
    Animator& ani = rt.CreateObject("a").AddComponent<Animator>();
    Steps(2);
    // The getters must cope with an empty state list and give neutral values, even after steps
    // have run.
    EXPECT_EQ(ani.currentStateName(), "");
    EXPECT_FLOAT_EQ(ani.normalizedTime(), 0.0f);
    EXPECT_FALSE(ani.IsFinished());
}

}  // namespace
}  // namespace enginetest
