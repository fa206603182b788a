/*
 * Runs coroutines cooperatively, one step per tick, until they finish, fail or are stopped. A
 * co_await goes through await_transform, which records in the promise what to wait for; Advance
 * later checks that record with WaitOver and resumes the coroutine once it is met. Current time
 * reaches await_transform through the thread's CurrentRun, set around each resume. Stopping only
 * marks an entry, and Prune destroys the frames once no Start or Tick is on the stack.
 */
#include "engine/routine/Routine.h"

#include <cstdio>

namespace engine {

namespace {
// One handler shared by every RoutineSet; a replacement must be callable, since failures are
// passed to it unchecked.
std::function<void(std::exception_ptr)>& ErrorHandler() {
    static std::function<void(std::exception_ptr)> handler = [](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "routine failed: %s\n", ex.what());
        } catch (...) {
            std::fprintf(stderr, "routine failed with an unknown error\n");
        }
    };
    return handler;
}
}  // namespace

// An entry that has been freed counts as done, so a handle may outlive its routine.
bool RoutineHandle::IsDone() const {
    auto e = entry_.lock();
    return !e || e->done || e->cancelled;
}

namespace detail {

RunContext& CurrentRun() {
    thread_local RunContext ctx;
    return ctx;
}

// Outside a resume there is no current clock, and waits are then measured from a zeroed one.
static const RoutineClock& Clock() {
    static const RoutineClock zero{};
    const RoutineClock* c = CurrentRun().clock;
    return c ? *c : zero;
}

Routine RoutinePromise::get_return_object() { return Routine(RoutineCoro::from_promise(*this)); }

RoutinePromise::~RoutinePromise() {
    if (child) child.destroy();
}

// The start frame matters as well as the time: a wait of 0 seconds begun in frame 5 ends in frame
// 6 at the earliest.
RoutinePromise::Suspend RoutinePromise::await_transform(Wait::SecondsWait w) {
    wait = {};
    wait.kind = ActiveWait::Kind::Time;
    wait.until = Clock().time + w.seconds;
    wait.startFrame = Clock().frame;
    return {};
}

RoutinePromise::Suspend RoutinePromise::await_transform(Wait::RealtimeWait w) {
    wait = {};
    wait.kind = ActiveWait::Kind::Realtime;
    wait.until = Clock().unscaledTime + w.seconds;
    wait.startFrame = Clock().frame;
    return {};
}

// Two frames from frame 5 end in frame 7. A count of 0 is already met at the next ordinary tick,
// even within the same frame.
RoutinePromise::Suspend RoutinePromise::await_transform(Wait::FramesWait w) {
    wait = {};
    wait.kind = ActiveWait::Kind::Frames;
    wait.startFrame = Clock().frame;
    wait.frames = w.frames;
    return {};
}

RoutinePromise::Suspend RoutinePromise::await_transform(Wait::EndOfFrameWait) {
    wait = {};
    wait.kind = ActiveWait::Kind::EndOfFrame;
    wait.startFrame = Clock().frame;
    // Waiting from inside the end-of-frame pass means the next frame's end.
    if (Clock().endOfFrame) wait.startFrame += 1;
    return {};
}

RoutinePromise::Suspend RoutinePromise::await_transform(Wait::UntilWait w) {
    wait = {};
    wait.kind = ActiveWait::Kind::Until;
    wait.startFrame = Clock().frame;
    wait.predicate = std::move(w.predicate);
    return {};
}

RoutinePromise::Suspend RoutinePromise::await_transform(Wait::HandleWait w) {
    wait = {};
    wait.kind = ActiveWait::Kind::Handle;
    wait.startFrame = Clock().frame;
    wait.waitable = std::move(w.waitable);
    return {};
}

RoutinePromise::Suspend RoutinePromise::await_transform(Wait::RoutineWait w) {
    wait = {};
    wait.kind = ActiveWait::Kind::Routine;
    wait.startFrame = Clock().frame;
    wait.routine = std::move(w.handle);
    return {};
}

// Takes ownership of the nested coroutine without resuming it; Advance does that once the parent
// has suspended.
RoutinePromise::Suspend RoutinePromise::await_transform(Routine&& nested) {
    wait = {};
    wait.kind = ActiveWait::Kind::Child;
    if (child) child.destroy();
    child = nested.Release();
    return {};
}

RoutineEntry::~RoutineEntry() {
    if (coro) coro.destroy();
}

}  // namespace detail

void RoutineSet::SetErrorHandler(std::function<void(std::exception_ptr)> handler) {
    ErrorHandler() = std::move(handler);
}

// Frames are destroyed after this, with entries_; the marks let handles queried meanwhile report
// done.
RoutineSet::~RoutineSet() {
    for (auto& e : entries_) e->cancelled = true;
}

// End-of-frame waits end only in the end-of-frame pass, and timed, frame, condition, handle and
// routine waits only outside it. laterFrame is tested first, so a predicate is not called in the
// frame its wait began. An empty predicate or waitable counts as met.
bool RoutineSet::WaitOver(detail::RoutinePromise& p, const RoutineClock& c) {
    using K = detail::ActiveWait::Kind;
    const detail::ActiveWait& w = p.wait;
    if (w.kind == K::None) return true;
    if (w.kind == K::EndOfFrame) return c.endOfFrame && c.frame >= w.startFrame;
    if (c.endOfFrame) return false;
    bool laterFrame = c.frame > w.startFrame;
    switch (w.kind) {
        case K::None: return true;
        case K::Time: return laterFrame && c.time + kTimeTolerance >= w.until;
        case K::Realtime: return laterFrame && c.unscaledTime + kTimeTolerance >= w.until;
        case K::Frames: return c.frame >= w.startFrame + w.frames;
        case K::Until: return laterFrame && (!w.predicate || w.predicate());
        case K::Handle: return laterFrame && (!w.waitable || w.waitable->IsDone());
        case K::Routine: return laterFrame && w.routine.IsDone();
        case K::Child: return false;  // handled by Advance
        case K::EndOfFrame: break;
    }
    return false;
}

// Returns true when the coroutine has finished or failed, false while it waits. Children go first,
// recursively. A child's error is copied to the parent, which then ends without being resumed, and
// so on up to the outermost routine.
bool RoutineSet::Advance(detail::RoutineCoro coro, const RoutineClock& clock) {
    auto& p = coro.promise();
    for (;;) {
        if (coro.done()) return true;
        if (p.wait.kind == detail::ActiveWait::Kind::Child) {
            if (!p.child || Advance(p.child, clock)) {
                if (p.child && p.child.promise().error) p.error = p.child.promise().error;
                if (p.child) p.child.destroy();
                p.child = nullptr;
                if (p.error) return true;
                p.wait = {};
            } else {
                return false;
            }
        } else {
            // A predicate or a waitable that throws ends the routine like an error inside it.
            bool over = false;
            try {
                over = WaitOver(p, clock);
            } catch (...) {
                p.error = std::current_exception();
                return true;
            }
            if (!over) return false;
        }
        p.wait = {};
        // A resumed routine may call Start or Tick, which sets its own clock; putting the old one
        // back keeps the outer routine's later waits right.
        const RoutineClock* saved = detail::CurrentRun().clock;
        detail::CurrentRun().clock = &clock;
        coro.resume();
        detail::CurrentRun().clock = saved;
        if (coro.done()) return true;
        // A nested routine starts at once, in the same tick.
        if (p.wait.kind != detail::ActiveWait::Kind::Child) return false;
    }
}

// Runs the routine up to its first wait before returning. The raised ticking_ holds back Prune, so
// the routine may start or stop others meanwhile.
RoutineHandle RoutineSet::Start(Routine routine, const RoutineClock& clock) {
    if (!routine.valid()) return {};
    auto entry = std::make_shared<detail::RoutineEntry>();
    entry->coro = routine.Release();
    entry->running = true;
    ++ticking_;
    entries_.push_back(entry);
    bool finished = Advance(entry->coro, clock);
    --ticking_;
    entry->running = false;
    if (finished) {
        entry->done = true;
        if (entry->coro.promise().error) ErrorHandler()(entry->coro.promise().error);
    }
    RoutineHandle handle(entry);
    if (ticking_ == 0) Prune();
    return handle;
}

// The handle reads as done at once, but a routine that stops itself still runs on to its next
// wait, as its frame cannot be destroyed while executing.
void RoutineSet::Stop(const RoutineHandle& handle) {
    auto e = handle.entry_.lock();
    if (!e) return;
    e->cancelled = true;
    if (ticking_ == 0) Prune();
}

void RoutineSet::StopAll() {
    for (auto& e : entries_) e->cancelled = true;
    if (ticking_ == 0) Prune();
}

void RoutineSet::Tick(const RoutineClock& clock) {
    ++ticking_;
    // Routines started during this tick wait for the next one.
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        // Holds its own reference because a routine that starts another can make entries_
        // reallocate. The running test keeps a nested Tick from resuming a coroutine already on
        // the stack.
        std::shared_ptr<detail::RoutineEntry> e = entries_[i];
        if (e->done || e->cancelled || e->running) continue;
        e->running = true;
        bool finished = Advance(e->coro, clock);
        e->running = false;
        // An error from a routine cancelled during this step is not reported.
        if (finished && !e->cancelled) {
            e->done = true;
            if (e->coro.promise().error) ErrorHandler()(e->coro.promise().error);
        }
    }
    --ticking_;
    if (ticking_ == 0) Prune();
}

void RoutineSet::Prune() {
    std::vector<std::shared_ptr<detail::RoutineEntry>> keep;
    keep.reserve(entries_.size());
    for (auto& e : entries_) {
        if ((e->done || e->cancelled) && !e->running) {
            e->done = true;
            if (e->coro) {
                auto c = e->coro;
                // Cleared before destroying, so that ~RoutineEntry does not destroy the frame
                // again.
                e->coro = nullptr;
                c.destroy();
            }
        } else {
            keep.push_back(std::move(e));
        }
    }
    entries_.swap(keep);
}

}  // namespace engine
