#pragma once
// The playing surface of a shaped-piece level, the twin of GameView: the board layer pieces rest
// on, the drag layer of a lifted group, the join test of a dropped piece along its template's
// links, the board save 2 s after the last drop, the join blink spreading over linked pieces, the
// layer order of finished groups (frame pieces at the back) and the frame wave along linked frame
// pieces (no time lock, no vibration), the finish effects of the win, the mask over a locked area,
// the zoom limits, the preview fade, and the lifting of groups with their shadows (no block-slot
// scale: the drag layer keeps its own). The in-level screen calls LoadGameView once per level and
// sets IsWin on the win.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "board/core/LevelHandle.h"
#include "board/core/Piece.h"
#include "board/core/PieceShadow.h"
#include "board/core/PieceStateComplete.h"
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

class FadeRateMaterial;
class LevelGameData;
struct AreaMaskPlacement;

// Where a piece of a finished shaped group is drawn: frame pieces at the very back, the others at
// their index in the sorted group plus 4.
int RoundDrawingPosition(bool border, std::size_t sortedIndex);
// The asset key of the shaped board's mask of area `areaIndex`.
std::string AreaMaskKeyForRound(int difficultyId, int areaIndex);
// Only difficulty 2 moves its masks off centre; they keep scale 1.
AreaMaskPlacement GetAreaMaskPlacementForRound(int difficultyId, int areaIndex);
// The frame wave's step: 0.5 s spread over the waves (one when fewer than two).
float BorderWaveStepForRound(std::size_t waves);

class GameViewForRound : public engine::Behaviour, public IPendingSave {
public:
    static constexpr float kSaveDelay = BoardSaveTimer::kDelay;
    // The camera sound after the light sweep starts.
    static constexpr float kCameraSoundDelay = 0.2f;
    static constexpr float kBorderWaveTime = 0.5f;
    static constexpr std::size_t kPoolCapacity = 128;
    static constexpr std::size_t kShownShadowCapacity = 512;
    static constexpr const char* kShadowTemplate = "Game/PieceShadowForRound";

    // The view's layers under `parent` (a `pictureSize` board centred on it), written into the
    // level model before the view is enabled.
    static GameViewForRound* Create(engine::Transform* parent, LevelGameData& level,
                                    engine::Vector2 pictureSize);

    // The picture and cell sizes from the board's size, the zoom limits (opened fully zoomed out),
    // the outline under the board layer, the finish overlay off, no area mask.
    void LoadGameView();
    // Destroys every shaped piece under the view.
    void HideGameView();
    bool IsWin = false;

    void OnPieceCollisionDetection(const PieceCollisionDataForRound& e);
    void OnPlaceGameView(const EventObject& data);
    void OnSortPieceShadowLayer(const EventObject& data);
    void OnPlayBoderAnim(const BorderAnimData& data);
    void OnLevelLeaving(const EventObject& data);
    void OnShowCompleteAnim(const EventObject& data);
    void OnShowCompleteFade(const EventObject& data);
    void OnShowBorderCaidai(const EventObject& data);
    void OnSetAreaMaskShow(const EventObject& data);
    void OnChangePreviewState(const EventObject& data);
    void OnUpdateViewHeight(const EventObject& data);
    void OnCanDoScaleLogic(const EventObject& data);
    void OnPickUpGameView(const EventObject& data);
    void OnPickUpGameViewSingle(const EventObject& data);
    void OnCheckPieceOnDrag(const EventObject& data);
    void OnShowShadow(const EventObject& data);
    void OnShowAllShadow(const EventObject& data);
    void OnShadowDrag(const engine::Vector2& position);
    void OnHideShadow(const EventObject& data);

    // Shadows: one from the pool (made when it is empty), and all shown ones back to it.
    PieceShadowForRound* GetOnePieceShadow();
    void RecyclePieceShadows();
    const std::vector<engine::Ref<PieceShadowForRound>>& shownShadows() const { return _pieceShadows; }
    int shadowsMade() const { return shadowsMade_; }

    // Plays the finish sound unless it played in the last 2 s.
    void CheckPlayBorderCompleteSound();
    void ShowCenterFade(std::function<void()> callback);

    bool HasPendingSave() const override { return saveTimer_.pending(); }
    void FlushPendingSave() override;

    int savesMade() const { return savesMade_; }
    int borderWavesStarted() const { return borderWaves_; }
    // The waves of the last frame wave, by picture cell, in order.
    const std::vector<std::vector<engine::Vector2>>& lastBorderWaves() const { return lastWaves_; }
    bool canShowBlink() const { return _canShowBlink; }
    engine::RectTransform* boardLayer() const { return _rectLayerDown.get(); }
    engine::RectTransform* upperLayer() const { return _rectLayerUp.get(); }
    engine::RectTransform* shadowLayer() const { return _rectLayerShadow.get(); }
    engine::RectTransform* outline() const { return _rectOutline.get(); }
    engine::RawImage* preview() const { return _rawPreview.get(); }
    engine::RawImage* previewBg() const { return _rawPreviewBg.get(); }
    TouchZoom* touchZoom() const { return _touchZoom.get(); }
    engine::RawImage* areaMask() const { return _areaMaskImage.get(); }
    engine::RawImage* front() const { return _front.get(); }
    engine::Animator* lightSweep() const { return _frontAddAnimator.get(); }
    engine::SkeletonGraphic* ribbon() const { return _caidai.get(); }
    int finishSoundsPlayed() const { return finishSounds_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void RestartSaveTimer();
    void WaitSaveData();
    engine::Routine ShowBlink(bool blinkOver);
    engine::Routine SortPieceShadowLayer();
    engine::Routine PlayBorderAnim(BorderAnimData data);
    void ShowAreaMask();
    void PickUp(PieceForRound* piece, bool keepWorld);
    void ShowShadows(PieceForRound* piece, bool wholeGroup);
    engine::Routine ResetGameViewSize();

    engine::Ref<engine::ScrollRect> _scrollGameView;
    engine::Ref<TouchZoom> _touchZoom;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _rectLayerDown;
    engine::Ref<engine::RectTransform> _rectLayerShadow;
    engine::Ref<engine::RectTransform> _rectLayerUp;
    engine::Ref<engine::RectTransform> _rectOutline;
    std::vector<engine::Ref<PieceShadowForRound>> _pieceShadowRecycles;
    std::vector<engine::Ref<PieceShadowForRound>> _pieceShadows;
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
    // The owner of the finish fade's deferred steps.
    char fadeTasks_ = 0;
    int finishSounds_ = 0;
    // The owner of the pending save, so a restart cancels only it.
    BoardSaveTimer saveTimer_;
    int savesMade_ = 0;
    int borderWaves_ = 0;
    int shadowsMade_ = 0;
    std::vector<std::vector<engine::Vector2>> lastWaves_;
};

}  // namespace tessavel
