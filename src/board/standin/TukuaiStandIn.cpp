#include "board/standin/TukuaiStandIn.h"

#include <utility>

#include "board/modes/TukuaiBox.h"
#include "board/modes/TukuaiTiles.h"
#include "board/standin/InLevelStandIn.h"
#include "board/view/GameView.h"
#include "engine/core/Transform.h"
#include "framework/LogUtility.h"

namespace tessavel {

void TukuaiStandIn::RegisterShow(CutBoardOptions options) {
    InLevelStandIn::Register(InLevelStandIn::BoardKind::Tukuai,
                             [options = std::move(options)](engine::Transform* panel, LevelGameData& level) {
                                 return Show(panel, level, options);
                             });
}

std::string TukuaiStandIn::Show(engine::Transform* panel, LevelGameData& level, CutBoardOptions options) {
    std::string error;
    if (!panel)
        error = "no panel to show the tile board in";
    else if (!level.TukuaiPieceTable || !level.GameTexture)
        error = "the tile level has not been built";
    if (!error.empty()) {
        LogUtility::LogError("Tile board: " + error);
        if (options.built) options.built(false);
        return error;
    }
    // The board view first, so it takes every tile onto its board layer as the tile loads.
    GameView* view = GameView::Create(panel, level, {kTukuaiBoardSide, kTukuaiBoardSide});
    view->LoadGameView();
    ForEachTile(&level, [](TukuaiPiece* t) { t->LoadPiece(); });
    view->LoadTukuaiBg();
    view->gameObject()->AddComponent<TukuaiBox>();
    auto built = std::move(options.built);
    AddTo<TukuaiStandIn>(view->gameObject(), std::move(options));
    if (built) built(true);
    return {};
}

bool TukuaiStandIn::AllComplete(const LevelGameData& level) const {
    return EveryPieceComplete(level.TukuaiPieceTable);
}

}  // namespace tessavel
