#include "board/atlas/ProcessNormalBigTextureTask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/ParallelFor.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// One run of n pixels of a row: ComposePiecePixel over each pair, four at a time where SSE2 is
// there. Red above 125 keeps the picture's colour lit by green minus blue (saturating both ways:
// only one of the two differences is non-zero) with red as alpha; below it the colour stays and
// the alpha is 0.
void ComposeRun(const engine::Color32* mask, const engine::Color32* picture, engine::Color32* out, int64_t n) {
    int64_t i = 0;
#if defined(__SSE2__)
    const __m128i lowByte = _mm_set1_epi32(0xFF);
    const __m128i rgbBytes = _mm_set1_epi32(0x00FFFFFF);
    const __m128i threshold = _mm_set1_epi32(125);
    for (; i + 4 <= n; i += 4) {
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + i));
        const __m128i r = _mm_and_si128(m, lowByte);
        const __m128i on = _mm_cmpgt_epi32(r, threshold);
        const __m128i g = _mm_and_si128(_mm_srli_epi32(m, 8), lowByte);
        const __m128i b = _mm_and_si128(_mm_srli_epi32(m, 16), lowByte);
        // Each of green and blue in the three colour bytes of its pixel.
        const __m128i g3 = _mm_or_si128(_mm_or_si128(g, _mm_slli_epi32(g, 8)), _mm_slli_epi32(g, 16));
        const __m128i b3 = _mm_or_si128(_mm_or_si128(b, _mm_slli_epi32(b, 8)), _mm_slli_epi32(b, 16));
        const __m128i up = _mm_and_si128(_mm_subs_epu8(g3, b3), on);
        const __m128i down = _mm_and_si128(_mm_subs_epu8(b3, g3), on);
        const __m128i rgb = _mm_and_si128(_mm_subs_epu8(_mm_adds_epu8(p, up), down), rgbBytes);
        const __m128i alpha = _mm_and_si128(_mm_slli_epi32(r, 24), on);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(rgb, alpha));
    }
#endif
    for (; i < n; ++i) out[i] = ComposePiecePixel(mask[i], picture[i]);
}

void CheckSides(int rowCount, int columnCount, int gameTextureWidth, int maskTextureWidth) {
    CheckPositive(rowCount, kMaxSide, "row count");
    CheckPositive(columnCount, kMaxSide, "column count");
    CheckPositive(gameTextureWidth, kMaxSide, "picture side");
    CheckPositive(maskTextureWidth, kMaxSide, "mask side");
}

// The atlas into `out` (maskTextureWidth squared pixels): row r of the bottom-up atlas is row
// M - 1 - r of `out` with `topDown`. `cleared` says `out` is already all (0, 0, 0, 0).
void ComposeInto(engine::Color32* out, bool topDown, bool cleared, int rowCount, int columnCount,
                 int gameTextureWidth, int maskTextureWidth, std::span<const engine::Color32> mask,
                 std::span<const engine::Color32> picture, int width) {
    const int64_t M = maskTextureWidth;
    const int64_t G = gameTextureWidth;
    static_assert(sizeof(engine::Color32) == 4);

    std::vector<Window> xs, ys;
    for (int i = 0; i < columnCount; ++i)
        xs.push_back(AxisWindow(i, columnCount, gameTextureWidth / columnCount,
                                maskTextureWidth / columnCount, gameTextureWidth));
    for (int j = 0; j < rowCount; ++j)
        ys.push_back(AxisWindow(j, rowCount, gameTextureWidth / rowCount, maskTextureWidth / rowCount,
                                gameTextureWidth));
    // The columns each x window writes, clipped to the picture's and the atlas's sides (so a window
    // past an edge never wraps into the next row); windows that write nothing are left out.
    struct Span {
        int64_t target, source, from, to;
    };
    std::vector<Span> columns;
    for (const Window& x : xs) {
        const int64_t from = std::max({int64_t{0}, -x.source, -x.target});
        const int64_t to = std::min({x.extent, G - x.source, M - x.target});
        if (from < to) columns.push_back({x.target, x.source, from, to});
    }
    // The atlas rows each y window writes, clipped the same way.
    struct Rows {
        int64_t target, source, first, end;
    };
    std::vector<Rows> rows;
    for (const Window& y : ys) {
        const int64_t first = y.target + std::max(int64_t{0}, -y.source);
        const int64_t end = y.target + std::min(y.extent, G - y.source);
        if (first < end) rows.push_back({y.target, y.source, first, end});
    }

    // Both arrays bound the writes: the mask by what the pixels read, the output by its size.
    const int64_t targetEnd = std::min(M * M, static_cast<int64_t>(mask.size()));
    const int64_t sourceEnd = static_cast<int64_t>(picture.size());
    // Each chunk owns a band of output rows and runs through them top to bottom, so the three arrays
    // stream by. Within a row, a pixel that two windows reach is written in the serial order of the
    // cells (x windows outer, y windows inner) and ends as a serial pass leaves it.
    engine::ParallelFor(
        maskTextureWidth,
        [&](int firstRow, int endRow) {
            std::vector<const Rows*> covering;
            for (int64_t row = firstRow; row < endRow; ++row) {
                engine::Color32* outRow = out + (topDown ? M - 1 - row : row) * M;
                // The row starts transparent, (0, 0, 0, 0), where no window reaches it.
                if (!cleared)
                    std::memset(static_cast<void*>(outRow), 0, static_cast<size_t>(M) * sizeof(engine::Color32));
                covering.clear();
                for (const Rows& y : rows)
                    if (row >= y.first && row < y.end) covering.push_back(&y);
                if (covering.empty()) continue;
                for (const Span& x : columns)
                    for (const Rows* y : covering) {
                        const int64_t t0 = x.target + row * M;
                        const int64_t s0 = x.source + (y->source + (row - y->target)) * G;
                        const int64_t to = std::min({x.to, targetEnd - t0, sourceEnd - s0});
                        if (to <= x.from) continue;
                        ComposeRun(mask.data() + t0 + x.from, picture.data() + s0 + x.from, outRow + x.target + x.from,
                                   to - x.from);
                    }
            }
        },
        kMinRowsPerChunk, width);
}

}  // namespace

AtlasPixels ComposePieceAtlas(int rowCount, int columnCount, int gameTextureWidth, int maskTextureWidth,
                              std::span<const engine::Color32> mask, std::span<const engine::Color32> picture,
                              int width) {
    CheckSides(rowCount, columnCount, gameTextureWidth, maskTextureWidth);
    // Not filled here: each band clears its own rows first, so the pages are touched in parallel.
    AtlasPixels out(static_cast<size_t>(maskTextureWidth) * static_cast<size_t>(maskTextureWidth));
    ComposeInto(out.data(), false, false, rowCount, columnCount, gameTextureWidth, maskTextureWidth, mask, picture,
                width);
    return out;
}

engine::PixelImage ComposePieceAtlasImage(int rowCount, int columnCount, int gameTextureWidth, int maskTextureWidth,
                                          std::span<const engine::Color32> mask,
                                          std::span<const engine::Color32> picture, int width) {
    CheckSides(rowCount, columnCount, gameTextureWidth, maskTextureWidth);
    engine::PixelImage image;
    image.width = image.height = maskTextureWidth;
    image.data.resize(static_cast<size_t>(maskTextureWidth) * static_cast<size_t>(maskTextureWidth) * 4);
    ComposeInto(reinterpret_cast<engine::Color32*>(image.data.data()), true, true, rowCount, columnCount,
                gameTextureWidth, maskTextureWidth, mask, picture, width);
    return image;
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

ProcessNormalBigTextureTask::ProcessNormalBigTextureTask(AsImage, int RowCount, int ColumnCount,
                                                         int gameTextureWidth, int maskTextureWidth,
                                                         std::vector<engine::Color32> maskColor,
                                                         std::vector<engine::Color32> gameColor,
                                                         ImageCallback callback)
    : _imageCallback(std::move(callback)),
      _asImage(true),
      _rowCount(RowCount),
      _columnCount(ColumnCount),
      _gameTextureWidth(gameTextureWidth),
      _maskTextureWidth(maskTextureWidth),
      _maskColor(std::move(maskColor)),
      _gameColor(std::move(gameColor)) {}

ProcessNormalBigTextureTask::ProcessNormalBigTextureTask(AsImage, int RowCount, int ColumnCount,
                                                         int gameTextureWidth, int maskTextureWidth,
                                                         engine::PixelImage maskImage, engine::PixelImage gameImage,
                                                         ImageCallback callback)
    : _imageCallback(std::move(callback)),
      _asImage(true),
      _rowCount(RowCount),
      _columnCount(ColumnCount),
      _gameTextureWidth(gameTextureWidth),
      _maskTextureWidth(maskTextureWidth),
      _maskImage(std::move(maskImage)),
      _gameImage(std::move(gameImage)) {}

namespace {

// A top-down image turned bottom-up where it lies, its rows swapped in bands on the worker
// threads, and read as the bottom-up array it now holds: a mask atlas is tens of megabytes, and a
// copy would hold it twice.
std::span<const engine::Color32> FlipInPlace(engine::PixelImage& image) {
    if (image.empty()) return {};
    const size_t w = static_cast<size_t>(image.width), h = static_cast<size_t>(image.height);
    if (image.data.size() < w * h * 4) throw std::invalid_argument("piece atlas: an image holds too few pixels");
    const size_t row = w * 4;
    uint8_t* data = image.data.data();
    engine::ParallelFor(
        static_cast<int>(h / 2),
        [&](int first, int end) {
            for (size_t y = static_cast<size_t>(first); y < static_cast<size_t>(end); ++y)
                std::swap_ranges(data + y * row, data + (y + 1) * row, data + (h - 1 - y) * row);
        },
        128);
    static_assert(sizeof(engine::Color32) == 4);
    return {reinterpret_cast<const engine::Color32*>(data), w * h};
}

}  // namespace

void ProcessNormalBigTextureTask::DoTask() {
    if (!_maskImage.data.empty() || !_gameImage.data.empty()) {
        const std::span<const engine::Color32> mask = FlipInPlace(_maskImage);
        const std::span<const engine::Color32> picture = FlipInPlace(_gameImage);
        _image = ComposePieceAtlasImage(_rowCount, _columnCount, _gameTextureWidth, _maskTextureWidth, mask,
                                        picture);
        _maskImage = engine::PixelImage{};
        _gameImage = engine::PixelImage{};
        TaskIsOver = true;
        return;
    }
    if (_asImage)
        _image = ComposePieceAtlasImage(_rowCount, _columnCount, _gameTextureWidth, _maskTextureWidth, _maskColor,
                                        _gameColor);
    else
        _colors = ComposePieceAtlas(_rowCount, _columnCount, _gameTextureWidth, _maskTextureWidth, _maskColor,
                                    _gameColor);
    // The inputs are not read again: their memory goes back here, before the main thread's turn.
    std::vector<engine::Color32>().swap(_maskColor);
    std::vector<engine::Color32>().swap(_gameColor);
    TaskIsOver = true;
}

void ProcessNormalBigTextureTask::TaskCallback() {
    const bool failed = static_cast<bool>(TaskError());
    // A step that threw may have left a partial atlas: it is never handed over as a result.
    AtlasPixels colors = failed ? AtlasPixels{} : std::move(_colors);
    engine::PixelImage image = failed ? engine::PixelImage{} : std::move(_image);
    Callback callback = std::move(_callback);
    ImageCallback imageCallback = std::move(_imageCallback);
    _callback = nullptr;
    _imageCallback = nullptr;
    // Swapped out, not cleared: the memory itself goes back now.
    std::vector<engine::Color32>().swap(_maskColor);
    std::vector<engine::Color32>().swap(_gameColor);
    AtlasPixels().swap(_colors);
    _image = engine::PixelImage{};
    _maskImage = engine::PixelImage{};
    _gameImage = engine::PixelImage{};
    if (_asImage) {
        if (failed) image = engine::PixelImage{};
        if (imageCallback) imageCallback(std::move(image), failed);
    } else if (callback) {
        callback(std::move(colors), failed);
    }
}

}  // namespace tessavel
