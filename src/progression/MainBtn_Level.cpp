/*
 * Switches one button between two modes, path level and stage, with InStageMode asked afresh at
 * each decision instead of being stored. Start picks the first look and notes whether a look
 * change is still owed; the home screen later triggers the change through events, and the
 * animation's callbacks swap the content and restart the idle effects. ShowLevel is the central
 * path update and records the shown level in FragmentData, which the next Start and the change
 * animation read as the old look. Views are reached through a reference that can be empty, so the
 * methods check it first.
 */
#include "progression/MainBtn_Level.h"

#include <string>

#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/Utils.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "level/finish/FinishServices.h"
#include "gamedata/game/GameDataManager.h"
#include "progression/ActivityManager.h"
#include "progression/CompAllLevelGamePlayManager.h"
#include "progression/HomeLevelButtonRules.h"

namespace tessavel {

namespace {

namespace rules = home_level_button;

// These names are the keys under which calls are scheduled and cancelled. Scheduling and
// cancelling must use the same constant, or a repetition keeps running.
constexpr const char* kShineInvoke = "PlaySaoguangAnim";
constexpr const char* kBubbleInvoke = "PlayBubbleAnim";
constexpr const char* kTouchInvoke = "SetTouchEnable";

void Show(engine::Transform* t, bool visible) {
    if (t) t->gameObject()->SetActive(visible);
}

const LevelInfoActivityData* Row(int index) {
    return ActivityManager::Instance().GetLevelInfo(index);
}

// A missing row counts as difficulty 0, the plain look, so an animation can still ask for a node
// when an index has no level.
int DifficultyAt(int index) {
    const LevelInfoActivityData* row = Row(index);
    return row ? row->LevelDifficulty : 0;
}

FragmentData* Flags() {
    return GameDataManager::Instance().FragmentData.get();
}

int LastShowLevelIndex() {
    return Flags() ? Flags()->LastShowLevelIndex : 0;
}

// The events whose opening or end changes the event badge.
constexpr std::string_view kEventStateChanges[] = {EventName::WaBaoActivityStateChange,
                                                   EventName::NewMergeActivityStateChange,
                                                   EventName::ChristmasActivityStateChange};

}  // namespace

bool MainBtn_Level::InStageMode() {
    return CompAllLevelGamePlayManager::Instance().InGamePlay();
}

// Without looks, Start gives up before the tap handler is added, so the looks have to be assigned
// earlier. Otherwise it fills in the current mode's content and ends with the button locked.
void MainBtn_Level::Start() {
    LevelButtonLooks* looks = _looks.get();
    if (!looks) {
        LogUtility::LogError("MainBtn_Level: no looks assigned");
        return;
    }
    const LevelButtonViews& v = looks->views();
    if (v.clickBtn) AddButtonClick(v.clickBtn.get(), [this] { OnClick(); });
    if (InStageMode()) {
        for (engine::RectTransform* look : {v.normalState.get(), v.middleState.get(), v.hardState.get()})
            Show(look, false);
        UpdateRewardShow(true);
        ResetStageShine();
        UpdateStage();
        RepeatIdle(0.0f, level_button::kIdleDelay);
        // -1 stands for no path level: the row lookup finds nothing and UpdateActivityAward takes
        // its stage branch.
        UpdateActivityAward(-1);
    } else {
        ActivityManager& path = ActivityManager::Instance();
        // The rule needs the last shown index as the previous session or screen left it. ShowLevel
        // below overwrites that value, so the rule has to be evaluated first.
        const rules::StartShow show =
            rules::StartRule(path.GetCurrentCanPlayIndex(), LastShowLevelIndex(), path.GetLastLevelIndex(),
                             [](int index) -> std::optional<int> {
                                 // Unlike DifficultyAt, this lookup keeps a missing row apart from
                                 // a real difficulty 0, so the rule can tell the two cases apart.
                                 const LevelInfoActivityData* row = Row(index);
                                 if (!row) return std::nullopt;
                                 return row->LevelDifficulty;
                             });
        ShowLevel(show.levelIndex);
        _waitShowChangeAnim = show.waitChange;
    }
    // On the path, ShowLevel has already scheduled the unlock after kTouchDelay, provided the
    // level has a row. In stage mode Start schedules none, and the button stays locked until
    // SetTouchEnable is called, for instance by the SetMainBtnLevelTouchEnable event.
    SetTouch(false);
}

// Each registration here needs its match in OnDisable with the same name and handler. While the
// button is disabled it hears none of these events.
void MainBtn_Level::OnEnable() {
    EventManager& bus = EventManager::Instance();
    bus.RegisterEvent(EventName::CheckShowLevelBtnChangeAnim, this, &MainBtn_Level::OnCheckChange);
    bus.RegisterEvent(EventName::NormalToStateLevelBtnChangeAnim, this, &MainBtn_Level::OnNormalToState);
    bus.RegisterEvent(EventName::StateToNormalLevelBtnChangeAnim, this, &MainBtn_Level::OnStateToNormal);
    bus.RegisterEvent(EventName::ShowMainLevelBubbleAnim, this, &MainBtn_Level::OnShowBubble);
    bus.RegisterEvent(EventName::SetMainBtnLevelTouchEnable, this, &MainBtn_Level::OnTouchEnable);
    bus.RegisterEvent(EventName::RefreshCompStage, this, &MainBtn_Level::OnRefreshStage);
    bus.RegisterEvent(EventName::ChangeLanguage, this, &MainBtn_Level::OnChangeLanguage);
    for (std::string_view name : kEventStateChanges)
        bus.RegisterEvent(name, this, &MainBtn_Level::OnEventStateChange);
}

void MainBtn_Level::OnDisable() {
    EventManager& bus = EventManager::Instance();
    bus.UnRegisterEvent(EventName::CheckShowLevelBtnChangeAnim, this, &MainBtn_Level::OnCheckChange);
    bus.UnRegisterEvent(EventName::NormalToStateLevelBtnChangeAnim, this, &MainBtn_Level::OnNormalToState);
    bus.UnRegisterEvent(EventName::StateToNormalLevelBtnChangeAnim, this, &MainBtn_Level::OnStateToNormal);
    bus.UnRegisterEvent(EventName::ShowMainLevelBubbleAnim, this, &MainBtn_Level::OnShowBubble);
    bus.UnRegisterEvent(EventName::SetMainBtnLevelTouchEnable, this, &MainBtn_Level::OnTouchEnable);
    bus.UnRegisterEvent(EventName::RefreshCompStage, this, &MainBtn_Level::OnRefreshStage);
    bus.UnRegisterEvent(EventName::ChangeLanguage, this, &MainBtn_Level::OnChangeLanguage);
    for (std::string_view name : kEventStateChanges)
        bus.UnRegisterEvent(name, this, &MainBtn_Level::OnEventStateChange);
}

void MainBtn_Level::OnDestroy() {
    if (LevelButtonLooks* looks = _looks.get()) looks->StopBubble(1.0f);
    BaseMonoBehaviour::OnDestroy();
}

// The path text is rebuilt for the level last shown, not the next playable one, so a look change
// that is still waiting keeps its old look as the starting point.
void MainBtn_Level::OnChangeLanguage(const EventObject&) {
    if (InStageMode())
        UpdateStage();
    else
        ShowLevel(LastShowLevelIndex());
}

// On a finished path the playable index is -1, which leads UpdateActivityAward to the stage items,
// so one call serves both modes.
void MainBtn_Level::OnEventStateChange(const EventObject&) {
    UpdateActivityAward(ActivityManager::Instance().GetCurrentCanPlayIndex());
}

// ---- Showing --------------------------------------------------------------------------------------

void MainBtn_Level::SetTouch(bool enabled) {
    if (LevelButtonLooks* looks = _looks.get())
        if (looks->views().clickBtn) looks->views().clickBtn->SetInteractable(enabled);
}

void MainBtn_Level::SetTouchEnable() {
    SetTouch(true);
}

bool MainBtn_Level::touchEnabled() const {
    const LevelButtonLooks* looks = _looks.get();
    return looks && looks->views().clickBtn && looks->views().clickBtn->interactable();
}

engine::RectTransform* MainBtn_Level::GetRewardRoot() const {
    return _looks ? _looks->views().rewardRoot.get() : nullptr;
}

engine::RectTransform* MainBtn_Level::GetShowNode(int levelDifficulty) const {
    return _looks ? _looks->GetShowNode(levelDifficulty) : nullptr;
}

void MainBtn_Level::ShowStageLook(bool visible) {
    if (_looks) Show(_looks->views().compAllLevelGamePlayState.get(), visible);
}

void MainBtn_Level::ResetStageShine() {
    if (_looks && _looks->views().compAllLevelGamePlayShiny)
        _looks->views().compAllLevelGamePlayShiny->SetLocation(1.0f);
}

// Puts a path level on the button: look, reward, event badge and delayed unlock. It also hides the
// stage look, which is how StateChangeToNormal gets rid of it.
void MainBtn_Level::ShowLevel(int levelIndex) {
    LevelButtonLooks* looks = _looks.get();
    if (!looks) return;
    const LevelInfoActivityData* row = Row(levelIndex);
    if (!row) {
        // An earlier ShowLevel may have an unlock pending. It has to be cancelled, or the button
        // would become tappable again with no level to enter. The last shown index is left as it
        // was.
        CancelInvoke(kTouchInvoke);
        SetTouch(false);
        looks->ShowNoLevel(rules::kNoLevelKey);
        UpdateRewardShow(false);
        looks->ResetShines();
        ShowStageLook(false);
        return;
    }
    looks->ShowLook(row->LevelDifficulty, LevelButtonLooks::LevelText(levelIndex));
    // Difficulty 0 pays no pieces, so the whole reward root is hidden. UpdateActivityAward has to
    // come after this choice, because the badge is decided on top of it.
    if (row->LevelDifficulty == 0) {
        UpdateRewardShow(false);
    } else {
        UpdateRewardShow(true);
        looks->ShowPieceReward(true, row->PieceAward);
    }
    // Saved at once, so that after a restart StartRule compares the next level with what the
    // player really saw.
    if (FragmentData* flags = Flags()) {
        flags->LastShowLevelIndex = levelIndex;
        GameDataManager::Instance().SaveFragmentData();
    }
    UpdateActivityAward(levelIndex);
    Invoke(kTouchInvoke, &MainBtn_Level::SetTouchEnable, rules::kTouchDelay);
    looks->ResetShines();
    ShowStageLook(false);
}

// The root holds two alternative groups, one for the stage and one for hard levels, and the mode
// picks exactly one. When hiding, the groups keep their state, since the root covers them; they
// are set again on the next show.
void MainBtn_Level::UpdateRewardShow(bool visible) {
    LevelButtonLooks* looks = _looks.get();
    if (!looks) return;
    const LevelButtonViews& v = looks->views();
    Show(v.rewardRoot.get(), visible);
    if (!visible) return;
    const bool stage = InStageMode();
    Show(v.compAllLevelGamePlayRewardGameObject.get(), stage);
    Show(v.hardReward.get(), !stage);
    if (stage && v.compAllLevelGamePlayText)
        Utils::SetSizeDeltaX(static_cast<engine::RectTransform*>(v.compAllLevelGamePlayText->transform()),
                             rules::kStageTextWidth);
}

// Rewrites the stage texts and the bar from the stage manager's current values. It does not make
// the stage look visible, so it may run before the look is switched on.
void MainBtn_Level::UpdateStage() {
    LevelButtonLooks* looks = _looks.get();
    if (!looks) return;
    const LevelButtonViews& v = looks->views();
    CompAllLevelGamePlayManager& stages = CompAllLevelGamePlayManager::Instance();
    if (v.compAllLevelGamePlayText)
        v.compAllLevelGamePlayText->SetText(
            GameTools::GetFormatStr(rules::kStageFormatKey, stages.CurrStage()), false);
    const rules::StageProgress progress = rules::StageProgressOf(stages.GetCompleteLevelCount());
    if (v.compAllLevelGamePlayProgressText) v.compAllLevelGamePlayProgressText->SetText(progress.text, false);
    if (v.compAllLevelGamePlayProgress)
        Utils::SetSizeDeltaX(v.compAllLevelGamePlayProgress.get(), progress.width);
}

// Chooses its branch by whether the index has a level row, not by InStageMode. With a row it shows
// the path badge for that level's difficulty; without one, as with -1, it hides the badge and sets
// each stage item separately.
void MainBtn_Level::UpdateActivityAward(int levelIndex) {
    LevelButtonLooks* looks = _looks.get();
    if (!looks) return;
    const level_button::EventState state = LevelButtonLooks::CurrentEventState();
    if (const LevelInfoActivityData* row = Row(levelIndex)) {
        looks->ShowEventBadge(level_button::PathLevelEventBadge(state, levelIndex, row->LevelDifficulty),
                              state.themeId);
        return;
    }
    looks->HideEventBadge();
    const LevelButtonViews& v = looks->views();
    const rules::StageItems items = rules::StageItemsOf(state);
    const ILoopMergeLooks& sprites = FinishServices::Instance().loopMergeLooks();
    const IDigLooks& wandSprites = FinishServices::Instance().digLooks();
    if (engine::Image* wand = v.wabaoRewardImage.get()) {
        Show(wand->transform(), items.dig);
        if (items.dig) {
            looks->SetItemSprite(wand, wandSprites.WaBaoMagicSpriteKey());
            const float scale = level_button::WandScale(state.themeId, rules::kStageWandScales);
            // A scale of 1 leaves the transform untouched, and so does a theme that is not
            // upright. The rotation and scale already on the image then stay in force.
            if (scale != 1.0f) wand->transform()->SetLocalScale({scale, scale, 1});
            if (rules::StageWandUpright(state.themeId)) wand->transform()->SetLocalEulerAngles({0, 0, 0});
        }
    }
    if (engine::Image* box = v.newMergeRewardImage.get()) {
        Show(box->transform(), items.merge);
        if (items.merge) looks->SetItemSprite(box, sprites.MergeItemSpriteKey());
    }
    if (v.christmasRewardImage) Show(v.christmasRewardImage->transform(), items.christmas);
    // The items sit in the reward area, so one running event is enough to open it. With no event
    // the root is left as it is, because the stage may already be showing it.
    if (items.any()) UpdateRewardShow(true);
}

// ---- Look changes ---------------------------------------------------------------------------------

void MainBtn_Level::CheckChangeAnim() {
    if (InStageMode()) return;
    LevelButtonLooks* looks = _looks.get();
    if (!looks) return;
    // No change is owed, so the shine and the bubble both start without delay.
    if (!_waitShowChangeAnim) {
        RepeatIdle(0.0f, 0.0f);
        return;
    }
    // Cleared before the animation starts, so a second event while it runs does not start the same
    // change again.
    _waitShowChangeAnim = false;
    // The index is fixed once for the whole change, so the target look and the level shown in the
    // callback agree even if progress moves on meanwhile.
    const int next = ActivityManager::Instance().GetCurrentCanPlayIndex();
    // The callbacks can outlive the button. They hold a checked reference, not a plain `this`, and
    // do nothing once the button is gone.
    engine::Ref<MainBtn_Level> self(this);
    looks->StartLookChange(GetShowNode(DifficultyAt(LastShowLevelIndex())), GetShowNode(DifficultyAt(next)),
                           {[self, next] {
                                if (MainBtn_Level* b = self.get()) b->ShowLevel(next);
                            },
                            [self] {
                                if (MainBtn_Level* b = self.get())
                                    b->RepeatIdle(level_button::kIdleDelay, level_button::kIdleDelay);
                            },
                            {}});
}

// Leads from the last path level's look to the stage look. The last level is taken from the path's
// end, since a finished path has no next playable level to ask.
void MainBtn_Level::NormalChangeToState() {
    LevelButtonLooks* looks = _looks.get();
    if (!looks) return;
    // The texts and the bar are filled before the animation, so the stage look does not appear
    // with old values.
    UpdateStage();
    engine::RectTransform* from = GetShowNode(DifficultyAt(ActivityManager::Instance().GetLastLevelIndex()));
    engine::RectTransform* stage = looks->views().compAllLevelGamePlayState.get();
    engine::Ref<MainBtn_Level> self(this);
    engine::Ref<engine::RectTransform> fromRef(from);
    looks->StartLookChange(from, stage,
                           {[self, fromRef] {
                                MainBtn_Level* b = self.get();
                                if (!b) return;
                                b->ShowStageLook(true);
                                Show(fromRef.get(), false);
                                b->ResetStageShine();
                                // Stops the repetitions left over from the path look. They start
                                // again only through the second callback or another RepeatIdle
                                // call, such as the one in OnClick.
                                b->CancelIdle();
                                b->UpdateActivityAward(-1);
                            },
                            [self] {
                                MainBtn_Level* b = self.get();
                                // The idle effects restart only if ShowMainLevelBubbleAnim was
                                // received before this callback. The flag is used up here, so one
                                // event covers one change.
                                if (!b || !b->_forceShowBubbleAnim) return;
                                b->_forceShowBubbleAnim = false;
                                b->RepeatIdle(level_button::kIdleDelay, level_button::kIdleDelay);
                            },
                            {}});
}

// The way back from the stage look to the next playable level. ShowLevel does the actual swap,
// including hiding the stage look, recording the level and scheduling the unlock.
void MainBtn_Level::StateChangeToNormal() {
    LevelButtonLooks* looks = _looks.get();
    if (!looks) return;
    const int next = ActivityManager::Instance().GetCurrentCanPlayIndex();
    engine::Ref<MainBtn_Level> self(this);
    looks->StartLookChange(looks->views().compAllLevelGamePlayState.get(), GetShowNode(DifficultyAt(next)),
                           {[self, next] {
                                MainBtn_Level* b = self.get();
                                if (!b) return;
                                b->ResetStageShine();
                                // Only the shine is stopped at the swap; a running bubble
                                // repetition carries on until RepeatIdle replaces both.
                                b->CancelInvoke(kShineInvoke);
                                b->ShowLevel(next);
                            },
                            [self] {
                                if (MainBtn_Level* b = self.get())
                                    b->RepeatIdle(level_button::kIdleDelay, level_button::kIdleDelay);
                            },
                            {}});
}

// ---- Idle animations ------------------------------------------------------------------------------

void MainBtn_Level::RepeatIdle(float shineDelay, float bubbleDelay) {
    // Without this cancel, a second call would add another pair of repetitions and the effects
    // would play more than once per period.
    CancelIdle();
    InvokeRepeating(kShineInvoke, &MainBtn_Level::PlaySaoguangAnim, shineDelay, level_button::kIdleRepeat);
    InvokeRepeating(kBubbleInvoke, &MainBtn_Level::PlayBubbleAnim, bubbleDelay, level_button::kIdleRepeat);
}

void MainBtn_Level::CancelIdle() {
    CancelInvoke(kShineInvoke);
    CancelInvoke(kBubbleInvoke);
}

void MainBtn_Level::PlaySaoguangAnim() {
    LevelButtonLooks* looks = _looks.get();
    if (!looks) return;
    // The mode can already be the stage while its look is still hidden, before the change
    // animation. The shine plays only once that look is active.
    if (InStageMode()) {
        const LevelButtonViews& v = looks->views();
        if (v.compAllLevelGamePlayState && v.compAllLevelGamePlayShiny &&
            v.compAllLevelGamePlayState->gameObject()->activeSelf())
            v.compAllLevelGamePlayShiny->Play();
        return;
    }
    if (ActivityManager::Instance().CheckAllOver()) return;
    looks->PlayShines();
}

void MainBtn_Level::PlayBubbleAnim() {
    LevelButtonLooks* looks = _looks.get();
    if (!looks) return;
    // While a help module is open this round is skipped entirely, without even stopping a bubble
    // that is already playing. The repetition itself goes on, so a later round can play again.
    if (const HelpGameData* story = GameDataManager::Instance().HelpGameData(); story && story->mHelpModule)
        return;
    // Each round first stops the previous bubble and hands over the base scale. That happens even
    // when no new bubble follows.
    looks->StopBubble(rules::kBaseScale);
    const bool play = InStageMode() ? CompAllLevelGamePlayManager::Instance().HaveShowEntranceGuide()
                                    : !ActivityManager::Instance().CheckAllOver();
    if (play) looks->PlayBubble();
}

// ---- The tap --------------------------------------------------------------------------------------

void MainBtn_Level::OnClick() {
    // A waiting pop-up takes the tap: it is only logged and the button does nothing.
    // SetIgnorePopTypes lifts this check.
    if (!_ignorePopType) {
        const PopType waiting = PopQueueManager::Instance().GetPopType();
        if (waiting != PopType::None) {
            LogUtility::Log("当前还有{0}需要弹出", static_cast<int>(waiting));
            return;
        }
    }
    if (!InStageMode()) {
        if (GameTools::CheckCanEnterNextLevel()) ActivityManager::Instance().EnterNextLevel();
        return;
    }
    // The permission is used up by the stage tap, so the next tap checks the pop-up queue again.
    _ignorePopType = false;
    EventManager::Instance().FireNameEvent(EventName::NotifyHelpGameEntranceGuideResetData);
    UIManager& ui = UIManager::Instance();
    ui.RemovePanel(kForceGuidePanel);
    // Blocks input while the stage configuration loads, which prevents a second tap from starting
    // another load. Every way out of the callbacks below has to remove this panel, or the screen
    // stays blocked.
    ui.ShowPanel(kIgnoreTouchPanel);
    if (CompAllLevelGamePlayManager::Instance().GuideStep() == 0)
        RepeatIdle(level_button::kIdleDelay, level_button::kIdleDelay);
    engine::Ref<MainBtn_Level> self(this);
    // The panel is taken down through UIManager and not through the button, so it also disappears
    // if the button was destroyed during the load. Only the step one frame later needs the button
    // to be alive.
    CompAllLevelGamePlayManager::Instance().LoadConfigAndCheckRes([self](bool ready) {
        UIManager& panels = UIManager::Instance();
        if (!ready) {
            panels.RemovePanel(kIgnoreTouchPanel);
            return;
        }
        panels.ShowPanelAsync(kStageBoardPanel, {}, true, {}, {}, [self](UIPanel*) {
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
            // One frame later the home turns itself transparent behind the board.
            if (MainBtn_Level* b = self.get())
                b->DoNextFrame([] {
                    EventManager::Instance().FireValueEvent(EventName::UpdateHelpGameVisibleState, false);
                });
        });
    });
    // Runs right after the load has been requested, whether or not the board opens in the end.
    EventManager::Instance().PostNameEvent(EventName::StopCompAllLevelGamePlayBubbleAnim);
}

// ---- The code-built button ------------------------------------------------------------------------

MainBtn_Level* BuildMainBtnLevel(engine::Transform* parent) {
    LevelButtonTemplate tpl;
    tpl.name = MainBtn_Level::kName;
    tpl.stageLook = true;
    // PlayBubbleAnim passes this same constant to StopBubble. The two have to match, or the button
    // would change size when a bubble is stopped.
    tpl.params.baseScale = home_level_button::kBaseScale;
    tpl.params.wandScales = home_level_button::kPathWandScales;
    LevelButtonLooks* looks = BuildLevelButton(parent, tpl);
    if (!looks) return nullptr;
    auto* button = looks->gameObject()->AddComponent<MainBtn_Level>();
    // Has to happen before Start runs, which reads the looks to attach the tap handler.
    button->Assign(looks);
    return button;
}

}  // namespace tessavel
