#pragma once
// The piece atlas of a grid level, composed on the task queue's worker from the picture and the
// difficulty's mask atlas.
//
// Pixel arrays here run from the bottom row: pixel (x, y) of a side-S texture is element
// x + y * S, row 0 the texture's bottom row (PieceAtlas converts from and to the engine's
// top-down images). Each mask atlas cell is 1.5 picture cells wide and high: the piece's own cell
// and a quarter cell on every side for the tabs. Red is coverage (a piece pixel above 125, and
// the atlas pixel's alpha), green a highlight added to the picture's colour, blue a shade taken
// from it.
#include <functional>
#include <span>
#include <vector>

#include "board/atlas/AtlasPixels.h"
#include "engine/assets/TextureFormat.h"
#include "engine/core/Color.h"
#include "persistence/TaskBase.h"

namespace tessavel {

// One atlas pixel from the mask pixel and the picture pixel it covers.
constexpr engine::Color32 ComposePiecePixel(engine::Color32 mask, engine::Color32 picture) {
    if (mask.r <= 125) return {picture.r, picture.g, picture.b, 0};
    const int light = int(mask.g) - int(mask.b);
    auto lit = [light](uint8_t c) {
        const int v = int(c) + light;
        return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    };
    return {lit(picture.r), lit(picture.g), lit(picture.b), mask.r};
}

// The composed atlas (maskTextureWidth squared pixels). Cells run along x by columnCount and
// along y by rowCount. A window is clipped to the picture's and the atlas's sides, and pixels whose
// picture or atlas index falls outside its array are skipped.
// The rows are split over `width` threads (0: engine::ParallelWidth()), each writing every pixel of
// its own band, (0, 0, 0, 0) where no window reaches; the bytes are those of a serial pass whatever
// the width. Throws std::invalid_argument for counts or sides below 1 or
// sides above 32768.
AtlasPixels ComposePieceAtlas(int rowCount, int columnCount, int gameTextureWidth, int maskTextureWidth,
                              std::span<const engine::Color32> mask, std::span<const engine::Color32> picture,
                              int width = 0);

// The same atlas as a top-down RGBA32 image (row 0 the atlas's top row), ready to become a texture
// without another copy. Throws as ComposePieceAtlas does.
engine::PixelImage ComposePieceAtlasImage(int rowCount, int columnCount, int gameTextureWidth, int maskTextureWidth,
                                          std::span<const engine::Color32> mask,
                                          std::span<const engine::Color32> picture, int width = 0);

class ProcessNormalBigTextureTask : public TaskBase {
public:
    // Main thread, once: the atlas, or an empty array with `failed` set when the work step threw.
    using Callback = std::function<void(AtlasPixels colors, bool failed)>;
    // Main thread, once: the atlas as a top-down image, composed and laid out on the worker, or
    // an empty image with `failed` set when the work step threw.
    using ImageCallback = std::function<void(engine::PixelImage image, bool failed)>;

    // Takes the arrays over; nothing else may change them until the callback.
    ProcessNormalBigTextureTask(int RowCount, int ColumnCount, int gameTextureWidth, int maskTextureWidth,
                                std::vector<engine::Color32> maskColor,
                                std::vector<engine::Color32> gameColor, Callback callback);
    // The same, answering with the image.
    struct AsImage {};
    ProcessNormalBigTextureTask(AsImage, int RowCount, int ColumnCount, int gameTextureWidth, int maskTextureWidth,
                                std::vector<engine::Color32> maskColor,
                                std::vector<engine::Color32> gameColor, ImageCallback callback);
    // The same from the mask atlas's and the picture's top-down RGBA32 images, read into their
    // bottom-up arrays on the worker (the caller's main thread only hands them over).
    ProcessNormalBigTextureTask(AsImage, int RowCount, int ColumnCount, int gameTextureWidth, int maskTextureWidth,
                                engine::PixelImage maskImage, engine::PixelImage gameImage, ImageCallback callback);

    // Worker thread: composes the atlas and marks the task over.
    void DoTask() override;
    // Main thread: hands the atlas over and drops every array.
    void TaskCallback() override;

    // Whether any array still holds memory.
    bool HoldsArrays() const {
        return _maskColor.capacity() != 0 || _gameColor.capacity() != 0 || _colors.capacity() != 0 ||
               _image.data.capacity() != 0 || _maskImage.data.capacity() != 0 || _gameImage.data.capacity() != 0;
    }

private:
    Callback _callback;
    ImageCallback _imageCallback;
    bool _asImage = false;
    int _rowCount;
    int _columnCount;
    int _gameTextureWidth;
    int _maskTextureWidth;
    std::vector<engine::Color32> _maskColor;
    std::vector<engine::Color32> _gameColor;
    AtlasPixels _colors;
    engine::PixelImage _image;
    engine::PixelImage _maskImage;
    engine::PixelImage _gameImage;
};

}  // namespace tessavel
