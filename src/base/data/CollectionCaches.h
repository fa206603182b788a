/*
 * Lends out standard containers and takes them back emptied, so that storage can be reused instead
 * of allocated again. A getter pops from the free-stack picked by cache class and container type,
 * or builds a new container when that stack is empty. A recycler clears what it receives, then
 * either pushes it on the same stack or lets it be destroyed. Containers travel as unique_ptr, so
 * ownership moves to the borrower and back. Lists and dictionaries have their own limits; the
 * other four caches share the unlimited getter and recycler in pools.
 */
#pragma once
// Pools of emptied collections, one free-stack per element type. A borrower owns what it got until
// it hands it back (handing back is optional). Main thread only.
//
//   ListCache        std::vector; at most 16 kept per type, none with a capacity above 4096
//   DictionaryCache  std::unordered_map; at most 16 kept, none that held more than 4096 entries
//   HashSetCache     std::unordered_set      QueueCache  std::deque (first in, first out)
//   LinkedListCache  std::list               StackCache  std::vector (push_back / pop_back)
//
// The generic GetFree.../Recycle... templates serve every element type; the named pairs are the
// ones the game calls, added as their element types exist.
#include <any>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Vector.h"
#include "base/data/FreeStack.h"
#include "base/data/SerializeVector2.h"

namespace tessavel {

// Both limits apply per element type and are checked only at hand-back, so a borrower may grow a
// list past them and still use it normally.
class ListCache {
public:
    static constexpr int MaxCachedListCount = 16;
    // Counted in elements, not bytes, so the memory one idle list can hold grows with the size of
    // T.
    static constexpr int MaxRetainedListCapacity = 4096;

    template <class T>
    using List = std::unique_ptr<std::vector<T>>;

    // A pooled list, emptied and grown to at least `capacity`, or a new one.
    template <class T>
    static List<T> GetFreeList(int capacity) {
        using Stack = pools::FreeStack<ListCache, List<T>>;
        // The pool is consulted first; a new list is built only when no idle one of this element
        // type is left.
        if (Stack::Empty()) {
            auto list = std::make_unique<std::vector<T>>();
            list->reserve(Capacity(capacity));
            return list;
        }
        List<T> list = Stack::Pop();
        list->clear();
        // A vector keeps its capacity when cleared, so a pooled list may already be large enough.
        // With room for 10, a request for 50 reserves 50, while a request for 5 leaves the 10 as
        // it is.
        if (list->capacity() < Capacity(capacity)) list->reserve(Capacity(capacity));
        return list;
    }

    // Empties the list; keeps it unless it is too big or enough are kept.
    template <class T>
    static void RecycleList(List<T> list) {
        using Stack = pools::FreeStack<ListCache, List<T>>;
        if (!list) return;
        // Clearing destroys the elements but leaves the capacity, which the next check measures.
        // Doing it first means a pooled list never keeps old elements alive.
        list->clear();
        // Returning here frees the list, because the parameter owns it. The test is on capacity,
        // not on how many elements were used: 4096 is still kept, 4097 is dropped even if the list
        // held one element.
        if (list->capacity() > static_cast<size_t>(MaxRetainedListCapacity)) return;
        // With 16 lists already idle, the seventeenth is destroyed on return.
        if (Stack::Count() >= static_cast<size_t>(MaxCachedListCount)) return;
        if (Stack::Holds(list.get())) return;
        Stack::Items().push_back(std::move(list));
    }

    // Counts idle lists only, not those on loan. T appears in no parameter, so the caller must
    // spell it out.
    template <class T>
    static size_t PooledCount() {
        return pools::FreeStack<ListCache, List<T>>::Count();
    }
    // Goes through the registry of this cache class alone. Lists on loan belong to their borrowers
    // and are not affected.
    static void Clear() { pools::Registry<ListCache>::ClearAll(); }
    // Empty, as there is nothing to prepare: the getter copes with an empty pool by itself.
    static void Init() {}

    static List<std::string> GetFreeStringList(int capacity) { return GetFreeList<std::string>(capacity); }
    static void RecycleStringList(List<std::string> l) { RecycleList(std::move(l)); }
    static List<int> GetFreeIntList(int capacity) { return GetFreeList<int>(capacity); }
    static void RecycleIntList(List<int> l) { RecycleList(std::move(l)); }
    // Only the outer list's storage is reused. Clearing it destroys the inner vectors, so a
    // borrower starts with no rows and must add each one again. The same goes for
    // GetFreeListVector2List.
    static List<std::vector<int>> GetFreeIntListList(int capacity) { return GetFreeList<std::vector<int>>(capacity); }
    static void RecycleIntListList(List<std::vector<int>> l) { RecycleList(std::move(l)); }
    static List<float> GetFreeFloatList(int capacity) { return GetFreeList<float>(capacity); }
    static void RecycleFloatList(List<float> l) { RecycleList(std::move(l)); }
    static List<engine::Vector2> GetFreeVector2List(int capacity) { return GetFreeList<engine::Vector2>(capacity); }
    static void RecycleVector2List(List<engine::Vector2> l) { RecycleList(std::move(l)); }
    static List<std::vector<engine::Vector2>> GetFreeListVector2List(int capacity) {
        return GetFreeList<std::vector<engine::Vector2>>(capacity);
    }
    static void RecycleListVector2List(List<std::vector<engine::Vector2>> l) { RecycleList(std::move(l)); }
    static List<engine::Vector3> GetFreeVector3List(int capacity) { return GetFreeList<engine::Vector3>(capacity); }
    static void RecycleVector3List(List<engine::Vector3> l) { RecycleList(std::move(l)); }
    static List<std::pair<int, int>> GetFreeTupleIntIntList(int capacity) { return GetFreeList<std::pair<int, int>>(capacity); }
    static void RecycleTupleIntIntList(List<std::pair<int, int>> l) { RecycleList(std::move(l)); }
    // Takes no capacity, unlike its neighbours; every request asks for room for 4 pairs.
    static List<std::pair<float, float>> GetFreeTupleFloatFloatList() { return GetFreeList<std::pair<float, float>>(4); }
    static void RecycleTupleFloatFloatList(List<std::pair<float, float>> l) { RecycleList(std::move(l)); }
    // Clearing at hand-back destroys the held values, so whatever they own is released then and
    // not when the list is next borrowed.
    static List<std::any> GetFreeObjectList(int capacity) { return GetFreeList<std::any>(capacity); }
    static void RecycleObjectList(List<std::any> l) { RecycleList(std::move(l)); }

private:
    // Turns negative requests into 0. Cast directly, -1 would become the largest size_t and
    // reserve would throw.
    static size_t Capacity(int c) { return c > 0 ? static_cast<size_t>(c) : 0; }
};

// Differs from ListCache in two ways: the size limit looks at the entries held at hand-back, and a
// requested capacity is used only for a newly built map.
class DictionaryCache {
public:
    static constexpr int MaxCachedDictionaryCount = 16;
    static constexpr int MaxRetainedDictionaryEntries = 4096;

    template <class K, class V>
    using Map = std::unique_ptr<std::unordered_map<K, V>>;

    // A pooled map, emptied, with the room it already had; a new one with `capacity` otherwise.
    template <class K, class V>
    static Map<K, V> GetFreeDictionary(int capacity) {
        using Stack = pools::FreeStack<DictionaryCache, Map<K, V>>;
        if (Stack::Empty()) {
            auto map = std::make_unique<std::unordered_map<K, V>>();
            // The guard keeps a negative capacity from turning into a huge size_t. A pooled map
            // skips this step, so it may have to rehash while being filled; that costs time but
            // does not change the contents.
            if (capacity > 0) map->reserve(static_cast<size_t>(capacity));
            return map;
        }
        Map<K, V> map = Stack::Pop();
        map->clear();
        return map;
    }

    template <class K, class V>
    static void RecycleDictionary(Map<K, V> map) {
        using Stack = pools::FreeStack<DictionaryCache, Map<K, V>>;
        if (!map) return;
        // The size has to be read before clear, which sets it to 0 and would let every map pass
        // the limit below.
        const size_t held = map->size();
        map->clear();
        // A map returned with 4096 entries can be kept; one with 4097 is destroyed here as the
        // parameter goes out of scope.
        if (held > static_cast<size_t>(MaxRetainedDictionaryEntries)) return;
        if (Stack::Count() >= static_cast<size_t>(MaxCachedDictionaryCount)) return;
        if (Stack::Holds(map.get())) return;
        Stack::Items().push_back(std::move(map));
    }

    template <class K, class V>
    static size_t PooledCount() {
        return pools::FreeStack<DictionaryCache, Map<K, V>>::Count();
    }
    static void Clear() { pools::Registry<DictionaryCache>::ClearAll(); }
    static void Init() {}

    static Map<std::string, std::string> GetFreeStringStringMap(int capacity) {
        return GetFreeDictionary<std::string, std::string>(capacity);
    }
    static void RecycleStringStringMap(Map<std::string, std::string> m) { RecycleDictionary(std::move(m)); }
    static Map<int, int> GetFreeIntIntMap(int capacity) { return GetFreeDictionary<int, int>(capacity); }
    static void RecycleIntIntMap(Map<int, int> m) { RecycleDictionary(std::move(m)); }
    static Map<int, std::string> GetFreeIntStringMap(int capacity) { return GetFreeDictionary<int, std::string>(capacity); }
    static void RecycleIntStringMap(Map<int, std::string> m) { RecycleDictionary(std::move(m)); }
    // The vectors stored as values are destroyed when the map is cleared; only the map itself is
    // reused.
    static Map<int, std::vector<int>> GetFreeIntListIntMap(int capacity) {
        return GetFreeDictionary<int, std::vector<int>>(capacity);
    }
    static void RecycleIntListIntMap(Map<int, std::vector<int>> m) { RecycleDictionary(std::move(m)); }
    static Map<int, engine::Vector2> GetFreePieceDirectionVector2Map(int capacity) {
        return GetFreeDictionary<int, engine::Vector2>(capacity);
    }
    static void RecyclePieceDirectionVector2Map(Map<int, engine::Vector2> m) { RecycleDictionary(std::move(m)); }
    static Map<int, std::vector<engine::Vector2>> GetFreeIntListVector2Map(int capacity) {
        return GetFreeDictionary<int, std::vector<engine::Vector2>>(capacity);
    }
    static void RecycleIntListVector2Map(Map<int, std::vector<engine::Vector2>> m) { RecycleDictionary(std::move(m)); }
    static Map<int, SerializeVector2> GetFreeIntVector2IntMap(int capacity) {
        return GetFreeDictionary<int, SerializeVector2>(capacity);
    }
    static void RecycleIntVector2IntMap(Map<int, SerializeVector2> m) { RecycleDictionary(std::move(m)); }
    static Map<std::string, std::any> GetFreeStringObjectMap(int capacity) {
        return GetFreeDictionary<std::string, std::any>(capacity);
    }
    static void RecycleStringObjectMap(Map<std::string, std::any> m) { RecycleDictionary(std::move(m)); }
};

namespace pools {
// Shared getter and recycler of the pools without limits; Make builds a new container.
template <class PoolClass, class C, class Make>
std::unique_ptr<C> GetFree(Make make) {
    using Stack = FreeStack<PoolClass, std::unique_ptr<C>>;
    // Make runs only when the pool is empty, so a capacity captured in it has no effect on a
    // reused container.
    if (Stack::Empty()) return make();
    std::unique_ptr<C> c = Stack::Pop();
    c->clear();
    return c;
}
// Callers name PoolClass and C is deduced from the pointer. There is no limit on count or size
// here, so a container that grew large stays pooled with the storage it retains until it is
// borrowed again or the cache is cleared.
template <class PoolClass, class C>
void Recycle(std::unique_ptr<C> c) {
    using Stack = FreeStack<PoolClass, std::unique_ptr<C>>;
    if (!c) return;
    c->clear();
    if (Stack::Holds(c.get())) return;
    Stack::Items().push_back(std::move(c));
}
}  // namespace pools

// The generic pair is named GetFreeList and RecycleList, as in ListCache, but works on sets.
class HashSetCache {
public:
    template <class T>
    using Set = std::unique_ptr<std::unordered_set<T>>;

    template <class T>
    static Set<T> GetFreeList(int capacity) {
        return pools::GetFree<HashSetCache, std::unordered_set<T>>([capacity] {
            auto s = std::make_unique<std::unordered_set<T>>();
            // Reached only for a new set; zero or a negative capacity leaves the default size.
            if (capacity > 0) s->reserve(static_cast<size_t>(capacity));
            return s;
        });
    }
    template <class T>
    static void RecycleList(Set<T> set) {
        pools::Recycle<HashSetCache>(std::move(set));
    }
    static void Clear() { pools::Registry<HashSetCache>::ClearAll(); }
    static void Init() {}

    static Set<int> GetFreeIntHashSet(int capacity) { return GetFreeList<int>(capacity); }
    static void RecycleIntHashSet(Set<int> s) { RecycleList(std::move(s)); }
    static Set<std::string> GetFreeStringHashSet(int capacity) { return GetFreeList<std::string>(capacity); }
    static void RecycleStringHashSet(Set<std::string> s) { RecycleList(std::move(s)); }
};

// No getter takes a capacity, since a list allocates each node separately. Clearing frees the
// nodes too, so reuse saves only the list object.
class LinkedListCache {
public:
    template <class T>
    using LinkedList = std::unique_ptr<std::list<T>>;

    template <class T>
    static LinkedList<T> GetFreeList() {
        return pools::GetFree<LinkedListCache, std::list<T>>([] { return std::make_unique<std::list<T>>(); });
    }
    template <class T>
    static void RecycleList(LinkedList<T> list) {
        pools::Recycle<LinkedListCache>(std::move(list));
    }
    static void Clear() { pools::Registry<LinkedListCache>::ClearAll(); }
    static void Init() {}
};

// Pooled deques are separate per element type and have no count limit.
class QueueCache {
public:
    template <class T>
    using Queue = std::unique_ptr<std::deque<T>>;

    // A deque has no room to reserve; the capacity is accepted for the callers' sake.
    template <class T>
    static Queue<T> GetFreeQueue(int /*capacity*/) {
        return pools::GetFree<QueueCache, std::deque<T>>([] { return std::make_unique<std::deque<T>>(); });
    }
    template <class T>
    static void RecycleQueue(Queue<T> queue) {
        pools::Recycle<QueueCache>(std::move(queue));
    }
    static void Clear() { pools::Registry<QueueCache>::ClearAll(); }
    static void Init() {}

    static Queue<int> GetFreeIntQueue(int capacity) { return GetFreeQueue<int>(capacity); }
    static void RecycleIntQueue(Queue<int> q) { RecycleQueue(std::move(q)); }
};

// Stack<T> and ListCache::List<T> are the same C++ type, so the compiler accepts either in both
// recyclers. The pools stay apart because the cache class is part of the free-stack's key; the
// recycler called decides where the vector goes and whether limits apply.
class StackCache {
public:
    template <class T>
    using Stack = std::unique_ptr<std::vector<T>>;

    template <class T>
    static Stack<T> GetFreeStack(int capacity) {
        return pools::GetFree<StackCache, std::vector<T>>([capacity] {
            auto s = std::make_unique<std::vector<T>>();
            if (capacity > 0) s->reserve(static_cast<size_t>(capacity));
            return s;
        });
    }
    template <class T>
    static void RecycleStack(Stack<T> stack) {
        pools::Recycle<StackCache>(std::move(stack));
    }
    static void Clear() { pools::Registry<StackCache>::ClearAll(); }
    static void Init() {}
};

}  // namespace tessavel
