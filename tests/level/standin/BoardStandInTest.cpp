// The board stand-ins on fixture boards: a board continued from its record, the join test and
// its group merges, and the debounced save.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "board/core/PieceStateComplete.h"
#include "board/core/PieceStateNormal.h"
#include "board/core/PieceStatePut.h"
#include "board/support/BoardFixture.h"
#include "board/support/PieceStates.h"
#include "board/view/GameView.h"
#include "framework/EventName.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

using testing::kNormal, testing::kComplete, testing::kInBox;

using Cells = std::set<std::pair<float, float>>;

// Works for both Piece and PieceForRound, whose JointPieces are keyed by cell. The set drops the
// member order, so two groups compare equal whatever order they were joined in. A piece counts as
// a member of its own group: a single piece gives a set of one.
template <class P>
Cells KeysOf(P* piece) {
    Cells keys;
    for (auto& [key, member] : piece->JointPieces()) keys.insert({key.x, key.y});
    return keys;
}

class BoardStandInTest : public testing::BoardFixture {};

// Six board: a loose row of three, a turned loose row of three, a locked pair, a turned single,
// one piece kept in the tray by its record; the rest have no record.
struct Expect {
    Vector2 cell;
    // The state is the record's PieceState number and the direction is in degrees, as
    // CurPieceDirection stores it.
    int state, direction;
    Vector3 place;
    // Every cell of the piece's group, its own included.
    Cells group;
};

// The builder's result is checked first, then the same pieces are loaded again in six orders and
// checked against the same table, so neither the places nor the groups may depend on which piece
// is loaded first.
TEST_F(BoardStandInTest, ABoardContinuedFromItsRecordHasEveryPlaceDirectionStateAndGroup) {
    auto record = NewRecord(GameMode::Normal, true);
    auto& map = *record->PieceDataMap;
    auto put = [&](Vector2 cell, int state, Vector2 position, int direction, bool left, bool right) {
        PieceGameData d;
        d.PieceState = state;
        d.Position = position;
        d.CurPieceDirection = direction;
        d.IsLeftJoint = left;
        d.IsRightJoint = right;
        map[cell] = std::move(d);
    };
    // Row 0 loose, 37 right and 11 up of home; cells are 100 wide, home x = -250 + 100 c.
    put({0, 0}, kNormal, {-213, -239}, 0, false, true);
    put({1, 0}, kNormal, {-113, -239}, 0, true, true);
    put({2, 0}, kNormal, {-13, -239}, 0, true, false);
    // Row 2 turned a quarter: the group lies in a column on the board.
    put({3, 2}, kNormal, {40, 40}, 90, false, true);
    // Turned by 90 degrees, a piece's right side faces up the board, so the right neighbours of
    // (3, 2) follow at y 40, 140 and 240 with x unchanged. The joint flags still name the sides of
    // the unturned picture.
    put({4, 2}, kNormal, {40, 140}, 90, true, true);
    put({5, 2}, kNormal, {40, 240}, 90, true, false);
    // Locked pair: saved positions off home are ignored.
    put({0, 5}, kComplete, {999, 999}, 0, false, true);
    // Home for row 5 is y = -250 + 500 = 250, so this pair is expected at (-250, 250) and (-150,
    // 250) whatever the record says.
    put({1, 5}, kComplete, {0, 0}, 0, true, false);
    put({4, 4}, kNormal, {-10, -20}, 180, false, false);
    // Has a record but no place on the board, so it is missing from the expected table and counts
    // among the tray's pieces.
    put({5, 5}, kInBox, {}, 270, false, false);
    const Cells row0{{0, 0}, {1, 0}, {2, 0}}, row2{{3, 2}, {4, 2}, {5, 2}}, pair{{0, 5}, {1, 5}};
    const std::vector<Expect> expected = {
        {{0, 0}, kNormal, 0, {-213, -239, 0}, row0},     {{1, 0}, kNormal, 0, {-113, -239, 0}, row0},
        {{2, 0}, kNormal, 0, {-13, -239, 0}, row0},      {{3, 2}, kNormal, 90, {40, 40, 0}, row2},
        {{4, 2}, kNormal, 90, {40, 140, 0}, row2},       {{5, 2}, kNormal, 90, {40, 240, 0}, row2},
        {{0, 5}, kComplete, 0, {-250, 250, 0}, pair},    {{1, 5}, kComplete, 0, {-150, 250, 0}, pair},
        {{4, 4}, kNormal, 180, {-10, -20, 0}, {{4, 4}}},
    };
    // The record is moved into the level here. From now on the checks read it through
    // LevelGameSaveData, not through the map reference above.
    LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record));
    ASSERT_TRUE(level);

    auto check = [&](const char* order) {
        SCOPED_TRACE(order);
        EXPECT_EQ(level->PieceTable->size(), expected.size());
        for (const Expect& e : expected) {
            Piece* p = PieceAt(e.cell);
            ASSERT_TRUE(p) << e.cell.x << "_" << e.cell.y;
            SCOPED_TRACE(std::to_string(int(e.cell.x)) + "_" + std::to_string(int(e.cell.y)));
            // Compares addresses, not contents: the piece must work on the save's own entry, so
            // that what it changes is what gets saved. A copy with equal values would fail.
            EXPECT_EQ(p->LevelData, &level->LevelGameSaveData->PieceDataMap->at(e.cell));
            EXPECT_EQ(p->LevelData->PieceState, e.state);
            EXPECT_EQ(p->LevelData->CurPieceDirection, e.direction);
            // The turn sits on the inner refPiece transform, while the position is read from the
            // piece's own transform. The tolerance allows for rounding in the angle.
            EXPECT_NEAR(p->refPiece()->transform()->eulerAngles().z, float(e.direction), 1e-3f);
            EXPECT_EQ(p->transform()->localPosition(), e.place);
            EXPECT_EQ(p->transform()->parent(), level->ScaleRoot.get());
            EXPECT_EQ(KeysOf(p), e.group);
            // Equal key sets are not enough: the members must also share one group, or a later
            // change to the group would reach only some of them.
            for (auto& [cell, member] : p->JointPieces()) EXPECT_EQ(member->group(), p->group());
        }
    };
    check("builder");
    // The tray holds every other template once; every cell has a record; the tray record keeps
    // its direction.
    EXPECT_EQ(level->AllInBoxPieceData->size(), 36u - expected.size());
    // Only ten cells were put into the record, so the builder must have added the other 26.
    EXPECT_EQ(level->LevelGameSaveData->PieceDataMap->size(), 36u);
    EXPECT_EQ(level->LevelGameSaveData->PieceDataMap->at({5, 5}).CurPieceDirection, 270);
    EXPECT_EQ(level->LevelGameSaveData->MaxComboCount, 27);

    // Loaded again in every order of the first row, the others before and after it.
    std::vector<Vector2> rest;
    for (const Expect& e : expected)
        if (e.cell.y != 0) rest.push_back(e.cell);
    std::vector<Vector2> row{{0, 0}, {1, 0}, {2, 0}};
    // next_permutation visits every order only when it starts from the sorted one, and it must use
    // the same comparison as this sort.
    std::sort(row.begin(), row.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
    int n = 0;
    do {
        // Odd rounds load the other six pieces before the row, even rounds load them after it and
        // in reverse, so the row meets both an already loaded board and one not yet reloaded.
        std::vector<Vector2> order = n % 2 ? rest : std::vector<Vector2>{};
        order.insert(order.end(), row.begin(), row.end());
        if (n % 2 == 0) order.insert(order.end(), rest.rbegin(), rest.rend());
        // Loading and searching are two passes, so every search finds all the neighbours already
        // reloaded, whatever the order.
        for (Vector2 c : order) PieceAt(c)->LoadPiece();
        for (Vector2 c : order) PieceAt(c)->FindJointPieces();
        check(("order " + std::to_string(n++)).c_str());
    } while (std::next_permutation(row.begin(), row.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; }));
    // Three cells have 3! = 6 orders; fewer would mean that the loop began from an unsorted row.
    EXPECT_EQ(n, 6);
}

// A board continued from its record searches each group once or twice, not once a member: what it
// leaves (the order of the pieces on the board, each group's member order) must be what a search
// from every piece in turn leaves, so that search run again changes nothing.
TEST_F(BoardStandInTest, TheGroupsOfAContinuedBoardAreWhatASearchFromEveryPieceLeaves) {
    auto record = NewRecord(GameMode::Normal, false);
    auto& map = *record->PieceDataMap;
    // Three groups whose cells interleave in the record's order, two single pieces and a locked
    // group; loose positions apart from home and from each other.
    auto put = [&](Vector2 cell, int state, bool left, bool right, bool down, bool up) {
        // All cells get the same shift, so the members of a group still lie exactly one cell
        // apart. Cell (2, 1) lands at (17, -123), which is 67 right and 27 up of its home (-50,
        // -150).
        testing::PieceSpec spec{state, {cell.x * 100 - 200 + 17, cell.y * 100 - 200 - 23}};
        spec.left = left, spec.right = right, spec.down = down, spec.up = up;
        map[cell] = spec.Make();
    };
    put({2, 1}, kNormal, true, false, false, true);  // the L: (1,1) (2,1) (2,2) (2,3)
    put({4, 4}, kNormal, false, false, false, false);
    put({0, 0}, kNormal, false, true, false, false);  // the pair (0,0) (1,0)
    put({2, 3}, kNormal, false, false, true, false);
    put({1, 1}, kNormal, false, true, false, false);
    put({3, 5}, kComplete, false, true, false, false);  // locked (3,5) (4,5)
    put({1, 0}, kNormal, true, false, false, false);
    put({2, 2}, kNormal, false, false, true, true);
    put({0, 4}, kNormal, false, false, false, false);
    put({4, 5}, kComplete, true, false, false, false);
    LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record));
    ASSERT_TRUE(level);

    // Takes down the order of the board's children and then each group's members in their stored
    // order. Nothing is sorted, unlike in KeysOf, because the order itself is under test.
    auto state = [&] {
        std::vector<std::string> seen;
        engine::Transform* board = level->ScaleRoot.get();
        for (int i = 0; i < board->childCount(); ++i) seen.push_back(board->GetChild(i)->gameObject()->name());
        for (auto& [cell, ref] : *level->PieceTable) {
            std::string members = std::to_string(int(cell.x)) + "_" + std::to_string(int(cell.y)) + ":";
            for (auto& [key, member] : ref->JointPieces())
                members += " " + std::to_string(int(key.x)) + "_" + std::to_string(int(key.y));
            seen.push_back(members);
        }
        return seen;
    };
    const std::vector<std::string> loaded = state();
    // Checks the groups themselves first: without this, a load that joined nothing could still
    // compare equal to itself below.
    EXPECT_EQ(KeysOf(PieceAt({2, 3})), (Cells{{1, 1}, {2, 1}, {2, 2}, {2, 3}}));
    EXPECT_EQ(KeysOf(PieceAt({0, 0})), (Cells{{0, 0}, {1, 0}}));
    EXPECT_EQ(KeysOf(PieceAt({4, 4})), (Cells{{4, 4}}));
    // The plain search from every piece in turn, which serves as the reference for the builder's
    // shorter one.
    for (auto& [cell, ref] : *level->PieceTable) ref->FindJointPieces();
    EXPECT_EQ(state(), loaded);
}

TEST_F(BoardStandInTest, AShapedBoardContinuedFromItsRecord) {
    auto templates = RoundTemplates(0);
    ASSERT_TRUE(templates && !templates->empty());
    // Two inner neighbours joined and loose, 20 units off home; every border piece placed home.
    const PieceMaskDataForRound* a = nullptr;
    const PieceMaskDataForRound* b = nullptr;
    // Takes the first inner piece that has an inner neighbour. linkIds and LinkImagePoses run in
    // parallel, so index i gives the same neighbour's id and its key in the table. a and b point
    // into the templates, which must stay unchanged while they are in use.
    for (auto& [key, t] : *templates) {
        if (t.IsBorder() || !t.linkIds) continue;
        for (size_t i = 0; i < t.linkIds->size() && !b; ++i) {
            const auto& other = templates->at((*t.LinkImagePoses)[i]);
            if (!other.IsBorder()) a = &t, b = &other;
        }
        if (b) break;
    }
    ASSERT_TRUE(a && b);
    const Vector2 ka(float(a->ImagePos.x), float(a->ImagePos.y)),
        kb(float(b->ImagePos.x), float(b->ImagePos.y));
    auto record = NewRecord(GameMode::Round);
    // Each entry links to an id that no neighbour has, placed ahead of the real one, so the search
    // has to pass over an unknown id and still find the neighbour behind it.
    auto entry = [&](const PieceMaskDataForRound& t, const std::string& other) -> PieceGameData {
        PieceGameData d;
        d.PieceState = kNormal;
        d.Position = t.Pos + Vector2(20, 0);
        d.LinkIdList =
            std::make_unique<std::vector<std::string>>(std::vector<std::string>{"Unlisted", other});
        return d;
    };
    (*record->PieceDataMap)[ka] = entry(*a, b->Id);
    (*record->PieceDataMap)[kb] = entry(*b, a->Id);
    size_t borders = 0;
    for (auto& [key, t] : *templates) borders += t.IsBorder();
    LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record));
    ASSERT_TRUE(level);
    // The border pieces have no entry in the record and are placed all the same; the two recorded
    // pieces come on top. Everything else goes to the tray.
    EXPECT_EQ(level->PieceTableForRound->size(), borders + 2);
    EXPECT_EQ(level->AllInBoxPieceDataForRound->size(), templates->size() - borders - 2);
    for (auto& [key, piece] : *level->PieceTableForRound) {
        PieceForRound* p = piece.get();
        ASSERT_TRUE(p);
        SCOPED_TRACE(p->TemplateData.Id);
        if (p->TemplateData.IsBorder()) {
            EXPECT_EQ(p->LevelData->PieceState, kComplete);
            EXPECT_EQ(p->transform()->localPosition(), p->GetCompletePosition());
            EXPECT_EQ(p->JointPieces().size(), 1u);
            continue;
        }
        EXPECT_EQ(p->LevelData->PieceState, kNormal);
        const Vector2 home = p->TemplateData.Pos;
        EXPECT_EQ(p->transform()->localPosition(), Vector3(home.x + 20, home.y, 0));
        EXPECT_EQ(KeysOf(p), (Cells{{ka.x, ka.y}, {kb.x, kb.y}}));
        // The unknown id makes no link but stays in the record, and the real id is not added a
        // second time: the list keeps its two entries.
        EXPECT_EQ(p->LevelData->LinkIdList->front(), "Unlisted");
        EXPECT_FALSE(p->CorrelationPieceTable().contains("Unlisted"));
        EXPECT_EQ(p->LevelData->LinkIdList->size(), 2u);
    }
}

TEST_F(BoardStandInTest, ATemplateTableThatDoesNotCoverTheGridIsRefused) {
    // A complete board is built first, so that the refused second build has something it could
    // damage.
    ASSERT_TRUE(Build(LevelDifficultyType::Six, NewRecord()));
    LevelGameData* level = CurrentLevelGameData();
    level->LevelDifficultyMaskData->erase({3, 3});
    const size_t before = level->PieceTable->size();
    testing::LogCapture log;
    // The builder reports the refusal as a returned message that names the cell as x_y, and also
    // logs an error. The piece count must not change.
    EXPECT_NE(BoardStandInBuilder::Build(*level, 1).find("no template for cell 3_3"), std::string::npos);
    EXPECT_EQ(level->PieceTable->size(), before);
    EXPECT_TRUE(log.HasError("Cannot build the board"));
}

TEST_F(BoardStandInTest, MaskKeysOfShapedPieces) {
    struct Case {
        const char* id;
        int difficulty;
        const char* key;
    } cases[] = {{"A2x", 0, "MaskForRound/Base/A2x"},    {"A2x", 2, "MaskForRound/Base/A2x"},
                 {"B4x", 1, "MaskForRound/Common1/B4x"}, {"B4x", 0, "MaskForRound/0/B4x"},
                 {"S17", 2, "MaskForRound/2/S17"},       {"S17", 5, "MaskForRound//S17"}};
    // The folder depends on the id as well as on the difficulty: A2x gives Base at both 0 and 2,
    // B4x gives Common1 at 1 but the plain number at 0, and S17 at difficulty 5 gives an empty
    // folder name.
    for (const Case& c : cases) EXPECT_EQ(BoardStandInBuilder::MaskKeyForRound(c.id, c.difficulty), c.key);
}

// ---- Join test -----------------------------------------------------------------------------------

// A 3 x 3 board of 600 units: cells of 200, snap radius 200.
class JoinTest : public BoardStandInTest {
protected:
    // Cells without a spec get no entry in the record, so only the listed pieces lie on the board.
    LevelGameData* Three(std::map<std::pair<int, int>, testing::PieceSpec> pieces) {
        auto record = NewRecord();
        for (auto& [cell, spec] : pieces)
            (*record->PieceDataMap)[Vector2(float(cell.first), float(cell.second))] = spec.Make();
        return Build(kThree, std::move(record));
    }
    // Sets no joint flags, so a test that wants pieces joined from the start has to set them on
    // both neighbours.
    static testing::PieceSpec At(Vector2 position, int state = kNormal, int direction = 0) {
        testing::PieceSpec d;
        d.state = state;
        d.position = position;
        d.direction = direction;
        return d;
    }
    // Sends the event of a dropped piece without moving it: the join test runs where the piece
    // lies.
    void Drop(Piece* p) {
        PieceCollisionData e;
        e.Piece = p;
        EventManager::Instance().FireValueEvent(EventName::PieceCollisionDetection, e);
    }
};

TEST_F(JoinTest, ANeighbourWithinTheSnapRadiusJoins) {
    struct Case {
        const char* what;
        float dx, dy;
        int direction;
        bool joins;
    } cases[] = {
        {"in place", 0, 0, 0, true},
        {"exactly at the radius", 200, 0, 0, true},
        {"just beyond", 200.5f, 0, 0, false},
        {"diagonal within", 141, 141, 0, true},
        {"turned differently", 0, 0, 90, false},
    };
    // The place beside (0, 0) is one cell of 200 to the right, at (100, 100). The offset of 141
    // both ways is about 199.4 in a straight line, just inside the radius, while 200 is still
    // inside and 200.5 is not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // (0, 0) loose far from home; (1, 0) where it would lie beside it, moved by (dx, dy).
        ASSERT_TRUE(
            Three({{{0, 0}, At({-100, 100})}, {{1, 0}, At({100 + c.dx, 100 + c.dy}, kNormal, c.direction)}}));
        // The offsets in the table only mean something for a radius of 200, so a different radius
        // stops the test here.
        const float r = GameTools::GetAdsorptionSize(GameMode::Normal).x;
        ASSERT_FLOAT_EQ(r, 200);
        Piece* a = PieceAt({0, 0});
        Piece* b = PieceAt({1, 0});
        Drop(a);
        // A join has to show on both sides: the link from each piece to the other, the joint flags
        // that go into the save, and the shared group.
        EXPECT_EQ(a->CorrelationPieceTable()[kJointRight].get() == b, c.joins);
        EXPECT_EQ(b->CorrelationPieceTable()[kJointLeft].get() == a, c.joins);
        EXPECT_EQ(a->LevelData->IsRightJoint, c.joins);
        EXPECT_EQ(b->LevelData->IsLeftJoint, c.joins);
        EXPECT_EQ(a->group() == b->group(), c.joins);
        // Each case builds its own board, so the previous one is left first.
        Leave();
    }
}

TEST_F(JoinTest, ALoosePieceJoiningALockedGroupIsLockedWithIt) {
    // (1, 1) and (2, 1) locked home; (1, 0) loose below (1, 1), 30 off; (0, 0) joined to (1, 0).
    testing::PieceSpec loose = At({30, -200});
    loose.left = true;
    testing::PieceSpec partner = At({-170, -200});
    partner.right = true;
    testing::PieceSpec lockedLeft = At({}, kComplete);
    lockedLeft.right = true;
    testing::PieceSpec lockedRight = At({}, kComplete);
    lockedRight.left = true;
    ASSERT_TRUE(Three({{{1, 0}, loose}, {{0, 0}, partner}, {{1, 1}, lockedLeft}, {{2, 1}, lockedRight}}));
    Piece* p = PieceAt({1, 0});
    // The two must already be one group before the drop, or the test would not show that the
    // partner is locked along with the dropped piece.
    ASSERT_EQ(KeysOf(p), (Cells{{0, 0}, {1, 0}}));
    Drop(p);
    EXPECT_EQ(p->CorrelationPieceTable()[kJointUp].get(), PieceAt({1, 1}));
    EXPECT_TRUE(PieceAt({1, 1})->LevelData->IsDownJoint);
    const Cells all{{0, 0}, {1, 0}, {1, 1}, {2, 1}};
    for (auto cell : all) {
        Piece* m = PieceAt({cell.first, cell.second});
        EXPECT_EQ(KeysOf(m), all);
        EXPECT_EQ(m->LevelData->PieceState, kComplete);
        // The running state has to change together with the recorded PieceState.
        EXPECT_TRUE(dynamic_cast<PieceStateComplete*>(m->StateMachine->CurState.get()));
    }
    // (0, 0) now touches nothing new; (1, 0) and (0, 0) stay linked.
    EXPECT_EQ(PieceAt({0, 0})->CorrelationPieceTable()[kJointRight].get(), p);
}

TEST_F(JoinTest, TheBoardIsSavedTwoSecondsAfterTheLastDrop) {
    ASSERT_TRUE(Three({{{0, 0}, At({-100, 100})}, {{2, 2}, At({100, -100}, kNormal, 90)}}));
    Piece* loose = PieceAt({0, 0});
    // Drops fall at 0, 1, 2, 3 and 4 seconds, and the loop ends at 5. Each drop comes before the
    // two seconds of the one before are over, so nothing is saved yet.
    for (int i = 0; i < 5; ++i) {
        Drop(loose);
        frames_.StepSeconds(1.0f);
    }
    EXPECT_EQ(view->savesMade(), 0);
    // A turned piece is not tested and does not restart the timer.
    Drop(PieceAt({2, 2}));
    // Now at 6.1 seconds, 2.1 after the last counted drop. Had the turned piece restarted the wait
    // at 5, the save would not be due before 7 and the count would still be 0.
    frames_.StepSeconds(1.1f);
    EXPECT_EQ(view->savesMade(), 1);
    // One series of drops gives one save; the timer does not repeat.
    frames_.StepSeconds(3.0f);
    EXPECT_EQ(view->savesMade(), 1);
    // After the win the due save is skipped.
    Drop(loose);
    // Set after the drop, while the save is already waiting, so the win must be checked when the
    // save falls due and not only when it is scheduled.
    view->gridView()->IsWin = true;
    frames_.StepSeconds(2.5f);
    EXPECT_EQ(view->savesMade(), 1);
}

}  // namespace
}  // namespace tessavel
