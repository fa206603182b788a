/*
 * Runs the settings panel, the home button that opens it and two hooks of the home screen. Start
 * fills the panel from the player and settings records, and later changes arrive as events
 * registered while the panel is enabled. The button and the panel share the guide flags in the
 * fragment record: the button picks which guide is due, and the panel plays it and clears the
 * flag. After a restored save an event starts the Rebuild coroutine, which retries the downloads
 * and then replaces the home. Delayed tasks and tweens carry the panel as owner or are kept in
 * members, so that OnDestroy can stop them.
 */
#include "gameui/shell/SettingsUIPanel.h"

#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/services/DeviceTools.h"
#include "gamedata/services/NotificationManager.h"
#include "gameui/shell/AppUiServices.h"
#include "gameui/shell/Evaluation.h"
#include "gameui/shell/MainPanelTools.h"
#include "gameui/shell/SoundSwitches.h"
#include "gameui/shell/SystemDialogs.h"
#include "engine/core/GameObject.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "persistence/FileConfig.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "platform/Clipboard.h"

namespace tessavel {

namespace {

GameDataManager& Data() {
    return GameDataManager::Instance();
}
void Tip(int key) {
    GameDataServices::Instance().tips().ShowTip(key, TipShowTime::Middle);
}
void Open(const char* panel) {
    UIManager::Instance().ShowPanelAsync(panel);
}
// Due once the record allows the guide and it has not been marked as seen. Without a fragment
// record the answer is false. OnGuideSyncData sets the second flag, which ends the guide for good.
bool SyncGuideDue() {
    const auto& flags = Data().FragmentData;
    return flags && flags->CanGuideSyncData && !flags->HaveGuideSyncData;
}
void Show(const engine::Ref<engine::GameObject>& go, bool show) {
    if (go) go->SetActive(show);
}
// Gives null when the handle has no asset or the asset is not a sprite, so callers must accept a
// null sprite.
engine::Sprite* SpriteOf(const engine::AssetHandle<engine::Asset>& handle) {
    const auto& asset = handle.Result();
    return asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
}
// The old sprite is released before the new one is requested, so one handle member can be reused
// for repeated loads without leaking. The handle keeps the new sprite until the next load or
// OnDestroy. It is filled even when image is null.
void LoadSpriteInto(engine::AssetHandle<engine::Asset>& handle, const std::string& key,
                    engine::Image* image) {
    GameTools::ReleaseSprite(handle);
    handle = GameTools::GetSprite(key);
    if (image) image->SetSprite(SpriteOf(handle));
}

constexpr const char* kIgnoreTouch = "IgnoreTouchPanel";
constexpr const char* kSingleHandGuide = "SingleHandGuideUIPanel";

}  // namespace

// Without config data the answer is false, so the version button stays disabled and no marker
// appears until the config is there and the version is refreshed again.
bool NewerVersionKnown() {
    const auto& config = Data().KeepGameData.ConfigData;
    return config && config->Android.IsAppOutOfDate(FileConfig::AppVersion());
}

// ---- Settings panel ---------------------------------------------------------------------------------

engine::Sprite* SettingsUIPanel::headSprite() const {
    return SpriteOf(_headHandle);
}

// These event and method pairs must match the list in OnDisable. A pair added here alone would
// stay registered after the panel is disabled, and would be registered again at the next enable.
void SettingsUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::UpdateUserInfo, this, &SettingsUIPanel::OnUpdateUserInfo);
    events.RegisterEvent(EventName::ChangeLanguage, this, &SettingsUIPanel::OnChangeLanguage);
    events.RegisterEvent(EventName::UpdateHeadFrameList, this, &SettingsUIPanel::OnUpdateHeadFrameList);
    events.RegisterEvent(EventName::UpdateNewHeadOrFrame, this, &SettingsUIPanel::OnUpdateNewHeadOrFrame);
    events.RegisterEvent(EventName::ShowNewHeadGuideStep2, this, &SettingsUIPanel::OnShowNewHeadGuideStep2);
    events.RegisterEvent(EventName::GuideSyncData, this, &SettingsUIPanel::OnGuideSyncData);
    events.RegisterEvent(EventName::UpdateAccountState, this, &SettingsUIPanel::OnUpdateAccountState);
    events.RegisterEvent(EventName::ReEnterMainPanel, this, &SettingsUIPanel::OnReEnterMainPanel);
    events.RegisterEvent(EventName::HideBindAccountRewardAnim, this,
                         &SettingsUIPanel::OnHideBindAccountRewardAnim);
}

void SettingsUIPanel::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::UpdateUserInfo, this, &SettingsUIPanel::OnUpdateUserInfo);
    events.UnRegisterEvent(EventName::ChangeLanguage, this, &SettingsUIPanel::OnChangeLanguage);
    events.UnRegisterEvent(EventName::UpdateHeadFrameList, this, &SettingsUIPanel::OnUpdateHeadFrameList);
    events.UnRegisterEvent(EventName::UpdateNewHeadOrFrame, this, &SettingsUIPanel::OnUpdateNewHeadOrFrame);
    events.UnRegisterEvent(EventName::ShowNewHeadGuideStep2, this, &SettingsUIPanel::OnShowNewHeadGuideStep2);
    events.UnRegisterEvent(EventName::GuideSyncData, this, &SettingsUIPanel::OnGuideSyncData);
    events.UnRegisterEvent(EventName::UpdateAccountState, this, &SettingsUIPanel::OnUpdateAccountState);
    events.UnRegisterEvent(EventName::ReEnterMainPanel, this, &SettingsUIPanel::OnReEnterMainPanel);
    events.UnRegisterEvent(EventName::HideBindAccountRewardAnim, this,
                           &SettingsUIPanel::OnHideBindAccountRewardAnim);
    UIPanel::OnDisable();
}

void SettingsUIPanel::Start() {
    // The template's font has to be saved before the first RefreshUser, which may replace it with
    // the localization font. Saved later, _preFont could hold the wrong font for players who chose
    // their own name.
    if (parts._nickNameText) _preFont = parts._nickNameText->font();
    RefreshUser();
    SetupControls();
    RefreshUser();
    RefreshHeadMarker();
    // The trailing argument names this panel as the task's owner, which lets CancelAll in
    // OnDestroy drop tasks that have not run yet.
    DelayTaskManager::Instance().DelayToDo(0.2f, engine::BindTo(this, [this] { DrawUnderlines(); }), this);
    StartCoroutine(ScrollHeight());
    DelayTaskManager::Instance().DelayToDo(0.5f, engine::BindTo(this, [this] { ShowSignInTeaser(); }), this);
}

void SettingsUIPanel::SetupControls() {
    engine::Ref<SettingsUIPanel> self(this);
    // Turns a member function into a click handler that tests its Ref to the panel before calling,
    // instead of relying on a bare this pointer.
    auto on = [self](void (SettingsUIPanel::*method)()) {
        return [self, method] {
            if (self) (self.get()->*method)();
        };
    };
    AddButtonClick(parts._btnBack.get(), on(&SettingsUIPanel::Close));
    AddButtonClick(parts._modifyUserInfoBtn.get(), [] { Open("ModifyUserInfoUIPanel"); });
    AddButtonClick(parts._modifyUserInfo1Btn.get(), [] { Open("ModifyUserInfoUIPanel"); });
    AddButtonClick(parts._copyIdBtn.get(), [] {
        const auto& user = Data().UserData;
        platform::Clipboard::Current().SetText(user && user->UserId ? *user->UserId : std::string());
        Tip(SettingsText::IdCopied);
    });
    AddButtonClick(parts._saveDataRewardBtn.get(), [] { Tip(SettingsText::SignInReward); });

    // The record stores silences while the switches show the opposite: a true SoundSilience starts
    // the sound switch at off. Without a record the switches also start at off.
    const BaseData* base = Data().BaseData.get();
    if (parts._soundToggleBtn)
        parts._soundToggleBtn->SetCallback(engine::BindTo(this, [this](bool v) { OnSound(v); }),
                                           base && !base->SoundSilience);
    if (parts._musicToggleBtn)
        parts._musicToggleBtn->SetCallback(engine::BindTo(this, [this](bool v) { OnMusic(v); }),
                                           base && !base->MusicSilience);
    if (parts._vibrationToggleBtn)
        parts._vibrationToggleBtn->SetCallback(engine::BindTo(this, [this](bool v) { OnVibration(v); }),
                                               base && !base->VibrationSilience);
    // This switch takes an extra check that can hold back a change. It starts at on when both the
    // stored wish and the system permission agree; a stored wish without permission shows as off.
    if (parts._notificationToggleBtn)
        parts._notificationToggleBtn->SetCallback(
            engine::BindTo(this, [this](bool v, bool modified) { OnNotification(v, modified); }),
            [self](bool wanted) { return self ? self->CheckNotification(wanted) : false; },
            base && base->NotificationOpen && Data().KeepGameData.NotificationPermissionOk);

    RefreshSaveData();
    AddButtonClick(parts._saveDataBtn.get(), on(&SettingsUIPanel::OnSaveData));
    AddButtonClick(parts._supportBtn.get(), [] { GameTools::SendAppEmail(); });
    AddButtonClick(parts._btnTermsOfService.get(),
                   [] { GameTools::OpenLink(TermsOfUseUrl(AppUiServices::Instance().settings())); });
    AddButtonClick(parts._btnPrivacyPolicy.get(),
                   [] { GameTools::OpenLink(PrivacyPolicyUrl(AppUiServices::Instance().settings())); });
    AddButtonClick(parts._quitBtn.get(), [] { Open(ExitUIPanel::kPanelName); });
    AddButtonClick(parts._btnVersion.get(), [] { Open(VersionCheckUIPanel::kPanelName); });
    AddButtonClick(parts._btnClearCache.get(), [] { Open(RemoveCacheUIPanel::kPanelName); });
    RefreshVersion();
}

void SettingsUIPanel::OnSound(bool on) { SoundSwitches::SetSound(on); }

void SettingsUIPanel::OnMusic(bool on) { SoundSwitches::SetMusic(on); }

void SettingsUIPanel::OnVibration(bool on) { SoundSwitches::SetVibration(on); }

// Tells the switch whether it may change right away. Turning off is accepted with true. Turning on
// returns false, so the switch waits, and the permission answer later calls SetSelected with the
// granted value in both arguments.
bool SettingsUIPanel::CheckNotification(bool wanted) {
    if (!wanted) return true;
    // Turning on waits for the permission answer, which sets the switch itself.
    engine::Ref<SettingsUIPanel> self(this);
    NotificationManager::Instance().CheckOpen(false,
                                              [self](bool granted) {
                                                  if (self && self->parts._notificationToggleBtn)
                                                      self->parts._notificationToggleBtn->SetSelected(
                                                          granted, granted);
                                              },
                                              {});
    return false;
}

// Stores the new state and saves it before looking at modified, so a refused permission is also
// recorded as off. The pending notifications, the event and the tip belong to a real switch-off by
// the player.
void SettingsUIPanel::OnNotification(bool on, bool modified) {
    BaseData* base = Data().BaseData.get();
    if (on) {
        if (base) base->NotificationOpen = true;
        Data().SaveCommonData();
        GameTools::LogNameEvent("on_notification", false);
        Tip(SettingsText::NotificationOn);
        return;
    }
    if (base) base->NotificationOpen = false;
    Data().SaveCommonData();
    if (!modified) return;  // the permission was refused: back to off, quietly
    NotificationManager::Instance().ClearNotification();
    GameTools::LogNameEvent("off_notification", false);
    Tip(SettingsText::NotificationOff);
}

void SettingsUIPanel::OnSaveData() {
    if (!Data().KeepGameData.HaveInternet()) {
        Tip(SettingsText::NoInternet);
        return;
    }
    // A signed-in player goes to the account's settings, others to the choice of account. The
    // connection was tested first, so neither panel opens offline.
    Open(AppServices::Instance().signIn().InLogin() ? "SaveDataAccountSettingUIPanel"
                                                    : "SaveDataSelectAccountUIPanel");
}

// Draws the player's head, frame, name and id, and leaves the panel as it is without a player
// record. HeadId 3, for example, loads "Head/head_3".
void SettingsUIPanel::RefreshUser() {
    const auto& user = Data().UserData;
    if (!user) return;
    LoadSpriteInto(_headHandle, "Head/head_" + std::to_string(user->HeadId), parts._headImage.get());
    RefreshHeadFrame();
    if (engine::Text* name = parts._nickNameText.get()) {
        name->SetText(user->UserName.value_or(""));
        // A name the player has edited uses the template's font saved in Start. An unedited name
        // takes the localization font, and if none is found the present font stays.
        if (user->HaveModifyUserInfo)
            name->SetFont(_preFont);
        else if (auto font = LocalizationManager::Instance().GetFontAsset(LanguageCode::Unknown))
            name->SetFont(font);
    }
    if (parts._idText) parts._idText->SetText("ID: " + user->UserId.value_or(""));
}

void SettingsUIPanel::RefreshHeadFrame() {
    const auto& user = Data().UserData;
    if (!user) return;
    LoadSpriteInto(_headFrameHandle, "Head/headFrame_" + std::to_string(user->HeadFrameId),
                   parts._headFrameImage.get());
}

// Shows the marker when a new head or a new frame is noted in the fragment record.
// SettingButton::UpdateRedPoint makes the same test, so keep the two in step.
void SettingsUIPanel::RefreshHeadMarker() {
    const auto& flags = Data().FragmentData;
    Show(parts._headRedPoint, flags && (flags->NewHeadId >= 1 || flags->NewHeadFrameId > 0));
}

void SettingsUIPanel::RefreshSaveData() {
    const bool signedIn = AppServices::Instance().signIn().InLogin();
    if (parts._saveDataText)
        parts._saveDataText->SetText(LocalizationManager::Instance().GetLocalizationString(
            signedIn ? SettingsText::SignedIn : SettingsText::SignIn));
    if (engine::Image* image = parts._saveDataImage.get()) {
        // Index 1 holds the signed-in picture and index 0 the signed-out one. The size is set
        // again after the swap because the two pictures need not have the same dimensions.
        image->SetSprite(parts._saveDataSprites[signedIn ? 1 : 0].get());
        image->SetNativeSize();
    }
}

// The button can be pressed just when a newer version is known. DrawUnderlines uses the same test,
// so the version text gets its underline under the same condition.
void SettingsUIPanel::RefreshVersion() {
    const bool newer = NewerVersionKnown();
    if (parts._btnVersion) parts._btnVersion->SetInteractable(newer);
    Show(parts._versionRedPoint, newer);
    if (parts._currVersion)
        parts._currVersion->SetText(
            LocalizationManager::Instance().GetLocalizationString(SettingsText::Version) + " " +
            FileConfig::AppVersion());
}

// The version line is put together in code, so it has to be rebuilt for the new language. The
// underlines follow 0.2 s later, with the same delay as in Start.
void SettingsUIPanel::OnChangeLanguage(const EventObject&) {
    RefreshVersion();
    DelayTaskManager::Instance().DelayToDo(0.2f, engine::BindTo(this, [this] { DrawUnderlines(); }), this);
}

void SettingsUIPanel::DrawUnderlines() {
    if (parts._termsOfServiceUnderLineText) parts._termsOfServiceUnderLineText->GenerateUnderLine();
    if (parts._privacyPolicyUnderLineText) parts._privacyPolicyUnderLineText->GenerateUnderLine();
    if (parts._versionUnderLineText && NewerVersionKnown()) parts._versionUnderLineText->GenerateUnderLine();
}

// Decides whether the panel's body needs scrolling. It first makes the content at least as high as
// its parent view, then lets the layout run and reads the height of the spacer.
engine::Routine SettingsUIPanel::ScrollHeight() {
    co_await engine::Wait::Seconds(0.1f);
    engine::RectTransform* content = parts._scrollRect ? parts._scrollRect->content() : nullptr;
    auto* parent = content ? dynamic_cast<engine::RectTransform*>(content->parent()) : nullptr;
    if (parts._scrollContentLayout && parent) parts._scrollContentLayout->SetMinHeight(parent->rect().height);
    // The new minimum height takes effect when the layout is next computed. Reading the spacer in
    // the same frame would still give its old height.
    co_await engine::Wait::NextFrame();
    // The spacer keeps its minimum height only when the body is taller than its view.
    const bool scroll = parts._fitRectTransform && parts._fitRectTransform->rect().height == 50.0f;
    if (parts._scrollRect) parts._scrollRect->SetVertical(scroll);
    if (parts._scrollBarRect) parts._scrollBarRect->gameObject()->SetActive(scroll);
    // A scrolling body starts at its top: y goes to 0 and x is kept.
    if (scroll && content) content->SetAnchoredPosition({content->anchoredPosition().x, 0});
}

// Offers the reward frame to players who are not signed in and do not own it yet. A missing player
// record does not block the teaser, since ownership is checked only when there is a record.
void SettingsUIPanel::ShowSignInTeaser() {
    const auto& user = Data().UserData;
    if (!parts._saveDataRewardRoot || AppServices::Instance().signIn().InLogin() ||
        (user && user->ContainHeadFrame(kSignInRewardFrame)))
        return;
    parts._saveDataRewardRoot->SetActive(true);
    LoadSpriteInto(_saveDataHeadFrameHandle, "Head/headFrame_" + std::to_string(kSignInRewardFrame),
                   parts._saveDataRewardImage.get());
    engine::Transform* teaser = parts._saveDataRewardRoot->transform();
    // The teaser starts at zero size so that the tween can pop it up to full size in 0.2 s, with
    // the slight overshoot of OutBack.
    teaser->SetLocalScale({0, 0, 1});
    engine::Ref<SettingsUIPanel> self(this);
    _teaserScale = engine::Tween::DOScale(teaser, 1.0f, 0.2f);
    _teaserScale.SetEase(engine::Ease::OutBack).SetTarget(this).OnComplete([self] {
        if (!self || !self->parts._saveDataRewardRoot) return;
        engine::Transform* t = self->parts._saveDataRewardRoot->transform();
        self->_teaserLoop = engine::Tween::Sequence();
        // One round lasts 5 s, because the callback itself takes no time in the sequence. The
        // shake starts at 3 s and ends at 3.4 s, which leaves 1.6 s of rest before the next round.
        self->_teaserLoop.AppendInterval(3.0f)
            .AppendCallback([self] {
                if (!self || !self->parts._saveDataRewardRoot) return;
                engine::Tween::DOPunchRotation(self->parts._saveDataRewardRoot->transform(), {0, 0, 10}, 0.4f,
                                               8, 0.5f)
                    .SetTarget(self.get());
            })
            .AppendInterval(2.0f)
            .SetLoops(-1)
            .SetTarget(t->gameObject());
    });
}

// Both tweens have to go: the opening scale is the one whose completion starts the endless loop,
// so killing just the loop could let a new one begin.
void SettingsUIPanel::HideTeaser() {
    _teaserScale.Kill();
    _teaserLoop.Kill();
    Show(parts._saveDataRewardRoot, false);
}

// Sends true to the home's visible state, the counterpart of the false that SettingButton::OnClick
// sends one frame after opening the panel.
void SettingsUIPanel::Close() {
    EventManager::Instance().FireValueEvent<bool>(EventName::UpdateHelpGameVisibleState, true);
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void SettingsUIPanel::OnShowNewHeadGuideStep2(const EventObject&) {
    // The callback chains the two guides: if the save-data guide is still due, it posts the event
    // that starts it, so the two do not compete for the same hand panel.
    UIManager::Instance().ShowPanelAsync(kSingleHandGuide, {}, true, {}, [] {
        if (SyncGuideDue()) EventManager::Instance().PostNameEvent(EventName::GuideSyncData);
    });
    engine::Ref<engine::Image> head = parts._headImage;
    // The position is read and sent one frame later, after the hand panel has been requested. The
    // Ref is tested because the image may be gone by then.
    DelayTaskManager::Instance().DelayFrameToDo(1, [head] {
        if (head)
            EventManager::Instance().FireValueEvent<engine::Vector3>(EventName::SingleHandGuidePosition,
                                                                     head->transform()->position());
    });
    if (auto& flags = Data().FragmentData) flags->NeedShowNewHeadGuide = false;
    Data().SaveFragmentData();
}

// Points the hand at the save button and animates both. Without the button or the hand it returns
// before touching the flag, so the guide stays due.
void SettingsUIPanel::OnGuideSyncData(const EventObject&) {
    if (!parts._saveDataBtn || !parts._saveDataGuideSpine) return;
    engine::Ref<SettingsUIPanel> self(this);
    UIManager::Instance().ShowPanelAsync(kSingleHandGuide, {}, true, {}, [self] {
        if (self) self->StopGuideAnim();
    });
    engine::Ref<engine::Button> button = parts._saveDataBtn;
    DelayTaskManager::Instance().DelayFrameToDo(1, [button] {
        if (button)
            EventManager::Instance().FireValueEvent<engine::Vector3>(EventName::SingleHandGuidePosition,
                                                                     button->transform()->position());
    });
    EventManager::Instance().FireNameEvent(EventName::HideHandAnim);
    // The flag has to be set before the red point event goes out. The settings button asks
    // SyncGuideDue again, and would otherwise keep its animated marker.
    if (auto& flags = Data().FragmentData) flags->SetHaveGuideSyncData(true);
    EventManager::Instance().PostNameEvent(EventName::UpdateSettingsRedPoint);
    engine::SkeletonGraphic* hand = parts._saveDataGuideSpine.get();
    EventManager::Instance().FireObjectEvent(EventName::NotifyNewMergeShowTopWidget, hand->transform());
    hand->gameObject()->SetActive(true);
    _bubbleAnimData = GameTools::PlayBubbleAnim(parts._saveDataBtn->transform(), 1.0f, -1, false, 1.0f);
    engine::Ref<engine::SkeletonGraphic> handRef(hand);
    _handLoop = engine::Tween::Sequence();
    // The hand plays "03" once and then stays on "01". The callback falls at 0.7 s and the
    // remaining 1.35 s fill the round up to 2.05 s, after which it repeats until killed.
    _handLoop.AppendInterval(0.7f)
        .AppendCallback([handRef] {
            if (handRef) {
                handRef->AnimationState().SetAnimation(0, "03", false);
                handRef->AnimationState().AddAnimation(0, "01", true, 0);
            }
        })
        .AppendInterval(2.05f - 0.7f)
        .SetLoops(-1)
        .SetTarget(this);
    GameTools::PreSendEvent([](EventParameters& parameters, StringBuilder&) {
        parameters["level_num"] =
            std::to_string(GameDataServices::Instance().mainLevelPath().GetCompleteLevelCount());
        GameTools::LogNameValueEvent("account_entry", parameters, false);
    });
}

// Undoes OnGuideSyncData: stops the hand loop and the button's bubble, then puts the hand back
// under the save button and hides it. The animation data is blanked so that OnDestroy does not
// stop the same bubble twice.
void SettingsUIPanel::StopGuideAnim() {
    _handLoop.Kill();
    if (parts._saveDataBtn) GameTools::StopBubbleAnim(parts._saveDataBtn->transform(), _bubbleAnimData, 1.0f);
    _bubbleAnimData = {};
    if (engine::SkeletonGraphic* hand = parts._saveDataGuideSpine.get()) {
        if (parts._saveDataBtn) hand->transform()->SetParent(parts._saveDataBtn->transform(), false);
        hand->gameObject()->SetActive(false);
    }
}

void SettingsUIPanel::OnReEnterMainPanel(const EventObject&) {
    // A second request during a running rebuild is dropped, so two coroutines do not tear the home
    // down side by side.
    if (rebuildRunning_) return;
    StartCoroutine(Rebuild());
}

engine::Routine SettingsUIPanel::Rebuild() {
    rebuildRunning_ = true;
    UIManager::Instance().ShowPanel(kIgnoreTouch, {}, false);
    int activityAttempts = 0, sceneAttempts = 0;
    bool rebuilt = false;
    // A failed scene download goes back through the event check, so activityAttempts is at least
    // as high as sceneAttempts. If the event check fails once and then both steps succeed, the
    // counts end at 2 and 1. The loop gives up when either count reaches the limit.
    while (!rebuilt && activityAttempts < kMaxRebuildAttempts && sceneAttempts < kMaxRebuildAttempts) {
        // Each answer is kept by value in a shared cell, so a late answer after the panel is gone
        // writes nowhere harmful.
        auto activity = std::make_shared<std::optional<bool>>();
        ++activityAttempts;
        // The answer may come before the call returns, in which case the wait below is skipped.
        // Otherwise the cell is polled once a second, so an answer after 0.3 s is noticed at 1 s.
        GameTools::CheckDownloadLoopActivityRes([activity](bool ok) { *activity = ok; });
        while (!activity->has_value()) co_await engine::Wait::Seconds(1.0f);
        // The first star reaches the optional in the shared cell and the second its value, which
        // is known to be set after the wait.
        if (!**activity) continue;
        auto scene = std::make_shared<std::optional<bool>>();
        ++sceneAttempts;
        GameTools::ReEnterMainPanel([scene](bool ok) { *scene = ok; });
        while (!scene->has_value()) co_await engine::Wait::Seconds(1.0f);
        rebuilt = **scene;
    }
    // Cleared on success and on failure alike, so that a later event can start another attempt.
    // The touch blocker is likewise removed before the two outcomes part.
    rebuildRunning_ = false;
    UIManager& ui = UIManager::Instance();
    ui.RemovePanel(kIgnoreTouch, {}, false);
    if (!rebuilt) {
        // Offline or the download keeps failing: give the game back with the home as it was.
        LogUtility::LogWarning("home rebuild: gave up after " + std::to_string(activityAttempts) +
                               " event checks and " + std::to_string(sceneAttempts) + " scene checks");
        // The choice's panels and their blocker go too: left up, they would lock the game.
        EventManager::Instance().FireNameEvent(EventName::CloseAllSelectProgressPanel);
        Tip(SettingsText::NoInternet);
        co_return;
    }
    ui.MoveKeyBackToLast(this);
    EventManager::Instance().FireNameEvent(EventName::CloseAllSelectProgressPanel);
    // The result is sent from the panel's callback and not right after the request, because the
    // panel opens asynchronously and could miss an event fired now.
    ui.ShowPanelAsync("SaveDataBindAccountResultUIPanel", {}, true, {}, {}, [](UIPanel*) {
        EventManager::Instance().FireValueEvent<bool>(EventName::UpdateBindAccountResult, true);
    });
}

void SettingsUIPanel::OnDestroy() {
    // The delayed tasks go first, so that none of them starts a teaser or draws on the panel
    // during the cleanup. The two loops repeat without end and have to be killed by hand, and the
    // three sprite handles are given back last.
    DelayTaskManager::Instance().CancelAll(this);
    if (parts._saveDataBtn) GameTools::StopBubbleAnim(parts._saveDataBtn->transform(), _bubbleAnimData, 1.0f);
    _teaserLoop.Kill();
    _handLoop.Kill();
    _teaserScale.Kill();
    GameTools::ReleaseSprite(_headHandle);
    GameTools::ReleaseSprite(_headFrameHandle);
    GameTools::ReleaseSprite(_saveDataHeadFrameHandle);
    UIPanel::OnDestroy();
}

// ---- Settings button --------------------------------------------------------------------------------

void SettingButton::OnEnable() {
    EventManager& events = EventManager::Instance();
    // New heads or frames and the red point event share one handler, as both can change which
    // marker is due.
    events.RegisterEvent(EventName::UpdateNewHeadOrFrame, this, &SettingButton::OnUpdate);
    events.RegisterEvent(EventName::ShowNewHeadGuide, this, &SettingButton::OnShowNewHeadGuide);
    events.RegisterEvent(EventName::UpdateSettingsRedPoint, this, &SettingButton::OnUpdate);
}

void SettingButton::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::UpdateNewHeadOrFrame, this, &SettingButton::OnUpdate);
    events.UnRegisterEvent(EventName::ShowNewHeadGuide, this, &SettingButton::OnShowNewHeadGuide);
    events.UnRegisterEvent(EventName::UpdateSettingsRedPoint, this, &SettingButton::OnUpdate);
}

void SettingButton::Start() {
    engine::Ref<SettingButton> self(this);
    AddButtonClick(_btn.get(), [self] {
        if (self) self->OnClick();
    });
    UpdateRedPoint();
}

// The save-data guide takes precedence: while it is due, the animated marker replaces the plain
// one. Otherwise the plain marker stands for a newer version, a new head or a new frame.
void SettingButton::UpdateRedPoint() {
    if (SyncGuideDue()) {
        Show(_redPoint, false);
        Show(_redPointAnim, true);
        return;
    }
    Show(_redPointAnim, false);
    const auto& flags = Data().FragmentData;
    Show(_redPoint, NewerVersionKnown() || (flags && (flags->NewHeadId > 0 || flags->NewHeadFrameId > 0)));
}

void SettingButton::OnShowNewHeadGuide(const EventObject&) {
    UIManager::Instance().ShowPanelAsync("HelpGameForceGuideUIPanel", {}, true, {}, [] {
        PopQueueManager::Instance().RemovePopTypeLater(PopType::NewHeadGuide, 1.0f);
    });
    EventManager::Instance().FireValueEvent<HelpGuideData>(EventName::NotifyHelpGuidePosition,
                                                           HelpGuideData{11, transform()->position(), 0.0f});
    EventManager::Instance().PostNameEvent(EventName::ShowFlipHand);
    // Remembered until the next click, where OnClick uses it up to continue with the guide's
    // second step inside the settings panel.
    _newHeadAnim = true;
}

void SettingButton::OnClick() {
    UIManager& ui = UIManager::Instance();
    ui.RemovePanel("HelpGameForceGuideUIPanel", {}, true);
    engine::Ref<SettingButton> self(this);
    // The guide events are sent from this callback and not from the click itself, because the
    // settings panel hears them only after its OnEnable has registered the handlers.
    ui.ShowPanelAsync(SettingsUIPanel::kPanelName, [self] {
        DelayTaskManager::Instance().DelayFrameToDo(1, [] {
            EventManager::Instance().FireValueEvent<bool>(EventName::UpdateHelpGameVisibleState, false);
        });
        // The new-head guide goes first. If the save-data guide is due as well, the panel's second
        // step starts it afterwards, so one event is enough here.
        if (self && self->_newHeadAnim) {
            self->_newHeadAnim = false;
            EventManager::Instance().PostNameEvent(EventName::ShowNewHeadGuideStep2);
        } else if (SyncGuideDue()) {
            EventManager::Instance().PostNameEvent(EventName::GuideSyncData);
        }
    });
}

// ---- The home's hooks -------------------------------------------------------------------------------

namespace HomeScreen {

void OnBackKey() {
    UIManager::Instance().ShowPanelAsync(ExitUIPanel::kPanelName);
}

// Queues the rating dialog when an earlier moment has asked for it. The request is cleared and
// saved before queueing, so one request leads to one offer. RecordShowTime counts the offer for
// today already at this point, before the dialog has opened.
void OnHomeStart() {
    auto& flags = Data().FragmentData;
    if (!flags || !flags->WaitShowEvaluation) return;
    flags->WaitShowEvaluation = false;
    Data().SaveFragmentData();
    Evaluation::RecordShowTime();
    PopQueueManager::Instance().AddPopType(PopType::Evaluation);
}

}  // namespace HomeScreen

}  // namespace tessavel
