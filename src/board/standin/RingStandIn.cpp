#include "board/standin/RingStandIn.h"

#include <algorithm>
#include <memory>

#include "board/core/LevelGameData.h"
#include "board/modes/RingPiece.h"
#include "board/modes/RingPieces.h"
#include "board/standin/TukuaiStandIn.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/ObjectPoolManager.h"
#include "persistence/TaskBase.h"
#include "persistence/TaskManager.h"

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

namespace {

// Cuts every ring on the worker by the tile cutter's pixel rule; the callback gets the rings in
// index order (an empty picture for a ring that could not be cut).
class CutRingsTask final : public TaskBase {
public:
    CutRingsTask(PixelImage picture, std::vector<PixelImage> masks, std::vector<ringcut::RingCut> cuts,
                 std::function<void(std::vector<PixelImage>)> done)
        : picture_(std::move(picture)), masks_(std::move(masks)), cuts_(std::move(cuts)), done_(std::move(done)) {}

    void DoTask() override {
        rings_.clear();
        for (size_t k = 0; k < cuts_.size(); ++k) {
            const ringcut::RingCut& cut = cuts_[k];
            rings_.push_back(tukuaicut::GenerateTukuai(cut.start, cut.width, cut.height, masks_[k], picture_));
        }
        TaskIsOver = true;
    }
    void TaskCallback() override {
        if (done_) done_(std::move(rings_));
    }

private:
    PixelImage picture_;
    std::vector<PixelImage> masks_;
    std::vector<ringcut::RingCut> cuts_;
    std::function<void(std::vector<PixelImage>)> done_;
    std::vector<PixelImage> rings_;
};

}  // namespace

RingStandIn* RingStandIn::Create(engine::GameObject* host, RingStandInOptions options) {
    auto* standIn = host->AddComponent<RingStandIn>();
    standIn->options_ = std::move(options);
    return standIn;
}

void RingStandIn::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::CheckWin, this, &RingStandIn::OnCheckWin);
}

void RingStandIn::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::CheckWin, this, &RingStandIn::OnCheckWin);
}

void RingStandIn::Start() {
    StartCoroutine(Build());
}

void RingStandIn::Fail(const std::string& why) {
    LogUtility::LogError("Ring board: " + why);
    if (options_.built) options_.built(false);
    options_.built = nullptr;
}

void RingStandIn::OnCheckWin(const EventObject&) {
    LevelGameData* level = CurrentLevelGameData();
    if (won_ || !level || !level->RingPieceTable || level->RingPieceTable->empty()) return;
    bool all = true;
    ForEachRing(level, [&](RingPiece* r) { all &= r->IsComplete(); });
    if (!all) return;
    won_ = true;
    level->GameEnd = true;
    if (options_.won) options_.won();
}

engine::Routine RingStandIn::Build() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->LevelGameSaveData || !level->LevelGameSaveData->PieceDataMap || !level->GameTexture ||
        !level->PieceTextureMap) {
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
            cut.start.x + cut.width > tukuaicut::kPictureSide || cut.start.y + cut.height > tukuaicut::kPictureSide) {
            Fail("ring " + std::to_string(cut.index) + " does not fit the picture");
            co_return;
        }

    // The masks, one after the other.
    std::vector<PixelImage> masks;
    for (const ringcut::RingCut& cut : cuts) {
        const std::string key = ringcut::MaskKey(ringType, cut.index, row.RingCount);
        engine::AssetHandle<engine::Texture2D> handle = engine::AssetStore::Instance().LoadAsync<engine::Texture2D>(key);
        engine::AssetHandle<engine::Texture2D>* h = &handle;
        co_await engine::Wait::Until([h] { return !h->IsValid() || h->IsDone(); });
        const bool ok = handle.IsValid() && handle.Succeeded() && handle.Result();
        if (ok) masks.push_back(handle.Result()->image());
        if (handle.IsValid()) handle.Release();
        if (!ok) {
            Fail("the mask " + key + " did not load");
            co_return;
        }
        if (masks.back().width != cut.width || masks.back().height != cut.height) {
            Fail("the mask " + key + " is not the size of its ring");
            co_return;
        }
    }

    // The picture at 1024 x 1024.
    picture_ = level->GameTexture->Resized(tukuaicut::kPictureSide, tukuaicut::kPictureSide);
    if (!picture_) {
        Fail("the picture could not be resized");
        co_return;
    }
    picture_->Apply(false);
    picture_->SetName(std::to_string(level->ID));
    level->GameTexture = picture_.get();
    co_await engine::Wait::NextFrame();

    // The worker's answer outlives this routine if the stand-in goes first.
    struct Cut {
        bool over = false;
        std::vector<PixelImage> rings;
    };
    auto result = std::make_shared<Cut>();
    TaskManager::Instance().AddThreadTask(std::make_shared<CutRingsTask>(
        picture_->image(), std::move(masks), cuts, [result](std::vector<PixelImage> out) {
            result->rings = std::move(out);
            result->over = true;
        }));
    const Cut* waiting = result.get();
    co_await engine::Wait::Until([waiting] { return waiting->over; });
    if (CurrentLevelGameData() != level) co_return;

    auto& records = *level->LevelGameSaveData->PieceDataMap;
    for (size_t k = 0; k < cuts.size(); ++k) {
        const int i = cuts[k].index;
        const PixelImage& pixels = result->rings[k];
        const engine::Vector2 key{float(i), float(i)};
        if (pixels.empty() || !records.contains(key)) {
            Fail("ring " + std::to_string(i) + " could not be cut or has no record");
            co_return;
        }
        auto texture = std::make_unique<engine::Texture2D>(pixels.width, pixels.height);
        std::copy(pixels.data.begin(), pixels.data.end(), texture->GetPixelData().begin());
        texture->SetWrapMode(engine::TextureWrapMode::Clamp);
        texture->SetName("GamePieceTexture_" + std::to_string(i));
        texture->Apply(false, true);
        (*level->PieceTextureMap)[std::to_string(i)] = std::move(texture);
        engine::GameObject* go = ObjectPoolManager::Instance().GetObj(kRingPieceTemplate, kRingPiecePool);
        RingPiece* ring = go ? go->GetComponent<RingPiece>() : nullptr;
        if (!ring) {
            Fail("the ring template did not load");
            co_return;
        }
        go->SetName("Ring_" + std::to_string(i));
        ring->LevelData = &records.at(key);
        ring->Index = i;
        (*level->RingPieceTable)[key] = ring;
    }

    // The in-level screen's share: every ring loaded in index order (ring 0 ends in front).
    ForEachRing(level, [](RingPiece* r) { r->LoadPiece(); });
    if (options_.built) options_.built(true);
    options_.built = nullptr;
}

}  // namespace tessavel
