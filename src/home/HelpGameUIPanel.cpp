/*
 * Runs the home screen from its first frame to its destruction. Start queues the automatic pop-ups
 * and pays a reward left over from an earlier run; Update then dispatches the queue. A module
 * change event drives the curtain between the home view and the decoration module, with _animState
 * holding the last direction and _canShowPop closed while the module is open.
 * KeepGameData.CanExitHelp is shared with the back key and is off while a switch is under way.
 * Returning from a level reopens the panel the player came from, then frees assets over several
 * frames before an ad may show.
 */
#include "home/HelpGameUIPanel.h"
#include "gamedata/home/ChapterReward.h"

#include <memory>
#include <vector>

#include "gamedata/seams/AppServices.h"
#include "gameui/shell/AppUiServices.h"
#include "gamedata/services/AudioManager.h"
#include "gameui/shell/Evaluation.h"
#include "gameui/shell/SettingsUIPanel.h"
#include "gamedata/services/NetTime.h"
#include "board/core/LevelFlow.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/TimeUtility.h"
#include "framework/ui/UIManager.h"
#include "engine/assets/Template.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gamedata/home/HelpGameDataMgr.h"
#include "gameui/rewards/CurrencyBars.h"
#include "level/launch/GameManager.h"
#include "gamedata/game/GameDataManager.h"
#include "progression/ActivityManager.h"
#include "progression/CompAllLevelGamePlayManager.h"

namespace tessavel {

namespace {

GameDataManager& Data() { return GameDataManager::Instance(); }

// The delayed calls the panel owns, by name, so a newer one replaces or cancels an older one.
constexpr const char* kDoMainLogic = "DoMainLogic";
constexpr const char* kWaitShowBlack5Anim = "WaitShowBlack5Anim";
constexpr const char* kCheckAddNewPop = "CheckAddNewPop";

constexpr const char* kDailyPanel = "DailyUIPanel";
constexpr const char* kStageBoardPanel = "CompAllLevelGamePlayUIPanel";
constexpr const char* kRewardBoxPanel = "FlyRewardGiftBoxAndOpen";
// These two are the arguments of the ad call after a level; no panel is opened with them here.
constexpr const char* kPauseData = "PauseUIPanel";
constexpr const char* kPuzzleExit = "puzzle_exit";

}  // namespace

// Reads the record on each call instead of caching, so a delayed call can ask whether the player
// is still in the module. Without a record the answer is the home view.
bool HelpGameUIPanel::HelpModule() const {
    const HelpGameData* progress = Data().HelpGameData();
    return progress && progress->mHelpModule;
}

// ---- Life ------------------------------------------------------------------------------------------

void HelpGameUIPanel::Awake() {
    AudioManager::Instance().SetMaxPoolCount(kSoundPoolLimit);
    // Borrowed from the data manager and possibly null, hence the checks before each use in
    // FirstFrame.
    _fragmentData = Data().FragmentData.get();
    engine::RectTransform* talkLayer = nullptr;
    if (engine::Transform* child = transform()->Find(kTalkShowLayer))
        talkLayer = dynamic_cast<engine::RectTransform*>(child);
    // Published for code outside the panel. It is null when the child is missing or is not a
    // RectTransform, and OnDestroy withdraws it.
    Data().KeepGameData.HelpTalkLayer = talkLayer;
    HomePanelServices::Instance().loopMerge().CheckShowCurentActivity();
}

// Each registration here has its twin in OnDisable with the same event and method. A new handler
// needs both, or it stays registered while the panel is disabled.
void HelpGameUIPanel::OnEnable() {
    EventManager& e = EventManager::Instance();
    e.RegisterEvent(QVObserver::MainSceneUI_EnterNextDecorateScene, this, &HelpGameUIPanel::EnterNextDecorateScene);
    e.RegisterEvent(QVObserver::MainSceneUI_FlyRewardBox, this, &HelpGameUIPanel::FlyRewardGiftBox);
    e.RegisterEvent(QVObserver::MainSceneUI_ShowHGSceneDecorateDone, this,
                    &HelpGameUIPanel::ShowHGSceneCongratulateAlert);
    e.RegisterEvent(EventName::HelpGameChangeBgSuccess, this, &HelpGameUIPanel::OnHelpGameChangeBgSuccess);
    e.RegisterEvent(QVObserver::HelpGame_ModuleChange, this, &HelpGameUIPanel::OnChangeHelpModule);
    e.RegisterEvent(EventName::BackToHome, this, &HelpGameUIPanel::OnBackToHome);
    e.RegisterEvent(EventName::ResetPrePopType, this, &HelpGameUIPanel::OnResetPrePopType);
    e.RegisterEvent(EventName::UpdateHelpGameVisibleState, this, &HelpGameUIPanel::OnUpdateHelpGameVisibleState);
    e.RegisterEvent(EventName::StopWaitShowLevelBtnAnim, this, &HelpGameUIPanel::OnStopWaitShowLevelBtnAnim);
    e.RegisterEvent(EventName::FireHelpBtnSmallBigAnim, this, &HelpGameUIPanel::OnFireHelpBtnSmallBigAnim);
    e.RegisterEvent(EventName::BackToMain, this, &HelpGameUIPanel::OnBackToMain);
    e.RegisterEvent(EventName::CheckLevelPromotionFunctionBtn, this,
                    &HelpGameUIPanel::OnCheckLevelPromotionFunctionBtn);
    e.RegisterEvent(EventName::RefreshLoopActivity, this, &HelpGameUIPanel::OnRefreshLoopActivity);
}

void HelpGameUIPanel::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(QVObserver::MainSceneUI_EnterNextDecorateScene, this,
                      &HelpGameUIPanel::EnterNextDecorateScene);
    e.UnRegisterEvent(QVObserver::MainSceneUI_FlyRewardBox, this, &HelpGameUIPanel::FlyRewardGiftBox);
    e.UnRegisterEvent(QVObserver::MainSceneUI_ShowHGSceneDecorateDone, this,
                      &HelpGameUIPanel::ShowHGSceneCongratulateAlert);
    e.UnRegisterEvent(EventName::HelpGameChangeBgSuccess, this, &HelpGameUIPanel::OnHelpGameChangeBgSuccess);
    e.UnRegisterEvent(QVObserver::HelpGame_ModuleChange, this, &HelpGameUIPanel::OnChangeHelpModule);
    e.UnRegisterEvent(EventName::BackToHome, this, &HelpGameUIPanel::OnBackToHome);
    e.UnRegisterEvent(EventName::ResetPrePopType, this, &HelpGameUIPanel::OnResetPrePopType);
    e.UnRegisterEvent(EventName::UpdateHelpGameVisibleState, this, &HelpGameUIPanel::OnUpdateHelpGameVisibleState);
    e.UnRegisterEvent(EventName::StopWaitShowLevelBtnAnim, this, &HelpGameUIPanel::OnStopWaitShowLevelBtnAnim);
    e.UnRegisterEvent(EventName::FireHelpBtnSmallBigAnim, this, &HelpGameUIPanel::OnFireHelpBtnSmallBigAnim);
    e.UnRegisterEvent(EventName::BackToMain, this, &HelpGameUIPanel::OnBackToMain);
    e.UnRegisterEvent(EventName::CheckLevelPromotionFunctionBtn, this,
                      &HelpGameUIPanel::OnCheckLevelPromotionFunctionBtn);
    e.UnRegisterEvent(EventName::RefreshLoopActivity, this, &HelpGameUIPanel::OnRefreshLoopActivity);
}

void HelpGameUIPanel::Start() {
    FirstFrame();
}

void HelpGameUIPanel::FirstFrame() {
    GameDataManager& data = Data();
    PopQueueManager& queue = PopQueueManager::Instance();
    // 1.
    if (_coinBar) _coinBar->SetCanHideBlack5Anim();
    // State 0 hides the curtain and also marks that no switch has run yet, so the first return to
    // the home view skips its delay.
    SetAnimState(0);
    data.KeepGameData.CanLoadAd = true;
    // 2.
    ActivityManager::Instance().DownloadNeededConfig();
    CompAllLevelGamePlayManager::Instance().DownloadNeededConfig();
    // 3.
    IAds& ads = AppServices::Instance().ads();
    ads.CheckLoadBanner();
    ads.CheckLoadInt();
    ads.CheckLoadRv();
    // 4.
    queue.AddPopType(PopType::ReceivePieces);
    queue.AddPopType(PopType::ReceiveCombo);
    queue.AddPopType(PopType::HelpPreThreeGuide);
    queue.AddPopType(PopType::DailyNewMonth);
    // 5. The piece bar keeps the old balance until the pieces have flown.
    if (data.ShowStarCount() < data.StarCount())
        EventManager::Instance().FireValueEvent<int>(EventName::UpdatePieceBarShow, data.ShowStarCount());
    // 6.
    if (_fragmentData && _fragmentData->WaitShowEvaluation) {
        // The flag is cleared and saved before the pop-up is queued, so one request asks once,
        // even if the game stops before the pop-up is seen.
        _fragmentData->WaitShowEvaluation = false;
        data.SaveFragmentData();
        Evaluation::RecordShowTime();
        queue.AddPopType(PopType::Evaluation);
    }
    // 7. The limited offer is only recorded on the first day it qualifies.
    if (_fragmentData && _fragmentData->WaitShowLimitRemoveAd) {
        _fragmentData->WaitShowLimitRemoveAd = false;
        data.SaveFragmentData();
        const std::int64_t today = TimeUtility::GetTargetStartTimeStamp(NetTime::Instance().Now());
        // The test is whether a time was ever recorded, not whether the day has changed: a value
        // below 1 only stores today's start, and the next time the flag is up the offer is queued.
        if (_fragmentData->LastAutoShowLimitRemoveAdTime >= 1) queue.AddPopType(PopType::LimitRemoveAd);
        _fragmentData->LastAutoShowLimitRemoveAdTime = today;
        data.SaveFragmentData();
    }
    // 8.
    HomePanelServices::Instance().daily().CheckDownloadTodayImage();
    if (static_cast<int>(data.QualityType) > 0) HomePanelServices::Instance().collections().CheckDownloadCollectionFace();
    // 9. The coin bar keeps the coins of before the level until they have been counted in.
    if (data.UserData) {
        // With 200 recorded and 250 owned, the bar is set back to 200 and the gold pop-up is
        // queued. With nothing recorded, or no gain since, the bar is left alone.
        const int recorded = data.UserData->PreRecordGoldCount;
        if (recorded > 0 && recorded < data.UserData->GetItemCount(ItemType::Gold)) {
            EventManager::Instance().FireValueEvent<int>(EventName::UpdateCoinBarShow, recorded);
            queue.AddPopType(PopType::ReceiveGold);
        }
    }
    // 10.
    queue.AddPopType(PopType::CompAllLevelGamePlay);
    // 11.
    HomePanelServices::Instance().featurePops().CheckAddNewPop();
    // The direct call above covers the first second; the repeats start one period later.
    InvokeRepeating(kCheckAddNewPop, std::function<void()>([] { HomePanelServices::Instance().featurePops().CheckAddNewPop(); }),
                    kCheckPopPeriod, kCheckPopPeriod);
    // 12.
    EventManager::Instance().PostNameEvent(EventName::BackToMain);
    GameManager::Instance().WaitEnterGame = false;
    _started = true;
    PayPendingChapterReward();
}

void HelpGameUIPanel::Update() {
    DispatchPopUps();
}

void HelpGameUIPanel::OnDestroy() {
    _smallBigSequence.Kill();
    _smallBigSequence = {};
    _catchUpSequence.Kill();
    // Withdrawn only if the layer sits under this panel, so that a layer published by another
    // panel stays in place.
    if (Data().KeepGameData.HelpTalkLayer && Data().KeepGameData.HelpTalkLayer->transform()->IsChildOf(transform()))
        Data().KeepGameData.HelpTalkLayer = nullptr;
    if (CloseCallback) {
        // Moved out and emptied before the call, so the callback runs once even if it leads back
        // to this panel.
        Action close = std::move(CloseCallback);
        CloseCallback = {};
        close();
    }
    UIPanel::OnDestroy();
}

// ---- Transition ------------------------------------------------------------------------------------

void HelpGameUIPanel::SetAnimState(int value) {
    // Recorded even without a curtain group, because OnChangeHelpModule decides by it. 0 hides the
    // curtain at once, 1 is the way into the module and hides it after kHideAnimDelay, 2 is the
    // way home and keeps it visible.
    _animState = value;
    engine::CanvasGroup* group =
        _helpGameChangeAnimator ? _helpGameChangeAnimator->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) return;
    if (value == 2) {
        // Going home 0.3 s after entering would otherwise let the hide planned for 0.5 s blank the
        // curtain in the middle of the return.
        if (_animShow) StopCoroutine(_animShow);
        _animShow = {};
        group->SetAlpha(1);
    } else if (value == 1) {
        // An older timer is stopped first, so the delay counts from the latest entry.
        if (_animShow) StopCoroutine(_animShow);
        _animShow = DelayToDo(kHideAnimDelay, [this] { HideAnim(); });
    } else {
        group->SetAlpha(0);
    }
}

void HelpGameUIPanel::HideAnim() {
    if (_helpGameChangeAnimator)
        if (auto* group = _helpGameChangeAnimator->gameObject()->GetComponent<engine::CanvasGroup>())
            group->SetAlpha(0);
    // The routine has run out, so the handle is emptied and SetAnimState does not try to stop it
    // later.
    _animShow = {};
}

void HelpGameUIPanel::OnChangeHelpModule(const EventObject&) {
    const bool module = HelpModule();
    // A return to the home view leaves DoMainLogic waiting for kMainLogicDelay. Entering the
    // module again within that time must cancel it, or it would allow pop-ups over the module.
    CancelInvoke(kDoMainLogic);
    KeepGameData& keep = Data().KeepGameData;
    if (module) {
        // A repeated event while the state is already 1 only hides the home view; the transition
        // and the analytics event are not run twice.
        if (_helpGameChangeAnimator && _animState != 1) {
            SetAnimState(1);
            _helpGameChangeAnimator->SetTrigger(kShowTrigger);
            AppServices::Instance().analytics().LogEvent("enter_story", {}, false);
            // The home view goes once the curtain covers it.
            DelayTimeToDo(kCoveredDelay, [this] {
                // The player may have turned back during the delay, so the module flag is read
                // again before the view is hidden.
                if (HelpModule()) SetHomeViewShown(false);
            });
        } else {
            SetHomeViewShown(false);
        }
        _canShowPop = false;
        // The back key does nothing until the delayed call below, kEnterExitDelay later, turns
        // this on again.
        keep.CanExitHelp = false;
        DelayTimeToDo(kEnterExitDelay, [] {
            GameDataManager::Instance().KeepGameData.CanExitHelp = true;
            EventManager::Instance().PostNameEvent(EventName::ForceHideBlack5Anim);
        });
        return;
    }
    // State 2 stays after the return is over, so further home events are ignored until the module
    // has been entered again.
    if (!_helpGameChangeAnimator || _animState == 2) return;
    // Taken before SetAnimState overwrites it, since the delay depends on where the return starts:
    // none from state 0, kReturnDelay from state 1.
    const int oldState = _animState;
    SetAnimState(2);
    keep.CanExitHelp = false;
    DelayTimeToDo(oldState == 0 ? 0.0f : kReturnDelay, [this, oldState] { ReturnToHome(oldState); });
}

// Alpha alone would leave invisible buttons that still take taps, so raycasts and interaction
// switch with it. The object stays active, and its components keep running.
void HelpGameUIPanel::SetHomeViewShown(bool shown) {
    if (!_homeView) return;
    _homeView->SetAlpha(shown ? 1.0f : 0.0f);
    _homeView->SetBlocksRaycasts(shown);
    _homeView->SetInteractable(shown);
}

void HelpGameUIPanel::ReturnToHome(int) {
    Data().KeepGameData.CanExitHelp = true;
    SetHomeViewShown(true);
    if (_helpGameChangeAnimator) _helpGameChangeAnimator->SetTrigger(kHideTrigger);
    // Started by name so that OnChangeHelpModule can cancel it when the module is entered again.
    Invoke(kDoMainLogic, &HelpGameUIPanel::DoMainLogic, kMainLogicDelay);
    // The first return only arms the flag; sounds are stopped from the next return on.
    if (_canStopSound) AudioManager::Instance().StopAllSounds();
    _canStopSound = true;
}

void HelpGameUIPanel::DoMainLogic() {
    // Reopens the pop-up gate that entering the module closed, after the return has had
    // kMainLogicDelay to play.
    _canShowPop = true;
    EventManager& e = EventManager::Instance();
    e.FireNameEvent(EventName::ShowHelpGameEntranceChat);
    e.PostNameEvent(EventName::BackToMain);
    e.PostNameEvent(EventName::ShowBlack5Anim);
    CheckOtherLogic();
}

void HelpGameUIPanel::CheckOtherLogic() {
    GameDataManager& data = Data();
    // With 12 stars owned and 9 shown, the gain has not been played yet, so the button animations
    // wait.
    if (data.StarCount() > data.ShowStarCount()) return;
    if (!GameTools::CheckNewPlayerGuideOver()) return;
    if (data.GetShowSceneId(-1) == 1) {
        const HelpGameData* progress = data.HelpGameData();
        const int bought = progress ? progress->GetCurSceneHadDecoratedFinishedCount(1) : 0;
        // In chapter 1, with one or two purchases made, a star to spend and the guide still
        // queued, the guide goes first. With one purchase and no stars the animations below may
        // run.
        if ((bought == 1 || bought == 2) && data.StarCount() >= 1 &&
            PopQueueManager::Instance().HavePopType(PopType::HelpPreThreeGuide))
            return;
    }
    EventManager::Instance().PostNameEvent(EventName::CheckFunctionBtnPlayUnlockAnim);
    EventManager::Instance().FireNameEvent(EventName::CheckShowLevelBtnChangeAnim);
}

void HelpGameUIPanel::OnUpdateHelpGameVisibleState(const bool& visible) {
    if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(visible ? 1.0f : 0.0f);
    // Cancelled in both directions: hiding soon after showing must not let the older call bring
    // the animation back, and showing twice must restart the wait.
    CancelInvoke(kWaitShowBlack5Anim);
    if (visible)
        Invoke(kWaitShowBlack5Anim, &HelpGameUIPanel::WaitShowBlack5Anim, kBlack5Delay);
    else
        EventManager::Instance().PostNameEvent(EventName::ForceHideBlack5Anim);
}

void HelpGameUIPanel::WaitShowBlack5Anim() {
    EventManager::Instance().FireNameEvent(EventName::ShowBlack5Anim);
}

// ---- The decoration story's hand-overs -------------------------------------------------------------

void HelpGameUIPanel::EnterNextDecorateScene(const EventObject&) {
    GameDataManager& data = Data();
    if (const HelpGameData* current = data.HelpGameData()) {
        // The record is reached as const here, so the change is made on a copy and handed back
        // whole, with the new chapter and the module flag set together.
        HelpGameData progress = *current;
        progress.UnlockNewHelpScene();
        progress.mHelpModule = true;
        data.SetHelpGameData(progress);
    }
    EventManager::Instance().FireValueEvent<bool>(QVObserver::HelpGame_UpdateSceneBg, true);
}

// The event carries two values in order, the box object and the reward set. With any other payload
// the panel still opens, with a null box and an empty set.
void HelpGameUIPanel::FlyRewardGiftBox(const EventObject& data) {
    engine::Ref<engine::GameObject> box;
    std::shared_ptr<RewardConfigSet> rewards;
    // An element of the wrong type is taken as absent.
    if (const auto* pair = std::any_cast<std::vector<std::any>>(&data); pair && pair->size() == 2) {
        if (const auto* b = std::any_cast<engine::Ref<engine::GameObject>>(&(*pair)[0])) box = *b;
        // Copied out of the event data, because the panel callback may run after this handler has
        // returned.
        if (const auto* r = std::any_cast<RewardConfigSet>(&(*pair)[1])) rewards = std::make_shared<RewardConfigSet>(*r);
    }
    // The chapter whose reward this is: recorded as granted once the rewards are paid.
    const HelpGameData* help = Data().HelpGameData();
    // Fixed now rather than in the callback, since the current chapter may have moved on by the
    // time the panel is open.
    const int chapter = help ? help->mCurrentHelpSceneId : 0;
    UIManager::Instance().ShowPanelAsync(
        kRewardBoxPanel, {}, true, {}, {}, [box, rewards, chapter](UIPanel* panel) {
            if (auto* open = dynamic_cast<FlyRewardGiftBoxAndOpen*>(panel))
                open->ShowRewardLayer(true, false, box.get(), rewards ? *rewards : RewardConfigSet{},
                                      ChapterRewardGrant(chapter));
        });
    AppServices::Instance().analytics().LogEvent(
        "story_chaptercomplete", {{"chapter", std::to_string(Data().GetShowSceneId(-1))}}, false);
    // Timed from the event, not from the panel's opening, so the scene leaves even if the panel is
    // slow to load.
    DelayTimeToDo(kSceneExitDelay, [this] {
        if (_helpGameSceneUI) _helpGameSceneUI->OnExit();
    });
}

// Builds the step that marks a chapter as rewarded, to be run when the payment is made. The normal
// hand-over and the late payment at start both use it, so they share one rule.
std::function<void(PaidRecords&)> HelpGameUIPanel::ChapterRewardGrant(int chapter) {
    return [chapter](PaidRecords& paid) {
        GameDataManager& data = Data();
        // Looked up when the payment runs instead of being captured, so the mark goes into the
        // record that is live at that moment.
        HelpGameData* help = data.HelpGameDataMgr ? data.HelpGameDataMgr->LiveHelpGameData() : nullptr;
        // The mark only moves up: with 3 recorded, chapter 3 or lower changes nothing and requests
        // no save, while chapter 4 records 4.
        if (!help || chapter <= help->mHadGetFinishBoxSceneId) return;
        help->mHadGetFinishBoxSceneId = chapter;
        paid.Decoration();
    };
}

// Makes up for a reward that was earned but not marked as granted. It opens the box panel directly
// and does not pass through the pop-up queue.
void HelpGameUIPanel::PayPendingChapterReward() {
    const HelpGameData* help = Data().HelpGameData();
    if (!help || !IsCurSceneRewardPending(*help)) return;
    const int chapter = help->mCurrentHelpSceneId;
    const RewardConfigSet* set = help->GetScenceRewardConfigSet();
    if (!set) {
        // Nothing to pay: the chapter counts as rewarded.
        Payment granted;
        granted.what = "chapter reward";
        granted.mark = ChapterRewardGrant(chapter);
        Data().Pay(std::move(granted));
        return;
    }
    LogUtility::LogWarning("章节奖励未发放，补发 " + std::to_string(chapter));
    // Copied because the callback runs later and should not depend on the configuration behind the
    // pointer.
    const RewardConfigSet rewards = *set;
    UIManager::Instance().ShowPanelAsync(kRewardBoxPanel, {}, true, {}, {}, [rewards, chapter](UIPanel* panel) {
        auto* open = dynamic_cast<FlyRewardGiftBoxAndOpen*>(panel);
        if (!open) return;
        // The normal hand-over receives its chest with the event; here one is made as a child of
        // the panel. If that fails, the rewards are not shown and the chapter is not marked.
        auto chest = engine::AssetStore::Instance().Load<engine::Template>(kGiftChestKey);
        engine::GameObject* box = chest ? chest->Instantiate(open->transform(), false) : nullptr;
        if (!box) {
            LogUtility::LogError("章节奖励补发：没有宝箱");
            return;
        }
        // Not the chapter's end: no closing dialogue follows.
        open->ShowRewardLayer(false, false, box, rewards, ChapterRewardGrant(chapter));
    });
}

void HelpGameUIPanel::ShowHGSceneCongratulateAlert(const EventObject&) {
    DelayTimeToDo(kCongratulateDelay, [this] {
        if (_helpGameSceneUI) _helpGameSceneUI->ShowEndTalk();
    });
}

void HelpGameUIPanel::OnHelpGameChangeBgSuccess(const EventObject&) {
    if (_bgImage) _bgImage->SetEnabled(true);
}

// ---- Small home events -----------------------------------------------------------------------------

void HelpGameUIPanel::OnBackToMain(const EventObject&) {
    if (HomePanelServices::Instance().featurePops().DailyTaskAwardsWaiting())
        PopQueueManager::Instance().AddPopType(PopType::DailyNewTask);
}

void HelpGameUIPanel::OnCheckLevelPromotionFunctionBtn(const EventObject&) {
    if (_functionBtnLevelPromotion) _functionBtnLevelPromotion->UpdateShow();
}

void HelpGameUIPanel::OnRefreshLoopActivity(const EventObject&) {
    // Refreshes only the buttons of the loop activity that is running, then announces its change.
    // For any other id nothing happens.
    switch (AppUiServices::Instance().loopActivities().GetLoopActvityId()) {
        case LoopActvityId::Merge:
            for (FunctionBtnBase* b : {_functionBtnNewMerge.get(), _functionBtnNewMergeGift.get(),
                                       _functionBtnNewMergeProgressGift.get()})
                if (b) b->UpdateShow();
            EventManager::Instance().PostNameEvent(EventName::NewMergeActivityStateChange);
            break;
        case LoopActvityId::Wabao:
            for (FunctionBtnBase* b : {_functionBtnWaBao.get(), _functionBtnWaBaoGift.get()})
                if (b) b->UpdateShow();
            EventManager::Instance().PostNameEvent(EventName::WaBaoActivityStateChange);
            break;
        default:
            break;
    }
}

void HelpGameUIPanel::PlaySmallBigAnim() {
    if (!_pieceIconTransform) return;
    engine::Transform* icon = _pieceIconTransform.get();
    // A pulse that starts over a running one also brings the icon back from where it stands.
    if (_smallBigSequence.IsActive() || _catchUpSequence.IsActive()) {
        // The current scale sets the length of the catch-up, so a restart does not jump from
        // wherever the icon stands.
        const float s = icon->localScale().x;
        _catchUpSequence.Kill();
        _catchUpSequence = engine::Tween::Sequence();
        // At scale 0.5 the shrink lasts about 0.042 s, at 0.4 about 0.083 s, the length of a
        // normal pulse's first half. From 0.6 up the result would be zero or negative and is held
        // at 0.
        _catchUpSequence.Append(engine::Tween::DOScale(icon, kPulseScale, std::max(0.0f, (0.6f - s) * 0.16666667f / 0.4f)));
        _catchUpSequence.Append(engine::Tween::DOScale(icon, kPulseRestScale, kPulseOutSeconds));
        _catchUpSequence.SetLink(icon->gameObject());
    }
    // The old pulse ends before the new one starts. One pulse takes the icon to 0.4 and back to
    // 0.5 in about 0.22 s.
    _smallBigSequence.Kill();
    _smallBigSequence = engine::Tween::Sequence();
    _smallBigSequence.Append(engine::Tween::DOScale(icon, kPulseScale, kPulseInSeconds));
    _smallBigSequence.Append(engine::Tween::DOScale(icon, kPulseRestScale, kPulseOutSeconds));
    _smallBigSequence.SetLink(icon->gameObject());
}

// ---- Back key --------------------------------------------------------------------------------------

void HelpGameUIPanel::DoKeyBack(int64_t) {
    // While the view is switching the key is swallowed, so an escape cannot arrive in the middle
    // of a transition.
    if (Data().KeepGameData.CanExitHelp) EventManager::Instance().FireNameEvent(QVObserver::System_Escape);
}


// ---- Back from a level -----------------------------------------------------------------------------

void HelpGameUIPanel::OnBackToHome(const EventObject&) {
    // Run as a coroutine so that the clean-up is spread over frames instead of blocking the
    // return.
    StartCoroutine(UnLoadAssets());
}

engine::Routine HelpGameUIPanel::UnLoadAssets() {
    KeepGameData& keep = Data().KeepGameData;
    // The panel the player came from is reopened only on the home view, and the first match wins:
    // stage board, then daily, then collection or photo.
    if (!HelpModule()) {
        if (CompAllLevelGamePlayManager::Instance().InGamePlay() && keep.JumpToCompAllLevel) {
            // Cleared before loading starts, so the jump is tried once, even when the resources
            // turn out not to be ready.
            keep.JumpToCompAllLevel = false;
            CompAllLevelGamePlayManager::Instance().LoadConfigAndCheckRes([](bool ready) {
                if (!ready) return;
                UIManager::Instance().ShowPanelAsync(kStageBoardPanel, [] {
                    // The home panel is made transparent one frame after the board's callback, so
                    // there is no moment with neither of them on screen.
                    DelayTaskManager::Instance().DoNextFrame([] {
                        EventManager::Instance().FireValueEvent<bool>(EventName::UpdateHelpGameVisibleState, false);
                    });
                });
            });
        } else if (keep.DailyOverLevelData) {
            UIManager::Instance().ShowPanelAsync(kDailyPanel, [] {
                DelayTaskManager::Instance().DoNextFrame([] {
                    EventManager::Instance().FireValueEvent<bool>(EventName::UpdateHelpGameVisibleState, false);
                });
            }, false);
        } else if (keep.CollectionOverLevelData || keep.EnterPhotoLevel) {
            EventManager::Instance().FireNameEvent(EventName::EnterMyPuzzlePanel);
        }
    }
    // Read and cleared before the first wait, so a second return that starts during this clean-up
    // does not show the same ad again.
    const bool showIntAd = keep.WaitShowIntAd;
    keep.WaitShowIntAd = false;
    co_await engine::Wait::NextFrame();
    // Pools and caches are emptied before the unload, because assets they still refer to would
    // count as used and stay in memory.
    GameTools::ClearPoolsAndCaches();
    co_await engine::Wait::NextFrame();
    auto unload = engine::AssetStore::Instance().UnloadUnusedAssets();
    while (!unload.IsDone()) co_await engine::Wait::NextFrame();
    // The ad comes last, once the unload is done and a further half second has passed, so it does
    // not compete with the clean-up.
    co_await *Data().KeepGameData.GetWaitForSeconds(kMainLogicDelay);
    if (showIntAd) HomePanelServices::Instance().ads().ShowIntAd(kPauseData, kPuzzleExit);
}

}  // namespace tessavel
