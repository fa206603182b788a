// Cutting 100 piece textures (a 10x10 board) from a 2048x2048 picture with their masks.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchPictures.h"
#include "engine/assets/Texture2D.h"

namespace {

constexpr int kGrid = 10;
constexpr int kPicture = 2048;
// Integer division gives 204, so the cells cover 2040 pixels and the last 8 columns and rows
// belong to no cell.
constexpr int kCell = kPicture / kGrid;
// Tabs reach a quarter cell beyond each side.
constexpr int kMargin = kCell / 4;
// 204 + 2 * 51 = 306. PieceMask draws its cell two thirds as wide as the mask, 204 pixels, which
// matches kCell.
constexpr int kMask = kCell + 2 * kMargin;

// Holds the inputs both benchmarks share in form: the picture and one mask per piece, with the
// piece index as the mask's seed. Building it is costly, so each benchmark keeps its own static
// copy.
struct Board {
    engine::PixelImage picture = bench::DetailedPicture(kPicture);
    std::vector<engine::PixelImage> masks;
    Board() {
        for (int i = 0; i < kGrid * kGrid; ++i) masks.push_back(bench::PieceMask(kMask, i));
    }
    // Pieces are numbered row by row. Border regions run past the picture: piece 0 starts at (-51,
    // -51), and piece 99 starts at 1785 and ends at 2091 on both axes.
    engine::PixelRect Region(int i) const {
        return {(i % kGrid) * kCell - kMargin, (i / kGrid) * kCell - kMargin, kMask, kMask};
    }
};

void BM_ComposePieces(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the
    // iteration count; the board is built only on the first call, before the timed loop.
    static const Board board;
    for (auto _ : state) {
        for (int i = 0; i < kGrid * kGrid; ++i) {
            engine::PixelImage piece =
                engine::pixels::ComposeMasked(board.picture, board.Region(i), board.masks[i]);
            benchmark::DoNotOptimize(piece.data.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kGrid * kGrid);
}
BENCHMARK(BM_ComposePieces)->Unit(benchmark::kMillisecond);

// The same through textures, as the board builds them: one Texture2D per piece.
void BM_ComposePieceTextures(benchmark::State& state) {
    static const Board board;
    auto picture = engine::Texture2D::FromImage(board.picture);
    std::vector<std::unique_ptr<engine::Texture2D>> masks;
    for (const auto& m : board.masks) masks.push_back(engine::Texture2D::FromImage(m));
    for (auto _ : state) {
        // Declared inside the loop, so the hundred textures are alive together and their release
        // counts towards the time.
        std::vector<std::unique_ptr<engine::Texture2D>> pieces;
        for (int i = 0; i < kGrid * kGrid; ++i)
            pieces.push_back(picture->ComposeMasked(board.Region(i), *masks[i]));
        benchmark::DoNotOptimize(pieces.data());
    }
    state.SetItemsProcessed(state.iterations() * kGrid * kGrid);
}
BENCHMARK(BM_ComposePieceTextures)->Unit(benchmark::kMillisecond);

}  // namespace
