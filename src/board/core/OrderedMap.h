#pragma once
// A map that walks its entries in the order they were first added, and its pool. The board's rules
// walk their piece tables "in table order" and pick the first match, so a hash map's order would
// change which piece wins; lookups stay hashed. Main thread only.
//
// Assigning to a key already present keeps its place; erasing closes the gap (linear, fine for
// the few hundred pieces of a board; erase_if takes many in one pass).
//
// The index is an open-addressed table of entry places beside the entries, probed linearly: a
// lookup reads one small array and the entries, where node-based buckets cost a pointer chase per
// lookup on boards of thousands. A key matches when its hash and `==` both match.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/data/FreeStack.h"

namespace tessavel {

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // Room for n entries; the room grows at least twofold, so reserving one more each time stays
    // linear.
    void reserve(size_t n) {
        if (n > entries_.capacity()) entries_.reserve(std::max(n, entries_.capacity() * 2));
        if (SlotsFor(n) > slots_.size()) Rehash(SlotsFor(n));
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        if (entries_.empty()) return;
        std::fill(slots_.begin(), slots_.end(), Slot{});
        entries_.clear();
    }

    bool contains(const K& key) const { return Place(key) != kNone; }
    V* find(const K& key) {
        const size_t at = Place(key);
        return at == kNone ? nullptr : &entries_[at].second;
    }
    const V* find(const K& key) const {
        const size_t at = Place(key);
        return at == kNone ? nullptr : &entries_[at].second;
    }
    // The entry of `key`, added at the end (default value) when missing.
    V& operator[](const K& key) { return *try_emplace(key, V{}).first; }
    void insert_or_assign(const K& key, V value) { (*this)[key] = std::move(value); }
    // Adds `key` at the end with `value` when missing; the entry and whether it was added.
    std::pair<V*, bool> try_emplace(const K& key, V value) {
        if (SlotsFor(entries_.size() + 1) > slots_.size()) Rehash(SlotsFor(entries_.size() + 1));
        const size_t h = Hash(key);
        Slot& slot = slots_[Locate(key, h)];
        if (slot.at != 0) return {&entries_[slot.at - 1].second, false};
        entries_.emplace_back(key, std::move(value));
        slot = Slot{h, static_cast<std::uint32_t>(entries_.size())};
        return {&entries_.back().second, true};
    }
    bool erase(const K& key) {
        if (slots_.empty()) return false;
        size_t hole = Locate(key, Hash(key));
        if (slots_[hole].at == 0) return false;
        const std::uint32_t at = slots_[hole].at;
        // The slots after the hole that probed past it move back into it, so every probe still
        // meets its entry before an empty slot.
        const size_t mask = slots_.size() - 1;
        for (size_t j = (hole + 1) & mask; slots_[j].at != 0; j = (j + 1) & mask) {
            const size_t home = Spread(slots_[j].hash) & mask;
            // Whether `home` lies cyclically in (hole, j]: then the entry stays.
            const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (stays) continue;
            slots_[hole] = slots_[j];
            hole = j;
        }
        slots_[hole] = Slot{};
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at - 1));
        // The entries behind the gap moved one place forward.
        for (Slot& s : slots_)
            if (s.at > at) --s.at;
        return true;
    }

    // Erases, in one pass, every entry for which `remove(key, value)` is true (it may move the
    // value out of an entry it erases); the others keep their order. Linear, where erasing them one
    // by one is quadratic. The count erased.
    template <class Remove>
    size_t erase_if(Remove remove) {
        size_t kept = 0;
        for (size_t e = 0; e < entries_.size(); ++e) {
            if (remove(std::as_const(entries_[e].first), entries_[e].second)) continue;
            if (kept != e) entries_[kept] = std::move(entries_[e]);
            ++kept;
        }
        const size_t erased = entries_.size() - kept;
        if (erased == 0) return 0;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
        Rehash(slots_.size());
        return erased;
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    // `at` is the entry's place plus one; 0 marks an empty slot.
    struct Slot {
        size_t hash = 0;
        std::uint32_t at = 0;
    };
    static constexpr size_t kNone = static_cast<size_t>(-1);

    static size_t Hash(const K& key) { return std::hash<K>{}(key); }
    // Mixes the hash so that keys whose hashes differ only in high bits spread over the table.
    static size_t Spread(size_t h) {
        std::uint64_t x = h;
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<size_t>(x);
    }
    // A power of two at least twice the entries: probes stay short.
    static size_t SlotsFor(size_t entries) {
        size_t n = 16;
        while (n < entries * 2) n *= 2;
        return n;
    }
    // The slot holding `key`, or the empty slot where it would go. The table is never full.
    size_t Locate(const K& key, size_t h) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = Spread(h) & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.at == 0 || (s.hash == h && entries_[s.at - 1].first == key)) return i;
        }
    }
    size_t Place(const K& key) const {
        if (slots_.empty()) return kNone;
        const Slot& s = slots_[Locate(key, Hash(key))];
        return s.at == 0 ? kNone : s.at - 1;
    }
    void Rehash(size_t count) {
        slots_.assign(count, Slot{});
        const size_t mask = count - 1;
        for (size_t e = 0; e < entries_.size(); ++e) {
            const size_t h = Hash(entries_[e].first);
            size_t i = Spread(h) & mask;
            while (slots_[i].at != 0) i = (i + 1) & mask;
            slots_[i] = Slot{h, static_cast<std::uint32_t>(e + 1)};
        }
    }

    std::vector<value_type> entries_;
    std::vector<Slot> slots_;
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
