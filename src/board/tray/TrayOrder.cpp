/*
 * Reorders a level's tray templates in place, either by the positions stored in the save data or
 * by a drawn order that opens at a corner. The drawn orders split the list into a frame map and an
 * inner map, take the starter cells out of the frame map first, and then shuffle what is left back
 * onto the list run by run. Taking a template removes it from its map, so no later run can offer
 * it again. Lists and maps are borrowed from the pools and handed back at the end of each
 * ordering. LevelTraySorts forwards to the free functions with the current level.
 */
#include "board/tray/TrayOrder.h"

#include <algorithm>
#include <climits>
#include <type_traits>
#include <utility>

#include "board/core/AreaData.h"
#include "board/core/LevelGameData.h"
#include "framework/RandomU.h"
#include "base/data/CollectionCaches.h"

namespace tessavel {

using engine::Vector2;

namespace {

constexpr int kGridCapacity = 512;
constexpr int kShapedCapacity = 128;
constexpr int kCellCapacity = 512;
// A record without a designed position sorts as if it had this one.
constexpr int kUnrankedIndex = 10000;

// The two overloads give both template kinds the same Vector2 key, which lets DesignedOrder
// compare either kind with the cells of the save records.
Vector2 CellOf(const PieceMaskData& t) {
    return t.Pos;
}
Vector2 CellOf(const PieceMaskDataForRound& t) {
    return {float(t.ImagePos.x), float(t.ImagePos.y)};
}

// True implies that AreaData is set, so callers dereference it after this test without another
// null check.
bool AreaLocked(const LevelGameData& level) {
    return level.AreaData && level.AreaData->LockArea();
}

// Appends the group to the list in random order: a uniform index of what is left each turn.
template <class Mask>
void ShuffleOnto(std::vector<Mask>& group, std::vector<Mask>& list) {
    // The group ends up empty, which is why the orderings can fill the same pooled group again for
    // the next run.
    while (!group.empty()) {
        const int i = RandomU::randomInt(0, int(group.size()) - 1);
        list.push_back(std::move(group[size_t(i)]));
        group.erase(group.begin() + i);
    }
}

// The designed order: ascending SuggestIndex, then the unranked, then the entries no record names.
template <class Mask>
void DesignedOrder(std::vector<Mask>& list, const LevelGameData& level, int capacity) {
    // Needs the save data and its piece map to be present; the callers come here when
    // HaveAlreadySorPieces() holds.
    const auto& records = *level.LevelGameSaveData->PieceDataMap;
    auto ranked = ListCache::GetFreeList<std::pair<int, Vector2>>(kCellCapacity);
    for (const auto& [cell, record] : records)
        ranked->emplace_back(record.SuggestIndex == 0 ? kUnrankedIndex : record.SuggestIndex, cell);
    // Descending, because the insertion at the head below reverses the sequence: ranks 3, 1, 2 are
    // queued as 3, 2, 1 and end up as 1, 2, 3. Unranked records sort first here as 10000 and so
    // land behind the ranked ones.
    std::stable_sort(ranked->begin(), ranked->end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    auto queue = ListCache::GetFreeList<Mask>(capacity);
    for (const auto& [rank, cell] : *ranked) {
        auto it = std::find_if(list.begin(), list.end(), [&, &cell = cell](const Mask& t) { return CellOf(t) == cell; });
        // A record whose cell has no template in the list, such as a piece that is not in the
        // tray, is passed over.
        if (it == list.end()) continue;
        queue->push_back(std::move(*it));
        list.erase(it);
    }
    // Each at the head in turn: the last one queued (the lowest rank) leads.
    for (Mask& t : *queue) list.insert(list.begin(), std::move(t));
    // The templates in the queue have been moved from by now, so they are dropped before the list
    // returns to the pool.
    queue->clear();
    ListCache::RecycleList(std::move(queue));
    ListCache::RecycleList(std::move(ranked));
}

// Moves every entry of the map onto the group, in the map's order, when `take` says so.
template <class Map, class Mask, class Take>
void MoveOut(Map& map, std::vector<Mask>& group, Take take) {
    // In one pass: a board of 2,025 pieces erased one by one costs tens of milliseconds.
    map.erase_if([&](const Vector2&, Mask& t) {
        // A refused entry stays in the map for a later run; an accepted one is moved out before
        // the true below lets erase_if drop it.
        if (!take(t)) return false;
        group.push_back(std::move(t));
        return true;
    });
}

// The starter cells of a grid corner and pattern, after the corner cell itself.
struct Bounds {
    // Inclusive cell coordinates, with y growing upwards: maxY is the top row and minY the bottom
    // one.
    float minX, minY, maxX, maxY;
};
// Pattern 1 runs along the horizontal edge, pattern 2 along the vertical edge, and any other takes
// one neighbour on each. Corner 0 on a 10 × 10 board with pattern 0 gives (0, 9), (0, 8), (1, 9).
// In a small area a cell may lie past the bounds; a cell the frame map does not hold is skipped
// when it is taken.
std::vector<Vector2> StarterCells(int corner, int pattern, const Bounds& b) {
    const float l = b.minX, r = b.maxX, t = b.maxY, d = b.minY;
    switch (corner) {
        case 0:
            if (pattern == 1) return {{l, t}, {l + 1, t}, {l + 2, t}};
            if (pattern == 2) return {{l, t}, {l, t - 1}, {l, t - 2}};
            return {{l, t}, {l, t - 1}, {l + 1, t}};
        case 1:
            if (pattern == 1) return {{r, t}, {r - 1, t}, {r - 2, t}};
            if (pattern == 2) return {{r, t}, {r, t - 1}, {r, t - 2}};
            return {{r, t}, {r - 1, t}, {r, t - 1}};
        case 2:
            if (pattern == 1) return {{l, d}, {l + 1, d}, {l + 2, d}};
            if (pattern == 2) return {{l, d}, {l, d + 1}, {l, d + 2}};
            return {{l, d}, {l + 1, d}, {l, d + 1}};
        case 3:
            if (pattern == 1) return {{r, d}, {r - 1, d}, {r - 2, d}};
            if (pattern == 2) return {{r, d}, {r, d + 1}, {r, d + 2}};
            return {{r, d}, {r - 1, d}, {r, d + 1}};
        default:
            return {};
    }
}

// Rebuilds the list as starter cells, flagged border pieces, the rest of the frame, then the inner
// pieces. The bounds decide what counts as frame, so a locked area in the middle of the board has
// a frame too.
void GridOrder(std::vector<PieceMaskData>& list, const LevelGameData& level) {
    const bool locked = AreaLocked(level);
    const std::vector<Vector2>* area = locked ? &level.AreaData->CurrentAreaPoses() : nullptr;
    // The whole board by default: 10 columns give maxX = 9. A locked area without cells keeps
    // these bounds.
    Bounds b{0, 0, float(level.LevelDifficultyData.ColumnCount - 1),
             float(level.LevelDifficultyData.RowCount - 1)};
    if (area && !area->empty()) {
        // The minima start above every cell so that any area, however far from the origin, finds
        // its own frame.
        int minX = INT_MAX, minY = INT_MAX, maxX = 0, maxY = 0;
        for (Vector2 c : *area) {
            minX = std::min(minX, int(c.x));
            minY = std::min(minY, int(c.y));
            maxX = std::max(maxX, int(c.x));
            maxY = std::max(maxY, int(c.y));
        }
        b = {float(minX), float(minY), float(maxX), float(maxY)};
    }
    auto frame = OrderedMapCache::GetFreeMap<Vector2, PieceMaskData>(kGridCapacity);
    auto inner = OrderedMapCache::GetFreeMap<Vector2, PieceMaskData>(kGridCapacity);
    for (const PieceMaskData& t : list) {
        // Touching one of the four bounding lines is enough. The float comparison is exact because
        // the bounds are whole numbers.
        const bool onFrame = t.Pos.y == b.maxY || t.Pos.x == b.minX || t.Pos.x == b.maxX || t.Pos.y == b.minY;
        auto& map = onFrame ? *frame : *inner;
        // The first template of a cell wins; a later one with the same Pos does not come back into
        // the list.
        if (!map.contains(t.Pos)) map[t.Pos] = t;
    }
    list.clear();

    GameTools::StarterChoice choice;
    // A locked area draws the pattern alone, since its corner comes from the table. The draw is
    // made even when the table overrides it.
    if (locked) {
        const int drawn = RandomU::randomInt(0, 2);
        const int n = level.LevelDifficultyData.AreaColumn * level.LevelDifficultyData.AreaRow;
        choice = GameTools::AreaStarter(n, level.AreaData->GetLockAreaIndex(), drawn);
    } else {
        choice.corner = RandomU::randomInt(0, 3);
        choice.pattern = RandomU::randomInt(0, 2);
    }
    // Has to come before the runs below, which empty the frame map and would shuffle the starter
    // pieces in with the others.
    if (choice.HasStarter())
        for (Vector2 cell : StarterCells(choice.corner, choice.pattern, b))
            GameTools::AddTargetPosPieceToList(*frame, list, cell, false);

    auto group = ListCache::GetFreeList<PieceMaskData>(kGridCapacity);
    // The frame map goes by the bounds while IsBorder asks the template itself, so the frame is
    // offered in two runs: flagged pieces first, the remainder after them.
    MoveOut(*frame, *group, [](const PieceMaskData& t) { return t.IsBorder(); });
    ShuffleOnto(*group, list);
    MoveOut(*frame, *group, [](const PieceMaskData&) { return true; });
    ShuffleOnto(*group, list);
    MoveOut(*inner, *group, [](const PieceMaskData&) { return true; });
    ShuffleOnto(*group, list);
    ListCache::RecycleList(std::move(group));
    OrderedMapCache::RecycleMap(std::move(frame));
    OrderedMapCache::RecycleMap(std::move(inner));
}

// Differs from GridOrder in that the frame is made of the templates that report a border, and the
// starter pieces are found by their edge flags instead of by fixed coordinates, as a shaped
// picture need not have a piece at the corner of its bounding box.
void ShapedOrder(std::vector<PieceMaskDataForRound>& list, const LevelGameData& level) {
    auto frame = OrderedMapCache::GetFreeMap<Vector2, PieceMaskDataForRound>(kShapedCapacity);
    auto inner = OrderedMapCache::GetFreeMap<Vector2, PieceMaskDataForRound>(kShapedCapacity);
    for (PieceMaskDataForRound& t : list) {
        auto& map = t.IsBorder() ? *frame : *inner;
        const Vector2 cell = CellOf(t);
        // The templates are moved into the maps, so from here until the runs refill it the list
        // holds nothing usable.
        if (!map.contains(cell)) map[cell] = std::move(t);
    }
    list.clear();

    // Area 1 starts top-left and any other locked area top-right, without a draw; an unlocked
    // level draws among all four corners.
    const int corner =
        AreaLocked(level) ? (level.AreaData->GetLockAreaIndex() == 1 ? 0 : 1) : RandomU::randomInt(0, 3);
    const bool left = corner == 0 || corner == 2, top = corner == 0 || corner == 1;
    auto vertical = [left](const PieceMaskDataForRound& t) { return left ? t.LeftBorder : t.RightBorder; };
    auto horizontal = [top](const PieceMaskDataForRound& t) { return top ? t.TopBorder : t.BottomBorder; };
    // Cells are collected first and taken afterwards, because taking a piece erases from the frame
    // map that the loop below walks.
    auto corners = ListCache::GetFreeVector2List(kCellCapacity);
    auto verticals = ListCache::GetFreeVector2List(kCellCapacity);
    auto horizontals = ListCache::GetFreeVector2List(kCellCapacity);
    for (const auto& [cell, t] : *frame) {
        // Both flags make a corner piece, and there may be several or none. Frame pieces with
        // neither flag lie on other edges and wait for the shuffle.
        const bool v = vertical(t), h = horizontal(t);
        if (v && h)
            corners->push_back(cell);
        else if (v)
            verticals->push_back(cell);
        else if (h)
            horizontals->push_back(cell);
    }
    // Nearest the corner first: down from the top, up from the bottom, inwards from either side.
    std::stable_sort(verticals->begin(), verticals->end(),
                     [top](Vector2 a, Vector2 b) { return top ? a.y > b.y : a.y < b.y; });
    std::stable_sort(horizontals->begin(), horizontals->end(),
                     [left](Vector2 a, Vector2 b) { return left ? a.x < b.x : a.x > b.x; });
    for (Vector2 cell : *corners) GameTools::AddTargetPosPieceToListForRound(*frame, list, cell, false);
    const int pattern = RandomU::randomInt(0, 2);
    auto first = [&](const std::vector<Vector2>& cells, size_t count) {
        // Stops at the shorter of the two limits, so an edge with fewer pieces than asked for, or
        // none, gives what it has.
        for (size_t i = 0; i < cells.size() && i < count; ++i)
            GameTools::AddTargetPosPieceToListForRound(*frame, list, cells[i], false);
    };
    if (pattern == 0) {
        first(*verticals, 1);
        first(*horizontals, 1);
    } else if (pattern == 1) {
        first(*verticals, 2);
    } else {
        first(*horizontals, 2);
    }

    auto group = ListCache::GetFreeList<PieceMaskDataForRound>(kShapedCapacity);
    MoveOut(*frame, *group, [](const PieceMaskDataForRound&) { return true; });
    ShuffleOnto(*group, list);
    MoveOut(*inner, *group, [](const PieceMaskDataForRound&) { return true; });
    ShuffleOnto(*group, list);
    ListCache::RecycleList(std::move(group));
    ListCache::RecycleVector2List(std::move(corners));
    ListCache::RecycleVector2List(std::move(verticals));
    ListCache::RecycleVector2List(std::move(horizontals));
    OrderedMapCache::RecycleMap(std::move(frame));
    OrderedMapCache::RecycleMap(std::move(inner));
}

// Goes column by column, upwards within a column: (1, 5) weighs 105 and comes before (2, 0) with
// 200. Columns stay apart as long as y is below 100.
template <class Mask>
void GuideOrder(std::vector<Mask>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Mask& a, const Mask& b) {
        return a.Pos.x * 100.0f + a.Pos.y < b.Pos.x * 100.0f + b.Pos.y;
    });
}

// A missing cell, or a non-border piece under checkBorder, leaves both map and list untouched. The
// move comes before the erase because t points into the map.
template <class Map, class Mask>
void TakeCell(Map& map, std::vector<Mask>& list, Vector2 cell, bool checkBorder) {
    Mask* t = map.find(cell);
    if (!t || (checkBorder && !t->IsBorder())) return;
    list.push_back(std::move(*t));
    map.erase(cell);
}

}  // namespace

namespace GameTools {

void SortPieceTemplateDataList(std::vector<PieceMaskData>& dataList, const LevelGameData* level) {
    if (!level) return;
    // The designed order makes no random draw, so the same records and list give the same result
    // again.
    if (level->HaveAlreadySorPieces())
        DesignedOrder(dataList, *level, kGridCapacity);
    else
        GridOrder(dataList, *level);
}

void SortPieceTemplateDataListForRound(std::vector<PieceMaskDataForRound>& dataList,
                                       const LevelGameData* level) {
    if (!level) return;
    if (level->HaveAlreadySorPieces())
        DesignedOrder(dataList, *level, kShapedCapacity);
    else
        ShapedOrder(dataList, *level);
}

void SortGuidePieceTemplateDataList(std::vector<PieceMaskData>& dataList) {
    GuideOrder(dataList);
}

void SortGuidePieceTemplateDataListForRound(std::vector<PieceMaskDataForRound>& dataList) {
    GuideOrder(dataList);
}

void AddTargetPosPieceToList(TemplateCellMap& pieceMap, std::vector<PieceMaskData>& pieceList, Vector2 pos,
                             bool checkBorder) {
    TakeCell(pieceMap, pieceList, pos, checkBorder);
}

void AddTargetPosPieceToListForRound(TemplateCellMapForRound& pieceMap,
                                     std::vector<PieceMaskDataForRound>& pieceList, Vector2 imagePos,
                                     bool checkBorder) {
    TakeCell(pieceMap, pieceList, imagePos, checkBorder);
}

// k counts from 1, and a table pattern of 0 means that the drawn one is used. For n = 9 and k = 4
// the entries are corner 0 and pattern 2, whatever was drawn.
StarterChoice AreaStarter(int n, int k, int drawn) {
    auto pick = [drawn](int corner, int pattern) {
        return StarterChoice{corner, pattern != 0 ? pattern : drawn};
    };
    // Each area starts at its own corner, k = 3 at corner 2. With k = 0 the corner is −1,
    // HasStarter() is false and the order begins with the shuffled frame.
    if (n == 2 || n == 4) return pick(k - 1, 0);
    if (n == 6) {
        // Five stored entries; any other area starts bottom-right.
        static constexpr int patterns[5] = {0, 1, 0, 0, 1};
        static constexpr int corners[5] = {0, 0, 1, 2, 2};
        if (k >= 1 && k <= 5) return pick(corners[k - 1], patterns[k - 1]);
        return pick(3, 0);
    }
    if (n == 9) {
        static constexpr int patterns[8] = {0, 1, 0, 2, 0, 2, 0, 1};
        static constexpr int corners[8] = {0, 0, 1, 0, 0, 1, 2, 2};
        if (k >= 1 && k <= 8) return pick(corners[k - 1], patterns[k - 1]);
        return pick(3, 0);
    }
    return pick(0, 0);
}

}  // namespace GameTools

// The level is looked up at each call, so the object holds no level; with none in play the list
// keeps its order.
void LevelTraySorts::SortPieceTemplateDataList(std::vector<PieceMaskData>& list) {
    GameTools::SortPieceTemplateDataList(list, CurrentLevelGameData());
}
void LevelTraySorts::SortGuidePieceTemplateDataList(std::vector<PieceMaskData>& list) {
    GameTools::SortGuidePieceTemplateDataList(list);
}
void LevelTraySorts::SortPieceTemplateDataListForRound(std::vector<PieceMaskDataForRound>& list) {
    GameTools::SortPieceTemplateDataListForRound(list, CurrentLevelGameData());
}
void LevelTraySorts::SortGuidePieceTemplateDataListForRound(std::vector<PieceMaskDataForRound>& list) {
    GameTools::SortGuidePieceTemplateDataListForRound(list);
}

LevelTraySorts& LevelTraySorts::Instance() {
    static LevelTraySorts sorts;
    return sorts;
}

}  // namespace tessavel
