#pragma once
// Stand-ins for level play's tile builders and for the in-level screen's share of a tile level,
// until those land: the picture reduced to 1024 x 1024, one tile texture cut per slot through
// its template's mask (on the worker), one tile per slot from the pool, every tile loaded (the
// board view takes each onto its board layer), the mode's box, and the win tested on "CheckWin".
// The slot backgrounds are the board view's, once the tiles are built. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/standin/PieceCutting.h"
#include "board/tables/TukuaiDifficulty.h"
#include "engine/assets/TextureFormat.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"

namespace engine {
class Texture2D;
}  // namespace engine

namespace tessavel {

class LevelGameData;

namespace tukuaicut {

// The tile picture side every tile level is cut from.
inline constexpr int kPictureSide = 1024;

int ClampToByte(int v);

// Tile `w` x `h` whose lower-left corner lies at `start` (pixels from the picture's lower-left
// corner, y up) of `picture` (rows from the top), shaped by `mask` (the tile's size, rows from the
// top): inside the mask (red above 125) the picture shaded by green minus blue at the mask's
// alpha, elsewhere the picture's colour at alpha 0. Rows of the result from the top. Empty when
// the mask's size is not the tile's or the tile reaches outside the picture.
engine::PixelImage GenerateTukuai(engine::Vector2Int start, int w, int h, const engine::PixelImage& mask,
                                  const engine::PixelImage& picture);

// The mask key of a template name: "MaskTukuai/0/<name>", "MaskTukuai/1/rectangle_<name>" or
// "MaskTukuai/2/triangle_<name>".
std::string MaskKey(TukuaiType shape, const std::string& templateName);

// Where each tile is cut: its template and its slot box's lower-left corner in picture pixels.
struct TileCut {
    int index = 0;
    int templateIndex = 0;
    engine::Vector2Int start;
};
std::vector<TileCut> TileCuts(TukuaiType shape, const TukuaiDifficultyData& row);

}  // namespace tukuaicut

using TukuaiStandInOptions = CutBoardOptions;

// Builds the tile board of the level in play (its row, its record's first arrangement and its
// picture in GameTexture) and then plays the in-level screen's part. Lives on the board object.
class TukuaiStandIn final : public CutBoardStandIn {
public:
    static TukuaiStandIn* Create(engine::GameObject* host, TukuaiStandInOptions options);

protected:
    engine::Routine Build() override;
    bool AllComplete(const LevelGameData& level) const override;
    const char* boardName() const override { return "Tile board"; }
};

}  // namespace tessavel
