/*
 * Copies the flags record into a map of cloud fields and back, driven by two tables that tie a
 * document key to the field read for an upload and the setter called on a restore. The upload's
 * map and list come from pools, so a map handed out has to come back through RecycleData. Both
 * directions look the record up anew and, when none is loaded, log a warning and leave the flags
 * out.
 */
#include "cloud/FragmentDataServiceModel.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/data/CollectionCaches.h"
#include "cloud/DocumentValues.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel {

namespace {

namespace values = document_values;
using Json = nlohmann::json;

// One table row. `field` is read directly for the upload; `set` takes the restored value and then
// the mark. Pointers to members let one loop serve a whole table.
struct FlagKey {
    const char* key;
    bool FragmentData::*field;
    void (FragmentData::*set)(bool, bool);
};

// The twelve flags in the order of the key list; the end time stands between the tenth and the
// eleventh.
constexpr FlagKey kFlagsBefore[] = {
    {FragmentDataServiceModel::kKeys[0], &FragmentData::HaveShowMyPuzzleIconUnlockAnim,
     &FragmentData::SetHaveShowMyPuzzleIconUnlockAnim},
    {FragmentDataServiceModel::kKeys[1], &FragmentData::HaveEnterMyPuzzle, &FragmentData::SetHaveEnterMyPuzzle},
    {FragmentDataServiceModel::kKeys[2], &FragmentData::HaveShowCollectionsIconUnlockAnim,
     &FragmentData::SetHaveShowCollectionsIconUnlockAnim},
    {FragmentDataServiceModel::kKeys[3], &FragmentData::HaveEnterCollections,
     &FragmentData::SetHaveEnterCollections},
    {FragmentDataServiceModel::kKeys[4], &FragmentData::HaveShowDailyIconUnlockAnim,
     &FragmentData::SetHaveShowDailyIconUnlockAnim},
    {FragmentDataServiceModel::kKeys[5], &FragmentData::HaveEnterDaily, &FragmentData::SetHaveEnterDaily},
    {FragmentDataServiceModel::kKeys[6], &FragmentData::WaitCheckCompleteDailyAllGuide,
     &FragmentData::SetWaitCheckCompleteDailyAllGuide},
    {FragmentDataServiceModel::kKeys[7], &FragmentData::PhotosHaveUnlock, &FragmentData::SetPhotosHaveUnlock},
    {FragmentDataServiceModel::kKeys[8], &FragmentData::HaveShowPropHintUnlockAnim,
     &FragmentData::SetHaveShowPropHintUnlockAnim},
    {FragmentDataServiceModel::kKeys[9], &FragmentData::HaveShowPropPreviewUnlockAnim,
     &FragmentData::SetHaveShowPropPreviewUnlockAnim},
};
// Continues at index 11, because kKeys[10] is the end time, a 64-bit number that fits no flag row.
// The indices are written by hand: a key inserted into kKeys shifts the later ones, and both
// tables have to follow.
constexpr FlagKey kFlagsAfter[] = {
    {FragmentDataServiceModel::kKeys[11], &FragmentData::HaveShowLevelPromotionIconUnlockAnim,
     &FragmentData::SetHaveShowLevelPromotionIconUnlockAnim},
    {FragmentDataServiceModel::kKeys[12], &FragmentData::HaveShowNewMergeIconGuide,
     &FragmentData::SetHaveShowNewMergeIconGuide},
};

}  // namespace

FragmentDataServiceModel::FragmentDataServiceModel(std::function<FragmentData*()> record)
    : record_(std::move(record)) {}

// Asked on each call and not kept, so a record loaded after this model was built is still found.
FragmentData* FragmentDataServiceModel::Record() const {
    return record_ ? record_() : GameDataManager::Instance().FragmentData.get();
}

ServiceModelMap FragmentDataServiceModel::GetNeedSaveToServiceDictAllModelVersion() {
    ServiceModelMap map = DictionaryCache::GetFreeDictionary<std::string, Json>(kMapCapacity);
    FragmentData* flags = Record();
    if (!flags) {
        LogUtility::LogWarning("标记存档尚未加载，云端数据不含标记数据");
        // Empty, not null: the assembled document gains no flag keys, and the map still goes back
        // through RecycleData.
        return map;
    }
    for (const FlagKey& flag : kFlagsBefore) (*map)[flag.key] = flags->*flag.field;
    (*map)[kLimitRemoveAdEndTime] = flags->LimitRemoveAdEndTime;
    for (const FlagKey& flag : kFlagsAfter) (*map)[flag.key] = flags->*flag.field;
    // A pooled copy of the record's list: the document's array takes its storage, and RecycleData
    // gives it back to the pool.
    ListCache::List<Json> ids = ListCache::GetFreeList<Json>(kIntListCapacity);
    // A record without a list still writes the key, with an empty array, so a restore of that
    // document clears the collections.
    if (flags->UnlockCollectionIdList)
        for (std::int32_t id : *flags->UnlockCollectionIdList) ids->push_back(id);
    (*map)[kUnlockCollectionIdList] = Json(std::move(*ids));
    return map;
}

void FragmentDataServiceModel::SaveServiceDataToLocalAllModelVersion(const std::unordered_map<std::string, Json>& map) {
    FragmentData* flags = Record();
    if (!flags) {
        LogUtility::LogWarning("标记存档尚未加载，忽略云端数据");
        return;
    }
    // An absent key or a value that is not a boolean leaves the local flag alone, so a document
    // with only some of the keys restores just those.
    auto applyFlag = [&](const FlagKey& flag) {
        auto it = map.find(flag.key);
        if (it == map.end()) return;
        if (std::optional<bool> value = values::Bool(flag.key, it->second)) (flags->*flag.set)(*value, false);
    };
    for (const FlagKey& flag : kFlagsBefore) applyFlag(flag);
    if (auto it = map.find(kLimitRemoveAdEndTime); it != map.end())
        if (std::optional<std::int64_t> end = values::Int64(kLimitRemoveAdEndTime, it->second))
            flags->SetLimitRemoveAdEndTime(*end, false);
    for (const FlagKey& flag : kFlagsAfter) applyFlag(flag);
    if (auto it = map.find(kUnlockCollectionIdList); it != map.end()) {
        if (std::optional<std::vector<std::int32_t>> ids = values::Int32List(kUnlockCollectionIdList, it->second)) {
            // Reached only when the whole array was readable, so a malformed one keeps the local
            // collections. For [5, 9] the list is emptied, then RefreshCollectionType runs for 5
            // and for 9. An empty array still leaves a list behind, with nothing in it.
            if (flags->UnlockCollectionIdList)
                flags->UnlockCollectionIdList->clear();
            else
                flags->UnlockCollectionIdList.emplace();
            for (std::int32_t id : *ids) flags->RefreshCollectionType(id);
        }
    }
    RecordServices::Instance().saves().SaveFragmentData();
}

void FragmentDataServiceModel::RecycleData(ServiceModelMap map) {
    if (!map) return;
    // Moves the array's storage out to the list pool, then erases the key so that no moved-from
    // value travels into the dictionary pool. A map built without a record has no such key and is
    // recycled directly.
    if (auto it = map->find(kUnlockCollectionIdList); it != map->end()) {
        if (it->second.is_array())
            ListCache::RecycleList(std::make_unique<std::vector<Json>>(std::move(it->second.get_ref<Json::array_t&>())));
        map->erase(it);
    }
    DictionaryCache::RecycleDictionary(std::move(map));
}

}  // namespace tessavel
