#pragma once
// The playing surface of a grid level: the layers pieces lie on (the board layer at rest, the
// drag layer of a lifted group, the shadow layer under it), their shadows, the zoom limits, the
// join test of a dropped piece with its group merge, the board save 2 s after the last drop, the
// join blink, the frame wave, the finish effects and the mask over a locked area. It listens on
// the event bus and reads the level in play; the in-level screen calls LoadGameView once per
// level and sets IsWin on the win.
//
// Effects stand in for shaders: the finish overlay `_front` draws through the Fade effect, its
// material's named float "_FadeRate" (0 → 5 over 2 s) setting the effect's alpha as rate / 5; the
// light sweep is the Animator state "ani_completelight"; the border ribbon the SkeletonGraphic
// animation "active".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/core/LevelHandle.h"
#include "board/core/Piece.h"
#include "board/core/PieceShadow.h"
#include "board/core/PieceStateComplete.h"
#include "board/tray/TrayTypes.h"
#include "board/view/BoardSaveTimer.h"
#include "board/view/TouchZoom.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"
#include "persistence/SaveRegistry.h"
#include "gamedata/game/DifficultyTables.h"

namespace engine {
class CanvasGroup;
class RawImage;
class RectTransform;
class ScrollRect;
class Template;
class Texture2D;
}  // namespace engine

namespace tessavel {

class LevelGameData;
class RingPiece;
class TukuaiPiece;

// The overlay's material as a tween target: "_FadeRate" drives the Fade effect's alpha.
class FadeRateMaterial : public engine::Behaviour {
public:
    static constexpr float kFullRate = 5.0f;
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
};

// Where the mask of a locked area sits relative to the area's mask position: its pivot and the
// offset added to that position. Pairs without a row keep the centred pivot and no offset.
struct AreaMaskPlacement {
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 offset;
};
AreaMaskPlacement GetAreaMaskPlacement(int difficultyId, int areaIndex, bool pad, bool longScreen);
// The scale that maps a mask drawn RowCount x floor(2048 / RowCount) pixels onto the 1024 board.
float AreaMaskScale(int rowCount);
// The asset key of the mask of area `areaIndex` of a difficulty.
std::string AreaMaskKey(int difficultyId, int areaIndex);

// The hand guide's stroke over ring `ring` of a level of `ringCount` rings: along the circle of
// `radius` from `startAngle` to `endAngle` degrees; rings past the table's last take the outer
// stroke.
struct RingGuideStroke {
    float radius = 0, startAngle = 0, endAngle = 0;
};
RingGuideStroke GetRingGuideStroke(int ringCount, int ring);
// How many stars burst round ring `ring` when it is finished.
int RingCompleteStarCount(int ringCount, int ring);

class GameView : public engine::Behaviour, public IPendingSave {
public:
    static constexpr float kSaveDelay = BoardSaveTimer::kDelay;
    static constexpr float kFinishSoundLock = 2.0f;
    // Seconds after a frame wave in which no other starts.
    static constexpr double kBorderWaveLock = 5.0;
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr const char* kFinishSound = "SoundGame/GameFinish";
    static constexpr const char* kCameraSound = "SoundCommon/Camera";
    // The camera sound after the light sweep starts.
    static constexpr float kCameraDelay = 0.5f;
    static constexpr const char* kLightSweepState = "ani_completelight";
    static constexpr const char* kRibbonAnimation = "active";
    static constexpr const char* kLightSweepController = "Game/CompleteLight";
    static constexpr const char* kRibbonSkeleton = "Game/BorderRibbon";
    // The ring hint: the turn onto the ring above, then the fade; the input lock over both; the
    // combo after the turn and the win check after that.
    static constexpr float kRingHintTurn = 0.5f;
    static constexpr float kRingHintLock = 1.0f;
    static constexpr float kRingHintStep = 0.5f;
    // The stars of a finished ring: this far inside its image's edge, back in their pool after.
    static constexpr int kRingStarInset = 30;
    static constexpr float kRingStarLife = 1.0f;

    // Builds the view's template under `parent` (a `pictureSize` board in a view of that size) for
    // the level in play and publishes its layers into the level model.
    static GameView* Create(engine::Transform* parent, LevelGameData& level, engine::Vector2 pictureSize);

    void LoadGameView();
    // Tile levels, once the tiles are loaded: finished tiles hidden, a hidden slot background
    // ("Prefabs/TukuaiBgItem") under every other tile, kept in TukuaiBgMap under the slot it
    // stands in.
    void LoadTukuaiBg();
    // Ring levels, once the rings are loaded: finished rings hidden.
    void LoadRingBg();
    // Destroys every piece object under the view.
    void HideGameView();
    bool IsWin = false;

    // The group merge of a join: every member of each group joins every member of the other;
    // when either holds a finished piece, every loose piece of both is finished, first group first.
    static void AddNewJoinPiece(Piece* first, Piece* second);

    // Handlers (registered while enabled).
    void OnChangePreviewState(const EventObject& data);
    void OnShowCompleteAnim(const EventObject& data);
    void OnSetAreaMaskShow(const EventObject& data);
    void OnShowCompleteFade(const EventObject& data);
    void OnPickUpGameView(const EventObject& data);
    void OnPickUpGameViewSingle(const EventObject& data);
    void OnPieceCollisionDetection(const PieceCollisionData& e);
    void OnPlaceGameView(const EventObject& data);
    void OnShowShadow(const EventObject& data);
    void OnShowAllShadow(const EventObject& data);
    void OnShadowDrag(const engine::Vector2& position);
    void OnHideShadow(const EventObject& data);
    void OnUpdateViewHeight(const EventObject& data);
    void OnCanDoScaleLogic(const EventObject& data);
    void OnSortPieceShadowLayer(const EventObject& data);
    void OnCheckPieceOnDrag(const EventObject& data);
    void OnShowBorderCaidai(const EventObject& data);
    void OnPlayBoderAnim(const BorderAnimData& data);
    void OnLevelLeaving(const EventObject& data);
    // Tiles and rings move under the board layer when they load, keeping their world position.
    void OnPlaceTukuaiGameView(const engine::Ref<TukuaiPiece>& tile);
    void OnPlaceRingGameView(const engine::Ref<RingPiece>& ring);
    // Ring levels only: the first unfinished ring turned onto the ring above and finished, paid
    // for and saved at once; "HintOver" false when every ring is finished.
    void OnHintPiece(const HintData& hint);
    // The hand guide over the outermost unfinished ring; its closing ends the level's auto hint.
    void OnShowRingClickGuide(const EventObject& data);
    // The burst of stars round ring `ring` (not on Low quality).
    void OnShowRingComplateParticle(const int& ring);

    // Plays the finish sound unless it played in the last 2 s.
    void CheckPlayBorderCompleteSound();
    void ShowCenterFade(std::function<void()> callback);

    // A board save still in its countdown is written at once on pause, quit and when the level is
    // left, so those never drop the last moves; none once the level is won.
    bool HasPendingSave() const override { return saveTimer_.pending(); }
    void FlushPendingSave() override;

    // Shadows: one from the pool (made when it is empty), and all shown ones back to it.
    PieceShadow* GetOnePieceShadow();
    void RecyclePieceShadows();
    const std::vector<engine::Ref<PieceShadow>>& shownShadows() const { return _pieceShadows; }
    int shadowsMade() const { return shadowsMade_; }

    // What tests and the stand-ins read.
    int savesMade() const { return savesMade_; }
    int finishSoundsPlayed() const { return finishSounds_; }
    int borderWavesStarted() const { return borderWaves_; }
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
    const std::vector<std::pair<int, engine::Vector2>>& collisionOffsetTable() const {
        return _collisionOffsetTable;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void ApplyZoomLimits(bool onlyLower);
    void RestartSaveTimer();
    void WaitSaveData();
    void PickUp(Piece* piece, bool keepWorld);
    void ShowShadows(Piece* piece, bool wholeGroup);
    engine::Routine ShowBlink(bool blinkOver);
    engine::Routine SortPieceShadowLayer();
    engine::Routine PlayBorderAnim(BorderAnimData data);
    engine::Routine PlayBorderAnimVibration(float duration, int count);
    engine::Routine ResetGameViewSize();
    void ShowAreaMask();

    engine::Ref<engine::ScrollRect> _scrollGameView;
    engine::Ref<TouchZoom> _touchZoom;
    engine::Ref<engine::RectTransform> _rectLayerDown;
    engine::Ref<engine::RectTransform> _rectLayerShadow;
    engine::Ref<engine::RectTransform> _rectTukuaiBg;
    engine::Ref<engine::RectTransform> _rectLayerUp;
    engine::Ref<engine::RectTransform> _rectOutline;
    std::vector<engine::Ref<PieceShadow>> _pieceShadowRecycles;
    std::vector<engine::Ref<PieceShadow>> _pieceShadows;
    engine::Ref<engine::RawImage> _rawPreviewBg;
    engine::Ref<engine::RawImage> _rawPreview;
    std::vector<std::pair<int, engine::Vector2>> _collisionOffsetTable;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RawImage> _areaMaskImage;
    engine::Ref<engine::CanvasGroup> _areaMaskGroup;
    engine::Ref<engine::RawImage> _front;
    engine::Ref<FadeRateMaterial> _frontMaterial;
    engine::Ref<engine::CanvasGroup> _frontAdd;
    engine::Ref<engine::Animator> _frontAddAnimator;
    engine::Ref<engine::SkeletonGraphic> _caidai;
    engine::Ref<engine::RectTransform> _completeTransform;
    engine::Ref<engine::RectTransform> _tukuaiSelectBox;
    engine::RoutineHandle _borderAnim;
    engine::RoutineHandle _sortPieceShadowLayer;
    bool _canShowBlink = true;
    LevelHandle _levelGameData;
    LevelDifficultyData _levelDifficultyData;
    std::shared_ptr<engine::Texture2D> _loaderAreaMask;
    std::shared_ptr<engine::Template> _loaderShadow;
    std::shared_ptr<engine::Template> _tukuaiBgItemHandle;
    bool _canDoScaleLogic = false;
    bool _showNewAnim = false;
    float _lockTime = 0.0f;
    // When the last frame wave started, on the engine's monotonic clock (none yet: far back).
    double _lastPlayBorderAnimTime = -1e9;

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
