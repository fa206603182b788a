#pragma once
// The ring difficulty table ("Config/Levels/RingDifficulty"): for each ring type, how many rings a
// level has, how large each ring's image is and where its touch band lies. The game-data facade
// owns the one manager and forwards its load and lookup. Main thread only; the parse runs on the
// worker. Also the ring geometry level play and the board view share.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "base/nrbf/Nrbf.h"

namespace tessavel {

// Ring type of a ring level; stored as `LevelDifficultyType` in the level save record and the key
// of its row.
enum class RingType : std::int32_t {
    Ring5 = 0,
    Ring6 = 1,
    Ring7 = 2,
};

// One row. The lists are indexed by ring, ring 0 the innermost.
struct RingDifficultyData {
    std::int32_t ID = 0;
    std::int32_t RingCount = 0;
    std::vector<std::int32_t> ImageWidth;    // ring image, UI units and texture pixels
    std::vector<std::int32_t> ImageHeight;
    std::vector<std::int32_t> TouchMinSize;  // touch band's inner radius from the ring's centre
    std::vector<std::int32_t> TouchMaxSize;  // and its outer radius

    static constexpr auto NrbfLayout() {
        using L = RingDifficultyData;
        return nrbf::Class<L>("RingDifficultyData", nrbf::Member("ID", &L::ID),
                              nrbf::Member("RingCount", &L::RingCount), nrbf::Member("ImageWidth", &L::ImageWidth),
                              nrbf::Member("ImageHeight", &L::ImageHeight),
                              nrbf::Member("TouchMinSize", &L::TouchMinSize),
                              nrbf::Member("TouchMaxSize", &L::TouchMaxSize));
    }
};

class RingDifficultyConfigMgr {
public:
    static constexpr const char* TableKey = "Config/Levels/RingDifficulty";

    // Starts the load; `callback` runs once the table is in memory, also when it could not be
    // loaded or parsed (the table is then empty).
    void LoadData(std::function<void()> callback);
    void LoadRingDifficultyConfig(std::function<void()> callback);

    // A copy of the row under that ring type; none (logged) when the table lacks it.
    std::optional<RingDifficultyData> GetRingDifficultyData(RingType ringDifficultyType) const;

private:
    std::map<std::int32_t, RingDifficultyData> _ringDifficultyMap;
};

namespace GameTools {
// The lower-left corner of ring `index`'s image window relative to the picture centre:
// (-(ImageWidth[index] div 2), -(ImageHeight[index] div 2)).
engine::Vector2Int GetRingTargetLocalPosition(const RingDifficultyData& ringDifficultyData, int index);
// The point at radius `r` and `angle` degrees.
engine::Vector2 GetPositionInRing(float r, float angle);
}  // namespace GameTools

}  // namespace tessavel
