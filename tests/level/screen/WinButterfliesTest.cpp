// The win's butterflies: the curve of each flight, the screen-edge bounce, the targets on every
// board kind, the flights on the composed game's in-level screen (each ending on its target, the
// callback that may come more than once, the tap that stops them all) and the win that starts
// them while the leaderboard is open.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "board/core/Piece.h"
#include "board/modes/RingPieces.h"
#include "board/modes/TukuaiTiles.h"
#include "engine/input/Input.h"
#include "framework/RandomU.h"
#include "framework/ui/UIManager.h"
#include "gameui/FunctionUnlcokManager.h"
#include "level/screen/ButterFlyTargets.h"
#include "level/screen/GameUIPanel.h"
#include "level/screen/WinButterflies.h"
#include "level/screen/InLevelFixture.h"
#include "level/screen/TapToContinuePanel.h"
#include "gamedata/game/GameDataServices.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// ---- The curve ----------------------------------------------------------------------------------

TEST(ButterflyCurve, EachFlightSwingsOutByItsRowAndLeavesInTurn) {
    // A start at the origin makes the numbers below plain fractions of the end: 480 and 500 are
    // 0.8 and 5/6 of 600, and 300 and 400 are a quarter and a third of 1200.
    const Vector2 s{0, 0}, e{600, 1200};
    struct Row {
        int i;
        float swing, delay;
    };
    // W = 1080, k = 2: half the width is 1080 units, a quarter 540.
    const std::vector<Row> rows = {{0, -1080, 0.5f}, {1, -540, 2.0f}, {2, 0, 1.0f}, {3, 540, 0.0f}, {4, 1080, 1.5f}};
    // The swing moves only the x of both control points. Flight 0 goes to 480 - 1080 = -600 and
    // flight 4 to 480 + 1080 = 1560, while flight 2 keeps 480. The delays make the leaving order
    // 3, 0, 2, 4, 1.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.i);
        const butterfly::Flight f = butterfly::PlanFlight(r.i, s, e, 1080, 2.0f);
        EXPECT_FLOAT_EQ(f.c1.x, 480 + r.swing);
        EXPECT_FLOAT_EQ(f.c2.x, 500 + r.swing);
        EXPECT_FLOAT_EQ(f.c1.y, 300);
        EXPECT_FLOAT_EQ(f.c2.y, 400);
        EXPECT_FLOAT_EQ(f.delay, r.delay);
    }
    // An odd width: the halves and quarters are whole pixels.
    EXPECT_FLOAT_EQ(butterfly::PlanFlight(4, s, e, 1081, 1.0f).c1.x, 480 + 540);
    // 1083 / 4 is cut to 270 rather than 270.75, so flight 1's first control point is at 480 - 270
    // = 210.
    EXPECT_FLOAT_EQ(butterfly::PlanFlight(1, s, e, 1083, 1.0f).c1.x, 480 - 270);
}

TEST(ButterflyCurve, TheCurveRunsFromStartToEnd) {
    const Vector2 s{10, 20}, e{-300, 900};
    const butterfly::Flight f = butterfly::PlanFlight(0, s, e, 1080, 1.0f);
    // The start is met exactly; at 1 the sum of float terms may be off by a rounding error, hence
    // the tolerance there.
    EXPECT_EQ(butterfly::CurvePoint(s, f, e, 0), s);
    const Vector2 end = butterfly::CurvePoint(s, f, e, 1);
    EXPECT_NEAR(end.x, e.x, 1e-3f);
    EXPECT_NEAR(end.y, e.y, 1e-3f);
    // A cubic Bezier curve weighs its four points 1/8, 3/8, 3/8 and 1/8 at the middle, so this
    // fails if the control points are swapped or left out.
    const Vector2 mid = butterfly::CurvePoint(s, f, e, 0.5f);
    EXPECT_NEAR(mid.x, 0.125f * s.x + 0.375f * f.c1.x + 0.375f * f.c2.x + 0.125f * e.x, 1e-3f);
    EXPECT_NEAR(mid.y, 0.125f * s.y + 0.375f * f.c1.y + 0.375f * f.c2.y + 0.125f * e.y, 1e-3f);
}

TEST(ButterflyCurve, APointOffTheSidesIsReflectedBackOverTheScreen) {
    struct Case {
        float x, reflected;
        bool moved;
    };
    // Both edges belong to the screen, so 0 and 1080 stay. 1100 becomes 2 * 1080 - 1100 = 1060.
    // -1200 becomes 1200, is still outside, and becomes 2160 - 1200 = 960.
    const std::vector<Case> cases = {
        {500, 500, false}, {0, 0, false}, {1080, 1080, false}, {-30, 30, true}, {1100, 1060, true},
        // Far past the left edge: reflected, then past the right edge, reflected again.
        {-1200, 960, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The function changes its argument in place and returns whether it did, so it works on a
        // copy of the case's value.
        float x = c.x;
        EXPECT_EQ(butterfly::ReflectIntoScreen(x, 1080), c.moved);
        EXPECT_FLOAT_EQ(x, c.reflected);
    }
}

// ---- On the composed game -----------------------------------------------------------------------

class WinButterfliesTest : public InLevelTest {
protected:
    void TearDown() override {
        // Both settings live in singletons that outlast a test. The unlocks in particular may
        // point at a local object of the test that has just ended, so the game's own are put back
        // before the rest is torn down.
        GameDataServices::Instance().SetFeatureUnlocks(&FunctionUnlcokManager::Instance());
        GameDataManager::Instance().QualityType = QualityType::Low;
        InLevelTest::TearDown();
    }

    // Targets are points in the board's own space, so pieces are compared by local position, with
    // z dropped.
    static Vector2 LocalOf(const engine::RectTransform* rect) {
        const Vector3 p = rect->localPosition();
        return {p.x, p.y};
    }
    // Serves the grid's table and the shaped board's alike. The lookup is not checked, so the cell
    // must hold a piece.
    template <class Table>
    static Vector2 PointAt(const Table& table, Vector2 cell) {
        const auto* found = table->find(cell);
        return LocalOf(found->get()->RectTrans.get());
    }
    static bool Shown(const engine::Ref<engine::RectTransform>& rect) {
        // An unset reference counts as hidden, and so does an active object under an inactive
        // parent.
        return rect && rect->gameObject()->activeInHierarchy();
    }
    static int ShownCount(const WinButterflies& flies) {
        int n = 0;
        // Counts the butterflies alone; their companions and bursts are checked separately.
        for (const auto& b : flies.butterflies) n += Shown(b);
        return n;
    }
};

TEST_F(WinButterfliesTest, WithOneOtherPieceFinishedTheTargetsRepeatTheLastPieceAndThatOne) {
    ASSERT_NE(OpenGrid(GridRecord({{2, 3}, {4, 1}})), nullptr);
    LevelGameData* level = CurrentLevelGameData();
    const Vector2 last = PointAt(level->PieceTable, {2, 3}), other = PointAt(level->PieceTable, {4, 1});
    // If the two points were equal, the order checks below could not tell one piece from the
    // other.
    ASSERT_NE(last, other);
    // The picks are random, so the rule is tried several times. Slots 0 and 1 are fixed here
    // because only one other piece is finished; slots 2 to 4 may repeat either.
    for (int round = 0; round < 4; ++round) {
        auto targets = GameTools::GetFlyButterFlyPositions(level, {2, 3});
        ASSERT_EQ(targets->size(), 5u);
        EXPECT_EQ((*targets)[0], last);
        EXPECT_EQ((*targets)[1], other) << "the one other finished piece comes before any repeat";
        for (std::size_t i = 2; i < 5; ++i) EXPECT_TRUE((*targets)[i] == last || (*targets)[i] == other);
        // The list is borrowed from the cache and handed back after use; it must not be read after
        // this.
        ListCache::RecycleList(std::move(targets));
    }
    // A last cell without a piece lands at the origin; both finished pieces follow it.
    auto targets = GameTools::GetFlyButterFlyPositions(level, {-1, -1});
    // The missing piece still takes up slot 0, so the two finished ones move to slots 1 and 2, in
    // either order.
    EXPECT_EQ((*targets)[0], Vector2());
    EXPECT_TRUE(((*targets)[1] == last && (*targets)[2] == other) || ((*targets)[1] == other && (*targets)[2] == last));
    ListCache::RecycleList(std::move(targets));
}

TEST_F(WinButterfliesTest, OnAFullBoardEveryTargetIsAnotherFinishedPiece) {
    ASSERT_NE(OpenGrid(GridRecord({}, true)), nullptr);
    LevelGameData* level = CurrentLevelGameData();
    auto targets = GameTools::GetFlyButterFlyPositions(level, {0, 0});
    ASSERT_EQ(targets->size(), 5u);
    EXPECT_EQ((*targets)[0], PointAt(level->PieceTable, {0, 0}));
    std::set<std::pair<float, float>> seen;
    // All 36 pieces are finished, so the five picks need no repeat; the set would come out smaller
    // if two targets were the same point.
    for (const Vector2& t : *targets) seen.insert({t.x, t.y});
    EXPECT_EQ(seen.size(), 5u) << "picked without repeats while enough are finished";
    ListCache::RecycleList(std::move(targets));
    // Without a level: none.
    EXPECT_TRUE(GameTools::GetFlyButterFlyPositions(nullptr, {0, 0})->empty());
}

TEST_F(WinButterfliesTest, AShapedBoardLeavesItsBorderPiecesOut) {
    const LaunchLevel shaped{.mode = GameMode::Round};
    // The first level is built only to read its cells: the finished record needs the key and home
    // position of every one.
    LevelGameData* probe = MakeLevel(shaped, Picture(1252, 1252));
    ASSERT_NE(probe, nullptr);
    auto record =
        gdm().CreateNewLevelSaveData(900001, LevelDifficultyType::Six, false, LevelType::Others, GameMode::Round);
    Vector2 inner{-1, -1};
    for (auto& [key, t] : *probe->LevelDifficultyMaskDataForRound) {
        PieceGameData d;
        d.PieceState = int(PieceStateID::Complete);
        d.Position = t.Pos;
        // The first cell that is not on the border becomes the last piece put. A negative x marks
        // "none found yet".
        if (!t.IsBorder() && inner.x < 0) inner = key;
        (*record->PieceDataMap)[key] = std::move(d);
    }
    // The probe level is cleared before the second is made, and `probe` is not used after this.
    LevelSession::Instance().Clear();
    ASSERT_NE(MakeLevel(shaped, Picture(1252, 1252), std::move(record)), nullptr);
    Build(manager().EnterGameForRound(false));
    ASSERT_NE(Entered<GameForRoundUIPanel>(), nullptr);
    LevelGameData* level = CurrentLevelGameData();
    std::vector<Vector2> innerPoints, borderPoints;
    for (auto& [key, ref] : *level->PieceTableForRound)
        (ref->TemplateData.IsBorder() ? borderPoints : innerPoints).push_back(LocalOf(ref->RectTrans.get()));
    // With at least five inner pieces the targets could all be inner ones without repeats, so a
    // border piece among them could not be excused by a shortage.
    ASSERT_GE(innerPoints.size(), 5u);
    for (int round = 0; round < 4; ++round) {
        // The border pieces are finished too, so being complete is not enough to be picked; four
        // rounds give a wrong random pick more chances to show.
        auto targets = GameTools::GetFlyButterFlyPositions(level, inner);
        ASSERT_EQ(targets->size(), 5u);
        EXPECT_EQ((*targets)[0], PointAt(level->PieceTableForRound, inner));
        for (const Vector2& t : *targets) {
            EXPECT_NE(std::find(innerPoints.begin(), innerPoints.end(), t), innerPoints.end());
            EXPECT_EQ(std::find(borderPoints.begin(), borderPoints.end(), t), borderPoints.end());
        }
        ListCache::RecycleList(std::move(targets));
    }
}

TEST_F(WinButterfliesTest, RingTargetsLieAtFiveAnglesOnTheirRings) {
    ASSERT_NE(MakeRingLevel(0, RingRow(), Records(2, int(PieceStateID::Complete), &Home)), nullptr);
    Build(manager().EnterRingGame(false));
    ASSERT_NE(Entered<GameUIPanel>(), nullptr);
    LevelGameData* level = CurrentLevelGameData();
    // Widths of the rings' images; the last ring put is ring 1.
    level->RingDifficultyData.ImageWidth = {401, 700};
    // The radius is half the image width in whole pixels less 30: 401 gives 200 - 30 = 170 and 700
    // gives 350 - 30 = 320.
    const float radius[2] = {200 - 30, 350 - 30};
    auto targets = GameTools::GetFlyButterFlyPositions(level, {1, 1});
    ASSERT_EQ(targets->size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Vector2 t = (*targets)[std::size_t(i)];
        const float r = t.magnitude();
        float angle = std::atan2(t.y, t.x) * 180.0f / std::numbers::pi_v<float>;
        // atan2 gives angles from -180 to 180. The fifth target, at 36 + 4 * 72 = 324 degrees,
        // comes back as -36 and needs the full turn added; the third, at 180, may come back as
        // -180 through rounding.
        if (angle < 0) angle += 360;
        EXPECT_NEAR(angle, 36.0f + 72.0f * float(i), 1e-3f);
        if (i == 0) {
            EXPECT_NEAR(r, radius[1], 1e-3f) << "the last ring put first";
        } else if (i == 1) {
            EXPECT_NEAR(r, radius[0], 1e-3f) << "then the other finished ring";
        }
        // With only two rings finished, targets 2 to 4 repeat one of the two radii, and which one
        // is left open.
        EXPECT_TRUE(std::abs(r - radius[0]) < 1e-3f || std::abs(r - radius[1]) < 1e-3f) << r;
    }
    ListCache::RecycleList(std::move(targets));
    // A ring index past the widths lands at the centre.
    auto past = GameTools::GetFlyButterFlyPositions(level, {7, 7});
    // Only the first target is tied to the last ring, so it alone is checked for the centre.
    EXPECT_EQ((*past)[0], Vector2());
    ListCache::RecycleList(std::move(past));
}

TEST_F(WinButterfliesTest, OnATileBoardALastCellWithoutATileLandsAtTheOrigin) {
    const TukuaiDifficultyData row = TileRow(3);
    auto record = Records(3, int(PieceStateID::Complete), &Home);
    // Tile 2 is made loose, which leaves tiles 0 and 1 as the only finished ones.
    record->PieceDataMap->at(Vector2(2, 2)).PieceState = int(PieceStateID::Normal);
    record->PieceDataMap->at(Vector2(2, 2)).Position = {2, 2};
    ASSERT_NE(MakeTileLevel(TukuaiType::Square, row, std::move(record)), nullptr);
    Build(manager().EnterSquareTukuaiGame(false));
    ASSERT_NE(Entered<GameUIPanel>(), nullptr);
    LevelGameData* level = CurrentLevelGameData();
    std::vector<Vector2> finished;
    ForEachTile(level, [&](TukuaiPiece* t) {
        // The tiles are moved to x = 100, 200 and 300, so no two share a point and none lies at
        // the origin, which has to mean "no tile" below.
        if (t->RectTrans) t->RectTrans->SetLocalPosition({100.0f * float(t->Index + 1), 50, 0});
        if (t->IsComplete()) finished.push_back(LocalOf(t->RectTrans.get()));
    });
    ASSERT_EQ(finished.size(), 2u);
    auto targets = GameTools::GetFlyButterFlyPositions(level, {9, 9});
    ASSERT_EQ(targets->size(), 5u);
    EXPECT_EQ((*targets)[0], Vector2()) << "checked, as on grid boards";
    // The origin has become one of the points that repeats may use, so it is allowed after slot 0;
    // the check below rules it out for slots 1 and 2.
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_TRUE((*targets)[i] == Vector2() || (*targets)[i] == finished[0] || (*targets)[i] == finished[1]);
    EXPECT_TRUE((*targets)[1] != Vector2() && (*targets)[2] != Vector2()) << "both finished tiles before repeats";
    ListCache::RecycleList(std::move(targets));
}

// The five flights on a grid screen: each lands on its target, at High quality with its burst.
TEST_F(WinButterfliesTest, EachFlightEndsOnItsTargetAndTheCallbackMayComeTwice) {
    GameUIPanel* panel = OpenGrid(GridRecord({}, true));
    ASSERT_NE(panel, nullptr);
    LevelGameData* level = CurrentLevelGameData();
    // The flight takes its first target from this cell, so it is set before both the expected list
    // and the flight.
    level->CurrPiecePos = {3, 3};
    GameDataManager::Instance().QualityType = QualityType::High;
    WinButterflies* flies = panel->views().winButterflies;
    ASSERT_NE(flies, nullptr);

    // Targets are drawn at random. Seeding alike before this list and before the flight makes both
    // draw the same targets, so nothing random may be put between the second seeding and the
    // flight.
    RandomU::Seed(11);
    auto expected = GameTools::GetFlyButterFlyPositions(level, level->CurrPiecePos);
    RandomU::Seed(11);
    int calls = 0;
    panel->FlyButterFly([&] { ++calls; });
    EXPECT_TRUE(panel->isShowButterFlay());
    // The layer's points are the board root's.
    const Vector3 probe{123, -45, 0};
    // Targets are board points while butterflies move in their own layer. Only if both spaces map
    // a point to the same place can landing positions be compared with targets directly.
    const Vector3 a = flies->transform()->TransformPoint(probe), b = level->ScaleRoot->TransformPoint(probe);
    EXPECT_NEAR(a.x, b.x, 1e-2f);
    EXPECT_NEAR(a.y, b.y, 1e-2f);

    StepSeconds(0.9f);
    // At 0.9 s the delays 0 and 0.5 have run out, while flight 2 leaves at 1.0, flight 4 at 1.5
    // and flight 1 at 2.0.
    EXPECT_EQ(ShownCount(*flies), 2) << "3 left at once, 0 after 0.5 s";
    EXPECT_TRUE(Shown(flies->companions[3]));
    EXPECT_FALSE(Shown(flies->butterflies[1]));
    // An unturned butterfly has its up at (0, 1), so a visible difference from that shows it was
    // turned.
    const Vector3 up = flies->butterflies[3]->up();
    EXPECT_GT(std::abs(up.x) + std::abs(up.y - 1), 1e-3f) << "turned along its move";

    // Landing times: 3 at 2 s, 0 at 2.5, 2 at 3, 4 at 3.5, 1 at 4.
    const std::vector<std::pair<int, float>> landings = {{3, 2.0f}, {0, 2.5f}, {2, 3.0f}, {4, 3.5f}, {1, 4.0f}};
    // The time already stepped. Each round stops 0.05 s past a landing: the first steps 2.05 - 0.9
    // = 1.15 s, the later ones 0.5 s each.
    float now = 0.9f;
    for (const auto& [i, at] : landings) {
        SCOPED_TRACE(i);
        if (i == 1) {
            EXPECT_EQ(calls, 0) << "not before all five have landed";
        }
        StepSeconds(at + 0.05f - now);
        now = at + 0.05f;
        // At High quality a landed butterfly stays for a while with its burst; only its companion
        // is gone at once.
        ASSERT_TRUE(Shown(flies->butterflies[std::size_t(i)]));
        EXPECT_FALSE(Shown(flies->companions[std::size_t(i)]));
        EXPECT_TRUE(Shown(flies->bursts[std::size_t(i)]));
        const Vector2 landed = LocalOf(flies->butterflies[std::size_t(i)].get());
        EXPECT_NEAR(landed.x, (*expected)[std::size_t(i)].x, 0.5f);
        EXPECT_NEAR(landed.y, (*expected)[std::size_t(i)].y, 0.5f);
    }
    StepSeconds(1.2f);
    EXPECT_EQ(ShownCount(*flies), 0);
    // The last one lands while others still rest on their targets, so more than one removal
    // follows it. Whoever passes a callback has to bear several calls.
    EXPECT_GE(calls, 2) << "every removal after the fifth landing calls back";
    ListCache::RecycleList(std::move(expected));
}

TEST_F(WinButterfliesTest, AtLowQualityTheCallbackComesOnceAfterTheLastRemoval) {
    GameUIPanel* panel = OpenGrid(GridRecord({}, true));
    ASSERT_NE(panel, nullptr);
    GameDataManager::Instance().QualityType = QualityType::Low;
    WinButterflies* flies = panel->views().winButterflies;
    int calls = 0;
    panel->FlyButterFly([&] { ++calls; });
    // The last flight leaves at 2 s and takes 2 s, so at 4.0 s the callback must not have come
    // yet, and by 4.2 s it must have.
    StepSeconds(4.0f);
    EXPECT_EQ(calls, 0);
    for (const auto& burst : flies->bursts) EXPECT_FALSE(Shown(burst)) << "no burst at Low quality";
    StepSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ShownCount(*flies), 0);
    // Two more seconds show that nothing calls back a second time at this quality.
    StepSeconds(2.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(WinButterfliesTest, ATapStopsEveryButterflyStillToLeaveAndTheCallbackNeverComes) {
    // At 0 the stop comes before a frame has run, with all five still to leave; at 0.7 s flights 3
    // and 0 are in the air and three are waiting.
    for (float tapAt : {0.0f, 0.7f}) {
        SCOPED_TRACE(tapAt);
        GameUIPanel* panel = OpenGrid(GridRecord({}, true));
        ASSERT_NE(panel, nullptr);
        WinButterflies* flies = panel->views().winButterflies;
        int calls = 0;
        panel->FlyButterFly([&] { ++calls; });
        if (tapAt > 0) {
            StepSeconds(tapAt);
            EXPECT_EQ(ShownCount(*flies), 2);
        }
        panel->StopButterFlies();
        EXPECT_FALSE(panel->canFlyButterFly());
        int mostShown = 0;
        // Six seconds outlast the latest landing at 4 s. Looking at every frame catches a waiting
        // butterfly that would show up only briefly.
        for (int frame = 0; frame < 6 * 60; ++frame) {
            StepSeconds(1.0f / 60.0f);
            mostShown = std::max(mostShown, ShownCount(*flies));
        }
        EXPECT_EQ(mostShown, 0);
        EXPECT_EQ(calls, 0);
        // The stop stays set on the screen, so the next case needs a new one.
        LeaveLevel();
    }
}

// The win flies them, with the leaderboard open, once the completion animation has faded the
// combo display (0.1 s + 2 s after the win); a tap on the tap-to-continue panel meanwhile stops
// them and hands over to the level-complete panel at once.
TEST_F(WinButterfliesTest, TheWinFliesThemWhileTheLeaderboardIsOpenUntilATap) {
    struct Case {
        const char* name;
        bool open, tap;
    };
    // Declared outside the loop, because the game data services keep a pointer to it from one case
    // to the next.
    AllUnlocked unlocks;
    for (const Case& c : {Case{"leaderboard locked", false, false}, Case{"leaderboard open", true, false},
                          Case{"tapped during the flight", true, true}}) {
        SCOPED_TRACE(c.name);
        // The unlocks are swapped before the level opens, so the whole screen runs with the case's
        // setting.
        GameDataServices::Instance().SetFeatureUnlocks(c.open ? static_cast<IFeatureUnlocks*>(&unlocks)
                                                              : &FunctionUnlcokManager::Instance());
        GameUIPanel* panel = OpenGrid(GridRecord({}, true));
        ASSERT_NE(panel, nullptr);
        // The pieces were home from the start and none is put by hand, so the win is brought about
        // by this flag and the event that asks for the check.
        CurrentLevelGameData()->ProgressOver = true;
        EventManager::Instance().FireNameEvent(EventName::CheckWin);
        EXPECT_TRUE(panel->isWin());
        // Just short of the 2.1 s at which the flights begin, so neither they nor the hand-over
        // may have started.
        StepSeconds(2.0f);
        EXPECT_FALSE(panel->isShowButterFlay());
        EXPECT_EQ(panel->continueRequests(), 0);
        if (c.open) {
            // 3.2 s after the win the flights are 1.1 s old: those with delays 0, 0.5 and 1.0 are
            // out, which makes three.
            StepSeconds(1.2f);
            EXPECT_TRUE(panel->isShowButterFlay());
            EXPECT_EQ(ShownCount(*panel->views().winButterflies), 3);
            EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow("TapToContinuePanel"));
        }
        if (c.tap) {
            EXPECT_EQ(panel->continueRequests(), 0);
            auto* tap =
                dynamic_cast<TapToContinuePanel*>(UIManager::Instance().FindPanel(TapToContinuePanel::kPanelName));
            ASSERT_NE(tap, nullptr);
            tap->_btn->onClick().Invoke();
            // One frame is enough for the tap to take effect: the butterflies are hidden and the
            // hand-over is requested.
            StepSeconds(1.0f / 60.0f);
            EXPECT_FALSE(panel->canFlyButterFly());
            EXPECT_EQ(ShownCount(*panel->views().winButterflies), 0);
            EXPECT_EQ(panel->continueRequests(), 1) << "the tap hands over at once";
        }
        // The sequence hands over itself only when nobody tapped; once in every case. The
        // level-complete panel lets the in-level screen go half a second into its entrance.
        engine::Ref<GameUIPanel> alive(panel);
        // Stops in the frame of the first request, or after 240 frames. Stepping a fixed time
        // instead could run past the screen's end before its values are read.
        for (int f = 0; f < 4 * 60 && alive && alive->continueRequests() == 0; ++f) StepSeconds(1.0f / 60.0f);
        ASSERT_TRUE(alive) << "the screen lives until the level-complete panel has opened";
        EXPECT_EQ(panel->continuePanelRequested(), "ContinueUIPanel");
        EXPECT_EQ(panel->continueRequests(), 1);
        // With the leaderboard locked the win goes straight to the level-complete panel, with no
        // butterflies and no tap panel.
        if (!c.open) {
            EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow("TapToContinuePanel"));
            EXPECT_EQ(ShownCount(*panel->views().winButterflies), 0);
        }
        // A tapped case could hand over a second time when its own sequence ends, so the count is
        // read once more if the screen still exists.
        StepSeconds(0.2f);
        if (alive) {
            EXPECT_EQ(alive->continueRequests(), 1);
        }
        // The next case plays the same level id again, so this one's screen and win panels must be
        // gone first.
        LeaveLevel();
    }
}

}  // namespace
}  // namespace tessavel::testing
