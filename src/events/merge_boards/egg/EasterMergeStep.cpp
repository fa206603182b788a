// The egg board's climb: at a key level the bottom two rows fly to the stash while the whole board
// comes down and two rows of the theme's layout come in at the top; and the hint bubble that tells
// the player an egg needs a free container or a container needs an egg.
#include "framework/LogUtility.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/egg/EasterMergeView.h"
#include "events/merge_boards/MergeBoardMoveRules.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/UIManager.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

// Seconds from the start of a climb. The second row leaves at 0.3, so with a flight of 0.7 it is
// in the stash at about 1.0, before the refresh at 1.2 and the end of the move at 1.5.
constexpr float kFirstRowsOut = 0.1f;
constexpr float kSecondRowsOut = 0.3f;
constexpr float kRefreshAt = 1.2f;
constexpr float kStashFlight = 0.7f;
constexpr float kTipFade = 0.2f;

}  // namespace

void EasterMergeView::VisitFields(engine::FieldVisitor& v) {
    MergeBoardPanel::VisitFields(v);
    v.Field("_rectMask", _rectMask);
    v.Field("_shakeRoot", _shakeRoot);
    v.Field("_moveRoot", _moveRoot);
    v.Field("_moveCopyTarget", _moveCopyTarget);
    v.Field("_eggTip", _eggTip);
    v.Field("_eggTipAnim", _eggTipAnim);
    v.Field("_eggTipEgg", _eggTipEgg);
    v.Field("_eggTipContainer", _eggTipContainer);
}

// Child order is cell order here. Children without an item view, such as the tiles' root "Bg", are
// skipped, so OnEnterNextStep can demand exactly 12 views.
std::vector<MergeItemView*> EasterMergeView::CopyItems() const {
    std::vector<MergeItemView*> views;
    if (!_moveCopyTarget) return views;
    for (int i = 0; i < _moveCopyTarget->childCount(); ++i)
        if (auto* v = _moveCopyTarget->GetChild(i)->gameObject()->GetComponent<MergeItemView>()) views.push_back(v);
    return views;
}

// The id is tested on its own first, then the table is searched for a key level at or below the
// current level whose area is still closed. With area 1 open, a jump past the key level of area 2
// still answers true, as 2 > 1. Without a table only the id counts.
bool EasterMergeView::CheckUnlockNewArea(int id) {
    const int open = Merge().HaveUnlockAreaId();
    if (Merge().GetUnlockArea(id) > open) return true;
    // A level that jumped past a key level still owes that key level's step.
    const NewMergeManager::AreaUnlockTable* table = Merge().GetAreaUnlockTable();
    if (!table) return false;
    const int level = Merge().LevelIndex();
    for (const auto& [key, area] : *table)
        if (key <= level && area > open) return true;
    return false;
}

void EasterMergeView::OnEnterNextStep() {
    const int a = Merge().HaveUnlockAreaId();
    if (a > kLastStepArea || _stepRunning) return;
    const std::vector<MergeItemView*> copies = CopyItems();
    if (!_moveRoot || copies.size() != size_t(kStepCells) || newMergeItems.size() < size_t(2 * kStepCells)) return;
    // The layout's first 48 records come before area 1's step, and each step takes 12 more: a = 1
    // reads records 48 to 59, a = 3 reads 72 to 83. The count is tested before touch is locked or
    // a record added, so a refused step leaves the board as it was.
    const int firstDefault = a * kStepCells + 36;
    if (Merge().GetDefaultCellCount() < firstDefault + kStepCells) {
        LogUtility::LogError("egg board: the layout has no rows for area " + std::to_string(a + 1));
        return;
    }
    _stepRunning = true;
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    // No drag or tap reaches the board until the move has ended (the end hands touch back).
    LockTouch(kStepTime + 1.0f);
    if (_rectMask) _rectMask->SetEnabled(true);

    // The last climb left this root 273 lower, so it goes back to its start before it is shown.
    engine::Vector3 at = _moveCopyTarget->localPosition();
    at.y = kCopyStartY;
    _moveCopyTarget->SetLocalPosition(at);
    _moveCopyTarget->gameObject()->SetActive(true);

    engine::Color first, second;
    GetBgColors(first, second);
    // While area 2 is the last open the board's checkerboard is reversed, and the incoming tiles
    // have to match it.
    if (a == 2) std::swap(first, second);
    if (engine::Transform* bg = _moveCopyTarget->Find("Bg"))
        for (int i = 0; i < bg->childCount() && i < kStepCells; ++i)
            if (auto* tile = bg->GetChild(i)->gameObject()->GetComponent<engine::Image>()) {
                // Six tiles to a row: tile 6 is row 1, column 0, an odd sum and the second colour;
                // tile 7 has an even sum and the first.
                const int row = i / 6, column = i % 6;
                tile->SetColor((row + column) % 2 == 0 ? first : second);
            }

    // The new rows are appended first, so each copy reads its own record (cover included).
    const int base = Merge().GetCellCount();
    for (int i = 0; i < kStepCells; ++i) {
        NewMergeCellData cell = Merge().GetDefualtCellData(firstDefault + i);
        cell.Unlock = true;
        Merge().AddNewCellData(cell);
        MergeItemView* view = copies[size_t(i)];
        if (!view) continue;
        // The theme's covers came to the board's own cells when it started.
        if (newMergeItems.front()) view->_coverSprites = newMergeItems.front()->_coverSprites;
        view->Init(this, base + i, cell.ItemId, cell.Time, cell.WaitJumpCount, cell.HaveContainInfo);
    }
    // Raised only once the rows are in. From here CheckUnlockNewArea no longer counts this area as
    // owed, while `a` keeps the old number for the rest of the method.
    Merge().SetHaveUnlockAreaId(a + 1);

    if (_shakeRoot)
        engine::Tween::DOShakePosition(_shakeRoot.get(), kStepTime, engine::Vector3{10, 0, 0}, 20, 0.0f, false, false)
            .SetLink(gameObject());
    // Both roots travel the same 273 in the same time with linear easing, so old and new rows move
    // as one board. This one goes from 676 to 403.
    engine::Tween::DOLocalMoveY(_moveCopyTarget.get(), kCopyStartY - kStepMove, kStepTime)
        .SetEase(engine::Ease::Linear)
        .SetLink(gameObject());
    engine::Ref<EasterMergeView> self(this);
    engine::Tween::DOLocalMoveY(_moveRoot.get(), _moveRoot->localPosition().y - kStepMove, kStepTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (EasterMergeView* p = self.get()) p->EndStep();
        })
        .SetLink(gameObject());

    DelayTimeToDo(kFirstRowsOut, [self] {
        if (EasterMergeView* p = self.get()) p->StepOutCells(0, 6);
    });
    DelayTimeToDo(kSecondRowsOut, [self] {
        if (EasterMergeView* p = self.get()) p->StepOutCells(6, kStepCells);
    });
    DelayTimeToDo(kRefreshAt, [self] {
        EasterMergeView* p = self.get();
        if (!p) return;
        p->UpdateUI();
        p->UpdateBoxCount(false);
        p->UpdateBoxBtnLocked(false);
        p->SetSide(false, nullptr);
    });
}

// Between the start and the end of a climb there are 12 records more than cells, 60 against 48,
// and that surplus is the sign of an unfinished one. Records with a negative item id hold nothing
// to park. Dropping the first 12 brings the count back to 48, so the next opening finds nothing to
// finish.
void EasterMergeView::InitVariant() {
    const int board = int(newMergeItems.size());
    if (board <= 0 || Merge().GetCellCount() != board + kStepCells) return;
    for (int i = 0; i < kStepCells; ++i) {
        const NewMergeCellData record = Merge().GetCellData(i);
        if (record.ItemId >= 0) Merge().AddSaveCellData(record, true);
    }
    Merge().RemoveTopCellData(kStepCells);
    Merge().SaveData();
}

// Cells `from` up to but not including `to` fly to the box button, or to the panel's own position
// when there is no button. Each landing clears its own cell and brings the box lists up to date
// before the count is redrawn.
void EasterMergeView::StepOutCells(int from, int to) {
    const engine::Vector3 outlet = _boxBtn ? _boxBtn->transform()->position() : transform()->position();
    engine::Ref<EasterMergeView> self(this);
    for (int i = from; i < to && size_t(i) < newMergeItems.size(); ++i)
        FlyCellItemToStash(i, outlet, kStashFlight, [self, i] {
            EasterMergeView* p = self.get();
            if (!p) return;
            if (size_t(i) < p->newMergeItems.size())
                if (MergeItemView* v = p->newMergeItems[size_t(i)].get()) v->ItemInit();
            p->RebuildBoxLists();
            p->UpdateBoxCount(false);
        });
}

// Swaps the moved picture for a resting one. Dropping the first 12 records turns record 12 into
// record 0 and the new rows into 36 to 47. The roots go back and every cell is set up again from
// its shifted record in the same call, so the items appear to stay where the move left them. The
// records must be dropped before the loop reads them.
void EasterMergeView::EndStep() {
    Merge().RemoveTopCellData(kStepCells);
    Merge().SaveData();
    _moveRoot->SetLocalPosition({0, 0, 0});
    _moveCopyTarget->gameObject()->SetActive(false);
    SetSide(false, nullptr);
    for (size_t i = 0; i < newMergeItems.size(); ++i) {
        MergeItemView* item = newMergeItems[i].get();
        if (!item) continue;
        const NewMergeCellData cell = Merge().GetCellData(int(i));
        item->Init(this, int(i), cell.ItemId, cell.Time, cell.WaitJumpCount, cell.HaveContainInfo);
    }
    if (_rectMask) _rectMask->SetEnabled(false);
    UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
    ResetTouch(0.1f);
    // Cleared before the next step is marked due, because OnEnterNextStep returns at once while it
    // is set.
    _stepRunning = false;
    // A level that jumped two key levels owes the next step too.
    if (CheckUnlockNewArea(Merge().LevelIndex())) MarkStepDue();
}

// ---- The egg hint -----------------------------------------------------------------------------

bool EasterMergeView::eggTipShown() const {
    return _eggTip && _eggTip->gameObject()->activeSelf();
}

// The first item of the type's chain on the hint's picture (the theme's own art).
void DressTipPicture(engine::GameObject* picture, SpriteKeeper* keeper, int type) {
    auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
    // A picture that already has its sprite is left alone, so the art is looked up on the first
    // showing and again only if that found none.
    if (!image || !keeper || image->sprite()) return;
    const auto ids = Merge().GetIdsWithType(type);
    if (ids->empty()) return;
    const std::string key = Merge().GetItemSpriteKey(ids->front());
    if (!key.empty()) image->SetSprite(keeper->Keep("Assets/" + key));
}

void EasterMergeView::ShowEggTip(bool showEgg, engine::Vector3 position) {
    if (!_eggTip) return;
    auto* keeper = gameObject()->GetComponent<SpriteKeeper>();
    DressTipPicture(_eggTipEgg.get(), keeper, mergeboard::eggtype::Egg);
    DressTipPicture(_eggTipContainer.get(), keeper, mergeboard::eggtype::Container);
    // Tells the timers apart. A hint shown at 0 s and again at 1.5 s has the serials 1 and 2: the
    // first timer finds 2 at 2 s and leaves the hint up, and the second hides it at 3.5 s.
    ++_eggTipSerial;
    // A fade still running would go on shrinking the hint and then switch it off. The scale is set
    // again below because a finished fade leaves it at 0.
    engine::Tween::Kill(_eggTip.get());
    engine::Transform* parent = _eggTip->parent();
    engine::Vector3 local = parent ? parent->InverseTransformPoint(position) : position;
    local.x += kEggTipOffset;
    local.y += kEggTipOffset;
    _eggTip->SetLocalPosition(local);
    _eggTip->SetLocalScale({1, 1, 1});
    if (_eggTipContainer) _eggTipContainer->SetActive(!showEgg);
    if (_eggTipEgg) _eggTipEgg->SetActive(showEgg);
    _eggTip->gameObject()->SetActive(true);
    if (_eggTipAnim) _eggTipAnim->Play("idle", 0, 0.0f);
    engine::Ref<EasterMergeView> self(this);
    const int serial = _eggTipSerial;
    DelayTimeToDo(kEggTipShows, [self, serial] {
        EasterMergeView* p = self.get();
        if (p && p->_eggTipSerial == serial) p->HideEggTip();
    });
}

// Slides the hint back by the offset it was shown with while it shrinks, then switches it off. A
// timer that fires after the hint has gone returns on the first line.
void EasterMergeView::HideEggTip() {
    if (!eggTipShown()) return;
    engine::RectTransform* tip = _eggTip.get();
    engine::Vector3 back = tip->localPosition();
    back.x -= kEggTipOffset;
    back.y -= kEggTipOffset;
    engine::Tween::DOLocalMove(tip, back, kTipFade).SetLink(tip->gameObject());
    engine::Ref<engine::RectTransform> held(tip);
    engine::Tween::DOScale(tip, 0.0f, kTipFade)
        .OnComplete([held] {
            if (engine::RectTransform* t = held.get()) t->gameObject()->SetActive(false);
        })
        .SetLink(tip->gameObject());
}

}  // namespace tessavel
