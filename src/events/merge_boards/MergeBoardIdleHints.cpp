// The idle hint on the board: the snapshot the search reads, and the hand it shows — on a cell or
// a button ("SingleHandGuidePositionAlwaysTouch"), or dragging over a pair ("DragNewMergeItem"),
// each a frame after the hand opens. The hand's close (the player's next touch) clears
// `_inAutoGuide`, and with it the idle count may run again.
#include "base/data/CollectionCaches.h"
#include "board/core/BoardSession.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/MergeBoardPanel.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

}  // namespace

// Rebuilds `_idleCells` with one entry per board cell, empty ones included, so an index in a hint
// is also an index into `newMergeItems`. The returned board points into that member and is good
// only until the next snapshot.
mergeboard::IdleBoard MergeBoardPanel::IdleSnapshot(float idle, float needTime) {
    NewMergeManager& merge = Merge();
    const mergeboard::Variant variant = _strategy->variant();
    _idleCells.clear();
    for (size_t i = 0; i < newMergeItems.size(); ++i) {
        const NewMergeCellData record = merge.GetCellData(int(i));
        mergeboard::IdleCell cell;
        cell.itemId = record.ItemId;
        cell.areaId = record.AreaId;
        cell.coverCount = record.CoverCount;
        cell.bubble = record.Time > 0;
        cell.haveContainInfo = record.HaveContainInfo;
        // Empty cells keep the struct's defaults; the search sorts them out by their id before it
        // reads the rest.
        if (record.ItemId >= 0) {
            const NewMergeItemData* row = merge.GetMergeItemData(record.ItemId);
            cell.known = row != nullptr;
            cell.highest = row && row->Highest;
            cell.type = merge.GetItemType(record.ItemId);
        }
        _idleCells.push_back(cell);
    }
    mergeboard::IdleBoard board;
    board.variant = variant;
    // Taken after the loop, because adding entries can move the vector's storage.
    board.cells = _idleCells.data();
    board.cellCount = int(_idleCells.size());
    board.haveUnlockAreaId = merge.HaveUnlockAreaId();
    board.idle = idle;
    board.needTime = needTime;
    board.stashCount = merge.GetSaveCellDataCount();
    board.boxCount = merge.BoxCount();
    board.bookHasReward = merge.CheckHaveReward();
    // The farm leaves these at Absent and 0, and its rules read neither.
    if (variant != mergeboard::Variant::Farm) {
        board.padlock = !_boxBtnLockAnim                           ? mergeboard::BoxPadlock::Absent
                        : _boxBtnLockAnim->gameObject()->activeSelf() ? mergeboard::BoxPadlock::Shown
                                                                      : mergeboard::BoxPadlock::Hidden;
        board.progressAwardCount = _canGetProgressAwardCount;
    }
    return board;
}

// Borrows two pooled lists, searches, and hands them back before anything is shown; the hint holds
// plain indices and does not need them. When nothing could be shown the answer is an empty hint,
// which is not early, so IdleHintResult then yields `needTime`.
mergeboard::IdleHint MergeBoardPanel::RunIdleHint(float idle, float needTime) {
    ListCache::List<int> candidates = ListCache::GetFreeIntList(mergeboard::kIdleListCapacity);
    ListCache::List<int> covered = ListCache::GetFreeIntList(mergeboard::kIdleListCapacity);
    const mergeboard::IdleBoard board = IdleSnapshot(idle, needTime);
    mergeboard::IdleHint hint = mergeboard::FindIdleHint(board, *candidates, *covered);
    ListCache::RecycleIntList(std::move(candidates));
    ListCache::RecycleIntList(std::move(covered));
    if (!ShowIdleHint(hint)) return {};
    return hint;
}

bool MergeBoardPanel::OpenHintHand() {
    engine::Ref<MergeBoardPanel> self(this);
    // Set before the panel is requested; set afterwards, it would overwrite a close that happened
    // during the call.
    _inAutoGuide = true;
    UIPanel* hand = UIManager::Instance().ShowPanel(kSingleHandGuide, {}, true, {}, [self] {
        if (MergeBoardPanel* p = self.get()) p->_inAutoGuide = false;
    });
    // Without its hand the board must not wait for a close that never comes.
    if (!hand) _inAutoGuide = false;
    return hand != nullptr;
}

// Returns true only if a hint really went out. Missing views, inactive buttons and a hand that
// fails to open all give false, which RunIdleHint turns into an empty hint.
bool MergeBoardPanel::ShowIdleHint(const mergeboard::IdleHint& hint) {
    using mergeboard::IdleTarget;
    auto cellAt = [this](int i) -> MergeItemView* {
        return i >= 0 && size_t(i) < newMergeItems.size() ? newMergeItems[size_t(i)].get() : nullptr;
    };
    // The position is copied into the delayed step, so the item or button may disappear before the
    // next frame without harm to the event.
    auto tapAt = [this](engine::Vector3 at) {
        if (!OpenHintHand()) return false;
        DoNextFrame([at] { EventManager::Instance().FireValueEvent(EventName::SingleHandGuidePositionAlwaysTouch, at); });
        return true;
    };
    auto buttonAt = [&](engine::Component* button) {
        // A button also counts as hidden when one of its parents is inactive, and then no hand is
        // opened.
        if (!button || !button->gameObject()->activeInHierarchy()) return false;
        return tapAt(button->transform()->position());
    };
    switch (hint.target) {
        case IdleTarget::None:
            return false;
        case IdleTarget::Cow:
            // The farm layer points at the cow; this hint keeps no hand of its own.
            EventManager::Instance().FireNameEvent(EventName::GuideCowClick);
            return true;
        case IdleTarget::Cell: {
            MergeItemView* view = cellAt(hint.from);
            if (!view) return false;
            const engine::Vector3 at = view->transform()->position();
            if (!tapAt(at)) return false;
            // Here `from` is the empty container under the hand and `to` is the egg. Each is given
            // the other's position; if the egg has no view the tap on the container still counts
            // as shown.
            if (hint.rule == mergeboard::IdleRule::EggIntoContainer) {
                if (MergeItemView* egg = cellAt(hint.to)) {
                    egg->Guide(at);
                    view->Guide(egg->transform()->position());
                }
            }
            return true;
        }
        case IdleTarget::Drag: {
            MergeItemView* from = cellAt(hint.from);
            MergeItemView* to = cellAt(hint.to);
            if (!from || !to) return false;
            // Both positions are read before the hand opens, and both views must exist, since a
            // drag with one end cannot be drawn.
            const FirstLevelGuidePositions positions{from->transform()->position(), to->transform()->position()};
            if (!OpenHintHand()) return false;
            DoNextFrame([positions] { EventManager::Instance().FireValueEvent(EventName::DragNewMergeItem, positions); });
            return true;
        }
        case IdleTarget::StashButton:
            return buttonAt(_saveCellBtn.get());
        case IdleTarget::BoxButton:
            return buttonAt(_boxBtn.get());
        case IdleTarget::BookButton:
            return buttonAt(_bookBtn.get());
        case IdleTarget::ProgressGiftButton:
            return buttonAt(_progressGiftBtn.get());
    }
    return false;
}

}  // namespace tessavel
