/*
 * Keeps one toast and routes every request to it. Each request reaches GetTip with a callback that
 * does the showing; GetTip wakes the existing toast, starts the template's load, or makes the
 * toast again from the loaded template. The callbacks test _bottomTip themselves, because GetTip
 * also runs them when there is no toast.
 */
#include "gameui/TipsManager.h"

#include "base/const/AppConst.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIRoot.h"

namespace tessavel {

// Without a template or an instance _bottomTip keeps its value; without a root canvas the toast is
// made with no parent.
void TipsManager::MakeTip() {
    UIRoot* root = UIRoot::Instance();
    engine::Transform* parent = root && root->Canvas ? root->Canvas->transform() : nullptr;
    const std::shared_ptr<engine::Template>& tpl = _loaderTipHandle.Result();
    if (!tpl) return;
    engine::GameObject* go = tpl->Instantiate(parent, false);
    if (!go) return;
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalRotation(engine::Quaternion::identity());
    _bottomTip = go->GetComponent<Tip>();
}

void TipsManager::GetTip(const std::function<void()>& callback) {
    if (_bottomTip) {
        // The toast switches its own object off when its animation ends, so it must be on again
        // before the callback starts the next one.
        _bottomTip->gameObject()->SetActive(true);
        if (callback) callback();
        return;
    }
    if (!_loaderTipHandle.IsValid()) {
        _loaderTipHandle = engine::AssetStore::Instance().LoadAsync<engine::Template>(kTipKey);
        // A copy for the callback to compare with: after OnDestroy the member is empty or holds a
        // later load, and no longer equals it.
        const engine::AssetHandle<engine::Template> started = _loaderTipHandle;
        _loaderTipHandle.Completed([this, started, callback](engine::AssetHandle<engine::Template> handle) {
            // A load released meanwhile (OnDestroy) is not this manager's any more.
            if (!(_loaderTipHandle == started)) return;
            if (!handle.Succeeded() || !handle.Result()) return;
            MakeTip();
            if (callback) callback();
        });
        // No toast yet: the callback finds none and shows nothing.
        if (callback) callback();
        return;
    }
    // The toast object was destroyed after the load: make it again from the loaded template.
    if (_loaderTipHandle.IsDone() && _loaderTipHandle.Succeeded() && _loaderTipHandle.Result()) MakeTip();
    if (callback) callback();
}

void TipsManager::ShowTip(const std::string& tipStr, TipShowTime showTime) {
    ShowTip(tipStr, showTime, AppConst::ScreenCenter());
}

void TipsManager::ShowTip(const std::string& tipStr, TipShowTime showTime, engine::Vector2 screenPosition) {
    // The text is captured by value, because the callback may run after this call has returned,
    // when the load completes.
    GetTip([this, tipStr, showTime, screenPosition] {
        if (_bottomTip) _bottomTip->SetTip(tipStr, showTime, screenPosition);
    });
}

void TipsManager::ShowTip(int tipKey, TipShowTime showTime) {
    ShowTip(tipKey, showTime, AppConst::ScreenCenter());
}

void TipsManager::ShowTip(int tipKey, TipShowTime showTime, engine::Vector2 screenPosition) {
    // The key becomes text at the time of the request, not when the toast appears.
    ShowTip(LocalizationManager::Instance().GetLocalizationString(tipKey), showTime, screenPosition);
}

void TipsManager::ShowNetworkTip(engine::Vector2 screenPosition) {
    GetTip([this, screenPosition] {
        if (_bottomTip) _bottomTip->ShowNetworkTIp(screenPosition);
    });
}

void TipsManager::ShowNetworkRetryTip(engine::Vector2 screenPosition) {
    GetTip([this, screenPosition] {
        if (_bottomTip) _bottomTip->ShowNetworkRetryTIp(screenPosition);
    });
}

void TipsManager::ShowNetworkCustomTip(const std::string& tipStr, engine::Vector2 screenPosition) {
    GetTip([this, tipStr, screenPosition] {
        if (_bottomTip) _bottomTip->ShowNetworkCustomTip(tipStr, screenPosition);
    });
}

void TipsManager::ShowNetworkCustomTip(int key, engine::Vector2 screenPosition) {
    ShowNetworkCustomTip(LocalizationManager::Instance().GetLocalizationString(key), screenPosition);
}

void TipsManager::OnDestroy() {
    // The handle is released only when valid and then emptied, so a second call does nothing and a
    // later request can load the template again.
    if (_loaderTipHandle.IsValid()) _loaderTipHandle.Release();
    _loaderTipHandle = {};
    _bottomTip = nullptr;
}

}  // namespace tessavel
