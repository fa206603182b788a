// The leaderboard's home button on a stepped clock: every show without a shown combo resets the run,
// "CheckRankStart" starts it only once a combo has been shown, a combo shown before the run could
// start starts it on the next show (never read as an ended run), the red point and the pulse.
#include <gtest/gtest.h>

#include "RankFixture.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "events/leaderboard/FunctionBtnRank.h"
#include "framework/EventName.h"

namespace tessavel::testing {
namespace {

class RankButtonTest : public RankTest {
protected:
    void SetUp() override {
        RankTest::SetUp();
        engine::Tween::ResetForTests();
        GameDataManager::Instance().KeepGameData.SetHaveInternet(true);
        names_ = TestNames(150);
    }
    void TearDown() override {
        if (root_) engine::DestroyImmediate(root_);
        RankTest::TearDown();
    }
    FunctionBtnRank* Button() {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Home");
        root_ = go;
        engine::GameObject* button = BuildFunctionBtnRank(go->transform());
        frames_.StepFrames(2);
        return button->GetComponent<FunctionBtnRank>();
    }
    void Step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) {
            frames_.Step(0.1f);
            DelayTaskManager::Instance().Update();
            EventManager::Instance().Update();
        }
    }
    static bool Queued(PopType type) { return PopQueueManager::Instance().HavePopType(type); }

    engine::testing::FrameStepper frames_;
    engine::GameObject* root_ = nullptr;
};

TEST_F(RankButtonTest, WithoutAShownComboEveryShowStartsTheRunAfresh) {
    StartRun(0);
    ASSERT_NE(Record().StartTime, 0);
    FunctionBtnRank* button = Button();
    ASSERT_TRUE(button);
    EXPECT_EQ(Record().StartTime, 0);
    EXPECT_EQ(Record().EndTime, 0);
    EXPECT_EQ(Record().NowRankIndex, -1);
    // The rows, still there, are not rebuilt.
    EXPECT_EQ(Rank().GetRankShowDataList().size(), 100u);
    // A second refresh resets it again.
    Record().StartTime = Now();
    EventManager::Instance().FireNameEvent(EventName::RefreshRankBtn);
    EXPECT_EQ(Record().StartTime, 0);
    // The first show of an unlocked button queues the unlock pop-up once.
    EXPECT_TRUE(Queued(PopType::RankUnlock));
    EXPECT_TRUE(GameDataManager::Instance().FragmentData->HaveShowRankIconUnlockAnim);
}

TEST_F(RankButtonTest, CheckRankStartWaitsForAShownCombo) {
    FunctionBtnRank* button = Button();
    ASSERT_TRUE(button);
    EventManager::Instance().FireNameEvent(EventName::CheckRankStart);
    EXPECT_EQ(Record().StartTime, 0);
    EXPECT_EQ(Record().RankType, -1);
    EXPECT_FALSE(Queued(PopType::RankEntranceGuide));

    Record().TotalComboCount = Record().ShowComboCount = 3;
    EventManager::Instance().FireNameEvent(EventName::CheckRankStart);
    EXPECT_EQ(Record().StartTime, Now());
    EXPECT_EQ(Record().EndTime, Now() + RankManager::kRunMs);
    EXPECT_EQ(Record().RankType, 0);
    EXPECT_TRUE(Queued(PopType::RankEntranceGuide));
    // A second start keeps the run.
    const std::int64_t start = Record().StartTime;
    At(Now() + 60'000);
    EventManager::Instance().FireNameEvent(EventName::CheckRankStart);
    EXPECT_EQ(Record().StartTime, start);
}

TEST_F(RankButtonTest, AComboShownBeforeTheRunCouldStartStartsItOnTheNextShow) {
    // The game closed between the combos' flight and "CheckRankStart".
    Record().TotalComboCount = Record().ShowComboCount = 4;
    ASSERT_EQ(Record().StartTime, 0);
    FunctionBtnRank* button = Button();
    ASSERT_TRUE(button);
    EXPECT_EQ(Record().StartTime, Now());
    EXPECT_EQ(Record().EndTime, Now() + RankManager::kRunMs);
    EXPECT_FALSE(Rank().RunEnded());
    EXPECT_EQ(Record().RankType, 0);
    EXPECT_TRUE(GameDataManager::Instance().FragmentData->HaveActiveRank);
}

TEST_F(RankButtonTest, RedPointUntilTheFirstComboAndAPulsePerLandingCombo) {
    FunctionBtnRank* button = Button();
    ASSERT_TRUE(button);
    engine::Transform* red = button->transform()->Find("RedPoint");
    ASSERT_TRUE(red);
    EXPECT_TRUE(red->gameObject()->activeSelf());
    Record().TotalComboCount = Record().ShowComboCount = 2;
    EventManager::Instance().FireNameEvent(EventName::RefreshRankBtn);
    EXPECT_FALSE(red->gameObject()->activeSelf());

    engine::Transform* spine = button->transform()->Find("Spine");
    ASSERT_TRUE(spine);
    EventManager::Instance().FireNameEvent(EventName::FireRankBtnSmallBigAnim);
    EXPECT_TRUE(button->pulsing());
    Step(0.1f);
    EXPECT_LT(spine->localScale().x, 1.0f);
    // A second combo mid-pulse restarts it; both settle back at full size.
    EventManager::Instance().FireNameEvent(EventName::FireRankBtnSmallBigAnim);
    Step(1.0f);
    EXPECT_FALSE(button->pulsing());
    EXPECT_FLOAT_EQ(spine->localScale().x, 1.0f);
}

}  // namespace
}  // namespace tessavel::testing
