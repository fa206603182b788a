/*
 * Turns pointer events on the tray into a long press, a scroll of the list, or a piece pulled out
 * onto the board. A gesture runs from the press position through OnBeginDrag, which finds the
 * cell, to OnDrag, which scrolls until the finger has risen far enough for PullOutOfTray to create
 * the piece. From then on drag events are also forwarded to that piece, and RealPieceOnDrag events
 * decide whether it is over the tray or above it. The shared DragGesture carries the dragged piece
 * and the LockX flag between these steps. The code is written once as templates and instantiated
 * for the grid and the shaped tray.
 */
#include "board/tray/TrayTouch.h"

#include <cmath>
#include <string>
#include <vector>

#include "board/core/DragGesture.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/tray/PieceBoxShared.h"
#include "board/tray/TrayKindSteps.h"
#include "board/tray/TrayScreen.h"
#include "board/tray/TrayTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "framework/EventName.h"
#include "framework/assets/ObjectPoolManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using tray::CanvasScale;
using tray::UiCamera;

using engine::Vector2;
using engine::Vector3;

namespace {
// Falls back to 1 without a target or at scale 0, because the hover offsets are divided by this
// value.
float BoardScale(const LevelGameData& level) {
    const float s = level.ScaleTarget ? level.ScaleTarget->localScale().x : 1.0f;
    return s != 0.0f ? s : 1.0f;
}

// How far above the tray a pulled-out piece hovers: less on tablet-shaped screens.
float HoverLift() {
    // The limit is 9:16. A 1536 × 2048 screen has ratio 0.75 and gets 60; 1080 × 1920 is exactly
    // 0.5625 and still gets 100, as does a screen of height 0.
    const int h = engine::Screen::height();
    return h > 0 && float(engine::Screen::width()) / float(h) > 0.5625f ? 60.0f : 100.0f;
}

// The pointer form of any_cast gives null on another type, so an event carrying the other kind of
// piece is ignored instead of throwing.
template <class P>
P* PieceInEvent(const EventObject& data) {
    const auto* ref = std::any_cast<engine::Ref<P>>(&data);
    return ref ? ref->get() : nullptr;
}
}  // namespace

template <class K>
void TrayTouch<K>::Awake() {
    _isDragItem = false;
    if (LevelGameData* lv = CurrentLevelGameData()) _levelGameData = lv->Handle();
}

template <class K>
void TrayTouch<K>::Start() {
    this->transform()->SetAsLastSibling();
}

template <class K>
void TrayTouch<K>::OnEnable() {
    // Paired with OnDisable, so a disabled tray does not react to dragged pieces.
    EventManager::Instance().RegisterEvent(EventName::RealPieceOnDrag, this, &TrayTouch::OnRealPieceOnDrag);
}

template <class K>
void TrayTouch<K>::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::RealPieceOnDrag, this, &TrayTouch::OnRealPieceOnDrag);
}

template <class K>
void TrayTouch<K>::OnDestroy() {
    _linkPiece = {};
    _levelGameData = {};
}

template <class K>
void TrayTouch<K>::OnPointerDown(engine::PointerEventData&) {
    // Reset before the checks, so that a press which is turned away cannot leave the index of an
    // earlier one for OnPointerUp.
    _longPressIndex = -1;
    LevelGameData* lv = _levelGameData.get();
    Box* box = pieceBox.get();
    if (!lv || !box || !scrollPieceBox || !scrollPieceBox->content() || engine::Input::touchCount() >= 2)
        return;
    Vector2 pointer = engine::Input::mousePosition();
    if (engine::Input::touchCount() > 0) pointer = engine::Input::GetTouch(0).position;
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(scrollPieceBox->content(), pointer,
                                                                     engine::Camera::main(), local);
    // Local x includes the list's left padding, while the index is counted from the first cell: x
    // = 50 with padding 30 is looked up at 20.
    const float padding = box->scroller ? box->scroller->padding.before : 0.0f;
    const std::vector<float> widths = box->CellWidths();
    const int i = TraySteps<K>::LongPressIndex(local.x - padding, int(widths.size()), widths, box->pieceSize);
    if (i < 0) return;
    _longPressIndex = i;
    EventManager::Instance().FireValueEvent(EventName::LongPressPiece, i);
}

template <class K>
void TrayTouch<K>::OnPointerUp(engine::PointerEventData&) {
    // One kind of tray reports a release only after a press that found a cell; the other reports
    // every release, with −1 when no cell was pressed.
    if (!TraySteps<K>::kCancelOnlyAPress || _longPressIndex >= 0)
        EventManager::Instance().FireValueEvent(EventName::CancelLongPressPiece, _longPressIndex);
    _longPressIndex = -1;
}

template <class K>
void TrayTouch<K>::OnInitializePotentialDrag(engine::PointerEventData& e) {
    if (engine::Input::touchCount() != 1) return;
    // Kept because the pointer may have moved by the time the drag begins: both the cell lookup
    // and the pull-out distance are measured from here.
    _startDragPosition = e.position;
}

template <class K>
void TrayTouch<K>::OnBeginDrag(engine::PointerEventData& e) {
    if (engine::Input::touchCount() != 1) return;
    // Cleared before the level checks, so when they stop the gesture OnDrag finds −1 and does
    // nothing with the list.
    _dragIndex = -1;
    LevelGameData* lv = _levelGameData.get();
    if (!lv || lv->IsPlayAnim || GameDataManager::Instance().KeepGameData.LockButtonClick) return;
    DragGesture& gesture = DragGesture::Current();
    KindGesture<PieceType>& held = gesture.Of<PieceType>();
    TraySteps<K>::StartDragMemory(gesture);
    held.AllIn = true;
    Box* box = pieceBox.get();
    const int n = box ? int(box->Data.size()) : 0;
    // An index without a visible cell is skipped and the first hit wins. If nothing is hit the
    // index stays −1, and OnDrag then neither scrolls nor pulls out a piece.
    for (int i = 0; i < n; ++i) {
        auto* cell = box->VisibleCell(i);
        if (cell && cell->rect &&
            engine::RectTransformUtility::RectangleContainsScreenPoint(cell->rect.get(), _startDragPosition,
                                                                       UiCamera())) {
            _dragIndex = i;
            break;
        }
    }
    _isDragItem = false;
    // While LockX is set the gesture still moves the list. OnRealPieceOnDrag clears it once a
    // piece rises above the tray, which stops the scrolling and withholds the fling at the end.
    held.LockX = true;
    gesture.CheckCenter = true;
    // A new gesture: the fling is measured from here, never from an earlier gesture's mark.
    _fling.Begin(engine::Time::time(), e.position);
    if (scrollPieceBox) scrollPieceBox->OnBeginDrag(e);
}

template <class K>
void TrayTouch<K>::OnDrag(engine::PointerEventData& e) {
    if (engine::Input::touchCount() != 1) return;
    // Forwarded ahead of the LockX check, so the piece goes on following the finger after the list
    // has stopped scrolling.
    if (_isDragItem && _linkPiece)
        engine::ExecuteEvents::Execute(_linkPiece->gameObject(), e, &engine::IDragHandler::OnDrag);
    LevelGameData* lv = _levelGameData.get();
    if (!lv || _dragIndex == -1 || !DragGesture::Current().Of<PieceType>().LockX) return;
    if (scrollPieceBox) scrollPieceBox->OnDrag(e);
    _fling.Move(e.delta.y, engine::Time::time(), e.position);
    // Screen pixels are scaled before the comparison: at a canvas scale of 0.5 a rise of 200
    // pixels counts as 100. Downward moves are negative and cannot pull a piece out.
    const float rise = (e.position.y - _startDragPosition.y) * CanvasScale();
    if (!_isDragItem && rise > kPullOutDistance) {
        _linkPiece = PullOutOfTray<K>(_dragIndex);
        // After a failed pull-out the flag stays false, so the next move tries again.
        if (_linkPiece) _isDragItem = true;
    }
}

template <class K>
void TrayTouch<K>::OnEndDrag(engine::PointerEventData& e) {
    LevelGameData* lv = _levelGameData.get();
    KindGesture<PieceType>& held = DragGesture::Current().Of<PieceType>();
    if (_isDragItem) {
        if (PieceType* piece = _linkPiece.get())
            engine::ExecuteEvents::Execute(piece->gameObject(), e, &engine::IEndDragHandler::OnEndDrag);
        _linkPiece = {};
        _isDragItem = false;
        if (lv) {
            // PullOutOfTray refuses to work while Dragged is set, so leaving it would block the
            // next piece.
            held.Dragged = {};
            held.DraggedIndex = -1;
        }
        _dragIndex = -1;
    }
    const std::optional<Vector2> fling = _fling.End(engine::Time::time(), e.position);
    // Reads LockX, so it must come before the reset below. Without a measurable fling the velocity
    // is set to zero.
    if (lv && held.LockX && scrollPieceBox) {
        scrollPieceBox->OnEndDrag(e);
        scrollPieceBox->SetVelocity(fling.value_or(Vector2()));
    }
    if (lv) {
        held.LockX = false;
        held.AllIn = false;
    }
}

template <class K>
void TrayTouch<K>::OnRealPieceOnDrag(const EventObject& data) {
    PieceType* piece = PieceInEvent<PieceType>(data);
    LevelGameData* lv = _levelGameData.get();
    Box* box = pieceBox.get();
    // A piece joined with others is left alone, as a group cannot go back into a tray cell.
    if (!piece || !lv || !box || piece->JointPieces().size() > 1) return;
    auto* surface = dynamic_cast<engine::RectTransform*>(transform());
    if (!surface) return;
    DragGesture& gesture = DragGesture::Current();
    KindGesture<PieceType>& held = gesture.Of<PieceType>();
    const Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(
        UiCamera(), traytools::HeldPoint(*piece, held.Dragged)->position());
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(surface, screen, UiCamera(), local);
    EventManager::Instance().FireObjectEvent(EventName::UpdateDragPieceShadowScale, data);
    const float boardScale = BoardScale(*lv);
    const float halfHeight = TraySteps<K>::HalfHeight(*lv, *piece);
    // With a height of 300 the limit is 150. When CheckCenter is off, a half height of 50 at board
    // scale 0.8 raises it to 190, so the piece has to clear the edge by its lower half as well.
    float limit = surface->rect().height * 0.5f;
    if (!gesture.CheckCenter) limit += halfHeight * boardScale;
    const float lift = HoverLift();
    if (local.y > limit) {
        held.AllIn = false;
        piece->SetTargetScale(GameDataManager::Instance().KeepGameData.PiecePickUpScale, true);
        box->CloseGap();
        if (held.Dragged.get() == piece)
            piece->SetTargetLocalPosition({0, lift / boardScale + halfHeight, 0}, 0.2f);
        // The branch below does not set it again, so a piece brought back over the tray does not
        // resume the scroll.
        held.LockX = false;
    } else {
        Vector2 inContent;
        if (scrollPieceBox && scrollPieceBox->content())
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(scrollPieceBox->content(),
                                                                             screen, UiCamera(), inContent);
        box->OpenGap(typename K::DragIn{inContent.x, traytools::CopyTemplate(piece->TemplateData)});
        // The scale of the picture in the slot it has just been given.
        if (const std::optional<float> scale = TraySteps<K>::BandScale(*box, *piece))
            piece->SetTargetScale(*scale, true);
        if (held.Dragged.get() == piece)
            piece->SetTargetLocalPosition({0, lift / boardScale, 0}, 0.2f);
    }
}

// Creates the board piece for a visible tray cell and makes it the dragged one. The shared drag
// state and the save records are left untouched until a piece has been obtained, so a null result
// does not disturb the gesture. Another piece already being dragged makes it return null.
template <class K>
typename K::PieceType* PullOutOfTray(int dragIndex) {
    using PieceType = typename K::PieceType;
    LevelGameData* lv = CurrentLevelGameData();
    KindGesture<PieceType>& held = DragGesture::Current().Of<PieceType>();
    if (!lv || dragIndex < 0 || held.Dragged || !TraySteps<K>::Tray(*lv) ||
        !TraySteps<K>::Table(*lv))
        return nullptr;
    auto* box = TraySteps<K>::Tray(*lv);
    auto* cell = box->VisibleCell(dragIndex);
    if (!cell || dragIndex >= int(box->Data.size()) || !lv->LevelGameSaveData ||
        !lv->LevelGameSaveData->PieceDataMap)
        return nullptr;
    engine::GameObject* go =
        ObjectPoolManager::Instance().GetObj(TraySteps<K>::kPieceKey, LevelGameData::PiecePoolName);
    PieceType* piece = go ? go->GetComponent<PieceType>() : nullptr;
    if (!piece) return nullptr;
    piece->TemplateData = traytools::CopyTemplate(box->Data[size_t(dragIndex)].data);
    const Vector2 key = TraySteps<K>::KeyOf(piece->TemplateData);
    go->SetName(TraySteps<K>::PieceName(piece->TemplateData));
    DragGesture::Current().Offset = {0, 0};
    held.Dragged = piece;
    held.DraggedIndex = dragIndex;
    held.LockX = true;
    auto& records = *lv->LevelGameSaveData->PieceDataMap;
    auto it = records.find(key);
    // Reuses the saved record of this cell or adds an empty one. LevelData then points into the
    // map itself, so what is written through the piece, like the state below, lands in the save
    // data.
    if (it == records.end()) it = records.emplace(key, PieceGameData{}).first;
    piece->LevelData = &it->second;
    piece->LevelData->PieceState = int(PieceStateID::Normal);
    (*TraySteps<K>::Table(*lv))[key] = piece;
    // Comes after the template and the record are assigned, so both are in place when the piece
    // loads and enters its drag state.
    piece->LoadPiece();
    if (piece->StateMachine) piece->StateMachine->SwitchState(PieceStateID::Drag, 0);
    // Under the cell: the container the piece hangs in goes there, the piece to its middle.
    if (engine::RectTransform* container = piece->RectParent.get()) {
        // The cell and the container have different parents, so the position goes through the
        // screen. Without a RectTransform as parent the container stays where it is.
        const Vector2 screen =
            engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), cell->transform()->position());
        auto* parent = dynamic_cast<engine::RectTransform*>(container->parent());
        Vector3 world = container->position();
        if (parent)
            engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(parent, screen, UiCamera(),
                                                                             world);
        container->SetPosition(world);
    }
    piece->transform()->SetLocalPosition({0, 0, 0});
    piece->SetTargetScale(TraySteps<K>::PickedScale(*box, *lv, *piece, *cell), false);
    EventManager::Instance().FireObjectEvent(EventName::ShowShadow,
                                             EventObject(engine::Ref<PieceType>(piece)));
    box->PickedUp(*piece);
    lv->CanRecordTime = true;
    // An animation running on the cell moves over to the piece; the cell's data is reset after it
    // has been read.
    if (cell->CheckCanPlayDiffuseAnim()) {
        piece->PlayGoonDiffuseAnim(cell->GetCurrentDiffuseAnim());
        cell->ResetDiffuseData();
    }
    return piece;
}

// The member bodies live in this source file, so other units can link against just the kinds
// instantiated here; a new kind of tray needs its own lines.
template class TrayTouch<GridTray>;
template class TrayTouch<ShapedTray>;
template Piece* PullOutOfTray<GridTray>(int);
template PieceForRound* PullOutOfTray<ShapedTray>(int);

namespace GameTools {

Piece* CheckCreateDragPiece(int dragIndex) {
    return PullOutOfTray<GridTray>(dragIndex);
}

PieceForRound* CheckCreateDragPieceForRound(int dragIndex) {
    return PullOutOfTray<ShapedTray>(dragIndex);
}

// A grid tray ignores the index. In a shaped tray a height of 180 gives 160 for an existing entry
// and 0 outside the list, which also covers a list that is not there yet.
float GetPieceWidthInPieceBox(int index, float pieceMaxHeight) {
    LevelGameData* lv = CurrentLevelGameData();
    if (!lv) return 0.0f;
    if (lv->IsRound()) {
        const int n = lv->CurrInBoxPieceDataForRound ? int(lv->CurrInBoxPieceDataForRound->size()) : 0;
        return traymath::CellWidthForRound(index, n, pieceMaxHeight);
    }
    return pieceMaxHeight;
}

}  // namespace GameTools

}  // namespace tessavel
