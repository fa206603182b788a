#include "board/tables/TukuaiDifficulty.h"

#include <utility>

#include "framework/DelayTaskManager.h"
#include "framework/LogUtility.h"

namespace tessavel {

void TukuaiDifficultyConfigMgr::LoadData(std::function<void()> callback) {
    LoadTukuaiDifficultyConfig(std::move(callback));
}

// The table's rows come with the tile-swap content; until then it stays empty and the load calls
// back on the next frame, so start-up never waits for it.
void TukuaiDifficultyConfigMgr::LoadTukuaiDifficultyConfig(std::function<void()> callback) {
    if (callback) DelayTaskManager::Instance().DoNextFrame(std::move(callback));
}

std::optional<TukuaiDifficultyData> TukuaiDifficultyConfigMgr::GetTukuaiDifficultyData(
    TukuaiType tukuaiLevelType, TukuaiDifficultyType tukuaiDifficultyType, int layoutType) const {
    auto shape = _tukuaiDifficultyMap.find(static_cast<std::int32_t>(tukuaiLevelType));
    if (shape != _tukuaiDifficultyMap.end()) {
        auto id = shape->second.find(static_cast<std::int32_t>(tukuaiDifficultyType));
        if (id != shape->second.end()) {
            auto row = id->second.find(layoutType);
            if (row != id->second.end()) return row->second;
        }
    }
    LogUtility::LogWarning("TukuaiDifficulty: no row for shape {0}, ID {1}, layout {2}",
                           static_cast<int>(tukuaiLevelType), static_cast<int>(tukuaiDifficultyType), layoutType);
    return std::nullopt;
}

}  // namespace tessavel
