#pragma once
// The merge boards' plain rules, shared by the three variants: the touch lock, the idle count,
// the grid bounds, the checkerboards behind the cells, the new-item page and what an expired
// bubble becomes. No scene objects: the panels and the tests call them alike.
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace tessavel::mergeboard {

enum class Variant { Farm, Egg, Door };
// The door board's two panel classes differ in a few rules.
enum class DoorKind { First, Second };

// A board's grid: columns per row and rows.
struct Grid {
    int columns = 0;
    int rows = 0;
    int cells() const { return columns * rows; }
};
inline constexpr Grid kFarmGrid{7, 7};
inline constexpr Grid kEggGrid{6, 8};
// The door's rooms 1 to 4 (25, 30, 36, 42 cells); any other room answers room 1's.
Grid DoorRoom(int showAreaId);
// The door room shown: 20004 shows areas 1 to 6 in rooms 1, 2, 3, 3, 4, 4 (any other area room 4);
// the other door themes show the area itself.
int DoorShowAreaId(int themeId, int haveUnlockAreaId);
// Theme 20004: the cells whose covers, once all gone, move the board on ("EnterNextStep2"); none
// for other areas.
std::vector<int> BeautyStepCells(int haveUnlockAreaId);
// The item content's size of a door room (the background content is 50 larger each way).
float DoorRoomWidth(int showAreaId);
float DoorRoomHeight(int showAreaId);
inline constexpr int kDoorPoolSize = 42;

// Whether column x, row y lies on the board.
bool PositionIsLawful(int x, int y, Grid grid);

// The board's touch lock: LockTouch never shortens a running lock, ResetTouch replaces it; Step
// counts it down and answers true on the frame the lock ends (touches are accepted again).
struct TouchLock {
    bool canTouch = true;
    float left = 0.0f;
    void Lock(float seconds);
    void Reset(float seconds);
    bool locked() const { return left > 0.0f; }
    bool Step(float dt);
};

// The idle count of the per-frame step: grows while only the home and the board are open and no
// hint shows, back to 0 otherwise. Answers true when it passed `needed` (then it starts over).
bool IdleStep(float& timeDown, float dt, bool boardAlone, bool inAutoGuide, float needed = 3.0f);

// The two colours of the egg and door checkerboards by theme.
struct BgColors {
    engine::Color first;
    engine::Color second;
};
BgColors GetBgColors(Variant variant, int themeId);
// The door reverses its colours on 20004 once area 4 is open.
bool DoorReverseColor(int themeId, int haveUnlockAreaId);
// The colour of the k-th background tile.
engine::Color FarmTileColour(int k, int showLineIndex);
engine::Color EggTileColour(int k, int themeId, int haveUnlockAreaId);
engine::Color DoorTileColour(int k, int showAreaId, int themeId, int haveUnlockAreaId);
engine::Color Hex(std::string_view hex);

// Whether the new-item page opens for `itemId` (its configured type `itemType`).
bool FarmNewPageOpens(int itemId, int itemType);
bool EggNewPageOpens(int itemId);
bool DoorNewPageOpens(DoorKind kind, int itemId, int levelIndex);
// The wait before a discovered item is recorded and announced.
inline float NewPageWait(bool rewardAnimationPending) {
    return rewardAnimationPending ? 0.8f : 0.33f;
}

// What a bubble that ended becomes: the small gold item of the variant.
int EndedBubbleId(Variant variant, int doorGoldId);
inline constexpr int kFarmGoldId = 27;
// The farm's earth plots: a seed is planted only while one is free.
inline constexpr int kFarmPlots = 4;
inline constexpr int kEggGoldId = 28;
// The farm item that leaves the board half a second after its page.
inline constexpr int kFarmPageLeavingId = 12;
inline constexpr float kPageLeavingDelay = 0.5f;

// The coin bar's slide targets.
inline float CoinBarShownY(float unsafeTop) {
    return -50.0f - unsafeTop;
}
inline float CoinBarHiddenY(float unsafeTop) {
    return unsafeTop + 100.0f;
}
inline constexpr float kCoinBarSlide = 0.2f;

}  // namespace tessavel::mergeboard
