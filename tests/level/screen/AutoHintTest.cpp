// The automatic hint on the composed game's in-level screens, under stepped time: armed by the
// idle check, the check 3 s later, the hint's pulse on the groups left (1 to 3 on grid and shaped
// boards, one on a block board, the last two tiles), its 6 s repeat, the ring guide on the last
// ring, and the cases that leave it waiting or disarm it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/core/AreaData.h"
#include "board/core/Piece.h"
#include "board/modes/TukuaiPiece.h"
#include "board/modes/TukuaiTiles.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/UIManager.h"
#include "level/screen/AutoHint.h"
#include "level/screen/GameUIPanel.h"
#include "level/screen/InLevelFixture.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {
namespace {

using engine::Vector2;
// Length of one stepped frame at 60 per second. A single StepSeconds(kFrame) is how a test gives
// the panel exactly one idle frame to arm, or one frame to notice a changed flag.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSix = 6;
// Distance between neighbours in a joined group: the second cell of a group at x -300 lies at
// -140.
constexpr float kCell = 160.0f;

// A run of cells along one row, joined to each other, lying loose on the board from `at`.
struct Loose {
    // Listed from left to right, since a cell's index alone sets its offset from `at` and the
    // sides on which it is joined.
    std::vector<Vector2> cells;
    Vector2 at;
};

// Each test opens a board from a hand-made record, settles it so that the 3 s countdown starts at
// a known frame, then steps time and reads the panel's counters relative to the baselines Settle
// took. Ring guides have no such counter here; they are counted from the event they fire.
class AutoHintTest : public InLevelTest {
protected:
    void SetUp() override {
        InLevelTest::SetUp();
        // The handler is kept in a member because TearDown has to hand the same one back to
        // unregister it.
        guideHandler_ = EventManager::Handler::From([this](const EventObject&) { ++ringGuides; });
        EventManager::Instance().RegisterEvent(EventName::ShowRingClickGuide, guideHandler_);
    }
    void TearDown() override {
        // Unregistered before the base fixture is torn down, as the lambda holds `this` and must
        // not be called once the test object is gone.
        EventManager::Instance().UnRegisterEvent(EventName::ShowRingClickGuide, guideHandler_);
        InLevelTest::TearDown();
    }

    // A Six grid board: every cell home but the loose groups and the cells left in the tray.
    static std::unique_ptr<LevelGameSaveData> GridRecord(const std::vector<Loose>& loose,
                                                         const std::vector<Vector2>& inTray = {}) {
        auto record = gdm().CreateNewLevelSaveData(900001, LevelDifficultyType::Six, false, LevelType::Others,
                                                   GameMode::Normal);
        // The passes build on each other: first all 36 cells are marked home, then the loose
        // groups and the tray cells overwrite their own entries. Running this one last would put
        // every piece back home.
        for (int y = 0; y < kSix; ++y)
            for (int x = 0; x < kSix; ++x) {
                PieceGameData d;
                d.PieceState = int(PieceStateID::Complete);
                (*record->PieceDataMap)[Vector2(float(x), float(y))] = std::move(d);
            }
        for (const Loose& group : loose)
            for (std::size_t i = 0; i < group.cells.size(); ++i) {
                PieceGameData& d = (*record->PieceDataMap)[group.cells[i]];
                d.PieceState = int(PieceStateID::Normal);
                // For cells {1,2} and {2,2} at (-300, -300) the positions are (-300, -300) and
                // (-140, -300).
                d.Position = group.at + Vector2(kCell * float(i), 0);
                // The first cell gets no left joint and the last no right one, so a group of one
                // has neither and stays a separate piece.
                d.IsLeftJoint = i > 0;
                d.IsRightJoint = i + 1 < group.cells.size();
            }
        // Only the state changes here. Being the last pass, it wins over a loose entry for the
        // same cell.
        for (const Vector2& cell : inTray) (*record->PieceDataMap)[cell].PieceState = int(PieceStateID::InBox);
        return record;
    }

    // Returns null when the board did not open, so callers assert the panel before using it.
    GameUIPanel* OpenSettled(std::unique_ptr<LevelGameSaveData> record) {
        GameUIPanel* panel = OpenGrid(std::move(record));
        if (panel) Settle(panel);
        return panel;
    }

    // Lets the entry's own arming pass, then disarms as a drag does: the next idle frame arms the
    // hint afresh, its check 3 s away.
    void Settle(GameScreenPanel* panel) {
        // Half a second is well short of the 3 s wait, so no check falls due while the screen is
        // settling.
        StepSeconds(0.5f);
        if (LevelGameData* level = CurrentLevelGameData()) level->CanAutoHint = false;
        // The baselines are read after the disarm and before the frame that arms again, so
        // whatever the entry or an earlier part of the test counted drops out of Checks and Shown.
        checksBefore = panel->autoHintChecks();
        shownBefore = panel->autoHintsShown();
        // This frame starts the countdown. Times given in the tests run from here, which is why a
        // check due at 3 s is approached with 2.9 s and passed with 0.1 s or more to spare.
        StepSeconds(kFrame);
    }
    int Checks(const GameScreenPanel* panel) const { return panel->autoHintChecks() - checksBefore; }
    int Shown(const GameScreenPanel* panel) const { return panel->autoHintsShown() - shownBefore; }

    // Looks only in the grid table; shaped boards and tiles need their own lookup. Returns null
    // when there is no level, no table or no piece at the cell.
    static Piece* PieceAt(Vector2 cell) {
        LevelGameData* level = CurrentLevelGameData();
        const auto* found = level && level->PieceTable ? level->PieceTable->find(cell) : nullptr;
        return found ? found->get() : nullptr;
    }
    // The hint's pulse reaches 1.2 half a second after it starts.
    template <class P>
    static bool Pulsing(P* piece) {
        // The threshold of 1.1 lies below the 1.2 peak, so the sample need not hit the exact frame
        // of the peak. A null piece, or one without a transform, reads as not pulsing.
        return piece && piece->RectTrans && piece->RectTrans->localScale().x > 1.1f;
    }

    // Runs on across the whole test and is not touched by Settle; the ring test zeroes it for each
    // board.
    int ringGuides = 0;
    int checksBefore = 0, shownBefore = 0;

private:
    EventManager::Handler guideHandler_;
};

// ---- Grid boards --------------------------------------------------------------------------------

struct GridCase {
    const char* name;
    std::vector<Loose> loose;
    std::vector<Vector2> inTray;
    // Whether the one check in the case's time span shows a hint, and so whether the loose pieces
    // pulse.
    bool hints;
    // A next check is pending: the repeat, or (the check did not apply) the re-arming idle frame's.
    bool pendingAfter;
};

// Samples fall at about 2.9 s, just before the check, and 3.5 s, half a second after it, when a
// pulse that started with the check is at its largest.
TEST_F(AutoHintTest, AGridBoardHintsOneToThreeGroupsOnceTheTrayIsEmpty) {
    // The limit counts joined groups, not pieces: the second case has four loose pieces but three
    // groups and still hints, while four single pieces do not. The tray case alone ends with
    // nothing pending, because its check leaves the flag set and an armed hint is not armed again.
    const std::vector<GridCase> cases = {
        {"one loose piece", {{{{3, 3}}, {-200, -300}}}, {}, true, true},
        {"three groups, one of two pieces",
         {{{{1, 2}, {2, 2}}, {-300, -300}}, {{{4, 4}}, {200, 300}}, {{{0, 5}}, {300, -100}}},
         {},
         true,
         true},
        {"four groups",
         {{{{1, 2}}, {-300, -300}}, {{{4, 4}}, {200, 300}}, {{{0, 5}}, {300, -100}}, {{{5, 0}}, {0, 0}}},
         {},
         false,
         true},
        {"no loose piece", {}, {}, false, true},
        {"a piece still in the tray", {{{{3, 3}}, {-200, -300}}}, {{0, 0}}, false, false},
    };
    // Each case gets a board of its own and leaves it at the end, so no countdown or flag carries
    // over into the next.
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameUIPanel* panel = OpenSettled(GridRecord(c.loose, c.inTray));
        ASSERT_NE(panel, nullptr);
        LevelGameData* level = CurrentLevelGameData();
        EXPECT_TRUE(level->CanAutoHint) << "an idle frame arms it";
        EXPECT_TRUE(panel->autoHintPending());
        StepSeconds(2.9f);
        EXPECT_EQ(Checks(panel), 0) << "not before 3 s";
        StepSeconds(0.6f);
        EXPECT_EQ(Checks(panel), 1);
        EXPECT_EQ(Shown(panel), c.hints ? 1 : 0);
        for (const Loose& group : c.loose)
            for (const Vector2& cell : group.cells) EXPECT_EQ(Pulsing(PieceAt(cell)), c.hints) << cell.x << "," << cell.y;
        // Read half a second after the check: a shown hint has its repeat queued by then, and a
        // check that did not apply has been followed by idle frames that armed again.
        EXPECT_EQ(panel->autoHintPending(), c.pendingAfter);
        LeaveLevel();
    }
}

// Counted from the arming frame, the hints come at 3, 9 and 15 s; the samples are taken at 3.5,
// 7.5, 9.5 and 15.5 s.
TEST_F(AutoHintTest, AShownHintRepeatsEverySixSecondsWhileThePlayerStaysIdle) {
    GameUIPanel* panel = OpenSettled(GridRecord({{{{1, 2}, {2, 2}}, {-300, -300}}}));
    ASSERT_NE(panel, nullptr);
    Piece* a = PieceAt({1, 2});
    Piece* b = PieceAt({2, 2});
    ASSERT_TRUE(a && b);
    // The list includes the piece itself, so a pair gives 2. Without this check a lost joint would
    // make the test run on two separate groups, which would hint just the same.
    ASSERT_EQ(a->JointPieces().size(), 2u) << "the record's joint holds";
    StepSeconds(3.5f);
    EXPECT_TRUE(Pulsing(a));
    EXPECT_TRUE(Pulsing(b)) << "the whole group pulses";
    StepSeconds(4.0f);  // 7.5 s: three pulses are over, the next is 1.5 s away
    EXPECT_FALSE(Pulsing(a));
    EXPECT_EQ(Shown(panel), 1);
    StepSeconds(2.0f);  // 9.5 s
    EXPECT_TRUE(Pulsing(a));
    EXPECT_EQ(Shown(panel), 2);
    StepSeconds(6.0f);
    EXPECT_EQ(Shown(panel), 3);
    // As many checks as hints: a repeat goes through the check again and does not simply replay
    // the pulse.
    EXPECT_EQ(Checks(panel), 3);
}

TEST_F(AutoHintTest, FourGroupsAreTriedAgainEveryThreeSecondsAndThreeBlinkTogether) {
    GameUIPanel* panel = OpenSettled(GridRecord(
        {{{{1, 2}}, {-300, -300}}, {{{4, 4}}, {200, 300}}, {{{0, 5}}, {300, -100}}, {{{5, 0}}, {0, 0}}}));
    ASSERT_NE(panel, nullptr);
    LevelGameData* level = CurrentLevelGameData();
    // Three rounds of 3 s, each started by a later idle frame than the check before it, need
    // slightly more than 9 s; the 0.3 s covers those extra frames.
    StepSeconds(9.3f);
    EXPECT_EQ(Checks(panel), 3) << "each check disarms, the next idle frame arms again";
    EXPECT_EQ(Shown(panel), 0);
    EXPECT_TRUE(level->CanAutoHint);
    EXPECT_TRUE(panel->autoHintPending());

    // The hint item puts one group home: it disarms and asks for a fresh countdown.
    Piece* helped = PieceAt({5, 0});
    ASSERT_TRUE(helped);
    helped->Hint(nullptr);
    // The piece travels home over several frames. Until its state is Complete it still counts as a
    // fourth group, which would keep the hint from showing.
    ASSERT_TRUE(StepUntil([&] { return helped->LevelData->PieceState == int(PieceStateID::Complete); }));
    StepSeconds(1.5f);
    // Baselines are taken afresh once the help has settled, so that the hint awaited below is one
    // shown for the three groups left.
    checksBefore = panel->autoHintChecks();
    shownBefore = panel->autoHintsShown();
    // Waits for the hint itself, as the frame on which the countdown began after the help is not
    // known exactly; the half second that follows then brings the pulse to its peak.
    ASSERT_TRUE(StepUntil([&] { return Shown(panel) == 1; }));
    StepSeconds(0.5f);
    for (Vector2 cell : {Vector2(1, 2), Vector2(4, 4), Vector2(0, 5)}) EXPECT_TRUE(Pulsing(PieceAt(cell)));
}

TEST_F(AutoHintTest, ATrayStillHoldingPiecesLeavesTheHintWaitingUntilThePlayerActs) {
    GameUIPanel* panel = OpenSettled(GridRecord({{{{3, 3}}, {-200, -300}}}, {{0, 0}}));
    ASSERT_NE(panel, nullptr);
    LevelGameData* level = CurrentLevelGameData();
    // Long enough for three checks if they went on every 3 s, so a count of one shows that they
    // stopped.
    StepSeconds(10.0f);
    EXPECT_EQ(Checks(panel), 1) << "one check, then nothing more runs";
    EXPECT_TRUE(level->CanAutoHint);
    EXPECT_FALSE(panel->autoHintPending());
    // A drag (or rotation, or item) disarms; the next idle frame arms again.
    level->CanAutoHint = false;
    StepSeconds(3.1f);
    EXPECT_EQ(Checks(panel), 2);
    EXPECT_EQ(Shown(panel), 0);
}

// The countdown starts at 0 s, the finger goes down at 2 s and up at 4 s. The old check falls due
// at 3 s, during the touch, and the new one 3 s after the lift, at about 7 s.
TEST_F(AutoHintTest, AFingerOnTheScreenDuringTheWaitRestartsIt) {
    GameUIPanel* panel = OpenSettled(GridRecord({{{{3, 3}}, {-200, -300}}}));
    ASSERT_NE(panel, nullptr);
    LevelGameData* level = CurrentLevelGameData();
    StepSeconds(2.0f);
    // The drag that follows the touch clears the flag; no idle frame comes while it lasts.
    engine::Input::Device::SetFinger(0, {5, 960}, true);
    level->CanAutoHint = false;
    StepSeconds(2.0f);
    // A touch does not cancel the countdown: the check still runs and is counted, but with the
    // flag clear it shows nothing. A piece animation, by contrast, cancels it outright.
    EXPECT_EQ(Checks(panel), 1) << "the pending check ran and found nothing to do";
    EXPECT_EQ(Shown(panel), 0);
    EXPECT_FALSE(level->CanAutoHint);
    engine::Input::Device::SetFinger(0, {5, 960}, false);
    StepSeconds(2.9f);
    EXPECT_EQ(Shown(panel), 0);
    StepSeconds(0.3f);
    EXPECT_EQ(Shown(panel), 1) << "3 s after the finger lifted";
}

TEST_F(AutoHintTest, APieceAnimationDisarmsAndLeavingCancelsThePendingCheck) {
    GameUIPanel* panel = OpenSettled(GridRecord({{{{3, 3}}, {-200, -300}}}));
    ASSERT_NE(panel, nullptr);
    LevelGameData* level = CurrentLevelGameData();
    StepSeconds(1.0f);
    // One frame is enough to clear the flag and drop the pending check, so the check never becomes
    // due. When the animation ends, one more frame starts a full new wait.
    level->IsPlayAnim = true;
    StepSeconds(kFrame);
    EXPECT_FALSE(level->CanAutoHint);
    EXPECT_FALSE(panel->autoHintPending());
    level->IsPlayAnim = false;
    StepSeconds(kFrame);
    EXPECT_TRUE(panel->autoHintPending());
    // The cancel happens inside the event call: no time is stepped before the expectation. The
    // flag stays set, so the idle frames of the next 3.5 s do not arm again either.
    EventManager::Instance().FireNameEvent(EventName::WillExitGame);
    EXPECT_FALSE(panel->autoHintPending());
    StepSeconds(3.5f);
    EXPECT_EQ(Checks(panel), 0);
}

// Five groups would be too many for a hint on the whole board. With the lock, those with a piece
// in the area count, which leaves two: the pair (1, 2) with (2, 2), and (0, 0).
TEST_F(AutoHintTest, WithAnAreaLockedOnlyItsPiecesCountAndTheirWholeGroupsBlink) {
    // (2, 2) lies outside the area but joins (1, 2); (4, 4) is outside and alone.
    GameUIPanel* panel = OpenSettled(GridRecord({{{{1, 2}, {2, 2}}, {-300, -300}},
                                              {{{4, 4}}, {200, 300}},
                                              {{{0, 0}}, {300, -100}},
                                              {{{5, 5}}, {-100, 100}},
                                              {{{5, 3}}, {0, -400}}}));
    ASSERT_NE(panel, nullptr);
    LevelGameData* level = CurrentLevelGameData();
    ASSERT_TRUE(level->AreaData);
    // Cell (3, 3) belongs to the area but is already home, so it adds no group. The index given to
    // SetLockAreaIndex must be the one the cells were stored under, here 1.
    level->AreaData->SetAreaPoses(1, {{0, 0}, {1, 2}, {3, 3}});
    level->AreaData->SetLockAreaIndex(1);
    level->AreaData->SetLockArea(true);
    // The area was locked with a countdown already under way. Settling again starts a new wait and
    // new baselines, so the check that is counted sees the lock from its first frame.
    Settle(panel);
    StepSeconds(3.5f);
    EXPECT_EQ(Shown(panel), 1) << "two groups in the area, five on the board";
    for (Vector2 cell : {Vector2(1, 2), Vector2(2, 2), Vector2(0, 0)}) EXPECT_TRUE(Pulsing(PieceAt(cell)));
    for (Vector2 cell : {Vector2(4, 4), Vector2(5, 5), Vector2(5, 3)}) EXPECT_FALSE(Pulsing(PieceAt(cell)));
}

// A grid board read as a block board: blocks hint only a full table with one group left.
TEST_F(AutoHintTest, ABlockBoardHintsOnlyItsLastGroupOnAFullTable) {
    struct Case {
        const char* name;
        std::vector<Loose> loose;
        // When false, the piece of cell (5, 5) is taken out of the table, leaving 35 of 36, which
        // stands for a block still in its slot.
        bool fullTable;
        bool hints;
        bool pendingAfter;
    };
    const std::vector<Case> cases = {
        {"one group", {{{{1, 2}, {2, 2}}, {-300, -300}}}, true, true, true},
        {"two groups", {{{{1, 2}}, {-300, -300}}, {{{4, 4}}, {200, 300}}}, true, false, true},
        {"a block still in its slot", {{{{1, 2}}, {-300, -300}}}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameUIPanel* panel = OpenSettled(GridRecord(c.loose));
        ASSERT_NE(panel, nullptr);
        LevelGameData* level = CurrentLevelGameData();
        // Set after the board has opened as a grid one, so only the hint's rules see the block
        // type; the second Settle below then starts a wait that runs under it throughout.
        level->ActivityLevelType = ActivityLevelType::Block;
        // Holds the piece while it is out of the table, so that it stays alive and the same object
        // can be put back.
        engine::Ref<Piece> taken;
        if (!c.fullTable) {
            taken = *level->PieceTable->find(Vector2(5, 5));
            level->PieceTable->erase(Vector2(5, 5));
        }
        Settle(panel);
        StepSeconds(3.5f);
        EXPECT_EQ(Checks(panel), 1);
        EXPECT_EQ(Shown(panel), c.hints ? 1 : 0);
        EXPECT_EQ(Pulsing(PieceAt({1, 2})), c.hints);
        EXPECT_EQ(panel->autoHintPending(), c.pendingAfter);
        // Table and type are restored before leaving, so the level is closed as the grid board it
        // was opened as.
        if (taken) (*level->PieceTable)[Vector2(5, 5)] = taken;
        level->ActivityLevelType = ActivityLevelType::Normal;
        LeaveLevel();
    }
}

// ---- Shaped boards ------------------------------------------------------------------------------

TEST_F(AutoHintTest, AShapedBoardHintsUpToThreeLoosePieces) {
    // One count on each side of the limit of three: 2 hints, 4 does not.
    for (int looseCount : {2, 4}) {
        SCOPED_TRACE(looseCount);
        const LaunchLevel shaped{.mode = GameMode::Round};
        // Built only to learn the shaped board's cells and their home positions, which the record
        // needs and which exist once a level has been made from the picture.
        LevelGameData* probe = MakeLevel(shaped, Picture(1252, 1252));
        ASSERT_NE(probe, nullptr);
        auto record = gdm().CreateNewLevelSaveData(900001, LevelDifficultyType::Six, false, LevelType::Others,
                                                   GameMode::Round);
        std::vector<Vector2> loose;
        for (auto& [key, t] : *probe->LevelDifficultyMaskDataForRound) {
            PieceGameData d;
            d.PieceState = int(PieceStateID::Complete);
            d.Position = t.Pos;
            // Border cells stay home. The first inner cells in the map's own order become the
            // loose ones, so their keys are collected for the pulse check instead of being written
            // out.
            if (!t.IsBorder() && int(loose.size()) < looseCount) {
                d.PieceState = int(PieceStateID::Normal);
                // The size is read before the push, so the pieces lie 200 apart: x is -300, -100,
                // 100 and 300 for four of them.
                d.Position = {-300.0f + 200.0f * float(loose.size()), -350};
                loose.push_back(key);
            }
            (*record->PieceDataMap)[key] = std::move(d);
        }
        // All that was needed from the probe is in the record and `loose` by now; the session is
        // emptied so that the second level starts without it.
        LevelSession::Instance().Clear();
        ASSERT_NE(MakeLevel(shaped, Picture(1252, 1252), std::move(record)), nullptr);
        Build(manager().EnterGameForRound(false));
        GameForRoundUIPanel* panel = Entered<GameForRoundUIPanel>();
        ASSERT_NE(panel, nullptr);
        Settle(panel);
        LevelGameData* level = CurrentLevelGameData();
        // With a piece in the tray the check would not hint whatever the count, so an empty tray
        // is a precondition for the results below.
        ASSERT_TRUE(level->CurrInBoxPieceDataForRound->empty());
        StepSeconds(3.5f);
        EXPECT_EQ(Checks(panel), 1);
        const bool hints = looseCount <= 3;
        EXPECT_EQ(Shown(panel), hints ? 1 : 0);
        for (const Vector2& cell : loose) {
            // Shaped pieces live in a table of their own, which PieceAt does not search.
            const auto* found = level->PieceTableForRound->find(cell);
            ASSERT_TRUE(found && found->get());
            EXPECT_EQ(Pulsing(found->get()), hints);
        }
        LeaveLevel();
    }
}

// ---- Tile and ring boards -----------------------------------------------------------------------

TEST_F(AutoHintTest, TheLastTwoTilesBlinkEverySixSecondsUntilOneIsTouched) {
    const TukuaiDifficultyData row = TileRow(4);
    // Tiles 0 and 1 home, 2 and 3 in each other's slots.
    auto record = Records(4, int(PieceStateID::Complete), &Home);
    for (int i : {2, 3}) {
        PieceGameData& d = record->PieceDataMap->at(Vector2(float(i), float(i)));
        d.PieceState = int(PieceStateID::Normal);
        // Swaps the two: tile 2 goes to (3, 3) and tile 3 to (2, 2). Both are then out of place.
        d.Position = {float(5 - i), float(5 - i)};
    }
    ASSERT_NE(MakeTileLevel(TukuaiType::Square, row, std::move(record)), nullptr);
    Build(manager().EnterSquareTukuaiGame(false));
    GameUIPanel* panel = Entered<GameUIPanel>();
    ASSERT_NE(panel, nullptr);
    Settle(panel);
    LevelGameData* level = CurrentLevelGameData();
    // Walks all tiles and returns null when none has the index, hence the assertion on the two
    // that are used throughout.
    auto tile = [level](int index) {
        TukuaiPiece* found = nullptr;
        ForEachTile(level, [&](TukuaiPiece* t) {
            if (t->Index == index) found = t;
        });
        return found;
    };
    TukuaiPiece* two = tile(2);
    TukuaiPiece* three = tile(3);
    ASSERT_TRUE(two && three);
    auto pulsing = [](TukuaiPiece* t) { return t->transform()->localScale().x > 1.1f; };
    StepSeconds(3.5f);
    EXPECT_TRUE(pulsing(two));
    EXPECT_TRUE(pulsing(three));
    EXPECT_FALSE(pulsing(tile(0)));
    StepSeconds(6.0f);
    EXPECT_EQ(Shown(panel), 2);
    EXPECT_TRUE(pulsing(two));

    // A tap on a tile disarms: the pending repeat finds nothing to do, the next idle frame arms.
    engine::PointerEventData tap;
    // At about 9.5 s, with the old repeat due at 15 s. The third hint comes at about 12.5 s, so it
    // can only be from the wait that the tap restarted.
    two->OnPointerClick(tap);
    EXPECT_FALSE(level->CanAutoHint);
    StepSeconds(kFrame);
    EXPECT_TRUE(level->CanAutoHint);
    StepSeconds(2.8f);
    EXPECT_EQ(Shown(panel), 2);
    StepSeconds(0.4f);
    EXPECT_EQ(Shown(panel), 3) << "3 s after the tap, as the two are still out of place";
}

TEST_F(AutoHintTest, TheRingGuideShowsOnTheLastRingOnceForEachIdleSpell) {
    const RingDifficultyData row = RingRow();
    // The number of rings still to be placed out of two: with 1, ring 0 is already home and the
    // guide applies; with 2 it does not.
    for (int open : {1, 2}) {
        SCOPED_TRACE(open);
        auto record = Records(2, int(PieceStateID::InBox), &Home);
        if (open == 1) record->PieceDataMap->at(Vector2(0, 0)).PieceState = int(PieceStateID::Complete);
        ASSERT_NE(MakeRingLevel(0, row, std::move(record)), nullptr);
        Build(manager().EnterRingGame(false));
        GameUIPanel* panel = Entered<GameUIPanel>();
        ASSERT_NE(panel, nullptr);
        Settle(panel);
        LevelGameData* level = CurrentLevelGameData();
        // Drops guides fired while the board was opening or settling, and those of the previous
        // round of the loop.
        ringGuides = 0;
        StepSeconds(10.0f);
        EXPECT_EQ(ringGuides, open == 1 ? 1 : 0) << "no repeat of its own";
        // Ten seconds would hold three checks. Both cases stop after one with the flag still set,
        // unlike a grid board with too many groups, which tries again.
        EXPECT_EQ(Checks(panel), 1);
        EXPECT_TRUE(level->CanAutoHint) << "left waiting";
        EXPECT_FALSE(panel->autoHintPending());
        // The guide's close clears the flag; idle again, the next check shows it again.
        level->CanAutoHint = false;
        // One frame to arm and 3 s to wait fit into 3.2 s. The guide count runs on from the first
        // spell, so a second guide makes it 2.
        StepSeconds(3.2f);
        EXPECT_EQ(ringGuides, open == 1 ? 2 : 0);
        LeaveLevel();
    }
}

}  // namespace
}  // namespace tessavel::testing
