/*
 * Picks the landing points in two passes: board cells are gathered and drawn first, then each
 * drawn cell is turned into a point in place. KindOf sorts the level's type into a group that
 * decides both which table is searched and how a cell becomes a point. Pieces and tiles answer
 * with their rect's local position, while a ring's point is worked out from its image width and
 * the entry's place in the list.
 */
#include "level/screen/ButterFlyTargets.h"

#include <cmath>
#include <numbers>

#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/modes/RingPiece.h"
#include "board/modes/TukuaiPiece.h"
#include "engine/ui/RectTransform.h"
#include "framework/RandomU.h"

namespace tessavel::GameTools {

namespace {
using T = ActivityLevelType;
using engine::Vector2;

enum class TargetKind { None, Pieces, Rings, Tiles };

// Types not listed give None, for which GetFlyButterFlyPositions returns an empty list.
TargetKind KindOf(T type) {
    switch (type) {
        case T::Normal:
        case T::Canju:
        case T::Block:
        case T::Blank:
        case T::CanjuBlock:
        case T::CompAllLevelGamePlayBlank:
            return TargetKind::Pieces;
        case T::Ring:
        case T::CompAllLevelGamePlayRing:
            return TargetKind::Rings;
        case T::Tukuai:
            return TargetKind::Tiles;
    }
    return TargetKind::None;
}

bool Finished(const PieceGameData* data) { return data && data->PieceState == int(PieceStateID::Complete); }

// A null table adds nothing and empty references are skipped, so keep is called with a real piece.
template <class Table, class Keep>
void CollectCells(const Table& table, std::vector<Vector2>& out, Keep keep) {
    if (!table) return;
    for (const auto& [cell, ref] : *table)
        if (const auto* piece = ref.get(); piece && keep(*piece)) out.push_back(cell);
}

template <class Table>
Vector2 LocalPointAt(const Table& table, Vector2 cell) {
    if (!table) return {};
    const auto* found = table->find(cell);
    const auto* piece = found ? found->get() : nullptr;
    const engine::RectTransform* rect = piece ? piece->RectTrans.get() : nullptr;
    if (!rect) return {};
    const engine::Vector3 p = rect->localPosition();
    return {p.x, p.y};
}

// The entry's x is the ring's index and its y plays no part, since the angle comes from the place
// in the list. With count 5 the step is 72 degrees, so index 1 gives 36 + 72 = 108. An image 400
// wide gives a radius of 200 - 30 = 170. A ring index outside the widths gives the origin.
Vector2 RingPoint(const LevelGameData& level, Vector2 entry, int index, int count) {
    const std::vector<std::int32_t>& widths = level.RingDifficultyData.ImageWidth;
    const int ring = int(entry.x);
    if (ring < 0 || std::size_t(ring) >= widths.size()) return {};
    const float step = 360.0f / float(count);
    const float degrees = step * 0.5f + step * float(index);
    const float radius = float(widths[std::size_t(ring)] / 2 - kButterFlyRingInset);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {radius * std::cos(radians), radius * std::sin(radians)};
}
}  // namespace

ListCache::List<Vector2> GetFlyButterFlyPositions(const LevelGameData* level, Vector2 ignorePos) {
    auto result = ListCache::GetFreeList<Vector2>(kFlyButterFlyCount);
    if (!level) return result;
    const TargetKind kind = KindOf(level->ActivityLevelType);
    if (kind == TargetKind::None) return result;
    const bool round = level->IsRound();

    result->push_back(ignorePos);
    auto candidates = ListCache::GetFreeList<Vector2>(64);
    switch (kind) {
        case TargetKind::Pieces:
            if (round)
                CollectCells(level->PieceTableForRound, *candidates, [](const PieceForRound& p) {
                    return Finished(p.LevelData) && !p.TemplateData.IsBorder();
                });
            else
                CollectCells(level->PieceTable, *candidates, [](const Piece& p) { return Finished(p.LevelData); });
            break;
        case TargetKind::Rings:
            CollectCells(level->RingPieceTable, *candidates, [](const RingPiece& r) { return r.IsComplete(); });
            break;
        case TargetKind::Tiles:
            CollectCells(level->TukuaiPieceTable, *candidates, [](const TukuaiPiece& t) { return t.IsComplete(); });
            break;
        case TargetKind::None:
            break;
    }
    // The last piece already holds the first entry; left among the candidates it could be drawn a
    // second time while others remain.
    std::erase(*candidates, ignorePos);

    // Drawn cells leave the candidates, so repeats start when these run out: with two candidates,
    // entries two and three are theirs and the last two copy earlier entries. The first entry is
    // in place before the loop, so the range for a copy is not empty.
    while (result->size() < std::size_t(kFlyButterFlyCount)) {
        if (candidates->empty()) {
            result->push_back((*result)[std::size_t(RandomU::RangeInt(0, int(result->size())))]);
            continue;
        }
        const std::size_t pick = std::size_t(RandomU::RangeInt(0, int(candidates->size())));
        result->push_back((*candidates)[pick]);
        candidates->erase(candidates->begin() + std::ptrdiff_t(pick));
    }
    ListCache::RecycleList(std::move(candidates));

    // Conversion waits until the drawing is done, because the erase above compares cells. Repeated
    // ring entries still land apart, as i sets the angle.
    const int count = int(result->size());
    for (int i = 0; i < count; ++i) {
        Vector2& entry = (*result)[std::size_t(i)];
        switch (kind) {
            case TargetKind::Pieces:
                entry = round ? LocalPointAt(level->PieceTableForRound, entry) : LocalPointAt(level->PieceTable, entry);
                break;
            case TargetKind::Rings:
                entry = RingPoint(*level, entry, i, count);
                break;
            case TargetKind::Tiles:
                // The last piece's cell may name no tile: it lands at the origin, as on grid boards.
                entry = LocalPointAt(level->TukuaiPieceTable, entry);
                break;
            case TargetKind::None:
                break;
        }
    }
    return result;
}

}  // namespace tessavel::GameTools
