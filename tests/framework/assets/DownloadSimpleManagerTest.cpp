// File downloads against a real HTTP server on 127.0.0.1.
#include <chrono>

#include "DownloadTestSupport.h"
#include "engine/io/Codec.h"
#include "framework/EventName.h"

namespace downloadtest {
namespace {

using tessavel::DownloadTaskData;
using tessavel::DownloadTaskPools;
using tessavel::EventManager;
using tessavel::EventName;
using tessavel::EventObject;

// Keeps copies of the records, because a finished task goes back to its pool and is emptied.
struct Heard {
    std::vector<DownloadTaskData> success;
    std::vector<DownloadTaskData> failed;
    std::vector<std::string> failedTimes;
};

// Serves one small file and listens for the default event names. A test adds tasks, pumps frames
// until an outcome is heard, then compares events, files and the server's request count.
class DownloadSimpleManagerTest : public DownloadFixture {
protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        WriteFile(served / "a.bin", "alpha-body");
        Listen("Ok", "Bad", heard);
        EventManager::Instance().RegisterEvent(
            EventName::DownloadImageRecordFailedTime,
            EventManager::Handler::From([this](const EventObject& link) {
                // This event carries the link as a std::string; any other type would make any_cast
                // throw.
                heard.failedTimes.push_back(std::any_cast<std::string>(link));
            }));
    }
    // The handlers hold a reference to the given record, so it has to outlive the last event fired
    // under these names.
    static void Listen(const std::string& ok, const std::string& bad, Heard& into) {
        EventManager::Instance().RegisterEvent<DownloadTaskData>(
            ok, EventManager::ValueHandler<DownloadTaskData>::From(
                    [&into](const DownloadTaskData& d) { into.success.push_back(d); }));
        EventManager::Instance().RegisterEvent<DownloadTaskData>(
            bad, EventManager::ValueHandler<DownloadTaskData>::From(
                     [&into](const DownloadTaskData& d) { into.failed.push_back(d); }));
    }
    // Takes the task from the pool as callers do, which lets a test see it return there. Paths are
    // relative to the served and saved folders; an empty event name means nobody is told.
    std::shared_ptr<tessavel::DownloadFileTask> Task(const std::string& served_path, const std::string& save,
                                                     bool retry, std::string ok = "Ok",
                                                     std::string bad = "Bad") {
        auto task = DownloadTaskPools::GetFreeDownloadFileTask();
        task->Data.Link = server->Url(served_path);
        task->Data.SaveFilePath = saved / save;
        task->Data.Retry = retry;
        task->Data.SuccessNotifyName = std::move(ok);
        task->Data.FailedNotifyName = std::move(bad);
        return task;
    }
    // Counts both outcomes, so an unexpected failure ends the wait and shows up in the checks
    // instead of running into the time limit. The reports of single failed attempts are not
    // counted.
    bool Settled(size_t n = 1) { return heard.success.size() + heard.failed.size() >= n; }
    Heard heard;
};

TEST_F(DownloadSimpleManagerTest, SuccessWritesFileThenFiresWithRecordCopy) {
    // The folders sub/dir are not there yet; the download has to make them.
    auto task = Task("a.bin", "sub/dir/a.bin", true);
    task->Data.NotifyValue = {"x.jpg", true, 7};
    manager().AddTask(task);
    ASSERT_TRUE(PumpUntil([&] { return Settled(); }));
    ASSERT_EQ(heard.success.size(), 1u);
    EXPECT_TRUE(heard.failed.empty());
    EXPECT_EQ(heard.success[0].SaveFilePath, saved / "sub/dir/a.bin");
    EXPECT_EQ(heard.success[0].NotifyValue.LevelId, 7);
    EXPECT_EQ(ReadFile(saved / "sub/dir/a.bin"), "alpha-body");
    // Back in its pool, emptied.
    EXPECT_TRUE(task->Data.Link.empty());
    // The pool hands out the very same object again, so a caller must not keep using a task after
    // its event.
    EXPECT_EQ(DownloadTaskPools::GetFreeDownloadFileTask(), task);
}

TEST_F(DownloadSimpleManagerTest, DigestChecksUpperCaseHexExactly) {
    // The digest is compared as text, case included: the right digest in lower case is refused,
    // just like a wrong one of the right length.
    const std::string upper = engine::Md5::Hex(std::string_view("alpha-body"), true);
    std::string lower = engine::Md5::Hex(std::string_view("alpha-body"), false);
    struct Case {
        std::string md5;
        bool written;
    } cases[] = {{upper, true}, {lower, false}, {std::string(32, '0'), false}};
    for (const auto& c : cases) {
        // Settled counts since the last reset, so without this the second case would end its wait
        // at once.
        heard = {};
        auto task = Task("a.bin", "md5.bin", false);
        task->Data.MD5 = c.md5;
        manager().AddTask(task);
        ASSERT_TRUE(PumpUntil([&] { return Settled(); })) << c.md5;
        EXPECT_EQ(heard.success.size(), c.written ? 1u : 0u) << c.md5;
        if (!c.written) {
            // A digest mismatch is reported as a failure with an empty message, unlike an HTTP
            // error, which has a text.
            EXPECT_EQ(heard.failed.at(0).ErrorMsg, "") << "the request itself succeeded";
        }
        // Removing a file that isn't there is no error, so this also serves the refused cases.
        std::filesystem::remove(saved / "md5.bin");
    }
}

TEST_F(DownloadSimpleManagerTest, NotFoundFailsOnceWithoutRetryAndSixTimesWithRetry) {
    // With retry there is one first attempt and five more, 6 requests in all. Reports for each
    // attempt need both flags: without retry the count stays 0 even when they are asked for. The
    // final failure event fires once in each case.
    struct Case {
        bool retry;
        bool everyTime;
        int requests;
        size_t failedTimes;
    } cases[] = {{false, true, 1, 0}, {true, false, 6, 0}, {true, true, 6, 6}};
    for (const auto& c : cases) {
        heard = {};
        // The server's count runs on across the cases, so each one compares with its own start.
        int before = server->requestCount();
        auto task = Task("missing.bin", "missing.bin", c.retry);
        task->Data.SendFailedEveryTime = c.everyTime;
        manager().AddTask(task);
        ASSERT_TRUE(PumpUntil([&] { return Settled(); }));
        // A retry is sent in the frame its attempt fails: a stray one would be in flight now.
        EXPECT_EQ(manager().currDownloadCount(), 0);
        EXPECT_EQ(manager().waitingCount(), 0u);
        EXPECT_EQ(server->requestCount() - before, c.requests);
        ASSERT_EQ(heard.failed.size(), 1u);
        EXPECT_EQ(heard.failed[0].ErrorMsg, "HTTP 404");
        EXPECT_EQ(heard.failedTimes.size(), c.failedTimes);
        EXPECT_FALSE(std::filesystem::exists(saved / "missing.bin"));
    }
}

TEST_F(DownloadSimpleManagerTest, TimeOutCountsAsFailedAttemptAndRetries) {
    manager().SetTimeoutForTests(std::chrono::milliseconds(150));
    // The server never answers, so every attempt times out. Attempts are counted where they fail:
    // one that times out before the loaded server has even read it never reaches its count.
    server->SetHold(true);
    auto task = Task("a.bin", "slow.bin", true);
    task->Data.SendFailedEveryTime = true;
    manager().AddTask(task);
    // Six attempts of 150 ms, one after another, take at least 0.9 s; the long limit leaves room
    // for a slow machine.
    ASSERT_TRUE(PumpUntil([&] { return Settled(); }, std::chrono::seconds(30)));
    EXPECT_EQ(heard.failed.size(), 1u);
    // Only the presence of a message is checked here, not its wording.
    EXPECT_FALSE(heard.failed[0].ErrorMsg.empty());
    EXPECT_EQ(heard.failedTimes.size(), 6u) << "the first attempt and five retries";
    EXPECT_LE(server->requestCount(), 6);
    EXPECT_FALSE(std::filesystem::exists(saved / "slow.bin"));
}

TEST_F(DownloadSimpleManagerTest, CutOffBodyFailsAndKeepsOldFile) {
    WriteFile(served / "big.bin", std::string(200000, 'z'));
    WriteFile(saved / "big.bin", "old");
    // The server breaks off partway through the body, here at the half.
    server->SetCutOff(0.5);
    manager().AddTask(Task("big.bin", "big.bin", false));
    ASSERT_TRUE(PumpUntil([&] { return Settled(); }));
    EXPECT_EQ(heard.failed.size(), 1u);
    // An incomplete body must never replace the file that was there before.
    EXPECT_EQ(ReadFile(saved / "big.bin"), "old");
}

TEST_F(DownloadSimpleManagerTest, TenInFlightAtMostAndTheEleventhWaits) {
    server->SetDelay(std::chrono::milliseconds(300));
    // Each task has its own save path, because tasks with the same one would be joined into a
    // single download.
    for (int i = 0; i < 11; ++i) manager().AddTask(Task("a.bin", "many/" + std::to_string(i), false));
    Frame();
    // The 300 ms delay keeps the first ten unfinished while the counts are read.
    EXPECT_EQ(manager().currDownloadCount(), 10);
    EXPECT_EQ(manager().waitingCount(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return Settled(11); }));
    EXPECT_EQ(heard.success.size(), 11u);
    // The server's own peak confirms the limit for the whole run, not just for the frame looked at
    // above.
    EXPECT_LE(server->maxInFlight(), 10);
}

TEST_F(DownloadSimpleManagerTest, InsertGoesAheadOfWaitingTasks) {
    server->SetDelay(std::chrono::milliseconds(100));
    for (int i = 0; i < 11; ++i) manager().AddTask(Task("a.bin", "w/" + std::to_string(i), false));
    Frame();  // ten in flight, one waiting
    manager().InsertTask(Task("a.bin", "w/first", false));
    // The inserted task stands before w/10, which had been waiting since the first frame.
    EXPECT_EQ(manager().WaitingPaths(), (std::vector<std::string>{saved / "w/first", saved / "w/10"}));
    // Slots that free go to the inserted task first: the appended one never starts before it.
    bool overtaken = false;
    ASSERT_TRUE(PumpUntil([&] {
        auto waiting = manager().WaitingPaths();
        // If w/first were ever alone in the queue, w/10 would have started before it. The right
        // order leaves w/10 alone instead, which this test lets pass.
        if (!waiting.empty() && waiting.front() == saved / "w/first" && waiting.size() == 1) overtaken = true;
        return waiting.empty();
    }));
    EXPECT_FALSE(overtaken);
    ASSERT_TRUE(PumpUntil([&] { return Settled(12); }));
    EXPECT_EQ(heard.success.size(), 12u);
}

TEST_F(DownloadSimpleManagerTest, EveryCallerOfOneFileHearsItsOutcome) {
    // Registered by reference below, so it stays in scope until the last event of this test.
    Heard second;
    Listen("Ok2", "Bad2", second);
    server->SetDelay(std::chrono::milliseconds(100));
    // The first caller names no events: the second must still hear when the file is there.
    manager().InsertTask(Task("a.bin", "one.bin", true, "", ""));
    Frame();
    EXPECT_TRUE(manager().IsAlreadyInQueue(saved / "one.bin"));
    // Same save path as the running task, so this caller joins it and no second request is sent.
    manager().InsertTask(Task("a.bin", "one.bin", true, "Ok2", "Bad2"));
    manager().InsertTask(Task("a.bin", "one.bin", true, "Ok2", "Bad2"));  // heard already
    ASSERT_TRUE(PumpUntil([&] { return !second.success.empty(); }));
    // Pumps a little longer with a condition that never holds, so a second event arriving late
    // would still be counted.
    PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(second.success.size(), 1u);
    EXPECT_EQ(server->requestCount(), 1);
    EXPECT_EQ(ReadFile(saved / "one.bin"), "alpha-body");

    // A failure reaches the joined caller as a failure.
    manager().InsertTask(Task("nope.bin", "two.bin", false, "", ""));
    // Joins before a frame has run, and through AddTask: both ways of adding a task look for one
    // with the same path.
    manager().AddTask(Task("nope.bin", "two.bin", false, "Ok2", "Bad2"));
    ASSERT_TRUE(PumpUntil([&] { return !second.failed.empty(); }));
    EXPECT_EQ(second.failed[0].ErrorMsg, "HTTP 404");
}

TEST_F(DownloadSimpleManagerTest, FailedWriteFiresFailureNotSuccess) {
    // The save path's folder is a file, so the folder cannot be made and nothing is written.
    WriteFile(saved / "blocker", "x");
    manager().AddTask(Task("a.bin", "blocker/a.bin", false));
    ASSERT_TRUE(PumpUntil([&] { return Settled(); }));
    EXPECT_TRUE(heard.success.empty());
    EXPECT_EQ(heard.failed.size(), 1u);

    // The folder is there but a non-empty folder sits at the save path: the worker's write fails.
    heard = {};
    // Makes taken/a.bin a folder with a file in it, which a downloaded file can't replace.
    WriteFile(saved / "taken/a.bin/inside", "x");
    manager().AddTask(Task("a.bin", "taken/a.bin", false));
    ASSERT_TRUE(PumpUntil([&] { return Settled(); }));
    EXPECT_TRUE(heard.success.empty());
    ASSERT_EQ(heard.failed.size(), 1u);
    EXPECT_EQ(heard.failed[0].ErrorMsg, tessavel::DownloadSimpleManager::WriteFailedError);
    // The path has to leave the queue after a failed write; otherwise a later download of it would
    // join a task that is already over.
    EXPECT_FALSE(manager().IsAlreadyInQueue(saved / "taken/a.bin"));
}

TEST_F(DownloadSimpleManagerTest, EmptyEventNamesStillWriteTheFile) {
    manager().AddTask(Task("a.bin", "quiet.bin", false, "", ""));
    // With no events to wait for, the test watches the file and the queue. Both are needed, since
    // the file can be there before the task has been closed.
    ASSERT_TRUE(PumpUntil([&] {
        return std::filesystem::exists(saved / "quiet.bin") &&
               !manager().IsAlreadyInQueue(saved / "quiet.bin");
    }));
    // The default listeners are still registered and must hear nothing.
    EXPECT_FALSE(Settled());
    EXPECT_EQ(ReadFile(saved / "quiet.bin"), "alpha-body");
}

TEST_F(DownloadSimpleManagerTest, RecordConstructorRefusesEmptyLinkOrPath) {
    DownloadTaskData noLink;
    noLink.SaveFilePath = "x";
    DownloadTaskData noPath;
    noPath.Link = "http://127.0.0.1/";
    tessavel::DownloadFileTask a(noLink), b(noPath);
    // The checks look at the field that was filled in: when either is missing, the record is not
    // taken over at all, so even the "x" is gone.
    EXPECT_TRUE(a.Data.SaveFilePath.empty());
    EXPECT_TRUE(b.Data.Link.empty());
}

}  // namespace
}  // namespace downloadtest
