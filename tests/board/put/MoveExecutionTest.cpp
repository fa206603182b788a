// The move execution against stepped time: where the moved pieces stand at 0.15 s, the states at
// 0.30 s, the progress post, the extra combos of a merge, the turned offsets, a move whose owner
// is not among the moved pieces, the block release, and leaving the level mid-move.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PutFixture.h"
#include "engine/tween/Tween.h"

namespace tessavel {
namespace {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using testing::PieceSpec;

// Adds nothing to PutFixture. TEST_F takes the suite name from the class, so these tests need a
// type of their own to be listed apart from the other put tests.
class MoveExecutionTest : public testing::PutFixture {};

constexpr auto N = PieceStateID::Normal;
constexpr auto C = PieceStateID::Complete;

// A quarter turn takes (x, y) to (-y, x), so (2, 1) becomes (-1, 2) at 90, (-2, -1) at 180 and (1,
// -2) at 270. A direction that is not a quarter turn, such as 45, leaves the offset as it was.
TEST_F(MoveExecutionTest, TurnedOffsetsFollowTheDirection) {
    struct Case {
        int direction;
        Vector2 turned;
    };
    const Case cases[] = {{0, {2, 1}}, {90, {-1, 2}}, {180, {-2, -1}}, {270, {1, -2}}, {45, {2, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(GameTools::TurnedOffset({2, 1}, c.direction), c.turned);
    }
}

TEST_F(MoveExecutionTest, APieceTurnedAQuarterTakesItsRightNeighbourAboveIt) {
    // The neighbour starts far off at (400, 400), so its expected place can only come from the
    // owner's position. Its offset of one cell to the right, turned by 90, points up: (10, 20)
    // plus one cell of 100 gives (10, 120).
    LevelGameData* level = BuildBoard(kSix, {{{2, 2}, {.position = {0, 0}, .direction = 90}},
                                             {{3, 2}, {.position = {400, 400}, .direction = 90}}});
    ASSERT_TRUE(level);
    Piece* owner = PieceAt({2, 2});
    Piece* right = PieceAt({3, 2});
    GameTools::DoSetTempPosition({10, 20}, {Ref<Piece>(owner), Ref<Piece>(right)}, owner, *level);
    EXPECT_TRUE(Near(At(owner), {10, 20}));
    EXPECT_TRUE(Near(At(right), {10, 120})) << At(right).x << ", " << At(right).y;
}

TEST_F(MoveExecutionTest, ALockTakesTheOwnerHomeAt015AndLocksAt030) {
    const Vector2 corner(0, 0);
    // 55 to the right of home is near enough for CheckPut to accept the put, yet far enough that
    // the move home shows in the position.
    LevelGameData* level = BuildBoard(kSix, {{corner, {.position = Home(corner) + Vector2(55, 0)}}});
    ASSERT_TRUE(level);
    Piece* owner = PieceAt(corner);
    ASSERT_TRUE(GameTools::CheckPut(owner, *level));
    // The move has two stages. At 0.15 s the piece stands at home but is still Normal, and it
    // becomes Complete only at 0.30 s, so code that reads the state in between sees a loose piece.
    frames_.StepSeconds(0.15f);
    EXPECT_TRUE(Near(At(owner), Home(corner)));
    EXPECT_EQ(StateOf(owner), int(N));
    frames_.Step();
    // Counted one frame after the first stage, so that whatever that stage posts falls into the
    // baseline and only the lock's own post is measured.
    const int progressBefore = Fired(EventName::UpdateGameProgress);
    frames_.StepSeconds(0.15f);
    EXPECT_EQ(StateOf(owner), int(C));
    frames_.Step();
    EXPECT_EQ(Fired(EventName::UpdateGameProgress) - progressBefore, 1);
    // A full second more shows that the lock posts its progress once and nothing repeats it later.
    frames_.StepSeconds(1.0f);
    EXPECT_EQ(Fired(EventName::UpdateGameProgress) - progressBefore, 1);
}

TEST_F(MoveExecutionTest, TheOwnerAtTheBoardOriginEndsExactlyThere) {
    // The centre cell of a 3 x 3 board has its home at the board's origin.
    const Vector2 centre(1, 1);
    LevelGameData* level = BuildBoard(kThree, {{centre, {.position = {37, -23}}}});
    ASSERT_TRUE(level);
    Piece* owner = PieceAt(centre);
    const std::vector<Ref<Piece>> group{Ref<Piece>(owner)};
    // The same group goes in both as the moved pieces and as the joint group, and the owner is in
    // it. This is the ordinary case, against the next test, where the owner is missing from the
    // first list.
    GameTools::DoMove({0, 0}, group, false, owner, owner, *level, group, true);
    frames_.StepSeconds(0.15f);
    EXPECT_EQ(owner->transform()->localPosition(), Vector3(0, 0, 0));
}

TEST_F(MoveExecutionTest, AnOwnerOutsideTheMovedListKeepsItsPlaceAndLinesUpItsGroup) {
    // The up and down flags alone make these two a group, whatever the distance between them. The
    // member therefore starts at (500, 500), and only being lined up with the owner can bring it
    // to (10, 110), one cell above (10, 10).
    LevelGameData* level = BuildBoard(kSix, {{{2, 2}, {.position = {10, 10}, .up = true}},
                                             {{2, 3}, {.position = {500, 500}, .down = true}},
                                             {{4, 4}, {.position = {-300, 300}}}});
    ASSERT_TRUE(level);
    Piece* owner = PieceAt({2, 2});
    Piece* member = PieceAt({2, 3});
    Piece* moved = PieceAt({4, 4});
    ASSERT_EQ(owner->JointPieces().size(), 2u);
    // The target (-200, 0) applies to the moved list, which holds only the third piece. The owner
    // is named but not listed, so it must stay put and serve as the anchor for the last list.
    GameTools::DoMove({-200, 0}, {Ref<Piece>(moved)}, false, owner, moved, *level,
                      {Ref<Piece>(owner), Ref<Piece>(member)}, true);
    frames_.StepSeconds(0.15f);
    EXPECT_TRUE(Near(At(owner), {10, 10}));
    EXPECT_TRUE(Near(At(member), {10, 110})) << At(member).x << ", " << At(member).y;
    EXPECT_TRUE(Near(At(moved), {-200, 0}));
}

// The flight home of a group holding a locked piece, piece by piece, against the plain tween home:
// the same position and scale at every frame, whether the piece is locked or loose, exactly home
// or a hair off, at scale 1 or not, with a tween under way or one not yet started.
struct FlightCase {
    const char* name;
    PieceStateID state;
    // Null leaves the piece untouched at home, at the scale the board gave it.
    std::function<void(Piece*)> prepare;  // run on the piece at home, before the flight
};

TEST_F(MoveExecutionTest, AFlightHomeMatchesThePlainTweenFrameByFrame) {
    auto moveBy = [](Vector3 by) {
        return [by](Piece* p) { p->transform()->SetLocalPosition(p->GetCompletePosition() + by); };
    };
    // The cases differ in what a shortcut for pieces already at home could get wrong: a tiny
    // offset, another scale, or a tween that is about to carry the piece away.
    const FlightCase cases[] = {
        {"locked, exactly home", C, nullptr},
        {"locked, a thousandth off home", C, moveBy({0.001f, 0, 0})},
        {"locked, far from home", C, moveBy({-120, 40, 0})},
        {"locked, home at scale 1.2", C, [](Piece* p) { p->transform()->SetLocalScale({1.2f, 1.2f, 1.2f}); }},
        {"locked, two frames into a tween away from home", C,
         [this](Piece* p) {
             engine::Tween::DOLocalMove(p->RectTrans.get(), p->GetCompletePosition() + Vector3(60, 0, 0), 0.3f);
             frames_.Step();
             frames_.Step();
         }},
        {"locked, home with a tween away not yet started", C,
         [](Piece* p) {
             // No frame is stepped here, so the piece still reads as home although a tween is
             // pending. A flight that judged by position alone would leave that tween to take it
             // 60 units off.
             engine::Tween::DOLocalMove(p->RectTrans.get(), p->GetCompletePosition() + Vector3(60, 0, 0), 0.3f);
         }},
        {"loose, exactly home", N, nullptr},
        {"loose, off home", N, moveBy({30, 0, 0})},
    };
    using Track = std::vector<std::pair<Vector3, Vector3>>;
    // Builds a fresh one-piece board, flies the piece by one of the two ways and records its
    // track. The board is left again at the end, so the second run starts from the same conditions
    // as the first.
    auto fly = [&](const FlightCase& c, bool plain) {
        Track track;
        const Vector2 cell(2, 3);
        // An EXPECT, since the ASSERT macros return without a value and cannot be used in a lambda
        // that returns a track. If the piece is missing, the track stays empty and the caller's
        // check on that fails.
        EXPECT_TRUE(BuildBoard(kSix, {{cell, {.state = int(c.state), .position = Home(cell)}}}));
        Piece* p = PieceAt(cell);
        if (!p) return track;
        // Set from GetCompletePosition itself, the value the flight aims at, so that "exactly
        // home" holds to the last bit and the thousandth is measured from the same point.
        p->transform()->SetLocalPosition(p->GetCompletePosition());
        if (c.prepare) c.prepare(p);
        if (plain)
            p->SetTargetLocalPositionAndScaleWithEase(p->GetCompletePosition(), 1, GameTools::kMoveTweenTime, nullptr);
        else
            GameTools::FlyHome(p, GameTools::kMoveTweenTime);
        // The sample is taken before the step: the first entry shows the piece right after the
        // call, before any frame, and the last one after 23 frames, by which time the flight has
        // to be over.
        for (int frame = 0; frame < 24; ++frame) {
            track.emplace_back(p->transform()->localPosition(), p->transform()->localScale());
            frames_.Step();
        }
        Leave();
        frames_.Step();
        return track;
    };
    // Plain comparison of each component, without the tolerance of Near, so that the smallest
    // drift between the two ways fails.
    auto exactly = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Track want = fly(c, true), got = fly(c, false);
        ASSERT_EQ(got.size(), want.size());
        // Two empty tracks have equal sizes and would pass the check above, and want.back() below
        // needs at least one entry.
        ASSERT_FALSE(want.empty());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(exactly(got[i].first, want[i].first))
                << got[i].first.x << ", " << got[i].first.y << " against " << want[i].first.x << ", "
                << want[i].first.y;
            EXPECT_TRUE(exactly(got[i].second, want[i].second));
        }
        // Every flight ends home at scale 1.
        EXPECT_TRUE(Near({want.back().first.x, want.back().first.y}, {Home({2, 3}).x, Home({2, 3}).y}));
        EXPECT_TRUE(exactly(want.back().second, Vector3(1, 1, 1)));
    }
}

// The locked partner decides the outcome: the owner lies away from its own cell, yet the whole
// group is taken home and the owner ends Complete.
TEST_F(MoveExecutionTest, AGroupHoldingALockedPieceFliesHomeWhole) {
    // A loose piece joined to a locked one, neither over its home cell nor on the frame.
    LevelGameData* level =
        BuildBoard(kSix, {{{2, 2}, {.position = {150, 150}, .up = true}},
                          {{2, 3}, {.state = int(C), .position = Home({2, 3}), .down = true}}});
    ASSERT_TRUE(level);
    Piece* owner = PieceAt({2, 2});
    ASSERT_EQ(owner->JointPieces().size(), 2u);
    auto pre = ListCache::GetFreeList<Ref<Piece>>(8);
    pre->push_back(Ref<Piece>(owner));
    // The list is borrowed from ListCache and moved in, so it belongs to the call from here on and
    // must not be used again by the test.
    GameTools::DoSecondMove(true, std::move(pre), owner, 0.1f, *level, true);
    frames_.StepSeconds(0.16f);
    EXPECT_TRUE(Near(At(owner), Home({2, 2})));
    EXPECT_EQ(StateOf(owner), int(C));
}

struct MergeCase {
    const char* name;
    std::vector<std::pair<Vector2, PieceSpec>> around;
    // Steps added to the count of 1 set before the merge. Two loose groups and a locked one add 2,
    // so the count ends at 3, while two locked groups add none: the number of groups alone does
    // not decide it.
    int extraCombos;
};

TEST_F(MoveExecutionTest, AMergeOfSeveralGroupsAddsAComboStepPerGroupBeyondTheFirst) {
    const Vector2 owner(2, 2), left(1, 2), right(3, 2), up(2, 3), down(2, 1);
    const MergeCase cases[] = {
        {"two loose and one locked group",
         {{left, {.position = Home(left)}},
          {right, {.position = Home(right)}},
          {up, {.state = int(C), .position = Home(up)}}},
         2},
        {"two locked groups",
         {{up, {.state = int(C), .position = Home(up)}}, {down, {.state = int(C), .position = Home(down)}}},
         0},
        {"one loose group", {{left, {.position = Home(left)}}}, 0},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the cases are const and the owner has to be added to the board.
        auto pieces = c.around;
        pieces.push_back({owner, {.position = Home(owner)}});
        LevelGameData* level = BuildBoard(kSix, pieces);
        ASSERT_TRUE(level);
        level->LevelGameSaveData->TempComboCount = 1;
        Piece* o = PieceAt(owner);
        auto pre = ListCache::GetFreeList<Ref<Piece>>(8);
        pre->push_back(Ref<Piece>(o));
        GameTools::DoSecondMove(true, std::move(pre), o, 0.1f, *level, false);
        // Checked before any frame is stepped: the join and the combo steps are done by the time
        // DoSecondMove returns, and only later work waits for time.
        EXPECT_EQ(o->JointPieces().size(), c.around.size() + 1);
        EXPECT_EQ(Combo(), 1 + c.extraCombos);
        // Lets the timed rest of the move run out before the board is left, so that nothing from
        // this case reaches the next.
        frames_.StepSeconds(0.5f);
        fired.clear();
        Leave();
        frames_.Step();
    }
}

TEST_F(MoveExecutionTest, TheSubGroupSearchMatchesByHomeCell) {
    LevelGameData* level =
        BuildBoard(kSix, {{{1, 1}, {.position = {0, 0}}}, {{2, 1}, {.position = {100, 0}}}});
    ASSERT_TRUE(level);
    Piece* a = PieceAt({1, 1});
    Piece* b = PieceAt({2, 1});
    const std::vector<Ref<Piece>> list{Ref<Piece>(a), Ref<Piece>(b)};
    struct Case {
        const char* name;
        std::vector<Ref<Piece>> list;
        const Piece* piece;
        bool existed;
        int index;
    };
    // A miss of any kind, be it an empty list, an absent piece or a null one, gives Existed false
    // together with index -1.
    const Case cases[] = {
        {"found second", list, b, true, 1},     {"found first", list, a, true, 0},
        {"empty list", {}, a, false, -1},       {"not in the list", {Ref<Piece>(a)}, b, false, -1},
        {"no piece", list, nullptr, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = GameTools::CheckPieceExistInSubGroup(c.list, c.piece);
        EXPECT_EQ(found.Existed, c.existed);
        EXPECT_EQ(found.Index, c.index);
    }
    // A destroyed piece in the list is skipped, never matched.
    engine::DestroyImmediate(b->gameObject());
    const auto gone = GameTools::CheckPieceExistInSubGroup(list, a);
    EXPECT_TRUE(gone.Existed);
    EXPECT_EQ(gone.Index, 0);
    // With the destroyed piece as the only entry, the search has to deal with it. In the list
    // above, the match at index 0 could end the search before reaching it.
    const std::vector<Ref<Piece>> onlyGone{list[1]};
    EXPECT_FALSE(GameTools::CheckPieceExistInSubGroup(onlyGone, a).Existed);
}

TEST_F(MoveExecutionTest, ABlockDroppedWithoutAFitLeavesItsSlotAndPostsCheckWinOnce) {
    const Vector2 cell(2, 2);
    LevelGameData* level = BuildBoard(kSix, {{cell, {.position = {-800, 0}}}});
    ASSERT_TRUE(level);
    level->ActivityLevelType = ActivityLevelType::Block;
    Piece* block = PieceAt(cell);
    // The block still sits in slot 1: in the block table, not in the piece table.
    level->PieceTable->erase(cell);
    (*level->BlockPieceTable)[cell] = Ref<Piece>(block);
    auto shown = ListCache::GetFreeList<Ref<Piece>>(8);
    shown->push_back(Ref<Piece>(block));
    (*level->BlockShowMap)[1] = std::move(shown);
    // At (-800, 0) the block fits nothing, so the put returns false. It still has to become an
    // ordinary loose piece: by 0.15 s it is in the piece table and gone from both the block table
    // and slot 1.
    EXPECT_FALSE(GameTools::CheckPut(block, *level));
    frames_.StepSeconds(0.15f);
    EXPECT_TRUE(level->PieceTable->contains(cell));
    EXPECT_FALSE(level->BlockPieceTable->contains(cell));
    EXPECT_FALSE(level->BlockShowMap->contains(1));
    EXPECT_EQ(StateOf(block), int(N));
    // The win check comes with a delay: it is still unposted three frames after the release,
    // arrives within about the next half second, and is not posted again after that.
    for (int i = 0; i < 3; ++i) frames_.Step();
    EXPECT_EQ(Fired(EventName::CheckWin), 0);
    frames_.StepSeconds(0.5f);
    frames_.Step();
    EXPECT_EQ(Fired(EventName::CheckWin), 1);
    frames_.StepSeconds(1.0f);
    EXPECT_EQ(Fired(EventName::CheckWin), 1);
}

TEST_F(MoveExecutionTest, LeavingTheLevelMidMoveCancelsEveryStepAndGivesThePoolsBack) {
    struct Case {
        const char* name;
        // Seconds from the put to leaving. With the stages at 0.15 and 0.30 s, 0.05 and 0.2 each
        // leave a different step pending.
        float leaveAfter;
    };
    // Before the second move, and between the second move and the finish.
    const Case cases[] = {{"before the second move", 0.05f}, {"before the finish", 0.2f}};
    const Vector2 corner(0, 0), next(1, 0);
    auto board = [&] {
        return BuildBoard(kSix, {{corner, {.position = Home(corner)}}, {next, {.position = {300, 300}}}});
    };
    // What leaving this board gives back of its own.
    ASSERT_TRUE(board());
    // A trial run with no move under way: built and left bracket what Leave returns for the board
    // alone, so the cases below can tell that apart from what a cancelled move gives back.
    PrefillPools(12);
    const PoolCounts built = Pools();
    Leave();
    const PoolCounts left = Pools();
    frames_.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = board();
        ASSERT_TRUE(level);
        PrefillPools(12);
        const PoolCounts before = Pools();
        level->LevelGameSaveData->TempComboCount = 0;
        ASSERT_TRUE(GameTools::CheckPut(PieceAt(corner), *level));
        frames_.StepSeconds(c.leaveAfter);
        // Events and join tests from before the leave are legitimate, so the record is emptied and
        // the counter noted here. Only what happens afterwards counts against the test.
        fired.clear();
        const int fits = fitJoinTests;
        Leave();
        // Cancelled with the level: what the pending steps held is back at once.
        EXPECT_EQ(Pools(), before.Plus(built, left));
        // Far beyond the 0.30 s finish, so a step that outlived the level would have run by now,
        // posted its event or given a collection back a second time.
        frames_.StepSeconds(1.5f);
        EXPECT_EQ(Fired(EventName::SortPieceShadowLayer), 0);
        EXPECT_EQ(Fired(EventName::UpdateGameProgress), 0);
        EXPECT_EQ(fitJoinTests, fits);
        EXPECT_EQ(Pools(), before.Plus(built, left));
        fired.clear();
    }
}

TEST_F(MoveExecutionTest, EveryPathGivesThePooledCollectionsBack) {
    struct Case {
        const char* name;
        std::vector<std::pair<Vector2, PieceSpec>> pieces;
        Vector2 owner;
    };
    // In the join case the owner (0, 0) would belong at (0, 100), one cell left of its neighbour
    // at (100, 100). It lies at (20, 110), off by (20, 10), which leaves something to align.
    const Case cases[] = {
        {"lock in place", {{{0, 0}, {.position = Home({0, 0})}}}, {0, 0}},
        {"join and align", {{{1, 0}, {.position = {100, 100}}}, {{0, 0}, {.position = {20, 110}}}}, {0, 0}},
        {"miss", {{{2, 2}, {.position = {-800, 0}}}}, {2, 2}},
        {"snap home", {{{0, 0}, {.position = Home({0, 0}) + Vector2(55, 0)}}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = BuildBoard(kSix, c.pieces);
        ASSERT_TRUE(level);
        PrefillPools(12);
        const PoolCounts before = Pools();
        // The result is not checked because the paths differ in it: a snap home returns true, a
        // miss false.
        GameTools::CheckPut(PieceAt(c.owner), *level);
        // Lists may be out on loan while the move is pending, so fewer is fine. More than before
        // would mean that one was given back that had not been taken from the pool.
        EXPECT_LE(Pools().pieceLists, before.pieceLists);
        frames_.StepSeconds(0.5f);
        EXPECT_EQ(Pools(), before);
        fired.clear();
        Leave();
        frames_.Step();
    }
}

}  // namespace
}  // namespace tessavel
