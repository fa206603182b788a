// The decoration scene screen: loading a chapter's scene, decoration mode, the exits, the review of
// an earlier chapter, the story map, the banner offset and the back key.
#include "home/scene/HelpGameSceneUI.h"

#include <memory>
#include <string>
#include <utility>

#include "base/const/AppConst.h"
#include "gamedata/services/AudioManager.h"
#include "gameui/shell/SettingsUIPanel.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Screen.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/ResMgr.h"
#include "framework/assets/ResU.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gameui/giftbox/RewardTips.h"
#include "gameui/guides/GuideTypes.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gamedata/home/DecorationConfig.h"
#include "gamedata/home/HelpGameDataMgr.h"
#include "home/scene/HGDecorateManager.h"
#include "home/scene/HGSceneTalk.h"
#include "home/scene/HGSingleDecoration.h"
#include "home/scene/SceneWidgets.h"
#include "home/storymap/StoryMapServices.h"
#include "home/storymap/StoryScrollMapAlert.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

namespace {

GameDataManager& Data() { return GameDataManager::Instance(); }

// Null until the data manager and its live record exist. The helpers below each turn that null
// into a fallback, so callers can ask at any time without checking first.
HelpGameData* Live() {
    GameDataManager& data = Data();
    return data.HelpGameDataMgr ? data.HelpGameDataMgr->LiveHelpGameData() : nullptr;
}

// Falls back to chapter 1 while there is no live record.
int CurrentChapter() {
    const HelpGameData* help = Live();
    return help ? help->mCurrentHelpSceneId : 1;
}

// Relies on the order of the guide step values: step 1 and anything later counts as started. With
// no live record the answer is false, which keeps the exit, map and gift buttons locked.
bool TutorialStarted() {
    const HelpGameData* help = Live();
    return help && help->mGuideStep >= HelpGameGuideStep::HelpGameGuideStep_1;
}

bool CurrentChapterComplete() {
    const HelpGameData* help = Live();
    return help && help->IsCurSceneHadDecoratedFinished(-1);
}

bool HelpModule() {
    const HelpGameData* help = Live();
    return help && help->mHelpModule;
}

// Changes the flag and nothing else. The caller still has to announce the change with
// HelpGame_ModuleChange and, where it matters, save the record.
void SetHelpModule(bool on) {
    if (HelpGameData* help = Live()) help->mHelpModule = on;
}

void SaveRecord() {
    if (const HelpGameData* help = Live()) help->SaveData();
}

// A chapter's developer scene id: its row's scene, 1 without a row.
int DeveloperSceneId(int chapter) {
    // Chapters and scenes are numbered separately. curLoadedSceneId holds a chapter, while
    // currentShowSceneId and loadingSceneId hold the scene id returned here, so the two kinds must
    // not be compared with each other.
    const DecorationChapterVo* vo = DecorationChapterCFG::getVo(chapter);
    return vo ? vo->SceneId : 1;
}

// Whoever shows this panel must make sure that each way out of the following delay, load or
// download removes it again, or the player stays locked out of the screen.
void ShowBlocker() { UIManager::Instance().ShowPanel(HelpGameSceneUI::kIgnoreTouchPanel, {}, false); }
void RemoveBlocker() { UIManager::Instance().RemovePanel(HelpGameSceneUI::kIgnoreTouchPanel, {}, false); }

void ShowNetworkTipAtCentre() {
    GameDataServices::Instance().tips().ShowNetworkTip(static_cast<float>(engine::Screen::width()) / 2,
                                                       static_cast<float>(engine::Screen::height()) / 2);
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
// The overload for component references switches the whole game object that carries the component,
// not just the component.
template <class C>
void SetActive(const engine::Ref<C>& c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}

// Changes whether the button reacts; its visibility is handled separately with SetActive.
void UnlockButton(const engine::Ref<engine::Button>& b, bool unlocked) {
    if (b) b->SetInteractable(unlocked);
}

}  // namespace

// Fills the two lists of talk keys as decimal strings. The first loop gives 11 keys, 3004935 to
// 3004945 inclusive, and the two added after it make 13; the last loop gives 5, 3005010 to
// 3005014.
HelpGameSceneUI::HelpGameSceneUI() {
    for (int key = 3004935; key <= 3004945; ++key) uiRewardsTalks.push_back(std::to_string(key));
    uiRewardsTalks.push_back("3005008");
    uiRewardsTalks.push_back("3005009");
    for (int key = 3005010; key <= 3005014; ++key) tipsRewardsTalks.push_back(std::to_string(key));
}

// ---- Life ------------------------------------------------------------------------------------------

void HelpGameSceneUI::Awake() {
    isFirst = true;
    // -1 matches no chapter asked for, so the first UpdateBackground goes through a real load
    // instead of taking the branch for a chapter that is already loaded.
    curLoadedSceneId = -1;
    _curTalkIdx = -1;
    _curTalkId = -1;
    _talkAnimState = 0;
    _talkType = 0;
}

// Runs before Start on the first enabling and again after each disabling, so it restores whatever
// OnDisable undid: button listeners, event registrations and the state of the animated layer.
void HelpGameSceneUI::OnEnable() {
    // 1. The photograph is hidden.
    SetActive(photographObj.get(), false);
    SetActive(photographBlur, false);
    SetActive(photographBgBtn, false);
    SetActive(photographFocusObj.get(), false);
    if (photographAnim) photographAnim->SetEnabled(false);
    // 2. The tutorial's locks; steps 1 and 2 become 3.
    const bool started = TutorialStarted();
    // Before the tutorial starts the three buttons do not react, and the exit is hidden as well.
    // OnChangeHelpSceneModule applies the same locks again, so keep the two places alike.
    UnlockButton(exitBtn, started);
    UnlockButton(storyMapBtn, started);
    UnlockButton(giftBoxBtn, started);
    SetActive(exitBtn, started);
    if (started) {
        if (HelpGameData* help = Live()) {
            if (help->mGuideStep == HelpGameGuideStep::HelpGameGuideStep_1 ||
                help->mGuideStep == HelpGameGuideStep::HelpGameGuideStep_2)
                help->SetGuideStep(HelpGameGuideStep::HelpGameGuideStep_3);
            // Saved on each enabling once the tutorial has started, even if the step was not
            // moved.
            help->SaveData();
        }
    }
    // 3.
    if (isFirst) {
        // The first enabling keeps the animated layer hidden; entering decoration mode brings it
        // in later. A later enabling shows it at once and plays the entry.
        SetAnimState(0);
    } else {
        SetAnimState(1);
        // The trigger comes after SetAnimState(1), which has just made the animator's object
        // active.
        if (animator) animator->SetTrigger(kShowTrigger);
    }
    isFirst = false;
    // 4. The buttons are bound on every enabling, since every disabling unbinds them.
    BindButtons();
    RegisterEvents();
}

void HelpGameSceneUI::Start() {
    // 1.
    if (bottomHub) bottomHubPreLocalPosition = bottomHub->localPosition();
    if (exitReviewOldBtn) exitReviewOldBtnPreLocalPosition = exitReviewOldBtn->transform()->localPosition();
    if (talkRoot) talkRootPreLocalPosition = talkRoot->localPosition();
    if (bottomHub) bottomPos = bottomHub->localPosition();
    if (talkContent) originFontSize = talkContent->FontSize();
    OnAdBannerHeightUpdate({});
    // 3.
    SetActive(forbidTouchObj.get(), false);
    if (starBar) starBar->Refresh();
    // 4.
    GameDataManager& data = Data();
    // The chapter to show comes from the data manager here and may differ from CurrentChapter(),
    // which OnUpdateSceneOnly uses for later changes.
    const int shown = data.GetShowSceneId(-1);
    data.SetIsHadPlayedHGScrollMapUnlockAni(CurrentChapterComplete());
    UpdateBackground(shown, false);
    if (rewardBoxContentTip)
        if (const HelpGameData* help = Live())
            if (const RewardConfigSet* set = help->GetScenceRewardConfigSet()) rewardBoxContentTip->Init(*set, false, false);
    // 5.
    SetActive(exitReviewOldBtn, false);
    // 6. The reward box.
    AddNeedUnloadPath(kRewardBoxKey);
    if (rewardBoxRoot) {
        // The box is loaded asynchronously, so the callback holds a reference it can test rather
        // than a bare this: the screen may be gone by the time the box arrives.
        engine::Ref<HelpGameSceneUI> self(this);
        ResU::Instantiate(kRewardBoxKey, rewardBoxRoot.get(), [self](const std::string& key, engine::GameObject* box) {
            if (!box) {
                ResU::UnloadAsset(key);
                return;
            }
            // The box arrived too late to have an owner. It is destroyed first and its asset is
            // released after that.
            if (!self || self->IsDestroyed()) {
                engine::Destroy(box);
                ResU::UnloadAsset(key);
                return;
            }
            self->AddNeedUnloadPath(key);
            box->transform()->SetLocalPosition({0, 0, 0});
            box->transform()->SetLocalScale({kRewardBoxScale, kRewardBoxScale, kRewardBoxScale});
            // Stays empty until the load ends, and also if the prefab has no skeleton on its root.
            // The other uses of rewardBoxSpineAni therefore test it first.
            self->rewardBoxSpineAni = box->GetComponent<engine::SkeletonGraphic>();
        });
    }
    // 7. Dialogue set-up.
    SetActive(talkObj.get(), false);
    if (sceneRoot) sceneRoot->SetLocalScale({1, 1, 1});
    // 8. The skip button keeps its distance from the right edge.
    if (skipTalkBtn) {
        engine::Transform* t = skipTalkBtn->transform();
        engine::Vector3 p = t->localPosition();
        const float scale = UIRoot::Instance() ? UIRoot::Instance()->ScaleFactor().x : 1.0f;
        // The bracket is the button's distance from the right edge in the design layout, and it is
        // taken off the real half width. If x lies 160 short of the design half width, a 1200 wide
        // screen at scale 1 gives 600 - 160 = 440. The integer division drops the odd pixel of an
        // odd width.
        p.x = scale * static_cast<float>(engine::Screen::width() / 2) - (kSkipBtnDesignHalfWidth - p.x);
        t->SetLocalPosition(p);
    }
}

// Undoes OnEnable. State 0 hides the layer but leaves a pending delayed hide alone; it is the
// later SetAnimState(1) that cancels it.
void HelpGameSceneUI::OnDisable() {
    SetAnimState(0);
    ResetTalks();
    UnbindButtons();
    RemoveEvents();
    // Queued waiters are dropped rather than run, so a scene that arrives after this point finds
    // none of the earlier callbacks.
    waitBagroudLoadingAct.clear();
    if (_showTalkCoroutine) StopCoroutine(_showTalkCoroutine);
    _showTalkCoroutine = {};
}

void HelpGameSceneUI::OnDestroy() {
    waitBagroudLoadingAct.clear();
    // Stops the delayed HideAnim, which captures this directly and must not run on a destroyed
    // screen.
    animShow.Kill();
    if (rewardBoxContentTip) rewardBoxContentTip->UnloadAssets();
    if (rewardBoxSpineAni) engine::Destroy(rewardBoxSpineAni->gameObject());
    // The scene instance is destroyed before the asset it was made from is released. Clearing the
    // path afterwards prevents a second release of the same asset.
    if (background) engine::Destroy(background.get());
    background = {};
    if (!backgroundPath.empty()) ResU::UnloadAssetWithoutDelay(backgroundPath);
    backgroundPath.clear();
    decorateManager = nullptr;
    BaseMonoBehaviour::OnDestroy();
}

void HelpGameSceneUI::OnApplicationPause(bool paused) {
    // The record is saved on going to the background; coming back does nothing.
    if (paused) SaveRecord();
}

void HelpGameSceneUI::BindButtons() {
    // Bound afresh on every enabling: the disabling removed every listener.
    UnbindButtons();
    // The listeners capture this directly, without a guard. That depends on UnbindButtons running
    // in OnDisable.
    if (exitBtn) AddButtonClick(exitBtn.get(), [this] { ExitButtonCallback(); });
    if (storyMapBtn) AddButtonClick(storyMapBtn.get(), [this] { StoryMapBtnCallback(); });
    if (giftBoxBtn) AddButtonClick(giftBoxBtn.get(), [this] { GiftBoxBtnCallback(); });
    if (exitReviewOldBtn) AddButtonClick(exitReviewOldBtn.get(), [this] { ExitReviewOldBtnCallback(); });
    if (photographBtn) AddButtonClick(photographBtn.get(), [this] { OnPhotographBtnClick(); });
    // The background button of the photograph frame shares the shutter's handler, so a tap on
    // either one takes the picture.
    if (photographBgBtn) AddButtonClick(photographBgBtn.get(), [this] { OnPhotographBtnClick(); });
    if (skipTalkBtn) AddButtonClick(skipTalkBtn.get(), [this] { OnSkipTalkBtnClick(); });
    if (nextTalkBtn) AddButtonClick(nextTalkBtn.get(), [this] { OnNextTalkBtnClick(); });
    if (bgBtn) AddButtonClick(bgBtn.get(), [this] { OnBgBtnClick(); });
}

void HelpGameSceneUI::UnbindButtons() {
    // This list must name each button bound in BindButtons. One left out would keep its old
    // listener and gain another on the next enabling, so a single tap would be handled twice.
    for (engine::Button* b : {exitBtn.get(), storyMapBtn.get(), giftBoxBtn.get(), exitReviewOldBtn.get(),
                              photographBtn.get(), photographBgBtn.get(), skipTalkBtn.get(), nextTalkBtn.get(),
                              bgBtn.get()})
        if (b) RemoveButtonClick(b);
}

void HelpGameSceneUI::RegisterEvents() {
    // RemoveEvents mirrors this list entry by entry, with the same event and the same method. Add
    // or remove an event in both places, or a disabled screen goes on receiving it.
    EventManager& e = EventManager::Instance();
    e.RegisterEvent(QVObserver::HelpGame_ModuleChange, this, &HelpGameSceneUI::OnChangeHelpModule);
    e.RegisterEvent(QVObserver::HelpGame_DecorateBtnClicked, this, &HelpGameSceneUI::FlyStarToDecorateBtnPosition);
    e.RegisterEvent(QVObserver::HelpGame_UpdateSceneBg, this, &HelpGameSceneUI::OnUpdateScene);
    e.RegisterEvent(QVObserver::HelpGame_ShowOldScene, this, &HelpGameSceneUI::OnShowOldScene);
    e.RegisterEvent(QVObserver::HelpGame_StopAllDecorationSound, this, &HelpGameSceneUI::StopAllDecorationSound);
    e.RegisterEvent(QVObserver::System_Escape, this, &HelpGameSceneUI::OnSystemEscape);
    e.RegisterEvent(EventName::ExitHelpGameUIPanel, this, &HelpGameSceneUI::OnExitHelpGameUIPanel);
    e.RegisterEvent(EventName::AdBannerHeightUpdate, this, &HelpGameSceneUI::OnAdBannerHeightUpdate);
    e.RegisterEvent(EventName::HelpGameAutoShowMap, this, &HelpGameSceneUI::OnHelpGameAutoShowMap);
    e.RegisterEvent(EventName::TryHelpCurrentScene, this, &HelpGameSceneUI::OnTryHelpCurrentScene);
    e.RegisterEvent(EventName::ExitHelpMode, this, &HelpGameSceneUI::OnExitHelpMode);
}

void HelpGameSceneUI::RemoveEvents() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(QVObserver::HelpGame_ModuleChange, this, &HelpGameSceneUI::OnChangeHelpModule);
    e.UnRegisterEvent(QVObserver::HelpGame_DecorateBtnClicked, this, &HelpGameSceneUI::FlyStarToDecorateBtnPosition);
    e.UnRegisterEvent(QVObserver::HelpGame_UpdateSceneBg, this, &HelpGameSceneUI::OnUpdateScene);
    e.UnRegisterEvent(QVObserver::HelpGame_ShowOldScene, this, &HelpGameSceneUI::OnShowOldScene);
    e.UnRegisterEvent(QVObserver::HelpGame_StopAllDecorationSound, this, &HelpGameSceneUI::StopAllDecorationSound);
    e.UnRegisterEvent(QVObserver::System_Escape, this, &HelpGameSceneUI::OnSystemEscape);
    e.UnRegisterEvent(EventName::ExitHelpGameUIPanel, this, &HelpGameSceneUI::OnExitHelpGameUIPanel);
    e.UnRegisterEvent(EventName::AdBannerHeightUpdate, this, &HelpGameSceneUI::OnAdBannerHeightUpdate);
    e.UnRegisterEvent(EventName::HelpGameAutoShowMap, this, &HelpGameSceneUI::OnHelpGameAutoShowMap);
    e.UnRegisterEvent(EventName::TryHelpCurrentScene, this, &HelpGameSceneUI::OnTryHelpCurrentScene);
    e.UnRegisterEvent(EventName::ExitHelpMode, this, &HelpGameSceneUI::OnExitHelpMode);
}

// ---- Animation state -------------------------------------------------------------------------------

void HelpGameSceneUI::SetAnimState(int value) {
    // 0 is hidden, 1 is shown, and 2 is leaving: the layer stays active while the exit animation
    // plays and is switched off after kHideAnimDelay. This method doesn't set animator triggers;
    // callers set them once the state has made the layer active.
    _animState = value;
    engine::GameObject* layer = animator ? animator->gameObject() : nullptr;
    if (value == 1) {
        // Without this, a hide still pending from state 2 would switch off the layer that has just
        // been shown again, for example when the player leaves and re-enters within
        // kHideAnimDelay.
        animShow.Kill();
        animShow = {};
        SetActive(layer, true);
    } else if (value == 0) {
        SetActive(layer, false);
    } else if (value == 2) {
        SetActive(layer, true);
        // Starting the wait afresh leaves one hide pending at a time.
        animShow.Kill();
        animShow = engine::Tween::DelayedCall(kHideAnimDelay, [this] { HideAnim(); }, false);
        animShow.SetLink(gameObject());
    }
}

void HelpGameSceneUI::HideAnim() {
    // _animState stays 2 after the hide. That is enough for the next entry, which tests for a
    // state other than 1, and it keeps a second leave from setting the back trigger again.
    if (animator) animator->gameObject()->SetActive(false);
    animShow = {};
}

// ---- Loading ---------------------------------------------------------------------------------------

void HelpGameSceneUI::AddWaiter(std::function<void()> waiter) {
    // An empty function is ignored, since calling it in RunWaiters would throw. Queue a waiter
    // before calling UpdateBackground: for a chapter that is already loaded the waiters run inside
    // that call, and one added afterwards would sit there until the next load.
    if (waiter) waitBagroudLoadingAct.push_back(std::move(waiter));
}

void HelpGameSceneUI::RunWaiters() {
    // Taken first: a waiter may queue a waiter for a later load.
    std::vector<std::function<void()>> waiters = std::move(waitBagroudLoadingAct);
    waitBagroudLoadingAct.clear();
    // Waiters run in the order they were queued. OnUpdateScene uses this to lift the blocker
    // before the story map is told to close.
    for (auto& w : waiters) w();
}

void HelpGameSceneUI::UpdateBackground(int sceneId, bool isViewOld) {
    // 1. The loaded chapter: a load still running for another one is dropped (its arrival is
    // discarded), or it would replace the scene asked for last.
    if (sceneId == curLoadedSceneId) {
        if (isGroudLoading) {
            // This is what drops the running load. If scene 1 is on screen, scene 2 is loading and
            // scene 1 is asked for again, the id goes back to 1, and the arrival of scene 2
            // compares 2 with 1 and is thrown away.
            currentShowSceneId = DeveloperSceneId(sceneId);
            isGroudLoading = false;
            loadingSceneId = 0;
        }
        RunWaiters();
        return;
    }
    // 2.
    if (decorateManager) decorateManager->StopAllDecorationsSound();
    // 3.
    const int developerId = DeveloperSceneId(sceneId);
    // Set before the load starts, since the arrival callback compares its own id with this field.
    // Asking for another scene in the meantime changes the field and so turns the older arrival
    // away.
    currentShowSceneId = developerId;
    loadingSceneId = developerId;
    // While this is true, OnChangeHelpModule postpones its work to the end of the load.
    // OnSceneArrived clears it, as does the branch above.
    isGroudLoading = true;
    // 4.
    EventManager::Instance().FireNameEvent(EventName::ResetHelpSceneTalkParent);
    AudioManager::Instance().ClearSound();
    // 5.
    std::string key = kSceneKeyFormat;
    // Replaces the three characters of the placeholder, so id 7 puts "7" where "{0}" stood. The
    // format has to contain the placeholder: without it find returns npos and replace throws
    // std::out_of_range.
    key.replace(key.find("{0}"), 3, std::to_string(developerId));
    engine::Ref<HelpGameSceneUI> self(this);
    // The scene becomes a child of sceneRoot, or of the screen itself if no sceneRoot is set.
    ResU::Instantiate(key, sceneRoot ? static_cast<engine::Transform*>(sceneRoot.get()) : transform(),
                      [self, developerId, sceneId, isViewOld](const std::string& path, engine::GameObject* instance) {
                          // 5.1 A destroyed screen or a newer request: this arrival is dropped.
                          if (!self || self->IsDestroyed() || developerId != self->currentShowSceneId) {
                              // The unwanted instance goes before its asset is released. The scene
                              // on screen and the waiters are left untouched, so the waiters are
                              // still there for the newer request.
                              if (instance) engine::Destroy(instance);
                              ResU::UnloadAsset(path);
                              return;
                          }
                          self->OnSceneArrived(path, instance, sceneId, isViewOld);
                      });
}

void HelpGameSceneUI::OnSceneArrived(const std::string& path, engine::GameObject* instance, int sceneId,
                                     bool isViewOld) {
    // 5.2
    curLoadedSceneId = sceneId;
    isGroudLoading = false;
    loadingSceneId = 0;
    // 5.3 The previous scene goes.
    if (background) engine::Destroy(background.get());
    background = {};
    if (!backgroundPath.empty()) {
        if (isViewOld)
            ResU::UnloadAsset(backgroundPath);
        else
            ResU::UnloadAssetWithoutDelay(backgroundPath);
    }
    backgroundPath.clear();
    // The manager is a component of the scene just destroyed, so the pointer must not outlive it.
    // It stays null if the new scene has none on its root object, and users of the field test for
    // that.
    decorateManager = nullptr;
    // 5.4
    AddNeedUnloadPath(path);
    background = instance;
    backgroundPath = path;
    // 5.5
    std::shared_ptr<ResQueue> queue = ResQueueU::GetQueue();
    if (instance) {
        decorateManager = instance->GetComponent<HGDecorateManager>();
        if (decorateManager) {
            // The manager is told its chapter before Preload.
            decorateManager->curSceneId = sceneId;
            decorateManager->Preload(queue);
        }
    }
    // 5.6
    engine::Ref<HelpGameSceneUI> self(this);
    queue->SetQueueEnd(std::function<void()>([self, isViewOld] {
        if (!self) return;
        if (isViewOld) self->CloseRoot(false);
        // The manager finishes its set-up before the waiters run, because some of them, such as
        // the postponed mode change, go straight on to show decorations.
        if (self->decorateManager) self->decorateManager->OnPreloadReady();
        self->RunWaiters();
    }));
    // 5.7
    EventManager::Instance().PostNameEvent(EventName::HelpGameChangeBgSuccess);
}

void HelpGameSceneUI::OnUpdateScene(const bool& isModuleChange) {
    // Brings the screen to the current chapter, downloading it first if necessary. The mode change
    // is announced once per call that succeeds: at the end of this method, or by the download's
    // answer if there was one. A failed download announces nothing.
    const int current = CurrentChapter();
    if (current != curLoadedSceneId) {
        ShowBlocker();
        // Queued before the load starts, so the blocker is lifted when the scene is ready and not
        // when it merely arrives.
        AddWaiter([] { RemoveBlocker(); });
        GameDataManager& data = Data();
        if (!data.IsSceneDownloaded(current)) {
            if (data.KeepGameData.HaveInternet()) {
                ShowBlocker();
                engine::Ref<HelpGameSceneUI> self(this);
                // Copied because the parameter is a reference and the download may answer long
                // after this call has returned.
                const bool moduleChange = isModuleChange;
                auto answer = [self, current, moduleChange](bool success) {
                    // Done before the test of self, so the blocker goes even if the screen was
                    // destroyed during the download.
                    RemoveBlocker();
                    if (!self) return;
                    const std::string recorded = Data().IsSceneDownloaded(current) ? "True" : "False";
                    if (!success) {
                        self->DelayTimeToDo(kNetworkTipDelay, [current, recorded] {
                            LogUtility::LogError("下载场景失败" + std::to_string(current) + " " + recorded);
                            ShowNetworkTipAtCentre();
                        });
                        return;
                    }
                    if (AppConst::LogOpen)
                        LogUtility::Log("下载场景成功" + std::to_string(current) + " " + recorded);
                    self->OnUpdateSceneOnly(true);
                    // Comes after the load has been started, so the mode change finds the loading
                    // flag set and waits for the new scene instead of working on the old one.
                    if (moduleChange) EventManager::Instance().FireNameEvent(QVObserver::HelpGame_ModuleChange);
                };
                // With no downloader the same answer is called as a failure, so the player gets
                // the network tip on that path too.
                if (ResMgr* downloader = ResMgr::Instance())
                    downloader->DownloadHelpScene(current, answer);
                else
                    answer(false);
            } else {
                RemoveBlocker();
                ShowNetworkTipAtCentre();
            }
            // Leaves the announcement to the answer above; falling through would change the mode
            // before the scene was there.
            return;
        }
        OnUpdateSceneOnly(true);
    }
    if (isModuleChange) EventManager::Instance().FireNameEvent(QVObserver::HelpGame_ModuleChange);
}

void HelpGameSceneUI::OnUpdateSceneOnly(bool registEvent) {
    // The flag follows the chapter's present state: set if the chapter is already complete,
    // cleared if not.
    Data().SetIsHadPlayedHGScrollMapUnlockAni(CurrentChapterComplete());
    if (registEvent)
        AddWaiter([] { EventManager::Instance().PostNameEvent(EventName::NotifyCloseStroyScrollMapAlert); });
    // The waiter above must already be queued, since this call runs the waiters at once if the
    // chapter is loaded.
    UpdateBackground(CurrentChapter(), false);
    if (rewardBoxContentTip)
        if (const HelpGameData* help = Live())
            if (const RewardConfigSet* set = help->GetScenceRewardConfigSet()) rewardBoxContentTip->Init(*set, false, false);
}

void HelpGameSceneUI::BackToCurrentMap() {
    // Ends a review without touching the story map: false means that no request to close it is
    // queued. The true below is the normal layout, despite the parameter's name.
    OnUpdateSceneOnly(false);
    SetGameObjectActive_IsReviewOldScene(true);
}

// ---- Decoration mode -------------------------------------------------------------------------------

void HelpGameSceneUI::OnChangeHelpModule(const EventObject&) {
    // During a load the manager still belongs to the old scene or is null, so the change waits for
    // the new one. The mode flag is read when the waiter runs, so the latest value counts.
    if (isGroudLoading) {
        engine::Ref<HelpGameSceneUI> self(this);
        AddWaiter([self] {
            if (self) self->OnChangeHelpSceneModule();
        });
        return;
    }
    OnChangeHelpSceneModule();
}

void HelpGameSceneUI::OnChangeHelpSceneModule() {
    if (HelpModule()) {
        // 1.
        if (decorateManager) {
            // An untouched chapter opens with its dialogue. The order of the conditions matters:
            // ShowTalk actually starts the dialogue, so it comes last and is reached only with no
            // decoration bought and the dialogue not yet shown for this chapter. If it returns
            // false, the decorations appear straight away.
            const HelpGameData* help = Live();
            const int current = CurrentChapter();
            const bool waitForTalk = help && help->GetHadDecoratedCount() == 0 &&
                                     Data().HadShowHelpSceneTalk() != current && ShowTalk(current);
            if (!waitForTalk) ShowDecorations();
        } else if (animator && _animState != 1) {
            // 2.
            SetAnimState(1);
            // The animator gets a moment between being switched on and being triggered. It is
            // tested again in the callback because it may be gone by then.
            DelayToDo(kShowTriggerDelay, [this] {
                if (animator) animator->SetTrigger(kShowTrigger);
            });
        }
        // 3.
        if (rewardBoxSpineAni) rewardBoxSpineAni->gameObject()->SetActive(true);
        // 4.
        if (progress) progress->refreshProgress(false);
        // 5.
        const bool started = TutorialStarted();
        // Applied again on entering the mode, as the tutorial may have started since the screen
        // was enabled.
        UnlockButton(exitBtn, started);
        UnlockButton(storyMapBtn, started);
        UnlockButton(giftBoxBtn, started);
        SetActive(exitBtn, started);
    } else if (animator && _animState != 2) {
        // The layer must be active for the trigger to play, and state 2 keeps it so until the exit
        // animation has had its time.
        SetAnimState(2);
        animator->SetTrigger(kBackTrigger);
    }
    EventManager::Instance().PostNameEvent(QVObserver::Star_ShowChange);
}

void HelpGameSceneUI::ShowDecorations() {
    // 1.
    float d = kDecorationsDelay;
    // If the layer has yet to come in, the decorations wait for the longer delay. The two times
    // below are counted from d, so they shift with it.
    if (animator && _animState != 1) {
        SetAnimState(1);
        DelayToDo(kShowTriggerDelay, [this] {
            if (animator) animator->SetTrigger(kShowTrigger);
        });
        d = kDecorationsDelayWithShow;
    }
    // 2.
    if (!decorateManager) return;
    DelayToDo(d, [this] {
        // The manager is looked up when the delay ends, because the scene may have been replaced
        // while waiting.
        if (decorateManager) decorateManager->ShowNextDecorate(true);
    });
    // 3.
    if (!TutorialStarted()) {
        // Blocks touches so that nothing can be tapped before the guide points at its button.
        // ShowGuideFinger lifts the block on each of its paths.
        ShowBlocker();
        DelayToDo(d + kGuideAfterDecorations, [this] { ShowGuideFinger(); });
        return;
    }
    // 4. The plain hand in chapter 1 after its first or second purchase.
    const HelpGameData* help = Live();
    // The count is asked for chapter 1, the one chapter with this hint. One or two purchases pass
    // the test below, while 0 or 3 end the method, as does having no star to spend or no button to
    // point at.
    const int bought = help ? help->GetCurSceneHadDecoratedFinishedCount(1) : 0;
    if (Data().GetShowSceneId(-1) != 1 || (bought != 1 && bought != 2) || Data().StarCount() < 1 ||
        !decorateManager->GetGuideFingerBtn())
        return;
    ShowBlocker();
    DelayToDo(d + kGuideAfterDecorations, [this] {
        UIManager::Instance().ShowPanel(kHandGuidePanel, {}, false);
        // The position is sent one frame after the panel is shown, which gives the panel time to
        // be ready for the event. The button is looked up again at that point, since it may have
        // changed during the delays.
        DelayTaskManager::Instance().DoNextFrame(
            [self = engine::Ref<HelpGameSceneUI>(this)] {
                if (!self || !self->decorateManager) return;
                if (engine::Button* b = self->decorateManager->GetGuideFingerBtn())
                    EventManager::Instance().FireValueEvent<engine::Vector3>(EventName::SingleHandGuidePosition,
                                                                             b->transform()->position());
            },
            this);
        // Lifted on a timer whether or not a button was found, so a missing target cannot leave
        // the screen blocked.
        DelayTimeToDo(kGuideUnblockDelay, [] { RemoveBlocker(); });
    });
}

void HelpGameSceneUI::ShowGuideFinger() {
    // Checked again because this runs after a delay, in which the tutorial may have started.
    if (TutorialStarted()) {
        RemoveBlocker();
        return;
    }
    UnlockButton(exitBtn, false);
    UnlockButton(storyMapBtn, false);
    UnlockButton(giftBoxBtn, false);
    if (!decorateManager) {
        LogUtility::LogError("存在需要引导时场景还没加载好");
        RemoveBlocker();
        return;
    }
    engine::Button* target = decorateManager->GetGuideFingerBtn();
    if (!target) {
        RemoveBlocker();
        return;
    }
    UIManager::Instance().ShowPanel(kForceGuidePanel, {}, false);
    HelpGameGuideData guide;
    guide.Step = 1;
    // The panel is shown first and told afterwards where to point, at the button's world position.
    guide.WorldPosition = target->transform()->position();
    guide.Scale = 0;
    EventManager::Instance().FireValueEvent(EventName::NotifyHelpGuidePosition, guide);
    // The blocker stays a little longer, so a tap does not slip through while the guide panel
    // appears.
    DelayTimeToDo(kGuideUnblockDelay, [] { RemoveBlocker(); });
}

// ---- Leaving ---------------------------------------------------------------------------------------

void HelpGameSceneUI::ExitButtonCallback() {
    // This is a toggle: called with the mode off, it would turn decoration mode on. Callers that
    // mean to leave check the mode first, as OnExitHelpMode and OnSystemEscape do.
    if (!Data().KeepGameData.CanExitHelp) return;
    // A review ends by its own exit, which brings the current chapter back first.
    if (_reviewing) return;
    HelpGameData* help = Live();
    if (!help) return;
    // The flag is flipped before the events go out, because their handlers read it to decide
    // between entering and leaving.
    help->mHelpModule = !help->mHelpModule;
    EventManager& e = EventManager::Instance();
    e.FireNameEvent(QVObserver::HelpGame_ModuleChange);
    e.FireNameEvent(QVObserver::MainSceneUI_RefreshHelpBtn);
    // Reads the flag afresh after the events and tidies up the scene when the mode has been left.
    if (!HelpModule()) {
        if (decorateManager) decorateManager->ExitHelpModule();
        if (rewardBoxContentTip) rewardBoxContentTip->Hide();
    }
}

void HelpGameSceneUI::OnExitButton(bool quickClose) {
    // Unlike ExitButtonCallback, this sets the mode off instead of toggling it, saves, and closes
    // the home panel at the end. The exit button is locked at once, so it cannot be tapped again
    // during the wait.
    UnlockButton(exitBtn, false);
    SetActive(forbidTouchObj.get(), false);
    DelayFrameToDo(kExitFrames, [this, quickClose] {
        if (decorateManager) decorateManager->ExitHelpModule();
        if (rewardBoxContentTip) rewardBoxContentTip->Hide();
        SetHelpModule(false);
        if (animator && _animState != 2) {
            // Done before the event below, so OnChangeHelpSceneModule finds state 2 and does not
            // set the back trigger a second time.
            SetAnimState(2);
            animator->SetTrigger(kBackTrigger);
        }
        SaveRecord();
        EventManager& e = EventManager::Instance();
        e.FireNameEvent(QVObserver::HelpGame_ModuleChange);
        e.FireNameEvent(QVObserver::MainSceneUI_RefreshHelpBtn);
        // quickClose affects nothing but the time left before the panel is removed.
        DelayTimeToDo(quickClose ? kQuickCloseDelay : kCloseDelay,
                      [] { UIManager::Instance().RemovePanel(kHomePanel); });
    });
}

void HelpGameSceneUI::OnExit() {
    // The visual half of leaving: the mode flag, the saved record and the events are left to the
    // caller.
    UnlockButton(exitBtn, false);
    SetActive(forbidTouchObj.get(), false);
    if (decorateManager) decorateManager->ExitHelpModule();
    if (animator && _animState != 2) {
        SetAnimState(2);
        animator->SetTrigger(kBackTrigger);
    }
}

void HelpGameSceneUI::OnExitHelpGameUIPanel(const EventObject&) { OnExitButton(false); }

void HelpGameSceneUI::OnExitHelpMode(const EventObject&) {
    // The test is needed because the callback toggles; without it, this event would switch the
    // mode on when it was off.
    if (HelpModule()) ExitButtonCallback();
}

// ---- Review of an earlier chapter ------------------------------------------------------------------

void HelpGameSceneUI::OnShowOldScene(const EventObject& data) {
    // The pointer form of any_cast gives null for a payload of another type, so such an event is
    // ignored instead of throwing.
    if (const int* chapter = std::any_cast<int>(&data)) RefreshToOldScene(*chapter);
}

void HelpGameSceneUI::RefreshToOldScene(int chapter) {
    // Everything that needs the old chapter's scene sits in the waiter, which has to be queued
    // before UpdateBackground because that may run it immediately.
    ShowBlocker();
    engine::Ref<HelpGameSceneUI> self(this);
    AddWaiter([self] {
        if (!self) return;
        // By now the manager is that of the chapter under review. It is taken out of decoration
        // mode while the saved mode flag stays as it is, so the mode carries on after the review.
        if (self->decorateManager) self->decorateManager->ExitHelpModule();
        RemoveBlocker();
        self->CloseRoot(false);
        if (self->decorateManager) {
            // The remark is linked to the scene's manager rather than to the screen, so it belongs
            // to this scene and not to one that replaces it.
            engine::Tween::DelayedCall(kReviewTalkDelay, [self] {
                if (self) self->RandomClickTalk();
            }, false).SetLink(self->decorateManager->gameObject());
        }
        DelayTaskManager::Instance().DoNextFrame([] {
            EventManager::Instance().FireValueEvent<bool>(EventName::UpdateStoryScrollMapAlertVisibleState, false);
        });
    });
    UpdateBackground(chapter, true);
    SetGameObjectActive_IsReviewOldScene(false);
}

void HelpGameSceneUI::ExitReviewOldBtnCallback() {
    // The story map that the review hid is shown again on the next frame.
    DelayTaskManager::Instance().DoNextFrame([] {
        EventManager::Instance().FireValueEvent<bool>(EventName::UpdateStoryScrollMapAlertVisibleState, true);
    });
    CloseRoot(false);
    // False, because the map has just been asked to show itself and must not be told to close once
    // the scene is loaded.
    OnUpdateSceneOnly(false);
    SetGameObjectActive_IsReviewOldScene(true);
}

void HelpGameSceneUI::SetGameObjectActive_IsReviewOldScene(bool isReview) {
    // True is the normal layout. The module's exit is hidden during a review (only the review's
    // own exit leaves it) and shown again as it was.
    if (!isReview && !_reviewing) {
        // Recorded on the first step into a review and not when moving from one old chapter to
        // another. By then the exit is hidden, and recording again would lose the state to
        // restore.
        _exitShownBeforeReview = exitBtn && exitBtn->gameObject()->activeSelf();
        _reviewing = true;
        SetActive(exitBtn, false);
    } else if (isReview && _reviewing) {
        _reviewing = false;
        SetActive(exitBtn, _exitShownBeforeReview);
    }
    SetActive(topHub, isReview);
    SetActive(progress, isReview);
    if (giftBoxBtn)
        if (engine::Transform* parent = giftBoxBtn->transform()->parent()) parent->gameObject()->SetActive(isReview);
    // The map button goes away and the review's exit takes over, so exactly one of these two is
    // switched on. OnSystemEscape relies on that exit being visible to recognise a review.
    SetActive(storyMapBtn, isReview);
    SetActive(exitReviewOldBtn, !isReview);
}

void HelpGameSceneUI::CloseRoot(bool close) {
    // The argument is reversed from SetActive: false shows the root, true hides it. Hiding also
    // tells the scene's decorations.
    SetActive(rootObj.get(), !close);
    if (close && decorateManager)
        for (const auto& d : decorateManager->decorationList)
            if (d) d->OnRootHide();
}

// ---- Story map -------------------------------------------------------------------------------------

void HelpGameSceneUI::AddStoryMapCloseAction(StoryScrollMapAlert& map) {
    engine::Ref<StoryScrollMapAlert> ref(&map);
    // The earlier action is kept and run first, so the map's own close handling still takes place.
    auto previous = std::move(map.onCloseCall);
    map.onCloseCall = [ref, previous] {
        if (previous) previous();
        const HelpGameData* help = Live();
        // Closing the map leaves decoration mode when the current chapter is complete or the
        // highest finished chapter lies above the limit. Otherwise the player returns to the
        // unfinished chapter with the mode unchanged.
        const bool allDone = help && help->mMaxFinishHelpSceneId > kAllChaptersFinishedAbove;
        if (!allDone && !CurrentChapterComplete()) return;
        if (ref) ref->DelayClose = true;
        SetHelpModule(false);
        EventManager::Instance().PostNameEvent(QVObserver::HelpGame_ModuleChange);
    };
}

void HelpGameSceneUI::StoryMapBtnCallback() {
    // Cleared before loading, since the flag is handed to the preload and may still be set from an
    // earlier opening after a photograph.
    isOpenStroyMapByPhoto = false;
    LoadStoryMapAssets();
}

void HelpGameSceneUI::LoadStoryMapAssets() {
    StoryScrollMapAlert::Preload(nullptr, isOpenStroyMapByPhoto);
    engine::Ref<HelpGameSceneUI> self(this);
    // The close action is added in the callback, when the panel exists. The cast gives null for a
    // missing panel or one of another type, and nothing is added then.
    UIManager::Instance().ShowPanelAsync(kStoryMapPanel, {}, true, {}, {}, [self](UIPanel* panel) {
        auto* map = dynamic_cast<StoryScrollMapAlert*>(panel);
        if (self && map) self->AddStoryMapCloseAction(*map);
    });
}

void HelpGameSceneUI::AutoShowMap() {
    StoryScrollMapAlert::Preload(nullptr, isOpenStroyMapByPhoto);
    auto* map = dynamic_cast<StoryScrollMapAlert*>(UIManager::Instance().ShowPanel(kStoryMapPanel));
    if (!map) return;
    map->SetData(isOpenStroyMapByPhoto);
    // Here closing the map leaves decoration mode unconditionally, so the delayed close is
    // requested in advance rather than decided at closing time as in AddStoryMapCloseAction.
    map->DelayClose = true;
    auto previous = std::move(map->onCloseCall);
    // Captures no screen, so it works even if the map outlives this object.
    map->onCloseCall = [previous] {
        if (previous) previous();
        SetHelpModule(false);
        EventManager::Instance().PostNameEvent(QVObserver::HelpGame_ModuleChange);
    };
}

void HelpGameSceneUI::OnHelpGameAutoShowMap(const EventObject&) { AutoShowMap(); }

void HelpGameSceneUI::OnTryHelpCurrentScene(const EventObject&) {
    // The buttons and the closing of the map wait for the scene. If the current chapter is already
    // loaded, both happen during the call below.
    AddWaiter([] {
        EventManager& e = EventManager::Instance();
        e.FireNameEvent(QVObserver::HelpGame_ShowMaxUnlockSceneDecorateBtns);
        e.PostNameEvent(EventName::NotifyCloseStroyScrollMapAlert);
    });
    UpdateBackground(CurrentChapter(), true);
}

// ---- Buttons, sounds, back key, banner -------------------------------------------------------------

void HelpGameSceneUI::GiftBoxBtnCallback() {
    // Plays the jump once, without looping. The tip follows after kGiftTipDelay, and a second tap
    // hides it again because it is toggled.
    if (rewardBoxSpineAni) rewardBoxSpineAni->AnimationState().SetAnimation(0, kRewardBoxJump, false);
    engine::Ref<HelpGameSceneUI> self(this);
    engine::Tween::DelayedCall(kGiftTipDelay, [self] {
        if (self && self->rewardBoxContentTip) self->rewardBoxContentTip->ToggleShow();
    }, false).SetLink(gameObject());
}

void HelpGameSceneUI::OnBgBtnClick() {
    // A tap on the empty background closes the speech bubbles in the scene.
    if (!decorateManager) return;
    for (const auto& talk : decorateManager->talkList)
        if (talk) talk->HideDialog();
}

void HelpGameSceneUI::StopAllDecorationSound(const EventObject&) {
    if (decorateManager) decorateManager->StopAllDecorationsSound();
}

void HelpGameSceneUI::OnSystemEscape(const EventObject&) {
    // The cases are tried in turn: outside decoration mode the home screen answers, a review is
    // ended next, and last comes the ordinary exit.
    if (!HelpModule()) {
        HomeScreen::OnBackKey();  // the quit dialog
        return;
    }
    if (exitReviewOldBtn && exitReviewOldBtn->gameObject()->activeSelf()) {
        ExitReviewOldBtnCallback();
        return;
    }
    // The back key may leave just when the exit button itself could be tapped. With touch blocked,
    // a dialogue open or the tutorial not started, the key press is swallowed.
    const bool blocked = forbidTouchObj && forbidTouchObj->activeSelf();
    const bool talking = talkObj && talkObj->activeSelf();
    const bool exitReady = exitBtn && exitBtn->gameObject()->activeSelf() && exitBtn->interactable();
    if (!blocked && !talking && exitReady && TutorialStarted()) ExitButtonCallback();
}

void HelpGameSceneUI::OnAdBannerHeightUpdate(const EventObject&) {
    IMapAdBanner& banner = StoryMapServices::Instance().adBanner();
    float h = 0;
    // The height comes from the banner if it is showing, otherwise from the stored value, and is 0
    // without either. A height of 150 lifts the controls by 150 + kBannerGap; a height of 0 uses
    // kBannerOffsetNoBanner instead of the bare gap.
    if (banner.AdsShown())
        h = banner.BannerHeight();
    else if (Data().BaseData)
        h = Data().BaseData->AdBannerHeight;
    const float offset = h == 0 ? kBannerOffsetNoBanner : h + kBannerGap;
    // Each position is worked out from the one stored in Start and not from the present one, so
    // repeated events do not add up. The bottom hub is also centred at x = 0, while the other two
    // keep their x.
    if (bottomHub) bottomHub->SetLocalPosition({0, bottomHubPreLocalPosition.y + offset, 0});
    if (exitReviewOldBtn)
        exitReviewOldBtn->transform()->SetLocalPosition(
            {exitReviewOldBtnPreLocalPosition.x, exitReviewOldBtnPreLocalPosition.y + offset, 0});
    if (talkRoot) talkRoot->SetLocalPosition({talkRootPreLocalPosition.x, talkRootPreLocalPosition.y + offset, 0});
}

void HelpGameSceneUI::OnStarChange() {
    if (starBar) starBar->Refresh();
}

// ---- Fields ----------------------------------------------------------------------------------------

void HelpGameSceneUI::VisitFields(engine::FieldVisitor& v) {
    // Lists the references that are wired from outside under their field names. What the screen
    // creates or finds while running, such as background, decorateManager and rewardBoxSpineAni,
    // is not listed.
    v.Field("rootObj", rootObj);
    v.Field("topHub", topHub);
    v.Field("topHubRoot", topHubRoot);
    v.Field("bottomHub", bottomHub);
    v.Field("storyMapBtn", storyMapBtn);
    v.Field("giftBoxBtn", giftBoxBtn);
    v.Field("starBar", starBar);
    v.Field("progress", progress);
    v.Field("starFlyPosNode", starFlyPosNode);
    v.Field("rewardBoxRoot", rewardBoxRoot);
    v.Field("forbidTouchObj", forbidTouchObj);
    v.Field("exitBtn", exitBtn);
    v.Field("fullScreenEffectRoot", fullScreenEffectRoot);
    v.Field("fullScreenParticle", fullScreenParticle);
    v.Field("topLayer", topLayer);
    v.Field("rewardBoxContentTip", rewardBoxContentTip);
    v.Field("exitReviewOldBtn", exitReviewOldBtn);
    v.Field("animator", animator);
    v.Field("sceneRoot", sceneRoot);
    v.Field("bgBtn", bgBtn);
    v.Field("photographAnim", photographAnim);
    v.Field("photographObj", photographObj);
    v.Field("photographFocusObj", photographFocusObj);
    v.Field("photographBlur", photographBlur);
    v.Field("photographBgBtn", photographBgBtn);
    v.Field("photographBtn", photographBtn);
    v.Field("talkRoot", talkRoot);
    v.Field("talkAnim", talkAnim);
    v.Field("talkObj", talkObj);
    v.Field("skipTalkBtn", skipTalkBtn);
    v.Field("nextTalkBtn", nextTalkBtn);
    v.Field("nextTalkObj", nextTalkObj);
    v.Field("roleImg", roleImg);
    v.Field("roleNameTxt", roleNameTxt);
    v.Field("talkContent", talkContent);
    v.Field("talkContentTemp", talkContentTemp);
    v.Field("skipTxt", skipTxt);
}

void RegisterHelpGameSceneUIComponent() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The lookup makes repeated calls harmless: the type is registered once under this name.
    if (!registry.Find("HelpGameSceneUI")) registry.Register<HelpGameSceneUI>("HelpGameSceneUI");
}

}  // namespace tessavel
