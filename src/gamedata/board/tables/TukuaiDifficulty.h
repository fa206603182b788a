#pragma once
// The tile-swap difficulty table ("Config/Levels/TukuaiDifficulty"): for each tile shape,
// difficulty and layout variant, how many tiles a level has, which tile templates they use and
// how large each template's picture and touch area are. The game-data facade owns the one
// manager and forwards its load and lookups. Main thread only; the parse runs on the worker.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/nrbf/Nrbf.h"

namespace tessavel {

// Tile shape; stored as the integer `TukuaiLevelType` in the level save record.
enum class TukuaiType : std::int32_t {
    Square = 0,
    Rectangle = 1,
    EquilateralTriangle = 2,
};

// Difficulty of a tile level; a row's `ID` holds it.
enum class TukuaiDifficultyType : std::int32_t {
    Index0 = 0, Index1, Index2, Index3, Index4, Index5, Index6,
    Index7, Index8, Index9, Index10, Index11, Index12,
};

// One row. The lists are indexed by template number; square levels use template 0 only.
struct TukuaiDifficultyData {
    std::int32_t ID = 0;          // difficulty; with LayoutType it picks the slot layout
    std::int32_t LayoutType = 0;  // layout variant within one shape and ID
    float Rotate = 0;             // degrees; square tiles' touch area, frame and slot background
    std::int32_t TotalCount = 0;  // tiles of the level
    float MinScale = 0;
    float MaxScale = 0;
    // Mask picture per template; for rectangles and triangles also the orientation code 1-4.
    std::vector<std::string> TemplateName;
    std::vector<std::int32_t> ImageSizeWidth;   // tile picture, pixels of the 1024 x 1024 picture
    std::vector<std::int32_t> ImageSizeHeight;
    std::vector<std::int32_t> TouchSizeWidth;   // touch area and slot background
    std::vector<std::int32_t> TouchSizeHeight;
    std::vector<std::int32_t> UseTemplatePieceCount;  // tiles per template, numbered in list order

    static constexpr auto NrbfLayout() {
        using L = TukuaiDifficultyData;
        return nrbf::Class<L>(
            "TukuaiDifficultyData", nrbf::Member("ID", &L::ID), nrbf::Member("LayoutType", &L::LayoutType),
            nrbf::Member("Rotate", &L::Rotate), nrbf::Member("TotalCount", &L::TotalCount),
            nrbf::Member("MinScale", &L::MinScale), nrbf::Member("MaxScale", &L::MaxScale),
            nrbf::Member("TemplateName", &L::TemplateName),
            nrbf::Member("ImageSizeWidth", &L::ImageSizeWidth),
            nrbf::Member("ImageSizeHeight", &L::ImageSizeHeight),
            nrbf::Member("TouchSizeWidth", &L::TouchSizeWidth),
            nrbf::Member("TouchSizeHeight", &L::TouchSizeHeight),
            nrbf::Member("UseTemplatePieceCount", &L::UseTemplatePieceCount));
    }
};

class TukuaiDifficultyConfigMgr {
public:
    static constexpr const char* TableKey = "Config/Levels/TukuaiDifficulty";

    // Starts the load; `callback` runs once the table is in memory, also when it could not be
    // loaded or parsed (the table is then empty). Within one shape a repeated (ID, LayoutType)
    // keeps the later row (logged); a row with a template name that is not a plain name is dropped
    // (logged).
    void LoadData(std::function<void()> callback);
    void LoadTukuaiDifficultyConfig(std::function<void()> callback);

    // A copy of the row of that shape, difficulty and layout; none (logged) when the table lacks it.
    std::optional<TukuaiDifficultyData> GetTukuaiDifficultyData(TukuaiType tukuaiLevelType,
                                                                TukuaiDifficultyType tukuaiDifficultyType,
                                                                int layoutType) const;

    // A template name becomes part of a mask's asset key: one or more letters, digits, '_' or '-'.
    static bool IsTemplateName(std::string_view name);

private:
    void AddRows(std::int32_t shape, std::vector<TukuaiDifficultyData>& rows);

    // shape -> ID -> LayoutType -> row
    std::map<std::int32_t, std::map<std::int32_t, std::map<std::int32_t, TukuaiDifficultyData>>>
        _tukuaiDifficultyMap;
};

}  // namespace tessavel
