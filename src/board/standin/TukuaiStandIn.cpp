#include "board/standin/TukuaiStandIn.h"

#include <utility>

#include "board/modes/TukuaiBox.h"
#include "board/modes/TukuaiTiles.h"
#include "board/view/GameView.h"
#include "engine/core/Transform.h"

namespace tessavel {

void TukuaiStandIn::RegisterShow(CutBoardOptions options) {
    RegisterShowOf<TukuaiStandIn>(InLevelStandIn::BoardKind::Tukuai, std::move(options));
}

std::string TukuaiStandIn::Show(engine::Transform* panel, LevelGameData& level, CutBoardOptions options) {
    if (std::string error = CheckShow("Tile board", panel, level.TukuaiPieceTable, level, options);
        !error.empty())
        return error;
    // The board view first, so it takes every tile onto its board layer as the tile loads.
    GameView* view = GameView::Create(panel, level, {kTukuaiBoardSide, kTukuaiBoardSide});
    view->LoadGameView();
    ForEachTile(&level, [](TukuaiPiece* t) { t->LoadPiece(); });
    view->LoadTukuaiBg();
    view->gameObject()->AddComponent<TukuaiBox>();
    auto built = std::move(options.built);
    auto* standIn = AddTo<TukuaiStandIn>(view->gameObject(), std::move(options));
    standIn->onEntryOver_ = [built = std::move(built)] {
        if (built) built(true);
    };
    return {};
}

bool TukuaiStandIn::AllComplete(const LevelGameData& level) const {
    return EveryPieceComplete(level.TukuaiPieceTable);
}

}  // namespace tessavel
