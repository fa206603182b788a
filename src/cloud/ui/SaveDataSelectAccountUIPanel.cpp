/*
 * Drives signing in to a cloud account, from the button to the choice between local and cloud
 * progress. SignIn blocks touches and starts the login; success reads the cloud data, then claims
 * the device against a timeout, and only then looks at whether the cloud holds a save. An empty
 * cloud ends with the success result, otherwise the player picks a side in another panel. The
 * cloud read hands over a decision callback that travels along these steps: true takes the cloud's
 * values, false keeps the local ones. Callbacks hold a checked reference to the panel, and the
 * steps that end the flow must also remove the blocker.
 */
#include "cloud/ui/SaveDataSelectAccountUIPanel.h"

#include <memory>
#include <utility>

#include "cloud/AccountLoginManager.h"
#include "cloud/ui/AccountPanelRules.h"
#include "cloud/ui/AccountPanels.h"
#include "cloud/ui/Spin.h"
#include "engine/core/GameObject.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/UserData.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"

namespace tessavel {

using namespace accountui;

namespace {

UserData* Player() {
    return GameDataManager::Instance().UserData.get();
}

// Without player data this is false, the same as not owning the frame.
bool OwnsRewardFrame() {
    const UserData* player = Player();
    return player && player->ContainHeadFrame(kRewardFrame);
}

// Adds the frame only if it is missing, so the different ends of the sign-in can call this without
// adding it twice.
void GrantRewardFrame() {
    if (UserData* player = Player(); player && !player->ContainHeadFrame(kRewardFrame))
        player->AddHeadFrame(kRewardFrame, -1);
}

void RemoveBlocker() {
    UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
}

// After a first sign-in's success result: the frame, granted and presented, unless already owned.
void OfferRewardFrame() {
    if (OwnsRewardFrame()) return;
    GrantRewardFrame();
    GetHeadAndFrameData data;
    data.itemType = ItemType::HeadFrame;
    data.Id = kRewardFrame;
    data.NewColor = false;
    data.FrameBgColor = engine::Color(0, 0, 0, 0);
    data.FramePieceColor = engine::Color(0, 0, 0, 0);
    // The data is copied into the callback because this function has returned by the time the
    // panel opens.
    UIManager::Instance().ShowPanelAsync(kHeadAndFramePanel, {}, true, {}, {}, [data](UIPanel*) {
        EventManager::Instance().FireValueEvent(EventName::UpdateGetHeadAndFrameData, data);
    });
}

// A claim under way: still wanted, or given up (or already answered).
struct ClaimState {
    // The claim's reply and its timeout share one of these. Whichever runs first sets it to false,
    // and the other then returns, so the decision is not answered by both.
    bool live = true;
};

}  // namespace

void SaveDataSelectAccountUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::UIEffectWillOpen, this,
                                           &SaveDataSelectAccountUIPanel::OnUIEffectWillOpen);
}

void SaveDataSelectAccountUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::UIEffectWillOpen, this,
                                             &SaveDataSelectAccountUIPanel::OnUIEffectWillOpen);
    UIPanel::OnDisable();
}

void SaveDataSelectAccountUIPanel::OnUIEffectWillOpen(const EventObject&) {
    if (_rootLayoutGroup) _rootLayoutGroup->SetEnabled(false);
}

void SaveDataSelectAccountUIPanel::Start() {
    UIPanel::Start();
    if (_googleBtn) _googleBtn->gameObject()->SetActive(true);
    if (_appleBtn) _appleBtn->gameObject()->SetActive(false);
    // The reward hint becomes a child of the Google button. Its anchored position is relative to
    // the parent, so it is set only after the move.
    if (_saveDataRewardRoot && _googleBtn) {
        auto* hint = dynamic_cast<engine::RectTransform*>(_saveDataRewardRoot->transform());
        _saveDataRewardRoot->transform()->SetParent(_googleBtn->transform(), false);
        if (hint) hint->SetAnchoredPosition(_rewardHintPosition);
    }
    engine::Ref<SaveDataSelectAccountUIPanel> self(this);
    auto on = [self](void (SaveDataSelectAccountUIPanel::*method)()) {
        return [self, method] {
            if (self) (self.get()->*method)();
        };
    };
    AddButtonClick(_googleBtn.get(), on(&SaveDataSelectAccountUIPanel::OnGoogleClick));
    AddButtonClick(_appleBtn.get(), on(&SaveDataSelectAccountUIPanel::OnAppleClick));
    AddButtonClick(_closeBtn.get(), on(&SaveDataSelectAccountUIPanel::Close));
    AddButtonClick(_saveDataRewardBtn.get(),
                   [] { GameDataServices::Instance().tips().ShowTip(Text::RewardTip, TipShowTime::Middle); });
    SendLevelEvent("account_login");
    // The reward hint appears after a delay; ShowSaveDataReward also moves the close button to its
    // final place.
    DelayTimeToDo(kRewardDelay, on(&SaveDataSelectAccountUIPanel::ShowSaveDataReward));
    UiServices::Instance().PlaySound(kPopUpSound, false);
}

void SaveDataSelectAccountUIPanel::ShowSaveDataReward() {
    // This comes before the ownership check because the close button moves even for players who
    // get no hint.
    if (_closeBtnTransform) _closeBtnTransform->SetAnchoredPosition(_closeBtnTargetPosition);
    if (OwnsRewardFrame() || !_saveDataRewardRoot) return;
    _saveDataRewardRoot->SetActive(true);
    // Any earlier sprite handle is released before the new one is stored, so at most one is held,
    // and OnDestroy releases the last.
    GameTools::ReleaseSprite(_saveDataHeadFrameHandle);
    _saveDataHeadFrameHandle = GameTools::GetSprite(kRewardFrameSprite);
    if (_saveDataRewardImage) {
        const auto& asset = _saveDataHeadFrameHandle.Result();
        // A failed load or an asset of another type gives null, and the image then keeps the
        // sprite it has.
        if (auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr)
            _saveDataRewardImage->SetSprite(sprite);
    }
    engine::Transform* hint = _saveDataRewardRoot->transform();
    // Starts at zero width and height, so the tween makes the hint pop up from nothing; OutBack
    // overshoots slightly before settling at 1.
    hint->SetLocalScale({0, 0, 1});
    engine::Ref<SaveDataSelectAccountUIPanel> self(this);
    _rewardScale = engine::Tween::DOScale(hint, 1.0f, kRewardScaleTime);
    _rewardScale.SetEase(engine::Ease::OutBack).SetTarget(this).OnComplete([self] {
        if (!self) return;
        // The loop starts only when the scaling is done. One round waits for the first punch,
        // plays it, then waits out the rest of the period: with a first punch at 1 and a period of
        // 4, punches fall at 1, 5 and 9. The period must therefore not be shorter than the first
        // wait.
        self->_rewardLoop = engine::Tween::Sequence();
        self->_rewardLoop.AppendInterval(kRewardFirstPunch)
            .AppendCallback([self] {
                if (self) self->PlaySaveDataRewardLoopAnim();
            })
            .AppendInterval(kRewardPunchEvery - kRewardFirstPunch)
            .SetLoops(-1)
            .SetTarget(self.get());
    });
}

void SaveDataSelectAccountUIPanel::PlaySaveDataRewardLoopAnim() {
    if (!_saveDataRewardRoot) return;
    engine::Tween::DOPunchRotation(_saveDataRewardRoot->transform(), {0, 0, 10}, 0.4f, 8, 0.5f).SetTarget(this);
}

// Both tweens have to stop: killing the loop alone would let an unfinished scale tween start a new
// one when it completes.
void SaveDataSelectAccountUIPanel::HideSaveDataReward() {
    _rewardScale.Kill();
    _rewardLoop.Kill();
    if (_saveDataRewardRoot) _saveDataRewardRoot->SetActive(false);
}

// Shows sprite 1 spinning while loading and sprite 0 at rest otherwise.
void SaveDataSelectAccountUIPanel::UpdateBtnState(bool loading) {
    engine::Image* icon = _googleBtnImage.get();
    if (!icon) return;
    icon->SetSprite(_spriteArray[loading ? 1 : 0].get());
    icon->SetNativeSize();
    if (loading) {
        // A spin already running is kept, so repeated loading calls do not stack a second rotation
        // on the icon.
        if (!_animSequence.IsActive()) _animSequence = StartSpin(icon->transform(), this);
    } else {
        StopSpin(_animSequence, icon->transform());
    }
}

void SaveDataSelectAccountUIPanel::OnGoogleClick() {
    SignIn(false);
}

void SaveDataSelectAccountUIPanel::OnAppleClick() {
    SignIn(true);
}

// Both providers share this path. The blocker and the spinner are up before the login starts some
// frames later, so the player cannot tap a button twice in between.
void SaveDataSelectAccountUIPanel::SignIn(bool apple) {
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false);
    UpdateBtnState(true);
    SendLevelEvent(apple ? "account_login_apple" : "account_login_google");
    engine::Ref<SaveDataSelectAccountUIPanel> self(this);
    DelayFrameToDo(kSignInDelayFrames, [self, apple] {
        auto answer = [self](bool success, int step, const std::string& message) {
            // A panel gone meanwhile (the home rebuilt under it) leaves nobody to tell.
            if (!self) return RemoveBlocker();
            if (success)
                self->OnLoginSucc();
            else
                self->OnLoginFailed(step, message);
        };
        AccountLoginManager& accounts = AccountLoginManager::Instance();
        if (apple)
            accounts.SigninWithApple(answer);
        else
            accounts.SigninWithGoogle(answer);
    });
}

// Logs the failing step, gives the button back and unblocks the screen before the failure result
// opens. This panel stays, so the player can try again.
void SaveDataSelectAccountUIPanel::OnLoginFailed(int step, const std::string& message) {
    SendLoginFailure(step, message);
    UpdateBtnState(false);
    RemoveBlocker();
    OpenBindAccountResult(false, {});
}

void SaveDataSelectAccountUIPanel::OnLoginSucc() {
    engine::Ref<SaveDataSelectAccountUIPanel> self(this);
    SyncDataManager::Instance().GetDataFromServiceInOneDoc(
        [self](const SyncDataManager::Summary& summary, SyncDataManager::Decision decision) {
            if (!self) {
                // The read still waits for an answer when the panel is gone; false leaves the
                // local progress as it is.
                decision(false);
                return RemoveBlocker();
            }
            self->OnCloudRead(summary, std::move(decision));
        },
        [self](int code, const std::string& message) {
            if (self) self->UpdateBtnState(false);
            RemoveBlocker();
            LogUtility::LogError("从服务器拉取数据失败");
            SendLoginFailure(code, message);
            // Signed in without a choice, the next start would claim the account and upload this
            // device's progress over the cloud's: the player signs in again instead.
            AccountLoginManager::Instance().SignOut();
        });
}

void SaveDataSelectAccountUIPanel::OnCloudRead(const SyncDataManager::Summary& summary,
                                               SyncDataManager::Decision decision) {
    // The summary goes back to its pool with the decision: this copy is kept for later.
    SyncDataManager::Summary kept(summary.begin(), summary.end());
    auto state = std::make_shared<ClaimState>();
    _claiming = true;
    // Each claim gets a number, which its timer remembers. If claim 1's timer fires while claim 2
    // is running, 1 differs from 2 and the timer does nothing.
    const int claim = ++_claim;
    engine::Ref<SaveDataSelectAccountUIPanel> self(this);
    GameDataManager::Instance().SendDeviceInfoToServer([self, state, kept, decision] {
        // A reply that comes after the timeout stops here, so it neither enables syncing nor
        // answers the decision again.
        if (!state->live) return;
        state->live = false;
        // Syncing is allowed once the device is claimed, even if the panel has gone in the
        // meantime.
        SyncDataManager::Instance().SetCanSyncData(true);
        if (!self) {
            decision(false);
            return RemoveBlocker();
        }
        self->_claiming = false;
        self->OnClaimed(kept, decision);
    });
    DelayTimeToDo(kClaimTimeoutSeconds, [self, state, claim, decision] {
        if (!self || !state->live || self->_claim != claim) return;
        state->live = false;
        decision(false);
        self->OnClaimTimedOut();
    });
}

// Ends a claim that got no reply in time; the caller has already answered the decision with false.
// Unlike a failed read, this does not sign the account out: as the log line says, nothing is
// uploaded now and the claim is left to the next start.
void SaveDataSelectAccountUIPanel::OnClaimTimedOut() {
    _claiming = false;
    GameDataManager::Instance().StopSendDeviceInfoToServer();
    LogUtility::LogWarning("账号登录 设备认领超时: 本次不上传, 下次启动再认领");
    UpdateBtnState(false);
    RemoveBlocker();
    OpenBindAccountResult(false, {});
}

void SaveDataSelectAccountUIPanel::OnClaimed(const SyncDataManager::Summary& summary,
                                             SyncDataManager::Decision decision) {
    UIManager& ui = UIManager::Instance();
    // "-1" is also the fallback for a missing time stamp, so both cases mean that the cloud has no
    // progress to choose. The local progress stays, and the reward frame is offered once the
    // player closes the result.
    if (SyncDataManager::GetDataByDictinary(summary, "TimeStamp", "-1") == "-1") {
        SendLoginSuccess(false);
        UpdateBtnState(false);
        RemoveBlocker();
        ui.RemovePanel(kPanelName, {}, true);
        OpenBindAccountResult(true, OfferRewardFrame);
        decision(false);
        EventManager::Instance().PostNameEvent(EventName::HideBindAccountRewardAnim);
        return;
    }
    SendLoginSuccess(true);
    engine::Ref<SaveDataSelectAccountUIPanel> self(this);
    // A copy, because the chooser receives the summary by event only after it has opened, when the
    // reference passed in may no longer be valid.
    EventObject shown = summary;
    ui.ShowPanelAsync(
        kSelectProgressPanel, {}, true, {}, {},
        [shown](UIPanel*) {
            // The blocker stays up until the chooser is open and filled, so no tap can reach the
            // sign-in panel in between.
            EventManager::Instance().FireObjectEvent(EventName::UpdateSaveDataSelectProgressShow, shown);
            RemoveBlocker();
        },
        [self, decision](bool useLocal) {
            if (self)
                self->OnSelectProgress(useLocal, decision);
            else
                decision(false);
        },
        [self, decision] {
            // When no choice comes back, the local progress is kept and the sign-in panel is made
            // usable again.
            decision(false);
            if (self) self->UpdateBtnState(false);
            RemoveBlocker();
        });
}

void SaveDataSelectAccountUIPanel::OnSelectProgress(bool useLocal, const SyncDataManager::Decision& decision) {
    EventManager& events = EventManager::Instance();
    events.PostNameEvent(EventName::HideBindAccountRewardAnim);
    // The frame is granted for either choice, without the presentation that OfferRewardFrame adds
    // after a first sign-in.
    GrantRewardFrame();
    UpdateBtnState(false);
    UIManager& ui = UIManager::Instance();
    if (!useLocal) {
        // Every model takes the cloud's values; the settings then rebuild the home and show the
        // result.
        decision(true);
        ui.RemovePanel(kPanelName, {}, true);
        events.PostNameEvent(EventName::ReEnterMainPanel);
        return;
    }
    // Keeping the local progress needs no rebuild of the home, so this branch opens the success
    // result itself.
    ui.RemovePanel(kPanelName, {}, true);
    decision(false);
    events.FireNameEvent(EventName::CloseAllSelectProgressPanel);
    OpenBindAccountResult(true, {});
}

void SaveDataSelectAccountUIPanel::Close() {
    // Only a panel that is showing logs the closing, so a repeated click sends no second event.
    if (!UIManager::Instance().CheckPanelIsShow(kPanelName)) return;
    SendLevelEvent("account_login_close");
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void SaveDataSelectAccountUIPanel::OnDestroy() {
    // The tweens act on this panel's objects, so they are stopped before the sprite is released
    // and the base class tears down.
    _animSequence.Kill();
    _rewardLoop.Kill();
    _rewardScale.Kill();
    GameTools::ReleaseSprite(_saveDataHeadFrameHandle);
    UIPanel::OnDestroy();
}

}  // namespace tessavel
