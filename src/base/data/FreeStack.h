#pragma once
// The machinery shared by the pools: one free-stack (last in, first out) per pool class and pooled
// type, made on first use, and a per-class list of them so that the class's Clear empties all.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace tessavel::pools {

template <class PoolClass>
class Registry {
public:
    static void Add(std::function<void()> clear) { Clearers().push_back(std::move(clear)); }
    static void ClearAll() {
        for (auto& c : Clearers()) c();
    }

private:
    static std::vector<std::function<void()>>& Clearers() {
        static std::vector<std::function<void()>> list;
        return list;
    }
};

// Holder is std::unique_ptr<T> or std::shared_ptr<T>.
template <class PoolClass, class Holder>
class FreeStack {
public:
    static std::vector<Holder>& Items() {
        static std::vector<Holder> items = [] {
            Registry<PoolClass>::Add([] { Items().clear(); });
            return std::vector<Holder>();
        }();
        return items;
    }
    static bool Holds(const void* object) {
        const auto& items = Items();
        return std::any_of(items.begin(), items.end(), [object](const Holder& h) { return h.get() == object; });
    }
    static Holder Pop() {
        auto& items = Items();
        Holder top = std::move(items.back());
        items.pop_back();
        return top;
    }
    static bool Empty() { return Items().empty(); }
    static size_t Count() { return Items().size(); }
};

}  // namespace tessavel::pools
