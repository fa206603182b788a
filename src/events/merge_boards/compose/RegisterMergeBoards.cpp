#include "events/merge_boards/compose/RegisterMergeBoards.h"

#include "engine/assets/AssetStore.h"
#include "events/merge_boards/farm/FarmBoardContent.h"

namespace tessavel {

void RegisterMergeBoards(Composition& c) {
    c.Subsystem("merge boards");
    RegisterFarmBoard(engine::AssetStore::Instance());
}

}  // namespace tessavel
