// The farm board's idle hint: every 3 s untouched the search runs once over the open areas, with
// the cow's tutorial taps and milk charges of the record.
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/farm/NewMergeView.h"

namespace tessavel {

void NewMergeView::CheckAutoGuide() {
    RunIdleHint(mergeboard::kIdleEarly, mergeboard::kIdleEarly);
}

mergeboard::IdleBoard NewMergeView::IdleSnapshot(float idle, float needTime) {
    mergeboard::IdleBoard board = MergeBoardPanel::IdleSnapshot(idle, needTime);
    board.guideCowLeftCount = NewMergeManager::Instance().GuideCowLeftCount();
    board.cowHaveItemCount = NewMergeManager::Instance().CowHaveItemCount();
    return board;
}

}  // namespace tessavel
