// One frame of board logic (every phase but layout and render, with the managers' frame steps) on
// a board of 2,025 idle pieces cut on a generated 45 x 45 template and continued from a record.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "board/core/GridTemplate.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/standin/BoardStandInBuilder.h"
#include "board/standin/BoardViewStandIn.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ManagerFrameDriver.h"
#include "persistence/game/GameDataManager.h"

namespace tessavel {
namespace {

constexpr int kSide = 45;

std::unique_ptr<LevelGameData> Board45() {
    auto level = std::make_unique<LevelGameData>();
    level->ID = 1;
    level->LevelDifficultyData.ID = 99;
    level->LevelDifficultyData.RowCount = kSide;
    level->LevelDifficultyData.ColumnCount = kSide;
    level->LevelDifficultyMaskData =
        DictionaryCache::GetFreeDictionary<engine::Vector2, PieceMaskData>(kSide * kSide);
    const engine::Vector2 none(-1, -1);
    for (const auto& c : gridtemplate::Cells(kSide, kSide, 45)) {
        PieceMaskData t;
        const float x = float(c.x), y = float(c.y);
        t.Pos = {x, y};
        t.LeftPos = c.x > 0 ? engine::Vector2(x - 1, y) : none;
        t.RightPos = c.x + 1 < kSide ? engine::Vector2(x + 1, y) : none;
        t.DownPos = c.y > 0 ? engine::Vector2(x, y - 1) : none;
        t.UpPos = c.y + 1 < kSide ? engine::Vector2(x, y + 1) : none;
        t.UpType = c.up;
        t.DownType = c.down;
        t.LeftType = c.left;
        t.RightType = c.right;
        (*level->LevelDifficultyMaskData)[t.Pos] = t;
    }
    auto record = std::make_unique<LevelGameSaveData>();
    record->PieceDataMap = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(kSide * kSide);
    // Every piece on the board and at rest: a third locked home in rows, the rest loose.
    std::mt19937 random(45);
    std::uniform_real_distribution<float> where(-1000, 1000);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            PieceGameData d;
            const bool locked = y % 3 == 0;
            d.PieceState = locked ? int(PieceStateID::Complete) : int(PieceStateID::Normal);
            d.Position = {where(random), where(random)};
            d.IsLeftJoint = locked && x > 0;
            d.IsRightJoint = locked && x + 1 < kSide;
            (*record->PieceDataMap)[{float(x), float(y)}] = std::move(d);
        }
    level->LevelGameSaveData = std::move(record);
    return level;
}

void BM_BoardFrameWith2025IdlePieces(benchmark::State& state) {
    engine::testing::FrameStepper frames;
    auto& driver = ManagerFrameDriver::Instance();
    driver.ClearSteps();
    ManagerFrameDriver::AddFrameworkSteps();
    driver.Install();
    GameDataManager& data = GameDataManager::Instance();
    data.KeepGameData.UseUnitPieceTemplate = true;
    RegisterPieceTemplates(engine::AssetStore::Instance());
    auto owned = Board45();
    LevelGameData& level = *owned;
    data.CurrLevelGameData = std::move(owned);
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    BoardViewStandIn* view = BoardViewStandIn::Create(canvas->transform(), level, {2048, 2048});
    view->LoadGameView();
    const std::string error = BoardStandInBuilder::Build(level, 1);
    if (!error.empty() || level.PieceTable->size() != size_t(kSide * kSide)) {
        state.SkipWithError(error.empty() ? "not every piece was built" : error.c_str());
        return;
    }
    frames.StepFrames(3);  // creation and first frames are not part of the per-frame cost
    for (auto _ : state) frames.Step();
    state.counters["pieces"] = double(level.PieceTable->size());
    level.ExitGame();
    data.CurrLevelGameData.reset();
    driver.Uninstall();
    driver.ClearSteps();
}
BENCHMARK(BM_BoardFrameWith2025IdlePieces)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessavel
