#include "events/merge_boards/farm/NewMergeView.h"

#include "events/loop_merge/NewMergeManager.h"

namespace tessavel {

engine::Color FarmBoardStrategy::TileColour(int k) const {
    return mergeboard::FarmTileColour(k, NewMergeManager::Instance().ShowLineIndex());
}

bool FarmBoardStrategy::NewPageOpens(int itemId) const {
    const NewMergeItemData* row = NewMergeManager::Instance().GetMergeItemData(itemId);
    return mergeboard::FarmNewPageOpens(itemId, row ? row->Type : -1);
}

}  // namespace tessavel
