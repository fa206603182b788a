/*
 * Collects the keys to look at, then runs one templated pass over the table that fits the level's
 * piece kind and puts each loose piece or group at its clamped position. Small overload pairs hide
 * the difference between the two kinds from the pass. The list of handled keys is what makes a
 * joined group move as one unit and only once per run. The tray's clear rule at the end reads the
 * same locked cells but moves nothing.
 */
#include "board/core/PiecePositionRecalc.h"

#include <algorithm>

#include "board/core/AreaData.h"
#include "board/core/LevelGameData.h"
#include "board/core/MoveExecution.h"
#include "board/core/PutDecision.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "base/data/CollectionCaches.h"

namespace tessavel::GameTools {

using engine::Vector2;
using engine::Vector3;

namespace {

// The squared distance is compared, so 1e-10 means that points less than 0.00001 units apart count
// as one.
bool SamePoint(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}

// Cells are floats (shaped pieces' image cells are not whole): equal within the position test's
// tolerance.
bool SameCoordinate(float a, float b) {
    return (a - b) * (a - b) < 1e-10f;
}

bool Contains(const std::vector<Vector2>& cells, Vector2 cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// The overload pairs from here on let the pass be written once: the piece type picks the function
// at compile time.
Vector3 ClampOf(const Piece* p, const LevelGameData& level) {
    return GetCalculateMovePosition(p, level);
}
Vector3 ClampOf(const PieceForRound* p, const LevelGameData& level) {
    return GetCalculateMovePositionForRound(p, level);
}
PieceList JoinPiecesOf(Piece* p) {
    return GetPieceJoinPieces(p);
}
PieceForRoundList JoinPiecesOf(PieceForRound* p) {
    return GetPieceForRoundJoinPieces(p);
}
void PlaceAt(Vector3 at, const std::vector<engine::Ref<Piece>>& members, const Piece* owner,
             const LevelGameData& level) {
    // Only x and y are handed on; the z of the clamped point plays no part in moving a group.
    DoSetTempPosition({at.x, at.y}, members, owner, level);
}
void PlaceAt(Vector3 at, const std::vector<engine::Ref<PieceForRound>>& members, const PieceForRound* owner,
             const LevelGameData& level) {
    DoSetTempPositionForRound({at.x, at.y}, members, owner, level);
}

// One pass over a table of either piece kind; `keyOf` is the key compared with the group's
// extremes.
template <class P>
void RecalculatePass(LevelGameData& level, const std::vector<Vector2>& toCheck,
                     const OrderedMap<Vector2, engine::Ref<P>>& pieces, std::vector<Vector2>& handled) {
    for (auto& [key, ref] : pieces) {
        P* piece = ref.get();
        if (!piece || !Contains(toCheck, key)) continue;
        // Comes before the state test, so a hidden piece with a key to check reappears even if it
        // is not loose and is not moved.
        piece->gameObject()->SetActive(true);
        if (!piece->LevelData || piece->LevelData->PieceState != int(PieceStateID::Normal)) continue;
        // True when an earlier member of the same group was reached: its turn dealt with the whole
        // group.
        if (Contains(handled, key)) continue;
        const auto& joint = piece->JointPieces();
        if (joint.size() <= 1) {
            handled.push_back(key);
            // A piece on its own needs no comparison first, as no other piece has to follow it.
            piece->transform()->SetLocalPosition(ClampOf(piece, level));
            continue;
        }
        auto members = JoinPiecesOf(piece);
        // The extremes start at the first member's key, so a group far from the origin still
        // finds its lowest column and row among its own members.
        Vector2 low = joint.begin()->first, high = joint.begin()->first;
        for (auto& [cell, member] : joint) {
            // Every cell of the group is marked, including cells that are not in `toCheck`, so no
            // later table entry starts the group again.
            handled.push_back(cell);
            low = {std::min(low.x, cell.x), std::min(low.y, cell.y)};
            high = {std::max(high.x, cell.x), std::max(high.y, cell.y)};
        }
        auto check = [&](P* member) {
            // Read anew on each call, since the check of one extreme may already have moved the
            // whole group.
            const Vector3 now = member->transform()->localPosition();
            const Vector3 clamped = ClampOf(member, level);
            if (!SamePoint(clamped, now)) PlaceAt(clamped, *members, member, level);
        };
        // A member on each extreme of each axis: a group listed from its far column or row would
        // otherwise be checked only there and left hanging over the near edge.
        P* lowX = nullptr;
        P* highX = nullptr;
        P* lowY = nullptr;
        P* highY = nullptr;
        for (const auto& ref : *members) {
            P* member = ref.get();
            if (!member) continue;
            const Vector2 k = member->Key();
            if (!lowX && SameCoordinate(k.x, low.x)) lowX = member;
            if (!highX && SameCoordinate(k.x, high.x)) highX = member;
            if (!lowY && SameCoordinate(k.y, low.y)) lowY = member;
            if (!highY && SameCoordinate(k.y, high.y)) highY = member;
        }
        // One member can fill several slots. For cells (0,0) and (1,0), listed in that order, the
        // first is lowX, lowY and highY and the second is highX, so the first is checked three
        // times. A repeated check moves nothing if the member already stands at its clamped
        // position.
        for (P* member : {lowX, highX, lowY, highY})
            if (member) check(member);
        ListCache::RecycleList(std::move(members));
    }
}

// Answers true when there is no level, no area data or no lock, so without a lock every cell
// passes. Only a locked area narrows the answer to its own cells.
bool InLockedArea(Vector2 cell) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->AreaData || !level->AreaData->LockArea()) return true;
    return Contains(level->AreaData->CurrentAreaPoses(), cell);
}

}  // namespace

void ReCalculatePiecePosition() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level) return;
    auto toCheck = ListCache::GetFreeList<Vector2>(LevelGameData::GridCapacity);
    // Has to start empty: a key left in it would make the pass skip that piece.
    auto handled = ListCache::GetFreeList<Vector2>(LevelGameData::GridCapacity);
    const bool round = level->IsRound();
    // A lock decides the keys for both piece kinds; without one, the keys come from the level's
    // own table, so every piece in it is checked.
    if (level->AreaData && level->AreaData->LockArea()) {
        const auto& area = level->AreaData->CurrentAreaPoses();
        toCheck->assign(area.begin(), area.end());
    } else if (!round && level->PieceTable) {
        for (auto& [key, piece] : *level->PieceTable) toCheck->push_back(key);
    } else if (round && level->PieceTableForRound) {
        for (auto& [key, piece] : *level->PieceTableForRound) toCheck->push_back(key);
    }
    if (!round && level->PieceTable)
        ReCalculatePiecePositionForPiece(*level, *toCheck, *level->PieceTable, *handled);
    else if (round && level->PieceTableForRound)
        ReCalculatePiecePositionForPieceForRound(*level, *toCheck, *level->PieceTableForRound, *handled);
    ListCache::RecycleList(std::move(toCheck));
    ListCache::RecycleList(std::move(handled));
}

void ReCalculatePiecePositionForPiece(LevelGameData& level, const std::vector<Vector2>& toCheck,
                                      const OrderedMap<Vector2, engine::Ref<Piece>>& pieces,
                                      std::vector<Vector2>& handled) {
    RecalculatePass(level, toCheck, pieces, handled);
}

void ReCalculatePiecePositionForPieceForRound(LevelGameData& level, const std::vector<Vector2>& toCheck,
                                              const OrderedMap<Vector2, engine::Ref<PieceForRound>>& pieces,
                                              std::vector<Vector2>& handled) {
    RecalculatePass(level, toCheck, pieces, handled);
}

bool CanClearPiece(const PieceMaskData& pieceTemplate) {
    return InLockedArea(pieceTemplate.Pos);
}

bool CanClearPieceForRound(const PieceMaskDataForRound& pieceTemplate) {
    // The image cell is converted to floats because the area's cells are float vectors.
    return InLockedArea({float(pieceTemplate.ImagePos.x), float(pieceTemplate.ImagePos.y)});
}

}  // namespace tessavel::GameTools
