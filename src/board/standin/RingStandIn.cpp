#include "board/standin/RingStandIn.h"

#include <algorithm>
#include <memory>

#include "board/core/LevelGameData.h"
#include "board/modes/RingPiece.h"
#include "board/modes/RingPieces.h"
#include "board/standin/PieceCutting.h"
#include "board/standin/TukuaiStandIn.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/ObjectPoolManager.h"

namespace tessavel {

using engine::PixelImage;

std::string ringcut::MaskKey(int ringType, int index, int ringCount) {
    if (index == 0) return "MaskRing/Min";
    if (index == ringCount - 1) return "MaskRing/Max";
    return "MaskRing/" + std::to_string(ringType) + "/" + std::to_string(index + 1);
}

std::vector<ringcut::RingCut> ringcut::RingCuts(const RingDifficultyData& row) {
    std::vector<RingCut> cuts;
    const engine::Vector2Int half{tukuaicut::kPictureSide / 2, tukuaicut::kPictureSide / 2};
    for (int i = 0; i < row.RingCount; ++i) {
        const int w = i < int(row.ImageWidth.size()) ? row.ImageWidth[size_t(i)] : 0;
        const int h = i < int(row.ImageHeight.size()) ? row.ImageHeight[size_t(i)] : 0;
        cuts.push_back({i, GameTools::GetRingTargetLocalPosition(row, i) + half, w, h});
    }
    return cuts;
}

RingStandIn* RingStandIn::Create(engine::GameObject* host, RingStandInOptions options) {
    return AddTo<RingStandIn>(host, std::move(options));
}

bool RingStandIn::AllComplete(const LevelGameData& level) const {
    return EveryPieceComplete(level.RingPieceTable);
}

engine::Routine RingStandIn::Build() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->LevelGameSaveData || !level->LevelGameSaveData->PieceDataMap ||
        !level->GameTexture || !level->PieceTextureMap) {
        Fail("no ring level in play");
        co_return;
    }
    const RingDifficultyData row = level->RingDifficultyData;
    const int ringType = level->LevelGameSaveData->LevelDifficultyType;
    if (row.RingCount < 1 || int(row.ImageWidth.size()) < row.RingCount ||
        int(row.ImageHeight.size()) < row.RingCount) {
        Fail("the ring row has fewer image sizes than rings");
        co_return;
    }
    const std::vector<ringcut::RingCut> cuts = ringcut::RingCuts(row);
    for (const ringcut::RingCut& cut : cuts)
        if (cut.width <= 0 || cut.height <= 0 || cut.start.x < 0 || cut.start.y < 0 ||
            cut.start.x + cut.width > tukuaicut::kPictureSide ||
            cut.start.y + cut.height > tukuaicut::kPictureSide) {
            Fail("ring " + std::to_string(cut.index) + " does not fit the picture");
            co_return;
        }

    // The masks, one after the other.
    std::vector<PixelImage> masks;
    for (const ringcut::RingCut& cut : cuts) {
        const std::string key = ringcut::MaskKey(ringType, cut.index, row.RingCount);
        piececut::MaskPixels mask;
        co_await piececut::LoadMask(key, &mask);
        if (!mask.ok) {
            Fail("the mask " + key + " did not load");
            co_return;
        }
        if (mask.image.width != cut.width || mask.image.height != cut.height) {
            Fail("the mask " + key + " is not the size of its ring");
            co_return;
        }
        masks.push_back(std::move(mask.image));
    }

    // The picture at 1024 x 1024.
    picture_ = piececut::ResizePicture(*level, tukuaicut::kPictureSide);
    if (!picture_) {
        Fail("the picture could not be resized");
        co_return;
    }
    co_await engine::Wait::NextFrame();

    // Each ring by the tile cutter's pixel rule.
    std::shared_ptr<const piececut::WorkerCut> result =
        piececut::CutOnWorker([picture = picture_->image(), masks = std::move(masks), cuts] {
            std::vector<PixelImage> rings;
            for (size_t k = 0; k < cuts.size(); ++k)
                rings.push_back(tukuaicut::GenerateTukuai(cuts[k].start, cuts[k].width, cuts[k].height,
                                                          masks[k], picture));
            return rings;
        });
    const piececut::WorkerCut* waiting = result.get();
    co_await engine::Wait::Until([waiting] { return waiting->over; });
    if (CurrentLevelGameData() != level) co_return;

    for (size_t k = 0; k < cuts.size(); ++k) {
        const std::string error =
            piececut::AddCutPiece<RingPiece>(*level, *level->RingPieceTable, kRingPieceTemplate,
                                             kRingPiecePool, "Ring_", cuts[k].index, result->pieces[k]);
        if (!error.empty()) {
            Fail(error);
            co_return;
        }
    }

    // The in-level screen's share: every ring loaded in index order (ring 0 ends in front).
    ForEachRing(level, [](RingPiece* r) { r->LoadPiece(); });
    Built();
}

}  // namespace tessavel
