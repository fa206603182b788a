#include "board/core/AreaData.h"

#include <algorithm>

#include "board/core/LevelGameData.h"

namespace tessavel {

namespace {
constexpr int AreaMapCapacity = 8;
constexpr int AreaListCapacity = 512;
}  // namespace

AreaData::AreaData(LevelHandle level)
    : areas_(OrderedMapCache::GetFreeMap<int, ListCache::List<engine::Vector2>>(AreaMapCapacity)),
      level_(std::move(level)) {}

AreaData::~AreaData() {
    Clear();
}

void AreaData::SetLockArea(bool lock) {
    lockArea_ = lock;
    if (LevelGameData* level = level_.get(); level && level->LevelGameSaveData)
        level->LevelGameSaveData->LockArea = lock;
}

void AreaData::SetLockAreaIndex(int areaIndex) {
    lockAreaIndex_ = areaIndex;
    if (LevelGameData* level = level_.get(); level && level->LevelGameSaveData)
        level->LevelGameSaveData->PreSelctAreaIndex = areaIndex;
}

void AreaData::SetAreaPoses(int areaIndex, const std::vector<engine::Vector2>& cells) {
    if (!areas_ || areaIndex < 1) return;
    auto& list = (*areas_)[areaIndex];
    if (!list) list = ListCache::GetFreeVector2List(AreaListCapacity);
    list->assign(cells.begin(), cells.end());
}

const std::vector<engine::Vector2>& AreaData::GetTargetAreaPoses(int areaIndex) const {
    static const std::vector<engine::Vector2> none;
    if (!areas_) return none;
    const auto* list = areas_->find(areaIndex);
    return list && *list ? **list : none;
}

bool AreaData::CheckAreaComplete(int areaIndex) const {
    const auto& cells = GetTargetAreaPoses(areaIndex);
    if (cells.empty()) return true;
    LevelGameData* level = level_.get();
    if (!level) return false;
    auto complete = [](const PieceGameData* data) {
        return data && data->PieceState == static_cast<std::int32_t>(PieceStateID::Complete);
    };
    if (level->IsRound()) {
        if (!level->PieceTableForRound) return false;
        return std::all_of(cells.begin(), cells.end(), [&](engine::Vector2 cell) {
            const engine::Ref<PieceForRound>* ref = level->PieceTableForRound->find(cell);
            const PieceForRound* piece = ref ? ref->get() : nullptr;
            return piece && complete(piece->LevelData);
        });
    }
    if (!level->PieceTable) return false;
    return std::all_of(cells.begin(), cells.end(), [&](engine::Vector2 cell) {
        const engine::Ref<Piece>* ref = level->PieceTable->find(cell);
        const Piece* piece = ref ? ref->get() : nullptr;
        return piece && complete(piece->LevelData);
    });
}

void AreaData::Clear() {
    if (areas_) {
        for (auto& [index, list] : *areas_) ListCache::RecycleVector2List(std::move(list));
        OrderedMapCache::RecycleMap(std::move(areas_));
    }
    lockArea_ = false;
    level_.reset();
}

}  // namespace tessavel
