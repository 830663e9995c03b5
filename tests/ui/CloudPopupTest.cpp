// The cloud popup over the headless game: saving the device's records as the cloud copy,
// restoring them after the question, and an unreadable copy that changes nothing.

#include <chrono>
#include <vector>

#include "PopupFlowHarness.h"
#include "data/ResourceMgr.h"
#include "engine/ui/Button.h"
#include "services/CloudSaveSlot.h"
#include "state/SaveMgr.h"

namespace og::test {
namespace {

// Full paths, because the cloud popup has an OkBt of its own and a bare name would not say which
// one to click.
constexpr const char* kConfirmOk = "PopupParent/MsgPopup/Frame/OkCancelUi/OkBt";
constexpr const char* kConfirmCancel = "PopupParent/MsgPopup/Frame/OkCancelUi/CancelBt";

class CloudPopupTest : public PopupFlowHarness {
protected:
    // The callback only records how the popup closed, so an empty results list means it is still
    // open or has not reported yet.
    void Open() {
        popups().ShowPopup(PopupType::CloudPopup, PopupBtType::kOk, nullptr,
                           [this](BtResultType result, PopupDataPtr) { results.push_back(result); });
        GameFrames(1);
    }
    bool LoadAllowed() { return Find("LoadBt")->GetComponent<engine::Button>()->interactable(); }
    // Reading consumes the trace: each call counts only the loads since the previous take, and a
    // second call straight after gives 0.
    int SceneLoads() { return static_cast<int>(Take("scene").size()); }

    std::vector<BtResultType> results;
};

TEST(CloudSaveSlotTime, IsWrittenAsUtcDateAndMinute) {
    using std::chrono::seconds;
    using std::chrono::system_clock;
    // The second time is 19:20:59, so rounding to the nearest minute would show 19:21 and fail.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "1970-01-01 00:00 UTC"}, {1766517659, "2025-12-23 19:20 UTC"},  // the seconds are dropped, not rounded
    };
    for (const auto& [at, text] : cases)
        EXPECT_EQ(CloudSaveSlot::FormatTime(system_clock::time_point(seconds(at))), text);
}

TEST_F(CloudPopupTest, SavingMakesTheCopyThatCanThenBeLoaded) {
    StartGame();
    Open();
    EXPECT_FALSE(Shown("CloudUi"));
    EXPECT_FALSE(LoadAllowed());
    EXPECT_EQ(TextOf("PopupParent/CloudPopup/Frame/SaveBt/Lb"), ResourceMgr::GetCapt("cloud_save"));
    Click("SaveBt");
    const auto copy = CloudSaveSlot::Load();
    ASSERT_TRUE(copy.has_value());
    // Holds because nothing changes the records between the click and this line; the copy is the
    // full save text.
    EXPECT_EQ(copy->text, info().TranslateSaveData());
    EXPECT_TRUE(Shown("CloudUi"));
    EXPECT_EQ(TextOf("CloudTimeLb"), CloudSaveSlot::FormatTime(copy->savedAt));
    EXPECT_TRUE(LoadAllowed());
    // Reopened, it still shows the copy.
    Click("PopupParent/CloudPopup/Frame/OkBt");
    EXPECT_EQ(results, std::vector<BtResultType>{BtResultType::kOk});
    GameFrames(1);
    Open();
    EXPECT_TRUE(LoadAllowed());
}

TEST_F(CloudPopupTest, LoadingAsksFirstThenRestoresTheCopyAndReloadsTheScene) {
    StartGame();
    const int gold = info().invenInfo().Money();
    Open();
    Click("SaveBt");
    // Changed after the save so that the two outcomes differ: cancelling must keep gold + 500,
    // restoring must bring back gold.
    info().invenInfo().AddMoney(500);
    Click("LoadBt");
    GameFrames(1);
    // Drops the scene lines of the start-up; otherwise the zero expected after cancelling would
    // count them.
    Take("scene");
    Click(kConfirmCancel);
    GameFrames(3);
    EXPECT_EQ(info().invenInfo().Money(), gold + 500);
    EXPECT_EQ(SceneLoads(), 0);

    Click("LoadBt");
    GameFrames(1);
    Click(kConfirmOk);
    // The reload may need several frames, so it is polled for up to 30. The poll consumes the
    // scene lines it finds, so they can't be counted again afterwards.
    ASSERT_TRUE(GameFramesUntil([&] { return SceneLoads() > 0; }, 30));
    EXPECT_EQ(info().invenInfo().Money(), gold);
    EXPECT_FALSE(popups().ExistPopup());
}

TEST_F(CloudPopupTest, AnUnreadableCopyChangesNothingAndSaysSo) {
    StartGame();
    // Written straight under the slot's text key, bypassing the popup's save, so that the load
    // button has a copy to offer whose text is no valid save.
    SaveMgr::SaveString(CloudSaveSlot::kTextKey, "not;a;save");
    // Moves the records off their starting state before the snapshot, so a failed load that reset
    // them would show up as a difference.
    info().invenInfo().AddMoney(70);
    const std::string before = info().TranslateSaveData();
    Open();
    Take("scene");
    Click("LoadBt");
    GameFrames(1);
    Click(kConfirmOk);
    GameFrames(3);
    EXPECT_EQ(info().TranslateSaveData(), before);
    EXPECT_EQ(SceneLoads(), 0);
    // The failure text appears in the same MsgPopup path that held the question, so this also
    // shows that a message is open again after the confirmation.
    EXPECT_EQ(TextOf("PopupParent/MsgPopup/Frame/ContentLb"), ResourceMgr::GetCapt("cloud_load_failed"));
    // The back key closes the message first; the cloud popup only once it is alone.
    BackKey();
    GameFrames(1);
    EXPECT_TRUE(results.empty());
    BackKey();
    GameFrames(1);
    // Leaving by the back key reports kCancel, whereas the popup's own OkBt reports kOk.
    EXPECT_EQ(results, std::vector<BtResultType>{BtResultType::kCancel});
}

}  // namespace
}  // namespace og::test
