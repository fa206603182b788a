// The put decision and the group merge on a shaped board: the same steps by template positions,
// PutPiece left alone, and a group pulled back that joins no group of the board set back to rest.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "../drag/DragFixture.h"
#include "board/core/MoveExecution.h"
#include "board/core/PieceStatePut.h"
#include "board/core/PutDecision.h"

namespace tessavel {
namespace {

using engine::Ref;
using engine::Vector2;
using testing::PieceSpec;

// The cells to test are picked from the template table instead of being fixed, and a hook on the
// shaped board's join tests lets a case add a join of its own.
class ShapedPutTest : public testing::DragFixture {
protected:
    bool CountsGridJoinTests() const override { return false; }
    void SetUp() override {
        DragFixture::SetUp();
        hook = EventManager::ValueHandler<PieceCollisionDataForRound>::From(
            [this](const PieceCollisionDataForRound& e) {
                if (joinHook) joinHook(e.Piece.get());
            });
        EventManager::Instance().RegisterEvent(EventName::PieceCollisionDetection, hook);
        table = RoundTemplates(0);
        ASSERT_TRUE(table);
        // A frame piece, an interior piece and an interior piece linked to it.
        for (auto& [cell, t] : *table) {
            // This stands before the skip below, so the search for a frame piece goes on even
            // after the interior pair is found.
            if (t.IsBorder() && !frame) frame = cell;
            if (t.IsBorder() || !t.LinkImagePoses || interior) continue;
            // Links to a frame piece or to a cell missing from the table are passed over. Interior
            // and linked are set together, so linked is always a link of interior.
            for (const Vector2& link : *t.LinkImagePoses)
                if (auto it = table->find(link); it != table->end() && !it->second.IsBorder()) {
                    interior = cell;
                    linked = link;
                    break;
                }
        }
        // The tests dereference these optionals without asking. A fatal failure in SetUp keeps
        // GoogleTest from running the test body, so they are not read empty.
        ASSERT_TRUE(frame && interior && linked);
    }
    void TearDown() override {
        EventManager::Instance().UnRegisterEvent(EventName::PieceCollisionDetection, hook);
        joinHook = nullptr;
        for (auto& s : strays)
            if (s) engine::DestroyImmediate(s->gameObject());
        DragFixture::TearDown();
    }
    Vector2 PosOf(Vector2 cell) const { return table->at(cell).Pos; }
    // The pieces are written into the record before the level is built from it. One frame then
    // passes before a test looks at the board.
    LevelGameData* BuildShaped(const std::vector<std::pair<Vector2, PieceSpec>>& pieces) {
        auto record = NewRecord(GameMode::Round);
        for (auto& [cell, wanted] : pieces) (*record->PieceDataMap)[cell] = wanted.Make();
        LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record));
        frames_.Step();
        return level;
    }
    static PieceForRound* ShapedAt(Vector2 cell) {
        LevelGameData* level = CurrentLevelGameData();
        auto* found = level ? level->PieceTableForRound->find(cell) : nullptr;
        return found ? found->get() : nullptr;
    }
    template <class S>
    static bool InState(PieceForRound* p) {
        // This asks the live state object, while StateOf reads the recorded number. Tests that
        // care about both check both.
        return p && p->StateMachine && dynamic_cast<S*>(p->StateMachine->CurState.get());
    }
    static int StateOf(const PieceForRound* p) { return p && p->LevelData ? p->LevelData->PieceState : -1; }
    static bool Near(Vector2 a, Vector2 b) { return (a - b).magnitude() < 0.01f; }
    static Vector2 At(const PieceForRound* p) {
        const auto v = p->transform()->localPosition();
        return {v.x, v.y};
    }

    std::unique_ptr<PieceMaskTableForRound> table;
    std::optional<Vector2> frame, interior, linked;
    std::function<void(PieceForRound*)> joinHook;
    EventManager::ValueHandler<PieceCollisionDataForRound> hook;
    std::vector<Ref<PieceForRound>> strays;
};

constexpr int kNormal = int(PieceStateID::Normal);
constexpr int kComplete = int(PieceStateID::Complete);

TEST_F(ShapedPutTest, EachStepSendsTheGroupWhereTheTableSays) {
    struct Case {
        const char* name;
        std::vector<std::pair<Vector2, PieceSpec>> pieces;
        Vector2 owner;
        bool result;
        int comboAfterCall, comboLater;
        // The target is a function because it can depend on the piece size, which is known only
        // after the level is built.
        std::function<Vector2(const LevelGameData&)> target;
        int finalState;
        bool laidHome = false;  // set over its home after the board is built
    };
    const Vector2 in = *interior, ln = *linked;
    // The offset is about 192 from the interior piece's home. The linked piece is laid at the same
    // offset from its own home, and the owner is dropped (6, -4) beside its exact place, so the
    // expected target shows that the join closes that gap.
    const Vector2 away = PosOf(in) + Vector2(150, 120);
    const Case cases[] = {
        {"6a joined where dropped",
         {{ln, {.position = away + (PosOf(ln) - PosOf(in))}}, {in, {.position = away + Vector2(6, -4)}}},
         in,
         true,
         3,
         4,
         [&](const LevelGameData&) { return away; },
         kNormal},
        {"8b pulled back beyond the left edge",
         {{in, {.position = {-900, 0}}}},
         in,
         false,
         0,
         0,
         [](const LevelGameData& level) { return Vector2(-540 + level.PieceSize.x / 2, 0); },
         kNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = BuildShaped(c.pieces);
        ASSERT_TRUE(level);
        PieceForRound* owner = ShapedAt(c.owner);
        ASSERT_TRUE(owner);
        if (c.laidHome) owner->SetCompletePosition();
        ASSERT_EQ(StateOf(owner), kNormal);
        // Starting at 3 keeps a reset to 0 distinct from a streak left alone and from one raised
        // to 4.
        level->LevelGameSaveData->TempComboCount = 3;
        EXPECT_EQ(GameTools::CheckPutForRound(owner, *level), c.result);
        EXPECT_EQ(level->LevelGameSaveData->TempComboCount, c.comboAfterCall);
        EXPECT_FALSE(level->PutPiece);
        EXPECT_FALSE(level->PutBackBorderPiece);
        frames_.StepSeconds(0.15f);
        const Vector2 want = c.target(*level);
        EXPECT_NEAR((At(owner) - want).magnitude(), 0, 0.01f) << At(owner).x << ", " << At(owner).y;
        // This brings the time to 0.35 s after the call, when both the raised streak and the final
        // state are expected.
        frames_.StepSeconds(0.2f);
        EXPECT_EQ(level->LevelGameSaveData->TempComboCount, c.comboLater);
        EXPECT_EQ(StateOf(owner), c.finalState);
        fired.clear();
        Leave();
        frames_.Step();
    }
}

// Here the drop goes through the Put state instead of a direct call to the decision, so the test
// also covers what the state does after a miss.
TEST_F(ShapedPutTest, AGroupPulledBackThatJoinsNoGroupOfTheBoardRestsAgain) {
    LevelGameData* level =
        BuildShaped({{*interior, {.position = {-900, 0}}}, {*linked, {.position = {300, 300}}}});
    ASSERT_TRUE(level);
    PieceForRound* owner = ShapedAt(*interior);
    PieceForRound* stray = ShapedAt(*linked);
    // Both pieces were looked up before this, because ShapedAt searches this table and would no
    // longer find the linked one.
    level->PieceTableForRound->erase(*linked);
    strays.push_back(Ref<PieceForRound>(stray));
    // Joined only once pulled back into the visible board.
    joinHook = [stray = Ref<PieceForRound>(stray)](PieceForRound* p) {
        // At the drop x is -900, below -600, so the hook refuses. After the pull-back x is -540
        // plus half a piece, which passes, and the key check keeps a later join test from adding
        // the stray again.
        PieceForRound* s = stray.get();
        if (!p || !s || p->transform()->localPosition().x < -600 || p->JointPieces().contains(s->Key()))
            return;
        p->AddNewJoinPiece(s);
    };
    level->LevelGameSaveData->TempComboCount = 3;
    owner->StateMachine->SwitchState(PieceStateID::Put, -1);
    // The count includes the piece itself, so 2 means the owner and the stray.
    EXPECT_EQ(owner->JointPieces().size(), 2u);
    EXPECT_EQ(level->LevelGameSaveData->TempComboCount, 0);
    EXPECT_TRUE(Near(At(owner), {-540 + level->PieceSize.x / 2, 0})) << "it stays where it was pulled back";
    // This is checked with no frame stepped, so the piece must have left Put within the switch
    // itself. The check half a second later shows that nothing delayed takes it out of rest.
    EXPECT_TRUE(InState<PieceStateNormalForRound>(owner)) << "the group rests, so it can be moved again";
    EXPECT_EQ(StateOf(owner), kNormal);
    frames_.StepSeconds(0.5f);
    EXPECT_TRUE(InState<PieceStateNormalForRound>(owner));
}

// The merge is called directly, without a drop, on two linked pieces at their template positions.
// One locked piece is enough to lock both, whichever argument it is.
TEST_F(ShapedPutTest, AMergeLocksBothGroupsWhenEitherHoldsALockedPiece) {
    struct Case {
        const char* name;
        int firstState, secondState;
        int expected;
    };
    const Case cases[] = {
        {"both loose", kNormal, kNormal, kNormal},
        {"the second locked", kNormal, kComplete, kComplete},
        {"the first locked", kComplete, kNormal, kComplete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level =
            BuildShaped({{*interior, {.state = c.firstState, .position = PosOf(*interior)}},
                         {*linked, {.state = c.secondState, .position = PosOf(*linked)}}});
        ASSERT_TRUE(level);
        PieceForRound* a = ShapedAt(*interior);
        PieceForRound* b = ShapedAt(*linked);
        GameTools::AddNewJoinPiece(a, b);
        EXPECT_EQ(a->JointPieces().size(), 2u);
        EXPECT_EQ(StateOf(a), c.expected);
        EXPECT_EQ(StateOf(b), c.expected);
        EXPECT_TRUE(a->CorrelationPieceTable().contains(b->TemplateData.Id));
        EXPECT_TRUE(b->CorrelationPieceTable().contains(a->TemplateData.Id));
        // This is fatal because the next check walks through the list and must not do so through a
        // null pointer.
        ASSERT_TRUE(a->LevelData->LinkIdList);
        // A count of exactly 1 catches an id written twice as well as one left out.
        EXPECT_EQ(std::count(a->LevelData->LinkIdList->begin(), a->LevelData->LinkIdList->end(),
                             b->TemplateData.Id),
                  1);
        fired.clear();
        Leave();
        frames_.Step();
    }
}

}  // namespace
}  // namespace tessavel
