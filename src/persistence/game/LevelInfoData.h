#pragma once
// Level descriptors of the picture lists, as the level-play subsystem will bring them, and the
// configuration-table loader the facade's tables share.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/nrbf/Nrbf.h"
#include "persistence/records/LevelGameData.h"

namespace tessavel {

enum class LevelType : std::int32_t {
    Guide = 0,
    Discover = 1,
    Daily = 2,
    Collections = 3,
    Others = 4,
    MyPhoto = 5,
    Activity = 6,
    CompAllLevelGamePlay = 7,
    UnKnow = 999,
};

enum class GameMode : std::int32_t { Normal = 0, Round = 1 };

struct LevelInfoDailyData : LevelInfoBaseData {
    std::int32_t Year = 0;
    std::int32_t Month = 0;
    std::int32_t Day = 0;
    static constexpr auto NrbfLayout() {
        using L = LevelInfoDailyData;
        return nrbf::Class<L>("LevelInfoDailyData", nrbf::Member("ID", &L::ID), nrbf::Member("LevelType", &L::LevelType),
                              nrbf::Member("Charge", &L::Charge), nrbf::Member("ImageBuildIn", &L::ImageBuildIn),
                              nrbf::Member("Weight", &L::Weight), nrbf::Member("Year", &L::Year),
                              nrbf::Member("Month", &L::Month), nrbf::Member("Day", &L::Day));
    }
};

struct LevelInfoCollectionsData : LevelInfoBaseData {
    std::int32_t CollectionType = 0;
    std::int32_t Order = 0;
    std::int32_t LocalizationKey = 0;
};

// A gallery picture; LocalizationKey names the text shown when it is granted.
struct LevelInfoOtherData : LevelInfoBaseData {
    std::int32_t LocalizationKey = 0;
    static constexpr auto NrbfLayout() {
        using L = LevelInfoOtherData;
        return nrbf::Class<L>("LevelInfoOtherData", nrbf::Member("ID", &L::ID), nrbf::Member("LevelType", &L::LevelType),
                              nrbf::Member("Charge", &L::Charge), nrbf::Member("ImageBuildIn", &L::ImageBuildIn),
                              nrbf::Member("Weight", &L::Weight), nrbf::Member("LocalizationKey", &L::LocalizationKey));
    }
};

struct LevelInfoDailyGroupData {
    std::int32_t Year = 0;
    std::int32_t Month = 0;
    std::vector<LevelInfoDailyData> levelList;
};

struct LevelInfoCollectionsGroupData {
    std::int32_t CollectionType = 0;
    std::int32_t LocalizationKey = 0;
    std::int32_t Version = 0;
    std::int32_t MaxVersion = 0;
    std::vector<std::int32_t> FaceLevelIds;
    std::int32_t SingleFaceId = 0;
    std::vector<LevelInfoCollectionsData> LevelList;
    std::int32_t OpenYear = 0;
    std::int32_t OpenMonth = 0;
    std::int32_t OpenDay = 0;
};

struct MonthItem {
    std::int32_t Year = 0;
    std::int32_t Month = 0;
};

// Loads a JSON-array table by key from the asset store and parses it on the worker thread. A key
// that cannot be loaded gives an empty table with a logged error, so whoever waits for the table
// always hears back (on a later frame). The asset is released at once either way.
class ConfigTableLoader {
public:
    template <class Row>
    using RowsCallback = std::function<void(std::unique_ptr<std::vector<Row>>)>;

    template <class Row>
    static void Load(const std::string& key, RowsCallback<Row> callback);

private:
    static void LoadText(const std::string& key, std::function<void(std::string text, bool ok)> done);
};

}  // namespace tessavel

#include "persistence/game/ConfigTableLoader.inl"
