// The store record: owned offer items without duplicates and the random and whole-offer
// acquisitions.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "StoreFixture.h"
#include "base/ConstHelper.h"
#include "engine/core/Log.h"
#include "state/SaveMgr.h"

namespace og {
namespace {

using StoreInfoTest = test::GameInfoFixture;

TEST_F(StoreInfoTest, AddKeepsNoDuplicates) {
    auto info = Start();
    StoreInfo& s = info->storeInfo();
    s.Add(4);
    s.Add(4);
    s.Add(2);
    // The second Add(4) leaves the list as it was, and items stay in the order they were first
    // added, so 4 comes before 2.
    EXPECT_EQ(s.data()._ownedList, (std::vector<int>{4, 2}));
    EXPECT_EQ(s.Count(), 2);
    // Exist and ExistItem answer from different data: 2 is in the owned list, yet ExistItem says
    // no.
    EXPECT_TRUE(s.Exist(2));
    EXPECT_FALSE(s.ExistItem(2));
}

TEST_F(StoreInfoTest, BuyRandomItemTakesEachUnownedItemOnceThenRefuses) {
    auto info = Start();
    StoreInfo& s = info->storeInfo();
    // The fixture's offer_1 holds 11, 12 and 13, so owning 12 leaves exactly two items to draw.
    s.Add(12);
    EXPECT_TRUE(s.CanAcquireItem("offer_1"));
    const int first = s.BuyRandomItem("offer_1");
    const int second = s.BuyRandomItem("offer_1");
    EXPECT_NE(first, second);
    // Either order passes, so the test does not depend on the sequence the fixture's seed
    // produces.
    EXPECT_TRUE((first == 11 && second == 13) || (first == 13 && second == 11));
    EXPECT_FALSE(s.CanAcquireItem("offer_1"));
    // Comparing the whole record shows that a refused purchase changes nothing, beyond returning
    // the invalid value.
    const auto before = s.data();
    EXPECT_EQ(s.BuyRandomItem("offer_1"), ConstHelper::kInvalidValue);
    EXPECT_EQ(s.data(), before);
}

TEST_F(StoreInfoTest, BuyItemAddsTheUnownedItemsInOrder) {
    auto info = Start();
    StoreInfo& s = info->storeInfo();
    s.Add(12);
    s.BuyItem("offer_1");
    // 12 keeps its place from the earlier Add; the missing 11 and 13 follow in the offer's order.
    EXPECT_EQ(s.data()._ownedList, (std::vector<int>{12, 11, 13}));
}

TEST_F(StoreInfoTest, AnUnknownOfferIsLoggedAndChangesNothing) {
    auto info = Start();
    engine::LogCapture log;
    EXPECT_FALSE(info->storeInfo().CanAcquireItem("nope"));
    EXPECT_EQ(info->storeInfo().BuyRandomItem("nope"), ConstHelper::kInvalidValue);
    EXPECT_EQ(info->storeInfo().Count(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No store offer \"nope\""));
}

TEST_F(StoreInfoTest, ANullOwnedListOwnsNothingAndStartsOnTheFirstAdd) {
    StoreData stored;
    // The list is absent here, which is a different stored state from an empty list.
    stored._ownedList.reset();
    stored._itemToIdTbl = std::map<int, int>{{11, 1}};
    // This must come before Start, which builds the record from what the store holds at that
    // moment.
    SaveMgr::SaveClassData("store", stored);
    auto info = Start();
    StoreInfo& s = info->storeInfo();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_FALSE(s.Exist(11));
    EXPECT_TRUE(s.ExistItem(11));
    s.Add(11);
    EXPECT_EQ(s.data()._ownedList, std::vector<int>{11});
}

}  // namespace
}  // namespace og
