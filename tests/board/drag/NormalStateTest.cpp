// A piece coming to rest: the join test of every member, the lock of a grown group that sits home,
// the re-layout of one that does not, the skipped repeats of a frame; and the tap.
#include <gtest/gtest.h>

#include <functional>

#include "DragFixture.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

class NormalStateTest : public testing::DragFixture {
protected:
    static Vector2 At(Piece* p) {
        const Vector3 v = p->transform()->localPosition();
        return {v.x, v.y};
    }
    static void Rest(Piece* p, int stateValue = -1) {
        p->StateMachine->SwitchState(PieceStateID::Normal, stateValue);
    }
};

TEST_F(NormalStateTest, AGrownGroupThatSitsHomeLocks) {
    // The corner sits home; its right neighbour lies a little off where it fits.
    LevelGameData* level =
        BuildBoard(kThree, {{{0, 0}, {.position = {-200, -200}}}, {{1, 0}, {.position = {6, -197}}}});
    ASSERT_TRUE(level);
    Piece* home = PieceAt({0, 0});
    Piece* joined = PieceAt({1, 0});
    Rest(home);
    EXPECT_EQ(home->JointPieces().size(), 2u);
    EXPECT_TRUE(In<PieceStateComplete>(home));
    EXPECT_TRUE(In<PieceStateComplete>(joined));
    EXPECT_EQ(At(joined), Vector2(0, -200));
    EXPECT_EQ(Fired(EventName::SortPieceShadowLayer), 1);
    EXPECT_TRUE(level->IsPlayAnim);
    frames_.StepSeconds(0.25f);
    EXPECT_FALSE(level->IsPlayAnim);
}

struct EntryCase {
    const char* name;
    Vector2 first, second;  // board positions of (2, 2) and (3, 2); homes (-50, -50) and (50, -50)
    int stateValue;
    size_t group;
    Vector2 secondAfter;
    int joinTests;  // one per member the group had as it came to rest
};

TEST_F(NormalStateTest, AGrownGroupIsLaidOutRoundThePieceUnlessItSitsHome) {
    const EntryCase cases[] = {
        // Interior pieces: the group has no frame piece and may not lock, so it stays as it lies.
        {"home, may not lock", {-50, -50}, {60, -45}, -1, 2, {60, -45}, 1},
        {"away from home", {150, 150}, {262, 141}, -1, 2, {250, 150}, 1},
        {"from a block slot", {150, 150}, {262, 141}, 0, 1, {262, 141}, 0},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = BuildBoard(
            LevelDifficultyType::Six, {{{2, 2}, {.position = c.first}}, {{3, 2}, {.position = c.second}}});
        ASSERT_TRUE(level);
        Piece* first = PieceAt({2, 2});
        Piece* second = PieceAt({3, 2});
        joinTests = 0;
        Rest(first, c.stateValue);
        EXPECT_EQ(joinTests, c.joinTests);
        EXPECT_EQ(first->JointPieces().size(), c.group);
        EXPECT_TRUE(In<PieceStateNormal>(first));
        EXPECT_TRUE(In<PieceStateNormal>(second));
        EXPECT_EQ(At(first), c.first);
        EXPECT_EQ(At(second), c.secondAfter);
        EXPECT_EQ(Fired(EventName::SortPieceShadowLayer), 0);
        fired.clear();
        Leave();
        frames_.Step();
    }
}

TEST_F(NormalStateTest, RepeatJoinTestsOfAnUnchangedGroupAreSkippedWithinAFrame) {
    // A row of three joined pieces away from home.
    LevelGameData* level =
        BuildBoard(kThree, {{{0, 1}, {.position = {0, 200}, .right = true}},
                            {{1, 1}, {.position = {200, 200}, .left = true, .right = true}},
                            {{2, 1}, {.position = {400, 200}, .left = true}}});
    ASSERT_TRUE(level);
    Piece* row[] = {PieceAt({0, 1}), PieceAt({1, 1}), PieceAt({2, 1})};
    ASSERT_EQ(row[0]->JointPieces().size(), 3u);
    joinTests = 0;
    for (Piece* p : row) Rest(p);
    EXPECT_EQ(joinTests, 3) << "one test per member, not one per member and entry";
    frames_.Step();
    Rest(row[1]);
    EXPECT_EQ(joinTests, 6) << "a new frame tests again";
    // A moved member is tested again in the same frame.
    row[2]->transform()->SetLocalPosition({410, 200, 0});
    Rest(row[0]);
    EXPECT_EQ(joinTests, 8) << "the moved member and its neighbour";
}

TEST_F(NormalStateTest, ANeighbourMovedInBetweenStillJoins) {
    LevelGameData* level = BuildBoard(kThree, {{{0, 1}, {.position = {0, 200}, .right = true}},
                                               {{1, 1}, {.position = {200, 200}, .left = true}},
                                               {{2, 1}, {.position = {-300, -300}}}});
    ASSERT_TRUE(level);
    Piece* left = PieceAt({0, 1});
    Piece* middle = PieceAt({1, 1});
    Piece* loose = PieceAt({2, 1});
    Rest(left);
    EXPECT_EQ(left->JointPieces().size(), 2u);
    // Within the same frame the loose piece comes to fit on the right of the middle one.
    loose->transform()->SetLocalPosition({405, 195, 0});
    Rest(middle);
    EXPECT_EQ(middle->JointPieces().size(), 3u);
    EXPECT_EQ(At(loose), Vector2(400, 200));
}

struct TapCase {
    const char* name;
    bool rotate, inputLock, clicksLocked;
    bool turns;
};

TEST_F(NormalStateTest, ATapTurnsThePieceOnlyOnARotatingLevelWithoutALock) {
    const TapCase cases[] = {
        {"no rotation", false, false, false, false},
        {"rotation", true, false, false, true},
        {"rotation, input lock", true, true, false, false},
        {"rotation, clicks locked", true, false, true, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = BuildBoard(kThree, {{{0, 0}, {.position = {150, 150}}}}, c.rotate);
        ASSERT_TRUE(level);
        Piece* piece = PieceAt({0, 0});
        if (c.inputLock) PlayInputLock(5.0f);
        GameDataManager::Instance().KeepGameData.LockButtonClick = c.clicksLocked;
        const Vector2 at = ScreenOf(piece->transform());
        Finger(at, true);
        Finger(at, false);
        EXPECT_EQ(In<PieceStateRotate>(piece), c.turns);
        EXPECT_EQ(In<PieceStateNormal>(piece), !c.turns);
        // A turn lifts the piece into the upper layer, which turns about it.
        EXPECT_EQ(piece->transform()->parent(), c.turns ? level->LayerUp.get() : level->ScaleRoot.get());
        GameDataManager::Instance().KeepGameData.LockButtonClick = false;
        BoardPlayServices::Instance().countdownLock().Reset();
        engine::Input::ResetForTests();
        Leave();
        frames_.Step();
    }
}

}  // namespace
}  // namespace tessavel
