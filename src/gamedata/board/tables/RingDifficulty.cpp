/*
 * Loads the ring difficulty rows into a map keyed by ring type and answers lookups with copies, so
 * a caller's row stays valid through a later load. The geometry helpers work on such a row or on
 * plain numbers and need no manager.
 */
#include "gamedata/board/tables/RingDifficulty.h"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>

#include "framework/LogUtility.h"
#include "gamedata/tables/ConfigTableLoader.h"

namespace tessavel {

namespace {
using ParsedTable = std::unordered_map<int, RingDifficultyData>;

// Gives 0 for a negative index or one past the end, so a short or empty list yields a zero size.
int At(const std::vector<std::int32_t>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)] : 0;
}
}  // namespace

void RingDifficultyConfigMgr::LoadData(std::function<void()> callback) {
    LoadRingDifficultyConfig(std::move(callback));
}

// The parse runs on the worker; a table that cannot be loaded or parsed arrives empty, so the
// callback always runs.
void RingDifficultyConfigMgr::LoadRingDifficultyConfig(std::function<void()> callback) {
    // The lambda holds this, so the manager must outlive the load.
    ConfigTableLoader::LoadMap<int, RingDifficultyData>(
        TableKey, [this, callback = std::move(callback)](std::unique_ptr<ParsedTable> table) {
            if (table) {
                // Overwrites rows of the same type; on a repeated load, types missing from the new
                // table keep their old row.
                for (auto& [type, row] : *table) _ringDifficultyMap[type] = std::move(row);
                table->clear();
            }
            // Runs after the rows are stored, so the callback can look them up at once.
            if (callback) callback();
        });
}

std::optional<RingDifficultyData> RingDifficultyConfigMgr::GetRingDifficultyData(
    RingType ringDifficultyType) const {
    auto it = _ringDifficultyMap.find(static_cast<std::int32_t>(ringDifficultyType));
    if (it != _ringDifficultyMap.end()) return it->second;
    LogUtility::LogWarning("RingDifficulty: no row for ring type {0}", static_cast<int>(ringDifficultyType));
    return std::nullopt;
}

namespace GameTools {

// An image 301 wide and 200 high gives (-150, -100), the odd half being cut.
engine::Vector2Int GetRingTargetLocalPosition(const RingDifficultyData& ringDifficultyData, int index) {
    return {-(At(ringDifficultyData.ImageWidth, index) / 2),
            -(At(ringDifficultyData.ImageHeight, index) / 2)};
}

// The factor turns degrees into radians: r 100 at 90 degrees gives about (0, 100).
engine::Vector2 GetPositionInRing(float r, float angle) {
    return {r * std::cos(angle * 0.017453292f), r * std::sin(angle * 0.017453292f)};
}

}  // namespace GameTools

}  // namespace tessavel
