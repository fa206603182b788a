#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Instance() {
    // Never destroyed: animators still alive at exit are freed by the world's teardown, which runs
    // after static destructors and calls Remove.
    static AnimationSystem* system = new AnimationSystem;
    return *system;
}

void AnimationSystem::Add(Object* owner, IAnimated* animated) {
    if (!hooked_) {
        hooked_ = true;
        // Order 10: after the tween engine, so an animator sees this frame's tweened values.
        Application::Instance().AddFrameHook(
            FramePhase::Animation, [this] { Tick(Time::deltaTime(), Time::unscaledDeltaTime()); }, 10);
    }
    for (auto& e : entries_)
        if (e.animated == animated) {
            e.owner = Ref<Object>(owner);
            return;
        }
    entries_.push_back({Ref<Object>(owner), animated});
}

void AnimationSystem::Remove(IAnimated* animated) {
    for (auto& e : entries_)
        if (e.animated == animated) e.animated = nullptr;
    if (!ticking_) std::erase_if(entries_, [](const Entry& e) { return !e.animated; });
}

void AnimationSystem::Tick(float dt, float unscaledDt) {
    ticking_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        // The owner check keeps a freed component from being called, even if it missed Remove.
        if (!entries_[i].animated || !entries_[i].owner) {
            entries_[i].animated = nullptr;
            continue;
        }
        try {
            entries_[i].animated->AnimationTick(dt, unscaledDt);
        } catch (...) {
            Debug::LogException(std::current_exception(), "animation");
        }
    }
    ticking_ = false;
    std::erase_if(entries_, [](const Entry& e) { return !e.animated; });
}

}  // namespace engine
