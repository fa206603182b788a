#pragma once
// The dig event's records. WaBaoSaveData is saved whole as WaBaoSaveData.bin in the account folder;
// type and member names and the members' order are the file's layout, and the value records inside
// it are written under their own member names. WaBaoItemData and WaBaoLevelData are rows of the
// theme's tables (JSON under the same member names).
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/nrbf/Nrbf.h"

namespace tessavel {

// The themes (the schedule's WabaoThemeId): Halloween 10000, Winter 10001, Spring 10002, Summer 10003.
inline constexpr int kWaBaoHalloweenTheme = 10000;
inline constexpr int kWaBaoSummerTheme = 10003;
enum class WaBaoGuideStep { Help = 0, Grid = 1, Book = 2, Max = 3 };

// One grid cell: the sticker under it ("0": none, or collected) and the covers still on it.
struct WaBaoCellData {
    // Null in a file only if written so; read as no sticker.
    std::optional<std::string> ID;
    std::int32_t CoverCount = 0;

    std::string Id() const { return ID.value_or("0"); }

    bool operator==(const WaBaoCellData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = WaBaoCellData;
        return nrbf::Struct<T>("WaBaoCellData", nrbf::Member("ID", &T::ID),
                               nrbf::Member("CoverCount", &T::CoverCount));
    }
};

// A level-end award: an ItemType value and its count.
struct WaBaoAwardData {
    std::int32_t ID = 0;
    std::int32_t Value = 0;

    bool operator==(const WaBaoAwardData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = WaBaoAwardData;
        return nrbf::Struct<T>("WaBaoAwardData", nrbf::Member("ID", &T::ID), nrbf::Member("Value", &T::Value));
    }
};

// Where a sticker sits on its book page.
struct WaBaoTieZhiData {
    float X = 0;
    float Y = 0;
    float rotation = 0;
    float scale = 0;

    bool operator==(const WaBaoTieZhiData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = WaBaoTieZhiData;
        return nrbf::Struct<T>("WaBaoTieZhiData", nrbf::Member("X", &T::X), nrbf::Member("Y", &T::Y),
                               nrbf::Member("rotation", &T::rotation), nrbf::Member("scale", &T::scale));
    }
};

// One sticker of the theme. IconRot counts quarter turns.
struct WaBaoItemData {
    std::string ID;
    std::int32_t CellCount = 0;
    float IconScale = 0;
    std::int32_t IconRot = 0;
    std::int32_t ParticleScale = 0;
    std::int32_t Key = 0;

    bool operator==(const WaBaoItemData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = WaBaoItemData;
        return nrbf::Struct<T>("WaBaoItemData", nrbf::Member("ID", &T::ID), nrbf::Member("CellCount", &T::CellCount),
                               nrbf::Member("IconScale", &T::IconScale), nrbf::Member("IconRot", &T::IconRot),
                               nrbf::Member("ParticleScale", &T::ParticleScale), nrbf::Member("Key", &T::Key));
    }
};

// One played level: whether its layout came from the library, its index there (or in the level
// list), and the stickers collected in it in order (an id may repeat).
struct WaBaoHistoryLevelData {
    bool UseLibrary = false;
    std::int32_t Level = 0;
    std::vector<std::string> CollectTieZhi;

    bool operator==(const WaBaoHistoryLevelData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = WaBaoHistoryLevelData;
        return nrbf::Struct<T>("WaBaoHistoryLevelData", nrbf::Member("UseLibrary", &T::UseLibrary),
                               nrbf::Member("Level", &T::Level), nrbf::Member("CollectTieZhi", &T::CollectTieZhi));
    }
};

// One row of the level list or of the library: RowCount × ColumnCount cells, row by row.
struct WaBaoLevelData {
    std::int32_t Level = 0;
    std::int32_t RowCount = 0;
    std::int32_t ColumnCount = 0;
    std::vector<WaBaoCellData> CellList;
    std::vector<WaBaoAwardData> AwardList;
    std::map<std::string, WaBaoTieZhiData> TieZhiDic;

    bool operator==(const WaBaoLevelData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = WaBaoLevelData;
        return nrbf::Class<T>("WaBaoLevelData", nrbf::Member("Level", &T::Level),
                              nrbf::Member("RowCount", &T::RowCount), nrbf::Member("ColumnCount", &T::ColumnCount),
                              nrbf::Member("CellList", &T::CellList), nrbf::Member("AwardList", &T::AwardList),
                              nrbf::Member("TieZhiDic", &T::TieZhiDic));
    }
};

struct WaBaoSaveData {
    bool HaveShowNoticePop = false;
    bool HaveShowOpenPop = false;
    std::int32_t MagicWandCount = 0;
    // The wands already shown on the home button; trails MagicWandCount until they have flown there.
    std::int32_t MagicWandShowCount = 0;
    // Day start (ms) on which the gift offer last showed by itself.
    std::int64_t AutoShowWaBaoGiftTime = 0;
    bool HaveShowEnd = false;
    std::int32_t LevelIndex = 0;
    std::int32_t CellDataIndex = 0;
    // The current level's cells with their covers left; empty between levels.
    std::vector<WaBaoCellData> Cells;
    // Library rows used since the library last started over.
    std::vector<std::int32_t> UseLibraryIndexs;
    std::vector<WaBaoHistoryLevelData> HistoryLevelData;
    std::int32_t FireworkBouquetProgressCount = 0;
    std::int32_t FireworkBouquetLeftCount = 0;
    std::int64_t LastWatchRvGetMagicDayStartTime = 0;
    std::int64_t LastWatchRvGetMagicLastTime = 0;
    std::int32_t WatchRvGetMagicCount = 0;
    bool CanWatchAdGetMagicWand = false;
    // Every sticker collected in this loop, each once.
    std::vector<std::string> CollectTieZhis;
    std::int32_t CurrStageTieZhiCount = 0;
    bool EndCanShowIcon = false;
    std::int32_t GuideStep = 0;
    std::int32_t UseMagnetWandCount = 0;
    std::int32_t CurrStageUseMagnetWandCount = 0;
    bool BaseResDownloadOver = false;
    // Themes whose sticker art is on the device and current.
    std::vector<std::int32_t> ThemeDownloadResList;
    bool JumpOverGuide = false;
    std::int64_t LastAutoShowBuyMagicWandTime = 0;
    // The store orders whose wands this record holds, the latest kMaxPaidOrders, oldest first;
    // written with the wands they paid for. Absent in a file saved before it was kept.
    std::optional<std::vector<std::string>> PaidOrderIds;
    static constexpr std::size_t kMaxPaidOrders = 200;

    bool operator==(const WaBaoSaveData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = WaBaoSaveData;
        return nrbf::Class<T>(
            "WaBaoSaveData", nrbf::Member("HaveShowNoticePop", &T::HaveShowNoticePop),
            nrbf::Member("HaveShowOpenPop", &T::HaveShowOpenPop), nrbf::Member("MagicWandCount", &T::MagicWandCount),
            nrbf::Member("MagicWandShowCount", &T::MagicWandShowCount),
            nrbf::Member("AutoShowWaBaoGiftTime", &T::AutoShowWaBaoGiftTime),
            nrbf::Member("HaveShowEnd", &T::HaveShowEnd), nrbf::Member("LevelIndex", &T::LevelIndex),
            nrbf::Member("CellDataIndex", &T::CellDataIndex), nrbf::Member("Cells", &T::Cells),
            nrbf::Member("UseLibraryIndexs", &T::UseLibraryIndexs),
            nrbf::Member("HistoryLevelData", &T::HistoryLevelData),
            nrbf::Member("FireworkBouquetProgressCount", &T::FireworkBouquetProgressCount),
            nrbf::Member("FireworkBouquetLeftCount", &T::FireworkBouquetLeftCount),
            nrbf::Member("LastWatchRvGetMagicDayStartTime", &T::LastWatchRvGetMagicDayStartTime),
            nrbf::Member("LastWatchRvGetMagicLastTime", &T::LastWatchRvGetMagicLastTime),
            nrbf::Member("WatchRvGetMagicCount", &T::WatchRvGetMagicCount),
            nrbf::Member("CanWatchAdGetMagicWand", &T::CanWatchAdGetMagicWand),
            nrbf::Member("CollectTieZhis", &T::CollectTieZhis),
            nrbf::Member("CurrStageTieZhiCount", &T::CurrStageTieZhiCount),
            nrbf::Member("EndCanShowIcon", &T::EndCanShowIcon), nrbf::Member("GuideStep", &T::GuideStep),
            nrbf::Member("UseMagnetWandCount", &T::UseMagnetWandCount),
            nrbf::Member("CurrStageUseMagnetWandCount", &T::CurrStageUseMagnetWandCount),
            nrbf::Member("BaseResDownloadOver", &T::BaseResDownloadOver),
            nrbf::Member("ThemeDownloadResList", &T::ThemeDownloadResList),
            nrbf::Member("JumpOverGuide", &T::JumpOverGuide),
            nrbf::Member("LastAutoShowBuyMagicWandTime", &T::LastAutoShowBuyMagicWandTime),
            nrbf::Member("PaidOrderIds", &T::PaidOrderIds));
    }
};

}  // namespace tessavel
