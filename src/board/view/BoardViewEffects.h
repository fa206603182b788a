#pragma once
// What both board views build and play alike: the finish overlay, its light sweep, the border
// ribbon and the finish particles' holder, the centre fade of the win, and the mask over a locked
// area. The views differ only in the numbers they pass (the camera sound's delay, the mask's key,
// placement and scale).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Vector.h"

namespace engine {
class Animator;
class CanvasGroup;
class RawImage;
class RectTransform;
class SkeletonGraphic;
class Texture2D;
class Transform;
}  // namespace engine

namespace tessavel {

class FadeRateMaterial;
class LevelGameData;
class TouchZoom;
struct AreaMaskPlacement;
struct LevelDifficultyData;

// The zoom limits of a level's board from its difficulty row, the view's width (`view`) and its
// holder's longer side. `onlyLower` (a size reset) keeps the upper limit and only ever lowers the
// lower one. A row without limits keeps the board at 1.
void ApplyBoardZoomLimits(TouchZoom* zoom, const engine::RectTransform* view, const LevelGameData& level,
                          const LevelDifficultyData& difficulty, bool onlyLower);

// Puts the outline right below the board layer.
void PlaceOutlineUnderBoard(engine::RectTransform* outline, const engine::RectTransform* board);

// The preview switch: on, the picture fades in to 0.2 and its plate to 1 over 0.5 s; off, the
// picture hides and its plate fades to 0.5.
void FadePreview(engine::RawImage* preview, engine::RawImage* plate, bool on);

// The node that clips a board view to the band it lies in, and that band: the view's parent, or
// its clip's parent when the view lies in a clip.
inline constexpr const char* kBoardClipName = "BoardClip";
const engine::RectTransform* BoardBandOf(const engine::RectTransform* view);

// Lines a drag or shadow layer up with a lifted piece: its size, its world position, no rotation.
void AlignLayerWith(engine::RectTransform* layer, const engine::Transform* piece, engine::Vector2 size);

// The finish parts, made under the board's content in this order (above the layers made before).
struct FinishEffectParts {
    engine::RawImage* front = nullptr;
    FadeRateMaterial* frontMaterial = nullptr;
    engine::CanvasGroup* frontAdd = nullptr;
    engine::Animator* frontAddAnimator = nullptr;
    engine::SkeletonGraphic* ribbon = nullptr;
    engine::RectTransform* complete = nullptr;
};
FinishEffectParts BuildFinishEffectParts(engine::Transform* content, engine::Vector2 pictureSize);

// The centre fade: the overlay shown and its "_FadeRate" tweened from 0 to full over 2 s (then
// `callback`); 0.4 s in, the light sweep shows and plays, and `cameraDelay` after that the camera
// sound plays. The deferred steps are queued under `owner`, which cancels them when it goes; a
// part destroyed meanwhile is skipped.
void PlayCenterFade(engine::RawImage* front, FadeRateMaterial* material, engine::CanvasGroup* frontAdd,
                    engine::Animator* animator, float cameraDelay, void* owner,
                    std::function<void()> callback);

// The border ribbon: shown (its animation starts with it), or when shown already played again.
void ShowBorderRibbon(engine::SkeletonGraphic* ribbon);

// The mask over a locked area (hidden until shown), made under the board's content.
struct AreaMaskParts {
    engine::RawImage* image = nullptr;
    engine::CanvasGroup* group = nullptr;
};
AreaMaskParts BuildAreaMaskParts(engine::Transform* content);

// Shows the mask: the texture under `key` (the one held in `loaded` released first; a missing
// texture is logged and the mask shows without one), at `position` moved by the placement, scaled
// by `scale` when there is one (else 1), faded in from 0 over 0.2 s.
void ShowAreaMaskAt(engine::RawImage* mask, engine::CanvasGroup* group,
                    std::shared_ptr<engine::Texture2D>& loaded, const std::string& key,
                    engine::Vector3 position, const AreaMaskPlacement& placement, std::optional<float> scale);

}  // namespace tessavel
