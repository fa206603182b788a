/*
 * Checks three smaller services: a queue of named events that Update empties, a dispatcher that
 * finds listeners by an integer code, and a clock that can be given another source. Handlers
 * append short marks to a string, so one comparison covers both who ran and in what order. The
 * state of these services is shared across tests, so each test or its fixture clears it again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "FrameworkFixture.h"
#include "framework/DateTime.h"
#include "framework/EventMgr.h"
#include "framework/GlobalEventDispatcher.h"
#include "framework/NetClock.h"

namespace {

using tessavel::EventMgr;
using tessavel::EventObject;

struct Recorder {
    std::string trace;
    void On(const EventObject& d) {
        // The pointer form of any_cast gives null where the payload is missing or not an int, so
        // such a payload is traced as "-" and does not throw.
        const int* v = std::any_cast<int>(&d);
        trace += v ? std::to_string(*v) : std::string("-");
    }
    void Code(const int& v) { trace += "c" + std::to_string(v); }
    void Other(const int& v) { trace += "o" + std::to_string(v); }
};

class EventMgrTest : public frameworktest::FrameworkTest {
protected:
    void TearDown() override {
        // The handlers point at recorders local to the test body, which are gone by now, so they
        // must not stay registered for the next test.
        EventMgr::Destroy();
        FrameworkTest::TearDown();
    }
};

TEST_F(EventMgrTest, KeepSingleLetsTheNewestPostWinAndMoveBack) {
    Recorder r;
    EventMgr::RegisterEvent("A", EventMgr::Handler(&r, &Recorder::On));
    EventMgr::RegisterEvent("B", EventMgr::Handler::From([&r](const EventObject&) { r.trace += "b"; }));
    EventMgr::PostEvent("A", 1, true);
    EventMgr::PostEvent("B");
    // Replaces the waiting post of 1 and goes behind "B", hence "b2". Keeping the old place would
    // give "2b", and keeping the old payload would give "1b".
    EventMgr::PostEvent("A", 2, true);
    EventMgr::Update();
    EXPECT_EQ(r.trace, "b2");
}

TEST_F(EventMgrTest, LastUnregisterKeepsTheNameAndUpdateDeliversEverything) {
    Recorder r;
    EventMgr::Handler h(&r, &Recorder::On);
    EventMgr::RegisterEvent("A", h);
    EventMgr::UnRegisterEvent("A", h);
    EXPECT_TRUE(EventMgr::HasEvent("A"));
    EventMgr::RegisterEvent("A", h);
    EventMgr::PostEvent("A");
    // Queued beside the first post because keepSingle is not asked for. The expected "-5" is two
    // marks, "-" for no payload and then 5, not a negative number.
    EventMgr::PostEvent("A", 5);
    EventMgr::Update();
    EXPECT_EQ(r.trace, "-5");
    EXPECT_EQ(EventMgr::PendingCount(), 0u);
}

using GlobalDispatcherTest = frameworktest::FrameworkTest;

TEST_F(GlobalDispatcherTest, ListenersByCodeWithDeferredRemoval) {
    using D = tessavel::GlobalEventDispatcher<int>;
    D::ClearEvent();
    Recorder r;
    D::Action code(&r, &Recorder::Code), other(&r, &Recorder::Other);
    EXPECT_FALSE(D::DispatchEvent(7, 1));
    D::AddListener(7, code);
    D::AddListener(7, code);  // registered once only
    // Stands between the two recording listeners, so "c1o1" shows that the dispatch goes on past
    // the exception.
    D::AddListener(7, D::Action::From([](const int&) { throw std::runtime_error("boom"); }));
    D::AddListener(7, other);
    EXPECT_TRUE(D::DispatchEvent(7, 1));
    EXPECT_EQ(r.trace, "c1o1");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);

    // A handler that removes another: the removal shows from the next call on.
    D::GetActionList(8).Add(D::Action::From([&](const int&) { D::RemoveListener(8, other); }));
    // Added after the remover, so it is still ahead in the list when its own removal is asked for:
    // it gets 2 but not 3.
    D::AddListener(8, other);
    r.trace.clear();
    D::DispatchEvent(8, 2);
    D::DispatchEvent(8, 3);
    EXPECT_EQ(r.trace, "o2");

    // The remover refers to `other` and the listeners to `r`, both local to this test, so they are
    // cleared before those go away.
    D::ClearEvent();
    EXPECT_FALSE(D::DispatchEvent(7, 1));
}

TEST(NetClockTest, DeviceClockUntilASourceRegisters) {
    auto& c = tessavel::NetClock::Instance();
    c.SetSource(nullptr);
    // The second argument moves the clock ahead by 60 minutes: 10:00 is read as 11:00.
    tessavel::DeviceClock::Instance().SetFixedForTests(tessavel::DateTime(2026, 5, 1, 10, 0).Milliseconds(), 60);
    EXPECT_EQ(c.Now(), tessavel::DateTime(2026, 5, 1, 11, 0));
    c.SetSource([] { return tessavel::DateTime(2030, 1, 1); });
    EXPECT_EQ(c.Now(), tessavel::DateTime(2030, 1, 1));
    // Puts both shared clocks back so that later tests do not see the fixed time.
    c.SetSource(nullptr);
    tessavel::DeviceClock::Instance().ResetForTests();
}

}  // namespace
