// The ordered map against a plain list of pairs searched one by one: the same entries in the same
// order, the same lookups, through growth, reassignment, erasing (one by one and many at once) and
// clearing.
#include "board/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/records/LevelRecords.h"

// Keys whose hashes are shared by eight of them: long probe runs on purpose.
struct Crowded {
    int v;
    bool operator==(const Crowded&) const = default;
};
template <>
struct std::hash<Crowded> {
    size_t operator()(const Crowded& c) const { return size_t(c.v / 8); }
};

namespace tessavel {
namespace {

using engine::Vector2;

// What the map must answer: keys match when their hashes and `==` both match, as a hashed map
// finds them; the list keeps the order keys were first added.
template <class K, class V>
class Reference {
public:
    const V* find(const K& key) const {
        for (const auto& e : entries)
            if (std::hash<K>{}(e.first) == std::hash<K>{}(key) && e.first == key) return &e.second;
        return nullptr;
    }
    V* find(const K& key) {
        for (auto& e : entries)
            if (std::hash<K>{}(e.first) == std::hash<K>{}(key) && e.first == key) return &e.second;
        return nullptr;
    }
    V& at(const K& key) {
        if (V* v = find(key)) return *v;
        entries.emplace_back(key, V{});
        return entries.back().second;
    }
    bool erase(const K& key) {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (std::hash<K>{}(it->first) == std::hash<K>{}(key) && it->first == key) {
                entries.erase(it);
                return true;
            }
        return false;
    }
    template <class Remove>
    size_t erase_if(Remove remove) {
        return std::erase_if(entries, [&](std::pair<K, V>& e) { return remove(e.first, e.second); });
    }
    std::vector<std::pair<K, V>> entries;
};

template <class K, class V>
void ExpectSame(const OrderedMap<K, V>& map, const Reference<K, V>& ref, const std::vector<K>& probes) {
    ASSERT_EQ(map.size(), ref.entries.size());
    EXPECT_EQ(map.empty(), ref.entries.empty());
    size_t i = 0;
    for (const auto& [key, value] : map) {
        EXPECT_TRUE(key == ref.entries[i].first) << "entry " << i;
        EXPECT_EQ(value, ref.entries[i].second) << "entry " << i;
        ++i;
    }
    for (const K& k : probes) {
        const V* want = ref.find(k);
        const V* got = map.find(k);
        ASSERT_EQ(got != nullptr, want != nullptr);
        EXPECT_EQ(map.contains(k), want != nullptr);
        if (got) {
            EXPECT_EQ(*got, *want);
        }
    }
}

// Random operations on grid cells, with a fixed seed: every step is checked.
TEST(OrderedMapTest, AgreesWithAListThroughEveryOperation) {
    struct Case {
        const char* name;
        int side;        // cells are side x side
        int operations;  // per run
        int clearEvery;  // 0: never
        int checkEvery;
        unsigned erasePercent;
    };
    const Case cases[] = {
        {"a few cells, cleared often", 4, 400, 37, 7, 20},
        {"a board of thousands, grown from empty", 50, 6000, 0, 1000, 20},
        {"a big board cleared now and then", 30, 4000, 900, 450, 20},
        {"a half-full table erased as much as added (probes across the gaps)", 12, 3000, 0, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        OrderedMap<Vector2, int> map;
        Reference<Vector2, int> ref;
        std::vector<Vector2> probes;
        for (int y = -1; y <= c.side; ++y)
            for (int x = -1; x <= c.side; ++x) probes.emplace_back(float(x), float(y));
        auto cell = [&] {
            return Vector2(float(random() % unsigned(c.side)), float(random() % unsigned(c.side)));
        };
        for (int step = 0; step < c.operations; ++step) {
            const unsigned op = random() % 100;
            const Vector2 k = cell();
            if (op >= 100 - c.erasePercent) {
                EXPECT_EQ(map.erase(k), ref.erase(k));
            } else if (op < 2) {
                // Many at once: the values of one remainder, the rest keeping their order.
                const int remainder = step % 5;
                auto odd = [remainder](const Vector2&, int& v) { return std::abs(v) % 5 == remainder; };
                EXPECT_EQ(map.erase_if(odd), ref.erase_if(odd));
            } else if (op % 4 != 0) {
                map[k] = step;
                ref.at(k) = step;
            } else {
                map.insert_or_assign(k, -step);
                ref.at(k) = -step;
            }
            if (c.clearEvery && step % c.clearEvery == c.clearEvery - 1) {
                if (step % 2) map.reserve(size_t(c.side * c.side));
                map.clear();
                ref.entries.clear();
            }
            if (step % c.checkEvery == 0 || step + 1 == c.operations) {
                ExpectSame(map, ref, probes);
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

TEST(OrderedMapTest, KeysSharingHashesThroughEraseAndClear) {
    std::mt19937 random(11);
    OrderedMap<Crowded, int> map;
    Reference<Crowded, int> ref;
    std::vector<Crowded> probes;
    for (int v = 0; v < 48; ++v) probes.push_back({v});
    for (int round = 0; round < 60; ++round) {
        // A roomy table holding a few keys.
        if (round % 3 == 0) map.reserve(256);
        const int adds = 2 + int(random() % 20);
        for (int i = 0; i < adds; ++i) {
            const Crowded k{int(random() % 48)};
            map[k] = round * 100 + i;
            ref.at(k) = round * 100 + i;
        }
        for (int i = 0; i < adds / 2; ++i) {
            const Crowded k{int(random() % 48)};
            EXPECT_EQ(map.erase(k), ref.erase(k));
        }
        if (round % 2) {
            auto odd = [](const Crowded& k, int&) { return k.v % 2 == 1; };
            EXPECT_EQ(map.erase_if(odd), ref.erase_if(odd));
        }
        ExpectSame(map, ref, probes);
        map.clear();
        ref.entries.clear();
        ExpectSame(map, ref, probes);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(OrderedMapTest, KeysAndTheirMatches) {
    OrderedMap<Vector2, int> cells;
    cells[Vector2(0.0f, 1.0f)] = 1;
    EXPECT_TRUE(cells.contains(Vector2(-0.0f, 1.0f))) << "+0 and -0 are one cell";
    cells[Vector2(-0.0f, 1.0f)] = 2;
    EXPECT_EQ(cells.size(), 1u);
    EXPECT_EQ(*cells.find(Vector2(0.0f, 1.0f)), 2);
    EXPECT_FALSE(cells.contains(Vector2(1.0f, 0.0f)));

    // Keys whose hashes differ only in their high bits (small whole numbers as floats).
    OrderedMap<int, int> ids;
    for (int i = 0; i < 64; ++i) ids[i << 24] = i;
    for (int i = 0; i < 64; ++i) ASSERT_TRUE(ids.find(i << 24) && *ids.find(i << 24) == i);
    EXPECT_FALSE(ids.contains(1));

    OrderedMap<std::string, int> names;
    names["b"] = 1;
    names["a"] = 2;
    names["b"] = 3;
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names.begin()->first, "b") << "a reassigned key keeps its place";
    EXPECT_EQ(names.begin()->second, 3);
    EXPECT_TRUE(names.erase("b"));
    EXPECT_FALSE(names.erase("b"));
    EXPECT_EQ(*names.find("a"), 2);

    // A copy answers on its own; a moved-from map is empty and usable.
    OrderedMap<std::string, int> copy = names;
    names["c"] = 4;
    EXPECT_FALSE(copy.contains("c"));
    OrderedMap<std::string, int> moved = std::move(copy);
    EXPECT_TRUE(moved.contains("a"));
    copy.clear();
    copy["z"] = 1;
    EXPECT_TRUE(copy.contains("z"));
    EXPECT_EQ(copy.size(), 1u);
}

}  // namespace
}  // namespace tessavel
