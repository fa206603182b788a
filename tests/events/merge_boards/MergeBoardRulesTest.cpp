// The boards' plain rules: the touch lock's two ways of setting it and the frame it ends, the idle
// count, the grids, the checkerboards (the farm's by line, the egg's reversal at area 2, the
// door's rooms and 20004's reversal at area 4), the new-item page by variant and what an ended
// bubble becomes.
#include <gtest/gtest.h>

#include <cmath>

#include "events/merge_boards/MergeBoardRules.h"

namespace tessavel::mergeboard {
namespace {

// Compares colours within 0.0001 per channel, far less than one step of an 8-bit channel (about
// 0.0039), so neighbouring hex colours still differ. Alpha is not compared.
bool Same(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

// Lock keeps the longer of the two times and Reset takes the new one as it is. With 1 s left,
// asking for 0.2 s leaves 1 s after Lock but 0.2 s after Reset; asking for 1.5 s gives 1.5 s
// either way.
TEST(MergeBoardRules, LockTouchNeverShortensALockAndResetTouchReplacesIt) {
    struct Case {
        bool reset;
        float asked;
        float left;
    };
    // With 1 s of lock left.
    const Case cases[] = {{false, 0.2f, 1.0f}, {true, 0.2f, 0.2f}, {false, 1.5f, 1.5f}, {true, 1.5f, 1.5f}};
    for (const Case& c : cases) {
        TouchLock lock;
        lock.Lock(1.0f);
        if (c.reset) lock.Reset(c.asked);
        else lock.Lock(c.asked);
        EXPECT_FLOAT_EQ(lock.left, c.left) << (c.reset ? "ResetTouch " : "LockTouch ") << c.asked;
        EXPECT_FALSE(lock.canTouch);
    }
}

// Step returns true just once, on the frame that brings the time to zero or below: 0.05 goes to
// 0.03, then 0.01, then below zero. Callers can rely on that single true to act when the lock
// ends.
TEST(MergeBoardRules, TheLockEndsOnTheFrameItReachesZero) {
    TouchLock lock;
    lock.Reset(0.05f);
    int frames = 0;
    while (!lock.Step(0.02f)) {
        EXPECT_FALSE(lock.canTouch);
        // Stops the test after ten frames, so a lock that never ended would fail here instead of
        // looping forever.
        ASSERT_LT(++frames, 10);
    }
    EXPECT_EQ(frames, 2) << "0.05 s ends on the third 0.02 s frame";
    EXPECT_TRUE(lock.canTouch);
    EXPECT_FALSE(lock.Step(0.02f)) << "an ended lock does not end again";
}

// The count is passed by reference and IdleStep both advances it and clears it. The two flags are
// whether the board is alone and whether a hint is showing; an unfavourable one sets the count to
// 0 instead of just pausing it.
TEST(MergeBoardRules, TheIdleCountGrowsOnlyWhileTheBoardIsAloneAndNoHintShows) {
    float timeDown = 2.5f;
    EXPECT_FALSE(IdleStep(timeDown, 0.1f, false, false));
    EXPECT_FLOAT_EQ(timeDown, 0.0f) << "another panel over the board starts the count over";
    timeDown = 2.5f;
    EXPECT_FALSE(IdleStep(timeDown, 0.1f, true, true));
    EXPECT_FLOAT_EQ(timeDown, 0.0f) << "a hint showing starts it over";
    timeDown = 2.95f;
    EXPECT_FALSE(IdleStep(timeDown, 0.05f, true, false)) << "exactly 3 s is not past 3 s";
    // This frame brings the count from 3.00 to 3.05 s, past the limit, so it reports true and
    // starts again from 0. The next report needs another full wait.
    EXPECT_TRUE(IdleStep(timeDown, 0.05f, true, false));
    EXPECT_FLOAT_EQ(timeDown, 0.0f);
}

// Positions are zero-based with x as the column and y as the row, so the last lawful cell is one
// less than each size: 6,6 on the seven by seven farm and 5,7 on the egg's six by eight. The
// door's grid depends on its room.
TEST(MergeBoardRules, GridsAndTheirBounds) {
    struct Case {
        Grid grid;
        int x, y;
        bool lawful;
    };
    const Case cases[] = {{kFarmGrid, 6, 6, true}, {kFarmGrid, 7, 0, false}, {kFarmGrid, 0, -1, false},
                          {kEggGrid, 5, 7, true},  {kEggGrid, 6, 0, false},  {DoorRoom(1), 4, 4, true},
                          {DoorRoom(1), 5, 4, false}, {DoorRoom(4), 5, 6, true}, {DoorRoom(4), 5, 7, false}};
    for (const Case& c : cases)
        EXPECT_EQ(PositionIsLawful(c.x, c.y, c.grid), c.lawful) << c.grid.columns << "x" << c.grid.rows << " at " << c.x
                                                                << "," << c.y;
    const int roomCells[] = {25, 30, 36, 42};
    for (int room = 1; room <= 4; ++room) EXPECT_EQ(DoorRoom(room).cells(), roomCells[room - 1]) << room;
    // The largest room must fit in the tile pool. A room that grew past it would have cells
    // without a tile.
    EXPECT_LE(DoorRoom(4).cells(), kDoorPoolSize);
    EXPECT_FLOAT_EQ(DoorRoomWidth(3), 1215.0f);
    EXPECT_FLOAT_EQ(DoorRoomHeight(2), 1215.0f);
    EXPECT_FLOAT_EQ(DoorRoomHeight(4), 1418.0f);
}

// The start colour is not plain odd and even: 7 to 10 alternate, but 11 keeps the colour of 10.
// Tile 1 differs from tile 0 on each of these lines, so the checkerboard itself holds.
TEST(MergeBoardRules, TheFarmTilesStartOnTheirLineColour) {
    const engine::Color a = Hex("#FEDCB0"), b = Hex("#FBD19B");
    struct Case {
        int showLineIndex;
        engine::Color first;
    };
    const Case cases[] = {{7, a}, {8, b}, {9, a}, {10, b}, {11, b}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Same(FarmTileColour(0, c.showLineIndex), c.first)) << c.showLineIndex;
        EXPECT_FALSE(Same(FarmTileColour(1, c.showLineIndex), c.first)) << c.showLineIndex;
    }
}

// A tile takes the first colour when its row plus column is even and the second when it is odd; a
// reversal swaps the two. The row and column come from the tile's index and the board's width, so
// the door needs its room number as well.
TEST(MergeBoardRules, TheEggAndDoorCheckerboardsFollowRowAndColumnAndTheirReversals) {
    const BgColors egg = GetBgColors(Variant::Egg, 20002);
    EXPECT_TRUE(Same(egg.first, Hex("#a1b89f")));
    // Tile 6 opens the second row of six: row 1 + column 0 is odd.
    EXPECT_TRUE(Same(EggTileColour(0, 20002, 1), egg.first));
    EXPECT_TRUE(Same(EggTileColour(6, 20002, 1), egg.second));
    // Row 1 + column 1 is even, so the first colour returns.
    EXPECT_TRUE(Same(EggTileColour(7, 20002, 1), egg.first));
    EXPECT_TRUE(Same(EggTileColour(0, 20002, 2), egg.second)) << "area 2 reverses the egg board";
    EXPECT_TRUE(Same(EggTileColour(0, 20002, 3), egg.first));
    const BgColors beauty = GetBgColors(Variant::Door, 20004);
    EXPECT_TRUE(Same(beauty.first, Hex("#fddcec")));
    // Room 3 has six columns: tile 6 is row 1, column 0.
    EXPECT_TRUE(Same(DoorTileColour(6, 3, 20004, 3), beauty.second));
    EXPECT_TRUE(Same(DoorTileColour(6, 3, 20004, 4), beauty.first)) << "20004 reverses at area 4";
    // Room 1 has five columns, so the second row begins at tile 5; using six columns here would
    // put tile 5 in row 0.
    EXPECT_TRUE(Same(DoorTileColour(5, 1, 20004, 3), beauty.second)) << "room 1: tile 5 is row 1, column 0";
    EXPECT_TRUE(Same(DoorTileColour(6, 3, 20001, 4), GetBgColors(Variant::Door, 20001).second))
        << "only 20004 reverses";
    struct Theme {
        Variant variant;
        int theme;
        const char* first;
        const char* second;
    };
    // The pair depends on the variant as well as the theme: 20003 gives one pair on the door and
    // another on the egg. Egg theme 1 gets the same colours as egg theme 20003.
    const Theme themes[] = {{Variant::Door, 20001, "#fddcec", "#fbbcdc"}, {Variant::Door, 20003, "#d0dfab", "#d7e5b4"},
                            {Variant::Egg, 20005, "#cfe3fa", "#b4d5f9"},  {Variant::Egg, 20006, "#ffeacc", "#fddeb2"},
                            {Variant::Egg, 20003, "#a1b89f", "#b3c3b2"},  {Variant::Door, 20002, "#d0dfab", "#d7e5b4"},
                            {Variant::Egg, 1, "#a1b89f", "#b3c3b2"}};
    for (const Theme& t : themes) {
        const BgColors c = GetBgColors(t.variant, t.theme);
        EXPECT_TRUE(Same(c.first, Hex(t.first)) && Same(c.second, Hex(t.second))) << t.theme;
    }
}

// Each variant decides by its own inputs. The farm looks at the id and its chain, the egg at the
// id alone, with 6 as the first to open. The first door board looks at the level and ignores a
// high id such as 20, while the second looks at the id and ignores the level.
TEST(MergeBoardRules, TheNewItemPageOpensByVariantAndId) {
    // The farm skips its first two main-chain items only.
    EXPECT_FALSE(FarmNewPageOpens(1, 1));
    EXPECT_FALSE(FarmNewPageOpens(2, 1));
    EXPECT_TRUE(FarmNewPageOpens(3, 1));
    EXPECT_TRUE(FarmNewPageOpens(2, 2)) << "a low id of another chain has its page";
    EXPECT_FALSE(EggNewPageOpens(5));
    EXPECT_TRUE(EggNewPageOpens(6));
    EXPECT_FALSE(DoorNewPageOpens(DoorKind::First, 20, 5)) << "the first door board waits for level 6";
    EXPECT_TRUE(DoorNewPageOpens(DoorKind::First, 1, 6));
    EXPECT_FALSE(DoorNewPageOpens(DoorKind::Second, 5, 9));
    EXPECT_TRUE(DoorNewPageOpens(DoorKind::Second, 6, 0));
    EXPECT_FLOAT_EQ(NewPageWait(true), 0.8f);
    EXPECT_FLOAT_EQ(NewPageWait(false), 0.33f);
}

// The farm and the egg have fixed results, 27 and 28, whatever is passed; the 99 shows that the
// argument is ignored. The door returns the id it is given, so its caller must supply the right
// one.
TEST(MergeBoardRules, AnEndedBubbleBecomesTheVariantsSmallGold) {
    EXPECT_EQ(EndedBubbleId(Variant::Farm, 99), 27);
    EXPECT_EQ(EndedBubbleId(Variant::Egg, 99), 28);
    EXPECT_EQ(EndedBubbleId(Variant::Door, 28), 28);
    EXPECT_EQ(EndedBubbleId(Variant::Door, 27), 27);
}

// Theme 20004 has seven areas but only four rooms: areas 3 and 4 share room 3, and 5 to 7 share
// room 4. For the other two themes checked, the area number comes back unchanged.
TEST(MergeBoardRules, TheDoorRoomShownByThemeAndArea) {
    const int beauty[] = {1, 2, 3, 3, 4, 4, 4};
    for (int area = 1; area <= 7; ++area) EXPECT_EQ(DoorShowAreaId(20004, area), beauty[area - 1]) << area;
    EXPECT_EQ(DoorShowAreaId(20001, 3), 3);
    EXPECT_EQ(DoorShowAreaId(20003, 5), 5);
    EXPECT_EQ(BeautyStepCells(5).size(), 6u);
    EXPECT_TRUE(BeautyStepCells(4).empty());
}

}  // namespace
}  // namespace tessavel::mergeboard
