/*
 * Puts a grid or shaped board under a panel from a level model whose piece tables are already
 * filled. Register enters the same Show for both kinds. Show makes the view first, then loads the
 * pieces, and last adds the tray or the block slots with the level screen. That order matters:
 * LoadPieces takes its parent from level.ScaleRoot, which has to be the layer of the new view.
 */
#include "board/standin/BoardShowStandIn.h"

#include <vector>

#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/standin/BlockStandIn.h"
#include "board/standin/BoardViewStandIn.h"
#include "board/standin/InLevelStandIn.h"
#include "board/standin/LevelScreenStandIn.h"
#include "board/standin/LoadingStandIn.h"
#include "board/standin/TrayStandIn.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "persistence/game/GameDataManager.h"

namespace tessavel::BoardShowStandIn {

namespace {

template <class P, class Table>
void LoadAll(const Table& table, engine::Transform* board) {
    std::vector<P*> pieces;
    // Empty references drop out here. The two loops below run over this list, so they do not
    // depend on the table staying unchanged while pieces load.
    for (auto& [key, ref] : table)
        if (P* piece = ref.get()) pieces.push_back(piece);
    for (P* piece : pieces) {
        if (board) piece->transform()->SetParent(board, false);
        piece->LoadPiece();
    }
    for (P* piece : pieces) piece->FindJointPieces();
}

}  // namespace

void LoadPieces(LevelGameData& level) {
    engine::Transform* board = level.ScaleRoot.get();
    if (level.PieceTable) LoadAll<Piece>(*level.PieceTable, board);
    if (level.PieceTableForRound) LoadAll<PieceForRound>(*level.PieceTableForRound, board);
}

std::string Show(engine::Transform* panel, LevelGameData& level) {
    const LoadingStandInOptions& options = LoadingStandIn::Options();
    const bool round = level.IsRound();
    BoardViewStandIn* view = BoardViewStandIn::Create(panel, level, {options.boardSide, options.boardSide});
    view->LoadGameView();
    // Both views carry their zoom.
    GameDataManager::Instance().KeepGameData.SupportMultiTouch = true;
    LoadPieces(level);
    auto* board = dynamic_cast<engine::RectTransform*>(view->transform());
    // The tray wins when both options are set. A shaped board never gets block slots, and with
    // neither option the board stands without a level screen.
    if (options.tray) {
        if (round)
            TrayStandIn::AddForRound(panel, level);
        else
            TrayStandIn::Add(panel, level);
        LevelScreenStandIn::Add(panel, board, level);
    } else if (options.blocks && !round) {
        if (!BlockStandIn::Add(panel, level)) return "the block slots cannot be filled";
        LevelScreenStandIn::Add(panel, board, level);
    }
    return {};
}

void Register() {
    InLevelStandIn::Register(InLevelStandIn::BoardKind::Grid, Show);
    InLevelStandIn::Register(InLevelStandIn::BoardKind::Round, Show);
}

}  // namespace tessavel::BoardShowStandIn
