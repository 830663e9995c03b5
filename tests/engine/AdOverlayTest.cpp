// The full-screen ad overlay: countdown on real frames, when close is allowed, what the
// simulated viewer does, focus around it, and completion only at the end of the countdown.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/AdOverlay.h"

namespace {

using engine::AdDisplay;
using engine::AdOverlay;
using engine::AdViewer;

// Steps the overlay a quarter second at a time and records what it does in one log. The focus hook
// set in SetUp and the completion and close callbacks passed by Open all write to that vector, so
// an expectation checks the order of events as well as their presence. Each test sets the viewer
// first, opens, then advances.
constexpr float kFrame = 0.25f;

class AdOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        overlay.SetFocusHook([this](bool focused) { log.push_back(focused ? "focus+" : "focus-"); });
    }
    void Open(AdDisplay display) {
        // A fatal assertion leaves only this helper, not the calling test, and compiles only
        // because the helper returns void.
        ASSERT_TRUE(overlay.Open(
            "rewarded", display, [this] { log.push_back("completed"); },
            [this](bool done) { log.push_back(done ? "closed:done" : "closed:early"); }));
    }
    void Advance(int frames) {
        for (int i = 0; i < frames; ++i) overlay.Advance(kFrame);
    }
    AdOverlay overlay;
    std::vector<std::string> log;
};

TEST_F(AdOverlayTest, OpensOnTheNextFrameCountsDownAndTheWatchingViewerClosesAtTheEnd) {
    overlay.SetViewer(AdViewer::Watch);
    Open({1.0f, 0.5f});
    EXPECT_FALSE(overlay.visible());
    EXPECT_TRUE(overlay.busy());
    EXPECT_TRUE(log.empty());
    // With 1 s to run and closing allowed after 0.5 s, this frame shows the overlay, the next two
    // pass 0.5 s and the last two reach 1 s.
    Advance(1);
    EXPECT_TRUE(overlay.visible());
    EXPECT_EQ(std::string(AdOverlay::kTitle), "Advertisement");
    EXPECT_EQ(overlay.kind(), "rewarded");
    EXPECT_EQ(overlay.secondsLeft(), 1);
    EXPECT_FALSE(overlay.canClose());
    EXPECT_EQ(log, std::vector<std::string>{"focus-"});
    Advance(2);
    EXPECT_TRUE(overlay.canClose());
    EXPECT_TRUE(overlay.visible());
    Advance(2);
    EXPECT_FALSE(overlay.busy());
    EXPECT_EQ(log, (std::vector<std::string>{"focus-", "completed", "focus+", "closed:done"}));
}

TEST_F(AdOverlayTest, CloseEarlyLeavesAsSoonAsAllowedWithoutCompletion) {
    overlay.SetViewer(AdViewer::CloseEarly);
    Open({2.0f, 0.5f});
    Advance(2);
    EXPECT_TRUE(overlay.visible());
    Advance(1);
    EXPECT_FALSE(overlay.visible());
    // Focus is back before the close callback runs, so that callback already sees a focused game.
    EXPECT_EQ(log, (std::vector<std::string>{"focus-", "focus+", "closed:early"}));
}

TEST_F(AdOverlayTest, WithoutAViewerOnlyThePlayersCloseEndsItAndOnlyOnceAllowed) {
    overlay.SetViewer(std::nullopt);
    Open({1.0f, 0.5f});
    EXPECT_FALSE(overlay.RequestClose());
    Advance(1);
    EXPECT_FALSE(overlay.RequestClose());
    // Eight frames are 2 s, twice the countdown: completion has fired, but without a viewer the
    // overlay stays up.
    Advance(8);
    EXPECT_TRUE(overlay.visible());
    EXPECT_EQ(overlay.secondsLeft(), 0);
    EXPECT_TRUE(overlay.RequestClose());
    // The first request has already closed the overlay, so this one has nothing to close and must
    // not log a second close.
    EXPECT_FALSE(overlay.RequestClose());
    EXPECT_EQ(log, (std::vector<std::string>{"focus-", "completed", "focus+", "closed:done"}));
}

TEST_F(AdOverlayTest, ASecondOpenIsRefusedWhileOneIsWaitingOrShown) {
    overlay.SetViewer(AdViewer::Watch);
    Open({0.5f, 0.0f});
    EXPECT_FALSE(overlay.Open("interstitial", {}, {}, {}));
    Advance(1);
    EXPECT_FALSE(overlay.Open("interstitial", {}, {}, {}));
    Advance(2);
    EXPECT_FALSE(overlay.busy());
    EXPECT_TRUE(overlay.Open("interstitial", {0.5f, 0.0f}, {}, {}));
}

}  // namespace
