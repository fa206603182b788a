// The board's special slots on stepped frames with the shipped pictures: the object pool's parking
// and delayed clear, the flights' one callback; the bubble game's motion in fixed steps, bounce,
// recycle bound, values by level, pops and a round's end with its drain; the card flip's rounds,
// refused taps, result timing and lines; the event card by type and in auto mode; the award
// panels' payment, claims and result; the launch's answers when nothing can open.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BoardGameFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "events/board_game/BoardGameAwardPanels.h"
#include "events/board_game/BoardGameSpecialContent.h"
#include "events/board_game/MonopolyAnimTpl.h"
#include "events/board_game/MonopolyCardUIPanel.h"
#include "events/board_game/ShootBubbleWnd.h"
#include "events/board_game/TreasureHouseWnd.h"
#include "framework/TimerMgr.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "gamedata/records/RecordServices.h"
#include "gamedata/records/UserData.h"

namespace tessavel::testing {
namespace {

// Drives the board's mini-game windows, event card and award panels through simulated time and
// reads their fields directly, so that timings, scores and callback counts can be checked.
// SpecialSlotsTest builds the canvas, timers, pool root, user data and coin counter that these
// parts share. A test usually opens a panel by name through the UI manager, hands it data and a
// callback, and lets Step advance the frames. The bubble's motion is also tested without frames,
// by calling its own fixed step. Much of the state lives in singletons and static pools, so
// TearDown has to clear it before the next test.
struct CountedCoinTasks final : ICoinTasks {
    int got = 0;
    void CheckGetCoinCountTask(int count) override { got += count; }
    void CheckUseCoinCountTask(int) override {}
};

// Panels and pools find their surroundings through singletons, not through arguments, so this
// fixture has to be complete before a test opens its first panel or touches a pool.
class SpecialSlotsTest : public BoardGameTest {
protected:
    void SetUp() override {
        BoardGameTest::SetUp();
        engine::Tween::ResetForTests();
        engine::AssetStore& store = engine::AssetStore::Instance();
        store.AddRoot(TESSAVEL_BINARY_DIR "/content");
        engine::Texture2D::RegisterAssetLoader(store);
        RegisterSpriteAssetLoaders(store);
        // The loaders and templates must be in the store before anything asks for a panel or a
        // pooled object. The launch test resets the store to get the opposite state, where nothing
        // can open.
        RegisterBoardGameSpecialTemplates(store);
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
        // The tests never hand this object to a pool. It carries the pool root tag, and the first
        // pool test checks that the pool's root is this very object.
        poolRoot_->SetTag(MonopolyConstData::kPoolRootTag);
        // Each test starts with its own user data. The award tests still compare with a count
        // taken beforehand, so they don't depend on the starting amounts.
        GameDataManager::Instance().UserData = std::make_unique<UserData>();
        // The service is given the address of a fixture member, so TearDown has to set it back to
        // null before the fixture goes away.
        RecordServices::Instance().SetCoinTasks(&coinTasks_);
        NewBoard();
    }
    void TearDown() override {
        UIManager::Instance().ResetForTests();
        // Each pooled type has a static pool of its own, which would carry parked objects into the
        // next test. A test that uses another pooled type needs a line here too.
        MonopolyObjectPool<ShootBubbleItem>::ClearPool();
        MonopolyObjectPool<NumAnimTpl>::ClearPool();
        MonopolyObjectPool<BombAnimTpl>::ClearPool();
        // A Ref reads as null once its object has been destroyed, hence the check before
        // destroying.
        for (engine::GameObject* go : {canvas_.get(), timers_.get(), poolRoot_.get()})
            if (go) engine::DestroyImmediate(go);
        RecordServices::Instance().SetCoinTasks(nullptr);
        GameDataManager::Instance().UserData.reset();
        BoardGameTest::TearDown();
    }
    // Runs whole frames until the requested time is covered: Step(0.1f) at the default dt is six
    // frames. The small tolerance stops an extra frame when the summed floats end just short of
    // the target; without it a sum such as 0.0999999 would run a seventh.
    void Step(float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) frames_.Step(dt);
    }
    engine::Transform* Canvas() { return canvas_->transform(); }
    template <class T>
    T* Open(const char* name) {
        // The panel is ready on return, so callers can set its data without stepping a frame. The
        // cast gives null both when nothing opened and when the panel has another type, and
        // callers have to check for that.
        return dynamic_cast<T*>(UIManager::Instance().ShowPanel(name, {}, false));
    }
    static bool IsOpen(const char* name) { return UIManager::Instance().FindPanel(name) != nullptr; }

    // Refs rather than raw pointers, so that an object destroyed during a test is seen as gone and
    // not destroyed a second time.
    engine::Ref<engine::GameObject> canvas_, timers_, poolRoot_;
    CountedCoinTasks coinTasks_;
};

// ---- Pools and flights ---------------------------------------------------------------------------

TEST_F(SpecialSlotsTest, APoolParksThreeAndDestroysAFourthAndHandsParkedOnesOutAgain) {
    auto& pool = MonopolyObjectPool<NumAnimTpl>::Inst();
    ASSERT_TRUE(pool.hasTemplate());
    EXPECT_EQ(pool.poolRoot(), poolRoot_->transform());
    std::vector<engine::Ref<NumAnimTpl>> pops;
    // All four are taken before the first is released. Releasing inside this loop would let Get
    // hand the same parked object out again, and the limit of three would never be reached.
    for (int i = 0; i < 4; ++i) pops.emplace_back(pool.Get(Canvas()));
    for (auto& p : pops) ASSERT_TRUE(p);
    for (auto& p : pops) pool.Release(p.get());
    EXPECT_EQ(pool.parkedCount(), 3u);
    // No frame is stepped in this test, so the fourth object can still be reached while its
    // destruction is pending.
    EXPECT_TRUE(pops[3]->gameObject()->IsDestroyPending()) << "the fourth is destroyed";
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(pops[i]->gameObject()->activeSelf());
        EXPECT_EQ(pops[i]->transform()->parent(), poolRoot_->transform());
    }
    // If a second release were accepted, one object would be parked twice and could later be
    // handed to two users at once.
    pool.Release(pops[0].get());
    EXPECT_EQ(pool.parkedCount(), 3u) << "a parked object released again is refused";
    // The objects were parked in the order 0, 1, 2, so taking from the end gives number 2.
    NumAnimTpl* again = pool.Get(Canvas());
    EXPECT_EQ(again, pops[2].get()) << "the last parked comes out first";
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(again->transform()->parent(), Canvas());
    EXPECT_FLOAT_EQ(again->mCG->alpha(), 0.0f) << "handed out reset for its pop";
}

TEST_F(SpecialSlotsTest, ABurstPoolClearsThreeSecondsAfterItsLastReturnUnlessAGetComes) {
    auto& pool = MonopolyObjectPool<BombAnimTpl>::Inst();
    BombAnimTpl* bomb = pool.Get(Canvas());
    ASSERT_TRUE(bomb);
    // This starts the three-second countdown. The next Get comes at 2.5 s and the following check
    // at 3.5 s, past the first deadline, so a countdown that was still running would have removed
    // the pool by then.
    pool.ReleaseAndDelayClear(bomb);
    Step(2.5f);
    ASSERT_TRUE((MonopolyObjectPool<BombAnimTpl>::Exists()));
    BombAnimTpl* kept = MonopolyObjectPool<BombAnimTpl>::Inst().Get(Canvas());
    EXPECT_EQ(kept, bomb);
    Step(1.0f);
    EXPECT_TRUE((MonopolyObjectPool<BombAnimTpl>::Exists())) << "the Get cancelled the clear";
    // A burst returns itself when its animation completes; 3 s later the pool is gone.
    kept->DoAnim(kept->transform()->position());
    // The three seconds count from the burst's return, not from DoAnim. The pool still exists 3.0
    // s after DoAnim and is gone at 3.8 s, so the animation must end within about 0.8 s for this
    // test to hold.
    Step(1.0f);
    EXPECT_EQ(MonopolyObjectPool<BombAnimTpl>::Inst().parkedCount(), 1u);
    Step(2.0f);
    EXPECT_TRUE((MonopolyObjectPool<BombAnimTpl>::Exists()));
    Step(0.8f);
    EXPECT_FALSE((MonopolyObjectPool<BombAnimTpl>::Exists()));
}

TEST_F(SpecialSlotsTest, OfABatchOfFlightsOnlyTheFirstCallsBackAndEachBurstsWhereItLands) {
    auto* container = RectNode("Fly", Canvas(), {1080, 1920});
    int callbacks = 0;
    // These Refs turn null when the flights destroy themselves, which is how the end of the test
    // sees that nothing was left in the container.
    std::vector<engine::Ref<engine::GameObject>> flights;
    for (int i = 0; i < 4; ++i) {
        auto* go = RectNode("Point", container, {60, 60})->gameObject();
        auto* point = go->AddComponent<MonoployMoneyAnimTpl>();
        // All four flights receive the callback, but the flag is true for the first alone. A count
        // of one therefore shows that the flag decides, and not the presence of a callback.
        point->DoMonoployMoneyAnim({0, -200, 0}, 0.1f * i, {300, 600, 0}, container, nullptr, i == 0,
                                   [&] { ++callbacks; });
        flights.emplace_back(go);
    }
    auto* dieObject = RectNode("Die", container, {60, 60})->gameObject();
    engine::Ref<engine::GameObject> die(dieObject);
    int dieCallbacks = 0;
    // The dice flight is given a callback with the flag set to false, so its counter has to stay
    // at zero even though the flight lands.
    dieObject->AddComponent<MonoployDiceFlyAnim>()->DoMonoployDiceAnim({0, 0, 0}, 0, {-300, 500, 0}, container,
                                                                       nullptr, false, [&] { ++dieCallbacks; });
    Step(3.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(dieCallbacks, 0);
    for (auto& f : flights) EXPECT_FALSE(f) << "landed flights are destroyed";
    EXPECT_FALSE(die);
}

// ---- Bubbles -------------------------------------------------------------------------------------

class BubbleMotionTest : public SpecialSlotsTest {
protected:
    ShootBubbleItem* Bubble(float degrees, float a, float x = 0) {
        auto* root = RectNode("BubbleRoot", Canvas(), {1080, 1500});
        // The bubble comes from the shared pool, so the object may have been used before. Its
        // place is set on the transform before Fire, and the motion starts from there.
        ShootBubbleItem* b = MonopolyObjectPool<ShootBubbleItem>::Inst().Get(root);
        b->transform()->SetLocalPosition({x, 0, 0});
        b->Fire([this](ShootBubbleItem*) { ++recycled_; });
        // The angle and speeds are written after Fire so that they replace whatever Fire chose,
        // which makes the path repeatable. The angle is kept in radians; 400 is the length of the
        // starting speed, so 30 degrees gives about 346.41 sideways and 200 down.
        const float angle = degrees * 3.14159265f / 180.0f;
        b->mAngle = angle;
        b->mSpeedX = 400 * std::cos(angle);
        b->mSpeedY = 400 * std::sin(angle);
        b->mSpeedAddSpeedY = a;
        return b;
    }
    int recycled_ = 0;
};

TEST_F(BubbleMotionTest, EachFixedStepAddsTheGrowthThenMovesBouncesAndSpeedsUp) {
    // The first case can be followed by hand. At 80 degrees the speeds start at 69.459 and
    // 393.923, and the growth rises from 2 to 2.05. The bubble moves by the starting speeds over
    // 60, giving 1.158 and -6.565, and then both speeds gain 2.05, giving 71.509 and 395.973. A
    // positive mSpeedY moves the bubble down, towards negative y.
    struct Case {
        float degrees, a;
        int steps;
        float x, y, vx, vy;
    };
    // The rule per step of 1/60 s, worked out independently; (30°, 3) bounces off the right limit.
    const Case cases[] = {
        {80, 2, 1, 1.158f, -6.565f, 71.509f, 395.973f},
        {30, 3, 60, 464.902f, -318.492f, 617.91f, 471.5f},
        {150, 4, 30, -205.951f, -132.746f, -489.66f, 343.25f},
        {60, 2, 120, 97.25f, -1170.804f, -803.0f, 949.41f},
    };
    // In the last case the growth adds 120 × 2 + 0.05 × 7260 = 603 to each speed. The sideways
    // speed goes from 200 to 803 in size and comes out negative, because the bubble has turned at
    // the right limit.
    for (const Case& c : cases) {
        ShootBubbleItem* b = Bubble(c.degrees, c.a);
        EXPECT_FLOAT_EQ(b->halfScreenWidth, 480.0f);
        // Step is called directly and no frame runs in this test, so the number of steps is
        // exactly the one in the table.
        for (int i = 0; i < c.steps; ++i) b->Step(ShootBubbleItem::kStep);
        const std::string label = std::to_string(c.degrees) + "° a=" + std::to_string(c.a);
        EXPECT_NEAR(b->mPos.x, c.x, 0.05f) << label;
        EXPECT_NEAR(b->mPos.y, c.y, 0.05f) << label;
        EXPECT_NEAR(b->mSpeedX, c.vx, 0.05f) << label;
        EXPECT_NEAR(b->mSpeedY, c.vy, 0.05f) << label;
        // The motion is computed in mPos; this checks that the visible object follows it.
        EXPECT_NEAR(b->transform()->localPosition().y, c.y, 0.05f) << label;
    }
}

TEST_F(BubbleMotionTest, ABubbleOnASideLimitTurnsBackInItsFirstStepWithoutBeingClamped) {
    // The first step moves 346.41 / 60 = 5.77, from 479 to about 484.77, which is past 480. The
    // speed then turns and grows to about -348.46, so the next step goes back 5.81 and ends inside
    // the limit. Because the way back is the longer one, the bubble isn't turned again and can't
    // stick at the edge.
    ShootBubbleItem* b = Bubble(30, 2, 479.0f);
    b->Step(ShootBubbleItem::kStep);
    EXPECT_GT(b->mPos.x, 480.0f) << "x is not clamped";
    EXPECT_LT(b->mSpeedX, 0.0f) << "the speed turned round and then grew leftwards";
    const float x = b->mPos.x;
    b->Step(ShootBubbleItem::kStep);
    EXPECT_LT(b->mPos.x, x);
}

TEST_F(BubbleMotionTest, TheMotionRunsInFixedStepsWhateverTheFrameRate) {
    // One second at 60 frames a second, then a twin for one second at 144: the same 60 steps.
    ShootBubbleItem* slow = Bubble(70, 3);
    Step(1.0f, 1.0f / 60.0f);
    // This is a copy, which matters because the first bubble keeps falling while the second one
    // has its own second.
    const engine::Vector2 at60 = slow->mPos;
    ShootBubbleItem* fast = Bubble(70, 3);
    Step(1.0f, 1.0f / 144.0f);
    // By the end of the second a bubble falls about 10.8 units and moves sideways about 6.8 in a
    // step. The tolerance of 0.5 is far below both, so a single step too many or too few fails the
    // test.
    EXPECT_NEAR(fast->mPos.x, at60.x, 0.5f);
    EXPECT_NEAR(fast->mPos.y, at60.y, 0.5f);
    EXPECT_LT(at60.y, -400.0f) << "it fell";
}

TEST_F(BubbleMotionTest, ABubbleIsRecycledOnlyOnceBelowTheBoardsBound) {
    ShootBubbleItem* b = Bubble(90, 2);
    EXPECT_FLOAT_EQ(b->mBoardSize, 1500.0f);
    EXPECT_FLOAT_EQ(b->RecycleBound(), -2000.0f);
    // From -1990 the first step moves 5 units to -1995. The speed has then grown to 302.05, so the
    // second step moves 5.03 and ends just below -2000, where the bubble is recycled. The third
    // step already meets a parked bubble.
    b->mPos.y = -1990.0f;
    b->mSpeedY = 300;  // 5 a step: still above the bound
    b->Step(ShootBubbleItem::kStep);
    EXPECT_EQ(recycled_, 0);
    b->Step(ShootBubbleItem::kStep);
    b->Step(ShootBubbleItem::kStep);
    EXPECT_EQ(recycled_, 1);
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "parked";
    // Neither another step nor a direct Recycle may report the bubble again, since it is already
    // back in the pool and may belong to someone else soon.
    b->Step(ShootBubbleItem::kStep);
    b->Recycle({});
    EXPECT_EQ(recycled_, 1);
}

TEST_F(SpecialSlotsTest, BubbleValuesFollowThePassLevelAndTheLastRowBeyondIt) {
    struct Case {
        // Level 25 takes its value from the last row, so a high pass level still pays. Kinds run
        // from 0 to 3; the cases 4 and -1 check that a kind outside that range is worth 0.
        int level, kind, value;
    };
    const Case cases[] = {{0, 0, 1}, {0, 3, 8}, {3, 3, 15}, {9, 2, 20}, {10, 3, 30}, {25, 0, 10},
                          {4, 4, 0}, {4, -1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GameTools::ShootBubbleValue(c.level, c.kind), c.value) << c.level << "/" << c.kind;
}

class ShootBoardTest : public SpecialSlotsTest {
protected:
    void SetUp() override {
        SpecialSlotsTest::SetUp();
        // A real window is opened and its board used, so the board has the nodes, texts and
        // pictures from the template.
        wnd_ = Open<ShootBubbleWnd>(ShootBubbleWnd::kPanelName);
        ASSERT_TRUE(wnd_);
        board_ = wnd_->mShootBorad.get();
        ASSERT_TRUE(board_);
        // Without pictures the board makes no bubbles, and the tests below would fail for a reason
        // that is hard to see, so this is checked first.
        for (auto* s : board_->mCashSprites) ASSERT_TRUE(s) << "the four cash pictures";
        // Replaces the handler the board had, so the round's total ends up in ended_ and not in
        // the window.
        board_->mGameEnd = [this](int total) { ended_ = total; };
    }
    ShootBubbleWnd* wnd_ = nullptr;
    ShootBoard* board_ = nullptr;
    // Empty until the round has ended, which keeps "not over yet" apart from "over with a score of
    // 0".
    std::optional<int> ended_;
};

TEST_F(ShootBoardTest, ABubbleNeedsAPictureAndAValue) {
    // Keeps a copy so that the same pictures can be put back after the empty set has been tried.
    auto pictures = board_->mCashSprites;
    board_->mCashSprites = {};
    // The loop keeps the check from resting on the outcome of a single call.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(board_->GenereateBubble(), nullptr);
    board_->mCashSprites = pictures;
    ShootBubbleItem* b = board_->GenereateBubble();
    ASSERT_TRUE(b);
    EXPECT_GE(b->transform()->localPosition().x, board_->leftBounds);
    EXPECT_LE(b->transform()->localPosition().x, board_->rightBounds);
    EXPECT_FLOAT_EQ(board_->leftBounds, -480.0f);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().y, 0.0f) << "on the spawn line";
    EXPECT_GT(b->mCashValue, 0);
    EXPECT_EQ(b->transform()->parent(), board_->mBubbleRoot.get());
}

TEST_F(ShootBoardTest, APressPopsABubbleOnceStopsItAndScoresItsValue) {
    board_->StartGame();
    ShootBubbleItem* b = board_->GenereateBubble();
    ASSERT_TRUE(b);
    // Lets the bubble fall for a moment, so that standing still after the press is a real change.
    Step(0.1f);
    b->Pop();
    const engine::Vector2 at = b->mPos;
    // The second press must add neither to the score nor to the count, as the next lines show.
    b->Pop();
    EXPECT_EQ(board_->mTotalScore, b->mCashValue);
    EXPECT_EQ(board_->BubbleCount, 1);
    EXPECT_EQ(board_->mScoreText->text(), std::to_string(b->mCashValue));
    Step(0.5f);
    EXPECT_EQ(b->mPos.x, at.x) << "a popped bubble stands still";
    EXPECT_EQ(b->mPos.y, at.y);
    // Together with the half second above this makes 1.1 s since the press, just past the second
    // that a popped bubble stays visible.
    Step(0.6f);
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "gone 1 s after the press";
}

TEST_F(ShootBoardTest, TenClockTicksEndTheSpawningAndBubblesStillOnScreenCountUntilTheLastIsGone) {
    // A fixed seed makes the spawned bubbles the same on each run, which the checks on bubbles
    // still falling depend on.
    RandomU::Seed(11);
    board_->StartGame();
    // Ten ticks of one second and a small margin. The round isn't over at this point: spawning has
    // stopped, but mGameEnd waits until the remaining bubbles are gone.
    Step(10.2f);
    ASSERT_TRUE(board_->draining());
    EXPECT_FALSE(ended_);
    ASSERT_FALSE(board_->mBubbles->empty()) << "bubbles are still falling";
    EXPECT_EQ(board_->mTimeText->text(), "0");
    EXPECT_FLOAT_EQ(board_->mTimeImg->fillAmount(), 1.0f);
    // The count is taken before the pop. If nothing spawns it can only stay the same or shrink
    // during the next half second.
    const size_t left = board_->mBubbles->size();
    ShootBubbleItem* late = board_->mBubbles->back();
    const int value = late->mCashValue;
    late->Pop();
    Step(0.5f);
    EXPECT_LE(board_->mBubbles->size(), left) << "no new bubbles";
    // Gives the remaining bubbles time to fall below the bound. This was the one tap of the round,
    // so the total has to equal that bubble's value.
    Step(6.0f);
    ASSERT_TRUE(ended_);
    EXPECT_EQ(*ended_, value) << "the tap during the drain counts";
    EXPECT_FALSE(ShootBoard::mGameRunning);
}

TEST_F(ShootBoardTest, ARoundWithoutTapsEndsWithNothing) {
    board_->StartGame();
    // Covers the ten seconds of spawning and the drain after it. The end must be reported even
    // when nothing was hit, or the caller would wait for ever.
    Step(17.0f);
    ASSERT_TRUE(ended_);
    EXPECT_EQ(*ended_, 0);
}

// ---- Launch --------------------------------------------------------------------------------------

TEST_F(SpecialSlotsTest, TheLaunchOpensEachGameAndAnswersAtOnceWhenNothingCanOpen) {
    std::vector<int> finished;
    int begun = 0;
    // No frame is stepped before the check, so the answer has to come inside the call. The begin
    // callback isn't used here: begun is still only 1 after the card flip has been launched below.
    GameTools::MonoPolyMiniGame(MonoPolyGameType::Max, [&] { ++begun; }, [&](int s) { finished.push_back(s); });
    EXPECT_EQ(finished, std::vector<int>{0}) << "type 3 reports 0 at once";
    EXPECT_EQ(UIManager::Instance().openPanelCount(), 0u);
    GameTools::MonoPolyMiniGame(MonoPolyGameType::FlipBoard, [&] { ++begun; }, [&](int s) { finished.push_back(s); });
    Step(0.2f);
    auto* house = dynamic_cast<TreasureHouseWnd*>(UIManager::Instance().FindPanel(TreasureHouseWnd::kPanelName));
    ASSERT_TRUE(house);
    EXPECT_EQ(begun, 1) << "the card flip begins at once";
    EXPECT_EQ(finished.size(), 1u);
    // Without its templates nothing opens: the caller still hears 0.
    UIManager::Instance().ResetForTests();
    // The canvas is set again after the reset so that the emptied asset store is the reason why
    // nothing opens, and not a missing canvas.
    UIManager::Instance().SetRootCanvas(static_cast<engine::RectTransform*>(Canvas()));
    engine::AssetStore::Instance().ResetForTests();
    GameTools::MonoPolyMiniGame(MonoPolyGameType::CutFruits, {}, [&](int s) { finished.push_back(s); });
    Step(0.2f);
    EXPECT_EQ(finished, (std::vector<int>{0, 0}));
}

// ---- Card flip -----------------------------------------------------------------------------------

class TreasureTest : public SpecialSlotsTest {
protected:
    TreasureHouseWnd* OpenHouse() {
        auto* house = Open<TreasureHouseWnd>(TreasureHouseWnd::kPanelName);
        // An ASSERT can't be used in a function that returns a value, so a failure is recorded
        // here and null is returned for the caller to check.
        EXPECT_TRUE(house);
        if (!house) return nullptr;
        house->SetData(GameStateChange([this](int state, int score) { reports_.push_back({state, score}); }));
        Step(0.05f);
        return house;
    }
    // Taps the cards in order until the round is won; the number of taps.
    static int TapUntilWon(TreasureHouseWnd* house) {
        // The win is checked before each tap, so the count includes the winning tap and none after
        // it. It is also the index of the first card left untouched.
        int taps = 0;
        for (auto& box : house->mBoxes) {
            if (house->IsCompeleted) break;
            box->OnClickCard();
            ++taps;
        }
        return taps;
    }
    std::vector<std::pair<int, int>> reports_;
};

TEST_F(TreasureTest, ARoundEndsAfterThreeToSevenTapsOnTheFirstKindRevealedThreeTimes) {
    // The bounds follow from three kinds of card. The quickest win is three equal cards; the
    // slowest has two of each kind after six taps, so the seventh must complete one. The start
    // values lie outside that range and are replaced by the first round.
    int fewest = 99, most = 0;
    // Forty seeds have to turn up both extremes, since the test asks for a round of exactly three
    // taps and one of exactly seven.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        RandomU::Seed(seed);
        TreasureHouseWnd* house = OpenHouse();
        ASSERT_TRUE(house);
        ASSERT_GE(house->mBoxes.size(), 7u);
        const int taps = TapUntilWon(house);
        ASSERT_TRUE(house->IsCompeleted) << seed;
        int winners = 0, revealed = 0;
        for (const auto& [kind, count] : house->mRecord) {
            EXPECT_LE(count, 3) << seed;
            winners += count == 3;
            revealed += count;
        }
        EXPECT_EQ(winners, 1) << seed;
        // No tap before the win may be lost or counted twice.
        EXPECT_EQ(revealed, taps) << seed;
        fewest = std::min(fewest, taps);
        most = std::max(most, taps);
        // The window is removed and a few frames run, so that the next seed starts with a fresh
        // set of cards and an empty record.
        UIManager::Instance().RemovePanel(TreasureHouseWnd::kPanelName, {}, false);
        Step(0.05f);
    }
    EXPECT_EQ(fewest, 3);
    EXPECT_EQ(most, 7);
}

TEST_F(TreasureTest, TheResultOpensThreeSecondsAfterTheWinAndLaterTapsChangeNothing) {
    RandomU::Seed(3);
    TreasureHouseWnd* house = OpenHouse();
    ASSERT_TRUE(house);
    EXPECT_EQ(reports_, (std::vector<std::pair<int, int>>{{0, 0}}));
    const int taps = TapUntilWon(house);
    // A copy of the counts at the moment of the win, to compare with after the late taps.
    const auto record = house->mRecord;
    int winner = -1;
    for (const auto& [kind, count] : record)
        if (count == 3) winner = kind;
    ASSERT_GE(winner, 0);
    TreasureBox* spare = house->mBoxes[static_cast<size_t>(taps)].get();
    // Two kinds of late tap are tried: on a card that was never touched and on one that is already
    // open.
    spare->OnClickCard();
    house->mBoxes[0]->OnClickCard();
    EXPECT_EQ(house->mRecord, record);
    EXPECT_EQ(spare->mCardIndex, -1) << "a refused tap flips nothing";
    EXPECT_FALSE(spare->listening()) << "and still uses up the card";
    // The result is due 3 s after the win. It must still be closed at 2.9 s and open at 3.1 s.
    Step(2.9f);
    EXPECT_FALSE(IsOpen(MonopolyGameGetAwardUIPanel::kPanelName));
    Step(0.2f);
    auto* result = dynamic_cast<MonopolyGameGetAwardUIPanel*>(UIManager::Instance().FindPanel(MonopolyGameGetAwardUIPanel::kPanelName));
    ASSERT_TRUE(result);
    // On level 0 the three lines pay 10, 15 and 20, so a win of kind 1 is worth 10 + 5 × 1 = 15.
    const int value = GameTools::TreasureLineValue(0, winner);
    EXPECT_EQ(value, 10 + 5 * winner);
    EXPECT_EQ(result->willGetAward(), value);
    EXPECT_EQ(result->_getCoins->text(), "+" + std::to_string(value));
    Step(1.0f);
    result->PlayGetCoinAnim();
    Step(1.5f);
    // State 0 was reported when the game got its data. State 1 carries the points and comes only
    // after the coins have been collected, not when the result opens.
    EXPECT_EQ(reports_, (std::vector<std::pair<int, int>>{{0, 0}, {1, value}}));
    EXPECT_FALSE(IsOpen(TreasureHouseWnd::kPanelName));
}

TEST_F(TreasureTest, TwoRevealsOfOneLineLightTheirOwnSlots) {
    TreasureHouseWnd* house = OpenHouse();
    ASSERT_TRUE(house);
    TreasureLine* line = house->mLines[1].get();
    int overs = 0, notOvers = 0;
    // Takes the line's reports away from the house, so a full line is counted here and doesn't
    // open a result.
    line->mOnFinish = [&](bool over, int) { ++(over ? overs : notOvers); };
    line->Compeleted();
    Step(0.1f);
    // The second reveal comes while the first is still playing and its icon still grey. A slot
    // chosen by counting lit icons would be picked twice; each reveal has to claim its own slot
    // when it starts.
    line->Compeleted();
    auto icon = [&](int slot) { return line->ItemsTrans[static_cast<size_t>(slot)]->Find("Icon")->gameObject()->GetComponent<QVImage>(); };
    EXPECT_TRUE(icon(0)->Grey());
    Step(1.0f);
    EXPECT_FALSE(icon(0)->Grey()) << "lit 0.5 s after its boom";
    EXPECT_FALSE(icon(1)->Grey());
    EXPECT_TRUE(icon(2)->Grey());
    Step(1.0f);
    EXPECT_EQ(notOvers, 2);
    line->Compeleted();
    // The third reveal fills the line. It is reported as over after the closing animation, while
    // the first two were reported as not over.
    Step(3.2f);
    EXPECT_EQ(overs, 1) << "only the full line reports the end";
    EXPECT_FALSE(icon(2)->Grey());
    EXPECT_TRUE(line->full());
}

// ---- Event card ----------------------------------------------------------------------------------

TEST_F(SpecialSlotsTest, TheEventCardShowsEachTypesPictureTextAndAmount) {
    // Type 4 is the one case that shows the time node in place of the normal one. Type 9 isn't a
    // known type and falls back to the picture and text of type 1.
    struct Case {
        int type;
        const char* picture;
        int key;
        bool normal, dice;
    };
    const Case cases[] = {{1, "dice_card_img_03", 4060014, true, false}, {2, "dice_card_img_02", 4060015, true, false},
                          {3, "dice_card_img_01", 4060016, true, false}, {4, "dice_card_img_04", 4060017, false, false},
                          {5, "dice_card_img_05", 4060018, true, true},  {9, "dice_card_img_03", 4060014, true, false}};
    for (const Case& c : cases) {
        auto* card = Open<MonopolyCardUIPanel>(MonopolyCardUIPanel::kPanelName);
        ASSERT_TRUE(card);
        card->SetData(c.type, 35, false, {});
        const std::string label = "type " + std::to_string(c.type);
        ASSERT_TRUE(card->_topImage->sprite()) << label;
        EXPECT_EQ(card->_topImage->sprite()->name(), c.picture) << label;
        // Compares the text's key and not the words shown, so the check holds in any language.
        EXPECT_EQ(card->_tipText->gameObject()->GetComponent<LocalizationText>()->key(), std::to_string(c.key)) << label;
        EXPECT_EQ(card->_normalNode->activeSelf(), c.normal) << label;
        EXPECT_EQ(card->_timeNode->activeSelf(), !c.normal) << label;
        EXPECT_EQ(card->_diceIcon->activeSelf(), c.dice) << label;
        if (c.type != 4 && c.type <= 5) {
            EXPECT_EQ(card->countText->text(), "35") << label;
        }
        // No frame has run since SetData, so the card must still be invisible and ready for its
        // reveal.
        EXPECT_FLOAT_EQ(card->_showTarget->alpha(), 0.0f);
        UIManager::Instance().RemovePanel(MonopolyCardUIPanel::kPanelName, {}, false);
        Step(0.05f);
    }
}

TEST_F(SpecialSlotsTest, TheEventCardIgnoresTapsDuringItsRevealAndCallsBackOnce) {
    auto* card = Open<MonopolyCardUIPanel>(MonopolyCardUIPanel::kPanelName);
    ASSERT_TRUE(card);
    int called = 0;
    card->SetData(5, 3, false, [&] { ++called; });
    Step(0.1f);
    EXPECT_FALSE(card->_closeBtn->interactable());
    // At 0.1 s the reveal is still running, so the back key has to be ignored just like the
    // disabled button.
    card->OnKeyBack(1000);
    Step(0.2f);
    EXPECT_EQ(called, 0);
    Step(1.0f);
    ASSERT_TRUE(card->revealed());
    EXPECT_TRUE(card->_closeBtn->interactable());
    EXPECT_FLOAT_EQ(card->_showTarget->alpha(), 1.0f);
    // Three ways to close follow each other without a frame between them. Only the first may
    // count, or the board would continue its turn more than once.
    card->_closeBtn->Press();
    card->OnKeyBack(1000);
    card->ClosePanel();
    Step(0.5f);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(IsOpen(MonopolyCardUIPanel::kPanelName));
}

TEST_F(SpecialSlotsTest, InAutoModeTheEventCardClosesItselfHalfASecondAfterItsReveal) {
    auto* card = Open<MonopolyCardUIPanel>(MonopolyCardUIPanel::kPanelName);
    ASSERT_TRUE(card);
    int called = 0;
    card->SetData(1, 40, true, [&] { ++called; });
    // The reveal is over by now, so it is auto mode itself that refuses the tap and the back key.
    Step(0.9f);
    ASSERT_TRUE(card->revealed());
    card->_closeBtn->Press();
    card->OnKeyBack(1000);
    EXPECT_EQ(called, 0) << "neither a tap nor the back key closes it";
    Step(0.6f);
    EXPECT_EQ(called, 1);
    // Waits on after the card has closed itself, to catch a late second callback.
    Step(1.0f);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(IsOpen(MonopolyCardUIPanel::kPanelName));
}

// ---- Award panels --------------------------------------------------------------------------------

TEST_F(SpecialSlotsTest, ASingleCoinAwardPaysFirstAndTellsTheBarAndTasksWhenTheCoinsLand) {
    UserData& user = *GameDataManager::Instance().UserData;
    const int before = user.GetItemCount(ItemType::Gold);
    auto* award = Open<ChristmasSingleAwardUIPanel>(ChristmasSingleAwardUIPanel::kPanelName);
    ASSERT_TRUE(award);
    int closed = 0;
    award->CloseCallback = [&] { ++closed; };
    award->SetData(0, 300, 0);
    // The player has the coins before any animation runs. The flight is only for show, and leaving
    // early can't lose the award.
    EXPECT_EQ(user.GetItemCount(ItemType::Gold), before + 300) << "paid in SetData";
    EXPECT_EQ(coinTasks_.got, 0);
    EXPECT_EQ(award->_itemCountText->text(), "+300");
    Step(0.8f);
    // The second claim arrives while the coins are flying and must be ignored; otherwise the tasks
    // would count 600.
    award->Claim();
    award->Claim();
    EXPECT_TRUE(award->inAnim());
    Step(4.0f);
    EXPECT_EQ(coinTasks_.got, 300) << "counted once, when the coins landed";
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(IsOpen(ChristmasSingleAwardUIPanel::kPanelName));
}

TEST_F(SpecialSlotsTest, TheSingleAwardsMessageAddsALineOnTheLastTwoLevels) {
    const std::string tip = LocalizationManager::Instance().GetLocalizationString(4060026);
    for (int level : {0, 1, 2}) {
        auto* award = Open<ChristmasSingleAwardUIPanel>(ChristmasSingleAwardUIPanel::kPanelName);
        ASSERT_TRUE(award);
        award->SetData(1, 2, level);
        const std::string text = award->_contentText->text();
        EXPECT_EQ(text.find('\n') != std::string::npos, level >= 1) << level << ": " << text;
        // A search backwards from position 0 can match only at the very start, so this checks that
        // the message begins with the tip on each level.
        EXPECT_EQ(text.rfind(tip, 0), 0u);
        UIManager::Instance().RemovePanel(ChristmasSingleAwardUIPanel::kPanelName, {}, false);
        Step(0.05f);
    }
}

TEST_F(SpecialSlotsTest, AnItemAwardFliesOnTheBackKeyAndCountsNoCoins) {
    UserData& user = *GameDataManager::Instance().UserData;
    const int hints = user.GetItemCount(static_cast<ItemType>(1));
    auto* award = Open<ChristmasSingleAwardUIPanel>(ChristmasSingleAwardUIPanel::kPanelName);
    ASSERT_TRUE(award);
    int closed = 0;
    award->CloseCallback = [&] { ++closed; };
    award->SetData(1, 2, 0);
    EXPECT_EQ(user.GetItemCount(static_cast<ItemType>(1)), hints + 2);
    Step(0.8f);
    // The back key claims the award just as the button does, so the Claim after it comes too late
    // and the panel closes once.
    award->OnKeyBack(1000);
    award->Claim();
    Step(2.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(coinTasks_.got, 0);
}

TEST_F(SpecialSlotsTest, AMiniGameResultOfNothingClosesOnOneTap) {
    for (int amount : {0, 25}) {
        int closed = 0;
        auto* result = dynamic_cast<MonopolyGameGetAwardUIPanel*>(UIManager::Instance().ShowPanel(
            MonopolyGameGetAwardUIPanel::kPanelName, {}, false, {}, [&] { ++closed; }));
        ASSERT_TRUE(result);
        // The amount reaches this panel through an event and not through a setter, so the panel
        // has to be open before the event is fired.
        EventManager::Instance().FireValueEvent(EventName::MonopolyGameGetAward, amount);
        EXPECT_EQ(result->_getCoins->text(), "+" + std::to_string(amount));
        Step(0.3f);
        result->PlayGetCoinAnim();
        result->PlayGetCoinAnim();
        // With 0 there are no coins to fly, so the first tap closes the panel at once. With 25 the
        // close waits for the flight. In both cases the second tap changes nothing.
        EXPECT_EQ(closed, amount == 0 ? 1 : 0) << amount;
        Step(1.5f);
        EXPECT_EQ(closed, 1) << amount;
        Step(0.3f);
        EXPECT_FALSE(IsOpen(MonopolyGameGetAwardUIPanel::kPanelName));
    }
}

TEST_F(SpecialSlotsTest, AGameWhoseResultCannotOpenHandsBackItsScoreAndCloses) {
    RandomU::Seed(5);
    auto* house = Open<TreasureHouseWnd>(TreasureHouseWnd::kPanelName);
    ASSERT_TRUE(house);
    std::vector<std::pair<int, int>> reports;
    house->SetData(GameStateChange([&](int state, int score) { reports.push_back({state, score}); }));
    Step(0.05f);
    // The store is emptied after the house has opened, so the game itself works but its result
    // panel can't be created.
    engine::AssetStore::Instance().ResetForTests();
    house->OnLineAnimOver(true, 15);
    // The score must come back at once, without a frame, so that the caller isn't left waiting for
    // a panel that never appears.
    EXPECT_EQ(reports.back(), std::make_pair(1, 15));
    Step(1.0f);
    EXPECT_FALSE(IsOpen(TreasureHouseWnd::kPanelName));
}

// ---- Views nothing opens yet ---------------------------------------------------------------------

TEST_F(SpecialSlotsTest, TheViewsNothingOpensYetOpenByNameAndCloseWithTheirCallbacks) {
    for (const char* name : {MonopolyNewItem::kPanelName, MonopolyTipView::kPanelName, MonopolyLastChanceView::kPanelName,
                             MonopolyWaitStartView::kPanelName})
        EXPECT_TRUE(UIManager::Instance().ShowPanel(name, {}, false)) << name;
    Step(0.1f);
    int closes = 0, merges = 0;
    auto* last = dynamic_cast<MonopolyLastChanceView*>(UIManager::Instance().FindPanel(MonopolyLastChanceView::kPanelName));
    ASSERT_TRUE(last);
    last->CloseCallback = [&] { ++closes; };
    last->SetMergeCallback([&] { ++merges; });
    last->_mergeBtn->Press();
    // The panel is already closing because of the merge, so this press must not add the close
    // callback to the merge callback.
    last->_closeBtn->Press();
    Step(0.5f);
    EXPECT_EQ(merges, 1);
    EXPECT_EQ(closes, 0) << "merging closes without the close callback";
    EXPECT_FALSE(IsOpen(MonopolyLastChanceView::kPanelName));
    auto* tip = dynamic_cast<MonopolyTipView*>(UIManager::Instance().FindPanel(MonopolyTipView::kPanelName));
    ASSERT_TRUE(tip);
    tip->CloseCallback = [&] { ++closes; };
    // The tip view takes the ordinary way out: the back key closes it and does run the close
    // callback.
    tip->OnKeyBack(1000);
    Step(0.5f);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(IsOpen(MonopolyTipView::kPanelName));
}

TEST_F(SpecialSlotsTest, TheDecorationFlightsCurveStartsAtItsStartAndCrowdsTowardsItsEnd) {
    Bezier curve;
    // Quality sets the number of points on the path, so 10 gives ten points.
    curve.Quality = 10;
    curve.CalculatePath({{0, 0, 0}, {50, 100, 0}, {150, 100, 0}, {200, 0, 0}});
    const auto& path = curve.GetPath();
    ASSERT_EQ(path.size(), 10u);
    EXPECT_FLOAT_EQ(path[0].x, 0.0f);
    for (size_t i = 1; i < path.size(); ++i) EXPECT_GT(path[i].x, path[i - 1].x);
    // The last gap is compared with the first: points closer together make a flight that slows
    // down towards its goal.
    EXPECT_LT((path[9] - path[8]).magnitude(), (path[1] - path[0]).magnitude()) << "denser near the end";
    const auto points = MonopolyNewItem::FlightPoints({0, 0}, {400, -300});
    ASSERT_GE(points.size(), 2u);
    // Neighbouring points have to be at least one unit apart, so the flight never gets a step of
    // almost no length.
    for (size_t i = 0; i + 1 < points.size(); ++i) EXPECT_GE((points[i + 1] - points[i]).magnitude(), 1.0f) << i;
    Bezier empty;
    // No control points must give an empty path and not a failure.
    empty.CalculatePath({});
    EXPECT_TRUE(empty.GetPath().empty());
}

}  // namespace
}  // namespace tessavel::testing
