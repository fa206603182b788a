#pragma once
// One cell of the shaped tray, the twin of PieceInBoxCell: it shows its piece's own texture
// (PieceTextureMap by the template's Id) fitted into the cell after the piece's turn, and its
// slide animations move by the width of the slot passed, since shaped cells differ in width.
#include <string>

#include "gamedata/board/templates/PieceMaskData.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/RecyclingList.h"

namespace engine {
class AssetStore;
}

namespace tessavel {

inline constexpr const char* kPieceInBoxCellForRoundTemplate = "Game/PieceInBoxCellForRound";
void RegisterPieceInBoxCellForRoundTemplate(engine::AssetStore& store);

class PieceInBoxCellForRound : public RecyclingListCell {
public:
    engine::Ref<engine::RectTransform> mIconRoot;
    engine::Ref<engine::RectTransform> offsetRoot;
    engine::Ref<engine::RawImage> imgIcon;
    engine::Ref<engine::RectTransform> rectIcon;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Mask> _iconMask;
    PieceMaskDataForRound data;

    // `scale` is not used: the picture is fitted to maxWidth × maxHeight instead.
    void SetData(const PieceMaskDataForRound& template_, float maxWidth, float maxHeight, float scale);
    void ShowPiece();
    void HidePiece();
    bool pieceShown() const;
    void UpdateShadowShow(bool) {}

    // The picture's extent on screen: its size, swapped while the piece lies on its side.
    engine::Vector2 GetRectSize() const;
    int curPieceDirection() const { return _curPieceDirection; }

    // Slides in from the right (by half the passed slot and half this cell) or from the left (by
    // the passed slot), 0.2 s.
    void PlayMoveLeftAnim(float width);
    void PlayMoveRightAnim(float width);
    // As the grid cell's: the fly-back from a screen point at `scale` times the picture's size,
    // the pop-in, the slide in from the right edge after `waitTime`, and the slide out of the way
    // while a clear flies in.
    void ShowPieceWithPosition(engine::Vector2 screenPosition, float scale, bool dragIn);
    void PlayAnim();
    void PlayAllInAnim(float waitTime);
    void PlayWaitOtherIn();

    // The click particle (High quality only), as on the grid cell: under the turned picture at the
    // pressed point, clipped by the cell's mask, returned 2 s later unless the pulled-out piece
    // takes it over.
    void PlayDiffuseAnim(engine::Vector2 screenPosition);
    bool CheckCanPlayDiffuseAnim() const { return bool(_clickParticleTransform); }
    engine::Transform* GetCurrentDiffuseAnim() const { return _clickParticleTransform.get(); }
    // The pulled-out piece owns the particle now: forget it without returning it.
    void ResetDiffuseData();
    void ResetClickAnim();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StopIconTweens();
    void ReturnParticle();

    engine::Sequence _fadeInSequence;
    engine::Ref<engine::Transform> _clickParticleTransform;
    float _preRootScale = 1.0f;
    float _startSize = 0.0f;
    int _curPieceDirection = 0;
    // The owner of the scheduled ResetClickAnim, so only it is cancelled.
    char resetClickTimer_ = 0;
};

}  // namespace tessavel
