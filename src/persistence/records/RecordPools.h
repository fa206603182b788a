#pragma once
// Returning a save task's private copy to the pools once the worker has written it. Records keep
// their lists and maps by value, so a pooled container is moved into a record when the copy is
// made and moved back out here; entries held inline go back with their container.
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "persistence/base/CollectionCaches.h"
#include "persistence/base/RecordCaches.h"
#include "persistence/records/BaseData.h"
#include "persistence/records/FragmentData.h"
#include "persistence/records/LevelGameData.h"
#include "persistence/records/UserData.h"

namespace tessavel::records {

template <class T>
void RecycleList(std::optional<std::vector<T>>& list) {
    if (!list) return;
    ListCache::RecycleList(std::make_unique<std::vector<T>>(std::move(*list)));
    list.reset();
}

template <class K, class V>
void RecycleMap(std::optional<std::unordered_map<K, V>>& map) {
    if (!map) return;
    DictionaryCache::RecycleDictionary(std::make_unique<std::unordered_map<K, V>>(std::move(*map)));
    map.reset();
}

// Moves a pooled container into a record's member.
template <class T>
void TakeList(std::optional<std::vector<T>>& into, int capacity) {
    into.emplace(std::move(*ListCache::GetFreeList<T>(capacity)));
}
template <class K, class V>
void TakeMap(std::optional<std::unordered_map<K, V>>& into, int capacity) {
    into.emplace(std::move(*DictionaryCache::GetFreeDictionary<K, V>(capacity)));
}

// In the order the copy's parts were lent: inner parts first, the record last.
inline void ReturnToPools(std::unique_ptr<UserData> data) {
    if (!data) return;
    RecycleMap(data->ItemMap);
    if (data->EvaluationData) RecycleList(data->EvaluationData->HaveShowDifficultyList);
    RecycleList(data->HeadFrameOwnList);
    RecycleList(data->HeadOwnList);
    SaveDataCache::RecycleData(std::move(data));
}

inline void ReturnToPools(std::unique_ptr<BaseData> data) { SaveDataCache::RecycleData(std::move(data)); }

inline void ReturnToPools(std::unique_ptr<FragmentData> data) {
    if (!data) return;
    RecycleList(data->UnlockCollectionIdList);
    RecycleList(data->DailyMonthGetAwardList);
    RecycleList(data->DailyLevelVideoUnlockList);
    RecycleList(data->DonotPlayIntAdDailyIdList);
    SaveDataCache::RecycleData(std::move(data));
}

inline void ReturnToPools(std::unique_ptr<LevelGameSaveDataForSerializable> data) {
    if (!data) return;
    if (data->PieceDataMap)
        for (auto& [cell, piece] : *data->PieceDataMap) RecycleList(piece.LinkIdList);
    RecycleMap(data->PieceDataMap);
    SaveDataCache::RecycleData(std::move(data));
}

template <class T>
void ReturnToPools(std::unique_ptr<std::vector<T>> list) {
    ListCache::RecycleList(std::move(list));
}

inline void ReturnToPools(std::unique_ptr<std::unordered_map<int, std::vector<int>>> map) {
    if (!map) return;
    for (auto& [level, difficulties] : *map)
        ListCache::RecycleIntList(std::make_unique<std::vector<int>>(std::move(difficulties)));
    DictionaryCache::RecycleIntListIntMap(std::move(map));
}

inline void ReturnToPools(std::unique_ptr<std::unordered_map<int, std::string>> map) {
    DictionaryCache::RecycleIntStringMap(std::move(map));
}

}  // namespace tessavel::records
