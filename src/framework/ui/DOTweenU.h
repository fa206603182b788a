#pragma once
// The game's tween helpers.
//
//   DOTweenUEx  null-safe shortcuts on scene objects: each returns an empty tween (or 0) when its
//               target is missing, and most are linked to the target's object, so they end with it.
//   DOTweenU    tweens from a getter and a setter, plus Sequence().
//   LeanTweenU  delayed calls hosted on a scene object.
//
// The helpers kill no earlier tween, set no ease, delay or callback, and keep nothing: the caller
// chains what it needs on the returned tween and kills it with DOKillU when it must.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace tessavel {

using engine::Tweener;

class DOTweenU {
public:
    // Selects the alternative path: setters guarded by IsEnd, shortcuts built from getters and
    // setters that stop once their object is gone or inactive. Off unless a caller turns it on.
    static inline bool Enable = false;

    static Tweener To(std::function<int()> getter, std::function<void(int)> setter, int endValue,
                      float duration);
    static Tweener To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                      float duration);
    static Tweener To(std::function<engine::Vector2()> getter, std::function<void(engine::Vector2)> setter,
                      engine::Vector2 endValue, float duration);
    static Tweener To(std::function<engine::Vector3()> getter, std::function<void(engine::Vector3)> setter,
                      engine::Vector3 endValue, float duration);
    static Tweener To(std::function<engine::Quaternion()> getter,
                      std::function<void(engine::Quaternion)> setter, engine::Vector3 endValue,
                      float duration, engine::RotateMode rotateMode);
    static Tweener To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                      engine::Color endValue, float duration);
    static Tweener To(std::function<void(float)> setter, float startValue, float endValue, float duration);
    static Tweener ToAlpha(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                           float endValue, float duration);
    static Tweener Shake(std::function<engine::Vector3()> getter, std::function<void(engine::Vector3)> setter,
                         float duration, float strength = 3.0f, int vibrato = 10, float randomness = 90.0f,
                         bool ignoreZAxis = true, bool fadeOut = true);
    static Tweener Shake(std::function<engine::Vector3()> getter, std::function<void(engine::Vector3)> setter,
                         float duration, engine::Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                         bool fadeOut = true);
    static Tweener To(std::function<std::string()> getter, std::function<void(std::string)> setter,
                      std::string content, float duration, bool richTextEnabled = true,
                      engine::ScrambleMode scrambleMode = engine::ScrambleMode::None,
                      std::string scrambleChars = {});
    static engine::Sequence Sequence() { return engine::Tween::Sequence(); }
    static bool IsEnd(const Tweener&) { return false; }

private:
    template <class V>
    static std::function<void(V)> Guard(std::function<void(V)> setter, const std::shared_ptr<Tweener>& self);
};

class DOTweenUEx {
public:
    static int DOKillU(engine::GameObject* target, bool callOnComplete = false);
    static int DOKillU(engine::Transform* target, bool callOnComplete = false);
    static int DOPauseU(engine::Transform* target);

    static Tweener DOScaleU(engine::Transform* trans, engine::Vector3 endValue, float duration);
    static Tweener DOScaleU(engine::Transform* trans, float endValue, float duration);
    static Tweener DORotateU(engine::Transform* trans, engine::Vector3 angle, float duration,
                             engine::RotateMode mode = engine::RotateMode::Fast);
    static Tweener DOShakePositionU(engine::Transform* trans, float duration, float strength = 1.0f,
                                    int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                                    bool fadeOut = true);
    static Tweener DOShakeRotationU(engine::Transform* trans, float duration, engine::Vector3 strength,
                                    int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static Tweener DOMoveU(engine::Transform* trans, engine::Vector3 endValue, float duration);
    static Tweener DOLocalMoveU(engine::Transform* trans, engine::Vector3 endValue, float duration);
    static Tweener DOLocalMoveXU(engine::Transform* trans, float endValue, float duration);
    static Tweener DOLocalMoveYU(engine::Transform* trans, float endValue, float duration);
    static Tweener DOLocalMoveZU(engine::Transform* trans, float endValue, float duration);
    static Tweener DOFadeU(engine::CanvasGroup* group, float endValue, float duration);
    static Tweener DOFadeU(engine::Outline* outline, float endValue, float duration);
    static Tweener DOFadeU(engine::Graphic* render, float endValue, float duration);
    static Tweener DOTextU(engine::Text* text, std::string content, float duration);
    static Tweener DOColorU(engine::Graphic* graphic, engine::Color endValue, float duration);
};

// The host's record of its pending calls.
class LeanTweenHost : public engine::Behaviour {
public:
    int Add(float delay, std::function<void()> callback);
    // Cancels one call; returns its callback (empty when it already ran).
    std::function<void()> Cancel(int id);
    void CancelAllCalls();
    size_t pendingCount() const { return calls_.size(); }

private:
    void Run(int id);
    std::unordered_map<int, std::function<void()>> calls_;
    int nextId_ = 1;
};

struct LTDescr {
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> trans;
    int id = 0;
};

class LeanTweenU {
public:
    // The host of delayed calls, made anew whenever the last one is gone.
    static engine::GameObject* Instance();
    static LTDescr DelayCall(float delay, std::function<void()> callback);
    static LTDescr DelayCall(engine::GameObject* go, float delay, std::function<void()> callback);
    static void CancelCall(const LTDescr& descr, bool callOnComplete = false);
    // Every delayed call and tween on the object.
    static void CancelCall(engine::GameObject* go);

private:
    static inline engine::Ref<engine::GameObject> _instance;
};

}  // namespace tessavel
