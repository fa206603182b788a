#pragma once
// A component with a life cycle, per-frame calls, routines and named delayed calls.
//
// Order of calls, fixed and tested:
//   Awake    when the component is added to an active object, or when its object first becomes
//            active in the hierarchy (parents before children);
//   OnEnable right after Awake when enabled, and whenever it becomes enabled and active again;
//   Start    once, in the first frame the behaviour is enabled, before any Update of that frame;
//   Update / LateUpdate every frame while enabled and active, in creation order;
//   OnDisable when disabled or deactivated (routines stop here);
//   OnDestroy when destroyed, if Awake ran.
// An exception escaping any of these is logged and the frame goes on.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;

namespace detail {
// True unless T provably keeps Behaviour's empty hook: an override the caller cannot see (a
// protected or private one) counts as one, so the test never drops a real Update.
template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
    else
        return true;
}
}  // namespace detail

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Routines: run at once up to their first wait, then each frame after Update; they stop when
    // the behaviour is disabled, deactivated or destroyed. Starting needs an enabled behaviour on
    // an active object (Awake counts); otherwise it is logged and the handle is empty.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Named delayed calls in game time. The name is what CancelInvoke and IsInvoking match; the
    // calls go on while the behaviour is disabled and end when it is destroyed.
    template <class T>
    void Invoke(std::string name, void (T::*method)(), float delay) {
        InvokeRepeating(std::move(name), method, delay, -1.0f);
    }
    template <class T>
    void InvokeRepeating(std::string name, void (T::*method)(), float delay, float rate) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        T* self = dynamic_cast<T*>(this);
        if (!self) return;
        AddInvoke(std::move(name), [self, method] { (self->*method)(); }, delay, rate);
    }
    void Invoke(std::string name, std::function<void()> fn, float delay) {
        AddInvoke(std::move(name), std::move(fn), delay, -1.0f);
    }
    void InvokeRepeating(std::string name, std::function<void()> fn, float delay, float rate) {
        AddInvoke(std::move(name), std::move(fn), delay, rate);
    }
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

protected:
    Behaviour() { kind_ = Kind::Behaviour; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    virtual void OnRectTransformDimensionsChange() {}

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    friend class RectTransform;  // size-change notifications
    friend class Application;
    template <class T>
    friend constexpr bool detail::OverridesUpdate();
    template <class T>
    friend constexpr bool detail::OverridesLateUpdate();

    struct InvokeEntry {
        std::string name;
        std::function<void()> fn;
        double due;
        float rate;  // < 0: once
        bool cancelled = false;
    };

    void AddInvoke(std::string name, std::function<void()> fn, float delay, float rate);
    void RunDueInvokes(double now);
    void TickRoutines(const RoutineClock& clock);
    bool HasScheduledWork() const;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool scheduled_ = false;       // listed for routine/invoke ticks
    // Whether the class has an Update / LateUpdate of its own. Set when it is added; a behaviour
    // that has neither stays off the per-frame list, so boards of thousands of plain components
    // cost nothing per frame.
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    size_t registryIndex_ = static_cast<size_t>(-1);
    size_t frameIndex_ = static_cast<size_t>(-1);
    std::shared_ptr<RoutineSet> routines_;
    std::vector<InvokeEntry> invokes_;
    int invokeDepth_ = 0;
};

}  // namespace engine
