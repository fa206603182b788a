/*
 * Runs the home button of the merge event from the wait for its start until after its end.
 * Visibility, red point, click targets and pop-ups are decided by the newmergebtn rules; this code
 * collects their inputs from the schedule, the merge manager and the saved flags, and then acts on
 * the answer. StartShow picks one of two one-second timers, counting to the start or to the end,
 * and the first passes over to the second by calling StartShow again. Flags that change are saved
 * at once.
 */
#include "events/loop_merge/ui/FunctionBtnNewMerge.h"

#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/render/Screen.h"
#include "engine/text/Text.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ui/NewMergeButtonRules.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/TimeUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/HomeFeatureButtons.h"
#include "gameui/guides/GuideTypes.h"
#include "gameui/guides/HelpGameForceGuideUIPanel.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

LoopActivityManager& Schedule() {
    return LoopActivityManager::Instance();
}

bool MergeCurrent() {
    return Schedule().GetLoopActvityId() == LoopActvityId::Merge;
}

std::int64_t Now() {
    return LoopActivityManager::NowMs();
}

bool Online() {
    return GameDataManager::Instance().KeepGameData.HaveInternet();
}

void ShowNetworkTip() {
    GameDataServices::Instance().tips().ShowNetworkTip(engine::Screen::width() / 2.0f,
                                                       engine::Screen::height() / 2.0f);
}

void SaveFlags() {
    GameDataManager::Instance().SaveFragmentData();
}

}  // namespace

// Shows a touch-blocking panel before the asynchronous work begins. Each way out has to remove it
// again: resources not ready, panel opened, or panel failed to open; a new exit without that would
// leave the screen blocked. `opened` runs only after a successful opening. The callbacks don't
// capture the button, which may be destroyed meanwhile.
void FunctionBtnNewMerge::OpenEvent(const std::string& panel, std::function<void()> opened) {
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    Merge().LoadConfigAndCheckRes(Schedule().GetThemeId(), [panel, opened = std::move(opened)](bool ready) {
        UIManager& panels = UIManager::Instance();
        if (!ready) {
            GameDataServices::Instance().tips().ShowTip(newmergebtn::kNotReadyTipKey, TipShowTime::Middle);
            panels.RemovePanel(kIgnoreTouchPanel);
            return;
        }
        panels.ShowPanelAsync(
            panel, {}, true, {}, {},
            [opened](UIPanel*) {
                UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
                if (opened) opened();
            },
            {},
            [panel] {
                UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
                LogUtility::LogError("FunctionBtnNewMerge: \"" + panel + "\" could not be opened");
            });
    });
}

void FunctionBtnNewMerge::OnDestroy() {
    // Stops the pulse before the icon's resources are let go, then releases the loaded template.
    _smallBigSequence.Kill();
    _iconGameObjectHandle.reset();
    FunctionBtnBase::OnDestroy();
}

void FunctionBtnNewMerge::InitFunctionType() {
    _functionType = FunctionType::NewMerge;
}

bool FunctionBtnNewMerge::CheckCanShow() {
    if (!MergeCurrent()) return false;
    // Missing saved data counts as "never entered".
    const newmergebtn::Visibility show =
        newmergebtn::ButtonVisible(Now(), Schedule().GetStartTime(), Schedule().GetEndTime(),
                                   _fragmentData && _fragmentData->HaveEnterNewMerge, Merge().EndCanShowIcon());
    // The query has a side effect: when the rules say the icon kept after the end is no longer
    // due, the manager's flag is cleared, and later calls see it cleared.
    if (show.dropEndIcon) Merge().SetEndCanShowIcon(false);
    return show.visible;
}

bool FunctionBtnNewMerge::CheckUnlockForShow() {
    // Before the start this check fails whatever the base class would say, even for a player who
    // already meets the unlock condition.
    if (Now() < Schedule().GetStartTime()) return false;
    return FunctionBtnBase::CheckUnlockForShow();
}

bool FunctionBtnNewMerge::CanPlayUnlockAnim() {
    // Without saved data the answer is no, since HaveShowUnlockAnim could not record that the
    // animation was played.
    return CheckUnlcok() && _fragmentData && !_fragmentData->HaveShowNewMergeIconUnlockAnim;
}

void FunctionBtnNewMerge::HaveShowUnlockAnim() {
    if (!_fragmentData) return;
    _fragmentData->HaveShowNewMergeIconUnlockAnim = true;
    // Saved right away, so that the animation isn't played again after a restart.
    SaveFlags();
}

void FunctionBtnNewMerge::UpdateRedPoint() {
    const newmergebtn::RedPoint point =
        newmergebtn::ButtonRedPoint(Schedule().GetThemeId(), Merge().BoxShowCount(), Merge().GetSaveCellDataCount(),
                                    _fragmentData && _fragmentData->HaveEnterNewMerge);
    if (_redpoint) _redpoint->SetActive(point.show);
    // The text is left alone while the point is hidden; it is set again the next time the point
    // shows.
    if (point.show && _redpointText) _redpointText->SetText(std::to_string(point.count), false);
}

// Can be called repeatedly: the previous icon is removed before the one for the current theme is
// built. If the template can't be loaded, `_icon` and `_spineAnim` stay null, which OnPulse allows
// for.
void FunctionBtnNewMerge::InitIconOrSkeletonGraphic() {
    // Destroyed immediately, so the old instance is gone before its template handle is released
    // and before the new icon is added under the same node.
    if (_icon) engine::DestroyImmediate(_icon.get());
    _icon = nullptr;
    _spineAnim = nullptr;
    _iconGameObjectHandle.reset();
    const int theme = Schedule().GetThemeId();
    // The frame's icon node stays the icon's place (the boxes land on it); the theme's icon
    // stands in for its own picture.
    engine::Transform* place = transform()->Find("ImageIcon");
    if (!place) place = transform();
    // Only the separate icon node loses its picture. When that node doesn't exist the button
    // itself is the place, and its own image has to stay visible.
    if (place != transform())
        if (auto* own = place->gameObject()->GetComponent<engine::Image>()) own->SetEnabled(false);
    _iconGameObjectHandle = engine::AssetStore::Instance().Load<engine::Template>(kIconPrefix + std::to_string(theme));
    if (!_iconGameObjectHandle) return;
    engine::GameObject* go = _iconGameObjectHandle->Instantiate(place, false);
    if (!go) return;
    // As the first sibling the icon is drawn beneath the other children of its place.
    go->transform()->SetSiblingIndex(0);
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({0, newmergebtn::IconOffsetY(theme), 0});
    _icon = go;
    _spineAnim = go->GetComponentInChildren<engine::SkeletonGraphic>(true);
}

// Each registration here needs its counterpart in UnRegisterEvent with the same event and method;
// otherwise the event manager would go on calling a button that is gone.
void FunctionBtnNewMerge::RegisterEvent() {
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::FireNewMergeBtnSmallBigAnim, this, &FunctionBtnNewMerge::OnPulse);
    events.RegisterEvent(EventName::ShowNewMergeUnlockGuide, this, &FunctionBtnNewMerge::OnUnlockGuide);
    events.RegisterEvent(EventName::UpdateNewMergeIconShow, this, &FunctionBtnNewMerge::OnIconShow);
}

void FunctionBtnNewMerge::UnRegisterEvent() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::FireNewMergeBtnSmallBigAnim, this, &FunctionBtnNewMerge::OnPulse);
    events.UnRegisterEvent(EventName::ShowNewMergeUnlockGuide, this, &FunctionBtnNewMerge::OnUnlockGuide);
    events.UnRegisterEvent(EventName::UpdateNewMergeIconShow, this, &FunctionBtnNewMerge::OnIconShow);
}

void FunctionBtnNewMerge::EnterEvent() {
    if (_fragmentData) {
        _fragmentData->HaveEnterNewMerge = true;
        SaveFlags();
    }
    // Comes after the flag is set, because the red point's rule reads that flag.
    UpdateRedPoint();
}

void FunctionBtnNewMerge::ButtonClick() {
    // The third argument is the only difference from the query in CustomLockLogic: true for this
    // normal click, false for a click on the locked button.
    switch (newmergebtn::ButtonClickLeads(Online(), MergeCurrent(), true, Now(), Schedule().GetStartTime(),
                                          Schedule().GetEndTime())) {
        case newmergebtn::Click::NetworkTip:
            ShowNetworkTip();
            return;
        case newmergebtn::Click::Notice:
            PlayClickUnlockAnimi();
            OpenEvent(kNoticePanel);
            return;
        // The visit is recorded and the red point refreshed, but no panel is opened.
        case newmergebtn::Click::EnteredOnly:
            EnterEvent();
            return;
        case newmergebtn::Click::Board: {
            EnterEvent();
            // Opening takes time and the button may be destroyed before it ends, so the callback
            // holds a reference it can test instead of `this`.
            engine::Ref<FunctionBtnNewMerge> self(this);
            OpenEvent(Merge().GetMainViewName(), [self] {
                if (FunctionBtnNewMerge* b = self.get())
                    b->DoNextFrame([] {
                        EventManager::Instance().FireValueEvent(EventName::UpdateHelpGameVisibleState, false);
                    });
            });
            return;
        }
        default:
            return;
    }
}

// Handles a click while the event is locked. The notice rule leads to the notice panel, any other
// result except Nothing to kOpenPanel. The lock animation plays in each case, and the result is
// always true.
bool FunctionBtnNewMerge::CustomLockLogic() {
    const newmergebtn::Click leads = newmergebtn::ButtonClickLeads(Online(), MergeCurrent(), false, Now(),
                                                                   Schedule().GetStartTime(), Schedule().GetEndTime());
    if (leads != newmergebtn::Click::Nothing) OpenEvent(leads == newmergebtn::Click::Notice ? kNoticePanel : kOpenPanel);
    PlayClickUnlockAnimi();
    return true;
}

void FunctionBtnNewMerge::StartShow() {
    // The clock is read once into this snapshot, so the pop-ups, the award check and the choice of
    // timer below all judge the same moment.
    newmergebtn::ShowState s;
    s.now = Now();
    s.start = Schedule().GetStartTime();
    s.end = Schedule().GetEndTime();
    s.todayStart = TimeUtility::GetTodayStartTimestamp();
    s.lastShowOpenTime = Merge().LastShowOpenTime();
    s.unlocked = CheckUnlcok();
    s.ready = Merge().IsReady(Schedule().GetThemeId());
    s.iconGuideShown = _fragmentData && _fragmentData->HaveShowNewMergeIconGuide;
    s.noticeShown = Merge().HaveShowNoticePop();
    PopQueueManager& pops = PopQueueManager::Instance();
    for (PopType type : newmergebtn::StartShowPops(s)) {
        // Two pop types need something extra before they are queued: the unlock logs the event's
        // opening, and the end changes the button's name to the "over" text.
        if (type == PopType::NewMergeUnlock) GameTools::LogNameEvent(LoopActivityThemeAssets::GetMergeOpenEvent(), false);
        if (type == PopType::NewMergeEnd)
            ShowName(LocalizationManager::Instance().GetLocalizationString(newmergebtn::kOverKey), newmergebtn::kBlue);
        pops.AddPopType(type);
    }
    if (s.start <= s.now && s.now < s.end) Merge().CheckCanGetProgressAwardCount(true);
    // StartShow can run more than once, for example when the wait for the start ends. Cancelling
    // both timers first keeps repeated calls from piling up.
    CancelInvoke(kWaitOpenInvoke);
    CancelInvoke(kRefreshInvoke);
    if (s.now < s.start) {
        // The direct call fills in the name at once, as the repeating one only begins a second
        // later. After the event's end neither branch applies and no timer runs.
        UpdateWaitOpenTime();
        InvokeRepeating(kWaitOpenInvoke, &FunctionBtnNewMerge::UpdateWaitOpenTime, 1.0f, 1.0f);
    } else if (s.now < s.end) {
        RefreshTime();
        InvokeRepeating(kRefreshInvoke, &FunctionBtnNewMerge::RefreshTime, 1.0f, 1.0f);
    }
    OnCheckFunctionBtnPlayUnlockAnim();
}

engine::Color FunctionBtnNewMerge::nameColour() const {
    if (!_nameText) return {};
    const auto* text = _nameText->gameObject()->GetComponent<engine::Text>();
    return text ? text->color() : engine::Color{};
}

void FunctionBtnNewMerge::UpdateWaitOpenTime() {
    const std::int64_t left = Schedule().GetStartTime() - Now();
    // `left` is in milliseconds, so the start counts as reached when nothing is left: with a start
    // at 5000, 4999 still shows a countdown and 5000 opens the event.
    if (left < 1) {
        CancelInvoke(kWaitOpenInvoke);
        // The start: the pop-ups of the running event are queued and the siblings appear.
        StartShow();
        // The sibling buttons are looked up when first needed and then remembered. Either may be
        // missing, so both are tested before they are refreshed.
        if (!_functionBtnNewMergeGift) _functionBtnNewMergeGift = FindHomeFeatureButton(FunctionType::NewMergeGift);
        if (!_functionBtnNewMergeProgressGift)
            _functionBtnNewMergeProgressGift = FindHomeFeatureButton(FunctionType::NewMergeProgressGift);
        if (FunctionBtnBase* gift = _functionBtnNewMergeGift.get()) gift->UpdateShow();
        if (FunctionBtnBase* pass = _functionBtnNewMergeProgressGift.get()) pass->UpdateShow();
        EventManager::Instance().PostNameEvent(EventName::NewMergeActivityStateChange);
        return;
    }
    const newmergebtn::Countdown c = newmergebtn::ToStart(left);
    ShowName(newmergebtn::CountdownText(c), c.color);
}

void FunctionBtnNewMerge::RefreshTime() {
    // Offline, the function returns before the end is tested. The timer keeps running, so an end
    // that passes meanwhile is handled on the first tick with a connection.
    if (!Online()) {
        ShowName(LocalizationManager::Instance().GetLocalizationString(kOfflineNameKey), kNetworkNameColor);
        return;
    }
    const newmergebtn::Countdown c = newmergebtn::ToEnd(Schedule().GetEndTime() - Now());
    ShowName(newmergebtn::CountdownText(c), c.color);
    if (!c.over) return;
    // Stopping the timer first makes the steps for the end run once and not every second.
    CancelInvoke(kRefreshInvoke);
    UpdateShow();
    EventManager::Instance().PostNameEvent(EventName::NewMergeActivityStateChange);
    // The end pop-up is queued only when the event's main view is closed.
    if (!UIManager::Instance().CheckPanelIsShow(Merge().GetMainViewName()))
        PopQueueManager::Instance().AddPopType(PopType::NewMergeEnd);
}

void FunctionBtnNewMerge::OnPulse(const EventObject&) {
    // Prefers the animated graphic and falls back to the icon's root; with neither there is
    // nothing to pulse.
    engine::Transform* t = _spineAnim ? _spineAnim->transform() : (_icon ? _icon->transform() : nullptr);
    if (!t) return;
    _smallBigSequence.Kill();
    // Boxes can land faster than a pulse of about 0.22 seconds (1/12 + 2/15) lasts. Resetting the
    // scale keeps an interrupted pulse from leaving the icon small.
    t->SetLocalScale({1, 1, 1});
    _smallBigSequence = engine::Tween::Sequence();
    _smallBigSequence.Append(engine::Tween::DOScale(t, 0.8f, 1.0f / 12.0f));
    _smallBigSequence.Append(engine::Tween::DOScale(t, 1.0f, 2.0f / 15.0f));
    _smallBigSequence.SetLink(t->gameObject());
}

void FunctionBtnNewMerge::OnUnlockGuide(const EventObject&) {
    if (_fragmentData) {
        // Recorded before the guide is shown, so an interrupted guide still counts as shown.
        _fragmentData->HaveShowNewMergeIconGuide = true;
        SaveFlags();
    }
    UIManager::Instance().ShowPanel(kForceGuidePanel, {}, true, {}, [] {
        PopQueueManager::Instance().RemovePopTypeLater(PopType::NewMergeUnlock, 1.0f);
    });
    HelpGameGuideData guide;
    guide.Step = kUnlockGuideStep;
    guide.WorldPosition = transform()->position();
    guide.Scale = 0;
    // Sent after the guide panel has been requested, with the button's world position as it is
    // now.
    EventManager::Instance().FireValueEvent(EventName::NotifyHelpGuidePosition, guide);
}

void FunctionBtnNewMerge::OnIconShow(const EventObject&) {
    UpdateShow();
}

}  // namespace tessavel
