#pragma once
// Steps every enabled animator, skeleton graphic and UI particle system once per frame, in the
// frame's animation phase after the tweens.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class IAnimated {
public:
    virtual ~IAnimated() = default;
    virtual void AnimationTick(float deltaTime, float unscaledDeltaTime) = 0;
};

class AnimationSystem {
public:
    static AnimationSystem& Instance();
    // `owner` is the component that implements `animated`; entries whose owner is gone are dropped.
    void Add(Object* owner, IAnimated* animated);
    void Remove(IAnimated* animated);
    void Tick(float deltaTime, float unscaledDeltaTime);
    size_t size() const { return entries_.size(); }

private:
    AnimationSystem() = default;
    struct Entry {
        Ref<Object> owner;
        IAnimated* animated;
    };
    std::vector<Entry> entries_;
    bool hooked_ = false;
    bool ticking_ = false;
};

}  // namespace engine
