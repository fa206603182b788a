/*
 * Tells whether any item's grid cell still has covers, skipping empty entries and stopping at the
 * first hit.
 */
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/door/OpenDoorMergeView.h"

namespace tessavel {

bool OpenDoorMergeView2::CheckHaveCover() const {
    for (const auto& item : newMergeItems)
        if (item && NewMergeManager::Instance().GetCellData(item->gridID()).CoverCount > 0) return true;
    return false;
}

}  // namespace tessavel
