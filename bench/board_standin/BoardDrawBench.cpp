// One drawn frame of the big board on the atlas route (pieces are texture images cut from one piece
// atlas), fully zoomed out and at zoom 3: the UI's layout, the culling of what lies off the screen
// and the draw list, through the null backend (CPU only) and the offscreen one (software raster).
// Reported beside the time: pieces in the draw list and the process's peak memory once the board
// was built and shown (the 2048 x 2048 picture and the 3072 x 3072 atlas included).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <span>

#include "BigBoard.h"
#include "level/standin/BoardStandInBuilder.h"
#include "level/standin/BoardViewStandIn.h"
#include "level/standin/BoardZoomStandIn.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISystem.h"
#include "framework/ManagerFrameDriver.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"

namespace tessavel {
namespace {

constexpr int kPictureSide = 2048;
// The mask atlas of a picture is 1.5 times its side; the piece atlas is cut at that size.
constexpr int kAtlasSide = kPictureSide * 3 / 2;

std::unique_ptr<engine::Texture2D> Filled(int side, engine::Color32 colour) {
    auto texture = std::make_unique<engine::Texture2D>(side, side);
    // In place: a copy to hand over would count towards the peak.
    std::span<uint8_t> bytes = texture->GetPixelData();
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
        bytes[i] = colour.r;
        bytes[i + 1] = colour.g;
        bytes[i + 2] = colour.b;
        bytes[i + 3] = colour.a;
    }
    texture->Apply(false);
    return texture;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Args: zoom, backend (0 null, 1 offscreen).
void BM_BoardDrawFrame45x45(benchmark::State& state) {
    const float zoom = float(state.range(0));
    const bool offscreen = state.range(1) != 0;
    engine::testing::FrameStepper frames;
    engine::UISystem& ui = engine::UISystem::Instance();
    ui.ResetForTests();
    engine::Screen::SetSize(1080, 1920);
    auto& driver = ManagerFrameDriver::Instance();
    driver.ClearSteps();
    ManagerFrameDriver::AddFrameworkSteps();
    driver.Install();
    GameDataManager& data = GameDataManager::Instance();
    data.KeepGameData.UseUnitPieceTemplate = false;
    RegisterPieceTemplates(engine::AssetStore::Instance());
    auto owned = bench::Board45();
    LevelGameData& level = *owned;
    auto picture = Filled(kPictureSide, engine::Color32(120, 140, 160, 255));
    level.GameTexture = picture.get();
    level.PieceTexture = Filled(kAtlasSide, engine::Color32(200, 150, 100, 255));
    LevelSession::Instance().Begin(std::move(owned));
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    BoardViewStandIn* view = BoardViewStandIn::Create(canvas->transform(), level, {1080, 1080});
    view->LoadGameView();
    const std::string error = BoardStandInBuilder::Build(level, 1);
    if (error.empty()) BoardViewStandIn::LoadPieces(level);
    if (!error.empty() || level.PieceTable->size() != size_t(bench::kSide * bench::kSide)) {
        state.SkipWithError(error.empty() ? "not every piece was built" : error.c_str());
        return;
    }
    TouchZoom* touchZoom = BoardZoomStandIn::Add(level.GameViewTransform.get());
    touchZoom->SetScale(zoom);
    if (offscreen)
        ui.SetBackend(std::make_unique<engine::OffscreenBackend>(1080, 1920));
    else
        ui.SetBackend(std::make_unique<engine::NullBackend>());
    frames.StepFrames(3);
    ui.UpdateLayout();
    ui.Render();
    engine::DrawList list;
    engine::UIRenderer::Instance().BuildDrawList(list);
    const double peak = PeakMegabytes();
    for (auto _ : state) {
        ui.UpdateLayout();
        ui.Render();
    }
    state.counters["pieces"] = double(level.PieceTable->size());
    state.counters["drawnQuads"] = double(list.vertices().size() / 4);
    state.counters["peakMB"] = peak;
    level.ExitGame();
    LevelSession::Instance().ResetForTests();
    ui.ResetForTests();
    driver.Uninstall();
    driver.ClearSteps();
}
BENCHMARK(BM_BoardDrawFrame45x45)
    ->ArgNames({"zoom", "offscreen"})
    ->Args({1, 0})
    ->Args({3, 0})
    ->Args({1, 1})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessavel
