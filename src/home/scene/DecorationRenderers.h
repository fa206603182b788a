#pragma once
// How a decoration of a chapter scene shows and hides its pieces: a picture (animator appearance,
// fade or directional fill), a skeleton (its animations and animator triggers) and a particle
// effect. A picture or skeleton that has just appeared while the scene is visible adds a burst
// sized to its area (the done particle), or the full-screen flash when the purchase completed the
// chapter. The decoration decides when; the renderers only do it.
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimationState.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RawImage.h"
#include "gamedata/home/DecorationConfig.h"
#include "home/scene/SceneBinders.h"

namespace tessavel {

enum class RawImagePlayShowType { None = 0, RunAppearAction = 1, Fade = 2, UVFill = 3 };
enum class RawImagePlayHideType { None = 0, RunDisappearAction = 1, Fade = 2, Keep = 3, DelayFade = 4 };
enum class SpinePlayShowType { None = 0 };
enum class SpinePlayHideType { None = 0 };
enum class ParticleShowPlayType { None = 0 };
enum class ParticleHidePlayType { None = 0, FadeOut = 1 };

namespace decorationfx {
inline constexpr const char* kDoneParticle = "Assets/Res/Effects/Particle/HelpGame/Total/DecorateDoneParticle";
inline constexpr const char* kFillMaterial = "Assets/Res/Materials/SpritesFill3";
inline constexpr const char* kPictureController =
    "Assets/ResourcesAssets/Animations/HelpScene/Common/5012SGDecorateImageAppearClip/SGDecorateImageInOutController";
inline constexpr const char* kDoneSound = "MainScene/Area_Particle";
inline constexpr float kFillStart = -0.307f;
inline constexpr float kFillRange = 1.514f;  // to 1.207
inline constexpr float kFadeTime = 0.7f;
inline constexpr float kFastFadeTime = 0.3f;

// The done particle's start size and count for an element `scale` (its size / 100) wide and high.
struct DoneParticleSize {
    float startSize = 0.0f;
    int count = 0;
};
DoneParticleSize PictureParticleSize(engine::Vector2 scale, bool highTier, bool isOnDecorateAll);
DoneParticleSize SkeletonParticleSize(engine::Vector2 scale, bool highTier, bool isOnDecorateAll);
// Sizes the first particle system under `instance`: its emission area, start size, particle cap and
// first burst.
void ApplyDoneParticleSize(engine::GameObject* instance, engine::Vector2 scale, DoneParticleSize size);
// The flash when the chapter is now complete, else the done particle.
std::string DoneParticleKeyNow();
}  // namespace decorationfx

// What pictures and skeletons share: the one done particle of their life.
class DecorationDoneParticleOwner : public engine::Behaviour {
public:
    bool _isHadAddDoneParticle = false;
    std::string _particlePath;
    engine::Ref<engine::GameObject> _decorateDoneParticle;

    // Drops the done particle and gives its asset back; the particle stays counted as added.
    void UnloadAssets();

protected:
    // Picks the key, starts its load and, after `delay`, adds the particle.
    void ScheduleDoneParticle(float delay, engine::Vector3 center, engine::Vector2 scale, bool isOnDecorateAll);
    void AddDoneParticle(engine::Vector3 pos, engine::Vector2 scale, bool isOnDecorateAll, bool skeleton);
    void OnDestroy() override;
};

class HGSingleRawImage : public DecorationDoneParticleOwner, public ILoadResComponent {
public:
    engine::Ref<engine::RawImage> rawImage;
    engine::Ref<engine::Animator> animator;
    RawImagePlayShowType _showType = RawImagePlayShowType::None;
    RawImagePlayHideType _hideType = RawImagePlayHideType::None;
    engine::Vector2 uvFillStartDir{1, 0};
    engine::Vector2 uvFillEndDir{1, 0};
    bool preView = false;
    bool _isDestroyed = false;
    std::optional<engine::Material> _mat;  // the fill's own material while a fill runs
    std::string animatorPath;

    RawImagePlayShowType ShowType() const { return _showType; }

    void PlayShow(HelpGameDecorateType decorateType, bool isNotOnHide, bool isOnDecorateAll);
    void PlayHide(HelpGameDecorateType decorateType, bool isNotOnHide);
    void Preload(std::shared_ptr<ResQueue> queue) override;
    void UnloadRes() override;
    void InitBind();
    float FadeShow();
    float AnimatorAppearShow();
    float PlayUVFillShow();
    void AnimatorDisappearHide();
    void FadeHide();
    void FastFadeHide();
    void AddDecorateDoneParticle(engine::Vector3 pos, engine::Vector2 scale, bool isOnDecorateAll);

    // References to the fill material this renderer holds (its preload and running fills).
    int fillMaterialReferences() const { return fillRefs_; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    void OnFillMaterial(const std::shared_ptr<engine::JsonAsset>& description);
    engine::Routine FillSequence();
    void SetFill(float t);
    void EndFill();
    void TakeFillMaterial();
    void GiveFillMaterial();
    void FadeTo(float alpha, float time);
    int fillRefs_ = 0;
    int fillsRunning_ = 0;
};

class HGSingleSpine : public DecorationDoneParticleOwner {
public:
    engine::Ref<engine::SkeletonGraphic> spine;
    engine::Ref<engine::Animator> animator;
    bool isShowOnLowDevice = true;
    SpinePlayShowType _showType = SpinePlayShowType::None;
    SpinePlayHideType _hideType = SpinePlayHideType::None;

    void PlayShow(HelpGameDecorateType decorateType, bool isNotOnHide, bool isOnDecorateAll);
    void PlayHide(HelpGameDecorateType decorateType, bool isNotOnHide);
    std::shared_ptr<engine::TrackEntry> PlayAnimation(int trackIndex, const std::string& animationName, bool loop);
    void PlayAnimIdle(std::string animationName);
    float PlayAnimEndIdle(const std::string& animationName);
    void SetTrigger(int clipNameHash);
    engine::Vector3 GetLocalCenter();
    void AddDecorateDoneParticle(engine::Vector2 pos, engine::Vector2 scale, bool isOnDecorateAll);
    // The scene's binder on this object has created the skeleton: a rest asked for while it was
    // still loading plays now.
    void OnSkeletonArrived();

    void VisitFields(engine::FieldVisitor& v) override;

private:
    void FindParts();
    std::optional<std::string> pendingIdle_;
};

class HGSingleParticle : public engine::Behaviour {
public:
    engine::Ref<engine::UIParticleSystem> particle;
    bool isShowOnLowDevice = true;
    ParticleShowPlayType _showType = ParticleShowPlayType::None;
    ParticleHidePlayType _hideType = ParticleHidePlayType::None;

    void Play();
    void PlayShow(HelpGameDecorateType decorateType, bool isNotOnHide);
    void PlayHide(HelpGameDecorateType decorateType, bool isNotOnHide);

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace tessavel
