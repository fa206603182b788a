/*
 * Describes single levels and groups of levels as plain value types, and maps the stored ones to
 * named class members for nrbf. Each level type extends LevelInfoBaseData with the fields of its
 * own list. A group holds its levels by value, so copying a group copies the levels in it. A
 * static NrbfLayout pairs each stored name with a member pointer; a field left out of it is not
 * part of the stored form.
 */
#pragma once
// Level descriptors of the picture lists, as the level-play subsystem will bring them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/game/ActivityLevelType.h"
#include "base/nrbf/Nrbf.h"
#include "gamedata/records/LevelRecords.h"
#include "gamedata/tables/ConfigTableLoader.h"

namespace tessavel {

// The numbers reach saved records as plain integers: DebugSetDailyLevelComplete, for one, casts
// Daily to 2 and hands it on as the record's LevelType. Renumbering a value would make existing
// saves name another kind, so a new kind needs a number not used here.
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

// Goes into records as an integer as well, so the numbers must stay as they are.
enum class GameMode : std::int32_t { Normal = 0, Round = 1 };

struct LevelInfoDailyData : LevelInfoBaseData {
    std::int32_t Year = 0;
    std::int32_t Month = 0;
    std::int32_t Day = 0;
    // The five inherited members are listed again beside the three new ones, because the layout
    // describes the whole object flat. A field added to LevelInfoBaseData does not reach this form
    // until it is named here too.
    static constexpr auto NrbfLayout() {
        using L = LevelInfoDailyData;
        return nrbf::Class<L>("LevelInfoDailyData", nrbf::Member("ID", &L::ID), nrbf::Member("LevelType", &L::LevelType),
                              nrbf::Member("Charge", &L::Charge), nrbf::Member("ImageBuildIn", &L::ImageBuildIn),
                              nrbf::Member("Weight", &L::Weight), nrbf::Member("Year", &L::Year),
                              nrbf::Member("Month", &L::Month), nrbf::Member("Day", &L::Day));
    }
};

// CollectionType and LocalizationKey are fields of the group as well, so a level copied out of its
// group still carries its own values for them.
struct LevelInfoCollectionsData : LevelInfoBaseData {
    std::int32_t CollectionType = 0;
    std::int32_t Order = 0;
    std::int32_t LocalizationKey = 0;
    static constexpr auto NrbfLayout() {
        using L = LevelInfoCollectionsData;
        return nrbf::Class<L>("LevelInfoCollectionsData", nrbf::Member("ID", &L::ID),
                              nrbf::Member("LevelType", &L::LevelType), nrbf::Member("Charge", &L::Charge),
                              nrbf::Member("ImageBuildIn", &L::ImageBuildIn), nrbf::Member("Weight", &L::Weight),
                              nrbf::Member("CollectionType", &L::CollectionType), nrbf::Member("Order", &L::Order),
                              nrbf::Member("LocalizationKey", &L::LocalizationKey));
    }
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

// A main-path level: the table's awards and badge, and what the path adds when it hands the
// level over ("StartActivityCheck").
struct LevelInfoActivityData : LevelInfoBaseData {
    // Coins paid for the win.
    std::int32_t CoinAward = 0;
    // Decoration pieces earned with the win.
    std::int32_t PieceAward = 0;
    // The badge (Normal 0, Hard 1, SuperHard 2), also the index into the event-item tables.
    std::int32_t LevelDifficulty = 0;
    // Set by the main path, not read from the table.
    tessavel::ActivityLevelType ActivityLevelType = tessavel::ActivityLevelType::Canju;
    // A plain integer whose name hides the enum GameMode inside this struct; code in here must
    // write tessavel::GameMode to reach the enum. The default 0 equals Normal.
    std::int32_t GameMode = 0;
    bool Rotate = false;
    // Its index on the main path.
    std::int32_t ActivityLevelIndex = 0;
    // Names eight members. ActivityLevelType, GameMode, Rotate and ActivityLevelIndex stay out, so
    // they hold their defaults until other code sets them.
    static constexpr auto NrbfLayout() {
        using L = LevelInfoActivityData;
        return nrbf::Class<L>(
            "LevelInfoActivityData", nrbf::Member("ID", &L::ID), nrbf::Member("LevelType", &L::LevelType),
            nrbf::Member("Charge", &L::Charge), nrbf::Member("ImageBuildIn", &L::ImageBuildIn),
            nrbf::Member("Weight", &L::Weight), nrbf::Member("CoinAward", &L::CoinAward),
            nrbf::Member("PieceAward", &L::PieceAward), nrbf::Member("LevelDifficulty", &L::LevelDifficulty));
    }
};

// No list of this kind is loaded; kept so the descriptor family is complete.
struct LevelInfoDiscoverData : LevelInfoBaseData {
    std::int32_t TagType = 0;
    std::int32_t Order = 0;
    std::int32_t LocalizationKey = 0;
    static constexpr auto NrbfLayout() {
        using L = LevelInfoDiscoverData;
        return nrbf::Class<L>(
            "LevelInfoDiscoverData", nrbf::Member("ID", &L::ID), nrbf::Member("LevelType", &L::LevelType),
            nrbf::Member("Charge", &L::Charge), nrbf::Member("ImageBuildIn", &L::ImageBuildIn),
            nrbf::Member("Weight", &L::Weight), nrbf::Member("TagType", &L::TagType),
            nrbf::Member("Order", &L::Order), nrbf::Member("LocalizationKey", &L::LocalizationKey));
    }
};

struct LevelInfoDailyGroupData {
    std::int32_t Year = 0;
    std::int32_t Month = 0;
    // Spelled with a small first letter, in the layout string too, while the collections group has
    // LevelList. The two are different stored names.
    std::vector<LevelInfoDailyData> levelList;
    static constexpr auto NrbfLayout() {
        using G = LevelInfoDailyGroupData;
        return nrbf::Class<G>("LevelInfoDailyGroupData", nrbf::Member("Year", &G::Year),
                              nrbf::Member("Month", &G::Month), nrbf::Member("levelList", &G::levelList));
    }
};

struct LevelInfoCollectionsGroupData {
    std::int32_t CollectionType = 0;
    std::int32_t LocalizationKey = 0;
    std::int32_t Version = 0;
    std::int32_t MaxVersion = 0;
    // Level ids, not copies of the levels, so each must be looked up to get at its data.
    std::vector<std::int32_t> FaceLevelIds;
    std::int32_t SingleFaceId = 0;
    std::vector<LevelInfoCollectionsData> LevelList;
    // A date in three integers. The default 0 for month and day matches no calendar date, so it
    // cannot be taken for a real one.
    std::int32_t OpenYear = 0;
    std::int32_t OpenMonth = 0;
    std::int32_t OpenDay = 0;
    static constexpr auto NrbfLayout() {
        using G = LevelInfoCollectionsGroupData;
        return nrbf::Class<G>(
            "LevelInfoCollectionsGroupData", nrbf::Member("CollectionType", &G::CollectionType),
            nrbf::Member("LocalizationKey", &G::LocalizationKey), nrbf::Member("Version", &G::Version),
            nrbf::Member("MaxVersion", &G::MaxVersion), nrbf::Member("FaceLevelIds", &G::FaceLevelIds),
            nrbf::Member("SingleFaceId", &G::SingleFaceId), nrbf::Member("LevelList", &G::LevelList),
            nrbf::Member("OpenYear", &G::OpenYear), nrbf::Member("OpenMonth", &G::OpenMonth),
            nrbf::Member("OpenDay", &G::OpenDay));
    }
};

// Groups nothing builds or reads; declared with the descriptor family.
struct LevelInfoDiscoverTabData {
    std::int32_t TagType = 0;
    std::int32_t Order = 0;
    std::int32_t LocalizationKey = 0;
    std::vector<LevelInfoDiscoverData> BaseList;
    std::vector<LevelInfoDiscoverData> LibraryList;
};

// Has no layout. The outer index picks an inner list, and the inner lists may differ in length.
struct LevelInfoDailyAllShowData {
    std::int32_t Year = 0;
    std::int32_t Month = 0;
    std::vector<std::vector<LevelInfoDailyData>> LevelList;
};

// Both lists hold their levels by value, so a level put in both exists twice and a change to one
// copy does not show in the other.
struct LevelInfoDiscoverTabDataWithNew {
    std::vector<LevelInfoDiscoverData> NewLevelList;
    std::vector<LevelInfoDiscoverData> LevelList;
    std::int32_t TagType = 0;
    std::int32_t LocalizationKey = 0;
};

struct MonthItem {
    std::int32_t Year = 0;
    std::int32_t Month = 0;
};

}  // namespace tessavel

