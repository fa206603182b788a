// The rules the account panels share: the progress dates as the columns show them, the cloud
// summary's time stamp and numbers read back.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "cloud/ui/AccountPanelRules.h"

namespace tessavel::accountui {
namespace {

// Month, day and hour drop their leading zero while minutes and seconds keep two digits, so
// 9:05:03 stays 9:05:03 and midnight is 0:00:00 on a 24-hour clock.
TEST(AccountPanelRulesTest, ProgressTimesShowMonthDayYearAndTheHourWithoutLeadingZeros) {
    struct Case {
        DateTime time;
        const char* shown;
    };
    const Case cases[] = {
        {DateTime(2026, 3, 7, 9, 5, 3), "3/7/2026 9:05:03"},
        {DateTime(2025, 12, 31, 23, 59, 59), "12/31/2025 23:59:59"},
        {DateTime(2026, 1, 1, 0, 0, 0), "1/1/2026 0:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgressTimeText(c.time), c.shown);
}

TEST(AccountPanelRulesTest, TheCloudTimeStampIsADateOnlyWhenItIsOne) {
    const DateTime uploaded(2026, 2, 1, 8, 30, 0);
    EXPECT_EQ(CloudProgressTime(std::to_string(uploaded.Milliseconds())), uploaded);
    // Zero is a valid stamp and gives the default DateTime, which differs from the empty result
    // below.
    EXPECT_EQ(CloudProgressTime("0"), DateTime());
    // The number must fill the whole text, so "12x" fails, and 99999999999999999999 is more than a
    // signed 64-bit integer holds.
    for (const char* text : {"-1", "", "abc", "12x", "99999999999999999999", "253402300800000"})
        EXPECT_FALSE(CloudProgressTime(text)) << text;
}

TEST(AccountPanelRulesTest, SummaryNumbersAreMinusOneWhenMissingOrNoNumber) {
    const std::unordered_map<std::string, std::string> summary = {{"Gold", "300"}, {"Level", "x"}, {"StarCount", "-1"}};
    EXPECT_EQ(SummaryNumber(summary, "Gold"), 300);
    EXPECT_EQ(SummaryNumber(summary, "Level"), -1);
    // A stored -1 reads the same as a missing entry; a caller cannot tell them apart.
    EXPECT_EQ(SummaryNumber(summary, "StarCount"), -1);
    EXPECT_EQ(SummaryNumber(summary, "TimeStamp"), -1);
}

}  // namespace
}  // namespace tessavel::accountui
