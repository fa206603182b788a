/*
 * Runs the file tasks through the task manager and checks what they leave on disk. A test queues a
 * task, pumps until its completion callback has run and only then looks at the files, because the
 * work is handed over as a thread task. The device clock and the quality query are process-wide,
 * so the fixture puts both back after a test.
 */
#include "persistence/FileTasks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "RecordTestSupport.h"
#include "engine/io/File.h"
#include "framework/DeviceClock.h"
#include "framework/PathU.h"

namespace tessavel {
namespace {

using testing::ReadFile;
using testing::WriteFile;

class FileTasksTest : public testing::RecordFolderTest {
protected:
    void TearDown() override {
        // Empty functions take the place of the test's own, so a fixed time or tier does not reach
        // later tests.
        PathU::SetLowQualityQuery({});
        DeviceClock::Instance().SetForTests({}, {});
        RecordFolderTest::TearDown();
    }
    std::string Cache(const std::string& name) const { return folder_ / ("Common/DownLoad/" + name); }

    // A file whose (creation) time lies `days` before the device clock's now.
    void MakeAged(const std::string& path, double days, int64_t nowMs) {
        // The file is written first because writing sets its time to the present. The conversion
        // is needed because the file clock may count from another epoch than the system clock.
        WriteFile(path, {1});
        auto when = std::chrono::system_clock::time_point(std::chrono::milliseconds(nowMs - int64_t(days * 86'400'000)));
        std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(when));
    }
};

TEST_F(FileTasksTest, OldPicturesGoByTheQualityTier) {
    const int64_t now = 1'800'000'000'000;
    struct Case {
        const char* name;
        bool low;
        double days;
        bool kept;
    };
    // Files are kept for 3 days on a low tier and 5 on a high one, and must be older than that to
    // go. So 4 days is too old for low but not for high, and exactly 3 days is still kept on low.
    const Case cases[] = {
        {"4 days on a low-tier device", true, 4, false},
        {"4 days on a high-tier device", false, 4, true},
        {"exactly 3 days, low tier", true, 3, true},
        {"exactly 3 days, high tier", false, 3, true},
        {"6 days on a high-tier device", false, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fixed clock keeps "exactly 3 days" exact; a running one would push the file past the
        // limit before the task looks at it.
        DeviceClock::Instance().SetFixedForTests(now, 0);
        // The tier is copied into the query, which stays registered after this loop step has
        // ended.
        PathU::SetLowQualityQuery([low = c.low] { return low; });
        const std::vector<std::string> files = {Cache("LittleImage/4.jpg"), Cache("LittleImage/4.qv"),
                                                Cache("NormalImage/4.jpg"), Cache("Activities/Level_4.txt")};
        for (const auto& f : files) MakeAged(f, c.days, now);
        auto list = ListCache::GetFreeList<RemoveLevelCacheData>(4);
        // The true marks the config text for removal as well, so all four files share one outcome.
        list->push_back({4, true});
        bool called = false;
        auto task = std::make_shared<RemoveLevelCacheTask>(std::move(list), true, [&] { called = true; });
        EXPECT_EQ(task->keepDay(), c.low ? 3 : 5);
        TaskManager::Instance().AddThreadTask(task);
        ASSERT_TRUE(PumpUntil([&] { return called; }));
        for (const auto& f : files) EXPECT_EQ(engine::File::Exists(f), c.kept) << f;
        // The task took ownership of the list and must return it. The count stays at 1 over all
        // cases because the next round takes the pooled list out again.
        EXPECT_EQ(ListCache::PooledCount<RemoveLevelCacheData>(), 1u) << "the emptied list goes back";
    }
}

TEST_F(FileTasksTest, WithoutAgeTestEveryFileGoesButTheConfigOnlyForActivities) {
    const std::vector<std::string> pictures = {Cache("LittleImage/9.jpg"), Cache("NormalImage/9.jpg")};
    const std::string config = Cache("Activities/Level_9.txt");
    for (const auto& f : pictures) WriteFile(f, {1});
    WriteFile(config, {1});
    auto list = ListCache::GetFreeList<RemoveLevelCacheData>(4);
    // With false, the pictures go but the level's config text stays. The files were just written,
    // so they go despite their age because the task was created without the age test.
    list->push_back({9, false});
    list->push_back({10, true});  // nothing cached: no error
    bool called = false;
    // Must exist before the task runs, so that an error logged for the uncached level 10 would be
    // caught.
    testing::LogCapture log;
    TaskManager::Instance().AddThreadTask(std::make_shared<RemoveLevelCacheTask>(std::move(list), false, [&] { called = true; }));
    ASSERT_TRUE(PumpUntil([&] { return called; }));
    for (const auto& f : pictures) EXPECT_FALSE(engine::File::Exists(f));
    EXPECT_TRUE(engine::File::Exists(config));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(FileTasksTest, SaveFileTaskWritesAndCallsBack) {
    // The test creates neither a nor b, so the task has to make the missing folders itself.
    const std::string path = folder_ / "a/b/c.bin";
    bool called = false;
    TaskManager::Instance().AddThreadTask(std::make_shared<SaveFileTask>(std::vector<uint8_t>{7, 8, 9}, path, [&] { called = true; }));
    ASSERT_TRUE(PumpUntil([&] { return called; }));
    EXPECT_EQ(ReadFile(path), (std::vector<uint8_t>{7, 8, 9}));
}

TEST_F(FileTasksTest, TextTasksGiveEmptyCollectionsForBadText) {
    struct Case {
        const char* text;
        std::vector<int> list;
    };
    // Text that is not JSON and JSON of the wrong kind, an object where a list is expected, are
    // treated alike: the callback still runs and receives an empty collection, not a null pointer.
    const Case cases[] = {{"[3,1,2]", {3, 1, 2}}, {"not json", {}}, {"{\"a\":1}", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<std::vector<int>> list;
        bool called = false;
        TaskManager::Instance().AddThreadTask(std::make_shared<LoadListTDataWithTextTask<int>>(
            c.text, [&](std::unique_ptr<std::vector<int>> data) {
                called = true;
                // The callback receives ownership, so the list is moved out to be checked after
                // the pump.
                list = std::move(data);
            }));
        ASSERT_TRUE(PumpUntil([&] { return called; }));
        ASSERT_TRUE(list);
        EXPECT_EQ(*list, c.list);
    }
    std::unique_ptr<std::unordered_map<int, std::string>> map;
    bool called = false;
    // JSON object keys are strings, so "4" has to be converted to the integer key 4.
    TaskManager::Instance().AddThreadTask(std::make_shared<LoadDictionaryTDataWithTextTask<int, std::string>>(
        R"({"4":"x","5":"y"})", [&](std::unique_ptr<std::unordered_map<int, std::string>> data) {
            called = true;
            map = std::move(data);
        }));
    ASSERT_TRUE(PumpUntil([&] { return called; }));
    ASSERT_TRUE(map);
    EXPECT_EQ(*map, (std::unordered_map<int, std::string>{{4, "x"}, {5, "y"}}));
}

}  // namespace
}  // namespace tessavel
