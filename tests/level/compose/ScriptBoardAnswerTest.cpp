// Which tray piece the script's answer offers for `place-pieces`: one that locks when dropped home
// under the board's border rule, so that every scripted drop counts as done at once, and the swipe
// along the tray that brings one under a press.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "level/compose/ScriptBoardAnswer.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "engine/core/GameObject.h"

namespace tessavel {
namespace {

using engine::Vector2;

constexpr Vector2 kNone(-1, -1);

// A 4 x 4 grid's template of a cell, its neighbours null past the edges.
PieceMaskData Template(Vector2 cell) {
    PieceMaskData t;
    t.Pos = cell;
    auto at = [](float x, float y) { return x < 0 || y < 0 || x > 3 || y > 3 ? kNone : Vector2(x, y); };
    t.LeftPos = at(cell.x - 1, cell.y);
    t.RightPos = at(cell.x + 1, cell.y);
    t.DownPos = at(cell.x, cell.y - 1);
    t.UpPos = at(cell.x, cell.y + 1);
    return t;
}

class ScriptBoardAnswerTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (auto& go : objects)
            if (go) engine::DestroyImmediate(go.get());
    }
    // A piece of the board at that cell in that state.
    template <class P>
    P* Put(LevelGameData::CellMap<engine::Ref<P>>& table, Vector2 cell, PieceStateID state) {
        engine::GameObject* go = engine::GameObject::Create();
        objects.emplace_back(go);
        P* piece = go->AddComponent<P>();
        records.push_back(std::make_unique<PieceGameData>());
        records.back()->PieceState = int(state);
        piece->LevelData = records.back().get();
        (*table)[cell] = piece;
        return piece;
    }
    LevelGameData level;
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<std::unique_ptr<PieceGameData>> records;
};

TEST_F(ScriptBoardAnswerTest, AGridPieceLocksOnTheFrameOrBesideAPieceHome) {
    const Vector2 inner(1, 1), frame(0, 2);
    struct Case {
        const char* name;
        Vector2 piece;
        std::vector<std::pair<Vector2, PieceStateID>> board;
        bool preview;
        bool locks;
    };
    const Case cases[] = {
        {"a frame piece on an empty board", frame, {}, false, true},
        {"an inner piece on an empty board", inner, {}, false, false},
        {"an inner piece beside a loose piece", inner, {{{2, 1}, PieceStateID::Normal}}, false, false},
        {"an inner piece beside one home (left)", inner, {{{0, 1}, PieceStateID::Complete}}, false, true},
        {"an inner piece beside one home (above)", inner, {{{1, 2}, PieceStateID::Complete}}, false, true},
        {"an inner piece with one home only across a corner", inner, {{{2, 2}, PieceStateID::Complete}}, false,
         false},
        {"an inner piece in a preview", inner, {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level.PieceTable->clear();
        for (const auto& [cell, state] : c.board) Put(level.PieceTable, cell, state);
        level.LevelGameSaveData = std::make_unique<LevelGameSaveData>();
        level.LevelGameSaveData->InPreview = c.preview;
        EXPECT_EQ(LevelScriptBoard::LocksWhenHome(level, Template(c.piece)), c.locks);
    }
}

TEST_F(ScriptBoardAnswerTest, WithoutARecordOnlyTheBoardDecides) {
    EXPECT_FALSE(LevelScriptBoard::LocksWhenHome(level, Template({2, 2})));
    Put(level.PieceTable, {2, 3}, PieceStateID::Complete);
    EXPECT_TRUE(LevelScriptBoard::LocksWhenHome(level, Template({2, 2})));
}

TEST_F(ScriptBoardAnswerTest, AShapedPieceLocksOnTheFrameOrBesideALinkedPieceHome) {
    PieceMaskDataForRound inner;
    inner.Id = "B1";
    inner.ImagePos = {5, 5};
    inner.LinkImagePoses = std::make_unique<std::vector<Vector2>>(std::vector<Vector2>{{3, 5}, {5, 8}});
    EXPECT_FALSE(LevelScriptBoard::LocksWhenHome(level, inner));
    // A piece home that is not linked to it does not help; a loose linked one neither.
    Put(level.PieceTableForRound, {9, 9}, PieceStateID::Complete);
    Put(level.PieceTableForRound, {3, 5}, PieceStateID::Normal);
    EXPECT_FALSE(LevelScriptBoard::LocksWhenHome(level, inner));
    Put(level.PieceTableForRound, {5, 8}, PieceStateID::Complete);
    EXPECT_TRUE(LevelScriptBoard::LocksWhenHome(level, inner));

    PieceMaskDataForRound edge;
    edge.Id = "C2";
    edge.TopBorder = true;
    EXPECT_TRUE(LevelScriptBoard::LocksWhenHome(level, edge));
}

// Which way the tray is swiped to bring the first piece that locks under a press, on a screen
// 1000 wide whose cells take a press 80 in from either side.
TEST(ScriptTraySwipe, BringsTheFirstLockingPieceIntoTheCellsThatTakeAPress) {
    using Cell = LevelScriptBoard::TrayCell;
    const std::optional<Vector2> out;
    enum Way { None, Left, Right };  // Left: the cells dragged left, bringing later ones in.
    struct Case {
        const char* name;
        std::vector<Cell> tray;
        Way way;
    };
    const Case cases[] = {
        {"a locking piece in view",
         {{Vector2(200, 150), false}, {Vector2(500, 150), true}, {out, false}},
         None},
        {"no piece locks", {{Vector2(200, 150), false}, {out, false}}, None},
        {"nothing in view", {{out, true}, {out, false}}, None},
        {"the locking piece scrolled out after", {{Vector2(200, 150), false}, {out, true}}, Left},
        {"the locking piece scrolled out before", {{out, true}, {Vector2(200, 150), false}}, Right},
        {"the locking piece half out at the right side",
         {{Vector2(500, 150), false}, {Vector2(950, 150), true}, {out, false}},
         Left},
        {"the locking piece half out at the left side",
         {{Vector2(40, 150), true}, {Vector2(500, 150), false}, {out, false}},
         Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto swipe = LevelScriptBoard::SwipeTowards(c.tray, 1000);
        ASSERT_EQ(swipe.has_value(), c.way != None);
        if (!swipe) continue;
        EXPECT_EQ(swipe->from.y, 150);
        EXPECT_EQ(swipe->to.y, 150);
        if (c.way == Left)
            EXPECT_GT(swipe->from.x, swipe->to.x);
        else
            EXPECT_LT(swipe->from.x, swipe->to.x);
    }
}

}  // namespace
}  // namespace tessavel
