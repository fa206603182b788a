#pragma once
// What the tile and ring stand-ins share when they cut a level's pieces out of its picture: a
// mask's pixels loaded by key, the picture reduced to the cutting size, the cut on the worker,
// and a cut piece's texture. Main thread only, but for the cut itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/core/LevelGameData.h"
#include "engine/assets/TextureFormat.h"
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"
#include "framework/assets/ObjectPoolManager.h"

namespace tessavel {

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

// Piece `index` of the level: its texture from the cut pixels in PieceTextureMap under the index
// in decimal, and a piece of type P from `pool` (template `templateKey`), named `name` + index,
// holding its record (index, index) and registered in `table` under that key. What went wrong,
// or empty.
template <class P, class Table>
std::string AddCutPiece(LevelGameData& level, Table& table, const char* templateKey, const char* pool,
                        const std::string& name, int index, const engine::PixelImage& pixels) {
    const engine::Vector2 key{float(index), float(index)};
    auto& records = *level.LevelGameSaveData->PieceDataMap;
    if (pixels.empty() || !records.contains(key))
        return name + std::to_string(index) + " could not be cut or has no record";
    (*level.PieceTextureMap)[std::to_string(index)] = PieceTexture(pixels, index);
    engine::GameObject* go = ObjectPoolManager::Instance().GetObj(templateKey, pool);
    P* piece = go ? go->GetComponent<P>() : nullptr;
    if (!piece) return std::string("the template ") + templateKey + " did not load";
    go->SetName(name + std::to_string(index));
    piece->LevelData = &records.at(key);
    piece->Index = index;
    table[key] = piece;
    return {};
}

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
    // The stand-in S added to `host`.
    template <class S>
    static S* AddTo(engine::GameObject* host, CutBoardOptions options) {
        auto* standIn = host->AddComponent<S>();
        standIn->options_ = std::move(options);
        return standIn;
    }
    // Whether the piece table holds pieces and every one is complete.
    template <class Table>
    static bool EveryPieceComplete(const Table& table) {
        if (!table || table->empty()) return false;
        for (auto& [key, ref] : *table)
            if (auto* piece = ref.get(); piece && !piece->IsComplete()) return false;
        return true;
    }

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
