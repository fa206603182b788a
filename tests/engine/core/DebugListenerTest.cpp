/*
 * Checks how log messages reach the listeners in LogListeners beside the single Debug sink. The
 * fixture installs one sink and one listener, which copy what they receive into two lists, and the
 * tests log through Debug and compare those lists. Both callbacks capture the fixture, so TearDown
 * takes them out before its members are destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/LogListeners.h"

namespace engine {
namespace {

// Holds copies, because the listener is handed string views that need not outlive the call.
struct Heard {
    std::string message;
    std::string trace;
    LogType type;
};

class DebugListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = Debug::SetSink([this](LogType, std::string_view m) { sunk.emplace_back(m); });
        id_ = LogListeners::Add([this](std::string_view m, std::string_view t, LogType type) {
            heard.push_back({std::string(m), std::string(t), type});
        });
    }
    void TearDown() override {
        LogListeners::Remove(id_);
        Debug::SetSink(previous_);
    }
    std::vector<std::string> sunk;
    std::vector<Heard> heard;
    int id_ = 0;
    Debug::Sink previous_;
};

TEST_F(DebugListenerTest, HearsEveryTypeBesideTheSinkWithATraceForErrors) {
    Debug::Log("plain");
    Debug::LogWarning("warned");
    Debug::LogError("failed");
    Debug::LogException(std::make_exception_ptr(std::runtime_error("thrown")), "ctx");
    // Asserts instead of expecting, since the lines below index four entries.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(sunk.size(), 4u) << "the sink still gets everything";
    const LogType types[] = {LogType::Log, LogType::Warning, LogType::Error, LogType::Exception};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(heard[i].type, types[i]) << i;
    EXPECT_TRUE(heard[0].trace.empty());
    EXPECT_TRUE(heard[1].trace.empty());
    EXPECT_FALSE(heard[2].trace.empty()) << "an error carries the stack";
    EXPECT_NE(heard[2].trace.find('\n'), std::string::npos);
    // The context and the exception's what() text are joined with a colon and a space.
    EXPECT_EQ(heard[3].message, "ctx: thrown");
    EXPECT_FALSE(heard[3].trace.empty());
}

TEST_F(DebugListenerTest, RemovedListenersHearNothingAndOthersStillDo) {
    std::vector<std::string> second;
    // This listener refers to a local vector and must be removed before the test ends.
    const int id =
        LogListeners::Add([&](std::string_view m, std::string_view, LogType) { second.emplace_back(m); });
    Debug::LogError("both");
    LogListeners::Remove(id);
    Debug::LogError("first only");
    EXPECT_EQ(second, std::vector<std::string>{"both"});
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].message, "first only");
}

TEST_F(DebugListenerTest, ALogFromAListenerGoesToTheSinkOnly) {
    const int id = LogListeners::Add([](std::string_view m, std::string_view, LogType) {
        // Reacts to one text only, so the test could not recurse even if listeners did hear the
        // inner message.
        if (m == "outer") Debug::LogError("inner");
    });
    Debug::LogError("outer");
    LogListeners::Remove(id);
    // The order shows that the sink gets a message before the listeners do; otherwise inner would
    // come first.
    EXPECT_EQ(sunk, (std::vector<std::string>{"outer", "inner"}));
    ASSERT_EQ(heard.size(), 1u) << "no listener hears a message logged inside a listener";
    EXPECT_EQ(heard[0].message, "outer");
}

TEST_F(DebugListenerTest, AThrowingListenerDoesNotStopTheOthers) {
    // Throws an int, so catching only std::exception would not be enough.
    const int id = LogListeners::Add([](std::string_view, std::string_view, LogType) { throw 1; });
    // Registers the fixture's listener anew, behind the throwing one. Ahead of it, it could hear
    // the message even if the throw ended the round. The new id goes into id_ so that TearDown
    // removes the right listener.
    LogListeners::Remove(id_);
    id_ = LogListeners::Add([this](std::string_view m, std::string_view t, LogType type) {
        heard.push_back({std::string(m), std::string(t), type});
    });
    Debug::LogError("goes on");
    LogListeners::Remove(id);
    ASSERT_EQ(heard.size(), 1u);
}

TEST_F(DebugListenerTest, ListenersHearOtherThreads) {
    std::thread worker([] { Debug::LogError("from the worker"); });
    // The list has no lock; joining makes the worker's write complete before it is read here.
    worker.join();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].message, "from the worker");
}

}  // namespace
}  // namespace engine
