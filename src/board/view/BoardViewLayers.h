#pragma once
// The layer sort both board views run a frame after a group comes to rest: the members of every
// locked group are drawn in the order of their places on the board (from the top left, so a
// piece's shadow and edge fall over its lower-right neighbours), each member given its drawing
// position by the view. A group is sorted once, whichever of its members the table lists first.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "board/core/Piece.h"
#include "engine/core/Vector.h"

namespace tessavel {

// The members of `piece`'s group (the piece alone when it lists none).
template <class P>
std::vector<P*> BoardGroupMembers(P* piece) {
    std::vector<P*> out;
    for (auto& [key, member] : piece->JointPieces())
        if (P* m = member.get()) out.push_back(m);
    if (out.empty()) out.push_back(piece);
    return out;
}

// `table` maps cells to piece refs; `place(member, rank)` sets a member's drawing position from its
// rank in its group (0 drawn first).
template <class P, class Table, class Place>
void SortLockedGroupLayers(const Table& table, float columns, Place place) {
    std::vector<std::vector<P*>> groups;
    // A set: a locked board of thousands is one lookup per piece, not a walk of those taken.
    std::unordered_set<const P*> taken;
    for (auto& [cell, ref] : table) {
        P* p = ref.get();
        if (!p || !p->LevelData || p->LevelData->PieceState != int(PieceStateID::Complete) || taken.contains(p))
            continue;
        std::vector<P*> group;
        for (P* m : BoardGroupMembers(p))
            if (taken.insert(m).second) group.push_back(m);
        groups.push_back(std::move(group));
    }
    auto key = [columns](const P* p) {
        const engine::Vector3 w = p->transform()->position();
        return (columns - w.x) + w.y * columns;
    };
    for (auto& group : groups) {
        std::stable_sort(group.begin(), group.end(), [&](const P* a, const P* b) { return key(a) > key(b); });
        for (size_t i = 0; i < group.size(); ++i) place(group[i], i);
    }
}

}  // namespace tessavel
