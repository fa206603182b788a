// Shaped pieces through the same states: the lift of a lone piece centred above the finger, its
// shadow, the drop back into the tray, and the re-layout of a grown group by template positions.
#include <gtest/gtest.h>

#include "DragFixture.h"
#include "board/core/DragGesture.h"
#include "board/view/GameViewForRound.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

// Runs shaped pieces through lift, drop and join on boards whose cells and positions come from the
// shaped templates instead of fixed numbers. A test picks a linked pair, places one or both pieces
// relative to their template positions, and then drives them by finger or by a direct state
// switch. The recording tray is installed for the level just built, so a test can set its answer
// and count what the drag asked of it.
class ShapedPieceTest : public testing::DragFixture {
protected:
    bool CountsGridJoinTests() const override { return false; }
    // Two linked pieces off the frame, by image cell, with their template positions.
    struct Pair {
        Vector2 first, second;
        Vector2 firstPos, secondPos;
    };
    // Takes the first piece off the frame, in table order, that links to another one off the
    // frame; links to cells the table lacks are skipped. A missing table or pair is recorded as a
    // failure, but the caller still gets a default Pair and goes on.
    Pair LinkedInteriorPair() {
        Pair pair;
        // The cells only fit a board of the same difficulty, so this argument and the Six in
        // BuildShaped have to change together.
        auto table = RoundTemplates(0);
        EXPECT_TRUE(table);
        if (!table) return pair;
        for (auto& [cell, t] : *table) {
            if (t.IsBorder() || !t.LinkImagePoses) continue;
            for (size_t i = 0; i < t.LinkImagePoses->size(); ++i) {
                auto it = table->find((*t.LinkImagePoses)[i]);
                if (it == table->end() || it->second.IsBorder()) continue;
                return {cell, it->first, t.Pos, it->second.Pos};
            }
        }
        ADD_FAILURE() << "no linked interior pair";
        return pair;
    }
    LevelGameData* BuildShaped(const std::vector<std::pair<Vector2, testing::PieceSpec>>& pieces) {
        auto record = NewRecord(GameMode::Round);
        for (auto& [cell, wanted] : pieces) (*record->PieceDataMap)[cell] = wanted.Make();
        LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record));
        // The tray answers only for the level it is installed for, so the level has to exist
        // first.
        tray.InstallFor(level);
        frames_.Step();
        return level;
    }
    static PieceForRound* ShapedAt(LevelGameData& level, Vector2 cell) {
        auto* found = level.PieceTableForRound->find(cell);
        return found ? found->get() : nullptr;
    }
    template <class S>
    static bool InState(PieceForRound* p) {
        return p && p->StateMachine && dynamic_cast<S*>(p->StateMachine->CurState.get());
    }
};

TEST_F(ShapedPieceTest, ALonePieceFarFromHomeIsLiftedCentredAboveTheFinger) {
    const Pair pair = LinkedInteriorPair();
    LevelGameData* level = BuildShaped({{pair.first, {.position = pair.firstPos + Vector2(260, 0)}}});
    ASSERT_TRUE(level);
    PieceForRound* piece = ShapedAt(*level, pair.first);
    ASSERT_TRUE(piece);
    // Guards the premise of the test: 260 counts as far from home only while PieceSize.x is at
    // most 130.
    ASSERT_GE(Vector2(260, 0).magnitude(), 2 * level->PieceSize.x);
    BeginDrag(ScreenOf(piece->transform()));
    ASSERT_TRUE(InState<PieceStateDragForRound>(piece));
    EXPECT_EQ(piece->transform()->parent(), level->LayerUp.get());
    EXPECT_FLOAT_EQ(piece->transform()->localScale().x, 1.05f);
    EXPECT_NEAR(piece->transform()->localPosition().magnitude(), 0, 1e-3);
    const Vector2 half = piece->GetRectTransSize() * 0.5f;
    const Vector2 offset = DragGesture::Current().Offset;
    EXPECT_NEAR(offset.x, 0, 1e-3);
    // Offset runs from the piece's centre to the finger, 60 below the lower edge: a piece 200 high
    // gives -100 - 60 = -160.
    EXPECT_NEAR(offset.y, -half.y - 60, 1e-3);
    GameViewForRound* board = view->roundView();
    ASSERT_EQ(board->shownShadows().size(), 1u);
    EXPECT_EQ(board->shownShadows()[0]->bindPiece(), piece);

    // Over the tray (the test tray says so), far from home: back into the tray.
    tray.over = true;
    frames_.StepSeconds(0.3f);
    const Vector2 at = ScreenOf(piece->transform());
    // Adding the offset turns a place for the piece into one for the finger, so the piece itself
    // goes down by 300.
    Finger(at + Vector2(0, -300) + offset, true);
    Finger(at + Vector2(0, -300) + offset, false);
    EXPECT_EQ(Asked("IsOverTray"), 1);
    EXPECT_EQ(Asked("TakeBack"), 1);
    EXPECT_EQ(piece->LevelData->PieceState, int(PieceStateID::InBox)) << "its record says it is in the tray";
    EXPECT_FALSE(level->PieceTableForRound->contains(pair.first));
    // Nothing puts the piece down once the tray has it, and it is read here after its table entry
    // is gone, so it has to outlive that entry.
    EXPECT_TRUE(InState<PieceStateDragForRound>(piece));
}

TEST_F(ShapedPieceTest, AGrownGroupIsLaidOutByTemplatePositions) {
    const Pair pair = LinkedInteriorPair();
    const Vector2 away = pair.firstPos + Vector2(150, 120);
    // Where the second piece belongs once the first lies at away. With templates at (0, 0) and
    // (100, 20), away is (150, 120) and fit is (250, 140); the piece starts at (254, 137), 5 off,
    // and the join has to close that gap.
    const Vector2 fit = away + (pair.secondPos - pair.firstPos);
    LevelGameData* level =
        BuildShaped({{pair.first, {.position = away}}, {pair.second, {.position = fit + Vector2(4, -3)}}});
    ASSERT_TRUE(level);
    PieceForRound* first = ShapedAt(*level, pair.first);
    PieceForRound* second = ShapedAt(*level, pair.second);
    ASSERT_TRUE(first && second);
    // With -1 the join test runs; a state value of 0 stands for a block slot, from which a grid
    // piece joins nothing.
    first->StateMachine->SwitchState(PieceStateID::Normal, -1);
    EXPECT_EQ(first->JointPieces().size(), 2u);
    const Vector3 at = second->transform()->localPosition();
    EXPECT_NEAR((Vector2(at.x, at.y) - fit).magnitude(), 0, 1e-3);
    EXPECT_TRUE(InState<PieceStateNormalForRound>(first));

    // Dropped on the board the group goes on to Put.
    BeginDrag(ScreenOf(first->transform()));
    ASSERT_TRUE(InState<PieceStateDragForRound>(first));
    const Vector3 o = first->transform()->localPosition();
    const Vector3 lifted = second->transform()->localPosition();
    // A lifted group is spread by the lift scale as well, so pieces 100 apart lie 105 apart in the
    // upper layer.
    const Vector2 step = (pair.secondPos - pair.firstPos) * 1.05f;
    EXPECT_NEAR((Vector2(lifted.x, lifted.y) - Vector2(o.x, o.y) - step).magnitude(), 0, 1e-3);
    frames_.StepSeconds(0.3f);
    const Vector2 to = ScreenOf(first->transform()) + Vector2(-50, 40);
    Finger(to, true);
    Finger(to, false);
    // The put decision took it on at once: out of Drag, resting again once the move ends.
    EXPECT_FALSE(InState<PieceStateDragForRound>(first));
    frames_.StepSeconds(0.4f);
    // Either resting state will do: the test is about the group leaving Put, not about whether it
    // locks.
    EXPECT_TRUE(InState<PieceStateNormalForRound>(first) || InState<PieceStateCompleteForRound>(first));
    EXPECT_EQ(first->transform()->parent(), level->ScaleRoot.get());
}

TEST_F(ShapedPieceTest, ASecondFingerAfterTheBoardTableIsGoneEndsNothing) {
    const Pair pair = LinkedInteriorPair();
    LevelGameData* level = BuildShaped({{pair.first, {.position = pair.firstPos + Vector2(260, 0)}}});
    ASSERT_TRUE(level);
    PieceForRound* piece = ShapedAt(*level, pair.first);
    ASSERT_TRUE(piece);
    BeginDrag(ScreenOf(piece->transform()));
    ASSERT_TRUE(InState<PieceStateDragForRound>(piece));
    // The board's table goes (the level is being torn down) while the finger is still down.
    OrderedMapCache::RecycleMap(std::move(level->PieceTableForRound));
    Finger({60, 60}, true, 1);
    EXPECT_EQ(Asked("IsOverTray"), 0) << "nothing is asked of the tray without a board";
    EXPECT_TRUE(InState<PieceStateDragForRound>(piece)) << "no put without a board";
    // The drag has let go of its finger although the state is still Drag, with neither a tray
    // check nor a put.
    EXPECT_EQ(static_cast<PieceStateDragForRound*>(piece->StateMachine->CurState.get())->dragPointerId(), -1);
}

}  // namespace
}  // namespace tessavel
