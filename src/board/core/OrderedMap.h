#pragma once
// A map that walks its entries in the order they were first added, and its pool. The board's rules
// walk their piece tables "in table order" and pick the first match, so a hash map's order would
// change which piece wins; lookups stay hashed. Main thread only.
//
// Assigning to a key already present keeps its place; erasing closes the gap (linear, fine for
// the few hundred pieces of a board).
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "persistence/base/FreeStack.h"

namespace tessavel {

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    void reserve(size_t n) {
        entries_.reserve(n);
        index_.reserve(n);
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    bool contains(const K& key) const { return index_.count(key) != 0; }
    V* find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    // The entry of `key`, added at the end (default value) when missing.
    V& operator[](const K& key) {
        auto it = index_.find(key);
        if (it != index_.end()) return entries_[it->second].second;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    void insert_or_assign(const K& key, V value) { (*this)[key] = std::move(value); }
    bool erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return true;
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<value_type> entries_;
    std::unordered_map<K, size_t> index_;
};

// Pooled ordered maps, on the same terms as DictionaryCache: at most 16 kept per type, none that
// held more than 4096 entries, none twice.
class OrderedMapCache {
public:
    static constexpr int MaxCachedMapCount = 16;
    static constexpr int MaxRetainedMapEntries = 4096;

    template <class K, class V>
    using Map = std::unique_ptr<OrderedMap<K, V>>;

    template <class K, class V>
    static Map<K, V> GetFreeMap(int capacity) {
        using Stack = pools::FreeStack<OrderedMapCache, Map<K, V>>;
        Map<K, V> map = Stack::Empty() ? std::make_unique<OrderedMap<K, V>>() : Stack::Pop();
        map->clear();
        if (capacity > 0) map->reserve(static_cast<size_t>(capacity));
        return map;
    }

    template <class K, class V>
    static void RecycleMap(Map<K, V> map) {
        using Stack = pools::FreeStack<OrderedMapCache, Map<K, V>>;
        if (!map) return;
        const size_t held = map->size();
        map->clear();
        if (held > static_cast<size_t>(MaxRetainedMapEntries)) return;
        if (Stack::Count() >= static_cast<size_t>(MaxCachedMapCount)) return;
        if (Stack::Holds(map.get())) return;
        Stack::Items().push_back(std::move(map));
    }

    template <class K, class V>
    static size_t PooledCount() {
        return pools::FreeStack<OrderedMapCache, Map<K, V>>::Count();
    }
    static void Clear() { pools::Registry<OrderedMapCache>::ClearAll(); }
};

}  // namespace tessavel
