/*
 * Moves a held piece with the finger and decides where it goes on release, for grid and shaped
 * pieces. OnEnter announces the pick-up, OnDrag moves the container that holds the piece, and a
 * release or a second finger leads to EndDrag. That tries the tray first, then on block levels the
 * slots below the board, and otherwise switches the piece to Put. _dragPointerId is -1 when no
 * drag is running, which keeps one drag from being ended twice. The templates at the top hold what
 * both kinds share.
 */
#include <algorithm>
#include <vector>

#include "board/core/BoardPlayServices.h"
#include "board/core/BoardRules.h"
#include "board/core/DragGesture.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PieceStateNormal.h"
#include "board/core/PieceStateTouch.h"
#include "board/core/TrayDrop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/widgets/GameToolsUi.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;
using namespace piecetouch;

namespace {

template <class P>
void DragEntry(P* owner, LevelGameData* level, int stateValue) {
    if (!owner) return;
    PlayInputLock(0.2f);
    if (owner->LevelData) owner->LevelData->PieceState = int(PieceStateID::Drag);
    auto& events = EventManager::Instance();
    const EventObject payload{engine::Ref<P>(owner)};
    // A stateValue of 0 means the piece came from the tray; other values mean it was picked up
    // from the board or from a block slot.
    if (stateValue == 0) {
        // Just pulled out of the tray.
        events.FireObjectEvent(EventName::PickUpGameViewSingle, payload);
    } else {
        // On a block level, a piece whose cell is not in PieceTable is taken to come from a slot,
        // and so is one on a level without that table. Shaped pieces never set the flag.
        DragGesture& gesture = DragGesture::Current();
        bool fromSlot = false;
        if constexpr (std::is_same_v<P, Piece>)
            fromSlot = level && IsBlockLevel(*level) &&
                       !(level->PieceTable && level->PieceTable->contains(owner->TemplateData.Pos));
        // A group out of a block slot grows from the slot's scale to 1.
        if (fromSlot) gesture.FromSlot = true;
        events.FireObjectEvent(EventName::PickUpGameView, payload);
        events.FireObjectEvent(EventName::ShowAllShadow, payload);
        // The flag is meant only for handlers running inside the two calls above; left set, it
        // would make the next pick-up from the board look like one from a slot.
        gesture.FromSlot = false;
    }
    if (level) level->CanAutoHint = false;
}

// Moves the piece's container, so everything under it travels together. Offset keeps the grip: a
// finger at (300, 400) with an offset of (20, -30) puts the container at screen point (280, 430),
// which is then converted to the parent's local space.
template <class P>
void MoveContainer(P* owner, LevelGameData& level, const engine::PointerEventData& e, bool sendEvent) {
    engine::RectTransform* container = owner->RectParent.get();
    if (!container) return;
    const DragGesture& gesture = DragGesture::Current();
    Vector2 point = e.position - gesture.Offset;
    // A piece the tray is pulling out with its x locked rises straight out of its cell.
    if (const KindGesture<P>& held = gesture.Of<P>(); held.Dragged.get() == owner && held.LockX)
        point.x = gesture.DraggedCellScreenPosition<P>(level).x;
    auto* parent = dynamic_cast<engine::RectTransform*>(container->parent());
    // Without a RectTransform parent the screen point itself serves as the local position.
    Vector2 local = point;
    if (parent)
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, point, UiCamera(), local);
    container->SetLocalPosition({local.x, local.y, 0});
    // The final placement at release passes false, so no drag events go out for it.
    if (!sendEvent) return;
    auto& events = EventManager::Instance();
    events.FireObjectEvent(EventName::RealPieceOnDrag, EventObject(engine::Ref<P>(owner)));
    events.FireValueEvent(EventName::ShadowDrag, local);
}

// False while the piece's container is the level's ScaleRoot. MoveContainer moves whatever
// RectParent names, so without this test a drag could shift the whole root.
template <class P>
bool Dragging(P* owner, const LevelGameData& level) {
    return owner->RectParent && owner->RectParent.get() != level.ScaleRoot.get();
}

// Both positions have to be in board space to be comparable. The limit is the x of the mode's
// adsorption size, and a piece exactly at that distance counts as near.
template <class P>
bool NearHome(P* owner, const LevelGameData& level, GameMode mode) {
    const Vector3 at = BoardPosition(owner->transform(), level);
    return Vector3::Distance(at, owner->GetCompletePosition()) <= GameTools::GetAdsorptionSize(mode).x;
}

template <class P>
ITrayDrop<P>* TrayOf(const LevelGameData& level) {
    return TrayDrops::Instance().For<P>(level);
}

// The tray's part of a drag end: true when the piece went back into the tray.
template <class P>
bool BackIntoTray(P* owner, LevelGameData& level, GameMode mode) {
    PieceGameData* data = owner->LevelData;
    ITrayDrop<P>* tray = TrayOf<P>(level);
    // With no record, with no tray, or away from the tray, nothing changes here and the drag end
    // goes on to the board.
    if (!data || !tray || !tray->IsOverTray(*owner)) return false;
    if (NearHome(owner, level, mode)) {
        // Over the tray but close to home: it stays on the board.
        tray->GiveUpSlot(*owner);
        return false;
    }
    // The record is changed and the board's table entry removed before the tray takes the piece.
    // On true the caller must stop, or the piece would also be switched to Put.
    data->PieceState = int(PieceStateID::InBox);
    if constexpr (std::is_same_v<P, Piece>) {
        if (level.PieceTable) level.PieceTable->erase(owner->TemplateData.Pos);
    } else {
        if (level.PieceTableForRound) level.PieceTableForRound->erase(owner->Key());
    }
    tray->TakeBack(*owner);
    return true;
}

// The piece was put on the board while the tray still lists it: the tray forgets the entry.
template <class P, class Listed>
void ForgetListedEntry(P* owner, LevelGameData& level, const Listed* listed) {
    ITrayDrop<P>* tray = TrayOf<P>(level);
    if (!tray || !listed) return;
    // Entries are compared by template data, as the list holds data and not the pieces themselves.
    if (std::find(listed->begin(), listed->end(), owner->TemplateData) != listed->end())
        tray->ForgetEntry(*owner);
}

template <class P>
Vector3 AverageWorldPosition(GroupList<P>& group) {
    Vector3 sum;
    int n = 0;
    for (auto& member : group.items())
        if (P* p = member.get()) {
            sum = sum + p->transform()->position();
            ++n;
        }
    // Members that are gone are left out of both sum and count. With none left the division is
    // skipped.
    return n ? sum * (1.0f / float(n)) : sum;
}

// The first block slot whose drop area (the rectangle of its holder's parent) holds the point.
int SlotUnder(const LevelGameData& level, Vector3 world) {
    if (!level.BlockShowItemRootParentlist) return -1;
    const Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), world);
    const auto& holders = *level.BlockShowItemRootParentlist;
    // Missing holders are passed over but still use up their index, because the result is also the
    // key in BlockShowMap. With overlapping areas the lowest index wins.
    for (size_t i = 0; i < holders.size(); ++i) {
        const engine::RectTransform* holder = holders[i].get();
        auto* area = holder ? dynamic_cast<const engine::RectTransform*>(holder->parent()) : nullptr;
        if (area && engine::RectTransformUtility::RectangleContainsScreenPoint(area, screen, UiCamera(), {}))
            return int(i);
    }
    return -1;
}

// Takes the -1 of SlotUnder as well as an index past the end, and gives null for both.
engine::RectTransform* SlotHolder(const LevelGameData& level, int slot) {
    if (slot < 0 || !level.BlockShowItemRootParentlist ||
        size_t(slot) >= level.BlockShowItemRootParentlist->size())
        return nullptr;
    return (*level.BlockShowItemRootParentlist)[size_t(slot)].get();
}

bool BelowBoard(const LevelGameData& level, Vector3 world) {
    const engine::Transform* minY = level.PieceMinY.get();
    // Without the marker nothing counts as below the board, so groups are put on the board instead
    // of in a slot.
    return minY && minY->position().y > world.y;
}

}  // namespace

// ---- Grid ---------------------------------------------------------------------------------------

void PieceStateDrag::OnEnter(Piece* owner, StateMachine* stateMachine, int stateValue) {
    PieceState::OnEnter(owner, stateMachine, stateValue);
    _dragPointerId = GameTools::GetFirstTouchId();
    DragEntry(owner, level(), stateValue);
}

void PieceStateDrag::OnDrag(engine::PointerEventData& e) {
    if (!GameTools::IsSingleTouch()) return;
    // Covers an entry made before a touch was known: without an id, Update would not react to a
    // second finger and OnEndDrag would ignore the release.
    if (_dragPointerId == -1) _dragPointerId = GameTools::GetFirstTouchId();
    Piece* owner = Owner.get();
    LevelGameData* lv = level();
    if (owner && lv && Dragging(owner, *lv)) UpdatePiecePosition(e, true);
}

void PieceStateDrag::UpdatePiecePosition(const engine::PointerEventData& e, bool sendEvent) {
    Piece* owner = Owner.get();
    LevelGameData* lv = level();
    if (owner && lv) MoveContainer(owner, *lv, e, sendEvent);
}

void PieceStateDrag::Update() {
    // A second finger ends the drag at once; the engine's later drag end is then ignored.
    if (_dragPointerId != -1 && GameTools::IsMutiTouch()) {
        ForceEnd();
        _dragPointerId = -1;
    }
}

void PieceStateDrag::OnEndDrag(engine::PointerEventData& e) {
    if (_dragPointerId == -1) return;
    // Cleared before the work starts, so another end event for this drag returns at the test
    // above.
    _dragPointerId = -1;
    LevelGameData* lv = level();
    if (!lv || !lv->PieceTable || !Owner) return;
    EndDrag(&e);
}

void PieceStateDrag::ForceEnd() {
    LevelGameData* lv = level();
    // EndDrag uses PieceTable on block levels without testing it, so both of its callers make sure
    // it exists.
    if (!lv || !lv->PieceTable || !Owner) return;
    EndDrag(nullptr);
}

void PieceStateDrag::EndDrag(const engine::PointerEventData* e) {
    Piece* owner = Owner.get();
    LevelGameData* lv = level();
    if (!owner || !lv) return;
    // Asked first, while the piece is still where the last drag event left it.
    if (BackIntoTray(owner, *lv, GameMode::Normal)) return;
    // Takes the last finger position without sending events. A forced end has no event data, so
    // the group stays where it was last drawn.
    if (e && !lv->IsPlayAnim && Dragging(owner, *lv) && GameTools::IsSingleTouch())
        UpdatePiecePosition(*e, false);
    if (IsBlockLevel(*lv)) {
        // Being in the board's table means the group was lifted from the board, so it may move
        // down to a free slot. Otherwise it came from a slot.
        if (lv->PieceTable->contains(owner->TemplateData.Pos)) {
            CheckBlockLastBackToBottom();
            return;
        }
        // The group came from a slot: below the board and away from home it goes back to a slot.
        GroupList<Piece> group(owner);
        const Vector3 a = AverageWorldPosition(group);
        if (BelowBoard(*lv, a) && !NearHome(owner, *lv, GameMode::Normal)) {
            BlockBackResPosition(SlotUnder(*lv, a));
            return;
        }
    } else {
        ForgetListedEntry(owner, *lv, lv->CurrInBoxPieceData.get());
    }
    if (owner->StateMachine) owner->StateMachine->SwitchState(PieceStateID::Put, -1);
}

// Handles a group lifted from the board. It goes into a slot only if a blank one exists, its
// average position is below the board and the slot under that point is free; in each other case it
// is put on the board.
void PieceStateDrag::CheckBlockLastBackToBottom() {
    Piece* owner = Owner.get();
    LevelGameData* lv = level();
    if (!owner || !lv) return;
    auto put = [owner] {
        if (owner->StateMachine) owner->StateMachine->SwitchState(PieceStateID::Put, -1);
    };
    if (!GameTools::CheckBlockHaveBlankPosition()) return put();
    GroupList<Piece> group(owner);
    const Vector3 a = AverageWorldPosition(group);
    if (!BelowBoard(*lv, a)) return put();
    const int slot = SlotUnder(*lv, a);
    engine::RectTransform* holder = SlotHolder(*lv, slot);
    // A slot has to be free in both the map and the scene, since a holder may still have children
    // when the map no longer lists it.
    if (slot < 0 || !holder || !lv->BlockShowMap || lv->BlockShowMap->contains(slot) ||
        holder->childCount() > 0)
        return put();
    // Into the free slot: off the board, into the block table.
    auto list = ListCache::GetFreeList<engine::Ref<Piece>>(kGridListCapacity);
    for (auto& member : group.items()) {
        Piece* p = member.get();
        if (!p) continue;
        if (lv->PieceTable) lv->PieceTable->erase(p->TemplateData.Pos);
        if (lv->BlockPieceTable && !lv->BlockPieceTable->contains(p->TemplateData.Pos))
            (*lv->BlockPieceTable)[p->TemplateData.Pos] = member;
        list->push_back(member);
        p->transform()->SetParent(holder, true);
        if (p->LevelData) p->LevelData->BlockInTable = false;
    }
    // The indexes are gathered first because erasing inside the loop would change the map being
    // walked. One member of the group is enough to drop a slot's whole list. The new list goes in
    // only after this, or the search would find the group in its new slot and erase that too.
    std::vector<int> emptied;
    for (auto& [index, pieces] : *lv->BlockShowMap) {
        if (!pieces) continue;
        for (auto& p : *pieces)
            if (group.Contains(p.get())) {
                emptied.push_back(index);
                break;
            }
    }
    for (int index : emptied) {
        if (auto* pieces = lv->BlockShowMap->find(index)) ListCache::RecycleList(std::move(*pieces));
        lv->BlockShowMap->erase(index);
    }
    (*lv->BlockShowMap)[slot] = std::move(list);
    // The owner is now listed under this slot, so the call keeps the index and just arranges the
    // group.
    BlockBackResPosition(slot);
}

// Sends the group to a slot and lays it out there. If it is listed in slot 1 and dropped over free
// slot 2, its list moves to 2; over a taken slot, or with -1, it returns to 1.
void PieceStateDrag::BlockBackResPosition(int realIndex) {
    Piece* owner = Owner.get();
    LevelGameData* lv = level();
    if (!owner || !lv || !lv->BlockShowMap) return;
    PlayInputLock(0.2f);
    int index = 0;
    for (auto& [slot, pieces] : *lv->BlockShowMap) {
        if (!pieces) continue;
        if (std::any_of(pieces->begin(), pieces->end(),
                        [owner](const auto& p) { return p.get() == owner; })) {
            index = slot;
            break;
        }
    }
    if (realIndex >= 0 && realIndex != index && !lv->BlockShowMap->contains(realIndex)) {
        engine::RectTransform* free = SlotHolder(*lv, realIndex);
        if (free && free->childCount() == 0) {
            if (auto* moved = lv->BlockShowMap->find(index)) {
                // The list is moved out before the erase destroys its entry, and is then stored
                // under the new key.
                auto list = std::move(*moved);
                lv->BlockShowMap->erase(index);
                (*lv->BlockShowMap)[realIndex] = std::move(list);
            }
            index = realIndex;
        }
    }
    engine::RectTransform* holder = SlotHolder(*lv, index);
    GroupList<Piece> group(owner);
    // The minimums start at the grid's size and the maximums at 0, so the first member replaces
    // them. Cells (3, 2) and (4, 2) give columns 3 to 4 and rows 2 to 2.
    float minCol = float(lv->LevelDifficultyData.ColumnCount), maxCol = 0;
    float minRow = float(lv->LevelDifficultyData.RowCount), maxRow = 0;
    for (auto& member : group.items())
        if (Piece* p = member.get()) {
            minCol = std::min(minCol, p->TemplateData.Pos.x);
            maxCol = std::max(maxCol, p->TemplateData.Pos.x);
            minRow = std::min(minRow, p->TemplateData.Pos.y);
            maxRow = std::max(maxRow, p->TemplateData.Pos.y);
        }
    for (auto& member : group.items()) {
        Piece* p = member.get();
        if (!p) continue;
        if (holder) p->transform()->SetParent(holder, true);
        // Back in its slot without a join test.
        if (p->StateMachine) p->StateMachine->SwitchState(PieceStateID::Normal, 0);
        p->gameObject()->SetActive(true);
        p->ForceStopClickAnim();
    }
    std::vector<Piece*> sorted;
    for (auto& member : group.items())
        if (Piece* p = member.get()) sorted.push_back(p);
    // The order becomes the sibling order below; the stable sort leaves pieces that compare equal
    // in the group's own order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [owner](const Piece* a, const Piece* b) { return owner->JoinPieceSort(a, b) < 0; });
    const Vector2 size = lv->PieceSize;
    for (size_t i = 0; i < sorted.size(); ++i) {
        Piece* p = sorted[i];
        // Centres the group on the holder. With columns 3 and 4 the middle is 3.5, so at a piece
        // width of 100 the two go to x = -50 and x = 50, and a single row goes to y = 0.
        const Vector3 to{(p->TemplateData.Pos.x - (minCol + maxCol) / 2) * size.x,
                         (p->TemplateData.Pos.y - (minRow + maxRow) / 2) * size.y, 0};
        engine::Tween::DOLocalMove(p->transform(), to, 0.2f);
        // Each piece returns to scale 1, because the shrinking to fit the slot is done on the
        // holder.
        engine::Tween::DOScale(p->transform(), 1.0f, 0.2f);
        p->transform()->SetSiblingIndex(int(i));
    }
    // The group plus one cell of margin fits the slot's frame.
    const engine::RectTransform* frame =
        lv->BlockShowItemRootlist && size_t(index) < lv->BlockShowItemRootlist->size()
            ? (*lv->BlockShowItemRootlist)[size_t(index)].get()
            : nullptr;
    // The size test prevents a division by zero. With columns 3 to 4, one row, pieces of 100 and a
    // frame of 150 by 150, the group takes 300 by 200, the ratios are 0.5 and 0.75, and the
    // smaller one is used so that both sides fit.
    if (holder && frame && size.x > 0 && size.y > 0) {
        const engine::Rect r = frame->rect();
        const float scale =
            std::min(r.width / ((maxCol - minCol + 2) * size.x), r.height / ((maxRow - minRow + 2) * size.y));
        holder->SetLocalScale({scale, scale, scale});
    }
    // This path ends in Normal without passing through Put, so the shadow is dismissed here.
    EventManager::Instance().FireNameEvent(EventName::HideShadow);
}

// ---- Shaped -------------------------------------------------------------------------------------

void PieceStateDragForRound::OnEnter(PieceForRound* owner, StateMachineForRound* stateMachine,
                                     int stateValue) {
    PieceStateForRound::OnEnter(owner, stateMachine, stateValue);
    _dragPointerId = GameTools::GetFirstTouchId();
    DragEntry(owner, level(), stateValue);
}

void PieceStateDragForRound::OnDrag(engine::PointerEventData& e) {
    if (!GameTools::IsSingleTouch()) return;
    if (_dragPointerId == -1) _dragPointerId = GameTools::GetFirstTouchId();
    PieceForRound* owner = Owner.get();
    LevelGameData* lv = level();
    if (owner && lv && Dragging(owner, *lv)) UpdatePiecePosition(e, true);
}

void PieceStateDragForRound::UpdatePiecePosition(const engine::PointerEventData& e, bool sendEvent) {
    PieceForRound* owner = Owner.get();
    LevelGameData* lv = level();
    if (owner && lv) MoveContainer(owner, *lv, e, sendEvent);
}

void PieceStateDragForRound::Update() {
    if (_dragPointerId != -1 && GameTools::IsMutiTouch()) {
        // The id is cleared after the forced end, and the release that follows finds -1 and is
        // ignored.
        ForceEnd();
        _dragPointerId = -1;
    }
}

void PieceStateDragForRound::OnEndDrag(engine::PointerEventData& e) {
    if (_dragPointerId == -1) return;
    _dragPointerId = -1;
    LevelGameData* lv = level();
    if (!lv || !lv->PieceTableForRound || !Owner) return;
    EndDrag(&e);
}

void PieceStateDragForRound::ForceEnd() {
    // Needs no checks of its own, as this kind's EndDrag tests the piece, the level and the table
    // itself.
    EndDrag(nullptr);
}

// Shaped pieces have no slot handling: what the tray does not take back goes to Put. The tray is
// asked before the last move, and its list is updated before the switch.
void PieceStateDragForRound::EndDrag(const engine::PointerEventData* e) {
    PieceForRound* owner = Owner.get();
    LevelGameData* lv = level();
    // A level left or a piece gone ends nothing.
    if (!owner || !lv || !lv->PieceTableForRound) return;
    if (BackIntoTray(owner, *lv, GameMode::Round)) return;
    if (e && !lv->IsPlayAnim && Dragging(owner, *lv) && GameTools::IsSingleTouch())
        UpdatePiecePosition(*e, false);
    ForgetListedEntry(owner, *lv, lv->CurrInBoxPieceDataForRound.get());
    if (owner->StateMachine) owner->StateMachine->SwitchState(PieceStateID::Put, -1);
}

}  // namespace tessavel
