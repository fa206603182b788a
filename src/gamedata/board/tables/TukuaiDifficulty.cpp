/*
 * Loads the difficulty rows into nested maps, by shape, then ID, then layout type, and looks them
 * up along the same path. Rows pass through AddRows, which drops those with an unusable template
 * name and settles repeated keys before the load callback runs. Lookups return copies.
 */
#include "gamedata/board/tables/TukuaiDifficulty.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "framework/LogUtility.h"
#include "gamedata/tables/ConfigTableLoader.h"

namespace tessavel {

namespace {
using ParsedTable = std::unordered_map<int, std::vector<TukuaiDifficultyData>>;
}  // namespace

// Accepts ASCII letters, digits, underscore and hyphen, whatever the locale. "mask_01" passes; an
// empty name, "a/b" and "a.b" do not.
bool TukuaiDifficultyConfigMgr::IsTemplateName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

void TukuaiDifficultyConfigMgr::LoadData(std::function<void()> callback) {
    LoadTukuaiDifficultyConfig(std::move(callback));
}

// The parse runs on the worker; a table that cannot be loaded or parsed arrives empty, so the
// callback always runs.
void TukuaiDifficultyConfigMgr::LoadTukuaiDifficultyConfig(std::function<void()> callback) {
    // The lambda holds this, so the manager must outlive the load.
    ConfigTableLoader::LoadMap<int, std::vector<TukuaiDifficultyData>>(
        TableKey, [this, callback = std::move(callback)](std::unique_ptr<ParsedTable> table) {
            if (table) {
                for (auto& [shape, rows] : *table) AddRows(shape, rows);
                table->clear();
            }
            if (callback) callback();
        });
}

void TukuaiDifficultyConfigMgr::AddRows(std::int32_t shape, std::vector<TukuaiDifficultyData>& rows) {
    // Creates the entry for the shape even if every row is then dropped; a lookup still ends in
    // "no row".
    auto& ids = _tukuaiDifficultyMap[shape];
    for (TukuaiDifficultyData& row : rows) {
        // The names become asset keys of the tile masks.
        auto bad = std::find_if_not(row.TemplateName.begin(), row.TemplateName.end(), IsTemplateName);
        // One bad name drops the whole row, while a row with no names at all is kept.
        if (bad != row.TemplateName.end()) {
            LogUtility::LogWarning(
                "TukuaiDifficulty: row of shape {0}, ID {1}, layout {2} dropped: template name \"{3}\"",
                shape, row.ID, row.LayoutType, *bad);
            continue;
        }
        auto& layouts = ids[row.ID];
        // try_emplace leaves row untouched when the layout type is already there, which is why it
        // can still be moved from below. A plain emplace might already have emptied it.
        auto [it, added] = layouts.try_emplace(row.LayoutType, std::move(row));
        // Also true for rows kept from an earlier load, so loading the same table again logs a
        // warning for each accepted row.
        if (!added) {
            LogUtility::LogWarning(
                "TukuaiDifficulty: shape {0}, ID {1}, layout {2} repeated; the later row replaces the "
                "earlier",
                shape, it->second.ID, it->first);
            it->second = std::move(row);
        }
    }
}

// Uses find at each level, since operator[] would add empty entries and is not allowed in a const
// method. A miss at any level falls through to the same warning.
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
                           static_cast<int>(tukuaiLevelType), static_cast<int>(tukuaiDifficultyType),
                           layoutType);
    return std::nullopt;
}

}  // namespace tessavel
