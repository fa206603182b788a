/*
 * Runs the quit, cache and version dialogs, whose buttons are wired in Start and which leave the
 * screen through UIManager by panel name. Click handlers hold a reference that they test first, so
 * a click that outlives its panel does nothing. In the cache dialog, confirming starts the
 * clean-up and the spinner, and the ClearCacheComplete event ends both the spin and the dialog.
 * The version dialog works on the configuration it took at Start and reports its end through
 * CloseCallback.
 */
#include "gameui/shell/SystemDialogs.h"

#include "gamedata/services/DeviceTools.h"
#include "gameui/shell/AppUiServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {
// Yields null when the path is not found, so a changed template leaves the button unset instead of
// dereferencing a null transform here.
template <class T>
T* Child(engine::Component* owner, const char* path) {
    engine::Transform* t = owner->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
constexpr const char* kPopUpSound = "SoundCommon/PopUp";
}  // namespace

// ---- Quit -------------------------------------------------------------------------------------------

void ExitUIPanel::Awake() {
    // The paths must match the template's hierarchy, and the lookup belongs in Awake because Start
    // wires the buttons found here.
    _quitBtn = Child<engine::Button>(this, "AnimiNode/GameObject/Quit");
    _cancelBtn = Child<engine::Button>(this, "AnimiNode/GameObject/Cancel");
}

void ExitUIPanel::Start() {
    engine::Ref<ExitUIPanel> self(this);
    AddButtonClick(_quitBtn.get(), [self] {
        if (self) GameTools::KillProcess(self.get());
    });
    AddButtonClick(_cancelBtn.get(), [self] {
        if (self) self->Cancel();
    });
}

void ExitUIPanel::Cancel() {
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

// ---- Cache removal ----------------------------------------------------------------------------------

void RemoveCacheUIPanel::Assign(engine::Button* confirm, engine::Button* close, engine::Text* question,
                                engine::Text* done, engine::RectTransform* spinner) {
    // Must run before Start, which wires both buttons and sets which of these parts are visible
    // first.
    _confirmBtn = confirm;
    _closeBtn = close;
    _normalText = question;
    _overText = done;
    _inClearingTrans = spinner;
}

void RemoveCacheUIPanel::OnEnable() {
    UIPanel::OnEnable();
    // Paired with OnDisable, so the completion event reaches the dialog only while it is enabled.
    EventManager::Instance().RegisterEvent(EventName::ClearCacheComplete, this,
                                           &RemoveCacheUIPanel::OnClearCacheComplete);
}

void RemoveCacheUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::ClearCacheComplete, this,
                                             &RemoveCacheUIPanel::OnClearCacheComplete);
    UIPanel::OnDisable();
}

void RemoveCacheUIPanel::Start() {
    engine::Ref<RemoveCacheUIPanel> self(this);
    AddButtonClick(_confirmBtn.get(), [self] {
        if (self) self->Confirm();
    });
    AddButtonClick(_closeBtn.get(), [self] {
        if (self) self->Close();
    });
    UiServices::Instance().PlaySound(kPopUpSound, false);
    // A clean-up already running (the start-up's age-based one) shows the spinner at once.
    if (GameDataManager::Instance().KeepGameData.InClearCache)
        ShowSpinner();
    else if (_inClearingTrans)
        _inClearingTrans->gameObject()->SetActive(false);
    if (_overText) _overText->gameObject()->SetActive(false);
}

void RemoveCacheUIPanel::Confirm() {
    // The button's interactable state doubles as the "already confirmed" mark: a second call finds
    // it off and starts no second clean-up.
    if (!_confirmBtn || !_confirmBtn->interactable()) return;
    _confirmBtn->SetInteractable(false);
    GameDataManager::Instance().ClearCache(false);
    ShowSpinner();
}

void RemoveCacheUIPanel::ShowSpinner() {
    if (!_inClearingTrans) return;
    _inClearingTrans->gameObject()->SetActive(true);
    // Ends a running turn before starting another; two routines together would turn the picture 90
    // degrees per step instead of 45.
    StopSpinner();
    _spinning = true;
    _animSequence = StartCoroutine(Spin());
}

void RemoveCacheUIPanel::StopSpinner() {
    // The handle means something only after ShowSpinner has started a routine, so the flag is
    // tested before it is used. That lets every caller stop freely, spinning or not.
    if (_spinning) StopCoroutine(_animSequence);
    _spinning = false;
}

// Loops until StopSpinner ends it or the picture is gone. With 45 degrees every 0.1 s, a full turn
// takes 8 steps, or 0.8 s.
engine::Routine RemoveCacheUIPanel::Spin() {
    while (true) {
        co_await engine::Wait::Seconds(kSpinStep);
        // Tested after the wait, since the picture may have been destroyed during it.
        if (!_inClearingTrans) co_return;
        engine::Vector3 euler = _inClearingTrans->localEulerAngles();
        euler.z -= kSpinDegrees;
        _inClearingTrans->SetLocalEulerAngles(euler);
    }
}

void RemoveCacheUIPanel::OnClearCacheComplete(const EventObject&) {
    // The spin ends before its picture is hidden, and the texts are swapped before the panel is
    // removed.
    StopSpinner();
    if (_inClearingTrans) _inClearingTrans->gameObject()->SetActive(false);
    if (_normalText) _normalText->gameObject()->SetActive(false);
    if (_overText) _overText->gameObject()->SetActive(true);
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void RemoveCacheUIPanel::Close() {
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void RemoveCacheUIPanel::OnDestroy() {
    StopSpinner();
    UIPanel::OnDestroy();
}

// ---- Version check ----------------------------------------------------------------------------------

bool IsOpenableDownloadLink(const std::string& link) {
    return IsHttpsLinkOnHost(link, AppUiServices::Instance().settings().storeHost);
}

void VersionCheckUIPanel::Start() {
    // Held as the dialog's own value, so Confirm judges the link that was configured when the
    // dialog started, even if the shared configuration changes later.
    _configData = GameDataManager::Instance().KeepGameData.ConfigData;
    engine::Ref<VersionCheckUIPanel> self(this);
    AddButtonClick(_confirmBtn.get(), [self] {
        if (self) self->Confirm();
    });
    AddButtonClick(_closeBtn.get(), [self] {
        if (self) self->Close();
    });
}

void VersionCheckUIPanel::Confirm() {
    if (!_configData) {
        LogUtility::LogWarning("version check: no root configuration is loaded; nothing to open");
        return;
    }
    const std::string& link = _configData->Android.DownloadLink;
    if (!IsOpenableDownloadLink(link)) {
        LogUtility::LogWarning("version check: the download link is not an https link on the store host: " +
                               link);
        return;
    }
    GameTools::OpenLink(link);
}

void VersionCheckUIPanel::Close() {
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void VersionCheckUIPanel::OnDestroy() {
    _configData.reset();
    // Called from here, the callback runs however the dialog was closed. It is moved out and the
    // member cleared before the call, so it runs at most once even if it leads back to this panel;
    // moving alone need not leave the member empty.
    if (auto callback = std::move(CloseCallback)) {
        CloseCallback = nullptr;
        callback();
    }
    UIPanel::OnDestroy();
}

}  // namespace tessavel
