// The ring builder: the picture in memory and at 1024 x 1024, then each ring cut as soon as its
// mask has loaded (rings centred on the picture; the pixels on a worker), the rings from the pool, every texture
// uploaded, then "GameUIPanel" and the entry sequence. The start angles are the board record's.
#include <chrono>
#include <string>
#include <vector>

#include "gamedata/seams/GameToolsEvents.h"
#include "board/core/LevelGameData.h"
#include "board/modes/RingPiece.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/launch/BuilderPixels.h"
#include "level/launch/GameManager.h"
#include "level/launch/TileCut.h"

namespace tessavel {

namespace {

using engine::Color32;

constexpr const char* kName = "EnterRingGame";

// What makes the row unusable before any work: a negative count, size lists shorter than the
// rings, an empty ring image or one larger than the picture. Empty when usable.
std::string CheckRingRow(const RingDifficultyData& row) {
    if (row.RingCount < 0) return "the ring row has " + std::to_string(row.RingCount) + " rings";
    const std::size_t rings = std::size_t(row.RingCount);
    if (row.ImageWidth.size() < rings || row.ImageHeight.size() < rings)
        return "the ring row lists fewer image sizes than its " + std::to_string(rings) + " rings";
    for (std::size_t i = 0; i < rings; ++i) {
        const int w = row.ImageWidth[i], h = row.ImageHeight[i];
        if (w <= 0 || h <= 0 || w > tilecut::kPictureSide || h > tilecut::kPictureSide)
            return "ring " + std::to_string(i) + " is " + std::to_string(w) + " x " + std::to_string(h) +
                   ", not within the picture";
    }
    return {};
}

engine::Routine RingBuild(GameManager& manager, bool needShowAd) {
    const std::string name = kName;
    tilecut::BuildLevel build;
    co_await tilecut::OpenBuild(manager, name, true, &build);
    LevelGameData* level = build.level;
    if (!level) co_return;
    const RingDifficultyData row = level->RingDifficultyData;
    const int ringType = level->LevelGameSaveData->LevelDifficultyType;
    PieceGameDataMap& pieceDataMap = *level->LevelGameSaveData->PieceDataMap;
    std::string error = CheckRingRow(row);
    for (int i = 0; error.empty() && i < row.RingCount; ++i)
        if (!pieceDataMap.contains(engine::Vector2(float(i), float(i))))
            error = "the board record has no entry for ring " + std::to_string(i);
    if (!error.empty()) {
        manager.FailEnter(name + ": " + error, false);
        co_return;
    }
    GameTools::LogNameEvent(name + "_LoadGameTextureOver", false);
    GameTools::UpdateLoadingProgress(5);
    co_await engine::Wait::NextFrame();
    if (build.Gone()) co_return;

    bool scaled = false;
    co_await tilecut::ScalePicture(*level, name, scaled);
    if (!scaled || build.Gone()) co_return;
    co_await engine::Wait::NextFrame();
    if (build.Gone()) co_return;

    GameTools::LogNameEvent(name + "_ScaleGameTextureOver", false);
    GameTools::UpdateLoadingProgress(6);
    build.started = std::chrono::steady_clock::now();
    const int pictureWidth = level->GameTexture->width();
    std::vector<Color32> pixels = tilecut::ReadBottomUp(*level->GameTexture);

    // Each ring as soon as its mask is in; the routine only waits for masks not ready at once. A
    // ring's pixels are cut on a worker while frames go on (within the frame in the tests' lock
    // step), so the frame only wraps them: a large ring is megabytes of fresh pages to fill.
    for (int i = 0; i < row.RingCount; ++i) {
        tilecut::MaskLoad load(tilecut::RingMaskKey(ringType, i, row.RingCount));
        while (!load.IsDone()) co_await engine::Wait::NextFrame();
        if (build.Gone()) co_return;
        const int w = row.ImageWidth[std::size_t(i)], h = row.ImageHeight[std::size_t(i)];
        const engine::Vector2Int start = tilecut::RingStart(row, i);
        const engine::ImageView mask = load.Image(w, h, error);
        if (error.empty())
            error = tilecut::CheckCut(level->RingPieceTable.get(), "Ring_", pieceDataMap, i, start, w, h,
                                      std::size_t(mask.width) * std::size_t(mask.height), pixels.size(),
                                      pictureWidth);
        if (error.empty()) {
            // The load and the picture stay while the worker reads them: a stopped routine waits
            // for the worker before either goes.
            auto cutWork = [start, w, h, mask, &pixels, pictureWidth] {
                return tilecut::CutTexturePixels(start, w, h, mask, pixels, pictureWidth);
            };
            engine::PreparedImage cut;
            co_await builders::OffMain(build.handle, std::move(cutWork), cut);
            if (build.Gone()) co_return;
            error = tilecut::PlaceCut<RingPiece>(*level, *level->RingPieceTable, kRingPieceTemplate, kRingPiecePool,
                                                 "Ring_", i, pieceDataMap, std::move(cut));
        }
        load.Release();
        if (!error.empty()) {
            manager.FailEnter(name + ": " + error, false);
            co_return;
        }
    }
    pixels = {};
    co_await engine::Wait::NextFrame();
    if (build.Gone()) co_return;

    tilecut::UploadPieceTextures(*level);
    GameTools::LogNameEvent(name + "_LoadMaskOver GeneratePiecesOver", false);
    co_await tilecut::FinishBuild(manager, name, build, needShowAd);
}

}  // namespace

engine::Routine GameManager::EnterRingGame(bool needShowAd) {
    return RingBuild(*this, needShowAd);
}

std::string GameManager::GenerateRing(engine::Vector2Int startPos, int index, int imageSizeWidth,
                                      int imageSizeHeight, LevelGameData& levelGameData,
                                      std::span<const Color32> maskColors32, std::span<Color32> colors,
                                      PieceGameDataMap& pieceDataMap, std::span<const Color32> allGamePixels,
                                      int gameTextureWidth) {
    // The pool may lend a longer array than the ring: all of it is cleared.
    return tilecut::CutPiece<RingPiece>(levelGameData, levelGameData.RingPieceTable.get(), kRingPieceTemplate,
                                        kRingPiecePool, "Ring_", true, startPos, index, imageSizeWidth,
                                        imageSizeHeight, maskColors32, colors, pieceDataMap, allGamePixels,
                                        gameTextureWidth);
}

}  // namespace tessavel
