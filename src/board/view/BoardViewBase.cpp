/*
 * Carries the shared life of a board view from load to release. AdoptFrame stores references to
 * the built parts and the level, LoadBoardView then puts them into their opening state, and the
 * event handlers act on them until ReleaseView. The level is held by handle and fetched anew in
 * the methods that use it, so the zoom and save steps do nothing once it is gone. Delayed work
 * hangs on two owners, saveTimer_ and the address of fadeTasks_, and ReleaseView cancels both.
 */
#include "board/view/BoardViewBase.h"

#include <any>
#include <utility>

#include "board/core/AreaData.h"
#include "board/core/LevelGameData.h"
#include "board/view/BoardViewEffects.h"
#include "board/view/BoardViewFrame.h"
#include "board/view/GameView.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/BorrowTexture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

// Only stores references; nothing is shown or sized until LoadBoardView, which needs the preview
// and the level handle set here.
void BoardViewBase::AdoptFrame(const BoardViewFrame& f, LevelGameData& level) {
    _scrollGameView = f.scroll;
    _touchZoom = f.zoom;
    _rectTransform = f.rect;
    _rectLayerDown = f.down;
    _rectLayerShadow = f.shadow;
    _rectLayerUp = f.up;
    _rectOutline = f.outline;
    _rawPreviewBg = f.previewBg;
    _rawPreview = f.preview;
    _areaMaskImage = f.mask.image;
    _areaMaskGroup = f.mask.group;
    _front = f.finish.front;
    _frontMaterial = f.finish.frontMaterial;
    _frontAdd = f.finish.frontAdd;
    _frontAddAnimator = f.finish.frontAddAnimator;
    _caidai = f.finish.ribbon;
    _completeTransform = f.finish.complete;
    _levelGameData = level.Handle();
    _levelDifficultyData = level.LevelDifficultyData;
}

// Returns null before changing anything when the level or the preview is missing, so a caller can
// stop there.
LevelGameData* BoardViewBase::LoadBoardView() {
    LevelGameData* level = _levelGameData.get();
    if (!level || !_rawPreview) return nullptr;
    // Copied again before the limits are worked out, since ApplyZoomLimits reads this copy and not
    // the level's own row.
    _levelDifficultyData = level->LevelDifficultyData;
    // 1. The picture and cell sizes.
    level->SetPictureSize(static_cast<engine::RectTransform*>(_rawPreview->transform())->sizeDelta());
    _rawPreview->SetTexture(engine::BorrowTexture(level->GameTexture.get()));
    // 2-3. The zoom limits; the level opens fully zoomed out.
    ApplyZoomLimits(false);
    EventManager::Instance().FireObjectEvent(EventName::ResetTouchArea, EventObject(false));
    // Must follow ApplyZoomLimits, which has just set MinScale; taken earlier, the board would
    // open at the former limit.
    if (TouchZoom* zoom = _touchZoom.get()) zoom->SetScale(zoom->MinScale);
    // 4. The outline right below the board layer.
    PlaceOutlineUnderBoard(_rectOutline.get(), _rectLayerDown.get());
    // 5. The finish overlay, off until the win.
    if (_front) {
        // The finish overlay shows the same picture as the preview; PlayCenterFade turns it on and
        // fades it in.
        _front->SetTexture(engine::BorrowTexture(level->GameTexture.get()));
        _front->gameObject()->SetActive(false);
    }
    // 6. Blinks allowed.
    _canShowBlink = true;
    // 7. No area mask yet.
    if (_areaMaskImage) _areaMaskImage->gameObject()->SetActive(false);
    return level;
}

// A save still counting down is dropped here, not written, so OnLevelLeaving has to run first if
// the last moves are to be kept.
void BoardViewBase::ReleaseView() {
    DestroyBoardViewFrameOutside(_rectLayerUp.get());
    saveTimer_.Cancel();
    // The queued sweep step carries this address as the owner of the camera sound it queues in
    // turn, so it must not outlive the view.
    DelayTaskManager::Instance().CancelAll(&fadeTasks_);
    auto& store = engine::AssetStore::Instance();
    // The store needs the pointer to release it, hence the reset comes afterwards.
    if (_loaderAreaMask) store.Release(_loaderAreaMask);
    _loaderAreaMask.reset();
    if (_loaderShadow) store.Release(_loaderShadow);
    _loaderShadow.reset();
}

void BoardViewBase::Update() {
    if (_lockTime > 0) _lockTime -= engine::Time::deltaTime();
}

// ---- Saves ---------------------------------------------------------------------------------------

void BoardViewBase::RestartSaveTimer() {
    // Capturing this is sound because the timer is a member and cancels its task when destroyed.
    saveTimer_.Restart([this] { WaitSaveData(); });
}

// The win is tested when the countdown ends, not at the drop, because the level can be won within
// those two seconds.
void BoardViewBase::WaitSaveData() {
    // A won level's record is final.
    if (IsWin || !_levelGameData || _levelGameData->CurrLevelGameOver) return;
    GameDataManager::Instance().SaveLevelData(true);
    ++savesMade_;
}

// Goes through WaitSaveData like a countdown that ran out, so a won level is not written this way
// either; with nothing pending it does nothing.
void BoardViewBase::FlushPendingSave() {
    saveTimer_.Flush();
}

void BoardViewBase::OnLevelLeaving(const EventObject&) {
    FlushPendingSave();
}

// Behaviours hear these before the save queue's own pause and quit step, which then writes.
void BoardViewBase::OnApplicationPause(bool paused) {
    if (paused) FlushPendingSave();
}

void BoardViewBase::OnApplicationQuit() {
    FlushPendingSave();
}

// ---- Win effects ---------------------------------------------------------------------------------

void BoardViewBase::CheckPlayBorderCompleteSound() {
    // A refused call does not extend the lock: after a sound at 0 s, a call at 1.5 s is silent and
    // one at 2.1 s plays.
    if (_lockTime > 0) return;
    _lockTime = kFinishSoundLock;
    ++finishSounds_;
    UiServices::Instance().PlaySound(kFinishSound);
}

void BoardViewBase::OnShowCompleteAnim(const EventObject&) {
    CheckPlayBorderCompleteSound();
    // The sound above plays at each quality level; only the particles are kept for High.
    if (GameDataManager::Instance().QualityType == QualityType::High && _completeTransform)
        GameTools::PlayParticleAnim(_completeTransform.get());
}

void BoardViewBase::OnShowCompleteFade(const EventObject&) {
    if (_levelDifficultyData.ID == 0 && _showNewAnim) return;
    ShowCenterFade(nullptr);
}

void BoardViewBase::ShowCenterFade(std::function<void()> callback) {
    // The address of fadeTasks_ serves as the owner key and its value is not read. A second fade
    // under the same key replaces the steps still queued by the first.
    PlayCenterFade(_front.get(), _frontMaterial.get(), _frontAdd.get(), _frontAddAnimator.get(),
                   CameraSoundDelay(), &fadeTasks_, std::move(callback));
}

void BoardViewBase::OnShowBorderCaidai(const EventObject&) {
    ShowBorderRibbon(_caidai.get());
}

// ---- Area mask, preview and size reset -----------------------------------------------------------

void BoardViewBase::OnSetAreaMaskShow(const EventObject& data) {
    // The pointer form of any_cast gives null for another payload type instead of throwing, so
    // such an event hides the mask.
    const auto* show = std::any_cast<bool>(&data);
    if (!_areaMaskImage) return;
    if (show && *show)
        ShowAreaMask();
    else
        _areaMaskImage->gameObject()->SetActive(false);
}

void BoardViewBase::OnChangePreviewState(const EventObject& data) {
    if (const auto* on = std::any_cast<bool>(&data)) FadePreview(_rawPreview.get(), _rawPreviewBg.get(), *on);
}

void BoardViewBase::ApplyZoomLimits(bool onlyLower) {
    // Without a level the zoom keeps the limits it has.
    LevelGameData* level = _levelGameData.get();
    if (!level) return;
    ApplyBoardZoomLimits(_touchZoom.get(), _rectTransform.get(), *level, _levelDifficultyData, onlyLower);
}

void BoardViewBase::OnUpdateViewHeight(const EventObject&) {
    StartCoroutine(ResetGameViewSize());
}

void BoardViewBase::OnCanDoScaleLogic(const EventObject&) {
    // Until this event arrives, ResetGameViewSize refreshes the limits but leaves the current
    // scale alone.
    _canDoScaleLogic = true;
}

engine::Routine BoardViewBase::ResetGameViewSize() {
    co_await engine::Wait::Seconds(0.1f);
    ApplyZoomLimits(true);
    // Fetched after the wait, since the zoom or the level may have gone during that tenth of a
    // second.
    TouchZoom* zoom = _touchZoom.get();
    LevelGameData* level = _levelGameData.get();
    if (!_canDoScaleLogic || !zoom || !level) co_return;
    // A locked area keeps its own zoom; else the board goes back to its lower limit.
    AreaData* areas = level->AreaData.get();
    zoom->SetScale(areas && areas->LockArea() ? areas->LockScale() : zoom->MinScale);
}

}  // namespace tessavel
