// What the views decide from the listed groups: the first new group and the red point, the panel's
// row height (halves to even) and row count, and the name colours.
#include <gtest/gtest.h>

#include <vector>

#include "collections/CollectionsRules.h"

namespace tessavel::testing {
namespace {

// Builds a group from just the three fields the red point rule is tried with; everything else
// keeps its default. In these tests a group whose Version equals its MaxVersion is new, and one
// below it is not.
LevelInfoCollectionsGroupData Listed(int type, int version, int maxVersion) {
    LevelInfoCollectionsGroupData g;
    g.CollectionType = type;
    g.Version = version;
    g.MaxVersion = maxVersion;
    return g;
}

TEST(CollectionsRulesTest, RedPoint) {
    const std::vector<LevelInfoCollectionsGroupData> list{Listed(1, 1, 3), Listed(4, 3, 3), Listed(5, 3, 3)};
    const struct {
        const char* name;
        bool unlockShown;
        // Compared with the first new group only. Groups 4 and 5 are both new, so a record of 4
        // clears the point while a record of 5 leaves it lit.
        int lastNew;
        bool red;
    } cases[] = {
        {"before the unlock was shown", false, 0, false},
        {"a new group not seen", true, 0, true},
        {"the first new group seen", true, 4, false},
        {"only a later new group seen", true, 5, true},
    };
    for (const auto& c : cases) EXPECT_EQ(collections::ShowRedPoint(list, c.unlockShown, c.lastNew), c.red) << c.name;
    EXPECT_EQ(collections::FirstNewGroup(list)->CollectionType, 4);
    EXPECT_FALSE(collections::ShowRedPoint({Listed(1, 1, 3)}, true, 0)) << "no group is new";
}

TEST(CollectionsRulesTest, RowHeightAndCount) {
    const struct {
        // The height is the width less 40, times 0.4, rounded. 291.25 gives 100.5 and 293.75 gives
        // 101.5; rounding halves up would turn the first into 101, and cutting the fraction off
        // would turn the second into 101.
        float width, height;
    } heights[] = {
        {1080, 416},      // 1040 × 0.4
        {291.25f, 100},   // 100.5: halves go to even
        {293.75f, 102},   // 101.5
        {1242, 481},      // 480.8
    };
    for (const auto& c : heights) EXPECT_EQ(collections::RowHeight(c.width), c.height) << c.width;
    const struct {
        int groups, rows;
    } counts[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
    // Two groups share a row and an odd one still takes a row of its own, so 3 groups need 2 rows.
    for (const auto& c : counts) EXPECT_EQ(collections::RowCount(c.groups), c.rows) << c.groups;
}

TEST(CollectionsRulesTest, NameColours) {
    const auto finished = collections::NameColoursFor(true);
    const auto open = collections::NameColoursFor(false);
    // Channels run from 0 to 1, so each hex byte is divided by 255. The tolerance is far below one
    // byte step, about 0.0039, so a neighbouring shade fails.
    EXPECT_NEAR(finished.text.r, 0x94 / 255.0f, 1e-4);
    EXPECT_NEAR(finished.outline.b, 0xc8 / 255.0f, 1e-4);
    EXPECT_NEAR(open.text.g, 0x44 / 255.0f, 1e-4);
    EXPECT_NEAR(open.outline.g, 0xdc / 255.0f, 1e-4);
}

}  // namespace
}  // namespace tessavel::testing
