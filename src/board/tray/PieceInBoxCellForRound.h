#pragma once
// One cell of the shaped tray: it shows its piece's own texture (PieceTextureMap by the
// template's Id) fitted into the cell after the piece's turn, and its slides move by the width of
// the slot passed, since shaped cells differ in width. The animations and the click particle are
// the tray cell's (TrayCell.h).
#include <string>

#include "board/tray/TrayCell.h"
#include "gamedata/board/templates/PieceMaskData.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class AssetStore;
}

namespace tessavel {

inline constexpr const char* kPieceInBoxCellForRoundTemplate = "Game/PieceInBoxCellForRound";
void RegisterPieceInBoxCellForRoundTemplate(engine::AssetStore& store);

class PieceInBoxCellForRound : public TrayCell {
public:
    engine::Ref<engine::RawImage> imgIcon;
    PieceMaskDataForRound data;

    // `scale` is not used: the picture is fitted to maxWidth × maxHeight instead.
    void SetData(const PieceMaskDataForRound& template_, float maxWidth, float maxHeight, float scale);
    void ShowPiece() override;
    void HidePiece() override;
    bool pieceShown() const override;
    void UpdateShadowShow(bool) {}

    // The picture's extent on screen: its size, swapped while the piece lies on its side.
    engine::Vector2 GetRectSize() const;
    int curPieceDirection() const { return _curPieceDirection; }

    // Slides in from the right (by half the passed slot and half this cell) or from the left (by
    // the passed slot), 0.2 s.
    void PlayMoveLeftAnim(float width);
    void PlayMoveRightAnim(float width);

private:
    int _curPieceDirection = 0;
};

}  // namespace tessavel
