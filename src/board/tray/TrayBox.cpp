/*
 * Runs the tray for both kinds of piece, with the differences taken from TraySteps<K>. The level's
 * current list is the source: Data is a copy of it, which the recycling list reads, so a change to
 * the level's list shows only after a reload. While a piece is dragged, _pickOutPieceMaskData
 * names the reserved entry and _dragInIndex its slot. Changes follow one order: read scroll offset
 * and cell width, change the lists, reload, then slide the neighbours. Update drops a leftover
 * reservation once touches and animations have ended.
 */
#include "board/tray/TrayBox.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "base/const/AppConst.h"
#include "board/core/BoardCoreServices.h"
#include "board/core/BoardPlayServices.h"
#include "board/core/BoardRules.h"
#include "board/core/DragGesture.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PiecePositionRecalc.h"
#include "board/tray/PieceBox.h"
#include "board/tray/PieceBoxForRound.h"
#include "board/tray/PieceBoxShared.h"
#include "board/tray/PieceInBoxCell.h"
#include "board/tray/PieceInBoxCellForRound.h"
#include "board/tray/TrayKindSteps.h"
#include "board/tray/TrayMagnet.h"
#include "board/tray/TrayMath.h"
#include "board/tray/TrayMathForRound.h"
#include "board/tray/TrayScreen.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/GameToolsEvents.h"

namespace tessavel {

using tray::CanvasScale;
using tray::ScreenOf;
using tray::UiCamera;

using engine::Vector2;
using engine::Vector3;

namespace {
// The position a cleared reservation holds, to tell it from that of a piece.
const Vector2 kNullCell{-1, -1};
// How many cells beside a changed slot slide.
constexpr int kSlideCells = 9;
// With a step of 0.03 s the tenth and last cell starts 0.27 s after the first.
constexpr int kEntryCells = 10;
constexpr float kEntryStep = 0.03f;
// The delay grows with the data index, so entry 20 starts after 0.2 s.
constexpr float kResortStep = 0.01f;

}  // namespace

// ---- Creation ------------------------------------------------------------------------------------

template <class K>
void TrayBox<K>::Awake() {
    // A default template could pass for a real position, so the reservation is set to its empty
    // value before anything asks for it.
    ClearReservation();
    BoardCoreServices::Instance().SetTrayCells(&LevelTrayCells::Instance());
    if (LevelGameData* lv = CurrentLevelGameData()) {
        _levelGameData = lv->Handle();
        TraySteps<K>::Hold(*lv, this);
    }
    Data.reserve(TraySteps<K>::kCapacity);
    // The pad layout keeps the pieceSize it already has and its height. Only the other layouts
    // take the phone size and are refitted.
    if (UIRoot::IsLogicPad()) return;
    pieceSize = kPhonePieceSize;
    traytools::FitTrayHeight(this->transform(), pieceSize);
}

template <class K>
void TrayBox<K>::OnDestroy() {
    TrayDrops::Instance().Remove<PieceType>(this);
    // Detaches only while this tray is still the source, so a source set by someone else in the
    // meantime stays.
    if (scroller && scroller->dataSource() == this) scroller->SetDataSource(nullptr);
    // The repair timer belongs to the delay manager, not to this object, so it has to be cancelled
    // by hand.
    DelayTaskManager::Instance().CancelAll(&repairTimer_);
    pieceInBoxCell.reset();
    Data.clear();
    _levelGameData = {};
}

template <class K>
LevelGameData* TrayBox<K>::level() const {
    // Goes through the handle kept in Awake and may be null, so callers check it each time.
    return _levelGameData.get();
}

template <class K>
void TrayBox<K>::OnEnable() {
    traytools::TrayEvents(this, true);
    // Installed on enable and removed on disable, so a disabled tray receives no drops. OnDestroy
    // removes it once more.
    if (LevelGameData* lv = level()) TrayDrops::Instance().Install<PieceType>(lv, this);
}

template <class K>
void TrayBox<K>::OnDisable() {
    traytools::TrayEvents(this, false);
    TrayDrops::Instance().Remove<PieceType>(this);
}

// ---- The list ------------------------------------------------------------------------------------

template <class K>
int TrayBox<K>::Count() const {
    // Counts the level's list, not Data. Between a change and the next reload the two can differ,
    // and widths worked out in that time already describe the new list.
    LevelGameData* lv = level();
    const auto* list = lv ? TraySteps<K>::Curr(*lv) : nullptr;
    return list ? int(list->size()) : 0;
}

template <class K>
std::vector<float> TrayBox<K>::CellWidths() const {
    const int n = Count();
    std::vector<float> widths;
    widths.reserve(size_t(n));
    // A width may depend on the index and on the number of entries, so it is asked for each entry
    // with the current count.
    for (int i = 0; i < n; ++i) widths.push_back(TraySteps<K>::Width(i, n, pieceSize));
    return widths;
}

template <class K>
float TrayBox<K>::CellWidth(int index) const {
    return TraySteps<K>::Width(index, Count(), pieceSize);
}

template <class K>
int TrayBox<K>::GetNumberOfCells(RecyclingList&) {
    // The recycling list is told the size of the copy, since that is what GetCellView indexes.
    return int(Data.size());
}

template <class K>
float TrayBox<K>::GetCellViewSize(RecyclingList&, int dataIndex) {
    return CellWidth(dataIndex);
}

template <class K>
RecyclingListCell* TrayBox<K>::GetCellView(RecyclingList& list, int dataIndex, int) {
    auto* cell = list.GetCellView<Cell>(pieceInBoxCell);
    // An index outside Data returns the cell unfilled instead of reading past the end.
    if (!cell || dataIndex < 0 || dataIndex >= int(Data.size())) return cell;
    const Mask& t = Data[size_t(dataIndex)].data;
    TraySteps<K>::SetData(*cell, t, CellWidth(dataIndex), pieceSize);
    // During a resort the cells play their entry. Otherwise the reserved entry is emptied, so its
    // slot shows as the gap for the held piece, also when scrolling brings it back into view.
    if (_resort)
        cell->PlayAllInAnim(float(dataIndex) * kResortStep);
    else if (hasReservation() && t.Pos == _pickOutPieceMaskData.Pos)
        cell->HidePiece();
    return cell;
}

template <class K>
void TrayBox<K>::ReloadData(bool reSort, float normalizedScrollPosition, bool withAnim) {
    if (!scroller) return;
    if (!scroller->dataSource()) scroller->SetDataSource(this);
    Data.clear();
    if (LevelGameData* lv = level())
        if (const auto* list = TraySteps<K>::Curr(*lv))
            for (const Mask& t : *list) Data.push_back({traytools::CopyTemplate(t)});
    // The flag has to be set before the scroller reloads, because GetCellView reads it while the
    // cells are filled. A resort also goes back to the start of the tray, whatever position was
    // passed.
    if (reSort) {
        SetResort(withAnim);
        normalizedScrollPosition = 0;
    }
    scroller->ReloadData(normalizedScrollPosition);
}

template <class K>
void TrayBox<K>::LoadData(bool withAnim) {
    if (!scroller) return;
    if (!scroller->dataSource()) scroller->SetDataSource(this);
    if (LevelGameData* lv = level())
        if (const auto* list = TraySteps<K>::Curr(*lv))
            for (const Mask& t : *list) Data.push_back({traytools::CopyTemplate(t)});
    SetResort(withAnim);
    scroller->ReloadData(0);
}

template <class K>
void TrayBox<K>::SetResort(bool resort) {
    // Stops the earlier timer, which would otherwise end the new resort window too soon.
    if (_closeResortAnimCoroutine) this->StopCoroutine(_closeResortAnimCoroutine);
    _closeResortAnimCoroutine = {};
    _resort = resort;
    if (resort) _closeResortAnimCoroutine = this->StartCoroutine(CloseResortAnim());
}

template <class K>
engine::Routine TrayBox<K>::CloseResortAnim() {
    // After this time, cells that scrolling brings in are shown without the entry animation.
    co_await engine::Wait::Seconds(kResortWindow);
    _resort = false;
}

template <class K>
void TrayBox<K>::OnReloadPieceBox(bool withAnim) {
    if (!scroller) return;
    ReloadData(true, scroller->NormalizedScrollPosition(), withAnim);
}

template <class K>
float TrayBox<K>::ScrollOffset() const {
    return scroller ? scroller->ScrollPosition() : 0.0f;
}

template <class K>
float TrayBox<K>::ScrollableWidthAfterChange() const {
    if (!scroller) return 0.0f;
    // The visible length without padding. The widths come from the level's list, so this gives the
    // range the scroller will have after the reload, not its present one.
    const float view = scroller->viewportLength() - scroller->padding.before - scroller->padding.after;
    return traymath::ScrollableWidthForRound(CellWidths(), view);
}

template <class K>
void TrayBox<K>::ReloadKeepOffsetInsert(float offsetBefore) {
    // The offset is the scroll position from before the change. It is turned into a normalized
    // position for the new, longer content, so the view does not jump.
    ReloadData(false, traymath::KeepOffsetInsert(offsetBefore, ScrollableWidthAfterChange()), true);
}

template <class K>
void TrayBox<K>::ReloadKeepOffsetRemove(float offsetBefore) {
    ReloadData(false, traymath::KeepOffsetRemove(offsetBefore, ScrollableWidthAfterChange()), true);
}

template <class K>
void TrayBox<K>::ReloadKeepNormalized() {
    // Used where an entry moves within the list or a hint takes one, and where keeping the
    // relative position is enough.
    ReloadData(false, scroller ? scroller->NormalizedScrollPosition() : 0.0f, true);
}

template <class K>
typename TrayBox<K>::Cell* TrayBox<K>::VisibleCell(int dataIndex) const {
    if (!scroller) return nullptr;
    // Null when the list has no cell for the index or the cell is of another type. Callers treat
    // that as nothing to animate.
    return dynamic_cast<Cell*>(scroller->GetCellViewAtDataIndex(dataIndex));
}

template <class K>
std::optional<Vector2> TrayBox<K>::CellScreenPosition(int dataIndex) const {
    Cell* cell = VisibleCell(dataIndex);
    if (!cell) return std::nullopt;
    return ScreenOf(cell->transform());
}

template <class K>
void TrayBox<K>::PlayMoveLeft(int from, int to, float width) {
    // Both ends count. Called after a reload, so the indices are those of the new list, and an
    // index without a visible cell is passed over.
    for (int i = from; i <= to; ++i)
        if (Cell* c = VisibleCell(i)) TraySteps<K>::SlideLeft(*c, width);
}

template <class K>
void TrayBox<K>::PlayMoveRight(int from, int to, float width) {
    for (int i = from; i <= to; ++i)
        if (Cell* c = VisibleCell(i)) TraySteps<K>::SlideRight(*c, width);
}

// ---- Tray lists ----------------------------------------------------------------------------------

template <class K>
int TrayBox<K>::CurrIndexOf(const Mask& t) const {
    LevelGameData* lv = level();
    const auto* list = lv ? TraySteps<K>::Curr(*lv) : nullptr;
    if (!list) return -1;
    auto it = std::find(list->begin(), list->end(), t);
    // Compares whole templates and returns the first match, or -1 without a level, a list or a
    // match.
    return it == list->end() ? -1 : int(it - list->begin());
}

template <class K>
void TrayBox<K>::InsertAt(const Mask& t, int index) {
    LevelGameData* lv = level();
    if (!lv) return;
    auto* curr = TraySteps<K>::Curr(*lv);
    auto* all = TraySteps<K>::All(*lv);
    if (!curr || !all) return;
    // An index past the end appends: 9 in a list of 5 becomes 5, and a negative one becomes 0.
    index = std::clamp(index, 0, int(curr->size()));
    curr->insert(curr->begin() + index, traytools::CopyTemplate(t));
    // Only the current list has an order to keep, so the full list takes the new entry at its end.
    // Nothing shows until a reload.
    all->push_back(traytools::CopyTemplate(t));
}

template <class K>
void TrayBox<K>::RemoveBoth(const Mask& t) {
    LevelGameData* lv = level();
    if (!lv) return;
    // The entry is searched for in each list separately, since its index may differ. At most one
    // match is erased from each.
    for (auto* list : {TraySteps<K>::Curr(*lv), TraySteps<K>::All(*lv)}) {
        if (!list) continue;
        auto it = std::find(list->begin(), list->end(), t);
        if (it != list->end()) list->erase(it);
    }
}

template <class K>
bool TrayBox<K>::hasReservation() const {
    return traytools::HasReservation(_pickOutPieceMaskData);
}

template <class K>
void TrayBox<K>::ClearReservation() {
    _pickOutPieceMaskData = Mask{};
    _pickOutPieceMaskData.Pos = kNullCell;
}

template <class K>
float TrayBox<K>::BoardScale() const {
    LevelGameData* lv = level();
    const float s = lv && lv->ScaleTarget ? lv->ScaleTarget->localScale().x : 1.0f;
    // A missing or zero scale counts as 1, so the result is never 0.
    return s != 0.0f ? s : 1.0f;
}

template <class K>
void TrayBox<K>::ReturnToPool(PieceType* piece) {
    if (piece) ObjectPoolManager::Instance().RecycleObj(piece->gameObject(), LevelGameData::PiecePoolName);
}

// ---- Repair after release ------------------------------------------------------------------------

template <class K>
void TrayBox<K>::Update() {
    LevelGameData* lv = level();
    if (!lv) return;
    if (GameTools::GetTouchCount() > 0 || lv->IsPlayAnim) {
        // True means a repair is due after release. The first busy frame after one was scheduled
        // cancels that timer, so the repair does not run in the middle of a new drag, and the flag
        // is set again.
        if (!_canForceShowPieceBoxPieces) DelayTaskManager::Instance().CancelAll(&repairTimer_);
        _canForceShowPieceBoxPieces = true;
        return;
    }
    _dragInIndex = -1;
    // TakeBack chooses its path by the reservation, so a drop handled after this line takes the
    // path for a piece without one.
    if (hasReservation()) ClearReservation();
    if (_canForceShowPieceBoxPieces) {
        // Cleared before scheduling, so the idle frames that follow do not start further timers.
        _canForceShowPieceBoxPieces = false;
        // The callback can come after the tray is gone. The reference then reads as empty and
        // nothing is done.
        engine::Ref<TrayBox> self(this);
        DelayTaskManager::Instance().DelayToDo(
            kRepairDelay,
            [self] {
                if (self) self->ForceShowPieceBoxPieces();
            },
            &repairTimer_);
    }
}

template <class K>
void TrayBox<K>::ForceShowPieceBoxPieces() {
    const int n = Count();
    // Brings back pieces that a drag left hidden in their slot. Only cells now in view need it,
    // since others are filled again when they appear.
    for (int i = 0; i < n; ++i)
        if (Cell* c = VisibleCell(i)) c->ShowPiece();
}

// ---- Long press ----------------------------------------------------------------------------------

template <class K>
void TrayBox<K>::OnLongPressPiece(int index) {
    if (index < 0 || index >= Count()) return;
    Cell* cell = VisibleCell(index);
    if (!cell) return;
    // Remembered because the list may be reloaded during the press, and the index could then name
    // another cell.
    pressedCell_ = cell;
    Vector2 pointer = engine::Input::mousePosition();
    // The first touch takes precedence over the mouse position when there is one.
    if (engine::Input::touchCount() > 0) pointer = engine::Input::GetTouch(0).position;
    cell->Press(pointer);
}

template <class K>
void TrayBox<K>::OnCancelLongPressPiece(int index) {
    Cell* cell = pressedCell_.get();
    // Emptied before the release, so a second cancel does not release the same cell again through
    // this reference.
    pressedCell_ = nullptr;
    if (!cell && index >= 0) cell = VisibleCell(index);
    if (cell) cell->Release();
}

// ---- Out of the tray and over it -----------------------------------------------------------------

template <class K>
void TrayBox<K>::PickedUp(PieceType& piece) {
    // The entry stays in both lists and only its cell is emptied. The slot is thus held open, and
    // a drop on the tray can return to it.
    _pickOutPieceMaskData = traytools::CopyTemplate(piece.TemplateData);
    if (Cell* c = VisibleCell(CurrIndexOf(piece.TemplateData))) c->HidePiece();
}

template <class K>
void TrayBox<K>::OpenGap(const DragIn& data) {
    LevelGameData* lv = level();
    auto* listPtr = lv ? TraySteps<K>::Curr(*lv) : nullptr;
    if (!listPtr) return;
    const std::optional<int> next =
        TraySteps<K>::NextSlot(*lv, data.GlobalMousePosX, CellWidths(), pieceSize, _dragInIndex);
    // No value means the gap stays as it is, which also spares a reload.
    if (!next) return;
    _dragInIndex = *next;
    const float offset = ScrollOffset();
    if (!hasReservation()) {
        // A loose board piece has come over the tray: it gets a slot.
        _pickOutPieceMaskData = traytools::CopyTemplate(data.PieceMaskData);
        // With slot 3 the piece becomes entry 3, and entries 4 to 12 slide right by the width of
        // that slot.
        InsertAt(data.PieceMaskData, _dragInIndex);
        ReloadKeepOffsetInsert(offset);
        PlayMoveRight(_dragInIndex + 1, _dragInIndex + kSlideCells, CellWidth(_dragInIndex));
        return;
    }
    auto& list = *listPtr;
    // The gap already exists and is moved. The new index applies to the list without the entry:
    // moving A to slot 2 in A B C D leaves B C D first and then gives B C A D. The full list keeps
    // its order.
    const int l = CurrIndexOf(_pickOutPieceMaskData);
    if (l >= 0) list.erase(list.begin() + l);
    if (_dragInIndex < int(list.size()))
        list.insert(list.begin() + _dragInIndex, traytools::CopyTemplate(_pickOutPieceMaskData));
    else
        list.push_back(traytools::CopyTemplate(_pickOutPieceMaskData));
    ReloadKeepNormalized();
    const int count = int(list.size());
    const float width = CellWidth(_dragInIndex);
    // Only the neighbour the gap has passed is slid. In the example above C went from slot 2 to
    // slot 1, so it slides left.
    if (l < _dragInIndex && _dragInIndex >= 1) {
        if (Cell* c = VisibleCell(_dragInIndex - 1)) TraySteps<K>::SlideLeft(*c, width);
    } else if (_dragInIndex < l && _dragInIndex < count - 1) {
        if (Cell* c = VisibleCell(_dragInIndex + 1)) TraySteps<K>::SlideRight(*c, width);
    }
}

template <class K>
void TrayBox<K>::CloseGap() {
    if (!hasReservation()) return;
    const int f = CurrIndexOf(_pickOutPieceMaskData);
    if (f < 0) return;
    const float offset = ScrollOffset();
    // Read before the removal, because afterwards the index belongs to the next entry or lies past
    // the end.
    const float width = CellWidth(f);
    // Needs the reservation to find the entry, so it comes before the clearing. The reload follows
    // the clearing, so no cell is hidden as reserved.
    RemoveBoth(_pickOutPieceMaskData);
    ClearReservation();
    _dragInIndex = -1;
    ReloadKeepOffsetRemove(offset);
    // After the removal, slot f holds the entry that came next, so the slide starts at f itself.
    PlayMoveLeft(f, f + kSlideCells, width);
}

// ---- End of a drag -------------------------------------------------------------------------------

template <class K>
bool TrayBox<K>::IsOverTray(PieceType& piece) {
    PieceType* p = &piece;
    LevelGameData* lv = level();
    if (!lv || !rectBox || !p->LevelData) return false;
    // Pieces joined to others are not taken back, since a tray entry stands for a single piece.
    if (p->JointPieces().size() > 1) return false;
    const DragGesture& gesture = DragGesture::Current();
    const auto& dragged = gesture.Of<PieceType>().Dragged;
    // The piece under the finger is measured at its held point. Another one is measured at its own
    // transform when centres are compared, and otherwise at its parent rectangle.
    const engine::Transform* measured = dragged.get() == p     ? traytools::HeldPoint(*p, dragged)
                                        : gesture.CheckCenter ? p->transform()
                                                              : p->RectParent.get();
    if (!measured) return false;
    const float y = rectBox->InverseTransformPoint(measured->position()).y;
    float limit = rectBox->rect().height * 0.5f;
    // Measured without the centre, the piece counts as over the tray as soon as its lower edge
    // reaches it. With a band 250 high, a half height of 60 and a board scale of 1.5, the limit is
    // 125 + 90 = 215.
    if (!gesture.CheckCenter) limit += TraySteps<K>::HalfHeight(*lv, *p) * BoardScale();
    // Only the upper side is tested, so a piece below the band counts as over it too.
    return limit >= y;
}

template <class K>
void TrayBox<K>::FlyBack(PieceType* piece, Cell* cell) {
    LevelGameData* lv = level();
    const bool dragIn = lv && DragGesture::Current().Of<PieceType>().AllIn;
    if (lv && dynamic_cast<engine::RectTransform*>(piece->transform()->parent())) {
        // Scale and screen position are read before the piece goes back to the pool, as they are
        // the start of the cell's animation.
        const float sp = piece->transform()->localScale().x;
        const Vector2 screen = ScreenOf(piece->transform());
        const float s =
            TraySteps<K>::Scale(*lv, *piece, TraySteps<K>::FlyBackCellHeight(*cell), pieceSize, BoardScale());
        ReturnToPool(piece);
        // The cell's picture starts at the size the loose piece had: a piece at 0.9 whose cell
        // scale is 0.6 starts at 1.5 and shrinks. A zero cell scale falls back to 1.
        cell->ShowPieceWithPosition(screen, s != 0.0f ? sp / s : 1.0f, dragIn);
        PlayInputLock(0.2f);
    } else {
        ReturnToPool(piece);
        // A piece that is not under a rectangle has no usable start on screen, so the picture
        // appears in its own cell at normal size.
        cell->ShowPieceWithPosition(ScreenOf(cell->transform()), 1.0f, dragIn);
    }
}

template <class K>
void TrayBox<K>::TakeBack(PieceType& piece) {
    PieceType* p = &piece;
    LevelGameData* lv = level();
    if (!lv) return;
    if (!hasReservation()) {
        if (CurrIndexOf(p->TemplateData) < 0) {
            // Forced put: dropped on the tray without a slot; it goes where it was dropped.
            if (AppConst::LogOpen) LogUtility::LogWarning(kForcedPutWarning);
            // Stays at zero when there is no scroll content, and the slot is then chosen for the
            // content's origin.
            Vector2 x;
            if (scroller && scroller->scrollRect() && scroller->scrollRect()->content())
                x = Vector2(
                    scroller->scrollRect()->content()->InverseTransformPoint(p->transform()->position()));
            // The drop position in the content's own coordinates already includes the scrolling,
            // so it can be compared with the cell widths directly.
            const int k = TraySteps<K>::ForcedSlot(x.x, CellWidths(), pieceSize);
            const float offset = ScrollOffset();
            InsertAt(p->TemplateData, k);
            ReloadKeepOffsetInsert(offset);
            PlayMoveRight(k + 1, k + kSlideCells, CellWidth(k));
            GameTools::LogNameEvent("PieceBoxRepairPiece", false);
        }
        // The list entry now stands for the piece. If it was already there, nothing is inserted
        // and only the object is given back.
        ReturnToPool(p);
    } else {
        if (_dragInIndex < 0) _dragInIndex = 0;
        // Looked up before the reservation is cleared, since the search needs its template.
        const int i = CurrIndexOf(_pickOutPieceMaskData);
        ClearReservation();
        if (i < 0) ReloadKeepOffsetInsert(ScrollOffset());
        Cell* cell = i >= 0 ? VisibleCell(i) : nullptr;
        if (cell) {
            // The slot is emptied first, so the picture is not seen at rest before its flight
            // starts.
            cell->HidePiece();
            FlyBack(p, cell);
        } else {
            // With the slot out of view or missing there is no cell to fly to, so the piece just
            // goes back to the pool.
            ReturnToPool(p);
        }
        _dragInIndex = -1;
    }
    PlayInputLock(0.2f);
    EventManager::Instance().FireObjectEvent(EventName::HideShadow, EventObject{});
}

template <class K>
void TrayBox<K>::GiveUpSlot(PieceType& piece) {
    const int f = CurrIndexOf(piece.TemplateData);
    if (f >= 0) {
        const float offset = ScrollOffset();
        const float width = CellWidth(f);
        RemoveBoth(piece.TemplateData);
        ReloadKeepOffsetRemove(offset);
        PlayMoveLeft(f, f + kSlideCells, width);
    }
    // Runs even when the piece has no entry, so no gap or reservation is left after the piece goes
    // elsewhere.
    _dragInIndex = -1;
    ClearReservation();
}

template <class K>
void TrayBox<K>::ForgetEntry(PieceType& piece) {
    const int f = CurrIndexOf(piece.TemplateData);
    // Unlike GiveUpSlot, this does nothing for a piece without an entry, and it leaves the
    // reservation as it is.
    if (f < 0) return;
    const float offset = ScrollOffset();
    const float width = CellWidth(f);
    RemoveBoth(piece.TemplateData);
    _dragInIndex = -1;
    ReloadKeepOffsetRemove(offset);
    PlayMoveLeft(f, f + kSlideCells, width);
}

// ---- Hint and clear ------------------------------------------------------------------------------

template <class K>
void TrayBox<K>::OnHintPiece(const HintData& hint) {
    LevelGameData* lv = level();
    auto* table = lv ? TraySteps<K>::Table(*lv) : nullptr;
    auto* list = lv ? TraySteps<K>::Curr(*lv) : nullptr;
    if (!table || !list) return;
    float t = 0;
    // The first tray entry that is not the reserved template of a piece now held: that piece is
    // on the board already, and a second one for its cell would share its record.
    int entry = -1;
    for (int i = 0; i < int(list->size()); ++i)
        if (!hasReservation() || !((*list)[size_t(i)].Pos == _pickOutPieceMaskData.Pos)) {
            entry = i;
            break;
        }
    if (entry < 0) {
        // A loose piece from the board: never one being dragged or already home.
        PieceType* chosen = traytools::PickBoardPieceForHint<PieceType>(*table, AppConst::CueBorderFirst);
        if (!chosen) {
            EventManager::Instance().FireValueEvent(EventName::HintOver, false);
            return;
        }
        lv->CurrPiecePos = chosen->Key();
        t = TraySteps<K>::Hint(*lv, *chosen);
    } else {
        // A copy, because RemoveBoth erases the entry from the list further down and a reference
        // into it would then be invalid.
        const Mask e = traytools::CopyTemplate((*list)[size_t(entry)]);
        // Taken while the entry is still in the list. It decides how far beside the first slot the
        // piece starts.
        const float firstWidth = CellWidth(entry);
        engine::GameObject* go =
            ObjectPoolManager::Instance().GetObj(TraySteps<K>::kPieceKey, LevelGameData::PiecePoolName);
        PieceType* p = go ? go->GetComponent<PieceType>() : nullptr;
        // These failures come before the lists and the records are touched, so the hint ends with
        // the tray unchanged and nothing paid.
        if (!p || !lv->LevelGameSaveData || !lv->LevelGameSaveData->PieceDataMap) {
            EventManager::Instance().FireValueEvent(EventName::HintOver, false);
            return;
        }
        const Vector2 key = TraySteps<K>::KeyOf(e);
        p->TemplateData = traytools::CopyTemplate(e);
        auto& records = *lv->LevelGameSaveData->PieceDataMap;
        auto it = records.find(key);
        // A piece that has not left the tray may have no record yet, so an empty one is created.
        if (it == records.end()) it = records.emplace(key, PieceGameData{}).first;
        // Points into the record map instead of copying, so the record must stay in place while
        // the piece uses it. Template and record are both set before LoadPiece is called.
        p->LevelData = &it->second;
        (*table)[key] = p;
        lv->CurrPiecePos = key;
        p->LoadPiece();
        if (p->StateMachine) p->StateMachine->SwitchState(PieceStateID::Drag, 0);
        // Just above the tray, at the kind's start beside its first slot.
        if (firstPiecePos && rectBox && p->RectParent) {
            // Screen positions are in pixels and tray sizes in canvas units, so sizes are divided
            // by this: at a scale of 2, a width of 250 is 125 pixels.
            const float c = CanvasScale();
            const Vector2 first = ScreenOf(firstPiecePos.get());
            // The start is held to at most one piece size beyond the right screen edge, which
            // matters when the first slot is far to the right. The height is the band's upper
            // edge.
            Vector2 screen{std::min(TraySteps<K>::HintStartX(first.x, firstWidth / c),
                                    float(engine::Screen::width()) + pieceSize / c),
                           first.y + rectBox->rect().height * 0.5f / c};
            auto* parent = dynamic_cast<engine::RectTransform*>(p->RectParent->parent());
            Vector2 local = screen;
            if (parent)
                engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, UiCamera(),
                                                                                 local);
            p->RectParent->SetLocalPosition({local.x, local.y, 0});
        }
        t = TraySteps<K>::Hint(*lv, *p);
        // The piece is on the board now, so its entry leaves both lists before the reload.
        RemoveBoth(e);
        ReloadKeepNormalized();
        // Every cell slides left by one cell of the list.
        const float width = TraySteps<K>::Width(0, 1, pieceSize);
        for (int i = 0; i < Count(); ++i)
            if (Cell* c = VisibleCell(i)) TraySteps<K>::SlideLeft(*c, width);
    }
    // A negative time counts as none. A move of 0.6 s gives the combo after 0.6 s and keeps input
    // locked for 1.1 s.
    const float T = std::max(t, 0.0f);
    PlayInputLock(T + 0.5f);
    // Holds the level's handle, not its pointer, since the level may have ended when the delay is
    // over.
    DelayTaskManager::Instance().DelayToDo(T, [handle = lv->Handle()] {
        if (LevelGameData* l = handle.get()) l->AddCombo();
    });
    // Reached only when a piece was found and set moving. The failed paths above return before any
    // payment.
    traytools::PayAndReportHint(lv, hint);
    EventManager::Instance().FireValueEvent(EventName::HintOver, true);
}

template <class K>
void TrayBox<K>::OnClearPiece(const EventObject&) {
    LevelGameData* lv = level();
    auto* table = lv ? TraySteps<K>::Table(*lv) : nullptr;
    if (!table) return;
    // Collected first because ClearQueued erases from the table, which must not happen while this
    // loop walks it.
    std::vector<PieceType*> queue;
    queue.reserve(TraySteps<K>::kCapacity);
    for (auto& [cell, ref] : *table) {
        PieceType* p = ref.get();
        // Pieces already home stay, as do empty table entries, and joined groups are left on the
        // board by the next check.
        if (!p || StateOf(p) == int(PieceStateID::Complete)) continue;
        if (p->JointPieces().size() > 1) continue;
        queue.push_back(p);
    }
    if (queue.empty()) {
        GameDataServices::Instance().tips().ShowTip(kNothingToClearToast, TipShowTime::Middle);
        return;
    }
    ClearQueued(queue);
}

template <class K>
void TrayBox<K>::ClearQueued(const std::vector<PieceType*>& queue) {
    LevelGameData* lv = level();
    auto* table = TraySteps<K>::Table(*lv);
    // The count from before the insertions, so the loops below address the cells as they are now
    // shown.
    const int n = Count();
    engine::Transform* target = nullptr;
    for (int i = 0; i < n && !target; ++i)
        if (Cell* c = VisibleCell(i)) target = c->transform();
    // With no cell in view, as in an empty tray, the pieces fly to the first slot's marker.
    if (!target) target = firstPiecePos.get();
    const Vector2 targetScreen = target ? ScreenOf(target) : Vector2();
    for (int i = 0; i < n; ++i)
        if (Cell* c = VisibleCell(i)) c->PlayWaitOtherIn();
    int cleared = 0;
    for (PieceType* p : queue) {
        if (!TraySteps<K>::CanClear(p->TemplateData)) continue;
        ++cleared;
        // The piece's size in a cell, a shaped piece's height fitted to a cell's width.
        const float S =
            TraySteps<K>::Scale(*lv, *p, TraySteps<K>::Width(0, 1, pieceSize), pieceSize, BoardScale());
        // Copied before the piece is handed to its flight, so the inserted entry does not depend
        // on the object.
        const Mask t = traytools::CopyTemplate(p->TemplateData);
        // Leaves the table at once, before the flight ends, so the table no longer lists the piece
        // as one on the board. The record is kept and marked as in the tray.
        table->erase(p->Key());
        if (p->LevelData) p->LevelData->PieceState = int(PieceStateID::InBox);
        // Border pieces join the tray's border run; the others go to its end.
        InsertAt(t, traytools::ClearedPieceSlot(*TraySteps<K>::Curr(*lv), t));
        // A random delay for each piece, so they do not all set off together.
        const float wait = std::uniform_real_distribution<float>(0.0f, kClearWaitMax)(clearRandom_);
        traytools::FlyIntoTray(p, targetScreen, S, wait);
    }
    if (cleared == 0) return;
    engine::Ref<TrayBox> self(this);
    // The number queued, which may exceed the number cleared. Indices without a visible cell are
    // passed over.
    const int m = int(queue.size());
    // The new entries are already in the level's lists, but the cells show them only after this
    // delayed reload, which leaves time for the flights.
    DelayTaskManager::Instance().DelayToDo(kClearReload, [self, m] {
        TrayBox* box = self.get();
        if (!box || !box->scroller) return;
        box->ReloadData(true, box->scroller->NormalizedScrollPosition(), true);
        for (int i = 0; i < m; ++i)
            if (Cell* c = box->VisibleCell(i)) c->PlayAnim();
    });
}

// ---- Magnet --------------------------------------------------------------------------------------

template <class K>
void TrayBox<K>::OnMagnetHint(const EventObject&) {
    // Each event its own run, as the in-level screen may post a second one during the first.
    this->StartCoroutine(TraySteps<K>::Magnet(_levelGameData, [this](int startCount) {
        if (!scroller) return;
        ReloadData(
            false,
            traytools::MagnetReloadPosition(scroller->ScrollPosition(), scroller->ScrollSize(),
                                            TraySteps<K>::MagnetCellWidth(pieceSize), startCount - Count()),
            true);
    }));
}

// ---- Entry animation and the first-level guide ---------------------------------------------------

template <class K>
void TrayBox<K>::OnPieceBoxInAnim(const EventObject&) {
    // Goes by data index from the start of the list. Cells that are not in view are skipped but
    // still count towards the delay.
    for (int i = 0; i < kEntryCells; ++i)
        if (Cell* c = VisibleCell(i)) c->PlayAllInAnim(float(i) * kEntryStep);
}

template <class K>
void TrayBox<K>::OnShowFirstLevelClickGuide(const EventObject&) {
    LevelGameData* lv = level();
    const auto* list = lv ? TraySteps<K>::Curr(*lv) : nullptr;
    if (!list || list->empty()) return;
    // One kind points only at entry 0, the other tries each entry until it finds a suitable cell.
    const int n = TraySteps<K>::kGuideFromFirstShownCell ? int(list->size()) : 1;
    for (int i = 0; i < n; ++i) {
        Cell* cell = VisibleCell(i);
        if (!cell) continue;
        // A cell whose position lies left of the screen cannot be pointed at, so the next one is
        // tried.
        if (TraySteps<K>::kGuideFromFirstShownCell && ScreenOf(cell->transform()).x < 0) continue;
        FirstLevelGuidePositions positions;
        positions.StartPosition = cell->transform()->position();
        // The end has to belong to the piece pointed at, so the kind that searches takes it from
        // the cell found, the other from the first entry.
        positions.EndPosition = traytools::FirstLevelGuideEnd(
            *lv, TraySteps<K>::kGuideFromFirstShownCell ? cell->data : list->front());
        BoardCoreServices::Instance().session().ShowFirstLevelGuide(positions);
        return;
    }
}

// The member definitions are in this source file, so each kind has to be instantiated here, or its
// users would fail to link.
template class TrayBox<GridTray>;
template class TrayBox<ShapedTray>;

}  // namespace tessavel
