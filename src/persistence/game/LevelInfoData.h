/*
 * Plain records for single pictures and for the groups that hold them by month or by collection.
 * Daily, collection and gallery levels extend LevelInfoBaseData with their own fields, and the
 * group structs own their levels by value, so copying a group copies its whole list. Two of the
 * level records also describe their serialized form through NrbfLayout.
 */
#pragma once
// Level descriptors of the picture lists, as the level-play subsystem will bring them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/nrbf/Nrbf.h"
#include "persistence/records/LevelGameData.h"
#include "persistence/tables/ConfigTableLoader.h"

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
    // Lies far outside the run 0 to 7, so the values can't serve as a dense array index.
    UnKnow = 999,
};

enum class GameMode : std::int32_t { Normal = 0, Round = 1 };

struct LevelInfoDailyData : LevelInfoBaseData {
    std::int32_t Year = 0;
    std::int32_t Month = 0;
    std::int32_t Day = 0;
    // Lists the inherited members next to the new ones. The quoted names belong to the serialized
    // form: renaming a C++ field must leave its string alone, and a new field needs an entry here
    // to take part.
    static constexpr auto NrbfLayout() {
        using L = LevelInfoDailyData;
        return nrbf::Class<L>("LevelInfoDailyData", nrbf::Member("ID", &L::ID), nrbf::Member("LevelType", &L::LevelType),
                              nrbf::Member("Charge", &L::Charge), nrbf::Member("ImageBuildIn", &L::ImageBuildIn),
                              nrbf::Member("Weight", &L::Weight), nrbf::Member("Year", &L::Year),
                              nrbf::Member("Month", &L::Month), nrbf::Member("Day", &L::Day));
    }
};

// Declares no NrbfLayout of its own, unlike the daily and gallery records.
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

// Lookups by month compare this Year and Month, not those in the levels, so the two must agree.
struct LevelInfoDailyGroupData {
    std::int32_t Year = 0;
    std::int32_t Month = 0;
    std::vector<LevelInfoDailyData> levelList;
};

struct LevelInfoCollectionsGroupData {
    // The key CollectionsDataMgr::GetGroupData searches by; with duplicates the first group is
    // found.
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

}  // namespace tessavel

