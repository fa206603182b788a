/*
 * Creates tweens, arranges them into sequences and controls running ones by target or id. The
 * factories turn a getter, a setter and an end value, or a shake, punch or jump shape, into a
 * tween core wrapped in a light handle; the transform shortcuts also set the transform as target,
 * which the control calls look up later. Sequence calls edit a list of timed items and must come
 * before the sequence starts. The bulk control calls work on the manager's top-level tweens, so a
 * tween inside a sequence is steered through that sequence.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenPlugins.h"

namespace engine {

namespace detail {

namespace {
// Polls the tween through its handle. A handle that no longer yields a core counts as done, as a
// complete tween does, so a waiter is released when the tween is gone and doesn't wait for a
// completion that can't come.
class TweenWait final : public IWaitable {
public:
    explicit TweenWait(TweenHandleBase h) : handle_(h) {}
    bool IsDone() const override {
        TweenBase* t = handle_.core();
        return !t || t->complete;
    }

private:
    TweenHandleBase handle_;
};
}  // namespace

std::shared_ptr<IWaitable> MakeTweenWait(TweenHandleBase handle) {
    return std::make_shared<TweenWait>(handle);
}

// Only logs. The caller has to skip the operation itself.
void WarnNested(const char* operation) {
    Debug::LogWarning(std::string("Tween: ") + operation +
                      " of a tween inside a sequence is ignored; control the sequence instead");
}

}  // namespace detail

using detail::TweenBase;
using detail::TweenManager;

namespace {

template <class T>
Tweener Value(std::function<T()> getter, std::function<void(T)> setter, T end, float duration, int axes = 0) {
    // axes is passed on as a plain int whose meaning depends on T: Vector3 callers pass an
    // AxisConstraint value, ToAlpha passes 1 with a Color, and 0 is what the whole-value tweens
    // use.
    return Tweener(detail::MakeValueTween<T>(std::move(getter), std::move(setter), end, duration, axes));
}

// A tween of a transform property, with the transform as target.
template <class T, class Get, class SetFn>
Tweener OnTransform(Transform* t, Get get, SetFn set, T end, float duration, int axes = 0,
                    bool snapping = false) {
    if (!t) return {};
    // The lambdas hold a Ref and test it on each call, since the transform may be destroyed while
    // the tween still runs. From then on reads give T{} and writes are dropped.
    Ref<Transform> ref(t);
    Tweener tw = Value<T>([ref, get]() -> T { return ref ? get(*ref) : T{}; },
                          [ref, set](T v) {
                              if (Transform* p = ref.get()) set(*p, v);
                          },
                          end, duration, axes);
    // The target is what lets Kill, Pause and the other calls that take an Object find this tween.
    return tw.SetTarget(t).SetSnapping(snapping);
}

// These small wrappers give the property accessors one plain signature, so that they can be passed
// as function pointers to both OnTransform and PathOnTransform.
Vector3 Pos(Transform& t) {
    return t.position();
}
void SetPos(Transform& t, Vector3 v) {
    t.SetPosition(v);
}
Vector3 LocalPos(Transform& t) {
    return t.localPosition();
}
void SetLocalPos(Transform& t, Vector3 v) {
    t.SetLocalPosition(v);
}
Vector3 Scale(Transform& t) {
    return t.localScale();
}
void SetScale(Transform& t, Vector3 v) {
    t.SetLocalScale(v);
}
Vector3 LocalEuler(Transform& t) {
    return t.localEulerAngles();
}
void SetLocalEuler(Transform& t, Vector3 v) {
    t.SetLocalEulerAngles(v);
}

// Axis masks as ints, the form in which Value takes them.
constexpr int kX = static_cast<int>(AxisConstraint::X);
constexpr int kY = static_cast<int>(AxisConstraint::Y);
constexpr int kZ = static_cast<int>(AxisConstraint::Z);

// Like OnTransform, but with no end value: the shape describes the whole motion around the value
// the getter reads. The ease is set to Linear because an unset one means OutQuad, which would
// squeeze the swings towards the start. A caller that sets another ease afterwards bends their
// timing.
Tweener PathOnTransform(Transform* t, Vector3 (*get)(Transform&), void (*set)(Transform&, Vector3),
                        float duration, detail::PathShape shape, bool snapping = false) {
    if (!t) return {};
    if (duration <= 0.0f) {
        Debug::LogWarning("Tween: a shake or punch needs a duration above 0");
        return {};
    }
    Ref<Transform> ref(t);
    Tweener tw(detail::MakePathTween([ref, get] { return ref ? get(*ref) : Vector3{}; },
                                     [ref, set](Vector3 v) {
                                         if (Transform* p = ref.get()) set(*p, v);
                                     },
                                     duration, shape));
    return tw.SetTarget(t).SetSnapping(snapping).SetEase(Ease::Linear);
}

// Leaves punch at its default, which PunchShape sets to true; that flag is what tells the two
// shapes apart. Callers with a Vector3 strength pass ignoreZ as true when its z is exactly 0.
detail::PathShape ShakeShape(Vector3 strength, int vibrato, float randomness, bool fadeOut, bool ignoreZ,
                             ShakeRandomnessMode mode) {
    detail::PathShape s;
    s.strength = strength;
    s.vibrato = vibrato;
    s.randomness = randomness;
    s.fadeOut = fadeOut;
    s.ignoreZ = ignoreZ;
    s.harmonic = mode == ShakeRandomnessMode::Harmonic;
    return s;
}

detail::PathShape PunchShape(Vector3 punch, int vibrato, float elasticity) {
    detail::PathShape s;
    s.punch = true;
    s.strength = punch;
    s.vibrato = vibrato;
    // Elasticity is held to [0, 1], so 1.5 acts as 1 and -0.2 as 0.
    s.elasticity = Mathf::Clamp01(elasticity);
    return s;
}

// Top-level tweens matching a filter; collected first since acting on one may make or end others.
template <class Pred>
std::vector<TweenBase*> Matching(Pred pred) {
    std::vector<TweenBase*> out;
    TweenManager::Instance().ForEachTopLevel([&](TweenBase* t) {
        if (pred(t)) out.push_back(t);
    });
    return out;
}

// The id is copied because the predicate may outlive the characters behind the view. Tweens with
// no string id are ruled out first; otherwise an empty id would match every one of them.
auto ById(std::string_view id) {
    return [id = std::string(id)](TweenBase* t) { return !t->stringId.empty() && t->stringId == id; };
}

template <class Pred, class Act>
int ForMatching(Pred pred, Act act) {
    // Counts the tweens acted on, not those matched. If three match and acting on the first kills
    // the second, the second is skipped and the result is 2.
    int n = 0;
    for (TweenBase* t : Matching(pred)) {
        // The list holds raw pointers, and this reads one after earlier actions may have killed
        // it. The manager therefore has to keep killed cores in memory until such a loop is over.
        if (t->killed) continue;
        act(t);
        ++n;
    }
    return n;
}

// The same for the top-level tweens of one target, through the manager's index.
template <class Act>
int ForTarget(const Object* target, Act act) {
    int n = 0;
    for (TweenBase* t : TweenManager::Instance().TopLevelOf(target)) {
        if (t->killed) continue;
        act(t);
        ++n;
    }
    return n;
}

// Lets the calls that take a target return 0 or false at once for a null or destroyed object,
// before the manager's index is asked. The const_cast is there only to build the Ref; the object
// isn't changed.
bool Alive(const Object* target) {
    return target && Ref<Object>(const_cast<Object*>(target)).get();
}

}  // namespace

// ------------------------------------------------------------------------------------------ Tweener

Tweener Tweener::From(bool relative) {
    // An inactive handle is passed over without a word, while a refusal by the core logs a
    // warning. Both return this handle, so a call chain goes on either way.
    if (auto* t = core()) {
        if (!t->MakeFrom(relative))
            Debug::LogWarning("Tween: From() needs a value tween that has not started");
    }
    return *this;
}

// The std::any must hold the tween's own value type. On a mismatch MakeFromValue returns false,
// and the only effect here is the warning.
Tweener Tweener::FromAny(std::any value, bool relative) {
    if (auto* t = core()) {
        if (!t->MakeFromValue(value, relative))
            Debug::LogWarning("Tween: From(value) needs a fresh value tween of a matching type");
    }
    return *this;
}

// ----------------------------------------------------------------------------------------- Sequence

detail::SequenceCore* Sequence::seq() const {
    // The gate for every building call below. It gives null for an inactive handle, silently, and
    // for a started sequence, with a warning; the caller then changes nothing and returns itself.
    auto* t = core();
    if (!t) return nullptr;
    if (t->started) {
        Debug::LogWarning("Tween: a sequence that has started cannot be changed");
        return nullptr;
    }
    // An unchecked cast: it relies on a Sequence handle wrapping a SequenceCore, which is what
    // Tween::Sequence() creates.
    return static_cast<detail::SequenceCore*>(t);
}

bool Sequence::Accepts(TweenBase* child) const {
    if (!child) {
        Debug::LogWarning("Tween: a sequence was given an inactive tween");
        return false;
    }
    if (child->parent || child->started) {
        Debug::LogWarning("Tween: a tween that has started or is in a sequence cannot be added to one");
        return false;
    }
    // Walks from this sequence up through its parents, so indirect cycles are caught too. If A
    // contains B, then B.Append(A) visits B, then A, finds the child there and refuses it.
    for (TweenBase* s = core(); s; s = s->parent)
        if (s == child) {
            Debug::LogWarning("Tween: a sequence cannot contain itself");
            return false;
        }
    return true;
}

namespace {
// The one place where a child joins a timeline. It expects a child that Accepts has passed, and a
// start of 0 or more.
void Adopt(detail::SequenceCore* s, TweenBase* child, float start) {
    child->parent = s;
    // An endless child has no end to place on the timeline, so it's cut to one loop. This must
    // come before Span() is read below.
    if (child->loops < 0) child->loops = 1;
    child->isSpeedBased = false;
    TweenManager::Instance().Adopt(child);
    s->AddItem({start, child, nullptr});
    // Join and JoinCallback line up with this time, so it follows the tween added last, even if
    // that one starts earlier than others.
    s->lastInsertTime = start;
    float end = start + child->Span();
    // The duration only grows. In a sequence of 2 s, a child of span 3 placed at 1 ends at 4 and
    // makes it 4 s; one of span 0.5 placed there ends at 1.5 and leaves it at 2 s.
    if (end > s->duration) s->duration = end;
}
}  // namespace

// Starts the child at the current end. From an empty sequence, spans of 1 and 2 start at 0 and 1
// and give a duration of 3. A refused child is left as it was.
Sequence Sequence::Append(const detail::TweenHandleBase& tween) {
    auto* s = seq();
    if (s && Accepts(tween.core())) Adopt(s, tween.core(), s->duration);
    return *this;
}

// Starts the child together with the tween added last, not at the end. After spans of 1 and 2 have
// been appended, a joined span of 0.5 starts at 1, ends at 1.5 and leaves the duration at 3.
// AppendInterval and the callback calls don't move this join time.
Sequence Sequence::Join(const detail::TweenHandleBase& tween) {
    auto* s = seq();
    if (s && Accepts(tween.core())) Adopt(s, tween.core(), s->lastInsertTime);
    return *this;
}

Sequence Sequence::Insert(float at, const detail::TweenHandleBase& tween) {
    auto* s = seq();
    // Written so that a negative or NaN time becomes 0. A time past the end is allowed: it leaves
    // a gap and Adopt stretches the duration.
    if (s && Accepts(tween.core())) Adopt(s, tween.core(), at > 0.0f ? at : 0.0f);
    return *this;
}

Sequence Sequence::Prepend(const detail::TweenHandleBase& tween) {
    auto* s = seq();
    TweenBase* child = tween.core();
    if (!s || !Accepts(child)) return *this;
    float span = child->Span();
    // Adopt will cut an endless child to one loop, but the room for it is made before that, so a
    // single pass is measured here: a delay of 0.5 and a duration of 2 need 2.5.
    if (child->loops < 0) span = child->delay + child->duration;
    // The old items must move before the child goes in, or it would be shifted too. Prepending a
    // span of 2 to a sequence of 3 s moves them by 2 and makes the duration 5; the child then ends
    // at 2, so Adopt leaves it at 5. Adopt also sets the join time to 0, so a following Join runs
    // alongside the prepended tween.
    s->Shift(span);
    s->duration += span;
    Adopt(s, child, 0.0f);
    // Adopt sorted it after the items at 0; it belongs before everything.
    auto it = std::find_if(s->items.begin(), s->items.end(), [child](auto& i) { return i.tween == child; });
    // Brings the child to the front and moves those that stood before it back by one, in their old
    // order. This matters for a span of 0, where Shift leaves older items at time 0.
    std::rotate(s->items.begin(), it, it + 1);
    return *this;
}

// Adds no item, only length, so the next Append starts later while a Join still lines up with the
// last tween. Zero, negative and NaN lengths are ignored.
Sequence Sequence::AppendInterval(float seconds) {
    if (auto* s = seq(); s && seconds > 0.0f) s->duration += seconds;
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
    if (auto* s = seq(); s && seconds > 0.0f) {
        s->Shift(seconds);
        s->duration += seconds;
        // The last added tween has moved with the rest, so the join time moves by the same amount;
        // otherwise a later Join would start too early.
        s->lastInsertTime += seconds;
    }
    return *this;
}

// The callback sits at the current end and takes no time, so a tween appended next starts at the
// same moment.
Sequence Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = seq()) s->AddItem({s->duration, nullptr, std::move(fn)});
    return *this;
}

Sequence Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto* s = seq()) {
        // Negated so that NaN also becomes 0.
        if (!(at > 0.0f)) at = 0.0f;
        s->AddItem({at, nullptr, std::move(fn)});
        // Keeps the callback inside the timeline: at 3 in a sequence of 2 s, the duration becomes
        // 3.
        if (at > s->duration) s->duration = at;
    }
    return *this;
}

// Goes straight to the front of the list, because AddItem would place it after the items already
// at 0. Nothing is shifted.
Sequence Sequence::PrependCallback(std::function<void()> fn) {
    if (auto* s = seq())
        s->items.insert(s->items.begin(), detail::SequenceItem{0.0f, nullptr, std::move(fn)});
    return *this;
}

Sequence Sequence::JoinCallback(std::function<void()> fn) {
    if (auto* s = seq()) s->AddItem({s->lastInsertTime, nullptr, std::move(fn)});
    return *this;
}

// -------------------------------------------------------------------------------------- factories

Tweener Tween::To(std::function<int()> g, std::function<void(int)> s, int end, float d) {
    return Value<int>(std::move(g), std::move(s), end, d);
}
Tweener Tween::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return Value<float>(std::move(g), std::move(s), end, d);
}
Tweener Tween::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d) {
    return Value<Vector2>(std::move(g), std::move(s), end, d);
}
Tweener Tween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
    return Value<Vector3>(std::move(g), std::move(s), end, d);
}
Tweener Tween::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return Value<Color>(std::move(g), std::move(s), end, d);
}
// The end is given in Euler angles although the getter and setter deal in quaternions; mode goes
// along to the rotation tween, which has to bring the two together.
Tweener Tween::To(std::function<Quaternion()> g, std::function<void(Quaternion)> s, Vector3 endEuler, float d,
                  RotateMode mode) {
    return Tweener(detail::MakeRotationTween(std::move(g), std::move(s), endEuler, d, mode));
}
// Has no getter, as both ends are given. Jump uses it to drive a plain 0 to 1 fraction.
Tweener Tween::To(std::function<void(float)> s, float from, float to, float d) {
    return Tweener(detail::MakeFloatFromTo(std::move(s), from, to, d));
}
Tweener Tween::To(std::function<std::string()> g, std::function<void(std::string)> s, std::string end,
                  float d, bool rich, ScrambleMode mode, std::string chars) {
    return Tweener(
        detail::MakeStringTween(std::move(g), std::move(s), std::move(end), d, rich, mode, std::move(chars)));
}
// The zeros only fill the Color; the end that counts is the alpha, and the axes argument of 1 sets
// this apart from the whole-color To.
Tweener Tween::ToAlpha(std::function<Color()> g, std::function<void(Color)> s, float endAlpha, float d) {
    return Value<Color>(std::move(g), std::move(s), Color(0, 0, 0, endAlpha), d, 1);
}
Tweener Tween::ToAxis(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d,
                      AxisConstraint axes) {
    return Value<Vector3>(std::move(g), std::move(s), end, d, static_cast<int>(axes));
}

// The vector overload takes a z strength of 0 to mean that z is ignored, so the flag is carried
// over in the vector: strength 3 with ignoreZAxis gives (3, 3, 0).
Tweener Tween::Shake(std::function<Vector3()> g, std::function<void(Vector3)> s, float d, float strength,
                     int vibrato, float randomness, bool ignoreZAxis, bool fadeOut,
                     ShakeRandomnessMode mode) {
    return Shake(std::move(g), std::move(s), d, Vector3(strength, strength, ignoreZAxis ? 0.0f : strength),
                 vibrato, randomness, fadeOut, mode);
}
Tweener Tween::Shake(std::function<Vector3()> g, std::function<void(Vector3)> s, float d, Vector3 strength,
                     int vibrato, float randomness, bool fadeOut, ShakeRandomnessMode mode) {
    if (d <= 0.0f) {
        Debug::LogWarning("Tween: a shake needs a duration above 0");
        return {};
    }
    Tweener tw(
        detail::MakePathTween(std::move(g), std::move(s), d,
                              ShakeShape(strength, vibrato, randomness, fadeOut, strength.z == 0.0f, mode)));
    // Linear for the same reason as in PathOnTransform. No target is set here, since only
    // functions are known; a caller who wants control by target has to call SetTarget.
    return tw.SetEase(Ease::Linear);
}
Tweener Tween::Punch(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 direction, float d,
                     int vibrato, float elasticity) {
    if (d <= 0.0f) {
        Debug::LogWarning("Tween: a punch needs a duration above 0");
        return {};
    }
    Tweener tw(
        detail::MakePathTween(std::move(g), std::move(s), d, PunchShape(direction, vibrato, elasticity)));
    return tw.SetEase(Ease::Linear);
}

// The type is written as engine::Sequence because inside Tween the plain name means this function.
engine::Sequence Tween::Sequence() {
    return engine::Sequence(TweenManager::Instance().Create<detail::SequenceCore>());
}

Tween Tween::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    Tween t(detail::MakeCallTween());
    // The wait is the tween's delay and fn is its completion callback. These calls act on the core
    // that t refers to, so t can be returned although their result is dropped.
    t.SetDelay(delay).SetUpdate(ignoreTimeScale).OnComplete(std::move(fn)).SetEase(Ease::Linear);
    return t;
}

// -------------------------------------------------------------------------------------- shortcuts

Tweener Tween::DOMove(Transform* t, Vector3 end, float d, bool snap) {
    return OnTransform(t, Pos, SetPos, end, d, 0, snap);
}
// With kX only the x of the end vector counts and the zeros are fillers. The other single-axis
// shortcuts for moving and scaling work the same way.
Tweener Tween::DOMoveX(Transform* t, float end, float d, bool snap) {
    return OnTransform(t, Pos, SetPos, Vector3(end, 0, 0), d, kX, snap);
}
Tweener Tween::DOMoveY(Transform* t, float end, float d, bool snap) {
    return OnTransform(t, Pos, SetPos, Vector3(0, end, 0), d, kY, snap);
}
Tweener Tween::DOMoveZ(Transform* t, float end, float d, bool snap) {
    return OnTransform(t, Pos, SetPos, Vector3(0, 0, end), d, kZ, snap);
}
Tweener Tween::DOLocalMove(Transform* t, Vector3 end, float d, bool snap) {
    return OnTransform(t, LocalPos, SetLocalPos, end, d, 0, snap);
}
Tweener Tween::DOLocalMoveX(Transform* t, float end, float d, bool snap) {
    return OnTransform(t, LocalPos, SetLocalPos, Vector3(end, 0, 0), d, kX, snap);
}
Tweener Tween::DOLocalMoveY(Transform* t, float end, float d, bool snap) {
    return OnTransform(t, LocalPos, SetLocalPos, Vector3(0, end, 0), d, kY, snap);
}
Tweener Tween::DOLocalMoveZ(Transform* t, float end, float d, bool snap) {
    return OnTransform(t, LocalPos, SetLocalPos, Vector3(0, 0, end), d, kZ, snap);
}
namespace {

// The height of `jumps` arcs, each peaking at `power`, at fraction f of the way (clamped to [0, 1]).
float JumpHeight(float f, float power, int jumps) {
    // With no jumps the height stays 0 and the move is a straight line.
    if (jumps < 1) return 0.0f;
    // Negated so that NaN is taken as 0 as well.
    if (!(f > 0.0f)) f = 0.0f;
    if (f > 1.0f) f = 1.0f;
    const float along = f * static_cast<float>(jumps);
    float p = along - std::floor(along);
    if (f >= 1.0f) p = 0.0f;
    // A parabola over each arc's own fraction p, with its peak at p 0.5. For 2 jumps of power 3, f
    // 0.25 gives p 0.5 and height 3 * 4 * 0.5 * 0.5 = 3, and f 0.5 gives p 0, the landing between
    // the arcs.
    return power * 4.0f * p * (1.0f - p);
}

Tweener Jump(Transform* t, Vector3 end, float power, int jumps, float d, bool local) {
    if (!t) return {};
    struct State {
        bool started = false;
        Vector3 start;
    };
    // Shared because copies of the std::function must see the same start. It's filled at the first
    // write, not at creation, so a delayed or sequenced jump sets off from where the transform is
    // by then. It isn't cleared afterwards, so replays set off from the same point.
    auto state = std::make_shared<State>();
    Ref<Transform> ref(t);
    Tweener tw = Tween::To(
        [ref, state, end, power, jumps, local](float f) {
            Transform* p = ref.get();
            if (!p) return;
            if (!state->started) {
                state->started = true;
                state->start = local ? p->localPosition() : p->position();
            }
            const Vector3& a = state->start;
            // f isn't clamped here, though JumpHeight clamps its own. An ease that overshoots to
            // 1.1 on a move from x 0 to 10 therefore reaches x 11, at height 0.
            Vector3 v(a.x + (end.x - a.x) * f, a.y + (end.y - a.y) * f, a.z + (end.z - a.z) * f);
            v.y += JumpHeight(f, power, jumps);
            if (local) p->SetLocalPosition(v);
            else p->SetPosition(v);
        },
        0.0f, 1.0f, d);
    return tw.SetTarget(t);
}

}  // namespace

Tweener Tween::DOLocalJump(Transform* t, Vector3 end, float power, int jumps, float d) {
    return Jump(t, end, power, jumps, d, true);
}
Tweener Tween::DOJump(Transform* t, Vector3 end, float power, int jumps, float d) {
    return Jump(t, end, power, jumps, d, false);
}
Tweener Tween::DOScale(Transform* t, Vector3 end, float d) {
    return OnTransform(t, Scale, SetScale, end, d);
}
Tweener Tween::DOScale(Transform* t, float end, float d) {
    return OnTransform(t, Scale, SetScale, Vector3(end, end, end), d);
}
Tweener Tween::DOScaleX(Transform* t, float end, float d) {
    return OnTransform(t, Scale, SetScale, Vector3(end, 0, 0), d, kX);
}
Tweener Tween::DOScaleY(Transform* t, float end, float d) {
    return OnTransform(t, Scale, SetScale, Vector3(0, end, 0), d, kY);
}
Tweener Tween::DOScaleZ(Transform* t, float end, float d) {
    return OnTransform(t, Scale, SetScale, Vector3(0, 0, end), d, kZ);
}

// Doesn't use OnTransform, because the end is Euler angles while the value is a quaternion. The
// Ref plays the same part: once the transform is gone, reads give identity and writes are dropped.
Tweener Tween::DORotate(Transform* t, Vector3 end, float d, RotateMode mode) {
    if (!t) return {};
    Ref<Transform> ref(t);
    return To([ref] { return ref ? ref->rotation() : Quaternion::identity(); },
              [ref](Quaternion q) {
                  if (Transform* p = ref.get()) p->SetRotation(q);
              },
              end, d, mode)
        .SetTarget(t);
}
Tweener Tween::DOLocalRotate(Transform* t, Vector3 end, float d, RotateMode mode) {
    if (!t) return {};
    Ref<Transform> ref(t);
    return To([ref] { return ref ? ref->localRotation() : Quaternion::identity(); },
              [ref](Quaternion q) {
                  if (Transform* p = ref.get()) p->SetLocalRotation(q);
              },
              end, d, mode)
        .SetTarget(t);
}

// Works on the local position, so the punch direction is in the parent's space.
Tweener Tween::DOPunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity,
                               bool snap) {
    return PathOnTransform(t, LocalPos, SetLocalPos, d, PunchShape(punch, vibrato, elasticity), snap);
}
Tweener Tween::DOPunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PathOnTransform(t, Scale, SetScale, d, PunchShape(punch, vibrato, elasticity));
}
Tweener Tween::DOPunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return PathOnTransform(t, LocalEuler, SetLocalEuler, d, PunchShape(punch, vibrato, elasticity));
}
// Shakes all three axes with equal strength. To leave z alone, use the overload below with a z
// strength of 0.
Tweener Tween::DOShakePosition(Transform* t, float d, float strength, int vibrato, float randomness,
                               bool snap, bool fadeOut, ShakeRandomnessMode mode) {
    return PathOnTransform(
        t, LocalPos, SetLocalPos, d,
        ShakeShape(Vector3(strength, strength, strength), vibrato, randomness, fadeOut, false, mode), snap);
}
Tweener Tween::DOShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness,
                               bool snap, bool fadeOut, ShakeRandomnessMode mode) {
    return PathOnTransform(t, LocalPos, SetLocalPos, d,
                           ShakeShape(strength, vibrato, randomness, fadeOut, strength.z == 0.0f, mode),
                           snap);
}
Tweener Tween::DOShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness,
                               bool fadeOut, ShakeRandomnessMode mode) {
    return PathOnTransform(
        t, LocalEuler, SetLocalEuler, d,
        ShakeShape(Vector3(strength, strength, strength), vibrato, randomness, fadeOut, false, mode));
}
Tweener Tween::DOShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness,
                               bool fadeOut, ShakeRandomnessMode mode) {
    return PathOnTransform(t, LocalEuler, SetLocalEuler, d,
                           ShakeShape(strength, vibrato, randomness, fadeOut, strength.z == 0.0f, mode));
}
Tweener Tween::DOShakeScale(Transform* t, float d, float strength, int vibrato, float randomness,
                            bool fadeOut, ShakeRandomnessMode mode) {
    return PathOnTransform(
        t, Scale, SetScale, d,
        ShakeShape(Vector3(strength, strength, strength), vibrato, randomness, fadeOut, false, mode));
}

// -------------------------------------------------------------------------------------- control

int Tween::Kill(const Object* target, bool complete) {
    if (!Alive(target)) return 0;
    return ForTarget(target, [complete](TweenBase* t) { TweenManager::Instance().Kill(t, complete); });
}
int Tween::Kill(std::string_view id, bool complete) {
    // Unlike the target overload this filters all top-level tweens, so its cost grows with their
    // number and not with the matches.
    return ForMatching(ById(id), [complete](TweenBase* t) { TweenManager::Instance().Kill(t, complete); });
}
int Tween::Kill(int id, bool complete) {
    return ForMatching([id](TweenBase* t) { return t->hasIntId && t->intId == id; },
                       [complete](TweenBase* t) { TweenManager::Instance().Kill(t, complete); });
}
// Covers the tweens present when the call begins. One created by a callback during the loop isn't
// in the collected list and lives on.
int Tween::KillAll(bool complete) {
    return ForMatching([](TweenBase*) { return true; },
                       [complete](TweenBase* t) { TweenManager::Instance().Kill(t, complete); });
}
// Sets a flag only. The result also counts matching tweens that were already paused.
int Tween::Pause(const Object* target) {
    if (!Alive(target)) return 0;
    return ForTarget(target, [](TweenBase* t) { t->playing = false; });
}
int Tween::Pause(std::string_view id) {
    return ForMatching(ById(id), [](TweenBase* t) { t->playing = false; });
}
// Resets neither position nor completion; Restart is the call for playing again from the start.
int Tween::Play(const Object* target) {
    if (!Alive(target)) return 0;
    return ForTarget(target, [](TweenBase* t) { t->playing = true; });
}
int Tween::Play(std::string_view id) {
    return ForMatching(ById(id), [](TweenBase* t) { t->playing = true; });
}
int Tween::Complete(const Object* target, bool withCallbacks) {
    if (!Alive(target)) return 0;
    return ForTarget(target,
                     [withCallbacks](TweenBase* t) { TweenManager::Instance().Complete(t, withCallbacks); });
}
int Tween::Complete(std::string_view id, bool withCallbacks) {
    return ForMatching(
        ById(id), [withCallbacks](TweenBase* t) { TweenManager::Instance().Complete(t, withCallbacks); });
}
int Tween::Restart(const Object* target, bool includeDelay) {
    if (!Alive(target)) return 0;
    // Wraps the core in a handle to go through the same Restart as a caller holding the tween.
    return ForTarget(target, [includeDelay](TweenBase* t) { engine::Tween(t).Restart(includeDelay); });
}
int Tween::Restart(std::string_view id, bool includeDelay) {
    return ForMatching(ById(id), [includeDelay](TweenBase* t) { engine::Tween(t).Restart(includeDelay); });
}
int Tween::Goto(const Object* target, float seconds, bool andPlay) {
    if (!Alive(target)) return 0;
    return ForTarget(target, [=](TweenBase* t) { engine::Tween(t).Goto(seconds, andPlay); });
}
bool Tween::IsTweening(const Object* target, bool alsoPlaying) {
    if (!Alive(target)) return false;
    for (TweenBase* t : TweenManager::Instance().TopLevelOf(target))
        if (!alsoPlaying || (t->playing && !t->complete)) return true;
    return false;
}
bool Tween::IsTweening(std::string_view id, bool alsoPlaying) {
    auto pred = ById(id);
    return !Matching([&](TweenBase* t) {
                return pred(t) && (!alsoPlaying || (t->playing && !t->complete));
            }).empty();
}
// Counts top-level tweens, so a playing sequence with five children adds 1.
int Tween::TotalPlayingTweens() {
    return static_cast<int>(Matching([](TweenBase* t) { return t->playing && !t->complete; }).size());
}
int Tween::TotalActiveTweens() {
    return static_cast<int>(Matching([](TweenBase*) { return true; }).size());
}

void Tween::SetTweensCapacity(int tweeners, int sequences) {
    TweenManager::Instance().SetCapacity(tweeners, sequences);
}
// The generator is shared through the manager, so one seed repeats the same results only if the
// draws after it come in the same order.
void Tween::SetRandomSeed(uint32_t seed) {
    TweenManager::Instance().random().seed(seed);
}
void Tween::ResetForTests() {
    TweenManager::Instance().ResetForTests();
}

}  // namespace engine
