#pragma once
// What the tile and ring stand-ins share when they cut a level's pieces out of its picture: a
// mask's pixels loaded by key, the picture reduced to the cutting size, the cut on the worker,
// and a cut piece's texture. Main thread only, but for the cut itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextureFormat.h"
#include "engine/routine/Routine.h"

namespace engine {
class Texture2D;
}

namespace tessavel {

class LevelGameData;

namespace piececut {

// A mask's pixels; `ok` false (with no pixels) when it did not load.
struct MaskPixels {
    engine::PixelImage image;
    bool ok = false;
};
// Loads the mask under `key` into `*out`; the caller awaits it.
engine::Routine LoadMask(std::string key, MaskPixels* out);

// The level's picture at `side` x `side`, named after the level and made its GameTexture (the
// caller owns it); null when it cannot be resized.
std::unique_ptr<engine::Texture2D> ResizePicture(LevelGameData& level, int side);

// What the worker cut, in the order it cut it; `over` once it is back on the main thread. Shared,
// so the answer outlives a stand-in that goes first.
struct WorkerCut {
    bool over = false;
    std::vector<engine::PixelImage> pieces;
};
std::shared_ptr<const WorkerCut> CutOnWorker(std::function<std::vector<engine::PixelImage>()> cut);

// Piece `index`'s texture from its cut pixels: clamped, named "GamePieceTexture_<index>",
// uploaded without mipmaps.
std::unique_ptr<engine::Texture2D> PieceTexture(const engine::PixelImage& pixels, int index);

}  // namespace piececut
}  // namespace tessavel
