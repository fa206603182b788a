/*
 * Moves tweens along their timelines and manages how long they live. Each frame the manager's tick
 * adds the time step to every playing top-level tween and passes the new absolute time to
 * GotoTime, which turns it into a loop and a position and hands them to Apply. A sequence's Apply
 * walks its sorted items and calls GotoTime on its children in turn, so one tick drives a whole
 * tree. Killing marks a tween and retires its handles at once, but the object stays in its slot
 * until the outermost tick ends, so raw pointers held during a tick stay valid. Callbacks may kill
 * the tween that runs them, which is why killed is tested again after them.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine::detail {

// ---------------------------------------------------------------------------------------- TweenBase

void TweenBase::Invoke(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (...) {
        // An exception from a callback is logged and goes no further, so the tween carries on as
        // if the callback had returned.
        Debug::LogException(std::current_exception(), "tween callback");
    }
}

float TweenBase::Fraction(int loop, float pos) const {
    // With a duration of 2, position 0.5 gives 0.25, and 0.75 in an odd yoyo loop. A tween of no
    // length counts as being at the end of its loop, which also avoids a division by zero.
    float t = duration > 0.0f ? pos / duration : 1.0f;
    // The time is mirrored before easing, so the way back retraces the same curve.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
    if (easeKeys) return easeKeys->Evaluate(t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    return EaseCurve::Evaluate(ease, t, overshoot, period);
}

void TweenBase::Rewind() {
    // Until the start values are read nothing has been written to the target, and Apply would
    // write default values to it.
    if (valuesReady) Apply(0, 0.0f, false);
}

void TweenBase::ResetToStart() {
    // The started and valuesReady flags stay set, so a replay uses the start values read the first
    // time.
    if (started) Rewind();
    time = 0.0f;
    completedLoops = 0;
    position = 0.0f;
    complete = false;
}

void TweenBase::GotoTime(double newTime, bool fire, bool fireInner) {
    if (killed) return;
    const double total = FullDuration();
    const double end = delay + total;
    // Written as a negated comparison so that NaN also becomes zero. For an endless loop the end
    // is infinite and the next clamp has no effect.
    if (!(newTime > 0.0)) newTime = 0.0;
    if (newTime > end) newTime = end;
    const double oldTime = time;
    time = newTime;

    if (newTime < delay) {
        // Crossing back into the delay restores the start values once; later moves within the
        // delay find oldTime below it and do nothing.
        if (started && oldTime >= delay) {
            Rewind();
            completedLoops = 0;
            position = 0.0f;
            complete = false;
        }
        return;
    }
    if (!started) {
        started = true;
        // A From tween has its values already, and reading them again would take the From value
        // itself as the start.
        if (!valuesReady) {
            if (!TargetAlive() || !Startup()) {
                targetLost = true;
                return;
            }
            valuesReady = true;
        }
        // Runs after the start values are read, so changes the callback makes to the target do not
        // alter them.
        if (fire) Invoke(onStart);
        if (killed) return;
    }
    if (!TargetAlive()) {
        targetLost = true;
        return;
    }

    const double e = newTime - delay;
    int loop;
    float pos;
    bool reachedEnd = false;
    int newCompleted;
    // The end is shown as the last loop at full length, not as the start of one more. With 3 loops
    // of 2 seconds, 6 seconds gives loop 2 at position 2, where the division below would give loop
    // 3 at position 0.
    if (loops >= 0 && (duration <= 0.0f || e >= total)) {
        reachedEnd = true;
        newCompleted = loops;
        loop = loops - 1;
        pos = duration;
    } else if (duration <= 0.0f) {
        // An endless loop of no length: every update is one loop.
        newCompleted = completedLoops + (newTime > oldTime ? 1 : 0);
        loop = newCompleted;
        pos = duration;
    } else {
        // With a duration of 2, 5 seconds in gives 2 finished loops and position 1.
        double runs = std::floor(e / duration);
        pos = static_cast<float>(e - runs * duration);
        // An endless loop counts on past what an int holds with its parity kept (yoyo direction).
        constexpr double kMaxRuns = 1 << 30;
        if (runs > kMaxRuns) runs = kMaxRuns + std::fmod(runs, 2.0);
        newCompleted = static_cast<int>(runs);
        loop = newCompleted;
    }
    // Kept from before the move, to tell below whether a loop was finished on the way.
    const int prevCompleted = completedLoops;
    Apply(loop, pos, fireInner && fire);
    if (killed) return;
    completedLoops = newCompleted;
    position = pos;
    if (fire) {
        Invoke(onUpdate);
        if (killed) return;
        // Runs once per move, however many loops the move passed.
        if (newCompleted > prevCompleted) Invoke(onStepComplete);
        if (killed) return;
    }
    // onComplete runs on arrival at the end, not again while the tween stays there. Moving back
    // clears the flag, so a replay can complete again.
    if (reachedEnd && !complete) {
        complete = true;
        if (fire) Invoke(onComplete);
    } else if (!reachedEnd) {
        complete = false;
    }
}

// ------------------------------------------------------------------------------------- SequenceCore

void SequenceCore::AddItem(SequenceItem item) {
    auto pos = std::upper_bound(items.begin(), items.end(), item.start,
                                [](float s, const SequenceItem& i) { return s < i.start; });
    items.insert(pos, std::move(item));
}

void SequenceCore::Shift(float by) {
    // Equal shifts keep the items sorted, which AddItem's binary search depends on.
    for (auto& i : items) i.start += by;
}

float SequenceCore::TimelineAt(int loop, float pos) const {
    // The sequence's own ease and yoyo bend its whole timeline. In a linear yoyo sequence of 4
    // seconds, position 1 of loop 1 lies at 3 seconds.
    return Fraction(loop, pos) * duration;
}

void SequenceCore::Rewind() {
    // Last item first, so when several children animate one value, the start value of the earliest
    // is written last and remains.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        TweenBase* c = it->tween;
        if (c && c->started && !c->killed && !c->targetLost) c->ResetToStart();
    }
    // Below zero, so that a callback placed at time 0 still counts as crossed by the next forward
    // move.
    cursor_ = -1.0f;
    cursorLoop_ = 0;
}

void SequenceCore::Apply(int loop, float pos, bool fireInner) {
    // Going back to an earlier loop restores everything and plays forward again from loop 0.
    if (loop < cursorLoop_) Rewind();
    // A long frame over many short loops only plays out the last two.
    if (loop - cursorLoop_ > 2) {
        int skipTo = loop - 1;
        // Yoyo loops end at alternating sides, so an even number is skipped to keep the cursor on
        // the right side. From loop 0 to 10, skipTo goes from 9 to 8. Callbacks in skipped loops
        // do not run.
        if (loopType == LoopType::Yoyo && (skipTo - cursorLoop_) % 2 != 0) --skipTo;
        if (loopType != LoopType::Yoyo) Rewind();
        cursorLoop_ = skipTo;
    }
    while (cursorLoop_ < loop) {
        const float loopEnd = TimelineAt(cursorLoop_, duration);
        Drive(cursor_, loopEnd, fireInner);
        if (killed) return;
        ++cursorLoop_;
        if (loopType == LoopType::Yoyo) {
            cursor_ = loopEnd;
        } else {
            // Rewind sets the loop counter to zero, so it is saved and put back.
            const int keep = cursorLoop_;
            Rewind();
            cursorLoop_ = keep;
        }
    }
    Drive(cursor_, TimelineAt(loop, pos), fireInner);
}

void SequenceCore::Drive(float from, float to, bool fireInner) {
    // Moved before any item runs, so a callback finds the sequence at its new place.
    cursor_ = to;
    if (from == to) return;
    const bool forward = from < to;
    const size_t n = items.size();
    for (size_t k = 0; k < n; ++k) {
        const SequenceItem& item = items[forward ? k : n - 1 - k];
        if (!item.tween) {
            const bool crossed =
                forward ? (from < item.start && item.start <= to) : (to <= item.start && item.start < from);
            if (crossed && fireInner) {
                auto fn = item.callback;  // the callback may change the sequence
                Invoke(fn);
                if (killed) return;
            }
            continue;
        }
        TweenBase* c = item.tween;
        if (c->killed || c->targetLost) continue;
        const float span = c->Span();
        if (forward) {
            if (to < item.start) continue;
            // A child that was passed without completing is still driven to its end.
            if (from >= item.start + span && c->complete) continue;
        } else {
            if (from < item.start || !c->started || to >= item.start + span) continue;
            if (to < item.start) {
                // The move went back past the child's start, so its start values are restored.
                c->ResetToStart();
                continue;
            }
        }
        // Child time counts from the item's start and includes the child's delay. For an item at 1
        // with a span of 2, timeline time 5 gives 4, held to 2.
        float local = to - item.start;
        if (local < 0.0f) local = 0.0f;
        if (local > span) local = span;
        c->GotoTime(local, fireInner, fireInner);
        if (killed) return;
    }
}

// ------------------------------------------------------------------------------------- TweenManager

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() {
    slots_.reserve(static_cast<size_t>(tweenerCapacity_ + sequenceCapacity_) + 1);
    slots_.emplace_back();  // slot 0 is never used, so a zero handle is always empty
    active_.reserve(static_cast<size_t>(tweenerCapacity_ + sequenceCapacity_));
}

void TweenManager::NoticeWorldReset(bool fromFrameLoop) {
    const int frame = Time::frameCount();
    // The frame loop ticks once per frame, so a tick that is not in a later frame follows a reset.
    const bool wentBack = frame < lastFrame_ || (fromFrameLoop && frame <= lastTickFrame_);
    if (fromFrameLoop) lastTickFrame_ = frame;
    // A reset during a tick would free tweens the tick is still walking.
    if (wentBack && ticking_ == 0) {
        // ResetForTests restores the default capacities, so the configured ones are carried
        // across.
        const int tweeners = tweenerCapacity_, sequences = sequenceCapacity_;
        ResetForTests();
        tweenerCapacity_ = tweeners;
        sequenceCapacity_ = sequences;
    }
    lastFrame_ = frame;
}

void TweenManager::Register(std::unique_ptr<TweenBase> t) {
    // Comes first, so that a detected reset drops the old tweens and not the one being added.
    NoticeWorldReset(false);
    // A negative or NaN duration would poison every time computed from it: it plays as none.
    if (!(t->duration >= 0.0f)) t->duration = 0.0f;
    if (!hooked_) {
        hooked_ = true;
        Application::Instance().AddFrameHook(FramePhase::Animation, [this] {
            NoticeWorldReset(true);
            Tick(Time::deltaTime(), Time::unscaledDeltaTime());
        });
    }
    int& live = t->isSequence ? liveSequences_ : liveTweeners_;
    int& cap = t->isSequence ? sequenceCapacity_ : tweenerCapacity_;
    ++live;
    if (live > cap) {
        // Doubles, or jumps to the live count if that is more: a capacity of 200 grows to 400 at
        // the 201st tween, one lowered to 10 with 31 live grows to 31.
        const int grown = cap * 2 > live ? cap * 2 : live;
        Debug::LogWarning(std::string("Tween capacity reached: ") +
                          (t->isSequence ? "sequences" : "tweeners") + " raised from " + std::to_string(cap) +
                          " to " + std::to_string(grown) +
                          " (set a larger capacity at start-up to avoid this)");
        cap = grown;
        slots_.reserve(static_cast<size_t>(tweenerCapacity_ + sequenceCapacity_) + 1);
        active_.reserve(static_cast<size_t>(tweenerCapacity_ + sequenceCapacity_));
    }
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    t->slot = slot;
    // Resolve compares this number with the slot's, so handles to an earlier tween in a reused
    // slot find nothing.
    t->generation = slots_[slot].generation;
    t->serial = ++nextSerial_;
    active_.push_back(t.get());
    slots_[slot].tween = std::move(t);
}

void TweenManager::Adopt(TweenBase* child) {
    // During a tick the list is being walked: the child is skipped there and dropped afterwards.
    if (ticking_ > 0) {
        compact_ = true;
        return;
    }
    auto it = std::find(active_.begin(), active_.end(), child);
    if (it != active_.end()) active_.erase(it);
}

void TweenManager::Tick(float dt, float unscaledDt) {
    ++ticking_;
    // The count is fixed and items are reached by index, because callbacks may add tweens and
    // reallocate the list. New ones wait for the next tick.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenBase* t = active_[i];
        if (t->killed || t->parent) continue;
        if ((t->hasLink && !t->link.get()) || (t->hasTarget && !t->target.get()) || t->targetLost) {
            Kill(t, false);
            continue;
        }
        if (!t->playing || t->complete) continue;
        const float step = t->ignoreTimeScale ? unscaledDt : dt;
        // With time stopped a started tween is left alone, but a new one still gets a move of zero
        // so that it can start.
        if (step <= 0.0f && t->started) continue;
        try {
            t->GotoTime(t->time + static_cast<double>(step), true, true);
        } catch (...) {
            // A getter or setter that throws ends its tween; the others go on.
            Debug::LogException(std::current_exception(), "tween update");
            Kill(t, false);
        }
        if (t->killed) continue;
        if (t->targetLost) {
            Kill(t, false);
        } else if (t->complete && t->autoKill) {
            Kill(t, false);
        }
    }
    --ticking_;
    // Nested ticks leave the freeing to the outermost one, whose loop still holds pointers.
    if (ticking_ == 0) FreeKilled();
}

void TweenManager::Complete(TweenBase* t, bool withCallbacks) {
    if (t->killed || t->loops < 0) return;
    // The tween's own callbacks run either way; withCallbacks governs those inside a sequence.
    if (!t->complete) t->GotoTime(static_cast<double>(t->delay) + t->FullDuration(), true, withCallbacks);
    if (!t->killed && t->complete && t->autoKill && !t->parent) Kill(t, false);
}

void TweenManager::Kill(TweenBase* t, bool complete) {
    if (t->killed) return;
    if (complete && t->loops >= 0 && !t->complete && !t->targetLost && t->TargetAlive())
        t->GotoTime(static_cast<double>(t->delay) + t->FullDuration(), true, true);
    // Callbacks run by the jump to the end may have killed it already.
    if (t->killed) return;
    KillTree(t);
}

void TweenManager::SetTarget(TweenBase* t, Object* target) {
    // Must come before the target changes, because the old list is found through the old target's
    // hash.
    Unindex(t);
    t->target = Ref<Object>(target);
    t->hasTarget = target != nullptr;
    if (!t->hasTarget) return;
    // Targets are mostly set right after making, so the list's end is the usual place.
    std::vector<TweenBase*>& list = byTarget_[t->target.Hash()];
    // A re-targeted tween returns to its making order: serial 5 goes between 3 and 8.
    auto at = std::upper_bound(list.begin(), list.end(), t->serial,
                               [](uint64_t serial, const TweenBase* o) { return serial < o->serial; });
    list.insert(at, t);
}

void TweenManager::SetLink(TweenBase* t, Object* link) {
    t->link = Ref<Object>(link);
    t->hasLink = link != nullptr;
}

void TweenManager::Unindex(TweenBase* t) {
    if (!t->hasTarget) return;
    auto it = byTarget_.find(t->target.Hash());
    if (it == byTarget_.end()) return;
    std::erase(it->second, t);
    if (it->second.empty()) byTarget_.erase(it);
}

std::vector<TweenBase*> TweenManager::TopLevelOf(const Object* target) const {
    std::vector<TweenBase*> out;
    if (!target) return out;
    auto it = byTarget_.find(Ref<Object>(const_cast<Object*>(target)).Hash());
    if (it == byTarget_.end()) return out;
    out.reserve(it->second.size());
    for (TweenBase* t : it->second)
        if (!t->killed && !t->parent) out.push_back(t);
    return out;
}

void TweenManager::KillTree(TweenBase* t) {
    if (t->killed) return;
    // Set before the children and onKill, so a kill from within them returns at once.
    t->killed = true;
    Unindex(t);
    // Handles stop resolving here, while the object itself waits in its slot for FreeKilled.
    ++slots_[t->slot].generation;
    killedSlots_.push_back(t->slot);
    (t->isSequence ? liveSequences_ : liveTweeners_)--;
    if (t->isSequence) {
        for (auto& item : static_cast<SequenceCore*>(t)->items)
            if (item.tween) KillTree(item.tween);
    }
    // Moved out so that it runs once and its captured state is released when this call returns.
    auto onKill = std::move(t->onKill);
    t->onKill = nullptr;
    t->Invoke(onKill);
}

void TweenManager::FreeKilled() {
    // Pointers leave the active list before the objects they point to are destroyed.
    if (compact_ || !killedSlots_.empty())
        std::erase_if(active_, [](TweenBase* t) { return t->killed || t->parent; });
    compact_ = false;
    if (killedSlots_.empty()) return;
    // Freeing may destroy captured state whose destructor kills more tweens.
    std::vector<uint32_t> slots;
    // Kills made by those destructors collect in the emptied list and are freed by a later tick.
    slots.swap(killedSlots_);
    std::vector<std::unique_ptr<TweenBase>> dying;
    dying.reserve(slots.size());
    for (uint32_t s : slots) {
        dying.push_back(std::move(slots_[s].tween));
        freeSlots_.push_back(s);
    }
    dying.clear();
}

void TweenManager::SetCapacity(int tweeners, int sequences) {
    // Zero or less leaves that capacity as it is.
    if (tweeners > 0) tweenerCapacity_ = tweeners;
    if (sequences > 0) sequenceCapacity_ = sequences;
    slots_.reserve(static_cast<size_t>(tweenerCapacity_ + sequenceCapacity_) + 1);
    active_.reserve(static_cast<size_t>(tweenerCapacity_ + sequenceCapacity_));
}

void TweenManager::ResetForTests() {
    // No callbacks: they belong to the test that is over.
    std::vector<std::unique_ptr<TweenBase>> all;
    freeSlots_.clear();
    for (uint32_t s = 1; s < slots_.size(); ++s) {
        if (slots_[s].tween) {
            all.push_back(std::move(slots_[s].tween));
            // Handles from before the reset must not match tweens made in the same slot later.
            ++slots_[s].generation;
        }
        freeSlots_.push_back(s);
    }
    active_.clear();
    killedSlots_.clear();
    byTarget_.clear();
    all.clear();
    tweenerCapacity_ = 200;
    sequenceCapacity_ = 50;
    liveTweeners_ = 0;
    liveSequences_ = 0;
    // The same seed each time makes shakes and scrambled text repeat from run to run.
    random_.seed(12345u);
    lastFrame_ = Time::frameCount();
    lastTickFrame_ = lastFrame_;
}

}  // namespace engine::detail
