#include "board/RegisterBoard.h"

#include "board/core/BoardCoreServices.h"
#include "board/core/BoardPlayServices.h"
#include "board/core/Piece.h"
#include "board/modes/BlockRules.h"
#include "board/modes/RingPiece.h"
#include "board/modes/TukuaiPiece.h"
#include "board/modes/TukuaiTilePool.h"
#include "board/tray/TrayOrder.h"
#include "engine/assets/AssetStore.h"
#include "framework/Composition.h"

namespace tessavel {

void RegisterBoard(Composition& c) {
    c.Subsystem("board");
    engine::AssetStore& store = engine::AssetStore::Instance();
    RegisterPieceTemplates(store);
    RegisterTukuaiTemplates(store);
    RegisterRingTemplates(store);
    BoardCoreServices& core = BoardCoreServices::Instance();
    // The tray's order: a starter corner, the frame, the inner pieces, or the designed order.
    core.SetTraySorts(&LevelTraySorts::Instance());
    // Tiles and rings go back to the board's pool with their level.
    core.SetVariantPieces(&c.Make<TukuaiTilePool>());
    // The block slots are dealt by rank and neighbourhood and laid out by the block mode.
    BoardPlayServices::Instance().SetBlockTools(&c.Make<BlockSlotTools>());
}

}  // namespace tessavel
