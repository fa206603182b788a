#pragma once
// C++20 coroutine routines: multi-frame presentation scripts that wait on time, frames, predicates,
// other routines, or anything that implements IWaitable (tweens, asset and download handles).
//
//   engine::Routine FadeIn(...) {
//       co_await engine::Wait::Seconds(0.5f);
//       co_await engine::Wait::NextFrame();
//       co_await Inner();                     // runs a nested routine to its end
//   }
//
// A routine runs at once up to its first wait when it is started. A wait never ends in the frame
// it began (except EndOfFrame, which ends at this frame's end, and a nested routine, whose parent
// resumes as soon as it finishes). Wait descriptors carry only their parameters, so one wait object
// may be shared by many routines.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// Something a routine can wait for. Implemented by tweens, asset handles and download handles.
class IWaitable {
public:
    virtual ~IWaitable() = default;
    virtual bool IsDone() const = 0;
};

// Times due within this much of the clock count as reached: delays are floats and frame steps add
// up in double, so an exact 0.1 s step would otherwise miss a 0.3 s wait by a rounding error.
inline constexpr double kTimeTolerance = 1e-5;

// What the runner tells waits about the moment they are checked.
struct RoutineClock {
    double time = 0.0;          // scaled game time
    double unscaledTime = 0.0;  // real time since start-up
    int64_t frame = 0;
    bool endOfFrame = false;
};

class Routine;
class RoutineSet;

namespace detail {
struct RoutineEntry;
}

// Identifies a started routine; empty, finished and stopped routines all read as done.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsDone() const;
    bool IsRunning() const { return !IsDone(); }
    explicit operator bool() const { return !entry_.expired(); }
    bool operator==(const RoutineHandle& o) const {
        return !entry_.owner_before(o.entry_) && !o.entry_.owner_before(entry_);
    }

private:
    friend class RoutineSet;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineEntry> e) : entry_(std::move(e)) {}
    std::weak_ptr<detail::RoutineEntry> entry_;
};

namespace Wait {
struct SecondsWait {
    float seconds;
};
struct RealtimeWait {
    float seconds;
};
struct FramesWait {
    int frames;
};
struct EndOfFrameWait {};
struct UntilWait {
    std::function<bool()> predicate;
};
struct HandleWait {
    std::shared_ptr<IWaitable> waitable;
};
struct RoutineWait {
    RoutineHandle handle;
};

// Scaled game time; stops while the time scale is 0.
inline SecondsWait Seconds(float s) {
    return {s};
}
// Real time, unaffected by the time scale.
inline RealtimeWait SecondsRealtime(float s) {
    return {s};
}
inline FramesWait Frames(int n) {
    return {n < 1 ? 1 : n};
}
inline FramesWait NextFrame() {
    return {1};
}
inline EndOfFrameWait EndOfFrame() {
    return {};
}
// A predicate is usually awaited inline (`co_await Wait::Until([...] { ... })`), and GCC 12 destroys
// a lambda temporary in a co_await expression twice: an owning capture (a shared_ptr, a string, a
// function) is then freed twice. So a lambda here captures only what is trivially destroyed
// (pointers, references, numbers): point at the routine's own locals, which live as long as the
// wait. A std::function made beforehand is taken as it is.
template <class F>
UntilWait Until(F&& pred) {
    using Fn = std::decay_t<F>;
    static_assert(std::is_trivially_destructible_v<Fn> || std::is_same_v<Fn, std::function<bool()>>,
                  "Wait::Until: capture only pointers, references or numbers (see Routine.h)");
    return {std::function<bool()>(std::forward<F>(pred))};
}
template <class F>
UntilWait While(F&& pred) {
    using Fn = std::decay_t<F>;
    static_assert(std::is_trivially_destructible_v<Fn> || std::is_same_v<Fn, std::function<bool()>>,
                  "Wait::While: capture only pointers, references or numbers (see Routine.h)");
    return {[p = std::function<bool()>(std::forward<F>(pred))] { return !p(); }};
}
inline HandleWait For(std::shared_ptr<IWaitable> w) {
    return {std::move(w)};
}
inline RoutineWait For(RoutineHandle h) {
    return {std::move(h)};
}
}  // namespace Wait

namespace detail {

struct ActiveWait {
    enum class Kind { None, Time, Realtime, Frames, EndOfFrame, Until, Handle, Routine, Child };
    Kind kind = Kind::None;
    double until = 0.0;
    int64_t startFrame = 0;
    int64_t frames = 0;
    std::function<bool()> predicate;
    std::shared_ptr<IWaitable> waitable;
    RoutineHandle routine;
};

struct RoutinePromise;
using RoutineCoro = std::coroutine_handle<RoutinePromise>;

// The routine being resumed on this thread, and the clock of that moment.
struct RunContext {
    const RoutineClock* clock = nullptr;
};
RunContext& CurrentRun();

struct RoutinePromise {
    ActiveWait wait;
    RoutineCoro child;  // nested routine currently awaited (owned)
    std::exception_ptr error;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Suspend {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    Suspend await_transform(Wait::SecondsWait w);
    Suspend await_transform(Wait::RealtimeWait w);
    Suspend await_transform(Wait::FramesWait w);
    Suspend await_transform(Wait::EndOfFrameWait w);
    Suspend await_transform(Wait::UntilWait w);
    Suspend await_transform(Wait::HandleWait w);
    Suspend await_transform(Wait::RoutineWait w);
    Suspend await_transform(Routine&& nested);
    ~RoutinePromise();
};

}  // namespace detail

// The return type of a routine function. Move-only; owns its coroutine until started.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& o) noexcept : coro_(o.coro_) { o.coro_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            coro_ = o.coro_;
            o.coro_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(coro_); }
    detail::RoutineCoro Release() {
        auto c = coro_;
        coro_ = nullptr;
        return c;
    }

private:
    friend struct detail::RoutinePromise;
    explicit Routine(detail::RoutineCoro c) : coro_(c) {}
    void Reset() {
        if (coro_) coro_.destroy();
        coro_ = nullptr;
    }
    detail::RoutineCoro coro_;
};

namespace detail {
struct RoutineEntry {
    RoutineCoro coro;
    bool running = false;    // being resumed right now
    bool cancelled = false;  // stop requested while running
    bool done = false;
    ~RoutineEntry();
};
}  // namespace detail

// The routines of one owner (a behaviour). Ticked by the frame loop; stopping is safe from inside
// a routine of the same set (the frame is freed once the routine suspends).
class RoutineSet {
public:
    RoutineSet() = default;
    RoutineSet(const RoutineSet&) = delete;
    RoutineSet& operator=(const RoutineSet&) = delete;
    ~RoutineSet();

    // Runs the routine up to its first wait and keeps it if it has not finished.
    RoutineHandle Start(Routine routine, const RoutineClock& clock);
    void Stop(const RoutineHandle& handle);
    void StopAll();
    // Resumes every routine whose wait has ended. Call once per frame in the routine phase and once
    // with clock.endOfFrame set at the frame's end.
    void Tick(const RoutineClock& clock);
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    // Receives errors escaping a routine; the routine ends. Defaults to printing to stderr.
    static void SetErrorHandler(std::function<void(std::exception_ptr)> handler);

private:
    // Returns true when the routine has finished.
    static bool Advance(detail::RoutineCoro coro, const RoutineClock& clock);
    static bool WaitOver(detail::RoutinePromise& p, const RoutineClock& clock);
    void Prune();

    std::vector<std::shared_ptr<detail::RoutineEntry>> entries_;
    int ticking_ = 0;
};

}  // namespace engine
