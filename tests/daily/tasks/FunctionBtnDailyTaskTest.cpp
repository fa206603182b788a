// The board's home button: the unlock on its first show, the guide offered again while it has not
// run, the guide's login, the red point before and after the first tap, the tap on a day the
// one-second check has not seen, and the countdown's three forms.
#include <gtest/gtest.h>

#include "TaskBoardFixture.h"
#include "daily/tasks/FunctionBtnDailyTask.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "gamedata/game/GameDataManager.h"
#include "gameui/FunctionUnlcokManager.h"

namespace tessavel::testing {
namespace {

class FunctionBtnDailyTaskTest : public TaskBoardTest {
protected:
    void SetUp() override {
        TaskBoardTest::SetUp();
        // No unlock table: every feature is shown and unlocked.
        FunctionUnlcokManager::Instance().ResetForTests();
        GameDataManager& data = GameDataManager::Instance();
        data.FragmentData = std::make_unique<FragmentData>();
        data.KeepGameData.SetHaveInternet(true);
        canvas_ = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas_->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        if (canvas_) engine::DestroyImmediate(canvas_);
        GameDataManager::Instance().FragmentData.reset();
        GameDataManager::Instance().KeepGameData.SetHaveInternet(false);
        TaskBoardTest::TearDown();
    }
    FunctionBtnDailyTask* Show() {
        engine::GameObject* go = BuildFunctionBtnDailyTask(canvas_->transform());
        stepper_.Step();
        return go->GetComponent<FunctionBtnDailyTask>();
    }
    static FragmentData& Flags() { return *GameDataManager::Instance().FragmentData; }
    static bool Queued(PopType type) { return PopQueueManager::Instance().HavePopType(type); }
    static engine::GameObject* RedPoint(FunctionBtnDailyTask* b) { return b->transform()->Find("RedPoint")->gameObject(); }
    static std::string RedCount(FunctionBtnDailyTask* b) {
        return b->transform()->Find("RedPoint")->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text();
    }
    int Count(const char* name) const {
        int n = 0;
        for (const auto& e : analytics_.sent()) n += e.name == name;
        return n;
    }

    // A frame with the delayed tasks and posted events the game's frame driver would deliver.
    void NextFrame() {
        stepper_.Step();
        DelayTaskManager::Instance().Update();
        EventManager::Instance().Update();
    }

    engine::testing::FrameStepper stepper_;
    engine::GameObject* canvas_ = nullptr;
};

TEST_F(FunctionBtnDailyTaskTest, TheFirstShowUnlocksOnceAndOffersTheGuideUntilItRuns) {
    FunctionBtnDailyTask* button = Show();
    EXPECT_TRUE(Tasks().ShowUnlock());
    EXPECT_EQ(Day(3).size(), 5u);
    EXPECT_TRUE(Queued(PopType::DailyTaskUnlock));
    EXPECT_TRUE(Flags().HaveShowDailyTaskIconUnlockAnim);
    EXPECT_EQ(Count("task_unlock"), 1);
    EXPECT_EQ(Count("task_passguide"), 1);

    // A game ended before the guide ran: the queue is gone, the flag saved. The next show offers
    // the guide again, and nothing of the unlock repeats.
    PopQueueManager::Instance().RemovePopType(PopType::DailyTaskUnlock);
    button->UpdateShow();
    EXPECT_TRUE(Queued(PopType::DailyTaskUnlock));
    EXPECT_EQ(Count("task_unlock"), 1);
    EXPECT_EQ(Sent("task_start").size(), 1u);

    // The guide counts the unlock day's login once and makes the pieces count.
    EventManager::Instance().FireNameEvent(EventName::ShowDailyTaskUnlockGuide);
    EXPECT_TRUE(Tasks().GuideIsOver());
    EXPECT_EQ(Day(3)[0].Count, 1);
    EXPECT_EQ(Day(4)[0].Count, 1);
    EventManager::Instance().FireNameEvent(EventName::ShowDailyTaskUnlockGuide);
    EXPECT_EQ(Day(4)[0].Count, 1);
    // Nor does a tap on the same day count it again.
    button->transform()->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_EQ(Day(4)[0].Count, 1);
    PopQueueManager::Instance().RemovePopType(PopType::DailyTaskUnlock);
    button->UpdateShow();
    EXPECT_FALSE(Queued(PopType::DailyTaskUnlock));
}

TEST_F(FunctionBtnDailyTaskTest, TheRedPointIsADotUntilTheFirstTapAndThenTheCount) {
    FunctionBtnDailyTask* button = Show();
    EXPECT_TRUE(RedPoint(button)->activeSelf());
    EXPECT_EQ(RedCount(button), "");
    button->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_TRUE(Flags().HaveEnterDailyTask);
    EXPECT_FALSE(Queued(PopType::DailyNewTask));
    NextFrame();
    // The tap counted the day's login (the guide had not): one task to claim.
    ASSERT_TRUE(RedPoint(button)->activeSelf());
    EXPECT_EQ(RedCount(button), "1");
    // Coins finish the coin task of every day; Monday's to Wednesday's count, the later ones wait.
    Tasks().CheckGetCoinCountTask(1000);
    NextFrame();
    EXPECT_EQ(RedCount(button), "4");
    // The guide then counts no second login for the day.
    EventManager::Instance().FireNameEvent(EventName::ShowDailyTaskUnlockGuide);
    EXPECT_EQ(Day(4)[0].Count, 1);
}

TEST_F(FunctionBtnDailyTaskTest, ATapOnADayTheCheckHasNotSeenCountsItsLogin) {
    Flags().HaveShowDailyTaskIconUnlockAnim = true;
    Flags().HaveEnterDailyTask = true;
    Unlock();
    Tasks().SetGuideIsOver(true);
    Tasks().SetLashShowTime(DailyTaskManager::TodayStartMs() - DailyTaskManager::kDayMs);
    FunctionBtnDailyTask* button = Show();
    button->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_EQ(Day(3)[0].Count, 1);
    EXPECT_EQ(Tasks().LashShowTime(), DailyTaskManager::TodayStartMs());
    EXPECT_EQ(Tasks().CheckAutoShowTask(false), AutoShowTaskState::None);
}

TEST_F(FunctionBtnDailyTaskTest, TheCountdownTurnsRedInTheLastDay) {
    const auto day = FunctionBtnDailyTask::CountdownFor(86'400'000);
    EXPECT_EQ(day.text, "24:00:00");
    EXPECT_EQ(day.color, FunctionBtnDailyTask::kRedColor);
    const auto more = FunctionBtnDailyTask::CountdownFor(86'400'001);
    EXPECT_EQ(more.color, FunctionBtnDailyTask::kBlueColor);
    EXPECT_EQ(FunctionBtnDailyTask::CountdownFor(0).color, FunctionBtnDailyTask::kGreyColor);
    EXPECT_EQ(FunctionBtnDailyTask::CountdownFor(1).text, "00:00:00");
}

}  // namespace
}  // namespace tessavel::testing
