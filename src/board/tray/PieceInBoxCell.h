#pragma once
// One tray cell: draws one piece of the tray list, in shader mode through the unit template
// (JigsawPieceGraphic) or, without it, as its cell of the composed piece atlas (a raw image), and
// plays the small animations the tray asks for. Recycled by the tray's list: every SetData resets
// what a previous index left (tweens, scales, mask, particle, rotation, position).
#include "board/core/JigsawPieceGraphic.h"
#include "gamedata/board/templates/PieceMaskData.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/RecyclingList.h"

namespace tessavel {

class PieceInBoxCell : public RecyclingListCell {
public:
    // The design size of a cell; the tray draws its content at pieceSize / kDesignSize.
    static constexpr float kDesignSize = 199.0f;
    // How far the slot plate stays inside the cell on each side together.
    static constexpr float kSlotInset = 22.0f;

    // Scene references (set by the template).
    engine::Ref<engine::RectTransform> mIconRoot;
    engine::Ref<engine::RectTransform> offsetRoot;
    engine::Ref<JigsawPieceGraphic> pieceGraphic;
    engine::Ref<engine::RectTransform> rectIcon;
    engine::Ref<engine::RectTransform> rect;
    // The slot's plate, a little inside the cell at any cell size.
    engine::Ref<engine::RectTransform> slotPlate;
    engine::Ref<engine::Mask> _iconMask;
    engine::Ref<JigsawPieceGraphic> mShadowRoot;

    PieceMaskData data;

    void SetData(const PieceMaskData& template_, float scale);
    void ShowPiece();
    void HidePiece();
    bool pieceShown() const;
    void UpdateShadowShow(bool show);

    // The picture flies from a screen point at `scale` times its size back into the cell; with
    // dragIn it comes straight down (x from the cell).
    void ShowPieceWithPosition(engine::Vector2 screenPosition, float scale, bool dragIn);
    void PlayAnim();
    void PlayAllInAnim(float waitTime);
    void PlayMoveLeftAnim();
    void PlayMoveRightAnim();
    void PlayWaitOtherIn();

    // The click particle (High quality only).
    void PlayDiffuseAnim(engine::Vector2 screenPosition);
    bool CheckCanPlayDiffuseAnim() const { return bool(_clickParticleTransform); }
    engine::Transform* GetCurrentDiffuseAnim() const { return _clickParticleTransform.get(); }
    // The pulled-out piece owns the particle now: forget it without returning it.
    void ResetDiffuseData();
    void ResetClickAnim();

    // The graphics in use for the picture and the shadow.
    engine::Graphic* refIcon() const { return _refIcon.get(); }
    engine::Graphic* refShadow() const { return _refShadow.get(); }
    engine::RawImage* iconRawImage() const { return _iconRawImage.get(); }
    float preRootScale() const { return _preRootScale; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StopIconTweens();
    void ReturnParticle();
    void ApplyPicture();

    engine::Sequence _fadeInSequence;
    engine::Ref<engine::Transform> _clickParticleTransform;
    float _preRootScale = 1.0f;
    engine::Ref<engine::Graphic> _refIcon;
    engine::Ref<engine::Graphic> _refShadow;
    engine::Ref<engine::RawImage> _iconRawImage;
    engine::Ref<engine::RawImage> _shadowRawImage;
    // The owner of the scheduled ResetClickAnim, so only it is cancelled.
    char resetClickTimer_ = 0;
};

}  // namespace tessavel
