/*
 * Picks the one add-on that the current level's type calls for and puts it on the panel's board
 * view. It must run after the panel has been given its view, since BoardOf reads the board from
 * there.
 */
#include "level/screen/InLevelAddOns.h"

#include "board/core/LevelGameData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "level/screen/AreaChoice.h"
#include "level/screen/CutBoardWin.h"
#include "level/screen/GameScreenRules.h"
#include "level/screen/GameUIPanel.h"

namespace tessavel::InLevelAddOns {

namespace {
using T = ActivityLevelType;

bool IsRing(T type) { return type == T::Ring || type == T::CompAllLevelGamePlayRing; }

// Null when the panel is of neither kind or has no view yet; AddTo then adds no win check.
engine::RectTransform* BoardOf(GameScreenPanel& panel) {
    engine::Transform* view = nullptr;
    if (auto* grid = dynamic_cast<GameUIPanel*>(&panel); grid && grid->gameView()) view = grid->gameView()->transform();
    if (auto* round = dynamic_cast<GameForRoundUIPanel*>(&panel); round && round->gameView())
        view = round->gameView()->transform();
    return dynamic_cast<engine::RectTransform*>(view);
}
}  // namespace

void AddTo(GameScreenPanel& panel) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level) return;
    const T type = level->ActivityLevelType;
    engine::RectTransform* board = BoardOf(panel);
    if (type == T::Tukuai) {
        if (board) TileBoardWin::Add(board->gameObject());
        return;
    }
    if (IsRing(type)) {
        if (board) RingBoardWin::Add(board->gameObject());
        return;
    }
    // Tile and ring boards have returned above, so they get no area choice even if they count as
    // round.
    if (level->IsRound()) AreaChoice::AddTo(board, *level);
}

}  // namespace tessavel::InLevelAddOns
