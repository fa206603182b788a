#pragma once
// The merge boards' rules of play as plain functions: which drops a cell takes, what a drop does
// (move, swap or merge), the egg and door boards' correction of an imprecise drop, the neighbours a
// merge takes covers from, what a tap does first, one step of a reward list, how a new item is
// announced and whether any merge is left. No scene objects: the views and the tests call them.
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"
#include "events/merge_boards/MergeBoardRules.h"

namespace tessavel::mergeboard {

// The item types by their numbers (the config row's `Type`), per variant.
namespace farmtype {
inline constexpr int Seed = 0, Normal = 1, Grass = 2, Food = 3, Gold = 4, Box = 5;
}
namespace eggtype {
inline constexpr int Egg = 0, Normal = 1, Carrot = 2, Container = 3, Gold = 4;
}
namespace doortype {
inline constexpr int Door = 0, Normal = 1, Cosmetics = 2, Gift = 3, Gold = 4;
}
inline constexpr int kGoldType = 4;
// The smallest gold of the egg and door boards: merged, never collected.
inline constexpr int kSmallestGoldId = 27;
// The farm's main-chain item taken off the board after its reward.
inline constexpr int kFarmLeavingLevel = 12;
// The farm's gold that opens the big-gold tutorial.
inline constexpr int kFarmBigGoldId = 31;

// What the drop test knows of the target cell.
struct DropCell {
    int itemId = -1;
    int areaId = 0;
    int coverCount = 0;
    int type = -1;
    bool highest = false;
};

// Whether a dragged item (its id and bubble end time) may land on the cell.
bool CanDragEnd(Variant variant, const DropCell& target, int haveUnlockAreaId, int draggedId,
                std::int64_t draggedQipaoTime);
// Whether a drag may start on the cell (the board accepting touches is the caller's).
bool CanDragStart(Variant variant, int itemId, int areaId, int coverCount, int haveUnlockAreaId);

// What an accepted drop does.
enum class DropAction { Move, Swap, SwapTop, Merge, EggIntoContainer };
struct DropSide {
    int id = -1;
    bool bubble = false;  // a live bubble
    int type = -1;
    bool highest = false;
    bool haveContainer = false;
};
DropAction DecideDrop(Variant variant, const DropSide& current, const DropSide& target);

// The egg and door boards' candidates for a drop beside the target: its cells at -1, +1, + row
// and - row, in that order, inside 0..cellCount-1 and other than the dragged item's own cell. Rows
// are not checked (the end of a row reaches the next).
std::vector<int> NearCandidates(int targetIndex, int ownIndex, int rowWidth, int cellCount);
// Of the candidates' positions the nearest to `point`; a tie keeps the earlier. -1 when none.
int NearestIndex(const std::vector<engine::Vector3>& positions, engine::Vector3 point);

// A neighbour whose covers a merge reaches, with the particle slot of its direction.
struct CoverNeighbour {
    int index = 0;
    int slot = 0;  // 0 left, 1 right, 2 next row, 3 previous row
};
// Left, right, next row, previous row of `index`, each inside the grid (no row wrap) and the list.
std::vector<CoverNeighbour> CoverNeighbours(int index, Grid grid, int cellCount);

// Whether a tap on an item not yet selected makes it act at once.
bool ActsOnFirstClick(Variant variant, int type, bool highest);
// Whether a tap on the cell goes through (the board accepting touches is the caller's).
bool ClickAllowed(Variant variant, int itemId, int areaId, int coverCount, int haveUnlockAreaId);

// One step of a reward list, counted from `awardCount`.
enum class PayoutStep { NoFreeCell, Generate, GenerateLast, UsedUp };
// A count at or past the list's end has nothing left: the item is used up without a payout.
PayoutStep NextPayout(int awardCount, int listSize, bool haveBlankCell);

// How a newly found item is announced.
enum class NewItemShow { Page, BookStar, Nothing };
NewItemShow NewItemAnnouncement(Variant variant, int type, int id);

// One cell as the merge scan reads it.
struct ScanCell {
    int itemId = -1;
    int areaId = 0;
    int coverCount = 0;
    int type = -1;
    bool highest = false;
};
struct ScanExtras {
    int stashCount = 0;
    int guideCowLeftCount = 0;  // farm
    int cowHaveItemCount = 0;   // farm
};
// Whether a move can still change the board.
bool CanMergeAny(Variant variant, const std::vector<ScanCell>& cells, int haveUnlockAreaId,
                 const ScanExtras& extras);

// The reward item's arc: (1 - x)^2 p1 + 2 (1 - x) x p2 + x^2 p3.
engine::Vector3 QuadraticArc(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float x);
// A stash flight's length: `moveTime` when above 0, else 1000 units a second.
float StashFlightTime(float distance, float moveTime);

// The merge lights' timings and the reward light's life on a new main-chain level.
inline constexpr float kLightFadeDelay = 0.25f;
inline constexpr float kLightFade = 0.3f;
inline constexpr float kNewLevelLightTime = 0.78f;
inline constexpr float kRewardLightTime = 1.5f;
inline constexpr float kCoverParticleTime = 1.0f;
inline constexpr float kDieDelay = 0.3f;
inline constexpr float kDropLock = 0.2f;
inline constexpr float kDragLock = 1.0f;

}  // namespace tessavel::mergeboard
