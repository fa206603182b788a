// The month's progress bar on stepped frames: how far it plays, which marks it pays and with what,
// the task board's count, the record it leaves, the blocker, and a kill after a paid mark.
#include <gtest/gtest.h>

#include "daily/calendar/CalendarProgressFixture.h"
#include "daily/tasks/DailyTaskManager.h"
#include "engine/core/Application.h"
#include "daily/calendar/CalendarRules.h"
#include "persistence/FileConfig.h"

namespace tessavel::testing {
namespace {

class MonthProgressTest : public CalendarProgressFixture {};

TEST_F(MonthProgressTest, PlaysTheNewLevelsAndPaysTheMarksPassed) {
    // April 2026, 30 levels: the bar counted 5, 18 are done now.
    SetRecord(2026, 4, 5);
    SetDone(2026, 4, 18);
    ASSERT_EQ(gdm().GetDailyTargetMonthCompleteLevelCount(2026, 4), 18);
    const int gold = Items(ItemType::Gold), hints = Items(ItemType::Hint);
    DailyUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->progressRunning());
    EXPECT_TRUE(IsOpen("IgnoreTouchPanel"));
    EXPECT_EQ(panel->monthPictureId(), 500202604);
    ASSERT_TRUE(PlayOut(panel));

    EXPECT_EQ(counted, 13);
    EXPECT_EQ(Record(2026, 4), 18);
    // Marks 0 (7) and 1 (14): 100 + 150 coins, a hint, a piece each; each showed its piece landing.
    EXPECT_EQ(Items(ItemType::Gold), gold + 250);
    EXPECT_EQ(Items(ItemType::Hint), hints + 1);
    EXPECT_EQ(rewards, (std::vector<std::vector<int>>{{0, 17}, {0, 1, 17}}));
    EXPECT_EQ(pieces, (std::vector<int>{1, 2}));
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_NE(tips[0].find("7 puzzles done"), std::string::npos) << tips[0];
    EXPECT_NE(tips[1].find("14 puzzles done"), std::string::npos) << tips[1];
    EXPECT_NE(tips[1].find("%"), std::string::npos) << tips[1];
    int rewardEvents = 0;
    for (const auto& e : analytics.sent())
        if (e.name == "calendar_rewards") ++rewardEvents;
    EXPECT_EQ(rewardEvents, 2);

    const DailyProgressViews& v = panel->views().progress;
    EXPECT_NEAR(v.bar->sizeDelta().x, panel->GetProgressLength(18), 0.01f);
    EXPECT_EQ(v.value->text(), "18");
    EXPECT_TRUE(v.marks[1].completeState->activeSelf());
    EXPECT_FALSE(v.marks[1].gift->activeSelf());
    EXPECT_FALSE(v.marks[2].completeState->activeSelf());
    EXPECT_FALSE(IsOpen("IgnoreTouchPanel"));
    // Written a second later: the next start begins at 18.
    for (int i = 0; i < 70; ++i) frames_.Step(kFrame);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(FlagsOnDisk()->DailyMonthGetAwardList->front().PreCompleteLevelCount, 18);
}

TEST_F(MonthProgressTest, AFirstOpeningOfAFullMonthPaysAllFourMarks) {
    now_ = DateTime(2026, 5, 31, 10);
    SetDone(2026, 5, 31);
    const int gold = Items(ItemType::Gold);
    // A month with every day done is not where the calendar opens: the month picker brings it.
    DailyUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->selectMonth().Month, 4);
    EXPECT_FALSE(panel->progressRunning());
    EventManager::Instance().FireValueEvent(EventName::SelectMonth, MonthItem{2026, 5});
    ASSERT_TRUE(StepUntil([] { return IsOpen(DailyUIPanel::kRefreshPanel); }));
    ASSERT_TRUE(StepUntil([&] { return panel->progressRunning(); }));
    // The gallery's grant panel is not in this build: the routine goes on without it.
    ASSERT_TRUE(PlayOut(panel));
    EXPECT_EQ(counted, 31);
    EXPECT_EQ(Record(2026, 5), 31);
    EXPECT_EQ(Items(ItemType::Gold), gold + 100 + 150 + 200 + 250);
    EXPECT_EQ(pieces, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(tips.size(), 4u);
    EXPECT_EQ(tips[3].substr(0, 2), "31") << tips[3];
    EXPECT_NE(tips[3].find("Better than"), std::string::npos) << tips[3];
    EXPECT_FALSE(IsOpen("IgnoreTouchPanel"));
    EXPECT_FALSE(IsOpen(DailyGetDailyPieceUIPanel::kPanelName));
    // The last mark's payment carries the month picture: kept on disk without its grant panel.
    const int picture = calendar::MonthPictureId(2026, 5);
    EXPECT_TRUE(gdm().CheckHaveGallery(picture));
    ASSERT_TRUE(Drain());
    const auto gallery =
        FileUtility::DeSerializeBinaryFromFile<std::vector<int>>(FileConfig::GetGalleryLevelListFilePersistentPath(true));
    ASSERT_TRUE(gallery);
    EXPECT_NE(std::find(gallery->begin(), gallery->end(), picture), gallery->end());
}

TEST_F(MonthProgressTest, UnderTheOldRulesAMarkPaysItsPieceWithoutItsPanel) {
    now_ = DateTime(2026, 3, 20, 10);
    SetRecord(2026, 3, 6);
    SetDone(2026, 3, 8);
    DailyUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->views().progress.pictureButton->gameObject()->activeSelf());
    EXPECT_TRUE(panel->views().progress.valueBg->activeSelf());
    ASSERT_TRUE(PlayOut(panel));
    EXPECT_EQ(counted, 2);
    // The piece is paid with the mark, and no panel shows it.
    EXPECT_EQ(rewards, (std::vector<std::vector<int>>{{0, 17}}));
    EXPECT_TRUE(pieces.empty());
    EXPECT_EQ(Record(2026, 3), 8);
    // The tip of a mark leaves the piece row out under the old rules, and shows it under the new.
    panel->ShowRewardTip(0);
    EXPECT_TRUE(panel->views().progress.rewardItems[0]->activeSelf());
    EXPECT_FALSE(panel->views().progress.rewardItems[3]->activeSelf());
    EXPECT_EQ(panel->views().progress.rewardCounts[0]->text(), "+100");
}

TEST_F(MonthProgressTest, ARecordThatCountedEverythingPlaysNothing) {
    SetRecord(2026, 4, 9);
    SetDone(2026, 4, 9);
    DailyUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    for (int i = 0; i < 60; ++i) frames_.Step(kFrame);
    EXPECT_FALSE(panel->progressRunning());
    EXPECT_FALSE(IsOpen("IgnoreTouchPanel"));
    EXPECT_FALSE(IsOpen(giftbox::kPanelName));
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(Record(2026, 4), 9);
    EXPECT_NEAR(panel->views().progress.bar->sizeDelta().x, panel->GetProgressLength(9), 0.01f);
    // The tip of mark 3 under the new rules: every row, the piece's included.
    panel->ShowRewardTip(3);
    for (engine::GameObject* row : panel->views().progress.rewardItems) EXPECT_TRUE(row->activeSelf());
}

TEST_F(MonthProgressTest, AKillAfterAPaidMarkDoesNotPayItAgain) {
    SetRecord(2026, 4, 5);
    SetDone(2026, 4, 15);
    const int gold = Items(ItemType::Gold);
    DailyUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    // Until mark 0's payment is on disk: the record went to 7 with the coins, in one payment.
    ASSERT_TRUE(StepUntil([&] {
        if (auto* box = dynamic_cast<FlyRewardGiftBoxAndOpen*>(UIManager::Instance().FindPanel(giftbox::kPanelName)))
            box->OnGetRewardBtnClick();
        return Items(ItemType::Gold) == gold + 100 && gdm().paymentsInFlight() == 0;
    }));
    ASSERT_TRUE(Drain());
    const auto flags = FlagsOnDisk();
    const auto user = UserOnDisk();
    ASSERT_TRUE(flags && flags->DailyMonthGetAwardList && user);
    const auto& list = *flags->DailyMonthGetAwardList;
    const auto april = std::find_if(list.begin(), list.end(), [](const auto& r) { return r.Year == 2026 && r.Month == 4; });
    ASSERT_NE(april, list.end());
    EXPECT_EQ(april->PreCompleteLevelCount, 7);
    EXPECT_EQ(user->GetItemCount(ItemType::Gold), gold + 100);

    // Killed here; the next start reads what the disk holds and opens the calendar again.
    for (const char* name : {DailyGetDailyPieceUIPanel::kPanelName, giftbox::kPanelName})
        UIManager::Instance().RemovePanel(name, {}, false);
    Close();
    gdm().FragmentData = FlagsOnDisk();
    gdm().UserData = UserOnDisk();
    counted = 0;
    pieces.clear();
    tips.clear();
    panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(PlayOut(panel));
    EXPECT_EQ(counted, 8);
    EXPECT_EQ(pieces, (std::vector<int>{2}));
    EXPECT_EQ(Items(ItemType::Gold), gold + 100 + 150);
    EXPECT_EQ(Record(2026, 4), 15);
}

TEST_F(MonthProgressTest, APaymentKilledAfterItsJournalIsWrittenAtTheNextStart) {
    SetRecord(2026, 4, 6);
    SetDone(2026, 4, 7);
    const int gold = Items(ItemType::Gold);
    PaymentJournal::StopAfterJournalForTests(true);
    DailyUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(StepUntil([&] {
        if (auto* box = dynamic_cast<FlyRewardGiftBoxAndOpen*>(UIManager::Instance().FindPanel(giftbox::kPanelName)))
            box->OnGetRewardBtnClick();
        return Items(ItemType::Gold) == gold + 100;
    }));
    ASSERT_TRUE(Drain());
    PaymentJournal::StopAfterJournalForTests(false);
    // Neither record has it yet; the journal writes both at the next start.
    EXPECT_EQ(UserOnDisk()->GetItemCount(ItemType::Gold), gold);
    EXPECT_GE(PaymentJournal::Replay(engine::Application::Instance().persistentDataPath()), 2);
    EXPECT_EQ(UserOnDisk()->GetItemCount(ItemType::Gold), gold + 100);
    const auto flags = FlagsOnDisk();
    ASSERT_TRUE(flags && flags->DailyMonthGetAwardList);
    EXPECT_EQ(flags->DailyMonthGetAwardList->front().PreCompleteLevelCount, 7);
}

TEST_F(MonthProgressTest, ThePictureButtonSendsTheLastMarkReached) {
    const struct {
        int done, pieceCount;
    } cases[] = {{3, -1}, {15, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.done);
        SetDone(2026, 4, c.done);
        SetRecord(2026, 4, c.done);
        DailyUIPanel* panel = Open();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->views().progress.pictureButton->gameObject()->activeSelf());
        EXPECT_FALSE(panel->views().progress.valueBg->activeSelf());
        panel->views().progress.pictureButton->Press();
        ASSERT_TRUE(StepUntil([] { return IsOpen(DailyShowPieceUIPanel::kPanelName); }));
        frames_.Step(kFrame);
        auto* show = dynamic_cast<DailyShowPieceUIPanel*>(UIManager::Instance().FindPanel(DailyShowPieceUIPanel::kPanelName));
        ASSERT_TRUE(show);
        EXPECT_EQ(show->record().LevelId, 500202604);
        EXPECT_EQ(show->record().PieceCount, c.pieceCount);
        EXPECT_EQ(show->record().Year, 2026);
        EXPECT_EQ(show->record().Month, 4);
        UIManager::Instance().RemovePanel(DailyShowPieceUIPanel::kPanelName, {}, false);
        Close();
    }
}

TEST_F(MonthProgressTest, PanelsThatCannotOpenStillPayAndLetTheBarGoOn) {
    // Neither the gift box nor the piece panel makes a panel.
    for (const char* key : {"Main/FlyRewardGiftBoxAndOpen", "Main/DailyGetDailyPieceUIPanel"})
        engine::AssetStore::Instance().RegisterTemplate(
            key, [](engine::Transform* parent) { return RectNode("NoPanel", parent, {0, 0})->gameObject(); });
    SetRecord(2026, 4, 6);
    SetDone(2026, 4, 8);
    const int gold = Items(ItemType::Gold);
    DailyUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(PlayOut(panel, 10));
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(Items(ItemType::Gold), gold + 100);
    EXPECT_EQ(Record(2026, 4), 8);
    EXPECT_FALSE(IsOpen("IgnoreTouchPanel"));
    EXPECT_EQ(UserOnDisk()->GetItemCount(ItemType::Gold), gold + 100);
}

TEST_F(MonthProgressTest, EachLevelTheBarCountsAdvancesTheBoardsDailyLevelTasks) {
    // A board whose Wednesday asks for 20 daily levels.
    DailyTaskManager& tasks = DailyTaskManager::Instance();
    tasks.ResetForTests();
    auto record = std::make_unique<TaskSaveData>(TaskSaveData::Fresh());
    record->ShowUnlock = true;
    if (!record->TaskMap) record->TaskMap.emplace();
    TaskShowData daily;
    daily.TaskType = static_cast<int>(TaskType::CompleteDailyLevelCount);
    daily.TaskId = 1033;
    daily.TargetCount = 20;
    (*record->TaskMap)[2].push_back(daily);
    tasks.SetRecordForTests(std::move(record));
    SetRecord(2026, 4, 10);
    SetDone(2026, 4, 13);
    DailyUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    panel->countDailyLevel = nullptr;
    ASSERT_TRUE(PlayOut(panel));
    EXPECT_EQ(Record(2026, 4), 13);
    const std::vector<TaskShowData>* wednesday = tasks.GetTaskListWithDay(3);
    ASSERT_TRUE(wednesday);
    ASSERT_FALSE(wednesday->empty());
    EXPECT_EQ(wednesday->back().Count, 3);
    tasks.ResetForTests();
}

}  // namespace
}  // namespace tessavel::testing
