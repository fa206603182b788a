#include "level/compose/ScriptBoardAnswer.h"

#include <algorithm>
#include <vector>

#include "board/core/BoardCoreServices.h"
#include "board/core/DragGesture.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "gamedata/board/templates/Vector2Ex.h"
#include "board/tray/TrayScreen.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "framework/ui/UIManager.h"

namespace tessavel {

namespace {
// How far a tray cell's centre must lie inside the screen's sides to be pressed, in pixels.
constexpr float kEdgeMargin = 80.0f;
// The full-screen panel that takes every touch while an award or a scene change plays.
constexpr const char* kTouchBlocker = "IgnoreTouchPanel";
// A swipe along the tray runs between these fractions of the screen's width.
constexpr float kSwipeFar = 0.7f;

// The piece of that cell: the one held, else the board's.
template <class P, class Table>
P* PieceAt(const engine::Ref<P>& held, const Table& table, engine::Vector2 cell) {
    if (P* piece = held.get(); piece && piece->Key() == cell) return piece;
    if (!table) return nullptr;
    const auto* found = table->find(cell);
    return found ? found->get() : nullptr;
}

// The board's piece of that cell is home for good.
template <class Table>
bool LockedAt(const Table& table, engine::Vector2 cell) {
    if (!table) return false;
    const auto* found = table->find(cell);
    const auto* piece = found ? found->get() : nullptr;
    return piece && piece->LevelData && piece->LevelData->PieceState == int(PieceStateID::Complete);
}

// A tray cell whose centre lies far enough inside the screen's sides to be pressed.
bool Pressable(engine::Vector2 cell, float width) {
    return cell.x >= kEdgeMargin && cell.x <= width - kEdgeMargin;
}

template <class P>
std::optional<engine::Vector2> HomeOf(const P* piece, const LevelGameData& level) {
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

bool LevelScriptBoard::LocksWhenHome(const LevelGameData& level, const PieceMaskData& piece) {
    if (level.LevelGameSaveData && level.LevelGameSaveData->InPreview) return true;
    if (piece.IsBorder()) return true;
    for (const engine::Vector2 next : {piece.LeftPos, piece.RightPos, piece.UpPos, piece.DownPos})
        if (!Vector2Ex::IsNull(next) && LockedAt(level.PieceTable, next)) return true;
    return false;
}

bool LevelScriptBoard::LocksWhenHome(const LevelGameData& level, const PieceMaskDataForRound& piece) {
    if (level.LevelGameSaveData && level.LevelGameSaveData->InPreview) return true;
    if (piece.IsBorder()) return true;
    if (!piece.LinkImagePoses) return false;
    for (const engine::Vector2 next : *piece.LinkImagePoses)
        if (LockedAt(level.PieceTableForRound, next)) return true;
    return false;
}

std::optional<LevelScriptBoard::TrayPiece> LevelScriptBoard::NextTrayPiece() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || level->GameEnd) return std::nullopt;
    const bool round = level->IsRound();
    const int count = round ? (level->CurrInBoxPieceDataForRound ? int(level->CurrInBoxPieceDataForRound->size()) : 0)
                            : (level->CurrInBoxPieceData ? int(level->CurrInBoxPieceData->size()) : 0);
    const float width = float(engine::Screen::width());
    ITrayCells& cells = BoardCoreServices::Instance().trayCells();
    // Cells wholly on the screen only: a cell half scrolled out takes no press. Of those, the first
    // whose piece locks when dropped home, so that every drop counts on the progress bar at once.
    std::optional<TrayPiece> first;
    for (int i = 0; i < count; ++i) {
        const auto tray = cells.CellScreenPosition(*level, round, i);
        if (!tray || !Pressable(*tray, width)) continue;
        engine::Vector2 cell;
        bool locks = false;
        if (round) {
            const PieceMaskDataForRound& t = (*level->CurrInBoxPieceDataForRound)[std::size_t(i)];
            cell = {float(t.ImagePos.x), float(t.ImagePos.y)};
            locks = LocksWhenHome(*level, t);
        } else {
            const PieceMaskData& t = (*level->CurrInBoxPieceData)[std::size_t(i)];
            cell = t.Pos;
            locks = LocksWhenHome(*level, t);
        }
        if (locks) return TrayPiece{cell, *tray, true};
        if (!first) first = TrayPiece{cell, *tray, false};
    }
    return first;
}

std::optional<LevelScriptBoard::TraySwipe> LevelScriptBoard::SwipeTowardsALockingPiece() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || level->GameEnd) return std::nullopt;
    const bool round = level->IsRound();
    const int count = round ? (level->CurrInBoxPieceDataForRound ? int(level->CurrInBoxPieceDataForRound->size()) : 0)
                            : (level->CurrInBoxPieceData ? int(level->CurrInBoxPieceData->size()) : 0);
    ITrayCells& cells = BoardCoreServices::Instance().trayCells();
    std::vector<TrayCell> tray(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        tray[std::size_t(i)].screen = cells.CellScreenPosition(*level, round, i);
        tray[std::size_t(i)].locks =
            round ? LocksWhenHome(*level, (*level->CurrInBoxPieceDataForRound)[std::size_t(i)])
                  : LocksWhenHome(*level, (*level->CurrInBoxPieceData)[std::size_t(i)]);
    }
    return SwipeTowards(tray, float(engine::Screen::width()));
}

std::optional<LevelScriptBoard::TraySwipe> LevelScriptBoard::SwipeTowards(const std::vector<TrayCell>& tray,
                                                                          float width) {
    // The cells that take a press (a range of the tray's order) and the first piece that locks. A
    // cell half scrolled out is not among them: its piece is brought in like one out of view.
    int firstShown = -1, lastShown = -1, locker = -1;
    float trayY = 0;
    for (int i = 0; i < int(tray.size()); ++i) {
        const TrayCell& cell = tray[std::size_t(i)];
        if (cell.screen && Pressable(*cell.screen, width)) {
            if (firstShown < 0) firstShown = i;
            lastShown = i;
            trayY = cell.screen->y;
        }
        if (locker < 0 && cell.locks) locker = i;
    }
    if (firstShown < 0 || locker < 0 || (locker >= firstShown && locker <= lastShown)) return std::nullopt;
    const engine::Vector2 right{width * kSwipeFar, trayY}, left{width * (1 - kSwipeFar), trayY};
    // Dragging the cells left brings later ones in.
    if (locker > lastShown) return TraySwipe{right, left};
    return TraySwipe{left, right};
}

std::optional<engine::Vector2> LevelScriptBoard::PieceScreen(engine::Vector2 cell) {
    const LevelGameData* level = CurrentLevelGameData();
    if (!level) return std::nullopt;
    if (level->IsRound()) return DrawnAt(PieceAt(DragGesture::Current().Shaped.Dragged, level->PieceTableForRound, cell));
    return DrawnAt(PieceAt(DragGesture::Current().Grid.Dragged, level->PieceTable, cell));
}

std::optional<engine::Vector2> LevelScriptBoard::HomeScreen(engine::Vector2 cell) {
    const LevelGameData* level = CurrentLevelGameData();
    if (!level) return std::nullopt;
    if (level->IsRound()) return HomeOf(PieceAt(DragGesture::Current().Shaped.Dragged, level->PieceTableForRound, cell), *level);
    return HomeOf(PieceAt(DragGesture::Current().Grid.Dragged, level->PieceTable, cell), *level);
}

bool LevelScriptBoard::Busy() {
    const LevelGameData* level = CurrentLevelGameData();
    if (!level) return false;
    // The touch blocker is up while an award plays (the combo bar's magnet, say): a press now
    // would land on it, not on the tray.
    const DragGesture& gesture = DragGesture::Current();
    return level->IsPlayAnim || gesture.Grid.Dragged || gesture.Shaped.Dragged ||
           UIManager::Instance().CheckPanelIsShow(kTouchBlocker);
}

}  // namespace tessavel
