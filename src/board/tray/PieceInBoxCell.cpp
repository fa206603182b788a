#include "board/tray/PieceInBoxCell.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "board/core/JigsawPieceGraphic.h"
#include "board/core/LevelGameData.h"
#include "board/core/PieceMaterial.h"
#include "board/core/PieceParticles.h"
#include "board/tray/TrayScreen.h"
#include "engine/render/BorrowTexture.h"
#include "engine/assets/Texture2DArray.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/DelayTaskManager.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using tray::UiCamera;

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kClickResetDelay = 2.0f;

bool HighQuality() {
    return GameDataManager::Instance().QualityType == QualityType::High;
}

// Replaces a graphic by a raw image of the same colour and raycast flag on the same object.
engine::RawImage* ReplaceByRawImage(engine::Graphic* graphic) {
    if (!graphic) return nullptr;
    engine::GameObject* go = graphic->gameObject();
    const engine::Color color = graphic->color();
    const bool raycast = graphic->raycastTarget();
    engine::DestroyImmediate(graphic);
    auto* raw = go->AddComponent<engine::RawImage>();
    raw->SetColor(color);
    raw->SetRaycastTarget(raycast);
    return raw;
}
}  // namespace

void PieceInBoxCell::Awake() {
    _preRootScale = mIconRoot ? mIconRoot->localScale().x : 1.0f;
    if (HighQuality() && mShadowRoot) mShadowRoot->gameObject()->SetActive(false);
    if (GameDataManager::Instance().KeepGameData.UseUnitPieceTemplate) {
        _refIcon = pieceGraphic.get();
        _refShadow = mShadowRoot.get();
        return;
    }
    _iconRawImage = ReplaceByRawImage(pieceGraphic.get());
    _shadowRawImage = ReplaceByRawImage(mShadowRoot.get());
    pieceGraphic = {};
    mShadowRoot = {};
    _refIcon = _iconRawImage.get();
    _refShadow = _shadowRawImage.get();
}

void PieceInBoxCell::OnDestroy() {
    _fadeInSequence.Kill();
    DelayTaskManager::Instance().CancelAll(&resetClickTimer_);
    ReturnParticle();
    RecyclingListCell::OnDestroy();
}

void PieceInBoxCell::ReturnParticle() {
    if (engine::Transform* t = _clickParticleTransform.get())
        ObjectPoolManager::Instance().RecycleObj(t->gameObject(), kPieceClickParticlePool);
    _clickParticleTransform = {};
}

void PieceInBoxCell::StopIconTweens() {
    if (mIconRoot) engine::Tween::Kill(mIconRoot.get());
}

void PieceInBoxCell::SetData(const PieceMaskData& template_, float scale) {
    data = template_;
    gameObject()->SetActive(true);
    // A recycled cell comes back at its normal size, whatever press it left with.
    transform()->SetLocalScale({1, 1, 1});
    if (offsetRoot) offsetRoot->SetLocalScale({scale, scale, scale});
    if (slotPlate) {
        const float side = std::max(0.0f, kDesignSize * scale - kSlotInset);
        slotPlate->SetSizeDelta({side, side});
    }
    if (rect) {
        engine::Tween::Kill(rect.get());
        rect->SetLocalScale({1, 1, 1});
    }
    if (_iconMask) _iconMask->SetEnabled(false);
    ReturnParticle();
    DelayTaskManager::Instance().CancelAll(&resetClickTimer_);

    ApplyPicture();

    LevelGameData* level = CurrentLevelGameData();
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

    _fadeInSequence.Kill();
    StopIconTweens();
    if (mIconRoot) {
        mIconRoot->SetAnchoredPosition({0, 0});
        mIconRoot->SetLocalScale({_preRootScale, _preRootScale, _preRootScale});
    }
    ShowPiece();
    UpdateShadowShow(false);
}

void PieceInBoxCell::ApplyPicture() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level) return;
    const int columns = level->LevelDifficultyData.ColumnCount, rows = level->LevelDifficultyData.RowCount;
    const bool high = HighQuality();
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
        if (high) {
            mShadowRoot->SetGameTexture(picture);
            mShadowRoot->CopyFrom(*pieceGraphic);
        }
    } else if (_iconRawImage && columns > 0 && rows > 0) {
        // The atlas is a grid of equal cells, row 0 at the bottom.
        const engine::Rect uv{data.Pos.x / float(columns), data.Pos.y / float(rows), 1.0f / float(columns),
                              1.0f / float(rows)};
        const engine::ITexture* atlas = level->PieceTexture.get();
        _iconRawImage->SetTexture(atlas ? engine::BorrowTexture(atlas) : nullptr);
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

bool PieceInBoxCell::pieceShown() const {
    return _refIcon && _refIcon->color().a > 0.5f;
}

void PieceInBoxCell::UpdateShadowShow(bool show) {
    // The shadow copy is filled on High quality and kept hidden there; on Low it stays as the
    // template has it.
    if (HighQuality() && _refShadow) _refShadow->gameObject()->SetActive(show);
}

void PieceInBoxCell::PlayAnim() {
    StopIconTweens();
    if (!rect) return;
    engine::Tween::Kill(rect.get());
    rect->SetLocalScale({0, 0, 0});
    engine::Tween::DOScale(rect.get(), 1.0f, 0.3f);
}

void PieceInBoxCell::PlayAllInAnim(float waitTime) {
    StopIconTweens();
    _fadeInSequence.Kill();
    if (!mIconRoot) return;
    UIRoot* root = UIRoot::Instance();
    const float k = root ? root->ScaleFactor().x : 1.0f;
    mIconRoot->SetAnchoredPosition({float(engine::Screen::width()) * k, 0});
    _fadeInSequence = engine::Tween::Sequence();
    _fadeInSequence.AppendInterval(waitTime);
    _fadeInSequence.Append(
        engine::Tween::DOAnchorPosX(mIconRoot.get(), 0.0f, 0.4f).SetEase(engine::Ease::InOutBack, 0.9f));
}

void PieceInBoxCell::ShowPieceWithPosition(Vector2 screenPosition, float scale, bool dragIn) {
    StopIconTweens();
    ShowPiece();
    if (!mIconRoot) return;
    const float s = _preRootScale * scale;
    mIconRoot->SetLocalScale({s, s, s});
    auto* parent = dynamic_cast<engine::RectTransform*>(mIconRoot->parent());
    Vector2 local;
    if (parent)
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screenPosition, UiCamera(),
                                                                         local);
    if (dragIn) local.x = 0;
    mIconRoot->SetLocalPosition({local.x, local.y, 0});
    engine::Tween::DOLocalMove(mIconRoot.get(), {0, 0, 0}, 0.2f);
    engine::Tween::DOScale(mIconRoot.get(), _preRootScale, 0.2f);
}

void PieceInBoxCell::PlayMoveLeftAnim() {
    StopIconTweens();
    if (!mIconRoot || !rect) return;
    mIconRoot->SetAnchoredPosition({rect->rect().width, 0});
    engine::Tween::DOAnchorPosX(mIconRoot.get(), 0.0f, 0.2f);
}

void PieceInBoxCell::PlayMoveRightAnim() {
    StopIconTweens();
    if (!mIconRoot || !rect) return;
    mIconRoot->SetAnchoredPosition({-rect->rect().width, 0});
    engine::Tween::DOAnchorPosX(mIconRoot.get(), 0.0f, 0.2f);
}

void PieceInBoxCell::PlayWaitOtherIn() {
    StopIconTweens();
    if (!mIconRoot || !rect) return;
    mIconRoot->SetAnchoredPosition({0, 0});
    engine::Tween::DOAnchorPosX(mIconRoot.get(), rect->rect().width, 0.2f);
}

void PieceInBoxCell::PlayDiffuseAnim(Vector2 screenPosition) {
    if (!HighQuality() || !rectIcon) return;
    ReturnParticle();
    engine::GameObject* go =
        ObjectPoolManager::Instance().GetObj(kPieceClickParticleKey, kPieceClickParticlePool);
    if (!go) return;
    engine::Transform* t = go->transform();
    t->SetParent(rectIcon.get(), false);
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectIcon.get(), screenPosition,
                                                                     UiCamera(), local);
    t->SetLocalPosition({local.x, local.y, 0});
    t->SetLocalScale({1, 1, 1});
    GameTools::SetParticleAnimScale(t, 1.0f);
    _clickParticleTransform = t;
    if (_iconMask) _iconMask->SetEnabled(true);
    DelayTaskManager::Instance().CancelAll(&resetClickTimer_);
    engine::Ref<PieceInBoxCell> self(this);
    DelayTaskManager::Instance().DelayToDo(
        kClickResetDelay,
        [self] {
            if (self) self->ResetClickAnim();
        },
        &resetClickTimer_);
}

void PieceInBoxCell::ResetDiffuseData() {
    if (!HighQuality()) return;
    DelayTaskManager::Instance().CancelAll(&resetClickTimer_);
    _clickParticleTransform = {};
    if (_iconMask) _iconMask->SetEnabled(false);
}

void PieceInBoxCell::ResetClickAnim() {
    if (_iconMask) _iconMask->SetEnabled(false);
    ReturnParticle();
}

}  // namespace tessavel
