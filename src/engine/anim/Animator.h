#pragma once
// Plays the states of an AnimatorController on its object: one current state per layer, moved on by
// triggers and by the end of a state that names a "next" one.
//
//   animator->SetTrigger("Unlock");                 // taken in this frame's animation phase
//   animator->Play("Idle", 0, 0.5f);                // jump to half-way through "Idle"
//   auto info = animator->GetCurrentAnimatorStateInfo(0);
//   if (info.IsName("Open") && info.normalizedTime >= 1.0f) ...
//
// A trigger stays set until a transition of the current state (or of "any state") uses it, or
// ResetTrigger clears it. Disabling the animator freezes it; enabling it again starts over from
// the default states with no trigger set.
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;         // hash of "Layer.State"
    float normalizedTime = 0.0f;  // time over length; past 1 for states that have run over (loops count up)
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

class Animator : public Behaviour, public IAnimated {
public:
    ~Animator() override;

    // The hash the engine gives state and trigger names (CRC-32 of the UTF-8 bytes).
    static int StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int nameHash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int nameHash);
    bool IsTriggerSet(std::string_view name) const;

    // layer -1: the first layer that has the state. normalizedTime: where in the state to start
    // (negative infinity: from its start). An unknown state logs a warning and changes nothing.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void Play(int stateNameHash, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());

    float speed() const { return speed_; }
    void SetSpeed(float s) {
        if (std::isfinite(s)) speed_ = s;
    }
    int layerCount() const { return static_cast<int>(layers_.size()); }
    bool HasState(int layer, int stateNameHash) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    void AnimationTick(float deltaTime, float unscaledDeltaTime) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct LayerState {
        const AnimatorStateData* state = nullptr;
        float time = 0.0f;
    };
    void ResetToDefaults();
    void Enter(size_t layer, const AnimatorStateData* state, float time);
    void ApplyState(const LayerState& ls);
    bool TakeTrigger(const std::vector<AnimatorTransition>& transitions, size_t layer);
    int LayerOf(int stateNameHash) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerState> layers_;
    std::vector<int> triggers_;
    float speed_ = 1.0f;
};

}  // namespace engine
