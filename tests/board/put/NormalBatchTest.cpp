// A group switched to Normal member by member inside a NormalEntryBatch ends exactly as the plain
// entries leave it: the same join tests in the same order, the same joins, states, positions,
// joint flags and sibling order, whether nothing joins, a loose piece joins in the middle, a
// join test moves a piece or turns one where it lies, or a member comes to rest from a state its
// neighbours' tests read differently (the tray, a lock).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "PutFixture.h"
#include "board/core/PieceStateNormal.h"

namespace tessavel {
namespace {

using engine::Vector2;
using testing::PieceSpec;

struct PieceOutcome {
    int state = -1;
    Vector2 position;
    bool up = false, down = false, left = false, right = false;
    size_t group = 0;
    bool operator==(const PieceOutcome&) const = default;
};
struct Outcome {
    std::vector<Vector2> tested;  // the cells whose join test ran, in order
    std::map<std::pair<float, float>, PieceOutcome> pieces;
    std::vector<Vector2> order;  // the pieces by sibling index
    bool operator==(const Outcome&) const = default;
};

struct BatchCase {
    const char* name;
    // The board beside the resting row (1, 2) (2, 2) (3, 2), which lies 250 above home.
    std::vector<std::pair<Vector2, PieceSpec>> others;
    // Run in each join test, with the tested piece.
    std::function<void(Piece*)> hook;
    // The state the middle member (2, 2) comes to rest from: the join test reads a piece from the
    // tray or a locked one differently from one coming from the put.
    PieceStateID middleFrom = PieceStateID::Put;
};

class NormalBatchTest : public testing::PutFixture {
protected:
    Outcome Run(const BatchCase& c, bool batched) {
        const Vector2 lift(0, 250);
        std::vector<std::pair<Vector2, PieceSpec>> pieces = {
            {{1, 2}, {.position = Home({1, 2}) + lift, .right = true}},
            {{2, 2}, {.position = Home({2, 2}) + lift, .left = true, .right = true}},
            {{3, 2}, {.position = Home({3, 2}) + lift, .left = true}},
        };
        pieces.insert(pieces.end(), c.others.begin(), c.others.end());
        Outcome out;
        LevelGameData* level = BuildBoard(kSix, pieces);
        EXPECT_TRUE(level);
        if (!level) return out;
        std::vector<engine::Ref<Piece>> row;
        for (Vector2 cell : {Vector2(1, 2), Vector2(2, 2), Vector2(3, 2)}) {
            Piece* p = PieceAt(cell);
            row.emplace_back(p);
            // Coming to rest from the put, so each entry changes its own piece's state.
            p->LevelData->PieceState = int(cell == Vector2(2, 2) ? c.middleFrom : PieceStateID::Put);
        }
        joinHook = [&](Piece* p) {
            out.tested.push_back(p->Key());
            if (c.hook) c.hook(p);
        };
        {
            std::optional<NormalEntryBatch> batch;
            if (batched) batch.emplace();
            for (auto& ref : row)
                if (Piece* p = ref.get()) p->StateMachine->SwitchState(PieceStateID::Normal, -1);
        }
        joinHook = nullptr;
        std::vector<std::pair<int, Vector2>> siblings;
        for (auto& [cell, ref] : *level->PieceTable) {
            Piece* p = ref.get();
            if (!p) continue;
            const PieceGameData& d = *p->LevelData;
            out.pieces[{cell.x, cell.y}] = {d.PieceState,           At(p),         d.IsUpJoint,
                                            d.IsDownJoint,          d.IsLeftJoint, d.IsRightJoint,
                                            p->JointPieces().size()};
            siblings.emplace_back(p->transform()->GetSiblingIndex(), cell);
        }
        std::sort(siblings.begin(), siblings.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [index, cell] : siblings) out.order.push_back(cell);
        fired.clear();
        Leave();
        frames_.Step();
        return out;
    }
};

TEST_F(NormalBatchTest, ABatchedRestEndsAsThePlainEntriesDo) {
    const Vector2 lift(0, 250);
    const BatchCase cases[] = {
        {"nothing joins", {{{5, 5}, {.position = {0, 0}}}}, nullptr},
        {"a loose piece beside the last member joins",
         {{{4, 2}, {.position = Home({4, 2}) + lift + Vector2(8, -5)}}},
         nullptr},
        {"a loose piece below the first member joins",
         {{{1, 1}, {.position = Home({1, 1}) + lift + Vector2(-6, 4)}}},
         nullptr},
        {"a join test moves the middle member back",
         {},
         [this](Piece* p) {
             if (p->Key() != Vector2(3, 2)) return;
             engine::Transform* middle = PieceAt({2, 2})->transform();
             middle->SetLocalPosition(middle->localPosition() + engine::Vector3(1, 0, 0));
         }},
        // The group is tested from (3, 2) on: the test of (1, 2) turns a member tested before it,
        // and nothing moves.
        {"the first member's join test turns the middle member where it lies",
         {},
         [this](Piece* p) {
             PieceGameData* middle = PieceAt({2, 2})->LevelData;
             if (p->Key() == Vector2(1, 2) && middle->CurPieceDirection == 0) middle->CurPieceDirection = 90;
         }},
        {"the middle member comes out of the tray", {{{5, 5}, {.position = {0, 0}}}}, nullptr,
         PieceStateID::InBox},
        {"the middle member was locked, a loose piece beside the last member joins",
         {{{4, 2}, {.position = Home({4, 2}) + lift + Vector2(8, -5)}}},
         nullptr,
         PieceStateID::Complete},
        {"the middle member comes out of the tray, a loose piece below the first joins",
         {{{1, 1}, {.position = Home({1, 1}) + lift + Vector2(-6, 4)}}},
         nullptr,
         PieceStateID::InBox},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome plain = Run(c, false);
        const Outcome batched = Run(c, true);
        EXPECT_FALSE(plain.tested.empty());
        EXPECT_EQ(batched.tested, plain.tested);
        EXPECT_EQ(batched.order, plain.order);
        EXPECT_EQ(batched.pieces.size(), plain.pieces.size());
        for (auto& [cell, want] : plain.pieces) {
            SCOPED_TRACE(::testing::PrintToString(cell));
            const auto it = batched.pieces.find(cell);
            ASSERT_NE(it, batched.pieces.end());
            EXPECT_EQ(it->second.state, want.state);
            EXPECT_TRUE(Near(it->second.position, want.position));
            EXPECT_EQ(it->second.up, want.up);
            EXPECT_EQ(it->second.down, want.down);
            EXPECT_EQ(it->second.left, want.left);
            EXPECT_EQ(it->second.right, want.right);
            EXPECT_EQ(it->second.group, want.group);
        }
    }
}

}  // namespace
}  // namespace tessavel
