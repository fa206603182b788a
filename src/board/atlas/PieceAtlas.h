#pragma once
// The one way the game builds a grid level's piece texture on the CPU: reads the picture and the
// mask atlas into bottom-up arrays on the main thread, composes them on the task queue's worker
// (ProcessNormalBigTextureTask) and turns the result into "GamePieceTexture".
//
// In the texture, cell (x, y) of the grid (x along the columns, y along the rows from the bottom)
// is what a RawImage shows with uvRect (x / columns, y / rows, 1 / columns, 1 / rows).
#include <functional>
#include <memory>
#include <vector>

#include "board/atlas/AtlasPixels.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Color.h"

namespace tessavel {

class PieceAtlas {
public:
    static constexpr const char* TextureName = "GamePieceTexture";

    // Main thread: the texture, the caller's own, or null when the atlas could not be built (the
    // caller then takes its other build route).
    using Done = std::function<void(std::unique_ptr<engine::Texture2D> texture)>;

    // Main thread. The picture is scaled to a square of side floor(M / 1.5) for the side-M mask
    // atlas. Build takes over the caller's load of `mask` and gives it back to the asset store as
    // soon as its pixels are read, so the atlas is never held twice while composing. A missing,
    // unreadable or non-square mask, or an empty picture, calls `done` with null at once; a
    // failed composition calls it with null on a later frame. The atlas is composed and laid out
    // top-down on the worker, so the main thread only wraps it in its texture.
    static void Build(const engine::ITexture& picture, std::shared_ptr<engine::Texture2D> mask, int rows,
                      int cols, Done done);

    // The pixels of an image as a bottom-up array.
    static std::vector<engine::Color32> ReadBottomUp(engine::ImageView image);
    // A bottom-up side × side array as "GamePieceTexture": RGBA32, no mipmaps, trilinear, clamped.
    // Null when the array does not hold side × side pixels.
    static std::shared_ptr<engine::Texture2D> MakeTexture(AtlasPixels colors, int side);
    // A top-down RGBA32 square image as "GamePieceTexture", the same way; null when it is empty or
    // not square.
    static std::unique_ptr<engine::Texture2D> MakeTexture(engine::PixelImage image);
};

}  // namespace tessavel
