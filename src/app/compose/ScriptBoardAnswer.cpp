/*
 * Answers the script from the current level's model, and each query starts with no level in play
 * giving no answer. NextTrayPiece yields a cell key, which the caller can hand to PieceScreen and
 * HomeScreen to follow the same piece. Round levels and the others keep separate trays, tables and
 * held pieces, so each query picks its set by IsRound before the shared templates do the work.
 */
#include "app/compose/ScriptBoardAnswer.h"

#include "board/core/BoardCoreServices.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/tray/TrayScreen.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace tessavel {

namespace {
// How far a tray cell's centre must lie inside the screen's sides to be pressed, in pixels.
constexpr float kEdgeMargin = 80.0f;

// The piece of that cell: the one held, else the board's.
template <class P, class Table>
P* PieceAt(const engine::Ref<P>& held, const Table& table, engine::Vector2 cell) {
    // The held piece is tried before the table, so it is found even when the table has no entry
    // for its cell.
    if (P* piece = held.get(); piece && piece->Key() == cell) return piece;
    if (!table) return nullptr;
    const auto* found = table->find(cell);
    return found ? found->get() : nullptr;
}

template <class P>
std::optional<engine::Vector2> HomeOf(const P* piece, const LevelGameData& level) {
    // The complete position is local to ScaleRoot, so it goes through that transform before
    // projection; without the root there is no answer. Unlike DrawnAt, this also answers for an
    // inactive piece.
    if (!piece || !level.ScaleRoot) return std::nullopt;
    const engine::Vector3 world = level.ScaleRoot->TransformPoint(piece->GetCompletePosition());
    return engine::RectTransformUtility::WorldToScreenPoint(tray::UiCamera(), world);
}

template <class P>
std::optional<engine::Vector2> DrawnAt(const P* piece) {
    if (!piece || !piece->gameObject()->activeInHierarchy()) return std::nullopt;
    return tray::ScreenOf(piece->transform());
}
}  // namespace

std::optional<LevelScriptBoard::TrayPiece> LevelScriptBoard::NextTrayPiece() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || level->GameEnd) return std::nullopt;
    const bool round = level->IsRound();
    // A null list counts as zero, so the loop below never dereferences it.
    const int count = round ? (level->CurrInBoxPieceDataForRound ? int(level->CurrInBoxPieceDataForRound->size()) : 0)
                            : (level->CurrInBoxPieceData ? int(level->CurrInBoxPieceData->size()) : 0);
    const float width = float(engine::Screen::width());
    ITrayCells& cells = BoardCoreServices::Instance().trayCells();
    // The first cell wholly on the screen: a cell half scrolled out takes no press.
    for (int i = 0; i < count; ++i) {
        const auto tray = cells.CellScreenPosition(*level, round, i);
        // Both bounds are inclusive: on a screen 1080 wide, x from 80 to 1000 passes, while 79 or
        // 1001 moves on to the next cell.
        if (!tray || tray->x < kEdgeMargin || tray->x > width - kEdgeMargin) continue;
        engine::Vector2 cell;
        if (round) {
            const engine::Vector2Int at = (*level->CurrInBoxPieceDataForRound)[std::size_t(i)].ImagePos;
            cell = {float(at.x), float(at.y)};
        } else {
            cell = (*level->CurrInBoxPieceData)[std::size_t(i)].Pos;
        }
        return TrayPiece{cell, *tray};
    }
    return std::nullopt;
}

std::optional<engine::Vector2> LevelScriptBoard::PieceScreen(engine::Vector2 cell) {
    const LevelGameData* level = CurrentLevelGameData();
    if (!level) return std::nullopt;
    if (level->IsRound()) return DrawnAt(PieceAt(level->DragPieceForRound, level->PieceTableForRound, cell));
    return DrawnAt(PieceAt(level->DragPiece, level->PieceTable, cell));
}

std::optional<engine::Vector2> LevelScriptBoard::HomeScreen(engine::Vector2 cell) {
    const LevelGameData* level = CurrentLevelGameData();
    if (!level) return std::nullopt;
    if (level->IsRound()) return HomeOf(PieceAt(level->DragPieceForRound, level->PieceTableForRound, cell), *level);
    return HomeOf(PieceAt(level->DragPiece, level->PieceTable, cell), *level);
}

bool LevelScriptBoard::Busy() {
    const LevelGameData* level = CurrentLevelGameData();
    // A held piece of either kind counts as busy, without asking IsRound.
    return level && (level->IsPlayAnim || level->DragPiece || level->DragPieceForRound);
}

}  // namespace tessavel
