/*
 * Fills and animates a cell of the grid tray. Awake settles once which pair of graphics the cell
 * uses, the piece graphics of the template or raw images put in their place, and keeps them in
 * _refIcon and _refShadow so that showing and hiding work the same in both modes. SetData then
 * runs for each index the cell is given: it clears the previous state, sizes the slot, draws the
 * picture and applies the saved turn. Pieces are hidden by colour, which leaves the icon's object
 * active.
 */
#include "board/tray/PieceInBoxCell.h"

#include <algorithm>
#include <memory>

#include "board/core/JigsawPieceGraphic.h"
#include "board/core/LevelGameData.h"
#include "board/core/PieceMaterial.h"
#include "engine/render/BorrowTexture.h"
#include "engine/assets/Texture2DArray.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {
// Read anew on each call, so a change of the setting is seen the next time a cell is filled or its
// shadow switched.
bool HighQuality() {
    return GameDataManager::Instance().QualityType == QualityType::High;
}

// Replaces a graphic by a raw image of the same colour and raycast flag on the same object.
engine::RawImage* ReplaceByRawImage(engine::Graphic* graphic) {
    if (!graphic) return nullptr;
    engine::GameObject* go = graphic->gameObject();
    const engine::Color color = graphic->color();
    const bool raycast = graphic->raycastTarget();
    // Colour and raycast flag are read before this line because the graphic is gone after it. It
    // has to go at once, not at the end of the frame, so that the object is free for the raw image
    // added next.
    engine::DestroyImmediate(graphic);
    auto* raw = go->AddComponent<engine::RawImage>();
    raw->SetColor(color);
    raw->SetRaycastTarget(raycast);
    return raw;
}
}  // namespace

void PieceInBoxCell::Awake() {
    TrayCell::Awake();
    // Has to come before the replacement below, which empties mShadowRoot. The active flag belongs
    // to the object, so it outlasts the swap of components.
    if (HighQuality() && mShadowRoot) mShadowRoot->gameObject()->SetActive(false);
    if (GameDataManager::Instance().KeepGameData.UseUnitPieceTemplate) {
        _refIcon = pieceGraphic.get();
        _refShadow = mShadowRoot.get();
        return;
    }
    _iconRawImage = ReplaceByRawImage(pieceGraphic.get());
    _shadowRawImage = ReplaceByRawImage(mShadowRoot.get());
    // The old graphics are destroyed, and ApplyPicture chooses its branch by whether pieceGraphic
    // and mShadowRoot are set, so both are emptied here.
    pieceGraphic = {};
    mShadowRoot = {};
    _refIcon = _iconRawImage.get();
    _refShadow = _shadowRawImage.get();
}

void PieceInBoxCell::SetData(const PieceMaskData& template_, float scale) {
    data = template_;
    gameObject()->SetActive(true);
    ResetForReuse();
    if (offsetRoot) offsetRoot->SetLocalScale({scale, scale, scale});
    if (slotPlate) {
        // At scale 1 the plate is 199 - 22 = 177 wide. The lower bound keeps a very small scale
        // from giving a negative size.
        const float side = std::max(0.0f, kDesignSize * scale - kSlotInset);
        slotPlate->SetSizeDelta({side, side});
    }

    ApplyPicture();

    LevelGameData* level = CurrentLevelGameData();
    // The turn comes from the save record under the piece's position. A piece without a record, or
    // a level without save data, is shown upright.
    float direction = 0;
    if (level && level->LevelGameSaveData && level->LevelGameSaveData->PieceDataMap) {
        auto& map = *level->LevelGameSaveData->PieceDataMap;
        auto it = map.find(data.Pos);
        if (it != map.end()) direction = float(it->second.CurPieceDirection);
    }
    if (rectIcon) {
        rectIcon->SetLocalRotation(engine::Quaternion::Euler(0, 0, direction));
        rectIcon->SetAnchoredPosition({0, 0});
    }

    ResetIconRoot();
    // Restores the colour a previous index may have cleared through HidePiece, since a recycled
    // cell keeps its graphic.
    ShowPiece();
    UpdateShadowShow(false);
}

void PieceInBoxCell::ApplyPicture() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level) return;
    const int columns = level->LevelDifficultyData.ColumnCount, rows = level->LevelDifficultyData.RowCount;
    const bool high = HighQuality();
    // The unit array has to be loaded, because BuildPiece needs the size of its textures as well
    // as that of the picture.
    if (pieceGraphic && mShadowRoot && level->UnitArrayHandle().IsValid() &&
        level->UnitArrayHandle().Result()) {
        const engine::Texture2DArray& unitArray = *level->UnitArrayHandle().Result();
        engine::Texture2D* picture = level->GameTexture.get();
        pieceGraphic->SetGameTexture(picture);
        if (level->PieceMat) pieceGraphic->SetMaterial(level->PieceMat->material());
        if (picture)
            pieceGraphic->BuildPiece(columns, rows, int(data.Pos.x), int(data.Pos.y), data.UpType,
                                     data.DownType, data.LeftType, data.RightType, float(picture->width()),
                                     float(picture->height()), float(unitArray.width()),
                                     float(unitArray.height()));
        // Copied after BuildPiece so that the shadow takes over the finished shape. At lower
        // quality the copy is skipped.
        if (high) {
            mShadowRoot->SetGameTexture(picture);
            mShadowRoot->CopyFrom(*pieceGraphic);
        }
    } else if (_iconRawImage && columns > 0 && rows > 0) {
        // The atlas is a grid of equal cells, row 0 at the bottom.
        const engine::Rect uv{data.Pos.x / float(columns), data.Pos.y / float(rows), 1.0f / float(columns),
                              1.0f / float(rows)};
        // Without an atlas the texture is set to null, so the cell does not go on showing the
        // picture of its previous index.
        const engine::ITexture* atlas = level->PieceTexture.get();
        _iconRawImage->SetTexture(atlas ? engine::BorrowTexture(atlas) : nullptr);
        // With 8 columns and 4 rows, the piece at (2, 1) takes the rectangle at 0.25, 0.25 that is
        // 0.125 wide and 0.25 high.
        _iconRawImage->SetUvRect(uv);
        if (high && _shadowRawImage) {
            _shadowRawImage->SetTexture(atlas ? engine::BorrowTexture(atlas) : nullptr);
            _shadowRawImage->SetUvRect(uv);
        }
    }
}

void PieceInBoxCell::ShowPiece() {
    if (_refIcon) _refIcon->SetColor(engine::Color(1, 1, 1, 1));
    UpdateShadowShow(false);
}

void PieceInBoxCell::HidePiece() {
    if (_refIcon) _refIcon->SetColor(engine::Color(0, 0, 0, 0));
    UpdateShadowShow(false);
}

// ShowPiece sets alpha to 1 and HidePiece to 0, so half is a clear divide between the two.
bool PieceInBoxCell::pieceShown() const {
    return _refIcon && _refIcon->color().a > 0.5f;
}

void PieceInBoxCell::UpdateShadowShow(bool show) {
    // The shadow copy is filled on High quality and kept hidden there; on Low it stays as the
    // template has it.
    if (HighQuality() && _refShadow) _refShadow->gameObject()->SetActive(show);
}

void PieceInBoxCell::PlayMoveLeftAnim() {
    // A positive offset starts the cell to the right of its place and a negative one to the left,
    // by one cell width either way.
    if (rect) SlideIn(rect->rect().width);
}

void PieceInBoxCell::PlayMoveRightAnim() {
    if (rect) SlideIn(-rect->rect().width);
}

}  // namespace tessavel
