/*
 * Decides what a tap on the home's help entrance does and runs the guides that point at it or at
 * the level button. A tap opens the map when all chapters are finished, unlocks the next chapter
 * when the current one is, and otherwise enters the current one. A chapter that is not on the
 * device is downloaded instead, and entering it takes another tap. Events registered while the
 * object is enabled start the guides, the chat and the pulse. Entrance and level button share a
 * single pulse record, so one pulse is stopped before the next begins.
 */
#include "home/HelpBtnRoot.h"
#include "gamedata/home/ChapterReward.h"

#include <string>

#include "base/const/AppConst.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/ResMgr.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gameui/guides/GuideTypes.h"
#include "home/MainBtn_Help.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "progression/CompAllLevelGamePlayManager.h"
#include "progression/MainBtn_Level.h"

namespace tessavel {

namespace {

GameDataManager& Data() {
    return GameDataManager::Instance();
}

// Null until the manager and its save data are both there, so callers must test it.
HelpGameData* Progress() {
    return Data().HelpGameDataMgr ? Data().HelpGameDataMgr->LiveHelpGameData() : nullptr;
}

void ShowNetworkTipAtCentre() {
    GameDataServices::Instance().tips().ShowNetworkTip(static_cast<float>(engine::Screen::width()) / 2,
                                                       static_cast<float>(engine::Screen::height()) / 2);
}

engine::Vector2 ScreenPointOf(engine::Transform* t) {
    const engine::Camera* camera = nullptr;
    if (UIRoot* root = UIRoot::Instance()) camera = root->Camera.get();
    return engine::RectTransformUtility::WorldToScreenPoint(camera, t->position());
}

engine::Vector2 SizeOf(engine::RectTransform* rt) {
    const engine::Rect r = rt->rect();
    return {r.width, r.height};
}

bool StageInPlay() {
    return CompAllLevelGamePlayManager::Instance().InGamePlay();
}

}  // namespace

// Without a button the object's own transform stands in, giving the pulse and the guide something
// to work on.
engine::Transform* HelpBtnRoot::Entrance() const {
    return _helpButton ? _helpButton->transform() : transform();
}

void HelpBtnRoot::Start() {
    if (_helpButton) AddButtonClick(_helpButton.get(), [this] { OnTap(); });
    // A download was interrupted or failed earlier in this run.
    if (Data().KeepGameData.ShowHelpGameEntranceLoading && mainBtn_Help) mainBtn_Help->ShowLoading(true);
}

void HelpBtnRoot::OnEnable() {
    EventManager& e = EventManager::Instance();
    // Each registration here has its match in OnDisable with the same event and handler; a new
    // event must be added to both, or it would still be registered after the object is disabled.
    e.RegisterEvent(EventName::ShowHelpGameEntranceGuide, this, &HelpBtnRoot::OnShowEntranceGuide);
    e.RegisterEvent(EventName::ShowCompAllLevelGamePlayEntranceGuide, this, &HelpBtnRoot::OnShowStageGuide);
    e.RegisterEvent(EventName::EnterDecoration, this, &HelpBtnRoot::OnEnterDecoration);
    e.RegisterEvent(EventName::CheckHelpBtnChatCanShow, this, &HelpBtnRoot::OnCheckChat);
    e.RegisterEvent(EventName::RefreshEntranceLoadingState, this, &HelpBtnRoot::OnRefreshLoading);
    e.RegisterEvent(EventName::UpdateHelpBtnBubbleAnimState, this, &HelpBtnRoot::OnBubbleState);
    e.RegisterEvent(EventName::HelpGameEntranceGuideAnimSync, this, &HelpBtnRoot::OnGuideAnimSync);
    e.RegisterEvent(EventName::StopCompAllLevelGamePlayBubbleAnim, this, &HelpBtnRoot::OnStopStageBubble);
}

void HelpBtnRoot::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::ShowHelpGameEntranceGuide, this, &HelpBtnRoot::OnShowEntranceGuide);
    e.UnRegisterEvent(EventName::ShowCompAllLevelGamePlayEntranceGuide, this, &HelpBtnRoot::OnShowStageGuide);
    e.UnRegisterEvent(EventName::EnterDecoration, this, &HelpBtnRoot::OnEnterDecoration);
    e.UnRegisterEvent(EventName::CheckHelpBtnChatCanShow, this, &HelpBtnRoot::OnCheckChat);
    e.UnRegisterEvent(EventName::RefreshEntranceLoadingState, this, &HelpBtnRoot::OnRefreshLoading);
    e.UnRegisterEvent(EventName::UpdateHelpBtnBubbleAnimState, this, &HelpBtnRoot::OnBubbleState);
    e.UnRegisterEvent(EventName::HelpGameEntranceGuideAnimSync, this, &HelpBtnRoot::OnGuideAnimSync);
    e.UnRegisterEvent(EventName::StopCompAllLevelGamePlayBubbleAnim, this, &HelpBtnRoot::OnStopStageBubble);
}

void HelpBtnRoot::OnDestroy() {
    // The pulse acts on a transform, so it is ended before the base class tears the object down.
    StopBubbleAnim(Entrance(), 1.0f);
    BaseMonoBehaviour::OnDestroy();
}

void HelpBtnRoot::OnTap() {
    // The pulse ends before the tap is handled, with kTappedScale as its base scale, where
    // OnDestroy and OnBubbleState pass 1.
    StopBubbleAnim(Entrance(), kTappedScale);
    EventManager::Instance().PostNameEvent(EventName::StopWaitShowLevelBtnAnim);
    ClickButton();
}

// Works from the most finished state to the least. The test for all chapters comes first because
// the next branch counts one past the current chapter, which after the last one would name a
// chapter that does not exist.
void HelpBtnRoot::ClickButton() {
    EventManager& e = EventManager::Instance();
    e.FireNameEvent(EventName::NotifyHelpGameEntranceGuideResetData);
    // Each tap starts with a clean mark; Download sets it again if this attempt fails too.
    Data().KeepGameData.ShowHelpGameEntranceLoading = false;
    HelpGameData* help = Progress();
    if (!help) {
        LogUtility::LogWarning("装饰存档尚未加载，入口点击忽略");
        return;
    }
    if (help->IsAllScencesHadDecoratedFinished()) {
        // With the module already open, a further tap must not send the map and module events
        // again.
        if (help->mHelpModule) return;
        help->mHelpModule = true;
        e.FireNameEvent(EventName::HelpGameAutoShowMap);
        e.PostNameEvent(QVObserver::HelpGame_ModuleChange);
        return;
    }
    if (help->IsCurSceneHadDecoratedFinished()) {
        // The home pays a reward the last start left unpaid; the next chapter waits for it.
        if (IsCurSceneRewardPending(*help)) return;
        // With chapter 3 finished, next is 4. If 4 is not downloaded, the method returns before
        // unlocking anything, so a tap after the download comes back through this branch and then
        // unlocks it.
        const int next = help->mCurrentHelpSceneId + 1;
        if (!Data().IsSceneDownloaded(next)) {
            Download(next);
            return;
        }
        // The unlock precedes the two refresh events, so their handlers work from the new
        // progress, and the module is entered last.
        help->UnlockNewHelpScene();
        e.FireNameEvent(QVObserver::MainSceneUI_RefreshHelpBtn);
        e.FireValueEvent<bool>(QVObserver::HelpGame_UpdateSceneBg, true);
        EnterHelpModule();
        return;
    }
    const int current = help->mCurrentHelpSceneId;
    if (!Data().IsSceneDownloaded(current)) {
        Download(current);
        return;
    }
    EnterHelpModule();
    UIManager::Instance().RemovePanel(kForceGuidePanel);
}

// Shows the loading sign and fetches the chapter. Only a successful answer hides the sign here;
// offline or after a failure it stays, and the shared mark makes Start show it again when the home
// is rebuilt.
void HelpBtnRoot::Download(int chapterId) {
    if (mainBtn_Help) mainBtn_Help->ShowLoading(true);
    if (!Data().KeepGameData.HaveInternet()) {
        Data().KeepGameData.ShowHelpGameEntranceLoading = true;
        ShowNetworkTipAtCentre();
        return;
    }
    engine::Ref<HelpBtnRoot> self(this);
    auto answer = [self, chapterId](bool success) {
        // If the entrance is gone when the answer arrives, the result is dropped: no mark, no tip.
        if (!self) return;
        // Read only for the log lines; the success argument alone decides what happens.
        const std::string recorded = Data().IsSceneDownloaded(chapterId) ? "True" : "False";
        if (success) {
            if (AppConst::LogOpen) LogUtility::Log("下载场景成功{0} {1}", chapterId, recorded);
            // The player taps again to enter.
            if (self->mainBtn_Help) self->mainBtn_Help->ShowLoading(false);
            return;
        }
        // The delayed step captures its values by copy and touches no member, so it needs no
        // second test of self.
        self->DelayTimeToDo(kDownloadFailDelay, [chapterId, recorded] {
            Data().KeepGameData.ShowHelpGameEntranceLoading = true;
            LogUtility::LogError("下载场景失败" + std::to_string(chapterId) + " " + recorded);
            ShowNetworkTipAtCentre();
        });
    };
    if (ResMgr* downloader = ResMgr::Instance())
        downloader->DownloadHelpScene(chapterId, answer);
    else
        answer(false);
}

void HelpBtnRoot::EnterHelpModule(bool /*flag*/) {
    // The flag is set before the event is posted, so a handler that reads it finds the module
    // open.
    if (HelpGameData* help = Progress()) help->mHelpModule = true;
    EventManager::Instance().PostNameEvent(QVObserver::HelpGame_ModuleChange);
    if (Data().FragmentData) Data().FragmentData->SetCanGuideSyncData(true);
}

void HelpBtnRoot::ShowEntranceGuide() {
    // Marked as shown before the panel has loaded; OnCheckChat lets the chat appear only once this
    // mark is set.
    Data().SetHaveShowEntranceGuide(true);
    // This panel covers the time the guide takes to load. The callback removes it outside the test
    // of self, so it does not stay up when the entrance has gone meanwhile.
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false);
    engine::Ref<HelpBtnRoot> self(this);
    UIManager::Instance().ShowPanelAsync(kForceGuidePanel, {}, true, {}, {}, [self](UIPanel*) {
        if (self) {
            // If the entrance has no rectangle, the guide still gets its data, with position and
            // size left at their defaults.
            auto* entrance = dynamic_cast<engine::RectTransform*>(self->Entrance());
            HelpEntranceGuideData data;
            if (entrance) {
                data.position = ScreenPointOf(entrance);
                data.size = SizeOf(entrance);
            }
            if (self->mainBtn_Help) data.roleSpine = self->mainBtn_Help->GetRoleSpineTransform();
            data.showRoleNode = true;
            EventManager::Instance().FireValueEvent(EventName::NotifyHelpGameEntranceGuideData, data);
        }
        // One showing settles both kinds of queue entry, so both are removed, whichever of them
        // led here.
        PopQueueManager::Instance().RemovePopType(PopType::HelpPreThreeGuide);
        PopQueueManager::Instance().RemovePopType(PopType::HelpEntranceGuide);
        UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
    });
}

void HelpBtnRoot::ShowCompAllLevelEntranceGuide() {
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false);
    DelayTimeToDo(kStageGuideDelay, [this] {
        engine::Ref<HelpBtnRoot> self(this);
        UIManager::Instance().ShowPanelAsync(kForceGuidePanel, {}, true, {}, {}, [self](UIPanel*) {
            // Null when this object is gone or has no level button. Both cases log the warning,
            // yet the queue entry and the touch panel are still removed below, so neither is left
            // behind.
            MainBtn_Level* level = self ? self->mainBtn_Level.get() : nullptr;
            if (level) {
                // Unchecked cast: the level button must sit on a RectTransform.
                auto* rect = static_cast<engine::RectTransform*>(level->transform());
                HelpEntranceGuideData data;
                data.position = ScreenPointOf(rect);
                data.roleSpine = level->GetRewardRoot();
                data.size = SizeOf(rect);
                data.showRoleNode = false;
                EventManager::Instance().FireValueEvent(EventName::NotifyHelpGameEntranceGuideData, data);
            } else {
                LogUtility::LogWarning("HelpBtnRoot: no level button for the stage guide to point at");
            }
            PopQueueManager::Instance().RemovePopType(PopType::CompAllLevelGamePlayEntranceGuide);
            if (level) level->SetIgnorePopTypes();
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
        });
    });
}

void HelpBtnRoot::PlayBubbleAnim(engine::Transform* target, float baseScale) {
    // The record holds one pulse, so the old one is stopped first; overwriting it would lose the
    // only hold on a running animation.
    StopBubbleAnim(target, baseScale);
    _bubbleAnimData = GameTools::PlayBubbleAnim(target, kBubbleWait, -1, false, baseScale);
}

void HelpBtnRoot::StopBubbleAnim(engine::Transform* target, float baseScale) {
    GameTools::StopBubbleAnim(target, _bubbleAnimData, baseScale);
    // Emptied so that a repeated stop does not act on an animation that has already ended.
    _bubbleAnimData = {};
}

void HelpBtnRoot::OnCheckChat(const EventObject&) {
    if (Data().HaveShowEntranceGuide()) EventManager::Instance().FireNameEvent(EventName::ShowHelpGameEntranceChat);
}

void HelpBtnRoot::OnRefreshLoading(const EventObject&) {
    if (mainBtn_Help) mainBtn_Help->ShowLoading(false);
}

void HelpBtnRoot::OnBubbleState(const bool& play) {
    // Stopping comes first for both values: false leaves the entrance at rest, true starts the
    // pulse afresh from scale 1.
    StopBubbleAnim(Entrance(), 1.0f);
    if (play) PlayBubbleAnim(Entrance(), 1.0f);
}

void HelpBtnRoot::OnGuideAnimSync(const EventObject&) {
    // The pulse follows the guide's target: the level button while a stage is in play and that
    // button is set, otherwise the entrance.
    if (StageInPlay() && mainBtn_Level) PlayBubbleAnim(mainBtn_Level->transform(), kTappedScale);
    else
        PlayBubbleAnim(Entrance(), kTappedScale);
}

void HelpBtnRoot::OnStopStageBubble(const EventObject&) {
    // Uses the same test as OnGuideAnimSync, so a pulse on the entrance is left running when no
    // stage is in play.
    if (StageInPlay() && mainBtn_Level) StopBubbleAnim(mainBtn_Level->transform(), kTappedScale);
}

}  // namespace tessavel
