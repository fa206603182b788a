/*
 * Decides whether the board is close enough to its end to point out the remaining pieces, and
 * repeats the hint for as long as that holds. An event arms CanAutoHint and starts a named timer;
 * when it fires, a check suited to the board type either pulses pieces, clears the flag or leaves
 * things as they are. Only a shown hint starts the timer again. The piece lists are borrowed from
 * a pool, so each function that takes one must recycle it or hand it to its caller.
 */
#include "level/screen/AutoHint.h"

#include <string>

#include "board/core/AreaData.h"
#include "board/core/BoardProgress.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/modes/RingPiece.h"
#include "board/modes/TukuaiPiece.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "level/screen/GameUIPanel.h"
#include "base/data/CollectionCaches.h"

namespace tessavel {

namespace autohint {
namespace {
using T = ActivityLevelType;

template <class P>
using Refs = ListCache::List<engine::Ref<P>>;

template <class P>
bool Unfinished(const P& piece) {
    // A piece without level data counts as unfinished.
    return !piece.LevelData || piece.LevelData->PieceState != int(PieceStateID::Complete);
}

// The unfinished pieces of the table; with an area locked only those whose cell lies in it, in
// the area's order.
template <class P, class Table>
Refs<P> CollectUnfinished(const LevelGameData& level, const Table& table, int capacity) {
    // The list belongs to the caller, who must recycle it. A missing table gives an empty list,
    // not an error.
    Refs<P> out = ListCache::GetFreeList<engine::Ref<P>>(capacity);
    if (!table) return out;
    // Cells of the area that have no piece in the table are skipped.
    if (level.AreaData && level.AreaData->LockArea()) {
        for (const engine::Vector2& cell : level.AreaData->CurrentAreaPoses())
            if (const auto* found = table->find(cell))
                if (const P* piece = found->get(); piece && Unfinished(*piece)) out->push_back(*found);
        return out;
    }
    for (const auto& [cell, ref] : *table)
        if (const P* piece = ref.get(); piece && Unfinished(*piece)) out->push_back(ref);
    return out;
}

// Each collected piece's whole joined group, once, in the order the groups are met.
template <class P>
ListCache::List<Refs<P>> Group(const Refs<P>& pieces, int capacity) {
    // If A and B are joined and C is alone, the pieces A, B, C give the groups {A, B} and {C}: B
    // is skipped because A's group has already marked it as visited.
    auto groups = ListCache::GetFreeList<Refs<P>>(kGroupCapacity);
    Refs<P> visited = ListCache::GetFreeList<engine::Ref<P>>(capacity);
    auto seen = [&visited](const P* p) {
        for (const auto& v : *visited)
            if (v.get() == p) return true;
        return false;
    };
    for (const auto& ref : *pieces) {
        P* piece = ref.get();
        if (!piece || seen(piece)) continue;
        Refs<P> group = ListCache::GetFreeList<engine::Ref<P>>(capacity);
        // Members are taken as the piece reports them, so a group can include pieces that were not
        // collected, such as ones outside the locked area.
        for (const auto& [cell, member] : piece->JointPieces())
            if (member.get()) {
                group->push_back(member);
                visited->push_back(member);
            }
        // Adds the piece itself only if its own joint list did not name it, so it is counted
        // exactly once in either case.
        if (!seen(piece)) {
            group->push_back(ref);
            visited->push_back(ref);
        }
        groups->push_back(std::move(group));
    }
    ListCache::RecycleList(std::move(visited));
    return groups;
}

// Every member pulses round its group's centre, the mean of the members' local positions.
template <class P>
void HintGroup(const Refs<P>& group) {
    engine::Vector3 sum;
    int count = 0;
    for (const auto& ref : *group)
        if (P* p = ref.get()) {
            // Members at x 0 and x 100 give a centre at x 50, and both then pulse about that
            // point.
            sum = sum + p->transform()->localPosition();
            ++count;
        }
    // Guards the division below when each reference in the group has gone empty.
    if (count == 0) return;
    const engine::Vector3 centre = sum / float(count);
    for (const auto& ref : *group)
        if (P* p = ref.get()) p->HintBink(centre);
}

template <class P>
void Recycle(ListCache::List<Refs<P>> groups) {
    // The inner lists go back first, since the outer list is what holds them.
    for (auto& group : *groups) ListCache::RecycleList(std::move(group));
    ListCache::RecycleList(std::move(groups));
}

// Steps b to e over a table of grid or shaped pieces: `most` groups at most are hinted.
template <class P, class Table>
Outcome HintFewGroups(LevelGameData& level, const Table& table, int capacity, int most) {
    Refs<P> pieces = CollectUnfinished<P>(level, table, capacity);
    auto groups = Group<P>(pieces, capacity);
    const int n = int(groups->size());
    // With `most` at 3, one to three groups are hinted, while none or four clear the flag. Once it
    // is cleared, the checks do nothing until the event arms it again.
    const bool applies = n >= 1 && n <= most;
    if (applies)
        for (const auto& group : *groups) HintGroup<P>(group);
    else
        level.CanAutoHint = false;
    Recycle<P>(std::move(groups));
    ListCache::RecycleList(std::move(pieces));
    return applies ? Outcome::Shown : Outcome::Disarmed;
}

bool TrayHolds(const LevelGameData& level) {
    return level.CurrInBoxPieceData && !level.CurrInBoxPieceData->empty();
}

Outcome CheckTiles(LevelGameData& level) {
    if (!level.CanAutoHint) return Outcome::Unchanged;
    std::vector<TukuaiPiece*> open;
    if (level.TukuaiPieceTable)
        for (const auto& [cell, ref] : *level.TukuaiPieceTable)
            if (TukuaiPiece* t = ref.get(); t && !t->IsComplete()) open.push_back(t);
    // Exactly two open tiles earn a hint; any other number, zero included, disarms.
    if (open.size() != 2) {
        level.CanAutoHint = false;
        return Outcome::Disarmed;
    }
    for (TukuaiPiece* t : open) t->HintBink();
    return Outcome::Shown;
}

Outcome CheckBlocks(LevelGameData& level) {
    // While the table holds fewer or more pieces than the level's total, the check backs off
    // without clearing the flag.
    if (!level.CanAutoHint || !level.PieceTable ||
        int(level.PieceTable->size()) != GameTools::GetPieceTotalCount(&level))
        return Outcome::Unchanged;
    {
        // Tested ahead of the shared step because that one would clear the flag on zero groups,
        // whereas a finished block board is to be left unchanged.
        Refs<Piece> pieces = CollectUnfinished<Piece>(level, level.PieceTable, kGridCapacity);
        const bool none = pieces->empty();
        ListCache::RecycleList(std::move(pieces));
        if (none) return Outcome::Unchanged;
    }
    return HintFewGroups<Piece>(level, level.PieceTable, kGridCapacity, 1);
}

Outcome CheckRings(LevelGameData& level) {
    if (!level.CanAutoHint || !level.RingPieceTable) return Outcome::Unchanged;
    int open = 0;
    for (const auto& [cell, ref] : *level.RingPieceTable)
        if (const RingPiece* r = ref.get(); r && !r->IsComplete()) ++open;
    if (open != 1) return Outcome::Unchanged;
    // The guide clears CanAutoHint when it closes; no repeat of its own.
    EventManager::Instance().FireNameEvent(EventName::ShowRingClickGuide);
    return Outcome::Unchanged;
}
}  // namespace

Outcome CheckGridScreen(LevelGameData* level) {
    if (!level) return Outcome::Unchanged;
    switch (level->ActivityLevelType) {
        case T::Normal:
        case T::Canju:
        case T::Blank:
        case T::CompAllLevelGamePlayBlank:
            // A tray that still holds pieces ends the check with the flag still set; a missing
            // tray counts as empty.
            if (!level->CanAutoHint || TrayHolds(*level)) return Outcome::Unchanged;
            return HintFewGroups<Piece>(*level, level->PieceTable, kGridCapacity, 3);
        case T::Tukuai:
            return CheckTiles(*level);
        case T::Block:
        case T::CanjuBlock:
            return CheckBlocks(*level);
        case T::Ring:
        case T::CompAllLevelGamePlayRing:
            return CheckRings(*level);
    }
    return Outcome::Unchanged;
}

Outcome CheckShapedScreen(LevelGameData* level) {
    if (!level || !level->CanAutoHint ||
        (level->CurrInBoxPieceDataForRound && !level->CurrInBoxPieceDataForRound->empty()))
        return Outcome::Unchanged;
    return HintFewGroups<PieceForRound>(*level, level->PieceTableForRound, kShapedCapacity, 3);
}

}  // namespace autohint

// ---- The screen's side ------------------------------------------------------------------------

void GameScreenPanel::OnCheckAutoHint(const EventObject&) {
    LevelGameData* current = level();
    // An armed flag makes further events do nothing, so a burst of them cannot keep pushing the
    // first hint back.
    if (!current || current->CanAutoHint) return;
    current->CanAutoHint = true;
    const std::string name(autohint::kInvokeName);
    CancelInvoke(name);
    // Both screens share this code, so the shaped one is told apart by its actual type; the grid
    // screen waits its own configured time.
    const bool shaped = dynamic_cast<const GameForRoundUIPanel*>(this) != nullptr;
    Invoke(name, &GameScreenPanel::WaitShowAutoHint, shaped ? autohint::kFirstDelay : _checkAutoHintTime);
}

void GameScreenPanel::WaitShowAutoHint() {
    const bool shaped = dynamic_cast<const GameForRoundUIPanel*>(this) != nullptr;
    LevelGameData* current = level();
    // Counts each check, including those that show nothing.
    ++autoHintChecks_;
    const autohint::Outcome outcome =
        shaped ? autohint::CheckShapedScreen(current) : autohint::CheckGridScreen(current);
    // Disarmed has already cleared the flag, so the next event can arm again; Unchanged leaves the
    // flag as it was.
    if (outcome != autohint::Outcome::Shown) return;
    ++autoHintsShown_;
    // Uses the same name as the first timer, so cancelling and the pending query cover repeats
    // too.
    Invoke(std::string(autohint::kInvokeName), &GameScreenPanel::WaitShowAutoHint, autohint::kRepeatDelay);
}

// Drops the waiting timer only; CanAutoHint keeps its value.
void GameScreenPanel::CancelAutoHint() { CancelInvoke(std::string(autohint::kInvokeName)); }

bool GameScreenPanel::autoHintPending() const { return IsInvoking(std::string(autohint::kInvokeName)); }

}  // namespace tessavel
