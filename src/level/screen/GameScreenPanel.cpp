/*
 * Runs the in-level screen: lays out the bars, spacers and board area, drives the per-frame
 * clocks, and turns game events into view changes. Assign hands in the views and Awake wires the
 * entry handshake's hooks, both binding the level through BindLevel. OnEnter then applies the
 * spacers, places the bars and sets entered_, which opens the way for Update and for later height
 * changes. Timing decisions and sizes come from GameScreenRules, while the views, the level handle
 * and the flags are shared state. Delayed work goes through NextFrame or After, which drop it when
 * the panel is gone.
 */
#include <chrono>
#include <utility>

#include "board/core/AreaData.h"
#include "board/core/BoardProgress.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/LockTouchData.h"
#include "board/core/GameBgTools.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/GameToolsUi.h"
#include "framework/widgets/ScreenFitters.h"
#include "gameui/AdBanner.h"
#include "level/screen/ComboCounter.h"
#include "level/screen/GameProgress.h"
#include "level/screen/GameScreenServices.h"
#include "level/screen/GameTopBar.h"
#include "level/screen/GameUIPanel.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

namespace {
// The pause panel, opened by name (absent until it lands: the back key then opens nothing).
constexpr const char* kPausePanel = "PauseUIPanel";

SeamOwner screenSeams([] { GameScreenServices::Instance(); });
}  // namespace

// Both checks must pass: a feature that may be shown but is still locked counts as closed.
bool GameScreenPanel::FeatureOpen(FunctionType type) {
    IFeatureUnlocks& unlocks = GameDataServices::Instance().featureUnlocks();
    return unlocks.CheckCanShow(type) && unlocks.CheckCanUnlock(type);
}

LevelGameData* GameScreenPanel::level() const { return _levelGameData.get(); }

// May be null, so callers test the result before reading from it.
UserData* GameScreenPanel::user() const { return GameDataManager::Instance().UserData.get(); }

// The level in play, read once: the template assigns its views before the panel wakes when it is
// built under an inactive parent.
void GameScreenPanel::BindLevel() {
    // Both Assign and Awake call this and the first call wins. The flag is set even when no level
    // is current, so a later call does not look again; level() then stays null and the methods
    // that use it return early or fall back to defaults.
    if (levelBound_) return;
    levelBound_ = true;
    if (LevelGameData* current = CurrentLevelGameData()) {
        _levelGameData = current->Handle();
        _levelDifficultyData = current->LevelDifficultyData;
    }
}

// Order matters: the level is bound first so that the piece limits and the board centre can be
// written into it, and CreateKind runs last, when views_ and the level are both in place.
void GameScreenPanel::Assign(const GameScreenViews& views) {
    BindLevel();
    views_ = views;
    if (LevelGameData* current = level()) {
        current->PieceMinY = views_.minPieceY;
        current->PieceMaxY = views_.maxPieceY;
        current->GameCenter = views_.gameCenter;
    }
    // The board area's edges are computed from the spacers' heights, so a change of spacers in the
    // combo view has to refit it.
    if (views_.combo) views_.combo->onSpacersChanged = [this] { FitBoardArea(); };
    CreateKind();
}

// Runs the task on the next frame through a weak reference. If the panel is destroyed in between,
// get() gives null and the task is dropped, so a task should use the panel it is passed and not
// capture this.
void GameScreenPanel::NextFrame(std::function<void(GameScreenPanel&)> task) {
    engine::Ref<GameScreenPanel> self(this);
    DelayTaskManager::Instance().DoNextFrame([self, task = std::move(task)] {
        if (GameScreenPanel* panel = self.get()) task(*panel);
    });
}

// Same weak hold as NextFrame, with a delay in seconds.
void GameScreenPanel::After(float seconds, std::function<void(GameScreenPanel&)> task) {
    engine::Ref<GameScreenPanel> self(this);
    DelayTaskManager::Instance().DelayToDo(seconds, [self, task = std::move(task)] {
        if (GameScreenPanel* panel = self.get()) task(*panel);
    });
}

// ---- Creation -----------------------------------------------------------------------------------

void GameScreenPanel::Awake() {
    UIPanel::Awake();
    GameDataManager& data = GameDataManager::Instance();
    BindLevel();
    // Copied once here, so a later change of the setting does not alter the spacer heights
    // ApplySpacers works out for this panel.
    _showNewCombo = data.KeepGameData.ComboNewLight;

    // The handshake decides when the screen is handed over; these hooks are what it can ask and
    // do. They capture this directly or nothing, so the handshake must not call them beyond the
    // panel's life.
    EntryHandshake::Hooks hooks;
    hooks.progress = [](int step) { GameTools::UpdateLoadingProgress(step); };
    hooks.testLevel = [] { return GameDataManager::Instance().KeepGameData.TestLevelId >= 0; };
    // The cheap player checks come first: without user data or with ads switched off, the ad
    // service is not asked at all.
    hooks.adAllowed = [this] {
        const UserData* player = user();
        return player && player->ShowAd && GameScreenServices::Instance().interstitial().CanPlayIntAd();
    };
    hooks.showAd = [] {
        GameScreenServices::Instance().interstitial().ShowIntAd(EntryHandshake::kAdRequest,
                                                               EntryHandshake::kAdPlace);
    };
    // The panel is passed as a parameter and not captured, because a coroutine copies its
    // parameters into its own frame while a lambda's captures die with the temporary lambda at the
    // end of this statement.
    hooks.startFallback = [this] {
        _waitAdCoroutine = StartCoroutine([](GameScreenPanel* panel) -> engine::Routine {
            co_await engine::Wait::Seconds(EntryHandshake::kAdFallback);
            // The handle is cleared before the handshake is told, so that a stopFallback call made
            // from inside OnFallbackOver finds nothing to stop instead of stopping the coroutine
            // that is running.
            panel->_waitAdCoroutine = {};
            panel->handshake_.OnFallbackOver();
        }(this));
    };
    hooks.stopFallback = [this] { StopFallback(); };
    // Held weakly: a panel destroyed within the 0.3 s hands nothing over.
    hooks.startDelay = [this] {
        After(EntryHandshake::kHandOverDelay, [](GameScreenPanel& panel) { panel.handshake_.OnDelayOver(); });
    };
    hooks.handOver = [this] { HandOverNow(); };
    handshake_.SetHooks(std::move(hooks));
}

// An empty handle is skipped, so the handshake's hook and OnDestroy can both call this in either
// order.
void GameScreenPanel::StopFallback() {
    if (_waitAdCoroutine) StopCoroutine(_waitAdCoroutine);
    _waitAdCoroutine = {};
}

void GameScreenPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager& events = EventManager::Instance();
    // The screen's events, in one place. The auto-complete and the area flash register theirs
    // here as they land.
    events.RegisterEvent(EventName::ChangeBgCard, this, &GameScreenPanel::OnChangeBgCard);
    events.RegisterEvent(EventName::UpdateBgCardVisible, this, &GameScreenPanel::OnUpdateBgCardVisible);
    events.RegisterEvent(EventName::ShowTouchMask, this, &GameScreenPanel::OnShowTouchMask);
    events.RegisterEvent(EventName::CanEventEscCallback, this, &GameScreenPanel::OnCanEventEscCallback);
    events.RegisterEvent(EventName::LoadingOver, this, &GameScreenPanel::OnLoadingOver);
    events.RegisterEvent(EventName::IntADLoadSuccess, this, &GameScreenPanel::OnIntADLoadSuccess);
    events.RegisterEvent(EventName::UpdateScaleButtonVisible, this, &GameScreenPanel::OnUpdateScaleButtonVisible);
    events.RegisterEvent(EventName::WillExitGame, this, &GameScreenPanel::OnWillExitGame);
    events.RegisterEvent(EventName::CheckAutoHint, this, &GameScreenPanel::OnCheckAutoHint);
    events.RegisterEvent(EventName::CheckWin, this, &GameScreenPanel::OnCheckWin);
    events.RegisterEvent(EventName::UpdateViewHeight, this, &GameScreenPanel::OnUpdateViewHeight);
}

void GameScreenPanel::OnDisable() {
    // Mirrors OnEnable entry by entry: a handler registered there needs its line here too, or it
    // stays registered on a disabled panel. The base class goes last, the reverse of OnEnable.
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::ChangeBgCard, this, &GameScreenPanel::OnChangeBgCard);
    events.UnRegisterEvent(EventName::UpdateBgCardVisible, this, &GameScreenPanel::OnUpdateBgCardVisible);
    events.UnRegisterEvent(EventName::ShowTouchMask, this, &GameScreenPanel::OnShowTouchMask);
    events.UnRegisterEvent(EventName::CanEventEscCallback, this, &GameScreenPanel::OnCanEventEscCallback);
    events.UnRegisterEvent(EventName::LoadingOver, this, &GameScreenPanel::OnLoadingOver);
    events.UnRegisterEvent(EventName::IntADLoadSuccess, this, &GameScreenPanel::OnIntADLoadSuccess);
    events.UnRegisterEvent(EventName::UpdateScaleButtonVisible, this,
                           &GameScreenPanel::OnUpdateScaleButtonVisible);
    events.UnRegisterEvent(EventName::WillExitGame, this, &GameScreenPanel::OnWillExitGame);
    events.UnRegisterEvent(EventName::CheckAutoHint, this, &GameScreenPanel::OnCheckAutoHint);
    events.UnRegisterEvent(EventName::CheckWin, this, &GameScreenPanel::OnCheckWin);
    events.UnRegisterEvent(EventName::UpdateViewHeight, this, &GameScreenPanel::OnUpdateViewHeight);
    UIPanel::OnDisable();
}

// ---- Enter --------------------------------------------------------------------------------------

void GameScreenPanel::ApplySpacers() {
    // Without a level the kind counts as Normal; the area numbers then come from
    // _levelDifficultyData as it stands.
    LevelGameData* current = level();
    GameScreenRules::SpacerInput in;
    in.rankOpen = FeatureOpen(FunctionType::Rank);
    in.newCombo = _showNewCombo;
    in.type = current ? current->ActivityLevelType : ActivityLevelType::Normal;
    in.difficultyId = _levelDifficultyData.ID;
    in.areaRow = _levelDifficultyData.AreaRow;
    in.areaColumn = _levelDifficultyData.AreaColumn;
    in.pad = UIRoot::IsLogicPad();
    in.longScreen = UIRoot::IsLongScreen();
    const GameScreenRules::Spacers spacers = GameScreenRules::ComboSpacers(in);
    // Each height is applied on its own, as the rules may give a top height and no bottom one.
    if (spacers.top && views_.comboFitTop) views_.comboFitTop->SetMinHeight(*spacers.top);
    if (spacers.bottom && views_.comboFitBottom) views_.comboFitBottom->SetMinHeight(*spacers.bottom);
}

// The board area between the top bar's band (with the top spacer above it and the progress bar's
// strip under it, while the bar shows) and the bottom bar with its spacer.
void GameScreenPanel::FitBoardArea() {
    engine::RectTransform* center = views_.gameCenter;
    if (!center) return;
    // A spacer that is missing or switched off takes no room, whatever height it still holds.
    auto shown = [](const engine::LayoutElement* spacer) {
        return spacer && spacer->gameObject()->activeSelf() ? spacer->minHeight() : 0.0f;
    };
    const float topSpacer = shown(views_.comboFitTop);
    const float band = views_.gameTopBarFit ? views_.gameTopBarFit->sizeDelta().y : 0.0f;
    float progress = 0.0f;
    // The strip counts only while the progress bar is active; otherwise the board may use that
    // room.
    if (views_.gameProgressFit && views_.gameProgress && views_.gameProgress->gameObject()->activeSelf())
        if (auto* strip = dynamic_cast<engine::RectTransform*>(views_.gameProgressFit->transform()))
            progress = strip->sizeDelta().y;
    // The first three terms are the ones OnEnter places the top bar with, so a change to one sum
    // must be made in the other or the board and the bar drift apart.
    const float top = GameTools::GetSafeAreaTopHeight() + kTopBarBaseOffset + topSpacer + band + progress;
    float bottom = shown(views_.comboFitBottom);
    if (views_.bottomLayoutElement) bottom += views_.bottomLayoutElement->minHeight();
    if (views_.adBanner) bottom += views_.adBanner->Height();
    // Offsets are measured inward from the parent's edges, hence the minus on the top one. For
    // example, a bottom spacer of 110, a bar of 200 and a banner of 100 lift the lower edge by
    // 410.
    center->SetOffsetMin({0, bottom});
    center->SetOffsetMax({0, -top});
}

// The bottom bar's bands (and the scale button over the bar's right end) rest on the banner spacer.
void GameScreenPanel::PlaceAboveBanner() {
    const float banner = views_.adBanner ? views_.adBanner->Height() : 0.0f;
    // Half the band's own height is added because the position refers to its middle: with a banner
    // of 100 and a band of 200 it goes to 200, covering 100 to 300.
    for (engine::RectTransform* band : {views_.bottomBand, views_.blockBottomBand})
        if (band) band->SetAnchoredPosition({0, banner + band->sizeDelta().y * 0.5f});
    if (auto* button = views_.scaleBtn)
        if (auto* rt = dynamic_cast<engine::RectTransform*>(button->transform())) {
            // The button keeps its x. With a banner of 100, a bar of 200 and a button 80 high, y
            // becomes 100 + 200 + 60 = 360, three quarters of its height above the bar.
            const float bar = views_.bottomBand ? views_.bottomBand->sizeDelta().y : 0.0f;
            rt->SetAnchoredPosition({rt->anchoredPosition().x, banner + bar + rt->sizeDelta().y * 0.75f});
        }
    // The banner's height is also part of the board's lower edge, so the board is refitted
    // whenever the bands move.
    FitBoardArea();
}

void GameScreenPanel::OnUpdateViewHeight(const EventObject&) {
    // Before entry nothing is moved, since OnEnter does the same placing itself once the spacers
    // are set.
    if (entered_) PlaceAboveBanner();
}

void GameScreenPanel::OnEnter(Action onComplete, bool withAnim, const std::any& data, Action closeCallback,
                              BoolAction boolCloseCallback) {
    UIPanel::OnEnter(std::move(onComplete), withAnim, data, std::move(closeCallback), std::move(boolCloseCallback));
    GameDataManager& gdm = GameDataManager::Instance();
    gdm.KeepGameData.LeftHintTimes = 0;
    // Card 1 stands in when there is no user data.
    OnChangeBgCard(user() ? user()->GameBgIndex : 1);
    // Must run before the next line: the top height read there feeds the top bar, its position and
    // the debug text.
    ApplySpacers();
    const float top = views_.comboFitTop ? views_.comboFitTop->minHeight() : 0.0f;
    // The top bar takes its height once it has started, a frame after creation.
    NextFrame([top](GameScreenPanel& panel) {
        if (GameTopBar* bar = panel.views_.gameTopBar) bar->ResetTopBar(top);
    });
    if (auto* fit = views_.gameTopBarFit)
        fit->SetAnchoredPosition({0, -(GameTools::GetSafeAreaTopHeight() + kTopBarBaseOffset + top)});
    PlaceAboveBanner();
    if (auto* button = views_.scaleBtn) button->gameObject()->SetActive(false);
    if (auto* text = views_.comboDebugText) {
        text->gameObject()->SetActive(gdm.KeepGameData.ShowDebugCombo);
        auto* rect = static_cast<engine::RectTransform*>(text->transform());
        rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{0.0f, top});
    }
    _isWin = false;
    // Puts the bars back at their resting place, which HideBottomBar slides them away from.
    if (auto* bar = views_.bottomMove) bar->SetLocalPosition({0, 0, 0});
    if (auto* bar = views_.blockBottomMove) bar->SetLocalPosition({0, 0, 0});
    if (views_.combo) views_.combo->Enter();
    // Set after the layout is done, because Update and OnUpdateViewHeight do nothing until it is
    // true.
    entered_ = true;
    waitShowUI_ = StartCoroutine(WaitShowUI());
    // DoKeyBack ignores the back key while this is false; the CanEventEscCallback event switches
    // it.
    _callEscCallback = false;
}

// ---- First frame and every frame ----------------------------------------------------------------

void GameScreenPanel::Start() {
    UIPanel::Start();
    if (auto* button = views_.scaleBtn) {
        // The listener belongs to the button, so it holds the panel weakly. When CanSaleTarget
        // refuses, the press is ignored and the button stays visible.
        engine::Ref<GameScreenPanel> self(this);
        button->onClick().AddListener([self] {
            GameScreenPanel* panel = self.get();
            if (!panel || !GameTools::CanSaleTarget()) return;
            EventManager::Instance().FireNameEvent(EventName::ScaleToMinGameContent);
            if (auto* b = panel->views_.scaleBtn) b->gameObject()->SetActive(false);
        });
    }
    EventManager::Instance().FireValueEvent(EventName::ShowTouchZoomTouchMask, false);
    PopQueueManager::Instance().CheckShowEvaluation();
    PopQueueManager::Instance().CheckCanShowLimitRemoveAd();
}

void GameScreenPanel::Update() {
    UIPanel::Update();
    LevelGameData* current = level();
    if (!current || !entered_) return;
    const float dt = engine::Time::deltaTime();
    // The order of the tests matters: while recording is off the clock is not stepped, so that
    // time is never counted. Step answers true at most once a frame, which is why exactly 1 is
    // added.
    if (current->CanRecordTime && playTime_.Step(dt) && current->LevelGameSaveData)
        current->LevelGameSaveData->TotalTime += 1;
    const bool touching = GameTools::HaveTouch();
    const UserData* player = user();
    // Arming comes before the step below, so a guide armed in this frame already counts this
    // frame's time if no finger is down.
    if (player && !player->NewPlayer) ArmFirstClickGuide(touching);
    if (firstClick_.Step(touching, dt)) {
        // The clock has already disarmed itself here, so a kind with an empty event name simply
        // lets the guide lapse until it is armed again.
        const std::string_view event = FirstClickGuideEvent();
        if (!event.empty()) EventManager::Instance().FireNameEvent(event);
    }
    NoneTouch(touching);
}

void GameScreenPanel::NoneTouch(bool touching) {
    LevelGameData* current = level();
    if (!current) return;
    // While an animation plays, hints are blocked and the win clock below is not stepped, so its
    // remaining time is kept and not used up.
    if (current->IsPlayAnim) {
        current->CanAutoHint = false;
        CancelAutoHint();
        return;
    }
    // Every frame without a touch ends the press and goes through the same handler as the
    // CheckAutoHint event.
    if (!touching) {
        ReleasePress();
        OnCheckAutoHint({});
    }
    // CheckAllOver runs only on touched frames, since the clock ignores the solved flag when
    // nothing touches. A touched frame on a solved board posts the check at once; otherwise it
    // waits for the idle period.
    if (winClock_.Step(touching, touching && GameTools::CheckAllOver(), engine::Time::deltaTime()))
        EventManager::Instance().PostNameEvent(EventName::CheckWin, true);
}

// ---- Background card, masks, scale button ------------------------------------------------------

void GameScreenPanel::OnChangeBgCard(const int& index) {
    // The sprite and the bottom colour are both looked up by the same index, so the card and the
    // area under it stay matched.
    if (auto* image = views_.imageBg)
        image->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(GameTools::kGameAtlas,
                                                                      GameTools::GameBgSpriteName(index)));
    if (auto* bottom = views_.bottomBg) bottom->SetColor(GameTools::GetGameBgColor(index));
}

void GameScreenPanel::OnUpdateBgCardVisible(const bool& visible) {
    if (auto* go = views_.changeGameBg) go->SetActive(visible);
}

void GameScreenPanel::OnShowTouchMask(const bool& show) {
    if (auto* go = views_.pieceBoxTouchMask) go->SetActive(show);
}

void GameScreenPanel::OnCanEventEscCallback(const bool& can) { _callEscCallback = can; }

void GameScreenPanel::OnUpdateScaleButtonVisible(const bool& visible) {
    if (auto* button = views_.scaleBtn) button->gameObject()->SetActive(visible);
}

void GameScreenPanel::OnWillExitGame(const EventObject&) {
    // The auto-complete's timed calls stop here too once it lands.
    CancelAutoHint();
}

void GameScreenPanel::HideBottomBar() {
    // The target is a local y below the screen's lower edge. The bar's screen height is scaled by
    // the root's factor, or by 1 without a root, then half its height and the margin are added: a
    // scaled y of 100 and a height of 200 give -(200 + kHideBottomMargin).
    auto slide = [](engine::RectTransform* bar) {
        if (!bar) return;
        UIRoot* root = UIRoot::Instance();
        const engine::Camera* camera = root ? root->Camera.get() : nullptr;
        const float y = engine::RectTransformUtility::WorldToScreenPoint(camera, bar->position()).y *
                        (root ? root->ScaleFactor().y : 1.0f);
        engine::Tween::DOLocalMoveY(bar, -(y + bar->rect().height * 0.5f + kHideBottomMargin), kHideBottomTime);
    };
    slide(views_.bottomMove);
    slide(views_.blockBottomMove);
}

// Opens the whole board again: the saved lock and selected area are cleared so that a resumed game
// does not lock again, then all pieces are allowed. Without save data nothing changes.
void GameScreenPanel::ResetTouchArea() {
    LevelGameData* current = level();
    if (!current || !current->LevelGameSaveData) return;
    current->LevelGameSaveData->LockArea = false;
    current->LevelGameSaveData->PreSelctAreaIndex = 0;
    current->SetPieceAreaType(PieceAreaType::All, true, false, true);
    // Kinds other than Normal stop here and send no lock event.
    if (current->ActivityLevelType != ActivityLevelType::Normal) return;
    // Sent a frame later, and dropped if the panel is destroyed first. Every flag but OnlyScale is
    // off, so listeners are told of an unlocked board without a forced lock.
    NextFrame([](GameScreenPanel&) {
        LockTouchData data;
        data.LockArea = false;
        data.LoadWithAnim = false;
        data.OnlyScale = true;
        data.ForceLockWithAnim = false;
        data.ForceLockNoAnim = false;
        EventManager::Instance().FireValueEvent(EventName::UpdateLockTouchState, data);
    });
}

// ---- Back key and destruction -------------------------------------------------------------------

void GameScreenPanel::DoKeyBack(int64_t) {
    if (!_callEscCallback) return;
    UIManager::Instance().ShowPanelAsync(kPausePanel, {}, true);
}

// The fallback coroutine holds a plain pointer to the panel, so it is stopped first; then the
// level handle is released, after which level() gives null.
void GameScreenPanel::OnDestroy() {
    StopFallback();
    _levelGameData.reset();
    UIPanel::OnDestroy();
}

}  // namespace tessavel
