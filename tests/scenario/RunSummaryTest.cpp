// The run summary from a fixture of trace lines: who killed what when the game's tag is
// empty, which unit emptied the planet, time to kill from the unit's own spawn, rounds
// across a continue, and the units a sweep takes back without a kill.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/RunSummary.h"

namespace og {
namespace {

using Json = RunSummary::Json;

// One trace line in the form Add takes it: the frame, the kind and the remaining fields as a JSON
// object.
struct Line {
    uint64_t frame;
    std::string kind;
    Json fields;
};

// Each call starts a fresh summary, so no state leaks between tests. Lines go in as listed, and
// their order matters because several events share a frame. The frames argument is the run's end
// and closes a round still in play.
Json Feed(const std::vector<Line>& lines, uint64_t frames) {
    RunSummary summary;
    for (const Line& line : lines) summary.Add(line.frame, line.kind, line.fields);
    return summary.ToJson(frames);
}

// A braced list of pairs that each begin with a string becomes a JSON object; the helpers below
// rely on the same rule.
Json State(const char* from, const char* to) { return {{"from", from}, {"to", to}}; }
Json Spawn(const char* id) { return {{"kind", "enemy"}, {"id", id}, {"angle", 0}}; }
Json Kill(const char* id, const char* by) { return {{"id", id}, {"by", by}}; }
Json Bus(const char* evt) { return {{"evt", evt}, {"params", Json::object()}}; }

// An empty tag says nothing by itself. A bomb line just before the kill makes it "bomb", a posted
// TakeDamageToPlanet makes it "planet" even with a sound line between, and with neither it counts
// as "shield".
TEST(RunSummaryTest, EmptyKillTagsAreToldApartByTheLinesBeforeThem) {
    const Json out = Feed({{10, "state", State("TransToPlay", "Playing")},
                           {20, "spawn", Spawn("EnemyNormal")},
                           {21, "spawn", Spawn("EnemyNormal")},
                           {22, "spawn", Spawn("EnemyShield")},
                           {23, "spawn", Spawn("EnemyNormal")},
                           {80, "kill", Kill("EnemyNormal", "Bullet")},
                           {90, "bomb", {{"id", "EnemyNormal"}}},
                           {90, "kill", Kill("EnemyNormal", "")},
                           {95, "kill", Kill("EnemyShield", "")},  // the planet's shield
                           {99, "post", Bus("TakeDamageToPlanet")},
                           {99, "sound", {{"id", "explosion_e"}}},
                           {99, "kill", Kill("EnemyNormal", "")}},
                          100);
    EXPECT_EQ(out["kills"],
              (Json{{"EnemyNormal", {{"Bullet", 1}, {"bomb", 1}, {"planet", 1}}}, {"EnemyShield", {{"shield", 1}}}}));
    // The oldest unit of its kind takes the kill: spawned at 20, shot at 80.
    EXPECT_EQ(out["timeToKill"]["EnemyNormal"]["frames"], (Json{60}));
    EXPECT_FALSE(out["timeToKill"].contains("EnemyShield"));  // not shot down
}

// Contacts are posted in one frame but delivered later, one by one, in posting order. The first
// dispatch belongs to EnemyFast and the second, at 52, to EnemyHeavy. The Death state comes before
// the hit line with hp 0, so the dispatch has to settle who is charged.
TEST(RunSummaryTest, ThePlanetsDeathGoesToTheUnitWhoseContactWasDeliveredLast) {
    const Json out = Feed({{1, "state", State("TransToPlay", "Playing")},
                           {5, "spawn", Spawn("EnemyFast")},
                           {6, "spawn", Spawn("EnemyHeavy")},
                           {50, "post", Bus("TakeDamageToPlanet")},
                           {50, "kill", Kill("EnemyFast", "")},
                           {50, "post", Bus("TakeDamageToPlanet")},
                           {50, "kill", Kill("EnemyHeavy", "")},
                           {51, "dispatch", Bus("TakeDamageToPlanet")},
                           {51, "planet", {{"event", "hit"}, {"amount", 1}, {"hp", 2}}},
                           {52, "dispatch", Bus("TakeDamageToPlanet")},
                           {52, "state", State("Playing", "Death")},
                           {52, "planet", {{"event", "hit"}, {"amount", 2}, {"hp", 0}}},
                           {120, "analytics", {{"event", "score"}, {"params", {{"score", 40}, {"continued", false}}}}}},
                          200);
    EXPECT_EQ(out["planetDeaths"], (Json{{"EnemyHeavy", 1}}));
    const Json& round = out["rounds"][0];
    EXPECT_EQ(round["deaths"], (Json::array({{{"frame", 52}, {"by", "EnemyHeavy"}}})));
    EXPECT_EQ(round["score"], 40);
    // Play ran from 1 to 52. The frames after death, up to 200, don't count.
    EXPECT_EQ(round["frames"], 51);
    // The lines stop in Death and never reach Idle, so the round stays unfinished although its
    // score has arrived.
    EXPECT_EQ(round["finished"], false);
}

// A continue passes through TransToPlay and Playing again without Idle, so it extends the same
// round; only Idle ends it.
TEST(RunSummaryTest, ARoundRunsFromItsFirstPlayToTheLobbyAndCountsOnlyPlay) {
    const Json out = Feed({{100, "state", State("TransToPlay", "Playing")},
                           {100 + 700, "spawn", Spawn("EnemyNormal")},
                           {1000, "state", State("Playing", "Death")},
                           {1100, "dispatch", Bus("PoolObject")},  // the field goes back unkilled
                           {1200, "state", State("Death", "TransToPlay")},
                           {1300, "state", State("TransToPlay", "Playing")},
                           {1310, "spawn", Spawn("EnemyNormal")},
                           {1400, "kill", Kill("EnemyNormal", "Bullet")},
                           {1500, "state", State("Playing", "Death")},
                           {1600, "gold", {{"amount", 30}, {"double", false}}},
                           {1700, "state", State("Death", "Idle")},
                           {1800, "state", State("TransToPlay", "Playing")},
                           {1800, "spawn", {{"kind", "pickup"}, {"id", "ItemTurret"}, {"angle", 90}}},
                           {1850, "pickup", {{"type", "Turret"}}}},
                          1900);
    // Asserted rather than expected, because the checks below index both rounds.
    ASSERT_EQ(out["rounds"].size(), 2u);
    const Json& first = out["rounds"][0];
    // Play from 100 to 1000 and from 1300 to 1500; the 300 frames between death and continue are
    // left out.
    EXPECT_EQ(first["frames"], 900 + 200);
    EXPECT_EQ(first["continues"], 1);
    // The gold comes at 1600, after the last death but before Idle at 1700, so it still belongs to
    // this round.
    EXPECT_EQ(first["gold"], 30);
    EXPECT_EQ(first["finished"], true);
    EXPECT_EQ(first["firstSpawn"], 700);
    // Buckets are 600 frames of play time, not of trace time: the spawns fall at 700 and at 900 +
    // 10 = 910.
    EXPECT_EQ(first["spawnPressure"], (Json{0, 2}));                    // both in the second 10 s of play
    // 1400 - 1310. Had the unit from 800 survived the sweep, it would be the oldest and give 600.
    EXPECT_EQ(out["timeToKill"]["EnemyNormal"]["frames"], (Json{90}));  // the swept unit is not it
    // Still open when the lines end, so it is measured up to the end frame: 1900 - 1800.
    EXPECT_EQ(out["rounds"][1]["frames"], 100);
    // The only spawn in this round is a pickup, which doesn't count as a first unit; the key is
    // present and null.
    EXPECT_EQ(out["rounds"][1]["firstSpawn"], nullptr);
    EXPECT_EQ(out["pickups"], (Json{{"Turret", {{"spawned", 1}, {"taken", 1}}}}));
    EXPECT_EQ(out["continues"], 1);
    EXPECT_EQ(out["gold"], 30);
}

}  // namespace
}  // namespace og
