/*
 * Sets up the farm, egg and door boards in that order, all in the one shared asset store, after
 * naming their subsystem on the composition.
 */
#include "events/merge_boards/compose/RegisterMergeBoards.h"

#include "engine/assets/AssetStore.h"
#include "events/merge_boards/door/DoorBoardContent.h"
#include "events/merge_boards/egg/EggBoardContent.h"
#include "events/merge_boards/farm/FarmBoardContent.h"

namespace tessavel {

void RegisterMergeBoards(Composition& c) {
    c.Subsystem("merge boards");
    engine::AssetStore& store = engine::AssetStore::Instance();
    RegisterFarmBoard(store);
    RegisterEggBoard(store);
    RegisterDoorBoard(store);
}

}  // namespace tessavel
