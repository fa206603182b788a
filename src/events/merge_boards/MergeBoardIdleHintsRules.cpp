/*
 * Chooses one idle hint from a board snapshot, without touching scene objects or keeping state
 * between calls. FindIdleHint first scans the cells into an IdleScan and two index lists, then
 * sorts the candidates, and finally walks the variant's rules, where the first that applies wins.
 * The scan must come first because it empties and fills the lists, and the sort must precede the
 * pair search, which takes the first match it meets. Hints carry cell indices into the snapshot,
 * and the two timing functions at the end turn a hint or a tutorial step into an idle time.
 */
#include <algorithm>

#include "events/merge_boards/MergeBoardIdleHints.h"
#include "events/merge_boards/MergeBoardMoveRules.h"

namespace tessavel::mergeboard {

namespace {

// Farm and egg: the higher item first; door: the higher type first, then the lower item. Ties by
// cell index, so the hint does not depend on the sort's whims.
struct ById {
    // The sort moves cell indices, not cells, so the comparison looks up the items here. Items 5,
    // 7, 7 in cells 0, 1, 2 come out as 1, 2, 0.
    const IdleCell* cells;
    bool operator()(int a, int b) const {
        if (cells[a].itemId != cells[b].itemId) return cells[a].itemId > cells[b].itemId;
        return a < b;
    }
};
struct ByTypeThenId {
    const IdleCell* cells;
    bool operator()(int a, int b) const {
        if (cells[a].type != cells[b].type) return cells[a].type > cells[b].type;
        if (cells[a].itemId != cells[b].itemId) return cells[a].itemId < cells[b].itemId;
        return a < b;
    }
};

// A top item, remembered, or a candidate.
void TopOrCandidate(const IdleCell& cell, int i, IdleScan& scan, std::vector<int>& candidates) {
    // `highest` has five slots, so callers may pass only types 0 to 4. When a type has several top
    // items, the one with the largest index stays.
    if (cell.highest) scan.highest[cell.type] = i;
    else candidates.push_back(i);
}

// Expects an uncovered, known item outside a bubble; ScanIdleBoard filters out the rest. Type 0
// returns before it can become a candidate, so seeds, eggs and doors are never offered as a pair.
void Classify(Variant variant, const IdleCell& cell, int i, IdleScan& scan, std::vector<int>& candidates) {
    const int type = cell.type;
    if (type == 0) {
        scan.first = i;
        return;
    }
    if (variant == Variant::Farm) {
        switch (type) {
            case farmtype::Grass:
            case farmtype::Gold:
                TopOrCandidate(cell, i, scan, candidates);
                return;
            case farmtype::Box:
                scan.box = i;
                return;
            default:  // Normal, Food and any other: the top item is left alone
                // A top item cannot merge further and these types have no tap hint, so it is
                // dropped.
                if (!cell.highest) candidates.push_back(i);
                return;
        }
    }
    if (variant == Variant::Egg && type == eggtype::Container) {
        (cell.haveContainInfo ? scan.fullContainer : scan.emptyContainer) = i;
        return;
    }
    switch (type) {
        case 1:
        case 2:
        case 3:  // egg: Normal, Carrot (a container never comes here); door: Normal, Cosmetics, Gift
            TopOrCandidate(cell, i, scan, candidates);
            return;
        case kGoldType:
            TopOrCandidate(cell, i, scan, candidates);
            // Gold below the top is both a merge candidate and a possible full-board tap. Only the
            // door looks at `unMaxGold`.
            if (!cell.highest && (variant == Variant::Egg || cell.unMaxGold)) scan.lastSmallGold = i;
            return;
        default:
            if (!cell.highest) candidates.push_back(i);
            return;
    }
}

IdleHint Tap(IdleRule rule, int cell) {
    return {rule, IdleTarget::Cell, cell, -1};
}
IdleHint Button(IdleRule rule, IdleTarget target) {
    return {rule, target, -1, -1};
}

// Two candidates of one item: the first pair in the sorted list.
bool EqualPair(const IdleBoard& board, const std::vector<int>& candidates, IdleHint& hint) {
    // Because the list is sorted, the pair comes from the group that sorts first. With items 7, 7,
    // 5 in cells 1, 2, 0 the drag goes from cell 1 to cell 2. `hint` is left alone when there is
    // no pair.
    const size_t n = candidates.size();
    for (size_t i = 0; i < n; ++i) {
        const int id = board.cells[candidates[i]].itemId;
        for (size_t j = 0; j < n; ++j) {
            if (i == j || board.cells[candidates[j]].itemId != id) continue;
            hint = {IdleRule::EqualPair, IdleTarget::Drag, candidates[i], candidates[j]};
            return true;
        }
    }
    return false;
}

// A candidate and a covered twin: the first candidate in the sorted list with one.
bool OntoCover(const IdleBoard& board, const std::vector<int>& candidates, const std::vector<int>& covered,
               IdleHint& hint) {
    // The covered list stays in index order, so among several twins the one in the lowest cell is
    // chosen.
    for (int from : candidates) {
        const int id = board.cells[from].itemId;
        for (int to : covered) {
            if (board.cells[to].itemId != id) continue;
            hint = {IdleRule::OntoCover, IdleTarget::Drag, from, to};
            return true;
        }
    }
    return false;
}

// Reads neither `idle` nor `needTime`, so the caller decides when a farm hint is due. Item taps
// come before pairs, and buttons come last apart from the tutorial's cow.
IdleHint Farm(const IdleBoard& b, const IdleScan& s, const std::vector<int>& candidates,
              const std::vector<int>& covered) {
    IdleHint hint;
    if (s.hasEmpty && b.guideCowLeftCount >= 1) return Button(IdleRule::CowFirst, IdleTarget::Cow);
    if (s.first >= 0) return Tap(IdleRule::Seed, s.first);
    if (s.highest[farmtype::Gold] >= 0) return Tap(IdleRule::HighestGold, s.highest[farmtype::Gold]);
    if (s.box >= 0 && s.hasEmpty) return Tap(IdleRule::BoxItem, s.box);
    // While the cow still has milk the top grass waits.
    if (s.highest[farmtype::Grass] >= 0 && b.cowHaveItemCount <= 0)
        return Tap(IdleRule::GrassForCow, s.highest[farmtype::Grass]);
    // Neither search writes to `hint` unless it succeeds, so the final return still gives an empty
    // hint when no rule applies.
    if (EqualPair(b, candidates, hint) || OntoCover(b, candidates, covered, hint)) return hint;
    if (b.stashCount >= 1) return Button(IdleRule::Stash, IdleTarget::StashButton);
    if (s.hasEmpty && b.cowHaveItemCount >= 1) return Button(IdleRule::CowAgain, IdleTarget::Cow);
    if (b.boxCount >= 1) return Button(IdleRule::BoxButton, IdleTarget::BoxButton);
    if (b.bookHasReward) return Button(IdleRule::Book, IdleTarget::BookButton);
    return hint;
}

// The rules the egg and door boards share from the wait on.
IdleHint EggDoorTail(const IdleBoard& b, const IdleScan& s, const std::vector<int>& candidates,
                     const std::vector<int>& covered) {
    IdleHint hint;
    // Wait has no target, so nothing is shown, and it is not early, so `needTime` stays in force.
    // With a `needTime` of 10, an idle time of 4 stops here and 10 goes on.
    if (b.idle < b.needTime) return Button(IdleRule::Wait, IdleTarget::None);
    if (EqualPair(b, candidates, hint) || OntoCover(b, candidates, covered, hint)) return hint;
    // "Not locked": no padlock was ever made, or it is hidden.
    if (s.hasEmpty && (b.stashCount > 0 || b.boxCount >= 1) && b.padlock != BoxPadlock::Shown)
        return Button(IdleRule::BoxButton, IdleTarget::BoxButton);
    if (b.bookHasReward) return Button(IdleRule::Book, IdleTarget::BookButton);
    // With a `needTime` from IdleNeedTime (3 or 10) the idle test already holds here; it matters
    // only for a smaller value.
    if (!s.hasEmpty && s.lastSmallGold >= 0 && b.idle >= kIdleEarly) return Tap(IdleRule::FullBoard, s.lastSmallGold);
    if (s.hasEmpty && b.progressAwardCount >= 1) return Button(IdleRule::ProgressGift, IdleTarget::ProgressGiftButton);
    return hint;
}

IdleHint Egg(const IdleBoard& b, const IdleScan& s, const std::vector<int>& candidates,
             const std::vector<int>& covered) {
    const bool early = b.idle >= kIdleEarly;
    // The container rules ignore the idle time, unlike the gold and producer rules below, which
    // wait for 3 seconds.
    if (s.fullContainer >= 0) return Tap(IdleRule::FullContainer, s.fullContainer);
    if (s.emptyContainer >= 0 && s.first >= 0)
        return {IdleRule::EggIntoContainer, IdleTarget::Cell, s.emptyContainer, s.first};
    if (s.highest[eggtype::Gold] >= 0 && early) return Tap(IdleRule::HighestGold, s.highest[eggtype::Gold]);
    // The top producers are offered only while a cell is free, Carrot before Normal.
    if (early && s.hasEmpty)
        for (int type : {eggtype::Carrot, eggtype::Normal})
            if (s.highest[type] >= 0) return Tap(IdleRule::TopProducer, s.highest[type]);
    return EggDoorTail(b, s, candidates, covered);
}

IdleHint Door(const IdleBoard& b, const IdleScan& s, const std::vector<int>& candidates,
              const std::vector<int>& covered) {
    const bool early = b.idle >= kIdleEarly;
    // A door is offered only once the next door's key level is reached; until then the search
    // passes on to gold and the other rules.
    if (s.first >= 0 && early && b.doorUnlock) return Tap(IdleRule::Door, s.first);
    if (s.highest[doortype::Gold] >= 0 && early) return Tap(IdleRule::HighestGold, s.highest[doortype::Gold]);
    if (early && s.hasEmpty)
        for (int type : {doortype::Cosmetics, doortype::Gift, doortype::Normal})
            if (s.highest[type] >= 0) return Tap(IdleRule::TopProducer, s.highest[type]);
    return EggDoorTail(b, s, candidates, covered);
}

}  // namespace

// Sorts each cell into at most one list. Where the scan keeps a single index for a kind, later
// cells replace earlier ones.
IdleScan ScanIdleBoard(const IdleBoard& board, std::vector<int>& candidates, std::vector<int>& covered) {
    candidates.clear();
    covered.clear();
    IdleScan scan;
    for (int i = 0; i < board.cellCount; ++i) {
        const IdleCell& cell = board.cells[i];
        if (cell.itemId == -1) {
            scan.hasEmpty = true;
            continue;
        }
        // A locked farm area is out of play; the egg and door boards have no locked cells on show.
        if (board.variant == Variant::Farm && cell.areaId > board.haveUnlockAreaId) continue;
        // An id without a row in the table (or a negative one) merges with nothing.
        if (!cell.known || cell.itemId < 0) continue;
        // An item under one cover can still receive a twin; under two or more it cannot. A bubble
        // without a cover goes to neither list, so it is never part of a pair.
        if (cell.coverCount != 0 || cell.bubble) {
            if (cell.coverCount == 1 && !cell.highest) covered.push_back(i);
            continue;
        }
        // Keeps unexpected types away from Classify; below the top they can still be matched by
        // item id.
        if (cell.type < 0 || cell.type > kGoldType + 1) {
            if (!cell.highest) candidates.push_back(i);
            continue;
        }
        Classify(board.variant, cell, i, scan, candidates);
    }
    return scan;
}

void SortIdleCandidates(const IdleBoard& board, std::vector<int>& candidates) {
    if (board.variant == Variant::Door) std::sort(candidates.begin(), candidates.end(), ByTypeThenId{board.cells});
    else std::sort(candidates.begin(), candidates.end(), ById{board.cells});
}

IdleHint FindIdleHint(const IdleBoard& board, std::vector<int>& candidates, std::vector<int>& covered) {
    const IdleScan scan = ScanIdleBoard(board, candidates, covered);
    SortIdleCandidates(board, candidates);
    switch (board.variant) {
        case Variant::Farm:
            return Farm(board, scan, candidates, covered);
        case Variant::Egg:
            return Egg(board, scan, candidates, covered);
        case Variant::Door:
            return Door(board, scan, candidates, covered);
    }
    return {};
}

// Lists the rules that can fire before the wait on the egg and door boards. A new rule placed
// ahead of that wait belongs here too, or the count after it will use `needTime`.
bool IdleHint::early() const {
    switch (rule) {
        case IdleRule::FullContainer:
        case IdleRule::EggIntoContainer:
        case IdleRule::Door:
        case IdleRule::HighestGold:
        case IdleRule::TopProducer:
            return true;
        default:
            return false;
    }
}

// With a `needTime` of 10, a HighestGold hint gives 3 while an EqualPair hint gives 10.
float IdleHintResult(const IdleHint& hint, float needTime) {
    return hint.early() ? kIdleEarly : needTime;
}

// Steps 0 to 4 are the tutorial and give 3 seconds; from step 5 on it is 10.
float IdleNeedTime(int guideStep) {
    return guideStep < 5 ? kIdleEarly : kIdleAfterTutorial;
}

}  // namespace tessavel::mergeboard
