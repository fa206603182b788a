// The profile panel on stepped frames: the change rule with the field as the player leaves it, the
// confirm pulse, what the confirm and the dialog write, the first tab, the queued guide pop-up, the
// name's limit; the grid's tall rows, the expiry of a tentative leaderboard frame, the toasts of
// locked items, the jump to the newest grant; the start-up grant of the chapter avatars; the older
// chooser's avatar.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ProfileFixture.h"
#include "collections/profile/AvatorAndFrameList.h"
#include "collections/profile/AvatorListCellView.h"
#include "collections/profile/ChooseHeadItem.h"
#include "collections/profile/SaveUserInfoConfirmUIPanel.h"

namespace tessavel::testing {
namespace {

// Adds to the fixture a count of the "UpdateUserInfo" events and the means to find a grid cell by
// the id it shows. The panel, the grid and the cells are read through their own members, so the
// tests see the state after stepped frames and need no drawing.
class ModifyUserInfoPanelTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The handler is kept in a member because the same object is needed again to unregister
        // it. It captures this, so it must not stay registered longer than the fixture lives.
        updates_ = EventManager::Handler::From([this](const EventObject&) { ++userInfoUpdates_; });
        EventManager::Instance().RegisterEvent(EventName::UpdateUserInfo, updates_);
    }
    void TearDown() override {
        // The event manager is a singleton and outlasts the fixture, so the handler is taken out
        // before the base class tears down the rest.
        EventManager::Instance().UnRegisterEvent(EventName::UpdateUserInfo, updates_);
        ProfileFixture::TearDown();
    }
    void Renamed(const std::string& name) {
        user().UserName = name;
        user().HaveModifyUserInfo = true;
    }
    static AvatorAndFrameList* Grid(ModifyUserInfoUIPanel* panel) {
        return panel->gameObject()->GetComponentInChildren<AvatorAndFrameList>(true);
    }
    // The cast gives null when the list has no view for the row or the view is of another type, so
    // callers check the result before they use it.
    static AvatorListBarView* Row(ModifyUserInfoUIPanel* panel, int row) {
        return dynamic_cast<AvatorListBarView*>(Grid(panel)->_scroller->GetCellViewAtDataIndex(row));
    }
    // Goes through the rows by data index, skips those without a bar view, and returns the first
    // cell that shows the id. A cell with alpha 0 does not count even if its shownId matches, as
    // it is not visible. Null means that no visible cell shows the id. The pointer belongs to the
    // row, and after the list changes the same cell may show another id, so look it up again.
    static AvatorListCellView* CellShowing(ModifyUserInfoUIPanel* panel, int id) {
        RecyclingList* list = Grid(panel)->_scroller.get();
        for (int r = 0; r < list->numberOfCells(); ++r)
            if (auto* bar = dynamic_cast<AvatorListBarView*>(list->GetCellViewAtDataIndex(r)))
                for (auto& cell : bar->_avatorListCellView)
                    if (cell && cell->_canvasGroup->alpha() > 0 && cell->shownId() == id) return cell.get();
        return nullptr;
    }

    // Starts at zero for each test, as gtest builds a new fixture object every time; within one
    // test it adds up over all the cases of a table.
    int userInfoUpdates_ = 0;
    EventManager::Handler updates_;
};

// The change rule as the panel applies it, with the field a frame after the edit ended.
TEST_F(ModifyUserInfoPanelTest, ChangeRuleFollowsTheFieldAsThePlayerLeavesIt) {
    using Act = std::function<void(ModifyUserInfoPanelTest&, ModifyUserInfoUIPanel*)>;
    struct Case {
        const char* name;
        const char* storedName;  // null: never saved a name
        Act act;
        bool changed;
        std::string field;
        // The recheck after an edit sees the field as the player left it: an emptied field pulses
        // until the next change of state, although the stored name is back.
        bool pulse;
    };
    // In the avatar case the record holds avatar 0 from the fixture, so choosing 1 and then 0 ends
    // on the stored value and is no change. The rule compares values and does not ask whether
    // something was touched. In the same way "  Alice  " equals the stored name once the spaces
    // are off.
    const Case cases[] = {
        {"first visit untouched", nullptr, [](auto&, auto*) {}, false, "", false},
        {"first visit, typed then cleared", nullptr,
         [](auto& t, auto* p) {
             t.Type(p, "Alice");
             t.Type(p, "");
         },
         false, "", false},
        {"cleared after a rename", "Alice", [](auto& t, auto* p) { t.Type(p, ""); }, false, "Alice", true},
        {"the stored name with spaces", "Alice", [](auto& t, auto* p) { t.Type(p, "  Alice  "); }, false,
         "Alice", false},
        {"another avatar and back", "Alice",
         [](auto& t, auto*) {
             Choose(EventName::TempSelectHead, 1);
             t.Frames(2);
             Choose(EventName::TempSelectHead, 0);
         },
         false, "Alice", false},
        {"a new name", "Alice", [](auto& t, auto* p) { t.Type(p, " Bob "); }, true, "Bob", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On a first visit the record still holds a name, "Guest", but the flag is false. The
        // flag, not an empty name, makes the field start empty.
        user().HaveModifyUserInfo = c.storedName != nullptr;
        user().UserName = c.storedName ? c.storedName : "Guest";
        ModifyUserInfoUIPanel* panel = Open();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->modifyNickName(), c.storedName == nullptr);
        c.act(*this, panel);
        Frames(2);
        // Without an argument CheckModify is used here only to ask whether something changed. The
        // call with true further down is the close request.
        EXPECT_EQ(panel->CheckModify(), c.changed);
        EXPECT_EQ(panel->pulsing(), c.pulse);
        EXPECT_EQ(panel->_nickNameInputField->text(), c.field);
        panel->CheckModify(true);
        Frames(30);
        // Without changes the close request closes at once; with them it asks.
        EXPECT_EQ(IsOpen(profile::kConfirmPanelName), c.changed);
        EXPECT_EQ(IsOpen(profile::kPanelName), c.changed);
        // The dialog exists only in the changed cases. Quitting through it writes nothing, so the
        // record is not altered for the next case.
        if (auto* dialog = dynamic_cast<SaveUserInfoConfirmUIPanel*>(
                UIManager::Instance().FindPanel(profile::kConfirmPanelName)))
            dialog->_quitBtn->onClick().Invoke();
        // Gives the panel a full second to finish closing. The cases share one panel name, so the
        // loop stops here if the panel is still open; the next case would otherwise start on a
        // used one.
        Wait(1.0f);
        ASSERT_FALSE(IsOpen(profile::kPanelName));
    }
    EXPECT_EQ(userInfoUpdates_, 0) << "nothing was confirmed";
}

TEST_F(ModifyUserInfoPanelTest, FirstVisitShowsAnEmptyFieldWithItsPlaceholder) {
    ModifyUserInfoUIPanel* panel = Open();
    EXPECT_EQ(panel->_nickNameInputField->text(), "");
    EXPECT_EQ(panel->_placeholderText->text(), "Enter your nickname");
    // Opening the panel does not open the field for input, which is why the tests that enter a
    // name press the pencil first.
    EXPECT_FALSE(panel->_nickNameInputField->IsInteractable());
}

TEST_F(ModifyUserInfoPanelTest, OnlyTheAvatarChangedWritesOnlyTheAvatar) {
    ModifyUserInfoUIPanel* panel = Open();
    // Choose posts the selection event directly, without a cell, so a cell's lock check plays no
    // part here.
    Choose(EventName::TempSelectHead, 2);
    Frames(2);
    ASSERT_TRUE(panel->pulsing());
    panel->_btnConfirm->onClick().Invoke();
    Frames(30);
    EXPECT_EQ(user().HeadId, 2);
    EXPECT_EQ(user().HeadFrameId, UserData::DefaultHeadFrameId);
    // The name and its flag must stay as they were although the confirm ran: an untouched empty
    // field on a first visit is not a new name.
    EXPECT_EQ(*user().UserName, "Guest");
    EXPECT_FALSE(user().HaveModifyUserInfo) << "the next visit opens with an empty field again";
    EXPECT_EQ(userInfoUpdates_, 1);
    EXPECT_FALSE(IsOpen(profile::kPanelName));
}

TEST_F(ModifyUserInfoPanelTest, TheDialogSavesQuitsOrKeepsThePanel) {
    struct Case {
        const char* name;
        const char* button;  // of the dialog
        bool panelOpen;
        int headId;
        std::string userName;
    };
    const Case cases[] = {
        {"save", "save", false, 1, "Alice"},
        {"quit", "quit", false, 0, "Guest"},
        {"close", "close", true, 0, "Guest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save case writes avatar 1 and "Alice" to the record, so every case first puts back
        // all three values. Without that, the quit case would find its choices already stored and
        // there would be no change to ask about.
        user().HeadId = 0;
        user().UserName = "Guest";
        user().HaveModifyUserInfo = false;
        ModifyUserInfoUIPanel* panel = Open();
        Choose(EventName::TempSelectHead, 1);
        Type(panel, "Alice");
        // A tap on the background is a close request; with two pending changes it brings up the
        // dialog and leaves the panel open.
        panel->_bg->onClick().Invoke();
        Frames(30);
        auto* dialog = dynamic_cast<SaveUserInfoConfirmUIPanel*>(
            UIManager::Instance().FindPanel(profile::kConfirmPanelName));
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(panel->pulsing()) << "the pulse stops while the dialog asks";
        // A std::string makes the comparisons below compare the text; two plain character pointers
        // would be compared by address.
        const std::string which = c.button;
        (which == "save"   ? dialog->_saveBtn
         : which == "quit" ? dialog->_quitBtn
                           : dialog->_closeBtn)
            ->onClick()
            .Invoke();
        Frames(30);
        EXPECT_FALSE(IsOpen(profile::kConfirmPanelName));
        EXPECT_EQ(IsOpen(profile::kPanelName), c.panelOpen);
        EXPECT_EQ(user().HeadId, c.headId);
        EXPECT_EQ(*user().UserName, c.userName);
        if (c.panelOpen) {
            // Closing the dialog only withdraws the request: the record keeps avatar 0 and
            // "Guest", while the panel still holds avatar 1 and "Alice".
            EXPECT_EQ(panel->tempHeadId(), 1) << "the tentative choice stays";
            EXPECT_EQ(panel->_nickNameInputField->text(), "Alice");
            panel->ClosePanel();
            Frames(30);
        }
    }
}

// The field takes no control character and no more than the limit, and the apply step cuts a name
// that came in some other way.
TEST_F(ModifyUserInfoPanelTest, TheNameKeepsItsLimitInTheFieldAndWhenApplied) {
    ModifyUserInfoUIPanel* panel = Open();
    panel->_modifyNickNameBtn->onClick().Invoke();
    // The literal is in two pieces because a hex escape takes every hex digit that follows, and
    // the "a" would become part of it. The field drops the delete character and then has 3 letters
    // of "Ann" and 26 more; the limit of 16 keeps "Ann" and the 13 letters up to "m".
    panel->_nickNameInputField->SetText(
        "Ann\x7f"
        "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(panel->_nickNameInputField->text(), "Annabcdefghijklm");
    // This ends the edit, and the two frames after it let the panel's delayed recheck run before
    // the confirm reads the name.
    panel->_nickNameInputField->DeactivateInputField();
    Frames(2);
    panel->_btnConfirm->onClick().Invoke();
    Frames(30);
    EXPECT_EQ(*user().UserName, "Annabcdefghijklm");
    EXPECT_TRUE(user().HaveModifyUserInfo);
}

TEST_F(ModifyUserInfoPanelTest, FirstTabAndTheQueuedGuidePopUp) {
    struct Case {
        const char* name;
        // A waiting avatar goes before a waiting frame: with 101 and 1001 both set the panel opens
        // on tab 0, and only 1001 alone opens tab 1.
        int newHead, newFrame, tab;
    } const cases[] = {{"nothing new", 0, 0, 0}, {"a new frame only", 0, 1001, 1}, {"both", 101, 1001, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flags().NewHeadId = c.newHead;
        flags().NewHeadFrameId = c.newFrame;
        // Opening the panel clears both the flag and the queue entry, so each case has to set them
        // again.
        flags().NeedShowNewHeadGuide = true;
        PopQueueManager::Instance().AddPopType(PopType::NewHeadGuide);
        ModifyUserInfoUIPanel* panel = Open();
        EXPECT_EQ(panel->tabIndex(), c.tab);
        // The panel and the grid each keep a tab index, and the two must agree from the start.
        EXPECT_EQ(Grid(panel)->_showTabIndex, c.tab);
        EXPECT_FALSE(PopQueueManager::Instance().HavePopType(PopType::NewHeadGuide));
        EXPECT_FALSE(flags().NeedShowNewHeadGuide);
        // The other tab's red point shows what waits there.
        EXPECT_EQ(panel->_frameRedPoint->activeSelf(), c.tab == 0 && c.newFrame > 0);
        panel->ClosePanel();
        // Leaves time for the close and for the touch block of a jump, which the next test finds
        // gone after 1.2 seconds, so that neither reaches the next case.
        Wait(1.5f);
    }
}

TEST_F(ModifyUserInfoPanelTest, OpeningOnANewFrameJumpsToItAndClearsTheMark) {
    // An end time of -1 marks a permanent frame, so no countdown or tall row takes part in this
    // jump.
    user().AddHeadFrame(1301, -1);
    flags().NewHeadFrameId = 1301;
    ModifyUserInfoUIPanel* panel = Open();
    ASSERT_EQ(panel->tabIndex(), 1);
    EXPECT_TRUE(IsOpen("IgnoreTouchPanel")) << "touches wait for the jump";
    // Open has stepped only three frames, so the mark is seen while the jump is still holding
    // touches. Both the block and the flag are checked again after 1.2 seconds.
    AvatorListCellView* marked = CellShowing(panel, 1301);
    ASSERT_TRUE(marked);
    EXPECT_TRUE(marked->_redPoint->activeSelf());
    EXPECT_EQ(marked->_redPointText->text(), "Frame");
    EXPECT_FALSE(CellShowing(panel, 1000)->_redPoint->activeSelf());
    Wait(1.2f);
    EXPECT_FALSE(IsOpen("IgnoreTouchPanel"));
    EXPECT_EQ(flags().NewHeadFrameId, 0);
}

TEST_F(ModifyUserInfoPanelTest, AFrameRowIsTallWithAllItsCellsInTheTallPlaces) {
    // Frames list: 1000-1005 (two rows), then the owned 1100 first in row 2, then the locked.
    user().AddHeadFrame(1100, 3 * profile::kDayMs);
    // The frame has to be granted before this, so that the list built on opening already has 1100
    // among the owned ones.
    ModifyUserInfoUIPanel* panel = Open();
    panel->SetTabIndex(1, false);
    Frames(3);
    AvatorAndFrameList* grid = Grid(panel);
    // Everything below rests on this position: with three cells to a row, index 6 is row 2, column
    // 0. If the catalogue gains a default frame, this stops the test before it measures the wrong
    // row.
    ASSERT_EQ(grid->_headFrameList[6].Id, 1100);
    EXPECT_FLOAT_EQ(grid->RowHeight(0), profile::kRowHeight);
    EXPECT_FLOAT_EQ(grid->RowHeight(2), profile::kTallRowHeight);
    // Brings row 2 to the top before its cells are read, as a recycling list need not keep a view
    // for a row out of sight.
    grid->_scroller->SetScrollPosition(grid->_scroller->GetCellPosition(2));
    Frames(2);
    AvatorListBarView* row = Row(panel, 2);
    ASSERT_TRUE(row);
    // All the cells of the row move to 18, also those whose own frame never expires; otherwise the
    // pictures in one row would stand at different heights.
    for (auto& cell : row->_avatorListCellView) EXPECT_FLOAT_EQ(cell->_headBg->localPosition().y, 18.0f);
    AvatorListCellView* owned = row->GetIndexCellView(0);
    EXPECT_TRUE(owned->countdownRunning());
    EXPECT_TRUE(owned->_timeRoot->gameObject()->activeSelf());
    EXPECT_EQ(owned->_timeText->text(), "Only 4 days left");  // three whole days count as four
}

TEST_F(ModifyUserInfoPanelTest, AnExpiredTentativeLeaderboardFrameSendsThePreviewBack) {
    // The frame runs out after 60 seconds and the clock below moves on by 61, one second past the
    // end.
    user().AddHeadFrame(1100, 60'000);
    ModifyUserInfoUIPanel* panel = Open();
    panel->SetTabIndex(1, false);
    Frames(3);
    Choose(EventName::TempSelectHeadFrame, 1100);
    Frames(2);
    ASSERT_EQ(panel->tempHeadFrameId(), 1100);
    // Only the network clock moves here, as its source reads now; no frame is stepped, so the drop
    // happens in UpdateTime and not before.
    now = now.AddMilliseconds(61'000);
    user().UpdateTime();  // the player record's drop, which posts "UpdateHeadFrameList"
    Frames(4);
    EXPECT_EQ(panel->tempHeadFrameId(), UserData::DefaultHeadFrameId);
    // The preview went back to the frame that the record holds, so there is nothing left to save.
    EXPECT_FALSE(panel->CheckModify());
    // The cell is looked up afresh because the list was refreshed and 1100, now locked, may have
    // moved to another place.
    AvatorListCellView* expired = CellShowing(panel, 1100);
    ASSERT_TRUE(expired);
    EXPECT_FALSE(expired->_unlocked) << "the frame is locked again";
    EXPECT_FALSE(expired->countdownRunning());
}

TEST_F(ModifyUserInfoPanelTest, LockedItemsTellHowToGetThem) {
    ModifyUserInfoUIPanel* panel = Open();
    AvatorListCellView* chapter = CellShowing(panel, 100);
    ASSERT_TRUE(chapter);
    chapter->_btn->onClick().Invoke();
    // The chapter toast contains a number and arrives as finished text, while the account toast
    // further down arrives as a bare key. KeptTips holds the two kinds in separate lists.
    ASSERT_EQ(tips.texts.size(), 1u);
    EXPECT_EQ(tips.texts[0], "Reach chapter 1 to get this avatar!");
    EXPECT_EQ(panel->tempHeadId(), 0) << "a locked avatar is not proposed";

    panel->SetTabIndex(1, false);
    Frames(3);
    AvatorListCellView* account = CellShowing(panel, 1301);
    ASSERT_TRUE(account);
    account->_btn->onClick().Invoke();
    ASSERT_EQ(tips.keys.size(), 1u);
    EXPECT_EQ(tips.keys[0], 1010078);
    AvatorListCellView* usable = CellShowing(panel, 1001);
    ASSERT_TRUE(usable);
    // A tap on a usable frame makes it the tentative one and moves the selection mark to it; the
    // count of marks matters, so another cell is checked too.
    usable->_btn->onClick().Invoke();
    Frames(2);
    EXPECT_EQ(panel->tempHeadFrameId(), 1001);
    EXPECT_TRUE(usable->_selectRectTransform->gameObject()->activeSelf());
    EXPECT_FALSE(CellShowing(panel, 1000)->_selectRectTransform->gameObject()->activeSelf());
}

// A save at chapter 3 with only the first chapter's avatar: the second is granted, and the third
// once chapter 3 is fully decorated.
TEST_F(ModifyUserInfoPanelTest, StartUpGrantsPassedChapterAvatars) {
    struct Case {
        const char* name;
        int decorations, decorated;
        std::vector<int> heads;
    } const cases[] = {
        {"chapter 3 under way", 10, 4, {101, 100}},
        {"chapter 3 decorated", 10, 10, {102, 101, 100}},
        {"a chapter without known decorations", 0, 0, {101, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player owns only the first chapter's avatar, 100. At chapter 3 the second chapter is
        // passed and gives 101. Chapter 3 itself gives 102 only when all its decorations are done:
        // 4 of 10 is too few, 10 of 10 is enough, and 0 of 0 does not count as complete.
        user().HeadOwnList = std::vector<HeadFrameSaveData>{{100, -1}};
        EXPECT_TRUE(
            profile::GrantChapterAvatars(user(), AppConst::HeadDataList, 3, c.decorations, c.decorated));
        std::vector<int> heads;
        // The order is part of the check: new grants stand before older ones, the latest chapter
        // first. All are permanent, with an end time of -1.
        for (const auto& h : *user().HeadOwnList) {
            heads.push_back(h.HeadFrameId);
            EXPECT_EQ(h.EndTime, -1);
        }
        EXPECT_EQ(heads, c.heads);
        // The same call again must return false, so a caller can tell from the result whether
        // anything was added.
        EXPECT_FALSE(
            profile::GrantChapterAvatars(user(), AppConst::HeadDataList, 3, c.decorations, c.decorated))
            << "a second start grants nothing";
    }
}

}  // namespace
}  // namespace tessavel::testing

namespace tessavel::testing {
namespace {

TEST_F(ModifyUserInfoPanelTest, AnExpiringFramesCountdownTicksEverySecond) {
    // Under a day the countdown shows hours. Open and the frames after it do not move the network
    // clock, so the text is exactly 23:00:00.
    user().AddHeadFrame(1100, 23 * 3600 * 1000LL);
    ModifyUserInfoUIPanel* panel = Open();
    panel->SetTabIndex(1, false);
    Frames(3);
    AvatorListCellView* cell = CellShowing(panel, 1100);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->_timeText->text(), "23:00:00");
    EXPECT_GT(cell->_timeText->color().r, 0.9f) << "under a day: red";
    // Both kinds of time have to move: the clock changes what remains, and the stepped second lets
    // the cell's tick run and write the new text.
    now = now.AddMilliseconds(1000);
    Wait(1.0f);
    EXPECT_EQ(cell->_timeText->text(), "22:59:59");
}

// The leaderboard's request points the hand at the pencil; once the panel is closing it is ignored.
TEST_F(ModifyUserInfoPanelTest, TheGuidePointsAtThePencilUntilThePanelCloses) {
    // A bare panel is enough here: the test needs only that it opens under this name and goes away
    // again.
    engine::AssetStore::Instance().RegisterTemplate(
        "Main/SingleHandGuideUIPanel", [](engine::Transform* parent) {
            auto* root = StretchedRectNode("SingleHandGuideUIPanel", parent);
            root->gameObject()->AddComponent<UIPanel>();
            return root->gameObject();
        });
    int pointed = 0;
    engine::Vector3 at;
    // The handler writes to two local variables, so it must be unregistered before the function
    // returns. The test uses only EXPECT for that reason; an ASSERT would leave early with the
    // handler still registered.
    auto handler = EventManager::ValueHandler<engine::Vector3>::From([&](const engine::Vector3& p) {
        ++pointed;
        at = p;
    });
    EventManager::Instance().RegisterEvent<engine::Vector3>(EventName::SingleHandGuidePosition, handler);
    ModifyUserInfoUIPanel* panel = Open();
    EventManager::Instance().FireNameEvent(EventName::ShowModifyUserInfoGuide);
    // No frame is stepped after the event, so the panel must answer it within the call itself.
    EXPECT_EQ(pointed, 1);
    EXPECT_TRUE(IsOpen("SingleHandGuideUIPanel"));
    const engine::Vector3 pencil = panel->_modifyNickNameBtn->transform()->position();
    EXPECT_FLOAT_EQ(at.x, pencil.x);
    EXPECT_FLOAT_EQ(at.y, pencil.y);
    panel->ClosePanel();
    // Fired straight after ClosePanel, with no frame between: the panel must ignore the request
    // from the moment it starts to close, not only once it is gone.
    EventManager::Instance().FireNameEvent(EventName::ShowModifyUserInfoGuide);
    EXPECT_EQ(pointed, 1);
    Wait(1.0f);
    EXPECT_FALSE(IsOpen("SingleHandGuideUIPanel")) << "the hand goes with the panel";
    EventManager::Instance().UnRegisterEvent<engine::Vector3>(EventName::SingleHandGuidePosition, handler);
}

}  // namespace
}  // namespace tessavel::testing

namespace tessavel::testing {
namespace {

// The older chooser's avatar: a tap on another avatar makes it the player's and marks it; a tap on
// the one in use changes nothing.
TEST_F(ModifyUserInfoPanelTest, TheOlderChoosersAvatarIsChosenAtOnce) {
    // Builds one item by hand: a button with a picture inside a frame, and a selection mark. The
    // picture gets no sprite and the item's members are not set here, so what the test reads from
    // them was found and filled by the item. The id is set before any frame is stepped.
    auto make = [this](int id) {
        auto* root = RectNode("Item", canvas, {200, 200});
        root->gameObject()->AddComponent<engine::Button>();
        auto* frame = RectNode("Image", root, {180, 180});
        RectNode("Image", frame, {160, 160})->gameObject()->AddComponent<engine::Image>();
        RectNode("ImageSelect", root, {200, 200});
        auto* item = root->gameObject()->AddComponent<ChooseHeadItem>();
        item->_index = id;
        return item;
    };
    // The fixture sets avatar 0 in the record, so this item starts as the one in use.
    ChooseHeadItem* inUse = make(0);
    ChooseHeadItem* other = make(2);
    Frames(2);
    EXPECT_TRUE(inUse->_selectImage->activeSelf());
    EXPECT_FALSE(other->_selectImage->activeSelf());
    ASSERT_TRUE(other->_image && other->_image->sprite()) << "its avatar is shown";
    inUse->OnClick();
    Frames(2);
    EXPECT_EQ(user().HeadId, 0);
    other->OnClick();
    Frames(2);
    EXPECT_EQ(user().HeadId, 2);
    // The test touches only the other item; the mark on this one has to go through its own refresh
    // within the two frames.
    EXPECT_FALSE(inUse->_selectImage->activeSelf());
    EXPECT_TRUE(other->_selectImage->activeSelf());
}

}  // namespace
}  // namespace tessavel::testing
