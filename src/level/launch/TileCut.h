#pragma once
// What the tile and ring builders share: the pixel rule of a mask, their mask keys, the picture
// reduced to the cutting side, pieces' textures and the hand-over of bottom-up arrays at the
// texture edges. The builders' arithmetic runs on arrays whose rows go from the bottom up (y up),
// as the slot and ring offsets do; textures keep their rows from the top, so every read and write
// of a texture goes through ReadBottomUp and WriteBottomUp. Main thread only, but for the pure
// functions.
#include <algorithm>
#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/core/LevelHandle.h"
#include "gamedata/board/tables/RingDifficulty.h"
#include "gamedata/board/tables/TukuaiDifficulty.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "framework/assets/ObjectPoolManager.h"
#include "gamedata/records/LevelRecords.h"

namespace tessavel {

class GameManager;
class LevelGameData;

namespace tilecut {

// The side of the square picture every tile and ring level is cut from.
inline constexpr int kPictureSide = 1024;

// Mask red above this marks the inside of a tile or ring.
inline constexpr int kInsideRed = 125;

// One pixel of a piece: inside the mask the picture shaded by green minus blue (each channel
// clamped to 0..255) at the mask's alpha, outside the picture's colour at alpha 0.
engine::Color32 MaskPixel(engine::Color32 mask, engine::Color32 picture);

// Whether a w x h window with its lower-left corner at `start` can be cut from a picture of whole
// rows of `pictureWidth` through `mask` into `colors`: empty when it can, else why not.
std::string CheckWindow(engine::Vector2Int start, int w, int h, std::size_t maskSize, std::size_t colorsSize,
                        std::size_t pictureSize, int pictureWidth);

// Applies MaskPixel to the window (checked with CheckWindow first) into colors[0 .. w*h).
void CutWindow(engine::Vector2Int start, int w, int h, std::span<const engine::Color32> mask,
               std::span<engine::Color32> colors, std::span<const engine::Color32> picture, int pictureWidth);

// "MaskTukuai/<type>/<name>", with "rectangle_" or "triangle_" before the name of those shapes.
std::string TukuaiMaskKey(TukuaiType shape, std::string_view templateName);
// "MaskRing/Min" for ring 0, "MaskRing/Max" for the last ring, else "MaskRing/<type>/<index + 1>".
std::string RingMaskKey(int ringType, int index, int ringCount);

// The lower-left corner of tile j of template t in picture pixels (squares: t is 0 and j the
// tile index): the slot offset plus half the picture.
engine::Vector2Int TileStart(TukuaiType shape, const TukuaiDifficultyData& row, int t, int j);
// The lower-left corner of ring i's window: its image centred on the picture.
engine::Vector2Int RingStart(const RingDifficultyData& row, int i);

// A texture's pixels as a bottom-up array; empty when it is not readable.
std::vector<engine::Color32> ReadBottomUp(const engine::Texture2D& texture);
// Writes a bottom-up array of exactly the texture's size into it; false when the size differs.
bool WriteBottomUp(engine::Texture2D& texture, std::span<const engine::Color32> colors);

// A piece texture: RGBA32 w x h without mipmaps, trilinear, clamped, "GamePieceTexture_<index>".
std::unique_ptr<engine::Texture2D> NewPieceTexture(int w, int h, int index);

// A work buffer of at least `n` colours, borrowed from the shared array pool and cleared; given
// back, cleared, when it goes (also when its routine is stopped).
class WorkBuffer {
public:
    explicit WorkBuffer(std::size_t n);
    ~WorkBuffer();
    WorkBuffer(const WorkBuffer&) = delete;
    WorkBuffer& operator=(const WorkBuffer&) = delete;
    std::span<engine::Color32> span() { return colors_; }
    void Clear();

private:
    std::vector<engine::Color32> colors_;
};

// Before a piece is cut: the window fits (CheckWindow), the piece has its record (index, index)
// and its texture of w x h under the decimal index. Empty with both found, else why not.
struct CutTarget {
    engine::Texture2D* texture = nullptr;
    PieceGameData* record = nullptr;
};
std::string PrepareCut(LevelGameData& level, PieceGameDataMap& pieceDataMap, int index,
                       engine::Vector2Int start, int w, int h, std::size_t maskSize, std::size_t colorsSize,
                       std::size_t pictureSize, int pictureWidth, CutTarget& target);

// The checks of CutPiece for a piece whose texture is yet to be made (PlaceCut makes it): the
// window fits (CheckWindow, with a work buffer of exactly w x h), the piece has its record
// (index, index) and the level its `table`. Empty when the cut can go on, else why not.
template <class Table>
std::string CheckCut(Table* table, const std::string& name, PieceGameDataMap& pieceDataMap, int index,
                     engine::Vector2Int start, int w, int h, std::size_t maskSize, std::size_t pictureSize,
                     int pictureWidth) {
    const std::size_t n = w > 0 && h > 0 ? std::size_t(w) * std::size_t(h) : 0;
    const std::string piece = "piece " + std::to_string(index) + ": ";
    if (std::string why = CheckWindow(start, w, h, maskSize, n, pictureSize, pictureWidth); !why.empty())
        return piece + why;
    if (!pieceDataMap.contains(engine::Vector2(float(index), float(index))))
        return piece + "the board record has no entry (" + std::to_string(index) + ", " + std::to_string(index) +
               ")";
    if (!table) return "the level has no table for " + name + "pieces";
    return {};
}

// A cut's pixel work, for any thread: the w x h window at `start` of the bottom-up `picture`
// through `mask` (the mask texture's pixels, top row first) by MaskPixel, as the top-down pixels
// of an RGBA32 piece texture ready to wrap. The window must have passed CheckCut; the mask and the
// picture must stay while it runs. Every page of the result is touched here, so the thread that
// wraps it does not fault them in.
engine::PreparedImage CutTexturePixels(engine::Vector2Int start, int w, int h, engine::ImageView mask,
                                      std::span<const engine::Color32> picture, int pictureWidth);

// Where a cut made by CutTexturePixels lands (main thread): its texture, set as NewPieceTexture
// sets one, under the decimal index in the level's PieceTextureMap, and a piece of type P from the
// pool with its record and index into `table` under (index, index), as CutPiece leaves them. What
// went wrong (the record gone, the template not loading), or empty.
template <class P, class Table>
std::string PlaceCut(LevelGameData& level, Table& table, const char* templateKey, const char* pool,
                     const std::string& name, int index, PieceGameDataMap& pieceDataMap,
                     engine::PreparedImage pixels);

// A piece of type P from the level's piece pool (template `templateKey`), named `name` + index;
// null when the template does not load.
template <class P>
P* TakePiece(const char* templateKey, const char* pool, const std::string& name, int index) {
    engine::GameObject* go = ObjectPoolManager::Instance().GetObj(templateKey, pool);
    P* piece = go ? go->template GetComponent<P>() : nullptr;
    if (piece) go->SetName(name + std::to_string(index));
    return piece;
}

// A texture made from `pixels` as NewPieceTexture makes one.
std::unique_ptr<engine::Texture2D> WrapPieceTexture(engine::PreparedImage pixels, int index);
// The level's PieceTextureMap entry of piece `index` set to `texture`; false without a map.
bool SetPieceTexture(LevelGameData& level, int index, std::unique_ptr<engine::Texture2D> texture);

template <class P, class Table>
std::string PlaceCut(LevelGameData& level, Table& table, const char* templateKey, const char* pool,
                     const std::string& name, int index, PieceGameDataMap& pieceDataMap,
                     engine::PreparedImage pixels) {
    const std::string piece = "piece " + std::to_string(index) + ": ";
    auto record = pieceDataMap.find(engine::Vector2(float(index), float(index)));
    if (record == pieceDataMap.end())
        return piece + "the board record has no entry (" + std::to_string(index) + ", " + std::to_string(index) +
               ")";
    if (!SetPieceTexture(level, index, WrapPieceTexture(std::move(pixels), index)))
        return piece + "the level has no texture map";
    P* cut = TakePiece<P>(templateKey, pool, name, index);
    if (!cut) return std::string("the template ") + templateKey + " did not load";
    cut->LevelData = &record->second;
    cut->Index = index;
    table[engine::Vector2(float(index), float(index))] = cut;
    return {};
}

// A mask image's load. A key the asset store refuses, a missing image and an image of another
// size than the piece's all fail alike, with the reason.
class MaskLoad {
public:
    // Starts the load of `key`, unless the store refuses the key.
    explicit MaskLoad(std::string key);
    ~MaskLoad() { Release(); }
    MaskLoad(const MaskLoad&) = delete;
    MaskLoad& operator=(const MaskLoad&) = delete;

    const std::string& key() const { return key_; }
    // True once the load has ended (at once for a refused key).
    bool IsDone() const { return !handle_.IsValid() || handle_.IsDone(); }
    // Once done: the mask's pixels bottom-up, or empty with `error` set when it did not load or
    // is not w x h.
    std::vector<engine::Color32> Pixels(int w, int h, std::string& error) const;
    // The same checks, with the mask's own pixels (top row first) instead of a copy: valid while
    // the load is held.
    engine::ImageView Image(int w, int h, std::string& error) const;
    // Gives the load back to the store (once).
    void Release();

private:
    std::string key_;
    std::string refused_;
    engine::AssetHandle<engine::Texture2D> handle_;
};

// The level a tile or ring builder works on. The level may be left while the builder waits;
// nothing of it is touched once it is gone.
struct BuildLevel {
    LevelGameData* level = nullptr;
    LevelHandle handle;
    std::chrono::steady_clock::time_point started;
    bool Gone() const;
};

// A builder's opening: one frame, the level in play with its board record, piece map, texture map
// and piece table (`ring`: RingPieceTable, else TukuaiPieceTable), progress 4 and the wait for its
// picture. `out->level` is left null when the build cannot go on (ended through FailEnter, logged
// under `name`) or the level went meanwhile.
engine::Routine OpenBuild(GameManager& manager, std::string name, bool ring, BuildLevel* out);

// A builder's ending once its pieces are cut and uploaded: a frame, the compression's frame, the
// picture uploaded and the pixel time logged, progress 7, a frame, "<name>_ShowGame" and the
// in-level panel.
engine::Routine FinishBuild(GameManager& manager, std::string name, BuildLevel build, bool needShowAd);

// The cutters' common body: checked (PrepareCut), `colors` cleared over its whole length when
// `clearAll`, the window cut, a piece of type P from the pool with its record and index into
// `table` under (index, index), the pixels written into its texture. What went wrong, or empty.
template <class P, class Table>
std::string CutPiece(LevelGameData& level, Table* table, const char* templateKey, const char* pool,
                     const std::string& name, bool clearAll, engine::Vector2Int start, int index, int w,
                     int h, std::span<const engine::Color32> mask, std::span<engine::Color32> colors,
                     PieceGameDataMap& pieceDataMap, std::span<const engine::Color32> picture,
                     int pictureWidth) {
    CutTarget target;
    std::string error = PrepareCut(level, pieceDataMap, index, start, w, h, mask.size(), colors.size(),
                                   picture.size(), pictureWidth, target);
    if (!table) error = "the level has no table for " + name + "pieces";
    if (!error.empty()) return error;
    if (clearAll) std::fill(colors.begin(), colors.end(), engine::Color32(0, 0, 0, 0));
    CutWindow(start, w, h, mask, colors, picture, pictureWidth);
    P* piece = TakePiece<P>(templateKey, pool, name, index);
    if (!piece) return std::string("the template ") + templateKey + " did not load";
    piece->LevelData = target.record;
    piece->Index = index;
    (*table)[engine::Vector2(float(index), float(index))] = piece;
    WriteBottomUp(*target.texture, colors.first(std::size_t(w) * std::size_t(h)));
    return {};
}

// The level's picture size set to kPictureSide square and the picture reduced to it in 24-bit RGB,
// readable, named after the level, on a worker thread while frames go on (within one frame in the
// tests' lock step); the cache's reference to the old picture dropped. The level owns the new
// picture (FittedGameTexture) and GameTexture points at it. `scaled` stays false when there is no
// picture or it cannot be reduced (the build then ended through FailEnter, `routine` naming the
// builder) and when the level went meanwhile.
engine::Routine ScalePicture(LevelGameData& level, std::string routine, bool& scaled);

// Uploads every texture in the level's PieceTextureMap without mipmaps, freeing the CPU copies.
void UploadPieceTextures(LevelGameData& level);

}  // namespace tilecut
}  // namespace tessavel
