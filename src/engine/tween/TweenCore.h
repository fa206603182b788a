#pragma once
// Internals of the tween engine: the state every tween and sequence shares, its timeline, and the
// manager that owns them. Game code uses the handles in Tween.h instead.
#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

class SequenceCore;

class TweenBase {
public:
    explicit TweenBase(bool isSequence) : isSequence(isSequence) {}
    virtual ~TweenBase() = default;
    TweenBase(const TweenBase&) = delete;
    TweenBase& operator=(const TweenBase&) = delete;

    // Reads the start values from the target; false when the target is gone.
    virtual bool Startup() { return true; }
    // Shows the state `pos` seconds into loop `loop`. `fireInner` lets a sequence run the callbacks
    // of what it crosses.
    virtual void Apply(int loop, float pos, bool fireInner) = 0;
    // Puts the values back where they were before the tween started (nothing if it never started).
    virtual void Rewind();
    // Rewinds and forgets the time run (it stays started: OnStart runs once).
    void ResetToStart();
    // Turns a fresh value tween into one from its end value to the current value; false if the
    // tween cannot do that.
    virtual bool MakeFrom(bool /*relative*/) { return false; }
    // The same from a given value (a number may stand for a uniform vector or a colour's alpha).
    virtual bool MakeFromValue(const std::any& /*value*/, bool /*relative*/) { return false; }
    // False once the object the values belong to is gone.
    virtual bool TargetAlive() const { return !hasTarget || target.get() != nullptr; }

    float FullDuration() const {
        if (loops < 0) return std::numeric_limits<float>::infinity();
        return duration * static_cast<float>(loops);
    }
    // Length on a parent's timeline (an endless loop counts once there).
    float Span() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
    // Moves to `time` seconds from the tween's start, delay included, running callbacks when `fire`.
    void GotoTime(double time, bool fire, bool fireInner);
    void Invoke(const std::function<void()>& fn);
    // The eased fraction at `pos` in loop `loop`, yoyo direction applied.
    float Fraction(int loop, float pos) const;
    // Fraction, plus the loops already run when each loop carries on from where the last one ended.
    float LoopFraction(int loop, float pos) const {
        float f = Fraction(loop, pos);
        if (loopType == LoopType::Incremental) f += static_cast<float>(loop);
        return f;
    }

    // Identity (set by the manager).
    uint32_t slot = 0;
    uint32_t generation = 0;
    uint64_t serial = 0;  // order of making: the order in which tweens of one target are acted on
    const bool isSequence;
    SequenceCore* parent = nullptr;

    // Settings.
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = EaseCurve::kDefaultOvershoot;
    float period = 0.0f;
    // Set: the ease through these keys instead of `ease`.
    std::shared_ptr<const EaseKeys> easeKeys;
    bool autoKill = true;
    bool ignoreTimeScale = false;
    bool isRelative = false;
    bool isSpeedBased = false;
    bool snapping = false;
    bool hasTarget = false;
    bool hasLink = false;
    bool hasIntId = false;
    Ref<Object> target;
    Ref<Object> link;
    std::string stringId;
    int intId = 0;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    double time = 0.0;  // delay included; double so that endless loops keep their precision for days
    int completedLoops = 0;
    float position = 0.0f;  // within the current loop
    bool playing = true;
    bool started = false;
    bool valuesReady = false;  // start values read (at start, or at once for From)
    bool complete = false;
    bool killed = false;
    bool targetLost = false;
};

struct SequenceItem {
    float start = 0.0f;
    TweenBase* tween = nullptr;  // owned by the manager, driven by the sequence
    std::function<void()> callback;
};

class SequenceCore final : public TweenBase {
public:
    SequenceCore() : TweenBase(true) { ease = Ease::Linear; }
    void Apply(int loop, float pos, bool fireInner) override;
    void Rewind() override;

    // Inserts keeping items sorted by start, after those with the same start.
    void AddItem(SequenceItem item);
    void Shift(float by);

    std::vector<SequenceItem> items;
    float lastInsertTime = 0.0f;

private:
    // Moves the timeline from `from` to `to` (from < 0: before everything).
    void Drive(float from, float to, bool fireInner);
    float TimelineAt(int loop, float pos) const;

    float cursor_ = -1.0f;
    int cursorLoop_ = 0;
};

// Owns every tween. One per process; ticks in the frame's animation phase.
class TweenManager {
public:
    static TweenManager& Instance();

    template <class T, class... Args>
    T* Create(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Register(std::move(owned));
        return raw;
    }
    TweenBase* Resolve(uint32_t slot, uint32_t generation) const {
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        if (s.generation != generation || !s.tween || s.tween->killed) return nullptr;
        return s.tween.get();
    }

    void Tick(float deltaTime, float unscaledDeltaTime);
    void Kill(TweenBase* t, bool complete);
    void Complete(TweenBase* t, bool withCallbacks);
    // Makes `child` part of a sequence: the manager stops updating it on its own.
    void Adopt(TweenBase* child);

    // Sets (or clears, with null) the object a tween belongs to, keeping the index by target.
    void SetTarget(TweenBase* t, Object* target);
    void SetLink(TweenBase* t, Object* link);
    // The live top-level tweens of `target`, in the order they were made (a snapshot: acting on
    // one may make or end others).
    std::vector<TweenBase*> TopLevelOf(const Object* target) const;

    template <class Fn>
    void ForEachTopLevel(Fn&& fn) {
        for (size_t i = 0; i < active_.size(); ++i)
            if (!active_[i]->killed && !active_[i]->parent) fn(active_[i]);
    }

    void SetCapacity(int tweeners, int sequences);
    int tweenerCapacity() const { return tweenerCapacity_; }
    int sequenceCapacity() const { return sequenceCapacity_; }
    int liveTweeners() const { return liveTweeners_; }
    int liveSequences() const { return liveSequences_; }
    std::mt19937& random() { return random_; }

    // Test support: frees every tween (running no callbacks) and restores the default capacity.
    void ResetForTests();
    // Drops the tweens of a world that was reset (seen as the frame count going back), so that a
    // test's tweens never run into the next test.
    void NoticeWorldReset(bool fromFrameLoop);

private:
    TweenManager();
    void Register(std::unique_ptr<TweenBase> t);
    void KillTree(TweenBase* t);
    void FreeKilled();
    void Unindex(TweenBase* t);

    struct Slot {
        std::unique_ptr<TweenBase> tween;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<TweenBase*> active_;
    std::vector<uint32_t> killedSlots_;
    // Tweens with a target by the target's Ref (slot and generation), each list in making order.
    // A tween leaves its list when re-targeted or killed; one whose target was destroyed stays
    // until the next tick ends it, and no query finds it: a destroyed object's Ref is never made
    // again.
    std::unordered_map<size_t, std::vector<TweenBase*>> byTarget_;
    uint64_t nextSerial_ = 0;
    int tweenerCapacity_ = 200;
    int sequenceCapacity_ = 50;
    int liveTweeners_ = 0;
    int liveSequences_ = 0;
    int ticking_ = 0;
    bool hooked_ = false;
    bool compact_ = false;  // adopted tweens wait in active_ until the tick ends
    int lastFrame_ = 0;
    int lastTickFrame_ = 0;
    std::mt19937 random_{12345u};
};

}  // namespace detail
}  // namespace engine
