// Tweens: timing on scaled or unscaled time, forward and reverse, reset, the finished
// notification, loops, and the letter-by-letter typewriter.

#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenLetters.h"
#include "engine/ui/TweenVector.h"

namespace {

using engine::Tweener;
using engine::TweenScale;
using engine::Vec3;

// Plays tweens frame by frame and checks the value they apply, their direction and the frame on
// which they report the end. A tween keeps a factor from 0 to 1 that playing moves up or down by
// step / duration; the value is read between `from` and `to` at that factor. The shared tween
// scales 0 to 2 in eight frames, so its linear scale is twice the factor. Alpha, position,
// typewriter and spring tests build their own components.
class UiTweenTest : public enginetest::UiTest {
protected:
    // Frames exact in binary: 16 a second.
    static constexpr float kStep = 0.0625f;

    UiTweenTest() : tween(Object("Tw").AddComponent<TweenScale>()) {
        tween.SetFrom({0, 0, 0});
        tween.SetTo({2, 2, 2});
        tween.SetDuration(0.5f);  // 8 frames
        // Recording the frame number shows both when the end was reported and how often.
        tween.onFinished.Add([this] { finishedAt.push_back(rt.time().frameCount); });
    }
    // One axis is enough, as `from` and `to` are the same on all three.
    float scale() const { return tween.transform().localScale().x; }
    void Steps(int n) { Frames(n, kStep); }

    TweenScale& tween;
    std::vector<uint64_t> finishedAt;
};

TEST_F(UiTweenTest, PlaysForwardOverItsDurationAndFinishesOnce) {
    tween.ResetToBeginning();
    EXPECT_FLOAT_EQ(scale(), 0.0f);
    tween.PlayForward();
    Steps(4);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_TRUE(finishedAt.empty());
    Steps(4);
    EXPECT_FLOAT_EQ(scale(), 2.0f);
    EXPECT_EQ(finishedAt, (std::vector<uint64_t>{8}));
    EXPECT_FALSE(tween.playing());
    Steps(4);
    EXPECT_EQ(finishedAt.size(), 1u);
}

TEST_F(UiTweenTest, PlaysInReverseFromWhereItIs) {
    tween.PlayForward();
    Steps(6);  // factor 0.75
    tween.PlayReverse();
    Steps(2);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    Steps(4);
    EXPECT_FLOAT_EQ(scale(), 0.0f);
    // The forward run was turned round at 0.75 and reported nothing; the way back takes six
    // frames, 6 + 6 = 12.
    EXPECT_EQ(finishedAt, (std::vector<uint64_t>{12}));
    EXPECT_FALSE(tween.forward());
}

TEST_F(UiTweenTest, ResetToBeginningGoesBackToTheStartOfItsDirection) {
    tween.PlayForward();
    Steps(8);
    tween.ResetToBeginning();
    EXPECT_FLOAT_EQ(tween.tweenFactor(), 0.0f);
    EXPECT_FLOAT_EQ(scale(), 0.0f);
    tween.PlayReverse();
    // The start depends on the direction: in reverse it is factor 1, so the scale is 2.
    tween.ResetToBeginning();
    EXPECT_FLOAT_EQ(scale(), 2.0f);
}

TEST_F(UiTweenTest, ScaledTimeStopsWithTheGameUnscaledDoesNot) {
    rt.time().timeScale = 0.0f;
    tween.PlayForward();
    Steps(8);
    EXPECT_EQ(finishedAt.size(), 1u) << "unscaled by default";

    tween.SetIgnoreTimeScale(false);
    // The first run ended at factor 1, so without a reset there would be nothing left to play.
    tween.ResetToBeginning();
    tween.PlayForward();
    Steps(8);
    EXPECT_FLOAT_EQ(scale(), 0.0f);
    rt.time().timeScale = 0.5f;
    // At half speed eight frames are 8 * 0.03125 = 0.25 seconds, half of the duration.
    Steps(8);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    Steps(8);
    EXPECT_EQ(finishedAt.size(), 2u);
}

TEST_F(UiTweenTest, DelayWaitsBeforeTheFactorMoves) {
    tween.SetDelay(0.25f);
    tween.PlayForward();
    Steps(4);
    EXPECT_FLOAT_EQ(scale(), 0.0f);
    Steps(4);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(UiTweenTest, LoopsAndPingPongsNeverFinish) {
    tween.SetStyle(Tweener::Style::PingPong);
    tween.PlayForward();
    Steps(10);  // up to 1 at frame 8, back down to 0.75
    EXPECT_FLOAT_EQ(scale(), 1.5f);
    EXPECT_FALSE(tween.forward());
    tween.SetStyle(Tweener::Style::Loop);
    // The ping-pong left the tween running backwards, so it has to be turned forward again before
    // the loop is checked.
    tween.PlayForward();
    Steps(3);  // 0.75 + 0.375 wraps to 0.125
    EXPECT_FLOAT_EQ(scale(), 0.25f);
    EXPECT_TRUE(finishedAt.empty());
}

TEST_F(UiTweenTest, EasingShapesTheMiddleNotTheEnds) {
    struct Case {
        Tweener::Method method;
        float atQuarter;
    };
    // Values are twice the eased factor at t = 0.25: t² gives 0.0625, 1 - (1 - t)² gives 0.4375
    // and 3t² - 2t³ gives 0.15625. `Sample` applies a factor directly, with no frame in between.
    for (const Case& c : {Case{Tweener::Method::Linear, 0.5f}, Case{Tweener::Method::EaseIn, 0.125f},
                          Case{Tweener::Method::EaseOut, 0.875f}, Case{Tweener::Method::EaseInOut, 0.3125f}}) {
        tween.SetMethod(c.method);
        tween.Sample(0.25f);
        EXPECT_FLOAT_EQ(scale(), c.atQuarter);
        tween.Sample(1.0f);
        EXPECT_FLOAT_EQ(scale(), 2.0f);
    }
}

TEST_F(UiTweenTest, AFinishedHandlerMayPlayItBackTheOtherWay) {
    // A banner: letters in, then out again, then done.
    int doneAt = 0;
    // The direction is read before it is changed: the end at frame 8 starts the way back, and the
    // end at frame 16 is the final one. A restart made inside the handler must survive the
    // notification.
    tween.onFinished.Add([this, &doneAt] {
        if (tween.forward())
            tween.PlayReverse();
        else
            doneAt = static_cast<int>(rt.time().frameCount);
    });
    tween.PlayForward();
    Steps(12);
    EXPECT_FLOAT_EQ(scale(), 1.0f) << "four frames back from the end";
    Steps(4);
    EXPECT_EQ(doneAt, 16);
    EXPECT_FLOAT_EQ(scale(), 0.0f);
}

TEST_F(UiTweenTest, AZeroDurationEndsAtTheNextUpdate) {
    // No time to divide by: the factor goes straight to the end and still reports it once.
    tween.SetDuration(0.0f);
    tween.PlayForward();
    Steps(1);
    EXPECT_FLOAT_EQ(scale(), 2.0f);
    EXPECT_EQ(finishedAt.size(), 1u);
}

TEST_F(UiTweenTest, AlphaTweensTheWidget) {
    auto& w = AddWidget("W", {10, 10});
    auto& fade = w.gameObject().AddComponent<engine::TweenAlpha>();
    fade.SetFrom(1.0f);
    fade.SetTo(0.0f);
    fade.SetDuration(0.25f);
    fade.PlayForward();
    Steps(2);
    EXPECT_FLOAT_EQ(w.alpha(), 0.5f);
}

TEST_F(UiTweenTest, PositionTweensTheLocalPosition) {
    auto& move = Object("Mover").AddComponent<engine::TweenPosition>();
    move.SetFrom({0, 0, 0});
    move.SetTo({100, -40, 0});
    move.SetDuration(0.25f);
    move.PlayForward();
    Steps(1);
    EXPECT_EQ(move.transform().localPosition(), (Vec3{25, -10, 0}));
}

TEST_F(UiTweenTest, TheTypewriterRevealsLetterByLetter) {
    auto& label = AddWidget<engine::Label>("Lb", {100, 30});
    label.SetText("[00FF00]abcd[-]efgh");
    auto& letters = label.gameObject().AddComponent<engine::TweenLetters>();
    letters.SetCharactersPerSecond(16.0f);  // one letter a frame
    // Eight letters at 16 a second; the markup is not counted.
    EXPECT_FLOAT_EQ(letters.duration(), 0.5f);
    bool done = false;
    letters.onFinished.Add([&] { done = true; });
    letters.ResetToBeginning();
    EXPECT_EQ(label.visibleCharacters(), 0);
    letters.PlayForward();
    Steps(3);
    EXPECT_EQ(label.visibleCharacters(), 3);
    Steps(5);
    EXPECT_TRUE(done);
    // A negative count means no limit. Leaving it at 8 would cut longer text set afterwards.
    EXPECT_LT(label.visibleCharacters(), 0) << "all shown, also text set later";
    EXPECT_THROW(letters.SetCharactersPerSecond(0), std::invalid_argument);
}

}  // namespace

namespace {

class UiSpringPositionTest : public enginetest::UiTest {};

TEST_F(UiSpringPositionTest, GlidesToItsTargetAndStopsThere) {
    engine::SceneObject& cell = Object("Cell");
    int finished = 0;
    engine::SpringPosition& spring = engine::SpringPosition::Begin(cell, {100, 0, 0}, 15.0f);
    spring.onFinished.Add([&] { ++finished; });
    rt.time().timeScale = 0.0f;  // unscaled by default
    Frame();
    const float first = cell.transform().localPosition().x;
    // Each frame closes the share 1 - e^(-strength * dt) of the remaining distance, here about
    // 22.1 of 100 points.
    EXPECT_NEAR(first, 100.0f * (1.0f - std::exp(-15.0f / 60.0f)), 1e-3f);
    Frames(120);
    // The exponential approach alone never quite arrives, so exact equality shows that the spring
    // snaps to its target.
    EXPECT_EQ(cell.transform().localPosition(), (engine::Vec3{100, 0, 0}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(spring.moving());
    // This call also gives the spring a new target, 0, so staying at 100 below shows that stopped
    // time holds it.
    EXPECT_EQ(&engine::SpringPosition::Begin(cell, {0, 0, 0}, 15.0f), &spring) << "one spring an object";

    spring.SetIgnoreTimeScale(false);
    Frames(10);
    EXPECT_EQ(cell.transform().localPosition(), (engine::Vec3{100, 0, 0})) << "scaled time is stopped";
}

}  // namespace
