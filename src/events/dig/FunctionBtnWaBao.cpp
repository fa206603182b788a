/*
 * Runs two home-screen buttons from one clock and one event schedule: the time now, set against
 * the event's start and end, decides what is shown, which countdown ticks and what a tap opens.
 * StartShow is the hub; it resets the shine, queues pop-ups and arms repeating timers, and the
 * countdown methods stop their own timer and call UpdateShow when a boundary passes. One-time
 * steps are remembered as flags in the saved fragment data, which may be null and is tested before
 * use. Both buttons open panels through the same static OpenEvent and draw their icon through the
 * same helper class.
 */
#include "events/dig/FunctionBtnWaBao.h"

#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/render/Screen.h"
#include "engine/text/Text.h"
#include "events/dig/DigLoopEvent.h"
#include "events/dig/WaBaoButtonRules.h"
#include "events/dig/WaBaoManager.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/HomeFeatureButtons.h"
#include "gameui/guides/GuideTypes.h"
#include "gameui/guides/HelpGameForceGuideUIPanel.h"

namespace tessavel {

namespace {

// Seconds, used by both buttons as the first delay and as the interval of the repeating shine.
constexpr float kShineEvery = 5.0f;

WaBaoManager& Dig() {
    return WaBaoManager::Instance();
}

IDigLoopEvent& Loop() {
    return DigServices::Instance().loopEvent();
}

bool Online() {
    return GameDataManager::Instance().KeepGameData.HaveInternet();
}

// The tip is placed at the middle of the screen: 1080 by 1920 gives (540, 960).
void ShowNetworkTip() {
    GameDataServices::Instance().tips().ShowNetworkTip(engine::Screen::width() / 2.0f,
                                                       engine::Screen::height() / 2.0f);
}

// Called straight after a flag is set, so that a one-time step is not left only in memory.
void SaveFlags() {
    GameDataManager::Instance().SaveFragmentData();
}

}  // namespace

// ---- The icon ---------------------------------------------------------------------------------------

void WaBaoButtonIcon::Show(FunctionBtnBase& button, const std::string& prefix, int themeId,
                           engine::Ref<engine::Image>& image, engine::Ref<engine::SkeletonGraphic>& skeleton,
                           bool giftButton) {
    // The old instance goes first, then the references into it, then its template handle. Clearing
    // the caller's image and skeleton here means that every early return below leaves them null
    // rather than pointing into the destroyed icon.
    if (_icon) engine::DestroyImmediate(_icon.get());
    image = nullptr;
    skeleton = nullptr;
    _shine = nullptr;
    Release();
    _themeId = themeId;
    // The frame's icon node stays the icon's place (what flies home lands on it); its own picture
    // gives way to the theme's.
    engine::Transform* place = button.transform()->Find("ImageIcon");
    // Without an "ImageIcon" node the icon hangs on the button itself. In that case the picture is
    // not disabled, since it would be the button's own image.
    if (!place) place = button.transform();
    if (place != button.transform())
        if (auto* own = place->gameObject()->GetComponent<engine::Image>()) own->SetEnabled(false);
    // The handle is kept in a member for as long as the icon is in use. The key is the prefix plus
    // the theme number, so theme 10002 loads "Assets/Prefabs/WaBaoIcon_10002" for the event
    // button.
    _iconHandle = engine::AssetStore::Instance().Load<engine::Template>(prefix + std::to_string(themeId));
    if (!_iconHandle) return;
    engine::GameObject* go = _iconHandle->Instantiate(place, false);
    if (!go) return;
    // First among its siblings, so anything else under the icon node draws over it.
    go->transform()->SetSiblingIndex(0);
    go->transform()->SetLocalScale({1, 1, 1});
    // Only the gift button's icon in these two themes sits 20 units lower: gift with 10002 gives y
    // = -20, gift with 10001 or the event button with 10002 gives 0.
    const bool lowered = giftButton && (themeId == 10002 || themeId == 10003);
    go->transform()->SetLocalPosition({0, lowered ? -20.0f : 0.0f, 0});
    _icon = go;
    // At most one of image and skeleton gets filled, and only this branch sets the shine. Callers
    // therefore test shine() for null before they use it.
    if (themeId == kWaBaoHalloweenTheme) {
        image = go->GetComponentInChildren<engine::Image>(true);
        _shine = go->GetComponentInChildren<engine::ShineSweep>(true);
    } else if (themeId >= 10001 && themeId <= 10003) {
        skeleton = go->GetComponentInChildren<engine::SkeletonGraphic>(true);
    }
}

void WaBaoButtonIcon::Release() {
    _iconHandle.reset();
}

// ---- The event button -------------------------------------------------------------------------------

void FunctionBtnWaBao::OpenEvent(const std::string& panel, std::function<void()> opened) {
    UIManager& ui = UIManager::Instance();
    ui.ShowPanel(kIgnoreTouchPanel);
    // The panel name and callback are captured by value because the answer may come after this
    // call has returned.
    Dig().LoadConfigAndCheckRes(Loop().GetThemeId(), [panel, opened = std::move(opened)](bool ready) {
        UIManager& panels = UIManager::Instance();
        if (!ready) {
            GameDataServices::Instance().tips().ShowTip(wabao::kNotReadyTipKey, TipShowTime::Middle);
            panels.RemovePanel(kIgnoreTouchPanel);
            return;
        }
        panels.ShowPanelAsync(
            panel, {}, true, {}, {},
            [opened](UIPanel*) {
                // The blocker is removed before the caller's follow-up runs, so the follow-up
                // works on an unblocked screen.
                UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
                if (opened) opened();
            },
            {}, [] { UIManager::Instance().RemovePanel(kIgnoreTouchPanel); });
    });
}

void FunctionBtnWaBao::OnDestroy() {
    _iconView.Release();
    FunctionBtnBase::OnDestroy();
}

void FunctionBtnWaBao::InitFunctionType() {
    _functionType = FunctionType::WaBao;
}

// Not a pure query: the rule can also ask for the kept end icon to be dropped, and that is stored
// here before the answer is returned. Missing save data counts as never entered.
bool FunctionBtnWaBao::CheckCanShow() {
    if (!WaBaoManager::DigEventCurrent()) return false;
    const FragmentData* flags = _fragmentData;
    const wabao::EventButtonShow show =
        wabao::EventButtonVisible(WaBaoManager::NowMs(), Loop().GetStartTime(), Loop().GetEndTime(),
                                  flags && flags->HaveEnterWaBao, Dig().EndCanShowIcon());
    if (show.dropEndIcon) Dig().SetEndCanShowIcon(false);
    return show.visible;
}

// The start time overrides the base check, so a player of sufficient level still sees a locked
// button before the event begins.
bool FunctionBtnWaBao::CheckUnlockForShow() {
    if (WaBaoManager::NowMs() < Loop().GetStartTime()) return false;
    return FunctionBtnBase::CheckUnlockForShow();
}

bool FunctionBtnWaBao::CanPlayUnlockAnim() {
    // Not before the start: until then the button stays locked whatever the player's level.
    return CheckUnlockForShow() && _fragmentData && !_fragmentData->HaveShowWaBaoIconUnlockAnim;
}

// Sets the flag that CanPlayUnlockAnim tests, which makes the animation play once per saved
// record.
void FunctionBtnWaBao::HaveShowUnlockAnim() {
    if (!_fragmentData) return;
    _fragmentData->HaveShowWaBaoIconUnlockAnim = true;
    SaveFlags();
}

// Needs at least one wand and a player who has entered. With 3 wands the point stays hidden until
// ButtonClick sets HaveEnterWaBao, then it shows "3". The text is left as it was while the point
// is hidden.
void FunctionBtnWaBao::UpdateRedPoint() {
    const int shown = Dig().MagicWandShowCount();
    const bool point = shown >= 1 && _fragmentData && _fragmentData->HaveEnterWaBao;
    if (_redpoint) _redpoint->SetActive(point);
    if (point && _redpointText) _redpointText->SetText(std::to_string(shown), false);
}

void FunctionBtnWaBao::InitIconOrSkeletonGraphic() {
    _iconView.Show(*this, kIconPrefix, Loop().GetThemeId(), _imageIcon, _spineAnim, false);
    // The pulse scales whichever graphic the theme supplied. If neither was found the target is
    // null and OnPulse does nothing.
    _pulseTarget = _imageIcon ? _imageIcon->transform() : (_spineAnim ? _spineAnim->transform() : nullptr);
}

void FunctionBtnWaBao::RegisterEvent() {
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::FireWaBaoBtnSmallBigAnim, this, &FunctionBtnWaBao::OnPulse);
    events.RegisterEvent(EventName::ShowWaBaoUnlockGuide, this, &FunctionBtnWaBao::OnUnlockGuide);
    events.RegisterEvent(EventName::UpdateWaBaoIconShow, this, &FunctionBtnWaBao::OnIconShow);
}

// Mirrors RegisterEvent pair by pair; a handler added there must be removed here too, or the event
// manager keeps calling a button that is gone.
void FunctionBtnWaBao::UnRegisterEvent() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::FireWaBaoBtnSmallBigAnim, this, &FunctionBtnWaBao::OnPulse);
    events.UnRegisterEvent(EventName::ShowWaBaoUnlockGuide, this, &FunctionBtnWaBao::OnUnlockGuide);
    events.UnRegisterEvent(EventName::UpdateWaBaoIconShow, this, &FunctionBtnWaBao::OnIconShow);
}

// The tests run from general to specific: connection, current event, before the start, then
// started. Only a tap at or after the start marks the event as entered.
void FunctionBtnWaBao::ButtonClick() {
    if (!Online()) {
        ShowNetworkTip();
        return;
    }
    if (!WaBaoManager::DigEventCurrent()) return;
    const std::int64_t now = WaBaoManager::NowMs();
    if (now < Loop().GetStartTime()) {
        PlayClickUnlockAnimi();
        OpenEvent(kNoticePanel);
        return;
    }
    // Set before the end check, so a tap after the end still counts as entering; CheckCanShow
    // reads this flag. The red point is refreshed next because it depends on the flag as well.
    if (_fragmentData) {
        _fragmentData->HaveEnterWaBao = true;
        SaveFlags();
    }
    UpdateRedPoint();
    // The end is exclusive: with an end of 5000, a tap at 4999 opens the dig panel and a tap at
    // 5000 does not.
    if (now >= Loop().GetEndTime()) return;
    // The panel opens later, and the button may be destroyed by then, so the callback holds a Ref
    // and tests it instead of using a bare this.
    engine::Ref<FunctionBtnWaBao> self(this);
    OpenEvent(kDigPanel, [self] {
        if (FunctionBtnWaBao* b = self.get())
            b->DoNextFrame([] {
                EventManager::Instance().FireValueEvent(EventName::UpdateHelpGameVisibleState, false);
            });
    });
}

// The locked tap: the notice panel before the start, the open panel from the start on. It returns
// true either way.
bool FunctionBtnWaBao::CustomLockLogic() {
    OpenEvent(WaBaoManager::NowMs() < Loop().GetStartTime() ? kNoticePanel : kOpenPanel);
    PlayClickUnlockAnimi();
    return true;
}

// Can run again on the same button, so each named timer is cancelled before it may be armed;
// otherwise repeated calls would stack timers.
void FunctionBtnWaBao::StartShow() {
    if (engine::ShineSweep* shine = _iconView.shine()) {
        shine->SetLocation(0);
        shine->Stop();
    }
    CancelInvoke(kShineInvoke);
    const std::int64_t now = WaBaoManager::NowMs();
    const std::int64_t start = Loop().GetStartTime();
    const std::int64_t end = Loop().GetEndTime();
    const int theme = Loop().GetThemeId();
    const bool ready = Dig().IsReady(theme);
    const bool unlocked = CheckUnlcok();
    PopQueueManager& pops = PopQueueManager::Instance();
    // Half-open range: with start 1000 and end 5000, 1000 is running and 5000 is not.
    const bool running = start <= now && now < end;
    // Needs an unlocked button, while the WaBaoOpen pop-up below needs a locked one, so one pass
    // queues at most one of the two. OnUnlockGuide sets the flag that stops this from repeating.
    if (running && _fragmentData && !_fragmentData->HaveShowWaBaoIconGuide && unlocked && ready) {
        pops.AddPopType(PopType::WaBaoUnlock);
        GameTools::LogNameEvent("halloween_event_open", false);
    }
    if (now < start && !Dig().HaveShowNoticePop() && ready) pops.AddPopType(PopType::WaBaoNotice);
    if (running && !unlocked && !Dig().HaveShowOpenPop() && ready) pops.AddPopType(PopType::WaBaoOpen);
    if (end < now && ready) {
        ShowName(LocalizationManager::Instance().GetLocalizationString(wabao::kOverKey), wabao::kBlue);
        pops.AddPopType(PopType::WaBaoEnd);
    }
    CancelInvoke(kWaitOpenInvoke);
    CancelInvoke(kRefreshInvoke);
    // The countdown is written once at once because the timer's first tick comes a second later,
    // which would leave a stale name until then.
    if (now < start) {
        UpdateWaitOpenTime();
        InvokeRepeating(kWaitOpenInvoke, &FunctionBtnWaBao::UpdateWaitOpenTime, 1.0f, 1.0f);
    } else if (now < end) {
        RefreshTime();
        InvokeRepeating(kRefreshInvoke, &FunctionBtnWaBao::RefreshTime, 1.0f, 1.0f);
    }
    // Themes without a shine get no timer. Otherwise it plays now and then at 5 s, 10 s and so on.
    if (unlocked && _iconView.shine()) {
        PlayShine();
        InvokeRepeating(kShineInvoke, &FunctionBtnWaBao::PlayShine, kShineEvery, kShineEvery);
    }
    OnCheckFunctionBtnPlayUnlockAnim();
}

// Looks the button up only while the reference is empty and keeps the result. It can still return
// null, so the caller checks.
FunctionBtnBase* FunctionBtnWaBao::GiftButton() {
    if (!_functionBtnWaBaoGift) _functionBtnWaBaoGift = FindHomeFeatureButton(FunctionType::WaBaoGift);
    return _functionBtnWaBaoGift.get();
}

void FunctionBtnWaBao::UpdateWaitOpenTime() {
    // Offline only replaces the name. The timer keeps running, so the countdown returns on the
    // first tick after the connection does.
    if (!Online()) {
        ShowName(LocalizationManager::Instance().GetLocalizationString(kOfflineNameKey), kNetworkNameColor);
        return;
    }
    // Milliseconds to the start. With 1 left it still counts down; at 0 the start has come. The
    // timer is cancelled before UpdateShow, so it cannot fire again for a start already handled.
    const std::int64_t left = Loop().GetStartTime() - WaBaoManager::NowMs();
    if (left < 1) {
        CancelInvoke(kWaitOpenInvoke);
        // The start: the button unlocks and the gift button appears.
        UpdateShow();
        if (FunctionBtnBase* gift = GiftButton()) gift->UpdateShow();
        EventManager::Instance().PostNameEvent(EventName::WaBaoActivityStateChange);
        return;
    }
    const wabao::Countdown c = wabao::ToStart(left);
    ShowName(wabao::CountdownText(c), c.color);
}

void FunctionBtnWaBao::RefreshTime() {
    if (!Online()) {
        ShowName(LocalizationManager::Instance().GetLocalizationString(kOfflineNameKey), kNetworkNameColor);
        return;
    }
    const std::int64_t left = Loop().GetEndTime() - WaBaoManager::NowMs();
    const wabao::Countdown c = wabao::ToEnd(left, false);
    ShowName(wabao::CountdownText(c), c.color);
    // The final text is written before this test, so the tick that finds the event over still
    // updates the name before the timers stop.
    if (!c.over) return;
    CancelInvoke(kRefreshInvoke);
    CancelInvoke(kShineInvoke);
    UpdateShow();
    EventManager::Instance().PostNameEvent(EventName::WaBaoActivityStateChange);
    // With the dig panel open, the end pop-up is not queued from here.
    if (!UIManager::Instance().CheckPanelIsShow(kDigPanel))
        PopQueueManager::Instance().AddPopType(PopType::WaBaoEnd);
}

void FunctionBtnWaBao::PlayShine() {
    if (engine::ShineSweep* shine = _iconView.shine()) shine->Play();
}

// Shrinks to 0.8 in 1/12 s and grows back in 2/15 s, about 0.22 s in all. Killing the running
// tween and resetting the scale to 1 first keeps pulses in quick succession from starting at a
// half-shrunk size.
void FunctionBtnWaBao::OnPulse(const EventObject&) {
    engine::Transform* t = _pulseTarget.get();
    if (!t) return;
    engine::Tween::Kill(t);
    t->SetLocalScale({1, 1, 1});
    auto seq = engine::Tween::Sequence();
    seq.Append(engine::Tween::DOScale(t, 0.8f, 1.0f / 12.0f));
    seq.Append(engine::Tween::DOScale(t, 1.0f, 2.0f / 15.0f));
    // Ties the sequence to the transform, which is how the Kill above finds it on the next pulse.
    seq.SetTarget(t);
}

// Records the guide as shown before opening it, so StartShow no longer queues the unlock pop-up.
void FunctionBtnWaBao::OnUnlockGuide(const EventObject&) {
    if (_fragmentData) {
        _fragmentData->HaveShowWaBaoIconGuide = true;
        SaveFlags();
    }
    UIManager::Instance().ShowPanel(kForceGuidePanel, {}, true, {}, [] {
        PopQueueManager::Instance().RemovePopTypeLater(PopType::WaBaoUnlock, 0.0f);
    });
    // Sent after the panel is requested: the guide step and this button's world position, which
    // tell the guide where to point.
    HelpGameGuideData guide;
    guide.Step = guides::kDigUnlockStep;
    guide.WorldPosition = transform()->position();
    guide.Scale = 0;
    EventManager::Instance().FireValueEvent(EventName::NotifyHelpGuidePosition, guide);
}

// Stops the shine before the refresh; StartShow is where it is armed again.
void FunctionBtnWaBao::OnIconShow(const EventObject&) {
    CancelInvoke(kShineInvoke);
    UpdateShow();
}

// ---- The gift button --------------------------------------------------------------------------------

void FunctionBtnWaBaoGift::OnDestroy() {
    _iconView.Release();
    FunctionBtnBase::OnDestroy();
}

void FunctionBtnWaBaoGift::InitFunctionType() {
    _functionType = FunctionType::WaBaoGift;
}

// Stricter than the event button: the event must be open, so there is no early or after-end
// display.
bool FunctionBtnWaBaoGift::CheckCanShow() {
    return WaBaoManager::DigEventCurrent() && Dig().CheckIsOpen();
}

// No start-time test here, because CheckCanShow already requires an open event. The flag is
// separate from the event button's, so each button plays its own animation.
bool FunctionBtnWaBaoGift::CanPlayUnlockAnim() {
    return CheckUnlcok() && _fragmentData && !_fragmentData->HaveShowWaBaoGiftIconUnlockAnim;
}

void FunctionBtnWaBaoGift::HaveShowUnlockAnim() {
    if (!_fragmentData) return;
    _fragmentData->HaveShowWaBaoGiftIconUnlockAnim = true;
    SaveFlags();
}

// This button has no count to show, so the point is kept hidden.
void FunctionBtnWaBaoGift::UpdateRedPoint() {
    if (_redpoint) _redpoint->SetActive(false);
}

void FunctionBtnWaBaoGift::InitIconOrSkeletonGraphic() {
    // The last argument marks the gift button, which lowers the icon in two of the themes.
    _iconView.Show(*this, kIconPrefix, Loop().GetThemeId(), _imageIcon, _spineAnim, true);
}

void FunctionBtnWaBaoGift::RegisterEvent() {
    EventManager::Instance().RegisterEvent(EventName::UpdateWaBaoIconShow, this,
                                           &FunctionBtnWaBaoGift::OnIconShow);
}

void FunctionBtnWaBaoGift::UnRegisterEvent() {
    EventManager::Instance().UnRegisterEvent(EventName::UpdateWaBaoIconShow, this,
                                             &FunctionBtnWaBaoGift::OnIconShow);
}

void FunctionBtnWaBaoGift::ButtonClick() {
    if (!Online()) {
        ShowNetworkTip();
        return;
    }
    // Tested again at the tap, since the event can close while the button is still on screen.
    if (!Dig().CheckIsOpen()) return;
    FunctionBtnWaBao::OpenEvent(kGiftPanel);
}

// Same reset as the event button, but with a single countdown to the end and no pop-ups.
void FunctionBtnWaBaoGift::StartShow() {
    if (engine::ShineSweep* shine = _iconView.shine()) {
        shine->SetLocation(0);
        shine->Stop();
    }
    CancelInvoke(kShineInvoke);
    if (CheckUnlcok() && _iconView.shine()) {
        PlayShine();
        InvokeRepeating(kShineInvoke, &FunctionBtnWaBaoGift::PlayShine, kShineEvery, kShineEvery);
    }
    CancelInvoke(kRefreshInvoke);
    RefreshTime();
    InvokeRepeating(kRefreshInvoke, &FunctionBtnWaBaoGift::RefreshTime, 1.0f, 1.0f);
    OnCheckFunctionBtnPlayUnlockAnim();
}

void FunctionBtnWaBaoGift::RefreshTime() {
    // The offline branch writes to the text directly, so a missing name text ends the method
    // first.
    if (!_nameText) return;
    if (!Online()) {
        _nameText->SetText(LocalizationManager::Instance().GetLocalizationString(kOfflineNameKey), true);
        _nameText->SetColor(kNetworkNameColor);
        return;
    }
    const wabao::Countdown c = wabao::ToEnd(Loop().GetEndTime() - WaBaoManager::NowMs(), true);
    ShowName(wabao::CountdownText(c), c.color);
    // Past the end this button stops its timers and refreshes only itself; the state-change event
    // and the end pop-up come from the event button's RefreshTime.
    if (!c.over) return;
    CancelInvoke(kRefreshInvoke);
    CancelInvoke(kShineInvoke);
    UpdateShow();
}

void FunctionBtnWaBaoGift::PlayShine() {
    if (engine::ShineSweep* shine = _iconView.shine()) shine->Play();
}

void FunctionBtnWaBaoGift::OnIconShow(const EventObject&) {
    CancelInvoke(kShineInvoke);
    UpdateShow();
}

}  // namespace tessavel
