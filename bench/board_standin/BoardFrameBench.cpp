// One frame of board logic (every phase but layout and render, with the managers' frame steps) on
// a board of 2,025 idle pieces cut on a generated 45 x 45 template and continued from a record.
#include <benchmark/benchmark.h>

#include <memory>

#include "BigBoard.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "level/standin/BoardStandInBuilder.h"
#include "level/standin/BoardViewStandIn.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ManagerFrameDriver.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"

namespace tessavel {
namespace {

void BM_BoardFrameWith2025IdlePieces(benchmark::State& state) {
    engine::testing::FrameStepper frames;
    auto& driver = ManagerFrameDriver::Instance();
    driver.ClearSteps();
    ManagerFrameDriver::AddFrameworkSteps();
    driver.Install();
    GameDataManager& data = GameDataManager::Instance();
    data.KeepGameData.UseUnitPieceTemplate = true;
    RegisterPieceTemplates(engine::AssetStore::Instance());
    auto owned = bench::Board45();
    LevelGameData& level = *owned;
    LevelSession::Instance().Begin(std::move(owned));
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    BoardViewStandIn* view = BoardViewStandIn::Create(canvas->transform(), level, {2048, 2048});
    view->LoadGameView();
    const std::string error = BoardStandInBuilder::Build(level, 1);
    if (error.empty()) BoardViewStandIn::LoadPieces(level);
    if (!error.empty() || level.PieceTable->size() != size_t(bench::kSide * bench::kSide)) {
        state.SkipWithError(error.empty() ? "not every piece was built" : error.c_str());
        return;
    }
    frames.StepFrames(3);  // creation and first frames are not part of the per-frame cost
    for (auto _ : state) frames.Step();
    state.counters["pieces"] = double(level.PieceTable->size());
    level.ExitGame();
    LevelSession::Instance().ResetForTests();
    driver.Uninstall();
    driver.ClearSteps();
}
BENCHMARK(BM_BoardFrameWith2025IdlePieces)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessavel
