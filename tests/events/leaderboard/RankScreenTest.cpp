// The leaderboard's rows and screen on stepped frames: the profile change reaches only the player's
// rows, the screen's list of a 100-row board, a fall that is not animated, the guides skipped once
// seen, the player's row pinned to the list's top once scrolled past, and the unlock pop-up's queue
// entry taken away 1 s after a confirmed close and at once after any other.
#include <gtest/gtest.h>

#include "RankFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "events/leaderboard/FunctionBtnRank.h"
#include "events/leaderboard/RankContent.h"
#include "events/leaderboard/RankListItem.h"
#include "events/leaderboard/RankOpenUIPanel.h"
#include "events/leaderboard/RankUIPanel.h"
#include "framework/EventName.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"

namespace tessavel::testing {
namespace {

class RankScreenTest : public RankTest {
protected:
    void SetUp() override {
        RankTest::SetUp();
        engine::Tween::ResetForTests();
        GameDataManager::Instance().KeepGameData.SetHaveInternet(true);
        engine::AssetStore& store = engine::AssetStore::Instance();
        RegisterLeaderboardTemplates(store);
        store.RegisterTemplate("Main/IgnoreTouchPanel", [](engine::Transform* parent) {
            auto* root = StretchedRectNode("IgnoreTouchPanel", parent);
            root->gameObject()->AddComponent<IgnoreTouchPanel>();
            return root->gameObject();
        });
        auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        canvas_ = canvasObject;
        UIManager::Instance().SetRootCanvas(static_cast<engine::RectTransform*>(canvasObject->transform()));
    }
    void TearDown() override {
        UIManager::Instance().ResetForTests();
        if (canvas_) engine::DestroyImmediate(canvas_);
        RankTest::TearDown();
    }
    void Step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            frames_.Step(0.05f);
            DelayTaskManager::Instance().Update();
            EventManager::Instance().Update();
            PopQueueManager::Instance().Update(0.05);
        }
    }
    // A running first run (the player at place 5) with every guide seen.
    void RunningBoard() {
        StartRun(20);
        ASSERT_EQ(Record().NowRankIndex, 5);
        Record().RankType = 0;
        Record().HaveShowGuideTip = Record().HaveShowOtherGuide1 = Record().HaveShowOtherGuide2 = true;
        Record().HaveShowModifyUserInfo = true;
    }
    RankUIPanel* Open() {
        auto* panel =
            dynamic_cast<RankUIPanel*>(UIManager::Instance().ShowPanel(rank::kRankPanel, {}, false));
        // The guides' continuation waits until half a second after the start.
        Step(1.0f);
        return panel;
    }

    engine::testing::FrameStepper frames_;
    engine::GameObject* canvas_ = nullptr;
};

TEST_F(RankScreenTest, TheProfileChangeReachesOnlyThePlayersRows) {
    auto tpl = engine::AssetStore::Instance().Load<engine::Template>(kRankListItemKey);
    ASSERT_TRUE(tpl);
    auto* selfGo = tpl->Instantiate(canvas_->transform(), false);
    auto* otherGo = tpl->Instantiate(canvas_->transform(), false);
    frames_.StepFrames(2);
    auto* self = selfGo->GetComponent<RankListItem>();
    auto* other = otherGo->GetComponent<RankListItem>();
    self->SetIndex(7, {-1, 3, 1001, "Me", 40}, false, false, false, nullptr);
    other->SetIndex(8, {12, 4, 1002, "Opp", 39}, false, false, false, nullptr);
    UserData& user = *GameDataManager::Instance().UserData;
    user.UserName = std::string("New name");
    user.HeadId = 6;
    user.HeadFrameId = 1105;
    EventManager::Instance().FireNameEvent(EventName::UpdateRankSelfInfo);
    EXPECT_EQ(self->GetRankShowData().Name, "New name");
    EXPECT_EQ(self->GetRankShowData().HeadId, 6);
    EXPECT_EQ(self->GetRankShowData().HeadFrameId, 1105);
    EXPECT_EQ(self->GetIndex(), 7);
    EXPECT_EQ(self->_selfNameText->text(), "New name");
    EXPECT_EQ(other->GetRankShowData().Name, "Opp");
    EXPECT_EQ(other->GetRankShowData().HeadId, 4);
    EXPECT_EQ(other->_otherNameText->text(), "Opp");
}

TEST_F(RankScreenTest, AFallIsNotAnimatedAndTheSeenGuidesLetTheBoardCloseAtOnce) {
    RunningBoard();
    Record().PreRankIndex = 3;  // shown last at 3, now at 5
    RankUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(Record().PreRankIndex, 5);
    EXPECT_FALSE(panel->needShowRankUp());
    EXPECT_EQ(panel->GetNumberOfCells(*panel->_scroller), 193);
    EXPECT_TRUE(panel->haveLevelUp());
    EXPECT_FALSE(panel->haveLevelUpDown());
    EXPECT_TRUE(panel->canCloseRank());
    EXPECT_TRUE(panel->levelUpEnd());
    EXPECT_EQ(Record().LastShowRankIndex, 5);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(rank::kTipPanel));
    // The player's own row, on screen in place 5.
    auto* row = dynamic_cast<RankListItem*>(panel->_scroller->GetCellViewAtDataIndex(rank::RowCellIndex(5)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetRankShowData().Id, -1);
    EXPECT_EQ(row->GetRankShowData().Name, "Me");
    EXPECT_EQ(panel->_topThreeRankListItems[0]->GetIndex(), 1);
    // The bubble over the player's row names the promotion zone.
    ASSERT_TRUE(panel->_rankLineTip);
    EXPECT_TRUE(panel->_rankLineTip->gameObject()->activeSelf());
    EXPECT_EQ(panel->_rankLineTip->_text->GetKey(), rank::kTipUpKey);

    // Scrolled past the row's top edge, the pinned copy shows and the cell hides under it.
    EXPECT_FALSE(panel->topPinned());
    panel->_scroller->SetScrollPosition(panel->GetTopShowDistance(5) + 300);
    Step(0.1f);
    EXPECT_TRUE(panel->topPinned());
    EXPECT_FALSE(panel->bottomPinned());
    EXPECT_EQ(panel->_selfTopRankListItem->GetIndex(), 5);
    panel->_scroller->SetScrollPosition(0);
    Step(0.1f);
    EXPECT_FALSE(panel->topPinned());

    panel->CheckReceiveAward();
    Step(1.0f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(rank::kRankPanel));
}

TEST_F(RankScreenTest, TheFirstVisitOpensTheRulesAndIgnoresClosingMeanwhile) {
    RunningBoard();
    Record().HaveShowGuideTip = false;
    RankUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    Step(0.5f);
    EXPECT_TRUE(Record().HaveShowGuideTip);
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(rank::kTipPanel));
    EXPECT_FALSE(panel->canCloseRank());
    panel->CheckReceiveAward();
    Step(0.5f);
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(rank::kRankPanel));
    // The rules closed, the rest of the chain was seen: the board settles.
    auto* tip = dynamic_cast<RankTipView*>(UIManager::Instance().GetPanel(rank::kTipPanel));
    ASSERT_TRUE(tip);
    tip->Close();
    Step(1.0f);
    EXPECT_TRUE(panel->canCloseRank());
}

TEST_F(RankScreenTest, TheUnlockPopUpLeavesTheQueueASecondAfterAConfirmedCloseAtOnceOtherwise) {
    BuildFunctionBtnRank(canvas_->transform());
    Step(0.1f);
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        PopQueueManager::Instance().AddPopType(PopType::RankUnlock);
        EventManager::Instance().FireNameEvent(EventName::ShowRankUnlockGuide);
        Step(0.3f);
        auto* panel = dynamic_cast<RankOpenUIPanel*>(UIManager::Instance().GetPanel(rank::kOpenPanel));
        ASSERT_TRUE(panel);
        panel->ClosePanel(confirm);
        EXPECT_EQ(PopQueueManager::Instance().HavePopType(PopType::RankUnlock), confirm);
        Step(0.5f);
        EXPECT_EQ(PopQueueManager::Instance().HavePopType(PopType::RankUnlock), confirm);
        Step(0.7f);
        EXPECT_FALSE(PopQueueManager::Instance().HavePopType(PopType::RankUnlock));
        EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(rank::kOpenPanel));
    }
}

}  // namespace
}  // namespace tessavel::testing
