/*
 * Checks the path of a log message: the level decides whether it goes on, composite formatting
 * fills in its arguments, a prefix is put in front and the engine's sink receives it. The tests
 * read the outcome through a LogCapture. The builder cache is tested by itself for reuse and
 * through logging from four threads at once. A table at the end pins the formatting rules,
 * including formats that are left as written.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/LogUtility.h"
#include "framework/StringBuilderCache.h"
#include "framework/StringFormat.h"

namespace {

using engine::LogType;
using tessavel::LogLevel;
using tessavel::LogUtility;
using tessavel::StringBuilder;
using tessavel::StringBuilderCache;

class LogUtilityTest : public ::testing::Test {
protected:
    // Level is static and outlives the test, so a changed value would filter the messages of later
    // tests.
    void TearDown() override { LogUtility::Level = LogLevel::Normal; }
    frameworktest::LogCapture log;
};

struct LevelCase {
    int level;
    bool log, warning, error;
};

TEST_F(LogUtilityTest, LevelFiltersBySeverity) {
    // Each step up drops the next severity: 0 passes everything, 1 drops plain logs, 2 drops
    // warnings too and 3 lets nothing through.
    const LevelCase cases[] = {{0, true, true, true}, {1, false, true, true}, {2, false, false, true}, {3, false, false, false}};
    for (const auto& c : cases) {
        // Takes over the sink from the fixture's log for one round, so the counts start at zero
        // for each level.
        frameworktest::LogCapture local;
        LogUtility::Level = static_cast<LogLevel>(c.level);
        LogUtility::Log("m");
        LogUtility::Log("{0}", 1);
        LogUtility::LogWarning("w");
        LogUtility::LogWarning("{0}", 2);
        LogUtility::LogError("e");
        // Log and LogWarning are called twice each, once plain and once with an argument, while
        // LogError is called once; hence 2, 2 and 1.
        EXPECT_EQ(local.Count(LogType::Log), c.log ? 2u : 0u) << "level " << c.level;
        EXPECT_EQ(local.Count(LogType::Warning), c.warning ? 2u : 0u) << "level " << c.level;
        EXPECT_EQ(local.Count(LogType::Error), c.error ? 1u : 0u) << "level " << c.level;
    }
}

TEST_F(LogUtilityTest, MessagesCarryThePrefix) {
    LogUtility::Level = LogLevel::Normal;
    LogUtility::LogError("x");
    LogUtility::Log("{0}-{1:00}", "a", 5);
    EXPECT_EQ(log.Joined(), "Quorvane => x\nQuorvane => a-05\n");
}

TEST_F(LogUtilityTest, BuilderFormLogsInPlaceAndLeavesTheBuilderToTheCaller) {
    StringBuilder sb;
    sb.Append("abc");
    LogUtility::Log(&sb);
    // The prefix is written into the caller's own builder, so its text has changed after the call.
    EXPECT_EQ(sb.ToString(), "Quorvane => abc");
    EXPECT_EQ(log.Joined(), "Quorvane => abc\n");
    LogUtility::Log(static_cast<StringBuilder*>(nullptr));
    LogUtility::LogWarning(static_cast<StringBuilder*>(nullptr));
    // The single line is the earlier "abc"; null builders add nothing.
    EXPECT_EQ(log.Count(LogType::Log) + log.Count(LogType::Warning), 1u);
}

TEST(StringBuilderCacheTest, BorrowAndReturn) {
    // The cache is static, so builders returned by earlier tests would upset the count of 1 below.
    StringBuilderCache::ResetForTests();
    auto a = StringBuilderCache::GetFreeStringBuilder();
    auto b = StringBuilderCache::GetFreeStringBuilder();
    ASSERT_NE(a.get(), b.get());
    a->Append("some text that grows the builder past its first capacity");
    StringBuilder* raw = a.get();
    // Read after the append has grown the builder, so the last check shows that the grown buffer
    // survives recycling.
    size_t capacity = a->Capacity();
    StringBuilderCache::RecycleStringBuilder(std::move(a));
    // Null is ignored: the count stays at 1, for the one real builder.
    StringBuilderCache::RecycleStringBuilder(nullptr);
    EXPECT_EQ(StringBuilderCache::Count(), 1u);
    auto again = StringBuilderCache::GetFreeStringBuilder();
    // The pointer is only compared for identity; the recycled builder comes back emptied but is
    // the same object.
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(again->Length(), 0u);
    EXPECT_GE(again->Capacity(), capacity);
}

TEST(StringBuilderCacheTest, LoggingFromManyThreadsKeepsEveryMessageWhole) {
    frameworktest::LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) LogUtility::LogWarning("t{0} m{1}", t, i);
        });
    for (auto& th : threads) th.join();
    // The lines are read directly under the lock here, as Count and Joined would try to take it
    // again.
    std::lock_guard g(log.lock);
    ASSERT_EQ(log.lines.size(), 800u);
    // Looks for the prefix at position 0 only; text from two threads mixed in one builder could
    // break it.
    for (auto& l : log.lines) EXPECT_EQ(l.second.rfind("Quorvane => t", 0), 0u) << l.second;
}

struct FormatCase {
    // A plain function pointer is enough because the lambdas capture nothing; each case is
    // formatted only when the loop calls it.
    std::string (*make)();
    const char* expected;
};

TEST(FormatTest, CompositeFormatting) {
    using tessavel::Format;
    // In the less obvious rows, the sign doesn't count towards the zeros (-5 gives "-05"), 1.005
    // is stored slightly below its written value and so gives "1.00", and the exact tie 2.25
    // rounds up to "2.3". An index without an argument stays as text. The widest field accepted is
    // 999999 either way; from 1000000 on, the item is copied unchanged.
    const FormatCase cases[] = {
        {[] { return Format("{0:00}:{1:00}", 5, 123); }, "05:123"},
        {[] { return Format("{0:00}", -5); }, "-05"},
        {[] { return Format("{0:000}", 7LL); }, "007"},
        {[] { return Format("{1}{0}{{}}", "a", "b"); }, "ba{}"},
        {[] { return Format("{0:F2}", 1.005); }, "1.00"},
        {[] { return Format("{0:F1}", 2.25f); }, "2.3"},
        {[] { return Format("{0:0.##}", 1.5); }, "1.5"},
        {[] { return Format("{0:N0}", 1234567); }, "1,234,567"},
        {[] { return Format("{0:D3}", 9u); }, "009"},
        {[] { return Format("{0}", 0.1f); }, "0.1"},
        {[] { return Format("{0} {1}", true, 'c'); }, "True c"},
        {[] { return Format("{2} {x} {", 1); }, "{2} {x} {"},
        {[] { return Format("[{0,3}][{0,-3}]", 1); }, "[  1][1  ]"},
        // Widths from a text table are bounded; a wider item is shown as written.
        {[] { return std::to_string(Format("{0,-999999}", 1).size()); }, "999999"},
        {[] { return Format("[{0,2000000000}][{0,-2147483648}]", 1); }, "[{0,2000000000}][{0,-2147483648}]"},
        {[] { return Format("[{0,1000000}][{0,-1000000}][{0,99999999999}]", 1); },
         "[{0,1000000}][{0,-1000000}][{0,99999999999}]"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.make(), c.expected);
}

}  // namespace
