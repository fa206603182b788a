/*
 * Answers the boards' questions about touches, drops, rewards and remaining moves from the values
 * passed in, without reading the managers or the views. An item id below 0 means an empty cell,
 * and a cell is open at cover count 0, half covered at 1 and closed at 2. DecideDrop repeats none
 * of the area and cover tests, so it expects a drop that CanDragEnd has accepted. CanMergeAny
 * alone uses something shared: it borrows two scratch lists and returns them before it ends.
 */
#include "events/merge_boards/MergeBoardMoveRules.h"

#include <algorithm>

#include "base/data/CollectionCaches.h"

namespace tessavel::mergeboard {

bool CanDragEnd(Variant variant, const DropCell& target, int haveUnlockAreaId, int draggedId,
                std::int64_t draggedQipaoTime) {
    // On the door board item 0 is fixed: it takes no drop here, and CanDragStart refuses to lift
    // it.
    if (variant == Variant::Door && target.itemId == 0) return false;
    if (target.areaId > haveUnlockAreaId) return false;
    if (target.coverCount == 2) return false;
    if (variant != Variant::Farm && target.type == kGoldType && target.highest) return false;
    // Under one cover the cell takes just its own twin, without bubble time. Item 5 with time 0
    // lands on a covered 5; item 4, or a 5 with a bubble time of 1 or more, does not.
    if (target.coverCount == 1) return target.itemId == draggedId && draggedQipaoTime < 1;
    return true;
}

bool CanDragStart(Variant variant, int itemId, int areaId, int coverCount, int haveUnlockAreaId) {
    if (itemId < 0) return false;
    if (variant == Variant::Door && itemId == 0) return false;
    return coverCount == 0 && areaId <= haveUnlockAreaId;
}

DropAction DecideDrop(Variant variant, const DropSide& current, const DropSide& target) {
    // Tested first, so an item in a bubble can still be moved to an empty cell.
    if (target.id < 0) return DropAction::Move;
    // A live bubble on either side turns a matching pair into a swap.
    if (current.id != target.id || current.bubble || target.bubble) {
        if (variant == Variant::Egg && current.type == eggtype::Egg && target.type == eggtype::Container &&
            !target.haveContainer)
            return DropAction::EggIntoContainer;
        return DropAction::Swap;
    }
    // Two equal items at the top of their chain have no next level, so they change places.
    return current.highest ? DropAction::SwapTop : DropAction::Merge;
}

std::vector<int> NearCandidates(int targetIndex, int ownIndex, int rowWidth, int cellCount) {
    std::vector<int> out;
    // With 7 columns and 49 cells, target 0 and own cell 1 leave just cell 7: -1 and -7 are
    // outside and 1 is the item's own. An own index of -1 excludes nothing.
    for (int index : {targetIndex - 1, targetIndex + 1, targetIndex + rowWidth, targetIndex - rowWidth})
        if (index >= 0 && index < cellCount && index != ownIndex) out.push_back(index);
    return out;
}

int NearestIndex(const std::vector<engine::Vector3>& positions, engine::Vector3 point) {
    int best = -1;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < positions.size(); ++i) {
        const float d = engine::Vector3::Distance(positions[i], point);
        // The result is a place in `positions`, not a board index; the caller maps it back.
        if (best < 0 || d < bestDistance) {
            best = int(i);
            bestDistance = d;
        }
    }
    return best;
}

std::vector<CoverNeighbour> CoverNeighbours(int index, Grid grid, int cellCount) {
    std::vector<CoverNeighbour> out;
    // Zero columns would divide by zero on the next line.
    if (grid.columns <= 0 || index < 0) return out;
    const int row = index / grid.columns, column = index % grid.columns;
    const struct { int dx, dy, slot; } steps[] = {{-1, 0, 0}, {1, 0, 1}, {0, 1, 2}, {0, -1, 3}};
    for (const auto& s : steps) {
        const int x = column + s.dx, y = row + s.dy;
        // With 7 columns, index 6 is column 6 of row 0: the step right gives column 7 and is
        // dropped, though index 7 exists in the next row.
        if (!PositionIsLawful(x, y, grid)) continue;
        const int at = y * grid.columns + x;
        if (at < cellCount) out.push_back({at, s.slot});
    }
    return out;
}

bool ActsOnFirstClick(Variant variant, int type, bool highest) {
    switch (variant) {
        case Variant::Farm:
            // Farm seeds and boxes act at any level, grass and gold just at their highest.
            return type == farmtype::Seed || type == farmtype::Box ||
                   (highest && (type == farmtype::Grass || type == farmtype::Gold));
        case Variant::Egg:
            return highest && (type == eggtype::Normal || type == eggtype::Carrot || type == eggtype::Gold);
        case Variant::Door:
            return highest && (type == doortype::Normal || type == doortype::Cosmetics ||
                               type == doortype::Gift || type == doortype::Gold);
    }
    return false;
}

bool ClickAllowed(Variant variant, int itemId, int areaId, int coverCount, int haveUnlockAreaId) {
    if (itemId < 0 || areaId > haveUnlockAreaId) return false;
    // The farm wants the cell open; the other boards let a tap through one cover.
    return variant == Variant::Farm ? coverCount == 0 : coverCount <= 1;
}

PayoutStep NextPayout(int awardCount, int listSize, bool haveBlankCell) {
    // Tested before the free cell, so a finished item does not wait for room. A list of 3 gives
    // Generate at counts 0 and 1, GenerateLast at 2 and UsedUp at 3.
    if (awardCount < 0 || awardCount >= listSize) return PayoutStep::UsedUp;
    if (!haveBlankCell) return PayoutStep::NoFreeCell;
    return awardCount + 1 < listSize ? PayoutStep::Generate : PayoutStep::GenerateLast;
}

NewItemShow NewItemAnnouncement(Variant variant, int type, int id) {
    switch (variant) {
        case Variant::Farm:
            if (type == farmtype::Seed || type == farmtype::Normal || type == farmtype::Box)
                return NewItemShow::Page;
            // The id splits the chain: grass 13 gets the star, grass 14 the page. Food splits the
            // same way at 19.
            if (type == farmtype::Grass) return id >= 14 ? NewItemShow::Page : NewItemShow::BookStar;
            if (type == farmtype::Food) return id >= 19 ? NewItemShow::Page : NewItemShow::BookStar;
            return NewItemShow::Nothing;
        case Variant::Egg:
            if (type == eggtype::Normal || type == eggtype::Carrot) return NewItemShow::Page;
            if (type == eggtype::Egg || type == eggtype::Container) return NewItemShow::BookStar;
            return NewItemShow::Nothing;
        case Variant::Door:
            if (type == doortype::Normal || type == doortype::Cosmetics || type == doortype::Gift)
                return NewItemShow::Page;
            if (type == doortype::Door) return NewItemShow::BookStar;
            return NewItemShow::Nothing;
    }
    return NewItemShow::Nothing;
}

bool CanMergeAny(Variant variant, const std::vector<ScanCell>& cells, int haveUnlockAreaId,
                 const ScanExtras& extras) {
    if (variant == Variant::Farm && extras.guideCowLeftCount >= 1) return true;
    // A stashed item counts as a move left, whatever the cells hold.
    if (extras.stashCount >= 1) return true;
    ListCache::List<int> covered = ListCache::GetFreeIntList(512);
    ListCache::List<int> open = ListCache::GetFreeIntList(512);
    bool action = false;
    for (const ScanCell& c : cells) {
        if (c.areaId > haveUnlockAreaId || c.itemId < 0) continue;
        if (c.coverCount == 1) {
            // A half-covered item can't be dragged, so it is kept apart as a partner for an open
            // one.
            if (!c.highest) covered->push_back(c.itemId);
            continue;
        }
        if (c.coverCount != 0) continue;
        if (variant == Variant::Farm) {
            if (c.type == farmtype::Seed || c.type == farmtype::Gold || c.type == farmtype::Box ||
                (c.type == farmtype::Grass && c.highest)) {
                action = true;
                continue;
            }
        } else {
            if (c.type == kGoldType) {
                action = true;
                continue;
            }
            if (variant == Variant::Door && c.type == doortype::Door) continue;
        }
        if (!c.highest) open->push_back(c.itemId);
    }
    bool result = action || (variant == Variant::Farm && extras.cowHaveItemCount >= 1);
    if (!result) {
        // Sorting puts equal ids side by side, so comparing neighbours finds a pair: 5, 3, 5
        // becomes 5, 5, 3.
        std::sort(open->begin(), open->end(), std::greater<>());
        for (size_t i = 1; i < open->size() && !result; ++i) result = (*open)[i] == (*open)[i - 1];
        // An open 4 and a covered 4 make a move; two covered 4s do not, as neither can be lifted.
        for (size_t i = 0; i < open->size() && !result; ++i)
            result = std::find(covered->begin(), covered->end(), (*open)[i]) != covered->end();
    }
    ListCache::RecycleList(std::move(covered));
    ListCache::RecycleList(std::move(open));
    return result;
}

engine::Vector3 QuadraticArc(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float x) {
    // The weights add up to 1. At x = 0.5 they are 0.25, 0.5 and 0.25, so p2 bends the path
    // without lying on it.
    const float u = 1.0f - x;
    return p1 * (u * u) + p2 * (2.0f * u * x) + p3 * (x * x);
}

float StashFlightTime(float distance, float moveTime) {
    return moveTime > 0.0f ? moveTime : distance / 1000.0f;
}

}  // namespace tessavel::mergeboard
