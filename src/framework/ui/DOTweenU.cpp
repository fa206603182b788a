#include "framework/ui/DOTweenU.h"

#include "framework/LogUtility.h"

namespace tessavel {

using engine::Color;
using engine::Quaternion;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;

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
    auto self = std::make_shared<Tweener>();
    Tweener tw = make(self);
    *self = tw;
    return tw;
}
}  // namespace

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
    if (!Enable) return Tween::To(std::move(getter), std::move(setter), endValue, duration, rotateMode);
    return WithSelf([&](const std::shared_ptr<Tweener>& self) {
        return Tween::To(std::move(getter), Guard<Quaternion>(std::move(setter), self), endValue, duration,
                         rotateMode);
    });
}

Tweener DOTweenU::To(std::function<void(float)> setter, float startValue, float endValue, float duration) {
    if (!Enable) return Tween::To(std::move(setter), startValue, endValue, duration);
    return WithSelf([&](const std::shared_ptr<Tweener>& self) {
        return Tween::To(Guard<float>(std::move(setter), self), startValue, endValue, duration);
    });
}

Tweener DOTweenU::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endValue,
                          float duration) {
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
        return Tween::To(std::move(getter), Guard<std::string>(std::move(setter), self), std::move(content),
                         duration, richTextEnabled, scrambleMode, std::move(scrambleChars));
    });
}

// --- DOTweenUEx ---

namespace {
// The alternative path of a shortcut: a getter/setter tween that stops, without completing, once
// its component is gone or its object inactive.
template <class V, class C, class Get, class Set>
Tweener Guarded(C* target, Get get, Set set, V endValue, float duration) {
    engine::Ref<C> ref(target);
    return WithSelf([&](const std::shared_ptr<Tweener>& self) {
        return DOTweenU::To(std::function<V()>([ref, get]() -> V { return ref ? get(*ref.get()) : V{}; }),
                            std::function<void(V)>([ref, set, self](V v) {
                                C* p = ref.get();
                                if (!p || !p->gameObject()->activeInHierarchy()) {
                                    self->Kill(false);
                                    return;
                                }
                                set(*p, v);
                            }),
                            endValue, duration);
    });
}

Tweener Linked(Tweener tw, engine::Component* target) {
    return tw.SetLink(target->gameObject());
}

float Alpha(Color c) {
    return c.a;
}
Color WithAlpha(Color c, float a) {
    return Color(c.r, c.g, c.b, a);
}

bool ShakeDurationOk(float duration) {
    if (duration > 0.0f) return true;
    LogUtility::LogWarning("DOTweenUEx: a shake's duration can't be 0");
    return false;
}
}  // namespace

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
    if (!trans) return {};
    if (DOTweenU::Enable)
        return Guarded<Vector3>(
            trans, [](engine::Transform& t) { return t.localScale(); },
            [](engine::Transform& t, Vector3 v) { t.SetLocalScale(v); }, endValue, duration);
    return Linked(Tween::DOScale(trans, endValue, duration), trans);
}

Tweener DOTweenUEx::DOScaleU(engine::Transform* trans, float endValue, float duration) {
    return DOScaleU(trans, Vector3(1, 1, 1) * endValue, duration);
}

Tweener DOTweenUEx::DORotateU(engine::Transform* trans, Vector3 angle, float duration,
                              engine::RotateMode mode) {
    if (!trans) return {};
    if (DOTweenU::Enable) {
        engine::Ref<engine::Transform> ref(trans);
        return WithSelf([&](const std::shared_ptr<Tweener>& self) {
            return DOTweenU::To(
                std::function<Quaternion()>([ref] { return ref ? ref->rotation() : Quaternion::identity(); }),
                std::function<void(Quaternion)>([ref, self](Quaternion q) {
                    engine::Transform* t = ref.get();
                    if (!t || !t->gameObject()->activeInHierarchy()) return self->Kill(false);
                    t->SetRotation(q);
                }),
                angle, duration, mode);
        });
    }
    return Linked(Tween::DORotate(trans, angle, duration, mode), trans);
}

Tweener DOTweenUEx::DOShakePositionU(engine::Transform* trans, float duration, float strength, int vibrato,
                                     float randomness, bool snapping, bool fadeOut) {
    if (!trans) return {};
    if (DOTweenU::Enable) {
        if (!ShakeDurationOk(duration)) return {};
        engine::Ref<engine::Transform> ref(trans);
        return WithSelf([&](const std::shared_ptr<Tweener>& self) {
            return DOTweenU::Shake(
                std::function<Vector3()>([ref] { return ref ? ref->position() : Vector3(); }),
                std::function<void(Vector3)>([ref, self](Vector3 p) {
                    engine::Transform* t = ref.get();
                    if (!t || !t->gameObject()->activeInHierarchy()) return self->Kill(false);
                    t->SetPosition(p);
                }),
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
            return DOTweenU::Shake(
                std::function<Vector3()>([ref] { return ref ? ref->localEulerAngles() : Vector3(); }),
                std::function<void(Vector3)>([ref, self](Vector3 e) {
                    engine::Transform* t = ref.get();
                    if (!t || !t->gameObject()->activeInHierarchy()) return self->Kill(false);
                    t->SetLocalRotation(Quaternion::Euler(e));
                }),
                duration, strength, vibrato, randomness, fadeOut);
        });
    }
    return Tween::DOShakeRotation(trans, duration, strength, vibrato, randomness, fadeOut);
}

Tweener DOTweenUEx::DOMoveU(engine::Transform* trans, Vector3 endValue, float duration) {
    if (!trans) return {};
    if (DOTweenU::Enable)
        return Guarded<Vector3>(
            trans, [](engine::Transform& t) { return t.position(); },
            [](engine::Transform& t, Vector3 v) { t.SetPosition(v); }, endValue, duration);
    return Linked(Tween::DOMove(trans, endValue, duration, false), trans);
}

Tweener DOTweenUEx::DOLocalMoveU(engine::Transform* trans, Vector3 endValue, float duration) {
    if (!trans) return {};
    if (DOTweenU::Enable)
        return Guarded<Vector3>(
            trans, [](engine::Transform& t) { return t.localPosition(); },
            [](engine::Transform& t, Vector3 v) { t.SetLocalPosition(v); }, endValue, duration);
    return Linked(Tween::DOLocalMove(trans, endValue, duration, false), trans);
}

namespace {
// One axis of the local position; the other two keep whatever they are at each update.
Tweener LocalAxis(engine::Transform* trans, int axis, float endValue, float duration) {
    if (!trans) return {};
    if (DOTweenU::Enable)
        return Guarded<float>(
            trans, [axis](engine::Transform& t) { return t.localPosition()[axis]; },
            [axis](engine::Transform& t, float v) {
                Vector3 p = t.localPosition();
                p[axis] = v;
                t.SetLocalPosition(p);
            },
            endValue, duration);
    Tweener tw = axis == 0   ? Tween::DOLocalMoveX(trans, endValue, duration, false)
                 : axis == 1 ? Tween::DOLocalMoveY(trans, endValue, duration, false)
                             : Tween::DOLocalMoveZ(trans, endValue, duration, false);
    return Linked(tw, trans);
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

Tweener DOTweenUEx::DOFadeU(engine::CanvasGroup* group, float endValue, float duration) {
    if (!group) return {};
    if (DOTweenU::Enable)
        return Guarded<float>(
            group, [](engine::CanvasGroup& g) { return g.alpha(); },
            [](engine::CanvasGroup& g, float a) { g.SetAlpha(a); }, endValue, duration);
    return Linked(Tween::DOFade(group, endValue, duration), group);
}

Tweener DOTweenUEx::DOFadeU(engine::Outline* outline, float endValue, float duration) {
    if (!outline) return {};
    if (DOTweenU::Enable)
        return Guarded<float>(
            outline, [](engine::Outline& o) { return Alpha(o.effectColor()); },
            [](engine::Outline& o, float a) { o.SetEffectColor(WithAlpha(o.effectColor(), a)); }, endValue,
            duration);
    return Linked(Tween::DOFade(outline, endValue, duration), outline);
}

Tweener DOTweenUEx::DOFadeU(engine::Graphic* render, float endValue, float duration) {
    if (!render) return {};
    if (DOTweenU::Enable)
        return Guarded<float>(
            render, [](engine::Graphic& g) { return Alpha(g.color()); },
            [](engine::Graphic& g, float a) { g.SetColor(WithAlpha(g.color(), a)); }, endValue, duration);
    return Linked(Tween::DOFade(render, endValue, duration), render);
}

Tweener DOTweenUEx::DOTextU(engine::Text* text, std::string content, float duration) {
    if (!text) return {};
    if (DOTweenU::Enable) {
        engine::Ref<engine::Text> ref(text);
        return WithSelf([&](const std::shared_ptr<Tweener>& self) {
            return DOTweenU::To(
                std::function<std::string()>([ref] { return ref ? ref->text() : std::string(); }),
                std::function<void(std::string)>([ref, self](std::string s) {
                    engine::Text* t = ref.get();
                    if (!t || !t->gameObject()->activeInHierarchy()) return self->Kill(false);
                    t->SetText(s);
                }),
                std::move(content), duration, true, engine::ScrambleMode::None);
        });
    }
    return Linked(Tween::DOText(text, std::move(content), duration, true, engine::ScrambleMode::None), text);
}

Tweener DOTweenUEx::DOColorU(engine::Graphic* graphic, Color endValue, float duration) {
    if (!graphic) return {};
    if (DOTweenU::Enable)
        return Guarded<Color>(
            graphic, [](engine::Graphic& g) { return g.color(); },
            [](engine::Graphic& g, Color c) { g.SetColor(c); }, endValue, duration);
    return Linked(Tween::DOColor(graphic, endValue, duration), graphic);
}

// --- LeanTweenU ---

int LeanTweenHost::Add(float delay, std::function<void()> callback) {
    int id = nextId_++;
    calls_[id] = std::move(callback);
    Invoke(
        "LeanTweenU." + std::to_string(id), [this, id] { Run(id); }, delay);
    return id;
}

void LeanTweenHost::Run(int id) {
    auto it = calls_.find(id);
    if (it == calls_.end()) return;
    auto fn = std::move(it->second);
    calls_.erase(it);
    if (fn) fn();
}

std::function<void()> LeanTweenHost::Cancel(int id) {
    CancelInvoke("LeanTweenU." + std::to_string(id));
    auto it = calls_.find(id);
    if (it == calls_.end()) return {};
    auto fn = std::move(it->second);
    calls_.erase(it);
    return fn;
}

void LeanTweenHost::CancelAllCalls() {
    CancelInvoke();
    calls_.clear();
}

engine::GameObject* LeanTweenU::Instance() {
    if (!_instance || _instance->IsDestroyPending()) _instance = engine::GameObject::Create("LeanTweenU");
    return _instance.get();
}

LTDescr LeanTweenU::DelayCall(float delay, std::function<void()> callback) {
    return DelayCall(Instance(), delay, std::move(callback));
}

LTDescr LeanTweenU::DelayCall(engine::GameObject* go, float delay, std::function<void()> callback) {
    if (!go) return {};
    int id = go->GetOrAddComponent<LeanTweenHost>()->Add(delay, std::move(callback));
    return {go, go->transform(), id};
}

void LeanTweenU::CancelCall(const LTDescr& descr, bool callOnComplete) {
    if (!descr.trans || !descr.gameObject) return;
    auto* host = descr.gameObject->GetComponent<LeanTweenHost>();
    if (!host) return;
    auto fn = host->Cancel(descr.id);
    if (callOnComplete && fn) fn();
}

void LeanTweenU::CancelCall(engine::GameObject* go) {
    if (!go) return;
    if (auto* host = go->GetComponent<LeanTweenHost>()) host->CancelAllCalls();
    Tween::Kill(go);
    Tween::Kill(go->transform());
}

}  // namespace tessavel
