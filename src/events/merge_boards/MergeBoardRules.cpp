/*
 * Turns level, area and theme ids and elapsed time into the sizes, colours and yes-or-no answers
 * the boards ask for. A tile colour starts from its index: GetBgColors parses the theme's pair
 * through Hex, and Checker picks one by row and column parity; the door first takes its column
 * count from DoorRoom. The room functions expect a showAreaId already mapped by DoorShowAreaId and
 * don't map it themselves. The only state that changes is TouchLock's and the timeDown the caller
 * lends to IdleStep.
 */
#include "events/merge_boards/MergeBoardRules.h"

#include <algorithm>
#include <string>

namespace tessavel::mergeboard {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// Row and column come from the tile index, so columns must not be 0. With 6 columns, k = 7 is row
// 1, column 1: the sum is even and it takes the first colour, or the second when reversed.
engine::Color Checker(int k, int columns, const BgColors& colors, bool reversed) {
    const int row = k / columns, column = k % columns;
    const bool even = (row + column) % 2 == 0;
    return even != reversed ? colors.first : colors.second;
}

}  // namespace

engine::Color Hex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    // A text under six digits gives white, which keeps the byte reads below inside the view;
    // digits past the sixth are ignored.
    if (hex.size() < 6) return engine::Color::white();
    auto byte = [&](size_t i) { return float(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
    return {byte(0), byte(2), byte(4), 1.0f};
}

Grid DoorRoom(int showAreaId) {
    switch (showAreaId) {
        case 2: return {5, 6};
        case 3: return {6, 6};
        case 4: return {6, 7};
        default: return {5, 5};
    }
}

int DoorShowAreaId(int themeId, int haveUnlockAreaId) {
    if (themeId != 20004) return haveUnlockAreaId;
    static constexpr int kRooms[] = {1, 2, 3, 3, 4, 4};
    // The range test guards the table index: area 5 reads kRooms[4], room 4, while 0 or 7 never
    // reaches the table.
    return haveUnlockAreaId >= 1 && haveUnlockAreaId <= 6 ? kRooms[haveUnlockAreaId - 1] : 4;
}

std::vector<int> BeautyStepCells(int haveUnlockAreaId) {
    if (haveUnlockAreaId == 3) return {19, 20, 21, 22};
    if (haveUnlockAreaId == 5) return {20, 21, 25, 26, 27, 28};
    return {};
}

float DoorRoomWidth(int showAreaId) {
    return DoorRoom(showAreaId).columns == 5 ? 1012.0f : 1215.0f;
}

float DoorRoomHeight(int showAreaId) {
    switch (DoorRoom(showAreaId).rows) {
        case 5: return 1012.0f;
        case 6: return 1215.0f;
        default: return 1418.0f;
    }
}

bool PositionIsLawful(int x, int y, Grid grid) {
    return x >= 0 && y >= 0 && x < grid.columns && y < grid.rows;
}

void TouchLock::Lock(float seconds) {
    canTouch = false;
    // The longer wait wins: 0.5 s asked with 2 s left keeps 2 s, and 3 s asked raises it to 3.
    left = std::max(left, seconds);
}

void TouchLock::Reset(float seconds) {
    canTouch = false;
    left = seconds;
}

bool TouchLock::Step(float dt) {
    // An idle lock answers false here, so true comes once per lock and not on each later frame.
    if (left <= 0.0f) return false;
    left -= dt;
    if (left > 0.0f) return false;
    left = 0.0f;
    canTouch = true;
    return true;
}

bool IdleStep(float& timeDown, float dt, bool boardAlone, bool inAutoGuide, float needed) {
    if (inAutoGuide || !boardAlone) {
        timeDown = 0.0f;
        return false;
    }
    timeDown += dt;
    // The count must exceed needed; exactly 3.0 still waits.
    if (timeDown <= needed) return false;
    timeDown = 0.0f;
    return true;
}

BgColors GetBgColors(Variant variant, int themeId) {
    switch (themeId) {
        case 20001:
        case 20004:
            if (variant == Variant::Door) return {Hex("#fddcec"), Hex("#fbbcdc")};
            break;
        case 20003:
            if (variant == Variant::Door) return {Hex("#d0dfab"), Hex("#d7e5b4")};
            break;
        case 20005:
            if (variant == Variant::Egg) return {Hex("#cfe3fa"), Hex("#b4d5f9")};
            break;
        case 20006:
            if (variant == Variant::Egg) return {Hex("#ffeacc"), Hex("#fddeb2")};
            break;
        default:
            break;
    }
    if (variant == Variant::Door) return {Hex("#d0dfab"), Hex("#d7e5b4")};
    return {Hex("#a1b89f"), Hex("#b3c3b2")};
}

bool DoorReverseColor(int themeId, int haveUnlockAreaId) {
    return themeId == 20004 && haveUnlockAreaId == 4;
}

engine::Color FarmTileColour(int k, int showLineIndex) {
    static const engine::Color a = Hex("#FEDCB0"), b = Hex("#FBD19B");
    const bool straight = showLineIndex < 8 || showLineIndex == 9;
    const bool even = k % 2 == 0;
    return even == straight ? a : b;
}

engine::Color EggTileColour(int k, int themeId, int haveUnlockAreaId) {
    return Checker(k, kEggGrid.columns, GetBgColors(Variant::Egg, themeId), haveUnlockAreaId == 2);
}

engine::Color DoorTileColour(int k, int showAreaId, int themeId, int haveUnlockAreaId) {
    return Checker(k, DoorRoom(showAreaId).columns, GetBgColors(Variant::Door, themeId),
                   DoorReverseColor(themeId, haveUnlockAreaId));
}

bool FarmNewPageOpens(int itemId, int itemType) {
    return !(itemType == 1 && itemId < 3);
}

bool EggNewPageOpens(int itemId) {
    return itemId >= 6;
}

bool DoorNewPageOpens(DoorKind kind, int itemId, int levelIndex) {
    // The first kind judges by level and ignores the item id; the second does the reverse.
    return kind == DoorKind::First ? levelIndex > 5 : itemId > 5;
}

int EndedBubbleId(Variant variant, int doorGoldId) {
    switch (variant) {
        case Variant::Farm: return kFarmGoldId;
        case Variant::Egg: return kEggGoldId;
        case Variant::Door: return doorGoldId;
    }
    return kFarmGoldId;
}

}  // namespace tessavel::mergeboard
