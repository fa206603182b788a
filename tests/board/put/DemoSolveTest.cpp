// The grid demo's 4 x 4 board played by scripted mouse drags, as a player at the desktop would,
// from its scattered pieces to the last lock (the same script `tessavel --script` plays).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "PutFixture.h"
#include "framework/testing/GameScript.h"
#include "board/core/BoardProgress.h"
#include "board/core/JigsawMain.h"
#include "demos/BoardDemo.h"
#include "framework/ui/UIManager.h"
#include "level/screen/ProgressOverUIPanel.h"
#include "level/screen/WinServices.h"

namespace tessavel {
namespace {

// What the win asks of the main level path: the demo board shows no next level and fetches none.
class NoNextLevels final : public INextLevels {
public:
    bool CanShowMainNextLevel() const override { return false; }
    void DownloadMainPathConfig() override {}
    void DownloadStageConfig() override {}
};

class DemoSolveTest : public testing::PutFixture {
protected:
    void SetUp() override {
        PutFixture::SetUp();
        WinServices::Instance().SetNextLevels(&next_);
    }
    void TearDown() override {
        engine::Input::Device::SetMouseButton(0, false);
        PutFixture::TearDown();
        JigsawMain::ResetForTests();
        WinServices::Instance().ResetForTests();
    }
    NoNextLevels next_;
};

TEST_F(DemoSolveTest, DraggingEveryPieceHomeLocksTheWholeBoard) {
    int built = -1;
    BuildBoardDemo({.round = false,
                    .difficulty = int(LevelDifficultyType::Four),
                    .ready = nullptr,
                    .done = [&](bool ok) { built = ok ? 1 : 0; }});
    ASSERT_TRUE(StepUntilBuilt(built));
    ASSERT_EQ(built, 1);
    LevelGameData* level = CurrentLevelGameData();
    ASSERT_TRUE(level && level->PieceTable);
    ASSERT_EQ(level->PieceTable->size(), 16u);
    int looseAtStart = 0;
    for (auto& [cell, piece] : *level->PieceTable)
        if (StateOf(piece.get()) != int(PieceStateID::Complete)) ++looseAtStart;
    ASSERT_GT(looseAtStart, 4) << "the board starts scattered";
    ASSERT_FALSE(GameTools::CheckAllOver());

    const std::string path = std::string(TESSAVEL_TEST_DATA_DIR) + "/demo-solve.script";
    std::ifstream in(path);
    std::stringstream whole;
    whole << in.rdbuf();
    std::string text = whole.str();
    ASSERT_FALSE(text.empty()) << path;
    // The fixture's difficulty rows carry no progress milestones, so no award panel opens over
    // this board: the lines that wait for the game's award and claim it are left out.
    const std::size_t from = text.find("wait-until panel ProgressOverUIPanel");
    const std::string last = "wait-until not panel ProgressOverUIPanel";
    const std::size_t to = text.find(last);
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to) << path;
    text.erase(from, text.find('\n', to) + 1 - from);
    // Nor is there a level-complete panel to take over once the board is won.
    const std::string complete = "wait-until panel ContinueUIPanel 10\n";
    const std::size_t at = text.find(complete);
    ASSERT_NE(at, std::string::npos) << path;
    text.erase(at, complete.size());
    // Pieces already locked at the start stay where they are: a press over one of them would take
    // whichever loose piece the scatter left on top of it, and drop it over another's home.
    for (auto& [cell, piece] : *level->PieceTable) {
        if (StateOf(piece.get()) != int(PieceStateID::Complete)) continue;
        const std::string line = "drag @" + piece->gameObject()->name() + " ";
        for (std::size_t pos = text.find(line); pos != std::string::npos; pos = text.find(line))
            text.erase(pos, text.find('\n', pos) + 1 - pos);
    }
    const auto result = testing::GameScript::Parse(text, path).Run(frames_.clock());
    ASSERT_EQ(result.exitCode, testing::kScriptPassed) << result.message;
    ASSERT_EQ(CurrentLevelGameData(), level);
    for (auto& [cell, piece] : *level->PieceTable) {
        SCOPED_TRACE(::testing::PrintToString(cell.x) + "," + ::testing::PrintToString(cell.y));
        EXPECT_EQ(StateOf(piece.get()), int(PieceStateID::Complete));
        EXPECT_TRUE(piece->IsAtCompletePosition());
    }
    EXPECT_TRUE(GameTools::CheckAllOver());
    EXPECT_FALSE(UIManager::Instance().FindPanel(ProgressOverUIPanel::kPanelName));
}

TEST_F(DemoSolveTest, OnTheTurningDemoTapsTurnAFramePieceHomeUntilItLocks) {
    int built = -1;
    BuildBoardDemo({.round = false,
                    .difficulty = int(LevelDifficultyType::Four),
                    .rotate = true,
                    .ready = nullptr,
                    .done = [&](bool ok) { built = ok ? 1 : 0; }});
    ASSERT_TRUE(StepUntilBuilt(built));
    ASSERT_EQ(built, 1);
    LevelGameData* level = CurrentLevelGameData();
    ASSERT_TRUE(level && level->LevelGameSaveData && level->LevelGameSaveData->Rotate);
    // A loose frame piece lying turned.
    Piece* piece = nullptr;
    for (auto& [cell, ref] : *level->PieceTable)
        if (Piece* p = ref.get(); p && StateOf(p) == int(PieceStateID::Normal) &&
                                  p->TemplateData.IsBorder() && p->LevelData->CurPieceDirection != 0 &&
                                  p->JointPieces().size() <= 1) {
            piece = p;
            break;
        }
    ASSERT_TRUE(piece) << "the turning demo lays some frame pieces turned";
    const engine::Vector2 cell = piece->TemplateData.Pos;
    const int taps = piece->LevelData->CurPieceDirection / 90;
    const std::string name = "@Piece_" + std::to_string(int(cell.x)) + "_" + std::to_string(int(cell.y));
    // Laid over its home cell, on top, still turned: it does not lock there until it is upright.
    piece->SetCompletePosition();
    piece->transform()->SetAsLastSibling();
    ASSERT_GT(taps, 0);
    for (int i = 0; i < taps; ++i) {
        const auto result =
            testing::GameScript::Parse("tap " + name + "\nwait 40\n", "turn.script").Run(frames_.clock());
        ASSERT_EQ(result.exitCode, testing::kScriptPassed) << result.message;
        // A quarter turn clockwise per tap; locked only once upright.
        EXPECT_EQ(piece->LevelData->CurPieceDirection, (taps - 1 - i) * 90);
        EXPECT_EQ(StateOf(piece) == int(PieceStateID::Complete), i + 1 == taps);
    }
    EXPECT_EQ(piece->LevelData->CurPieceDirection, 0);
    EXPECT_EQ(StateOf(piece), int(PieceStateID::Complete))
        << " at " << At(piece).x << "," << At(piece).y << " home " << piece->GetCompletePosition().x << ","
        << piece->GetCompletePosition().y;
    EXPECT_TRUE(piece->IsAtCompletePosition());
}

}  // namespace
}  // namespace tessavel
