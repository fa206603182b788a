/*
 * Keeps lists of the cells whose drops fitted nothing, and answers whether enough pieces are
 * unfinished for such misses to matter. Record is the template behind both piece kinds: it passes
 * the recording flag and the count gate, refuses cells already listed, then fills an empty list or
 * appends one. Clearing empties the inner lists and leaves the outer one at its size, so its size
 * is not a count of lists holding cells.
 */
#include "board/core/MagnetOffer.h"

#include <algorithm>

#include "board/core/BoardProgress.h"
#include "board/core/LevelGameData.h"
#include "base/data/CollectionCaches.h"

namespace tessavel::GameTools {

using engine::Vector2;

namespace {
constexpr int kMissListCapacity = 512;

bool SameCell(Vector2 a, Vector2 b) {
    // Cells are floats, so two count as equal when they lie less than 0.00001 apart.
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

bool HasCell(const std::vector<Vector2>& cells, Vector2 cell) {
    return std::any_of(cells.begin(), cells.end(), [cell](Vector2 c) { return SameCell(c, cell); });
}

template <class P>
bool IsComplete(const P* piece) {
    return piece && piece->LevelData && piece->LevelData->PieceState == int(PieceStateID::Complete);
}

bool InAnyRecord(const LevelGameData& level, Vector2 cell) {
    // The outer list is read without a test; Record checks it before calling here.
    for (const auto& list : *level.RecordUnCompletePieceList)
        if (list && HasCell(*list, cell)) return true;
    return false;
}

template <class Table>
bool EnoughLeft(const LevelGameData& level, const Table& table) {
    if (level.AreaData && level.AreaData->LockArea()) {
        int left = 0;
        // A cell with no piece in the table counts as unfinished, and the walk stops at the
        // eleventh such cell.
        for (Vector2 cell : level.AreaData->CurrentAreaPoses()) {
            auto* found = table ? table->find(cell) : nullptr;
            if (found && IsComplete(found->get())) continue;
            if (++left >= kMagnetLeftCount) return true;
        }
        return false;
    }
    const int held = table ? int(table->size()) : 0;
    // Cells not in the table are counted by subtraction, then unfinished table pieces are added.
    // With 100 in total and 95 held, left starts at 5; five unfinished pieces raise it to 10 and
    // the sixth answers true.
    int left = GetPieceTotalCount(&level) - held;
    if (left >= kMagnetLeftCount) return true;
    if (!table) return false;
    for (const auto& [cell, ref] : *table) {
        if (IsComplete(ref.get())) continue;
        if (left >= kMagnetLeftCount - 1) return true;
        ++left;
    }
    return false;
}

// The cells of a miss, in order, each once: the moved pieces', then the owner's.
template <class P>
bool Record(const std::vector<engine::Ref<P>>& moved, const P* owner) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->CanRecordUnCompletePieceList || !level->RecordUnCompletePieceList) return false;
    if (!LeftCountCanShowMagnet()) return false;
    // Cells are gathered and checked before any list is touched, so a refused miss leaves the
    // record unchanged.
    std::vector<Vector2> cells;
    for (const auto& ref : moved)
        if (const P* p = ref.get()) cells.push_back(p->Key());
    for (Vector2 cell : cells)
        if (InAnyRecord(*level, cell)) return false;
    auto& records = *level->RecordUnCompletePieceList;
    // A null list counts as free too and gets its storage just before it is filled.
    auto chosen =
        std::find_if(records.begin(), records.end(), [](const auto& list) { return !list || list->empty(); });
    if (chosen == records.end()) {
        if (int(records.size()) >= kMaxMissRecords) return false;
        records.push_back(ListCache::GetFreeVector2List(kMissListCapacity));
        // push_back may move the storage, which would leave the old iterator dangling, so it is
        // taken again.
        chosen = records.end() - 1;
    }
    if (!*chosen) *chosen = ListCache::GetFreeVector2List(kMissListCapacity);
    std::vector<Vector2>& list = **chosen;
    list.insert(list.end(), cells.begin(), cells.end());
    // The owner may be one of the moved pieces, hence the search before it is added. Its cell is
    // not compared with the earlier records.
    if (owner && !HasCell(list, owner->Key())) list.push_back(owner->Key());
    return true;
}
}  // namespace

bool LeftCountCanShowMagnet() {
    const LevelGameData* level = CurrentLevelGameData();
    if (!level) return false;
    // A level without save data is treated as a grid level.
    const bool grid =
        !level->LevelGameSaveData || level->LevelGameSaveData->GameMode == int(GameMode::Normal);
    return grid ? EnoughLeft(*level, level->PieceTable) : EnoughLeft(*level, level->PieceTableForRound);
}

bool RecordUnCompletePieces(const std::vector<engine::Ref<Piece>>& moved, const Piece* owner) {
    return Record(moved, owner);
}

bool RecordUnCompletePiecesForRound(const std::vector<engine::Ref<PieceForRound>>& moved,
                                    const PieceForRound* owner) {
    return Record(moved, owner);
}

void ClearUnCompletePieceRecord() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->CanRecordUnCompletePieceList || !level->RecordUnCompletePieceList) return;
    for (auto& list : *level->RecordUnCompletePieceList)
        if (list) list->clear();
}

void CheckGetMagnet(engine::Vector3, bool ignoreFailed) {
    const LevelGameData* level = CurrentLevelGameData();
    if (!level || level->ActivityLevelType != ActivityLevelType::Normal || ignoreFailed ||
        !level->CanRecordUnCompletePieceList || !level->RecordUnCompletePieceList ||
        int(level->RecordUnCompletePieceList->size()) < kMaxMissRecords)
        return;
    // The offer itself is not decided: the record is only read, and left as it is.
    size_t recorded = 0;
    for (const auto& list : *level->RecordUnCompletePieceList)
        if (list) recorded += list->size();
    (void)recorded;
}

}  // namespace tessavel::GameTools
