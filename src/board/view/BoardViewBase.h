#pragma once
// What both board views (GameView, GameViewForRound) hold and do alike: the frame's layers and
// effect parts, the level in play, the board save 2 s after the last qualifying drop (written at
// once on pause, quit and when the level is left; never after the win), the finish sound's lock,
// the win effects, the border ribbon, the area mask's show and hide, the preview fade and the zoom
// back after the view's height changes. Each view adds what its kind does its own way: its
// pieces' shadows, lifting and placing, the join test and blink, the layer sort, the frame wave,
// where its area masks sit and when the camera sound follows the light sweep.
#include <functional>
#include <memory>

#include "board/core/LevelHandle.h"
#include "board/view/BoardSaveTimer.h"
#include "board/view/TouchZoom.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"
#include "gamedata/game/DifficultyTables.h"
#include "persistence/SaveRegistry.h"

namespace engine {
class CanvasGroup;
class RawImage;
class RectTransform;
class ScrollRect;
class Template;
class Texture2D;
}  // namespace engine

namespace tessavel {

class FadeRateMaterial;
class LevelGameData;
struct BoardViewFrame;

class BoardViewBase : public engine::Behaviour, public IPendingSave {
public:
    static constexpr float kSaveDelay = BoardSaveTimer::kDelay;
    // Seconds after the finish sound in which it does not play again.
    static constexpr float kFinishSoundLock = 2.0f;
    static constexpr const char* kFinishSound = "SoundGame/GameFinish";

    bool IsWin = false;

    // Handlers both views register (BoardViewLift.h).
    void OnChangePreviewState(const EventObject& data);
    void OnShowCompleteAnim(const EventObject& data);
    void OnShowCompleteFade(const EventObject& data);
    void OnShowBorderCaidai(const EventObject& data);
    void OnSetAreaMaskShow(const EventObject& data);
    void OnUpdateViewHeight(const EventObject& data);
    void OnCanDoScaleLogic(const EventObject& data);
    void OnLevelLeaving(const EventObject& data);

    // Plays the finish sound unless it played in the last 2 s.
    void CheckPlayBorderCompleteSound();
    void ShowCenterFade(std::function<void()> callback);

    // A board save still in its countdown is written at once on pause, quit and when the level is
    // left, so those never drop the last moves; none once the level is won.
    bool HasPendingSave() const override { return saveTimer_.pending(); }
    void FlushPendingSave() override;

    // What tests and the stand-ins read.
    int savesMade() const { return savesMade_; }
    int finishSoundsPlayed() const { return finishSounds_; }
    int borderWavesStarted() const { return borderWaves_; }
    int shadowsMade() const { return shadowsMade_; }
    bool canShowBlink() const { return _canShowBlink; }
    float lockTime() const { return _lockTime; }
    engine::RectTransform* boardLayer() const { return _rectLayerDown.get(); }
    engine::RectTransform* upperLayer() const { return _rectLayerUp.get(); }
    engine::RectTransform* shadowLayer() const { return _rectLayerShadow.get(); }
    engine::RectTransform* outline() const { return _rectOutline.get(); }
    engine::RawImage* areaMask() const { return _areaMaskImage.get(); }
    engine::RawImage* front() const { return _front.get(); }
    engine::RawImage* preview() const { return _rawPreview.get(); }
    engine::RawImage* previewBg() const { return _rawPreviewBg.get(); }
    engine::Animator* lightSweep() const { return _frontAddAnimator.get(); }
    engine::SkeletonGraphic* ribbon() const { return _caidai.get(); }
    TouchZoom* touchZoom() const { return _touchZoom.get(); }

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Takes the frame's parts and the level in play.
    void AdoptFrame(const BoardViewFrame& frame, LevelGameData& level);
    // The load both views start with: the picture and cell sizes from the board's size, the zoom
    // limits (opened fully zoomed out), the outline under the board layer, the finish overlay off,
    // blinks allowed, no area mask. The level in play, or null when there is none to load.
    LevelGameData* LoadBoardView();
    // Lets go of what the view holds of the frame, the save and its assets.
    void ReleaseView();
    // The seconds between the light sweep's start and the camera sound.
    virtual float CameraSoundDelay() const = 0;
    // Shows the mask of the level's locked area.
    virtual void ShowAreaMask() = 0;
    // The zoom limits of the view's band (only the lower one when `onlyLower`).
    void ApplyZoomLimits(bool onlyLower);
    void RestartSaveTimer();
    void WaitSaveData();
    engine::Routine ResetGameViewSize();

    engine::Ref<engine::ScrollRect> _scrollGameView;
    engine::Ref<TouchZoom> _touchZoom;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _rectLayerDown;
    engine::Ref<engine::RectTransform> _rectLayerShadow;
    engine::Ref<engine::RectTransform> _rectLayerUp;
    engine::Ref<engine::RectTransform> _rectOutline;
    engine::Ref<engine::RawImage> _rawPreviewBg;
    engine::Ref<engine::RawImage> _rawPreview;
    engine::Ref<engine::RawImage> _areaMaskImage;
    engine::Ref<engine::CanvasGroup> _areaMaskGroup;
    engine::Ref<engine::RawImage> _front;
    engine::Ref<FadeRateMaterial> _frontMaterial;
    engine::Ref<engine::CanvasGroup> _frontAdd;
    engine::Ref<engine::Animator> _frontAddAnimator;
    engine::Ref<engine::SkeletonGraphic> _caidai;
    engine::Ref<engine::RectTransform> _completeTransform;
    engine::RoutineHandle _borderAnim;
    engine::RoutineHandle _sortPieceShadowLayer;
    bool _canShowBlink = true;
    LevelHandle _levelGameData;
    LevelDifficultyData _levelDifficultyData;
    std::shared_ptr<engine::Texture2D> _loaderAreaMask;
    std::shared_ptr<engine::Template> _loaderShadow;
    bool _canDoScaleLogic = false;
    bool _showNewAnim = false;
    float _lockTime = 0.0f;
    // The owner of the pending save, so a restart cancels only it.
    BoardSaveTimer saveTimer_;
    // The owner of the finish fade's deferred steps.
    char fadeTasks_ = 0;
    int savesMade_ = 0;
    int finishSounds_ = 0;
    int borderWaves_ = 0;
    int shadowsMade_ = 0;
};

}  // namespace tessavel
