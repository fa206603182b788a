/*
 * Changes the player's flags and unlocked collection types, then requests a fragment save through
 * RecordServices. The flag setters and the end-time setter go through Store, where the caller
 * decides whether the cloud copy is marked dirty; the collection and sync-guide methods follow
 * their own rules. CheckData fills in lists that a loaded record lacks.
 */
#include "gamedata/records/FragmentData.h"

#include <algorithm>

#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel {

namespace {
void ScheduleSave() {
    RecordServices::Instance().saves().SaveFragmentData();
}
}  // namespace

// V is deduced from both arguments, so the value must have exactly the field's type: bool for the
// flags, std::int64_t for the end time. The field is written before the save is requested.
template <class V>
void FragmentData::Store(V& field, V value, bool canSyncData) {
    field = value;
    if (canSyncData) records::MarkCloudDirty();
    ScheduleSave();
}

#define TESSAVEL_FRAGMENT_FLAG_SETTER(Setter, Field) \
    void FragmentData::Setter(bool enable, bool canSyncData) { Store(Field, enable, canSyncData); }

// Setter and field are separate macro arguments because the names do not always match:
// SetHaveShowNewDailyIconUnlockAnim writes NewDailyHaveShowDailyIconUnlockAnim.
TESSAVEL_FRAGMENT_FLAG_SETTER(SetHaveShowMyPuzzleIconUnlockAnim, HaveShowMyPuzzleIconUnlockAnim)
TESSAVEL_FRAGMENT_FLAG_SETTER(SetHaveEnterMyPuzzle, HaveEnterMyPuzzle)
TESSAVEL_FRAGMENT_FLAG_SETTER(SetHaveShowCollectionsIconUnlockAnim, HaveShowCollectionsIconUnlockAnim)
TESSAVEL_FRAGMENT_FLAG_SETTER(SetHaveEnterCollections, HaveEnterCollections)
TESSAVEL_FRAGMENT_FLAG_SETTER(SetHaveShowDailyIconUnlockAnim, HaveShowDailyIconUnlockAnim)
TESSAVEL_FRAGMENT_FLAG_SETTER(SetHaveShowNewDailyIconUnlockAnim, NewDailyHaveShowDailyIconUnlockAnim)
TESSAVEL_FRAGMENT_FLAG_SETTER(SetHaveEnterDaily, HaveEnterDaily)
TESSAVEL_FRAGMENT_FLAG_SETTER(SetWaitCheckCompleteDailyAllGuide, WaitCheckCompleteDailyAllGuide)
TESSAVEL_FRAGMENT_FLAG_SETTER(SetNewWaitCheckCompleteDailyAllGuide, NewWaitCheckCompleteDailyAllGuide)
TESSAVEL_FRAGMENT_FLAG_SETTER(SetPhotosHaveUnlock, PhotosHaveUnlock)
TESSAVEL_FRAGMENT_FLAG_SETTER(SetHaveShowPropHintUnlockAnim, HaveShowPropHintUnlockAnim)
TESSAVEL_FRAGMENT_FLAG_SETTER(SetHaveShowPropPreviewUnlockAnim, HaveShowPropPreviewUnlockAnim)
TESSAVEL_FRAGMENT_FLAG_SETTER(SetHaveShowLevelPromotionIconUnlockAnim, HaveShowLevelPromotionIconUnlockAnim)
TESSAVEL_FRAGMENT_FLAG_SETTER(SetHaveShowNewMergeIconGuide, HaveShowNewMergeIconGuide)

#undef TESSAVEL_FRAGMENT_FLAG_SETTER

void FragmentData::SetLimitRemoveAdEndTime(std::int64_t endTime, bool canSyncData) {
    Store(LimitRemoveAdEndTime, endTime, canSyncData);
}

void FragmentData::CheckData() {
    // A list that exists is kept, even an empty one, so a repeated call changes nothing.
    if (!UnlockCollectionIdList) UnlockCollectionIdList.emplace();
    if (!DailyMonthGetAwardList) DailyMonthGetAwardList.emplace();
    if (!DailyLevelVideoUnlockList) DailyLevelVideoUnlockList.emplace();
    if (!DonotPlayIntAdDailyIdList) DonotPlayIntAdDailyIdList.emplace();
}

bool FragmentData::CheckCollectionTypeUnlock(int collectionType) const {
    return UnlockCollectionIdList && std::find(UnlockCollectionIdList->begin(), UnlockCollectionIdList->end(),
                                               collectionType) != UnlockCollectionIdList->end();
}

void FragmentData::AddCollectionType(int collectionType) {
    if (CheckCollectionTypeUnlock(collectionType)) return;
    if (!UnlockCollectionIdList) UnlockCollectionIdList.emplace();
    // Inserted at the front: adding 7 to [3, 1] gives [7, 3, 1].
    UnlockCollectionIdList->insert(UnlockCollectionIdList->begin(), collectionType);
    records::MarkCloudDirty();
    ScheduleSave();
}

void FragmentData::RefreshCollectionType(int collectionType) {
    // A type already in the list skips the whole block, so its levels are not handed over again.
    if (!CheckCollectionTypeUnlock(collectionType)) {
        ICollectionLevels& collections = RecordServices::Instance().collectionLevels();
        if (std::optional<std::vector<int>> levels = collections.GetCollectionGroupLevels(collectionType)) {
            if (!UnlockCollectionIdList) UnlockCollectionIdList.emplace();
            // Appended, unlike in AddCollectionType, so types restored one after another keep
            // their order: 4 then 2 on an empty list gives [4, 2].
            UnlockCollectionIdList->push_back(collectionType);
            for (int levelId : *levels) collections.AddUnlockLevelToList(levelId);
        }
    }
    ScheduleSave();
}

void FragmentData::SetCanGuideSyncData(bool enable) {
    if (CanGuideSyncData == enable) return;
    CanGuideSyncData = enable;
    ScheduleSave();
    // Posted after the store, so a listener that reads the flag finds the new value.
    EventManager::Instance().PostNameEvent(EventName::UpdateSettingsRedPoint);
}

void FragmentData::SetHaveGuideSyncData(bool enable) {
    if (HaveGuideSyncData == enable) return;
    HaveGuideSyncData = enable;
    ScheduleSave();
}

}  // namespace tessavel
