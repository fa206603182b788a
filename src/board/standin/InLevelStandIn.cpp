/*
 * Keeps one show function for each board kind and runs the one that fits the level. Register has
 * to come before Show; a kind without a function gives an error text.
 */
#include "board/standin/InLevelStandIn.h"

#include <array>
#include <utility>

#include "board/core/LevelGameData.h"

namespace tessavel::InLevelStandIn {
namespace {

// Built on first use, so a Register call during static initialisation finds it ready. The kind's
// value is the index and must stay below 4.
std::array<ShowBoard, 4>& Registry() {
    static std::array<ShowBoard, 4> shows;
    return shows;
}

}  // namespace

BoardKind KindOf(const LevelGameData& level) {
    switch (level.ActivityLevelType) {
        case ActivityLevelType::Tukuai:
            return BoardKind::Tukuai;
        case ActivityLevelType::Ring:
        case ActivityLevelType::CompAllLevelGamePlayRing:
            return BoardKind::Ring;
        default:
            break;
    }
    // Asked only when the level type has not decided: a ring stays a ring whatever its GameMode.
    // Without a record the board is a grid.
    const LevelGameSaveData* record = level.LevelGameSaveData.get();
    if (record && record->GameMode != 0) return BoardKind::Round;
    return BoardKind::Grid;
}

const char* KindName(BoardKind kind) {
    switch (kind) {
        case BoardKind::Grid:
            return "grid";
        case BoardKind::Round:
            return "shaped";
        case BoardKind::Tukuai:
            return "tile";
        case BoardKind::Ring:
            return "ring";
    }
    return "unknown";
}

void Register(BoardKind kind, ShowBoard show) { Registry()[std::size_t(kind)] = std::move(show); }

std::string Show(engine::Transform* panel, LevelGameData& level) {
    const BoardKind kind = KindOf(level);
    const ShowBoard& show = Registry()[std::size_t(kind)];
    if (!show) return std::string("no in-level screen shows a ") + KindName(kind) + " board";
    return show(panel, level);
}

void ResetForTests() {
    for (ShowBoard& show : Registry()) show = {};
}

}  // namespace tessavel::InLevelStandIn
