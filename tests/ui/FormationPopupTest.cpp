// The formation popup: the last page of the candidate list, paging with the arrows, empty
// entries, dragging a row onto a slot, the buttons that close it and the figures that go
// with it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ResourceMgr.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRoot.h"
#include "support/UiSceneHarness.h"
#include "ui/PopupManager.h"
#include "ui/UISlotDragDropItem.h"
#include "ui/popups/formation/FormationListUi.h"
#include "ui/popups/formation/FormationPopup.h"
#include "ui/popups/formation/FormationUi.h"

namespace og {
namespace {

// Drives the formation popup as a player would and compares what its widgets show with the popup's
// own state. Open shows the popup through the popup manager, hands it a candidate list and runs a
// frame; the helpers then look up rows and slots afresh under this path, so they need the popup to
// be open. Input arrives as clicks by path, as single pointer steps, or as direct calls to the
// popup's handlers. The result of closing travels back through the callback given in Open and
// collects in a list shared by the whole fixture. The path ends in a slash, so a widget's name is
// simply appended.
constexpr const char* kFrame = "PopupParent/FormationPopup/Frame/";

TEST(FormationLastPageTest, TheLastPageIsTheOneHoldingTheLastEntry) {
    // The last page is (candidates - 1) / rows in whole numbers: 14 entries in 7 rows give 13 / 7
    // = 1, while 15 give 14 / 7 = 2. An empty list and a page of zero rows must both give 0, with
    // no wrap below zero and no division by zero.
    const struct {
        size_t candidates, rows;
        int last;
    } cases[] = {{0, 7, 0},  {1, 7, 0},  {5, 7, 0},  {7, 7, 0}, {8, 7, 1}, {10, 7, 1},
                 {14, 7, 1}, {15, 7, 2}, {21, 7, 2}, {1, 1, 0}, {3, 1, 2}, {4, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FormationPopup::LastPage(c.candidates, c.rows), c.last) << c.candidates << " / " << c.rows;
}

// Ids start at 1000 so that an id cannot be mistaken for a list index: entry 7 has id 1007.
std::vector<int64_t> Candidates(int n) {
    std::vector<int64_t> list;
    for (int i = 0; i < n; ++i) list.push_back(1000 + i);
    return list;
}

class FormationPopupTest : public test::UiSceneHarness {
protected:
    void SetUp() override {
        UiSceneHarness::SetUp();
        StartGame();
    }
    // The list is set after the popup is shown, and a frame runs before returning, so callers find
    // the rows already filled. The callback appends to the fixture's results, which is how a test
    // learns how the popup was closed.
    FormationPopup& Open(std::vector<int64_t> candidates = {}) {
        PopupManager::Instance()->ShowPopup(PopupType::FormationPopup, PopupBtType::kOk,
                                            std::make_shared<BoolPopupData>(true),
                                            [this](BtResultType result, PopupDataPtr) { results.push_back(result); });
        engine::SceneObject* object = Find("PopupParent/FormationPopup");
        EXPECT_NE(object, nullptr);
        FormationPopup& popup = *object->GetComponent<FormationPopup>();
        popup.SetCharList(std::move(candidates));
        Frame();
        return popup;
    }
    std::vector<FormationListUi*> Rows() { return Widgets<FormationListUi>("ListGrid"); }
    std::vector<FormationUi*> Slots() { return Widgets<FormationUi>("FormationGrid"); }
    // Returns the widgets in the order of the grid's children, so Rows()[1] is the second row.
    // Hidden children are included, children without a T are passed over, and a missing grid gives
    // an empty list.
    template <class T>
    std::vector<T*> Widgets(const std::string& grid) {
        std::vector<T*> out;
        engine::SceneObject* parent = engine::UiRoot::FindObject(runtime, std::string("UI Root/") + kFrame + grid);
        if (!parent) return out;
        for (engine::Transform* child : parent->transform().children())
            if (T* widget = child->gameObject().GetComponent<T>()) out.push_back(widget);
        return out;
    }
    // The list indices of the rows shown, top to bottom.
    std::vector<int> ShownEntries() {
        // Rows() also returns the unused rows of a page, so the inactive ones are dropped here.
        // With 10 candidates on page 1 three rows remain, holding 7, 8 and 9.
        std::vector<int> shown;
        for (FormationListUi* row : Rows())
            if (row->gameObject().activeSelf()) shown.push_back(row->listIdx());
        return shown;
    }
    // Tells visibility by lookup alone, so it relies on Find giving null for a hidden button too.
    bool Shown(const std::string& button) { return Find(kFrame + button) != nullptr; }
    // The pointer works in screen coordinates while widgets are laid out in UI ones, so the centre
    // of the widget's rectangle goes through the camera of the first enabled UI root.
    engine::Vec2 ScreenOf(const engine::SceneObject& object) {
        const engine::Widget* widget = object.GetComponent<engine::Widget>();
        return engine::UiRoot::Enabled().front()->camera().UiToScreen(engine::RectCenter(widget->RootRect()));
    }
    // Plays one pointer action in a frame of its own: input is begun, the action is applied, then
    // the runtime steps so the UI reacts before the next action. Down, Move and Up therefore never
    // fall into the same frame.
    void Pointer(void (engine::Pointer::*action)(engine::Vec2), engine::Vec2 at) {
        runtime.input().BeginFrame();
        (runtime.input().pointer().*action)(at);
        runtime.Step(1.0f / 60.0f);
    }
    // A bare object standing in for a character figure. Tests hand it to a slot or row and later
    // look whether the widget still holds it, which shows if a refresh took place.
    engine::SceneObject& Figure() { return runtime.CreateObject("Figure"); }

    std::vector<BtResultType> results;
};

// The end is left out: Range(7, 10) is 7, 8, 9, and equal bounds give an empty list.
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; ++i) out.push_back(i);
    return out;
}

TEST_F(FormationPopupTest, ShowsTheCaptionsFiveSlotsAndSevenRows) {
    Open(Candidates(3));
    EXPECT_EQ(Slots().size(), FormationPopup::kMaxSlots);
    // The grid holds its full number of rows whatever the list's length; the three candidates only
    // decide how many are active, as the last check shows.
    EXPECT_EQ(Rows().size(), FormationPopup::kMaxRows);
    const auto text = [&](const std::string& path) {
        return Find(kFrame + path)->GetComponent<engine::Label>()->text();
    };
    EXPECT_EQ(text("TitleLb"), ResourceMgr::GetCapt("map_team"));
    EXPECT_EQ(text("DescLb"), ResourceMgr::GetCapt("map_formation_desc"));
    EXPECT_EQ(text("CharCountLb"), "3");
    for (FormationUi* slot : Slots()) {
        EXPECT_EQ(slot->weightLb()->text(),
                  "[00FF00]" + ResourceMgr::GetCapt("commander") + "[-] " + ResourceMgr::GetCapt("map_locked_slot"));
        EXPECT_FALSE(slot->rangeLb()->gameObject().activeSelf());
    }
    // The slots must number themselves 0 to 4 in the order they stand in the grid.
    std::vector<int> slotIdx;
    for (FormationUi* slot : Slots()) slotIdx.push_back(slot->SlotIdx());
    EXPECT_EQ(slotIdx, Range(0, 5));
    EXPECT_EQ(ShownEntries(), Range(0, 3));
}

TEST_F(FormationPopupTest, PagesStopAtTheLastEntry) {
    // The left arrow belongs to pages above 0 and the right arrow to pages before the last. 14
    // entries fill two pages exactly, so a second click must not open an empty third one; with 15
    // the third page holds entry 14 alone.
    const struct {
        int candidates;
        int rightClicks;
        int page;
        std::vector<int> shown;
        bool left, right;
    } cases[] = {
        {0, 0, 0, {}, false, false},
        {0, 3, 0, {}, false, false},
        {5, 0, 0, Range(0, 5), false, false},
        {7, 2, 0, Range(0, 7), false, false},
        {10, 0, 0, Range(0, 7), false, true},
        {10, 1, 1, Range(7, 10), true, false},
        {10, 4, 1, Range(7, 10), true, false},
        {14, 1, 1, Range(7, 14), true, false},
        {14, 2, 1, Range(7, 14), true, false},
        {15, 1, 1, Range(7, 14), true, true},
        {15, 2, 2, Range(14, 15), true, false},
    };
    for (const auto& c : cases) {
        FormationPopup& popup = Open(Candidates(c.candidates));
        // The handler is called directly because some cases go on past the last page, where the
        // arrow is hidden and can't be clicked. The handler itself has to hold the page: 10
        // entries and 4 clicks still end on page 1.
        for (int i = 0; i < c.rightClicks; ++i) popup.OnClickRightBt();
        Frame();
        const std::string what = std::to_string(c.candidates) + " after " + std::to_string(c.rightClicks);
        EXPECT_EQ(popup.currPage(), c.page) << what;
        EXPECT_EQ(ShownEntries(), c.shown) << what;
        EXPECT_EQ(Shown("LeftBt"), c.left) << what;
        EXPECT_EQ(Shown("RightBt"), c.right) << what;
        // Closes the popup so that the next case opens it anew and starts from page 0, even when
        // this one ended on a later page.
        popup.OnClickBackBt();
        Frame();
    }
}

TEST_F(FormationPopupTest, TheArrowButtonsTurnThePagesBothWays) {
    FormationPopup& popup = Open(Candidates(10));
    Click(std::string(kFrame) + "RightBt");
    EXPECT_EQ(popup.currPage(), 1);
    EXPECT_EQ(ShownEntries(), Range(7, 10));
    std::vector<int64_t> ids;
    for (FormationListUi* row : Rows())
        if (row->gameObject().activeSelf()) ids.push_back(row->UniqueIdx());
    // Checks that the ids follow the page as well as the indices: the first row of page 1 holds
    // entry 7, so id 1000 + 7.
    EXPECT_EQ(ids, (std::vector<int64_t>{1007, 1008, 1009}));
    Click(std::string(kFrame) + "LeftBt");
    EXPECT_EQ(popup.currPage(), 0);
    EXPECT_EQ(ShownEntries(), Range(0, 7));
    // On page 0 the left handler must do nothing rather than go to -1.
    popup.OnClickLeftBt();
    EXPECT_EQ(popup.currPage(), 0);
}

TEST_F(FormationPopupTest, ShrinkingTheListBackToOnePageReturnsToIt) {
    FormationPopup& popup = Open(Candidates(10));
    popup.OnClickRightBt();
    // Four entries fit on one page, so page 1, which is showing at this point, no longer exists
    // and the popup has to fall back to page 0.
    popup.SetCharList(Candidates(4));
    Frame();
    EXPECT_EQ(popup.currPage(), 0);
    EXPECT_EQ(ShownEntries(), Range(0, 4));
}

TEST_F(FormationPopupTest, AnEmptyEntryShowsAnEmptyRowThatCannotBeDragged) {
    // An id of -1 marks an empty entry. It keeps its place in the list, so its row stays active
    // with the contents hidden, and the entry after it still has index 2.
    Open({1000, -1, 1002});
    const auto rows = Rows();
    ASSERT_EQ(ShownEntries(), Range(0, 3));
    EXPECT_FALSE(rows[1]->mainUi()->activeSelf());
    EXPECT_FALSE(rows[1]->dragdrop()->enabled());
    EXPECT_TRUE(rows[0]->mainUi()->activeSelf());
    EXPECT_TRUE(rows[0]->dragdrop()->enabled());
    EXPECT_EQ(rows[2]->dragdrop()->slotIdx, 2);

    FormationPopup& popup = *Find("PopupParent/FormationPopup")->GetComponent<FormationPopup>();
    const engine::Vec2 from = ScreenOf(rows[1]->gameObject());
    const engine::Vec2 to = ScreenOf(Slots()[0]->gameObject());
    Pointer(&engine::Pointer::Down, from);
    // The same wait lifts a filled row in the next test, so a drag index of -1 afterwards comes
    // from the disabled drag item and not from too short a press.
    Frames(12);
    Pointer(&engine::Pointer::Move, (from + to) * 0.5f);
    EXPECT_EQ(popup.dragFormationListIdx(), -1);
    Pointer(&engine::Pointer::Up, to);
}

TEST_F(FormationPopupTest, ARowDraggedOntoASlotRefreshesTheScreen) {
    FormationPopup& popup = Open(Candidates(3));
    FormationUi& slot = *Slots()[2];
    FormationListUi& row = *Rows()[1];
    // The figure serves as a marker: refreshing the slot drops it, so a null figure after the drop
    // proves that the refresh happened.
    slot.ShowSpine(Figure());
    const engine::Vec2 from = ScreenOf(row.gameObject());
    const engine::Vec2 to = ScreenOf(slot.gameObject());
    Pointer(&engine::Pointer::Down, from);
    Frames(12);  // past the hold that lifts a row
    // The drag is checked halfway, while the row is in the air, because the index goes back to -1
    // on release.
    Pointer(&engine::Pointer::Move, (from + to) * 0.5f);
    EXPECT_EQ(popup.dragFormationListIdx(), 1);
    // Brings the pointer over the slot in a frame of its own before the release.
    Pointer(&engine::Pointer::Move, to);
    Pointer(&engine::Pointer::Up, to);
    EXPECT_EQ(popup.dragFormationListIdx(), -1);
    EXPECT_EQ(slot.spineUiObj(), nullptr) << "the drop refreshed the slots";
    EXPECT_EQ(ShownEntries(), Range(0, 3));
}

TEST_F(FormationPopupTest, ClickingASlotRefreshesEverythingAndARowNothing) {
    Open(Candidates(3));
    FormationUi& slot = *Slots()[0];
    FormationListUi& row = *Rows()[0];
    slot.ShowSpine(Figure());
    row.ShowSpine(Figure());
    // Discards the trace lines left by opening the popup, so the click and sound lists below hold
    // the two clicks alone.
    TakeAll();
    // The row is clicked first, while both figures are still there to show that nothing was
    // refreshed. After the slot's click they are gone and could no longer tell.
    Click("FormationListUi");
    EXPECT_NE(slot.spineUiObj(), nullptr) << "a row click changes nothing";
    EXPECT_NE(row.spineUiObj(), nullptr) << "a row click changes nothing";
    Click(std::string(kFrame) + "FormationGrid/FormationUi");
    EXPECT_EQ(slot.spineUiObj(), nullptr);
    EXPECT_EQ(row.spineUiObj(), nullptr);
    EXPECT_EQ(ShownEntries(), Range(0, 3));
    Frame();  // sounds start at the next frame
    const auto lines = TakeAll();
    std::vector<std::string> clicks;
    for (const auto& line : OfKind(lines, "click")) clicks.push_back(line["object"]);
    // The row's click changes nothing in the popup, yet it is still traced and still plays the
    // click sound.
    EXPECT_EQ(clicks, (std::vector<std::string>{"FormationListUi", "FormationUi"}));
    std::vector<std::string> sounds;
    for (const auto& line : OfKind(lines, "sound")) sounds.push_back(line["id"]);
    EXPECT_EQ(sounds, (std::vector<std::string>{"click", "click"}));
}

TEST_F(FormationPopupTest, EachWayOfClosingGivesItsResult) {
    const struct {
        const char* how;
        BtResultType result;
    } cases[] = {
        {"BackArrowBt", BtResultType::kOk},
        {"CloseBt", BtResultType::kCancel},
        {"back key", BtResultType::kCancel},
        {"FormationGrid/FormationUi/InfoBt", BtResultType::kNone},
        {"ListGrid/FormationListUi/MainUi/InfoBt", BtResultType::kNone},
    };
    for (const auto& c : cases) {
        // The list is shared by all the cases, so it is emptied before each one. The comparison
        // below then also catches a callback that runs twice.
        results.clear();
        Open(Candidates(2));
        const std::string how = c.how;
        // This entry is a key press and not a widget path, so it takes its own branch.
        if (how == "back key")
            BackKey();
        else
            Click(kFrame + how);
        Frame();
        EXPECT_EQ(results, std::vector<BtResultType>{c.result}) << how;
        EXPECT_EQ(Find("PopupParent/FormationPopup"), nullptr) << how;
    }
}

TEST_F(FormationPopupTest, HidingDestroysTheFiguresOfSlotsAndRows) {
    FormationPopup& popup = Open(Candidates(2));
    // These references turn false once their object is destroyed, so they can be tested after the
    // popup has let go of the figures.
    engine::Ref<engine::SceneObject> slotFigure = &Figure();
    engine::Ref<engine::SceneObject> rowFigure = &Figure();
    Slots()[4]->ShowSpine(*slotFigure);
    Rows()[1]->ShowSpine(*rowFigure);
    Frame();
    // Makes sure that both figures survive an ordinary frame, so their loss below is due to Hide.
    ASSERT_TRUE(slotFigure && rowFigure);
    popup.Hide();
    Frame();
    EXPECT_FALSE(slotFigure);
    EXPECT_FALSE(rowFigure);
    // The popup object itself is still there after hiding, merely inactive.
    EXPECT_FALSE(popup.gameObject().activeSelf());
}

}  // namespace
}  // namespace og
