// The put decision's outcomes on small boards: which target a drop or turn is sent to, whether it
// fits, the combo, the result and the final states; and its edge cases.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "PutFixture.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel {
namespace {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

// Pieces that a case takes out of the piece table are kept in the list below, so that the test can
// still destroy them once their cell no longer leads to them.
class PutDecisionTest : public testing::PutFixture {
protected:
    // Takes a piece out of the piece table, so no group of the board holds it, and joins the owner to
    // it from the join test when `when` holds.
    void JoinOutsideTheBoard(Vector2 cell, std::function<bool(Piece*)> when) {
        // Call this after the board is built and before the put, because it works on the current
        // level and arms the hook that the put's join tests run. A missing piece fails the ASSERT,
        // which leaves this helper but not the test that called it.
        LevelGameData* level = CurrentLevelGameData();
        Piece* stray = PieceAt(cell);
        ASSERT_TRUE(stray);
        level->PieceTable->erase(cell);
        strays.push_back(stray);
        // The hook reads its Ref afresh on each run and does nothing when that yields null. It can
        // run more than once for one drop, at the decision's join test and again at the move's,
        // and the key check keeps a later run from joining the same pair twice. The join is made
        // from both sides.
        joinHook = [stray = engine::Ref<Piece>(stray), when](Piece* p) {
            Piece* s = stray.get();
            if (!p || !s || !when(p) || p->JointPieces().contains(s->Key())) return;
            p->AddNewJoinPiece(s);
            s->AddNewJoinPiece(p);
        };
    }
    void TearDown() override {
        // A loop pass that reaches its end has already emptied this list. Entries are left here
        // when a fatal assertion returned from the test body first.
        for (auto& s : strays)
            if (s) engine::DestroyImmediate(s->gameObject());
        PutFixture::TearDown();
    }
    std::vector<engine::Ref<Piece>> strays;
};

// One row holds a board, the piece dropped on it, and what is expected when the call returns and
// then 0.15, 0.25 and 0.35 s later. Rows are filled by position, so a field added in the middle
// shifts the values of the existing rows.
struct DecisionOutcome {
    const char* name;
    std::vector<std::pair<Vector2, testing::PieceSpec>> pieces;
    Vector2 owner;
    // Joins the owner, from the join test, to this cell's piece once it is out of the table.
    std::optional<Vector2> outsideJoin;
    // This has an effect only together with outsideJoin. It holds the join back until the owner
    // has been pulled into the visible board.
    bool joinOnlyInside = false;
    bool result;
    int comboAfterCall;   // the streak starts at 3: 0 is a reset
    int comboLater;       // 0.25 s later
    Vector2 ownerTarget;  // where the owner stands at 0.15 s
    bool fits;            // the second move ran its join test (a fit, not a miss)
    std::vector<std::pair<Vector2, PieceStateID>> finalStates;  // at 0.35 s
};

constexpr auto kN = PieceStateID::Normal;
constexpr auto kC = PieceStateID::Complete;

TEST_F(PutDecisionTest, EachStepSendsTheGroupWhereTheTableSays) {
    const Vector2 corner(0, 0), inner(2, 2), above(2, 3), right(1, 0), edge(0, 3), edgeRight(1, 3);
    const Vector2 cornerHome = Home(corner);
    // In 6a the neighbour lies at (100, 100), so the owner dropped at (20, 110) is sent one cell
    // to its left, to (0, 100). In 6b the drop at (0, 0) is about 71 from the home (-50, -50),
    // beyond the radius of 60, so it is the join to a locked piece that sends it home. Row 7 drops
    // 55 from home, inside the radius, and the same place with a turn of 90 is a miss. In 8c the
    // pull-back from -800 stops at x -490, exactly one cell left of the neighbour at -390.
    const DecisionOutcome cases[] = {
        {"1 owner already locked",
         {{corner, {.state = int(kC), .position = cornerHome}}},
         corner,
         {},
         false,
         false,
         3,
         3,
         cornerHome,
         false,
         {{corner, kC}}},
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
         {{corner, kC}}},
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
         {{corner, kN}, {right, kN}}},
        {"6b joined a locked piece no group holds",
         {{inner, {.position = {0, 0}}}, {above, {.state = int(kC), .position = Home(above)}}},
         inner,
         above,
         false,
         true,
         3,
         4,
         Home(inner),
         true,
         {{inner, kC}}},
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
         {{inner, kN}}},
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
         {{corner, kC}}},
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
         {{corner, kN}}},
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
         {{corner, kC}}},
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
         {{inner, kN}}},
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
         {{edge, kN}, {edgeRight, kN}}},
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
         {{inner, kN}}},
    };
    for (const DecisionOutcome& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = BuildBoard(kSix, c.pieces);
        ASSERT_TRUE(level);
        Piece* owner = PieceAt(c.owner);
        ASSERT_TRUE(owner);
        if (c.outsideJoin) {
            const bool inside = c.joinOnlyInside;
            JoinOutsideTheBoard(*c.outsideJoin, [inside](Piece* p) {
                // -600 lies between the drop at x -800 and the pulled-back -490. With inside set,
                // the condition is therefore false at the drop and true after the pull-back.
                return !inside || p->transform()->localPosition().x > -600;
            });
        }
        // A streak of 3 tells the outcomes apart: 3 is left alone, 4 is counted up, 0 is reset.
        // Starting from 0, a reset would look like no change.
        level->LevelGameSaveData->TempComboCount = 3;
        fitJoinTests = 0;
        // This is read before the call because a put can lock the owner, and the expectation for
        // PutPiece depends on the state the piece was dropped in.
        const bool wasLocked = StateOf(owner) == int(kC);
        EXPECT_EQ(GameTools::CheckPut(owner, *level), c.result);
        EXPECT_EQ(Combo(), c.comboAfterCall);
        // PutPiece is expected even when the result is false, as in 6c and 8b. It stays null just
        // for the owner that was already locked.
        EXPECT_EQ(level->PutPiece.get(), wasLocked ? nullptr : owner);
        // The owner must have reached its target by 0.15 s, while the raised streak is checked at
        // 0.25 s and the final states at 0.35 s. A fitting drop returns true with the streak still
        // at 3, so the count goes up during the move and not in the call.
        frames_.StepSeconds(0.15f);
        EXPECT_TRUE(Near(At(owner), c.ownerTarget)) << At(owner).x << ", " << At(owner).y;
        // The decision's own join test does not raise this counter: 6c gets its join from the hook
        // and still expects 0.
        EXPECT_EQ(fitJoinTests, c.fits ? 1 : 0);
        frames_.StepSeconds(0.1f);
        EXPECT_EQ(Combo(), c.comboLater);
        frames_.StepSeconds(0.1f);
        for (auto& [cell, state] : c.finalStates) EXPECT_EQ(StateOf(PieceAt(cell)), int(state));
        // The hook is disarmed before the strays are destroyed and the board is left, so a later
        // join test cannot run this row's condition.
        joinHook = nullptr;
        for (auto& s : strays)
            if (s) engine::DestroyImmediate(s->gameObject());
        strays.clear();
        fired.clear();
        Leave();
        frames_.Step();
    }
}

// A false result here does not mean that nothing changed. The block is joined to a piece outside
// the table, so it leaves its slot and its block table entry, and goes into BlockPreCompelteList
// while its state stays Normal.
TEST_F(PutDecisionTest, ABlockJoinedToNoGroupOfTheBoardLeavesItsSlotForGood) {
    struct Case {
        const char* name;
        Vector2 dropAt;
        bool onlyInside;
        const char* event;
    };
    // The first row joins at the drop itself, at x 0. The second drops at -800, where the hook
    // refuses, and joins once the block stands right of -600. Both end alike, and the event name
    // tells which path was taken.
    const Case cases[] = {
        {"joined where dropped", {0, 0}, false, "CheckPut - Block"},
        {"joined once pulled back", {-800, 0}, true, "CheckPut - Block 1"},
    };
    const Vector2 block(2, 2), stray(2, 3), taken(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptAnalytics analytics;
        // The service gets a pointer to an object local to this pass, so it must be set back to
        // null before the pass ends.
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
        // The third piece leaves its own key before it is entered under the block's, so it does
        // not stand under two cells at once.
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
        // The whole list is compared, so an extra event fails the case as well as a wrong name.
        EXPECT_EQ(analytics.SentNames(), std::vector<std::string>{c.event});
        EXPECT_FALSE(level->BlockPieceTable->contains(block));
        EXPECT_EQ(level->PieceTable->find(block)->get(), already) << "a cell already taken keeps its piece";
        EXPECT_FALSE(level->BlockShowMap->contains(2));
        ASSERT_EQ(level->BlockPreCompelteList->size(), 1u);
        EXPECT_EQ(level->BlockPreCompelteList->front().get(), owner);
        EXPECT_EQ(StateOf(owner), int(kN));
        // The win check may come some frames after the call, hence the waiting. Exactly one is
        // expected, and the counts were cleared at the end of the previous pass.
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

// The search for the group a joined member came from answers as the plain search through every
// group does: the first group holding the cell wins, empty entries are passed over, and the piece
// found, its group and the place beside the dragged group are the same.
GameTools::WillMovePositionAndPiecesData PlainWillMove(const std::vector<GameTools::PieceList>& groups,
                                                       const std::vector<Ref<Piece>>& dragged, Piece* owner,
                                                       const LevelGameData& level) {
    // Members are tried in the order of JointPieces. The first one found in a group decides the
    // answer, even when that answer is empty.
    for (auto& [key, member] : owner->JointPieces()) {
        const auto at = GameTools::CheckPieceExistInGroup(groups, member.get());
        if (!at.Existed) continue;
        const Ref<Piece>& piece = (*groups[size_t(at.Index1)])[size_t(at.Index2)];
        if (!piece) return {};
        const Vector3 position = piece->transform()->localPosition();
        const Vector2 size = level.PieceSize;
        // The shift leads from the dragged neighbour to the place of the found piece, so a
        // neighbour on the left puts the piece one width to the right. For (1, 2), with the
        // dragged (1, 1) below it at (-150, 150), the place is (-150, 250).
        for (auto [dir, shift] :
             {std::pair{kJointLeft, Vector3(size.x, 0, 0)}, std::pair{kJointRight, Vector3(-size.x, 0, 0)},
              std::pair{kJointUp, Vector3(0, -size.y, 0)}, std::pair{kJointDown, Vector3(0, size.y, 0)}}) {
            const Ref<Piece>* n = piece->CorrelationPieceTable().find(dir);
            // A linked neighbour outside the dragged group is passed over. The right link of (1,
            // 2) leads to (2, 2), which is not dragged, so the loop goes on to the link below.
            if (!n || !*n || !GameTools::CheckPieceExistInSubGroup(dragged, n->get()).Existed) continue;
            const Vector3 np = (*n)->transform()->localPosition();
            return {true, Vector3(np.x + shift.x, np.y + shift.y, 0), piece, at.Index1, position, piece};
        }
        return {};
    }
    return {};
}

struct GroupSearchCase {
    const char* name;
    std::vector<std::vector<std::optional<Vector2>>> groups;  // nullopt: an empty entry
};

class GroupSearchTest : public testing::PutFixture, public ::testing::WithParamInterface<GroupSearchCase> {};

TEST_P(GroupSearchTest, FindsWhatThePlainSearchFinds) {
    // The dragged pair (1, 1) (2, 1) joined above to (1, 2) (2, 2); (4, 4) (5, 4) and (3, 3) apart.
    const Vector2 lift(0, 300);
    ASSERT_TRUE(BuildBoard(kSix, {
                                     {{1, 1}, {.position = Home({1, 1}) + lift, .up = true, .right = true}},
                                     {{2, 1}, {.position = Home({2, 1}) + lift, .up = true, .left = true}},
                                     {{1, 2}, {.position = Home({1, 2}) + lift, .down = true, .right = true}},
                                     {{2, 2}, {.position = Home({2, 2}) + lift, .left = true, .down = true}},
                                     {{4, 4}, {.position = Home({4, 4}), .right = true}},
                                     {{5, 4}, {.position = Home({5, 4}), .left = true}},
                                     {{3, 3}, {.position = Home({3, 3})}},
                                 }));
    LevelGameData& level = *CurrentLevelGameData();
    for (Vector2 ownerCell : {Vector2(1, 1), Vector2(2, 1)}) {
        SCOPED_TRACE("owner " + std::to_string(int(ownerCell.x)));
        Piece* owner = PieceAt(ownerCell);
        ASSERT_TRUE(owner);
        // Just the lower pair counts as dragged, although all four pieces are joined. The upper
        // pair stands in the groups that are searched.
        const std::vector<Ref<Piece>> dragged = {Ref<Piece>(PieceAt({1, 1})), Ref<Piece>(PieceAt({2, 1}))};
        std::vector<GameTools::PieceList> groups;
        for (const auto& cells : GetParam().groups) {
            GameTools::PieceList list = ListCache::GetFreeList<Ref<Piece>>(GameTools::kGridPieceListCapacity);
            for (const auto& cell : cells) list->push_back(cell ? Ref<Piece>(PieceAt(*cell)) : Ref<Piece>());
            groups.push_back(std::move(list));
        }
        const auto want = PlainWillMove(groups, dragged, owner, level);
        const auto got = GameTools::GetWillMovePositionAndPieces(groups, dragged, owner, level);
        EXPECT_EQ(got.Existed, want.Existed);
        EXPECT_EQ(got.BigIndex, want.BigIndex);
        EXPECT_EQ(got.Piece.get(), want.Piece.get());
        EXPECT_EQ(got.InContrastPiece.get(), want.InContrastPiece.get());
        EXPECT_TRUE(Near({got.NewPosition.x, got.NewPosition.y}, {want.NewPosition.x, want.NewPosition.y}));
        EXPECT_TRUE(Near({got.InContrastPosition.x, got.InContrastPosition.y},
                         {want.InContrastPosition.x, want.InContrastPosition.y}));
        // A case that finds nothing proves nothing about which group wins.
        EXPECT_TRUE(want.Existed);
        for (auto& list : groups) ListCache::RecycleList(std::move(list));
    }
}

// In EmptyEntriesPassedOver group 0 holds no joined piece, so the answer is group 1, through (1,
// 2) at place 1 or (2, 2) at place 3, whichever the owner's members list first. The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupSearchTest,
    ::testing::Values(
        GroupSearchCase{"AfterAnUnrelatedGroup",
                        {{Vector2(4, 4), Vector2(5, 4)}, {Vector2(1, 2), Vector2(2, 2)}}},
        GroupSearchCase{"FirstHolderWins",
                        {{Vector2(2, 2)}, {Vector2(1, 2), Vector2(2, 2)}, {Vector2(3, 3)}, {Vector2(1, 2)}}},
        GroupSearchCase{"LaterPlaceInsideTheGroup", {{Vector2(3, 3), Vector2(2, 2), Vector2(1, 2)}}},
        GroupSearchCase{
            "EmptyEntriesPassedOver",
            {{std::nullopt, Vector2(3, 3)}, {std::nullopt, Vector2(1, 2), std::nullopt, Vector2(2, 2)}}}),
    [](const ::testing::TestParamInfo<GroupSearchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessavel
