#pragma once
// The difficulty tables the game-data facade makes at start-up and answers rows from: the
// piece-grid table ("Config/Levels/LevelDifficulty") here, the tile-mode and the ring-mode tables
// from board/tables. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "gamedata/board/tables/RingDifficulty.h"
#include "gamedata/board/tables/TukuaiDifficulty.h"
#include "base/nrbf/Nrbf.h"
#include "gamedata/records/LevelRecords.h"

namespace tessavel {

// One row of the piece-grid difficulty table ("Config/Levels/LevelDifficulty").
struct LevelDifficultyData {
    std::int32_t ID = 0;
    std::string Name;
    std::int32_t RowCount = 0;
    std::int32_t ColumnCount = 0;
    float MinScale = 0;
    float MaxScale = 0;
    std::int32_t NormalAward = 0;
    std::int32_t RotateAward = 0;
    std::int32_t ImageWidth = 0;
    std::int32_t ImageHeight = 0;
    std::int32_t AreaRow = 0;
    std::int32_t AreaColumn = 0;
    std::string Progress;
    std::string ProgressNormalAward;
    std::string ProgressRotateAward;
    std::string ProgressPieceCount;

    static constexpr auto NrbfLayout() {
        using L = LevelDifficultyData;
        return nrbf::Class<L>(
            "LevelDifficultyData", nrbf::Member("ID", &L::ID), nrbf::Member("Name", &L::Name),
            nrbf::Member("RowCount", &L::RowCount), nrbf::Member("ColumnCount", &L::ColumnCount),
            nrbf::Member("MinScale", &L::MinScale), nrbf::Member("MaxScale", &L::MaxScale),
            nrbf::Member("NormalAward", &L::NormalAward), nrbf::Member("RotateAward", &L::RotateAward),
            nrbf::Member("ImageWidth", &L::ImageWidth), nrbf::Member("ImageHeight", &L::ImageHeight),
            nrbf::Member("AreaRow", &L::AreaRow), nrbf::Member("AreaColumn", &L::AreaColumn),
            nrbf::Member("Progress", &L::Progress),
            nrbf::Member("ProgressNormalAward", &L::ProgressNormalAward),
            nrbf::Member("ProgressRotateAward", &L::ProgressRotateAward),
            nrbf::Member("ProgressPieceCount", &L::ProgressPieceCount));
    }
};

class LevelDifficultyConfigMgr {
public:
    static constexpr const char* TableKey = "Config/Levels/LevelDifficulty";
    // A table that cannot be loaded leaves the map empty and still calls back.
    void LoadData(std::function<void()> callback);
    // A copy of the row; a default row (all zeros) for an id without one.
    LevelDifficultyData GetLevelDifficultyData(LevelDifficultyType id) const;
    // The row, or none for an id without one.
    std::optional<LevelDifficultyData> FindLevelDifficultyData(LevelDifficultyType id) const;
    size_t rowCount() const { return _levelDifficultyMap.size(); }

private:
    std::map<std::int32_t, LevelDifficultyData> _levelDifficultyMap;
};

}  // namespace tessavel
