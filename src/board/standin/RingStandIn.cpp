#include "board/standin/RingStandIn.h"

#include <utility>

#include "board/modes/RingPieces.h"
#include "board/view/GameView.h"
#include "engine/core/Transform.h"
#include "framework/EventName.h"

namespace tessavel {

void RingStandIn::RegisterShow(CutBoardOptions options) {
    RegisterShowOf<RingStandIn>(InLevelStandIn::BoardKind::Ring, std::move(options));
}

std::string RingStandIn::Show(engine::Transform* panel, LevelGameData& level, CutBoardOptions options) {
    if (std::string error = CheckShow("Ring board", panel, level.RingPieceTable, level, options);
        !error.empty())
        return error;
    // The board view first, so it takes every ring onto its board layer as the ring loads.
    GameView* view = GameView::Create(panel, level, {kRingBoardSide, kRingBoardSide});
    view->LoadGameView();
    ForEachRing(&level, [](RingPiece* r) { r->LoadPiece(); });
    view->LoadRingBg();
    auto built = std::move(options.built);
    auto* standIn = AddTo<RingStandIn>(view->gameObject(), std::move(options));
    // The in-level screen's entry asks for the ring guide once, when the loading screens have gone.
    standIn->onEntryOver_ = [built = std::move(built)] {
        EventManager::Instance().FireNameEvent(EventName::ShowRingClickGuide);
        if (built) built(true);
    };
    return {};
}

bool RingStandIn::AllComplete(const LevelGameData& level) const {
    return EveryPieceComplete(level.RingPieceTable);
}

}  // namespace tessavel
