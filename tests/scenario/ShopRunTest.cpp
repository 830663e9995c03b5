// The shop in the headless program, opened from the lobby: gold earned by rewarded videos
// buys a ship, the purchase is saved at quit, and the next run on the same data directory
// shows it as owned and equipped (a select button exists only for the ship flown before).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "state/AccountData.h"
#include "state/GameInfo.h"
#include "state/InvenData.h"
#include "state/RecordText.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace og {
namespace {

constexpr const char* kRow = "UI Root/PopupParent/StoreInfoPopup/Frame/ListView/Content/Wrap/Item";

struct Saved {
    InvenData inventory;
    AccountData account;
};

class ShopRunTest : public ::testing::Test {
protected:
    test::ProcessResult Run(const std::string& script) {
        std::ofstream(Path("s.txt")) << script;
        return test::RunProcess(ORBITGUARD_BINARY,
                                {"--headless", "--script", Path("s.txt"), "--trace", Path("t.jsonl"), "--data-dir",
                                 Path("data"), "--ads", "fill", "--ad-user", "watch"},
                                dir.path());
    }
    // The saved progress as a later run reads it.
    Saved Export() {
        const auto r = test::RunProcess(ORBITGUARD_BINARY,
                                        {"--data-dir", Path("data"), "--export-save", Path("save.txt")}, dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<std::string> fields;
        std::istringstream in(test::ReadFile(Path("save.txt")));
        for (std::string field; std::getline(in, field, ';');) fields.push_back(field);
        EXPECT_GT(fields.size(), static_cast<size_t>(GameInfo::kCloudInventoryField));
        return {RecordText::Decode<InvenData>(fields.at(GameInfo::kCloudInventoryField)),
                RecordText::Decode<AccountData>(fields.at(GameInfo::kCloudAccountField))};
    }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    test::TempDir dir;
};

TEST_F(ShopRunTest, VideoGoldBuysAShipThatTheNextRunStillOwnsAndFlies) {
    // 100 gold to start, 150 per finished video, the second ship costs 500.
    std::string script = "wait 60\nclick CollectionBt\nwait 5\n";
    for (int i = 0; i < 3; ++i) script += "click VideoGoldBt\nwait 1100\n";
    script += std::string("click ") + kRow + "1/StoreSelectListUi/BuyBt\nwait 5\nclick CloseBt\nwait 5\nquit\n";
    const auto first = Run(script);
    ASSERT_EQ(first.exitCode, 0) << first.err;

    const Saved saved = Export();
    EXPECT_EQ(saved.inventory._money, 100 + 3 * 150 - 500);
    EXPECT_EQ(saved.account._ship, 2);
    const std::vector<int>& ships = saved.inventory.Owned(Res::LoaderType::kShipLoader);
    EXPECT_NE(std::find(ships.begin(), ships.end(), 2), ships.end());

    // The next run opens on the equipped second ship, the list sprung one row on; a drag to
    // the right brings the first ship back into the window. It can be chosen again (the
    // click fails the run unless its select button is there), and the choice is saved too.
    const auto second = Run(std::string("wait 60\nclick CollectionBt\nwait 90\n"
                                        "pointer down 300 810\nwait 1\npointer move 500 810\nwait 1\n"
                                        "pointer move 800 810\nwait 1\npointer up 800 810\nwait 90\nclick ") +
                            kRow + "0/StoreSelectListUi/SelectBt\nwait 5\nkey escape press\nwait 5\nquit\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const Saved again = Export();
    EXPECT_EQ(again.account._ship, 1);
    EXPECT_EQ(again.inventory._money, saved.inventory._money);
}

}  // namespace
}  // namespace og
