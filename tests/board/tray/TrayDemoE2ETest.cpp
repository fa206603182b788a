// `tessavel --demo grid` with its tray, driven by the scripted fingers: a drag that rises 40 units
// from a cell stays a scroll and the next unit pulls out exactly one piece under the cell; that
// piece, dropped at its home, locks there; a board piece dragged back over the tray flies into
// the slot it was given; the tray scrolls and keeps moving after a quick swipe; with the tray's
// order installed the tray opens at a corner, and the magnet button puts two pieces home.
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
#include "board/drag/DragFixture.h"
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

class TrayDemoE2ETest : public testing::DragFixture {
protected:
    void TearDown() override {
        engine::Input::Device::SetMouseButton(0, false);
        DragFixture::TearDown();
        JigsawMain::ResetForTests();
    }
    LevelGameData* StartDemo(int difficulty = 0) {
        int built = -1;
        BuildBoardDemo({.round = false,
                        .difficulty = difficulty,
                        .atlas = false,
                        .rotate = false,
                        .tray = true,
                        .ready = nullptr,
                        .done = [&](bool ok) { built = ok ? 1 : 0; }});
        EXPECT_TRUE(StepUntilBuilt(built));
        EXPECT_EQ(built, 1);
        frames_.StepFrames(3);
        return CurrentLevelGameData();
    }
    testing::ScriptResult Play(const std::string& text) {
        return testing::GameScript::Parse(text, "tray-demo.script").Run(frames_.clock());
    }
    // A screen point as the script writes it: pixels from the top left.
    static std::string Pixel(Vector2 screen) {
        return std::to_string(int(std::lround(screen.x))) + " " +
               std::to_string(int(std::lround(kScreenHeight - screen.y)));
    }
    void Finger(Vector2 screen, const char* what) {
        testing::ScriptResult r = Play(std::string("finger 0 ") + Pixel(screen) + " " + what + "\n");
        ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    }
    void Wait(int frames) {
        testing::ScriptResult r = Play("wait " + std::to_string(frames) + "\n");
        ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    }
    int BoardPieces(LevelGameData& level) const { return int(level.PieceTable->size()); }
    Vector2 HomeScreen(LevelGameData& level, Piece* piece) const {
        const Vector2 home = piece->Pos2LocalPosition(piece->TemplateData.Pos);
        return engine::RectTransformUtility::WorldToScreenPoint(
            nullptr, level.ScaleRoot->TransformPoint({home.x, home.y, 0}));
    }
    static bool Locked(Piece* p) {
        return p && p->StateMachine && dynamic_cast<PieceStateComplete*>(p->StateMachine->CurState.get());
    }
};

TEST_F(TrayDemoE2ETest, FortyUnitsUpStaysAScrollTheNextPullsOutOnePieceThatLocksAtHome) {
    LevelGameData* level = StartDemo();
    ASSERT_TRUE(level);
    PieceBox* box = level->PieceBox.get();
    ASSERT_TRUE(box);
    ASSERT_FALSE(level->CurrInBoxPieceData->empty()) << "the unplaced pieces start in the tray";
    PieceInBoxCell* cell = box->VisibleCell(0);
    ASSERT_TRUE(cell);
    const PieceMaskData first = level->CurrInBoxPieceData->front();
    const Vector2 start = ScreenOf(cell->transform());
    const int onBoard = BoardPieces(*level);

    Finger(start, "down");
    Finger(start + Vector2(0, 20), "move");
    Finger(start + Vector2(0, 40), "move");
    EXPECT_FALSE(DragGesture::Current().Grid.Dragged) << "40 units up is still a scroll";
    EXPECT_EQ(BoardPieces(*level), onBoard);
    Finger(start + Vector2(0, 41), "move");
    ASSERT_TRUE(DragGesture::Current().Grid.Dragged) << "the 41st unit pulls the piece out";
    Piece* piece = DragGesture::Current().Grid.Dragged.get();
    EXPECT_EQ(piece->TemplateData, first);
    EXPECT_EQ(BoardPieces(*level), onBoard + 1) << "exactly one piece";
    EXPECT_NEAR(ScreenOf(piece->transform()).x, start.x, 2.0f) << "under the cell";
    EXPECT_NEAR(piece->transform()->localScale().x, box->TrayScale() * 1.2f, 1e-3f);
    EXPECT_TRUE(box->hasReservation());
    Finger(start + Vector2(0, 60), "move");
    EXPECT_EQ(BoardPieces(*level), onBoard + 1) << "one gesture, one piece";

    // Above the tray it hovers over the finger; dropped so that it lies on its home, it locks.
    const Vector2 above = start + Vector2(0, 500);
    Finger(above, "move");
    Wait(20);
    const Vector2 hover = ScreenOf(piece->transform()) - above;
    const Vector2 target = HomeScreen(*level, piece) - hover;
    Finger(target, "move");
    Wait(15);
    Finger(target, "up");
    Wait(90);
    EXPECT_TRUE(Locked(piece));
    EXPECT_EQ(piece->LevelData->PieceState, int(PieceStateID::Complete));
    EXPECT_EQ(std::count(level->CurrInBoxPieceData->begin(), level->CurrInBoxPieceData->end(), first), 0);
    EXPECT_EQ(std::count(level->AllInBoxPieceData->begin(), level->AllInBoxPieceData->end(), first), 0);
    EXPECT_FALSE(box->hasReservation());
}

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

TEST_F(TrayDemoE2ETest, TheTrayScrollsAndKeepsGoingAfterAQuickSwipe) {
    LevelGameData* level = StartDemo();
    ASSERT_TRUE(level);
    PieceBox* box = level->PieceBox.get();
    ASSERT_TRUE(box && box->VisibleCell(2));
    ASSERT_GT(box->scroller->ScrollSize(), 600.0f);
    const Vector2 from = ScreenOf(box->VisibleCell(2)->transform());
    testing::ScriptResult r = Play("drag " + Pixel(from) + " " + Pixel(from - Vector2(300, 0)) + " 6\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    const float released = box->scroller->ScrollPosition();
    EXPECT_GT(released, 200.0f) << "the tray followed the swipe";
    EXPECT_FALSE(DragGesture::Current().Grid.Dragged) << "a sideways swipe pulls nothing out";
    Wait(10);
    EXPECT_GT(box->scroller->ScrollPosition(), released + 20.0f) << "the fling carries it on";
    Wait(240);
    const float rest = box->scroller->ScrollPosition();
    Wait(10);
    EXPECT_NEAR(box->scroller->ScrollPosition(), rest, 0.5f) << "and it comes to rest";
    EXPECT_LE(rest, box->scroller->ScrollSize() + 0.5f);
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
