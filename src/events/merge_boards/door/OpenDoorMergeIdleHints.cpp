// The door board's idle hint: the door once its key level is reached, the top gold and the top
// producers after 3 s untouched, the rest once the idle time reaches `needTime` (10 s after the
// tutorial); the search runs every frame in between. The candidates go by type, highest first.
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/MergeBoardMoveRules.h"
#include "events/merge_boards/door/OpenDoorMergeView.h"

namespace tessavel {

float OpenDoorMergeViewBase::CheckAutoGuide(float currTime, float needTime) {
    return mergeboard::IdleHintResult(RunIdleHint(currTime, needTime), needTime);
}

mergeboard::IdleBoard OpenDoorMergeViewBase::IdleSnapshot(float idle, float needTime) {
    mergeboard::IdleBoard board = MergeBoardPanel::IdleSnapshot(idle, needTime);
    NewMergeManager& merge = NewMergeManager::Instance();
    board.doorUnlock = merge.CheckDoorUnlock();
    for (int i = 0; i < board.cellCount; ++i)
        if (_idleCells[size_t(i)].type == mergeboard::kGoldType)
            _idleCells[size_t(i)].unMaxGold = CanSetUnMaxGold(merge.GetCellData(i));
    return board;
}

}  // namespace tessavel
