// Composing every piece of a 25x25 board of a 2048x2048 picture with the piece shader, as the
// first frame of a level draws them: time, and how far resident memory rises (the atlas).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchPictures.h"
#include "TabProfiles.h"
#include "board/core/GridTemplate.h"
#include "board/core/JigsawMain.h"
#include "board/core/JigsawPieceGraphic.h"
#include "engine/core/GameObject.h"

namespace {

// Composes the same 25 x 25 pieces again and again, each time into the atlas of a new material.
// The static Board holds the inputs that stay the same: the picture, the unit array and a mesh per
// cell. ComposeAll does one full pass and tears its JigsawMain down, both in the timed loop and
// for the memory figure after it.
constexpr int kGrid = 25;
constexpr int kPicture = 2048;
constexpr int kSlice = 192;

struct Board {
    std::unique_ptr<engine::Texture2D> picture =
        engine::Texture2D::FromImage(bench::DetailedPicture(kPicture));
    std::unique_ptr<engine::Texture2DArray> unitArray =
        engine::Texture2DArray::FromStrip(contentgen::tabs::RenderUnitArray(kSlice));
    std::vector<engine::VertexHelper> meshes;

    // One graphic is rebuilt for each cell and its mesh copied out before the next BuildPiece, so
    // the object can go once the loop ends.
    Board() {
        auto* go = engine::GameObject::Create("Piece");
        auto* graphic = go->AddComponent<tessavel::JigsawPieceGraphic>();
        for (const auto& cell : tessavel::gridtemplate::Cells(kGrid, kGrid, 25)) {
            graphic->BuildPiece(kGrid, kGrid, cell.x, cell.y, cell.up, cell.down, cell.left, cell.right,
                                kPicture, kPicture, kSlice, kSlice);
            graphic->Refresh();
            meshes.push_back(graphic->GetMesh());
        }
        engine::DestroyImmediate(go);
    }
};

// One level's first frame: a new material, every piece bound and its atlas composed.
size_t ComposeAll(const Board& board) {
    auto* main = engine::GameObject::Create("Jigsaw")->AddComponent<tessavel::JigsawMain>();
    auto material = main->CreateSharedMat(board.picture.get(), board.unitArray.get());
    engine::MaterialShader::Binding binding;
    for (const auto& mesh : board.meshes)
        material->shader().Bind(material->material(), mesh, board.picture.get(), binding);
    benchmark::DoNotOptimize(material->shader().atlas().pixels());
    // Read before JigsawMain is destroyed and reset, as the atlas is reached through the material
    // it created.
    size_t bytes = material->shader().atlas().bytes();
    engine::DestroyImmediate(main->gameObject());
    tessavel::JigsawMain::ResetForTests();
    return bytes;
}

void BM_ComposeBoard25x25(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count; the first call builds the board, before the loop.
    static const Board board;
    size_t atlasBytes = 0;
    for (auto _ : state) atlasBytes = ComposeAll(board);
    state.SetItemsProcessed(state.iterations() * kGrid * kGrid);
    state.counters["atlas_MiB"] = double(atlasBytes) / (1024.0 * 1024.0);
    // The callback gets a plain void pointer, so const is cast away for the call and put back
    // inside the lambda.
    double peak = bench::PeakRssRiseMiB([](void* b) { ComposeAll(*static_cast<const Board*>(b)); },
                                        const_cast<Board*>(&board));
    state.counters["peak_rise_MiB"] = peak;
}
BENCHMARK(BM_ComposeBoard25x25)->Unit(benchmark::kMillisecond);

}  // namespace
