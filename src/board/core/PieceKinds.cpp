// What the two piece kinds do apart: a grid piece cuts its picture from the level's picture (a
// shape mesh from the unit templates, or its cell of the piece atlas), links by side and lies on
// whole cells; a shaped piece shows its own texture, links by neighbour id and lies at a free
// position. The rest of the model is PieceOf<P> (Piece.cpp).
#include <algorithm>
#include <cmath>

#include "board/core/BoardRules.h"
#include "board/core/JigsawPieceGraphic.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PieceMaterial.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BorrowTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

namespace {
// Compares the squared distance, so cells built from floats match when they lie within about
// 0.00001 of each other.
bool SameCell(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}
}  // namespace

// ---- Grid piece ----------------------------------------------------------------------------------

void Piece::Awake() {
    PieceOf::Awake();
    // Chosen here once; the graphic getters, picture loading and the uv rectangle all follow this
    // flag.
    atlasMode_ = !GameDataManager::Instance().KeepGameData.UseUnitPieceTemplate;
    if (atlasMode_) {
        // Each graphic gives way to a texture image on its own object.
        auto swap = [](engine::Ref<JigsawPieceGraphic>& graphic) -> engine::RawImage* {
            JigsawPieceGraphic* g = graphic.get();
            if (!g) return nullptr;
            engine::GameObject* go = g->gameObject();
            // Read before the graphic is destroyed, because the new image has to answer touches as
            // the old one did.
            const bool raycast = g->raycastTarget();
            engine::DestroyImmediate(g);
            graphic = {};
            auto* image = go->AddComponent<engine::RawImage>();
            image->SetRaycastTarget(raycast);
            return image;
        };
        // After the swap the mesh graphics are empty, so code that needs the visible graphic goes
        // through refPiece and refPieceMask. A graphic that was missing yields a null image.
        _pieceRawImage = swap(pieceGraphic);
        _clickMaskRawImage = swap(_clickMask);
    }
}

engine::Graphic* Piece::refPiece() const {
    if (atlasMode_) return _pieceRawImage.get();
    return pieceGraphic.get();
}
engine::Graphic* Piece::refPieceMask() const {
    if (atlasMode_) return _clickMaskRawImage.get();
    return _clickMask.get();
}

// Shows the piece in whichever mode Awake chose. If the level, a graphic or, in mesh mode, the
// loaded unit array is missing, nothing is changed.
void Piece::LoadPicture() {
    LevelGameData* level = _levelGameData.get();
    const int columns = _levelDifficultyData.ColumnCount, rows = _levelDifficultyData.RowCount;
    const int col = int(TemplateData.Pos.x), row = int(TemplateData.Pos.y);
    if (level && !atlasMode_ && pieceGraphic && _clickMask && level->UnitArrayHandle().IsValid() &&
        level->UnitArrayHandle().Result()) {
        const engine::Texture2DArray& unitArray = *level->UnitArrayHandle().Result();
        engine::Texture2D* picture = level->GameTexture.get();
        pieceGraphic->SetGameTexture(picture);
        if (level->PieceMat) pieceGraphic->SetMaterial(level->PieceMat->material());
        if (picture)
            pieceGraphic->BuildPiece(columns, rows, col, row, TemplateData.UpType, TemplateData.DownType,
                                     TemplateData.LeftType, TemplateData.RightType, float(picture->width()),
                                     float(picture->height()), float(unitArray.width()),
                                     float(unitArray.height()));
        _clickMask->SetGameTexture(picture);
        // Copied only after the build above, so that the click mask takes the new shape and not
        // the previous one.
        _clickMask->CopyFrom(*pieceGraphic);
    } else if (level && atlasMode_ && _pieceRawImage && _clickMaskRawImage) {
        const engine::Rect uv = GetUVRect();
        for (engine::RawImage* image : {_pieceRawImage.get(), _clickMaskRawImage.get()}) {
            image->SetTexture(level->PieceTexture ? engine::BorrowTexture(level->PieceTexture.get())
                                                  : nullptr);
            image->SetUvRect(uv);
        }
    }
}

// Needs LevelData to be set. Each saved side flag is paired with the cell on that side, where the
// neighbour is looked up.
void Piece::LoadLinks() {
    Relink(LevelData->IsUpJoint, TemplateData.UpPos, kJointUp);
    Relink(LevelData->IsDownJoint, TemplateData.DownPos, kJointDown);
    Relink(LevelData->IsLeftJoint, TemplateData.LeftPos, kJointLeft);
    Relink(LevelData->IsRightJoint, TemplateData.RightPos, kJointRight);
}

// Restores one saved joint. A clear flag, a missing table or a cell with no piece leaves the links
// as they are.
void Piece::Relink(bool flag, Vector2 cell, int key) {
    if (!flag) return;
    LevelGameData* level = _levelGameData.get();
    if (!level || !level->PieceTable) return;
    engine::Ref<Piece>* found = level->PieceTable->find(cell);
    Piece* neighbour = found ? found->get() : nullptr;
    if (!neighbour) return;
    CorrelationPieceTable()[key] = engine::Ref<Piece>(neighbour);
    AddNewJoinPiece(neighbour);
    neighbour->AddNewJoinPiece(this);
}

// Records the link on both pieces, in the live tables and the saved flags. The side comes from the
// difference of home cells: from (2, 3) to (2, 4) it is (0, 1), so this piece gets Up and the
// other Down. Cells that do not touch by a side record nothing.
void Piece::Link(Piece* piece) {
    const Vector2 d = piece->TemplateData.Pos - TemplateData.Pos;
    auto link = [&](int mine, bool PieceGameData::*myFlag, bool PieceGameData::*theirFlag) {
        CorrelationPieceTable()[mine] = engine::Ref<Piece>(piece);
        if (LevelData) LevelData->*myFlag = true;
        piece->CorrelationPieceTable()[OppositeJoint(mine)] = engine::Ref<Piece>(this);
        if (piece->LevelData) piece->LevelData->*theirFlag = true;
    };
    if (SameCell(d, {0, 1}))
        link(kJointUp, &PieceGameData::IsUpJoint, &PieceGameData::IsDownJoint);
    else if (SameCell(d, {0, -1}))
        link(kJointDown, &PieceGameData::IsDownJoint, &PieceGameData::IsUpJoint);
    else if (SameCell(d, {-1, 0}))
        link(kJointLeft, &PieceGameData::IsLeftJoint, &PieceGameData::IsRightJoint);
    else if (SameCell(d, {1, 0}))
        link(kJointRight, &PieceGameData::IsRightJoint, &PieceGameData::IsLeftJoint);
}

// Gives the centre of a cell, with the origin at the picture's centre. For a 400 wide picture and
// 100 wide pieces, cell 0 lies at 0 - 150 = -150 and cell 3 at 300 - 150 = 150.
Vector2 Piece::Pos2LocalPosition(Vector2 cell) const {
    const LevelGameData* level = _levelGameData.get();
    if (!level) return {};
    const Vector2 picture = level->PictureSize, piece = level->PieceSize;
    return {cell.x * piece.x - (picture.x - piece.x) / 2, cell.y * piece.y - (picture.y - piece.y) / 2};
}

// Takes any point in a cell back to that cell: with a 400 wide picture and 100 wide pieces, -150
// gives floor(50 / 100) = 0, and so does -120. The result is not clamped, so -210 gives -1, a cell
// off the board. A zero piece size is caught before it can divide.
Vector2 Piece::LocalPosition2Pos(Vector2 p) const {
    const LevelGameData* level = _levelGameData.get();
    if (!level || level->PieceSize.x == 0 || level->PieceSize.y == 0) return {};
    const Vector2 picture = level->PictureSize, piece = level->PieceSize;
    return {std::floor((p.x + picture.x / 2) / piece.x), std::floor((p.y + picture.y / 2) / piece.y)};
}

Vector2 Piece::GetStandardLocalPosition() const {
    const Vector3 p = transform()->localPosition();
    return GetStandardLocalPositionWithTargetPosition({p.x, p.y});
}

// Snaps a point to the centre of the cell it lies in by converting to the cell and back; with 100
// wide pieces in a 400 wide picture, -120 becomes -150.
Vector2 Piece::GetStandardLocalPositionWithTargetPosition(Vector2 localPosition) const {
    return Pos2LocalPosition(LocalPosition2Pos(localPosition));
}

Vector3 Piece::GetCompletePosition() const {
    const Vector2 home = Pos2LocalPosition(TemplateData.Pos);
    return {home.x, home.y, 0};
}

// A grid piece is done when it lies in its own cell, upright. In levels that IsActivityLevel
// accepts it must also be within the adsorption radius of the cell's centre; elsewhere any point
// in the cell will do.
bool Piece::CheckComplete() const {
    if (!LevelData) return false;
    if (LevelData->PieceState == int(PieceStateID::Complete)) return true;
    const Vector3 p = transform()->localPosition();
    const bool inPlace =
        SameCell(LocalPosition2Pos({p.x, p.y}), TemplateData.Pos) && LevelData->CurPieceDirection == 0;
    const LevelGameData* level = _levelGameData.get();
    if (!inPlace || !level || !IsActivityLevel(level->ActivityLevelType)) return inPlace;
    const float r = GameTools::GetAdsorptionSize(GameMode::Normal).x;
    const Vector3 home = GetCompletePosition();
    const float dx = p.x - home.x, dy = p.y - home.y, dz = p.z - home.z;
    return dx * dx + dy * dy + dz * dz <= r * r;
}

// Moves the size part of the way to the target: from 100 towards 200 with value 0.25 it becomes
// 125, and the graphics 187.5. A value of 1 or more sets the target at once; 0 or less keeps the
// current size.
void Piece::SetSize(Vector2 pieceSize, float value) {
    if (!RectTrans) return;
    const float t = std::clamp(value, 0.0f, 1.0f);
    const Vector2 current = RectTrans->sizeDelta();
    const Vector2 size = current + (pieceSize - current) * t;
    RectTrans->SetSizeDelta(size);
    for (engine::Graphic* g : {refPiece(), refPieceMask()})
        if (g) static_cast<engine::RectTransform*>(g->transform())->SetSizeDelta(size * 1.5f);
}

// The cell's share of the atlas, drawn in by 0.0001 on each side so that sampling keeps off the
// neighbouring cells. With 4 columns, column 1 starts at 0.2501 and is 0.2498 wide, ending at
// 0.4999 instead of 0.5.
engine::Rect Piece::GetUVRect() const {
    if (!atlasMode_) return {};
    const float columns = float(_levelDifficultyData.ColumnCount),
                rows = float(_levelDifficultyData.RowCount);
    if (columns <= 0 || rows <= 0) return {};
    const float col = std::floor(TemplateData.Pos.x), row = std::floor(TemplateData.Pos.y);
    return {col / columns + 0.0001f, row / rows + 0.0001f, 1 / columns - 0.0002f, 1 / rows - 0.0002f};
}

// ---- Shaped piece --------------------------------------------------------------------------------

namespace {
engine::RectTransform* RectOf(const engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}
// Keeps the saved ids unique, so linking the same pair again leaves the list unchanged. The list
// is fetched on first need, and null data is skipped.
void AddIdOnce(PieceGameData* data, const std::string& id) {
    if (!data) return;
    if (!data->LinkIdList) data->LinkIdList = ListCache::GetFreeList<std::string>(512);
    auto& ids = *data->LinkIdList;
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}
// Tells whether width and height change places: true at 90, -90 and 270, false at 0 and 180.
bool Sideways(int direction) {
    const int a = std::abs(direction);
    return a != 0 && a != 180;
}
}  // namespace

Vector2 PieceForRound::Key() const {
    return {float(TemplateData.ImagePos.x), float(TemplateData.ImagePos.y)};
}

engine::Graphic* PieceForRound::refPiece() const {
    return rawIcon.get();
}
engine::Graphic* PieceForRound::refPieceMask() const {
    return _clickMask.get();
}

void PieceForRound::LoadPicture() {
    LevelGameData* level = _levelGameData.get();
    const engine::Texture2D* texture = nullptr;
    if (level && level->PieceTextureMap)
        if (auto found = level->PieceTextureMap->find(TemplateData.Id);
            found != level->PieceTextureMap->end())
            texture = found->second.get();
    for (engine::RawImage* image : {rawIcon.get(), _clickMask.get()}) {
        if (!image) continue;
        image->SetTexture(texture ? engine::BorrowTexture(texture) : nullptr);
        if (auto* rt = RectOf(image)) {
            rt->SetAnchorMin({0.5f, 0.5f});
            rt->SetAnchorMax({0.5f, 0.5f});
        }
        if (texture) image->SetNativeSize();
    }
    // Scale applies to the texture's pixels: at 0.5, a 200 by 120 texture gives a 100 by 60 rect.
    // Without a texture the old size stays.
    if (RectTrans && texture)
        RectTrans->SetSizeDelta(
            {TemplateData.Scale * float(texture->width()), TemplateData.Scale * float(texture->height())});
}

// Turns saved neighbour ids back into links and needs LevelData to be set. An id the template does
// not know, or whose piece is not in the level's table, is skipped but stays in the saved list.
void PieceForRound::LoadLinks() {
    LevelGameData* level = _levelGameData.get();
    if (!LevelData->LinkIdList) LevelData->LinkIdList = ListCache::GetFreeList<std::string>(512);
    // A copy: linking may add ids to the list being walked.
    const std::vector<std::string> ids = *LevelData->LinkIdList;
    for (const std::string& id : ids) {
        if (!TemplateData.linkIds || !TemplateData.LinkImagePoses) break;
        const auto& linkIds = *TemplateData.linkIds;
        const auto at = std::find(linkIds.begin(), linkIds.end(), id);
        if (at == linkIds.end()) continue;
        const size_t i = size_t(at - linkIds.begin());
        if (i >= TemplateData.LinkImagePoses->size() || !level || !level->PieceTableForRound) continue;
        auto* found = level->PieceTableForRound->find((*TemplateData.LinkImagePoses)[i]);
        PieceForRound* neighbour = found ? found->get() : nullptr;
        if (!neighbour) continue;
        CorrelationPieceTable()[id] = engine::Ref<PieceForRound>(neighbour);
        AddNewJoinPiece(neighbour);
        neighbour->AddNewJoinPiece(this);
    }
}

// Both sides are written so that a walk through the links works from either piece. Needs a
// non-null piece, though either piece may lack saved data.
void PieceForRound::Link(PieceForRound* piece) {
    CorrelationPieceTable()[piece->TemplateData.Id] = engine::Ref<PieceForRound>(piece);
    AddIdOnce(LevelData, piece->TemplateData.Id);
    piece->CorrelationPieceTable()[TemplateData.Id] = engine::Ref<PieceForRound>(this);
    AddIdOnce(piece->LevelData, TemplateData.Id);
}

// A grid piece snaps to the cell under it, but a shaped piece has a single standard position, its
// home, wherever it lies now.
Vector2 PieceForRound::GetStandardLocalPosition() const {
    return TemplateData.Pos;
}

Vector3 PieceForRound::GetCompletePosition() const {
    return {TemplateData.Pos.x, TemplateData.Pos.y, 0};
}

bool PieceForRound::CheckComplete() const {
    if (!LevelData) return false;
    if (LevelData->PieceState == int(PieceStateID::Complete)) return true;
    return IsAtCompletePosition() && LevelData->CurPieceDirection == 0;
}

// The arguments are ignored, because the size follows from the texture and Scale; there is no
// gradual change as with a grid piece. The icon and click mask get the root's size, so the three
// stay equal.
void PieceForRound::SetSize(Vector2, float) {
    if (!RectTrans || !rawIcon || !rawIcon->texture()) return;
    const engine::ITexture* texture = rawIcon->texture();
    const Vector2 size(TemplateData.Scale * float(texture->width()),
                       TemplateData.Scale * float(texture->height()));
    RectTrans->SetSizeDelta(size);
    for (engine::RawImage* image : {rawIcon.get(), _clickMask.get()})
        if (auto* rt = RectOf(image)) rt->SetSizeDelta(size);
}

Vector2 PieceForRound::GetAnchorMin() const {
    if (auto* rt = RectOf(rawIcon.get())) return rt->anchorMin();
    return {};
}
Vector2 PieceForRound::GetAnchorMax() const {
    if (auto* rt = RectOf(rawIcon.get())) return rt->anchorMax();
    return {};
}
Vector3 PieceForRound::GetLocalScale() const {
    return rawIcon ? rawIcon->transform()->localScale() : Vector3(1, 1, 1);
}

Vector2 PieceForRound::GetTemplateSize() const {
    const int direction = LevelData ? LevelData->CurPieceDirection : 0;
    if (Sideways(direction)) return {TemplateData.height, TemplateData.width};
    return {TemplateData.width, TemplateData.height};
}

// Swaps only the reported value, not the rect itself: a 100 by 60 root at 270 degrees is returned
// as 60 by 100.
Vector2 PieceForRound::GetRectTransSize() const {
    const Vector2 size = RectTrans ? RectTrans->sizeDelta() : Vector2();
    const int direction = LevelData ? LevelData->CurPieceDirection : 0;
    if (Sideways(direction)) return {size.y, size.x};
    return size;
}

// When isTop is false the icon goes back to a default Material, so another material set on it is
// lost.
void PieceForRound::SetTopUI(bool isTop) {
    if (rawIcon) rawIcon->SetMaterial(isTop ? TopUI : engine::Material{});
}

}  // namespace tessavel
