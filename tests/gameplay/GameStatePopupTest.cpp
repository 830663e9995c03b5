// The state manager opens popups only through the opener the game manager gives it.

#include <gtest/gtest.h>

#include <memory>

#include "base/PopupData.h"
#include "base/PopupType.h"
#include "gameplay/GameStateMgr.h"
#include "gameplay/PlayContext.h"

namespace og {
namespace {

// Checks how GameStateMgr hands on a popup request, with a lambda standing where the game's popup
// code would be. With no opener set, ShowPopup returns -1 and drops the callback. With one set,
// the request and its callback go to the opener, and the opener's return value becomes
// ShowPopup's.
TEST(GameStatePopupTest, WithoutAnOpenerNothingOpensAndNothingIsCalledBack) {
    GameStateMgr states(PlayContext::None());
    bool calledBack = false;
    EXPECT_EQ(states.ShowPopup(PopupType::GameResultPopup, PopupBtType::kOk, std::make_shared<IntPopupData>(3),
                               [&](BtResultType, PopupDataPtr) { calledBack = true; }),
              -1);
    EXPECT_FALSE(calledBack);
}

TEST(GameStatePopupTest, TheOpenerGetsTheRequestAsMadeAndItsIndexIsReturned) {
    GameStateMgr states(PlayContext::None());
    // These start values differ from what is requested, so an opener that was not called would
    // fail the checks below.
    PopupType openedType = PopupType::Invalid;
    PopupBtType openedButtons = PopupBtType::kNoBtn;
    PopupDataPtr openedData;
    states.SetPopupOpener([&](PopupType type, PopupBtType buttons, PopupDataPtr data, PopupResultCallback finish) {
        openedType = type;
        openedButtons = buttons;
        openedData = data;
        // Finishing inside the opener sets closedWith before ShowPopup returns, so no frame has to
        // run.
        finish(BtResultType::kOk, data);
        return 7;
    });
    const auto money = std::make_shared<IntPopupData>(42);
    BtResultType closedWith = BtResultType::kNone;
    EXPECT_EQ(states.ShowPopup(PopupType::GameResultPopup, PopupBtType::kOk, money,
                               [&](BtResultType result, PopupDataPtr) { closedWith = result; }),
              7);
    EXPECT_EQ(openedType, PopupType::GameResultPopup);
    EXPECT_EQ(openedButtons, PopupBtType::kOk);
    // Comparing raw pointers shows that the same data object arrives, not a copy that also holds
    // 42.
    EXPECT_EQ(openedData.get(), money.get());
    EXPECT_EQ(closedWith, BtResultType::kOk);
}

}  // namespace
}  // namespace og
