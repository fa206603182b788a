/*
 * Checks the queue that carries actions from any thread to the main thread, where the frame loop
 * runs one per frame. Producers call ExecuteInUpdate and the test thread, acting as the main
 * thread, steps the frames. The cases cover order, several producers at once, actions that queue
 * more actions and actions that throw.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/MainThreadTaskDispatcher.h"

namespace {

using tessavel::MainThreadTaskDispatcher;
using DispatcherTest = frameworktest::FrameworkTest;

TEST_F(DispatcherTest, OneActionPerFrameInQueuingOrder) {
    std::vector<int> ran;
    std::thread t([&] {
        MainThreadTaskDispatcher::Instance().ExecuteInUpdate([&] { ran.push_back(1); });
        MainThreadTaskDispatcher::Instance().ExecuteInUpdate([&] { ran.push_back(2); });
    });
    // Joining first guarantees that both actions are queued before the first frame.
    t.join();
    frames.Step();
    EXPECT_EQ(ran, std::vector<int>{1});
    frames.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(DispatcherTest, ActionsFromSeveralThreadsRunOnTheMainThreadOnePerFrame) {
    constexpr int kThreads = 4, kEach = 50;
    const auto mainId = std::this_thread::get_id();
    // These records are plain values because only actions on the main thread should touch them;
    // the atomic counter is the one the producers write.
    std::vector<int> lastOfThread(kThreads, -1);
    std::vector<int> frameOfAction;
    int offMain = 0;
    bool ordered = true;
    std::atomic<int> producersDone{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                MainThreadTaskDispatcher::Instance().ExecuteInUpdate([&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    // Order is promised per producer, not between producers. Starting from -1,
                    // action 0 expects -1, action 1 expects 0 and so on.
                    if (lastOfThread[t] != i - 1) ordered = false;
                    lastOfThread[t] = i;
                    frameOfAction.push_back(engine::Time::frameCount());
                });
            }
            ++producersDone;
        });
    }
    // Frames run while the producers are still queuing.
    for (int frame = 0; frame < 100000; ++frame) {
        // The order of the two reads matters: once all producers are done nothing more is queued,
        // so an empty queue is final. Reading the count first could end the loop with actions
        // still waiting. The 200 actions need at least 200 frames, and the loop's bound ends a run
        // that never drains.
        if (producersDone == kThreads && MainThreadTaskDispatcher::Instance().Count() == 0) break;
        frames.Step();
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(offMain, 0);
    EXPECT_TRUE(ordered) << "one producer's actions ran out of order";
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(lastOfThread[t], kEach - 1);
    ASSERT_EQ(frameOfAction.size(), size_t{kThreads * kEach});
    // Frame numbers must strictly rise, so two equal neighbours mean two actions shared a frame.
    for (size_t i = 1; i < frameOfAction.size(); ++i) EXPECT_LT(frameOfAction[i - 1], frameOfAction[i]) << "two actions in one frame";
}

TEST_F(DispatcherTest, ActionMayQueueAnotherAndAFailureIsNotRetried) {
    int runs = 0;
    auto& d = MainThreadTaskDispatcher::Instance();
    d.ExecuteInUpdate([&] {
        ++runs;
        // Queued before the throw, so the follow-up has to survive the failure of the action that
        // made it.
        d.ExecuteInUpdate([&] { ++runs; });
        throw std::runtime_error("boom");
    });
    frames.Step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    frames.Step();
    // One more frame than the follow-up needs: a retry of the failed action would push the count
    // past 2.
    frames.Step();
    EXPECT_EQ(runs, 2);
}

}  // namespace
