/*
 * Holds the player's flags, counters, times and id lists as plain public fields, and describes
 * them to the record codec through NrbfLayout. After a load, CheckData turns missing lists into
 * empty ones. Screens then read the fields directly and change some of them through setters, which
 * also request the save. A direct assignment to a field does neither that nor the cloud marking,
 * so code that writes one must see to both itself.
 */
#pragma once
// The player's one-time flags and counters, saved as FragmentData.bin in the account folder.
// Members keep their stored names and order; every one starts at 0, false or none, and the lists
// are made by CheckData.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/nrbf/Nrbf.h"

namespace tessavel {

// Per-month progress-bar record of the daily calendar.
struct DailyMonthGetAwwardData {
    // Year and Month together say which month the record belongs to, so a lookup has to compare
    // both.
    std::int32_t Year = 0;
    std::int32_t Month = 0;
    std::int32_t PreCompleteLevelCount = 0;

    // Compares all three members, so two records of the same month with different counts are not
    // equal; it does not serve as a test for the same month.
    bool operator==(const DailyMonthGetAwwardData&) const = default;
    static constexpr auto NrbfLayout() {
        using D = DailyMonthGetAwwardData;
        // The class name is stored with this spelling, while the list that holds these records is
        // stored as "DailyMonthGetAwardList". Both strings belong to the saved format and must
        // stay as they are.
        return nrbf::Class<D>("DailyMonthGetAwwardData", nrbf::Member("Year", &D::Year),
                              nrbf::Member("Month", &D::Month),
                              nrbf::Member("PreCompleteLevelCount", &D::PreCompleteLevelCount));
    }
};

class FragmentData {
public:
    bool HaveShowMyPuzzleIconUnlockAnim = false;
    bool HaveEnterMyPuzzle = false;
    bool HaveShowCollectionsIconUnlockAnim = false;
    bool HaveEnterCollections = false;
    // Has no setter, unlike WaitCheckCompleteDailyAllGuide, so a change to it has to be followed
    // by a save request from the code that makes it.
    bool WaitCheckCompleteCollectionsAllGuide = false;
    bool HaveShowDailyIconUnlockAnim = false;
    bool HaveEnterDaily = false;
    bool WaitCheckCompleteDailyAllGuide = false;
    // Not touched by AddCollectionType or RefreshCollectionType; unlocking a type does not raise
    // it.
    bool HaveGetNewCollection = false;
    bool PhotosHaveUnlock = false;
    bool HaveShowPropHintUnlockAnim = false;
    bool HaveShowPropPreviewUnlockAnim = false;
    bool HaveLoadBanner = false;
    bool HaveLoadInt = false;
    bool HaveLoadRv = false;
    // Unlocked collection types, without repeats as long as they are added through the two methods
    // below. AddCollectionType puts a type at the front and RefreshCollectionType at the back, so
    // the order is newest first only for types that came through the former. Starting from [5],
    // adding 8 and then refreshing 2 gives [8, 5, 2].
    std::optional<std::vector<std::int32_t>> UnlockCollectionIdList;
    // CheckData makes this list empty, with no record for the current month, so a reader must cope
    // with a month that has none.
    std::optional<std::vector<DailyMonthGetAwwardData>> DailyMonthGetAwardList;
    std::optional<std::vector<std::int32_t>> DailyLevelVideoUnlockList;
    // A new record starts at 0, which cannot be told apart from a stored index of 0.
    std::int32_t LastShowLevelIndex = 0;
    // The setter overwrites this without comparing, so an earlier end time replaces a later one.
    // Code that extends a running period has to work out the new end from the old value first.
    std::int64_t LimitRemoveAdEndTime = 0;
    std::int64_t LastAutoShowLimitRemoveAdTime = 0;
    std::int64_t LastAutoShowOldPlayerRemoveAdTime = 0;
    std::int32_t AutoShowOldPlayerRemoveAdCount = 0;
    bool AutoShowOldPlayerRemoveAdDisable = false;
    // The spelling is part of the stored name. A changed string in the layout would no longer
    // match the name in existing saves.
    std::int32_t AudoShowOldPlayerRemoveAdPlayLevelCount = 0;
    // None until CheckData has run, like the other lists; reading through the optional before that
    // is undefined behaviour.
    std::optional<std::vector<std::int32_t>> DonotPlayIntAdDailyIdList;
    std::int64_t LastShowVersionUpdateTime = 0;
    std::int64_t DailyNextCollectionTime = 0;
    std::int64_t DailyDayStartTime = 0;
    std::int32_t DailyRewardGetCount = 0;
    std::int32_t DailyRvItemCount = 0;
    std::int64_t DailyNextRvRefreshTime = 0;
    // This field and DailyRvGetCount are kept apart from DailyDayStartTime and
    // DailyRewardGetCount, so resetting one pair leaves the other as it was.
    std::int64_t DailyRvDayStartTime = 0;
    std::int32_t DailyRvGetCount = 0;
    std::int64_t DailyBonusLastAutoShowTime = 0;
    bool HaveShowDailyBonusIconUnlockAnim = false;
    bool HaveShowRankIconUnlockAnim = false;
    bool HaveShowRankEntranceGuide = false;
    bool HaveActiveRank = false;
    std::int32_t NewHeadId = 0;
    std::int32_t NewHeadFrameId = 0;
    bool HaveShowAreaGuide = false;
    std::int32_t BuyPhotoCount = 0;
    bool HaveShowDailyTaskIconUnlockAnim = false;
    bool HaveEnterDailyTask = false;
    bool NeedShowNewHeadGuide = false;
    bool HaveShowWaBaoIconUnlockAnim = false;
    bool HaveShowWaBaoIconGuide = false;
    bool HaveShowWaBaoGiftIconUnlockAnim = false;
    bool HaveEnterWaBao = false;
    bool HaveGetNewGallery = false;
    bool NeedShowNewGalleryGuide = false;
    std::int32_t NewGalleryId = 0;
    bool NewGelleryGuideBefore = false;
    // Separate from NewHeadId and NewHeadFrameId above: writing one pair does not change the
    // other.
    std::int32_t WaBaoGetNewHeadId = 0;
    std::int32_t WaBaoGetNewHeadFrameId = 0;
    bool HaveShowNewMergeIconUnlockAnim = false;
    bool HaveShowNewMergeIconGuide = false;
    bool HaveShowNewMergeGiftIconUnlockAnim = false;
    bool HaveShowNewMergeProgressGiftIconUnlockAnim = false;
    bool HaveEnterNewMerge = false;
    bool HaveShowBlack5IconUnlockAnim = false;
    bool CanShowBlack5Anim = false;
    std::int64_t LastShowShopBlack5AnimTime = 0;
    std::int32_t LastPlayIntAdLevelIndex = 0;
    // The unlocking methods do not update this, so it need not equal the first entry of
    // UnlockCollectionIdList.
    std::int32_t LastNewCollectionType = 0;
    bool HaveShowChristmasIconUnlockAnim = false;
    bool HaveShowChristmasIconGuide = false;
    bool HaveShowChristmasGiftIconUnlockAnim = false;
    bool HaveEnterChristmas = false;
    bool WaitShowEvaluation = false;
    bool WaitShowLimitRemoveAd = false;
    bool HaveShowLevelPromotionIconUnlockAnim = false;
    // Written directly, while the icon flag above it has a setter; setting that one does not save
    // a change made here until the fragment save it requests is carried out.
    bool HaveShowLevelPromotionGuide = false;
    // Independent of HaveGuideSyncData: neither setter looks at or resets the other flag, so all
    // four combinations can be stored.
    bool CanGuideSyncData = false;
    bool HaveGuideSyncData = false;
    // Belongs with the month field below, and both should be written together. Changing only one
    // on the step from December 2024 to January 2025 would name December 2025 or January 2024.
    std::int32_t NewDailyNewMonthYear = 0;
    std::int32_t NewDailyNewMonthMonth = 0;
    // Written through SetHaveShowNewDailyIconUnlockAnim, whose name orders the words differently.
    // HaveShowDailyIconUnlockAnim is another flag with its own setter.
    bool NewDailyHaveShowDailyIconUnlockAnim = false;
    bool NewWaitCheckCompleteDailyAllGuide = false;
    // Last here and last in the layout. A new field goes after it in both places, so that the
    // order of the existing members is kept.
    bool ShowNewDailyInGuide = false;

    // Setters of the flags that screens change through the record: store, mark the cloud copy
    // dirty when asked, schedule the flags save.
    void SetHaveShowMyPuzzleIconUnlockAnim(bool enable, bool canSyncData);
    // These setters do not filter out unchanged values: setting true over true still requests a
    // save and, with canSyncData, marks the cloud copy dirty again.
    void SetHaveEnterMyPuzzle(bool enable, bool canSyncData);
    void SetHaveShowCollectionsIconUnlockAnim(bool enable, bool canSyncData);
    void SetHaveEnterCollections(bool enable, bool canSyncData);
    void SetHaveShowDailyIconUnlockAnim(bool enable, bool canSyncData);
    void SetHaveShowNewDailyIconUnlockAnim(bool enable, bool canSyncData);
    void SetHaveEnterDaily(bool enable, bool canSyncData);
    // False is accepted as well as true, so the flag can be raised and later lowered through the
    // same call.
    void SetWaitCheckCompleteDailyAllGuide(bool enable, bool canSyncData);
    void SetNewWaitCheckCompleteDailyAllGuide(bool enable, bool canSyncData);
    void SetPhotosHaveUnlock(bool enable, bool canSyncData);
    void SetHaveShowPropHintUnlockAnim(bool enable, bool canSyncData);
    void SetHaveShowPropPreviewUnlockAnim(bool enable, bool canSyncData);
    // Takes the end time itself, not a duration, and stores it as given, without a range check.
    void SetLimitRemoveAdEndTime(std::int64_t endTime, bool canSyncData);
    void SetHaveShowLevelPromotionIconUnlockAnim(bool enable, bool canSyncData);
    void SetHaveShowNewMergeIconGuide(bool enable, bool canSyncData);

    // Makes the missing lists; run after every load.
    void CheckData();
    // Newest first; nothing when already unlocked.
    void AddCollectionType(int collectionType);
    // For restored cloud data: unlocks the type with the levels of its group, without marking the
    // cloud copy dirty. The save is scheduled even when no group has the type.
    void RefreshCollectionType(int collectionType);
    // Answers false while the list is missing, so it may be called before CheckData. The search is
    // linear.
    bool CheckCollectionTypeUnlock(int collectionType) const;
    // Only a change saves (and, for the first, posts "UpdateSettingsRedPoint").
    void SetCanGuideSyncData(bool enable);
    // Posts no event, unlike SetCanGuideSyncData. Neither of the two takes canSyncData, and
    // neither marks the cloud copy dirty.
    void SetHaveGuideSyncData(bool enable);

    // Pairs each stored name with its field. The compiler does not notice a field that is declared
    // above but not listed here: the code builds, yet the codec is not told of that field and its
    // value is not saved.
    static constexpr auto NrbfLayout() {
        using F = FragmentData;
        return nrbf::Class<F>(
            "FragmentData",
            nrbf::Member("HaveShowMyPuzzleIconUnlockAnim", &F::HaveShowMyPuzzleIconUnlockAnim),
            nrbf::Member("HaveEnterMyPuzzle", &F::HaveEnterMyPuzzle),
            nrbf::Member("HaveShowCollectionsIconUnlockAnim", &F::HaveShowCollectionsIconUnlockAnim),
            nrbf::Member("HaveEnterCollections", &F::HaveEnterCollections),
            nrbf::Member("WaitCheckCompleteCollectionsAllGuide", &F::WaitCheckCompleteCollectionsAllGuide),
            nrbf::Member("HaveShowDailyIconUnlockAnim", &F::HaveShowDailyIconUnlockAnim),
            nrbf::Member("HaveEnterDaily", &F::HaveEnterDaily),
            nrbf::Member("WaitCheckCompleteDailyAllGuide", &F::WaitCheckCompleteDailyAllGuide),
            nrbf::Member("HaveGetNewCollection", &F::HaveGetNewCollection),
            nrbf::Member("PhotosHaveUnlock", &F::PhotosHaveUnlock),
            nrbf::Member("HaveShowPropHintUnlockAnim", &F::HaveShowPropHintUnlockAnim),
            nrbf::Member("HaveShowPropPreviewUnlockAnim", &F::HaveShowPropPreviewUnlockAnim),
            nrbf::Member("HaveLoadBanner", &F::HaveLoadBanner),
            nrbf::Member("HaveLoadInt", &F::HaveLoadInt),
            nrbf::Member("HaveLoadRv", &F::HaveLoadRv),
            nrbf::Member("UnlockCollectionIdList", &F::UnlockCollectionIdList),
            nrbf::Member("DailyMonthGetAwardList", &F::DailyMonthGetAwardList),
            nrbf::Member("DailyLevelVideoUnlockList", &F::DailyLevelVideoUnlockList),
            nrbf::Member("LastShowLevelIndex", &F::LastShowLevelIndex),
            nrbf::Member("LimitRemoveAdEndTime", &F::LimitRemoveAdEndTime),
            nrbf::Member("LastAutoShowLimitRemoveAdTime", &F::LastAutoShowLimitRemoveAdTime),
            nrbf::Member("LastAutoShowOldPlayerRemoveAdTime", &F::LastAutoShowOldPlayerRemoveAdTime),
            nrbf::Member("AutoShowOldPlayerRemoveAdCount", &F::AutoShowOldPlayerRemoveAdCount),
            nrbf::Member("AutoShowOldPlayerRemoveAdDisable", &F::AutoShowOldPlayerRemoveAdDisable),
            nrbf::Member("AudoShowOldPlayerRemoveAdPlayLevelCount", &F::AudoShowOldPlayerRemoveAdPlayLevelCount),
            nrbf::Member("DonotPlayIntAdDailyIdList", &F::DonotPlayIntAdDailyIdList),
            nrbf::Member("LastShowVersionUpdateTime", &F::LastShowVersionUpdateTime),
            nrbf::Member("DailyNextCollectionTime", &F::DailyNextCollectionTime),
            nrbf::Member("DailyDayStartTime", &F::DailyDayStartTime),
            nrbf::Member("DailyRewardGetCount", &F::DailyRewardGetCount),
            nrbf::Member("DailyRvItemCount", &F::DailyRvItemCount),
            nrbf::Member("DailyNextRvRefreshTime", &F::DailyNextRvRefreshTime),
            nrbf::Member("DailyRvDayStartTime", &F::DailyRvDayStartTime),
            nrbf::Member("DailyRvGetCount", &F::DailyRvGetCount),
            nrbf::Member("DailyBonusLastAutoShowTime", &F::DailyBonusLastAutoShowTime),
            nrbf::Member("HaveShowDailyBonusIconUnlockAnim", &F::HaveShowDailyBonusIconUnlockAnim),
            nrbf::Member("HaveShowRankIconUnlockAnim", &F::HaveShowRankIconUnlockAnim),
            nrbf::Member("HaveShowRankEntranceGuide", &F::HaveShowRankEntranceGuide),
            nrbf::Member("HaveActiveRank", &F::HaveActiveRank),
            nrbf::Member("NewHeadId", &F::NewHeadId),
            nrbf::Member("NewHeadFrameId", &F::NewHeadFrameId),
            nrbf::Member("HaveShowAreaGuide", &F::HaveShowAreaGuide),
            nrbf::Member("BuyPhotoCount", &F::BuyPhotoCount),
            nrbf::Member("HaveShowDailyTaskIconUnlockAnim", &F::HaveShowDailyTaskIconUnlockAnim),
            nrbf::Member("HaveEnterDailyTask", &F::HaveEnterDailyTask),
            nrbf::Member("NeedShowNewHeadGuide", &F::NeedShowNewHeadGuide),
            nrbf::Member("HaveShowWaBaoIconUnlockAnim", &F::HaveShowWaBaoIconUnlockAnim),
            nrbf::Member("HaveShowWaBaoIconGuide", &F::HaveShowWaBaoIconGuide),
            nrbf::Member("HaveShowWaBaoGiftIconUnlockAnim", &F::HaveShowWaBaoGiftIconUnlockAnim),
            nrbf::Member("HaveEnterWaBao", &F::HaveEnterWaBao),
            nrbf::Member("HaveGetNewGallery", &F::HaveGetNewGallery),
            nrbf::Member("NeedShowNewGalleryGuide", &F::NeedShowNewGalleryGuide),
            nrbf::Member("NewGalleryId", &F::NewGalleryId),
            nrbf::Member("NewGelleryGuideBefore", &F::NewGelleryGuideBefore),
            nrbf::Member("WaBaoGetNewHeadId", &F::WaBaoGetNewHeadId),
            nrbf::Member("WaBaoGetNewHeadFrameId", &F::WaBaoGetNewHeadFrameId),
            nrbf::Member("HaveShowNewMergeIconUnlockAnim", &F::HaveShowNewMergeIconUnlockAnim),
            nrbf::Member("HaveShowNewMergeIconGuide", &F::HaveShowNewMergeIconGuide),
            nrbf::Member("HaveShowNewMergeGiftIconUnlockAnim", &F::HaveShowNewMergeGiftIconUnlockAnim),
            nrbf::Member("HaveShowNewMergeProgressGiftIconUnlockAnim", &F::HaveShowNewMergeProgressGiftIconUnlockAnim),
            nrbf::Member("HaveEnterNewMerge", &F::HaveEnterNewMerge),
            nrbf::Member("HaveShowBlack5IconUnlockAnim", &F::HaveShowBlack5IconUnlockAnim),
            nrbf::Member("CanShowBlack5Anim", &F::CanShowBlack5Anim),
            nrbf::Member("LastShowShopBlack5AnimTime", &F::LastShowShopBlack5AnimTime),
            nrbf::Member("LastPlayIntAdLevelIndex", &F::LastPlayIntAdLevelIndex),
            nrbf::Member("LastNewCollectionType", &F::LastNewCollectionType),
            nrbf::Member("HaveShowChristmasIconUnlockAnim", &F::HaveShowChristmasIconUnlockAnim),
            nrbf::Member("HaveShowChristmasIconGuide", &F::HaveShowChristmasIconGuide),
            nrbf::Member("HaveShowChristmasGiftIconUnlockAnim", &F::HaveShowChristmasGiftIconUnlockAnim),
            nrbf::Member("HaveEnterChristmas", &F::HaveEnterChristmas),
            nrbf::Member("WaitShowEvaluation", &F::WaitShowEvaluation),
            nrbf::Member("WaitShowLimitRemoveAd", &F::WaitShowLimitRemoveAd),
            nrbf::Member("HaveShowLevelPromotionIconUnlockAnim", &F::HaveShowLevelPromotionIconUnlockAnim),
            nrbf::Member("HaveShowLevelPromotionGuide", &F::HaveShowLevelPromotionGuide),
            nrbf::Member("CanGuideSyncData", &F::CanGuideSyncData),
            nrbf::Member("HaveGuideSyncData", &F::HaveGuideSyncData),
            nrbf::Member("NewDailyNewMonthYear", &F::NewDailyNewMonthYear),
            nrbf::Member("NewDailyNewMonthMonth", &F::NewDailyNewMonthMonth),
            nrbf::Member("NewDailyHaveShowDailyIconUnlockAnim", &F::NewDailyHaveShowDailyIconUnlockAnim),
            nrbf::Member("NewWaitCheckCompleteDailyAllGuide", &F::NewWaitCheckCompleteDailyAllGuide),
            nrbf::Member("ShowNewDailyInGuide", &F::ShowNewDailyInGuide));    }

private:
    // Defined in the .cpp file, so calls to it belong there; a call from another source file would
    // find no definition to instantiate from.
    template <class V>
    void Store(V& field, V value, bool canSyncData);
};

}  // namespace tessavel
