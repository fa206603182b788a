#pragma once
// The private copy a save hands to the worker, made from the record's one member declaration
// (NrbfLayout), so a member added to the declaration is copied, written and returned to the pools
// without any further code. Lists and maps of the copy are lent by the pools; `ReturnToPools`
// (RecordPools.h) gives them back the same way once the worker has written the copy.
//
// Only declared members are copied: they are all a file holds. A pooled root keeps whatever its
// last user left in members the declaration does not name.
//
// A record that owns records through pointers or references them (a graph) cannot be copied
// member by member: a pointer copied so would share the live records with the worker. Its owner
// builds the copy itself and hands SavedRecord a projection; CopyForSave refuses it at compile time.
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "base/data/CollectionCaches.h"
#include "base/data/RecordCaches.h"
#include "base/nrbf/Nrbf.h"

namespace tessavel::records {

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Exactly std::vector (nrbf::Array is copied by value).
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::unordered_map<K, V>> : std::true_type {};

}  // namespace detail

// The room of every list and map a copy borrows, unless the owner says otherwise.
inline constexpr int kCopyCapacity = 512;

template <class T>
void CopyDeclared(T& into, const T& from, int capacity);

template <class M>
void CopyMember(M& into, const M& from, int capacity) {
    if constexpr (detail::IsOptional<M>::value) {
        using V = typename M::value_type;
        if (!from) {
            into.reset();
        } else if constexpr (detail::IsList<V>::value) {
            into.emplace(std::move(*ListCache::GetFreeList<typename V::value_type>(capacity)));
            into->assign(from->begin(), from->end());
        } else if constexpr (detail::IsMap<V>::value) {
            into.emplace(
                std::move(*DictionaryCache::GetFreeDictionary<typename V::key_type, typename V::mapped_type>(
                    capacity)));
            // Assigned, not inserted: the copy keeps the live map's buckets and so its iteration
            // order, which is the order the file holds.
            *into = *from;
        } else if constexpr (nrbf::detail::HasLayout<V>) {
            into.emplace();
            CopyDeclared(*into, *from, capacity);
        } else {
            into = from;
        }
    } else if constexpr (nrbf::detail::HasLayout<M>) {
        CopyDeclared(into, from, capacity);
    } else {
        into = from;
    }
}

// Copies every declared member of `from` into `into`, lists and maps into pooled ones.
template <class T>
void CopyDeclared(T& into, const T& from, int capacity) {
    static_assert(!nrbf::detail::HoldsGraph<T>, "a record that holds a graph is copied by its owner's projection");
    std::apply([&](const auto&... m) { (CopyMember(into.*(m.member), from.*(m.member), capacity), ...); },
               T::NrbfLayout().members);
}

// A pooled copy of a file's root: a declared record, a list or a map.
template <class T>
    requires(!nrbf::detail::HoldsGraph<T>)
std::unique_ptr<T> CopyForSave(const T& live, int capacity = kCopyCapacity) {
    if constexpr (nrbf::detail::HasLayout<T>) {
        auto copy = SaveDataCache::GetFreeData<T>();
        CopyDeclared(*copy, live, capacity);
        return copy;
    } else if constexpr (detail::IsList<T>::value) {
        auto copy = ListCache::GetFreeList<typename T::value_type>(capacity);
        copy->assign(live.begin(), live.end());
        return copy;
    } else if constexpr (detail::IsMap<T>::value) {
        // Assigned whole, for the live map's iteration order (see CopyMember); list values are
        // copied with it and go to the pools afterwards.
        auto copy =
            DictionaryCache::GetFreeDictionary<typename T::key_type, typename T::mapped_type>(capacity);
        *copy = live;
        return copy;
    } else {
        static_assert(std::is_copy_constructible_v<T>, "a saved root is a declared record, a list or a map");
        return std::make_unique<T>(live);
    }
}

}  // namespace tessavel::records
