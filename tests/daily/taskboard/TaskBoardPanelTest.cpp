// The board's panel on a pinned Wednesday: the day it opens on and its rows' unlock, claims with
// their star and bar, the coin milestones paid with the claim that reached them, the boxes, the
// collection on close, the countdown's end and the developer's refresh.
#include <gtest/gtest.h>

#include <set>

#include "TaskPanelFixture.h"
#include "framework/StringFormat.h"
#include "framework/widgets/CircleOutline.h"
#include "framework/localization/LocalizationManager.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"

namespace tessavel::testing {
namespace {

using Board = TaskPanelFixture;

float BarWidth(DailyTaskUIPanel* panel) {
    return panel->_topProgress->sizeDelta().x;
}
std::string StarText(DailyTaskUIPanel* panel) {
    return std::string(panel->_complteTaskCountText->text());
}

TEST_F(Board, OpensOnTodayAndUnlocksItsRowsOneAfterAnother) {
    DailyTaskUIPanel* panel = Open();
    EXPECT_EQ(panel->selectDayIndex(), 2);
    // Recorded at once: a second opening plays no unlock.
    EXPECT_TRUE(Tasks().CheckCanShowStar(3));
    EXPECT_TRUE(IsOpen(DailyTaskUIPanel::kTouchBlocker));
    EXPECT_FALSE(panel->canClose());
    // Nothing before the second, then the rows one by one, five frames apart.
    Wait(0.95f);
    for (auto& effect : panel->_dailyTaskUnlockTransform) EXPECT_FALSE(effect->gameObject()->activeSelf());
    Wait(0.1f);
    EXPECT_TRUE(panel->_dailyTaskUnlockTransform[0]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->_dailyTaskUnlockTransform[4]->gameObject()->activeSelf());
    Wait(0.35f);
    EXPECT_TRUE(panel->_dailyTaskUnlockTransform[4]->gameObject()->activeSelf());
    // Closing is refused until the opening ends, after the last row's effect.
    panel->ClosePanel();
    EXPECT_TRUE(IsOpen(DailyTaskUIPanel::kPanelName));
    ASSERT_TRUE(WaitUntil([panel] { return panel->canClose(); }, 3));
    EXPECT_FALSE(IsOpen(DailyTaskUIPanel::kTouchBlocker));
    EXPECT_EQ(BarWidth(panel), 48);
    EXPECT_EQ(StarText(panel), "0");
    panel->ClosePanel();
    EXPECT_TRUE(WaitUntil([] { return !IsOpen(DailyTaskUIPanel::kPanelName); }, 2));
}

TEST_F(Board, OpensOnTheLatestEarlierDayWithAClaimAndMovesOnAsDaysEmpty) {
    Tasks().SetCanShowStar(3);
    Finish(1, 1);
    Finish(2, 2);
    DailyTaskUIPanel* panel = OpenSettled();
    EXPECT_EQ(panel->selectDayIndex(), 1);
    const int tuesday = Day(2)[2].TaskId;
    TapClaim(panel, tuesday);
    // Tuesday emptied: the board moves on to Monday.
    ASSERT_TRUE(WaitUntil([panel] { return panel->selectDayIndex() == 0; }, 5));
    EXPECT_TRUE(Day(2).back().HaveReceiveAward);
    EXPECT_EQ(Day(2).back().TaskId, tuesday);
}

TEST_F(Board, AClaimFliesItsStarThenGrowsTheBar) {
    Tasks().SetCanShowStar(3);
    Finish(3, 0);
    DailyTaskUIPanel* panel = OpenSettled();
    const int id = Day(3)[0].TaskId;
    DailyTaskItem* row = RowOf(panel, id);
    TapClaim(panel, id);
    ASSERT_TRUE(WaitUntil([] { return IsOpen(DailyTaskGetStarUIPanel::kPanelName); }, 1));
    // The claim is recorded at once; the counter waits for the star.
    EXPECT_EQ(Tasks().GetCompleteTaskCount(), 1);
    EXPECT_EQ(StarText(panel), "0");
    EXPECT_TRUE(IsOpen(DailyTaskUIPanel::kTouchBlocker));
    ASSERT_TRUE(WaitUntil([panel] { return StarText(panel) == "1"; }, 3));
    EXPECT_TRUE(WaitUntil([panel] { return std::abs(BarWidth(panel) - DailyTaskUIPanel::ProgressWidth(1)) < 0.01f; }, 1));
    // The first row claimed moves to the bottom; the others move up one slot.
    ASSERT_TRUE(WaitUntil([] { return !IsOpen(DailyTaskGetStarUIPanel::kPanelName); }, 2));
    ASSERT_TRUE(WaitUntil([] { return !IsOpen(DailyTaskUIPanel::kTouchBlocker); }, 2));
    Wait(0.5f);
    EXPECT_EQ(panel->_dailyTaskItems.back().get(), row);
    EXPECT_EQ(row->transform()->localPosition().y, DailyTaskUIPanel::kRowSlots.back().y);
    EXPECT_EQ(panel->_dailyTaskItems[0]->taskShowData()->TaskId, Day(3)[0].TaskId);
}

TEST_F(Board, TheLastRowClaimedStaysInPlace) {
    Tasks().SetCanShowStar(3);
    Finish(3, 4);
    DailyTaskUIPanel* panel = OpenSettled();
    const int id = Day(3)[4].TaskId;
    DailyTaskItem* row = RowOf(panel, id);
    TapClaim(panel, id);
    Wait(0.3f);
    EXPECT_EQ(row->transform()->localScale().x, 1.0f);
    EXPECT_EQ(row->transform()->localPosition().y, DailyTaskUIPanel::kRowSlots.back().y);
    ASSERT_TRUE(WaitUntil([] { return !IsOpen(DailyTaskUIPanel::kTouchBlocker); }, 4));
    EXPECT_EQ(panel->_dailyTaskItems.back().get(), row);
}

// The coin milestones: 7 stars pay 50, 14 pay 100, in one payment with the claim that reached them.
TEST_F(Board, CoinMilestonesArePaidWithTheirClaimAndShownByTheAwardPanel) {
    for (auto [claimedBefore, coins] : {std::pair{6, 50}, {13, 100}}) {
        SCOPED_TRACE(claimedBefore);
        Tasks().SetRecordForTests(std::make_unique<TaskSaveData>(TaskSaveData::Fresh()));
        Tasks().CheckUnlock();
        Tasks().SetCanShowStar(3);
        Claimed(claimedBefore);
        // A claimable task today.
        int index = 0;
        while (Day(3)[size_t(index)].HaveReceiveAward) ++index;
        Finish(3, index);
        DailyTaskUIPanel* panel = OpenSettled();
        const int gold = Gold();
        TapClaim(panel, Day(3)[size_t(index)].TaskId);
        Wait(2 * kFrame);
        // Paid with the claim, before any star lands: both written as one.
        EXPECT_EQ(Gold(), gold + coins);
        ASSERT_TRUE(Drain());
        auto user = UserOnDisk();
        auto record = TasksOnDisk();
        ASSERT_TRUE(user && record);
        EXPECT_EQ(user->GetItemCount(ItemType::Gold), gold + coins);
        int claimedOnDisk = 0;
        for (const auto& day : *record->TaskMap)
            for (const TaskShowData& task : day.second) claimedOnDisk += task.HaveReceiveAward;
        EXPECT_EQ(claimedOnDisk, claimedBefore + 1);

        ASSERT_TRUE(WaitUntil([] { return IsOpen(DailyTaskSingleAwardUIPanel::kPanelName); }, 4));
        auto* award = dynamic_cast<DailyTaskSingleAwardUIPanel*>(
            UIManager::Instance().FindPanel(DailyTaskSingleAwardUIPanel::kPanelName));
        ASSERT_TRUE(award);
        EXPECT_EQ(award->awardCount(), coins);
        EXPECT_EQ(std::string(award->_itemCountText->text()), "+" + std::to_string(coins));
        EXPECT_FALSE(IsOpen(DailyTaskUIPanel::kTouchBlocker));
        CollectAward();
        // Nothing more is paid by the panel.
        EXPECT_EQ(Gold(), gold + coins);
        ASSERT_TRUE(WaitUntil([] { return !IsOpen(DailyTaskUIPanel::kTouchBlocker); }, 3));
        UIManager::Instance().RemovePanel(DailyTaskUIPanel::kPanelName, {}, false);
        Wait(0.1f);
    }
}

TEST_F(Board, BoxMilestonesPayThroughTheGiftBoxWithTheClaim) {
    Tasks().SetCanShowStar(3);
    Claimed(20);
    int index = 0;
    while (Day(3)[size_t(index)].HaveReceiveAward) ++index;
    Finish(3, index);
    DailyTaskUIPanel* panel = OpenSettled();
    const int gold = Gold();
    TapClaim(panel, Day(3)[size_t(index)].TaskId);
    Wait(2 * kFrame);
    // Nothing is written before the box pays: a kill now leaves the claim to be made again.
    EXPECT_EQ(Tasks().saveLeftTime(), 0.0f);
    ASSERT_TRUE(WaitUntil([] { return IsOpen(DailyTaskUIPanel::kGiftBoxPanel); }, 5));
    ASSERT_TRUE(WaitUntil([this, gold] { return Gold() == gold + 150; }, 5));
    ASSERT_TRUE(Drain());
    auto record = TasksOnDisk();
    ASSERT_TRUE(record);
    int claimedOnDisk = 0;
    for (const auto& day : *record->TaskMap)
        for (const TaskShowData& task : day.second) claimedOnDisk += task.HaveReceiveAward;
    EXPECT_EQ(claimedOnDisk, 21);
}

TEST_F(Board, ClosingCollectsEveryClaimTabByTabThenCloses) {
    Tasks().SetCanShowStar(3);
    Finish(1, 0);
    Finish(3, 1);
    Finish(3, 2);
    DailyTaskUIPanel* panel = Open();
    // Refused while the opening runs.
    panel->ClosePanel();
    EXPECT_FALSE(panel->autoCollectAward());
    ASSERT_TRUE(WaitUntil([panel] { return panel->canClose(); }, 5));
    EXPECT_EQ(panel->selectDayIndex(), 2);
    panel->ClosePanel();
    EXPECT_TRUE(panel->autoCollectAward());
    ASSERT_TRUE(WaitUntil([] { return !IsOpen(DailyTaskUIPanel::kPanelName); }, 15));
    EXPECT_EQ(Tasks().GetCompleteTaskCount(), 3);
    EXPECT_EQ(Tasks().GetCanGetAwardTaskCount(), 0);
    EXPECT_FALSE(IsOpen(DailyTaskUIPanel::kTouchBlocker));
}

TEST_F(Board, TheBackKeyCollectsLikeTheCloseButton) {
    Tasks().SetCanShowStar(3);
    Finish(2, 0);
    DailyTaskUIPanel* panel = OpenSettled();
    EXPECT_EQ(panel->selectDayIndex(), 1);
    static_cast<IEscKeyBack*>(panel)->OnKeyBack(1000);
    EXPECT_TRUE(panel->autoCollectAward());
    ASSERT_TRUE(WaitUntil([] { return !IsOpen(DailyTaskUIPanel::kPanelName); }, 10));
    EXPECT_EQ(Tasks().GetCompleteTaskCount(), 1);
}

TEST_F(Board, AllOverShowsItsTipAndTheCountdownStopsAtTheWeeksEnd) {
    Tasks().SetCanShowStar(3);
    Tasks().SetAllOver(true);
    DailyTaskUIPanel* panel = OpenSettled();
    EXPECT_EQ(std::string(panel->_cutdownText->text()), "All done this week");
    // More than a day left: days and hours, an hour added before the cut.
    EXPECT_EQ(DailyTaskUIPanel::TimeText((86'400LL + 22 * 3'600 + 30 * 60) * 1000), "1 days 23 hours");
    const std::string left = DailyTaskUIPanel::TimeText(Tasks().EndTime() - DailyTaskManager::NowMs());
    EXPECT_EQ(std::string(panel->_tipText->text()), "All tasks done! New tasks in " + left);
    now = DateTime::FromMilliseconds(Tasks().EndTime() + 1000);
    Wait(1.1f);
    EXPECT_EQ(std::string(panel->_cutdownText->text()), "Week over");
}

TEST_F(Board, ARefreshOfAnotherDayChangesNothing) {
    Tasks().SetCanShowStar(3);
    DailyTaskUIPanel* panel = OpenSettled();
    const TaskShowData* first = panel->_dailyTaskItems[0]->taskShowData();
    Day(1)[0].Count = Day(1)[0].TargetCount;
    EventManager::Instance().FireValueEvent<int>("RefreshDayTask", 1);
    EXPECT_EQ(panel->selectDayIndex(), 2);
    EXPECT_EQ(panel->_dailyTaskItems[0]->taskShowData(), first);
    // The selected day's refresh binds its rows again.
    Day(3)[0].Count = Day(3)[0].TargetCount;
    EventManager::Instance().FireValueEvent<int>("RefreshDayTask", 3);
    EXPECT_TRUE(panel->_dailyTaskItems[0]->parts().waitGetAwardTransform->activeSelf());
}

// ---- The star on its own ----------------------------------------------------------------------------

class StarPanel : public TaskPanelFixture {
protected:
    DailyTaskGetStarUIPanel* OpenStar() {
        auto* star = dynamic_cast<DailyTaskGetStarUIPanel*>(
            UIManager::Instance().ShowPanel(DailyTaskGetStarUIPanel::kPanelName, {}, false));
        EXPECT_TRUE(star);
        frames_.Step(kFrame);
        target = RectNode("Target", canvas, {100, 100}, {300, 700});
        return star;
    }
    void Fire(int count) {
        GetPiecesStruct data;
        data.StartPosition = canvas->position();
        data.Target = target;
        data.Count = count;
        data.Callback = [this] { ++called; };
        EventManager::Instance().FireValueEvent(EventName::DailyTaskStarStartPosition, data);
    }
    engine::Transform* Star(int i) const {
        return canvas->Find(std::string(DailyTaskGetStarUIPanel::kPanelName) + "/Star" + std::to_string(i));
    }
    engine::RectTransform* target = nullptr;
    int called = 0;
};

TEST_F(StarPanel, NothingToFlyRunsTheCallbackAndCloses) {
    for (int count : {0, -3}) {
        OpenStar();
        Fire(count);
        EXPECT_EQ(called, 1);
        Wait(0.1f);
        EXPECT_FALSE(IsOpen(DailyTaskGetStarUIPanel::kPanelName));
        called = 0;
    }
}

TEST_F(StarPanel, FiveStarsAtMostAndTheCallbackOnceWithoutATrail) {
    OpenStar();
    Fire(9);
    // Every star made, over the flight: five, never a sixth.
    std::set<int> seen;
    for (float t = 0; t < 1.3f && called == 0; t += kFrame) {
        for (int i = 0; i < 6; ++i)
            if (Star(i)) seen.insert(i);
        frames_.Step(kFrame);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
    ASSERT_EQ(called, 1);
    auto* star = dynamic_cast<DailyTaskGetStarUIPanel*>(UIManager::Instance().FindPanel(DailyTaskGetStarUIPanel::kPanelName));
    ASSERT_TRUE(star);
    EXPECT_EQ(star->trail(), nullptr);
    ASSERT_TRUE(WaitUntil([] { return !IsOpen(DailyTaskGetStarUIPanel::kPanelName); }, 2));
    EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace tessavel::testing

namespace tessavel::testing {
namespace {

// The holiday skins, by the day the board opens on: the background texture, the front frame and the
// bar frame from the board's atlas, the tip's outline and the top particles.
class BoardSkin : public TaskPanelFixture {
protected:
    void SetUp() override {
        now = DateTime{2026, 7, 29, 10, 0, 0};
        TaskPanelFixture::SetUp();
    }
};

TEST_F(BoardSkin, ASummerDaySwapsTheBoardsPictures) {
    DailyTaskUIPanel* panel = Open();
    EXPECT_EQ(panel->themeType(), ThemeType::Summer2026);
    EXPECT_TRUE(panel->_topParticles->activeSelf());
    SpriteAtlasDataManager& atlases = SpriteAtlasDataManager::Instance();
    ASSERT_TRUE(atlases.GetSprite(DailyTaskUIPanel::kAtlas, "summer_task_frame_02"));
    EXPECT_EQ(panel->_bgFrontImage->sprite(), atlases.GetSprite(DailyTaskUIPanel::kAtlas, "summer_task_frame_02"));
    auto* bar = panel->_topProgressBg->gameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(bar->sprite(), atlases.GetSprite(DailyTaskUIPanel::kAtlas, "task_progress_01"));
    // The background is the theme's own texture, not the plate of the plain board.
    ASSERT_TRUE(panel->_bgImage->sprite());
    EXPECT_FLOAT_EQ(panel->_bgImage->sprite()->rect().width, 510);
    auto* outline = panel->_tipText->gameObject()->GetComponent<CircleOutline>();
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->enabled());
}

}  // namespace
}  // namespace tessavel::testing
