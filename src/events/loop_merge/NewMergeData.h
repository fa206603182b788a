#pragma once
// The merge event's records. NewMergeSaveData is saved whole as NewMergeSaveData.bin in the
// player's folder; class, member and value-record names and the members' order are the file's
// layout. The table rows (NewMergeItemData, NewMergeBookTypeData, NewMergeProgressGiftData) are
// read from the theme's JSON tables under the same member names.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/nrbf/Nrbf.h"
#include "gamedata/records/ItemUtil.h"

namespace tessavel {

// One board cell (a value: read and written back whole).
struct NewMergeCellData {
    std::int32_t AreaId = 0;
    std::int32_t CoverCount = 0;
    std::int32_t ItemId = 0;
    bool Unlock = false;
    // Expiry of the item's bubble (ms), 0 when it carries none.
    std::int64_t Time = 0;
    std::int32_t GetAwardCount = 0;
    std::int32_t WaitJumpCount = 0;
    bool HaveContainInfo = false;

    bool operator==(const NewMergeCellData&) const = default;
    // What an index outside a cell list answers: no item on an open cell.
    static NewMergeCellData Fallback() {
        NewMergeCellData cell;
        cell.ItemId = -1;
        cell.Unlock = true;
        return cell;
    }
    static constexpr auto NrbfLayout() {
        using T = NewMergeCellData;
        return nrbf::Struct<T>("NewMergeCellData", nrbf::Member("AreaId", &T::AreaId),
                               nrbf::Member("CoverCount", &T::CoverCount), nrbf::Member("ItemId", &T::ItemId),
                               nrbf::Member("Unlock", &T::Unlock), nrbf::Member("Time", &T::Time),
                               nrbf::Member("GetAwardCount", &T::GetAwardCount),
                               nrbf::Member("WaitJumpCount", &T::WaitJumpCount),
                               nrbf::Member("HaveContainInfo", &T::HaveContainInfo));
    }
};

// The claim state of one progress-pass step.
struct NewMergeProgressGetAwardData {
    bool NormalGetAward = false;
    bool VipGetAward = false;
    bool ShowProgressOverAnim = false;

    bool operator==(const NewMergeProgressGetAwardData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = NewMergeProgressGetAwardData;
        return nrbf::Struct<T>("NewMergeProgressGetAwardData", nrbf::Member("NormalGetAward", &T::NormalGetAward),
                               nrbf::Member("VipGetAward", &T::VipGetAward),
                               nrbf::Member("ShowProgressOverAnim", &T::ShowProgressOverAnim));
    }
};

using NewMergeCellList = std::vector<NewMergeCellData>;
using NewMergeIdList = std::vector<std::int32_t>;
using NewMergeProgressMap = std::unordered_map<std::int32_t, NewMergeProgressGetAwardData>;

// The player's progress in the merge event. Collections are absent in a record read from a file
// that lacks them (older versions); the load creates them.
struct NewMergeSaveData {
    bool HaveShowNoticePop = false;
    std::int64_t LastShowOpenTime = 0;
    std::int32_t BoxCount = 0;
    std::int32_t BoxShowCount = 0;
    std::int32_t LevelIndex = 0;
    std::int64_t AutoShowNewMergeGiftTime = 0;
    std::int64_t LastShowProgressGiftTime = 0;
    bool HaveShowEnd = false;
    std::optional<NewMergeCellList> Cells;
    std::int32_t HaveUnlockAreaId = 0;
    std::int32_t ShowLineIndex = 0;
    std::optional<NewMergeCellList> SaveCellData;
    std::optional<NewMergeCellList> AutoJumpCellData;
    std::int32_t EarthCount = 0;
    std::optional<NewMergeIdList> UnlockIds;
    std::optional<NewMergeIdList> GetAwardIds;
    std::optional<NewMergeIdList> GetAwardTypes;
    std::optional<NewMergeIdList> UnlockAllIds;
    std::int32_t CowHaveItemCount = 0;
    std::int32_t GuideStep = 0;
    bool GuideSeedOver = false;
    bool InGuideSeed = false;
    bool GuideGrassOver = false;
    bool InGuideGrass = false;
    bool InGuideCow = false;
    bool GuideBoxOver = false;
    bool InGuideBox = false;
    bool GuideLittleGoldOver = false;
    bool GuideBigGoldOver = false;
    bool InGuideBigGold = false;
    bool GuideQipaoOver = false;
    bool InGuideQipao = false;
    bool TuJiangClickGuide = false;
    bool EggMergeGuide = false;
    std::int64_t LastWatchRvGetBoxDayStartTime = 0;
    std::int64_t LastWatchRvGetBoxLastTime = 0;
    std::int32_t WatchRvGetBoxCount = 0;
    bool CanWatchAdGetBox = false;
    bool EndCanShowIcon = false;
    std::optional<NewMergeIdList> QipaoIds;
    std::int32_t CurrStageUseMagnetWandCount = 0;
    std::int32_t LockAreaCount = 0;
    std::int32_t GuideCowLeftCount = 0;
    std::int64_t LastAutoShowBuyBoxTime = 0;
    bool BaseResDownloadOver = false;
    std::optional<NewMergeIdList> ThemeDownloadResList;
    bool JumpOverGuide = false;
    bool HaveBuyProgressVip = false;
    std::optional<NewMergeProgressMap> ProgressGiftGetAwardData;
    std::int32_t ProgressAwardCount = 0;
    bool HaveShowSaveOverBuyBox = false;
    std::optional<NewMergeIdList> BigGuideOverList;
    std::optional<NewMergeIdList> BigInGuideList;
    // The store orders whose boxes are in BoxCount, and the order that paid the progress pass: a
    // purchase delivered again adds nothing. Kept from one event to the next.
    std::optional<std::vector<std::string>> PaidOrderIds;
    std::optional<std::string> ProgressPassOrderId;

    bool operator==(const NewMergeSaveData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = NewMergeSaveData;
        return nrbf::Class<T>(
            "NewMergeSaveData", nrbf::Member("HaveShowNoticePop", &T::HaveShowNoticePop),
            nrbf::Member("LastShowOpenTime", &T::LastShowOpenTime), nrbf::Member("BoxCount", &T::BoxCount),
            nrbf::Member("BoxShowCount", &T::BoxShowCount), nrbf::Member("LevelIndex", &T::LevelIndex),
            nrbf::Member("AutoShowNewMergeGiftTime", &T::AutoShowNewMergeGiftTime),
            nrbf::Member("LastShowProgressGiftTime", &T::LastShowProgressGiftTime),
            nrbf::Member("HaveShowEnd", &T::HaveShowEnd), nrbf::Member("Cells", &T::Cells),
            nrbf::Member("HaveUnlockAreaId", &T::HaveUnlockAreaId),
            nrbf::Member("ShowLineIndex", &T::ShowLineIndex), nrbf::Member("SaveCellData", &T::SaveCellData),
            nrbf::Member("AutoJumpCellData", &T::AutoJumpCellData), nrbf::Member("EarthCount", &T::EarthCount),
            nrbf::Member("UnlockIds", &T::UnlockIds), nrbf::Member("GetAwardIds", &T::GetAwardIds),
            nrbf::Member("GetAwardTypes", &T::GetAwardTypes), nrbf::Member("UnlockAllIds", &T::UnlockAllIds),
            nrbf::Member("CowHaveItemCount", &T::CowHaveItemCount), nrbf::Member("GuideStep", &T::GuideStep),
            nrbf::Member("GuideSeedOver", &T::GuideSeedOver), nrbf::Member("InGuideSeed", &T::InGuideSeed),
            nrbf::Member("GuideGrassOver", &T::GuideGrassOver), nrbf::Member("InGuideGrass", &T::InGuideGrass),
            nrbf::Member("InGuideCow", &T::InGuideCow), nrbf::Member("GuideBoxOver", &T::GuideBoxOver),
            nrbf::Member("InGuideBox", &T::InGuideBox),
            nrbf::Member("GuideLittleGoldOver", &T::GuideLittleGoldOver),
            nrbf::Member("GuideBigGoldOver", &T::GuideBigGoldOver),
            nrbf::Member("InGuideBigGold", &T::InGuideBigGold), nrbf::Member("GuideQipaoOver", &T::GuideQipaoOver),
            nrbf::Member("InGuideQipao", &T::InGuideQipao),
            nrbf::Member("TuJiangClickGuide", &T::TuJiangClickGuide),
            nrbf::Member("EggMergeGuide", &T::EggMergeGuide),
            nrbf::Member("LastWatchRvGetBoxDayStartTime", &T::LastWatchRvGetBoxDayStartTime),
            nrbf::Member("LastWatchRvGetBoxLastTime", &T::LastWatchRvGetBoxLastTime),
            nrbf::Member("WatchRvGetBoxCount", &T::WatchRvGetBoxCount),
            nrbf::Member("CanWatchAdGetBox", &T::CanWatchAdGetBox),
            nrbf::Member("EndCanShowIcon", &T::EndCanShowIcon), nrbf::Member("QipaoIds", &T::QipaoIds),
            nrbf::Member("CurrStageUseMagnetWandCount", &T::CurrStageUseMagnetWandCount),
            nrbf::Member("LockAreaCount", &T::LockAreaCount),
            nrbf::Member("GuideCowLeftCount", &T::GuideCowLeftCount),
            nrbf::Member("LastAutoShowBuyBoxTime", &T::LastAutoShowBuyBoxTime),
            nrbf::Member("BaseResDownloadOver", &T::BaseResDownloadOver),
            nrbf::Member("ThemeDownloadResList", &T::ThemeDownloadResList),
            nrbf::Member("JumpOverGuide", &T::JumpOverGuide),
            nrbf::Member("HaveBuyProgressVip", &T::HaveBuyProgressVip),
            nrbf::Member("ProgressGiftGetAwardData", &T::ProgressGiftGetAwardData),
            nrbf::Member("ProgressAwardCount", &T::ProgressAwardCount),
            nrbf::Member("HaveShowSaveOverBuyBox", &T::HaveShowSaveOverBuyBox),
            nrbf::Member("BigGuideOverList", &T::BigGuideOverList),
            nrbf::Member("BigInGuideList", &T::BigInGuideList), nrbf::Member("PaidOrderIds", &T::PaidOrderIds),
            nrbf::Member("ProgressPassOrderId", &T::ProgressPassOrderId));
    }
};

// ---- Theme tables -------------------------------------------------------------------------------

// One item of the theme's chain table.
struct NewMergeItemData {
    std::int32_t Id = 0;
    std::int32_t Type = 0;
    // The last item of its chain: it merges no further.
    bool Highest = false;
    // The item's picture name under the theme's picture folder.
    std::string Icon;
    std::optional<std::vector<ItemData>> Reward;
    // Percent chance that producing it also produces a bubble.
    std::int32_t QiPao = 0;
    std::int32_t Gold = 0;

    bool operator==(const NewMergeItemData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = NewMergeItemData;
        return nrbf::Class<T>("NewMergeItemData", nrbf::Member("Id", &T::Id), nrbf::Member("Type", &T::Type),
                              nrbf::Member("Highest", &T::Highest), nrbf::Member("Icon", &T::Icon),
                              nrbf::Member("Reward", &T::Reward), nrbf::Member("QiPao", &T::QiPao),
                              nrbf::Member("Gold", &T::Gold));
    }
};

// One page of the collection book.
struct NewMergeBookTypeData {
    std::int32_t Type = 0;
    std::int32_t Key = 0;
    std::int32_t Count = 0;

    bool operator==(const NewMergeBookTypeData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = NewMergeBookTypeData;
        return nrbf::Struct<T>("NewMergeBookTypeData", nrbf::Member("Type", &T::Type), nrbf::Member("Key", &T::Key),
                               nrbf::Member("Count", &T::Count));
    }
};

// One step of the progress pass: the item whose first appearance completes it, and what its free
// and paid tiers put into the stash.
struct NewMergeProgressGiftData {
    std::int32_t Target = 0;
    std::int32_t NormalAwardType = 0;
    std::int32_t NormalAwardCount = 0;
    std::int32_t VipAwardType = 0;
    std::int32_t VipAwardCount = 0;

    bool operator==(const NewMergeProgressGiftData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = NewMergeProgressGiftData;
        return nrbf::Struct<T>("NewMergeProgressGiftData", nrbf::Member("Target", &T::Target),
                               nrbf::Member("NormalAwardType", &T::NormalAwardType),
                               nrbf::Member("NormalAwardCount", &T::NormalAwardCount),
                               nrbf::Member("VipAwardType", &T::VipAwardType),
                               nrbf::Member("VipAwardCount", &T::VipAwardCount));
    }
};

// Item types of the farm theme (20000).
enum class NewMergeItemType : std::int32_t { Seed = 0, Normal = 1, Grass = 2, Food = 3, Gold = 4, Box = 5 };
// Item types of the door themes (20001, 20003, 20004).
enum class NewMergeOpenDoorItemType : std::int32_t { Door = 0, Normal = 1, Cosmetics = 2, Gift = 3, Gold = 4 };
// Item types of the egg themes (20002, 20005, 20006).
enum class NewMergeEasterItemType : std::int32_t { Egg = 0, Normal = 1, Carrot = 2, Container = 3, Gold = 4 };

}  // namespace tessavel
