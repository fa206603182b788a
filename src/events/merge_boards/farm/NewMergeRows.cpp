// The farm board grows by whole rows once no cloud is left: the theme's next default row comes in
// above the top one while the board moves down one row, the bottom row's items fly to the stash,
// and the board's first row is dropped. Nothing on the board takes a touch until the move has
// ended, and each leaving cell is emptied the moment its item is parked, so no item is on the
// board and in the stash at once. A move cut short by a stop is finished when the board next opens.
#include "engine/ui/RectMask2D.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/farm/NewMergeView.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

constexpr float kRise = 100.0f;
constexpr float kRiseTime = 0.2f;
constexpr float kToStashTime = 0.5f;
const engine::Color kTileA{0xFE / 255.0f, 0xDC / 255.0f, 0xB0 / 255.0f, 1};
const engine::Color kTileB{0xFB / 255.0f, 0xD1 / 255.0f, 0x9B / 255.0f, 1};

}  // namespace

void NewMergeView::AddNewCell(std::function<void()> callback) {
    const int line = Merge().ShowLineIndex();
    if (line > kLastRowLine || _rowMoving) {
        if (callback) callback();
        return;
    }
    std::vector<MergeItemView*> copies;
    if (_moveCopyTarget)
        for (int c = 0; c < _moveCopyTarget->childCount(); ++c)
            if (auto* v = _moveCopyTarget->GetChild(c)->gameObject()->GetComponent<MergeItemView>()) copies.push_back(v);
    if (!_moveRoot || copies.size() != size_t(kRowCells) ||
        Merge().GetDefaultCellCount() < (line + 1) * kRowCells || Merge().GetCellCount() != kCloudCount) {
        LogUtility::LogError("farm board: no row " + std::to_string(line) + " to bring in");
        if (callback) callback();
        return;
    }
    _rowMoving = true;
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    // No drag or tap reaches the board until the move has ended (the end hands touch back).
    LockTouch(kRowMoveTime + 1.0f);
    if (auto* mask = dynamic_cast<engine::RectMask2D*>(_rectMask.get())) mask->SetEnabled(true);
    else if (_rectMask) _rectMask->SetEnabled(true);
    _moveCopyTarget->SetLocalPosition({0, kRowStartY, 0});
    _moveCopyTarget->gameObject()->SetActive(true);
    if (AppConst::LogOpen) LogUtility::Log("NewMergeManager.Instance.ShowLineIndex => " + std::to_string(line));
    if (engine::Transform* bg = _moveCopyTarget->Find("Bg")) {
        const bool oddLight = line == 7 || line == 9;
        for (int i = 0; i < bg->childCount() && i < kRowCells; ++i)
            if (auto* tile = bg->GetChild(i)->gameObject()->GetComponent<engine::Image>())
                tile->SetColor((i % 2 == 1) == oddLight ? kTileA : kTileB);
    }
    // The new row is appended first, so each copy reads its own record (cover included).
    const int base = Merge().GetCellCount();
    for (int j = 0; j < kRowCells; ++j) {
        NewMergeCellData d = Merge().GetDefualtCellData(line * kRowCells + j);
        d.Unlock = Merge().HaveUnlockAreaId() >= d.AreaId;
        Merge().AddNewCellData(d);
        MergeItemView* view = copies[size_t(j)];
        if (View(0)) view->_coverSprites = View(0)->_coverSprites;
        view->Init(this, base + j, d.ItemId, d.Time);
        UpdateSpecialCloud(j, d.Unlock);
    }
    Merge().SaveData();
    engine::Tween::DOLocalMoveY(_moveCopyTarget.get(), kRowStartY - kRowMove, kRowMoveTime)
        .SetEase(engine::Ease::Linear)
        .SetLink(gameObject());
    engine::Ref<NewMergeView> self(this);
    engine::Tween::DOLocalMoveY(_moveRoot.get(), -kRowMove, kRowMoveTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, callback] {
            if (NewMergeView* p = self.get()) p->EndRowMove(callback);
        })
        .SetLink(gameObject());
    // The bottom row empties into the stash.
    const engine::Vector3 stash = _saveCellBtn ? _saveCellBtn->position() : transform()->position();
    for (int j = 0; j < kRowCells; ++j) {
        MergeItemView* view = View(j);
        const NewMergeCellData record = Merge().GetCellData(j);
        if (!view || record.ItemId < 0) continue;
        engine::GameObject* copy = FlyingCopy(record.ItemId, view->transform()->position());
        view->WaitMoveToSaveData();
        if (_saveCellBtn && !_saveCellBtn->gameObject()->activeSelf()) {
            _saveCellBtn->gameObject()->SetActive(true);
            if (_saveCellFirstImage) _saveCellFirstImage->gameObject()->SetActive(false);
            if (_saveCellCountText && _saveCellCountText->transform()->parent())
                _saveCellCountText->transform()->parent()->gameObject()->SetActive(false);
            PlayStash("Appear");
        }
        engine::Transform* t = copy->transform();
        engine::Vector3 up = t->localPosition();
        up.y += kRise;
        engine::Ref<engine::GameObject> held(copy);
        engine::Sequence flight = engine::Tween::Sequence();
        flight.Append(engine::Tween::DOLocalMove(t, up, kRiseTime).SetEase(engine::Ease::OutCirc));
        flight.Append(engine::Tween::DOMove(t, stash, kToStashTime).SetEase(engine::Ease::InCirc));
        flight.Insert(kRiseTime, engine::Tween::DOScale(t, 1.0f, kToStashTime).SetEase(engine::Ease::InCirc));
        flight.AppendCallback([self, held, j] {
            if (engine::GameObject* g = held.get()) engine::Destroy(g);
            if (NewMergeView* p = self.get()) p->ParkLeavingCell(j);
        });
        flight.SetLink(copy);
    }
}

void NewMergeView::ParkLeavingCell(int index) {
    const NewMergeCellData record = Merge().GetCellData(index);
    if (record.ItemId < 0) return;
    ParkCellItem(index, record);
    if (MergeItemView* view = View(index)) view->ItemInit();
    PlayStash("collect");
    UpdateSaveCell(false);
}

void NewMergeView::EndRowMove(std::function<void()> callback) {
    // A flight still under way parks its item now.
    for (int j = 0; j < kRowCells; ++j) ParkLeavingCell(j);
    Merge().RemoveTopCellData(kRowCells);
    Merge().SetShowLineIndex(Merge().ShowLineIndex() + 1);
    _moveRoot->SetLocalPosition({0, 0, 0});
    _moveCopyTarget->gameObject()->SetActive(false);
    if (side && side->activeSelf()) {
        engine::Transform* frame = side->transform();
        engine::Vector3 at = frame->localPosition();
        at.y -= kRowMove;
        if (at.y < kFrameHideBelow) SetSide(false, nullptr);
        else frame->SetLocalPosition(at);
    }
    for (size_t i = 0; i < newMergeItems.size(); ++i) {
        MergeItemView* item = newMergeItems[i].get();
        if (!item) continue;
        const NewMergeCellData cell = Merge().GetCellData(int(i));
        item->Init(this, int(i), cell.ItemId, cell.Time);
    }
    UpdateBg();
    RefreshLockPosition();
    if (_rectMask) _rectMask->SetEnabled(false);
    UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
    ResetTouch(0.1f);
    _rowMoving = false;
    if (callback) callback();
}

void NewMergeView::FinishCutRowMove() {
    if (Merge().GetCellCount() != kCloudCount + kRowCells) return;
    for (int j = 0; j < kRowCells; ++j) {
        const NewMergeCellData record = Merge().GetCellData(j);
        if (record.ItemId >= 0) Merge().AddSaveCellData(record, true);
    }
    Merge().RemoveTopCellData(kRowCells);
    Merge().SetShowLineIndex(Merge().ShowLineIndex() + 1);
}

}  // namespace tessavel
