// The inventory's shop rules: gold with its UI event, the random unlock (and its refusal
// when nothing is left), buying, fullness, and lists that were stored as null.

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "StoreFixture.h"
#include "base/ConstHelper.h"
#include "state/SaveMgr.h"

namespace og {
namespace {

class InvenInfoTest : public test::GameInfoFixture {
protected:
    // A player holding an inventory with these lists. Held in memory: a stored one that
    // breaks the rules (a null or empty list) would be repaired at start-up.
    InvenInfo& StartWith(int money, std::optional<std::vector<int>> ships, std::optional<std::vector<int>> planets) {
        InvenData data;
        data._money = money;
        data._ships = std::move(ships);
        data._planets = std::move(planets);
        // Each call replaces the GameInfo of the one before, so a reference returned earlier is
        // dead after the next call.
        _info = Start();
        _info->invenInfo().Replace(std::move(data));
        return _info->invenInfo();
    }
    std::unique_ptr<GameInfo> _info;
};

// With three ships in the table and 1 and 3 owned, the random choice has one possible result and
// can be checked exactly.
TEST_F(InvenInfoTest, UnlockRandomTakesTheOnlyUnownedShip) {
    InvenInfo& inven = StartWith(1000, std::vector<int>{1, 3}, std::vector<int>{1});
    EXPECT_EQ(inven.UnlockRandom(Res::LoaderType::kShipLoader), 2);
    EXPECT_EQ(inven.Money(), 1000 - tables.values._unlockRandomPrice);
    // The new index goes to the end of the list; the list is not sorted.
    EXPECT_EQ(inven.Ships(), (std::vector<int>{1, 3, 2}));
    // The number matches the items owned after the unlock: three ships and one planet.
    EXPECT_EQ(outside.calls, std::vector<std::string>{"consume unlock_random 4"});
    EXPECT_EQ(outside.PostedTypes(), std::vector<GameEventType>{GameEventType::UpdateUi});
    EXPECT_TRUE(inven.IsFull(Res::LoaderType::kShipLoader));
}

// The check for something left comes before the payment. In the other order the player would pay
// for nothing. The owned list is out of order on purpose, as order must not matter for the check.
TEST_F(InvenInfoTest, UnlockRandomWithNothingLeftRefusesBeforeTakingGold) {
    InvenInfo& inven = StartWith(1000, std::vector<int>{3, 1, 2}, std::vector<int>{1});
    EXPECT_EQ(inven.UnlockRandom(Res::LoaderType::kShipLoader), ConstHelper::kInvalidValue);
    EXPECT_EQ(inven.Money(), 1000);
    EXPECT_EQ(inven.Ships(), (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(outside.posts.empty());
    EXPECT_TRUE(outside.calls.empty());
}

TEST_F(InvenInfoTest, UnlockRandomPicksEveryUnownedItemSometimesAndNeverAnOwnedOne) {
    // The table is enlarged before the first StartWith. With 1 and 4 owned, four ships are left to
    // draw from.
    tables.ships.clear();
    for (int i = 1; i <= 6; ++i) tables.ships.push_back({"ship_" + std::to_string(i), {i, 100}});
    std::set<int> seen;
    // If the four are drawn evenly, one of them stays unseen in 60 runs with a chance of about 4 *
    // 0.75^60, roughly one in eight million, so the test is random but practically stable.
    for (int run = 0; run < 60; ++run) {
        InvenInfo& inven = StartWith(0, std::vector<int>{1, 4}, std::vector<int>{});
        const int pick = inven.UnlockRandom(Res::LoaderType::kShipLoader);
        EXPECT_TRUE(pick == 2 || pick == 3 || pick == 5 || pick == 6) << pick;
        seen.insert(pick);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 5, 6}));
}

// A null list owns nothing, so both planets in the table can be drawn. The list is created with
// the pick as its single item.
TEST_F(InvenInfoTest, UnlockRandomOnANullListStartsIt) {
    InvenInfo& inven = StartWith(500, std::vector<int>{1}, std::nullopt);
    const int pick = inven.UnlockRandom(Res::LoaderType::kPlanetLoader);
    EXPECT_TRUE(pick == 1 || pick == 2);
    EXPECT_EQ(inven.Planets(), std::vector<int>{pick});
    EXPECT_EQ(inven.Money(), 0);
}

// planet_2 costs 300, so 1000 becomes 700. The 3 in the recorded call matches one ship and two
// planets, counted after the purchase.
TEST_F(InvenInfoTest, BuyPaysThePriceAndAddsTheIndex) {
    InvenInfo& inven = StartWith(1000, std::vector<int>{1}, std::vector<int>{1});
    EXPECT_EQ(inven.Buy(Res::LoaderType::kPlanetLoader, "planet_2"), 2);
    EXPECT_EQ(inven.Money(), 700);
    EXPECT_EQ(inven.Planets(), (std::vector<int>{1, 2}));
    EXPECT_EQ(outside.PostedTypes(), std::vector<GameEventType>{GameEventType::UpdateUi});
    EXPECT_EQ(outside.calls, std::vector<std::string>{"consume buy 3"});
}

TEST_F(InvenInfoTest, BuyOfAnUnknownIdChargesNothing) {
    InvenInfo& inven = StartWith(1000, std::vector<int>{1}, std::vector<int>{1});
    // The id exists, but in the planet table. The lookup uses the table of the kind asked for, so
    // as a ship it is unknown and nothing is charged or posted.
    EXPECT_EQ(inven.Buy(Res::LoaderType::kShipLoader, "planet_2"), ConstHelper::kInvalidValue);
    EXPECT_EQ(inven.Money(), 1000);
    EXPECT_TRUE(outside.posts.empty());
}

// Gold is held between 0 and the largest int, and a change beyond either end stops there instead
// of wrapping. 100 - 300 gives 0.
TEST_F(InvenInfoTest, GoldStaysWithinItsRangeAndEveryChangePostsUpdateUi) {
    InvenInfo& inven = StartWith(100, std::vector<int>{1}, std::vector<int>{1});
    inven.AddMoney(0);
    inven.AddMoney(-300);
    EXPECT_EQ(inven.Money(), 0);
    inven.AddAdsMoney();
    EXPECT_EQ(inven.Money(), tables.values._adsRewardMoney);
    inven.AddMoney(std::numeric_limits<int>::max());
    EXPECT_EQ(inven.Money(), std::numeric_limits<int>::max());
    // The widest step down: the largest int plus the lowest is -1, which is raised to 0.
    inven.AddMoney(std::numeric_limits<int>::min());
    EXPECT_EQ(inven.Money(), 0);
    // Five changes and five posts. Adding 0 posts too, and so do the changes that were cut at a
    // limit.
    EXPECT_EQ(outside.posts.size(), 5u);
}

TEST_F(InvenInfoTest, FullnessComparesCountsAndNullListsOwnNothing) {
    // None of 7, 8 and 9 is in the table, yet three owned against three listed counts as full. The
    // null planet list counts as zero items.
    InvenInfo& inven = StartWith(0, std::vector<int>{7, 8, 9}, std::nullopt);
    EXPECT_TRUE(inven.IsFull(Res::LoaderType::kShipLoader));  // counts, not contents
    EXPECT_FALSE(inven.IsFull(Res::LoaderType::kPlanetLoader));
    EXPECT_FALSE(inven.ExistPlanet(1));
    EXPECT_TRUE(inven.ExistShip(8));
    EXPECT_FALSE(inven.ExistShip(1));
    EXPECT_EQ(inven.data().TotalHasCount(), 3);
    // Any kind other than a ship is a planet.
    EXPECT_FALSE(inven.IsFull(Res::LoaderType::kSettingLoader));
    EXPECT_FALSE(inven.IsFull(Res::LoaderType::kTotalCount));
}

// Null and empty are different stored values, and saving must not turn one into the other.
TEST_F(InvenInfoTest, NullListsStayNullThroughASaveUntilSomethingIsAdded) {
    InvenInfo& inven = StartWith(0, std::nullopt, std::nullopt);
    _info->SaveData();
    EXPECT_FALSE(SaveMgr::LoadClassData<InvenData>("inventory")->_ships);
    // Buying a ship creates the ship list and leaves the planet list null, so each list is started
    // by its own first item.
    inven.Buy(Res::LoaderType::kShipLoader, "ship_2");
    _info->SaveData();
    const auto saved = SaveMgr::LoadClassData<InvenData>("inventory");
    EXPECT_EQ(saved->_ships, std::vector<int>{2});
    EXPECT_FALSE(saved->_planets);
}

}  // namespace
}  // namespace og
