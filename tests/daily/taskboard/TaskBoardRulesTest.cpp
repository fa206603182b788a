// The panel's rules that need no screen: the star bar's width and milestones, the countdown's
// forms, and the star flight's curve and star count.
#include <gtest/gtest.h>

#include "daily/tasks/DailyTaskGetStarUIPanel.h"
#include "daily/tasks/DailyTaskUIPanel.h"

namespace tessavel::testing {
namespace {

// Checks the board's arithmetic through static functions, so no panel or canvas has to be built.
// Inputs come mostly from small tables, and a failing case prints its input. The cases sit on
// boundaries: full and barely started segments, the edge of the last day, counts outside the
// allowed range.
TEST(TaskBoardRules, BarWidthFollowsTheMilestoneSegments) {
    struct Case {
        int stars;
        float width;
        int milestone;
    };
    // Each segment starts past the previous milestone, so the width jumps: 7 stars give 48 + 122 =
    // 170, while 8 give 210 + 109/7 = 225.57. Off a milestone the index is -1.
    const Case cases[] = {{0, 48, -1},        {1, 48 + 122.0f / 7, -1}, {7, 170, 0},   {8, 210 + 109.0f / 7, -1},
                          {14, 319, 1},       {15, 366 + 103.0f / 7, -1}, {21, 469, 2}, {28, 625, 3},
                          {34, 692 + 91.0f * 6 / 7, -1}, {35, 783, 4}};
    for (const Case& c : cases) {
        EXPECT_NEAR(DailyTaskUIPanel::ProgressWidth(c.stars), c.width, 0.01f) << c.stars << " stars";
        EXPECT_EQ(DailyTaskUIPanel::MilestoneAt(c.stars), c.milestone) << c.stars << " stars";
    }
    EXPECT_NEAR(DailyTaskUIPanel::ProgressWidth(8), 225.57f, 0.01f);
}

TEST(TaskBoardRules, CountdownShowsClockTimeFromTheLastDayOn) {
    struct Case {
        std::int64_t leftMs;
        const char* text;
        bool urgent;
    };
    const Case cases[] = {{86'400'000, "24:00:00", true},
                          {(23 * 3600 + 59 * 60 + 59) * 1000LL + 999, "23:59:59", true},
                          {61'000, "00:01:01", true},
                          {999, "00:00:00", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(DailyTaskUIPanel::TimeText(c.leftMs), c.text) << c.leftMs;
        EXPECT_EQ(DailyTaskUIPanel::TimeIsUrgent(c.leftMs), c.urgent) << c.leftMs;
    }
    // One millisecond above 24 hours is already outside the urgent range.
    EXPECT_FALSE(DailyTaskUIPanel::TimeIsUrgent(86'400'001));
}

TEST(TaskBoardRules, StarCurveBendsTowardsTheTargetsHeightEarly) {
    // The offset is (300, -400): the first control takes 1/3 of x and 3/4 of y, the second 2/3 and
    // 4/5.
    const engine::Vector3 s{0, 0, 5}, e{300, -400, 0};
    const auto [c1, c2] = DailyTaskGetStarUIPanel::Controls(s, e);
    EXPECT_FLOAT_EQ(c1.x, 100);
    EXPECT_FLOAT_EQ(c1.y, -300);
    EXPECT_FLOAT_EQ(c2.x, 200);
    EXPECT_FLOAT_EQ(c2.y, -320);
    // Both stay in the start's plane.
    EXPECT_FLOAT_EQ(c1.z, 5);
    EXPECT_FLOAT_EQ(c2.z, 5);
    for (auto [count, stars] : {std::pair{-1, 0}, {0, 0}, {1, 1}, {5, 5}, {9, 5}})
        EXPECT_EQ(DailyTaskGetStarUIPanel::StarCount(count), stars) << count;
}

}  // namespace
}  // namespace tessavel::testing
