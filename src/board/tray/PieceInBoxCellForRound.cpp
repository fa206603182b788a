/*
 * Builds the template of the shaped tray's cell and fills it for one piece. SetData copies the
 * piece's template, reads its saved turn, fits the piece's own texture to the space given and
 * rotates the picture node. The fitted size and the turn stay in the cell, and GetRectSize works
 * out the visible extent from them. Showing and hiding switch the picture's object on and off, so
 * the slot plate stays visible.
 */
#include "board/tray/PieceInBoxCellForRound.h"

#include <cstdlib>
#include <memory>

#include "board/core/LevelGameData.h"
#include "board/tray/TrayMathForRound.h"
#include "engine/render/BorrowTexture.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"

namespace tessavel {

using engine::Vector2;

namespace {
constexpr float kCellSide = 250.0f;
// The slot's rounded plate, cut at its corners (in its pixels).
constexpr const char* kSlotPlate = "Sprites/HelpGame/Plate";
constexpr engine::Vector4 kSlotBorder{44, 44, 44, 44};

engine::GameObject* BuildCell(engine::Transform* parent) {
    // Narrower than the 250 square by the inset of shaped cells, while the picture nodes further
    // down keep the full square.
    auto* root =
        RectNode("PieceInBoxCellForRound", parent, {kCellSide - traymath::kRoundCellInset, kCellSide});
    auto* rect = RectNode("Rect", root, {kCellSide - traymath::kRoundCellInset, kCellSide});
    // Replaces the fixed size by anchors on the root's corners, so Rect follows the root's width.
    // The slides measure this node.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    // The slot: a soft plate a little inside the cell, so neighbouring slots read apart.
    auto* slot = RectNode("Slot", rect, {kCellSide - traymath::kRoundCellInset - 12, kCellSide - 22});
    auto* plate = slot->gameObject()->AddComponent<engine::Image>();
    plate->SetColor(engine::Color(1, 1, 1, 0.09f));
    // A null sprite leaves the plate as a plain tinted rectangle.
    if (engine::Sprite* s =
            root->gameObject()->AddComponent<SpriteKeeper>()->KeepSliced(kSlotPlate, kSlotBorder)) {
        plate->SetSprite(s);
        plate->SetType(engine::Image::Type::Sliced);
    }
    plate->SetRaycastTarget(false);
    auto* offset = RectNode("OffsetRoot", rect, {kCellSide, kCellSide});
    auto* iconRoot = RectNode("IconRoot", offset, {kCellSide, kCellSide});
    auto* rectIcon = RectNode("RectIcon", iconRoot, {kCellSide, kCellSide});
    auto* mask = rectIcon->gameObject()->AddComponent<engine::Mask>();
    // Off at first, so the picture is drawn unclipped until something enables the mask.
    mask->SetEnabled(false);
    auto* icon = RectNode("Piece", rectIcon, {kCellSide, kCellSide});
    auto* raw = icon->gameObject()->AddComponent<engine::RawImage>();
    raw->SetRaycastTarget(false);
    auto* cell = root->gameObject()->AddComponent<PieceInBoxCellForRound>();
    cell->mIconRoot = iconRoot;
    cell->offsetRoot = offset;
    cell->imgIcon = raw;
    cell->rectIcon = rectIcon;
    cell->rect = rect;
    cell->_iconMask = mask;
    return root->gameObject();
}
}  // namespace

void RegisterPieceInBoxCellForRoundTemplate(engine::AssetStore& store) {
    store.RegisterTemplate(kPieceInBoxCellForRoundTemplate, BuildCell);
}

void PieceInBoxCellForRound::SetData(const PieceMaskDataForRound& template_, float maxWidth, float maxHeight,
                                     float) {
    // The cell keeps its own copy of these fields, so it does not depend on the caller's template
    // after the call.
    data.Id = template_.Id;
    data.Pos = template_.Pos;
    data.ImagePos = template_.ImagePos;
    data.width = template_.width;
    data.height = template_.height;
    data.LeftBorder = template_.LeftBorder;
    data.TopBorder = template_.TopBorder;
    data.RightBorder = template_.RightBorder;
    data.BottomBorder = template_.BottomBorder;
    gameObject()->SetActive(true);
    // Comes before the new picture and turn are set, so that what a previous index left behind
    // cannot overwrite them.
    ResetForReuse();

    LevelGameData* level = CurrentLevelGameData();
    int direction = 0;
    // Tells a saved turn of 0 from a piece that has no record at all.
    bool recorded = false;
    if (level && level->LevelGameSaveData && level->LevelGameSaveData->PieceDataMap) {
        auto& map = *level->LevelGameSaveData->PieceDataMap;
        // Records of shaped pieces are looked up by ImagePos, not by Pos as in the grid cell.
        auto it = map.find(Vector2(data.ImagePos));
        if (it != map.end()) direction = it->second.CurPieceDirection, recorded = true;
    }
    if (imgIcon) {
        const engine::Texture2D* texture = nullptr;
        if (level && level->PieceTextureMap) {
            auto it = level->PieceTextureMap->find(data.Id);
            if (it != level->PieceTextureMap->end()) texture = it->second.get();
        }
        // Set even when no texture was found for the Id: null clears the picture the recycled cell
        // showed before.
        imgIcon->SetTexture(texture ? engine::BorrowTexture(texture) : nullptr);
        auto* icon = static_cast<engine::RectTransform*>(imgIcon->transform());
        // Centre anchors and a scale of 1 make the size delta below the picture's real size, and
        // GetRectSize relies on reading it back.
        icon->SetAnchorMin({0.5f, 0.5f});
        icon->SetAnchorMax({0.5f, 0.5f});
        icon->SetLocalScale({1, 1, 1});
        // The turn goes into the fit because a piece on its side takes up its height across the
        // cell: one of 200 by 100 then needs 100 across and 200 upwards.
        icon->SetSizeDelta(traymath::FitIconForRound({data.width, data.height}, maxWidth, maxHeight,
                                                     recorded ? direction : 0));
    }
    // Kept without its sign, so -90 and 90 both count as 90 for the extent, while the rotation
    // below uses the signed value.
    _curPieceDirection = recorded ? std::abs(direction) : 0;
    if (rectIcon) {
        rectIcon->SetLocalRotation(engine::Quaternion::Euler(0, 0, float(direction)));
        rectIcon->SetAnchoredPosition({0, 0});
    }
    ResetIconRoot();
    ShowPiece();
}

Vector2 PieceInBoxCellForRound::GetRectSize() const {
    // Without a picture the extent is zero. Otherwise a fitted size of 120 by 80 is reported as 80
    // by 120 while the piece lies on its side.
    if (!imgIcon) return {};
    const Vector2 size = static_cast<engine::RectTransform*>(imgIcon->transform())->sizeDelta();
    return traymath::TurnedSize(size, _curPieceDirection);
}

void PieceInBoxCellForRound::ShowPiece() {
    if (imgIcon) imgIcon->gameObject()->SetActive(true);
}

void PieceInBoxCellForRound::HidePiece() {
    if (imgIcon) imgIcon->gameObject()->SetActive(false);
}

// Reads the object's own active flag, the one ShowPiece and HidePiece set, so an inactive parent
// does not make the piece count as hidden.
bool PieceInBoxCellForRound::pieceShown() const {
    return imgIcon && imgIcon->gameObject()->activeSelf();
}

void PieceInBoxCellForRound::PlayMoveLeftAnim(float width) {
    // The distance between the centres of two touching cells: for a passed slot of 180 and a cell
    // of 200 the slide starts 190 to the right.
    if (rect) SlideIn(width * 0.5f + rect->rect().width * 0.5f);
}

void PieceInBoxCellForRound::PlayMoveRightAnim(float width) {
    // Starts to the left by the whole passed width, without this cell's own width: a slot of 180
    // gives -180.
    if (rect) SlideIn(-width);
}

}  // namespace tessavel
