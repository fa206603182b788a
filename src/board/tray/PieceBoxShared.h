#pragma once
// What the grid tray and the shaped tray do alike, on either piece kind: the board piece an
// empty-tray hint takes, and where the first-level hand guide points.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "board/core/AreaData.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/tray/TrayTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace tessavel::traytools {

// Where the finger holds a piece pulled out of a cell: its container, which follows the finger,
// while the piece hovers above it (higher still once it has left the tray's band, so that the
// finger does not hide it). The band and drop tests measure this point for that piece, so a
// finger that comes back over the tray takes it back in; any other piece is measured by itself.
template <class P>
const engine::Transform* HeldPoint(const P& piece, const engine::Ref<P>& pulledOut) {
    if (pulledOut.get() == &piece && piece.RectParent) return piece.RectParent.get();
    return piece.transform();
}

// A hint never takes a piece under the player's finger (the drag would fight it) nor one home.
template <class P>
bool SkippedByHint(const P* p) {
    const int s = p && p->LevelData ? p->LevelData->PieceState : int(PieceStateID::Normal);
    return s == int(PieceStateID::Drag) || s == int(PieceStateID::Complete);
}

// The loose board piece an empty-tray hint flies home: the first of the table, a frame piece
// first while any is left when `borderFirst`; null when none is left.
template <class P, class Table>
P* PickBoardPieceForHint(const Table& table, bool borderFirst) {
    bool borderLeft = false;
    for (auto& [cell, ref] : table)
        if (P* p = ref.get(); p && !SkippedByHint(p) && p->TemplateData.IsBorder()) borderLeft = true;
    for (auto& [cell, ref] : table) {
        P* p = ref.get();
        if (!p || SkippedByHint(p)) continue;
        if (borderFirst && borderLeft && !p->TemplateData.IsBorder()) continue;
        return p;
    }
    return nullptr;
}

// The payment of a hint (HintFree before Hint, or its price in gold, "CostRefreshGold" the next
// frame) and its report by the level's type; a repeated free hint is neither paid nor reported.
// The trays, the tile box and the ring board's hint all pay through it.
void PayAndReportHint(LevelGameData* level, const HintData& hint);

// The clear's flight of one loose piece into the tray: after `wait` it moves to the screen point
// and shrinks to `scale` (0.5 s, InQuint) on a drawing layer above the board, then goes back to
// the board's pool.
void FlyIntoTray(Piece* piece, engine::Vector2 targetScreen, float scale, float wait);
void FlyIntoTray(PieceForRound* piece, engine::Vector2 targetScreen, float scale, float wait);

// Where a cleared piece joins the tray list: a border piece after the last border entry (0 when
// there is none), any other at the end.
template <class Mask>
int ClearedPieceSlot(const std::vector<Mask>& list, const Mask& t) {
    if (!t.IsBorder()) return int(list.size());
    for (int k = int(list.size()) - 1; k >= 0; --k)
        if (list[size_t(k)].IsBorder()) return k + 1;
    return 0;
}

// Registers (or removes) a tray's handlers of the tray events; both trays name them alike. A drag's
// own questions are calls on the tray (TrayDrop.h), not events.
template <class Box>
void TrayEvents(Box* box, bool on) {
    auto& e = EventManager::Instance();
    auto each = [&](std::string_view name, auto method) {
        if (on)
            e.RegisterEvent(name, box, method);
        else
            e.UnRegisterEvent(name, box, method);
    };
    each(EventName::HintPiece, &Box::OnHintPiece);
    each(EventName::ClearPiece, &Box::OnClearPiece);
    each(EventName::ReloadPieceBox, &Box::OnReloadPieceBox);
    each(EventName::LongPressPiece, &Box::OnLongPressPiece);
    each(EventName::CancelLongPressPiece, &Box::OnCancelLongPressPiece);
    each(EventName::PieceBoxInAnim, &Box::OnPieceBoxInAnim);
    each(EventName::ShowFirstLevelClickGuide, &Box::OnShowFirstLevelClickGuide);
    each(EventName::ShowCanjuClickGuide, &Box::OnShowFirstLevelClickGuide);
    each(EventName::ShowBlankClickGuide, &Box::OnShowFirstLevelClickGuide);
    each(EventName::MagnetHint, &Box::OnMagnetHint);
}

// On phone screens a tray's three parents take the phone cell height (the outermost one a unit
// more).
inline void FitTrayHeight(engine::Transform* tray, float pieceSize) {
    auto minHeight = [](engine::Transform* t, float h) {
        if (!t) return;
        if (auto* layout = t->gameObject()->GetComponent<engine::LayoutElement>()) layout->SetMinHeight(h);
    };
    auto height = [](engine::Transform* t, float h) {
        if (auto* rt = dynamic_cast<engine::RectTransform*>(t))
            rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
    };
    engine::Transform* parent = tray->parent();
    engine::Transform* grand = parent ? parent->parent() : nullptr;
    engine::Transform* great = grand ? grand->parent() : nullptr;
    minHeight(great, pieceSize + 1);
    height(grand, pieceSize);
    minHeight(parent, pieceSize);
    height(parent, pieceSize);
}

// A copy of a template for a tray list: a shaped template owns its link lists, so the copy gets
// lists of its own.
template <class Mask>
Mask CopyTemplate(const Mask& t) {
    if constexpr (std::is_same_v<Mask, PieceMaskDataForRound>) {
        return t.Copy();
    } else {
        return t;
    }
}

// A tray's reserved template: none while its Pos is the null cell. The shaped templates compare by
// Id alone, so a cleared reservation would still equal the listed template of the same Id: the
// Pos decides first.
template <class Mask>
bool HasReservation(const Mask& reservation) {
    return !(reservation.Pos == engine::Vector2(-1, -1));
}
template <class Mask>
bool IsReservedTemplate(const Mask& reservation, const Mask& t) {
    return HasReservation(reservation) && reservation == t;
}

// Where the first-level hand guide ends for the first tray entry `data`: its home on the board at
// low difficulties or in a locked area, else the board's centre (ScaleRoot's world position).
// A grid template names a cell; a shaped template's Pos is already a board position.
template <class Mask>
engine::Vector3 FirstLevelGuideEnd(const LevelGameData& level, const Mask& data) {
    const engine::Transform* root = level.ScaleRoot.get();
    if (!root) return {};
    const bool locked = level.AreaData && level.AreaData->LockArea();
    if (level.LevelDifficultyData.ID >= 2 && !locked) return root->position();
    engine::Vector2 home;
    if constexpr (std::is_same_v<Mask, PieceMaskDataForRound>)
        home = data.Pos;
    else
        home = GameTools::Pos2LocalPosition(level, data.Pos);
    return root->TransformPoint({home.x, home.y, 0});
}

}  // namespace tessavel::traytools
