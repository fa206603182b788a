/*
 * Exercises the TaskManager singleton across its two sides: a worker thread that runs DoTask in
 * queue order, and frames that hand finished tasks their TaskCallback. Tasks write their names
 * into a shared Journal from both sides, and the tests compare those lists. The fixture resets the
 * manager and hooks its step into the frame driver before each test, then undoes both. Queued
 * tasks wait until Init has been called, and no callback is expected before a frame is stepped, so
 * tests choose between waiting with frames and without.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "framework/ManagerFrameDriver.h"
#include "persistence/PersistenceFrameSteps.h"
#include "persistence/TaskManager.h"

namespace {

using tessavel::TaskBase;
using tessavel::TaskManager;

// What the tasks saw, written from both threads.
struct Journal {
    // Guards both lists, because the worker appends to them while the test's thread reads.
    std::mutex lock;
    std::vector<std::string> work, done;
    void Work(const std::string& s) {
        std::lock_guard g(lock);
        work.push_back(s);
    }
    void Done(const std::string& s) {
        std::lock_guard g(lock);
        done.push_back(s);
    }
    // Returns a copy made under the lock, so a test compares a fixed snapshot even while the
    // worker goes on adding names.
    std::vector<std::string> Works() {
        std::lock_guard g(lock);
        return work;
    }
    std::vector<std::string> Dones() {
        std::lock_guard g(lock);
        return done;
    }
};

// A task that notes where it ran and what it was told. DoTask fills the worker's side,
// TaskCallback the completion side, and the optional work and callback let a test block, throw or
// call back into the manager.
class RecordedTask : public TaskBase {
public:
    RecordedTask(Journal& j, std::string name, std::function<void(RecordedTask&)> work = {})
        : journal_(j), name_(std::move(name)), work_(std::move(work)) {}
    void DoTask() override {
        // Has to be asked from inside DoTask, since the answer depends on the calling thread.
        onWorker = TaskManager::IsWorkerThread();
        char buf[32] = {};
        pthread_getname_np(pthread_self(), buf, sizeof buf);
        threadName = buf;
        // Recorded before the work runs, so a task that blocks or throws still shows up. Tests
        // rely on this when they wait for a non-empty work list to know that a task has begun.
        journal_.Work(name_);
        if (work_) work_(*this);
        // Skipped when the work throws, so for a failing task the manager itself has to treat the
        // work as over.
        TaskIsOver = true;
    }
    void TaskCallback() override {
        sawError = static_cast<bool>(TaskError());
        // Recorded before the callback, so a callback that throws still counts as a completion.
        journal_.Done(name_);
        if (callback) callback();
    }
    std::atomic<bool> onWorker{false};
    std::string threadName;
    bool sawError = false;
    std::function<void()> callback;

private:
    // Held by reference, so the journal must outlive every task the manager may still run.
    Journal& journal_;
    std::string name_;
    std::function<void(RecordedTask&)> work_;
};

class TaskManagerTest : public ::testing::Test {
protected:
    // The manager and the frame driver are singletons that outlive each test. They are therefore
    // emptied first, and the persistence steps are added before the driver is installed.
    void SetUp() override {
        TaskManager::Instance().ResetForTests();
        tessavel::ManagerFrameDriver::Instance().ClearSteps();
        tessavel::PersistenceFrameSteps::Add();
        tessavel::ManagerFrameDriver::Instance().Install();
        // Collects errors only, so Errors() is not disturbed by other log levels. The lock is
        // needed because a failure can be logged while the worker is running.
        previousSink = engine::Debug::SetSink([this](engine::LogType t, std::string_view m) {
            std::lock_guard g(logLock);
            if (t == engine::LogType::Error) errors.emplace_back(m);
        });
    }
    // The sink is put back first because it captures this fixture, which is destroyed soon after
    // TearDown.
    void TearDown() override {
        engine::Debug::SetSink(previousSink);
        tessavel::ManagerFrameDriver::Instance().Uninstall();
        tessavel::PersistenceFrameSteps::Remove();
        TaskManager::Instance().ResetForTests();
    }

    std::shared_ptr<RecordedTask> Task(const std::string& name, std::function<void(RecordedTask&)> work = {}) {
        return std::make_shared<RecordedTask>(journal, name, std::move(work));
    }
    // Steps frames (real time passes for the worker) until `pred` holds; false on time-out.
    bool FramesUntil(const std::function<bool()>& pred, int maxMs = 5000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        // The condition is tested before the first step, so one that already holds costs no frame.
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frames.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Waits without stepping frames, so finished tasks pile up in FinishedCount and their
    // callbacks stay pending. Use it where FramesUntil would complete tasks too early for the
    // checks that follow.
    static bool WaitFor(const std::function<bool()>& pred, int maxMs = 5000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    size_t Errors() {
        std::lock_guard g(logLock);
        return errors.size();
    }

    engine::testing::FrameStepper frames;
    Journal journal;
    TaskManager& tm = TaskManager::Instance();
    std::mutex logLock;
    std::vector<std::string> errors;
    engine::Debug::Sink previousSink;
};

using Names = std::vector<std::string>;

TEST_F(TaskManagerTest, RunsInOrderOnTheNamedWorkerAndCompletesOnePerFrame) {
    auto a = Task("A"), b = Task("B"), c = Task("C");
    // A null task is ignored: four calls are made, yet the count below is 3.
    tm.AddThreadTask(nullptr);
    tm.AddThreadTask(a);
    tm.AddThreadTask(b);
    tm.AddThreadTask(c);
    // The count is exact because the worker has not been started and cannot have taken anything
    // yet.
    EXPECT_EQ(tm.PendingCount(), 3u);
    tm.Init();
    // Waiting without frames leaves all three completions for the steps below, which must release
    // them one at a time.
    ASSERT_TRUE(WaitFor([&] { return tm.FinishedCount() == 3; }));
    EXPECT_EQ(journal.Works(), (Names{"A", "B", "C"}));
    EXPECT_TRUE(a->onWorker);
    EXPECT_EQ(a->threadName, "TessavelSubThre");  // the OS keeps 15 characters
    frames.Step();
    EXPECT_EQ(journal.Dones(), Names{"A"});
    frames.Step();
    EXPECT_EQ(journal.Dones(), (Names{"A", "B"}));
    // The third step completes C. The fourth finds nothing finished and must change nothing.
    frames.Step();
    frames.Step();
    EXPECT_EQ(journal.Dones(), (Names{"A", "B", "C"}));
}

TEST_F(TaskManagerTest, TaskAlreadyOverIsNotWorkedButCompletes) {
    auto t = Task("over");
    // Set before the task is queued, so the worker cannot pick it up while it still counts as
    // unfinished.
    t->TaskIsOver = true;
    tm.Init();
    tm.AddThreadTask(t);
    ASSERT_TRUE(FramesUntil([&] { return journal.Dones().size() == 1; }));
    EXPECT_TRUE(journal.Works().empty());
}

TEST_F(TaskManagerTest, UnfinishedTaskRunsAgainBeforeLaterOnes) {
    // Over only on the third pass.
    class ThreePass : public RecordedTask {
    public:
        using RecordedTask::RecordedTask;
        void DoTask() override {
            RecordedTask::DoTask();
            // Overwrites the true that the base class has just set. The passes give n = 1 and 2,
            // so false, then n = 3, so true.
            TaskIsOver = ++n >= 3;
        }
        int n = 0;
    };
    auto three = std::make_shared<ThreePass>(journal, "three");
    tm.AddThreadTask(three);
    tm.AddThreadTask(Task("after"));
    tm.Init();
    // Two finished tasks, not four: the repeated one is handed over once, after its last pass.
    ASSERT_TRUE(WaitFor([&] { return tm.FinishedCount() == 2; }));
    EXPECT_EQ(journal.Works(), (Names{"three", "three", "three", "after"}));
}

TEST_F(TaskManagerTest, FailingWorkIsOverAndItsCallbackSeesTheFailure) {
    auto bad = Task("bad", [](RecordedTask&) { throw std::runtime_error("disk full"); });
    auto good = Task("good");
    tm.Init();
    tm.AddThreadTask(bad);
    tm.AddThreadTask(good);
    ASSERT_TRUE(FramesUntil([&] { return journal.Dones().size() == 2; }));
    EXPECT_EQ(journal.Dones(), (Names{"bad", "good"}));
    EXPECT_TRUE(bad->sawError);
    EXPECT_FALSE(good->sawError);
    // The failed work is logged once. Its callback sees the error too, but that must not add a
    // second entry.
    EXPECT_EQ(Errors(), 1u);
}

TEST_F(TaskManagerTest, FailingCallbackIsLoggedAndTheQueueGoesOn) {
    auto bad = Task("bad");
    // Throws on the frame side, after the work has succeeded, so this covers a different path from
    // failing work.
    bad->callback = [] { throw std::runtime_error("oops"); };
    tm.Init();
    tm.AddThreadTask(bad);
    tm.AddThreadTask(Task("next"));
    ASSERT_TRUE(FramesUntil([&] { return journal.Dones().size() == 2; }));
    EXPECT_EQ(Errors(), 1u);
}

TEST_F(TaskManagerTest, PauseAndResumeBeforeInitDoNothing) {
    tm.AddThreadTask(Task("A"));
    // A resume must not start a worker by itself; only Init may do that.
    tm.OnApplicationPause(false);
    tm.OnApplicationPause(true);
    tm.OnApplicationPause(false);
    // Gives a worker started by mistake time to take the task, as the checks below expect nothing
    // to happen.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(tm.IsWorkerAlive());
    EXPECT_TRUE(journal.Works().empty());
}

TEST_F(TaskManagerTest, TasksQueuedWhilePausedRunInOrderAfterResume) {
    tm.Init();
    engine::Application::Instance().SetPaused(true);
    tm.AddThreadTask(Task("A"));
    tm.AddThreadTask(Task("B"));
    // Proves a negative, so it has to be long enough for a worker that ignored the pause to record
    // a task.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_TRUE(journal.Works().empty());
    engine::Application::Instance().SetPaused(false);
    ASSERT_TRUE(FramesUntil([&] { return journal.Dones().size() == 2; }));
    EXPECT_EQ(journal.Works(), (Names{"A", "B"}));
}

TEST_F(TaskManagerTest, QuickPauseResumeDuringALongTaskKeepsOneWorker) {
    std::atomic<int> inside{0}, maxInside{0};
    std::atomic<bool> release{false};
    auto work = [&](RecordedTask&) {
        int now = ++inside;
        int prev = maxInside.load();
        // Raises the maximum to the current count. A failed exchange reloads prev, so the loop
        // ends once the stored maximum is at least as high.
        while (now > prev && !maxInside.compare_exchange_weak(prev, now)) {
        }
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        --inside;
    };
    tm.Init();
    tm.AddThreadTask(Task("long", work));
    for (int i = 0; i < 5; ++i) tm.AddThreadTask(Task("t" + std::to_string(i), work));
    // The pauses must hit a task in mid-run, so the loop below waits for the long one to be
    // inside.
    ASSERT_TRUE(WaitFor([&] { return inside == 1; }));
    // If any of these resumes started a second worker, t0 would enter beside the held task and
    // lift maxInside to 2.
    for (int i = 0; i < 20; ++i) {
        tm.OnApplicationPause(true);
        tm.OnApplicationPause(false);
    }
    release = true;
    ASSERT_TRUE(FramesUntil([&] { return journal.Dones().size() == 6; }));
    EXPECT_EQ(maxInside.load(), 1);
    EXPECT_EQ(journal.Works(), (Names{"long", "t0", "t1", "t2", "t3", "t4"}));
}

TEST_F(TaskManagerTest, QuitEndsTheWorkerAndDropsWhatIsPending) {
    std::atomic<bool> release{false};
    tm.Init();
    tm.AddThreadTask(Task("busy", [&](RecordedTask&) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }));
    tm.AddThreadTask(Task("pending"));
    // Makes sure the worker holds "busy" before the quit; otherwise it might end without running
    // anything.
    ASSERT_TRUE(WaitFor([&] { return !journal.Works().empty(); }));
    engine::Application::Instance().Quit();
    engine::Application::Instance().Run();  // returns at once, telling the quit listeners
    // Released only after the quit was announced, so the worker returns from "busy" already told
    // to stop and leaves "pending" in the queue.
    release = true;
    ASSERT_TRUE(WaitFor([&] { return !tm.IsWorkerAlive(); }));
    EXPECT_EQ(journal.Works(), Names{"busy"});
    EXPECT_EQ(tm.PendingCount(), 1u);
}

using Drained = TaskManager::DrainResult;

TEST_F(TaskManagerTest, DrainWakesAParkedWorkerForWhatWasQueuedBeforeIt) {
    tm.Init();
    engine::Application::Instance().SetPaused(true);
    tm.AddThreadTask(Task("A"));
    tm.AddThreadTask(Task("B"));
    // The application stays paused here, so only the drain can have got the two tasks worked.
    EXPECT_EQ(tm.Drain(std::chrono::seconds(10)), Drained::Drained);
    EXPECT_EQ(journal.Works(), (Names{"A", "B"}));
    EXPECT_EQ(Errors(), 0u);
    // Still paused: what comes later waits for the resume, and nothing is lost.
    tm.AddThreadTask(Task("C"));
    engine::Application::Instance().SetPaused(false);
    // Three completions also show that the callbacks of A and B, worked during the pause, were
    // kept for later frames.
    ASSERT_TRUE(FramesUntil([&] { return journal.Dones().size() == 3; }));
    EXPECT_EQ(journal.Works(), (Names{"A", "B", "C"}));
}

TEST_F(TaskManagerTest, DrainAnswersAtOnceWhenNoWorkerCanRunTheQueue) {
    tm.AddThreadTask(Task("before init"));
    // The refused drain leaves the task queued: it is worked after Init, as the journal shows
    // below.
    EXPECT_EQ(tm.Drain(std::chrono::seconds(10)), Drained::NoWorker);
    tm.Init();
    std::atomic<bool> fromWorkerDone{false};
    // Plain, but written before the atomic flag is set and read after the flag is seen, which
    // orders the two threads.
    Drained fromWorker = Drained::Drained;
    tm.AddThreadTask(Task("drains itself", [&](RecordedTask&) {
        fromWorker = tm.Drain(std::chrono::seconds(10));
        fromWorkerDone = true;
    }));
    EXPECT_EQ(tm.Drain(std::chrono::seconds(10)), Drained::Drained);
    ASSERT_TRUE(fromWorkerDone.load());
    EXPECT_EQ(fromWorker, Drained::NoWorker) << "the worker cannot wait for itself";
    EXPECT_EQ(journal.Works(), (Names{"before init", "drains itself"}));

    engine::Application::Instance().Quit();
    engine::Application::Instance().Run();  // returns at once, telling the quit listeners
    ASSERT_TRUE(WaitFor([&] { return !tm.IsWorkerAlive(); }));
    // Adding after the quit is allowed, but nothing will work the task, so the drain must say so
    // and not use up its ten seconds.
    tm.AddThreadTask(Task("after quit"));
    EXPECT_EQ(tm.Drain(std::chrono::seconds(10)), Drained::NoWorker);
}

TEST_F(TaskManagerTest, DrainDoesNotWaitOutTheRestAfterATask) {
    tm.Init();
    // A rest far beyond the drain's limit: the drain must cut it short.
    auto slow = Task("rests long");
    slow->SleepTime = 10 * 60 * 1000;
    tm.AddThreadTask(slow);
    tm.AddThreadTask(Task("after the rest"));
    // The second task can only be worked within 20 seconds if the first one's rest is interrupted.
    EXPECT_EQ(tm.Drain(std::chrono::seconds(20)), Drained::Drained);
    EXPECT_EQ(journal.Works(), (Names{"rests long", "after the rest"}));
}

TEST_F(TaskManagerTest, ADrainThatTimesOutStillLetsTheParkedWorkerCatchUp) {
    std::atomic<bool> release{false};
    tm.Init();
    tm.AddThreadTask(Task("stuck", [&](RecordedTask&) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }));
    tm.AddThreadTask(Task("behind"));
    ASSERT_TRUE(WaitFor([&] { return !journal.Works().empty(); }));
    engine::Application::Instance().SetPaused(true);
    // Cannot succeed, because "stuck" is held until release is set, so the short limit must run
    // out.
    EXPECT_EQ(tm.Drain(std::chrono::milliseconds(20)), Drained::TimedOut);
    release = true;
    // Still paused: the worker must finish "stuck" and go on to "behind" before it parks.
    EXPECT_EQ(tm.Drain(std::chrono::seconds(10)), Drained::Drained);
    EXPECT_EQ(journal.Works(), (Names{"stuck", "behind"}));
    // The application is shared by all tests, so the pause is not left on for the next one.
    engine::Application::Instance().SetPaused(false);
}

TEST_F(TaskManagerTest, QueuingFromSeveralThreadsLosesNothing) {
    tm.Init();
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&, t] {
            // Gives 3 times 10 distinct names, "0.0" to "2.9". The thread number is captured by
            // value because the loop changes it.
            for (int i = 0; i < 10; ++i) tm.AddThreadTask(Task(std::to_string(t) + "." + std::to_string(i)));
        });
    for (auto& th : threads) th.join();
    // Completions come one per frame, so 30 of them need at least 30 steps, hence the longer
    // limit.
    ASSERT_TRUE(FramesUntil([&] { return journal.Dones().size() == 30; }, 10000));
    // How the three threads interleave is not fixed, so the two lists are compared with each other
    // and not with a written order.
    EXPECT_EQ(journal.Dones(), journal.Works()) << "completions come back in work order";
}


// In the engine's lock step, the frame waits for the running worker to finish what is queued, so a
// slow task is done, and its completion runs, on the very next frame, also when the worker had
// already taken it off the queue before the frame; a parked worker stays parked, so a pause is not
// undone by the wait.
TEST_F(TaskManagerTest, InLockStepTheNextFrameSeesSlowTasksDoneButAParkedWorkerStaysParked) {
    struct Case {
        const char* name;
        bool lockstep;
        bool parked;
        bool takenBeforeTheFrame;
        Names doneAfterOneFrame;
    };
    const Case cases[] = {
        {"lock step, running", true, false, false, {"slow"}},
        {"lock step, already taken by the worker", true, false, true, {"slow"}},
        {"lock step, parked", true, true, false, {}},
        {"free running", false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.done.clear();
        journal.work.clear();
        tm.ResetForTests();
        engine::Application::Instance().SetLockstep(c.lockstep);
        tm.Init();
        // Comes after Init, since a pause before it does nothing.
        if (c.parked) tm.OnApplicationPause(true);
        // Starts out true in lock step, where the task only sleeps, and false when free running,
        // where it is held until after the frame check.
        std::atomic<bool> release{c.lockstep};
        std::atomic<bool> started{false};
        tm.AddThreadTask(Task("slow", [&](RecordedTask&) {
            started = true;
            // Free running, the task is held until the frame has gone by; in lock step it only
            // takes long.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }));
        if (c.takenBeforeTheFrame) {
            while (!started.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The queue is empty although work is under way, so a frame that looked only at the
            // pending count would not wait.
            EXPECT_EQ(tm.PendingCount(), 0u);
            EXPECT_TRUE(tm.IsRunningTask());
        }
        frames.Step();
        EXPECT_EQ(journal.Dones(), c.doneAfterOneFrame);
        release = true;
        if (c.parked) tm.OnApplicationPause(false);
        // Also keeps release and started alive until the task, which refers to both, has
        // completed.
        EXPECT_TRUE(FramesUntil([&] { return journal.Dones() == Names{"slow"}; }));
    }
    // The last case switched lock step off; this keeps that from reaching later tests.
    engine::Application::Instance().SetLockstep(true);
}

}  // namespace
