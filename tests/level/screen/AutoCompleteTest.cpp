// The developer's auto-complete on the composed game: the whole board of each kind put home with
// the tray emptied and reloaded, the win requested 0.5 s later and on grid boards every 2 s until
// the level is left, the combos at their maximum; the locked area alone, with the flash to follow
// or the win when it was the last one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/core/AreaData.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/modes/RingPieces.h"
#include "board/modes/TukuaiPiece.h"
#include "board/modes/TukuaiTiles.h"
#include "engine/ui/RawImage.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "level/screen/AutoComplete.h"
#include "level/screen/InLevelFixture.h"

namespace tessavel::testing {
namespace {

using engine::Vector2;

// Counts three events by name and keeps the flag of each tray reload. Counting goes on from SetUp,
// so tests clear the count once the level is open and before they post the command they examine.
class AutoCompleteTest : public InLevelTest {
protected:
    void SetUp() override {
        InLevelTest::SetUp();
        for (std::string_view name : {EventName::CheckWin, EventName::ForceUnLockArea, EventName::WaitShowAreaComplete}) {
            handlers_.emplace_back(std::string(name), EventManager::Handler::From([this, name](const EventObject&) {
                                       ++count[std::string(name)];
                                   }));
            EventManager::Instance().RegisterEvent(name, handlers_.back().second);
        }
        // The flags are kept in a list and not as a number, so one comparison shows both how many
        // reloads came and that they were asked for without animation.
        reload_ = EventManager::ValueHandler<bool>::From([this](const bool& anim) { reloads.push_back(anim); });
        EventManager::Instance().RegisterEvent(EventName::ReloadPieceBox, reload_);
    }
    // The handlers write to members of this fixture, so they are unregistered before the base
    // class takes the game down and the fixture goes.
    void TearDown() override {
        for (auto& [name, handler] : handlers_) EventManager::Instance().UnRegisterEvent(name, handler);
        EventManager::Instance().UnRegisterEvent(EventName::ReloadPieceBox, reload_);
        InLevelTest::TearDown();
    }

    // A Six grid record: the first two rows home, (0, 2) and (1, 2) loose, the rest in the tray.
    static std::unique_ptr<LevelGameSaveData> PartRecord() {
        // Of the 36 pieces 12 are home, 2 are loose and 22 are in the tray, so auto-complete meets
        // all three states on one board. The loose ones lie at x = -200 and x = -50, both at y =
        // -300.
        auto record = gdm().CreateNewLevelSaveData(900001, LevelDifficultyType::Six, false, LevelType::Others,
                                                   GameMode::Normal);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                PieceGameData d;
                d.PieceState = int(y < 2 ? PieceStateID::Complete : PieceStateID::InBox);
                if (y == 2 && x < 2) {
                    d.PieceState = int(PieceStateID::Normal);
                    d.Position = {-200.0f + 150.0f * float(x), -300};
                }
                (*record->PieceDataMap)[Vector2(float(x), float(y))] = std::move(d);
            }
        // The highest possible combo count. Completing the whole board must copy it to the total,
        // which is why the first test expects 30.
        record->MaxComboCount = 30;
        return record;
    }
    // Every grid cell holds a Complete piece at its home.
    static void ExpectGridHome(LevelGameData& level, int side) {
        // Both the saved state and the place on screen are checked, since a piece can be marked
        // Complete while it still lies elsewhere. A failed ASSERT leaves just this helper and not
        // the test that called it.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                auto* found = level.PieceTable->find(Vector2(float(x), float(y)));
                ASSERT_TRUE(found && found->get());
                Piece* piece = found->get();
                ASSERT_TRUE(piece->LevelData);
                EXPECT_EQ(piece->LevelData->PieceState, int(PieceStateID::Complete));
                EXPECT_LT(engine::Vector3::Distance(piece->transform()->localPosition(), piece->GetCompletePosition()),
                          1.0f);
            }
    }
    static void Post(std::string_view name) { EventManager::Instance().FireNameEvent(name); }
    // The lookup inserts a zero for a name not seen yet, so a count is valid straight after
    // clear(), and the method cannot be const.
    int Count(std::string_view name) { return count[std::string(name)]; }

    std::map<std::string, int> count;
    std::vector<bool> reloads;

private:
    std::vector<std::pair<std::string, EventManager::Handler>> handlers_;
    EventManager::ValueHandler<bool> reload_;
};

// ---- Whole board ----------------------------------------------------------------------------------

TEST_F(AutoCompleteTest, AGridBoardGoesHomeAndTheWinIsAskedUntilTheLevelIsLeft) {
    GameUIPanel* panel = OpenGrid(PartRecord());
    ASSERT_NE(panel, nullptr);
    AutoComplete* auto_ = panel->gameObject()->GetComponent<AutoComplete>();
    ASSERT_TRUE(auto_);
    StepSeconds(0.5f);
    LevelGameData* level = CurrentLevelGameData();
    // The tray must hold pieces beforehand, or finding both lists empty afterwards would prove
    // nothing.
    ASSERT_FALSE(level->AllInBoxPieceData->empty());
    count.clear();
    reloads.clear();
    Post(EventName::AutoComplateGame);
    // No frame is stepped between the command and these checks: the pieces, the lists and the
    // combos all change while the event is being handled. Just the reload of the tray is left to
    // the next frame.
    ExpectGridHome(*level, 6);
    EXPECT_TRUE(level->ProgressOver) << "a list level need not wait for its bar";
    EXPECT_TRUE(level->CurrInBoxPieceData->empty());
    EXPECT_TRUE(level->AllInBoxPieceData->empty());
    EXPECT_EQ(level->LevelGameSaveData->TotalComoboCount, 30) << "every possible combo";
    EXPECT_TRUE(reloads.empty()) << "the tray reloads on the next frame";
    StepSeconds(1.0f / 30);
    EXPECT_EQ(reloads, std::vector<bool>{false});
    // The count is taken after the first frame, so the later comparison sees a check that came
    // during the following half second and not one sent along with the command.
    const int before = Count(EventName::CheckWin);
    EXPECT_TRUE(auto_->IsInvoking(AutoComplete::kLoopCheckWin)) << "the repeat runs until the level is left";
    StepSeconds(0.5f);
    EXPECT_GT(Count(EventName::CheckWin), before) << "the win check 0.5 s later";
    // That check wins the full board, and the win's "WillExitGame" ends the repeat.
    EXPECT_TRUE(panel->isWin());
    EXPECT_FALSE(auto_->IsInvoking(AutoComplete::kLoopCheckWin)) << "the win's exit ends the repeat";
    // Read once the win has happened. The wait that follows is as long as one period of the
    // repeat, so a repeat still running would raise the count.
    const int afterWin = Count(EventName::CheckWin);
    StepSeconds(2.0f);
    EXPECT_EQ(Count(EventName::CheckWin), afterWin) << "no check after the win";
}

TEST_F(AutoCompleteTest, TilesGoToTheirHomeSlotsAndRingsStandUpright) {
    {
        const TukuaiDifficultyData row = TileRow(4);
        auto record = Records(4, int(PieceStateID::Normal), &OneOn);
        ASSERT_NE(MakeTileLevel(TukuaiType::Square, row, std::move(record)), nullptr);
        Build(manager().EnterSquareTukuaiGame(false));
        ASSERT_NE(Entered<GameUIPanel>(), nullptr);
        StepSeconds(0.5f);
        Post(EventName::AutoComplateGame);
        LevelGameData* level = CurrentLevelGameData();
        int tiles = 0;
        ForEachTile(level, [&](TukuaiPiece* t) {
            ++tiles;
            EXPECT_EQ(t->LevelData->PieceState, int(PieceStateID::Complete));
            // A tile that is home stores its own index in both coordinates: tile 2 has the
            // position (2, 2).
            EXPECT_EQ(t->LevelData->Position, Vector2(float(t->Index), float(t->Index)));
            EXPECT_FALSE(t->TouchRect->gameObject()->activeSelf());
        });
        // The expectations above sit in a callback and would not run at all on a board without
        // tiles; the count makes sure that all four were visited. The rings below are counted for
        // the same reason.
        EXPECT_EQ(tiles, 4);
        // The level is left before the block ends because the next one enters a ring level in the
        // same running game.
        LeaveLevel();
    }
    {
        const RingDifficultyData row = RingRow();
        auto record = Records(2, int(PieceStateID::InBox), &Home);
        ASSERT_NE(MakeRingLevel(0, row, std::move(record)), nullptr);
        Build(manager().EnterRingGame(false));
        ASSERT_NE(Entered<GameUIPanel>(), nullptr);
        StepSeconds(0.5f);
        Post(EventName::AutoComplateGame);
        LevelGameData* level = CurrentLevelGameData();
        int rings = 0;
        ForEachRing(level, [&](RingPiece* r) {
            ++rings;
            EXPECT_EQ(r->LevelData->PieceState, int(PieceStateID::Complete));
            // Unlike tiles, both rings store the same position, (1, 0), whatever their index.
            // Standing upright is then checked on the icon, whose rotation about z has to be back
            // at 0.
            EXPECT_EQ(r->LevelData->Position, Vector2(1, 0));
            EXPECT_NEAR(r->rawIcon->transform()->localEulerAngles().z, 0.0f, 0.01f);
        });
        EXPECT_EQ(rings, 2);
        LeaveLevel();
    }
}

TEST_F(AutoCompleteTest, AShapedBoardGoesHomeInTemplateOrderWithoutTheRepeatedCheck) {
    const LaunchLevel shaped{.mode = GameMode::Round};
    ASSERT_NE(MakeLevel(shaped, Picture(1252, 1252)), nullptr);
    Build(manager().EnterGameForRound(false));
    ASSERT_NE(Entered<GameForRoundUIPanel>(), nullptr);
    StepSeconds(0.5f);
    LevelGameData* level = CurrentLevelGameData();
    count.clear();
    Post(EventName::AutoComplateGame);
    Vector2 last;
    // Pieces are looked up by the template's image cell, not by the key of the template map. After
    // the loop last holds the cell of the final template in map order, and CurrPiecePos must match
    // it, which fixes the order in which auto-complete went through them.
    for (auto& [key, t] : *level->LevelDifficultyMaskDataForRound) {
        last = {float(t.ImagePos.x), float(t.ImagePos.y)};
        auto* found = level->PieceTableForRound->find(last);
        ASSERT_TRUE(found && found->get());
        EXPECT_EQ((*found)->LevelData->PieceState, int(PieceStateID::Complete));
    }
    EXPECT_EQ(level->CurrPiecePos, last) << "the last template's image cell";
    EXPECT_TRUE(level->AllInBoxPieceDataForRound->empty());
    // The first check is due after 0.5 s, so 0.6 s is enough to include it before the count is
    // taken for the longer wait.
    StepSeconds(0.6f);
    const int afterFirst = Count(EventName::CheckWin);
    EXPECT_GE(afterFirst, 1);
    StepSeconds(2.0f);
    EXPECT_LE(Count(EventName::CheckWin) - afterFirst, 1) << "no 2 s repeat on shaped boards";
}

// ---- The locked area ------------------------------------------------------------------------------

TEST_F(AutoCompleteTest, WithoutALockedAreaTheAreaCompleteDoesNothing) {
    ASSERT_NE(OpenGrid(PartRecord()), nullptr);
    StepSeconds(0.5f);
    LevelGameData* level = CurrentLevelGameData();
    count.clear();
    Post(EventName::AutoComplateGameArea);
    StepSeconds(0.6f);
    // The cell (5, 5) starts in the tray, and the table has no entry for it until its piece is put
    // on the board. A null result therefore shows that the piece was not moved.
    EXPECT_EQ(level->PieceTable->find(Vector2(5, 5)), nullptr) << "the tray piece is still in the tray";
    EXPECT_EQ(Count(EventName::WaitShowAreaComplete) + Count(EventName::ForceUnLockArea), 0);
}

TEST_F(AutoCompleteTest, TheLastAreaUnlocksTheBoardAndAsksForTheWin) {
    ASSERT_NE(OpenGrid(PartRecord()), nullptr);
    StepSeconds(0.5f);
    LevelGameData* level = CurrentLevelGameData();
    // The Six board's one area, narrowed to three cells of which two are loose and one in the tray.
    level->AreaData->SetAreaPoses(1, {{0, 2}, {1, 2}, {2, 2}});
    // The cells and the index are in place before the lock is switched on, because the command
    // works on the locked area and does nothing without one.
    level->AreaData->SetLockAreaIndex(1);
    level->AreaData->SetLockArea(true);
    const int totalBefore = level->LevelGameSaveData->TotalComoboCount;
    count.clear();
    Post(EventName::AutoComplateGameArea);
    for (Vector2 cell : {Vector2(0, 2), Vector2(1, 2), Vector2(2, 2)}) {
        auto* found = level->PieceTable->find(cell);
        ASSERT_TRUE(found && found->get());
        EXPECT_EQ((*found)->LevelData->PieceState, int(PieceStateID::Complete));
    }
    // The first cell of the area's list becomes the current position.
    EXPECT_EQ(level->CurrPiecePos, Vector2(0, 2));
    // Of the 22 tray pieces 21 lie outside the three cells, so the board as a whole is not
    // finished. That is why the progress flag and the combo total must stay as they were, unlike
    // after completing the whole board.
    EXPECT_TRUE(level->CurrInBoxPieceData->empty());
    EXPECT_FALSE(level->AllInBoxPieceData->empty()) << "the all-pieces list stays";
    EXPECT_FALSE(level->ProgressOver);
    EXPECT_EQ(level->LevelGameSaveData->TotalComoboCount, totalBefore);
    StepSeconds(1.0f / 30);
    // The two outcomes exclude each other: with no other area open the board is unlocked and the
    // win is asked for, otherwise the flash is requested. The choice rests on the areas, not on
    // the pieces still left outside them.
    EXPECT_EQ(Count(EventName::ForceUnLockArea), 1);
    EXPECT_EQ(Count(EventName::WaitShowAreaComplete), 0);
    const int before = Count(EventName::CheckWin);
    StepSeconds(0.5f);
    EXPECT_GT(Count(EventName::CheckWin), before);
}

TEST_F(AutoCompleteTest, AnotherAreaStillOpenBringsTheFlash) {
    ASSERT_NE(MakeLevel({.difficulty = LevelDifficultyType::Ten}, Picture(960, 960)), nullptr);
    Build(manager().EnterGame(false));
    ASSERT_NE(Entered<GameUIPanel>(), nullptr);
    StepSeconds(0.5f);
    LevelGameData* level = CurrentLevelGameData();
    // Area 1 of the two is locked and area 2 keeps its pieces in the tray. The command must finish
    // the first within the event and leave the second alone; the request for the flash follows a
    // frame later.
    level->AreaData->SetLockAreaIndex(1);
    level->AreaData->SetLockArea(true);
    count.clear();
    Post(EventName::AutoComplateGameArea);
    EXPECT_TRUE(level->AreaData->CheckAreaComplete(1));
    EXPECT_FALSE(level->AreaData->CheckAreaComplete(2));
    StepSeconds(1.0f / 30);
    EXPECT_EQ(Count(EventName::WaitShowAreaComplete), 1);
    EXPECT_EQ(Count(EventName::ForceUnLockArea), 0);
}

}  // namespace
}  // namespace tessavel::testing
