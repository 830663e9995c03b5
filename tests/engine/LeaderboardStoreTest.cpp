// The leaderboard table: best score per player, shared ranks for equal scores, ranges, and
// living beside the preference store in the same file.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/LeaderboardStore.h"
#include "engine/store/PreferenceStore.h"
#include "support/TempDir.h"

namespace {

using engine::LeaderboardEntry;
using engine::LeaderboardStore;

// Writes scores through a LeaderboardStore to an SQLite file and reads them back by player and by
// range. Each test has its own temporary directory, so no scores leak between tests. The file does
// not exist until a test opens a store on it or writes to it, which lets one test put plain text
// there first.
class LeaderboardStoreTest : public ::testing::Test {
protected:
    og::test::TempDir dir;
    // Built from dir, so dir must stay declared above it: members are initialised in declaration
    // order.
    std::filesystem::path file = dir.path() / "prefs.sqlite";
};

// Turns each entry into "rank:player:score", so one comparison checks ranks, order and count
// together.
std::vector<std::string> Summary(const std::vector<LeaderboardEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries)
        out.push_back(std::to_string(e.rank) + ":" + e.playerId + ":" + std::to_string(e.score));
    return out;
}

TEST_F(LeaderboardStoreTest, KeepsEachPlayersBestAndSaysWhenItChanged) {
    LeaderboardStore store(file);
    EXPECT_TRUE(store.Submit("board", "me", "Me", 100));
    // Submit returns true only when the stored best rises: the first 100 and the 150 do that, the
    // equal 100 and the lower 40 do not.
    EXPECT_FALSE(store.Submit("board", "me", "Me", 100));
    EXPECT_FALSE(store.Submit("board", "me", "Renamed", 40));
    EXPECT_TRUE(store.Submit("board", "me", "Me", 150));
    const auto me = store.Find("board", "me");
    ASSERT_TRUE(me);
    EXPECT_EQ(me->score, 150);
    EXPECT_EQ(me->playerName, "Me");
    EXPECT_FALSE(store.Find("board", "nobody"));
    EXPECT_FALSE(store.Find("other", "me"));
}

TEST_F(LeaderboardStoreTest, EqualScoresShareARankAndRangesFollowTheOrder) {
    LeaderboardStore store(file);
    store.Submit("b", "ann", "Ann", 300);
    store.Submit("b", "bob", "Bob", 200);
    store.Submit("b", "cid", "Cid", 200);
    store.Submit("b", "dee", "Dee", 100);
    store.Submit("elsewhere", "zed", "Zed", 999);
    // A rank is one more than the number of higher scores on the same board: two players at 200
    // share rank 2, and the next gets 4, not 3. The 999 on the other board moves nobody.
    EXPECT_EQ(Summary(store.Range("b", 1, 5)),
              (std::vector<std::string>{"1:ann:300", "2:bob:200", "2:cid:200", "4:dee:100"}));
    // The arguments are a starting position, counted from 1, and a count. If the second were a
    // last position, only bob would come back.
    EXPECT_EQ(Summary(store.Range("b", 2, 2)), (std::vector<std::string>{"2:bob:200", "2:cid:200"}));
    EXPECT_TRUE(store.Range("b", 9, 5).empty());
    EXPECT_TRUE(store.Range("b", 1, 0).empty());
    EXPECT_EQ(store.Find("b", "cid")->rank, 2);
    EXPECT_EQ(store.Find("b", "dee")->rank, 4);
}

TEST_F(LeaderboardStoreTest, SharesTheFileWithThePreferenceStoreAndSurvivesReopening) {
    {
        // Both stores are open on the file at once and write in turn. The block ends their lives,
        // so the checks below read what reached the file.
        engine::PreferenceStore prefs(file);
        LeaderboardStore store(file);
        prefs.SetInt("k", 7);
        store.Submit("b", "me", "Me", 5);
        prefs.WriteGroup([&] { prefs.SetString("s", "v"); });
    }
    engine::PreferenceStore prefs(file);
    LeaderboardStore store(file);
    EXPECT_EQ(prefs.GetInt("k"), 7);
    EXPECT_EQ(prefs.GetString("s"), "v");
    EXPECT_EQ(store.Find("b", "me")->score, 5);
}

TEST_F(LeaderboardStoreTest, TextIsBoundNotSpliced) {
    LeaderboardStore store(file);
    // The quote would end a string literal if this text were pasted into the SQL. The second
    // Submit and Find show that the table is still there.
    const std::string sneaky = "x'); DROP TABLE leaderboard_scores; --";
    store.Submit(sneaky, sneaky, sneaky, 1);
    store.Submit("b", "me", "Me", 2);
    EXPECT_EQ(store.Find(sneaky, sneaky)->playerName, sneaky);
    EXPECT_EQ(store.Find("b", "me")->score, 2);
}

TEST_F(LeaderboardStoreTest, AFileThatIsNotADatabaseIsAClearError) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store opens the file.
    std::ofstream(file) << "this is not a database, just some text that fills a page";
    try {
        LeaderboardStore store(file);
        ADD_FAILURE() << "no error";
    } catch (const engine::sqlite::SqliteError& e) {
        const std::string message = e.what();
        // The message has to name both the store and the path, since several stores can share a
        // file.
        EXPECT_NE(message.find("leaderboard"), std::string::npos) << message;
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    }
}

}  // namespace
