#pragma once
// The small shared helpers of GameTools that panels, cells and board views call: particle restarts,
// the pulse animation, touch queries, star texts, localized formats, the spinner and the padlock from
// their pools, loading steps, blocking loads by key, the seasonal theme and the outline tweens.
#include <string>
#include <string_view>

#include "engine/assets/AssetStore.h"
#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

class LockAnim;
class CircleOutline;

// Returned by PlayBubbleAnim and handed back to StopBubbleAnim.
struct BubbleAnimData {
    engine::Sequence TotalSequence;  // wait, squeeze, wobble; the one that loops
    engine::Sequence XSequence;
    engine::Sequence YSequence;
    engine::Sequence SubSequence;  // X and Y side by side
};

enum class ThemeType {
    None = 0,
    Halloween = 1,
    Thanksgiving = 2,
    Christmas = 3,
    NewYear = 4,
    Valentine = 5,
    SpringFestival = 6,
    Women = 7,
    Easter = 8,
    Labor = 9,
    Mother = 10,
    WorldCup = 11,
    Father = 12,
    Summer2026 = 13,
};

namespace GameTools {

inline constexpr std::string_view kLoadingStateKey = "Widgets/LoadingState";
inline constexpr std::string_view kLoadingStatePool = "LoadingAnimPool";
inline constexpr std::string_view kLockAnimKey = "Widgets/LockAnim";
inline constexpr std::string_view kLockAnimPool = "lockAnimPool";
// The UI particle package draws in units 40 times the scale it is given.
inline constexpr float kUiParticleScaleUnit = 40.0f;

// Every active particle system under target, target included: restarted / stopped.
void PlayParticleAnim(engine::Transform* target);
void StopParticleAnim(engine::Transform* target);
void SetParticleAnimScale(engine::Transform* target, float scale);

// One loop: wait, squeeze to (0.9b, 0.9b, 1) in 0.2 s, then the wobble (0.85 s; 0.4 s when simple).
// playTimes loops, each from the wait; -1 for ever.
BubbleAnimData PlayBubbleAnim(engine::Transform* transform, float waitTime, int playTimes, bool simpleAnim,
                              float baseScale);
void StopBubbleAnim(engine::Transform* transform, const BubbleAnimData& data, float baseScale);

bool TouchScreen();
bool HaveTouch();
bool IsSingleTouch();
bool IsDoubleTouch();
bool IsMutiTouch();
int GetTouchCount();
// 0 without a touch, as for a touch with finger id 0.
int GetFirstTouchId();
// Whether one of this frame's touches carries fingerId.
bool CheckContainFingerId(int fingerId);

int GetScrollViewSpacing();
// "999", "1K" … "1000K", "1M"; whole numbers rounded half away from zero.
std::string GetShowStarStr(int starCount);
bool FloatIsEqual(float a, float b);
std::string GetFormatStr(int key, int value);
std::string GetFormatStr(int key, const std::string& value);

// A spinner from the pool under parent at (10, 10, 0), or the given one; faded in over fadeTime.
engine::RectTransform* ShowLoadingState(engine::RectTransform* loadingState, engine::RectTransform* parent,
                                        float fadeTime);
void RecycleLoadingState(engine::RectTransform* loadingState);
// The given padlock, or one from the pool under parent at scale 2.
LockAnim* GetLockAnim(LockAnim* lockAnim, engine::RectTransform* parent);
// Padlocks are destroyed, not parked.
void RecycleLockAnim(LockAnim* lockAnim);
void UpdateLoadingProgress(int progress);

// Blocking loads; the handle is the caller's to release (its result is null when the key fails).
engine::AssetHandle<engine::Asset> GetSprite(std::string_view spritePath);
engine::AssetHandle<engine::Asset> GetTexture(std::string_view assetPath);
engine::AssetHandle<engine::Asset> GetGameObject(std::string_view path);
void ReleaseSprite(engine::AssetHandle<engine::Asset>& handle);
void ReleaseTexture(engine::AssetHandle<engine::Asset>& handle);
void ReleaseGameObject(engine::AssetHandle<engine::Asset>& handle);

// By the network clock's date and time as it stands, bounds included.
ThemeType GetThemeType();

engine::Tweener PlayCircleOutlineColorAnim(CircleOutline* circleOutline, engine::Color color, float duration);
engine::Tweener PlayCircleOutlineFadeAnim(CircleOutline* circleOutline, float alpha, float duration);

}  // namespace GameTools
}  // namespace tessavel
