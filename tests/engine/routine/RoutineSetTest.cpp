/*
 * Checks when RoutineSet starts, resumes, stops and frees coroutines. Runner owns a set and the
 * clock it is ticked with; Start runs a routine to its first wait, and each Frame moves the clock
 * on and ticks twice, the second time with endOfFrame set. Routines note the frame number they run
 * in, so the expected lists show exactly when each wait ended. Alive counts guards held in
 * coroutine frames to show that they are freed, and Errors collects what reaches the shared error
 * handler.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace {

using engine::Routine;
using engine::RoutineClock;
using engine::RoutineHandle;
using engine::RoutineSet;
namespace Wait = engine::Wait;

// Drives a set the way the frame loop does: one tick per frame, then one at the frame's end.
struct Runner {
    // Routines are handed references to this set and clock, so a Runner has to stay where it is
    // while any of them is suspended.
    RoutineSet set;
    RoutineClock clock;

    RoutineHandle Start(Routine r) { return set.Start(std::move(r), clock); }
    void Frame(double dt = 0.1) {
        clock.frame += 1;
        clock.time += dt;
        clock.unscaledTime += dt;
        clock.endOfFrame = false;
        set.Tick(clock);
        clock.endOfFrame = true;
        set.Tick(clock);
        // Cleared again so that a Start between frames does not see an end-of-frame clock.
        clock.endOfFrame = false;
    }
};

// A guard held as a coroutine local. It is built when the body begins and destroyed with the
// frame, whether the routine finishes or is destroyed while suspended, so the count equals the
// number of bodies begun and not yet released.
struct Alive {
    int& count;
    explicit Alive(int& c) : count(c) { ++count; }
    ~Alive() { --count; }
};

// Keeps every error reaching the set's handler; afterwards errors are dropped.
class Errors {
public:
    Errors() {
        // The handler is set for the whole class and captures this, so the destructor must replace
        // it before messages goes away.
        RoutineSet::SetErrorHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                messages.emplace_back(ex.what());
            }
        });
    }
    ~Errors() {
        RoutineSet::SetErrorHandler([](std::exception_ptr) {});
    }
    std::vector<std::string> messages;
};

// Notes the current frame before each wait and once more at the end, giving frames + 1 entries.
// Both references must outlive the routine, since the coroutine frame stores only the references.
Routine Steps(std::vector<int>& out, const RoutineClock& clock, int frames) {
    for (int i = 0; i < frames; ++i) {
        out.push_back(static_cast<int>(clock.frame));
        co_await Wait::NextFrame();
    }
    out.push_back(static_cast<int>(clock.frame));
}

TEST(RoutineSet, StartRunsToTheFirstWaitAndTicksResumeOncePerFrame) {
    Runner run;
    std::vector<int> seen;
    RoutineHandle h = run.Start(Steps(seen, run.clock, 2));
    EXPECT_EQ(seen, (std::vector<int>{0}));
    EXPECT_TRUE(h.IsRunning());
    run.set.Tick(run.clock);  // same frame: no wait ends
    EXPECT_EQ(seen.size(), 1u);
    // Frame ticks twice yet adds one entry, so the end-of-frame tick must not end a NextFrame wait
    // that began in the same frame.
    run.Frame();
    run.Frame();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(run.set.empty());
}

TEST(RoutineSet, ARoutineWithoutWaitsFinishesInStart) {
    Runner run;
    // Coroutine lambdas in these tests capture nothing and take what they need as parameters.
    // Parameters are stored in the coroutine frame, while captures stay in the lambda object,
    // which may be gone by the time the routine resumes.
    auto none = [](int& n) -> Routine {
        ++n;
        co_return;
    };
    int n = 0;
    RoutineHandle h = run.Start(none(n));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(run.set.empty());
    EXPECT_FALSE(run.Start(Routine{})) << "an empty routine gives an empty handle";
}

TEST(RoutineSet, TimeWaitsNeedALaterFrameAndAllowForRounding) {
    Runner run;
    std::vector<int> seen;
    auto timed = [](std::vector<int>& out, const RoutineClock& c) -> Routine {
        co_await Wait::Seconds(0.3f);
        out.push_back(static_cast<int>(c.frame));
        co_await Wait::SecondsRealtime(0.0f);
        out.push_back(static_cast<int>(c.frame));
    };
    run.Start(timed(seen, run.clock));
    run.clock.time += 10.0;  // time jumps inside the same frame
    run.set.Tick(run.clock);
    EXPECT_TRUE(seen.empty());
    // The wait was measured from time 0, so putting the clock back lets the steps below reach 0.3
    // in frame 3.
    run.clock.time = 0.0;
    for (int i = 0; i < 4; ++i) run.Frame(0.1);  // 0.1 three times falls short of 0.3f by rounding
    // 0.3f is about 0.300000012, slightly more than three steps of 0.1, so frame 3 counts only
    // with some tolerance. The zero-second wait begins in frame 3 and still needs a later frame,
    // hence 4.
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

TEST(RoutineSet, StoppingFreesTheFrameEvenFromInside) {
    Runner run;
    int alive = 0;
    auto forever = [](int& a) -> Routine {
        Alive guard(a);
        // The loop has no way out, so the guard is released only if the set destroys the suspended
        // frame.
        for (;;) co_await Wait::NextFrame();
    };
    auto stopper = [](RoutineSet& set, int& a) -> Routine {
        Alive guard(a);
        co_await Wait::NextFrame();
        // The stopper is itself in the set and is running now, so its frame cannot be destroyed
        // until it suspends again at the next wait.
        set.StopAll();
        co_await Wait::NextFrame();
        ++a;  // never runs
    };
    RoutineHandle f = run.Start(forever(alive));
    run.Start(stopper(run.set, alive));
    EXPECT_EQ(alive, 2);
    run.Frame();
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(f.IsDone());
    EXPECT_TRUE(run.set.empty());
    run.set.Stop(f);  // stale: harmless
}

TEST(RoutineSet, RoutinesStartedDuringATickWaitForTheNext) {
    Runner run;
    std::vector<int> seen;
    auto spawner = [](Runner& r, std::vector<int>& out) -> Routine {
        co_await Wait::NextFrame();
        // Runs while the set is in the middle of a tick. The new routine goes to its first wait at
        // once and notes frame 1, but the rest of that frame, the end-of-frame tick included, must
        // not resume it.
        r.Start(Steps(out, r.clock, 1));
    };
    run.Start(spawner(run, seen));
    run.Frame();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    run.Frame();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(RoutineSet, DestroyingTheSetFreesSuspendedRoutines) {
    int alive = 0;
    RoutineHandle h;
    {
        Runner run;
        auto nested = [](int& a) -> Routine {
            Alive guard(a);
            co_await Wait::Frames(100);
        };
        auto outer = [](int& a, Routine inner) -> Routine {
            Alive guard(a);
            co_await std::move(inner);
        };
        // The inner routine is moved into the outer one's frame, and Start runs through both
        // bodies to the wait on 100 frames, which is why two guards are alive. Destroying the set
        // has to release the whole chain.
        h = run.Start(outer(alive, nested(alive)));
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
    // The handle outlives its set, so it must report done without reaching into the destroyed set.
    EXPECT_TRUE(h.IsDone());
    EXPECT_FALSE(h);
}

TEST(RoutineSet, AnUnstartedRoutineIsFreedWithIt) {
    int alive = 0;
    auto make = [](int& a) -> Routine {
        Alive guard(a);
        co_return;
    };
    {
        Routine r = make(alive);
        // The move leaves a single owner; if both objects kept the frame, it would be destroyed
        // twice at the end of the scope.
        Routine moved = std::move(r);
        EXPECT_FALSE(r.valid());
        EXPECT_TRUE(moved.valid());
    }
    EXPECT_EQ(alive, 0);
}

TEST(RoutineSet, ErrorsEndTheRoutineAndReachTheHandler) {
    // Declared before the Runner and so destroyed after it, which keeps the collecting handler in
    // place while the set is torn down.
    Errors errors;
    Runner run;
    int ticks = 0;
    auto throwsLater = []() -> Routine {
        co_await Wait::NextFrame();
        throw std::runtime_error("in body");
    };
    auto badPredicate = []() -> Routine {
        co_await Wait::Until([]() -> bool { throw std::runtime_error("in predicate"); });
    };
    auto parentOfBad = [](Routine inner) -> Routine { co_await std::move(inner); };
    auto steady = [](int& t) -> Routine {
        for (;;) {
            co_await Wait::NextFrame();
            ++t;
        }
    };
    RoutineHandle a = run.Start(throwsLater());
    RoutineHandle b = run.Start(badPredicate());
    RoutineHandle c = run.Start(parentOfBad(throwsLater()));
    run.Start(steady(ticks));
    run.Frame();
    run.Frame();
    EXPECT_TRUE(a.IsDone());
    EXPECT_TRUE(b.IsDone());
    EXPECT_TRUE(c.IsDone());
    EXPECT_EQ(ticks, 2);
    // Errors arrive in the order the routines were started. The predicate's error comes second, so
    // the predicate is first called in a tick and not in Start. The nested routine's error ends
    // its parent too but is reported once.
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"in body", "in predicate", "in body"}));
}

TEST(RoutineSet, SharedWaitsAndWaitingForAnother) {
    Runner run;
    std::vector<std::string> seen;
    auto pred = std::make_shared<bool>(false);
    // Made outside any co_await, so an owning capture is fine once it is a std::function.
    const Wait::UntilWait gate = Wait::Until(std::function<bool()>([pred] { return *pred; }));
    auto waiter = [](Wait::UntilWait w, std::vector<std::string>& out, std::string id,
                     const RoutineClock& c) -> Routine {
        co_await w;
        out.push_back(id + std::to_string(c.frame));
    };
    RoutineHandle first = run.Start(waiter(gate, seen, "a", run.clock));
    // Both routines get their own copy of one wait, and each must go on by itself when the shared
    // flag turns true.
    run.Start(waiter(gate, seen, "b", run.clock));
    auto follower = [](RoutineHandle h, std::vector<std::string>& out, const RoutineClock& c) -> Routine {
        co_await Wait::For(h);
        out.push_back("after" + std::to_string(c.frame));
    };
    run.Start(follower(first, seen, run.clock));
    run.Frame();
    *pred = true;
    run.Frame();
    run.Frame();
    // The follower goes on in frame 2, the same frame in which the routine it waits for ends. The
    // third frame adds nothing, so no routine is resumed twice.
    EXPECT_EQ(seen, (std::vector<std::string>{"a2", "b2", "after2"}));
}

// Owning state reaches a predicate through the routine's locals or a std::function made first;
// either way it is released exactly once (asan would report a second release).
Routine WaitOnOwnedFlag(std::shared_ptr<bool> flag, int form) {
    if (form == 0) {
        const bool* f = flag.get();  // the parameter lives in the frame as long as the wait
        co_await Wait::Until([f] { return *f; });
    } else if (form == 1) {
        std::function<bool()> pred = [flag] { return *flag; };
        co_await Wait::Until(std::move(pred));
    } else {
        // While holds the routine as long as its predicate is true, so the test is negated to make
        // all three forms end when the flag is set.
        std::function<bool()> pred = [flag] { return !*flag; };
        co_await Wait::While(std::move(pred));
    }
}

}  // namespace

TEST(RoutineSet, OwningStateReachesAPredicateOnceThroughLocalsOrAFunction) {
    for (int form = 0; form < 3; ++form) {
        SCOPED_TRACE(form);
        Runner run;
        auto flag = std::make_shared<bool>(false);
        RoutineHandle h = run.Start(WaitOnOwnedFlag(flag, form));
        run.Frame();
        EXPECT_FALSE(h.IsDone());
        *flag = true;
        run.Frame();
        EXPECT_TRUE(h.IsDone());
        // Only the test's own pointer is left although h still exists: a finished routine's frame,
        // with its parameter and any predicate copy, is not kept by the handle.
        EXPECT_EQ(flag.use_count(), 1) << "the routine gave its copies back";
    }
}
