/*
 * Loads the piece-grid difficulty rows into a map keyed by id and answers lookups with copies, so
 * a caller's changes never reach the table.
 */
#include "gamedata/game/DifficultyTables.h"

#include <memory>
#include <utility>
#include <vector>

#include "gamedata/tables/ConfigTableLoader.h"

namespace tessavel {

void LevelDifficultyConfigMgr::LoadData(std::function<void()> callback) {
    // Rows are added to the map without clearing it, so loading again keeps the rows already there
    // and adds only new ids.
    ConfigTableLoader::Load<LevelDifficultyData>(
        TableKey,
        [this, callback = std::move(callback)](std::unique_ptr<std::vector<LevelDifficultyData>> rows) {
            // First row of an id wins.
            if (rows)
                for (auto& row : *rows) _levelDifficultyMap.emplace(row.ID, std::move(row));
            if (callback) callback();
        });
}

LevelDifficultyData LevelDifficultyConfigMgr::GetLevelDifficultyData(LevelDifficultyType id) const {
    auto it = _levelDifficultyMap.find(static_cast<std::int32_t>(id));
    return it == _levelDifficultyMap.end() ? LevelDifficultyData{} : it->second;
}

std::optional<LevelDifficultyData> LevelDifficultyConfigMgr::FindLevelDifficultyData(
    LevelDifficultyType id) const {
    // Unlike GetLevelDifficultyData, this lets a caller tell a missing row from one filled with
    // zeros.
    auto it = _levelDifficultyMap.find(static_cast<std::int32_t>(id));
    if (it == _levelDifficultyMap.end()) return std::nullopt;
    return it->second;
}

}  // namespace tessavel
