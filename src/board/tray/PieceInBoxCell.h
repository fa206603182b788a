#pragma once
// One cell of the grid tray: draws one piece of the tray list, in shader mode through the unit
// template (JigsawPieceGraphic) or, without it, as its cell of the composed piece atlas (a raw
// image); its slides move by its own width, since grid cells are all alike. The animations and the
// click particle are the tray cell's (TrayCell.h). Recycled by the tray's list: every SetData
// resets what a previous index left (tweens, scales, mask, particle, rotation, position).
#include "board/core/JigsawPieceGraphic.h"
#include "board/tray/TrayCell.h"
#include "gamedata/board/templates/PieceMaskData.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

class PieceInBoxCell : public TrayCell {
public:
    // The design size of a cell; the tray draws its content at pieceSize / kDesignSize.
    static constexpr float kDesignSize = 199.0f;
    // How far the slot plate stays inside the cell on each side together.
    static constexpr float kSlotInset = 22.0f;

    // Scene references (set by the template).
    engine::Ref<JigsawPieceGraphic> pieceGraphic;
    // The slot's plate, a little inside the cell at any cell size.
    engine::Ref<engine::RectTransform> slotPlate;
    engine::Ref<JigsawPieceGraphic> mShadowRoot;

    PieceMaskData data;

    void SetData(const PieceMaskData& template_, float scale);
    void ShowPiece() override;
    void HidePiece() override;
    bool pieceShown() const override;
    void UpdateShadowShow(bool show);

    // Slides in from the right or the left by its own width, 0.2 s.
    void PlayMoveLeftAnim();
    void PlayMoveRightAnim();

    // The graphics in use for the picture and the shadow.
    engine::Graphic* refIcon() const { return _refIcon.get(); }
    engine::Graphic* refShadow() const { return _refShadow.get(); }
    engine::RawImage* iconRawImage() const { return _iconRawImage.get(); }

protected:
    void Awake() override;

private:
    void ApplyPicture();

    engine::Ref<engine::Graphic> _refIcon;
    engine::Ref<engine::Graphic> _refShadow;
    engine::Ref<engine::RawImage> _iconRawImage;
    engine::Ref<engine::RawImage> _shadowRawImage;
};

}  // namespace tessavel
