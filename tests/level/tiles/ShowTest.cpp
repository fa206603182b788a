// The in-level screen over what the tile and ring builders cut: its board view takes every piece
// onto its board layer with its own texture, the tile board lays its slot backgrounds and gets its
// box; the win check on the board wins on the first "CheckWin" that finds every piece complete,
// once, and the level is announced in play once the entry has run.
#include <gtest/gtest.h>

#include "TileBuilderFixture.h"
#include "board/modes/RingPieces.h"
#include "board/modes/TukuaiBox.h"
#include "board/modes/TukuaiTiles.h"
#include "board/core/LevelSignals.h"
#include "level/screen/CutBoardWin.h"
#include "board/view/GameView.h"
#include "framework/ui/UIManager.h"
#include "level/screen/GameUIPanel.h"

namespace tessavel::testing {
namespace {

using engine::Color32;

class ShowTest : public TileBuilderTest {
protected:
    // Fires the event by hand, so a test decides when the board looks for a win. The tests read
    // the result on the next line and step no frame in between.
    void CheckWinNow() { EventManager::Instance().FireNameEvent(EventName::CheckWin); }
};

TEST_F(ShowTest, TheTileShowPutsTheCutTilesOnTheBoardAndWinsOnce) {
    // The key is made of the tile type's number and the template name in the row below, and the
    // mask must exist before the build loads it. Red 255 everywhere puts the whole 8 by 8 tile
    // inside.
    WriteMask("MaskTukuai/0/fx0", 8, 8, Color32(255, 0, 0, 255));
    TukuaiDifficultyData row;
    row.ID = 99;
    row.TotalCount = 3;
    // The lists below run in parallel, one entry for each template. One template used three times
    // makes up the TotalCount of 3.
    row.TemplateName = {"fx0"};
    row.ImageSizeWidth = {8};
    row.ImageSizeHeight = {8};
    row.TouchSizeWidth = {8};
    row.TouchSizeHeight = {8};
    row.UseTemplatePieceCount = {3};
    LevelGameData* level =
        MakeTileLevel(TukuaiType::Square, row, Records(3, int(PieceStateID::Normal), &OneOn));
    ASSERT_NE(level, nullptr);
    // Starts at -1, so that it can be seen that the announcement hasn't come yet when the board is
    // reached; it comes only once the panel has been entered.
    int shown = -1, wins = 0;
    Subscription inPlay = LevelSignals::Instance().LevelInPlay.Subscribe([&](const LevelResult&) { shown = 1; });
    Subscription won = LevelSignals::Instance().CutBoardWon.Subscribe([&](const LevelResult& r) {
        EXPECT_EQ(r.type, ActivityLevelType::Tukuai);
        ++wins;
    });
    Build(manager().EnterSquareTukuaiGame(false));
    ASSERT_TRUE(ReachesTheBoard());
    EXPECT_EQ(shown, -1) << "reported once the entry is over";
    GameUIPanel* panel = Entered<GameUIPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(shown, 1);
    GameView* view = panel->gameView();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->gameObject()->GetComponent<TileBoardWin>());
    EXPECT_TRUE(view->gameObject()->GetComponent<TukuaiBox>());
    int tiles = 0;
    // An ASSERT inside the lambda leaves only that call, not the test. The count goes up first, so
    // a tile that fails is still counted.
    ForEachTile(level, [&](TukuaiPiece* t) {
        ++tiles;
        EXPECT_EQ(t->transform()->parent(), view->boardLayer()) << t->Index;
        ASSERT_TRUE(t->rawIcon);
        EXPECT_EQ(t->rawIcon->texture(), level->PieceTextureMap->at(std::to_string(t->Index)).get());
    });
    EXPECT_EQ(tiles, 3);
    EXPECT_EQ(level->TukuaiBgMap->size(), 3u) << "a slot background under every tile away from home";

    CheckWinNow();
    EXPECT_EQ(wins, 0) << "no tile is home";
    // Written straight into the records, past the state machines: the win check goes by the saved
    // state of each piece.
    ForEachTile(level, [](TukuaiPiece* t) { t->LevelData->PieceState = int(PieceStateID::Complete); });
    CheckWinNow();
    // The tiles are all still complete, so a second check would win again if the first hadn't
    // ended the game.
    CheckWinNow();
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(level->GameEnd);
}

TEST_F(ShowTest, TheRingBoardTakesTheCutRingsAndIsReportedOnceTheEntryIsOver) {
    const RingDifficultyData row = RingRow();
    LevelGameData* level = MakeRingLevel(0, row, Records(2, int(PieceStateID::InBox), &Home));
    ASSERT_NE(level, nullptr);
    // A count and not a flag, so that a second announcement of the same level would show.
    int shown = 0;
    Subscription inPlay = LevelSignals::Instance().LevelInPlay.Subscribe([&](const LevelResult&) { ++shown; });
    Build(manager().EnterRingGame(false));
    ASSERT_TRUE(ReachesTheBoard());
    GameUIPanel* panel = Entered<GameUIPanel>();
    ASSERT_NE(panel, nullptr);
    // Gives a late or repeated announcement half a second to arrive before the count is read.
    StepSeconds(0.5f);
    EXPECT_EQ(shown, 1) << "reported in play once";
    GameView* view = panel->gameView();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->gameObject()->GetComponent<RingBoardWin>());
    int rings = 0;
    ForEachRing(level, [&](RingPiece* r) {
        ++rings;
        ASSERT_TRUE(r->rawIcon);
        EXPECT_EQ(r->rawIcon->texture(), level->PieceTextureMap->at(std::to_string(r->Index)).get());
    });
    EXPECT_EQ(rings, 2);
}

}  // namespace
}  // namespace tessavel::testing
