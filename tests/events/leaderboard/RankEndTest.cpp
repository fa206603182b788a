// A finished run's end view and its claim on stepped frames: the place's rewards, tier move and
// texts by tier, the claim that pays everything and closes the run before any flight, the podium
// frame handed to the frame panel, a second claim and the back key.
#include <gtest/gtest.h>

#include <optional>

#include "RankFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "events/leaderboard/RankContent.h"
#include "events/leaderboard/RankEnd.h"
#include "events/leaderboard/RankEndView.h"
#include "events/leaderboard/RankUIPanel.h"
#include "framework/EventName.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/ScreenFitters.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"
#include "persistence/SaveRegistry.h"

namespace tessavel::testing {
namespace {

// Stands in for the frame panel: keeps what it was handed and closes.
class FramePanelProbe : public UIPanel {
public:
    // Both records are static because the probe removes itself on delivery: the test reads them
    // after the panel object has closed. An empty value means no data has arrived, which is
    // distinct from a panel that opened and was handed nothing.
    static inline std::optional<GetHeadAndFrameData> got;
    static inline int opened = 0;

protected:
    void OnEnable() override {
        UIPanel::OnEnable();
        ++opened;
        // Listening lasts from enable to disable, with the same event, object and method in both
        // calls. A registration left behind would leave the event pointing at a panel that is
        // gone.
        EventManager::Instance().RegisterEvent(EventName::UpdateGetHeadAndFrameData, this,
                                               &FramePanelProbe::OnData);
    }
    void OnDisable() override {
        EventManager::Instance().UnRegisterEvent(EventName::UpdateGetHeadAndFrameData, this,
                                                 &FramePanelProbe::OnData);
        UIPanel::OnDisable();
    }

private:
    void OnData(const GetHeadAndFrameData& data) {
        got = data;
        // The callback is moved into a local before it runs, so it is called from the local and
        // not from the member. Closing comes last, since nothing may use the panel once it has
        // been removed.
        if (auto close = std::move(CloseCallback)) close();
        UIManager::Instance().RemovePanel(giftbox::kHeadAndFramePanel);
    }
};

TEST(RankEndRules, ThePlaceDecidesRewardsTierAndTexts) {
    // Trophies count from 1 while tiers count from 0, and the lower one stands on the left. Tier 0
    // rising to 1 shows 1 and 2; tier 2 falling to 1 shows 2 and 3; an unchanged tier shows its
    // own trophy and 0 for no second one.
    struct Case {
        int place, tier;
        std::vector<std::pair<ItemType, int>> rewards;
        int newTier, firstKey;
        int left, right;
    };
    // The rows sit on the borders of the bands: 30 is the last paid place, 31 to 70 keep the tier,
    // and 71 is the first to drop. Tier 3 cannot rise and tier 0 cannot fall, so both get a keep
    // text there. The three frame ids fit 1100 + 3 * tier + (place - 1); place 2 in tier 1 gives
    // 1100 + 3 + 1 = 1104.
    const Case cases[] = {
        {1,
         0,
         {{ItemType::Gold, 50}, {ItemType::MonoType, 1}, {ItemType::Hint, 1}, {ItemType::HeadFrame, 1100}},
         1,
         rank::kEndUpKey,
         1,
         2},
        {2,
         1,
         {{ItemType::Gold, 100}, {ItemType::Hint, 1}, {ItemType::HeadFrame, 1104}},
         2,
         rank::kEndUpKey,
         2,
         3},
        {3, 3, {{ItemType::Gold, 200}, {ItemType::HeadFrame, 1111}}, 3, rank::kEndTopKeepKey, 4, 0},
        {4, 2, {{ItemType::Gold, 120}}, 3, rank::kEndUpKey, 3, 4},
        {30, 3, {{ItemType::Gold, 180}}, 3, rank::kEndTopKeepKey, 4, 0},
        {31, 1, {}, 1, rank::kEndKeepKey, 2, 0},
        {70, 2, {}, 2, rank::kEndKeepKey, 3, 0},
        {71, 0, {}, 0, rank::kEndKeepKey, 1, 0},
        {71, 2, {}, 1, rank::kEndDownKey, 2, 3},
        {100, 3, {}, 2, rank::kEndDownKey, 3, 4},
        // Outside the board nothing is paid and the tier stays.
        {0, 1, {}, 1, rank::kEndKeepKey, 2, 0},
        {101, 1, {}, 1, rank::kEndKeepKey, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "place " << c.place << " tier " << c.tier);
        const std::vector<ItemStableData> got = rank::EndRewards(c.place, c.tier);
        // The loop below runs to the size of the result and indexes the expected list with it, so
        // unequal sizes have to stop the test here. Order matters too, as the pairs are compared
        // position by position.
        ASSERT_EQ(got.size(), c.rewards.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Id, c.rewards[i].first);
            EXPECT_EQ(got[i].Count, c.rewards[i].second);
        }
        EXPECT_EQ(rank::EndTier(c.place, c.tier), c.newTier);
        const rank::EndTip tip = rank::EndTipFor(c.place, c.tier);
        EXPECT_EQ(tip.firstKey, c.firstKey);
        // The two lines of a text use neighbouring keys, so the table holds just the first.
        EXPECT_EQ(tip.secondKey, c.firstKey + 1);
        EXPECT_EQ(tip.leftTrophy, c.left);
        EXPECT_EQ(tip.rightTrophy, c.right);
    }
}

class RankEndTest : public RankTest {
protected:
    void SetUp() override {
        RankTest::SetUp();
        // Tweens and the probe's static records outlive a fixture object. They are cleared here by
        // hand, which also covers the claim test, where SetUp runs again for each further case.
        engine::Tween::ResetForTests();
        GameDataManager::Instance().KeepGameData.SetHaveInternet(true);
        FramePanelProbe::got.reset();
        FramePanelProbe::opened = 0;
        engine::AssetStore& store = engine::AssetStore::Instance();
        RegisterRewardTemplates(store, false);
        RegisterLeaderboardTemplates(store);
        store.RegisterTemplate("Main/IgnoreTouchPanel", [](engine::Transform* parent) {
            auto* root = StretchedRectNode("IgnoreTouchPanel", parent);
            root->gameObject()->AddComponent<IgnoreTouchPanel>();
            return root->gameObject();
        });
        // The probe is registered under the frame panel's own name, so a view that opens that
        // panel gets the probe. The templates must be in the store before a test shows its first
        // panel.
        store.RegisterTemplate(std::string("Main/") + giftbox::kHeadAndFramePanel,
                               [](engine::Transform* parent) {
                                   auto* root = StretchedRectNode(giftbox::kHeadAndFramePanel, parent);
                                   root->gameObject()->AddComponent<FramePanelProbe>();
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
    // The UI manager lets go first because it was given the canvas transform as its root. The
    // canvas then goes before the base class takes down the event manager and the game data, so
    // panels disabled by its destruction can still unregister.
    void TearDown() override {
        UIManager::Instance().ResetForTests();
        if (canvas_) engine::DestroyImmediate(canvas_);
        RankTest::TearDown();
    }
    // Plays the frames in steps of 0.05 s; Step(1.0f) makes 20 of them. The small tolerance keeps
    // rounding in the float sum from adding a 21st. The pinned clock does not move here: a test
    // that needs the run's time to pass calls At as well.
    void Step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            frames_.Step(0.05f);
            DelayTaskManager::Instance().Update();
            EventManager::Instance().Update();
            PopQueueManager::Instance().Update(0.05);
        }
    }
    // A run at `tier` that ended with the player at `place`, every guide seen.
    void EndedBoard(int place, int tier) {
        // The run is started first because the start sets the end time used below and gives the
        // player a place and a tier of its own. Tier and place are then written over it, and the
        // clock goes one minute past the end. A failed ASSERT leaves just this helper, not the
        // calling test.
        StartRun(20);
        Record().RankType = tier;
        Record().HaveShowGuideTip = Record().HaveShowOtherGuide1 = Record().HaveShowOtherGuide2 = true;
        Record().HaveShowModifyUserInfo = true;
        Rank().KeepPlayerRank(place, place);
        ASSERT_EQ(Record().NowRankIndex, place);
        Record().PreRankIndex = place;
        At(Record().EndTime + 60'000);
        ASSERT_TRUE(Rank().RunEnded());
    }
    RankUIPanel* Open() {
        // The cast gives null when the panel is missing or of another type, which callers check
        // before use. The second of frames lets the opening play out. The pointer is good only
        // while the panel stays open.
        auto* panel =
            dynamic_cast<RankUIPanel*>(UIManager::Instance().ShowPanel(rank::kRankPanel, {}, false));
        Step(1.0f);
        return panel;
    }
    static int Count(ItemType type) { return GameDataManager::Instance().UserData->GetItemCount(type); }

    engine::testing::FrameStepper frames_;
    engine::GameObject* canvas_ = nullptr;
};

TEST_F(RankEndTest, TheClaimPaysOnceMovesTheTierAndEndsTheRunBeforeAnyFlight) {
    // The slots are the rewards that are not zero: place 1 in tier 0 has coins, a preview, a hint
    // and a frame, so 4. With no slot the button carries the OK text in place of the claim text.
    struct Case {
        int place, tier;
        int coins, previews, hints, frame;  // frame 0: none
        int newTier;
        std::size_t slots;
        int claimKey;
    };
    const Case cases[] = {
        {1, 0, 50, 1, 1, 1100, 1, 4, rank::kClaimKey}, {30, 3, 180, 0, 0, 0, 3, 1, rank::kClaimKey},
        {31, 1, 0, 0, 0, 0, 1, 0, rank::kOkKey},       {71, 0, 0, 0, 0, 0, 0, 0, rank::kOkKey},
        {71, 2, 0, 0, 0, 0, 1, 0, rank::kOkKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "place " << c.place << " tier " << c.tier);
        // The test framework has already run SetUp for the first case, so only later ones rebuild
        // the world, and the last is torn down by the framework. The clock member is not rewound
        // in between; each run starts from wherever the last case left it.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        EndedBoard(c.place, c.tier);
        // Balances are read before the panel opens, so the checks below compare differences and do
        // not depend on what a new player owns.
        const int coins = Count(ItemType::Gold), previews = Count(ItemType::MonoType),
                  hints = Count(ItemType::Hint);
        RankUIPanel* panel = Open();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->_endView);
        RankEndView& view = *panel->_endView;
        EXPECT_TRUE(panel->_endRoot->gameObject()->activeSelf());
        EXPECT_FALSE(panel->_listRoot->gameObject()->activeSelf());
        EXPECT_TRUE(view.CanReceiveAward());
        EXPECT_EQ(view.rankIndex(), c.place);
        EXPECT_EQ(std::size_t(view.awardCount()), c.slots);
        EXPECT_EQ(view._claimText->GetKey(), c.claimKey);
        // Looks at the whole fixed set of slots: those under the count must show and the rest must
        // be hidden.
        for (std::size_t i = 0; i < view._rankEndAwardItems.size(); ++i)
            EXPECT_EQ(view._rankEndAwardItems[i]->gameObject()->activeSelf(), i < c.slots) << i;
        if (c.slots > 0) {
            EXPECT_EQ(view._rankEndAwardItems[0]->countText->text(), "+" + std::to_string(c.coins));
        }
        if (c.frame) {
            // The frame comes last in the reward list, and its count field carries the frame's id,
            // not an amount.
            EXPECT_EQ(view._rankEndAwardItems[c.slots - 1]->GetAwardCount(), c.frame);
        }
        // The place is written as a number from 4 on; for the podium places 1 to 3 that text stays
        // hidden.
        EXPECT_EQ(panel->_endView->_rankEndRankText->gameObject()->activeSelf(), c.place > 3);

        view.ReceiveAward();
        // Paid, moved and closed at once, every save already on its way.
        EXPECT_EQ(Count(ItemType::Gold), coins + c.coins);
        EXPECT_EQ(Count(ItemType::MonoType), previews + c.previews);
        EXPECT_EQ(Count(ItemType::Hint), hints + c.hints);
        EXPECT_EQ(Rank().RankType(), c.newTier);
        EXPECT_FALSE(Rank().RunStarted());
        // No frame has been stepped since the claim, so this holds only if the claim itself hands
        // its saves over instead of leaving them for a later tick.
        EXPECT_FALSE(SaveRegistry::Instance().HasPendingSaves());
        if (c.frame) {
            EXPECT_TRUE(GameDataManager::Instance().UserData->ContainHeadFrame(c.frame));
        }

        // A second claim while the flights run pays nothing more.
        view.ReceiveAward();
        panel->CheckReceiveAward();
        EXPECT_EQ(Count(ItemType::Gold), coins + c.coins);
        // While rewards fly the panel has to stay. A claim without slots has nothing to fly, so
        // the panel may already be closed.
        EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(rank::kRankPanel) || c.slots == 0);

        Step(4.0f);
        EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(rank::kRankPanel));
        // The touch blocker has to go with the panel; if it stayed, it would go on covering the
        // screen.
        EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(rank::kIgnoreTouchPanel));
        EXPECT_EQ(Count(ItemType::Gold), coins + c.coins);
        EXPECT_EQ(Rank().RankType(), c.newTier);
        if (c.frame) {
            // The frame panel gets the id through the event after the flights. The ASSERT guards
            // the dereferences that follow.
            ASSERT_TRUE(FramePanelProbe::got);
            EXPECT_EQ(FramePanelProbe::got->itemType, ItemType::HeadFrame);
            EXPECT_EQ(FramePanelProbe::got->Id, c.frame);
        } else {
            EXPECT_EQ(FramePanelProbe::opened, 0);
        }
    }
}

TEST_F(RankEndTest, TheBackKeyAndTheCloseButtonClaimOnTheEndView) {
    // Place 4 in tier 1 pays 80 coins and moves up to tier 2, with no podium frame to hand over,
    // so the screen closes after the coins alone.
    EndedBoard(4, 1);
    const int coins = Count(ItemType::Gold);
    RankUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->_endView->CanReceiveAward());
    // The back key's and the close button's path.
    panel->CheckReceiveAward();
    EXPECT_EQ(Count(ItemType::Gold), coins + 80);
    EXPECT_EQ(Rank().RankType(), 2);
    // While the coins fly the screen stays.
    Step(0.2f);
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(rank::kRankPanel));
    panel->CheckReceiveAward();
    EXPECT_EQ(Count(ItemType::Gold), coins + 80);
    Step(3.0f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(rank::kRankPanel));
}

TEST_F(RankEndTest, AClaimWithoutAnEndedRunPaysNothing) {
    EndedBoard(2, 0);
    // The clock goes back to one minute before the end, so the board is complete but the run still
    // counts. The claim must check the time by itself: place 2 would otherwise pay and lift tier 0
    // to 1.
    At(Record().EndTime - 60'000);
    const int coins = Count(ItemType::Gold);
    EXPECT_TRUE(rank::ClaimRunEnd(2).empty());
    EXPECT_EQ(Count(ItemType::Gold), coins);
    EXPECT_EQ(Rank().RankType(), 0);
    EXPECT_TRUE(Rank().RunStarted());
}

TEST_F(RankEndTest, ABoardWithAShownComboButNoRunStartedShowsNoEndViewAndPaysNothing) {
    // Combos counted before the run could start: the run has no end time yet.
    Record().ShowComboCount = Record().TotalComboCount = 12;
    // An end time of 0 means that no run exists. Compared with the clock alone it would look long
    // past, and a board with shown combos would be taken for an ended run.
    Record().EndTime = 0;
    Record().HaveShowGuideTip = Record().HaveShowOtherGuide1 = Record().HaveShowOtherGuide2 = true;
    Record().HaveShowModifyUserInfo = true;
    ASSERT_FALSE(Rank().RunEnded());
    const int coins = Count(ItemType::Gold);
    RankUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->_endRoot->gameObject()->activeSelf());
    EXPECT_TRUE(rank::ClaimRunEnd(1).empty());
    EXPECT_EQ(Count(ItemType::Gold), coins);
    EXPECT_FALSE(Rank().RunEnded());
}

TEST_F(RankEndTest, TheCountdownReachingZeroShowsTheEndView) {
    EndedBoard(10, 0);
    // Opened 1.5 s before the end. The second of frames inside Open leaves the pinned clock alone,
    // so the list is still up when it is checked.
    At(Record().EndTime - 1'500);
    RankUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->_endRoot->gameObject()->activeSelf());
    At(Record().EndTime + 1'000);
    // Moving the clock is not enough; the open panel needs frames to notice that its countdown has
    // run out.
    Step(1.5f);
    EXPECT_TRUE(panel->_endRoot->gameObject()->activeSelf());
    EXPECT_TRUE(panel->_endView->CanReceiveAward());
    EXPECT_EQ(panel->_endView->rankIndex(), 10);
}

TEST_F(RankEndTest, TheCoinsFlyIntoABarThatSlidesInFromTheOldBalanceAndLeavesWithTheNewOne) {
    // Place 30 in tier 3 pays 180 coins and nothing else, so the bar is the single flight to
    // follow.
    EndedBoard(30, 3);
    const int coins = Count(ItemType::Gold);
    RankUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    RankEndView& view = *panel->_endView;
    ASSERT_TRUE(view.coinBarRoot);
    ASSERT_TRUE(view._coinBarScript);
    EXPECT_FALSE(view.coinBarRoot->gameObject()->activeSelf());
    view.ReceiveAward();
    // The account is already paid here, while the bar below must still show the old sum: the
    // display trails the data and never decides it.
    ASSERT_EQ(Count(ItemType::Gold), coins + 180);
    Step(0.3f);
    // In, still showing the balance before the claim.
    EXPECT_TRUE(view.coinBarRoot->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(view.coinBarRoot->anchoredPosition().y, -94 - GameTools::GetSafeAreaTopHeight());
    EXPECT_EQ(view._coinBarScript->_coinText->text(), std::to_string(coins));
    EXPECT_FALSE(view._rankEndAwardItems[0]->countText->gameObject()->activeSelf());
    // The coins land and the bar counts up to the paid balance, then leaves; the screen closes.
    std::string shown;
    // The text is read before each step, so the last value kept is the one shown just before the
    // bar left. The cap of 100 steps, 5 s, ends the loop even if the bar never leaves.
    for (int i = 0; i < 100 && view.coinBarRoot && view.coinBarRoot->gameObject()->activeSelf(); ++i) {
        shown = view._coinBarScript->_coinText->text();
        Step(0.05f);
    }
    EXPECT_EQ(shown, std::to_string(coins + 180));
    Step(2.0f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(rank::kRankPanel));
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(rank::kIgnoreTouchPanel));
    EXPECT_EQ(Count(ItemType::Gold), coins + 180);
}

}  // namespace
}  // namespace tessavel::testing
