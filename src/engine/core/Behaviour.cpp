/*
 * Runs a behaviour's enabling, routines and delayed calls, leaving it to the World to decide when
 * they tick. Starting a routine or adding a delayed call puts the behaviour on the World's
 * schedule, and TickRoutines and RunDueInvokes then do the due work. User code run from here may
 * destroy the behaviour or change its lists, so the code holds extra references, copies what it
 * calls and delays erasing.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
RoutineClock CurrentClock(bool endOfFrame = false) {
    return {Time::timeAsDouble(), Time::unscaledTimeAsDouble(), Time::frameCount(), endOfFrame};
}
}  // namespace

Behaviour::~Behaviour() {
    // Stopped explicitly, because a StartCoroutine or TickRoutines call in progress may hold the
    // set alive beyond this object.
    if (routines_) routines_->StopAll();
    World::Get().UnregisterBehaviour(this);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject* go = gameObject();
    // The flag is stored even when this returns; on an inactive or not yet awoken behaviour no
    // enable or disable step runs now.
    if (!go || !go->activeInHierarchy() || !awoken_ || destroyed_) return;
    if (value)
        World::Get().EnableBehaviour(this);
    else
        World::Get().DisableBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const { return onEnableCalled_; }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    // Awake of an enabled behaviour on an active object may start routines before its OnEnable.
    GameObject* go = gameObject();
    bool enabling = enabled_ && go && go->activeInHierarchy() && !go->IsDestroyPending();
    if (!(onEnableCalled_ || enabling) || destroyed_) {
        Debug::LogError("Routine not started: the behaviour on \"" + name() + "\" is inactive or disabled");
        return {};
    }
    if (!routines_) routines_ = std::make_shared<RoutineSet>();
    std::shared_ptr<RoutineSet> keep = routines_;  // the routine may destroy this behaviour
    // Scheduled before the start, since the routine runs at once and `this` may be gone when Start
    // returns.
    World::Get().Schedule(this);
    return keep->Start(std::move(routine), CurrentClock());
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    if (routines_) routines_->Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    if (routines_) routines_->StopAll();
}

void Behaviour::TickRoutines(const RoutineClock& clock) {
    if (!routines_ || routines_->empty()) return;
    std::shared_ptr<RoutineSet> keep = routines_;
    keep->Tick(clock);
}

void Behaviour::AddInvoke(std::string name, std::function<void()> fn, float delay, float rate) {
    if (destroyed_) return;
    // A negative delay counts as zero: at time 10, a delay of -2 falls due at 10.
    invokes_.push_back({std::move(name), std::move(fn), Time::timeAsDouble() + std::max(0.0f, delay), rate});
    World::Get().Schedule(this);
}

// While calls are running, entries are only marked, because RunDueInvokes is indexing the list; it
// erases them when its loop ends.
void Behaviour::CancelInvoke() {
    for (auto& e : invokes_) e.cancelled = true;
    if (invokeDepth_ == 0) invokes_.clear();
}

void Behaviour::CancelInvoke(const std::string& n) {
    for (auto& e : invokes_)
        if (e.name == n) e.cancelled = true;
    if (invokeDepth_ == 0)
        invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& e) { return e.cancelled; }),
                       invokes_.end());
}

bool Behaviour::IsInvoking() const {
    return std::any_of(invokes_.begin(), invokes_.end(), [](auto& e) { return !e.cancelled; });
}

bool Behaviour::IsInvoking(const std::string& n) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](auto& e) { return !e.cancelled && e.name == n; });
}

void Behaviour::RunDueInvokes(double now) {
    if (invokes_.empty()) return;
    Ref<Behaviour> self(this);
    ++invokeDepth_;
    // Calls added while running wait for the next frame.
    size_t n = invokes_.size();
    // Each entry runs at most once per pass. With due 5.0, rate 0.5 and now 6.2, it is called once
    // and due becomes 5.5, so the missed calls follow one per pass.
    for (size_t i = 0; i < n && i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || invokes_[i].due > now + kTimeTolerance) continue;
        // Copied because the call may add entries and reallocate invokes_.
        std::function<void()> fn = invokes_[i].fn;
        std::string callName = invokes_[i].name;
        if (invokes_[i].rate < 0.0f)
            invokes_[i].cancelled = true;
        else
            invokes_[i].due += std::max(invokes_[i].rate, 1e-4f);
        try {
            fn();
        } catch (...) {
            Debug::LogException(std::current_exception(), "Invoke " + callName);
        }
        if (!self) return;  // destroyed by its own call
    }
    --invokeDepth_;
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& e) { return e.cancelled; }),
                   invokes_.end());
}

bool Behaviour::HasScheduledWork() const { return !invokes_.empty() || (routines_ && !routines_->empty()); }

}  // namespace engine
