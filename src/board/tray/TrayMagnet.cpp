/*
 * Works out where a tray reloads its scroll, queues the delayed combo, and walks a joined group
 * outwards ring by ring to make it blink. Both walks keep three pooled lists: the current ring,
 * what was already walked and what was seen, from which the GameTools step helpers fill the next
 * ring. The run passes one done list through successive walks, so a magnetized piece that an
 * earlier ripple reached does not start its own.
 */
#include "board/tray/TrayMagnet.h"

#include "board/core/BoardProgress.h"
#include "board/tray/PieceBox.h"
#include "board/tray/PieceBoxForRound.h"
#include "board/tray/TrayMathForRound.h"
#include "framework/DelayTaskManager.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

namespace traytools {

// An offset of 300 in a range of 1000, with two cells of 200 gone, leaves 600 to scroll and gives
// 0.5; an offset of 900 would clamp to 1.
float MagnetReloadPosition(float offset, float scrollSize, float cellWidth, int gone) {
    const float left = scrollSize - cellWidth * float(gone);
    // Nothing left to scroll (or less than nothing): the list starts at its left end.
    if (!(left > 1e-3f)) return 0.0f;
    return std::clamp(offset / left, 0.0f, 1.0f);
}

void QueueMagnetCombo(const LevelHandle& level) {
    // The handle is captured by copy because the caller's reference may be gone when the delay
    // ends, and it is resolved only then.
    DelayTaskManager::Instance().DelayToDo(kMagnetComboDelay, [level] {
        if (LevelGameData* l = level.get()) l->AddCombo();
    });
}

void MagnetRipple(Piece& piece, LevelGameData& level, std::vector<engine::Ref<Piece>>& done) {
    const Piece::Members& group = piece.JointPieces();
    auto front = ListCache::GetFreeVector2List(GridMagnet::kCapacity);
    auto reached = ListCache::GetFreeVector2List(GridMagnet::kCapacity);
    auto seen = ListCache::GetFreeVector2List(GridMagnet::kCapacity);
    front->push_back(piece.Key());
    seen->push_back(piece.Key());
    piece.Blink(Vector3(), false);
    const Vector3 origin = piece.transform()->position();
    const int rows = level.LevelDifficultyData.RowCount, columns = level.LevelDifficultyData.ColumnCount;
    for (int step = 0; step < kMagnetRippleSteps; ++step) {
        // The old ring must join the reached cells before the clear, because the same list
        // receives the next ring.
        reached->insert(reached->end(), front->begin(), front->end());
        front->clear();
        GameTools::GetStepPosition(*front, *reached, *seen, group, rows, columns);
        if (front->empty()) break;
        for (Vector2 cell : *front) {
            const engine::Ref<Piece>* found = group.find(cell);
            Piece* n = found ? found->get() : nullptr;
            if (!n) continue;
            // Each neighbour gets the ripple's centre in its own local space; the starting piece
            // was given zero, its own origin.
            n->Blink(n->transform()->InverseTransformPoint(origin), false);
            // The check guards only the recording: a piece already in the list still blinks again.
            if (std::find(done.begin(), done.end(), *found) == done.end()) done.push_back(*found);
        }
    }
    ListCache::RecycleVector2List(std::move(front));
    ListCache::RecycleVector2List(std::move(reached));
    ListCache::RecycleVector2List(std::move(seen));
}

void MagnetRipple(PieceForRound& piece, LevelGameData& level, std::vector<engine::Ref<PieceForRound>>& done) {
    const PieceForRound::Members& group = piece.JointPieces();
    using Refs = TemplateRefs::value_type;
    auto front = ListCache::GetFreeList<Refs>(ShapedMagnet::kCapacity);
    auto reached = ListCache::GetFreeList<Refs>(ShapedMagnet::kCapacity);
    auto seen = ListCache::GetFreeList<Refs>(ShapedMagnet::kCapacity);
    // This walk holds pointers to template data instead of cells, so the templates must stay in
    // place until it ends.
    front->push_back(&piece.TemplateData);
    seen->push_back(&piece.TemplateData);
    piece.Blink(Vector3(), false);
    const Vector3 origin = piece.transform()->position();
    for (int step = 0; step < kMagnetRippleSteps; ++step) {
        reached->insert(reached->end(), front->begin(), front->end());
        front->clear();
        GameTools::GetStepPositionForRound(*front, *reached, *seen, group, level);
        if (front->empty()) break;
        for (const PieceMaskDataForRound* t : *front) {
            const engine::Ref<PieceForRound>* found = group.find(ShapedMagnet::Key(*t));
            PieceForRound* n = found ? found->get() : nullptr;
            if (!n) continue;
            n->Blink(n->transform()->InverseTransformPoint(origin), false);
            if (std::find(done.begin(), done.end(), *found) == done.end()) done.push_back(*found);
        }
    }
    ListCache::RecycleList(std::move(front));
    ListCache::RecycleList(std::move(reached));
    ListCache::RecycleList(std::move(seen));
}

}  // namespace traytools

}  // namespace tessavel
