// The put and rotate states: a drop runs the put decision and leaves Put before the entry returns;
// a tap on a turning level turns the whole group a quarter turn about the tapped piece, and a turn
// that brings a group home locks it.
#include <gtest/gtest.h>

#include <vector>

#include "PutFixture.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

class PutRotateStateTest : public testing::PutFixture {
protected:
    void Tap(Piece* piece) {
        const Vector2 at = ScreenOf(piece->transform());
        Finger(at, true);
        Finger(at, false);
    }
    // A tap and the turn's 0.2 s, then the move's 0.35 s.
    void TapAndSettle(Piece* piece) {
        Tap(piece);
        frames_.StepSeconds(0.6f);
    }
};

TEST_F(PutRotateStateTest, ADropLeavesPutBeforeTheEntryReturns) {
    const Vector2 corner(0, 0);
    LevelGameData* level = BuildBoard(kSix, {{corner, {.position = Home(corner) + Vector2(55, 0)}}});
    ASSERT_TRUE(level);
    Piece* piece = PieceAt(corner);
    int stateSeenByTheJoinTest = -1;
    joinHook = [&](Piece* p) {
        if (p == piece && stateSeenByTheJoinTest < 0) stateSeenByTheJoinTest = StateOf(p);
    };
    piece->StateMachine->SwitchState(PieceStateID::Put, -1);
    EXPECT_EQ(stateSeenByTheJoinTest, int(PieceStateID::Put));
    EXPECT_EQ(level->PutPiece.get(), piece);
    EXPECT_EQ(level->CurrPiecePos, corner);
    EXPECT_TRUE(level->IsPlayAnim);
    frames_.StepSeconds(0.35f);
    EXPECT_TRUE(In<PieceStateComplete>(piece));
    EXPECT_EQ(StateOf(piece), int(PieceStateID::Complete));
    EXPECT_TRUE(Near(At(piece), Home(corner)));
}

TEST_F(PutRotateStateTest, FourTapsTurnALoosePieceBackToUpright) {
    LevelGameData* level = BuildBoard(kSix, {{{2, 2}, {.position = {150, 150}}}}, true);
    ASSERT_TRUE(level);
    Piece* piece = PieceAt({2, 2});
    const int expected[] = {270, 180, 90, 0};
    for (int direction : expected) {
        SCOPED_TRACE(direction);
        Tap(piece);
        EXPECT_TRUE(In<PieceStateRotate>(piece));
        EXPECT_EQ(piece->transform()->parent(), level->LayerUp.get());
        frames_.StepSeconds(0.6f);
        EXPECT_EQ(piece->LevelData->CurPieceDirection, direction);
        EXPECT_TRUE(In<PieceStateNormal>(piece));
        EXPECT_EQ(piece->transform()->parent(), level->ScaleRoot.get());
        // The piece turns about itself: it stays where it lay, its image carrying the turn.
        EXPECT_TRUE(Near(At(piece), {150, 150})) << At(piece).x << ", " << At(piece).y;
        EXPECT_EQ(piece->transform()->localRotation(), engine::Quaternion::identity());
    }
}

TEST_F(PutRotateStateTest, ATapTurnsTheWholeGroupAboutTheTappedPiece) {
    LevelGameData* level = BuildBoard(
        kSix, {{{2, 2}, {.position = {0, 0}, .right = true}}, {{3, 2}, {.position = {100, 0}, .left = true}}},
        true);
    ASSERT_TRUE(level);
    Piece* tapped = PieceAt({2, 2});
    Piece* other = PieceAt({3, 2});
    ASSERT_EQ(tapped->JointPieces().size(), 2u);
    TapAndSettle(tapped);
    EXPECT_EQ(tapped->LevelData->CurPieceDirection, 270);
    EXPECT_EQ(other->LevelData->CurPieceDirection, 270);
    EXPECT_TRUE(Near(At(tapped), {0, 0})) << At(tapped).x << ", " << At(tapped).y;
    // The right neighbour turned a quarter clockwise: now below.
    EXPECT_TRUE(Near(At(other), {0, -100})) << At(other).x << ", " << At(other).y;
    EXPECT_TRUE(In<PieceStateNormal>(tapped));
    EXPECT_TRUE(In<PieceStateNormal>(other));
}

TEST_F(PutRotateStateTest, ATurnThatBringsAGroupHomeLocksIt) {
    const Vector2 corner(0, 0);
    LevelGameData* level = BuildBoard(kSix, {{corner, {.position = Home(corner), .direction = 90}}}, true);
    ASSERT_TRUE(level);
    Piece* piece = PieceAt(corner);
    const int before = level->LevelGameSaveData->TempComboCount;
    TapAndSettle(piece);
    EXPECT_EQ(piece->LevelData->CurPieceDirection, 0);
    EXPECT_TRUE(In<PieceStateComplete>(piece));
    EXPECT_TRUE(Near(At(piece), Home(corner)));
    EXPECT_EQ(level->LevelGameSaveData->TempComboCount, before + 1);
    EXPECT_FALSE(level->CanAutoHint);
}

TEST_F(PutRotateStateTest, LeavingTheLevelDuringTheTurnEndsIt) {
    LevelGameData* level = BuildBoard(kSix, {{{2, 2}, {.position = {150, 150}}}}, true);
    ASSERT_TRUE(level);
    Piece* piece = PieceAt({2, 2});
    Tap(piece);
    ASSERT_TRUE(In<PieceStateRotate>(piece));
    fired.clear();
    Leave();
    frames_.StepSeconds(0.6f);
    EXPECT_EQ(fitJoinTests, 0);
    EXPECT_EQ(Fired(EventName::UpdateGameProgress), 0);
}

}  // namespace
}  // namespace tessavel
