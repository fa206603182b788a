/*
 * Plays the appearance and disappearance of a decoration's pictures, skeletons and particle
 * effects, and follows a picture's or skeleton's appearance with one burst. PlayShow picks an
 * animation from the serialized show type or the decoration type, then ScheduleDoneParticle
 * chooses and loads the burst while that animation runs, and AddDoneParticle places it. Pictures
 * that use the directional fill share one material through a holder count, so each
 * TakeFillMaterial needs its GiveFillMaterial. Delayed work holds a Ref to its renderer and checks
 * it again before touching anything, since the renderer may be gone by then.
 */
#include "home/scene/DecorationRenderers.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Asset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/LogUtility.h"
#include "framework/PathU.h"
#include "framework/assets/ShaderManager.h"
#include "framework/extras/AnimationClipName.h"
#include "framework/ui/DOTweenU.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/Extensions.h"
#include "gamedata/home/HelpGameDataMgr.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "home/scene/SceneBinders.h"
#include "home/scene/SceneWidgets.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace decorationfx {

namespace {

// Clamping t is what stops the counts in SizeBy from growing past the top band.
float Lerp(float x, float y, float t) {
    return x + (y - x) * std::clamp(t, 0.0f, 1.0f);
}

struct Band {
    float small, large, range;  // band edges and the width of the top band
};

// Turns the area into a start size and a count that grows linearly inside each band. A 500 x 500
// picture arrives as scale 5 x 5, area 25; on the high tier that is halfway through the first band
// (0 to 50), so the count is Lerp(10, 20, 0.5) = 15 at size 0.5.
DoneParticleSize SizeBy(engine::Vector2 scale, Band band, int c1, int c2, int c3, bool isOnDecorateAll) {
    // With isOnDecorateAll the band counts are halved here and the result once more at the end.
    // The 15 of a 5 x 5 high tier picture becomes Lerp(10, 10, 0.5) = 10, then 5.
    if (isOnDecorateAll) {
        c1 /= 2;
        c2 /= 2;
        c3 /= 2;
    }
    const float a = scale.x * scale.y;
    DoneParticleSize out;
    if (a < band.small) {
        out = {0.5f, int(std::ceil(Lerp(10.0f, float(c1), a / band.small)))};
    } else if (a < band.large) {
        out = {0.7f, int(std::ceil(Lerp(float(c1), float(c2), (a - band.small) / (band.large - band.small))))};
    } else {
        // range is a width, not an edge: for pictures the top band runs from 200 to 200 + 500 =
        // 700, and larger areas stay at c3.
        out = {0.9f, std::min(c3, int(std::ceil(Lerp(float(c2), float(c3), (a - band.large) / band.range))))};
    }
    if (isOnDecorateAll) out.count >>= 1;
    return out;
}

}  // namespace

DoneParticleSize PictureParticleSize(engine::Vector2 scale, bool highTier, bool isOnDecorateAll) {
    return highTier ? SizeBy(scale, {50, 200, 500}, 20, 50, 100, isOnDecorateAll)
                    : SizeBy(scale, {50, 200, 500}, 10, 25, 50, isOnDecorateAll);
}

// Skeletons leave the first band at area 10 instead of 50, so they reach the larger particles
// sooner than pictures; both top bands end at 700.
DoneParticleSize SkeletonParticleSize(engine::Vector2 scale, bool highTier, bool isOnDecorateAll) {
    return highTier ? SizeBy(scale, {10, 70, 630}, 30, 50, 100, isOnDecorateAll)
                    : SizeBy(scale, {10, 70, 630}, 15, 30, 50, isOnDecorateAll);
}

void ApplyDoneParticleSize(engine::GameObject* instance, engine::Vector2 scale, DoneParticleSize size) {
    auto* system = instance ? instance->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
    if (!system) return;
    engine::ParticleSettings& s = system->settings();
    s.shapeScale = {scale.x, scale.y, 0.0f};
    s.size = size.startSize;
    // The cap and the first burst get the same number, so the cap doesn't cut the burst short.
    // Without bursts only the cap changes.
    s.maxParticles = size.count;
    if (!s.bursts.empty()) s.bursts[0].count = size.count;
}

std::string DoneParticleKeyNow() {
    GameDataManager& data = GameDataManager::Instance();
    // Without a data manager or live chapter data the answer falls back to the ordinary done
    // particle.
    HelpGameData* help = data.HelpGameDataMgr ? data.HelpGameDataMgr->LiveHelpGameData() : nullptr;
    if (help && help->IsCurSceneHadDecoratedFinished(-1)) return std::string(QVEffectPath::HG_FullScreenFlashParticle());
    return kDoneParticle;
}

}  // namespace decorationfx

namespace {

bool HighTier() {
    return GameDataManager::Instance().QualityType == QualityType::High;
}

// The fill material is shared by every picture renderer: loaded while any of them holds a
// reference, given back with the last.
int& FillMaterialHolders() {
    // Equals the sum of fillRefs_ over the living pictures, because TakeFillMaterial and
    // GiveFillMaterial change both counters together.
    static int holders = 0;
    return holders;
}

// A load that arrives after every holder has let go is given back at once.
void FillMaterialArrived() {
    if (FillMaterialHolders() <= 0) ResU::UnloadAsset(decorationfx::kFillMaterial);
}

}  // namespace

// --- done particle -----------------------------------------------------------------------------

void DecorationDoneParticleOwner::ScheduleDoneParticle(float delay, engine::Vector3 center, engine::Vector2 scale,
                                                       bool isOnDecorateAll) {
    // The key is fixed now, not when the delay ends, so the loaded asset, the added particle and
    // the later unload agree even if the chapter's state changes in between.
    _particlePath = decorationfx::DoneParticleKeyNow();
    // Loading ahead with an empty callback uses the delay as loading time. UnloadAssets gives this
    // load back.
    ResU::LoadAsset<engine::Template>(_particlePath, {});
    engine::Ref<DecorationDoneParticleOwner> self(this);
    const bool skeleton = dynamic_cast<HGSingleSpine*>(this) != nullptr;
    // If UnloadAssets runs during the delay, _particlePath is empty when this fires and
    // AddDoneParticle makes no burst.
    LeanTweenU::DelayCall(gameObject(), delay, [self, center, scale, isOnDecorateAll, skeleton] {
        if (self) self->AddDoneParticle(center, scale, isOnDecorateAll, skeleton);
    });
}

void DecorationDoneParticleOwner::AddDoneParticle(engine::Vector3 pos, engine::Vector2 scale, bool isOnDecorateAll,
                                                  bool skeleton) {
    if (_isHadAddDoneParticle) return;
    // Set before the checks below, so a renderer plays the sound and tries the burst once, even
    // when no ancestor or key is found.
    _isHadAddDoneParticle = true;
    UiServices::Instance().PlaySound(decorationfx::kDoneSound);
    // The burst hangs three levels above the renderer, so it isn't a child of the piece it
    // celebrates and has to be dropped separately. A shorter parent chain ends as null and is
    // caught below.
    engine::Transform* third = transform()->parent();
    third = third ? third->parent() : nullptr;
    third = third ? third->parent() : nullptr;
    if (!third || _particlePath.empty()) return;
    engine::Ref<DecorationDoneParticleOwner> self(this);
    const bool high = HighTier();
    ResU::Instantiate(_particlePath, third,
                      [self, pos, scale, isOnDecorateAll, skeleton, high](const std::string& key,
                                                                           engine::GameObject* instance) {
                          if (!instance) {
                              ResU::UnloadAsset(key);
                              return;
                          }
                          // Its renderer went meanwhile: nobody would drop the burst.
                          if (!self) {
                              engine::Destroy(instance);
                              return;
                          }
                          // Leaving here keeps the flash's own size and place. It is also not
                          // recorded in _decorateDoneParticle, so UnloadAssets doesn't destroy it.
                          if (self->_particlePath != decorationfx::kDoneParticle) return;  // the flash as made
                          self->_decorateDoneParticle = instance;
                          instance->transform()->SetLocalPosition({pos.x, pos.y, 0.0f});
                          const decorationfx::DoneParticleSize size =
                              skeleton ? decorationfx::SkeletonParticleSize(scale, high, isOnDecorateAll)
                                       : decorationfx::PictureParticleSize(scale, high, isOnDecorateAll);
                          decorationfx::ApplyDoneParticleSize(instance, scale, size);
                      });
}

void DecorationDoneParticleOwner::UnloadAssets() {
    // The exchange empties the path along with the unload, so a second call doesn't give the same
    // asset back twice.
    if (!_particlePath.empty()) ResU::UnloadAsset(std::exchange(_particlePath, {}));
    if (engine::GameObject* particle = _decorateDoneParticle.get()) engine::Destroy(particle);
    _decorateDoneParticle = nullptr;
}

// Gives nothing back by itself: the burst and its asset stay until UnloadAssets is called.
void DecorationDoneParticleOwner::OnDestroy() {}

// --- picture -----------------------------------------------------------------------------------

void HGSingleRawImage::InitBind() {
    // Only empty references are looked up, so ones set through VisitFields win and repeated calls
    // change nothing.
    if (!rawImage) rawImage = gameObject()->GetComponent<engine::RawImage>();
    if (!animator) animator = gameObject()->GetComponent<engine::Animator>();
}

void HGSingleRawImage::FadeTo(float alpha, float time) {
    if (engine::RawImage* raw = rawImage.get()) DOTweenUEx::DOFadeU(raw, alpha, time);
}

float HGSingleRawImage::FadeShow() {
    if (engine::RawImage* raw = rawImage.get()) {
        // Alpha is forced to zero first, so the fade runs its full way even when the picture was
        // already opaque.
        engine::Color c = raw->color();
        c.a = 0.0f;
        raw->SetColor(c);
    }
    FadeTo(1.0f, decorationfx::kFadeTime);
    return decorationfx::kFadeTime;
}

float HGSingleRawImage::AnimatorAppearShow() {
    if (engine::Animator* a = animator.get()) {
        // Enabled before the trigger is set, so that the trigger reaches a running animator.
        a->SetEnabled(true);
        a->SetTrigger(AnimationClipName::RunAppearAction);
    }
    return decorationfx::kFadeTime;
}

void HGSingleRawImage::AnimatorDisappearHide() {
    if (engine::Animator* a = animator.get()) {
        a->SetEnabled(true);
        a->SetTrigger(AnimationClipName::RunDisappearAction);
    }
}

void HGSingleRawImage::FadeHide() {
    FadeTo(0.0f, decorationfx::kFadeTime);
}

void HGSingleRawImage::FastFadeHide() {
    FadeTo(0.0f, decorationfx::kFastFadeTime);
}

// Starts the appearance, then books the burst for its end: 0.7 s matches kFadeTime, while the fill
// needs a full second. The delay is set here by hand and doesn't come from the values the show
// methods return, so a changed duration has to be changed here too.
void HGSingleRawImage::PlayShow(HelpGameDecorateType decorateType, bool isNotOnHide, bool isOnDecorateAll) {
    InitBind();
    float delay = 0.7f;
    switch (_showType) {
        case RawImagePlayShowType::None:
            // With no show type of its own, the picture follows the decoration: Besom fades and
            // the rest use the animator. PlayHide makes the same split.
            if (decorateType == HelpGameDecorateType::Besom)
                FadeShow();
            else
                AnimatorAppearShow();
            break;
        case RawImagePlayShowType::RunAppearAction:
            AnimatorAppearShow();
            break;
        case RawImagePlayShowType::UVFill:
            PlayUVFillShow();
            delay = 1.0f;
            break;
        default:  // Fade, and anything unknown
            FadeShow();
            break;
    }
    // When the flag is false the appearance still plays, but without burst or sound.
    if (!isNotOnHide) return;
    const engine::Vector2 at = RectTransformEx::AnchoredPosition(this);
    engine::Vector2 scale;
    if (engine::RawImage* raw = rawImage.get()) {
        const engine::Rect r = raw->rectTransform()->rect();
        // The burst tables count in units of 100, so a 300 x 200 rect becomes 3 x 2, area 6.
        scale = {r.width / 100.0f, r.height / 100.0f};
    }
    ScheduleDoneParticle(delay, {at.x, at.y, 0.0f}, scale, isOnDecorateAll);
}

void HGSingleRawImage::PlayHide(HelpGameDecorateType decorateType, bool) {
    InitBind();
    switch (_hideType) {
        case RawImagePlayHideType::None:
            if (decorateType == HelpGameDecorateType::Besom)
                FadeTo(0.0f, decorationfx::kFadeTime);
            else
                AnimatorDisappearHide();
            break;
        case RawImagePlayHideType::RunDisappearAction:
            AnimatorDisappearHide();
            break;
        case RawImagePlayHideType::Keep:
            break;
        case RawImagePlayHideType::DelayFade: {
            engine::Ref<HGSingleRawImage> self(this);
            // Holds the picture for 0.7 s and then fades it in 0.3 s, so it is gone after about 1
            // s, where a plain Fade is gone after 0.7 s.
            LeanTweenU::DelayCall(gameObject(), decorationfx::kFadeTime, [self] {
                if (self) self->FastFadeHide();
            });
            break;
        }
        default:  // Fade, and anything unknown
            FadeTo(0.0f, decorationfx::kFadeTime);
            break;
    }
}

void HGSingleRawImage::AddDecorateDoneParticle(engine::Vector3 pos, engine::Vector2 scale, bool isOnDecorateAll) {
    AddDoneParticle(pos, scale, isOnDecorateAll, false);
}

void HGSingleRawImage::TakeFillMaterial() {
    ++fillRefs_;
    ++FillMaterialHolders();
}

void HGSingleRawImage::GiveFillMaterial() {
    // Surplus calls do nothing, so a renderer can't give back a reference that another one holds.
    if (fillRefs_ <= 0) return;
    --fillRefs_;
    if (--FillMaterialHolders() <= 0) {
        FillMaterialHolders() = 0;
        ResU::UnloadAsset(decorationfx::kFillMaterial);
    }
}

float HGSingleRawImage::PlayUVFillShow() {
    // Counted before the load starts: if the callback came at once and found no holder,
    // FillMaterialArrived would give the material straight back. The reference belongs to this
    // fill and is returned by EndFill or OnDestroy.
    TakeFillMaterial();
    ++fillsRunning_;
    engine::Ref<HGSingleRawImage> self(this);
    ResU::LoadAsset<engine::JsonAsset>(decorationfx::kFillMaterial,
                                       [self](const std::string&, std::shared_ptr<engine::JsonAsset> description) {
                                           if (self) self->OnFillMaterial(description);
                                           FillMaterialArrived();
                                       });
    return 1.0f;
}

void HGSingleRawImage::OnFillMaterial(const std::shared_ptr<engine::JsonAsset>& description) {
    if (_isDestroyed) return;
    engine::Material m;
    std::string error;
    if (!description || !ShaderManager::ParseMaterial(description->data(), m, error)) {
        LogUtility::LogError("HGSingleRawImage: no fill material " + std::string(decorationfx::kFillMaterial) + " " +
                             error);
        // A failed load or parse ends the fill here, which returns its reference. The picture then
        // stays as it is, without the effect.
        EndFill();
        return;
    }
    // _mat must be filled before the coroutine starts, because FillSequence dereferences it in its
    // first line.
    _mat = std::move(m);
    StartCoroutine(FillSequence());
}

void HGSingleRawImage::SetFill(float t) {
    if (_isDestroyed || !_mat) return;
    // A near-zero vector becomes (0, 0) instead of being divided by its tiny length.
    auto unit = [](engine::Vector2 v) {
        const float length = std::sqrt(v.x * v.x + v.y * v.y);
        return length <= 0.00001f ? engine::Vector2(0, 0) : engine::Vector2(v.x / length, v.y / length);
    };
    const engine::Vector2 s = unit(uvFillStartDir), e = unit(uvFillEndDir);
    t = std::clamp(t, 0.0f, 1.0f);
    // The fill direction turns from start to end while the amount grows. Opposite directions
    // cancel out halfway: (1, 0) and (-1, 0) give (0, 0) at t = 0.5, and the check below then
    // keeps the last usable direction.
    const engine::Vector2 d(s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t);
    if (d.x * d.x + d.y * d.y >= 1e-10f) {
        _mat->SetFloat("_FillDirX", d.x);
        _mat->SetFloat("_FillDirY", d.y);
    }
    // Maps t onto the shader's range: 0 gives -0.307, 0.5 gives 0.45 and 1 gives 1.207, so the
    // sweep starts below 0 and ends above 1.
    _mat->SetFloat("_FillAmount", t * decorationfx::kFillRange + decorationfx::kFillStart);
    if (engine::RawImage* raw = rawImage.get()) raw->SetMaterial(*_mat);
}

engine::Routine HGSingleRawImage::FillSequence() {
    // The start amount is put on the picture before the tween's first step, so it doesn't show for
    // a moment in another fill state.
    _mat->SetFloat("_FillAmount", decorationfx::kFillStart);
    if (engine::RawImage* raw = rawImage.get()) raw->SetMaterial(*_mat);
    engine::Ref<HGSingleRawImage> self(this);
    DOTweenU::To(
        [self](float t) {
            if (self) self->SetFill(t);
        },
        0.0f, 1.0f, 1.0f)
        .SetTarget(transform());
    // Must last as long as the tween above. PlayShow's 1.0 s burst delay and the return value of
    // PlayUVFillShow rely on the same second.
    co_await engine::Wait::Seconds(1.0f);
    // After OnDestroy the material and all references are already gone, so nothing is left to
    // undo.
    if (_isDestroyed) co_return;
    // Takes the fill material off the picture before the reference to it is returned.
    if (engine::RawImage* raw = rawImage.get()) raw->SetMaterial({});
    _mat.reset();
    EndFill();
}

void HGSingleRawImage::EndFill() {
    // OnDestroy sets the count to zero, so a fill that ends later can't return its reference a
    // second time.
    if (fillsRunning_ <= 0) return;
    --fillsRunning_;
    GiveFillMaterial();
}

// Makes the appearance ready before PlayShow: the fill material for UVFill, otherwise a controller
// for an animator that has none. The queue isn't used.
void HGSingleRawImage::Preload(std::shared_ptr<ResQueue>) {
    InitBind();
    if (_showType == RawImagePlayShowType::UVFill) {
        // One reference for the preload, whatever how often it is asked.
        if (fillRefs_ == fillsRunning_) TakeFillMaterial();
        ResU::LoadAsset<engine::JsonAsset>(decorationfx::kFillMaterial,
                                           [](const std::string&, std::shared_ptr<engine::JsonAsset>) {
                                               FillMaterialArrived();
                                           });
        return;
    }
    engine::Animator* a = animator.get();
    // A controller that is already set is kept. animatorPath then stays as it was, so UnloadRes
    // doesn't give back an asset that was not loaded here.
    if (!a || a->runtimeAnimatorController()) return;
    // Stored before the load, so UnloadRes also returns the asset when the text can't be parsed.
    animatorPath = decorationfx::kPictureController;
    auto text = ResU::LoadAsset<engine::TextAsset>(animatorPath);
    std::string error;
    auto controller = text ? engine::AnimatorController::FromJson(text->text(), &error) : nullptr;
    if (!controller) {
        LogUtility::LogError("HGSingleRawImage: no picture animator " + animatorPath + " " + error);
        return;
    }
    a->SetController(std::move(controller));
}

void HGSingleRawImage::UnloadRes() {
    if (_showType == RawImagePlayShowType::UVFill) {
        // The preload's reference; a running fill gives its own back when it ends.
        while (fillRefs_ > fillsRunning_) GiveFillMaterial();
        return;
    }
    if (!animatorPath.empty()) ResU::UnloadAsset(std::exchange(animatorPath, {}));
}

void HGSingleRawImage::OnDestroy() {
    // The flag comes first, for callbacks and the coroutine that may still look at this object.
    // Clearing fillsRunning_ before the loop lets the loop return the references of running fills
    // as well as the preload's.
    _isDestroyed = true;
    _mat.reset();
    fillsRunning_ = 0;
    while (fillRefs_ > 0) GiveFillMaterial();
    DecorationDoneParticleOwner::OnDestroy();
}

// Only configuration is visited; the material, the counters and animatorPath are run-time state.
void HGSingleRawImage::VisitFields(engine::FieldVisitor& v) {
    v.Field("rawImage", rawImage);
    v.Field("animator", animator);
    v.Field("_showType", _showType);
    v.Field("_hideType", _hideType);
    v.Field("uvFillStartDir", uvFillStartDir);
    v.Field("uvFillEndDir", uvFillEndDir);
    v.Field("preView", preView);
}

// --- skeleton ----------------------------------------------------------------------------------

void HGSingleSpine::FindParts() {
    // Repeated by the methods that need the parts, because the skeleton can appear under this
    // object after the first call.
    if (!spine) spine = gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true);
    if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
}

std::shared_ptr<engine::TrackEntry> HGSingleSpine::PlayAnimation(int trackIndex, const std::string& animationName,
                                                                 bool loop) {
    FindParts();
    engine::SkeletonGraphic* s = spine.get();
    // A missing skeleton, missing data or an unknown animation name gives null and leaves the
    // current animation running.
    if (!s || !s->skeletonData() || !s->skeletonData()->FindAnimation(animationName)) return nullptr;
    return s->AnimationState().SetAnimation(trackIndex, animationName, loop);
}

void HGSingleSpine::PlayAnimIdle(std::string animationName) {
    FindParts();
    engine::SkeletonGraphic* s = spine.get();
    if (!s) {
        // A skeleton the scene's binder is still loading comes under this object later.
        const auto* binder = gameObject()->GetComponent<BindHelpSceneSpine>();
        // The wish is kept only while a binder still has something to load; without one a missing
        // skeleton is logged as an error.
        if (binder && !binder->isNotNeedLoad && !binder->go) {
            pendingIdle_ = std::move(animationName);
            return;
        }
        LogUtility::LogError("HGSingleSpine: no skeleton on " + gameObject()->name());
        return;
    }
    // From here the newest request counts, so an older pending one must not replay over it.
    pendingIdle_.reset();
    // A HGSpineName on the skeleton overrides whatever name the caller asked for.
    if (auto* named = s->gameObject()->GetComponent<HGSpineName>()) animationName = named->spineName;
    const engine::SkeletonData* data = s->skeletonData();
    if (!data || !data->FindAnimation(animationName)) {
        // Only a missing "idle" falls back to "active", which then loops as the rest. Another
        // unknown name leaves the skeleton as it is.
        if (animationName != "idle") return;
        animationName = "active";
    }
    PlayAnimation(0, animationName, true);
}

void HGSingleSpine::OnSkeletonArrived() {
    if (!pendingIdle_) return;
    std::string name = std::move(*pendingIdle_);
    // Cleared before the replay, since PlayAnimIdle may store the name again if the skeleton still
    // can't be found.
    pendingIdle_.reset();
    PlayAnimIdle(std::move(name));
}

// Plays the animation once on track 0 with a looping "idle" queued behind it. The result is the
// burst delay for PlayShow: 1 s on success, 0 for no burst. Without an "idle" the single run still
// plays, but 0 is returned.
float HGSingleSpine::PlayAnimEndIdle(const std::string& animationName) {
    FindParts();
    engine::SkeletonGraphic* s = spine.get();
    if (!s) {
        LogUtility::LogError("HGSingleSpine: no skeleton on " + gameObject()->name());
        return 0.0f;
    }
    const engine::SkeletonData* data = s->skeletonData();
    if (!data) {
        LogUtility::LogError("HGSingleSpine: the skeleton of " + gameObject()->name() + " is not loaded");
        return 0.0f;
    }
    if (!data->FindAnimation(animationName)) return 0.0f;
    s->AnimationState().SetAnimation(0, animationName, false);
    if (!data->FindAnimation("idle")) {
        LogUtility::LogError("HGSingleSpine: the decoration skeleton " + gameObject()->name() + " has no idle");
        return 0.0f;
    }
    s->AnimationState().AddAnimation(0, "idle", true, 0.0f);
    return 1.0f;
}

void HGSingleSpine::SetTrigger(int clipNameHash) {
    FindParts();
    if (engine::Animator* a = animator.get()) {
        a->SetEnabled(true);
        a->SetTrigger(clipNameHash);
    }
}

engine::Vector3 HGSingleSpine::GetLocalCenter() {
    FindParts();
    engine::SkeletonGraphic* s = spine.get();
    if (!s) return {};
    // Adds the pivot-corrected position of the skeleton to that of this object, which gives the
    // middle of the drawn skeleton whatever pivots the two use.
    const engine::Vector2 c = RectTransformEx::AnchoredPosition(this) + RectTransformEx::PivotOffset(transform()) +
                              RectTransformEx::AnchoredPosition(s) + RectTransformEx::PivotOffset(s->transform());
    return {c.x, c.y, 0.0f};
}

void HGSingleSpine::PlayShow(HelpGameDecorateType decorateType, bool isNotOnHide, bool isOnDecorateAll) {
    // Zero means no burst. RoleCloth and Besom keep it, as does a Normal decoration whose
    // PlayAnimEndIdle failed.
    float delay = 0.0f;
    switch (decorateType) {
        case HelpGameDecorateType::Normal:
        case HelpGameDecorateType::Normal2:
            delay = PlayAnimEndIdle("active");
            break;
        case HelpGameDecorateType::RoleCloth:
            PlayAnimIdle("idle");
            break;
        case HelpGameDecorateType::Besom:
            break;
        default:  // None, Talk
            PlayAnimIdle("idle");
            SetTrigger(AnimationClipName::RunAppearAction);
            delay = 0.7f;
            break;
    }
    if (delay <= 0.0f || !isNotOnHide) return;
    const engine::Vector3 center = GetLocalCenter();
    engine::Vector2 scale;
    if (engine::SkeletonGraphic* s = spine.get()) {
        const engine::Rect r = s->rectTransform()->rect();
        scale = {r.width / 100.0f, r.height / 100.0f};
    }
    ScheduleDoneParticle(delay, center, scale, isOnDecorateAll);
}

void HGSingleSpine::PlayHide(HelpGameDecorateType, bool) {
    SetTrigger(AnimationClipName::RunDisappearAction);
}

void HGSingleSpine::AddDecorateDoneParticle(engine::Vector2 pos, engine::Vector2 scale, bool isOnDecorateAll) {
    // The last argument selects the skeleton bands; the picture's counterpart passes false.
    AddDoneParticle({pos.x, pos.y, 0.0f}, scale, isOnDecorateAll, true);
}

void HGSingleSpine::VisitFields(engine::FieldVisitor& v) {
    v.Field("spine", spine);
    v.Field("animator", animator);
    v.Field("isShowOnLowDevice", isShowOnLowDevice);
}

// --- particle ----------------------------------------------------------------------------------

void HGSingleParticle::Play() {
    if (!particle) particle = gameObject()->GetComponentInChildren<engine::UIParticleSystem>(true);
    if (engine::UIParticleSystem* p = particle.get()) {
        p->Play();
        return;
    }
    engine::GameObject* go = gameObject();
    LogUtility::LogError("HGSingle Particle Error " + go->name() + " ChildCount:" +
                         std::to_string(go->transform()->childCount()) +
                         " activeInHierarchy:" + (go->activeInHierarchy() ? "True" : "False") +
                         " activeSelf:" + (go->activeSelf() ? "True" : "False"));
}

void HGSingleParticle::PlayShow(HelpGameDecorateType, bool isNotOnHide) {
    // An effect shown while the scene is hidden isn't started here.
    if (isNotOnHide) Play();
}

void HGSingleParticle::PlayHide(HelpGameDecorateType, bool) {
    // FadeOut leaves the object active at alpha 0 and adds a CanvasGroup if there is none;
    // otherwise the object is switched off at once.
    if (_hideType == ParticleHidePlayType::FadeOut) {
        auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
        if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
        DOTweenUEx::DOFadeU(group, 0.0f, decorationfx::kFadeTime);
        return;
    }
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void HGSingleParticle::VisitFields(engine::FieldVisitor& v) {
    v.Field("particle", particle);
    v.Field("isShowOnLowDevice", isShowOnLowDevice);
    v.Field("_hideType", _hideType);
}

}  // namespace tessavel
