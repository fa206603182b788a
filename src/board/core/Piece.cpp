#include "board/core/Piece.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "board/core/BoardRules.h"
#include "board/core/JigsawPieceGraphic.h"
#include "board/core/LevelGameData.h"
#include "board/core/PieceGroupOps.h"
#include "board/core/PieceMaterial.h"
#include "board/core/PieceMoves.h"
#include "engine/render/BorrowTexture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Shadow.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/ObjectPoolManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

int OppositeJoint(int key) {
    switch (key) {
        case kJointUp:
            return kJointDown;
        case kJointDown:
            return kJointUp;
        case kJointLeft:
            return kJointRight;
        case kJointRight:
            return kJointLeft;
    }
    return key;
}

Vector2 BoardPositionOf(const engine::Transform* rect, const engine::Transform* boardLayer) {
    if (!rect) return {};
    const Vector3 local = rect->localPosition();
    const engine::Transform* parent = rect->parent();
    if (!boardLayer || parent == boardLayer || !parent) return {local.x, local.y};
    const Vector3 onBoard = boardLayer->InverseTransformPoint(rect->position());
    return {onBoard.x, onBoard.y};
}

// ---- Grid piece ----------------------------------------------------------------------------------

namespace {
bool SameCell(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

}  // namespace

// Shorter on finer grids: the Six grid's columns over the level's, at most 1, times 2.
float PieceShadowDistance(const LevelDifficultyData& level) {
    const auto six = GameDataManager::Instance().FindLevelDifficultyData(LevelDifficultyType::Six);
    if (!six || level.ColumnCount <= 0) return 2.0f;
    return 2.0f * std::min(float(six->ColumnCount) / float(level.ColumnCount), 1.0f);
}

namespace {

void KillRectTweens(engine::RectTransform* rect) {
    if (rect) engine::Tween::Kill(rect);
}
}  // namespace

void Piece::AdoptLevel() {
    if (LevelGameData* level = CurrentLevelGameData()) {
        _levelGameData = level->Handle();
        _levelDifficultyData = level->LevelDifficultyData;
    }
}

void Piece::Awake() {
    StateMachine = std::make_unique<tessavel::StateMachine>(this, std::make_unique<PieceStateFactory>());
    AdoptLevel();
    if (!RectTrans) RectTrans = dynamic_cast<engine::RectTransform*>(transform());
    _shadowDistance = PieceShadowDistance(_levelDifficultyData);
    if (_touchShadow) _touchShadow->SetEffectDistance({0, -_shadowDistance});
    atlasMode_ = !GameDataManager::Instance().KeepGameData.UseUnitPieceTemplate;
    if (atlasMode_) {
        // Each graphic gives way to a texture image on its own object.
        auto swap = [](engine::Ref<JigsawPieceGraphic>& graphic) -> engine::RawImage* {
            JigsawPieceGraphic* g = graphic.get();
            if (!g) return nullptr;
            engine::GameObject* go = g->gameObject();
            const bool raycast = g->raycastTarget();
            engine::DestroyImmediate(g);
            graphic = {};
            auto* image = go->AddComponent<engine::RawImage>();
            image->SetRaycastTarget(raycast);
            return image;
        };
        _pieceRawImage = swap(pieceGraphic);
        _clickMaskRawImage = swap(_clickMask);
    }
}

void Piece::OnDestroy() {
    EndEffects(true);
    _correlationPieceTable.reset();
    if (group_) group_->members.erase(TemplateData.Pos);
    group_.reset();
    if (StateMachine) StateMachine->Clear();
    StateMachine.reset();
    LevelData = nullptr;
    _levelGameData.reset();
    RectParent = {};
    engine::Tween::Kill(this);
    if (RectTrans) engine::Tween::Kill(RectTrans.get());
}

engine::Graphic* Piece::refPiece() const {
    if (atlasMode_) return _pieceRawImage.get();
    return pieceGraphic.get();
}
engine::Graphic* Piece::refPieceMask() const {
    if (atlasMode_) return _clickMaskRawImage.get();
    return _clickMask.get();
}

OrderedMap<int, engine::Ref<Piece>>& Piece::CorrelationPieceTable() {
    if (!_correlationPieceTable) {
        _correlationPieceTable = std::make_unique<OrderedMap<int, engine::Ref<Piece>>>();
        for (int key : {kJointUp, kJointLeft, kJointDown, kJointRight}) (*_correlationPieceTable)[key] = {};
    }
    return *_correlationPieceTable;
}

const Piece::Members& Piece::JointPieces() {
    return PieceGroupOps::Of(this)->members;
}

void Piece::LeaveGroup() {
    PieceGroupOps::Leave(this);
}

void Piece::LoadPiece() {
    // A piece parked in the pool when its level was left serves the level now in play.
    if (!_levelGameData) AdoptLevel();
    gameObject()->SetActive(true);
    EndEffects(false);
    if (_maskIcon) _maskIcon->SetEnabled(false);
    if (_correlationPieceTable)
        for (auto& [key, piece] : *_correlationPieceTable) piece = {};
    LeaveGroup();
    KillRectTweens(RectTrans.get());
    if (engine::Graphic* mask = refPieceMask()) mask->gameObject()->SetActive(false);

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
        _clickMask->CopyFrom(*pieceGraphic);
    } else if (level && atlasMode_ && _pieceRawImage && _clickMaskRawImage) {
        const engine::Rect uv = GetUVRect();
        for (engine::RawImage* image : {_pieceRawImage.get(), _clickMaskRawImage.get()}) {
            image->SetTexture(level->PieceTexture ? engine::BorrowTexture(level->PieceTexture.get()) : nullptr);
            image->SetUvRect(uv);
        }
    }

    PieceGroupOps::Of(this)->members[TemplateData.Pos] = engine::Ref<Piece>(this);
    if (LevelData) {
        Relink(LevelData->IsUpJoint, TemplateData.UpPos, kJointUp);
        Relink(LevelData->IsDownJoint, TemplateData.DownPos, kJointDown);
        Relink(LevelData->IsLeftJoint, TemplateData.LeftPos, kJointLeft);
        Relink(LevelData->IsRightJoint, TemplateData.RightPos, kJointRight);
    }

    const int state = LevelData ? LevelData->PieceState : int(PieceStateID::Normal);
    const Vector2 saved = LevelData ? LevelData->Position : Vector2();
    if (state == int(PieceStateID::Complete) || state == int(PieceStateID::Normal)) {
        EventManager::Instance().FireObjectEvent(EventName::PlaceGameView,
                                                 EventObject(engine::Ref<Piece>(this)));
        for (auto& [cell, member] : JointPieces())
            if (Piece* m = member.get()) m->transform()->SetLocalScale({1, 1, 1});
        transform()->SetLocalScale({1, 1, 1});
        if (state == int(PieceStateID::Complete)) {
            transform()->SetAsFirstSibling();
            SetCompletePosition();
        } else {
            transform()->SetAsLastSibling();
            transform()->SetLocalPosition({saved.x, saved.y, 0});
        }
    } else {
        transform()->SetLocalPosition({saved.x, saved.y, 0});
    }

    const int direction = LevelData ? LevelData->CurPieceDirection : 0;
    if (engine::Graphic* image = refPiece()) {
        image->transform()->SetRotation(engine::Quaternion::Euler(0, 0, float(direction)));
        if (engine::Graphic* mask = refPieceMask())
            mask->transform()->SetRotation(image->transform()->rotation());
    }

    PieceStateID id = PieceStateID::Normal;
    if (state >= 0 && state <= 5) id = static_cast<PieceStateID>(state);
    if (LevelData) LevelData->PieceState = int(id);
    if (StateMachine) StateMachine->SetState(id);

    SetFade(false);
    _targetScale = 0;
    _targetLocalPosition = {};
    if (_touchShadow) _touchShadow->SetEnabled(true);
}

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

void Piece::AddNewJoinPiece(Piece* piece) {
    auto& group = PieceGroupOps::Of(this);
    if (!piece || !engine::Ref<Piece>(piece)) return;
    if (group->members.contains(piece->TemplateData.Pos)) return;
    PieceGroupOps::Merge(this, piece);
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

void Piece::EachJoint(Piece* piece) {
    if (!piece) return;
    if (PieceGroupOps::Of(this)->members.contains(piece->TemplateData.Pos)) return;
    PieceGroupOps::Merge(this, piece);
    for (int key : {kJointUp, kJointLeft, kJointDown, kJointRight})
        EachJoint(piece->CorrelationPieceTable()[key].get());
}

void Piece::FindJointPieces() {
    PieceGroupOps::Rebuild(this, [](Piece* p, std::vector<Piece*>& links) {
        for (int key : {kJointUp, kJointLeft, kJointDown, kJointRight})
            if (Piece* n = p->CorrelationPieceTable()[key].get()) links.push_back(n);
    });
    std::vector<Piece*> sorted;
    for (auto& [cell, member] : JointPieces())
        if (Piece* m = member.get()) sorted.push_back(m);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](const Piece* a, const Piece* b) { return JoinPieceSort(a, b) < 0; });
    for (size_t i = 0; i < sorted.size(); ++i)
        sorted[i]->transform()->SetSiblingIndex(int(i) + sorted[0]->transform()->GetSiblingIndex());
}

int Piece::JoinPieceSort(const Piece* first, const Piece* second) const {
    const float columns = float(_levelDifficultyData.ColumnCount);
    auto key = [columns](const Piece* p) {
        const Vector3 w = p->transform()->position();
        return columns - w.x + w.y * columns;
    };
    const float a = key(first), b = key(second);
    return a < b ? 1 : (a > b ? -1 : 0);
}

Vector2 Piece::Pos2LocalPosition(Vector2 cell) const {
    const LevelGameData* level = _levelGameData.get();
    if (!level) return {};
    const Vector2 picture = level->PictureSize, piece = level->PieceSize;
    return {cell.x * piece.x - (picture.x - piece.x) / 2, cell.y * piece.y - (picture.y - piece.y) / 2};
}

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

Vector2 Piece::GetStandardLocalPositionWithTargetPosition(Vector2 localPosition) const {
    return Pos2LocalPosition(LocalPosition2Pos(localPosition));
}

void Piece::SetCompletePosition() {
    transform()->SetLocalPosition(GetCompletePosition());
}

Vector3 Piece::GetCompletePosition() const {
    const Vector2 home = Pos2LocalPosition(TemplateData.Pos);
    return {home.x, home.y, 0};
}

bool Piece::IsAtCompletePosition() const {
    return Vector3::Distance(transform()->localPosition(), GetCompletePosition()) < 1.0f;
}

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

void Piece::SetSize(Vector2 pieceSize, float value) {
    if (!RectTrans) return;
    const float t = std::clamp(value, 0.0f, 1.0f);
    const Vector2 current = RectTrans->sizeDelta();
    const Vector2 size = current + (pieceSize - current) * t;
    RectTrans->SetSizeDelta(size);
    for (engine::Graphic* g : {refPiece(), refPieceMask()})
        if (g) static_cast<engine::RectTransform*>(g->transform())->SetSizeDelta(size * 1.5f);
}

Vector2 Piece::GetSize() const {
    if (engine::Graphic* g = refPiece())
        return static_cast<engine::RectTransform*>(g->transform())->sizeDelta();
    return {};
}

engine::Quaternion Piece::GetRotation() const {
    if (engine::Graphic* g = refPiece()) return g->transform()->rotation();
    return {};
}

engine::Rect Piece::GetUVRect() const {
    if (!atlasMode_) return {};
    const float columns = float(_levelDifficultyData.ColumnCount),
                rows = float(_levelDifficultyData.RowCount);
    if (columns <= 0 || rows <= 0) return {};
    const float col = std::floor(TemplateData.Pos.x), row = std::floor(TemplateData.Pos.y);
    return {col / columns + 0.0001f, row / rows + 0.0001f, 1 / columns - 0.0002f, 1 / rows - 0.0002f};
}

void Piece::RotateNext() {
    if (LevelData) LevelData->CurPieceDirection -= 90;
}

void Piece::CheckRotation() {
    if (!LevelData) return;
    if (LevelData->CurPieceDirection < 0) LevelData->CurPieceDirection += 360;
    transform()->SetLocalRotation(engine::Quaternion::identity());
    if (engine::Graphic* image = refPiece()) {
        image->transform()->SetLocalRotation(
            engine::Quaternion::Euler(0, 0, float(LevelData->CurPieceDirection)));
        if (engine::Graphic* mask = refPieceMask())
            mask->transform()->SetLocalRotation(image->transform()->localRotation());
    }
}

void Piece::SetRaycast(bool isRaycast) {
    if (engine::Graphic* image = refPiece()) image->SetRaycastTarget(isRaycast);
    transform()->SetAsFirstSibling();
}

void Piece::SetFade(bool isFade) {
    StopFlashes();
    if (canvasGroup) canvasGroup->SetAlpha(isFade ? 0.7f : 1.0f);
}

void Piece::SavePieceData() {
    if (!LevelData) return;
    const LevelGameData* level = _levelGameData.get();
    if (level && (level->ActivityLevelType == ActivityLevelType::Block ||
                  level->ActivityLevelType == ActivityLevelType::CanjuBlock))
        LevelData->BlockInTable = true;
    LevelData->Position =
        BoardPositionOf(RectTrans ? RectTrans.get() : transform(), level ? level->ScaleRoot.get() : nullptr);
}

void Piece::SetTargetScale(float scale, bool withAnim) {
    piecemoves::SetTargetScale(RectTrans.get(), _targetScale, scale, withAnim);
}

void Piece::SetTargetLocalPosition(Vector3 localPosition, float time) {
    piecemoves::SetTargetLocalPosition(RectTrans.get(), _targetLocalPosition, localPosition, time);
}

void Piece::SetTargetLocalPositionAndScaleWithEase(Vector3 localPosition, float scale, float time,
                                                   std::function<void(Piece*)> callback) {
    piecemoves::MoveAndScaleWithEase(this, RectTrans.get(), localPosition, scale, time, std::move(callback));
}

}  // namespace tessavel
