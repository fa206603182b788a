#pragma once
// What the tile and ring stand-ins share when they cut a level's pieces out of its picture: a
// mask's pixels loaded by key, the picture reduced to the cutting size, the cut on the worker,
// and a cut piece's texture. Main thread only, but for the cut itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextureFormat.h"
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"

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

struct CutBoardOptions {
    // Called once the pieces are loaded (true) or the board could not be built (false, logged).
    std::function<void(bool built)> built;
    // Called on the "CheckWin" that finds every piece complete.
    std::function<void()> won;
};

// A stand-in that builds the board of the level in play from its picture (its Build routine runs
// from Start) and reports the win on "CheckWin". Lives on the board object.
class CutBoardStandIn : public engine::Behaviour {
public:
    bool won() const { return won_; }
    // The picture the pieces were cut from (1024 x 1024), owned here.
    const engine::Texture2D* picture() const { return picture_.get(); }

    void OnCheckWin(const EventObject& data);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual engine::Routine Build() = 0;
    // Whether the level has pieces of this board's mode and every one is complete.
    virtual bool AllComplete(const LevelGameData& level) const = 0;
    // The board's name in the log.
    virtual const char* boardName() const = 0;
    void Fail(const std::string& why);
    void Built();

    CutBoardOptions options_;
    std::unique_ptr<engine::Texture2D> picture_;

private:
    bool won_ = false;
};

}  // namespace tessavel
