/*
 * Drives the frame loop: Run repeats RunFrame until a quit is requested or the frame limit is
 * reached, and RunFrame interleaves hook phases with the World's own passes. The state they share
 * is Time::s_, which AdvanceTime updates before any phase runs, so hooks and behaviours of one
 * frame read the same time. Removing a hook or listener only clears its functions; the entry is
 * erased at the end of RunFrame, so callbacks may remove themselves. Exceptions thrown by hooks
 * and listeners are logged and the loop goes on.
 */
#include "engine/core/Application.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/FrameDrawing.h"
#include "engine/core/World.h"

namespace engine {

Application& Application::Instance() {
    static Application app;
    return app;
}

Application::Application() : clock_(std::make_shared<SystemClock>()) {
    // Both marks take the same reading, so the first frame's delta counts from construction and
    // not from the clock's zero.
    Time::s_.startClock = Time::s_.lastClock = clock_->Now();
    RoutineSet::SetErrorHandler([](std::exception_ptr e) { Debug::LogException(e, "routine"); });
}

bool Application::isDebugBuild() const {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

// Keeps hooks_ sorted by phase, then order. upper_bound puts a new hook after its equals: among
// orders 0, 0, 5 of one phase, another 0 lands third, before the 5. Ids come from the counter that
// listeners use too, so a hook and a listener never share one.
Application::HookId Application::AddFrameHook(FramePhase phase, std::function<void()> fn, int order) {
    HookId id = nextId_++;
    Hook h{id, phase, order, std::move(fn)};
    auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const Hook& a, const Hook& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    hooks_.insert(pos, std::move(h));
    return id;
}

void Application::RemoveFrameHook(HookId id) {
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;  // erased later: this may run inside a hook
}

void Application::RunHooks(FramePhase phase) {
    // The phase's hooks as they are now: a hook added while they run would otherwise shift the
    // list under the loop and make a hook run twice. Added hooks start next frame.
    std::vector<HookId> ids;
    for (const Hook& h : hooks_)
        if (h.phase == phase && h.fn) ids.push_back(h.id);
    for (HookId id : ids) {
        // Looked up afresh by id, because an earlier hook may have added others and moved the
        // elements of hooks_.
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
        if (it == hooks_.end() || !it->fn) continue;  // removed by an earlier hook
        // Called through a copy: a hook that removes itself clears the stored function while it is
        // still running.
        std::function<void()> fn = it->fn;
        try {
            fn();
        } catch (...) {
            Debug::LogException(std::current_exception(), "frame hook");
        }
    }
}

// A clock that steps back yields a zero delta. The cap applies to scaled time only: with
// maximumDeltaTime 0.1 and timeScale 2, a gap of 0.5 s adds 0.2 to time but 0.5 to unscaledTime.
void Application::AdvanceTime() {
    Time::State& s = Time::s_;
    double now = clock_->Now();
    double real = std::max(0.0, now - s.lastClock);
    s.lastClock = now;
    s.unscaledDeltaTime = real;
    double stepped = std::min(real, static_cast<double>(s.maximumDeltaTime));
    s.deltaTime = stepped * s.timeScale;
    s.time += s.deltaTime;
    s.unscaledTime += real;
    ++s.frameCount;
}

namespace {
bool g_frameDrawing = true;
// Only held here for others to query; RunFrame and RenderAgain test g_frameDrawing alone.
bool g_frameRasterizing = true;
}  // namespace

void SetFrameDrawing(bool on) { g_frameDrawing = on; }
bool FrameDrawing() { return g_frameDrawing; }
void SetFrameRasterizing(bool on) { g_frameRasterizing = on; }
bool FrameRasterizing() { return g_frameRasterizing; }

void Application::RenderAgain() {
    if (!g_frameDrawing) return;
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Render);
}

void Application::RunFrame() {
    World& w = World::Get();
    AdvanceTime();
    RoutineClock clock{Time::timeAsDouble(), Time::unscaledTimeAsDouble(), Time::frameCount(), false};

    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::EventSystem);
    RunHooks(FramePhase::Update);
    w.RunStart();
    w.RunUpdate();
    w.RunScheduled(clock);
    RunHooks(FramePhase::Routines);
    RunHooks(FramePhase::Animation);
    w.RunLateUpdate();
    RunHooks(FramePhase::LateUpdate);
    clock.endOfFrame = true;
    w.RunEndOfFrame(clock);
    RunHooks(FramePhase::EndOfFrame);
    // Comes before Layout and Render, so drawing sees the world after this frame's destroys and
    // scene load.
    w.ProcessDestroys(Time::timeAsDouble());
    w.ProcessSceneLoad();
    if (g_frameDrawing) {
        RunHooks(FramePhase::Layout);
        RunHooks(FramePhase::Render);
    }

    // Entries emptied during the frame go only now, after the last phase has finished looping over
    // them.
    std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
    std::erase_if(listeners_, [](const Listener& l) { return !l.pause && !l.quit; });
}

int Application::Run(int maxFrames) {
    int frames = 0;
    // Paced on the application's clock, so a manual clock paces the loop as the real one does.
    double next = clock_->Now();
    while (!quitRequested_) {
        RunFrame();
        ++frames;
        if (maxFrames > 0 && frames >= maxFrames) break;
        if (targetFrameRate_ > 0) {
            // Deadlines add up from the previous deadline, so small sleep errors do not
            // accumulate. At 60 fps a deadline of 10.000 becomes 10.017; if the clock already
            // reads 10.030, pacing restarts from 10.030.
            next += 1.0 / targetFrameRate_;
            double now = clock_->Now();
            if (next > now)
                clock_->SleepUntil(next);
            else
                next = now;  // running late: do not try to catch up
        }
    }
    // Reached through the frame limit as well as through Quit.
    NotifyQuit();
    return exitCode_;
}

void Application::Quit(int exitCode) {
    exitCode_ = exitCode;
    quitRequested_ = true;
}

// The flag is set before anyone is told, so a nested or second call returns at once.
void Application::NotifyQuit() {
    if (quitNotified_) return;
    quitNotified_ = true;
    World::Get().BroadcastQuit();
    // Iterates over a copy, since a listener that adds another could reallocate listeners_ under
    // the loop.
    auto listeners = listeners_;
    for (auto& l : listeners) {
        if (!l.quit) continue;
        try {
            l.quit();
        } catch (...) {
            Debug::LogException(std::current_exception(), "quit listener");
        }
    }
}

// Repeating the current state notifies nobody. The new state is stored first, so callbacks that
// ask isPaused() already see it.
void Application::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    World::Get().BroadcastPause(paused);
    auto listeners = listeners_;
    for (auto& l : listeners) {
        if (!l.pause) continue;
        try {
            l.pause(paused);
        } catch (...) {
            Debug::LogException(std::current_exception(), "pause listener");
        }
    }
}

void Application::SetFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    World::Get().BroadcastFocus(focused);
}

Application::HookId Application::AddPauseListener(std::function<void(bool)> fn) {
    HookId id = nextId_++;
    listeners_.push_back({id, std::move(fn), nullptr});
    return id;
}

Application::HookId Application::AddQuitListener(std::function<void()> fn) {
    HookId id = nextId_++;
    listeners_.push_back({id, nullptr, std::move(fn)});
    return id;
}

void Application::RemoveListener(HookId id) {
    for (auto& l : listeners_)
        if (l.id == id) l.pause = nullptr, l.quit = nullptr;
}

// Null brings back the system clock. Resetting lastClock keeps the jump between clocks out of the
// next delta, and startClock is moved back by the time already elapsed: with unscaledTime 12 and a
// new clock at 100, it becomes 88.
void Application::SetClock(std::shared_ptr<IClock> clock) {
    clock_ = clock ? std::move(clock) : std::make_shared<SystemClock>();
    Time::s_.lastClock = clock_->Now();
    Time::s_.startClock = clock_->Now() - Time::s_.unscaledTime;
}

// maximumDeltaTime is carried over the reset, as a setting and not elapsed time. Listeners, focus,
// the frame rate and the installed clock are left as they are.
void Application::ResetForTests() {
    World::Get().Reset();
    Time::State& s = Time::s_;
    float maxDelta = s.maximumDeltaTime;
    s = Time::State{};
    s.maximumDeltaTime = maxDelta;
    s.startClock = s.lastClock = clock_->Now();
    quitRequested_ = false;
    quitNotified_ = false;
    paused_ = false;
    lockstep_ = false;
    exitCode_ = 0;
}

}  // namespace engine
