#pragma once
// Tweens: values that move over time, for moves, fades, scale pops and timelines of the UI.
//
//   engine::Tween::DOLocalMove(transform, {0, 120, 0}, 0.3f)
//       ->SetEase(engine::Ease::OutBack)
//       ->SetDelay(0.1f)
//       ->OnComplete(engine::Bind(this, &Panel::Opened));
//
//   engine::Sequence s = engine::Tween::Sequence();
//   s->Append(engine::Tween::DOScale(node, 1.1f, 0.2f))->AppendInterval(0.1f)
//    ->Append(engine::Tween::DOScale(node, 1.0f, 0.1f))->AppendCallback([] { ... });
//
//   co_await engine::Wait::For(tween);   // inside a routine: until it completes or is killed
//
// Handles (Tween, Tweener, Sequence) are weak: once their tween is killed (or completed with
// auto-kill, the default) they read as inactive and every call on them does nothing, so keeping
// one is always safe. `handle->Op()` and `handle.Op()` are the same; each setter returns the handle
// so calls chain.
//
// Life: a tween starts (reads its start values) when its delay has passed, in the first update after
// it was made; it is updated once per frame in the frame's animation phase with the scaled delta
// time, or the unscaled one after SetUpdate(true). A tween made by a shortcut has its component as
// target and a tween with SetTarget/SetLink ends with that object: it is killed without touching it.
// Callbacks (OnStart, OnUpdate, OnStepComplete, OnComplete, OnKill) may run after the code that
// set them is gone, so capture Refs or use engine::Bind. OnKill runs whenever a tween ends, for
// whatever reason.
//
// Defaults: ease OutQuad (a sequence's own timeline: Linear), one loop, no delay, auto-kill on,
// scaled time. Capacity: 200 tweeners and 50 sequences until SetTweensCapacity; beyond it the
// capacity doubles with a logged warning. OnStepComplete runs once per update in which one or more
// loops end. Tweens belong to the main thread.
#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPlugins.h"

namespace engine {

class GameObject;
class Transform;
class Sequence;
class Tweener;

// How a rotation tween reaches its Euler end value.
enum class RotateMode {
    Fast,           // the short way round, each axis within 180°
    FastBeyond360,  // the whole difference of the Euler values (720 turns twice)
    WorldAxisAdd,   // the end value is a turn added about the world axes
    LocalAxisAdd,   // the end value is a turn added about the local axes
};

// What fills the not-yet-revealed part of a string tween.
enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals, Custom };

// Which axes of a vector tween move; the others keep whatever value they have at each update.
enum class AxisConstraint { None = 0, X = 1, Y = 2, Z = 4 };

// How a shake picks its directions: fully random, or alternating about the previous one.
enum class ShakeRandomnessMode { Full, Harmonic };

namespace detail {
class TweenHandleBase {
public:
    TweenHandleBase() = default;
    explicit TweenHandleBase(TweenBase* t) {
        if (t) slot_ = t->slot, generation_ = t->generation;
    }
    TweenBase* core() const {
        return generation_ ? TweenManager::Instance().Resolve(slot_, generation_) : nullptr;
    }
    bool operator==(std::nullptr_t) const { return core() == nullptr; }
    explicit operator bool() const { return core() != nullptr; }
    // Two handles of the same tween compare equal, alive or not.
    bool SameAs(const TweenHandleBase& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

protected:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// The operations every kind of tween offers; each setter returns the handle's own type.
template <class Self>
class TweenApi : public TweenHandleBase {
public:
    using TweenHandleBase::TweenHandleBase;
    Self* operator->() { return static_cast<Self*>(this); }

    // --- settings (before the tween starts, except callbacks) ---
    Self SetEase(Ease e, float overshootOrAmplitude = EaseCurve::kDefaultOvershoot, float period = 0.0f) {
        if (auto* t = core())
            t->ease = e == Ease::Unset ? Ease::OutQuad : e, t->overshoot = overshootOrAmplitude,
            t->period = period, t->easeKeys.reset();
        return self();
    }
    // The ease through keyed points (see EaseKeys).
    Self SetEase(EaseKeys keys) {
        if (auto* t = core()) t->easeKeys = std::make_shared<const EaseKeys>(std::move(keys));
        return self();
    }
    Self SetDelay(float seconds) {
        if (auto* t = Retimable()) t->delay = seconds > 0.0f ? seconds : 0.0f;
        return self();
    }
    // loops: number of runs, -1 for ever (inside a sequence an endless loop runs once).
    Self SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (auto* t = Retimable()) t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops), t->loopType = type;
        return self();
    }
    Self SetAutoKill(bool autoKill = true) {
        if (auto* t = core()) t->autoKill = autoKill;
        return self();
    }
    // true: runs on unscaled time (goes on while Time::timeScale() is 0).
    Self SetUpdate(bool ignoreTimeScale) {
        if (auto* t = core()) t->ignoreTimeScale = ignoreTimeScale;
        return self();
    }
    // The end value is added to the start value.
    Self SetRelative(bool relative = true) {
        if (auto* t = core(); t && !t->valuesReady) t->isRelative = relative;
        return self();
    }
    // The duration given is a speed in units per second (ignored inside sequences).
    Self SetSpeedBased(bool speedBased = true) {
        if (auto* t = Retimable()) t->isSpeedBased = speedBased;
        return self();
    }
    Self SetId(std::string_view id) {
        if (auto* t = core()) t->stringId = std::string(id);
        return self();
    }
    Self SetId(int id) {
        if (auto* t = core()) t->intId = id, t->hasIntId = true;
        return self();
    }
    // The object the tween belongs to: Kill/Pause/... by target find it, and it ends with the object.
    Self SetTarget(Object* target) {
        if (auto* t = core()) TweenManager::Instance().SetTarget(t, target);
        return self();
    }
    // Ties the tween to an object's life: killed when the object is destroyed.
    Self SetLink(Object* gameObject) {
        if (auto* t = core()) TweenManager::Instance().SetLink(t, gameObject);
        return self();
    }

    // --- callbacks ---
    Self OnStart(std::function<void()> fn) { return Set(&TweenBase::onStart, std::move(fn)); }
    Self OnUpdate(std::function<void()> fn) { return Set(&TweenBase::onUpdate, std::move(fn)); }
    // After each loop (the last one included).
    Self OnStepComplete(std::function<void()> fn) { return Set(&TweenBase::onStepComplete, std::move(fn)); }
    Self OnComplete(std::function<void()> fn) { return Set(&TweenBase::onComplete, std::move(fn)); }
    Self OnKill(std::function<void()> fn) { return Set(&TweenBase::onKill, std::move(fn)); }

    // --- control (tweens inside a sequence are controlled through the sequence) ---
    Self Play() {
        if (auto* t = Controllable()) t->playing = true;
        return self();
    }
    Self Pause() {
        if (auto* t = Controllable()) t->playing = false;
        return self();
    }
    Self TogglePause() {
        if (auto* t = Controllable()) t->playing = !t->playing;
        return self();
    }
    // Back to the start values and playing; includeDelay false skips the delay.
    Self Restart(bool includeDelay = true) {
        if (auto* t = Controllable()) {
            t->ResetToStart();
            t->time = includeDelay ? 0.0 : t->delay;
            t->playing = true;
        }
        return self();
    }
    // Jumps to the end and runs OnComplete (a tween with endless loops has no end: nothing happens).
    // withCallbacks also runs the callbacks of a sequence's content on the way.
    void Complete(bool withCallbacks = false) {
        if (auto* t = Controllable()) TweenManager::Instance().Complete(t, withCallbacks);
    }
    // Ends the tween; with complete, first jumps to its end as Complete(true) does.
    void Kill(bool complete = false) {
        if (auto* t = Controllable()) TweenManager::Instance().Kill(t, complete);
    }
    // Moves to `seconds` after the delay (loops included) without running callbacks on the way.
    Self Goto(float seconds, bool andPlay = false) {
        if (auto* t = Controllable()) {
            t->GotoTime(t->delay + (seconds > 0.0f ? seconds : 0.0f), false, false);
            t->playing = andPlay;
            if (t->complete) {
                t->Invoke(t->onComplete);
                if (t->autoKill) TweenManager::Instance().Kill(t, false);
            }
        }
        return self();
    }

    // --- queries ---
    bool IsActive() const { return core() != nullptr; }
    bool IsPlaying() const {
        auto* t = core();
        return t && t->playing && !t->complete;
    }
    bool IsComplete() const {
        auto* t = core();
        return t && t->complete;
    }
    // Seconds run after the delay: of all loops, or of the current one.
    float Elapsed(bool includeLoops = true) const {
        auto* t = core();
        if (!t) return 0.0f;
        float e = static_cast<float>(t->time - t->delay);
        if (e < 0.0f) e = 0.0f;
        return includeLoops ? e : t->position;
    }
    // Of all loops (infinity for endless loops), or of one.
    float Duration(bool includeLoops = true) const {
        auto* t = core();
        if (!t) return 0.0f;
        return includeLoops ? t->FullDuration() : t->duration;
    }
    float Delay() const {
        auto* t = core();
        return t ? t->delay : 0.0f;
    }
    int CompletedLoops() const {
        auto* t = core();
        return t ? t->completedLoops : 0;
    }
    int Loops() const {
        auto* t = core();
        return t ? t->loops : 0;
    }

    // Something a routine can wait on: done once the tween has completed or is gone.
    std::shared_ptr<IWaitable> WaitForCompletion() const;
    operator std::shared_ptr<IWaitable>() const { return WaitForCompletion(); }  // NOLINT: Wait::For(tween)

protected:
    Self self() const { return static_cast<const Self&>(*this); }
    TweenBase* Controllable() const;
    // A tween whose timing may still change: not started, not placed in a sequence.
    TweenBase* Retimable() const;
    template <class F>
    Self Set(F TweenBase::*member, F fn) {
        if (auto* t = core()) t->*member = std::move(fn);
        return self();
    }
};

std::shared_ptr<IWaitable> MakeTweenWait(TweenHandleBase handle);
void WarnNested(const char* operation);

template <class Self>
std::shared_ptr<IWaitable> TweenApi<Self>::WaitForCompletion() const {
    return MakeTweenWait(*this);
}

template <class Self>
TweenBase* TweenApi<Self>::Retimable() const {
    TweenBase* t = core();
    if (t && t->parent) {
        WarnNested("a change of timing");
        return nullptr;
    }
    return t && !t->started ? t : nullptr;
}

template <class Self>
TweenBase* TweenApi<Self>::Controllable() const {
    TweenBase* t = core();
    if (t && t->parent) {
        WarnNested("control");
        return nullptr;
    }
    return t;
}

// What the UI shortcuts need of their targets; any engine object with these members works.
template <class T>
concept EffectColored = std::derived_from<T, Object> && requires(T& t, Color c) {
    { t.effectColor() } -> std::convertible_to<Color>;
    t.SetEffectColor(c);
};
template <class T>
concept Colored = std::derived_from<T, Object> && requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <class T>
concept AlphaGroup = std::derived_from<T, Object> && requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};
template <class T>
concept AnchoredRect = std::derived_from<T, Object> && requires(T& t, Vector2 v) {
    { t.anchoredPosition() } -> std::convertible_to<Vector2>;
    t.SetAnchoredPosition(v);
    { t.sizeDelta() } -> std::convertible_to<Vector2>;
    t.SetSizeDelta(v);
};
template <class T>
concept TextHolder = std::derived_from<T, Object> && requires(T& t, std::string s) {
    { t.text() } -> std::convertible_to<std::string>;
    t.SetText(s);
};
template <class T>
concept NamedFloats = std::derived_from<T, Object> && requires(T& t, const std::string& n, float v) {
    { t.GetFloat(n) } -> std::convertible_to<float>;
    t.SetFloat(n, v);
};

}  // namespace detail

// A value tween (a move, a fade, a getter/setter tween).
class Tweener : public detail::TweenApi<Tweener> {
public:
    Tweener() = default;
    Tweener(std::nullptr_t) {}
    explicit Tweener(detail::TweenBase* t) : TweenApi(t && !t->isSequence ? t : nullptr) {}

    // Plays from the given end value to the current value, jumping there at once; relative adds
    // the end value to the current one to find the start.
    Tweener From(bool relative = false);
    // Plays from `fromValue` to the current value, jumping there at once. A number also serves a
    // vector tween (all axes) and a colour tween (its alpha).
    Tweener From(int fromValue, bool relative = false) { return FromAny(fromValue, relative); }
    Tweener From(float fromValue, bool relative = false) { return FromAny(fromValue, relative); }
    Tweener From(Vector2 fromValue, bool relative = false) { return FromAny(fromValue, relative); }
    Tweener From(Vector3 fromValue, bool relative = false) { return FromAny(fromValue, relative); }
    Tweener From(Color fromValue, bool relative = false) { return FromAny(fromValue, relative); }
    // Rounds the values to whole numbers.
    Tweener SetSnapping(bool snapping = true) {
        if (auto* t = core()) t->snapping = snapping;
        return *this;
    }

private:
    Tweener FromAny(std::any value, bool relative);
};

// A timeline of tweens, intervals and callbacks.
class Sequence : public detail::TweenApi<Sequence> {
public:
    Sequence() = default;
    Sequence(std::nullptr_t) {}
    explicit Sequence(detail::TweenBase* t) : TweenApi(t && t->isSequence ? t : nullptr) {}

    // Tweens added must be fresh (not started, not in another sequence); the sequence then owns
    // them. Adding to a sequence that has started is refused with a warning.
    Sequence Append(const detail::TweenHandleBase& tween);
    // At the start of the last appended, joined or inserted one.
    Sequence Join(const detail::TweenHandleBase& tween);
    Sequence Insert(float atPosition, const detail::TweenHandleBase& tween);
    // At the start, moving everything else later by its length.
    Sequence Prepend(const detail::TweenHandleBase& tween);
    Sequence AppendInterval(float seconds);
    Sequence PrependInterval(float seconds);
    Sequence AppendCallback(std::function<void()> fn);
    Sequence InsertCallback(float atPosition, std::function<void()> fn);
    Sequence PrependCallback(std::function<void()> fn);
    Sequence JoinCallback(std::function<void()> fn);

private:
    detail::SequenceCore* seq() const;
    bool Accepts(detail::TweenBase* child) const;
};

// Any tween: what the factories and shortcuts hand back converts to it.
class Tween : public detail::TweenApi<Tween> {
public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    Tween() = default;
    Tween(std::nullptr_t) {}
    Tween(const Tweener& t) : TweenApi(t.core()) {}           // NOLINT: every tween is a Tween
    Tween(const engine::Sequence& s) : TweenApi(s.core()) {}  // NOLINT
    explicit Tween(detail::TweenBase* t) : TweenApi(t) {}
    // The same names act on this one tween, or (static, below) on all tweens of a target or id.
    using TweenApi::Complete;
    using TweenApi::Goto;
    using TweenApi::Kill;
    using TweenApi::Pause;
    using TweenApi::Play;
    using TweenApi::Restart;

    // --- getter/setter tweens ---
    static Tweener To(std::function<int()> getter, std::function<void(int)> setter, int endValue,
                      float duration);
    static Tweener To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                      float duration);
    static Tweener To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                      float duration);
    static Tweener To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                      float duration);
    static Tweener To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                      float duration);
    // A rotation towards Euler angles (degrees).
    static Tweener To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                      Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    // A free float from startValue to endValue.
    static Tweener To(std::function<void(float)> setter, float startValue, float endValue, float duration);
    // Types `endValue` over the current text; rich-text tags count as no characters.
    static Tweener To(std::function<std::string()> getter, std::function<void(std::string)> setter,
                      std::string endValue, float duration, bool richTextEnabled = true,
                      ScrambleMode scrambleMode = ScrambleMode::None, std::string scrambleChars = {});
    // Only the alpha of a colour moves.
    static Tweener ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                           float duration);
    // One axis (or a few) of a vector.
    static Tweener ToAxis(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                          Vector3 endValue, float duration, AxisConstraint axes);
    // Shakes around the value read at start and ends back on it. vibrato: shakes per second;
    // randomness: degrees (0..180) a new direction may turn from the previous one.
    static Tweener Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                         float strength = 3.0f, int vibrato = 10, float randomness = 90.0f,
                         bool ignoreZAxis = true, bool fadeOut = true,
                         ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
    static Tweener Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                         Vector3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true,
                         ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
    // Swings towards `direction` and back, smaller each time, ending on the start value.
    // elasticity 0..1: how far it swings past the start on the way back.
    static Tweener Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         Vector3 direction, float duration, int vibrato = 10, float elasticity = 1.0f);

    static engine::Sequence Sequence();
    // Calls `fn` after `delay` seconds (unscaled unless ignoreTimeScale is false).
    static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);

    // --- Transform shortcuts (target: the transform) ---
    static Tweener DOMove(Transform* t, Vector3 endValue, float duration, bool snapping = false);
    static Tweener DOMoveX(Transform* t, float endValue, float duration, bool snapping = false);
    static Tweener DOMoveY(Transform* t, float endValue, float duration, bool snapping = false);
    static Tweener DOMoveZ(Transform* t, float endValue, float duration, bool snapping = false);
    static Tweener DOLocalMove(Transform* t, Vector3 endValue, float duration, bool snapping = false);
    static Tweener DOLocalMoveX(Transform* t, float endValue, float duration, bool snapping = false);
    static Tweener DOLocalMoveY(Transform* t, float endValue, float duration, bool snapping = false);
    static Tweener DOLocalMoveZ(Transform* t, float endValue, float duration, bool snapping = false);
    // Jumps: the transform moves to endValue while rising and falling `numJumps` times, each arc
    // `jumpPower` high (along local y for the local jump, world y for the other). The tween's ease
    // spreads the way along the time (an overshooting ease overshoots the end, the arcs do not);
    // the start is where the transform stands when the tween starts.
    static Tweener DOLocalJump(Transform* t, Vector3 endValue, float jumpPower, int numJumps, float duration);
    static Tweener DOJump(Transform* t, Vector3 endValue, float jumpPower, int numJumps, float duration);
    static Tweener DOScale(Transform* t, Vector3 endValue, float duration);
    static Tweener DOScale(Transform* t, float endValue, float duration);
    static Tweener DOScaleX(Transform* t, float endValue, float duration);
    static Tweener DOScaleY(Transform* t, float endValue, float duration);
    static Tweener DOScaleZ(Transform* t, float endValue, float duration);
    static Tweener DORotate(Transform* t, Vector3 endEuler, float duration,
                            RotateMode mode = RotateMode::Fast);
    static Tweener DOLocalRotate(Transform* t, Vector3 endEuler, float duration,
                                 RotateMode mode = RotateMode::Fast);
    static Tweener DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1.0f, bool snapping = false);
    static Tweener DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                float elasticity = 1.0f);
    static Tweener DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1.0f);
    static Tweener DOShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                                   float randomness = 90.0f, bool snapping = false, bool fadeOut = true,
                                   ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
    static Tweener DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                   float randomness = 90.0f, bool snapping = false, bool fadeOut = true,
                                   ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
    static Tweener DOShakeRotation(Transform* t, float duration, float strength = 90.0f, int vibrato = 10,
                                   float randomness = 90.0f, bool fadeOut = true,
                                   ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
    static Tweener DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                   float randomness = 90.0f, bool fadeOut = true,
                                   ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
    static Tweener DOShakeScale(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                                float randomness = 90.0f, bool fadeOut = true,
                                ShakeRandomnessMode mode = ShakeRandomnessMode::Full);

    // --- UI and effect shortcuts (target: the component). They work on any component with the
    // members named by the concepts above: rect transforms, graphics and sprite colours, canvas
    // groups, shadow and outline effects, texts, materials with named floats.

    // Alpha of an effect colour, else of a colour, else of a group.
    template <class T>
    requires detail::EffectColored<T> || detail::Colored<T> || detail::AlphaGroup<T>
    static Tweener DOFade(T* target, float endAlpha, float duration);
    // An effect colour when the target has one, else its colour.
    template <class T>
    requires detail::EffectColored<T> || detail::Colored<T>
    static Tweener DOColor(T* target, Color endValue, float duration);
    template <detail::AnchoredRect T>
    static Tweener DOAnchorPos(T* target, Vector2 endValue, float duration, bool snapping = false) {
        return Anchored(target, endValue, duration, 0, snapping);
    }
    template <detail::AnchoredRect T>
    static Tweener DOAnchorPosX(T* target, float endValue, float duration, bool snapping = false) {
        return Anchored(target, Vector2(endValue, 0), duration, static_cast<int>(AxisConstraint::X),
                        snapping);
    }
    template <detail::AnchoredRect T>
    static Tweener DOAnchorPosY(T* target, float endValue, float duration, bool snapping = false) {
        return Anchored(target, Vector2(0, endValue), duration, static_cast<int>(AxisConstraint::Y),
                        snapping);
    }
    template <detail::AnchoredRect T>
    static Tweener DOSizeDelta(T* target, Vector2 endValue, float duration, bool snapping = false);
    template <detail::TextHolder T>
    static Tweener DOText(T* target, std::string endValue, float duration, bool richTextEnabled = true,
                          ScrambleMode scrambleMode = ScrambleMode::None, std::string scrambleChars = {});
    template <detail::NamedFloats T>
    static Tweener DOFloat(T* target, float endValue, std::string property, float duration);

    // --- control of many tweens (top-level ones: a sequence's content goes with its sequence).
    // Each returns how many tweens it touched; a null or destroyed target touches none.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(int id, bool complete = false);
    // (A string literal would otherwise pick the member Kill(bool).)
    static int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
    static int KillAll(bool complete = false);
    static int Pause(const Object* target);
    static int Pause(std::string_view id);
    static int Play(const Object* target);
    static int Play(std::string_view id);
    static int Complete(const Object* target, bool withCallbacks = false);
    static int Complete(std::string_view id, bool withCallbacks = false);
    static int Complete(const char* id, bool withCallbacks = false) {
        return Complete(std::string_view(id), withCallbacks);
    }
    static int Restart(const Object* target, bool includeDelay = true);
    static int Restart(std::string_view id, bool includeDelay = true);
    static int Restart(const char* id, bool includeDelay = true) {
        return Restart(std::string_view(id), includeDelay);
    }
    static int Goto(const Object* target, float seconds, bool andPlay = false);
    static bool IsTweening(const Object* target, bool alsoCheckIfIsPlaying = false);
    static bool IsTweening(std::string_view id, bool alsoCheckIfIsPlaying = false);
    static int TotalPlayingTweens();
    static int TotalActiveTweens();

    // Room made at start-up; more grows the pools (with a warning), never fails.
    static void SetTweensCapacity(int tweeners, int sequences);
    // Seeds the random source of shakes and scrambled text (for reproducible tests).
    static void SetRandomSeed(uint32_t seed);
    // Test support: drops every tween without callbacks. (A reset of the world does it too.)
    static void ResetForTests();

private:
    // A value of a component through its getter and setter, with the component as target.
    template <class V, class T, class Get, class SetFn>
    static Tweener OnComponent(T* target, Get get, SetFn set, V end, float duration, int axes = 0) {
        if (!target) return {};
        Ref<T> ref(target);
        Tweener tw(detail::MakeValueTween<V>([ref, get]() -> V { return ref ? get(*ref.get()) : V{}; },
                                             [ref, set](V v) {
                                                 if (T* p = ref.get()) set(*p, v);
                                             },
                                             end, duration, axes));
        return tw.SetTarget(target);
    }
    template <class T>
    static Tweener Anchored(T* target, Vector2 end, float duration, int axes, bool snapping) {
        return OnComponent<Vector2>(
                   target, [](T& t) { return t.anchoredPosition(); },
                   [](T& t, Vector2 v) { t.SetAnchoredPosition(v); }, end, duration, axes)
            .SetSnapping(snapping);
    }
};

template <class T>
requires detail::EffectColored<T> || detail::Colored<T> || detail::AlphaGroup<T> Tweener
Tween::DOFade(T* target, float endAlpha, float duration) {
    constexpr int kAlphaOnly = 1;
    if constexpr (detail::EffectColored<T>) {
        return OnComponent<Color>(
            target, [](T& t) { return t.effectColor(); }, [](T& t, Color c) { t.SetEffectColor(c); },
            Color(0, 0, 0, endAlpha), duration, kAlphaOnly);
    } else if constexpr (detail::Colored<T>) {
        return OnComponent<Color>(
            target, [](T& t) { return t.color(); }, [](T& t, Color c) { t.SetColor(c); },
            Color(0, 0, 0, endAlpha), duration, kAlphaOnly);
    } else {
        return OnComponent<float>(
            target, [](T& t) { return t.alpha(); }, [](T& t, float a) { t.SetAlpha(a); }, endAlpha, duration);
    }
}

template <class T>
requires detail::EffectColored<T> || detail::Colored<T> Tweener Tween::DOColor(T* target, Color endValue,
                                                                               float duration) {
    if constexpr (detail::EffectColored<T>) {
        return OnComponent<Color>(
            target, [](T& t) { return t.effectColor(); }, [](T& t, Color c) { t.SetEffectColor(c); },
            endValue, duration);
    } else {
        return OnComponent<Color>(
            target, [](T& t) { return t.color(); }, [](T& t, Color c) { t.SetColor(c); }, endValue, duration);
    }
}

template <detail::AnchoredRect T>
Tweener Tween::DOSizeDelta(T* target, Vector2 endValue, float duration, bool snapping) {
    return OnComponent<Vector2>(
               target, [](T& t) { return t.sizeDelta(); }, [](T& t, Vector2 v) { t.SetSizeDelta(v); },
               endValue, duration)
        .SetSnapping(snapping);
}

template <detail::TextHolder T>
Tweener Tween::DOText(T* target, std::string endValue, float duration, bool richText, ScrambleMode mode,
                      std::string chars) {
    if (!target) return {};
    Ref<T> ref(target);
    Tweener tw(detail::MakeStringTween([ref] { return ref ? std::string(ref->text()) : std::string(); },
                                       [ref](std::string s) {
                                           if (T* p = ref.get()) p->SetText(s);
                                       },
                                       std::move(endValue), duration, richText, mode, std::move(chars)));
    return tw.SetTarget(target);
}

template <detail::NamedFloats T>
Tweener Tween::DOFloat(T* target, float endValue, std::string property, float duration) {
    if (!target) return {};
    Ref<T> ref(target);
    Tweener tw(detail::MakeValueTween<float>([ref, property] { return ref ? ref->GetFloat(property) : 0.0f; },
                                             [ref, property](float v) {
                                                 if (T* p = ref.get()) p->SetFloat(property, v);
                                             },
                                             endValue, duration, 0));
    return tw.SetTarget(target);
}

}  // namespace engine
