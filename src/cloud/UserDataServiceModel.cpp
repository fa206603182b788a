/*
 * Moves the player's record into a pooled key/value map for upload and applies a downloaded map to
 * it again. For an upload the caller gets the filled map, holds it while the write needs it, then
 * passes it to RecycleData, which returns the two arrays and the map to their pools. On restore
 * each key is looked up, converted and applied independently, so an absent or unconvertible value
 * leaves its field as it was and does not stop the rest. Both directions fetch the record afresh
 * and do nothing to it when none is loaded.
 */
#include "cloud/UserDataServiceModel.h"

#include <optional>
#include <utility>

#include "base/data/ItemType.h"
#include "cloud/DocumentValues.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/RecordServices.h"
#include "gamedata/records/UserData.h"
#include "persistence/FileConfig.h"

namespace tessavel {

namespace {

namespace values = document_values;
using Json = nlohmann::json;

// One table row drives both the upload and the restore of a count, so key and item type cannot
// drift apart between the two.
struct ItemKey {
    const char* key;
    ItemType type;
};

// The five counts in the order of the key list.
constexpr ItemKey kItems[] = {
    {UserDataServiceModel::kGold, ItemType::Gold},
    {UserDataServiceModel::kHintFree, ItemType::HintFree},
    {UserDataServiceModel::kHint, ItemType::Hint},
    {UserDataServiceModel::kMonoTypeFree, ItemType::MonoTypeFree},
    {UserDataServiceModel::kMonoType, ItemType::MonoType},
};

// A pooled list of element maps {"HeadFrameId", "EndTime"}, handed to the document as its array
// (the list's storage moves in, and RecycleData moves it back out to the pool).
Json HeadListValue(const std::optional<std::vector<HeadFrameSaveData>>& owned) {
    // An unset list and an empty one both become an empty array, so the difference between them
    // does not survive a round trip.
    ListCache::List<Json> list = ListCache::GetFreeList<Json>(UserDataServiceModel::kObjectListCapacity);
    if (owned)
        for (const HeadFrameSaveData& entry : *owned)
            list->push_back(Json{{UserDataServiceModel::kElementId, entry.HeadFrameId},
                                 {UserDataServiceModel::kElementEndTime, entry.EndTime}});
    return Json(std::move(*list));
}

// Every element read, or nothing (the list is then left as it is).
std::optional<std::vector<HeadFrameSaveData>> ReadHeadList(const std::string& key, const Json& value) {
    if (!value.is_array()) {
        values::Skipped(key);
        return std::nullopt;
    }
    std::vector<HeadFrameSaveData> entries;
    entries.reserve(value.size());
    for (const Json& element : value) {
        // Both keys must be confirmed first, because the const operator[] below has undefined
        // behaviour for a missing key.
        if (!element.is_object() || !element.contains(UserDataServiceModel::kElementId) ||
            !element.contains(UserDataServiceModel::kElementEndTime)) {
            values::Skipped(key);
            return std::nullopt;
        }
        std::optional<std::int32_t> id = values::Int32(key, element[UserDataServiceModel::kElementId]);
        std::optional<std::int64_t> end = values::Int64(key, element[UserDataServiceModel::kElementEndTime]);
        // One bad element rejects the whole list: with three elements and an unreadable second,
        // the first is discarded too and the player's current list stays.
        if (!id || !end) return std::nullopt;
        entries.push_back({*id, *end});
    }
    return entries;
}

// The record's list goes back to the record pool and a pooled one filled from the document takes
// its place.
void ReplaceList(std::optional<std::vector<HeadFrameSaveData>>& list, std::vector<HeadFrameSaveData> entries) {
    if (list) ListCache::RecycleList(std::make_unique<std::vector<HeadFrameSaveData>>(std::move(*list)));
    ListCache::List<HeadFrameSaveData> fresh =
        ListCache::GetFreeList<HeadFrameSaveData>(UserDataServiceModel::kObjectListCapacity);
    // Copying keeps the pooled vector's reserved storage; moving the entries in would replace it
    // with their own smaller buffer.
    fresh->assign(entries.begin(), entries.end());
    list.emplace(std::move(*fresh));
}

// Gives an array the model put into its map back to the list pool.
void ReturnList(ServiceModelMap& map, const char* key) {
    auto it = map->find(key);
    if (it == map->end()) return;
    if (it->second.is_array()) {
        // The move takes the array's storage out of the JSON value, and the erase below then
        // removes the emptied entry.
        auto list = std::make_unique<std::vector<Json>>(std::move(it->second.get_ref<Json::array_t&>()));
        ListCache::RecycleList(std::move(list));
    }
    map->erase(it);
}

}  // namespace

UserDataServiceModel::UserDataServiceModel(std::function<UserData*()> record) : record_(std::move(record)) {}

UserData* UserDataServiceModel::Record() const {
    // A supplied function takes precedence even when it answers null; there is no fallback to the
    // game data then.
    return record_ ? record_() : GameDataManager::Instance().UserData.get();
}

ServiceModelMap UserDataServiceModel::GetNeedSaveToServiceDictAllModelVersion() {
    ServiceModelMap map = DictionaryCache::GetFreeDictionary<std::string, Json>(kMapCapacity);
    UserData* user = Record();
    if (!user) {
        LogUtility::LogWarning("玩家存档尚未加载，云端数据不含玩家数据");
        // The map is empty but still pooled, so it goes back through RecycleData like a filled
        // one.
        return map;
    }
    (*map)[kNickName] = user->UserName.value_or("");
    for (const ItemKey& item : kItems) (*map)[item.key] = user->GetItemCount(item.type);
    (*map)[kHeadId] = user->HeadId;
    (*map)[kHeadFrameId] = user->HeadFrameId;
    (*map)[kAppVersion] = FileConfig::AppVersion();
    (*map)[kHeadFrameList] = HeadListValue(user->HeadFrameOwnList);
    (*map)[kHeadList] = HeadListValue(user->HeadOwnList);
    (*map)[kShowAd] = user->ShowAd;
    return map;
}

void UserDataServiceModel::SaveServiceDataToLocalAllModelVersion(const std::unordered_map<std::string, Json>& map) {
    UserData* user = Record();
    if (!user) {
        LogUtility::LogWarning("玩家存档尚未加载，忽略云端数据");
        return;
    }
    // The pointer refers into the caller's map, and null means the key is absent.
    auto find = [&map](const char* key) -> const Json* {
        auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    };
    if (const Json* v = find(kNickName))
        if (std::optional<std::string> name = values::Text(kNickName, *v)) user->UpdateUserName(*name, false);
    for (const ItemKey& item : kItems)
        if (const Json* v = find(item.key))
            if (std::optional<std::int32_t> n = values::Int32(item.key, *v)) user->SetItemCount(item.type, *n);
    if (const Json* v = find(kHeadId))
        if (std::optional<std::int32_t> n = values::Int32(kHeadId, *v)) user->UpdateHeadId(*n, false);
    if (const Json* v = find(kHeadFrameId))
        if (std::optional<std::int32_t> n = values::Int32(kHeadFrameId, *v)) user->UpdateHeadFrameId(*n, false);
    // Collects both replacements so that two changed lists cost one save, and none is made when
    // neither was applied.
    bool listsChanged = false;
    if (const Json* v = find(kHeadFrameList))
        if (auto entries = ReadHeadList(kHeadFrameList, *v)) {
            ReplaceList(user->HeadFrameOwnList, std::move(*entries));
            listsChanged = true;
        }
    if (const Json* v = find(kHeadList))
        if (auto entries = ReadHeadList(kHeadList, *v)) {
            ReplaceList(user->HeadOwnList, std::move(*entries));
            listsChanged = true;
        }
    // The lists have no setter of their own: their change is saved like the setters' are.
    if (listsChanged) RecordServices::Instance().saves().SaveUserData(false);
    // A local false with a cloud true stays false.
    if (const Json* v = find(kShowAd))
        if (std::optional<bool> show = values::Bool(kShowAd, *v); show && !*show) user->SetShowAd(false, false);
}

void UserDataServiceModel::RecycleData(ServiceModelMap map) {
    if (!map) return;
    // The arrays must leave before the map is moved away, since ReturnList looks them up in it. A
    // map built without a record has neither, and both calls do nothing.
    ReturnList(map, kHeadFrameList);
    ReturnList(map, kHeadList);
    DictionaryCache::RecycleDictionary(std::move(map));
}

}  // namespace tessavel
