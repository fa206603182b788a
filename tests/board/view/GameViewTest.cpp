// The grid board view on fixture boards: the join test, the finishing merge, the debounced save
// with its flush, the finish-sound and frame-wave locks, the zoom limits, shadows, lift and place,
// and where the mask of a locked area sits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/core/LevelFlow.h"
#include "board/core/PieceStateComplete.h"
#include "board/support/BoardFixture.h"
#include "board/support/PieceStates.h"
#include "board/view/BoardViewEffects.h"
#include "board/view/GameView.h"
#include "board/view/GameViewTools.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "framework/DeviceClock.h"
#include "framework/EventName.h"
#include "framework/ui/UiServices.h"
#include "persistence/SaveRegistry.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

using testing::kNormal, testing::kComplete, testing::kInBox;

using Cells = std::set<std::pair<float, float>>;

// Collects the cells of the piece's whole group, the piece itself included: a piece joined to
// nothing gives a set of one. Plain pairs are used because they have the ordering a std::set
// needs.
Cells KeysOf(Piece* piece) {
    Cells keys;
    for (auto& [key, member] : piece->JointPieces()) keys.insert({key.x, key.y});
    return keys;
}

// Stands in for the sound service and keeps the requested keys in order, so tests can count sounds
// without playing them.
class RecordedSounds final : public IUiSounds {
public:
    // The flag is ignored; what the tests look at is which key was asked for and how often.
    void PlaySound(const std::string& key, bool) override { played.push_back(key); }
    int Count(const std::string& key) const { return int(std::count(played.begin(), played.end(), key)); }
    std::vector<std::string> played;
};

// A 3 x 3 board of 600 units: cells of 200 (cell (1, 1) at the centre), snap radius 200.
class GameViewTest : public testing::BoardFixture {
protected:
    // The wall clock reads nowMs_, which moves just when a test changes it. Stepping frames
    // advances play time and leaves this clock still, so a test can tell which of the two a lock
    // is measured by.
    void SetUp() override {
        BoardFixture::SetUp();
        engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
        UiServices::Instance().SetSounds(&sounds_);
        DeviceClock::Instance().SetForTests([this] { return nowMs_; }, {});
    }
    // The level is left while the fake clock and sounds are still in place. The clock is then put
    // back, because its function captures this fixture and must not outlive it.
    void TearDown() override {
        Leave();
        DeviceClock::Instance().SetForTests({}, {});
        UiServices::Instance().ResetForTests();
        BoardFixture::TearDown();
    }
    // Builds the board from a map of cell to piece description. A cell not named gets no record,
    // so a test can work with just the one or two pieces it needs.
    LevelGameData* Three(std::map<std::pair<int, int>, testing::PieceSpec> pieces) {
        auto record = NewRecord();
        for (auto& [cell, spec] : pieces)
            (*record->PieceDataMap)[Vector2(float(cell.first), float(cell.second))] = spec.Make();
        return Build(kThree, std::move(record));
    }
    // The position is in board units measured from the board's centre: cell (1, 1) has its home at
    // (0, 0) and cell (0, 0) at (-200, -200).
    static testing::PieceSpec At(Vector2 position, int state = kNormal, int direction = 0) {
        testing::PieceSpec d;
        d.state = state;
        d.position = position;
        d.direction = direction;
        return d;
    }
    // Fires the event a drop ends in but does not move the piece, so a test has to put the piece
    // in place beforehand.
    static void Drop(Piece* p, bool ignoreBorderOver = false, bool ignoreBlink = false) {
        PieceCollisionData e;
        e.Piece = p;
        e.IgnoreBorderOver = ignoreBorderOver;
        e.IgnoreBlink = ignoreBlink;
        EventManager::Instance().FireValueEvent(EventName::PieceCollisionDetection, e);
    }
    // Null until a level has been built. Fetch it again after each build, since a view from before
    // Leave belongs to the old level.
    GameView* gameView() const { return view ? view->gridView() : nullptr; }
    // Every frame piece of the 3 x 3 board locked home, the centre loose far from home.
    LevelGameData* FrameDone() {
        // Eight locked cells make the frame complete, which the frame wave needs. The loose centre
        // piece keeps the board as a whole unfinished.
        std::map<std::pair<int, int>, testing::PieceSpec> pieces;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                pieces[{x, y}] = (x == 1 && y == 1) ? At({500, 500}) : At({}, kComplete);
        return Three(pieces);
    }

    RecordedSounds sounds_;
    // Milliseconds, changed by hand in the test that sets the clock back.
    std::int64_t nowMs_ = 1'800'000'000'000;
};

// ---- Join test -----------------------------------------------------------------------------------

TEST_F(GameViewTest, TheJoinTestLinksOnlyANeighbourThatFits) {
    // The centre piece (1, 1) lies off home in cell (0, 2)'s place; its upper neighbour (1, 2) is put
    // where it would fit above it, moved by (dx, dy).
    const Vector2 p0{-190, 190};
    // dx and dy are the neighbour's distance from a perfect fit. A link is allowed up to and
    // including 200: (0, 200) joins and (0, 200.5) does not. The diagonal (141, -141) is about
    // 199.4 long and joins, so the distance is measured as a length and not as a sum of the axes.
    struct Case {
        const char* what;
        float dx, dy;
        int pDirection, nDirection, nState;
        bool linkedBefore;
        bool joins;
    } cases[] = {
        {"in place", 0, 0, 0, 0, kNormal, false, true},
        {"exactly at the radius", 0, 200, 0, 0, kNormal, false, true},
        {"just beyond the radius", 0, 200.5f, 0, 0, kNormal, false, false},
        {"diagonal within", 141, -141, 0, 0, kNormal, false, true},
        {"the dropped piece turned", 0, 0, 90, 90, kNormal, false, false},
        {"the neighbour turned differently", 0, 0, 0, 90, kNormal, false, false},
        {"the neighbour in the tray", 0, 0, 0, 0, kInBox, false, false},
        {"the side already linked", 0, 0, 0, 0, kNormal, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The third piece, (2, 2), is there to occupy the upper side in the case where that side
        // is already linked.
        ASSERT_TRUE(Three({{{1, 1}, At(p0, kNormal, c.pDirection)},
                           {{1, 2}, At({p0.x + c.dx, p0.y + 200 + c.dy}, kNormal, c.nDirection)},
                           {{2, 2}, At({400, 400})}}));
        Piece* p = PieceAt({1, 1});
        Piece* n = PieceAt({1, 2});
        ASSERT_TRUE(p && n);
        // The builder keeps tray records off the board: the board piece is marked as back in the tray.
        if (c.nState == kInBox) n->LevelData->PieceState = kInBox;
        // The positions are set again after the build, so the offsets in the table hold exactly,
        // whatever loading did to them.
        p->transform()->SetLocalPosition({p0.x, p0.y, 0});
        n->transform()->SetLocalPosition({p0.x + c.dx, p0.y + 200 + c.dy, 0});
        // Just the table entry is filled and not the joint flag. That is why IsUpJoint is still
        // expected to be false after the drop.
        if (c.linkedBefore) p->CorrelationPieceTable()[kJointUp] = PieceAt({2, 2});
        Drop(p);
        // A join has to appear at both ends: in each piece's link table, in each record's flag and
        // in the shared group. Checking one side would miss a link made halfway.
        EXPECT_EQ(p->CorrelationPieceTable()[kJointUp].get() == n, c.joins);
        EXPECT_EQ(n->CorrelationPieceTable()[kJointDown].get() == p, c.joins);
        EXPECT_EQ(p->LevelData->IsUpJoint, c.joins);
        EXPECT_EQ(n->LevelData->IsDownJoint, c.joins);
        EXPECT_EQ(p->group() == n->group(), c.joins);
        // A turned drop is not tested and leaves no save waiting; every other drop restarts it.
        EXPECT_EQ(gameView()->HasPendingSave(), c.pDirection == 0);
        Leave();
    }
}

// With one piece on the board nothing can join, so the outcome depends on the piece's own place. A
// frame piece may finish at home, while an inner one is refused as long as the frame is open,
// unless the drop waives that rule.
TEST_F(GameViewTest, ADropThatJoinsNothingBlinksOnlyWhenItFinishesUnderTheBorderRule) {
    struct Case {
        const char* what;
        std::pair<int, int> cell;
        bool home;
        bool ignoreBorderOver;
        bool blinks;
    } cases[] = {
        {"loose away from home", {0, 0}, false, false, false},
        {"a frame piece home", {0, 0}, true, false, true},
        {"an inner piece home, refused by the border rule", {1, 1}, true, false, false},
        {"an inner piece home, the border rule waived", {1, 1}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 cell(float(c.cell.first), float(c.cell.second));
        ASSERT_TRUE(Three({{c.cell, At({})}}));
        Piece* p = PieceAt(cell);
        const Vector2 home = p->Pos2LocalPosition(cell);
        // Away means 400 off on both axes, about 566 units, well outside the snap radius of 200.
        const Vector2 at = c.home ? home : Vector2(home.x + 400, home.y + 400);
        p->transform()->SetLocalPosition({at.x, at.y, 0});
        CurrentLevelGameData()->CurrPiecePos = cell;
        Drop(p, c.ignoreBorderOver);
        // canShowBlink is false while a blink runs, so the flag serves as the sign that one has
        // started.
        EXPECT_EQ(!gameView()->canShowBlink(), c.blinks);
        // The save is expected in every case, as it does not depend on whether the piece finished.
        EXPECT_TRUE(gameView()->HasPendingSave());
        // The blink ends and lets the next one through.
        frames_.StepSeconds(0.5f);
        EXPECT_TRUE(gameView()->canShowBlink());
        Leave();
    }
}

// The flag behind canShowBlink is shared by the whole view, so a blink on one piece also holds
// back one on another.
TEST_F(GameViewTest, OneBlinkAtATimeAndNoneWhenAskedWithout) {
    ASSERT_TRUE(Three({{{0, 0}, At({})}, {{2, 0}, At({})}}));
    Piece* a = PieceAt({0, 0});
    Piece* b = PieceAt({2, 0});
    for (Piece* p : {a, b}) {
        const Vector2 home = p->Pos2LocalPosition(p->Key());
        p->transform()->SetLocalPosition({home.x, home.y, 0});
    }
    CurrentLevelGameData()->CurrPiecePos = a->Key();
    // Piece a lies at home and could blink, but the drop asks for none. The flag must stay free,
    // and the following plain drop of the same piece then takes it.
    Drop(a, false, /*ignoreBlink=*/true);
    EXPECT_TRUE(gameView()->canShowBlink());
    Drop(a);
    EXPECT_FALSE(gameView()->canShowBlink());
    // A second finished drop while the first blink runs starts none; the flag clears once.
    Drop(b);
    // With both drops behind it the flag has to be free again, so the refused second blink must
    // not leave it taken.
    frames_.StepSeconds(0.5f);
    EXPECT_TRUE(gameView()->canShowBlink());
}

// Both loose pieces are 30 to the right of home, so they still stand one cell apart, and (1, 0) is
// 30 off its fit under the locked (1, 1). That is within 200, so the drop links the two groups,
// and the lock spreads to every member.
TEST_F(GameViewTest, ALoosePieceJoiningAFinishedPieceFinishesTheWholeNewGroup) {
    // (1, 1) locked home; (1, 0) loose just below it, 30 off, already joined to (0, 0).
    testing::PieceSpec loose = At({30, -200});
    // A join is described at both ends, left on one piece and right on the other.
    loose.left = true;
    testing::PieceSpec partner = At({-170, -200});
    partner.right = true;
    ASSERT_TRUE(Three({{{1, 0}, loose}, {{0, 0}, partner}, {{1, 1}, At({}, kComplete)}}));
    Piece* p = PieceAt({1, 0});
    // Makes sure the two really start as one group; otherwise the test could pass without the
    // spread to the partner having been tried.
    ASSERT_EQ(KeysOf(p), (Cells{{0, 0}, {1, 0}}));
    Drop(p);
    const Cells all{{0, 0}, {1, 0}, {1, 1}};
    for (auto cell : all) {
        Piece* m = PieceAt({cell.first, cell.second});
        EXPECT_EQ(KeysOf(m), all);
        EXPECT_EQ(m->LevelData->PieceState, kComplete);
        // The record and the state machine hold the state separately, and both must change. (0, 0)
        // is the telling member, since it was neither dropped nor linked directly to the locked
        // piece.
        EXPECT_TRUE(dynamic_cast<PieceStateComplete*>(m->StateMachine->CurState.get()));
    }
}

TEST_F(GameViewTest, MergingTwoLooseGroupsFinishesNothing) {
    ASSERT_TRUE(Three({{{0, 0}, At({-300, 300})}, {{2, 2}, At({300, -300})}}));
    // Called directly on two pieces that are not even neighbours: the merge does not test whether
    // they fit, which is the task of the join test that runs on a drop. With no locked member on
    // either side, nothing is finished.
    GameView::AddNewJoinPiece(PieceAt({0, 0}), PieceAt({2, 2}));
    EXPECT_EQ(KeysOf(PieceAt({2, 2})), (Cells{{0, 0}, {2, 2}}));
    EXPECT_EQ(PieceAt({0, 0})->LevelData->PieceState, kNormal);
    EXPECT_EQ(PieceAt({2, 2})->LevelData->PieceState, kNormal);
}

// A second link between two pieces already of one group merges nothing; a locked member still
// locks the rest, as when the groups were apart.
struct SameGroupCase {
    const char* name;
    // The two states may differ at the start, which is what lets a case begin with a lock that has
    // not yet spread.
    int left, right;  // the states of (0, 0) and (1, 0), joined
    int want;         // both afterwards
};

TEST_F(GameViewTest, ASecondLinkInsideOneGroupKeepsItAndSpreadsItsLock) {
    const SameGroupCase cases[] = {
        {"both loose", kNormal, kNormal, kNormal},
        {"the first locked", kComplete, kNormal, kComplete},
        {"the second locked", kNormal, kComplete, kComplete},
    };
    for (const SameGroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::PieceSpec left = At({-100, -100}, c.left), right = At({0, -100}, c.right);
        left.right = true;
        right.left = true;
        ASSERT_TRUE(Three({{{0, 0}, left}, {{1, 0}, right}, {{2, 2}, At({300, 300})}}));
        Piece* a = PieceAt({0, 0});
        Piece* b = PieceAt({1, 0});
        // The pieces must share a group before the call, or this would test an ordinary merge.
        ASSERT_EQ(a->group(), b->group());
        // Called in both orders, so the result may depend neither on which piece comes first nor
        // on the call being repeated.
        GameView::AddNewJoinPiece(a, b);
        GameView::AddNewJoinPiece(b, a);
        for (Piece* p : {a, b}) {
            EXPECT_EQ(KeysOf(p), (Cells{{0, 0}, {1, 0}}));
            EXPECT_EQ(p->LevelData->PieceState, c.want);
        }
        // The third piece belongs to another group, so neither the membership nor the lock may
        // reach it.
        EXPECT_EQ(KeysOf(PieceAt({2, 2})), (Cells{{2, 2}}));
        EXPECT_EQ(PieceAt({2, 2})->LevelData->PieceState, kNormal);
        Leave();
        frames_.Step();
    }
}

// ---- Debounced save ------------------------------------------------------------------------------

TEST_F(GameViewTest, TenDropsOneSecondApartSaveOnceTwoSecondsAfterTheLast) {
    ASSERT_TRUE(Three({{{0, 0}, At({-100, 100})}}));
    Piece* loose = PieceAt({0, 0});
    // Every drop restarts the two second wait. With a second between drops it does not run out
    // inside the loop, although ten seconds pass in all.
    for (int i = 0; i < 10; ++i) {
        Drop(loose);
        frames_.StepSeconds(1.0f);
        EXPECT_EQ(gameView()->savesMade(), 0) << "drop " << i;
    }
    // The loop ended one second after the last drop, so this brings the wait to 2.1 seconds, just
    // past its end.
    frames_.StepSeconds(1.1f);
    EXPECT_EQ(gameView()->savesMade(), 1);
    // Three quiet seconds more would show a timer that repeats or one left over from an earlier
    // drop.
    frames_.StepSeconds(3.0f);
    EXPECT_EQ(gameView()->savesMade(), 1);
}

TEST_F(GameViewTest, NoSaveAfterTheWin) {
    ASSERT_TRUE(Three({{{0, 0}, At({-100, 100})}}));
    Drop(PieceAt({0, 0}));
    // Set after the drop, when the wait is already running. The win must therefore be looked at
    // when the save falls due and not just when it is asked for.
    gameView()->IsWin = true;
    frames_.StepSeconds(2.5f);
    EXPECT_EQ(gameView()->savesMade(), 0);
    // Nor when the app pauses after the win.
    Drop(PieceAt({0, 0}));
    // The flush takes another road to the save than the timer does, and it has to respect the win
    // as well.
    SaveRegistry::Instance().FlushPendingSaves();
    EXPECT_EQ(gameView()->savesMade(), 0);
}

// Each case ends the wait early in a different way. The save must be written at that moment, since
// no further frame may come after a pause or on the way out of a level.
TEST_F(GameViewTest, APendingSaveIsWrittenWhenTheAppPausesQuitsOrTheLevelIsLeft) {
    struct Case {
        const char* what;
        std::function<void(GameView*)> leave;
    } cases[] = {
        {"pause",
         [](GameView*) {
             // Paused and resumed at once, so the frames stepped afterwards run as usual.
             engine::Application::Instance().SetPaused(true);
             engine::Application::Instance().SetPaused(false);
         }},
        {"every pending save flushed", [](GameView*) { SaveRegistry::Instance().FlushPendingSaves(); }},
        {"level leaving",
         [](GameView*) {
             EventManager::Instance().FireObjectEvent(GameTools::kLevelLeavingEvent, EventObject());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Three({{{0, 0}, At({-100, 100})}}));
        Drop(PieceAt({0, 0}));
        // Halfway through the two second wait, so a save counted after the next step comes from
        // that step and not from the timer.
        frames_.StepSeconds(1.0f);
        ASSERT_EQ(gameView()->savesMade(), 0);
        c.leave(gameView());
        // Checked without stepping a frame, which proves that the write happens inside the call.
        EXPECT_EQ(gameView()->savesMade(), 1);
        EXPECT_FALSE(gameView()->HasPendingSave());
        // The timer it replaced does not save again.
        frames_.StepSeconds(2.5f);
        EXPECT_EQ(gameView()->savesMade(), 1);
        Leave();
    }
}

// ---- Finish sound and frame wave -----------------------------------------------------------------

TEST_F(GameViewTest, TheFinishSoundPlaysAtMostOnceInTwoSeconds) {
    ASSERT_TRUE(Three({{{0, 0}, At({})}}));
    GameView* v = gameView();
    v->CheckPlayBorderCompleteSound();
    frames_.StepSeconds(1.0f);
    EventManager::Instance().FireObjectEvent(EventName::ShowCompleteAnim, EventObject());
    EXPECT_EQ(sounds_.Count(GameView::kFinishSound), 1);
    frames_.StepSeconds(1.1f);
    v->CheckPlayBorderCompleteSound();
    EXPECT_EQ(sounds_.Count(GameView::kFinishSound), 2);
}

TEST_F(GameViewTest, AFrameWaveWithinFiveSecondsOfTheLastStartsNone) {
    ASSERT_TRUE(FrameDone());
    GameView* v = gameView();
    // Lets the effects of loading pass. The counts are then taken as a starting point, so the
    // checks below look at differences.
    frames_.StepSeconds(1.0f);
    const int before = v->borderWavesStarted();
    const int soundsBefore = sounds_.Count(GameView::kFinishSound);
    BorderAnimData d{{0, 0}, true};
    EventManager::Instance().FireValueEvent(EventName::PlayBoderAnim, d);
    // The wave starts half a second after its event, so 2.5 seconds leaves room for the start and
    // the sound.
    frames_.StepSeconds(2.5f);
    EXPECT_EQ(v->borderWavesStarted(), before + 1);
    EXPECT_EQ(sounds_.Count(GameView::kFinishSound), soundsBefore + 1);
    // 3 s after the first wave began (its 0.5 s wait and 2.5 s): the sound may play again, the
    // wave may not start.
    frames_.StepSeconds(0.5f);
    EventManager::Instance().FireValueEvent(EventName::PlayBoderAnim, d);
    frames_.StepSeconds(1.0f);
    EXPECT_EQ(v->borderWavesStarted(), before + 1);
    EXPECT_EQ(sounds_.Count(GameView::kFinishSound), soundsBefore + 2);
    // Past 5 s it starts again.
    frames_.StepSeconds(1.5f);
    // This event comes 5.5 seconds after the first, so both waves having the same wait, their
    // starts are 5.5 seconds apart and clear the limit. The refused attempt lies just 2.5 seconds
    // back, which shows that a refusal does not restart the five seconds.
    EventManager::Instance().FireValueEvent(EventName::PlayBoderAnim, d);
    frames_.StepSeconds(1.0f);
    EXPECT_EQ(v->borderWavesStarted(), before + 2);
}

// The limit between waves has to follow play time. Measured by the wall clock, the time since the
// last wave would come out at about minus one hour, and the wave would be held off until the clock
// had caught up.
TEST_F(GameViewTest, AWallClockSetBackDoesNotHoldTheNextFrameWaveOff) {
    ASSERT_TRUE(FrameDone());
    GameView* v = gameView();
    const int before = v->borderWavesStarted();
    BorderAnimData d{{0, 0}, false};
    EventManager::Instance().FireValueEvent(EventName::PlayBoderAnim, d);
    frames_.StepSeconds(1.0f);
    ASSERT_EQ(v->borderWavesStarted(), before + 1);
    // The device clock falls back an hour; six seconds of play later the wave runs again.
    nowMs_ -= 3'600'000;
    frames_.StepSeconds(6.0f);
    EventManager::Instance().FireValueEvent(EventName::PlayBoderAnim, d);
    frames_.StepSeconds(1.0f);
    EXPECT_EQ(v->borderWavesStarted(), before + 2);
}

// Cell (1, 0) is on the edge and still loose, and the other edge cells have no locked piece. The
// request must be dropped whole, the sound along with the wave.
TEST_F(GameViewTest, NoFrameWaveWhileTheFrameIsUnfinished) {
    ASSERT_TRUE(Three({{{0, 0}, At({}, kComplete)}, {{1, 0}, At({300, 300})}}));
    BorderAnimData d{{0, 0}, true};
    EventManager::Instance().FireValueEvent(EventName::PlayBoderAnim, d);
    frames_.StepSeconds(2.0f);
    EXPECT_EQ(gameView()->borderWavesStarted(), 0);
    EXPECT_EQ(sounds_.Count(GameView::kFinishSound), 0);
}

// ---- Win effects ---------------------------------------------------------------------------------

TEST_F(GameViewTest, TheCentreFadeTweensTheOverlayAndSweepsTheLight) {
    ASSERT_TRUE(Three({{{0, 0}, At({})}}));
    GameView* v = gameView();
    // The overlay starts hidden; asserting that first makes the check after the event meaningful.
    ASSERT_FALSE(v->front()->gameObject()->activeSelf());
    EventManager::Instance().FireObjectEvent(EventName::ShowCompleteFade, EventObject());
    EXPECT_TRUE(v->front()->gameObject()->activeSelf());
    EXPECT_EQ(v->front()->material().effect, engine::MaterialEffect::Fade);
    frames_.StepSeconds(1.0f);
    // The material is sampled while the fade is under way. The bounds are wide because the exact
    // value depends on the easing and the frame steps; what matters is that it has left 0 and not
    // reached 5.
    const float half = v->front()->material().GetFloat("_FadeRate");
    EXPECT_GT(half, 0.5f);
    EXPECT_LT(half, 4.5f);
    // Two values describe one fade: _FadeRate runs to 5 and amount to 1, so amount is the rate
    // divided by 5 at any moment.
    EXPECT_NEAR(v->front()->material().amount, half / 5, 1e-4);
    EXPECT_TRUE(v->lightSweep()->gameObject()->activeSelf());
    EXPECT_EQ(sounds_.Count(GameView::kCameraSound), 1);
    // After 2.2 seconds the fade is over and must rest exactly on its end values.
    frames_.StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(v->front()->material().GetFloat("_FadeRate"), 5.0f);
    EXPECT_FLOAT_EQ(v->front()->material().amount, 1.0f);
}

// ---- Loading -------------------------------------------------------------------------------------

TEST_F(GameViewTest, LoadingPublishesTheLayersAndSizesAndOpensZoomedOut) {
    LevelGameData* level = Three({{{0, 0}, At({})}});
    ASSERT_TRUE(level);
    GameView* v = gameView();
    // The level carries references to the view's layers and zoom, so code that holds just the
    // level can reach them. They have to be the view's own objects, not others of the same kind.
    EXPECT_EQ(level->ScaleRoot.get(), v->boardLayer());
    EXPECT_EQ(level->LayerUp.get(), v->upperLayer());
    EXPECT_EQ(level->TouchZoom.get(), v->touchZoom());
    // Zooming acts on the parent of the board layer, so what lies beside that layer under the same
    // parent is scaled with it.
    EXPECT_EQ(v->touchZoom()->target.get(), v->boardLayer()->parent());
    EXPECT_EQ(level->PictureSize, Vector2(600, 600));
    // The 600 board divided by its three cells a side.
    EXPECT_EQ(level->PieceSize, Vector2(200, 200));
    // One place before the board layer in sibling order, so the outline is drawn beneath the
    // pieces.
    EXPECT_EQ(v->outline()->GetSiblingIndex(), v->boardLayer()->GetSiblingIndex() - 1);
    EXPECT_FALSE(v->areaMask()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(v->touchZoom()->CurrScale(), v->touchZoom()->MinScale);
    // Index 1 holds the entry for 90, so the order of the table matters as well as its contents.
    ASSERT_EQ(v->collisionOffsetTable().size(), 4u);
    EXPECT_EQ(v->collisionOffsetTable()[1], (std::pair<int, Vector2>{90, {-1.5f, -0.5f}}));
}

TEST_F(GameViewTest, TheZoomLimitsFollowTheDifficultyRowAndTheViewWidth) {
    // The view is 600 wide: W / 1080 = 0.556; P is the larger side of the canvas it lies in.
    struct Case {
        const char* what;
        int id;
        float dMin, dMax;
        float minScale;
        bool maxFromCanvas;
    } cases[] = {
        {"small board: the larger minimum", 1, 0.4f, 8, 0.5556f, false},
        {"large board: the smaller minimum", 5, 0.8f, 8, 0.5556f, false},
        {"small board: the row's minimum when larger", 0, 0.9f, 8, 0.9f, false},
        {"large board: the row's minimum when smaller", 3, 0.3f, 8, 0.3f, false},
        {"the canvas above the row's maximum", 1, 0.4f, 0.5f, 0.5556f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGameData* level = Three({{{0, 0}, At({})}});
        ASSERT_TRUE(level);
        // The row is changed after the level was built, so LoadGameView is run again below to work
        // the limits out anew.
        level->LevelDifficultyData.ID = c.id;
        level->LevelDifficultyData.MinScale = c.dMin;
        level->LevelDifficultyData.MaxScale = c.dMax;
        gameView()->LoadGameView();
        const engine::RectTransform* band = BoardBandOf(dynamic_cast<const engine::RectTransform*>(gameView()->transform()));
        ASSERT_TRUE(band);
        const float p = std::max(band->rect().width, band->rect().height) / 1080.0f;
        // Keeps the table honest: with the canvas share below 8, the row's maximum of 8 is what
        // must win in the first four cases.
        ASSERT_LT(p, 8.0f);
        EXPECT_NEAR(gameView()->touchZoom()->MinScale, c.minScale, 1e-3);
        EXPECT_NEAR(gameView()->touchZoom()->MaxScale, c.maxFromCanvas ? p : c.dMax, 1e-3);
        EXPECT_NEAR(gameView()->touchZoom()->CurrScale(), c.minScale, 1e-3);
        Leave();
    }
    // A row without limits would collapse the board: it stays at 1.
    LevelGameData* level = Three({{{0, 0}, At({})}});
    ASSERT_TRUE(level);
    // Both limits at zero stand for a row without any, and the scale falls back to 1 for the
    // minimum and for the opening zoom.
    level->LevelDifficultyData.MinScale = level->LevelDifficultyData.MaxScale = 0;
    gameView()->LoadGameView();
    EXPECT_FLOAT_EQ(gameView()->touchZoom()->MinScale, 1);
    EXPECT_FLOAT_EQ(gameView()->touchZoom()->CurrScale(), 1);
}

// The band's height decides for tiles and rings: 300 / 600 = 0.5, even though the row asks for 1.
// The list board keeps the 0.5556 that comes from its width, so it is taller than the band.
TEST_F(GameViewTest, ATileOrRingBoardShowsWholeInItsBandAtItsLowerLimit) {
    // The 600 board in a band 300 high: a tile or ring board's lower limit shrinks it into the
    // band (with or without a zoom row); a list board keeps its row's limit and pans instead.
    struct Case {
        const char* what;
        ActivityLevelType type;
        float dMin, dMax;
        float minScale;
    } cases[] = {
        {"tiles", ActivityLevelType::Tukuai, 1, 8, 0.5f},
        {"rings", ActivityLevelType::Ring, 1, 8, 0.5f},
        {"rings without zoom limits", ActivityLevelType::CompAllLevelGamePlayRing, 0, 0, 0.5f},
        {"a list board", ActivityLevelType::Normal, 0.9f, 8, 0.5556f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelGameData* level = Three({{{0, 0}, At({})}});
        ASSERT_TRUE(level);
        auto* band = const_cast<engine::RectTransform*>(
            BoardBandOf(dynamic_cast<const engine::RectTransform*>(gameView()->transform())));
        ASSERT_TRUE(band);
        // With both anchors at one point the size delta is the size itself. On stretched anchors
        // it would be added to the parent's size, and the band would not be 300 high.
        band->SetAnchorMin({0.5f, 0.5f});
        band->SetAnchorMax({0.5f, 0.5f});
        band->SetSizeDelta({1080, 300});
        level->ActivityLevelType = c.type;
        level->LevelDifficultyData.MinScale = c.dMin;
        level->LevelDifficultyData.MaxScale = c.dMax;
        gameView()->LoadGameView();
        EXPECT_NEAR(gameView()->touchZoom()->MinScale, c.minScale, 1e-3);
        EXPECT_NEAR(gameView()->touchZoom()->CurrScale(), c.minScale, 1e-3);
        // The type goes back to the one the board was built with before the level is left, so that
        // leaving does not treat the fixture's grid as tiles or rings.
        level->ActivityLevelType = ActivityLevelType::Normal;
        Leave();
    }
}

// ---- Shadows, lift and place ---------------------------------------------------------------------

TEST_F(GameViewTest, ALiftedGroupGoesUpWithItsShadowsAndComesBackDown) {
    testing::PieceSpec a = At({-100, 100});
    a.right = true;
    testing::PieceSpec b = At({100, 100});
    b.left = true;
    ASSERT_TRUE(Three({{{0, 0}, a}, {{1, 0}, b}}));
    GameView* v = gameView();
    Piece* p = PieceAt({0, 0});
    // The partner's position is taken and not that of the piece named in the event, since the
    // partner is the one that might be left behind or shifted.
    const Vector3 world = PieceAt({1, 0})->transform()->position();
    EventManager::Instance().FireObjectEvent(EventName::PickUpGameView, EventObject(engine::Ref<Piece>(p)));
    for (Piece* m : {p, PieceAt({1, 0})}) EXPECT_EQ(m->transform()->parent(), v->upperLayer());
    EXPECT_NEAR((PieceAt({1, 0})->transform()->position() - world).magnitude(), 0, 1e-3);
    EventManager::Instance().FireObjectEvent(EventName::ShowAllShadow, EventObject(engine::Ref<Piece>(p)));
    // One shadow for each member of the group.
    EXPECT_EQ(v->shownShadows().size(), 2u);
    EventManager::Instance().FireObjectEvent(EventName::PlaceGameView, EventObject(engine::Ref<Piece>(p)));
    for (Piece* m : {p, PieceAt({1, 0})}) EXPECT_EQ(m->transform()->parent(), v->boardLayer());
    // Placing the group takes its shadows away without a separate HideShadow event.
    EXPECT_TRUE(v->shownShadows().empty());
    // The pool hands the same two out again.
    EventManager::Instance().FireObjectEvent(EventName::ShowAllShadow, EventObject(engine::Ref<Piece>(p)));
    // Still two made after the second showing, so the shadows were reused and not created again.
    EXPECT_EQ(v->shadowsMade(), 2);
    EventManager::Instance().FireObjectEvent(EventName::HideShadow, EventObject());
    EXPECT_TRUE(v->shownShadows().empty());
}

// A zoomed board is clipped to the band it lies in, so it never draws over the bars above and
// below; the drag layer lies outside the clip (a group carried over the tray stays whole) and
// follows the zoomed and panned content, so a lifted group keeps its place and size.
TEST_F(GameViewTest, TheBoardIsClippedToItsBandAndALiftedGroupIsNot) {
    ASSERT_TRUE(Three({{{0, 0}, At({100, 100})}}));
    GameView* v = gameView();
    // Walks from the node up through its ancestors, the node itself included, since a mask on any
    // of them would clip it.
    auto clippedBy = [](const engine::Transform* t) {
        for (; t; t = t->parent())
            if (t->gameObject()->GetComponent<engine::RectMask2D>()) return true;
        return false;
    };
    EXPECT_TRUE(clippedBy(v->boardLayer()));
    EXPECT_FALSE(clippedBy(v->upperLayer()));
    // A scale and a shift away from the defaults, so that a drag layer that ignored either would
    // put the group in the wrong place.
    v->touchZoom()->SetScale(2.0f);
    v->touchZoom()->target->SetLocalPosition({50, -30, 0});
    // Gives the drag layer a frame in which to follow the content.
    frames_.Step();
    Piece* p = PieceAt({0, 0});
    const Vector3 world = p->transform()->position();
    const Vector3 scale = p->transform()->lossyScale();
    // Zoomed further within the frame the group is lifted in: the lift still finds the layer on it.
    v->touchZoom()->SetScale(2.5f);
    const Vector3 worldNow = p->transform()->position();
    const Vector3 scaleNow = p->transform()->lossyScale();
    // Proves that the extra zoom really moved the piece; otherwise the comparison after the lift
    // could pass with a layer that lags behind.
    EXPECT_GT((worldNow - world).magnitude(), 1.0f);
    EventManager::Instance().FireObjectEvent(EventName::PickUpGameView, EventObject(engine::Ref<Piece>(p)));
    ASSERT_EQ(p->transform()->parent(), v->upperLayer());
    EXPECT_NEAR((p->transform()->position() - worldNow).magnitude(), 0, 1e-2);
    EXPECT_NEAR(p->transform()->lossyScale().x, scaleNow.x, 1e-4);
    // The piece must be 2.5 / 2 = 1.25 times the size it had before the second zoom.
    EXPECT_NEAR(scaleNow.x, 2.5f * scale.x / 2.0f, 1e-4);
    EventManager::Instance().FireObjectEvent(EventName::PlaceGameView, EventObject(engine::Ref<Piece>(p)));
    EXPECT_EQ(p->transform()->parent(), v->boardLayer());
    // Putting the piece back changes its parent once more, and again it may not shift on screen.
    EXPECT_NEAR((p->transform()->position() - worldNow).magnitude(), 0, 1e-2);
}

// A pan's drop of what is lifted: BoardViewKindsTest, for both kinds.

TEST_F(GameViewTest, TheTablePieceFallsBackToTheBlockTableOnBlockLevelsOnly) {
    LevelGameData* level = Three({{{0, 0}, At({})}});
    ASSERT_TRUE(level);
    EXPECT_EQ(GameTools::GetTablePiece({0, 0}, *level), PieceAt({0, 0}));
    // A cell without a piece gives null, so callers have to check the result.
    EXPECT_EQ(GameTools::GetTablePiece({2, 2}, *level), nullptr);
    Piece* moved = PieceAt({0, 0});
    // The piece is moved from the ordinary table to the block table, so which table answers
    // depends on the level type alone.
    level->PieceTable->erase(Vector2(0, 0));
    if (!level->BlockPieceTable)
        level->BlockPieceTable = OrderedMapCache::GetFreeMap<Vector2, engine::Ref<Piece>>(8);
    (*level->BlockPieceTable)[Vector2(0, 0)] = moved;
    EXPECT_EQ(GameTools::GetTablePiece({0, 0}, *level), nullptr);
    level->ActivityLevelType = ActivityLevelType::Block;
    EXPECT_EQ(GameTools::GetTablePiece({0, 0}, *level), moved);
    (*level->PieceTable)[Vector2(0, 0)] = moved;
    // The piece and the type are put back before teardown, which then finds the level as it was
    // built.
    level->ActivityLevelType = ActivityLevelType::Normal;
}

// ---- Area mask -----------------------------------------------------------------------------------

TEST(AreaMaskPlacementTest, EachAreaHasItsPivotAndOffset) {
    struct Case {
        int id, area;
        bool pad, longScreen;
        Vector2 pivot, offset;
    } cases[] = {
        {5, 8, false, false, {0.5f, 0}, {9, 28}}, {2, 3, false, false, {0.5f, 0.5f}, {0, 0}},
        {2, 1, false, false, {0, 0.5f}, {28, 0}}, {3, 2, true, false, {1, 1}, {28, -28}},
        {3, 2, false, true, {1, 1}, {-28, -28}},  {3, 2, false, false, {1, 1}, {-6, -28}},
        {3, 3, false, true, {0, 0}, {28, -28}},   {4, 2, false, true, {0.5f, 1}, {15, -28.5f}},
        {4, 5, true, true, {0.5f, 0}, {13, 28}},  {5, 5, false, false, {0.5f, 0.5f}, {8.5f, -17.5f}},
        {6, 4, false, false, {1, 0}, {-28, 28}},  {7, 1, false, false, {0.5f, 0.5f}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(c.area));
        const AreaMaskPlacement p = GetAreaMaskPlacement(c.id, c.area, c.pad, c.longScreen);
        EXPECT_EQ(p.pivot, c.pivot);
        EXPECT_EQ(p.offset, c.offset);
    }
}

// The layout is a whole number of pixels per cell times the row count: 10 x 204 = 2040, 25 x 81 =
// 2025 and 16 x 128 = 2048. The scale brings that width to the board's 1024, so it changes
// slightly with the row count.
TEST(AreaMaskPlacementTest, TheMaskScaleMapsItsLayoutOntoTheBoard) {
    EXPECT_FLOAT_EQ(AreaMaskScale(10), 1024.0f / 2040.0f);
    EXPECT_FLOAT_EQ(AreaMaskScale(25), 1024.0f / 2025.0f);
    EXPECT_FLOAT_EQ(AreaMaskScale(16), 0.5f);
    EXPECT_EQ(AreaMaskKey(5, 8), "Area/5_8");
}

TEST_F(GameViewTest, TheAreaMaskShowsTheLockedAreasTextureAndFadesIn) {
    LevelGameData* level = Three({{{0, 0}, At({})}});
    ASSERT_TRUE(level);
    // Five is the first half of the key and 25 the row count that sets the texture's size. Both
    // are set before LoadGameView runs again.
    level->LevelDifficultyData.ID = 5;
    level->LevelDifficultyData.RowCount = 25;
    gameView()->LoadGameView();
    // The area data has to exist and name its locked area before the event, since the mask is
    // chosen from that index when it is shown.
    level->MakeAreaData();
    level->AreaData->SetLockAreaIndex(8);
    EventManager::Instance().FireObjectEvent(EventName::SetAreaMaskShow, EventObject(true));
    engine::RawImage* mask = gameView()->areaMask();
    ASSERT_TRUE(mask->gameObject()->activeSelf());
    ASSERT_TRUE(mask->texture()) << "the generated Area/5_8";
    EXPECT_EQ(mask->texture()->width(), 2025);
    // Area 8 of the 3 x 3 split is the bottom middle: cells 8-15 across, rows 16-24 from the top,
    // of 81 pixels each; opaque there and clear elsewhere.
    const auto* pixels = dynamic_cast<const engine::Texture2D*>(mask->texture());
    // The cast is needed to read single pixels, which the check on the opaque area relies on.
    ASSERT_TRUE(pixels);
    struct Sample {
        int x, y, alpha;
    } samples[] = {{12 * 81, 20 * 81, 255},    {8 * 81, 16 * 81, 255},   {15 * 81 + 80, 24 * 81 + 80, 255},
                   {12 * 81, 15 * 81 + 40, 0}, {8 * 81 - 1, 20 * 81, 0}, {2 * 81, 2 * 81, 0},
                   {17 * 81, 20 * 81, 0}};
    for (const Sample& at : samples)
        EXPECT_EQ(int(pixels->GetPixel(at.x, at.y).a), at.alpha) << at.x << "," << at.y;
    auto* rect = static_cast<engine::RectTransform*>(mask->transform());
    // The same values as the 5/8 row of the placement test, now read from the mask itself.
    EXPECT_EQ(rect->pivot(), Vector2(0.5f, 0));
    EXPECT_EQ(rect->localPosition(), Vector3(9, 28, 0));
    EXPECT_FLOAT_EQ(rect->localScale().x, 1024.0f / 2025.0f);
    auto* group = mask->gameObject()->GetComponent<engine::CanvasGroup>();
    // The mask is active from the first moment but fully transparent; the fade takes it to 1
    // within 0.3 seconds. Hiding has no such fade and takes effect at once.
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    frames_.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EventManager::Instance().FireObjectEvent(EventName::SetAreaMaskShow, EventObject(false));
    EXPECT_FALSE(mask->gameObject()->activeSelf());
}

}  // namespace
}  // namespace tessavel
