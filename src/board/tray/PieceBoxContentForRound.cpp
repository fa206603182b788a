/*
 * Turns touches on the shaped tray into long presses, tray scrolling and pieces pulled out onto
 * the board. A press reports the cell under it. A drag scrolls the list until the finger has risen
 * far enough; CheckCreateDragPieceForRound then takes a piece from the pool, and later drag events
 * go to that piece as well. RealPieceOnDrag events lead back here, where the piece's height
 * decides whether the tray opens a gap for it. The level model holds the shared state:
 * LockDragPieceForRoundX lets the tray scroll, and DragPieceForRound names the piece pulled out
 * until OnEndDrag clears it.
 */
#include "board/tray/PieceBoxContentForRound.h"

#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/tray/PieceBoxForRound.h"
#include "board/tray/PieceBoxShared.h"
#include "board/tray/PieceInBoxCellForRound.h"
#include "board/tray/TrayMathForRound.h"
#include "board/tray/TrayScreen.h"
#include "board/tray/TrayTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventName.h"
#include "framework/assets/ObjectPoolManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using tray::CanvasScale;
using tray::UiCamera;

using engine::Vector2;
using engine::Vector3;

namespace {
// Callers divide by this, so a missing target and a scale of 0 both give 1.
float BoardScale(const LevelGameData& level) {
    const float s = level.ScaleTarget ? level.ScaleTarget->localScale().x : 1.0f;
    return s != 0.0f ? s : 1.0f;
}

// Screens wider than 9:16 get the smaller lift: 1080 x 1920 is exactly 0.5625 and gives 100, while
// 1536 x 2048 is 0.75 and gives 60. A height of 0 is tested before the division and gives 100.
float HoverLift() {
    const int h = engine::Screen::height();
    return h > 0 && float(engine::Screen::width()) / float(h) > 0.5625f ? 60.0f : 100.0f;
}

// The pointer form of any_cast yields null on another payload type instead of throwing, so an
// event with the wrong content ends up as a null piece.
PieceForRound* PieceOf(const EventObject& data) {
    const auto* ref = std::any_cast<engine::Ref<PieceForRound>>(&data);
    return ref ? ref->get() : nullptr;
}
}  // namespace

void PieceBoxContentForRound::Awake() {
    _isDragItem = false;
    if (LevelGameData* lv = CurrentLevelGameData()) _levelGameData = lv->Handle();
}

void PieceBoxContentForRound::Start() {
    transform()->SetAsLastSibling();
}

void PieceBoxContentForRound::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::RealPieceOnDrag, this,
                                           &PieceBoxContentForRound::OnRealPieceOnDrag);
}

void PieceBoxContentForRound::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::RealPieceOnDrag, this,
                                             &PieceBoxContentForRound::OnRealPieceOnDrag);
}

void PieceBoxContentForRound::OnDestroy() {
    _linkPiece = {};
    _levelGameData = {};
}

void PieceBoxContentForRound::OnPointerDown(engine::PointerEventData&) {
    // Cleared before the checks, so a press that is turned away leaves OnPointerUp nothing to
    // cancel.
    _longPressIndex = -1;
    LevelGameData* lv = _levelGameData.get();
    PieceBoxForRound* box = pieceBox.get();
    if (!lv || !box || !scrollPieceBox || !scrollPieceBox->content() || engine::Input::touchCount() >= 2)
        return;
    Vector2 pointer = engine::Input::mousePosition();
    if (engine::Input::touchCount() > 0) pointer = engine::Input::GetTouch(0).position;
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(scrollPieceBox->content(), pointer,
                                                                     engine::Camera::main(), local);
    const float padding = box->scroller ? box->scroller->padding.before : 0.0f;
    // The leading padding lies before the first cell and comes off first: a local x of 250 with
    // padding 30 is looked up at 220 among the widths. A negative result means that no cell was
    // hit.
    const int i = traymath::LongPressIndexForRound(local.x - padding, box->CellWidths());
    if (i < 0) return;
    _longPressIndex = i;
    EventManager::Instance().FireValueEvent(EventName::LongPressPiece, i);
}

void PieceBoxContentForRound::OnPointerUp(engine::PointerEventData&) {
    // Nothing to cancel without a press.
    if (_longPressIndex >= 0)
        EventManager::Instance().FireValueEvent(EventName::CancelLongPressPiece, _longPressIndex);
    _longPressIndex = -1;
}

void PieceBoxContentForRound::OnInitializePotentialDrag(engine::PointerEventData& e) {
    // With any other touch count the stored point stays as it was. OnBeginDrag looks up the cell
    // at this point and OnDrag measures the rise from it.
    if (engine::Input::touchCount() != 1) return;
    _startDragPosition = e.position;
}

void PieceBoxContentForRound::OnBeginDrag(engine::PointerEventData& e) {
    if (engine::Input::touchCount() != 1) return;
    // Reset ahead of the level checks: a drag refused during an animation or a button lock leaves
    // -1, on which OnDrag stops before it scrolls or pulls anything out.
    _dragIndex = -1;
    LevelGameData* lv = _levelGameData.get();
    if (!lv || lv->IsPlayAnim || GameDataManager::Instance().KeepGameData.LockButtonClick) return;
    // A drag from the tray starts the tray's direction memory afresh.
    lv->PieceBoxPreDragX = 0;
    lv->PieceBoxPreDragIndex = 0;
    lv->AllDragInForRound = true;
    PieceBoxForRound* box = pieceBox.get();
    const int n = box ? int(box->Data.size()) : 0;
    for (int i = 0; i < n; ++i) {
        PieceInBoxCellForRound* cell = box->VisibleCell(i);
        // Tested at the point of the press, not at e.position, which may already have moved on to
        // a neighbouring cell by the time the drag begins.
        if (cell && cell->rect &&
            engine::RectTransformUtility::RectangleContainsScreenPoint(cell->rect.get(), _startDragPosition,
                                                                       UiCamera())) {
            _dragIndex = i;
            break;
        }
    }
    _isDragItem = false;
    lv->LockDragPieceForRoundX = true;
    lv->DragCheckCenter = true;
    _fling.Begin(engine::Time::time(), e.position);
    if (scrollPieceBox) scrollPieceBox->OnBeginDrag(e);
}

void PieceBoxContentForRound::OnDrag(engine::PointerEventData& e) {
    if (engine::Input::touchCount() != 1) return;
    // Comes before the lock check, because the piece must go on following the finger after it has
    // left the tray's band and the lock is off.
    if (_isDragItem && _linkPiece)
        engine::ExecuteEvents::Execute(_linkPiece->gameObject(), e, &engine::IDragHandler::OnDrag);
    LevelGameData* lv = _levelGameData.get();
    if (!lv || _dragIndex == -1 || !lv->LockDragPieceForRoundX) return;
    if (scrollPieceBox) scrollPieceBox->OnDrag(e);
    _fling.Move(e.delta.y, engine::Time::time(), e.position);
    // Measured from the press point rather than from the last event, so a slow lift adds up, and
    // scaled by CanvasScale() before it is compared with the pull-out distance.
    const float rise = (e.position.y - _startDragPosition.y) * CanvasScale();
    if (!_isDragItem && rise > kPullOutDistance) {
        _linkPiece = GameTools::CheckCreateDragPieceForRound(_dragIndex);
        // A refused creation leaves the flag off, so the next drag event tries again.
        if (_linkPiece) _isDragItem = true;
    }
}

// Unlike the other drag handlers this one has no touch count check, so the drag state is cleared
// even when a second finger is down at the end.
void PieceBoxContentForRound::OnEndDrag(engine::PointerEventData& e) {
    LevelGameData* lv = _levelGameData.get();
    if (_isDragItem) {
        // The piece gets its end event while the level still names it as the dragged one; the
        // references are dropped only afterwards. Left set, DragPieceForRound would make
        // CheckCreateDragPieceForRound refuse the next pull.
        if (PieceForRound* piece = _linkPiece.get())
            engine::ExecuteEvents::Execute(piece->gameObject(), e, &engine::IEndDragHandler::OnEndDrag);
        _linkPiece = {};
        _isDragItem = false;
        if (lv) {
            lv->DragPieceForRound = {};
            lv->DragPieceForRoundIndex = -1;
        }
        _dragIndex = -1;
    }
    const std::optional<Vector2> fling = _fling.End(engine::Time::time(), e.position);
    if (lv && lv->LockDragPieceForRoundX && scrollPieceBox) {
        scrollPieceBox->OnEndDrag(e);
        // Set after the scroller's own OnEndDrag, so that this velocity is the one that counts.
        // Without a fling it is the default vector.
        scrollPieceBox->SetVelocity(fling.value_or(Vector2()));
    }
    if (lv) {
        lv->LockDragPieceForRoundX = false;
        lv->AllDragInForRound = false;
    }
}

void PieceBoxContentForRound::OnRealPieceOnDrag(const EventObject& data) {
    PieceForRound* piece = PieceOf(data);
    LevelGameData* lv = _levelGameData.get();
    PieceBoxForRound* box = pieceBox.get();
    // A piece joined to others is left alone: only a single piece can open a gap in the tray.
    if (!piece || !lv || !box || piece->JointPieces().size() > 1) return;
    auto* surface = dynamic_cast<engine::RectTransform*>(transform());
    if (!surface) return;
    const Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), traytools::HeldPoint(*piece, lv->DragPieceForRound)->position());
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(surface, screen, UiCamera(), local);
    EventManager::Instance().FireObjectEvent(EventName::UpdateDragPieceShadowScale, data);
    const float boardScale = BoardScale(*lv);
    const float halfHeight = piece->GetRectTransSize().y * 0.5f;
    // Local points count from the pivot, so half the height is the top edge of a surface with a
    // centred pivot. Without DragCheckCenter the piece must clear that edge by its scaled half
    // height too: a surface 300 high gives 150, and a half height of 80 at board scale 0.5 raises
    // it to 190.
    float limit = surface->rect().height * 0.5f;
    if (!lv->DragCheckCenter) limit += halfHeight * boardScale;
    const float lift = HoverLift();
    if (local.y > limit) {
        lv->AllDragInForRound = false;
        piece->SetTargetScale(GameDataManager::Instance().KeepGameData.PiecePickUpScale, true);
        box->CloseGap();
        // Only the piece pulled out of the tray hovers above its container. With a lift of 100,
        // board scale 0.5 and half height 80 it goes to 200 + 80 = 280; inside the band the half
        // height is left out and it goes to 200.
        if (lv->DragPieceForRound.get() == piece)
            piece->SetTargetLocalPosition({0, lift / boardScale + halfHeight, 0}, 0.2f);
        // Stops the tray from scrolling under a piece that has left it. The other branch does not
        // set it back, so coming back over the tray does not resume the scrolling.
        lv->LockDragPieceForRoundX = false;
    } else {
        // Taken in the content's space, which moves with the scrolling, so that x can be matched
        // to the cells wherever the list stands.
        Vector2 inContent;
        if (scrollPieceBox && scrollPieceBox->content())
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(scrollPieceBox->content(),
                                                                             screen, UiCamera(), inContent);
        // Must come before the lookup below, which reads dragInIndex() for the slot this call
        // opens.
        box->OpenGap(PieceDragInDataForRound{inContent.x, traytools::CopyTemplate(piece->TemplateData)});
        // The scale of the picture in the slot it has just been given.
        if (PieceInBoxCellForRound* cell = box->VisibleCell(box->dragInIndex()))
            piece->SetTargetScale(box->TrayScale(*piece, cell->GetRectSize().y) * 1.2f, true);
        if (lv->DragPieceForRound.get() == piece)
            piece->SetTargetLocalPosition({0, lift / boardScale, 0}, 0.2f);
    }
}

namespace GameTools {

// Returns null unless the level, its tray, its table and a visible cell for the index exist, and
// also while another piece is still pulled out. These checks come before the pool is asked, so a
// refusal there takes no object out of it.
PieceForRound* CheckCreateDragPieceForRound(int dragIndex) {
    LevelGameData* lv = CurrentLevelGameData();
    if (!lv || dragIndex < 0 || lv->DragPieceForRound || !lv->PieceBoxForRound || !lv->PieceTableForRound)
        return nullptr;
    PieceBoxForRound* box = lv->PieceBoxForRound.get();
    PieceInBoxCellForRound* cell = box->VisibleCell(dragIndex);
    if (!cell || dragIndex >= int(box->Data.size()) || !lv->LevelGameSaveData ||
        !lv->LevelGameSaveData->PieceDataMap)
        return nullptr;
    engine::GameObject* go =
        ObjectPoolManager::Instance().GetObj(kPieceForRoundTemplate, LevelGameData::PiecePoolName);
    PieceForRound* piece = go ? go->GetComponent<PieceForRound>() : nullptr;
    if (!piece) return nullptr;
    piece->TemplateData = traytools::CopyTemplate(box->Data[size_t(dragIndex)].data);
    const Vector2 key(piece->TemplateData.ImagePos);
    go->SetName("PieceForRound_" + piece->TemplateData.Id);
    KeepGameData& keep = GameDataManager::Instance().KeepGameData;
    keep.DragOffset = {0, 0};
    lv->DragPieceForRound = piece;
    lv->DragPieceForRoundIndex = dragIndex;
    lv->LockDragPieceForRoundX = true;
    auto& records = *lv->LevelGameSaveData->PieceDataMap;
    auto it = records.find(key);
    // A record already saved under this key is reused, with its state set to Normal. The piece
    // keeps a pointer into the map, so the entry must not be erased while the piece uses it.
    if (it == records.end()) it = records.emplace(key, PieceGameData{}).first;
    piece->LevelData = &it->second;
    piece->LevelData->PieceState = int(PieceStateID::Normal);
    (*lv->PieceTableForRound)[key] = piece;
    piece->LoadPiece();
    if (piece->StateMachine) piece->StateMachine->SwitchState(PieceStateID::Drag, 0);
    if (engine::RectTransform* container = piece->RectParent.get()) {
        const Vector2 screen =
            engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), cell->transform()->position());
        auto* parent = dynamic_cast<engine::RectTransform*>(container->parent());
        // Starts as the container's own position, so without a RectTransform parent the container
        // stays where it is. Otherwise the cell's screen point is carried onto the parent's plane,
        // and the piece appears where its cell was.
        Vector3 world = container->position();
        if (parent)
            engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(parent, screen, UiCamera(),
                                                                             world);
        container->SetPosition(world);
    }
    piece->transform()->SetLocalPosition({0, 0, 0});
    piece->SetTargetScale(box->TrayScale(*piece, cell->GetRectSize().y) * 1.2f, false);
    EventManager::Instance().FireObjectEvent(EventName::ShowShadow,
                                             EventObject(engine::Ref<PieceForRound>(piece)));
    box->PickedUp(*piece);
    lv->CanRecordTime = true;
    // A running effect moves from the cell to the piece; the cell's data is reset afterwards, once
    // the piece has read it.
    if (cell->CheckCanPlayDiffuseAnim()) {
        piece->PlayGoonDiffuseAnim(cell->GetCurrentDiffuseAnim());
        cell->ResetDiffuseData();
    }
    return piece;
}

}  // namespace GameTools

}  // namespace tessavel
