// The board screen on stepped frames with the shipped pictures and the test's own ring: the ring's
// layout, the dice button's answers, a walk's timeline, what comes after a move, two levels in one
// move, the last level again, a coin slot paying twice, the game's speed after the board goes in
// auto mode, and a level completed but unpaid paid at the next opening.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardGameFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "events/board_game/BoardGameAwardPanels.h"
#include "events/board_game/BoardGameSpecialContent.h"
#include "events/board_game/BoardScreenContent.h"
#include "events/board_game/MonopolyAnimTpl.h"
#include "events/board_game/MonopolyMainUI.h"
#include "framework/TimerMgr.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "gamedata/records/UserData.h"

namespace tessavel::testing {
namespace {

using boardscreen::DiceAction;

// ---- Layout ------------------------------------------------------------------------------------------

TEST(BoardLayoutTest, TheCodesMakeADiamondRingWithLowerSlotsInFront) {
    const auto places = boardscreen::LayoutRing({boardscreen::kMapConfig.begin(), boardscreen::kMapConfig.end()},
                                                {200, 116}, {0, -560});
    ASSERT_EQ(places.size(), 24u);
    struct Case {
        int index;
        float x, y;
        int sibling;
    } cases[] = {
        {0, 0, -580.7f, 0},   // the start's place, a little below the walk's start
        {1, -100, -502, 0},   // up-left
        {4, -400, -328, 0},   // the left corner
        {5, -300, -270, 0},   // up-right, a zig-zag up the left side
        {12, 0, 136, 0},      // the top: drawn behind everything
        {13, 100, 78, 1},     // down the right: each further down draws in front
        {16, 400, -96, 4},    // the right corner
        {17, 300, -154, 5},
        {23, 100, -502, 11},  // back beside the start
    };
    for (const Case& c : cases) {
        const auto& p = places[static_cast<size_t>(c.index)];
        EXPECT_TRUE(p.placed) << c.index;
        EXPECT_NEAR(p.pos.x, c.x, 0.01f) << c.index;
        EXPECT_NEAR(p.pos.y, c.y, 0.01f) << c.index;
        EXPECT_EQ(p.sibling, c.sibling) << c.index;
    }
    // An unknown code leaves its view where it was made and the walk where it stood.
    const auto odd = boardscreen::LayoutRing({0, 9, 1}, {200, 116}, {0, 0});
    EXPECT_FALSE(odd[1].placed);
    EXPECT_NEAR(odd[2].pos.x, -100, 0.01f);
}

TEST(BoardLayoutTest, OnLongScreensTheTokenStandsBesideSixSlots) {
    struct Case {
        int index;
        float shift;
    } cases[] = {{4, 20}, {6, 20}, {8, 20}, {16, -20}, {18, -20}, {20, -20}, {0, 0}, {5, 0}, {12, 0}, {17, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(boardscreen::TokenShift(c.index, true), c.shift) << c.index;
        EXPECT_EQ(boardscreen::TokenShift(c.index, false), 0) << c.index;
    }
}

TEST(BoardDiceButtonTest, AReleaseAfterAModeSwitchIsNoTap) {
    struct Case {
        bool autoMode, locked;
        DiceAction action;
    } cases[] = {
        {false, false, DiceAction::Tap},
        {false, true, DiceAction::ClearLock},  // the hold that switched auto mode on
        {true, false, DiceAction::StopAuto},
        {true, true, DiceAction::ClearLock},  // the hold that switched it off
    };
    for (const Case& c : cases) EXPECT_EQ(MonopolyMainUI::DiceUpAction(c.autoMode, c.locked), c.action);
}

// ---- The screen -------------------------------------------------------------------------------------------

class BoardScreenTest : public BoardGameTest {
protected:
    void SetUp() override {
        BoardGameTest::SetUp();
        engine::Tween::ResetForTests();
        engine::AssetStore& store = engine::AssetStore::Instance();
        store.AddRoot(TESSAVEL_BINARY_DIR "/content");
        engine::Texture2D::RegisterAssetLoader(store);
        RegisterSpriteAssetLoaders(store);
        RegisterBoardGameSpecialTemplates(store);
        RegisterBoardScreenTemplates(store);
        store.RegisterTemplate("Main/IgnoreTouchPanel", [](engine::Transform* parent) {
            auto* rt = StretchedRectNode("IgnoreTouchPanel", parent);
            rt->gameObject()->AddComponent<IgnoreTouchPanel>();
            return rt->gameObject();
        });
        auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        canvas_ = canvasObject;
        UIManager::Instance().SetRootCanvas(static_cast<engine::RectTransform*>(canvasObject->transform()));
        TimerMgr::ResetForTests();
        timers_ = engine::GameObject::Create("Timers");
        timers_->AddComponent<TimerMgr>();
        poolRoot_ = engine::GameObject::Create("PoolRoot");
        poolRoot_->SetTag(MonopolyConstData::kPoolRootTag);
        GameDataManager::Instance().UserData = std::make_unique<UserData>();
        NewBoard();
        // Past the opening guide unless a test says otherwise.
        Manager().SetGuideStep(5);
        Manager().SetRollIndex(3);
    }
    void TearDown() override {
        UIManager::Instance().ResetForTests();
        MonopolyObjectPool<NumAnimTpl>::ClearPool();
        MonopolyObjectPool<BombAnimTpl>::ClearPool();
        for (engine::GameObject* go : {canvas_.get(), timers_.get(), poolRoot_.get()})
            if (go) engine::DestroyImmediate(go);
        GameDataManager::Instance().UserData.reset();
        engine::Time::SetTimeScale(1.0f);
        AppConst::DebugMode = debugMode_;
        BoardGameTest::TearDown();
    }
    void Step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f) frames_.Step(1.0f / 60.0f);
    }
    MonopolyMainUI* Open() {
        auto* board = dynamic_cast<MonopolyMainUI*>(UIManager::Instance().ShowPanel(MonopolyMainUI::kPanelName, {}, false));
        EXPECT_TRUE(board);
        return board;
    }
    // Steps until the board is idle again, claiming any award panel on the way; false after `limit` s.
    bool Settle(MonopolyMainUI* board, float limit = 30) {
        int idle = 0;
        for (float t = 0; t < limit; t += 1.0f / 60.0f) {
            frames_.Step(1.0f / 60.0f);
            if (auto* award = dynamic_cast<ChristmasSingleAwardUIPanel*>(UIManager::Instance().FindPanel(ChristmasSingleAwardUIPanel::kPanelName)))
                if (award->entered() && !award->inAnim()) award->Claim();
            const bool busy = board->inMove() > 0 || board->opening() || board->frozen() || board->walking() ||
                              UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel");
            idle = busy ? 0 : idle + 1;
            // Idle for a while: past the continuation's own delays.
            if (idle > 200) return true;
        }
        return false;
    }
    static int Gold() { return GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold); }
    // A developer build's forced throw.
    static void Force(int roll) {
        AppConst::DebugMode = true;
        GameDataManager::Instance().KeepGameData.MonopolyNextDiceNum = roll;
    }

    engine::Ref<engine::GameObject> canvas_, timers_, poolRoot_;
    bool debugMode_ = AppConst::DebugMode;
};

TEST_F(BoardScreenTest, TheBoardOpensWithItsRingTokenAndBar) {
    MonopolyMainUI* board = Open();
    ASSERT_TRUE(Settle(board));
    ASSERT_EQ(board->slots().size(), 24u);
    for (const auto& slot : board->slots()) {
        ASSERT_TRUE(slot);
        EXPECT_NEAR(slot->transform()->localScale().x, 1, 0.01f);
    }
    EXPECT_EQ(board->curStandSlot(), board->slots()[0].get());
    EXPECT_TRUE(board->curStandSlot()->idleShown());
    EXPECT_EQ(board->shownTarget(), 100);
    EXPECT_EQ(board->shownDice(), 3);
    EXPECT_EQ(board->treeAnimation(), "idle");
    // Reward slots bob their icons; the start, event and game slots have none.
    auto* points = dynamic_cast<MonopolyRewardSlot*>(board->slots()[4].get());
    ASSERT_TRUE(points);
    EXPECT_TRUE(points->hasReward());
    EXPECT_TRUE(points->bobbing());
    EXPECT_FALSE(dynamic_cast<MonopolyRewardSlot*>(board->slots()[9].get()));
}

TEST_F(BoardScreenTest, ATapIsIgnoredWhileOpeningMovingOrAtTheLongPressStep) {
    MonopolyMainUI* board = Open();
    board->OnClickDice();  // still opening
    EXPECT_EQ(Manager().DiceCount(), 3);
    ASSERT_TRUE(Settle(board));
    Manager().SetGuideStep(4);
    board->OnClickDice();
    EXPECT_EQ(Manager().DiceCount(), 3) << "at the long-press step only a hold works";
    Manager().SetGuideStep(5);
    Force(2);
    board->OnClickDice();
    EXPECT_EQ(Manager().DiceCount(), 2);
    board->OnClickDice();  // moving
    EXPECT_EQ(Manager().DiceCount(), 2);
    ASSERT_TRUE(Settle(board));
    EXPECT_EQ(Manager().CurrSlot()->Index, 2);
}

TEST_F(BoardScreenTest, AHoldStartsAutoModeOnlyWithDiceAndPastTheGuide) {
    struct Case {
        const char* what;
        int dice, guide;
        bool autoMode;
    } cases[] = {{"no dice", 0, 5, false}, {"before the long-press step", 3, 3, false}, {"dice, guide done", 3, 5, true}};
    for (const Case& c : cases) {
        MonopolyMainUI* board = Open();
        ASSERT_TRUE(Settle(board));
        Manager().SetDiceCount(c.dice);
        Manager().SetGuideStep(c.guide);
        Force(2);
        board->OnDiceLongPress();
        Step(0.3f);
        EXPECT_EQ(board->autoMode(), c.autoMode) << c.what;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.autoMode ? 1.5f : 1.0f) << c.what;
        if (c.autoMode) {
            // Its release switched the mode: no tap.
            EXPECT_TRUE(board->lockLongPress());
            board->OnDiceUp(true);
            EXPECT_FALSE(board->lockLongPress());
            EXPECT_TRUE(board->autoMode());
            // A tap stops auto mode and the game's speed is back.
            board->OnDiceUp(true);
            EXPECT_FALSE(board->autoMode());
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        }
        UIManager::Instance().RemovePanel(MonopolyMainUI::kPanelName, {}, false);
        Step(0.1f);
    }
}

TEST_F(BoardScreenTest, AutoModeThrowsUntilTheDiceAreGone) {
    MonopolyMainUI* board = Open();
    ASSERT_TRUE(Settle(board));
    Force(2);  // onto a plain slot; the next ones as rolled (game slots kept away for five throws)
    board->OnDiceLongPress();
    ASSERT_TRUE(Settle(board, 60));
    EXPECT_EQ(Manager().DiceCount(), 0);
    EXPECT_GE(Manager().UseDiceCount(), 3);
    EXPECT_FALSE(board->autoMode());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(BoardScreenTest, DestroyingTheBoardInAutoModePutsTheGameBackToNormalSpeed) {
    MonopolyMainUI* board = Open();
    ASSERT_TRUE(Settle(board));
    Force(2);
    board->OnDiceLongPress();
    Step(0.3f);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
    UIManager::Instance().RemovePanel(MonopolyMainUI::kPanelName, {}, false);
    Step(0.1f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(MonopolyMainUI::kPanelName));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(BoardScreenTest, AWalkHopsEachSlotAndStopsOnTheLast) {
    MonopolyMainUI* board = Open();
    ASSERT_TRUE(Settle(board));
    Force(3);
    board->OnClickDice();
    // The die shows for 1.5 s, then the token hops 0, 1, 2, 3.
    Step(1.0f);
    EXPECT_EQ(board->curStandSlot(), board->slots()[0].get());
    EXPECT_TRUE(board->walking());
    Step(1.2f);
    MonopolySlot* passing = board->curStandSlot();
    ASSERT_TRUE(passing);
    EXPECT_NE(passing, board->slots()[0].get());
    EXPECT_FALSE(passing == board->slots()[3].get() && passing->idleShown()) << "no stop glow on the way";
    ASSERT_TRUE(Settle(board));
    MonopolySlot* last = board->slots()[3].get();
    EXPECT_EQ(board->curStandSlot(), last);
    EXPECT_TRUE(last->idleShown()) << "the stop shows the glow under the token";
    EXPECT_FALSE(board->slots()[0]->idleShown());
    // The token rests on slot 3's token point.
    const engine::Vector3 token = board->mPlayer->position(), anchor = last->mPlayerPos->position();
    EXPECT_NEAR(token.x, anchor.x, 0.5f);
    EXPECT_NEAR(token.y, anchor.y, 0.5f);
}

TEST_F(BoardScreenTest, ACoinSlotPaysEachStopAndItsIconReturnsWhenTheTokenLeaves) {
    MonopolyMainUI* board = Open();
    ASSERT_TRUE(Settle(board));
    const int before = Gold();
    Manager().SetDiceCount(10);
    Force(1);  // slot 1: 50 coins
    board->OnClickDice();
    // Paid with the throw, before its flight.
    EXPECT_EQ(Gold(), before + 50);
    ASSERT_TRUE(Settle(board));
    auto* coins = dynamic_cast<MonopolyRewardSlot*>(board->slots()[1].get());
    ASSERT_TRUE(coins);
    EXPECT_FALSE(coins->bobbing()) << "hidden under the token";
    // Round the ring by the coins at 3, 12, 18 and 23 (no card or game on the way) onto slot 1 again.
    for (int roll : {2, 5, 4, 6, 5, 2}) {
        Force(roll);
        board->OnClickDice();
        ASSERT_TRUE(Settle(board)) << roll;
        if (roll == 2 && Manager().CurrSlot()->Index == 3) {
            EXPECT_TRUE(coins->bobbing()) << "back once the token left";
        }
    }
    EXPECT_EQ(Manager().CurrSlot()->Index, 1);
    EXPECT_EQ(Gold(), before + 6 * 50);
}

TEST_F(BoardScreenTest, DiceOfAStopAreSavedWithTheThrowAndTheCounterTrailsUntilTheyLand) {
    MonopolyMainUI* board = Open();
    ASSERT_TRUE(Settle(board));
    Force(5);  // slot 5: 2 dice
    board->OnClickDice();
    EXPECT_EQ(Manager().DiceCount(), 3 - 1 + 2);
    EXPECT_EQ(board->diceInFlight(), 2);
    EXPECT_EQ(board->shownDice(), 2);
    ASSERT_TRUE(Settle(board));
    EXPECT_EQ(board->diceInFlight(), 0);
    EXPECT_EQ(board->shownDice(), 4);
    EXPECT_EQ(Manager().DiceShowCount(), 4);
}

TEST_F(BoardScreenTest, ADoubleCardIsHeldWithItsThrowAndSpentOnTheNextWhichWalksTwice) {
    MonopolyMainUI* board = Open();
    ASSERT_TRUE(Settle(board));
    Manager().SetDiceCount(10);
    for (int roll : {6, 6}) {  // to the coins at 12
        Force(roll);
        board->OnClickDice();
        ASSERT_TRUE(Settle(board));
    }
    Force(1);  // onto the double card at 13
    board->OnClickDice();
    EXPECT_TRUE(Manager().HaveDoubleCard()) << "written with the throw";
    ASSERT_TRUE(Settle(board));
    EXPECT_TRUE(board->_doubleCardTrans->gameObject()->activeSelf()) << "shown once it has landed";
    // It landed on its seat left of the dice button, not in the middle of the board.
    const engine::Vector3 card = board->transform()->InverseTransformPoint(board->_doubleCardTrans->position());
    EXPECT_NEAR(card.x, -270, 1);
    EXPECT_NEAR(card.y, -780, 1);
    Force(3);
    board->OnClickDice();
    EXPECT_FALSE(Manager().HaveDoubleCard());
    EXPECT_TRUE(Manager().InUseDoubleCard);
    ASSERT_TRUE(Settle(board, 40));
    // 13 + 3 + 3, one die spent.
    EXPECT_EQ(Manager().CurrSlot()->Index, 19);
    EXPECT_EQ(Manager().DiceCount(), 6);
    EXPECT_FALSE(Manager().InUseDoubleCard);
    EXPECT_FALSE(board->_doubleCardTrans->gameObject()->activeSelf());
}

TEST_F(BoardScreenTest, TwoLevelsInOneMovePayTwiceAndRebuildOnce) {
    // Slot 4 pays 100 and the first two targets are 40 and 50.
    NewBoard(BoardTypes(), {40, 50, 300});
    Manager().SetGuideStep(5);
    Manager().SetRollIndex(3);
    MonopolyMainUI* board = Open();
    ASSERT_TRUE(Settle(board));
    const int before = Gold();
    Force(4);
    board->OnClickDice();
    ASSERT_TRUE(Settle(board, 60));
    EXPECT_EQ(Manager().CurLevel(), 2);
    EXPECT_EQ(Manager().CurMonoPolyMoney(), 10);
    EXPECT_EQ(Manager().PaidPassLevels(), 2);
    EXPECT_EQ(Gold(), before + 200) << "each level's 100 coins";
    EXPECT_EQ(board->rebuilds(), 1);
    EXPECT_EQ(board->shownLevel(), 2);
    EXPECT_EQ(board->shownMoney(), 10);
    // Two decorations, and with the last level reached the tree loops the look after them.
    EXPECT_EQ(board->treeAnimation(), "ani_gingerbreadmen");
}

TEST_F(BoardScreenTest, TheLastLevelIsPaidAgainAtEachFill) {
    NewBoard(BoardTypes(), {100});
    Manager().SetGuideStep(5);
    Manager().SetRollIndex(3);
    MonopolyMainUI* board = Open();
    ASSERT_TRUE(Settle(board));
    const int before = Gold();
    Manager().SetDiceCount(10);
    Force(4);  // onto the points at 4: 100, the target
    board->OnClickDice();
    ASSERT_TRUE(Settle(board, 60));
    EXPECT_EQ(Manager().CurLevel(), 0) << "the top of the ladder stays on the last level";
    EXPECT_EQ(board->shownLevel(), 0);
    EXPECT_EQ(board->shownTarget(), 100);
    EXPECT_EQ(board->shownMoney(), 0);
    EXPECT_EQ(Manager().PaidPassLevels(), 1);
    EXPECT_EQ(Gold(), before + 100);
    // Round the ring to the start (points at 10, the start's 30) and onto the points at 4 again.
    for (int roll : {6, 6, 6, 2, 4}) {
        Force(roll);
        board->OnClickDice();
        ASSERT_TRUE(Settle(board, 60)) << roll;
    }
    EXPECT_EQ(Manager().CurrSlot()->Index, 4);
    EXPECT_EQ(Manager().PaidPassLevels(), 2);
    EXPECT_EQ(Gold(), before + 200);
    EXPECT_EQ(Manager().CurLevel(), 0);
    EXPECT_EQ(board->shownMoney(), Manager().CurMonoPolyMoney());
}

TEST_F(BoardScreenTest, ALevelCompletedButUnpaidIsPaidWhenTheBoardNextOpens) {
    // The points filled level 0 and the game ended before the bar paid it.
    GameTools::AddMonoPolyMoney(120);
    ASSERT_EQ(Manager().CurLevel(), 1);
    ASSERT_EQ(Manager().GetPassRewardCount(), 1);
    ASSERT_EQ(Manager().PaidPassLevels(), 0);
    const int before = Gold();
    MonopolyMainUI* board = Open();
    ASSERT_TRUE(Settle(board, 60));
    EXPECT_EQ(Manager().PaidPassLevels(), 1);
    EXPECT_EQ(Gold(), before + 100);
    EXPECT_EQ(board->shownLevel(), 1);
    EXPECT_EQ(board->shownMoney(), 20);
    // Paid once: the next opening pays nothing more.
    UIManager::Instance().RemovePanel(MonopolyMainUI::kPanelName, {}, false);
    Step(0.2f);
    board = Open();
    ASSERT_TRUE(Settle(board, 60));
    EXPECT_EQ(Gold(), before + 100);
}

TEST_F(BoardScreenTest, AStartPassedOnTheWayMovesTheBarAtTheEndOfTheWalk) {
    MonopolyMainUI* board = Open();
    ASSERT_TRUE(Settle(board));
    // From 21 by 4: the start (30 points) passed, stopping on the coins at 1.
    Manager().SetCurrSlot(Slot(21));
    UIManager::Instance().RemovePanel(MonopolyMainUI::kPanelName, {}, false);
    Step(0.2f);
    board = Open();
    ASSERT_TRUE(Settle(board));
    Force(4);
    board->OnClickDice();
    ASSERT_TRUE(Settle(board, 30));
    EXPECT_EQ(Manager().CurMonoPolyMoney(), 30);
    EXPECT_EQ(board->shownMoney(), 30);
}

}  // namespace
}  // namespace tessavel::testing
