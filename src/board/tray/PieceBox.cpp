#include "board/tray/PieceBox.h"

#include <algorithm>
#include <cmath>

#include "board/core/BoardCoreServices.h"
#include "base/const/AppConst.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "board/core/BoardPlayServices.h"
#include "board/core/BoardRules.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/tray/PieceBoxForRound.h"
#include "board/tray/PieceBoxShared.h"
#include "board/tray/PieceInBoxCell.h"
#include "board/tray/TrayMath.h"
#include "board/tray/TrayScreen.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/GameToolsUi.h"
#include "base/data/ConstData.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

using tray::ScreenOf;
using tray::UiCamera;

using engine::Vector2;
using engine::Vector3;

namespace {
const Vector2 kNullCell{-1, -1};
// How many cells beside a changed slot slide.
constexpr int kSlideCells = 9;
constexpr int kEntryCells = 10;
constexpr float kEntryStep = 0.03f;
constexpr float kResortStep = 0.01f;

}  // namespace

// ---- Creation ------------------------------------------------------------------------------------

void PieceBox::Awake() {
    _pickOutPieceMaskData.Pos = kNullCell;
    BoardCoreServices::Instance().SetTrayCells(&LevelTrayCells::Instance());
    if (LevelGameData* lv = CurrentLevelGameData()) {
        _levelGameData = lv->Handle();
        _levelDifficultyData = lv->LevelDifficultyData;
        lv->PieceBox = this;
    }
    Data.reserve(LevelGameData::GridCapacity);
    if (UIRoot::IsLogicPad()) return;
    pieceSize = kPhonePieceSize;
    traytools::FitTrayHeight(transform(), pieceSize);
}

void PieceBox::OnDestroy() {
    TrayDrops::Instance().Remove<Piece>(this);
    if (scroller && scroller->dataSource() == this) scroller->SetDataSource(nullptr);
    DelayTaskManager::Instance().CancelAll(&repairTimer_);
    pieceInBoxCell.reset();
    Data.clear();
    _levelGameData = {};
}

LevelGameData* PieceBox::level() const {
    return _levelGameData.get();
}

void PieceBox::OnEnable() {
    traytools::TrayEvents(this, true);
    if (LevelGameData* lv = level()) TrayDrops::Instance().Install<Piece>(lv, this);
}

void PieceBox::OnDisable() {
    traytools::TrayEvents(this, false);
    TrayDrops::Instance().Remove<Piece>(this);
}

// ---- The list ------------------------------------------------------------------------------------

int PieceBox::GetNumberOfCells(RecyclingList&) {
    return int(Data.size());
}

float PieceBox::GetCellViewSize(RecyclingList&, int) {
    return pieceSize;
}

RecyclingListCell* PieceBox::GetCellView(RecyclingList& list, int dataIndex, int) {
    auto* cell = list.GetCellView<PieceInBoxCell>(pieceInBoxCell);
    if (!cell || dataIndex < 0 || dataIndex >= int(Data.size())) return cell;
    const PieceMaskData& t = Data[size_t(dataIndex)].data;
    cell->SetData(t, pieceSize / PieceInBoxCell::kDesignSize);
    if (_resort)
        cell->PlayAllInAnim(float(dataIndex) * kResortStep);
    else if (t.Pos == _pickOutPieceMaskData.Pos)
        cell->HidePiece();
    return cell;
}

void PieceBox::ReloadData(bool reSort, float normalizedScrollPosition, bool withAnim) {
    if (!scroller) return;
    if (!scroller->dataSource()) scroller->SetDataSource(this);
    Data.clear();
    if (LevelGameData* lv = level(); lv && lv->CurrInBoxPieceData)
        for (const PieceMaskData& t : *lv->CurrInBoxPieceData) Data.push_back({t});
    if (reSort) {
        SetResort(withAnim);
        normalizedScrollPosition = 0;
    }
    scroller->ReloadData(normalizedScrollPosition);
}

void PieceBox::LoadData(bool withAnim) {
    if (!scroller) return;
    if (!scroller->dataSource()) scroller->SetDataSource(this);
    if (LevelGameData* lv = level(); lv && lv->CurrInBoxPieceData)
        for (const PieceMaskData& t : *lv->CurrInBoxPieceData) Data.push_back({t});
    SetResort(withAnim);
    scroller->ReloadData(0);
}

void PieceBox::SetResort(bool resort) {
    if (_closeResortAnimCoroutine) StopCoroutine(_closeResortAnimCoroutine);
    _closeResortAnimCoroutine = {};
    _resort = resort;
    if (resort) _closeResortAnimCoroutine = StartCoroutine(CloseResortAnim());
}

engine::Routine PieceBox::CloseResortAnim() {
    co_await engine::Wait::Seconds(kResortWindow);
    _resort = false;
}

void PieceBox::OnReloadPieceBox(bool withAnim) {
    if (!scroller) return;
    ReloadData(true, scroller->NormalizedScrollPosition(), withAnim);
}

float PieceBox::ScrollOffset() const {
    return scroller ? scroller->ScrollPosition() : 0.0f;
}

float PieceBox::ScrollableWidthAfterChange() const {
    LevelGameData* lv = level();
    const int n = lv && lv->CurrInBoxPieceData ? int(lv->CurrInBoxPieceData->size()) : 0;
    if (!scroller) return 0.0f;
    const float view = scroller->viewportLength() - scroller->padding.before - scroller->padding.after;
    return traymath::ScrollableWidth(pieceSize, n, view);
}

void PieceBox::ReloadKeepOffsetInsert(float offsetBefore) {
    ReloadData(false, traymath::KeepOffsetInsert(offsetBefore, ScrollableWidthAfterChange()), true);
}

void PieceBox::ReloadKeepOffsetRemove(float offsetBefore) {
    ReloadData(false, traymath::KeepOffsetRemove(offsetBefore, ScrollableWidthAfterChange()), true);
}

void PieceBox::ReloadKeepNormalized() {
    ReloadData(false, scroller ? scroller->NormalizedScrollPosition() : 0.0f, true);
}

PieceInBoxCell* PieceBox::VisibleCell(int dataIndex) const {
    if (!scroller) return nullptr;
    return dynamic_cast<PieceInBoxCell*>(scroller->GetCellViewAtDataIndex(dataIndex));
}

std::optional<Vector2> PieceBox::CellScreenPosition(int dataIndex) const {
    PieceInBoxCell* cell = VisibleCell(dataIndex);
    if (!cell) return std::nullopt;
    return ScreenOf(cell->transform());
}

void PieceBox::PlayMoveLeft(int from, int to) {
    for (int i = from; i <= to; ++i)
        if (PieceInBoxCell* c = VisibleCell(i)) c->PlayMoveLeftAnim();
}

void PieceBox::PlayMoveRight(int from, int to) {
    for (int i = from; i <= to; ++i)
        if (PieceInBoxCell* c = VisibleCell(i)) c->PlayMoveRightAnim();
}

// ---- Tray lists ----------------------------------------------------------------------------------

int PieceBox::CurrIndexOf(const PieceMaskData& t) const {
    LevelGameData* lv = level();
    if (!lv || !lv->CurrInBoxPieceData) return -1;
    const auto& list = *lv->CurrInBoxPieceData;
    auto it = std::find(list.begin(), list.end(), t);
    return it == list.end() ? -1 : int(it - list.begin());
}

void PieceBox::InsertAt(const PieceMaskData& t, int index) {
    LevelGameData* lv = level();
    if (!lv || !lv->CurrInBoxPieceData || !lv->AllInBoxPieceData) return;
    auto& list = *lv->CurrInBoxPieceData;
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, t);
    lv->AllInBoxPieceData->push_back(t);
}

void PieceBox::RemoveBoth(const PieceMaskData& t) {
    LevelGameData* lv = level();
    if (!lv) return;
    for (auto* list : {lv->CurrInBoxPieceData.get(), lv->AllInBoxPieceData.get()}) {
        if (!list) continue;
        auto it = std::find(list->begin(), list->end(), t);
        if (it != list->end()) list->erase(it);
    }
}

bool PieceBox::hasReservation() const {
    return !(_pickOutPieceMaskData.Pos == kNullCell);
}

float PieceBox::BoardScale() const {
    LevelGameData* lv = level();
    const float s = lv && lv->ScaleTarget ? lv->ScaleTarget->localScale().x : 1.0f;
    return s != 0.0f ? s : 1.0f;
}

float PieceBox::TrayScale() const {
    LevelGameData* lv = level();
    return traymath::TrayScale(pieceSize, lv ? lv->PieceSize.x : 0.0f, BoardScale());
}

void PieceBox::ReturnToPool(Piece* piece) {
    if (piece) ObjectPoolManager::Instance().RecycleObj(piece->gameObject(), LevelGameData::PiecePoolName);
}

// ---- Repair after release ------------------------------------------------------------------------

void PieceBox::Update() {
    LevelGameData* lv = level();
    if (!lv) return;
    if (GameTools::GetTouchCount() > 0 || lv->IsPlayAnim) {
        if (!_canForceShowPieceBoxPieces) DelayTaskManager::Instance().CancelAll(&repairTimer_);
        _canForceShowPieceBoxPieces = true;
        return;
    }
    _dragInIndex = -1;
    _pickOutPieceMaskData.Pos = kNullCell;
    if (_canForceShowPieceBoxPieces) {
        _canForceShowPieceBoxPieces = false;
        engine::Ref<PieceBox> self(this);
        DelayTaskManager::Instance().DelayToDo(
            kRepairDelay,
            [self] {
                if (self) self->ForceShowPieceBoxPieces();
            },
            &repairTimer_);
    }
}

void PieceBox::ForceShowPieceBoxPieces() {
    LevelGameData* lv = level();
    const int n = lv && lv->CurrInBoxPieceData ? int(lv->CurrInBoxPieceData->size()) : 0;
    for (int i = 0; i < n; ++i)
        if (PieceInBoxCell* c = VisibleCell(i)) c->ShowPiece();
}

// ---- Long press ----------------------------------------------------------------------------------

void PieceBox::OnLongPressPiece(int index) {
    LevelGameData* lv = level();
    const int n = lv && lv->CurrInBoxPieceData ? int(lv->CurrInBoxPieceData->size()) : 0;
    if (index < 0 || index >= n) return;
    PieceInBoxCell* cell = VisibleCell(index);
    if (!cell) return;
    pressedCell_ = cell;
    Vector2 pointer = engine::Input::mousePosition();
    if (engine::Input::touchCount() > 0) pointer = engine::Input::GetTouch(0).position;
    cell->Press(pointer);
}

void PieceBox::OnCancelLongPressPiece(int index) {
    PieceInBoxCell* cell = pressedCell_.get();
    pressedCell_ = nullptr;
    if (!cell && index >= 0) cell = VisibleCell(index);
    if (cell) cell->Release();
}

// ---- Out of the tray and over it -----------------------------------------------------------------

void PieceBox::PickedUp(Piece& piece) {
    _pickOutPieceMaskData = piece.TemplateData;
    if (PieceInBoxCell* c = VisibleCell(CurrIndexOf(piece.TemplateData))) c->HidePiece();
}

void PieceBox::OpenGap(const PieceDragInData& data) {
    LevelGameData* lv = level();
    if (!lv || !lv->CurrInBoxPieceData) return;
    const int n = int(lv->CurrInBoxPieceData->size());
    const int k = traymath::SlotIndex(data.GlobalMousePosX, pieceSize, n);
    if (k == _dragInIndex) return;
    _dragInIndex = std::max(k, 0);
    const float offset = ScrollOffset();
    if (!hasReservation()) {
        // A loose board piece has come over the tray: it gets a slot.
        _pickOutPieceMaskData = data.PieceMaskData;
        InsertAt(data.PieceMaskData, _dragInIndex);
        ReloadKeepOffsetInsert(offset);
        PlayMoveRight(_dragInIndex + 1, _dragInIndex + kSlideCells);
        return;
    }
    auto& list = *lv->CurrInBoxPieceData;
    const int l = CurrIndexOf(_pickOutPieceMaskData);
    if (l >= 0) list.erase(list.begin() + l);
    if (_dragInIndex < int(list.size()))
        list.insert(list.begin() + _dragInIndex, _pickOutPieceMaskData);
    else
        list.push_back(_pickOutPieceMaskData);
    ReloadKeepNormalized();
    const int count = int(list.size());
    if (l < _dragInIndex && _dragInIndex >= 1) {
        if (PieceInBoxCell* c = VisibleCell(_dragInIndex - 1)) c->PlayMoveLeftAnim();
    } else if (_dragInIndex < l && _dragInIndex < count - 1) {
        if (PieceInBoxCell* c = VisibleCell(_dragInIndex + 1)) c->PlayMoveRightAnim();
    }
}

void PieceBox::CloseGap() {
    if (!hasReservation()) return;
    const int f = CurrIndexOf(_pickOutPieceMaskData);
    if (f < 0) return;
    const float offset = ScrollOffset();
    RemoveBoth(_pickOutPieceMaskData);
    _pickOutPieceMaskData.Pos = kNullCell;
    _dragInIndex = -1;
    ReloadKeepOffsetRemove(offset);
    PlayMoveLeft(f, f + kSlideCells);
}

// ---- End of a drag -------------------------------------------------------------------------------

bool PieceBox::IsOverTray(Piece& piece) {
    Piece* p = &piece;
    LevelGameData* lv = level();
    if (!lv || !rectBox || !p->LevelData) return false;
    if (p->JointPieces().size() > 1) return false;
    const engine::Transform* measured =
        lv->DragPiece.get() == p ? traytools::HeldPoint(*p, lv->DragPiece) : lv->DragCheckCenter ? p->transform() : p->RectParent.get();
    if (!measured) return false;
    const float y = rectBox->InverseTransformPoint(measured->position()).y;
    float limit = rectBox->rect().height * 0.5f;
    if (!lv->DragCheckCenter) limit += lv->PieceSize.y * 0.5f * BoardScale();
    return limit >= y;
}

void PieceBox::FlyBack(Piece* piece, PieceInBoxCell* cell) {
    LevelGameData* lv = level();
    const bool dragIn = lv && lv->AllDragIn;
    if (dynamic_cast<engine::RectTransform*>(piece->transform()->parent())) {
        const float sp = piece->transform()->localScale().x;
        const Vector2 screen = ScreenOf(piece->transform());
        const float s = TrayScale();
        ReturnToPool(piece);
        cell->ShowPieceWithPosition(screen, s != 0.0f ? sp / s : 1.0f, dragIn);
        PlayInputLock(0.2f);
    } else {
        ReturnToPool(piece);
        cell->ShowPieceWithPosition(ScreenOf(cell->transform()), 1.0f, dragIn);
    }
}

void PieceBox::TakeBack(Piece& piece) {
    Piece* p = &piece;
    LevelGameData* lv = level();
    if (!lv) return;
    if (!hasReservation()) {
        if (CurrIndexOf(p->TemplateData) < 0) {
            // Forced put: dropped on the tray without a slot; it goes where it was dropped.
            if (AppConst::LogOpen) LogUtility::LogWarning(kForcedPutWarning);
            Vector2 x;
            if (scroller && scroller->scrollRect() && scroller->scrollRect()->content())
                x = Vector2(
                    scroller->scrollRect()->content()->InverseTransformPoint(p->transform()->position()));
            const int n = lv->CurrInBoxPieceData ? int(lv->CurrInBoxPieceData->size()) : 0;
            const int k = traymath::SlotIndex(x.x, pieceSize, n);
            const float offset = ScrollOffset();
            InsertAt(p->TemplateData, k);
            ReloadKeepOffsetInsert(offset);
            PlayMoveRight(k + 1, k + kSlideCells);
            GameTools::LogNameEvent("PieceBoxRepairPiece", false);
        }
        ReturnToPool(p);
    } else {
        if (_dragInIndex < 0) _dragInIndex = 0;
        const int i = CurrIndexOf(_pickOutPieceMaskData);
        _pickOutPieceMaskData.Pos = kNullCell;
        if (i < 0) ReloadKeepOffsetInsert(ScrollOffset());
        PieceInBoxCell* cell = i >= 0 ? VisibleCell(i) : nullptr;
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

void PieceBox::GiveUpSlot(Piece& piece) {
    _pickOutPieceMaskData = piece.TemplateData;
    const int f = CurrIndexOf(piece.TemplateData);
    if (f >= 0) {
        const float offset = ScrollOffset();
        RemoveBoth(piece.TemplateData);
        ReloadKeepOffsetRemove(offset);
        PlayMoveLeft(f, f + kSlideCells);
    }
    _dragInIndex = -1;
    _pickOutPieceMaskData.Pos = kNullCell;
}

void PieceBox::ForgetEntry(Piece& piece) {
    Piece* p = &piece;
    const int f = CurrIndexOf(p->TemplateData);
    if (f < 0) return;
    const float offset = ScrollOffset();
    RemoveBoth(p->TemplateData);
    _dragInIndex = -1;
    ReloadKeepOffsetRemove(offset);
    PlayMoveLeft(f, f + kSlideCells);
}

// ---- Entry animation and the first-level guide ---------------------------------------------------

void PieceBox::OnPieceBoxInAnim(const EventObject&) {
    for (int i = 0; i < kEntryCells; ++i)
        if (PieceInBoxCell* c = VisibleCell(i)) c->PlayAllInAnim(float(i) * kEntryStep);
}

void PieceBox::OnShowFirstLevelClickGuide(const EventObject&) {
    LevelGameData* lv = level();
    if (!lv || !lv->CurrInBoxPieceData || lv->CurrInBoxPieceData->empty()) return;
    FirstLevelGuidePositions positions;
    const int n = int(lv->CurrInBoxPieceData->size());
    for (int i = 0; i < n; ++i) {
        PieceInBoxCell* cell = VisibleCell(i);
        if (!cell || ScreenOf(cell->transform()).x < 0) continue;
        positions.StartPosition = cell->transform()->position();
        positions.EndPosition = traytools::FirstLevelGuideEnd(*lv, cell->data);
        BoardCoreServices::Instance().session().ShowFirstLevelGuide(positions);
        return;
    }
}

// ---- The cell lookup of the board core -----------------------------------------------------------

LevelTrayCells& LevelTrayCells::Instance() {
    static LevelTrayCells cells;
    return cells;
}

std::optional<Vector2> LevelTrayCells::CellScreenPosition(const LevelGameData& level, bool forRound,
                                                          int index) {
    if (forRound)
        return level.PieceBoxForRound ? level.PieceBoxForRound->CellScreenPosition(index) : std::nullopt;
    if (!level.PieceBox) return std::nullopt;
    return level.PieceBox->CellScreenPosition(index);
}

}  // namespace tessavel
