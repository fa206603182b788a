/*
 * Turns touches on the tray into scrolling, long presses and pulled-out pieces. A press picks a
 * cell by its x; a drag scrolls the list until it has risen past kPullOutDistance, when
 * CheckCreateDragPiece makes a real piece and later drag events are passed on to it.
 * OnRealPieceOnDrag then decides whether that piece is over the tray or has left it. The handlers
 * share _dragIndex, _isDragItem and the level's LockDragPieceX, which is true while the gesture
 * may still scroll the tray.
 */
#include "board/tray/PieceBoxContent.h"

#include "board/tray/PieceBoxShared.h"

#include <cmath>

#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/tray/PieceBox.h"
#include "board/tray/PieceBoxShared.h"
#include "board/tray/PieceInBoxCell.h"
#include "board/tray/TrayMathForRound.h"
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
#include "framework/ui/UIRoot.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using tray::CanvasScale;
using tray::UiCamera;

using engine::Vector2;
using engine::Vector3;

namespace {
// Gives 1 for a missing target or a zero scale, because OnRealPieceOnDrag divides by the result.
float BoardScale(const LevelGameData& level) {
    const float s = level.ScaleTarget ? level.ScaleTarget->localScale().x : 1.0f;
    return s != 0.0f ? s : 1.0f;
}

// How far above the tray a pulled-out piece hovers: less on tablet-shaped screens.
float HoverLift() {
    // A 1080 x 1920 screen is exactly 0.5625 and gets 100; a 1536 x 2048 one is 0.75 and gets 60.
    const int h = engine::Screen::height();
    return h > 0 && float(engine::Screen::width()) / float(h) > 0.5625f ? 60.0f : 100.0f;
}

// The pointer form of any_cast gives null for an event that carries something else, where the
// value form would throw.
Piece* PieceOf(const EventObject& data) {
    const auto* ref = std::any_cast<engine::Ref<Piece>>(&data);
    return ref ? ref->get() : nullptr;
}
}  // namespace

void PieceBoxContent::Awake() {
    _isDragItem = false;
    if (LevelGameData* lv = CurrentLevelGameData()) _levelGameData = lv->Handle();
}

void PieceBoxContent::Start() {
    transform()->SetAsLastSibling();
}

void PieceBoxContent::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::RealPieceOnDrag, this,
                                           &PieceBoxContent::OnRealPieceOnDrag);
}

void PieceBoxContent::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::RealPieceOnDrag, this,
                                             &PieceBoxContent::OnRealPieceOnDrag);
}

void PieceBoxContent::OnDestroy() {
    _linkPiece = {};
    _levelGameData = {};
}

void PieceBoxContent::OnPointerDown(engine::PointerEventData&) {
    // Reset before the checks, so a press that selects nothing leaves -1 for OnPointerUp.
    _longPressIndex = -1;
    LevelGameData* lv = _levelGameData.get();
    PieceBox* box = pieceBox.get();
    if (!lv || !box || !scrollPieceBox || !scrollPieceBox->content() || !lv->CurrInBoxPieceData) return;
    Vector2 pointer = engine::Input::mousePosition();
    if (engine::Input::touchCount() > 0) pointer = engine::Input::GetTouch(0).position;
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(scrollPieceBox->content(), pointer,
                                                                     engine::Camera::main(), local);
    // With a padding of 20 and cells of 150, a press at x 350 gives 330 / 150 = 2.2, so cell 2; a
    // press at x -100 gives -0.8, which becomes cell 0.
    const float padding = box->scroller ? box->scroller->padding.before : 0.0f;
    // Truncated toward zero: a press up to a cell left of the first one still selects it.
    const int i = int(std::trunc((local.x - padding) / box->pieceSize));
    if (i >= 0 && i < int(lv->CurrInBoxPieceData->size()) && engine::Input::touchCount() < 2) {
        _longPressIndex = i;
        EventManager::Instance().FireValueEvent(EventName::LongPressPiece, i);
    }
}

void PieceBoxContent::OnPointerUp(engine::PointerEventData&) {
    // Fired even when the press selected nothing, so listeners must accept an index of -1.
    EventManager::Instance().FireValueEvent(EventName::CancelLongPressPiece, _longPressIndex);
    _longPressIndex = -1;
}

void PieceBoxContent::OnInitializePotentialDrag(engine::PointerEventData& e) {
    if (engine::Input::touchCount() != 1) return;
    // OnBeginDrag tests the cells against this point and not its own, because by then the finger
    // has moved and may be over a neighbouring cell.
    _startDragPosition = e.position;
}

void PieceBoxContent::OnBeginDrag(engine::PointerEventData& e) {
    if (engine::Input::touchCount() != 1) return;
    // Cleared before the checks on the level and its locks, so a gesture refused there is ignored
    // by OnDrag instead of using the last gesture's cell.
    _dragIndex = -1;
    LevelGameData* lv = _levelGameData.get();
    if (!lv || lv->IsPlayAnim || GameDataManager::Instance().KeepGameData.LockButtonClick) return;
    lv->AllDragIn = true;
    PieceBox* box = pieceBox.get();
    const int n = box ? int(box->Data.size()) : 0;
    // The first visible cell under the start point wins. If there is none, _dragIndex stays -1 and
    // OnDrag neither scrolls nor pulls out a piece.
    for (int i = 0; i < n; ++i) {
        PieceInBoxCell* cell = box->VisibleCell(i);
        if (cell && cell->rect &&
            engine::RectTransformUtility::RectangleContainsScreenPoint(cell->rect.get(), _startDragPosition,
                                                                       UiCamera())) {
            _dragIndex = i;
            break;
        }
    }
    _isDragItem = false;
    lv->LockDragPieceX = true;
    lv->DragCheckCenter = true;
    // A new gesture: the fling is measured from here, never from an earlier gesture's mark.
    _fling.Begin(engine::Time::time(), e.position);
    if (scrollPieceBox) scrollPieceBox->OnBeginDrag(e);
}

void PieceBoxContent::OnDrag(engine::PointerEventData& e) {
    if (engine::Input::touchCount() != 1) return;
    // Comes before the scroll checks: once the piece has left the tray, LockDragPieceX is false
    // and the rest is skipped, yet the piece must still follow the finger.
    if (_isDragItem && _linkPiece)
        engine::ExecuteEvents::Execute(_linkPiece->gameObject(), e, &engine::IDragHandler::OnDrag);
    LevelGameData* lv = _levelGameData.get();
    if (!lv || _dragIndex == -1 || !lv->LockDragPieceX) return;
    if (scrollPieceBox) scrollPieceBox->OnDrag(e);
    _fling.Move(e.delta.y, engine::Time::time(), e.position);
    // Measured in canvas units, so the pull-out distance does not depend on the screen's
    // resolution: 120 pixels at a CanvasScale of 0.5 count as 60.
    const float rise = (e.position.y - _startDragPosition.y) * CanvasScale();
    if (!_isDragItem && rise > kPullOutDistance) {
        // A refused piece leaves _isDragItem false, so the next drag event tries again.
        _linkPiece = GameTools::CheckCreateDragPiece(_dragIndex);
        if (_linkPiece) _isDragItem = true;
    }
}

void PieceBoxContent::OnEndDrag(engine::PointerEventData& e) {
    LevelGameData* lv = _levelGameData.get();
    // There is no touch count test here, unlike in the other drag handlers: a second finger must
    // not keep a held piece from getting its end of drag and being let go.
    if (_isDragItem) {
        if (Piece* piece = _linkPiece.get())
            engine::ExecuteEvents::Execute(piece->gameObject(), e, &engine::IEndDragHandler::OnEndDrag);
        _linkPiece = {};
        _isDragItem = false;
        if (lv) {
            lv->DragPiece = {};
            lv->DragPieceIndex = -1;
        }
        _dragIndex = -1;
    }
    const std::optional<Vector2> fling = _fling.End(engine::Time::time(), e.position);
    if (lv && lv->LockDragPieceX && scrollPieceBox) {
        scrollPieceBox->OnEndDrag(e);
        // Set after the scroll rect's own OnEndDrag, so that this velocity is the one that stands.
        // Without a fling it is zero and the list does not coast.
        scrollPieceBox->SetVelocity(fling.value_or(Vector2()));
    }
    if (lv) {
        lv->LockDragPieceX = false;
        lv->AllDragIn = false;
    }
}

void PieceBoxContent::OnRealPieceOnDrag(const EventObject& data) {
    Piece* piece = PieceOf(data);
    LevelGameData* lv = _levelGameData.get();
    PieceBox* box = pieceBox.get();
    // A piece joined to others is left alone here: the tray opens a gap for single pieces.
    if (!piece || !lv || !box || piece->JointPieces().size() > 1) return;
    auto* surface = dynamic_cast<engine::RectTransform*>(transform());
    if (!surface) return;
    const Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), traytools::HeldPoint(*piece, lv->DragPiece)->position());
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(surface, screen, UiCamera(), local);
    EventManager::Instance().FireObjectEvent(EventName::UpdateDragPieceShadowScale, data);
    const float boardScale = BoardScale(*lv);
    // The limit is half the tray's height above its middle. While DragCheckCenter is set, the held
    // point itself must pass it; otherwise half the piece's drawn height is added. For a tray 200
    // high, a piece of 100 and a board scale of 0.5, that is 100 or 100 + 25 = 125.
    float limit = surface->rect().height * 0.5f;
    if (!lv->DragCheckCenter) limit += lv->PieceSize.y * 0.5f * boardScale;
    const float lift = HoverLift();
    if (local.y > limit) {
        lv->AllDragIn = false;
        piece->SetTargetScale(GameDataManager::Instance().KeepGameData.PiecePickUpScale, true);
        box->CloseGap();
        // The lift is divided by the board scale because the piece's local position is scaled with
        // the board. A lift of 100 at scale 0.5 with a piece of 100 gives 200 + 50 = 250. Pieces
        // other than the one pulled from the tray keep their place.
        if (lv->DragPiece.get() == piece)
            piece->SetTargetLocalPosition({0, lift / boardScale + lv->PieceSize.y * 0.5f, 0}, 0.2f);
        // Ends the scrolling for the rest of this gesture: moving the piece back over the tray
        // does not set it again, and OnEndDrag then applies no fling.
        lv->LockDragPieceX = false;
    } else {
        // TrayScale matches the size drawn in a cell, so over the tray the held piece looks a
        // fifth larger than its neighbours there.
        piece->SetTargetScale(box->TrayScale() * 1.2f, true);
        Vector2 inContent;
        if (scrollPieceBox && scrollPieceBox->content())
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(scrollPieceBox->content(),
                                                                             screen, UiCamera(), inContent);
        box->OpenGap(PieceDragInData{inContent.x, piece->TemplateData});
        if (lv->DragPiece.get() == piece) piece->SetTargetLocalPosition({0, lift / boardScale, 0}, 0.2f);
    }
}

namespace GameTools {

// Makes the board piece for the tray cell at dragIndex and returns it already in its Drag state,
// or null when it cannot. It gives the piece its template data and saved record, loads it, places
// it under the cell and then tells the tray that it was picked up. A level that already has a
// DragPiece is refused, so one piece is held at a time.
Piece* CheckCreateDragPiece(int dragIndex) {
    LevelGameData* lv = CurrentLevelGameData();
    if (!lv || dragIndex < 0 || lv->DragPiece || !lv->PieceBox || !lv->PieceTable) return nullptr;
    PieceBox* box = lv->PieceBox.get();
    PieceInBoxCell* cell = box->VisibleCell(dragIndex);
    // VisibleCell and Data are both checked, since the index is used to read the two of them.
    if (!cell || dragIndex >= int(box->Data.size()) || !lv->LevelGameSaveData ||
        !lv->LevelGameSaveData->PieceDataMap)
        return nullptr;
    engine::GameObject* go =
        ObjectPoolManager::Instance().GetObj(kPieceTemplate, LevelGameData::PiecePoolName);
    Piece* piece = go ? go->GetComponent<Piece>() : nullptr;
    if (!piece) return nullptr;
    piece->TemplateData = box->Data[size_t(dragIndex)].data;
    const Vector2 cellKey = piece->TemplateData.Pos;
    // The piece of cell (3, 5) is named "Piece_3_5".
    go->SetName("Piece_" + std::to_string(int(cellKey.x)) + "_" + std::to_string(int(cellKey.y)));
    KeepGameData& keep = GameDataManager::Instance().KeepGameData;
    keep.DragOffset = {0, 0};
    lv->DragPiece = piece;
    lv->DragPieceIndex = dragIndex;
    lv->LockDragPieceX = true;
    auto& records = *lv->LevelGameSaveData->PieceDataMap;
    auto it = records.find(cellKey);
    // A cell without a saved record gets a default one, so LevelData has something to point to.
    if (it == records.end()) it = records.emplace(cellKey, PieceGameData{}).first;
    // The piece points into the map, so this record must not be erased while the piece is in use.
    piece->LevelData = &it->second;
    piece->LevelData->PieceState = int(PieceStateID::Normal);
    (*lv->PieceTable)[cellKey] = piece;
    // The template data, the record and the table entry are set before the load, so they are in
    // place for whatever it looks up.
    piece->LoadPiece();
    if (piece->StateMachine) piece->StateMachine->SwitchState(PieceStateID::Drag, 0);
    // Under the cell: the container the piece hangs in goes there, the piece to its middle.
    if (engine::RectTransform* container = piece->RectParent.get()) {
        const Vector2 screen =
            engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), cell->transform()->position());
        auto* parent = dynamic_cast<engine::RectTransform*>(container->parent());
        // Starts as the container's own position, so without a RectTransform parent the container
        // stays where it is.
        Vector3 world = container->position();
        if (parent)
            engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(parent, screen, UiCamera(),
                                                                             world);
        container->SetPosition(world);
    }
    piece->transform()->SetLocalPosition({0, 0, 0});
    piece->SetTargetScale(box->TrayScale() * 1.2f, false);
    EventManager::Instance().FireObjectEvent(EventName::ShowShadow, EventObject(engine::Ref<Piece>(piece)));
    box->PickedUp(*piece);
    lv->CanRecordTime = true;
    // An animation the cell still has to play goes on with the piece, and its data is then cleared
    // on the cell so that it is not handed over twice.
    if (cell->CheckCanPlayDiffuseAnim()) {
        piece->PlayGoonDiffuseAnim(cell->GetCurrentDiffuseAnim());
        cell->ResetDiffuseData();
    }
    return piece;
}

// Grid cells are as wide as they are high, while a shaped cell's width depends on its index and
// the number of pieces in the tray. A missing shaped list counts as 0 pieces, and without a level
// the width is 0.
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
