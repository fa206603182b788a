#pragma once
// The in-level screen: the full-screen panel that frames one level while it is played, as two
// twins that behave alike. "GameUIPanel" holds every level whose pieces come from the grid
// template (the tile, ring, block and blank kinds included), "GameForRoundUIPanel" the levels of
// individually shaped pieces. A board builder opens the panel once the level model is current;
// the launch then fires "LoadingOver". The panel holds the board view, the tray of the level's
// kind, the top bar's and the progress bar's places, the background card, the bottom bar and the
// touch masks; it loads the board over several frames (WaitShowUI), runs the entry hand-shake,
// removes the loading screens, shows the first-time guides and, every frame, counts play time,
// arms the first-click guide and posts the idle win check.
//
// Delayed tasks the panel leaves behind (the next-frame lock event, the 0.3 s hand-over, the
// next-frame guide events) hold the panel weakly: once it is destroyed they do nothing.
// Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/core/LevelHandle.h"
#include "board/view/GameView.h"
#include "board/view/GameViewForRound.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"
#include "level/screen/EntryHandshake.h"
#include "level/screen/GameScreenRules.h"
#include "level/screen/WinCheck.h"
#include "gamedata/game/DifficultyTables.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LayoutElement;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine

namespace tessavel {

enum class FunctionType : std::int32_t;
class AdBanner;
class ComboCounter;
class GameProgress;
class GameTopBar;
class WinButterflies;
class LevelGameData;
class UserData;

// What a twin's template hands its panel (set by the template, never by the panel).
struct GameScreenViews {
    GameTopBar* gameTopBar = nullptr;
    engine::RectTransform* gameTopBarFit = nullptr;
    engine::RectTransform* gameCenter = nullptr;
    engine::RectTransform* minPieceY = nullptr;
    engine::RectTransform* maxPieceY = nullptr;
    engine::GameObject* changeGameBg = nullptr;
    engine::Image* imageBg = nullptr;
    engine::RawImage* bottomBg = nullptr;
    engine::RectTransform* bottomMove = nullptr;
    engine::LayoutElement* bottomLayoutElement = nullptr;
    // The bottom bar's band (and the block tray's), which sit on the banner spacer.
    engine::RectTransform* bottomBand = nullptr;
    engine::RectTransform* blockBottomBand = nullptr;
    // The room kept for the banner under the bottom bar.
    AdBanner* adBanner = nullptr;
    engine::GameObject* pieceBoxTouchMask = nullptr;
    engine::Button* scaleBtn = nullptr;
    GameProgress* gameProgress = nullptr;
    engine::LayoutElement* gameProgressFit = nullptr;
    engine::LayoutElement* comboFitTop = nullptr;
    engine::LayoutElement* comboFitBottom = nullptr;
    engine::Text* comboDebugText = nullptr;
    // The combo count with its bar.
    ComboCounter* combo = nullptr;
    // The win's butterflies, and where they leave from (the combo display's place).
    WinButterflies* winButterflies = nullptr;
    engine::RectTransform* butterFlyStart = nullptr;
    // GameUIPanel only.
    engine::RectTransform* blockBottomMove = nullptr;
    engine::GameObject* pieceBox = nullptr;
    engine::GameObject* pieceBlockBox = nullptr;
    engine::GameObject* tukuaiBox = nullptr;
    engine::RectTransform* pieceBlockBoxPoolRoot = nullptr;
    engine::RectTransform* pieceBlockBoxItemRoot[3] = {nullptr, nullptr, nullptr};
};

// What both twins share; the twins differ where the level model's tables and the guides differ.
class GameScreenPanel : public UIPanel {
public:
    static constexpr float kCheckWinStart = GameScreenRules::IdleWinClock::kStart;
    static constexpr float kRoundClickGuideWait = 5.0f;
    static constexpr float kUnlockDelay = 0.5f;
    static constexpr float kTopBarBaseOffset = 188.0f;
    static constexpr float kHideBottomTime = 1.0f;
    static constexpr float kHideBottomMargin = 50.0f;

    void Assign(const GameScreenViews& views);
    const GameScreenViews& views() const { return views_; }

    void OnEnter(Action onComplete, bool withAnim, const std::any& data, Action closeCallback,
                 BoolAction boolCloseCallback) override;

    // Handlers of this screen's events.
    void OnChangeBgCard(const int& index);
    void OnUpdateBgCardVisible(const bool& visible);
    void OnShowTouchMask(const bool& show);
    void OnCanEventEscCallback(const bool& can);
    void OnUpdateScaleButtonVisible(const bool& visible);
    void OnLoadingOver(const bool& needShowAd);
    void OnIntADLoadSuccess(const EventObject& data);
    void OnWillExitGame(const EventObject& data);
    // The banner spacer changed its height: the bottom bar rests on it again and the board refits.
    void OnUpdateViewHeight(const EventObject& data);
    void PlaceAboveBanner();

    // Whether a feature is shown and unlocked.
    static bool FeatureOpen(FunctionType type);

    // Slides the bottom bar off screen (the win animation's).
    void HideBottomBar();

    // The automatic hint (AutoHint.cpp): armed from the idle check and by "CheckAutoHint", the
    // check pending by name.
    void OnCheckAutoHint(const EventObject& data);
    void WaitShowAutoHint();
    bool autoHintPending() const;
    // The checks run and the hints they showed, for tests.
    int autoHintChecks() const { return autoHintChecks_; }
    int autoHintsShown() const { return autoHintsShown_; }

    // The win's butterflies (WinButterflies.cpp): five flights from the combo display to pieces
    // of the finished picture; `callback` may run more than once once all have landed.
    void FlyButterFly(std::function<void()> callback);
    // The tap to continue: no butterfly leaves any more and all are hidden.
    void StopButterFlies();
    bool canFlyButterFly() const { return _canFlyButterFly; }
    bool isShowButterFlay() const { return _isShowButterFlay; }
    // Ends the lock to one board area.
    void ResetTouchArea();

    // The win (WinSequence.cpp): the "CheckWin" handler; the win sequence, started by the win or,
    // when combo counts were still showing, by the combo display once it has drained; the saves
    // and reports of a won level; the hand-over to the level-complete panel of the level's kind.
    void OnCheckWin(const EventObject& data);
    engine::Routine DoAnim();
    void DoSaveData();
    void EnterContinue();
    // The tap on the tap-to-continue panel.
    void OnTapToContinue();
    bool waitDoWinAnim() const { return _waitDoWinAnim; }
    bool winAnimStarted() const { return winAnimStarted_; }
    // The level-complete panel asked for (empty until then) and how often EnterContinue ran.
    const std::string& continuePanelRequested() const { return continuePanel_; }
    int continueRequests() const { return continueRequests_; }

    // What tests read.
    const EntryHandshake& handshake() const { return handshake_; }
    bool callEscCallback() const { return _callEscCallback; }
    bool willShowFirstClickGuide() const { return firstClick_.armed(); }
    float showFirstClickGuideWaitTime() const { return firstClick_.left(); }
    float checkWinLeftTime() const { return winClock_.left(); }
    bool isWin() const { return _isWin; }
    bool showNewPlayerGuide() const { return _showNewPlayerGuide; }
    int hintWaitTime() const { return HintWaitTime; }
    // Frames the board's load took (its slices), once it has ended.
    int loadFrames() const { return loadFrames_; }

    // Whether the entry logic after the hand-over has run (the prop unlock and the guides begun):
    // the level is in play, and LevelSignals::LevelInPlay has told so.
    bool entryOver() const { return entryOver_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t deltaTime) override;

    // ---- What a twin does its own way ----
    // Creation after the shared steps (block roots, trays, bottom height).
    virtual void CreateKind() {}
    // Readies the board view for the level.
    virtual void LoadGameView() = 0;
    // Loads every piece, in slices, and readies the kind's board.
    virtual engine::Routine LoadBoard() = 0;
    // Arms or disarms the first-click guide for this frame (the other panels, the fingers).
    virtual void ArmFirstClickGuide(bool touching) = 0;
    virtual std::string_view FirstClickGuideEvent() const = 0;
    // Forgets the pressed piece and draws every locked piece opaque again.
    virtual bool ReleasePress() = 0;
    // Every piece is out of the tray: a win check is worth posting.
    virtual bool BoardFull() const = 0;
    virtual void EntryGuides() = 0;
    virtual void AfterEntry() {}
    // The win: the completion test of the twin's board kinds, the board view told of the win, and
    // how the completion animation is asked for (at once, or on the next frame).
    virtual WinCheck::Completion CompletionTest(LevelGameData& level) = 0;
    virtual void SetViewWon() = 0;
    virtual bool PostCompleteAnim() const = 0;

    // Shared steps for the twins.
    engine::Routine WaitShowUI();
    void FinalStep();
    void HandOver();
    engine::Routine WaitDoEnterGameLogic();
    void CheckShowUnlockAnim(std::function<void()> callback);
    void ShowKindGuide(int key, std::function<void()> onClose, bool positionNextFrame = false);
    void ShowOnlyScaleGuide();
    void ShowAreaGuide(std::function<void()> callback);
    void ArmFirstClick(float wait) { firstClick_.Arm(wait); }
    void DisarmFirstClick() { firstClick_.Disarm(); }
    // Runs `task` on the next frame, or after `seconds`, only while the panel lives.
    void NextFrame(std::function<void(GameScreenPanel&)> task);
    void After(float seconds, std::function<void(GameScreenPanel&)> task);
    // The load's slicing: true when the piece begun at `startedMs` filled the frame's budget.
    bool SliceAfter(std::int64_t startedMs);
    static std::int64_t NowMs();
    // Grid or shaped pieces onto `board` and loaded, then joined, in slices (GameUIPanel.cpp).
    template <class P>
    static engine::Routine LoadOntoBoard(GameScreenPanel* panel, std::vector<engine::Ref<P>> pieces,
                                         engine::Transform* board);
    void NoneTouch(bool touching);
    void ApplySpacers();
    void FitBoardArea();

    LevelGameData* level() const;
    UserData* user() const;

    GameScreenViews views_;
    LevelHandle _levelGameData;
    LevelDifficultyData _levelDifficultyData;
    bool _callEscCallback = false;
    bool _isWin = false;
    bool _showNewPlayerGuide = false;
    int HintWaitTime = 0;
    float _checkAutoHintTime = 3.0f;
    bool _showNewCombo = false;
    bool _canFlyButterFly = true;
    bool _isShowButterFlay = false;
    bool _waitDoWinAnim = false;

private:
    void Win(LevelGameData& current);
    void PayWin(LevelGameData& current);
    void StartWinAnim();
    void ReportWin(const LevelGameData& current);
    void BindLevel();
    void CancelAutoHint();
    void HandOverNow();
    void StopFallback();

    GameScreenRules::IdleWinClock winClock_;
    GameScreenRules::FirstClickClock firstClick_;
    GameScreenRules::PlayTimeClock playTime_;
    EntryHandshake handshake_;
    engine::RoutineHandle _waitAdCoroutine;
    engine::RoutineHandle waitShowUI_;
    float useTime_ = 0.0f;
    float maxTime_ = 1.0f / 60.0f;
    int loadFrames_ = 0;
    int autoHintChecks_ = 0;
    int autoHintsShown_ = 0;
    bool entered_ = false;
    bool levelBound_ = false;
    bool entryOver_ = false;
    // One win sequence: the player tapped to continue, all five butterflies landed.
    bool winAnimStarted_ = false;
    bool stopAnim_ = false;
    bool canDoNext_ = false;
    engine::RoutineHandle winAnim_;
    std::string continuePanel_;
    int continueRequests_ = 0;
};

class GameUIPanel final : public GameScreenPanel {
public:
    static constexpr const char* kPanelName = "GameUIPanel";
    GameView* gameView() const { return gameView_.get(); }
    void SetGameView(GameView* view);

protected:
    void CreateKind() override;
    void LoadGameView() override;
    engine::Routine LoadBoard() override;
    void ArmFirstClickGuide(bool touching) override;
    std::string_view FirstClickGuideEvent() const override;
    bool ReleasePress() override;
    bool BoardFull() const override;
    void EntryGuides() override;
    void AfterEntry() override;
    WinCheck::Completion CompletionTest(LevelGameData& level) override;
    void SetViewWon() override;
    bool PostCompleteAnim() const override { return false; }

private:
    void BlockSetUp();
    engine::Ref<GameView> gameView_;
};

class GameForRoundUIPanel final : public GameScreenPanel {
public:
    static constexpr const char* kPanelName = "GameForRoundUIPanel";
    GameViewForRound* gameView() const { return gameView_.get(); }
    void SetGameView(GameViewForRound* view);

protected:
    void LoadGameView() override;
    engine::Routine LoadBoard() override;
    void ArmFirstClickGuide(bool touching) override;
    std::string_view FirstClickGuideEvent() const override;
    bool ReleasePress() override;
    bool BoardFull() const override;
    void EntryGuides() override;
    WinCheck::Completion CompletionTest(LevelGameData& level) override;
    void SetViewWon() override;
    bool PostCompleteAnim() const override { return true; }

private:
    engine::Ref<GameViewForRound> gameView_;
};

// What the game adds to a twin once its template has been built, before the panel enters
// (widgets of features whose own screens have not landed).
using GameScreenAddOn = std::function<void(GameScreenPanel& panel)>;

// Registers the twins' code-built templates "Main/GameUIPanel" and "Main/GameForRoundUIPanel";
// `addOn` (when set) runs on every twin built from them.
void RegisterGameUIPanelTemplates(engine::AssetStore& store, GameScreenAddOn addOn = {});

}  // namespace tessavel
