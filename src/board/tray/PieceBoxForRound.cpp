#include "board/tray/PieceBoxForRound.h"

#include <algorithm>
#include <cmath>

#include "board/core/BoardCoreServices.h"
#include "base/const/AppConst.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "board/core/BoardPlayServices.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PiecePositionRecalc.h"
#include "board/tray/PieceBox.h"
#include "board/tray/PieceBoxShared.h"
#include "board/tray/PieceInBoxCell.h"
#include "board/tray/PieceInBoxCellForRound.h"
#include "board/tray/TrayMath.h"
#include "board/tray/TrayMathForRound.h"
#include "board/tray/TrayScreen.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

using tray::CanvasScale;
using tray::ScreenOf;
using tray::UiCamera;

using engine::Vector2;
using engine::Vector3;

namespace {
const Vector2 kNullCell{-1, -1};
constexpr int kSlideCells = 9;
constexpr int kEntryCells = 10;
constexpr float kEntryStep = 0.03f;
constexpr float kResortStep = 0.01f;

int StateOf(const PieceForRound* p) {
    return p && p->LevelData ? p->LevelData->PieceState : int(PieceStateID::Normal);
}

}  // namespace

// ---- Creation ------------------------------------------------------------------------------------

void PieceBoxForRound::Awake() {
    _pickOutPieceMaskData.Pos = kNullCell;
    BoardCoreServices::Instance().SetTrayCells(&LevelTrayCells::Instance());
    if (LevelGameData* lv = CurrentLevelGameData()) {
        _levelGameData = lv->Handle();
        lv->PieceBoxForRound = this;
    }
    Data.reserve(LevelGameData::ShapedCapacity);
    if (UIRoot::IsLogicPad()) return;
    pieceSize = kPhonePieceSize;
    traytools::FitTrayHeight(transform(), pieceSize);
}

void PieceBoxForRound::OnDestroy() {
    TrayDrops::Instance().Remove<PieceForRound>(this);
    if (scroller && scroller->dataSource() == this) scroller->SetDataSource(nullptr);
    DelayTaskManager::Instance().CancelAll(&repairTimer_);
    pieceInBoxCell.reset();
    Data.clear();
    _levelGameData = {};
}

LevelGameData* PieceBoxForRound::level() const {
    return _levelGameData.get();
}

void PieceBoxForRound::OnEnable() {
    traytools::TrayEvents(this, true);
    if (LevelGameData* lv = level()) TrayDrops::Instance().Install<PieceForRound>(lv, this);
}

void PieceBoxForRound::OnDisable() {
    traytools::TrayEvents(this, false);
    TrayDrops::Instance().Remove<PieceForRound>(this);
}

// ---- The list ------------------------------------------------------------------------------------

int PieceBoxForRound::Count() const {
    LevelGameData* lv = level();
    return lv && lv->CurrInBoxPieceDataForRound ? int(lv->CurrInBoxPieceDataForRound->size()) : 0;
}

std::vector<float> PieceBoxForRound::CellWidths() const {
    return traymath::CellWidthsForRound(Count(), pieceSize);
}

float PieceBoxForRound::CellWidth(int index) const {
    return traymath::CellWidthForRound(index, Count(), pieceSize);
}

int PieceBoxForRound::GetNumberOfCells(RecyclingList&) {
    return int(Data.size());
}

float PieceBoxForRound::GetCellViewSize(RecyclingList&, int dataIndex) {
    return CellWidth(dataIndex);
}

RecyclingListCell* PieceBoxForRound::GetCellView(RecyclingList& list, int dataIndex, int) {
    auto* cell = list.GetCellView<PieceInBoxCellForRound>(pieceInBoxCell);
    if (!cell || dataIndex < 0 || dataIndex >= int(Data.size())) return cell;
    const PieceMaskDataForRound& t = Data[size_t(dataIndex)].data;
    cell->SetData(t, CellWidth(dataIndex), pieceSize, pieceSize / PieceInBoxCell::kDesignSize);
    if (_resort)
        cell->PlayAllInAnim(float(dataIndex) * kResortStep);
    else if (hasReservation() && t.Pos == _pickOutPieceMaskData.Pos)
        cell->HidePiece();
    return cell;
}

void PieceBoxForRound::ReloadData(bool reSort, float normalizedScrollPosition, bool withAnim) {
    if (!scroller) return;
    if (!scroller->dataSource()) scroller->SetDataSource(this);
    Data.clear();
    if (LevelGameData* lv = level(); lv && lv->CurrInBoxPieceDataForRound)
        for (const PieceMaskDataForRound& t : *lv->CurrInBoxPieceDataForRound)
            Data.push_back({traytools::CopyTemplate(t)});
    if (reSort) {
        SetResort(withAnim);
        normalizedScrollPosition = 0;
    }
    scroller->ReloadData(normalizedScrollPosition);
}

void PieceBoxForRound::LoadData(bool withAnim) {
    if (!scroller) return;
    if (!scroller->dataSource()) scroller->SetDataSource(this);
    if (LevelGameData* lv = level(); lv && lv->CurrInBoxPieceDataForRound)
        for (const PieceMaskDataForRound& t : *lv->CurrInBoxPieceDataForRound)
            Data.push_back({traytools::CopyTemplate(t)});
    SetResort(withAnim);
    scroller->ReloadData(0);
}

void PieceBoxForRound::SetResort(bool resort) {
    if (_closeResortAnimCoroutine) StopCoroutine(_closeResortAnimCoroutine);
    _closeResortAnimCoroutine = {};
    _resort = resort;
    if (resort) _closeResortAnimCoroutine = StartCoroutine(CloseResortAnim());
}

engine::Routine PieceBoxForRound::CloseResortAnim() {
    co_await engine::Wait::Seconds(kResortWindow);
    _resort = false;
}

void PieceBoxForRound::OnReloadPieceBox(bool withAnim) {
    if (!scroller) return;
    ReloadData(true, scroller->NormalizedScrollPosition(), withAnim);
}

float PieceBoxForRound::ScrollOffset() const {
    return scroller ? scroller->ScrollPosition() : 0.0f;
}

float PieceBoxForRound::ScrollableWidthAfterChange() const {
    if (!scroller) return 0.0f;
    const float view = scroller->viewportLength() - scroller->padding.before - scroller->padding.after;
    return traymath::ScrollableWidthForRound(CellWidths(), view);
}

void PieceBoxForRound::ReloadKeepOffsetInsert(float offsetBefore) {
    ReloadData(false, traymath::KeepOffsetInsert(offsetBefore, ScrollableWidthAfterChange()), true);
}

void PieceBoxForRound::ReloadKeepOffsetRemove(float offsetBefore) {
    ReloadData(false, traymath::KeepOffsetRemove(offsetBefore, ScrollableWidthAfterChange()), true);
}

void PieceBoxForRound::ReloadKeepNormalized() {
    ReloadData(false, scroller ? scroller->NormalizedScrollPosition() : 0.0f, true);
}

PieceInBoxCellForRound* PieceBoxForRound::VisibleCell(int dataIndex) const {
    if (!scroller) return nullptr;
    return dynamic_cast<PieceInBoxCellForRound*>(scroller->GetCellViewAtDataIndex(dataIndex));
}

std::optional<Vector2> PieceBoxForRound::CellScreenPosition(int dataIndex) const {
    PieceInBoxCellForRound* cell = VisibleCell(dataIndex);
    if (!cell) return std::nullopt;
    return ScreenOf(cell->transform());
}

void PieceBoxForRound::PlayMoveLeft(int from, int to, float width) {
    for (int i = from; i <= to; ++i)
        if (PieceInBoxCellForRound* c = VisibleCell(i)) c->PlayMoveLeftAnim(width);
}

void PieceBoxForRound::PlayMoveRight(int from, int to, float width) {
    for (int i = from; i <= to; ++i)
        if (PieceInBoxCellForRound* c = VisibleCell(i)) c->PlayMoveRightAnim(width);
}

// ---- Tray lists ----------------------------------------------------------------------------------

int PieceBoxForRound::CurrIndexOf(const PieceMaskDataForRound& t) const {
    LevelGameData* lv = level();
    if (!lv || !lv->CurrInBoxPieceDataForRound) return -1;
    const auto& list = *lv->CurrInBoxPieceDataForRound;
    auto it = std::find(list.begin(), list.end(), t);
    return it == list.end() ? -1 : int(it - list.begin());
}

void PieceBoxForRound::InsertAt(const PieceMaskDataForRound& t, int index) {
    LevelGameData* lv = level();
    if (!lv || !lv->CurrInBoxPieceDataForRound || !lv->AllInBoxPieceDataForRound) return;
    auto& list = *lv->CurrInBoxPieceDataForRound;
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, traytools::CopyTemplate(t));
    lv->AllInBoxPieceDataForRound->push_back(traytools::CopyTemplate(t));
}

void PieceBoxForRound::RemoveBoth(const PieceMaskDataForRound& t) {
    LevelGameData* lv = level();
    if (!lv) return;
    for (auto* list : {lv->CurrInBoxPieceDataForRound.get(), lv->AllInBoxPieceDataForRound.get()}) {
        if (!list) continue;
        auto it = std::find(list->begin(), list->end(), t);
        if (it != list->end()) list->erase(it);
    }
}

bool PieceBoxForRound::hasReservation() const {
    return traytools::HasReservation(_pickOutPieceMaskData);
}

void PieceBoxForRound::ClearReservation() {
    _pickOutPieceMaskData = PieceMaskDataForRound{};
    _pickOutPieceMaskData.Pos = kNullCell;
}

float PieceBoxForRound::BoardScale() const {
    LevelGameData* lv = level();
    const float s = lv && lv->ScaleTarget ? lv->ScaleTarget->localScale().x : 1.0f;
    return s != 0.0f ? s : 1.0f;
}

float PieceBoxForRound::TrayScale(const PieceForRound& piece, float cellHeight) const {
    return traymath::TrayScaleForRound(piece.GetTemplateSize(), cellHeight, piece.GetRectTransSize(),
                                       BoardScale());
}

void PieceBoxForRound::ReturnToPool(PieceForRound* piece) {
    if (piece) ObjectPoolManager::Instance().RecycleObj(piece->gameObject(), LevelGameData::PiecePoolName);
}

// ---- Repair after release ------------------------------------------------------------------------

void PieceBoxForRound::Update() {
    LevelGameData* lv = level();
    if (!lv) return;
    if (GameTools::GetTouchCount() > 0 || lv->IsPlayAnim) {
        if (!_canForceShowPieceBoxPieces) DelayTaskManager::Instance().CancelAll(&repairTimer_);
        _canForceShowPieceBoxPieces = true;
        return;
    }
    _dragInIndex = -1;
    if (hasReservation()) ClearReservation();
    if (_canForceShowPieceBoxPieces) {
        _canForceShowPieceBoxPieces = false;
        engine::Ref<PieceBoxForRound> self(this);
        DelayTaskManager::Instance().DelayToDo(
            kRepairDelay,
            [self] {
                if (self) self->ForceShowPieceBoxPieces();
            },
            &repairTimer_);
    }
}

void PieceBoxForRound::ForceShowPieceBoxPieces() {
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (PieceInBoxCellForRound* c = VisibleCell(i)) c->ShowPiece();
}

// ---- Long press ----------------------------------------------------------------------------------

void PieceBoxForRound::OnLongPressPiece(int index) {
    if (index < 0 || index >= Count()) return;
    PieceInBoxCellForRound* cell = VisibleCell(index);
    if (!cell) return;
    pressedCell_ = cell;
    Vector2 pointer = engine::Input::mousePosition();
    if (engine::Input::touchCount() > 0) pointer = engine::Input::GetTouch(0).position;
    cell->Press(pointer);
}

void PieceBoxForRound::OnCancelLongPressPiece(int index) {
    PieceInBoxCellForRound* cell = pressedCell_.get();
    pressedCell_ = nullptr;
    if (!cell && index >= 0) cell = VisibleCell(index);
    if (cell) cell->Release();
}

// ---- Out of the tray and over it -----------------------------------------------------------------

void PieceBoxForRound::PickedUp(PieceForRound& piece) {
    _pickOutPieceMaskData = traytools::CopyTemplate(piece.TemplateData);
    if (PieceInBoxCellForRound* c = VisibleCell(CurrIndexOf(piece.TemplateData))) c->HidePiece();
}

void PieceBoxForRound::OpenGap(const PieceDragInDataForRound& data) {
    LevelGameData* lv = level();
    if (!lv || !lv->CurrInBoxPieceDataForRound) return;
    traymath::DragOverMemory memory{lv->PieceBoxPreDragX, lv->PieceBoxPreDragIndex};
    const int slot = traymath::DragOverSlotForRound(data.GlobalMousePosX, CellWidths(), memory);
    lv->PieceBoxPreDragX = memory.preX;
    lv->PieceBoxPreDragIndex = memory.preIndex;
    const std::optional<int> next = traymath::NextDragInIndexForRound(slot, _dragInIndex);
    if (!next) return;
    _dragInIndex = *next;
    const float offset = ScrollOffset();
    if (!hasReservation()) {
        // A loose board piece has come over the tray: it gets a slot.
        _pickOutPieceMaskData = traytools::CopyTemplate(data.PieceMaskData);
        InsertAt(data.PieceMaskData, _dragInIndex);
        ReloadKeepOffsetInsert(offset);
        PlayMoveRight(_dragInIndex + 1, _dragInIndex + kSlideCells, CellWidth(_dragInIndex));
        return;
    }
    auto& list = *lv->CurrInBoxPieceDataForRound;
    const int l = CurrIndexOf(_pickOutPieceMaskData);
    if (l >= 0) list.erase(list.begin() + l);
    if (_dragInIndex < int(list.size()))
        list.insert(list.begin() + _dragInIndex, traytools::CopyTemplate(_pickOutPieceMaskData));
    else
        list.push_back(traytools::CopyTemplate(_pickOutPieceMaskData));
    ReloadKeepNormalized();
    const int count = int(list.size());
    const float width = CellWidth(_dragInIndex);
    if (l < _dragInIndex && _dragInIndex >= 1) {
        if (PieceInBoxCellForRound* c = VisibleCell(_dragInIndex - 1)) c->PlayMoveLeftAnim(width);
    } else if (_dragInIndex < l && _dragInIndex < count - 1) {
        if (PieceInBoxCellForRound* c = VisibleCell(_dragInIndex + 1)) c->PlayMoveRightAnim(width);
    }
}

void PieceBoxForRound::CloseGap() {
    if (!hasReservation()) return;
    const int f = CurrIndexOf(_pickOutPieceMaskData);
    if (f < 0) return;
    const float offset = ScrollOffset();
    const float width = CellWidth(f);
    RemoveBoth(_pickOutPieceMaskData);
    ClearReservation();
    _dragInIndex = -1;
    ReloadKeepOffsetRemove(offset);
    PlayMoveLeft(f, f + kSlideCells, width);
}

// ---- End of a drag -------------------------------------------------------------------------------

bool PieceBoxForRound::IsOverTray(PieceForRound& piece) {
    PieceForRound* p = &piece;
    LevelGameData* lv = level();
    if (!lv || !rectBox || !p->LevelData) return false;
    if (p->JointPieces().size() > 1) return false;
    const engine::Transform* measured =
        lv->DragPieceForRound.get() == p ? traytools::HeldPoint(*p, lv->DragPieceForRound) : lv->DragCheckCenter ? p->transform() : p->RectParent.get();
    if (!measured) return false;
    const float y = rectBox->InverseTransformPoint(measured->position()).y;
    float limit = rectBox->rect().height * 0.5f;
    // The piece's own rectangle, not the level's cell size: shaped pieces differ in height.
    if (!lv->DragCheckCenter) limit += p->GetRectTransSize().y * 0.5f * BoardScale();
    return limit >= y;
}

void PieceBoxForRound::FlyBack(PieceForRound* piece, PieceInBoxCellForRound* cell) {
    LevelGameData* lv = level();
    const bool dragIn = lv && lv->AllDragInForRound;
    if (dynamic_cast<engine::RectTransform*>(piece->transform()->parent())) {
        const float sp = piece->transform()->localScale().x;
        const Vector2 screen = ScreenOf(piece->transform());
        const float s = TrayScale(*piece, cell->GetRectSize().y);
        ReturnToPool(piece);
        cell->ShowPieceWithPosition(screen, s != 0.0f ? sp / s : 1.0f, dragIn);
        PlayInputLock(0.2f);
    } else {
        ReturnToPool(piece);
        cell->ShowPieceWithPosition(ScreenOf(cell->transform()), 1.0f, dragIn);
    }
}

void PieceBoxForRound::TakeBack(PieceForRound& piece) {
    PieceForRound* p = &piece;
    LevelGameData* lv = level();
    if (!lv) return;
    if (!hasReservation()) {
        if (CurrIndexOf(p->TemplateData) < 0) {
            // Forced put: dropped on the tray without a slot. Outside every cell it goes to the
            // left end.
            if (AppConst::LogOpen) LogUtility::LogWarning(PieceBox::kForcedPutWarning);
            Vector2 x;
            if (scroller && scroller->scrollRect() && scroller->scrollRect()->content())
                x = Vector2(
                    scroller->scrollRect()->content()->InverseTransformPoint(p->transform()->position()));
            const int k = traymath::ForcedPutSlotForRound(x.x, CellWidths());
            const float offset = ScrollOffset();
            InsertAt(p->TemplateData, k);
            ReloadKeepOffsetInsert(offset);
            PlayMoveRight(k + 1, k + kSlideCells, CellWidth(k));
            GameTools::LogNameEvent("PieceBoxRepairPiece", false);
        }
        ReturnToPool(p);
    } else {
        if (_dragInIndex < 0) _dragInIndex = 0;
        const int i = CurrIndexOf(_pickOutPieceMaskData);
        ClearReservation();
        if (i < 0) ReloadKeepOffsetInsert(ScrollOffset());
        PieceInBoxCellForRound* cell = i >= 0 ? VisibleCell(i) : nullptr;
        if (cell) {
            cell->HidePiece();
            FlyBack(p, cell);
        } else {
            ReturnToPool(p);
        }
        _dragInIndex = -1;
    }
    PlayInputLock(0.2f);
    EventManager::Instance().FireObjectEvent(EventName::HideShadow, EventObject{});
}

void PieceBoxForRound::GiveUpSlot(PieceForRound& piece) {
    const int f = CurrIndexOf(piece.TemplateData);
    if (f >= 0) {
        const float offset = ScrollOffset();
        const float width = CellWidth(f);
        RemoveBoth(piece.TemplateData);
        ReloadKeepOffsetRemove(offset);
        PlayMoveLeft(f, f + kSlideCells, width);
    }
    _dragInIndex = -1;
    ClearReservation();
}

void PieceBoxForRound::ForgetEntry(PieceForRound& piece) {
    PieceForRound* p = &piece;
    const int f = CurrIndexOf(p->TemplateData);
    if (f < 0) return;
    const float offset = ScrollOffset();
    const float width = CellWidth(f);
    RemoveBoth(p->TemplateData);
    _dragInIndex = -1;
    ReloadKeepOffsetRemove(offset);
    PlayMoveLeft(f, f + kSlideCells, width);
}

// ---- Hint and clear ------------------------------------------------------------------------------

void PieceBoxForRound::OnHintPiece(const HintData& hint) {
    LevelGameData* lv = level();
    if (!lv || !lv->PieceTableForRound || !lv->CurrInBoxPieceDataForRound) return;
    float t = 0;
    // The first tray entry that is not the reserved template of a piece now held: that piece is
    // on the board already, and a second one for its cell would share its record.
    int entry = -1;
    for (int i = 0; i < int(lv->CurrInBoxPieceDataForRound->size()); ++i)
        if (!hasReservation() || !((*lv->CurrInBoxPieceDataForRound)[size_t(i)].Pos == _pickOutPieceMaskData.Pos)) {
            entry = i;
            break;
        }
    if (entry < 0) {
        // A loose piece from the board: never one being dragged or already home.
        PieceForRound* chosen = traytools::PickBoardPieceForHint<PieceForRound>(*lv->PieceTableForRound,
                                                                                AppConst::CueBorderFirst);
        if (!chosen) {
            EventManager::Instance().FireValueEvent(EventName::HintOver, false);
            return;
        }
        lv->CurrPiecePos = chosen->Key();
        lv->PutPieceForRound = chosen;
        t = chosen->Hint();
    } else {
        PieceMaskDataForRound e = traytools::CopyTemplate((*lv->CurrInBoxPieceDataForRound)[size_t(entry)]);
        const float firstWidth = CellWidth(entry);
        engine::GameObject* go =
            ObjectPoolManager::Instance().GetObj(kPieceForRoundTemplate, LevelGameData::PiecePoolName);
        PieceForRound* p = go ? go->GetComponent<PieceForRound>() : nullptr;
        if (!p || !lv->LevelGameSaveData || !lv->LevelGameSaveData->PieceDataMap) {
            EventManager::Instance().FireValueEvent(EventName::HintOver, false);
            return;
        }
        const Vector2 key(e.ImagePos);
        p->TemplateData = traytools::CopyTemplate(e);
        auto& records = *lv->LevelGameSaveData->PieceDataMap;
        auto it = records.find(key);
        if (it == records.end()) it = records.emplace(key, PieceGameData{}).first;
        p->LevelData = &it->second;
        (*lv->PieceTableForRound)[key] = p;
        lv->CurrPiecePos = key;
        p->LoadPiece();
        if (p->StateMachine) p->StateMachine->SwitchState(PieceStateID::Drag, 0);
        // Just above the tray, one cell right of its first slot.
        if (firstPiecePos && rectBox && p->RectParent) {
            const float c = CanvasScale();
            const Vector2 first = ScreenOf(firstPiecePos.get());
            Vector2 screen{std::min(first.x + firstWidth / c, float(engine::Screen::width()) + pieceSize / c),
                           first.y + rectBox->rect().height * 0.5f / c};
            auto* parent = dynamic_cast<engine::RectTransform*>(p->RectParent->parent());
            Vector2 local = screen;
            if (parent)
                engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, UiCamera(),
                                                                                 local);
            p->RectParent->SetLocalPosition({local.x, local.y, 0});
        }
        t = p->Hint();
        lv->PutPieceForRound = p;
        RemoveBoth(e);
        ReloadKeepNormalized();
        for (int i = 0; i < Count(); ++i)
            if (PieceInBoxCellForRound* c = VisibleCell(i))
                c->PlayMoveLeftAnim(pieceSize - traymath::kRoundCellInset);
    }
    const float T = std::max(t, 0.0f);
    PlayInputLock(T + 0.5f);
    DelayTaskManager::Instance().DelayToDo(T, [handle = lv->Handle()] {
        if (LevelGameData* l = handle.get()) l->AddCombo();
    });
    traytools::PayAndReportHint(lv, hint);
    EventManager::Instance().FireValueEvent(EventName::HintOver, true);
}

void PieceBoxForRound::OnClearPiece(const EventObject&) {
    LevelGameData* lv = level();
    if (!lv || !lv->PieceTableForRound) return;
    std::vector<PieceForRound*> queue;
    queue.reserve(LevelGameData::ShapedCapacity);
    for (auto& [cell, ref] : *lv->PieceTableForRound) {
        PieceForRound* p = ref.get();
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

void PieceBoxForRound::ClearQueued(const std::vector<PieceForRound*>& queue) {
    LevelGameData* lv = level();
    const int n = Count();
    engine::Transform* target = nullptr;
    for (int i = 0; i < n && !target; ++i)
        if (PieceInBoxCellForRound* c = VisibleCell(i)) target = c->transform();
    if (!target) target = firstPiecePos.get();
    const Vector2 targetScreen = target ? ScreenOf(target) : Vector2();
    for (int i = 0; i < n; ++i)
        if (PieceInBoxCellForRound* c = VisibleCell(i)) c->PlayWaitOtherIn();
    int cleared = 0;
    for (PieceForRound* p : queue) {
        if (!GameTools::CanClearPieceForRound(p->TemplateData)) continue;
        ++cleared;
        // The piece's height fitted to a cell's width.
        const float S = TrayScale(*p, pieceSize - traymath::kRoundCellInset);
        lv->PieceTableForRound->erase(p->Key());
        if (p->LevelData) p->LevelData->PieceState = int(PieceStateID::InBox);
        InsertAt(p->TemplateData,
                 traytools::ClearedPieceSlot(*lv->CurrInBoxPieceDataForRound, p->TemplateData));
        const float wait = std::uniform_real_distribution<float>(0.0f, kClearWaitMax)(clearRandom_);
        traytools::FlyIntoTray(p, targetScreen, S, wait);
    }
    if (cleared == 0) return;
    engine::Ref<PieceBoxForRound> self(this);
    const int m = int(queue.size());
    DelayTaskManager::Instance().DelayToDo(kClearReload, [self, m] {
        PieceBoxForRound* box = self.get();
        if (!box || !box->scroller) return;
        box->ReloadData(true, box->scroller->NormalizedScrollPosition(), true);
        for (int i = 0; i < m; ++i)
            if (PieceInBoxCellForRound* c = box->VisibleCell(i)) c->PlayAnim();
    });
}

// ---- Entry animation and the first-level guide ---------------------------------------------------

void PieceBoxForRound::OnPieceBoxInAnim(const EventObject&) {
    for (int i = 0; i < kEntryCells; ++i)
        if (PieceInBoxCellForRound* c = VisibleCell(i)) c->PlayAllInAnim(float(i) * kEntryStep);
}

void PieceBoxForRound::OnShowFirstLevelClickGuide(const EventObject&) {
    LevelGameData* lv = level();
    if (!lv || !lv->CurrInBoxPieceDataForRound || lv->CurrInBoxPieceDataForRound->empty()) return;
    PieceInBoxCellForRound* cell = VisibleCell(0);
    if (!cell) return;
    FirstLevelGuidePositions positions;
    positions.StartPosition = cell->transform()->position();
    positions.EndPosition = traytools::FirstLevelGuideEnd(*lv, lv->CurrInBoxPieceDataForRound->front());
    BoardCoreServices::Instance().session().ShowFirstLevelGuide(positions);
}

}  // namespace tessavel
