// Grid and shaped pieces on boards built by the fixture: loading, links and groups, cells,
// completion, turns, saving and target moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "board/core/PieceStateComplete.h"
#include "board/core/PieceStateNormal.h"
#include "board/core/PieceStatePut.h"
#include "board/support/BoardFixture.h"
#include "board/support/PieceStates.h"
#include "gamedata/records/LevelBoardSave.h"
#include "engine/core/FrameStepper.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RawImage.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

using testing::PieceSpec;

// Builds the spec for one saved piece. With no position or direction given, the piece is recorded
// at (0, 0) with direction 0, and the joint flags keep the defaults of PieceSpec until a test sets
// them.
PieceSpec Record(int state, Vector2 position = {}, int direction = 0) {
    PieceSpec d;
    d.state = state;
    d.position = position;
    d.direction = direction;
    return d;
}

// A template because grid and shaped pieces return different JointPieces() tables, though both are
// keyed by a Vector2. The keys go into a sorted set, so a comparison ignores join order; a test
// that cares about the order has to walk JointPieces() itself.
template <class P>
std::set<std::pair<float, float>> PieceKeysOf(P* piece) {
    std::set<std::pair<float, float>> keys;
    for (auto& [key, member] : piece->JointPieces()) keys.insert({key.x, key.y});
    return keys;
}

using testing::kNormal, testing::kComplete, testing::kInBox, testing::kDrag;

// Gives the grid tests a board described by a list of cells and specs. Cells left out of the list
// get no record here, and the tests treat those pieces as still in the tray.
class GridPieceTest : public testing::BoardFixture {
protected:
    // A Six board (600 x 600, cells of 100) whose given cells lie on the board.
    LevelGameData* SixBoard(std::vector<std::pair<Vector2, PieceSpec>> pieces) {
        auto record = NewRecord();
        // Assigning through operator[] means that a cell listed twice keeps its last spec.
        for (auto& [cell, spec] : pieces) (*record->PieceDataMap)[cell] = spec.Make();
        return Build(LevelDifficultyType::Six, std::move(record));
    }
};

TEST_F(GridPieceTest, LoadingNormalisesTheStateAndEntersIt) {
    // The stored values 9, -1, 7 and -3 must all be rewritten to kNormal. kInBox is the odd case:
    // its recorded value survives, yet the piece enters the normal state object.
    struct Case {
        int stored, recorded;
        bool normalState;  // else the drag state
    } cases[] = {{9, kNormal, true},     {-1, kNormal, true},      {7, kNormal, true},   {-3, kNormal, true},
                 {kInBox, kInBox, true}, {kNormal, kNormal, true}, {kDrag, kDrag, false}};
    LevelGameData* level = SixBoard({{{1, 1}, Record(kNormal)}});
    ASSERT_TRUE(level);
    Piece* piece = PieceAt({1, 1});
    ASSERT_TRUE(piece);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The same piece is loaded again for each case, so the loop also shows that a load
        // replaces the state entered by the load before it.
        piece->LevelData->PieceState = c.stored;
        piece->LoadPiece();
        EXPECT_EQ(piece->LevelData->PieceState, c.recorded);
        PieceState* current = piece->StateMachine->CurState.get();
        ASSERT_TRUE(current);
        EXPECT_EQ(dynamic_cast<PieceStateNormal*>(current) != nullptr, c.normalState);
        EXPECT_EQ(dynamic_cast<PieceStateDrag*>(current) != nullptr, !c.normalState);
        // Only the current state takes touches.
        for (PieceState* s : piece->gameObject()->GetComponents<PieceState>())
            EXPECT_EQ(s->enabled(), s == current);
    }
}

TEST_F(GridPieceTest, PositionsByState) {
    // Deliberately not the centre of a cell, so a piece put at its saved position can't be
    // mistaken for one put home. Home for cell (2, 3) is x = -300 + 2 * 100 + 50 = -50 and y =
    // -300 + 3 * 100 + 50 = 50.
    const Vector2 saved(33, -47);
    struct Case {
        int state;
        Vector3 want;
        bool placed;  // taken onto the board layer by "PlaceGameView"
    } cases[] = {
        {kComplete, {-50, 50, 0}, true},  // cell (2, 3): home, whatever was saved
        {kNormal, {33, -47, 0}, true},
        {kDrag, {33, -47, 0}, false},
    };
    LevelGameData* level = SixBoard({{{2, 3}, Record(kNormal, saved)}});
    ASSERT_TRUE(level);
    Piece* piece = PieceAt({2, 3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Each case starts on the upper layer, so finding the piece under ScaleRoot afterwards
        // proves that this load moved it, not an earlier one.
        piece->transform()->SetParent(level->LayerUp.get(), false);
        piece->LevelData->PieceState = c.state;
        // State and position are both written anew, so whatever the previous load recorded can't
        // carry over into this case.
        piece->LevelData->Position = saved;
        piece->LoadPiece();
        EXPECT_EQ(piece->transform()->localPosition(), c.want);
        EXPECT_EQ(piece->transform()->parent() == level->ScaleRoot.get(), c.placed);
    }
}

TEST_F(GridPieceTest, ASavedJointRelinksBothPiecesAndAJointOffTheBoardStaysSet) {
    // Just the left piece's record carries the joint. The flag and link later found on the right
    // piece must therefore come from linking the pair, not from its own save.
    PieceSpec left = Record(kNormal);
    left.right = true;
    left.up = true;  // (2, 3) is in the tray
    LevelGameData* level = SixBoard({{{2, 2}, left}, {{3, 2}, Record(kNormal, {100, 0})}});
    ASSERT_TRUE(level);
    Piece* a = PieceAt({2, 2});
    Piece* b = PieceAt({3, 2});
    EXPECT_EQ(a->CorrelationPieceTable()[kJointRight].get(), b);
    EXPECT_EQ(b->CorrelationPieceTable()[kJointLeft].get(), a);
    EXPECT_TRUE(b->LevelData->IsLeftJoint);
    // The neighbour above has no piece on the board, so there is nothing to link to, but the flag
    // stays set. Link and flag can differ after loading, and code must not take a set flag as
    // proof of a non-null link.
    EXPECT_FALSE(a->CorrelationPieceTable()[kJointUp]);
    EXPECT_TRUE(a->LevelData->IsUpJoint);
    EXPECT_EQ(PieceKeysOf(a), (std::set<std::pair<float, float>>{{2, 2}, {3, 2}}));
    EXPECT_EQ(a->group(), b->group());
}

TEST_F(GridPieceTest, AddingToTheGroup) {
    LevelGameData* level =
        SixBoard({{{0, 0}, Record(kNormal)}, {{1, 0}, Record(kNormal)}, {{2, 0}, Record(kNormal)}});
    ASSERT_TRUE(level);
    Piece* a = PieceAt({0, 0});
    Piece* b = PieceAt({1, 0});
    Piece* far = PieceAt({2, 0});
    // Two cells away: a member, but no link and no flag.
    a->AddNewJoinPiece(far);
    // Membership and links are separate: the group table takes any piece, while the four direction
    // links are filled for adjacent cells, here (0, 0) and (1, 0) but not (2, 0).
    EXPECT_TRUE(a->JointPieces().contains({2, 0}));
    for (int key : {kJointUp, kJointLeft, kJointDown, kJointRight}) {
        EXPECT_FALSE(a->CorrelationPieceTable()[key]);
        EXPECT_FALSE(far->CorrelationPieceTable()[key]);
    }
    EXPECT_FALSE(a->LevelData->IsRightJoint || far->LevelData->IsLeftJoint);
    // Already a member: nothing changes, not even the missing link.
    a->AddNewJoinPiece(b);
    a->AddNewJoinPiece(b);
    EXPECT_EQ(a->CorrelationPieceTable()[kJointRight].get(), b);
    // Link and flag are cleared by hand while b stays in the group. The next call must stop at the
    // membership check; if it went on to link the pair, both would come back.
    a->CorrelationPieceTable()[kJointRight] = nullptr;
    a->LevelData->IsRightJoint = false;
    a->AddNewJoinPiece(b);
    EXPECT_FALSE(a->CorrelationPieceTable()[kJointRight]);
    EXPECT_FALSE(a->LevelData->IsRightJoint);
    // One table, in join order, for every member.
    std::vector<Vector2> order;
    // Read through b, which joined last. Seeing a, far and b in that order shows that b uses the
    // group's table and not one started at its own join.
    for (auto& [cell, member] : b->JointPieces()) order.push_back(cell);
    EXPECT_EQ(order, (std::vector<Vector2>{{0, 0}, {2, 0}, {1, 0}}));
    EXPECT_EQ(a->group(), far->group());
    EXPECT_EQ(a->group(), b->group());
}

TEST_F(GridPieceTest, TurnsAndConversions) {
    LevelGameData* level = SixBoard({{{0, 0}, Record(kNormal)}});
    ASSERT_TRUE(level);
    Piece* p = PieceAt({0, 0});
    // Each turn takes 90 off the direction and wraps within 0 to 270, so 0 becomes 270 and not
    // -90.
    const int turns[][2] = {{0, 270}, {90, 0}, {180, 90}, {270, 180}};
    for (const auto& [from, to] : turns) {
        p->LevelData->CurPieceDirection = from;
        p->RotateNext();
        p->CheckRotation();
        EXPECT_EQ(p->LevelData->CurPieceDirection, to) << from;
        EXPECT_NEAR(p->refPiece()->transform()->localEulerAngles().z, float(to), 1e-3f) << from;
        // The mask is a separate object and has to turn with the picture. The rotations are
        // compared exactly, since a mask left behind would cut the piece along the wrong outline.
        EXPECT_EQ(p->refPieceMask()->transform()->localRotation(),
                  p->refPiece()->transform()->localRotation());
    }
    struct Cell {
        Vector2 cell, position;
    } cells[] = {{{0, 0}, {-250, -250}}, {{5, 5}, {250, 250}}, {{2, 3}, {-50, 50}}};
    // Cell centres convert both ways without loss: (5, 5) gives -300 + 5 * 100 + 50 = 250 on each
    // axis, and 250 leads back to 5.
    for (const Cell& c : cells) {
        EXPECT_EQ(p->Pos2LocalPosition(c.cell), c.position);
        EXPECT_EQ(p->LocalPosition2Pos(c.position), c.cell);
    }
    // The conversion rounds down and doesn't clamp. For x = -350 it gives (-350 + 300) / 100 =
    // -0.5, hence column -1, where cutting off the fraction would give 0. The lower edge -300
    // belongs to cell 0 and the upper edge 300 to cell 6, so callers can receive cells outside 0
    // to 5.
    struct Point {
        Vector2 position, cell;
    } points[] = {
        {{-350, -250}, {-1, 0}}, {{299.9f, 299.9f}, {5, 5}}, {{300, 0}, {6, 3}}, {{-300, -300}, {0, 0}}};
    for (const Point& c : points) EXPECT_EQ(p->LocalPosition2Pos(c.position), c.cell) << c.position.x;
    // Snaps by way of the cell: (-201, -299) lies 99 and 1 from the lower left corner, so it is in
    // cell (0, 0), whose centre is (-250, -250).
    EXPECT_EQ(p->GetStandardLocalPositionWithTargetPosition({-201, -299}), Vector2(-250, -250));
}

TEST_F(GridPieceTest, CompletionByCellDirectionAndSnapRadiusOnActivityLevels) {
    LevelGameData* level = SixBoard({{{2, 3}, Record(kNormal)}});
    ASSERT_TRUE(level);
    Piece* p = PieceAt({2, 3});
    // Home (-50, 50); Six grid, radius 0.6 x 100 on a normal board, 0.75 x 100 elsewhere? Six: 0.6.
    const float r = GameTools::GetAdsorptionSize(GameMode::Normal).x;
    // The point (-99, 1) is still in cell (2, 3), 49 off home on each axis and about 69.3 away in
    // a straight line, so Normal accepts it and Blank doesn't. x = 51 is already column 3. The
    // last case is 0.6 r off on each axis, about 0.85 r in all, so it is inside the radius.
    struct Case {
        ActivityLevelType type;
        Vector3 position;
        int direction;
        bool complete;
    } cases[] = {
        {ActivityLevelType::Normal, {-50, 50, 0}, 0, true},
        {ActivityLevelType::Normal, {-99, 1, 0}, 0, true},  // anywhere in the cell
        {ActivityLevelType::Normal, {-50, 50, 0}, 90, false},
        {ActivityLevelType::Normal, {51, 50, 0}, 0, false},
        {ActivityLevelType::Blank, {-99, 1, 0}, 0, false},  // in the cell, beyond the radius
        {ActivityLevelType::Blank, {-50 + r * 0.6f, 50 + r * 0.6f, 0}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.x);
        level->ActivityLevelType = c.type;
        p->transform()->SetLocalPosition(c.position);
        p->LevelData->CurPieceDirection = c.direction;
        EXPECT_EQ(p->CheckComplete(), c.complete);
        // This check looks at the position alone and wants exactly home. At home with direction 90
        // it is true while CheckComplete() is false; at (-99, 1) on a Normal level it is the other
        // way round.
        EXPECT_EQ(p->IsAtCompletePosition(), c.position == Vector3(-50, 50, 0));
    }
    // A recorded kComplete settles the answer before the direction is considered: 90 would fail
    // the piece in any other state.
    p->LevelData->PieceState = kComplete;
    p->LevelData->CurPieceDirection = 90;
    EXPECT_TRUE(p->CheckComplete());
}

// The live state is the board's and stays as it is; the file holds a piece between moves as lying
// (Normal). Before, the save set the live record to Normal in the middle of a drag.
TEST_F(GridPieceTest, SavingKeepsTheLiveStateAndTheFileHoldsAMoveAsNormal) {
    LevelGameData* level = SixBoard({{{0, 0}, Record(kNormal)}});
    ASSERT_TRUE(level);
    Piece* p = PieceAt({0, 0});
    struct Case {
        int state, stored;
        ActivityLevelType type;
        bool blockInTable;
    } cases[] = {{kDrag, kNormal, ActivityLevelType::Normal, false},
                 {int(PieceStateID::Rotate), kNormal, ActivityLevelType::Normal, false},
                 {int(PieceStateID::Put), kNormal, ActivityLevelType::Normal, false},
                 {kInBox, kInBox, ActivityLevelType::Normal, false},
                 {kComplete, kComplete, ActivityLevelType::Normal, false},
                 {kNormal, kNormal, ActivityLevelType::Block, true},
                 {kNormal, kNormal, ActivityLevelType::CanjuBlock, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        level->ActivityLevelType = c.type;
        // Cleared for each case, so a true value afterwards was set by this save. The two block
        // level types are the ones expected to set it.
        p->LevelData->BlockInTable = false;
        p->LevelData->PieceState = c.state;
        p->transform()->SetLocalPosition({12, 34, 0});
        p->SavePieceData();
        EXPECT_EQ(p->LevelData->PieceState, c.state) << "the live state";
        EXPECT_EQ(p->LevelData->BlockInTable, c.blockInTable);
        EXPECT_EQ(p->LevelData->Position, Vector2(12, 34));
        // ToSerializable builds the record for the file, and that is where drag, Rotate and Put
        // become kNormal. kInBox and kComplete pass through unchanged. Entries are keyed by cell
        // as "x_y".
        auto stored = LevelBoardSave::ToSerializable(*level->LevelGameSaveData, true);
        EXPECT_EQ(stored->PieceDataMap->at("0_0").PieceState, c.stored) << "the file";
    }
}

// A group held at the pick-up spacing, turning part-way round its arc: the file holds each member
// at its place round the owner, turned by the quarter the turn ends on, and that quarter as the
// direction (0, 90, 180 or 270). The live pieces keep their state and direction.
TEST_F(GridPieceTest, AGroupSavedWhileHeldOrTurningIsStoredAtRest) {
    LevelGameData* level = SixBoard({{{1, 1}, Record(kNormal, {-150, -150})}, {{2, 1}, Record(kNormal, {-50, -150})}});
    ASSERT_TRUE(level);
    Piece* owner = PieceAt({1, 1});
    Piece* member = PieceAt({2, 1});
    owner->AddNewJoinPiece(member);
    ASSERT_EQ(owner->JointPieces().size(), 2u);
    // The member rests one cell to the right of the owner, an offset of (100, 0). A turn of -90
    // makes that (0, -100), so it is stored at (-150, -250) with direction 270; a turn of 90 makes
    // it (0, 100), so (-150, -50).
    struct Case {
        int state, direction, storedDirection;
        Vector2 memberAt;  // round the owner at (-150, -150), cells of 100
    } cases[] = {{kDrag, 0, 0, {-50, -150}},
                 {int(PieceStateID::Rotate), -90, 270, {-150, -250}},
                 {int(PieceStateID::Rotate), 90, 90, {-150, -50}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        // The owner alone gets the moving state, while the member stays kNormal. The save has to
        // work out the member's resting place from the group, as the member's own state doesn't
        // show that it is being moved.
        owner->LevelData->PieceState = c.state;
        owner->LevelData->CurPieceDirection = member->LevelData->CurPieceDirection = c.direction;
        // Lifted: the member hangs at the pick-up spacing, off its resting place.
        owner->transform()->SetLocalPosition({-150, -150, 0});
        // This puts the member at (-76.5, -120), which matches none of the expected places.
        // Copying its transform into the record would fail all three cases.
        member->transform()->SetLocalPosition({-150 + 105 * 0.7f, -150 + 30, 0});
        level->SavePiecePositions();
        EXPECT_EQ(owner->LevelData->Position, Vector2(-150, -150));
        EXPECT_NEAR(member->LevelData->Position.x, c.memberAt.x, 1e-3f);
        EXPECT_NEAR(member->LevelData->Position.y, c.memberAt.y, 1e-3f);
        EXPECT_EQ(owner->LevelData->PieceState, c.state);
        // Checked with -90 as well: turning it into 270 belongs to the stored copy, and the live
        // direction must stay as the running turn left it.
        EXPECT_EQ(owner->LevelData->CurPieceDirection, c.direction);
        auto stored = LevelBoardSave::ToSerializable(*level->LevelGameSaveData, true);
        EXPECT_EQ(stored->PieceDataMap->at("1_1").PieceState, kNormal);
        EXPECT_EQ(stored->PieceDataMap->at("1_1").CurPieceDirection, c.storedDirection);
        EXPECT_EQ(stored->PieceDataMap->at("2_1").CurPieceDirection, c.storedDirection);
    }
}

TEST_F(GridPieceTest, APieceSavedWhileLiftedResumesWhereItLayOnTheBoard) {
    LevelGameData* level = SixBoard({{{1, 4}, Record(kNormal, {-150, 150})}});
    ASSERT_TRUE(level);
    Piece* p = PieceAt({1, 4});
    // The upper layer is scaled and moved, as while a group hangs under the finger.
    level->LayerUp->SetLocalPosition({80, -40, 0});
    level->LayerUp->SetLocalScale({1.2f, 1.2f, 1});
    // Passing true keeps the piece where it is seen, so its local position changes to suit the
    // moved and scaled layer. The ASSERT_NE below makes sure of that; otherwise saving the raw
    // local position would pass too.
    p->transform()->SetParent(level->LayerUp.get(), true);
    p->LevelData->PieceState = kDrag;
    ASSERT_NE(p->transform()->localPosition(), Vector3(-150, 150, 0));
    p->SavePieceData();
    EXPECT_NEAR(p->LevelData->Position.x, -150, 1e-3f);
    EXPECT_NEAR(p->LevelData->Position.y, 150, 1e-3f);
    EXPECT_EQ(p->LevelData->PieceState, kDrag) << "the live state stays";
    // Continued from that record as the file holds it, the piece is where it lay.
    const PieceSpec saved = Record(kNormal, p->LevelData->Position, p->LevelData->CurPieceDirection);
    // The values needed from the old board were copied into saved first. p isn't used after this
    // point, and the pieces are looked up again on the new board.
    Leave();
    auto record = NewRecord();
    (*record->PieceDataMap)[{1, 4}] = saved.Make();
    ASSERT_TRUE(Build(LevelDifficultyType::Six, std::move(record)));
    // The pooled piece serves the new level, not the one it was parked from.
    EXPECT_EQ(PieceAt({1, 4})->level(), CurrentLevelGameData());
    EXPECT_LT(Vector3::Distance(PieceAt({1, 4})->transform()->localPosition(), Vector3(-150, 150, 0)), 1e-3f);
}

TEST_F(GridPieceTest, SizeLayerAndTouch) {
    LevelGameData* level = SixBoard({{{0, 0}, Record(kNormal)}, {{1, 0}, Record(kNormal)}});
    ASSERT_TRUE(level);
    Piece* p = PieceAt({0, 0});
    auto* rect = p->RectTrans.get();
    // A value of 0.5 shrinks the side from 200 to 150, while 2.0 and -1.0, both outside 0 to 1,
    // leave the full 200. GetSize() reports 1.5 times the rect: 225 for a side of 150, 300 for
    // 200.
    const float values[][2] = {{0.5f, 150}, {2.0f, 200}, {-1.0f, 200}};
    for (const auto& [value, side] : values) {
        p->SetSize({200, 200}, value);
        EXPECT_EQ(rect->sizeDelta(), Vector2(side, side)) << value;
        EXPECT_EQ(p->GetSize(), Vector2(side * 1.5f, side * 1.5f)) << value;
    }
    // Brought to the front first, above the other piece, so index 0 afterwards shows that
    // SetRaycast(true) sent it to the back.
    p->transform()->SetAsLastSibling();
    p->SetRaycast(true);
    EXPECT_EQ(p->transform()->GetSiblingIndex(), 0);
    EXPECT_TRUE(p->refPiece()->raycastTarget());
    p->SetRaycast(false);
    EXPECT_FALSE(p->refPiece()->raycastTarget());
    EXPECT_EQ(p->GetUVRect().width, 0.0f);  // shader mode
}

TEST_F(GridPieceTest, AtlasModeShowsOneCellOfThePieceAtlas) {
    // Has to be set before the board is built, because the pieces choose their graphics while
    // being created. In this mode pieceGraphic stays null and both picture and mask are RawImages.
    gdm().KeepGameData.UseUnitPieceTemplate = false;
    LevelGameData* level = SixBoard({{{2, 3}, Record(kNormal)}});
    ASSERT_TRUE(level);
    Piece* p = PieceAt({2, 3});
    EXPECT_TRUE(p->atlasMode());
    EXPECT_FALSE(p->pieceGraphic);
    auto* image = dynamic_cast<engine::RawImage*>(p->refPiece());
    ASSERT_TRUE(image);
    const engine::Rect uv = p->GetUVRect();
    // One cell is 1/6 of the atlas, drawn in by 0.0001 on every side: x = 2/6 + 0.0001, y = 3/6 +
    // 0.0001, and width and height = 1/6 - 0.0002. The tolerance of 1e-6 is finer than that
    // margin, so dropping the margin would fail here.
    EXPECT_NEAR(uv.x, 0.33343333f, 1e-6f);
    EXPECT_NEAR(uv.y, 0.5001f, 1e-6f);
    EXPECT_NEAR(uv.width, 0.16646667f, 1e-6f);
    EXPECT_NEAR(uv.height, 0.16646667f, 1e-6f);
    EXPECT_NEAR(image->uvRect().x, uv.x, 1e-6f);
    EXPECT_TRUE(dynamic_cast<engine::RawImage*>(p->refPieceMask()));
}

TEST_F(GridPieceTest, TargetMoves) {
    LevelGameData* level = SixBoard({{{0, 0}, Record(kNormal)}});
    ASSERT_TRUE(level);
    Piece* p = PieceAt({0, 0});
    engine::Transform* rect = p->RectTrans.get();
    // Asking twice for the same scale must leave a single tween running, which the count returned
    // by Kill confirms.
    p->SetTargetScale(1.2f, true);
    p->SetTargetScale(1.2f, true);
    EXPECT_EQ(engine::Tween::Kill(rect), 1);
    p->SetTargetScale(0.5f, false);
    EXPECT_EQ(rect->localScale(), Vector3(0.5f, 0.5f, 0.5f));

    p->SetTargetLocalPosition({10, 20, 0}, 0);
    EXPECT_EQ(rect->localPosition(), Vector3(10, 20, 0));
    // Moves the rect without the piece's knowledge. The piece compares a new target with the last
    // one it was given, not with where the rect is, so the repeated call leaves the rect at the
    // origin.
    rect->SetLocalPosition({0, 0, 0});
    p->SetTargetLocalPosition({10, 20, 0}, 0);  // the same target: nothing
    EXPECT_EQ(rect->localPosition(), Vector3(0, 0, 0));

    int calls = 0;
    // With a duration of 0 the values are set at once and the callback isn't called. A caller that
    // waits for the callback to go on must pass a duration above 0.
    p->SetTargetLocalPositionAndScaleWithEase({5, 6, 0}, 0.8f, 0, [&](Piece*) { ++calls; });
    EXPECT_EQ(rect->localPosition(), Vector3(5, 6, 0));
    EXPECT_EQ(rect->localScale(), Vector3(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(calls, 0);
    Piece* called = nullptr;
    p->SetTargetLocalPositionAndScaleWithEase({-40, 30, 0}, 1, 0.1f, [&](Piece* piece) {
        ++calls;
        called = piece;
    });
    // Steps well past the 0.1 second move, so the count of 1 shows that the callback runs on
    // arrival and isn't repeated in later frames.
    frames_.StepSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(called, p);
    EXPECT_EQ(rect->localPosition(), Vector3(-40, 30, 0));
    EXPECT_EQ(rect->localScale(), Vector3(1, 1, 1));

    // Already at the scale: only the move eases.
    p->SetTargetLocalPositionAndScaleWithEase({0, 0, 0}, 1, 0.1f, nullptr);
    EXPECT_EQ(engine::Tween::Kill(rect), 1);
    // From another scale the scale eases with the move, and ends on the target.
    rect->SetLocalScale({0.5f, 0.5f, 0.5f});
    // The same position and scale as in the call before, whose tween was killed. Unlike
    // SetTargetLocalPosition, this call starts again even though the target hasn't changed.
    p->SetTargetLocalPositionAndScaleWithEase({0, 0, 0}, 1, 0.1f, nullptr);
    // Stops 0.06 into the 0.1 seconds, so the scale must lie strictly between 0.5 and 1; a scale
    // set at once would fail one of the two bounds.
    frames_.StepSeconds(0.06f);
    EXPECT_GT(rect->localScale().x, 0.5f);
    EXPECT_LT(rect->localScale().x, 1.0f);
    frames_.StepSeconds(0.1f);
    EXPECT_EQ(rect->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(rect->localPosition(), Vector3(0, 0, 0));
}

// ---- Shaped pieces -------------------------------------------------------------------------------

class ShapedPieceTest : public testing::BoardFixture {
protected:
    // Template 0 with the given inner pieces on the board (the border pieces are placed home).
    LevelGameData* RoundBoard(int count,
                              std::function<void(PieceGameData&, const PieceMaskDataForRound&)> set = {}) {
        // Kept in the fixture, so the templates and the keys in inner stay available to the test
        // after the board is built.
        templates = RoundTemplates(0);
        auto record = NewRecord(GameMode::Round);
        int taken = 0;
        std::vector<Vector2> keys;
        for (auto& [key, t] : *templates) keys.push_back(key);
        // Sorted by row and then by column so that the choice doesn't depend on the table's own
        // order: inner[0] is the leftmost inner piece of the lowest row that has one.
        std::sort(keys.begin(), keys.end(),
                  [](Vector2 a, Vector2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        for (Vector2 key : keys) {
            const PieceMaskDataForRound& t = templates->at(key);
            // Border pieces get no record here. If the template has fewer inner pieces than count,
            // inner is simply shorter, so a test must not index beyond what the template offers.
            if (t.IsBorder() || taken == count) continue;
            PieceGameData d = Record(kNormal, t.Pos).Make();
            // Runs once the default record is filled in and before it is moved into the map, so
            // the hook can change any field and can read the template's id.
            if (set) set(d, t);
            (*record->PieceDataMap)[key] = std::move(d);
            inner.push_back(key);
            ++taken;
        }
        return Build(LevelDifficultyType::Six, std::move(record));
    }
    // Returns null for a key without a piece. It reads the current level, so it may be called only
    // after RoundBoard has built one.
    PieceForRound* At(Vector2 key) const {
        auto* found = CurrentLevelGameData()->PieceTableForRound->find(key);
        return found ? found->get() : nullptr;
    }
    std::unique_ptr<PieceMaskTableForRound> templates;
    std::vector<Vector2> inner;
};

TEST_F(ShapedPieceTest, CompletionWithinOneUnitAtDirectionZero) {
    LevelGameData* level = RoundBoard(1);
    ASSERT_TRUE(level);
    PieceForRound* p = At(inner[0]);
    ASSERT_TRUE(p);
    const Vector2 home = p->TemplateData.Pos;
    struct Case {
        // Distance from home along x. The limit is strict: 0.9 completes, exactly 1.0 doesn't, and
        // being near enough doesn't help with a direction other than 0.
        float off;
        int direction;
        bool complete;
    } cases[] = {{0.9f, 0, true}, {1.0f, 0, false}, {0.9f, 90, false}, {0, 0, true}};
    for (const Case& c : cases) {
        p->transform()->SetLocalPosition({home.x + c.off, home.y, 0});
        p->LevelData->CurPieceDirection = c.direction;
        EXPECT_EQ(p->CheckComplete(), c.complete) << c.off << " " << c.direction;
    }
    // A finished piece loads where it was saved and stays finished.
    p->LevelData->PieceState = kComplete;
    // Three units off is beyond the limit of one, so the final CheckComplete() can be true only
    // because of the recorded state. A finished grid piece goes home on loading; a shaped one
    // keeps its saved place.
    p->LevelData->Position = {home.x + 3, home.y};
    p->LevelData->CurPieceDirection = 0;
    p->LoadPiece();
    EXPECT_EQ(p->transform()->localPosition(), Vector3(home.x + 3, home.y, 0));
    EXPECT_TRUE(p->CheckComplete());
}

TEST_F(ShapedPieceTest, SizesFollowTheTemplateAndTheTexture) {
    LevelGameData* level = RoundBoard(1);
    ASSERT_TRUE(level);
    PieceForRound* p = At(inner[0]);
    // Unequal sides written straight onto the piece, so that a swap of width and height shows.
    // Quarter turns swap them, and -90 has to count like 270.
    p->TemplateData.width = 120;
    p->TemplateData.height = 80;
    const int turns[][3] = {{270, 80, 120}, {90, 80, 120}, {-90, 80, 120}, {180, 120, 80}, {0, 120, 80}};
    for (const auto& [direction, w, h] : turns) {
        p->LevelData->CurPieceDirection = direction;
        EXPECT_EQ(p->GetTemplateSize(), Vector2(float(w), float(h))) << direction;
    }
    // Without a picture there are no textures: SetSize keeps what it has and never takes the
    // arguments.
    const Vector2 before = p->RectTrans->sizeDelta();
    p->SetSize({999, 999}, 1);
    EXPECT_EQ(p->RectTrans->sizeDelta(), before);
}

TEST_F(ShapedPieceTest, LinksByIdAnUnlistedIdIsKeptAndAnyPieceJoinsByAdding) {
    std::string firstId, secondId;
    LevelGameData* level = RoundBoard(3, [&](PieceGameData& d, const PieceMaskDataForRound& t) {
        d.LinkIdList = std::make_unique<std::vector<std::string>>();
        d.LinkIdList->push_back("Nowhere");
        if (firstId.empty())
            firstId = t.Id;
        else if (secondId.empty())
            secondId = t.Id;
    });
    ASSERT_TRUE(level);
    PieceForRound* a = At(inner[0]);
    PieceForRound* c = At(inner[2]);
    EXPECT_EQ(a->LevelData->LinkIdList->front(), "Nowhere");
    EXPECT_FALSE(a->CorrelationPieceTable().contains("Nowhere"));
    // The group holds just the piece itself: an id that names no piece adds no member, though it
    // stays in the saved list.
    EXPECT_EQ(a->JointPieces().size(), 1u);
    // Not a neighbour: still linked by id both ways, both ids recorded once.
    a->AddNewJoinPiece(c);
    a->AddNewJoinPiece(c);
    EXPECT_EQ(a->CorrelationPieceTable().find(c->TemplateData.Id)->get(), c);
    EXPECT_EQ(c->CorrelationPieceTable().find(a->TemplateData.Id)->get(), a);
    // Counts the id instead of merely finding it, because the second AddNewJoinPiece must not
    // append it again and the list is part of the saved record.
    EXPECT_EQ(
        std::count(a->LevelData->LinkIdList->begin(), a->LevelData->LinkIdList->end(), c->TemplateData.Id),
        1);
    EXPECT_EQ(
        std::count(c->LevelData->LinkIdList->begin(), c->LevelData->LinkIdList->end(), a->TemplateData.Id),
        1);
    EXPECT_EQ(a->group(), c->group());
    EXPECT_EQ(PieceKeysOf(c).size(), 2u);
}

TEST_F(ShapedPieceTest, FindJointPiecesPutsBorderPiecesAtTheBack) {
    LevelGameData* level = RoundBoard(2);
    ASSERT_TRUE(level);
    // Two inner pieces and a border piece in one group.
    PieceForRound* a = At(inner[0]);
    PieceForRound* b = At(inner[1]);
    PieceForRound* border = nullptr;
    for (auto& [key, piece] : *level->PieceTableForRound)
        if (piece->TemplateData.IsBorder()) border = piece.get();
    ASSERT_TRUE(border);
    a->AddNewJoinPiece(b);
    a->AddNewJoinPiece(border);
    // Puts the border piece in front of everything, the opposite of the expected result, so index
    // 0 below can come only from FindJointPieces(). The call is made on a, yet it reorders the
    // whole group.
    border->transform()->SetAsLastSibling();
    a->FindJointPieces();
    EXPECT_EQ(border->transform()->GetSiblingIndex(), 0);
    std::vector<PieceForRound*> inners{a, b};
    for (PieceForRound* p : inners) EXPECT_GE(p->transform()->GetSiblingIndex(), 4);
    // Reordering changes the drawing order alone; all three pieces are still in the group.
    EXPECT_EQ(PieceKeysOf(a).size(), 3u);
}

}  // namespace
}  // namespace tessavel
