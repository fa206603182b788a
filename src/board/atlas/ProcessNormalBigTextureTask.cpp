#include "board/atlas/ProcessNormalBigTextureTask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/ParallelFor.h"

namespace tessavel {

namespace {

constexpr int kMaxSide = 32768;
// Rows per chunk below which splitting costs more than it saves.
constexpr int kMinRowsPerChunk = 16;

// One axis of a cell's window: where it starts in the picture, how far it runs, where it lands.
struct Window {
    int64_t source;
    int64_t extent;
    int64_t target;
};

// A first cell starts at the picture's edge, copies 1.25 cells and lands a quarter cell in; a
// last cell copies the picture's last 1.25 cells. An inner cell copies 1.5 cells centred on its
// own (the mask cell's extent) starting a quarter cell before it.
Window AxisWindow(int index, int count, int pictureCell, int maskCell, int pictureSide) {
    const int64_t edge = static_cast<int64_t>(std::floor(1.25f * static_cast<float>(pictureCell)));
    const int64_t quarter = static_cast<int64_t>(std::floor(0.25f * static_cast<float>(pictureCell)));
    Window w{static_cast<int64_t>(std::floor(static_cast<float>(index * pictureCell) -
                                             0.25f * static_cast<float>(pictureCell))),
             maskCell, static_cast<int64_t>(index) * maskCell};
    if (index == 0) w = {0, edge, quarter};
    if (index == count - 1) {
        w.source = pictureSide - edge;
        w.extent = edge;
    }
    return w;
}

void CheckPositive(int value, int max, const char* what) {
    if (value < 1 || value > max)
        throw std::invalid_argument(std::string("piece atlas: ") + what + " " + std::to_string(value) +
                                    " is outside 1.." + std::to_string(max));
}

}  // namespace

AtlasPixels ComposePieceAtlas(int rowCount, int columnCount, int gameTextureWidth, int maskTextureWidth,
                              std::span<const engine::Color32> mask, std::span<const engine::Color32> picture,
                              int width) {
    CheckPositive(rowCount, kMaxSide, "row count");
    CheckPositive(columnCount, kMaxSide, "column count");
    CheckPositive(gameTextureWidth, kMaxSide, "picture side");
    CheckPositive(maskTextureWidth, kMaxSide, "mask side");
    const int64_t M = maskTextureWidth;
    const int64_t G = gameTextureWidth;
    // Not filled here: each band clears its own rows first, so the pages are touched in parallel.
    AtlasPixels out(static_cast<size_t>(M * M));
    static_assert(sizeof(engine::Color32) == 4);

    std::vector<Window> xs, ys;
    for (int i = 0; i < columnCount; ++i)
        xs.push_back(AxisWindow(i, columnCount, gameTextureWidth / columnCount,
                                maskTextureWidth / columnCount, gameTextureWidth));
    for (int j = 0; j < rowCount; ++j)
        ys.push_back(AxisWindow(j, rowCount, gameTextureWidth / rowCount, maskTextureWidth / rowCount,
                                gameTextureWidth));

    // Both arrays bound the writes: the mask by what the pixels read, the output by its size.
    const int64_t targetEnd = static_cast<int64_t>(std::min(out.size(), mask.size()));
    const int64_t sourceEnd = static_cast<int64_t>(picture.size());
    // Each chunk owns a band of output rows and walks every cell in the serial order, so a pixel
    // that two windows reach ends as a serial pass leaves it. A window is clipped to the picture's
    // and the atlas's sides, so a window past an edge never wraps into the next row.
    engine::ParallelFor(
        maskTextureWidth,
        [&](int firstRow, int endRow) {
            // The band's rows start transparent, (0, 0, 0, 0), where no window reaches them.
            std::memset(static_cast<void*>(out.data() + firstRow * M), 0,
                        static_cast<size_t>((endRow - firstRow) * M) * sizeof(engine::Color32));
            for (const Window& x : xs) {
                const int64_t lFrom = std::max({int64_t{0}, -x.source, -x.target});
                const int64_t lTo = std::min({x.extent, G - x.source, M - x.target});
                if (lFrom >= lTo) continue;
                for (const Window& y : ys) {
                    const int64_t kFrom = std::max({int64_t{0}, -y.source, firstRow - y.target});
                    const int64_t kTo = std::min({y.extent, G - y.source, endRow - y.target});
                    for (int64_t k = kFrom; k < kTo; ++k) {
                        const int64_t t0 = x.target + (y.target + k) * M;
                        const int64_t s0 = x.source + (y.source + k) * G;
                        const int64_t to = std::min({lTo, targetEnd - t0, sourceEnd - s0});
                        for (int64_t l = lFrom; l < to; ++l)
                            out[static_cast<size_t>(t0 + l)] = ComposePiecePixel(
                                mask[static_cast<size_t>(t0 + l)], picture[static_cast<size_t>(s0 + l)]);
                    }
                }
            }
        },
        kMinRowsPerChunk, width);
    return out;
}

ProcessNormalBigTextureTask::ProcessNormalBigTextureTask(int RowCount, int ColumnCount, int gameTextureWidth,
                                                         int maskTextureWidth,
                                                         std::vector<engine::Color32> maskColor,
                                                         std::vector<engine::Color32> gameColor,
                                                         Callback callback)
    : _callback(std::move(callback)),
      _rowCount(RowCount),
      _columnCount(ColumnCount),
      _gameTextureWidth(gameTextureWidth),
      _maskTextureWidth(maskTextureWidth),
      _maskColor(std::move(maskColor)),
      _gameColor(std::move(gameColor)) {}

void ProcessNormalBigTextureTask::DoTask() {
    _colors = ComposePieceAtlas(_rowCount, _columnCount, _gameTextureWidth, _maskTextureWidth, _maskColor,
                                _gameColor);
    TaskIsOver = true;
}

void ProcessNormalBigTextureTask::TaskCallback() {
    const bool failed = static_cast<bool>(TaskError());
    // A step that threw may have left a partial atlas: it is never handed over as a result.
    AtlasPixels colors = failed ? AtlasPixels{} : std::move(_colors);
    Callback callback = std::move(_callback);
    _callback = nullptr;
    // Swapped out, not cleared: the memory itself goes back now.
    std::vector<engine::Color32>().swap(_maskColor);
    std::vector<engine::Color32>().swap(_gameColor);
    AtlasPixels().swap(_colors);
    if (callback) callback(std::move(colors), failed);
}

}  // namespace tessavel
