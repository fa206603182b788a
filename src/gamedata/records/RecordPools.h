#pragma once
// Returning a save task's private copy to the pools once the worker has written it. Records keep
// their lists and maps by value, so a pooled container is moved into a record when the copy is
// made (RecordCopy.h) and moved back out here; entries held inline go back with their container.
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/data/CollectionCaches.h"
#include "base/data/RecordCaches.h"
#include "gamedata/records/LevelRecords.h"
#include "gamedata/records/RecordCopy.h"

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

// The parts of a declared record that the pools lent, inner parts first, in declaration order.
template <class T>
void ReturnParts(T& data);

template <class M>
void ReturnMember(M& member) {
    if constexpr (detail::IsOptional<M>::value) {
        using V = typename M::value_type;
        if constexpr (detail::IsList<V>::value) {
            RecycleList(member);
        } else if constexpr (detail::IsMap<V>::value) {
            RecycleMap(member);
        } else if constexpr (nrbf::detail::HasLayout<V>) {
            if (member) ReturnParts(*member);
        }
    } else if constexpr (nrbf::detail::HasLayout<M>) {
        ReturnParts(member);
    }
}

template <class T>
void ReturnParts(T& data) {
    std::apply([&](const auto&... m) { (ReturnMember(data.*(m.member)), ...); }, T::NrbfLayout().members);
}

// A copy made by CopyForSave: its parts first, the record last.
template <class T>
requires nrbf::detail::HasLayout<T>
void ReturnToPools(std::unique_ptr<T> data) {
    if (!data) return;
    ReturnParts(*data);
    SaveDataCache::RecycleData(std::move(data));
}

// A board save's pieces hold lists inside a map, which the copy lent one by one.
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

// A map's list values were lent as lists of their own.
template <class K, class V>
void ReturnToPools(std::unique_ptr<std::unordered_map<K, V>> map) {
    if (!map) return;
    if constexpr (detail::IsList<V>::value)
        for (auto& [key, list] : *map) ListCache::RecycleList(std::make_unique<V>(std::move(list)));
    DictionaryCache::RecycleDictionary(std::move(map));
}

}  // namespace tessavel::records
