// The tile-swap builders: the picture in memory, the masks of the shape's templates, the picture
// at 1024 x 1024, one tile cut per frame through its template's mask, the tiles from the pool,
// the picture uploaded, then "GameUIPanel" and the entry sequence. Where the tiles start is the
// board record's; nothing here writes save data.
#include <chrono>
#include <string>
#include <vector>

#include "gamedata/seams/GameToolsEvents.h"
#include "board/core/LevelGameData.h"
#include "board/modes/TukuaiPiece.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/launch/GameManager.h"
#include "level/launch/TileCut.h"

namespace tessavel {

namespace {

using engine::Color32;

// The name leads the milestone events and failure messages of a build, so changing a string here
// also changes the logged event names.
const char* RoutineName(TukuaiType shape) {
    switch (shape) {
        case TukuaiType::Square:
            return "EnterSquareTukuaiGame";
        case TukuaiType::Rectangle:
            return "EnterRectangleTukuaiGame";
        case TukuaiType::EquilateralTriangle:
            return "EnterEquilateralTrangleTukuaiGame";
    }
    return "EnterTukuaiGame";
}

// One mask and the tiles cut through it: count tiles, each w x h pixels, with name selecting the
// mask.
struct Template {
    int count = 0, w = 0, h = 0;
    std::string name;
};

// The templates the shape uses: a square level one, cut TotalCount times; the others one per
// entry of UseTemplatePieceCount. Empty with `error` set when a list is short or a size or count
// is not usable.
std::vector<Template> TemplatesOf(TukuaiType shape, const TukuaiDifficultyData& row, std::string& error) {
    const bool square = shape == TukuaiType::Square;
    // A square level reads entry 0 of each list and leaves UseTemplatePieceCount alone. Lists
    // longer than needed pass; the extra entries are ignored.
    const std::size_t templates = square ? 1 : row.UseTemplatePieceCount.size();
    if (row.TemplateName.size() < templates || row.ImageSizeWidth.size() < templates ||
        row.ImageSizeHeight.size() < templates) {
        error = "the difficulty row lists fewer template names or sizes than its " +
                std::to_string(templates) + " templates";
        return {};
    }
    std::vector<Template> out;
    for (std::size_t t = 0; t < templates; ++t) {
        Template tt{square ? row.TotalCount : row.UseTemplatePieceCount[t], row.ImageSizeWidth[t],
                    row.ImageSizeHeight[t], row.TemplateName[t]};
        // A count of 0 is accepted: the template's mask is still loaded, but no tile is cut from
        // it. Sizes must be positive because their product becomes the buffer length.
        if (tt.count < 0 || tt.w <= 0 || tt.h <= 0) {
            error = "template " + std::to_string(t) + " has " + std::to_string(tt.count) + " tiles of " +
                    std::to_string(tt.w) + " x " + std::to_string(tt.h);
            return {};
        }
        out.push_back(std::move(tt));
    }
    return out;
}

void Milestone(const std::string& routine, const char* suffix) {
    GameTools::LogNameEvent(routine + suffix, false);
}

// The three shapes share this coroutine. The level can go away while it is suspended, so
// build.Gone() is tested after the waits and before the level is touched again. A failure goes to
// FailEnter and ends the routine; a level that has gone ends it silently.
engine::Routine EnterTukuaiGame(GameManager& manager, TukuaiType shape, bool needShowAd) {
    const std::string name = RoutineName(shape);
    tilecut::BuildLevel build;
    co_await tilecut::OpenBuild(manager, name, false, &build);
    LevelGameData* level = build.level;
    if (!level) co_return;
    // The row is copied, while pieceDataMap is a reference into the level's record and must not be
    // used once the level has gone.
    const TukuaiDifficultyData row = level->TukuaiDifficultyData;
    PieceGameDataMap& pieceDataMap = *level->LevelGameSaveData->PieceDataMap;
    std::string error;
    const std::vector<Template> templates = TemplatesOf(shape, row, error);
    // Tiles are numbered across all templates and tile i is recorded under (i, i). Counts of 3 and
    // 2 give 5 tiles, so keys (0, 0) to (4, 4) must exist. Checking here makes a missing entry
    // fail before masks are loaded or tiles cut.
    int tiles = 0;
    for (const Template& t : templates) tiles += t.count;
    for (int i = 0; error.empty() && i < tiles; ++i)
        if (!pieceDataMap.contains(engine::Vector2(float(i), float(i))))
            error = "the board record has no entry for tile " + std::to_string(i);
    if (!error.empty()) {
        manager.FailEnter(name + ": " + error, false);
        co_return;
    }

    // The masks, one after the other.
    Milestone(name, "_LoadGameTextureOver");
    GameTools::UpdateLoadingProgress(5);
    std::vector<std::vector<Color32>> masks;
    for (const Template& t : templates) {
        tilecut::MaskLoad load(tilecut::TukuaiMaskKey(shape, t.name));
        while (!load.IsDone()) co_await engine::Wait::NextFrame();
        if (build.Gone()) co_return;
        // The pixels are held apart from the load, which ends with this pass of the loop. Masks
        // are added in template order, so masks[t] belongs to templates[t].
        masks.push_back(load.Pixels(t.w, t.h, error));
        if (!error.empty()) {
            manager.FailEnter(name + ": " + error, false);
            co_return;
        }
    }
    co_await engine::Wait::NextFrame();
    if (build.Gone()) co_return;

    Milestone(name, "_LoadMaskOver");
    bool scaled = false;
    co_await tilecut::ScalePicture(*level, name, scaled);
    if (!scaled || build.Gone()) co_return;
    co_await engine::Wait::NextFrame();
    if (build.Gone()) co_return;

    Milestone(name, "_ScaleGameTextureOver");
    GameTools::UpdateLoadingProgress(6);
    // The start time is taken after the masks and the scaling, so those waits are not counted from
    // it.
    build.started = std::chrono::steady_clock::now();
    const int pictureWidth = level->GameTexture->width();
    std::vector<Color32> pixels = tilecut::ReadBottomUp(*level->GameTexture);

    // One tile per frame; squares upload each tile at once, the others all together afterwards.
    const bool square = shape == TukuaiType::Square;
    // index runs on across templates while j restarts: with counts 3 and 2, the second template's
    // tile j = 1 has index 4.
    int index = 0;
    for (std::size_t t = 0; t < templates.size(); ++t) {
        const Template& tt = templates[t];
        // Tiles of one template have the same size, so they share one buffer, cleared before each
        // cut to keep out the previous tile's pixels.
        tilecut::WorkBuffer buffer(std::size_t(tt.w) * std::size_t(tt.h));
        for (int j = 0; j < tt.count; ++j, ++index) {
            co_await engine::Wait::NextFrame();
            if (build.Gone()) co_return;
            (*level->PieceTextureMap)[std::to_string(index)] = tilecut::NewPieceTexture(tt.w, tt.h, index);
            buffer.Clear();
            error =
                manager.GenerateTukuai(tilecut::TileStart(shape, row, int(t), j), index, tt.w, tt.h, *level,
                                       masks[t], buffer.span(), pieceDataMap, pixels, pictureWidth);
            if (!error.empty()) {
                manager.FailEnter(name + ": " + error, false);
                co_return;
            }
            if (square) (*level->PieceTextureMap)[std::to_string(index)]->Apply(false, true);
        }
        // Emptied in place, not erased, so later masks keep the same positions as their templates.
        masks[t] = {};
    }
    masks.clear();
    pixels = {};
    if (!square) {
        co_await engine::Wait::NextFrame();
        if (build.Gone()) co_return;
        tilecut::UploadPieceTextures(*level);
    }
    Milestone(name, "_GeneratePiecesOver");
    co_await tilecut::FinishBuild(manager, name, build, needShowAd);
}

}  // namespace

// These entry points are plain functions that return the shared routine. It holds the manager by
// reference, so the manager must outlive it.
engine::Routine GameManager::EnterSquareTukuaiGame(bool needShowAd) {
    return EnterTukuaiGame(*this, TukuaiType::Square, needShowAd);
}

engine::Routine GameManager::EnterRectangleTukuaiGame(bool needShowAd) {
    return EnterTukuaiGame(*this, TukuaiType::Rectangle, needShowAd);
}

engine::Routine GameManager::EnterEquilateralTrangleTukuaiGame(bool needShowAd) {
    return EnterTukuaiGame(*this, TukuaiType::EquilateralTriangle, needShowAd);
}

// Returns an empty string on success, otherwise the reason, which the build loop passes to
// FailEnter. That loop puts the tile's texture in PieceTextureMap under its index before calling
// this.
std::string GameManager::GenerateTukuai(engine::Vector2Int startPos, int index, int imageSizeWidth,
                                        int imageSizeHeight, LevelGameData& levelGameData,
                                        std::span<const Color32> maskColors32, std::span<Color32> colors,
                                        PieceGameDataMap& pieceDataMap,
                                        std::span<const Color32> allGamePixels, int gameTextureWidth) {
    return tilecut::CutPiece<TukuaiPiece>(levelGameData, levelGameData.TukuaiPieceTable.get(),
                                          kTukuaiPieceTemplate, kTukuaiPiecePool, "Tukuai_", false, startPos,
                                          index, imageSizeWidth, imageSizeHeight, maskColors32, colors,
                                          pieceDataMap, allGamePixels, gameTextureWidth);
}

}  // namespace tessavel
