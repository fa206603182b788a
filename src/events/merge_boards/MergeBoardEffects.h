#pragma once
// A pool of one effect's copies for a merge board (the merge lights, the reward light, the cover
// puffs): a copy is taken switched on, and given back switched off; a copy given back after a
// time goes back on the board's own clock, so nothing outlives the board.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"

namespace tessavel {

class EffectPool {
public:
    // The effect copied; hidden where it stands.
    engine::Ref<engine::GameObject> prefab;

    // A free copy, or a new one under the prefab's parent; switched on.
    engine::GameObject* Get();
    // A missing copy is ignored.
    void Recycle(engine::GameObject* copy);
    size_t freeCount() const { return _free.size(); }

private:
    std::vector<engine::Ref<engine::GameObject>> _free;
};

// Gives a pooled copy back after `ChangeTime` seconds (raised or cut while it runs).
class AutoKillPooled : public engine::Behaviour {
public:
    float ChangeTime = 1.0f;
    void Arm(EffectPool* pool, float seconds) {
        _pool = pool;
        ChangeTime = seconds;
        _elapsed = 0.0f;
    }
    void SetChangeTime(float seconds) { ChangeTime = seconds; }

protected:
    void Update() override;

private:
    EffectPool* _pool = nullptr;
    float _elapsed = 0.0f;
};

// Restarts every particle system on the object and below it.
void RestartParticles(engine::GameObject* go);
// Plays `name` on the object's skeleton (once, or looping); with `hideAfter` a single play hides
// the object when it ends.
void PlaySkeleton(engine::GameObject* go, const char* name, bool loop, bool hideAfter = false);

}  // namespace tessavel
