// The put decision's outcomes on small boards: which target a drop or turn is sent to, whether it
// fits, the combo, the result and the final states; and its edge cases.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "PutFixture.h"
#include "app/seams/AppServices.h"

namespace tessavel {
namespace {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

class PutDecisionTest : public testing::PutFixture {
protected:
    // Takes a piece out of the piece table, so no group of the board holds it, and joins the owner to
    // it from the join test when `when` holds.
    void JoinOutsideTheBoard(Vector2 cell, std::function<bool(Piece*)> when) {
        LevelGameData* level = CurrentLevelGameData();
        Piece* stray = PieceAt(cell);
        ASSERT_TRUE(stray);
        level->PieceTable->erase(cell);
        strays.push_back(stray);
        joinHook = [stray = engine::Ref<Piece>(stray), when](Piece* p) {
            Piece* s = stray.get();
            if (!p || !s || !when(p) || p->JointPieces().contains(s->Key())) return;
            p->AddNewJoinPiece(s);
            s->AddNewJoinPiece(p);
        };
    }
    void TearDown() override {
        for (auto& s : strays)
            if (s) engine::DestroyImmediate(s->gameObject());
        PutFixture::TearDown();
    }
    std::vector<engine::Ref<Piece>> strays;
};

struct Outcome {
    const char* name;
    std::vector<std::pair<Vector2, testing::PieceSpec>> pieces;
    Vector2 owner;
    // Joins the owner, from the join test, to this cell's piece once it is out of the table.
    std::optional<Vector2> outsideJoin;
    bool joinOnlyInside = false;
    bool result;
    int comboAfterCall;   // the streak starts at 3: 0 is a reset
    int comboLater;       // 0.25 s later
    Vector2 ownerTarget;  // where the owner stands at 0.15 s
    bool fits;            // the second move ran its join test (a fit, not a miss)
    std::vector<std::pair<Vector2, PieceStateID>> finalStates;  // at 0.35 s
};

constexpr auto N = PieceStateID::Normal;
constexpr auto C = PieceStateID::Complete;

TEST_F(PutDecisionTest, EachStepSendsTheGroupWhereTheTableSays) {
    const Vector2 corner(0, 0), inner(2, 2), above(2, 3), right(1, 0), edge(0, 3), edgeRight(1, 3);
    const Vector2 cornerHome = Home(corner);
    const Outcome cases[] = {
        {"1 owner already locked",
         {{corner, {.state = int(C), .position = cornerHome}}},
         corner,
         {},
         false,
         false,
         3,
         3,
         cornerHome,
         false,
         {{corner, C}}},
        {"4 frame piece in place",
         {{corner, {.position = cornerHome}}},
         corner,
         {},
         false,
         true,
         3,
         4,
         cornerHome,
         true,
         {{corner, C}}},
        {"6a joined where dropped",
         {{right, {.position = {100, 100}}}, {corner, {.position = {20, 110}}}},
         corner,
         {},
         false,
         true,
         3,
         4,
         {0, 100},
         true,
         {{corner, N}, {right, N}}},
        {"6b joined a locked piece no group holds",
         {{inner, {.position = {0, 0}}}, {above, {.state = int(C), .position = Home(above)}}},
         inner,
         above,
         false,
         true,
         3,
         4,
         Home(inner),
         true,
         {{inner, C}}},
        {"6c joined a loose piece no group holds",
         {{inner, {.position = {0, 0}}}, {above, {.position = {300, 300}}}},
         inner,
         above,
         false,
         false,
         0,
         0,
         {0, 0},
         false,
         {{inner, N}}},
        {"7 snaps home from within the radius",
         {{corner, {.position = cornerHome + Vector2(55, 0)}}},
         corner,
         {},
         false,
         true,
         3,
         4,
         cornerHome,
         true,
         {{corner, C}}},
        {"7 never when turned",
         {{corner, {.position = cornerHome + Vector2(55, 0), .direction = 90}}},
         corner,
         {},
         false,
         false,
         0,
         0,
         cornerHome + Vector2(55, 0),
         false,
         {{corner, N}}},
        {"8a pulled back over its home",
         {{corner, {.position = {-250, -400}}}},
         corner,
         {},
         false,
         true,
         3,
         4,
         cornerHome,
         true,
         {{corner, C}}},
        {"8b pulled back beyond the left edge",
         {{inner, {.position = {-800, 0}}}},
         inner,
         {},
         false,
         false,
         0,
         0,
         {-490, 0},
         false,
         {{inner, N}}},
        {"8c joined at the pulled-back position",
         {{edgeRight, {.position = {-390, 0}}}, {edge, {.position = {-800, 0}}}},
         edge,
         {},
         false,
         true,
         3,
         4,
         {-490, 0},
         true,
         {{edge, N}, {edgeRight, N}}},
        {"8d joined no group at the pulled-back position",
         {{inner, {.position = {-800, 0}}}, {above, {.position = {300, 300}}}},
         inner,
         above,
         true,
         false,
         0,
         0,
         {-490, 0},
         false,
         {{inner, N}}},
    };
    for (const Outcome& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = BuildBoard(kSix, c.pieces);
        ASSERT_TRUE(level);
        Piece* owner = PieceAt(c.owner);
        ASSERT_TRUE(owner);
        if (c.outsideJoin) {
            const bool inside = c.joinOnlyInside;
            JoinOutsideTheBoard(*c.outsideJoin, [inside](Piece* p) {
                return !inside || p->transform()->localPosition().x > -600;
            });
        }
        level->LevelGameSaveData->TempComboCount = 3;
        fitJoinTests = 0;
        const bool wasLocked = StateOf(owner) == int(C);
        EXPECT_EQ(GameTools::CheckPut(owner, *level), c.result);
        EXPECT_EQ(Combo(), c.comboAfterCall);
        EXPECT_EQ(level->PutPiece.get(), wasLocked ? nullptr : owner);
        frames_.StepSeconds(0.15f);
        EXPECT_TRUE(Near(At(owner), c.ownerTarget)) << At(owner).x << ", " << At(owner).y;
        EXPECT_EQ(fitJoinTests, c.fits ? 1 : 0);
        frames_.StepSeconds(0.1f);
        EXPECT_EQ(Combo(), c.comboLater);
        frames_.StepSeconds(0.1f);
        for (auto& [cell, state] : c.finalStates) EXPECT_EQ(StateOf(PieceAt(cell)), int(state));
        joinHook = nullptr;
        for (auto& s : strays)
            if (s) engine::DestroyImmediate(s->gameObject());
        strays.clear();
        fired.clear();
        Leave();
        frames_.Step();
    }
}

TEST_F(PutDecisionTest, ABlockJoinedToNoGroupOfTheBoardLeavesItsSlotForGood) {
    struct Case {
        const char* name;
        Vector2 dropAt;
        bool onlyInside;
        const char* event;
    };
    const Case cases[] = {
        {"joined where dropped", {0, 0}, false, "CheckPut - Block"},
        {"joined once pulled back", {-800, 0}, true, "CheckPut - Block 1"},
    };
    const Vector2 block(2, 2), stray(2, 3), taken(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptAnalytics analytics;
        AppServices::Instance().SetAnalytics(&analytics);
        LevelGameData* level = BuildBoard(kSix, {{block, {.position = c.dropAt}},
                                                 {stray, {.position = {300, 300}}},
                                                 {taken, {.position = {200, -200}}}});
        ASSERT_TRUE(level);
        level->ActivityLevelType = ActivityLevelType::Block;
        Piece* owner = PieceAt(block);
        Piece* already = PieceAt(taken);
        // The block still sits in slot 2, and another piece already holds its cell on the board.
        level->PieceTable->erase(block);
        level->PieceTable->erase(taken);
        (*level->PieceTable)[block] = Ref<Piece>(already);
        (*level->BlockPieceTable)[block] = Ref<Piece>(owner);
        auto shown = ListCache::GetFreeList<Ref<Piece>>(8);
        shown->push_back(Ref<Piece>(owner));
        (*level->BlockShowMap)[2] = std::move(shown);
        const bool inside = c.onlyInside;
        JoinOutsideTheBoard(
            stray, [inside](Piece* p) { return !inside || p->transform()->localPosition().x > -600; });
        EXPECT_FALSE(GameTools::CheckPut(owner, *level));
        EXPECT_EQ(analytics.SentNames(), std::vector<std::string>{c.event});
        EXPECT_FALSE(level->BlockPieceTable->contains(block));
        EXPECT_EQ(level->PieceTable->find(block)->get(), already) << "a cell already taken keeps its piece";
        EXPECT_FALSE(level->BlockShowMap->contains(2));
        ASSERT_EQ(level->BlockPreCompelteList->size(), 1u);
        EXPECT_EQ(level->BlockPreCompelteList->front().get(), owner);
        EXPECT_EQ(StateOf(owner), int(N));
        for (int i = 0; i < 3; ++i) frames_.Step();
        frames_.StepSeconds(0.5f);
        frames_.Step();
        EXPECT_EQ(Fired(EventName::CheckWin), 1);
        AppServices::Instance().SetAnalytics(nullptr);
        joinHook = nullptr;
        for (auto& s : strays)
            if (s) engine::DestroyImmediate(s->gameObject());
        strays.clear();
        fired.clear();
        Leave();
        frames_.Step();
    }
}

}  // namespace
}  // namespace tessavel
