#pragma once
// What a tray cell does on either piece kind: the icon root it animates (the fly-back from a
// screen point, the pop-in, the slide in after a resort, the slide out of the way of a clear),
// the click particle under the picture, and the reset of everything a previous index left when
// the list recycles it. The kinds (PieceInBoxCell, PieceInBoxCellForRound) draw the picture and
// slide past their neighbours their own way. Main thread only.
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/RecyclingList.h"

namespace tessavel {

class TrayCell : public RecyclingListCell {
public:
    // Scene references (set by the template).
    engine::Ref<engine::RectTransform> mIconRoot;
    engine::Ref<engine::RectTransform> offsetRoot;
    engine::Ref<engine::RectTransform> rectIcon;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Mask> _iconMask;

    virtual void ShowPiece() = 0;
    virtual void HidePiece() = 0;
    virtual bool pieceShown() const = 0;

    // The picture flies from a screen point at `scale` times its size back into the cell; with
    // dragIn it comes straight down (x from the cell).
    void ShowPieceWithPosition(engine::Vector2 screenPosition, float scale, bool dragIn);
    // The pop-in (0.3 s), the slide in from the screen's right edge after `waitTime`, and the slide
    // out of the way while a clear flies in.
    void PlayAnim();
    void PlayAllInAnim(float waitTime);
    void PlayWaitOtherIn();

    // A long press grows the cell and plays the click particle under the finger; its release
    // shrinks it back and returns the particle.
    void Press(engine::Vector2 pointer);
    void Release();

    // The click particle (High quality only): under the turned picture at the pressed point,
    // clipped by the cell's mask, returned 2 s later unless the pulled-out piece takes it over.
    void PlayDiffuseAnim(engine::Vector2 screenPosition);
    bool CheckCanPlayDiffuseAnim() const { return bool(_clickParticleTransform); }
    engine::Transform* GetCurrentDiffuseAnim() const { return _clickParticleTransform.get(); }
    // The pulled-out piece owns the particle now: forget it without returning it.
    void ResetDiffuseData();
    void ResetClickAnim();

    float preRootScale() const { return _preRootScale; }

protected:
    void Awake() override;
    void OnDestroy() override;

    // A recycled cell comes back at its normal size, unmasked, without particle or press.
    void ResetForReuse();
    // The icon root back in place at its own scale, with no tween left on it.
    void ResetIconRoot();
    void StopIconTweens();
    // The icon root starts `from` its place and slides back in 0.2 s.
    void SlideIn(float from);

private:
    void ReturnParticle();

    engine::Sequence _fadeInSequence;
    engine::Ref<engine::Transform> _clickParticleTransform;
    float _preRootScale = 1.0f;
    // The owner of the scheduled ResetClickAnim, so only it is cancelled.
    char resetClickTimer_ = 0;
};

}  // namespace tessavel
