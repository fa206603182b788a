/*
 * Animates one tray cell and its click effect. Two nodes carry the motion: the icon root takes
 * slides, flights and the entry, with anchored x = 0 and the scale saved in Awake as its rest
 * pose, while `rect` takes the pop-in scale. Animations stop the icon root's running tweens before
 * they set a start pose. A press grows the whole cell and borrows one pooled particle, which goes
 * back on release, on reuse, on destruction or when a timer runs out.
 */
#include "board/tray/TrayCell.h"

#include "board/core/PieceParticles.h"
#include "board/tray/TrayScreen.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/DelayTaskManager.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;

namespace {
constexpr float kClickResetDelay = 2.0f;

// Read anew on each call, so a changed quality setting applies from the next press.
bool HighQuality() {
    return GameDataManager::Instance().QualityType == QualityType::High;
}
}  // namespace

// Later scales are set from this saved x value on all axes, so it has to be taken before an
// animation changes the root; without a root it is 1.
void TrayCell::Awake() {
    _preRootScale = mIconRoot ? mIconRoot->localScale().x : 1.0f;
}

void TrayCell::OnDestroy() {
    _fadeInSequence.Kill();
    StopIconTweens();
    DelayTaskManager::Instance().CancelAll(&resetClickTimer_);
    // The particle hangs under the icon, so it goes back to the pool before the cell's hierarchy
    // is torn down.
    ReturnParticle();
    RecyclingListCell::OnDestroy();
}

// Clearing the reference makes a second call do nothing, so one particle isn't recycled twice.
void TrayCell::ReturnParticle() {
    if (engine::Transform* t = _clickParticleTransform.get())
        ObjectPoolManager::Instance().RecycleObj(t->gameObject(), kPieceClickParticlePool);
    _clickParticleTransform = {};
}

void TrayCell::StopIconTweens() {
    if (mIconRoot) engine::Tween::Kill(mIconRoot.get());
}

void TrayCell::ResetForReuse() {
    transform()->SetLocalScale({1, 1, 1});
    if (rect) {
        // The pop-in tween is stopped first, or it would go on overwriting the scale set next.
        engine::Tween::Kill(rect.get());
        rect->SetLocalScale({1, 1, 1});
    }
    if (_iconMask) _iconMask->SetEnabled(false);
    ReturnParticle();
    // A timer left from the old content would otherwise switch off the effect of a press on the
    // new one.
    DelayTaskManager::Instance().CancelAll(&resetClickTimer_);
}

void TrayCell::ResetIconRoot() {
    _fadeInSequence.Kill();
    StopIconTweens();
    if (mIconRoot) {
        mIconRoot->SetAnchoredPosition({0, 0});
        mIconRoot->SetLocalScale({_preRootScale, _preRootScale, _preRootScale});
    }
}

void TrayCell::SlideIn(float from) {
    StopIconTweens();
    if (!mIconRoot) return;
    mIconRoot->SetAnchoredPosition({from, 0});
    engine::Tween::DOAnchorPosX(mIconRoot.get(), 0.0f, 0.2f);
}

// The piece appears at the screen point and settles into its cell in 0.2 s. `scale` is relative to
// the rest scale: at rest 0.8, a scale of 1.5 starts it at 1.2 and shrinks it to 0.8.
void TrayCell::ShowPieceWithPosition(Vector2 screenPosition, float scale, bool dragIn) {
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
    // A dragged-in piece keeps just its height offset, so it drops straight into the slot with no
    // sideways flight.
    if (dragIn) local.x = 0;
    mIconRoot->SetLocalPosition({local.x, local.y, 0});
    engine::Tween::DOLocalMove(mIconRoot.get(), {0, 0, 0}, 0.2f);
    engine::Tween::DOScale(mIconRoot.get(), _preRootScale, 0.2f);
}

void TrayCell::PlayAnim() {
    StopIconTweens();
    if (!rect) return;
    engine::Tween::Kill(rect.get());
    rect->SetLocalScale({0, 0, 0});
    engine::Tween::DOScale(rect.get(), 1.0f, 0.3f);
}

// The wait comes first in the sequence, so giving cells different waits staggers their entry.
void TrayCell::PlayAllInAnim(float waitTime) {
    StopIconTweens();
    _fadeInSequence.Kill();
    if (!mIconRoot) return;
    UIRoot* root = UIRoot::Instance();
    const float k = root ? root->ScaleFactor().x : 1.0f;
    // Screen pixels are converted by the root's factor: 1000 pixels at a factor of 0.5 start the
    // icon 500 units right of its rest position.
    mIconRoot->SetAnchoredPosition({float(engine::Screen::width()) * k, 0});
    _fadeInSequence = engine::Tween::Sequence();
    _fadeInSequence.AppendInterval(waitTime);
    _fadeInSequence.Append(
        engine::Tween::DOAnchorPosX(mIconRoot.get(), 0.0f, 0.4f).SetEase(engine::Ease::InOutBack, 0.9f));
}

// Leaves the icon one cell width to the right; it stays there until another call, such as
// ResetIconRoot(), moves it back.
void TrayCell::PlayWaitOtherIn() {
    StopIconTweens();
    if (!mIconRoot || !rect) return;
    mIconRoot->SetAnchoredPosition({0, 0});
    engine::Tween::DOAnchorPosX(mIconRoot.get(), rect->rect().width, 0.2f);
}

void TrayCell::Press(Vector2 pointer) {
    transform()->SetLocalScale({1.1f, 1.1f, 1.1f});
    PlayDiffuseAnim(pointer);
}

void TrayCell::Release() {
    transform()->SetLocalScale({1, 1, 1});
    ResetClickAnim();
}

void TrayCell::PlayDiffuseAnim(Vector2 screenPosition) {
    if (!HighQuality() || !rectIcon) return;
    // Gives back the previous press's particle, so a cell holds at most one.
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
    // Each press restarts the wait: presses at 0 s and 1.5 s end the effect at 3.5 s, not at 2 s.
    DelayTaskManager::Instance().CancelAll(&resetClickTimer_);
    engine::Ref<TrayCell> self(this);
    DelayTaskManager::Instance().DelayToDo(
        kClickResetDelay,
        [self] {
            if (self) self->ResetClickAnim();
        },
        &resetClickTimer_);
}

void TrayCell::ResetDiffuseData() {
    if (!HighQuality()) return;
    DelayTaskManager::Instance().CancelAll(&resetClickTimer_);
    _clickParticleTransform = {};
    if (_iconMask) _iconMask->SetEnabled(false);
}

void TrayCell::ResetClickAnim() {
    if (_iconMask) _iconMask->SetEnabled(false);
    ReturnParticle();
}

}  // namespace tessavel
