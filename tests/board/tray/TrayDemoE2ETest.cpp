// `tessavel --demo grid` with its tray, driven by the scripted fingers, in what is the grid tray's
// own (what both kinds do alike is TrayDemoKindsE2ETest): a whole level played from the tray; a
// board piece left on the board and dragged back over the tray flies into the slot it was given;
// with the tray's order installed the tray opens at a corner, and the magnet button puts two
// pieces home.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "framework/testing/GameScript.h"
#include "board/core/DragGesture.h"
#include "board/core/JigsawMain.h"
#include "board/core/JigsawPieceGraphic.h"
#include "board/core/PieceShader.h"
#include "board/core/PieceStateComplete.h"
#include "TrayDemoFixture.h"
#include "board/tray/PieceBox.h"
#include "board/tray/PieceInBoxCell.h"
#include "board/tray/TrayOrder.h"
#include "demos/BoardDemo.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/RandomU.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

class TrayDemoE2ETest : public testing::TrayDemoFixture<testing::GridTrayDemo> {
protected:
    static int BoardPieces(const LevelGameData& level) { return testing::GridTrayDemo::BoardPieces(level); }
};

// The smallest grid played to its end from the tray, border pieces first as the board asks: each
// piece pulled out of its cell (the tray swiped along when none is on screen) and dropped on its
// home locks there, until the tray is empty and every piece is home.
TEST_F(TrayDemoE2ETest, AWholeLevelIsPlayedFromTheTray) {
    LevelGameData* level = StartDemo(-2);
    ASSERT_TRUE(level);
    PieceBox* box = level->PieceBox.get();
    ASSERT_TRUE(box);
    const size_t total = level->LevelGameSaveData->PieceDataMap->size();
    size_t left = level->CurrInBoxPieceData->size();
    ASSERT_GT(left, 0u);
    auto& tray = *level->CurrInBoxPieceData;
    // The first piece on screen that may lock now: a border piece while the tray holds one.
    auto pick = [&]() -> int {
        const bool border =
            std::any_of(tray.begin(), tray.end(), [](const PieceMaskData& t) { return t.IsBorder(); });
        for (int i = 0; i < int(tray.size()); ++i)
            if (box->VisibleCell(i) && (!border || tray[size_t(i)].IsBorder())) return i;
        return -1;
    };
    for (int guard = 0; !tray.empty() && guard < 64; ++guard) {
        int index = pick();
        for (int swipe = 0; index < 0 && swipe < 8; ++swipe) {
            int rightmost = 0;
            for (const auto& c : box->scroller->activeCells())
                if (c) rightmost = std::max(rightmost, c->dataIndex);
            Vector2 right = ScreenOf(box->VisibleCell(rightmost)->transform());
            right.x = std::min(right.x, float(kScreenWidth) - 60);
            const Vector2 left0 = right - Vector2(500, 0);
            testing::ScriptResult r = Play("drag " + Pixel(right) + " " + Pixel(left0) + " 40\nwait 90\n");
            ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
            index = pick();
        }
        ASSERT_GE(index, 0) << "a piece that can lock is on screen";
        const Vector2 start = ScreenOf(box->VisibleCell(index)->transform());
        Finger(start, "down");
        Finger(start + Vector2(0, 25), "move");
        Finger(start + Vector2(0, 50), "move");
        Piece* piece = DragGesture::Current().Grid.Dragged.get();
        ASSERT_TRUE(piece);
        const Vector2 above = start + Vector2(0, 500);
        Finger(above, "move");
        Wait(20);
        const Vector2 target = HomeScreen(*level, piece) - (ScreenOf(piece->transform()) - above);
        Finger(target, "move");
        Wait(15);
        Finger(target, "up");
        Wait(60);
        ASSERT_TRUE(Locked(piece)) << "piece " << piece->TemplateData.Pos;
        ASSERT_EQ(tray.size(), --left);
    }
    EXPECT_TRUE(tray.empty());
    EXPECT_TRUE(level->AllInBoxPieceData->empty());
    for (auto& [cell, record] : *level->LevelGameSaveData->PieceDataMap)
        EXPECT_EQ(record.PieceState, int(PieceStateID::Complete)) << cell;
    EXPECT_EQ(level->PieceTable->size(), total);
}

TEST_F(TrayDemoE2ETest, ABoardPieceDraggedBackOverTheTrayFliesIntoItsSlot) {
    LevelGameData* level = StartDemo();
    ASSERT_TRUE(level);
    PieceBox* box = level->PieceBox.get();
    ASSERT_TRUE(box && box->VisibleCell(1));
    // Pull the second piece out and leave it on the board, away from its home.
    const Vector2 start = ScreenOf(box->VisibleCell(1)->transform());
    const PieceMaskData t = (*level->CurrInBoxPieceData)[1];
    Finger(start, "down");
    Finger(start + Vector2(0, 30), "move");
    Finger(start + Vector2(0, 60), "move");
    Finger(start + Vector2(0, 700), "move");
    Wait(15);
    Finger(start + Vector2(0, 700), "up");
    Wait(30);
    Piece* piece = PieceAt(t.Pos);
    ASSERT_TRUE(piece);
    ASSERT_EQ(piece->LevelData->PieceState, int(PieceStateID::Normal)) << "loose on the board";
    ASSERT_EQ(std::count(level->CurrInBoxPieceData->begin(), level->CurrInBoxPieceData->end(), t), 0);

    // Dragged by its centre down over the tray, between the first and second cells.
    const Vector2 from = ScreenOf(piece->transform());
    const Vector2 slot = ScreenOf(box->VisibleCell(2)->transform());
    Finger(from, "down");
    Finger(from + Vector2(0, -30), "move");
    Finger((from + slot) * 0.5f, "move");
    Finger(slot, "move");
    Wait(15);
    const int reserved =
        int(std::find(level->CurrInBoxPieceData->begin(), level->CurrInBoxPieceData->end(), t) -
            level->CurrInBoxPieceData->begin());
    ASSERT_LT(reserved, int(level->CurrInBoxPieceData->size()))
        << "a slot is given while it is over the tray";
    EXPECT_TRUE(box->hasReservation());
    Finger(slot, "up");
    EXPECT_FALSE(level->PieceTable->contains(t.Pos)) << "back in the tray";
    EXPECT_FALSE(piece->gameObject()->activeSelf()) << "its board object back in the pool";
    const auto at = std::find(level->CurrInBoxPieceData->begin(), level->CurrInBoxPieceData->end(), t);
    ASSERT_NE(at, level->CurrInBoxPieceData->end());
    EXPECT_EQ(int(at - level->CurrInBoxPieceData->begin()), reserved) << "in the slot it was given";
    EXPECT_EQ(piece->LevelData->PieceState, int(PieceStateID::InBox));
    PieceInBoxCell* cell = box->VisibleCell(reserved);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->pieceShown()) << "the cell shows it flying in";
    Wait(30);
    EXPECT_NEAR(cell->mIconRoot->localScale().x, cell->preRootScale(), 1e-3f);
}

// The demo as the game composes it: the tray's order installed, the generator seeded.
class TrayDemoOrderE2ETest : public TrayDemoE2ETest {
protected:
    void SetUp() override {
        TrayDemoE2ETest::SetUp();
        BoardCoreServices::Instance().SetTraySorts(&LevelTraySorts::Instance());
    }
    static bool Home(Piece* p) {
        return p && p->LevelData && p->LevelData->PieceState == int(PieceStateID::Complete);
    }
};

TEST_F(TrayDemoOrderE2ETest, TheTrayOpensWithACornerAndItsTwoFrameNeighbours) {
    // This seed draws the bottom-left corner, whose starter cells the demo leaves in the tray.
    RandomU::Seed(3);
    LevelGameData* level = StartDemo();
    ASSERT_TRUE(level);
    const auto& tray = *level->CurrInBoxPieceData;
    ASSERT_GE(tray.size(), 3u);
    const float right = float(level->LevelDifficultyData.ColumnCount - 1);
    const float top = float(level->LevelDifficultyData.RowCount - 1);
    const Vector2 corner = tray[0].Pos;
    ASSERT_TRUE((corner.x == 0 || corner.x == right) && (corner.y == 0 || corner.y == top)) << corner;
    // Its two neighbours on the frame, or the next two along its row or its column, inwards.
    const Vector2 along(corner.x == 0 ? 1.0f : -1.0f, 0), up(0, corner.y == 0 ? 1.0f : -1.0f);
    const std::vector<std::vector<Vector2>> starters{{corner + up, corner + along},
                                                     {corner + along, corner + up},
                                                     {corner + along, corner + along * 2},
                                                     {corner + up, corner + up * 2}};
    const std::vector<Vector2> next{tray[1].Pos, tray[2].Pos};
    EXPECT_NE(std::find(starters.begin(), starters.end(), next), starters.end())
        << tray[1].Pos << " " << tray[2].Pos;
    PieceInBoxCell* first = level->PieceBox->VisibleCell(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->data.Pos, corner) << "the leftmost cell shows it";
}

TEST_F(TrayDemoOrderE2ETest, TheMagnetPutsTwoPiecesHomeAndTheComboCountsTwice) {
    RandomU::Seed(4);
    LevelGameData* level = StartDemo();
    ASSERT_TRUE(level);
    auto& tray = *level->CurrInBoxPieceData;
    const size_t n = tray.size();
    ASSERT_GE(n, 3u);
    const Vector2 last = tray[n - 1].Pos, beforeLast = tray[n - 2].Pos;
    KeepGameData& keep = GameDataManager::Instance().KeepGameData;
    const int combo = level->LevelGameSaveData->TempComboCount;
    // What the combo bar's magnet posts at its end.
    EventManager::Instance().PostNameEvent(EventName::MagnetHint);
    // Frame by frame: when the tray lost each piece and when each combo landed.
    std::vector<int> picks, combos;
    size_t trayNow = n;
    int comboNow = combo;
    for (int frame = 1; frame <= 180 && (picks.size() < 2 || combos.size() < 2 || keep.LockButtonClick);
         ++frame) {
        Wait(1);
        for (; trayNow > tray.size(); --trayNow) picks.push_back(frame);
        for (; comboNow < level->LevelGameSaveData->TempComboCount; ++comboNow) combos.push_back(frame);
    }
    ASSERT_EQ(picks.size(), 2u);
    ASSERT_EQ(combos.size(), 2u);
    EXPECT_LE(picks[0], 3) << "as the hint arrives";
    EXPECT_EQ(picks[1], picks[0] + 1) << "the second pick on the next frame";
    // 0.2 s (12 frames) after each pick, to the frame the delayed tasks see it in.
    EXPECT_NEAR(combos[0] - picks[0], 12, 1) << "after the first pick";
    EXPECT_NEAR(combos[1] - picks[1], 12, 1) << "after the second";
    EXPECT_FALSE(keep.LockButtonClick) << "freed at the end";
    EXPECT_TRUE(Home(PieceAt(last)));
    EXPECT_TRUE(Home(PieceAt(beforeLast)));
    EXPECT_EQ(tray.size(), n - 2);
}

// Drawn as the game draws every frame, the two pieces the magnet dropped in show the picture at
// their home cells once settled (the drop-in turns each image about its top-right corner and
// moves the pivot back after): the screen at the cell's centre is the cut picture's there.
TEST_F(TrayDemoOrderE2ETest, MagnetPlacedPiecesAreDrawnAtTheirHomeCells) {
    RandomU::Seed(4);
    LevelGameData* level = StartDemo();
    ASSERT_TRUE(level);
    auto& tray = *level->CurrInBoxPieceData;
    ASSERT_GE(tray.size(), 2u);
    const std::vector<Vector2> picked{tray[tray.size() - 1].Pos, tray[tray.size() - 2].Pos};
    // The picks as the hint arrives, then 1.5 s.
    EventManager::Instance().PostNameEvent(EventName::MagnetHint);
    testing::ScriptResult r = Play("wait 90\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    ASSERT_TRUE(level->UnitArrayHandle().Result());
    std::string checks;
    for (Vector2 cell : picked) {
        Piece* p = PieceAt(cell);
        ASSERT_TRUE(Home(p)) << cell;
        JigsawPieceGraphic* image = p->pieceGraphic.get();
        ASSERT_TRUE(image) << cell;
        const PieceVectors vectors{image->sliceIndices, image->activeRegion, image->gameRect};
        const engine::Color32 c =
            piecepixels::ShadePoint(vectors, {0.5f, 0.5f}, engine::ImageView(*level->GameTexture),
                                    *level->UnitArrayHandle().Result());
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c.r, c.g, c.b);
        checks += "expect pixel " + Pixel(HomeScreen(*level, p)) + " " + hex + " 12\n";
    }
    r = Play(checks);
    EXPECT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
}

}  // namespace
}  // namespace tessavel
