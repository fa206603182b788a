/*
 * Runs short UI effects, reads touches, formats counts and texts, and fetches pooled objects and
 * assets. It keeps no changing state of its own: what a caller must later undo is handed back to
 * it. The sequences of PlayBubbleAnim go to StopBubbleAnim, a spinner goes to RecycleLoadingState,
 * and an asset handle goes to one of the release functions. The three asset getters share one
 * blocking load, and the outline fade is a colour tween with only the alpha changed.
 */
#include "framework/widgets/GameToolsUi.h"

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/DateTime.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/DOTweenU.h"
#include "framework/widgets/AnimWidgets.h"
#include "framework/widgets/CircleOutline.h"

namespace tessavel::GameTools {

void PlayParticleAnim(engine::Transform* target) {
    if (!target) return;
    for (auto* ps : target->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        // Stop comes before Play so that a system still running starts over.
        ps->Stop(false);
        ps->Play(false);
    }
}

void StopParticleAnim(engine::Transform* target) {
    if (!target) return;
    for (auto* ps : target->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(false))
        ps->Stop(false);
}

void SetParticleAnimScale(engine::Transform* target, float scale) {
    if (!target) return;
    // Only a component on the target itself is scaled, not one on its children. A scale of 0.5
    // sets 20.
    if (auto* ui = target->gameObject()->GetComponent<engine::UIParticleSystem>())
        ui->SetScale(scale * kUiParticleScaleUnit);
}

// The x and y scales run as two sequences of equal length, joined in SubSequence, which in turn
// plays inside TotalSequence after the wait and the squeeze. A null transform starts nothing and
// returns the sequences as they were built.
BubbleAnimData PlayBubbleAnim(engine::Transform* transform, float waitTime, int playTimes, bool simpleAnim,
                              float baseScale) {
    BubbleAnimData data;
    if (!transform) return data;
    const float b = baseScale;
    auto linear = [](engine::Tweener t) { return t.SetEase(engine::Ease::Linear); };
    data.XSequence = engine::Tween::Sequence();
    data.YSequence = engine::Tween::Sequence();
    data.XSequence.Append(linear(engine::Tween::DOScaleX(transform, 1.1f * b, 0.2f)));
    data.YSequence.Append(linear(engine::Tween::DOScaleY(transform, 0.95f * b, 0.2f)));
    if (!simpleAnim) {
        // Y takes the values of X one step later, so one axis is stretched while the other is
        // squashed. With b = 2, X runs through 2.2, 1.9, 2.06, 1.94, 2.02, 2 and Y through 1.9,
        // 2.2, 1.9, 2.06, 1.94, 2.
        const float xs[] = {0.95f, 1.03f, 0.97f, 1.01f};
        const float ys[] = {1.1f, 0.95f, 1.03f, 0.97f};
        const float ds[] = {0.15f, 0.15f, 0.15f, 0.1f};
        for (int i = 0; i < 4; ++i) {
            data.XSequence.Append(linear(engine::Tween::DOScaleX(transform, xs[i] * b, ds[i])));
            data.YSequence.Append(linear(engine::Tween::DOScaleY(transform, ys[i] * b, ds[i])));
        }
    }
    // Both axes settle on b over the same time, which keeps the two sequences equally long.
    const float last = simpleAnim ? 0.2f : 0.1f;
    data.XSequence.Append(linear(engine::Tween::DOScaleX(transform, b, last)));
    data.YSequence.Append(linear(engine::Tween::DOScaleY(transform, b, last)));
    data.SubSequence = engine::Tween::Sequence();
    data.SubSequence.Append(data.XSequence);
    // Join starts Y together with X; a second Append would play it after X had ended.
    data.SubSequence.Join(data.YSequence);
    data.TotalSequence = engine::Tween::Sequence();
    data.TotalSequence.AppendInterval(waitTime);
    // The squeeze sets z to 1 whatever the base scale.
    data.TotalSequence.Append(
        linear(engine::Tween::DOScale(transform, engine::Vector3(0.9f * b, 0.9f * b, 1.0f), 0.2f)));
    data.TotalSequence.Append(data.SubSequence);
    data.TotalSequence.SetLoops(playTimes, engine::LoopType::Restart);
    return data;
}

void StopBubbleAnim(engine::Transform* transform, const BubbleAnimData& data, float baseScale) {
    // Killing without completing leaves the scale wherever the tween stood, hence the reset at the
    // end. The sequences are stopped even when the transform is null.
    for (engine::Sequence s : {data.TotalSequence, data.XSequence, data.YSequence, data.SubSequence})
        if (s.IsActive()) s.Kill(false);
    if (!transform) return;
    // Goes by the transform, so a tween on it that PlayBubbleAnim did not start ends too. This has
    // to come before the scale is set, or a running tween could overwrite it.
    engine::Tween::Kill(transform, false);
    transform->SetLocalScale({baseScale, baseScale, baseScale});
}

bool TouchScreen() {
    return engine::Input::touchCount() > 0;
}
bool HaveTouch() {
    return engine::Input::touchCount() > 0;
}
bool IsSingleTouch() {
    return engine::Input::touchCount() == 1;
}
bool IsDoubleTouch() {
    return engine::Input::touchCount() == 2;
}
bool IsMutiTouch() {
    return engine::Input::touchCount() > 1;
}
int GetTouchCount() {
    return engine::Input::touchCount();
}
int GetFirstTouchId() {
    return engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).fingerId : 0;
}

bool CheckContainFingerId(int fingerId) {
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).fingerId == fingerId) return true;
    return false;
}

int GetScrollViewSpacing() {
    return 25;
}

// The unit is chosen from the unrounded count, so 1499 gives "1K", 1500 gives "2K" and 999999
// gives "1000K". Counts below 1000, negative ones included, are written out in full.
std::string GetShowStarStr(int starCount) {
    // std::llround rounds halves away from zero, as the game's "{0:0}" format does.
    if (starCount > 999999) return std::to_string(std::llround(double(starCount) / 1000000.0)) + "M";
    if (starCount >= 1000) return std::to_string(std::llround(double(starCount) / 1000.0)) + "K";
    return std::to_string(starCount);
}

// The tolerance is absolute, not relative. Above 16, neighbouring floats lie further apart than
// this, so there only identical values compare equal.
bool FloatIsEqual(float a, float b) {
    return std::fabs(a - b) < 0.000001f;
}

std::string GetFormatStr(int key, int value) {
    return LocalizationManager::FormatLocalized(LocalizationManager::Instance().GetLocalizationString(key),
                                                value);
}

std::string GetFormatStr(int key, const std::string& value) {
    return LocalizationManager::FormatLocalized(LocalizationManager::Instance().GetLocalizationString(key),
                                                value);
}

engine::RectTransform* ShowLoadingState(engine::RectTransform* loadingState, engine::RectTransform* parent,
                                        float fadeTime) {
    // Only a spinner fetched here is parented and placed. A given one stays where it is and parent
    // is ignored, but its fade starts again.
    if (!loadingState) {
        engine::GameObject* go = ObjectPoolManager::Instance().GetObj(kLoadingStateKey, kLoadingStatePool);
        if (!go) return nullptr;
        go->transform()->SetParent(parent, false);
        // Position and scale are local to the parent, and a pooled object may still carry those of
        // its last use.
        go->transform()->SetLocalPosition({10, 10, 0});
        go->transform()->SetLocalScale({1, 1, 1});
        loadingState = dynamic_cast<engine::RectTransform*>(go->transform());
        if (!loadingState) return nullptr;
    }
    // A reused spinner may already have its group from an earlier call, so one is added only when
    // missing.
    auto* group = loadingState->gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group) group = loadingState->gameObject()->AddComponent<engine::CanvasGroup>();
    // Set to zero first so that a spinner already fully visible also fades in from nothing.
    group->SetAlpha(0.0f);
    DOTweenUEx::DOFadeU(group, 1.0f, fadeTime);
    return loadingState;
}

void RecycleLoadingState(engine::RectTransform* loadingState) {
    // The pool name must match the one ShowLoadingState fetches from, so that the spinner can be
    // used again.
    if (loadingState) ObjectPoolManager::Instance().RecycleObj(loadingState->gameObject(), kLoadingStatePool);
}

LockAnim* GetLockAnim(LockAnim* lockAnim, engine::RectTransform* parent) {
    // A given padlock comes back untouched; parent, position and scale apply only to a new one.
    if (lockAnim) return lockAnim;
    engine::GameObject* go = ObjectPoolManager::Instance().GetObj(kLockAnimKey, kLockAnimPool);
    if (!go) return nullptr;
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalScale({2, 2, 2});
    return go->GetComponent<LockAnim>();
}

void RecycleLockAnim(LockAnim* lockAnim) {
    if (lockAnim) engine::Destroy(lockAnim->gameObject());
}

void UpdateLoadingProgress(int progress) {
    // The number is passed on as it is, without clamping.
    EventManager::Instance().FireValueEvent<int>(EventName::UpdateLoadingProgress, progress);
}

namespace {

engine::AssetHandle<engine::Asset> LoadBlocking(std::string_view key, engine::AssetType type) {
    auto handle = engine::AssetStore::Instance().LoadAsync(key, type);
    // Stalls the caller until the load has ended, whether it succeeded or failed, so the result
    // must still be checked.
    handle.WaitForCompletion();
    return handle;
}

void ReleaseHandle(engine::AssetHandle<engine::Asset>& handle) {
    if (handle.IsValid()) handle.Release();
}

}  // namespace

engine::AssetHandle<engine::Asset> GetSprite(std::string_view spritePath) {
    return LoadBlocking(spritePath, AssetTypeOf<engine::Sprite>::type);
}
engine::AssetHandle<engine::Asset> GetTexture(std::string_view assetPath) {
    return LoadBlocking(assetPath, engine::AssetType::Texture);
}
engine::AssetHandle<engine::Asset> GetGameObject(std::string_view path) {
    return LoadBlocking(path, engine::AssetType::Template);
}
void ReleaseSprite(engine::AssetHandle<engine::Asset>& handle) {
    ReleaseHandle(handle);
}
void ReleaseTexture(engine::AssetHandle<engine::Asset>& handle) {
    ReleaseHandle(handle);
}
void ReleaseGameObject(engine::AssetHandle<engine::Asset>& handle) {
    ReleaseHandle(handle);
}

ThemeType GetThemeType() {
    struct Window {
        DateTime from, to;
        ThemeType theme;
    };
    static const Window windows[] = {
        {DateTime(2026, 6, 10, 0, 0, 0), DateTime(2026, 6, 19, 23, 59, 59), ThemeType::WorldCup},
        {DateTime(2026, 6, 20, 0, 0, 0), DateTime(2026, 7, 1, 23, 59, 59), ThemeType::Father},
        {DateTime(2026, 7, 2, 0, 0, 0), DateTime(2026, 7, 20, 23, 59, 59), ThemeType::WorldCup},
        {DateTime(2026, 7, 25, 0, 0, 0), DateTime(2026, 8, 8, 23, 59, 59), ThemeType::Summer2026},
    };
    DateTime now = NetClock::Instance().Now();
    // The first window holding the present moment wins. The windows do not overlap, so their order
    // does not matter as they stand. A moment between two of them, as in the gap before the last
    // row, gives None.
    for (const Window& w : windows)
        if (now >= w.from && now <= w.to) return w.theme;
    return ThemeType::None;
}

engine::Tweener PlayCircleOutlineColorAnim(CircleOutline* circleOutline, engine::Color color,
                                           float duration) {
    if (!circleOutline) return {};
    // The tween can outlive the outline, so both callbacks hold a Ref and test it on each call
    // instead of using the raw pointer. The raw pointer serves only as the tween's target.
    engine::Ref<CircleOutline> ref(circleOutline);
    return engine::Tween::To([ref]() { return ref ? ref->effectColor() : engine::Color(); },
                             [ref](engine::Color c) {
                                 if (ref) ref->SetEffectColor(c);
                             },
                             color, duration)
        .SetTarget(circleOutline);
}

engine::Tweener PlayCircleOutlineFadeAnim(CircleOutline* circleOutline, float alpha, float duration) {
    if (!circleOutline) return {};
    // Red, green and blue are read once, at the call, and become part of the tween's goal.
    engine::Color c = circleOutline->effectColor();
    return PlayCircleOutlineColorAnim(circleOutline, engine::Color(c.r, c.g, c.b, alpha), duration);
}

}  // namespace tessavel::GameTools
