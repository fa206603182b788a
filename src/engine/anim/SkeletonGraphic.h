#pragma once
// A UI graphic that plays the named animations of a skeleton asset and draws, as a placeholder, the
// picture of the animation playing on the lowest track that has one (tinted by the graphic's colour).
//
//   auto* hand = go->AddComponent<engine::SkeletonGraphic>();
//   hand->SetSkeletonData(data);
//   hand->Initialize(false);
//   hand->AnimationState().SetAnimation(0, "03", false)->Complete = [](engine::TrackEntry&) { ... };
//   float press = hand->skeletonData()->AnimationDuration("01");
//
// It advances once per frame in the animation phase while enabled, by timeScale() (and the state's own
// time scale), on scaled time unless SetUnscaledTime(true).
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimationState.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic, public IAnimated {
public:
    ~SkeletonGraphic() override;

    // Other data drops the built state (Initialize or AnimationState builds a new one).
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* skeletonData() const { return data_.get(); }
    // Builds the animation state from the data; with overwrite a built state is replaced (its
    // tracks dropped). Then plays startingAnimation() on track 0 when one is set.
    void Initialize(bool overwrite);
    bool IsValid() const { return state_ != nullptr; }
    // The state; built on first use when Initialize has not run.
    SkeletonAnimationState& AnimationState();
    float GetAnimationDuration(const std::string& animationName) const {
        return data_ ? data_->AnimationDuration(animationName) : 0.0f;
    }

    // What Initialize plays on track 0 (nothing when empty).
    const std::string& startingAnimation() const { return startingAnimation_; }
    void SetStartingAnimation(std::string name) { startingAnimation_ = std::move(name); }
    bool startingLoop() const { return startingLoop_; }
    void SetStartingLoop(bool loop) { startingLoop_ = loop; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) {
        if (std::isfinite(s)) timeScale_ = s;
    }
    bool freeze() const { return freeze_; }
    void SetFreeze(bool f) { freeze_ = f; }
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

    const ITexture* mainTexture() const override;
    // A clone shares the original's skeleton and its playing settings; woken, it builds its own
    // state and starts on the starting animation.
    void CopyClonedState(const Component& original) override;
    void AnimationTick(float deltaTime, float unscaledDeltaTime) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const ITexture* CurrentImage() const;

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<SkeletonAnimationState> state_;
    std::string startingAnimation_;
    bool startingLoop_ = false;
    const ITexture* shownImage_ = nullptr;
    float timeScale_ = 1.0f;
    bool freeze_ = false;
    bool unscaled_ = false;
};

}  // namespace engine
