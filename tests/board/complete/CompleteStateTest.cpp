// The lock of a piece: what its entry tells the board view and the in-level screen on which
// frame, on grid and shaped boards, with and without an area lock; the draw order; the count of
// locked pieces that the progress queries lean on; the press that fades the locked pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/complete/CompleteFixture.h"
#include "board/core/BoardProgress.h"
#include "board/core/DragGesture.h"
#include "board/core/PieceStateComplete.h"
#include "level/standin/PressReleaseStandIn.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"

namespace tessavel {
namespace {

using engine::Vector2;
using testing::Heard;
using testing::Lock;
using testing::LockEventLog;

class CompleteStateTest : public testing::CompleteFixture {};

// One lock on a bare 3 x 3 board: every cell Complete but those listed; then `last` locks, with
// the put recorded on `put` (none: (-1, -1)), and optionally the left column as locked area 1
// (two areas: left column and the rest).
struct LockCase {
    const char* name;
    std::vector<std::pair<Vector2, int>> loose;
    Vector2 last;
    Vector2 put;
    bool lockLeftColumn;
    std::vector<Heard> expected;
};

const int kN = int(PieceStateID::Normal);

class LockEntryTest : public CompleteStateTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockEntryTest, AnnouncesExactlyItsCaseOnItsFrames) {
    const LockCase& c = GetParam();
    LevelGameData* level = Bare(3, 3);
    std::vector<std::pair<Vector2, int>> loose = c.loose;
    loose.push_back({c.last, kN});
    Fill(kComplete, loose);
    if (c.lockLeftColumn) {
        level->LevelDifficultyData.AreaRow = 1;
        level->LevelDifficultyData.AreaColumn = 2;
        level->AreaData->SetAreaPoses(1, {{0, 0}, {0, 1}, {0, 2}});
        level->AreaData->SetAreaPoses(2, {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}});
        level->AreaData->SetLockArea(true);
        level->AreaData->SetLockAreaIndex(1);
    }
    if (c.put != Vector2(-1, -1)) level->PutPiece = PieceAt(c.put);
    LockEventLog log;
    Lock(PieceAt(c.last));
    StepFrames(8, log);
    EXPECT_EQ(log.heard, c.expected);
    EXPECT_EQ(PieceAt(c.last)->LevelData->PieceState, kComplete);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockEntryTest,
    ::testing::Values(
        // The last piece of a board without an area lock, put on the frame.
        LockCase{"SolvedOnAFramePiece",
                 {},
                 {0, 0},
                 {0, 0},
                 false,
                 {{"EndHideGamePreview", 0},
                  {"ResetTouchArea true", 1},
                  {"PlayBoderAnim (0,0) silent", 1},
                  {"ShowBorderCaidai", 5}}},
        // Solved by an inner piece: no frame piece was put, so no ripple.
        LockCase{"SolvedOnTheInnerPiece",
                 {},
                 {1, 1},
                 {1, 1},
                 false,
                 {{"EndHideGamePreview", 0}, {"ResetTouchArea true", 1}, {"ShowBorderCaidai", 5}}},
        // The last frame piece of an unsolved board: the ripple with its sound, from the put cell.
        LockCase{"LastFramePieceOfAnUnsolvedBoard",
                 {{{1, 1}, kN}},
                 {2, 1},
                 {2, 1},
                 false,
                 {{"PlayBoderAnim (2,1) sound", 1}}},
        // A frame piece while another frame piece is loose: nothing.
        LockCase{"FrameStillOpen", {{{0, 2}, kN}, {{1, 1}, kN}}, {2, 1}, {2, 1}, false, {}},
        // The locked area completes, the board does not.
        LockCase{
            "LockedAreaDoneBoardNot", {{{2, 2}, kN}}, {0, 1}, {-1, -1}, true, {{"WaitShowAreaComplete", 1}}},
        // The locked area's frame completes with a frame piece put: its ripple with sound.
        LockCase{"LockedAreaDoneWithItsFrame",
                 {{{1, 1}, kN}},
                 {0, 1},
                 {0, 1},
                 true,
                 {{"WaitShowAreaComplete", 1}, {"PlayBoderAnim (0,1) sound", 1}}},
        // The locked area's last piece also solves the board: the lock lifts, no area panel.
        LockCase{"LockedAreaSolvesTheBoard",
                 {},
                 {0, 1},
                 {0, 1},
                 true,
                 {{"EndHideGamePreview", 0},
                  {"ForceUnLockArea", 1},
                  {"PlayBoderAnim (0,1) silent", 1},
                  {"ShowBorderCaidai", 5}}},
        // Locked area not finished yet: nothing.
        LockCase{"LockedAreaOpen", {{{0, 2}, kN}}, {0, 1}, {-1, -1}, true, {}}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

TEST_F(CompleteStateTest, TheRippleStartsFromTheBorderPieceTheBackPutRecorded) {
    LevelGameData* level = Bare(3, 3);
    Fill(kComplete, {{{1, 1}, kN}, {{2, 1}, kN}});
    // The put was an inner piece; the frame piece moved with it is the back put.
    level->PutPiece = PieceAt({1, 1});
    level->PutBackBorderPiece = PieceAt({2, 1});
    LockEventLog log;
    Lock(PieceAt({1, 1}));
    Lock(PieceAt({2, 1}));
    StepFrames(8, log);
    // Solved: the ripple is silent and starts at the back put's cell.
    EXPECT_EQ(log.heard, (std::vector<Heard>{{"EndHideGamePreview", 0},
                                             {"ResetTouchArea true", 1},
                                             {"PlayBoderAnim (2,1) silent", 1},
                                             {"ShowBorderCaidai", 5}}));
}

TEST_F(CompleteStateTest, TheRippleCellIsTakenWhenTheLockIsMade) {
    LevelGameData* level = Bare(3, 3);
    Fill(kComplete, {{{1, 1}, kN}, {{2, 1}, kN}});
    level->PutPiece = PieceAt({2, 1});
    LockEventLog log;
    Lock(PieceAt({2, 1}));
    // Another put recorded before the next frame does not move the pending ripple.
    level->PutPiece = PieceAt({0, 0});
    StepFrames(2, log);
    EXPECT_EQ(log.heard, (std::vector<Heard>{{"PlayBoderAnim (2,1) sound", 1}}));
}

TEST_F(CompleteStateTest, EveryEntryRipplesOnceAndALoadedLockedPieceRaisesNothing) {
    LevelGameData* level = Bare(3, 3);
    LockEventLog log;
    // Loaded Complete: no event, no draw-order change, but counted.
    Fill(kComplete, {{{1, 1}, kN}});
    StepFrames(8, log);
    EXPECT_TRUE(log.heard.empty());
    EXPECT_EQ(level->CompletePieces.pieces(), 8);
    EXPECT_EQ(level->CompletePieces.framePieces(), 8);

    log.frame = 0;
    level->PutPiece = PieceAt({0, 0});
    Lock(PieceAt({0, 0}));
    StepFrames(2, log);
    Lock(PieceAt({0, 0}));
    StepFrames(2, log);
    EXPECT_EQ(log.heard,
              (std::vector<Heard>{{"PlayBoderAnim (0,0) sound", 1}, {"PlayBoderAnim (0,0) sound", 3}}));
    // Entered twice, counted once.
    EXPECT_EQ(level->CompletePieces.pieces(), 8);
}

TEST_F(CompleteStateTest, LeavingTheLevelBeforeTheNextFrameRaisesNothingMore) {
    LevelGameData* level = Bare(3, 3);
    Fill(kComplete, {{{0, 0}, kN}});
    level->PutPiece = PieceAt({0, 0});
    LockEventLog log;
    Lock(PieceAt({0, 0}));
    Leave();
    StepFrames(8, log);
    EXPECT_EQ(log.heard, (std::vector<Heard>{{"EndHideGamePreview", 0}}));
}

TEST_F(CompleteStateTest, ALockedGridPieceGoesBehindTheLoosePiecesAndLeavingMakesItHitTestableAgain) {
    auto record = NewRecord();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            (*record->PieceDataMap)[Vector2(float(x), float(y))] = testing::PieceSpec{}.Make();
    ASSERT_TRUE(Build(kThree, std::move(record)));
    Piece* piece = PieceAt({2, 2});
    piece->transform()->SetAsLastSibling();
    piece->refPiece()->SetRaycastTarget(false);
    Lock(piece);
    EXPECT_EQ(piece->transform()->GetSiblingIndex(), 0);
    piece->StateMachine->SwitchState(PieceStateID::Normal, -1);
    EXPECT_TRUE(piece->refPiece()->raycastTarget());
    // Loose again, it is drawn above the others.
    EXPECT_EQ(piece->transform()->GetSiblingIndex(), piece->transform()->parent()->childCount() - 1);
    EXPECT_FALSE(piece->GetComponent<PieceStateComplete>()->enabled());
}

// ---- The count ---------------------------------------------------------------------------------------

TEST_F(CompleteStateTest, TheCountFollowsTheStateWhoeverSwitches) {
    LevelGameData* level = Bare(3, 3);
    Fill(kNormal);
    const CompleteCount& count = level->CompletePieces;
    auto expect = [&](int pieces, int frame, const char* step) {
        EXPECT_EQ(count.pieces(), pieces) << step;
        EXPECT_EQ(count.framePieces(), frame) << step;
    };
    expect(0, 0, "loaded loose");
    Lock(PieceAt({1, 1}));
    Lock(PieceAt({0, 0}));
    expect(2, 1, "two locked");
    // Switching out through the machine.
    PieceAt({0, 0})->StateMachine->SwitchState(PieceStateID::Drag, -1);
    expect(1, 0, "one lifted again");
    // A reload in another state replaces the state without leaving it.
    Piece* inner = PieceAt({1, 1});
    inner->LevelData->PieceState = kNormal;
    inner->StateMachine->SetState(PieceStateID::Normal);
    expect(0, 0, "reloaded loose");
    // Hiding locked pieces keeps them counted.
    Lock(PieceAt({2, 2}));
    GameTools::SetAllPieceVisible(false);
    expect(1, 1, "hidden");
    GameTools::SetAllPieceVisible(true);
    expect(1, 1, "shown");
    // A locked piece that goes is counted out.
    engine::DestroyImmediate(PieceAt({2, 2})->gameObject());
    expect(0, 0, "destroyed");
}

TEST_F(CompleteStateTest, APooledLockedPieceCountsOnlyInTheLevelNowInPlay) {
    auto record = NewRecord();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            testing::PieceSpec spec;
            spec.state = kComplete;
            (*record->PieceDataMap)[Vector2(float(x), float(y))] = spec.Make();
        }
    LevelGameData* first = Build(kThree, std::move(record));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->CompletePieces.pieces(), 9);
    EXPECT_TRUE(GameTools::CheckAllOver());
    Leave();
    // The same pooled pieces serve the next board, where only two are locked.
    auto next = NewRecord();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            testing::PieceSpec spec;
            spec.state = x == 0 && y < 2 ? kComplete : kNormal;
            (*next->PieceDataMap)[Vector2(float(x), float(y))] = spec.Make();
        }
    LevelGameData* second = Build(kThree, std::move(next));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->CompletePieces.pieces(), 2);
    EXPECT_FALSE(GameTools::CheckAllOver());
}

// ---- Shaped ------------------------------------------------------------------------------------------

TEST_F(CompleteStateTest, TheLastShapedPieceSolvesTheBoardAndRipplesFromThePutImageCell) {
    auto record = NewRecord(GameMode::Round);
    auto templates = RoundTemplates(0);
    ASSERT_TRUE(templates && !templates->empty());
    Vector2 lastFrame{-1, -1};
    for (auto& [cell, t] : *templates) {
        testing::PieceSpec spec;
        spec.state = kComplete;
        (*record->PieceDataMap)[cell] = spec.Make();
        if (t.IsBorder()) lastFrame = cell;
    }
    DictionaryCache::RecycleDictionary(std::move(templates));
    LevelGameData* level = Build(static_cast<LevelDifficultyType>(0), std::move(record));
    ASSERT_TRUE(level);
    ASSERT_EQ(int(level->PieceTableForRound->size()), 28);
    // The stand-in builder locks every frame piece: this one is lifted off again.
    PieceForRound* last = level->PieceTableForRound->find(lastFrame)->get();
    last->StateMachine->SwitchState(PieceStateID::Drag, -1);
    last->LevelData->PieceState = int(PieceStateID::Drag);
    EXPECT_EQ(level->CompletePieces.pieces(), 27);
    level->PutPieceForRound = last;
    LockEventLog log;
    Lock(last);
    StepFrames(8, log);
    const std::string ripple = "PlayBoderAnim (" + std::to_string(int(lastFrame.x)) + "," +
                               std::to_string(int(lastFrame.y)) + ") silent";
    EXPECT_EQ(
        log.heard,
        (std::vector<Heard>{
            {"EndHideGamePreview", 0}, {"ResetTouchArea true", 1}, {ripple, 1}, {"ShowBorderCaidai", 5}}));
    EXPECT_EQ(last->transform()->GetSiblingIndex(), 0);
}

TEST_F(CompleteStateTest, ALockedInnerShapedPieceSettlesAtIndexFourBelowTheLoosePieces) {
    auto record = NewRecord(GameMode::Round);
    auto templates = RoundTemplates(0);
    ASSERT_TRUE(templates);
    // Every piece locked but two inner ones: one locks now, the other stays loose.
    std::vector<Vector2> inner;
    for (auto& [cell, t] : *templates) {
        testing::PieceSpec spec;
        spec.state = kComplete;
        (*record->PieceDataMap)[cell] = spec.Make();
        if (!t.IsBorder()) inner.push_back(cell);
    }
    ASSERT_GE(inner.size(), 2u);
    for (size_t i = 0; i < 2; ++i) (*record->PieceDataMap)[inner[i]].PieceState = kNormal;
    DictionaryCache::RecycleDictionary(std::move(templates));
    LevelGameData* level = Build(static_cast<LevelDifficultyType>(0), std::move(record));
    ASSERT_TRUE(level);
    PieceForRound* locking = level->PieceTableForRound->find(inner[0])->get();
    PieceForRound* loose = level->PieceTableForRound->find(inner[1])->get();
    loose->transform()->SetAsLastSibling();
    LockEventLog log;
    Lock(locking);
    StepFrames(8, log);
    EXPECT_EQ(locking->transform()->GetSiblingIndex(), 4);
    EXPECT_EQ(loose->transform()->GetSiblingIndex(), int(loose->transform()->parent()->childCount()) - 1);
    // Not a frame piece, so no ripple; the board is not solved yet.
    EXPECT_TRUE(log.heard.empty());
    EXPECT_EQ(level->CompletePieces.pieces(), 27);
}

// ---- Press -------------------------------------------------------------------------------------------

class PressTest : public CompleteStateTest {
protected:
    void SetUp() override {
        CompleteStateTest::SetUp();
        engine::Input::ResetForTests();
    }
    void TearDown() override {
        engine::Input::ResetForTests();
        CompleteStateTest::TearDown();
    }
    // Fingers down (or none) as of the next frame.
    void Fingers(int count) {
        for (int id = 0; id < 2; ++id) engine::Input::Device::SetFinger(id, {10.0f + id, 10}, id < count);
        // The fixture runs no UI frame hooks: the touches advance here.
        engine::Input::Update(1.0f / 60);
        frames_.Step(1.0f / 60);
    }
    void Press(Piece* piece) {
        engine::PointerEventData data;
        auto* state = dynamic_cast<PieceStateComplete*>(piece->StateMachine->CurState.get());
        ASSERT_NE(state, nullptr);
        state->OnPointerDown(data);
    }
    static float Alpha(Piece* piece) { return piece->canvasGroup->alpha(); }
    static std::unique_ptr<LevelGameSaveData> AllLocked() {
        auto record = NewRecord();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                testing::PieceSpec spec;
                spec.state = kComplete;
                (*record->PieceDataMap)[Vector2(float(x), float(y))] = spec.Make();
            }
        return record;
    }
};

TEST_F(PressTest, APressFadesEveryLockedPieceHomeUntilTheLastFingerLifts) {
    auto record = NewRecord();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            testing::PieceSpec spec;
            spec.state = y == 0 ? kComplete : kNormal;
            spec.position = {float(40 * x), 200};
            (*record->PieceDataMap)[Vector2(float(x), float(y))] = spec.Make();
        }
    LevelGameData* level = Build(kThree, std::move(record));
    ASSERT_TRUE(level);
    PressReleaseStandIn::Create(canvas);
    // A locked piece nudged off its home is put back exactly.
    Piece* nudged = PieceAt({2, 0});
    nudged->transform()->SetLocalPosition(nudged->GetCompletePosition() + engine::Vector3(3, 2, 0));
    const engine::Vector3 loosePlace = PieceAt({1, 1})->transform()->localPosition();

    Fingers(1);
    Press(PieceAt({0, 0}));
    EXPECT_EQ(DragGesture::Current().Grid.Pressed.get(), PieceAt({0, 0}));
    for (int x = 0; x < 3; ++x) {
        EXPECT_FLOAT_EQ(Alpha(PieceAt({float(x), 0})), 0.7f) << x;
        EXPECT_FLOAT_EQ(Alpha(PieceAt({float(x), 1})), 1.0f) << x;
    }
    EXPECT_EQ(nudged->transform()->localPosition(), nudged->GetCompletePosition());
    EXPECT_EQ(PieceAt({1, 1})->transform()->localPosition(), loosePlace);

    // Held, then a second finger comes and goes: still faded.
    for (int i = 0; i < 3; ++i) Fingers(1);
    Fingers(2);
    Fingers(1);
    EXPECT_FLOAT_EQ(Alpha(PieceAt({1, 0})), 0.7f);
    EXPECT_TRUE(DragGesture::Current().Grid.Pressed);
    // Lifted: the frame it ends in still holds the finger; the next one does not.
    Fingers(0);
    EXPECT_FLOAT_EQ(Alpha(PieceAt({1, 0})), 0.7f);
    Fingers(0);
    EXPECT_FALSE(DragGesture::Current().Grid.Pressed);
    for (int x = 0; x < 3; ++x) EXPECT_FLOAT_EQ(Alpha(PieceAt({float(x), 0})), 1.0f) << x;
}

struct RefusedPress {
    const char* name;
    int fingers;
    bool playAnim, gameEnd;
};

class RefusedPressTest : public PressTest, public ::testing::WithParamInterface<RefusedPress> {};

TEST_P(RefusedPressTest, FadesNothing) {
    const RefusedPress& c = GetParam();
    LevelGameData* level = Build(kThree, AllLocked());
    ASSERT_TRUE(level);
    level->IsPlayAnim = c.playAnim;
    level->GameEnd = c.gameEnd;
    Fingers(c.fingers);
    Press(PieceAt({0, 0}));
    EXPECT_FALSE(DragGesture::Current().Grid.Pressed);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_FLOAT_EQ(Alpha(PieceAt({float(x), float(y)})), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPressTest,
    ::testing::Values(RefusedPress{"InputLocked", 1, true, false}, RefusedPress{"GameEnded", 1, false, true},
                      RefusedPress{"TwoFingers", 2, false, false}, RefusedPress{"NoFinger", 0, false, false}),
    [](const ::testing::TestParamInfo<RefusedPress>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessavel
