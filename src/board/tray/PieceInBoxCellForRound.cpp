#include "board/tray/PieceInBoxCellForRound.h"

#include <cstdlib>
#include <memory>

#include "board/core/LevelGameData.h"
#include "board/core/PieceParticles.h"
#include "board/tray/TrayMathForRound.h"
#include "board/tray/TrayScreen.h"
#include "engine/render/BorrowTexture.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/DelayTaskManager.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;

namespace {
constexpr float kCellSide = 250.0f;
constexpr float kClickResetDelay = 2.0f;
// The slot's rounded plate, cut at its corners (in its pixels).
constexpr const char* kSlotPlate = "Sprites/HelpGame/Plate";
constexpr engine::Vector4 kSlotBorder{44, 44, 44, 44};

bool HighQuality() {
    return GameDataManager::Instance().QualityType == QualityType::High;
}

engine::GameObject* BuildCell(engine::Transform* parent) {
    auto* root =
        RectNode("PieceInBoxCellForRound", parent, {kCellSide - traymath::kRoundCellInset, kCellSide});
    auto* rect = RectNode("Rect", root, {kCellSide - traymath::kRoundCellInset, kCellSide});
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    // The slot: a soft plate a little inside the cell, so neighbouring slots read apart.
    auto* slot = RectNode("Slot", rect, {kCellSide - traymath::kRoundCellInset - 12, kCellSide - 22});
    auto* plate = slot->gameObject()->AddComponent<engine::Image>();
    plate->SetColor(engine::Color(1, 1, 1, 0.09f));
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

void PieceInBoxCellForRound::Awake() {
    _preRootScale = mIconRoot ? mIconRoot->localScale().x : 1.0f;
    if (imgIcon) _startSize = static_cast<engine::RectTransform*>(imgIcon->transform())->sizeDelta().x;
}

void PieceInBoxCellForRound::OnDestroy() {
    _fadeInSequence.Kill();
    if (mIconRoot) engine::Tween::Kill(mIconRoot.get());
    DelayTaskManager::Instance().CancelAll(&resetClickTimer_);
    ReturnParticle();
    RecyclingListCell::OnDestroy();
}

void PieceInBoxCellForRound::ReturnParticle() {
    if (engine::Transform* t = _clickParticleTransform.get())
        ObjectPoolManager::Instance().RecycleObj(t->gameObject(), kPieceClickParticlePool);
    _clickParticleTransform = {};
}

void PieceInBoxCellForRound::SetData(const PieceMaskDataForRound& template_, float maxWidth, float maxHeight,
                                     float) {
    // A recycled cell comes back at its normal size, whatever press it left with.
    transform()->SetLocalScale({1, 1, 1});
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
    if (rect) {
        engine::Tween::Kill(rect.get());
        rect->SetLocalScale({1, 1, 1});
    }
    if (_iconMask) _iconMask->SetEnabled(false);
    ReturnParticle();
    DelayTaskManager::Instance().CancelAll(&resetClickTimer_);

    LevelGameData* level = CurrentLevelGameData();
    int direction = 0;
    bool recorded = false;
    if (level && level->LevelGameSaveData && level->LevelGameSaveData->PieceDataMap) {
        auto& map = *level->LevelGameSaveData->PieceDataMap;
        auto it = map.find(Vector2(data.ImagePos));
        if (it != map.end()) direction = it->second.CurPieceDirection, recorded = true;
    }
    if (imgIcon) {
        const engine::Texture2D* texture = nullptr;
        if (level && level->PieceTextureMap) {
            auto it = level->PieceTextureMap->find(data.Id);
            if (it != level->PieceTextureMap->end()) texture = it->second.get();
        }
        imgIcon->SetTexture(texture ? engine::BorrowTexture(texture) : nullptr);
        auto* icon = static_cast<engine::RectTransform*>(imgIcon->transform());
        icon->SetAnchorMin({0.5f, 0.5f});
        icon->SetAnchorMax({0.5f, 0.5f});
        icon->SetLocalScale({1, 1, 1});
        icon->SetSizeDelta(traymath::FitIconForRound({data.width, data.height}, maxWidth, maxHeight,
                                                     recorded ? direction : 0));
    }
    _curPieceDirection = recorded ? std::abs(direction) : 0;
    if (rectIcon) {
        rectIcon->SetLocalRotation(engine::Quaternion::Euler(0, 0, float(direction)));
        rectIcon->SetAnchoredPosition({0, 0});
    }
    _fadeInSequence.Kill();
    if (mIconRoot) {
        engine::Tween::Kill(mIconRoot.get());
        mIconRoot->SetAnchoredPosition({0, 0});
        mIconRoot->SetLocalScale({_preRootScale, _preRootScale, _preRootScale});
    }
    ShowPiece();
}

Vector2 PieceInBoxCellForRound::GetRectSize() const {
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

bool PieceInBoxCellForRound::pieceShown() const {
    return imgIcon && imgIcon->gameObject()->activeSelf();
}

void PieceInBoxCellForRound::StopIconTweens() {
    if (mIconRoot) engine::Tween::Kill(mIconRoot.get());
}

void PieceInBoxCellForRound::ShowPieceWithPosition(Vector2 screenPosition, float scale, bool dragIn) {
    StopIconTweens();
    ShowPiece();
    if (!mIconRoot) return;
    const float s = _preRootScale * scale;
    mIconRoot->SetLocalScale({s, s, s});
    auto* parent = dynamic_cast<engine::RectTransform*>(mIconRoot->parent());
    Vector2 local;
    if (parent)
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screenPosition,
                                                                         tray::UiCamera(), local);
    if (dragIn) local.x = 0;
    mIconRoot->SetLocalPosition({local.x, local.y, 0});
    engine::Tween::DOLocalMove(mIconRoot.get(), {0, 0, 0}, 0.2f);
    engine::Tween::DOScale(mIconRoot.get(), _preRootScale, 0.2f);
}

void PieceInBoxCellForRound::PlayAnim() {
    StopIconTweens();
    if (!rect) return;
    engine::Tween::Kill(rect.get());
    rect->SetLocalScale({0, 0, 0});
    engine::Tween::DOScale(rect.get(), 1.0f, 0.3f);
}

void PieceInBoxCellForRound::PlayAllInAnim(float waitTime) {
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

void PieceInBoxCellForRound::PlayWaitOtherIn() {
    StopIconTweens();
    if (!mIconRoot || !rect) return;
    mIconRoot->SetAnchoredPosition({0, 0});
    engine::Tween::DOAnchorPosX(mIconRoot.get(), rect->rect().width, 0.2f);
}

void PieceInBoxCellForRound::PlayMoveLeftAnim(float width) {
    if (!mIconRoot || !rect) return;
    engine::Tween::Kill(mIconRoot.get());
    mIconRoot->SetAnchoredPosition({width * 0.5f + rect->rect().width * 0.5f, 0});
    engine::Tween::DOAnchorPosX(mIconRoot.get(), 0.0f, 0.2f);
}

void PieceInBoxCellForRound::PlayMoveRightAnim(float width) {
    if (!mIconRoot || !rect) return;
    engine::Tween::Kill(mIconRoot.get());
    mIconRoot->SetAnchoredPosition({-width, 0});
    engine::Tween::DOAnchorPosX(mIconRoot.get(), 0.0f, 0.2f);
}

void PieceInBoxCellForRound::PlayDiffuseAnim(Vector2 screenPosition) {
    if (!HighQuality() || !rectIcon) return;
    ReturnParticle();
    engine::GameObject* go =
        ObjectPoolManager::Instance().GetObj(kPieceClickParticleKey, kPieceClickParticlePool);
    if (!go) return;
    engine::Transform* t = go->transform();
    t->SetParent(rectIcon.get(), false);
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectIcon.get(), screenPosition,
                                                                     tray::UiCamera(), local);
    t->SetLocalPosition({local.x, local.y, 0});
    t->SetLocalScale({1, 1, 1});
    GameTools::SetParticleAnimScale(t, 1.0f);
    _clickParticleTransform = t;
    if (_iconMask) _iconMask->SetEnabled(true);
    DelayTaskManager::Instance().CancelAll(&resetClickTimer_);
    engine::Ref<PieceInBoxCellForRound> self(this);
    DelayTaskManager::Instance().DelayToDo(
        kClickResetDelay,
        [self] {
            if (self) self->ResetClickAnim();
        },
        &resetClickTimer_);
}

void PieceInBoxCellForRound::ResetDiffuseData() {
    if (!HighQuality()) return;
    DelayTaskManager::Instance().CancelAll(&resetClickTimer_);
    _clickParticleTransform = {};
    if (_iconMask) _iconMask->SetEnabled(false);
}

void PieceInBoxCellForRound::ResetClickAnim() {
    if (_iconMask) _iconMask->SetEnabled(false);
    ReturnParticle();
}

}  // namespace tessavel
