#include "gamedata/board/tables/TukuaiSlots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace tessavel {
namespace {

using engine::Vector2Int;

// A row with the given layout and per-template sizes; nothing else matters to a lookup.
TukuaiDifficultyData Row(int id, int layout, std::vector<int> widths, std::vector<int> heights) {
    TukuaiDifficultyData row;
    row.ID = id;
    row.LayoutType = layout;
    row.ImageSizeWidth = std::move(widths);
    row.ImageSizeHeight = std::move(heights);
    return row;
}

// Every lookup goes through the shape's own function.
Vector2Int Corner(TukuaiType shape, const TukuaiDifficultyData& row, int templateIndex, int index) {
    return GameTools::GetTukuaiTargetLocalPosition(shape, row, templateIndex, index);
}

struct SlotCase {
    const char* what;
    TukuaiType shape;
    int id, layout;
    std::vector<int> widths, heights;
    int templateIndex, index;
    Vector2Int corner;
};

class TukuaiSlotCorner : public ::testing::TestWithParam<SlotCase> {};

TEST_P(TukuaiSlotCorner, IsTheListedBoxCorner) {
    const SlotCase& c = GetParam();
    auto row = Row(c.id, c.layout, c.widths, c.heights);
    EXPECT_EQ(Corner(c.shape, row, c.templateIndex, c.index), c.corner) << c.what;
}

constexpr auto kSq = TukuaiType::Square;
constexpr auto kRe = TukuaiType::Rectangle;
constexpr auto kTr = TukuaiType::EquilateralTriangle;

INSTANTIATE_TEST_SUITE_P(
    Examples, TukuaiSlotCorner,
    ::testing::Values(
        // The 2 x 2 grid: bottom left, top left, top right, bottom right; slot 2 sits on the centre.
        SlotCase{"square 0/1 slot 0", kSq, 0, 1, {504}, {504}, 0, 0, {-504, -504}},
        SlotCase{"square 0/1 slot 1", kSq, 0, 1, {504}, {504}, 0, 1, {-504, 0}},
        SlotCase{"square 0/1 slot 2", kSq, 0, 1, {504}, {504}, 0, 2, {0, 0}},
        SlotCase{"square 0/1 slot 3", kSq, 0, 1, {504}, {504}, 0, 3, {0, -504}},
        SlotCase{"square 4/1 slot 0", kSq, 4, 1, {204}, {204}, 0, 0, {-408, 0}},
        SlotCase{"square 4/1 slot 7", kSq, 4, 1, {204}, {204}, 0, 7, {0, -408}},
        // A square lookup ignores a template index: squares have one template.
        SlotCase{"square 4/0 slot 7 quarters", kSq, 4, 0, {240}, {240}, 0, 7, {-120, -300}},
        // Rectangle 0/0: thirds; template 1 has two slots measured in its own size.
        SlotCase{"rectangle 0/0 template 0 slot 1", kRe, 0, 0, {384, 300}, {384, 300}, 0, 1, {-512, 128}},
        SlotCase{"rectangle 0/0 template 0 slot 7", kRe, 0, 0, {384, 300}, {384, 300}, 0, 7, {128, -512}},
        SlotCase{"rectangle 0/0 template 1 slot 0", kRe, 0, 0, {384, 300}, {384, 300}, 1, 0, {-200, -200}},
        SlotCase{"rectangle 0/0 template 1 slot 1", kRe, 0, 0, {384, 300}, {384, 300}, 1, 1, {-100, -100}},
        // Width and height are separate units.
        SlotCase{"rectangle 1/0 slot 2", kRe, 1, 0, {336}, {204}, 0, 2, {-504, 306}},
        SlotCase{
            "rectangle 3/1 template 1 slot 4 sixths", kRe, 3, 1, {120, 240}, {120, 240}, 1, 4, {120, -200}},
        SlotCase{"rectangle 7/0 template 1 slot 11", kRe, 7, 0, {168, 96}, {96, 168}, 1, 11, {192, -252}},
        SlotCase{"triangle 0/0 template 1 slot 0", kTr, 0, 0, {240, 240}, {208, 208}, 1, 0, {-480, -104}},
        SlotCase{"triangle 6/1 template 0 slot 2", kTr, 6, 1, {192, 192}, {168, 168}, 0, 2, {-336, 0}},
        SlotCase{"triangle 12/0 template 1 slot 13", kTr, 12, 0, {200, 204}, {160, 176}, 1, 13, {204, -264}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Sizes that 12 does not divide: each coordinate is cut toward zero, never floored.
INSTANTIATE_TEST_SUITE_P(
    CutTowardZero, TukuaiSlotCorner,
    ::testing::Values(
        // -1 1/2 x 250 = -375 exactly; -1/4 x 250 = -62.5 -> -62 (a floor would give -63).
        SlotCase{"square 4/0 slot 0", kSq, 4, 0, {250}, {250}, 0, 0, {-375, -62}},
        // 1/4 x 250 = 62.5 -> 62.
        SlotCase{"square 4/0 slot 1", kSq, 4, 0, {250}, {250}, 0, 1, {-250, 62}},
        // -1 1/3 x 100 = -133.3 -> -133; 1/3 x 100 = 33.3 -> 33.
        SlotCase{"rectangle 0/0 slot 1", kRe, 0, 0, {100, 100}, {100, 100}, 0, 1, {-133, 33}},
        // -5/6 x 101 = -84.2 -> -84; -1 1/6 x 101 = -117.8 -> -117.
        SlotCase{"rectangle 3/1 slot 5", kRe, 3, 1, {101, 101}, {101, 101}, 0, 5, {-84, -117}},
        // -1 3/4 x 99 = -173.25 -> -173; -1 1/2 x 99 = -148.5 -> -148.
        SlotCase{"triangle 6/2 template 0 slot 6", kTr, 6, 2, {99, 99}, {99, 99}, 0, 6, {-173, -148}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Combinations outside the tables answer (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Fallback, TukuaiSlotCorner,
    ::testing::Values(
        SlotCase{"square ID 11", kSq, 11, 0, {100}, {100}, 0, 0, {0, 0}},
        SlotCase{"square 0/2", kSq, 0, 2, {100}, {100}, 0, 0, {0, 0}},
        SlotCase{"square 0/1 slot 4", kSq, 0, 1, {100}, {100}, 0, 4, {0, 0}},
        SlotCase{"square 0/1 slot -1", kSq, 0, 1, {100}, {100}, 0, -1, {0, 0}},
        SlotCase{"square row without sizes", kSq, 0, 1, {}, {}, 0, 0, {0, 0}},
        SlotCase{"rectangle ID 8", kRe, 8, 0, {100}, {100}, 0, 0, {0, 0}},
        SlotCase{"rectangle 1/0 template 1", kRe, 1, 0, {100, 100}, {100, 100}, 1, 0, {0, 0}},
        SlotCase{"rectangle 0/0 template -1", kRe, 0, 0, {100, 100}, {100, 100}, -1, 0, {0, 0}},
        SlotCase{"rectangle 0/0 template 1 slot 2", kRe, 0, 0, {100, 100}, {100, 100}, 1, 2, {0, 0}},
        SlotCase{"rectangle 0/0 template 1 without its size", kRe, 0, 0, {100}, {100}, 1, 0, {0, 0}},
        SlotCase{"triangle ID 13", kTr, 13, 0, {100, 100}, {100, 100}, 0, 0, {0, 0}},
        SlotCase{"triangle 0/1", kTr, 0, 1, {100, 100}, {100, 100}, 0, 0, {0, 0}},
        SlotCase{"triangle 0/0 template 2", kTr, 0, 0, {100, 100, 100}, {100, 100, 100}, 2, 0, {0, 0}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The grids' slot numbers follow reading order from the top left.
TEST(TukuaiSlots, GridsNumberTheirSlotsInReadingOrder) {
    struct Grid {
        int id, layout, side, size;
    };
    for (Grid g : {Grid{5, 1, 3, 336}, Grid{10, 0, 4, 252}}) {
        auto row = Row(g.id, g.layout, {g.size}, {g.size});
        for (int r = 0; r < g.side; ++r) {
            for (int c = 0; c < g.side; ++c) {
                int index = r * g.side + c;
                // Columns from the left edge of a centred grid, rows from its top edge down.
                Vector2Int expected{(2 * c - g.side) * g.size / 2, (g.side - 2 * r - 2) * g.size / 2};
                EXPECT_EQ(GameTools::GetSquareTukuaiTargetLocalPosition(row, index), expected)
                    << "square " << g.id << "/" << g.layout << " slot " << index;
            }
        }
    }
}

// Triangle 11/2 is a hexagon: four rows h apart with 5, 7, 7 and 5 boxes, w/2 apart within a
// row, the two templates alternating along each row.
TEST(TukuaiSlots, TriangleHexagonRowsAlternateTemplates) {
    const int w = 192, h = 168;
    auto row = Row(11, 2, {w, w}, {h, h});
    std::map<int, std::map<int, int>> rows;  // y -> x -> template
    for (int t = 0; t < 2; ++t)
        for (int j = 0; j < 12; ++j) {
            Vector2Int c = GameTools::GetEquilateralTriangleTukuaiTargetLocalPosition(row, t, j);
            EXPECT_TRUE(rows[c.y].emplace(c.x, t).second) << "two slots share a corner at template " << t;
        }
    std::vector<int> lengths;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        lengths.push_back(static_cast<int>(it->second.size()));
        if (it != rows.rbegin()) {
            EXPECT_EQ(std::prev(it)->first - it->first, h);
        }
        int previousX = 0, previousTemplate = -1;
        for (auto [x, t] : it->second) {
            if (previousTemplate >= 0) {
                EXPECT_EQ(x - previousX, w / 2) << "row " << it->first;
                EXPECT_NE(t, previousTemplate) << "row " << it->first;
            }
            previousX = x;
            previousTemplate = t;
        }
    }
    EXPECT_EQ(lengths, (std::vector<int>{5, 7, 7, 5}));
}

// Every listed slot of every layout at a size 12 divides lies on the w/12 and h/12 lattice with
// exact values, and no two slots of one template share a corner.
TEST(TukuaiSlots, ListedSlotsAreDistinctAndExactAtSizesOfTwelve) {
    for (const TukuaiLayoutKey& key : TukuaiListedLayouts()) {
        std::vector<int> counts = TukuaiLayoutSlotCounts(key.Shape, key.ID, key.LayoutType);
        ASSERT_FALSE(counts.empty());
        std::vector<int> small(counts.size(), 12), large(counts.size(), 120);
        auto rowSmall = Row(key.ID, key.LayoutType, small, small);
        auto rowLarge = Row(key.ID, key.LayoutType, large, large);
        for (int t = 0; t < static_cast<int>(counts.size()); ++t) {
            std::set<std::pair<int, int>> seen;
            for (int j = 0; j < counts[t]; ++j) {
                Vector2Int a = Corner(key.Shape, rowSmall, t, j);
                Vector2Int b = Corner(key.Shape, rowLarge, t, j);
                // Exact values scale linearly with the size.
                EXPECT_EQ(b, (Vector2Int{a.x * 10, a.y * 10}))
                    << static_cast<int>(key.Shape) << " " << key.ID << "/" << key.LayoutType << " t" << t
                    << " j" << j;
                EXPECT_TRUE(seen.emplace(a.x, a.y).second) << static_cast<int>(key.Shape) << " " << key.ID
                                                           << "/" << key.LayoutType << " t" << t << " j" << j;
            }
            // One past the last slot falls back.
            EXPECT_EQ(Corner(key.Shape, rowSmall, t, counts[t]), (Vector2Int{0, 0}));
        }
    }
}

TEST(TukuaiSlots, ListsTheLayoutsOfEachShape) {
    std::map<TukuaiType, std::set<int>> ids;
    std::set<std::tuple<int, int, int>> keys;
    for (const TukuaiLayoutKey& key : TukuaiListedLayouts()) {
        ids[key.Shape].insert(key.ID);
        EXPECT_TRUE(keys.emplace(static_cast<int>(key.Shape), key.ID, key.LayoutType).second);
    }
    auto range = [](int last) {
        std::set<int> s;
        for (int i = 0; i <= last; ++i) s.insert(i);
        return s;
    };
    EXPECT_EQ(ids[kSq], range(10));
    EXPECT_EQ(ids[kRe], range(7));
    EXPECT_EQ(ids[kTr], range(12));
}

TEST(TukuaiSlots, SlotCountsPerTemplate) {
    struct CountCase {
        TukuaiType shape;
        int id, layout;
        std::vector<int> counts;
    };
    for (const CountCase& c :
         {CountCase{kSq, 0, 1, {4}}, CountCase{kSq, 5, 1, {9}}, CountCase{kSq, 10, 0, {16}},
          CountCase{kRe, 0, 0, {8, 2}}, CountCase{kRe, 1, 0, {11}}, CountCase{kRe, 3, 2, {6, 7}},
          CountCase{kTr, 1, 0, {6, 7}}, CountCase{kTr, 11, 2, {12, 12}}, CountCase{kSq, 11, 0, {}},
          CountCase{kRe, 1, 1, {}}, CountCase{kTr, 13, 0, {}}}) {
        EXPECT_EQ(TukuaiLayoutSlotCounts(c.shape, c.id, c.layout), c.counts)
            << static_cast<int>(c.shape) << " " << c.id << "/" << c.layout;
    }
}

}  // namespace
}  // namespace tessavel
