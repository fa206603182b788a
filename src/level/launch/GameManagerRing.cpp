// The ring builder: the picture in memory and at 1024 x 1024, then each ring cut as soon as its
// mask has loaded (rings centred on the picture), the rings from the pool, every texture
// uploaded, then "GameUIPanel" and the entry sequence. The start angles are the board record's.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/const/AppConst.h"
#include "app/seams/GameToolsEvents.h"
#include "board/core/LevelGameData.h"
#include "board/modes/RingPiece.h"
#include "framework/LogUtility.h"
#include "framework/widgets/GameToolsUi.h"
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
    co_await engine::Wait::NextFrame();

    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->LevelGameSaveData || !level->LevelGameSaveData->PieceDataMap || !level->PieceTextureMap ||
        !level->RingPieceTable) {
        manager.FailEnter(name + ": no ring level in play", false);
        co_return;
    }
    const LevelHandle handle = level->Handle();
    // The level may be left while this waits; nothing of it is touched then.
    const auto gone = [&handle, level] { return !handle || CurrentLevelGameData() != level; };
    const RingDifficultyData row = level->RingDifficultyData;
    const int ringType = level->LevelGameSaveData->LevelDifficultyType;
    PieceGameDataMap& pieceDataMap = *level->LevelGameSaveData->PieceDataMap;
    GameTools::UpdateLoadingProgress(4);
    bool arrived = false;
    co_await manager.WaitForGameTexture(*level, false, arrived);
    if (gone()) co_return;
    if (!arrived || !level->GameTexture) {
        manager.FailEnter(name + ": the level picture did not arrive", true);
        co_return;
    }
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
    if (gone()) co_return;

    if (!tilecut::ScalePicture(*level)) {
        manager.FailEnter(name + ": the level picture could not be resized", true);
        co_return;
    }
    co_await engine::Wait::NextFrame();
    if (gone()) co_return;

    GameTools::LogNameEvent(name + "_ScaleGameTextureOver", false);
    GameTools::UpdateLoadingProgress(6);
    const auto started = std::chrono::steady_clock::now();
    const int pictureWidth = level->GameTexture->width();
    std::vector<Color32> pixels = tilecut::ReadBottomUp(*level->GameTexture);

    // Each ring as soon as its mask is in; the routine only waits for masks not ready at once.
    for (int i = 0; i < row.RingCount; ++i) {
        tilecut::MaskLoad load(tilecut::RingMaskKey(ringType, i, row.RingCount));
        while (!load.IsDone()) co_await engine::Wait::NextFrame();
        if (gone()) co_return;
        const int w = row.ImageWidth[std::size_t(i)], h = row.ImageHeight[std::size_t(i)];
        const std::vector<Color32> mask = load.Pixels(w, h, error);
        if (error.empty()) {
            tilecut::WorkBuffer buffer(std::size_t(w) * std::size_t(h));
            (*level->PieceTextureMap)[std::to_string(i)] = tilecut::NewPieceTexture(w, h, i);
            buffer.Clear();
            error = manager.GenerateRing(tilecut::RingStart(row, i), i, w, h, *level, mask, buffer.span(),
                                         pieceDataMap, pixels, pictureWidth);
        }
        load.Release();
        if (!error.empty()) {
            manager.FailEnter(name + ": " + error, false);
            co_return;
        }
    }
    pixels = {};
    co_await engine::Wait::NextFrame();
    if (gone()) co_return;

    tilecut::UploadPieceTextures(*level);
    GameTools::LogNameEvent(name + "_LoadMaskOver GeneratePiecesOver", false);
    co_await engine::Wait::NextFrame();
    if (gone()) co_return;
    // The engine keeps pictures uncompressed: the compression's frame stays, so the loading
    // screen's steps keep their pace.
    co_await engine::Wait::NextFrame();
    if (gone() || !level->GameTexture) co_return;

    level->GameTexture->Apply(false, true);
    if (AppConst::LogOpen) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        LogUtility::Log("像素处理总耗时 => " + std::to_string(ms) + " 毫秒");
    }
    GameTools::UpdateLoadingProgress(7);
    co_await engine::Wait::NextFrame();
    if (gone()) co_return;

    GameTools::LogNameEvent(name + "_ShowGame", false);
    manager.OpenGamePanel(needShowAd);
}

}  // namespace

engine::Routine GameManager::EnterRingGame(bool needShowAd) { return RingBuild(*this, needShowAd); }

std::string GameManager::GenerateRing(engine::Vector2Int startPos, int index, int imageSizeWidth, int imageSizeHeight,
                                      LevelGameData& levelGameData, std::span<const Color32> maskColors32,
                                      std::span<Color32> colors, PieceGameDataMap& pieceDataMap,
                                      std::span<const Color32> allGamePixels, int gameTextureWidth) {
    tilecut::CutTarget target;
    std::string error = tilecut::PrepareCut(levelGameData, pieceDataMap, index, startPos, imageSizeWidth,
                                            imageSizeHeight, maskColors32.size(), colors.size(),
                                            allGamePixels.size(), gameTextureWidth, target);
    if (!levelGameData.RingPieceTable) error = "the level has no ring table";
    if (!error.empty()) return error;
    // The pool may lend a longer array than the ring: all of it is cleared.
    std::fill(colors.begin(), colors.end(), Color32(0, 0, 0, 0));
    tilecut::CutWindow(startPos, imageSizeWidth, imageSizeHeight, maskColors32, colors, allGamePixels,
                       gameTextureWidth);
    auto* ring = tilecut::TakePiece<RingPiece>(kRingPieceTemplate, kRingPiecePool, "Ring_", index);
    if (!ring) return std::string("the ring template ") + kRingPieceTemplate + " did not load";
    ring->LevelData = target.record;
    ring->Index = index;
    (*levelGameData.RingPieceTable)[engine::Vector2(float(index), float(index))] = ring;
    tilecut::WriteBottomUp(*target.texture, colors.first(std::size_t(imageSizeWidth) * std::size_t(imageSizeHeight)));
    return {};
}

}  // namespace tessavel
