// The round's state: scoring and the bomb, the planet's hit points, continuing, and when
// an interstitial is due between rounds.

#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "engine/core/Log.h"

namespace og {
namespace {

using namespace std::chrono_literals;

// Plays rounds on a GameInfo whose surroundings are faked: outside records posted events and
// pending ads and supplies the clock, and tables.values holds the settings. Round enters a stage
// and Leave goes through the end-of-round step, completing an ad if one was asked for. The ad
// tests alternate the two while moving the clock by hand. PlayCount and PlayTime carry over from
// round to round until an ad or a continue resets them. Leave needs _info, so a test that leaves
// before any round has to call Start itself.
class BattleInfoTest : public test::GameInfoFixture {
protected:
    BattleInfo& Round() {
        // Created once, so later calls enter further rounds of the same game and references to its
        // BattleInfo stay valid.
        if (!_info) _info = Start();
        _info->EnterStage(GamePageType::Stage, false);
        // Cleared after entering, so tests see only what their own actions post.
        outside.posts.clear();
        outside.calls.clear();
        return _info->battleInfo();
    }
    // Leaves the round; returns whether an interstitial was asked for, and checks that
    // the callback runs exactly when the ad completes.
    bool Leave() {
        int done = 0;
        _info->battleInfo().ProcessPlayCountAndTime([&] { ++done; });
        const bool asked = !outside.pendingAds.empty();
        if (asked) {
            // While the ad is pending the callback must not have run; otherwise the game would
            // move on underneath it.
            EXPECT_EQ(done, 0);
            // Stands in for the ad finishing.
            for (VoidCallback& cb : outside.pendingAds) cb();
            outside.pendingAds.clear();
        }
        // Exactly once, whether or not an ad was shown.
        EXPECT_EQ(done, 1);
        return asked;
    }
    // Null until Round or the test itself starts the game.
    std::unique_ptr<GameInfo> _info;
};

TEST_F(BattleInfoTest, EnterBattleStartsFromTheSettingsAndPostsNothing) {
    BattleInfo& b = Round();
    b.AddScore("enemy_1");
    b.TakeDamage(2);
    b.SetEnemyCommonSpeed(1.5f);
    b.Money = 33;
    Round();
    EXPECT_EQ(b.Score(), 0);
    EXPECT_EQ(b.FeverCount(), 0);
    EXPECT_EQ(b.PlanetHp(), tables.values._planetHp);
    EXPECT_FLOAT_EQ(b.EnemyCommonSpeed(), 0.0f);
    EXPECT_FALSE(b.Continue());
    // Money belongs to the player rather than to the round, so entering again leaves it alone.
    EXPECT_EQ(b.Money, 33);
    EXPECT_EQ(b.PlayCount(), 2);
}

TEST_F(BattleInfoTest, EveryTenthScoringKillPostsTheBombBeforeItsUpdate) {
    BattleInfo& b = Round();
    for (int i = 0; i < 10; ++i) b.AddScore("enemy_1");
    EXPECT_EQ(b.Score(), 100);
    EXPECT_EQ(b.FeverCount(), 0);
    // Ten kills post ten UI updates, and the tenth adds one bomb ahead of its own update, at index
    // 9.
    ASSERT_EQ(outside.posts.size(), 11u);
    EXPECT_EQ(outside.posts[9]._evtType, GameEventType::UseBomb);
    EXPECT_EQ(outside.posts[10]._evtType, GameEventType::UpdateUi);
    b.AddScore("enemy_1");
    EXPECT_EQ(b.FeverCount(), 1);
}

TEST_F(BattleInfoTest, WithFeverCountZeroOrOneEveryKillIsABomb) {
    for (int fever : {0, 1}) {
        tables.values._feverCount = fever;
        BattleInfo& b = Round();
        b.AddScore("enemy_1");
        b.AddScore("enemy_1");
        // The count reaches the limit on each kill and goes back to 0.
        EXPECT_EQ(b.FeverCount(), 0);
        EXPECT_EQ(outside.PostedTypes(), (std::vector<GameEventType>{GameEventType::UseBomb, GameEventType::UpdateUi,
                                                                     GameEventType::UseBomb, GameEventType::UpdateUi}));
    }
}

TEST_F(BattleInfoTest, NonEnemiesAndUnknownIdsScoreNothing) {
    BattleInfo& b = Round();
    b.AddScore("friend_1");
    // The capture starts after "friend_1", a known id that is skipped for not being an enemy; only
    // the unknown id is expected to log.
    engine::LogCapture log;
    b.AddScore("ghost");
    EXPECT_EQ(b.Score(), 0);
    EXPECT_EQ(b.FeverCount(), 0);
    EXPECT_TRUE(outside.posts.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AddScore: no enemy \"ghost\""));
}

struct DamageCase {
    int hpBefore;  // reached by damage from full health
    int dmg;
    int hpAfter;
    // True only for damage above zero; healing and zero both report false.
    bool isDmg;
};

class PlanetDamageTest : public BattleInfoTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PlanetDamageTest, StaysWithinZeroAndTheMaximum) {
    const DamageCase& c = GetParam();
    BattleInfo& b = Round();
    // Brings the planet from full health down to the starting value of the case; for a start of 5
    // this is zero damage.
    b.TakeDamage(tables.values._planetHp - c.hpBefore);
    outside.posts.clear();
    b.TakeDamage(c.dmg);
    EXPECT_EQ(b.PlanetHp(), c.hpAfter);
    // Even zero damage posts an update, and always just one.
    ASSERT_EQ(outside.posts.size(), 1u);
    EXPECT_EQ(outside.posts[0]._evtType, GameEventType::UpdatePlanetHp);
    EXPECT_EQ(outside.posts[0].GetBool("isDmg"), c.isDmg);
}

// The maximum is 5. {3, 5} would give -2 and stops at 0; {5, -10} would give 15 and stays at 5.
// The INT_MIN row heals from 0, where a plain int subtraction would overflow, so the sum must be
// done wider or limited first.
INSTANTIATE_TEST_SUITE_P(Cases, PlanetDamageTest,
                         ::testing::Values(DamageCase{3, 5, 0, true}, DamageCase{5, -10, 5, false},
                                           DamageCase{2, -1, 3, false}, DamageCase{4, 0, 4, false},
                                           DamageCase{1, 1, 0, true}, DamageCase{5, INT_MAX, 0, true},
                                           DamageCase{0, INT_MIN, 5, false}));

TEST_F(BattleInfoTest, ContinueRefillsThePlanetKeepsTheScoreAndRestartsTheAdCount) {
    BattleInfo& b = Round();
    b.AddScore("enemy_1");
    b.SetEnemyCommonSpeed(2.0f);
    b.TakeDamage(4);
    outside.posts.clear();
    // Moves the clock away from the start of the round, so the PlayTime check can tell a restart
    // by the continue from the old value.
    outside.now += 100s;
    b.ContinueBattle();
    EXPECT_TRUE(b.Continue());
    EXPECT_EQ(b.PlanetHp(), tables.values._planetHp);
    EXPECT_EQ(b.Score(), 10);
    // The progress towards the next bomb survives a continue, like the score.
    EXPECT_EQ(b.FeverCount(), 1);
    EXPECT_FLOAT_EQ(b.EnemyCommonSpeed(), 2.0f);
    EXPECT_EQ(b.PlayCount(), 0);
    EXPECT_EQ(b.PlayTime(), outside.now);
    EXPECT_EQ(outside.PostedTypes(), std::vector<GameEventType>{GameEventType::UpdateUi});
}

TEST_F(BattleInfoTest, AnInterstitialComesEveryAdsCountRounds) {
    tables.values._adsCount = 3;
    // Too long to be reached, so the count alone decides.
    tables.values._adsTime = 100000;
    std::vector<bool> shown;
    for (int round = 0; round < 6; ++round) {
        Round();
        shown.push_back(Leave());
    }
    // The count starts over after each ad, which puts them on rounds 3 and 6.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true}));
}

TEST_F(BattleInfoTest, WithAdsCountZeroEveryLeaveAsksForOne) {
    tables.values._adsCount = 0;
    // Leave uses _info, and no Round has created it yet.
    _info = Start();
    EXPECT_TRUE(Leave());  // even before any round
    Round();
    EXPECT_TRUE(Leave());
    // The count is back at 0 after the previous ad, and 0 already meets a limit of 0.
    EXPECT_TRUE(Leave());
}

TEST_F(BattleInfoTest, AnInterstitialComesAdsTimeAfterTheFirstRoundOfTheCount) {
    // Too many rounds to be reached, so only the time decides.
    tables.values._adsCount = 100;
    tables.values._adsTime = 60;
    _info = Start();
    EXPECT_FALSE(Leave());  // no round yet: nothing is counted
    Round();
    outside.now += 59s;
    EXPECT_FALSE(Leave());
    Round();  // the clock still runs from the first round
    outside.now += 1s;
    // 59 + 1 = 60 s since the first round. Had the second round restarted the clock, only 1 s
    // would have passed.
    EXPECT_TRUE(Leave());
    EXPECT_FALSE(_info->battleInfo().PlayTime());
    outside.now += 1000s;
    EXPECT_FALSE(Leave());  // the count starts again only with the next round
}

TEST_F(BattleInfoTest, AfterAContinueOnlyTimeFromTheContinueCounts) {
    tables.values._adsCount = 2;
    tables.values._adsTime = 60;
    BattleInfo& b = Round();
    Round();
    outside.now += 30s;
    b.ContinueBattle();
    outside.now += 59s;
    // Two rounds would meet the count and 89 s since the first would meet the time, but the
    // continue reset both: the count is 0 and only 59 s have passed.
    EXPECT_FALSE(Leave());
    Round();
    b.ContinueBattle();
    outside.now += 60s;
    // The count is 0 again after the second continue, so the ad is due to the 60 s alone.
    EXPECT_TRUE(Leave());
}

TEST_F(BattleInfoTest, WithoutAnAdsControllerTheCallbackRunsAtOnceAndTheNextRoundCounts) {
    outside.adsPresent = false;
    // Makes an ad due after a single round, so the missing controller is the only reason that none
    // is shown.
    tables.values._adsCount = 1;
    _info = Start();
    BattleInfo& b = _info->battleInfo();
    _info->EnterStage(GamePageType::Stage, false);
    int restarted = 0;
    b.ProcessPlayCountAndTime([&] {
        _info->EnterStage(GamePageType::Stage, false);  // restart from the result popup
        ++restarted;
    });
    EXPECT_EQ(restarted, 1);
    // The counters must be reset before the callback runs. A reset afterwards would wipe out the
    // round begun inside it and leave 0 here.
    EXPECT_EQ(b.PlayCount(), 1);
    EXPECT_TRUE(b.PlayTime());
}

}  // namespace
}  // namespace og
