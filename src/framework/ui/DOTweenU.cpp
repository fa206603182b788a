/*
 * Creates tweens and delayed calls, with an optional guard around the values a tween writes. With
 * DOTweenU::Enable on, the To, ToAlpha and Shake functions wrap the setter in a check of the
 * tween's own handle, and the component shortcuts add setters that also check the component. With
 * it off, the calls go to the engine's Tween. The switch is read when a tween is made, so flipping
 * it does not convert running tweens. Delayed calls go another way: LeanTweenU puts a
 * LeanTweenHost on an object, which keeps each callback under an id until it runs or is cancelled.
 */
#include "framework/ui/DOTweenU.h"

#include "framework/LogUtility.h"

namespace tessavel {

using engine::Color;
using engine::Quaternion;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;

// Wraps a setter so that values arriving after the tween has ended are dropped. The handle is read
// through the shared pointer at each call, because it is still empty while the wrapper is being
// built. An empty setter is accepted and does nothing.
template <class V>
std::function<void(V)> DOTweenU::Guard(std::function<void(V)> setter, const std::shared_ptr<Tweener>& self) {
    return [setter = std::move(setter), self](V v) {
        if (!IsEnd(*self) && setter) setter(v);
    };
}

namespace {
// Builds a tween whose setter needs the tween itself: the handle is filled in after it is made.
template <class Make>
Tweener WithSelf(Make make) {
    // The setter built by `make` and this function share one handle object. Capturing a Tweener by
    // value instead would freeze the empty handle that exists before the tween does.
    auto self = std::make_shared<Tweener>();
    Tweener tw = make(self);
    *self = tw;
    return tw;
}
}  // namespace

// Defines one overload for each value type that is both animated and given as the end value. The
// inner lambda may capture by reference and move from the arguments because WithSelf calls it
// once, before returning.
#define TESSAVEL_DOTWEENU_TO(V)                                                                         \
    Tweener DOTweenU::To(std::function<V()> getter, std::function<void(V)> setter, V endValue,          \
                         float duration) {                                                              \
        if (!Enable) return Tween::To(std::move(getter), std::move(setter), endValue, duration);        \
        return WithSelf([&](const std::shared_ptr<Tweener>& self) {                                     \
            return Tween::To(std::move(getter), Guard<V>(std::move(setter), self), endValue, duration); \
        });                                                                                             \
    }
TESSAVEL_DOTWEENU_TO(int)
TESSAVEL_DOTWEENU_TO(float)
TESSAVEL_DOTWEENU_TO(Vector2)
TESSAVEL_DOTWEENU_TO(Vector3)
TESSAVEL_DOTWEENU_TO(Color)
#undef TESSAVEL_DOTWEENU_TO

Tweener DOTweenU::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                     Vector3 endValue, float duration, engine::RotateMode rotateMode) {
    // Written out by hand because the types differ: the end value is a Vector3 of angles, while
    // the getter and setter, and so the guard, work on quaternions.
    if (!Enable) return Tween::To(std::move(getter), std::move(setter), endValue, duration, rotateMode);
    return WithSelf([&](const std::shared_ptr<Tweener>& self) {
        return Tween::To(std::move(getter), Guard<Quaternion>(std::move(setter), self), endValue, duration,
                         rotateMode);
    });
}

Tweener DOTweenU::To(std::function<void(float)> setter, float startValue, float endValue, float duration) {
    // The start value is passed in, so there is no getter and only the setter needs wrapping.
    if (!Enable) return Tween::To(std::move(setter), startValue, endValue, duration);
    return WithSelf([&](const std::shared_ptr<Tweener>& self) {
        return Tween::To(Guard<float>(std::move(setter), self), startValue, endValue, duration);
    });
}

Tweener DOTweenU::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endValue,
                          float duration) {
    // Only the alpha has a target, but the setter receives a whole Color, hence the guard for
    // Color and not for float.
    if (!Enable) return Tween::ToAlpha(std::move(getter), std::move(setter), endValue, duration);
    return WithSelf([&](const std::shared_ptr<Tweener>& self) {
        return Tween::ToAlpha(std::move(getter), Guard<Color>(std::move(setter), self), endValue, duration);
    });
}

Tweener DOTweenU::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                        float strength, int vibrato, float randomness, bool ignoreZAxis, bool fadeOut) {
    if (!Enable)
        return Tween::Shake(std::move(getter), std::move(setter), duration, strength, vibrato, randomness,
                            ignoreZAxis, fadeOut);
    // Only the setter is guarded. The getter is passed on as it is, so it has to cope by itself
    // with a target that is gone, as GetterOf does.
    return WithSelf([&](const std::shared_ptr<Tweener>& self) {
        return Tween::Shake(std::move(getter), Guard<Vector3>(std::move(setter), self), duration, strength,
                            vibrato, randomness, ignoreZAxis, fadeOut);
    });
}

Tweener DOTweenU::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                        Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    if (!Enable)
        return Tween::Shake(std::move(getter), std::move(setter), duration, strength, vibrato, randomness,
                            fadeOut);
    return WithSelf([&](const std::shared_ptr<Tweener>& self) {
        return Tween::Shake(std::move(getter), Guard<Vector3>(std::move(setter), self), duration, strength,
                            vibrato, randomness, fadeOut);
    });
}

Tweener DOTweenU::To(std::function<std::string()> getter, std::function<void(std::string)> setter,
                     std::string content, float duration, bool richTextEnabled,
                     engine::ScrambleMode scrambleMode, std::string scrambleChars) {
    if (!Enable)
        return Tween::To(std::move(getter), std::move(setter), std::move(content), duration, richTextEnabled,
                         scrambleMode, std::move(scrambleChars));
    return WithSelf([&](const std::shared_ptr<Tweener>& self) {
        // `content` and `scrambleChars` are moved here or in the branch above, never in both.
        return Tween::To(std::move(getter), Guard<std::string>(std::move(setter), self), std::move(content),
                         duration, richTextEnabled, scrambleMode, std::move(scrambleChars));
    });
}

// --- DOTweenUEx ---

namespace {
// Reads the component's value, or `whenGone` once it is freed.
template <class V, class C, class Get>
std::function<V()> GetterOf(engine::Ref<C> ref, Get get, V whenGone = V{}) {
    // The engine may still ask for a value after the component is freed, so the reference is
    // tested at each call before it is followed.
    return [ref, get, whenGone]() -> V { return ref ? get(*ref.get()) : whenGone; };
}

// Sets the component's value; once the component is gone or its object inactive, it stops the
// tween without completing it.
template <class V, class C, class Set>
std::function<void(V)> SetterOf(engine::Ref<C> ref, Set set, const std::shared_ptr<Tweener>& self) {
    return [ref, set, self](V v) {
        C* p = ref.get();
        // The null test must come first, since the second test follows the pointer. An inactive
        // object ends the tween instead of pausing it, so switching the object on again does not
        // resume the movement.
        if (!p || !p->gameObject()->activeInHierarchy()) {
            self->Kill(false);
            return;
        }
        set(*p, v);
    };
}

// The alternative path of a shortcut: a getter/setter tween over one component value.
template <class V, class C, class Get, class Set>
Tweener Guarded(C* target, Get get, Set set, V endValue, float duration) {
    engine::Ref<C> ref(target);
    // Two handles end up naming the same tween: this one lets SetterOf kill it, and the one made
    // inside DOTweenU::To lets Guard drop late values. Guard is the outer wrapper, so its check
    // runs before the component is looked at.
    return WithSelf([&](const std::shared_ptr<Tweener>& self) {
        return DOTweenU::To(GetterOf<V>(ref, get), SetterOf<V>(ref, set, self), endValue, duration);
    });
}

// Needs a non-null target; the callers return early on null before they get here.
Tweener Linked(Tweener tw, engine::Component* target) {
    return tw.SetLink(target->gameObject());
}

// A shortcut over one component value: the guarded tween while DOTweenU is on, otherwise the
// engine's own shortcut (`plain`) linked to the component's object.
template <class V, class C, class Get, class Set, class Plain>
Tweener Shortcut(C* target, Get get, Set set, V endValue, float duration, Plain plain) {
    // A null component gives an empty handle on both paths, so the shortcuts built on this need no
    // check of their own.
    if (!target) return {};
    if (DOTweenU::Enable) return Guarded<V>(target, get, set, endValue, duration);
    // `plain` is a callable and not a finished tween, so the engine's tween is created only on
    // this path. Built earlier, it would run beside the guarded one.
    return Linked(plain(), target);
}

float Alpha(Color c) {
    return c.a;
}
Color WithAlpha(Color c, float a) {
    return Color(c.r, c.g, c.b, a);
}

// Zero and negative durations are refused with a warning, and the caller then returns an empty
// handle. Only the guarded shakes ask this.
bool ShakeDurationOk(float duration) {
    if (duration > 0.0f) return true;
    LogUtility::LogWarning("DOTweenUEx: a shake's duration can't be 0");
    return false;
}
}  // namespace

// Null returns 0 without calling the engine, so callers may pass a target they have not checked.
int DOTweenUEx::DOKillU(engine::GameObject* target, bool callOnComplete) {
    return target ? Tween::Kill(target, callOnComplete) : 0;
}

int DOTweenUEx::DOKillU(engine::Transform* target, bool callOnComplete) {
    return target ? Tween::Kill(target, callOnComplete) : 0;
}

int DOTweenUEx::DOPauseU(engine::Transform* target) {
    return target ? Tween::Pause(target) : 0;
}

Tweener DOTweenUEx::DOScaleU(engine::Transform* trans, Vector3 endValue, float duration) {
    return Shortcut<Vector3>(
        trans, [](engine::Transform& t) { return t.localScale(); },
        [](engine::Transform& t, Vector3 v) { t.SetLocalScale(v); }, endValue, duration,
        [&] { return Tween::DOScale(trans, endValue, duration); });
}

Tweener DOTweenUEx::DOScaleU(engine::Transform* trans, float endValue, float duration) {
    // A uniform scale: 1.5 becomes (1.5, 1.5, 1.5). The null check is left to the overload called
    // here.
    return DOScaleU(trans, Vector3(1, 1, 1) * endValue, duration);
}

// Does not go through Shortcut, because that takes a single type for the animated value and the
// end value, and here the value is a quaternion while the end is given as angles. A freed
// transform reads as the identity rotation.
Tweener DOTweenUEx::DORotateU(engine::Transform* trans, Vector3 angle, float duration,
                              engine::RotateMode mode) {
    if (!trans) return {};
    if (DOTweenU::Enable) {
        engine::Ref<engine::Transform> ref(trans);
        return WithSelf([&](const std::shared_ptr<Tweener>& self) {
            return DOTweenU::To(
                GetterOf<Quaternion>(
                    ref, [](engine::Transform& t) { return t.rotation(); }, Quaternion::identity()),
                SetterOf<Quaternion>(
                    ref, [](engine::Transform& t, Quaternion q) { t.SetRotation(q); }, self),
                angle, duration, mode);
        });
    }
    return Linked(Tween::DORotate(trans, angle, duration, mode), trans);
}

Tweener DOTweenUEx::DOShakePositionU(engine::Transform* trans, float duration, float strength, int vibrato,
                                     float randomness, bool snapping, bool fadeOut) {
    if (!trans) return {};
    if (DOTweenU::Enable) {
        // Checked before the tween is built, so a refused shake leaves the transform untouched.
        if (!ShakeDurationOk(duration)) return {};
        engine::Ref<engine::Transform> ref(trans);
        return WithSelf([&](const std::shared_ptr<Tweener>& self) {
            // The shake works on the world position, and the `false` for ignoreZAxis lets it move
            // z as well.
            return DOTweenU::Shake(GetterOf<Vector3>(ref, [](engine::Transform& t) { return t.position(); }),
                                   SetterOf<Vector3>(
                                       ref, [](engine::Transform& t, Vector3 p) { t.SetPosition(p); }, self),
                                   duration, strength, vibrato, randomness, false, fadeOut);
        });
    }
    return Tween::DOShakePosition(trans, duration, strength, vibrato, randomness, snapping, fadeOut);
}

Tweener DOTweenUEx::DOShakeRotationU(engine::Transform* trans, float duration, Vector3 strength, int vibrato,
                                     float randomness, bool fadeOut) {
    if (!trans) return {};
    if (DOTweenU::Enable) {
        if (!ShakeDurationOk(duration)) return {};
        engine::Ref<engine::Transform> ref(trans);
        return WithSelf([&](const std::shared_ptr<Tweener>& self) {
            // The shake runs over local Euler angles, which the setter turns back into a
            // quaternion at each update. Strength is given per axis, in degrees.
            return DOTweenU::Shake(
                GetterOf<Vector3>(ref, [](engine::Transform& t) { return t.localEulerAngles(); }),
                SetterOf<Vector3>(
                    ref, [](engine::Transform& t, Vector3 e) { t.SetLocalRotation(Quaternion::Euler(e)); },
                    self),
                duration, strength, vibrato, randomness, fadeOut);
        });
    }
    return Tween::DOShakeRotation(trans, duration, strength, vibrato, randomness, fadeOut);
}

// Animates the world position, so the end value does not depend on the parent; DOLocalMoveU is the
// variant relative to it.
Tweener DOTweenUEx::DOMoveU(engine::Transform* trans, Vector3 endValue, float duration) {
    return Shortcut<Vector3>(
        trans, [](engine::Transform& t) { return t.position(); },
        [](engine::Transform& t, Vector3 v) { t.SetPosition(v); }, endValue, duration,
        [&] { return Tween::DOMove(trans, endValue, duration, false); });
}

Tweener DOTweenUEx::DOLocalMoveU(engine::Transform* trans, Vector3 endValue, float duration) {
    return Shortcut<Vector3>(
        trans, [](engine::Transform& t) { return t.localPosition(); },
        [](engine::Transform& t, Vector3 v) { t.SetLocalPosition(v); }, endValue, duration,
        [&] { return Tween::DOLocalMove(trans, endValue, duration, false); });
}

namespace {
// One axis of the local position; the other two keep whatever they are at each update.
Tweener LocalAxis(engine::Transform* trans, int axis, float endValue, float duration) {
    // `axis` is captured by value here because these two lambdas live as long as the tween. The
    // last lambda may capture by reference, since Shortcut calls it before returning.
    return Shortcut<float>(
        trans, [axis](engine::Transform& t) { return t.localPosition()[axis]; },
        [axis](engine::Transform& t, float v) {
            // Reading the position afresh lets an X and a Y tween run on one transform together.
            // With a position saved at the start, each would write the other's axis back.
            Vector3 p = t.localPosition();
            p[axis] = v;
            t.SetLocalPosition(p);
        },
        endValue, duration,
        [&] {
            // The axis is 0, 1 or 2 for x, y and z; the three wrappers below pass nothing else.
            return axis == 0   ? Tween::DOLocalMoveX(trans, endValue, duration, false)
                   : axis == 1 ? Tween::DOLocalMoveY(trans, endValue, duration, false)
                               : Tween::DOLocalMoveZ(trans, endValue, duration, false);
        });
}
}  // namespace

Tweener DOTweenUEx::DOLocalMoveXU(engine::Transform* trans, float endValue, float duration) {
    return LocalAxis(trans, 0, endValue, duration);
}
Tweener DOTweenUEx::DOLocalMoveYU(engine::Transform* trans, float endValue, float duration) {
    return LocalAxis(trans, 1, endValue, duration);
}
Tweener DOTweenUEx::DOLocalMoveZU(engine::Transform* trans, float endValue, float duration) {
    return LocalAxis(trans, 2, endValue, duration);
}

// Fades one alpha value on the group and leaves the colours of the graphics under it alone.
Tweener DOTweenUEx::DOFadeU(engine::CanvasGroup* group, float endValue, float duration) {
    return Shortcut<float>(
        group, [](engine::CanvasGroup& g) { return g.alpha(); },
        [](engine::CanvasGroup& g, float a) { g.SetAlpha(a); }, endValue, duration,
        [&] { return Tween::DOFade(group, endValue, duration); });
}

// The red, green and blue are read again at each step, so a colour set by other code during the
// fade is kept and only the alpha is replaced.
Tweener DOTweenUEx::DOFadeU(engine::Outline* outline, float endValue, float duration) {
    return Shortcut<float>(
        outline, [](engine::Outline& o) { return Alpha(o.effectColor()); },
        [](engine::Outline& o, float a) { o.SetEffectColor(WithAlpha(o.effectColor(), a)); }, endValue,
        duration, [&] { return Tween::DOFade(outline, endValue, duration); });
}

Tweener DOTweenUEx::DOFadeU(engine::Graphic* render, float endValue, float duration) {
    return Shortcut<float>(
        render, [](engine::Graphic& g) { return Alpha(g.color()); },
        [](engine::Graphic& g, float a) { g.SetColor(WithAlpha(g.color(), a)); }, endValue, duration,
        [&] { return Tween::DOFade(render, endValue, duration); });
}

Tweener DOTweenUEx::DOTextU(engine::Text* text, std::string content, float duration) {
    if (!text) return {};
    if (DOTweenU::Enable) {
        engine::Ref<engine::Text> ref(text);
        return WithSelf([&](const std::shared_ptr<Tweener>& self) {
            return DOTweenU::To(GetterOf<std::string>(ref, [](engine::Text& t) { return t.text(); }),
                                SetterOf<std::string>(
                                    ref, [](engine::Text& t, std::string s) { t.SetText(s); }, self),
                                std::move(content), duration, true, engine::ScrambleMode::None);
        });
    }
    return Linked(Tween::DOText(text, std::move(content), duration, true, engine::ScrambleMode::None), text);
}

// Animates all four channels, so a DOFadeU on the same graphic at the same time would compete with
// it for the alpha.
Tweener DOTweenUEx::DOColorU(engine::Graphic* graphic, Color endValue, float duration) {
    return Shortcut<Color>(
        graphic, [](engine::Graphic& g) { return g.color(); },
        [](engine::Graphic& g, Color c) { g.SetColor(c); }, endValue, duration,
        [&] { return Tween::DOColor(graphic, endValue, duration); });
}

// --- LeanTweenU ---

int LeanTweenHost::Add(float delay, std::function<void()> callback) {
    // The id also goes into the Invoke name, which makes each call cancellable on its own; Cancel
    // has to build the same name. The scheduled lambda holds only the id, while the callback stays
    // in the map.
    int id = nextId_++;
    calls_[id] = std::move(callback);
    Invoke(
        "LeanTweenU." + std::to_string(id), [this, id] { Run(id); }, delay);
    return id;
}

void LeanTweenHost::Run(int id) {
    auto it = calls_.find(id);
    if (it == calls_.end()) return;
    // The callback is moved out and its entry erased before it runs, because it may add or cancel
    // calls and so change the map under the iterator.
    auto fn = std::move(it->second);
    calls_.erase(it);
    if (fn) fn();
}

// Stops the call and hands the callback back, so the caller decides whether it still runs. The
// result is empty if the call has already run or the id is unknown.
std::function<void()> LeanTweenHost::Cancel(int id) {
    CancelInvoke("LeanTweenU." + std::to_string(id));
    auto it = calls_.find(id);
    if (it == calls_.end()) return {};
    auto fn = std::move(it->second);
    calls_.erase(it);
    return fn;
}

void LeanTweenHost::CancelAllCalls() {
    // Without a name this stops every pending Invoke of the host. Clearing the map then frees the
    // callbacks without running them.
    CancelInvoke();
    calls_.clear();
}

engine::GameObject* LeanTweenU::Instance() {
    // An object already marked for destruction is replaced too, since a call added to it would be
    // lost when it goes.
    if (!_instance || _instance->IsDestroyPending()) _instance = engine::GameObject::Create("LeanTweenU");
    return _instance.get();
}

LTDescr LeanTweenU::DelayCall(float delay, std::function<void()> callback) {
    // Without an owner the call sits on the shared object, so it does not end with a panel or
    // other object its callback uses.
    return DelayCall(Instance(), delay, std::move(callback));
}

LTDescr LeanTweenU::DelayCall(engine::GameObject* go, float delay, std::function<void()> callback) {
    // With a null object nothing is scheduled, the callback is dropped and the descriptor is
    // empty; CancelCall accepts such a descriptor.
    if (!go) return {};
    int id = go->GetOrAddComponent<LeanTweenHost>()->Add(delay, std::move(callback));
    return {go, go->transform(), id};
}

void LeanTweenU::CancelCall(const LTDescr& descr, bool callOnComplete) {
    if (!descr.trans || !descr.gameObject) return;
    auto* host = descr.gameObject->GetComponent<LeanTweenHost>();
    if (!host) return;
    auto fn = host->Cancel(descr.id);
    // Runs the callback at once, inside this call, after its entry has left the host. A call that
    // has already run yields an empty function, so it cannot run twice.
    if (callOnComplete && fn) fn();
}

// Stops everything tied to the object: its delayed calls, without running them, and then its
// tweens. There are two kills because a tween may be registered under the object or under its
// transform.
void LeanTweenU::CancelCall(engine::GameObject* go) {
    if (!go) return;
    if (auto* host = go->GetComponent<LeanTweenHost>()) host->CancelAllCalls();
    Tween::Kill(go);
    Tween::Kill(go->transform());
}

}  // namespace tessavel
