// What a merge pays on a composed board, with the draws and the clock in the test's hands: the
// bubble roll's rules, one free cell taken by the bubble, the egg's level-4 drop, the farm's stash
// flights and their timings, the countdown's texts, an expiry under an open tip, a close right
// after a purchase, the count pop-up and coin burst crediting what they show, and the top gold that
// collects itself.
#include <deque>

#include "BoardFixture.h"
#include "events/merge_boards/MergeBubbles.h"
#include "events/merge_boards/egg/EasterMergeView.h"
#include "events/merge_boards/farm/NewMergeView.h"
#include "framework/DateTime.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"

namespace tessavel::testing {
namespace {

// Answers the queued draws in order, then 0.
struct Draws {
    // Shared by pointer so that each draw function handed out keeps reading this queue. A test can
    // therefore refill it after the board has taken its copy.
    std::shared_ptr<std::deque<int>> queued = std::make_shared<std::deque<int>>();
    mergeboard::Draw draw() const {
        auto q = queued;
        // Clamps a queued value to n - 1, so a roll of 99 stays 99 only when the code asks for 100
        // or more outcomes. With nothing queued the answer is 0, which passes any chance above
        // zero and picks the first of several choices.
        return [q](int n) {
            if (q->empty()) return 0;
            const int v = q->front();
            q->pop_front();
            return std::min(v, n - 1);
        };
    }
};

// Base for the reward tests. It ties the network clock to the fixture's `now`, marks both guides
// as over, and gives short helpers for rewriting the item table and the cells. The defaults are
// the egg's theme and its 48 cells; the farm tests pass their own.
class RewardBoardTest : public MergeBoardTest {
protected:
    explicit RewardBoardTest(int theme = 20002, int cells = 48) : MergeBoardTest(theme, cells, cells) {
        // Reads `now` on each call, so the wall clock moves with the frames a test advances and
        // also with a direct jump of `now`.
        NetClock::Instance().SetSource([this] { return DateTime(2026, 5, 20, 10, 0, 0).AddSeconds(now); });
        for (const char* name : {MergeBoardPanel::kPopBubblePanel, MergeBoardPanel::kBuyBubblePanel})
            engine::AssetStore::Instance().RegisterTemplate(
                std::string("Main/") + name, [name](engine::Transform* parent) { return BuildStandIn(parent, name); });
        // The guides are over by default; the cases that test the rules before the bubble guide
        // switch that flag back off themselves.
        Merge().SetGuideQipaoOver(true);
        Merge().SetGuideLittleGoldOver(true);
        Merge().SetLastShowProgressGiftTime(TimeUtility::GetTodayStartTimestamp());
        Merge().SetLevelIndex(3);
    }
    // The clock source captures this fixture, so it must be cleared before the fixture is gone or
    // the next reading would use a dead object.
    ~RewardBoardTest() override { NetClock::Instance().SetSource({}); }

    // Rewrites one row of the item table.
    static void Row(int id, int qipao, std::vector<ItemData> reward = {}, int gold = 0, bool highest = false) {
        // The live table is read only through the manager, so the rows 0 to 33 are copied, one is
        // changed and the copy is installed whole. Rows rewritten by earlier calls are carried
        // along, and fields not named here keep their values. Arguments left out reset gold, the
        // highest flag and the rewards to nothing.
        auto items = std::make_unique<NewMergeManager::ItemTable>();
        for (int i = 0; i <= 33; ++i)
            if (const NewMergeItemData* row = Merge().GetMergeItemData(i)) (*items)[i] = *row;
        NewMergeItemData& row = (*items)[id];
        row.QiPao = qipao;
        row.Gold = gold;
        row.Highest = highest;
        row.Reward = std::move(reward);
        Merge().SetItemsForTests(std::move(items));
    }
    // Fills the whole board with item 30 and no timers, then empties the listed cells. It wipes
    // what was there, so a test must set its own items after this call, and before the board opens
    // on them.
    static void OnlyEmpty(std::initializer_list<int> empty) {
        for (auto& c : Merge().GetCells()) {
            c.ItemId = 30;
            c.Time = 0;
        }
        for (int i : empty) Raw(i).ItemId = -1;
    }
    // Opens the board, swaps in the queued draws and lets 0.6 s pass so that the opening is over
    // before a test acts. The swap comes after the opening, so draws made while the panel is being
    // created do not use the queue. A null board is returned as it is for the caller to assert on.
    template <class P = EasterMergeView>
    P* Open(const char* name = "EasterMergeView") {
        P* board = OpenAs<P>(name);
        if (board) board->draw = draws.draw();
        Advance(0.6f);
        return board;
    }
    static int Bubbles() {
        int n = 0;
        // A cell holds a live bubble exactly when its end time is above zero; an ended or bought
        // one is set back to 0.
        for (const auto& c : Merge().GetCells()) n += c.Time > 0;
        return n;
    }
    static MergeBubbleIcon* IconAt(MergeBoardPanel* board, int cell) {
        return board->newMergeItems[size_t(cell)]->childTransform()->gameObject()->GetComponent<MergeBubbleIcon>();
    }
    int Gold() const { return GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold); }

    Draws draws;
};

// Opens a fresh board for each case, pays one merge with a chosen roll and counts the timed cells
// afterwards. Three cells are free, so a missing bubble is down to a rule and not to lack of room.
TEST_F(RewardBoardTest, TheBubbleRollFollowsItsRules) {
    struct Case {
        const char* what;
        int level, qipao, roll;
        int liveBubbles;  // ids already in the list
        bool sameIdLive, guideOver, haveNewId;
        bool made;
    };
    // The roll must be strictly below the chance: with a chance of 30, 29 makes a bubble and 30
    // does not. The refusing cases after that use a chance of 100 and a roll of 0, so the roll
    // itself cannot be what stops them. Before the guide is over, level 6 gets its bubble even
    // with 99 against a chance of 10, unless a new id has just been found.
    const Case cases[] = {
        {"a roll below the chance", 5, 30, 29, 0, false, true, false, true},
        {"a roll at the chance", 5, 30, 30, 0, false, true, false, false},
        {"two bubbles live", 5, 100, 0, 2, false, true, false, false},
        {"the same id live", 5, 100, 0, 1, true, true, false, false},
        {"an id outside 4 to 7", 8, 100, 0, 0, false, true, false, false},
        {"before the bubble guide, whatever the roll", 6, 10, 99, 0, false, false, false, true},
        {"before the bubble guide, a new level", 6, 100, 0, 0, false, false, true, false},
    };
    for (const Case& c : cases) {
        OnlyEmpty({40, 41, 42});
        Merge().SetGuideQipaoOver(c.guideOver);
        Row(c.level, c.qipao);
        EasterMergeView* board = Open();
        ASSERT_TRUE(board) << c.what;
        // Live bubbles stand elsewhere (the board drops listed ids that stand nowhere when it opens).
        Merge().GetQipaoIds().clear();
        if (c.sameIdLive) Merge().GetQipaoIds().push_back(c.level);
        // The count starts from the ids already pushed, so the same-id case stays at one live
        // bubble and is refused for the id alone. The two-bubble case gets 20 and 21, neither
        // equal to the merged id.
        for (int i = int(Merge().GetQipaoIds().size()); i < c.liveBubbles; ++i) Merge().GetQipaoIds().push_back(20 + i);
        // Queued only now, after the opening, so that the next draw is the bubble roll.
        draws.queued->assign({c.roll});
        board->CreateAniReward(board->newMergeItems[0].get(), c.level, c.haveNewId);
        Advance(0.3f);
        EXPECT_EQ(Bubbles(), c.made ? 1 : 0) << c.what;
        // The next case opens a panel of the same name, so this one must be fully gone first.
        UIManager::Instance().RemovePanel("EasterMergeView", {}, false);
        ASSERT_TRUE(StepUntil([] { return !Shown("EasterMergeView"); }, 1.0f));
    }
}

// With a single free cell the bubble is placed before the rewards: it takes cell 40, and all three
// items (two 9s and one 3) have to wait. They are counted both in the manager's list and on cell
// 0, the merge they came from.
TEST_F(RewardBoardTest, OneFreeCellGoesToTheBubbleAndEveryRewardWaitsOnTheJumpList) {
    OnlyEmpty({40});
    // A chance of 100 with an empty queue is certain to give a bubble, since the draw is then 0.
    Row(5, 100, {{9, 2, 0}, {3, 1, 0}});
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    bool called = false;
    board->CreateAniReward(board->newMergeItems[0].get(), 5, false, [&] { called = true; });
    Advance(0.5f);
    EXPECT_EQ(Raw(40).ItemId, 5);
    // Half a second or so has passed since the bubble was made, so a little under 600,000 ms is
    // left. The bound of 590,000 leaves room for that.
    EXPECT_GT(Raw(40).Time, LoopActivityManager::NowMs() + 590'000) << "ten minutes ahead";
    EXPECT_TRUE(Merge().ContainQipao(5));
    EXPECT_EQ(Merge().GetAutoJumpCellDataCount(), 3);
    EXPECT_EQ(Raw(0).WaitJumpCount, 3);
    EXPECT_TRUE(board->newMergeItems[0]->transform()->Find(MergeBoardPanel::kWaitJumpName));
    // The callback runs even though no reward has landed; waiting items do not hold it back.
    EXPECT_TRUE(called);
    EXPECT_TRUE(IconAt(board, 40)->isStartTimeDown());
    EXPECT_TRUE(IconAt(board, 40)->pao->gameObject()->activeSelf());
}

// The row promises one 4 and one 9, but the egg drops one 4 from a level-4 merge, so 1 - 1 = 0 of
// them land and only the 9 does. The chance is 0, so no bubble can take a cell or be counted as a
// landed item.
TEST_F(RewardBoardTest, TheEggsLevelFourPaysOneFourLess) {
    OnlyEmpty({40, 41, 42});
    Row(4, 0, {{4, 1, 0}, {9, 1, 0}});
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    board->CreateAniReward(board->newMergeItems[0].get(), 4, false);
    Advance(0.5f);
    int fours = 0, nines = 0;
    for (int i : {40, 41, 42}) {
        fours += Raw(i).ItemId == 4;
        nines += Raw(i).ItemId == 9;
    }
    EXPECT_EQ(fours, 0);
    EXPECT_EQ(nines, 1);
    EXPECT_TRUE(Merge().CheckUnlock(9)) << "found before it lands";
}

// Three rewards for three free cells, so nothing is left over to blur the timing. The first lands
// inside the call itself, before any frame, and the others after 0.1 s and 0.2 s.
TEST_F(RewardBoardTest, RewardsLandATenthOfASecondApart) {
    OnlyEmpty({40, 41, 42});
    Row(8, 0, {{9, 3, 0}});
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    auto placed = [] {
        int n = 0;
        for (int i : {40, 41, 42}) n += Raw(i).ItemId == 9;
        return n;
    };
    board->CreateAniReward(board->newMergeItems[0].get(), 8, false);
    EXPECT_EQ(placed(), 1);
    Advance(0.1f);
    EXPECT_EQ(placed(), 2);
    Advance(0.1f);
    EXPECT_EQ(placed(), 3);
}

class FarmRewardTest : public RewardBoardTest {
protected:
    // The farm has its own theme and 49 cells, seven by seven, against the egg's 48.
    FarmRewardTest() : RewardBoardTest(20000, 49) {}
};

// Unlike the egg, which gives its bubble before the guide whatever the roll, the farm compares the
// roll with the chance of 10: 99 gives nothing and 5 gives a bubble.
TEST_F(FarmRewardTest, BeforeTheBubbleGuideTheFarmStillNeedsItsDraw) {
    for (const int roll : {99, 5}) {
        OnlyEmpty({40, 41});
        Merge().SetGuideQipaoOver(false);
        Row(6, 10);
        NewMergeView* board = Open<NewMergeView>(NewMergeView::kPanelName);
        ASSERT_TRUE(board);
        draws.queued->assign({roll});
        board->CreateAniReward(board->newMergeItems[0].get(), 6, false);
        Advance(0.3f);
        EXPECT_EQ(Bubbles(), roll < 10 ? 1 : 0) << roll;
        UIManager::Instance().RemovePanel(NewMergeView::kPanelName, {}, false);
        ASSERT_TRUE(StepUntil([] { return !Shown(NewMergeView::kPanelName); }, 1.0f));
    }
}

// No cell is free, so all three rewards go to the stash. The data is stored within the call, while
// the flights only show it: they start 0.1 s apart, after a 0.4 s wait if the stash button was
// hidden and at once if it was already there.
TEST_F(FarmRewardTest, LeftoversAreParkedAtOnceAndFlyByTheStashButtonsTimings) {
    struct Case {
        bool buttonShown;
        double firstFlight;
    };
    for (const Case c : {Case{false, 0.4}, Case{true, 0.0}}) {
        // The stash outlives the panel, so without this the second case would count six entries
        // instead of three.
        Merge().ClearSaveCellData();
        OnlyEmpty({});
        Row(8, 0, {{9, 3, 0}});
        NewMergeView* board = Open<NewMergeView>(NewMergeView::kPanelName);
        ASSERT_TRUE(board);
        // Set after the opening, which may have left the button in either state.
        board->_saveCellBtn->gameObject()->SetActive(c.buttonShown);
        bool called = false;
        const double start = now;
        board->CreateAniReward(board->newMergeItems[0].get(), 8, false, [&] { called = true; });
        EXPECT_EQ(Merge().GetSaveCellDataCount(), 3) << "parked when decided";
        EXPECT_TRUE(board->_saveCellBtn->gameObject()->activeSelf());
        std::vector<double> shown;
        int seen = 0;
        // Notes the time at which each new flight is first seen. The loop ends at the callback or
        // after 2 s; a callback that came too early would leave fewer than three times, which the
        // size check below catches.
        while (now - start < 2.0 && !called) {
            Step();
            const int flying = Named(board->_flyItemRoot.get(), "FlyItem", true);
            for (; seen < flying; ++seen) shown.push_back(now - start);
        }
        ASSERT_EQ(shown.size(), 3u) << c.buttonShown;
        // For a hidden button the expected times are 0.4, 0.5 and 0.6 s, for a shown one 0.0, 0.1
        // and 0.2 s. The tolerance covers the frame on which a flight is noticed.
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(shown[i], c.firstFlight + 0.1 * double(i), 0.02) << i;
        EXPECT_TRUE(called) << "after the third arrival";
        UIManager::Instance().RemovePanel(NewMergeView::kPanelName, {}, false);
        ASSERT_TRUE(StepUntil([] { return !Shown(NewMergeView::kPanelName); }, 1.0f));
    }
}

TEST_F(RewardBoardTest, TheCountdownShowsMinutesAndSeconds) {
    struct Case {
        std::int64_t leftMs;
        const char* text;
    };
    OnlyEmpty({40});
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    // The extra 500 ms keep the whole second from changing during the one frame stepped. Fractions
    // are dropped: 545,500 ms is 545 s, or 9 minutes and 5 seconds, shown with both parts padded
    // to two digits.
    for (const Case c : {Case{59'500, "00:59"}, Case{600'500, "10:00"}, Case{545'500, "09:05"}}) {
        board->newMergeItems[40]->ChangeIcon(5, LoopActivityManager::NowMs() + c.leftMs, false);
        Step();
        EXPECT_EQ(IconAt(board, 40)->txtTime->text(), c.text);
    }
}

// The bubble has 2 s to live; the opening and the tip use up 0.9 s of them, and the last advance
// runs well past the end while the dialog is up. The board must then change the cell, drop the id
// from the live list, close its tip and send the close event once.
TEST_F(RewardBoardTest, AnExpiryUnderTheOpenTipAndDialogTurnsTheItemToGoldAndClosesBoth) {
    OnlyEmpty({40});
    Raw(40).ItemId = 5;
    Raw(40).Time = LoopActivityManager::NowMs() + 2'000;
    Row(5, 0, {}, 30);
    Count(EventName::ForceCloseBubbleAlert);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    // The test only wrote the cell; by the time the board is open, the id must also be in the live
    // list.
    ASSERT_TRUE(Merge().ContainQipao(5));
    MergeItemView* bubble = board->newMergeItems[40].get();
    board->ShowGetTip(bubble);
    Advance(0.3f);
    EXPECT_EQ(board->txtDiamondNum->text(), "30");
    board->OnClickGetTip_Buy();
    ASSERT_TRUE(StepUntil([] { return Shown(MergeBoardPanel::kBuyBubblePanel); }, 1.0f));
    Advance(2.0f);
    // Item 28 is what an ended bubble becomes on the egg board.
    EXPECT_EQ(Raw(40).ItemId, 28);
    EXPECT_EQ(Raw(40).Time, 0);
    EXPECT_FALSE(Merge().ContainQipao(5));
    EXPECT_EQ(board->mergeItem_qiPao(), nullptr) << "the tip closed";
    EXPECT_EQ(fired[std::string(EventName::ForceCloseBubbleAlert)].size(), 1u) << "the dialog is told to close";
}

// The purchase must be written to the cell when it is confirmed, not when the burst plays. The
// board is closed 0.2 s later and reopened after the old end time, and the item must still be
// there.
TEST_F(RewardBoardTest, APaidBubbleIsKeptEvenWhenTheBoardClosesBeforeItsBurst) {
    OnlyEmpty({40});
    Raw(40).ItemId = 5;
    Raw(40).Time = LoopActivityManager::NowMs() + 300'000;
    Row(5, 0, {}, 30);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    board->ShowGetTip(board->newMergeItems[40].get());
    board->OnClickGetTip_Buy();
    ASSERT_TRUE(StepUntil([] { return Shown(MergeBoardPanel::kBuyBubblePanel); }, 1.0f));
    // The dialog charges and runs the board's action when the player confirms.
    UIPanel* dialog = UIManager::Instance().GetPanel(MergeBoardPanel::kBuyBubblePanel);
    ASSERT_TRUE(dialog && dialog->CloseCallback);
    // Moved out first because the dialog must not be touched once it is removed; the callback then
    // runs with the panel already closing.
    auto confirmed = std::move(dialog->CloseCallback);
    UIManager::Instance().RemovePanel(MergeBoardPanel::kBuyBubblePanel, {}, false);
    confirmed();
    EXPECT_EQ(Raw(40).ItemId, 5);
    EXPECT_EQ(Raw(40).Time, 0) << "no longer timed";
    EXPECT_FALSE(Merge().ContainQipao(5));
    Advance(0.2f);
    UIManager::Instance().RemovePanel("EasterMergeView", {}, false);
    ASSERT_TRUE(StepUntil([] { return !Shown("EasterMergeView"); }, 1.0f));
    // Jumps the clock 400 s without running frames, past the 300 s the bubble had left. An end
    // time still stored in the cell would count as expired on reopening.
    now += 400.0;
    EasterMergeView* again = Open();
    ASSERT_TRUE(again);
    EXPECT_EQ(Raw(40).ItemId, 5) << "still the bought item after its time would have run out";
}

// The data and the picture part ways here: the cell becomes item 28 with no timer as soon as the
// pop is confirmed, while the bubble stays on screen. It is at normal size at 0.45 s, swelling at
// 0.65 s and hidden by 0.95 s.
TEST_F(RewardBoardTest, APopTurnsTheBubbleToGoldAtOnceAndBurstsHalfASecondLater) {
    OnlyEmpty({40});
    Raw(40).ItemId = 6;
    Raw(40).Time = LoopActivityManager::NowMs() + 300'000;
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    board->ShowGetTip(board->newMergeItems[40].get());
    board->OnClickGetTip_Zhen();
    ASSERT_TRUE(StepUntil([] { return Shown(MergeBoardPanel::kPopBubblePanel); }, 1.0f));
    UIPanel* dialog = UIManager::Instance().GetPanel(MergeBoardPanel::kPopBubblePanel);
    ASSERT_TRUE(dialog && dialog->CloseCallback);
    auto confirmed = std::move(dialog->CloseCallback);
    UIManager::Instance().RemovePanel(MergeBoardPanel::kPopBubblePanel, {}, false);
    confirmed();
    EXPECT_EQ(Raw(40).ItemId, 28);
    EXPECT_EQ(Raw(40).Time, 0);
    MergeBubbleIcon* icon = IconAt(board, 40);
    EXPECT_TRUE(icon->pao->gameObject()->activeSelf()) << "the bubble stays until its burst";
    Advance(0.45f);
    EXPECT_FLOAT_EQ(icon->pao->localScale().x, 1.0f) << "not yet";
    Advance(0.2f);
    EXPECT_GT(icon->pao->localScale().x, 1.0f) << "bursting";
    Advance(0.3f);
    EXPECT_FALSE(icon->pao->gameObject()->activeSelf());
}

// No frame runs between the call and the check, so the credit has to happen inside FlyReward and
// not when the animation arrives.
TEST_F(RewardBoardTest, CollectedEntriesAreCreditedWhateverTheirType) {
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    SetGold(100);
    auto* target = dynamic_cast<engine::RectTransform*>(board->newMergeItems[0]->transform());
    struct Case {
        ItemData entry;
        bool highest;
        ItemType type;
        int expected;
    };
    // The amounts build up from case to case: 100 + 7 = 107, then 107 + 5 = 112 by the
    // highest-item path. Entry id 1 goes to hints and must not be mistaken for gold.
    const Case cases[] = {{{0, 7, 0}, false, ItemType::Gold, 107},
                          {{0, 5, 0}, true, ItemType::Gold, 112},
                          {{1, 2, 0}, false, ItemType::Hint, 2}};
    for (const Case& c : cases) {
        board->FlyReward(target, c.entry, c.highest);
        EXPECT_EQ(GameDataManager::Instance().UserData->GetItemCount(c.type), c.expected) << c.entry.itemId;
    }
}

// Follows one top gold through its collection: the 40 gold and the emptied cell come at once and
// touch is locked, the light shows afterwards, and by 1.75 s it is gone with the gold still at 40.
TEST_F(RewardBoardTest, TheTopGoldPaysAndEmptiesItsCellBeforeItsLightShows) {
    OnlyEmpty({});
    Raw(10).ItemId = 12;
    Row(12, 0, {{0, 40, 0}}, 0, true);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    SetGold(0);
    board->AutoGetBigGold(board->newMergeItems[10].get());
    EXPECT_EQ(Gold(), 40) << "paid when decided";
    EXPECT_EQ(Raw(10).ItemId, -1);
    EXPECT_FALSE(board->CanTouchAndDrag());
    Advance(0.45f);
    // Both names are counted because the light may carry the clone suffix or not; together there
    // must be exactly one.
    EXPECT_EQ(Named(board->_goldLightBg.get(), "GoldLight(Clone)", true) + Named(board->_goldLightBg.get(), "GoldLight", true),
              1);
    Advance(1.3f);
    EXPECT_EQ(Gold(), 40) << "paid once";
    EXPECT_EQ(board->newMergeItems[10]->GetId(), -1);
    EXPECT_EQ(Named(board->_goldLightBg.get(), "GoldLight(Clone)", true) + Named(board->_goldLightBg.get(), "GoldLight", true),
              0)
        << "the light waits in its queue";
}

}  // namespace
}  // namespace tessavel::testing
