/*
 * Drives the event's two home buttons from the clock, the network state, the board manager and the
 * saved fragment flags. The christmas:: rules give visibility, red point, pop-ups and countdown,
 * and the methods here gather their inputs and apply the results. StartShow starts the one-second
 * timers: the event button waits for the start or counts down to the end, the gift button only
 * counts down. When a timer sees its moment pass, it cancels itself and calls UpdateShow, and the
 * event button also posts the state change. A flag set in the fragment data is followed by
 * SaveFlags.
 */
#include "events/board_game/FunctionBtnChristmas.h"

#include <algorithm>
#include <utility>

#include "base/const/AppConst.h"
#include "engine/render/Screen.h"
#include "engine/text/Text.h"
#include "events/board_game/ChristmasButtonRules.h"
#include "events/board_game/ChristmasManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gameui/HomeFeatureButtons.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

namespace {

ChristmasManager& Board() {
    return ChristmasManager::Instance();
}

std::int64_t EventStart() {
    return AppConst::ChristmasStartTime;
}

std::int64_t EventEnd() {
    return AppConst::ChristmasEndTime;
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

// The pulse: down to 0.8 and back; a pulse cut short first catches up from where it was.
constexpr float kPulseDown = 0.083333336f;
constexpr float kPulseUp = 0.13333334f;
constexpr float kPulseLow = 0.8f;

}  // namespace

// ---- The event button -------------------------------------------------------------------------------

void FunctionBtnChristmas::OpenDialog(const std::string& panel, std::function<void()> opened) {
    UIManager::Instance().ShowPanelAsync(
        panel, {}, true, {}, {},
        [opened = std::move(opened)](UIPanel*) {
            // The opening is asynchronous, so the callback is moved into the lambda and lives
            // until the panel is up. It may be empty, as for the notice, hence the test.
            if (opened) opened();
        },
        {}, [panel] { LogUtility::LogWarning("Christmas: \"" + panel + "\" could not be opened"); });
}

void FunctionBtnChristmas::InitFunctionType() {
    _functionType = FunctionType::Christmas;
    _nameKey = kNameKey;
}

void FunctionBtnChristmas::InitIconOrSkeletonGraphic() {
    // The base found the icon's skeleton in the layout.
}

// The skeleton wins over the plain image when both are present. The result is null when the button
// has neither, and OnPulse then does nothing.
engine::Transform* FunctionBtnChristmas::PulseTarget() const {
    if (_spineAnim) return _spineAnim->transform();
    if (_imageIcon) return _imageIcon->transform();
    return nullptr;
}

bool FunctionBtnChristmas::CheckCanShow() {
    if (!Board().loaded() || Board().Closed()) return false;
    const christmas::EventButtonShow show =
        christmas::EventButtonVisible(ChristmasManager::NowMs(), EventStart(), EventEnd(),
                                      _fragmentData && _fragmentData->HaveEnterChristmas, Board().EndCanShowIcon());
    // This query also writes: when the rules say the end icon is to be dropped, the manager's flag
    // is cleared here, so asking for visibility can change later answers.
    if (show.dropEndIcon) Board().SetEndCanShowIcon(false);
    return show.visible;
}

bool FunctionBtnChristmas::CanPlayUnlockAnim() {
    // Needs the unlocked state and the fragment data. Once HaveShowUnlockAnim has set and saved
    // the flag, this stays false, which keeps the animation from playing again.
    return CheckUnlcok() && _fragmentData && !_fragmentData->HaveShowChristmasIconUnlockAnim;
}

void FunctionBtnChristmas::HaveShowUnlockAnim() {
    if (!_fragmentData) return;
    _fragmentData->HaveShowChristmasIconUnlockAnim = true;
    SaveFlags();
}

void FunctionBtnChristmas::UpdateRedPoint() {
    if (!Board().loaded()) return;
    // Until the player has entered, the rule is told so through the second argument. ButtonClick
    // sets that flag and then calls this method, so the point follows at once.
    const christmas::RedPoint point =
        christmas::DiceRedPoint(Board().DiceShowCount(), _fragmentData && _fragmentData->HaveEnterChristmas);
    if (_redpoint) _redpoint->SetActive(point.shown);
    if (_redpointText) _redpointText->SetText(point.count, false);
}

void FunctionBtnChristmas::RegisterEvent() {
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::FireChristmasBtnSmallBigAnim, this, &FunctionBtnChristmas::OnPulse);
    events.RegisterEvent(EventName::ShowChristmasUnlockGuide, this, &FunctionBtnChristmas::OnUnlockGuide);
    events.RegisterEvent(EventName::UpdateChristmasIconShow, this, &FunctionBtnChristmas::OnIconShow);
}

// Mirrors RegisterEvent pair by pair. An event added there needs its line here, or the handler
// stays registered on a button that has gone.
void FunctionBtnChristmas::UnRegisterEvent() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::FireChristmasBtnSmallBigAnim, this, &FunctionBtnChristmas::OnPulse);
    events.UnRegisterEvent(EventName::ShowChristmasUnlockGuide, this, &FunctionBtnChristmas::OnUnlockGuide);
    events.UnRegisterEvent(EventName::UpdateChristmasIconShow, this, &FunctionBtnChristmas::OnIconShow);
}

void FunctionBtnChristmas::ButtonClick() {
    if (!Online()) {
        ShowNetworkTip();
        return;
    }
    // The time is read once, so one tap is judged against the start and the end by the same
    // moment.
    const std::int64_t now = ChristmasManager::NowMs();
    if (now < EventStart()) {
        OpenDialog(kNoticePanel);
        return;
    }
    if (_fragmentData) {
        // Set before UpdateRedPoint, which reads it. A tap after the end still gets this far: it
        // marks the player as entered and refreshes the point, but opens no board.
        _fragmentData->HaveEnterChristmas = true;
        SaveFlags();
    }
    UpdateRedPoint();
    if (now >= EventEnd()) return;
    // The board opens later, when the button may already be destroyed, so the callback goes
    // through a Ref and not through this.
    engine::Ref<FunctionBtnChristmas> self(this);
    OpenDialog(kBoardPanel, [self] {
        if (FunctionBtnChristmas* b = self.get())
            b->DoNextFrame([] {
                EventManager::Instance().FireValueEvent(EventName::UpdateHelpGameVisibleState, false);
            });
    });
}

// Both paths return true. Before the start the notice opens; from the start on, the open dialog
// does, with the touch-blocking panel over the wait.
bool FunctionBtnChristmas::CustomLockLogic() {
    if (ChristmasManager::NowMs() < EventStart()) {
        OpenDialog(kNoticePanel);
        return true;
    }
    UIManager& ui = UIManager::Instance();
    ui.ShowPanel(kIgnoreTouchPanel);
    ui.ShowPanelAsync(
        kOpenPanel, {}, true, {}, {}, [](UIPanel*) { UIManager::Instance().RemovePanel(kIgnoreTouchPanel); }, {},
        [] {
            LogUtility::LogWarning(std::string("Christmas: \"") + kOpenPanel + "\" could not be opened");
            // The blocker must come down on failure as well as on success, or it would stay up and
            // keep taking the player's touches.
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
        });
    return true;
}

void FunctionBtnChristmas::StartShow() {
    const std::int64_t now = ChristmasManager::NowMs();
    christmas::StartShowFlags flags;
    flags.unlocked = CheckUnlcok();
    flags.guideShown = _fragmentData && _fragmentData->HaveShowChristmasIconGuide;
    // The manager's values are read only once its record is loaded. Until then the rules get false
    // for the notice and 0 for the last open time.
    flags.noticeShown = Board().loaded() && Board().HaveShowNoticePop();
    flags.lastShowOpenTime = Board().loaded() ? Board().LastShowOpenTime() : 0;
    flags.todayStart = ChristmasManager::TodayStartMs();
    PopQueueManager& pops = PopQueueManager::Instance();
    for (PopType type : christmas::StartShowPops(now, EventStart(), EventEnd(), flags)) pops.AddPopType(type);
    if (now > EventEnd())
        ShowName(LocalizationManager::Instance().GetLocalizationString(christmas::kOverKey), christmas::kButtonBlue);
    // Both timers are stopped before one is chosen, so a repeated StartShow, or one that crosses
    // the start, does not leave two running.
    CancelInvoke(kWaitOpenInvoke);
    CancelInvoke(kRefreshInvoke);
    if (now < EventStart()) {
        InvokeRepeating(kWaitOpenInvoke, &FunctionBtnChristmas::UpdateWaitOpenTime, 1.0f, 1.0f);
    } else if (now < EventEnd()) {
        // The timer first fires after a second, so the label is filled at once here. If this call
        // already finds the end, it does the end work itself.
        RefreshTime();
        InvokeRepeating(kRefreshInvoke, &FunctionBtnChristmas::RefreshTime, 1.0f, 1.0f);
    }
    // After the end the label keeps the over text: a countdown there would only refresh the button
    // again each second.
    OnCheckFunctionBtnPlayUnlockAnim();
}

FunctionBtnBase* FunctionBtnChristmas::GiftButton() {
    // The lookup runs only while the Ref is empty, and a button found is kept. The result can
    // still be null, so callers test it.
    if (!_functionBtnChristmasGift) _functionBtnChristmasGift = FindHomeFeatureButton(FunctionType::ChristmasGift);
    return _functionBtnChristmasGift.get();
}

void FunctionBtnChristmas::UpdateWaitOpenTime() {
    // Times are in milliseconds: with 1 ms left the wait goes on, and with 0 or less the start has
    // come.
    if (EventStart() - ChristmasManager::NowMs() >= 1) return;
    // The start: the button turns to the running event and the gift button comes along.
    CancelInvoke(kWaitOpenInvoke);
    UpdateShow();
    if (FunctionBtnBase* gift = GiftButton()) gift->UpdateShow();
    EventManager::Instance().PostNameEvent(EventName::ChristmasActivityStateChange);
}

void FunctionBtnChristmas::RefreshTime() {
    // Offline, the method returns before the end test and leaves the timer running. An end that
    // passes meanwhile is handled by the first tick with a connection.
    if (!Online()) {
        ShowName(LocalizationManager::Instance().GetLocalizationString(kOfflineNameKey), kNetworkNameColor);
        return;
    }
    const christmas::Countdown c = christmas::ButtonToEnd(EventEnd() - ChristmasManager::NowMs(), false);
    ShowName(christmas::CountdownText(c), c.color);
    if (!c.over) return;
    // Stopping the timer comes first, so the state change and the end pop-up are not raised again
    // each second, and a timer that UpdateShow may lead to is not cancelled afterwards.
    CancelInvoke(kRefreshInvoke);
    UpdateShow();
    EventManager::Instance().PostNameEvent(EventName::ChristmasActivityStateChange);
    // The end pop-up is queued only when the board is not on screen; with the board open, this
    // method adds nothing to the queue.
    if (!UIManager::Instance().CheckPanelIsShow(kBoardPanel))
        PopQueueManager::Instance().AddPopType(PopType::ChristmasEnd);
}

void FunctionBtnChristmas::OnPulse(const EventObject&) {
    engine::Transform* t = PulseTarget();
    if (!t) return;
    if (_smallBigSequence) {
        _smallBigSequence.Kill();
        const float s = t->localScale().x;
        auto catchUp = engine::Tween::Sequence();
        // The time shrinks as the scale nears 0.6 and is held at 0 above it. A scale of 0.5 gives
        // 0.1 / 6 / 0.4, about 0.042 s; a scale of 0.9 gives -0.125 s, taken as 0.
        catchUp.Append(engine::Tween::DOScale(t, kPulseLow, std::max(0.0f, (0.6f - s) * (1.0f / 6.0f) / 0.4f)));
        catchUp.Append(engine::Tween::DOScale(t, 1.0f, kPulseUp));
        catchUp.SetLink(gameObject());
    }
    _smallBigSequence = engine::Tween::Sequence();
    _smallBigSequence.Append(engine::Tween::DOScale(t, kPulseLow, kPulseDown));
    _smallBigSequence.Append(engine::Tween::DOScale(t, 1.0f, kPulseUp));
    _smallBigSequence.SetLink(gameObject());
}

void FunctionBtnChristmas::OnUnlockGuide(const EventObject&) {
    if (_fragmentData) {
        // Saved before the guide opens. StartShow passes this flag to the pop-up rules as
        // guideShown.
        _fragmentData->HaveShowChristmasIconGuide = true;
        SaveFlags();
    }
    UIManager::Instance().ShowPanel(kForceGuidePanel, {}, true, {}, [] {
        PopQueueManager::Instance().RemovePopTypeLater(PopType::ChristmasUnlock, kUnlockPopRemoveDelay);
    });
    HelpGameGuideData guide;
    guide.Step = kUnlockGuideStep;
    guide.WorldPosition = transform()->position();
    // The guide data carries the button's world position as it is at this moment; a button that
    // moves later needs a new event.
    guide.Scale = 0;
    EventManager::Instance().FireValueEvent(EventName::NotifyHelpGuidePosition, guide);
}

void FunctionBtnChristmas::OnIconShow(const EventObject&) {
    UpdateShow();
}

// ---- The gift button --------------------------------------------------------------------------------

void FunctionBtnChristmasGift::InitFunctionType() {
    _functionType = FunctionType::ChristmasGift;
}

void FunctionBtnChristmasGift::InitIconOrSkeletonGraphic() {}

bool FunctionBtnChristmasGift::CheckCanShow() {
    // Unlike the event button, which also has its notice and end phases, this one follows the
    // manager's open state alone.
    return Board().CheckIsOpen();
}

bool FunctionBtnChristmasGift::CanPlayUnlockAnim() {
    return CheckUnlcok() && _fragmentData && !_fragmentData->HaveShowChristmasGiftIconUnlockAnim;
}

void FunctionBtnChristmasGift::HaveShowUnlockAnim() {
    if (!_fragmentData) return;
    _fragmentData->HaveShowChristmasGiftIconUnlockAnim = true;
    SaveFlags();
}

void FunctionBtnChristmasGift::UpdateRedPoint() {
    // The gift button has no count to show, so its point is switched off on every update.
    if (_redpoint) _redpoint->SetActive(false);
}

void FunctionBtnChristmasGift::RegisterEvent() {
    EventManager::Instance().RegisterEvent(EventName::UpdateChristmasIconShow, this,
                                           &FunctionBtnChristmasGift::OnIconShow);
}

void FunctionBtnChristmasGift::UnRegisterEvent() {
    EventManager::Instance().UnRegisterEvent(EventName::UpdateChristmasIconShow, this,
                                             &FunctionBtnChristmasGift::OnIconShow);
}

void FunctionBtnChristmasGift::ButtonClick() {
    if (!Online()) {
        ShowNetworkTip();
        return;
    }
    // The open state is asked again on the tap, because the event can end between two timer ticks
    // while the button is still on screen.
    if (Board().CheckIsOpen()) FunctionBtnChristmas::OpenDialog(kGiftPanel);
}

void FunctionBtnChristmasGift::StartShow() {
    CancelInvoke(kRefreshInvoke);
    // Fills the label at once, as the repeating timer waits a second before its first call.
    RefreshTime();
    InvokeRepeating(kRefreshInvoke, &FunctionBtnChristmasGift::RefreshTime, 1.0f, 1.0f);
    OnCheckFunctionBtnPlayUnlockAnim();
}

void FunctionBtnChristmasGift::RefreshTime() {
    if (!_nameText) return;
    if (!Online()) {
        _nameText->SetText(LocalizationManager::Instance().GetLocalizationString(kOfflineNameKey), true);
        _nameText->SetColor(kNetworkNameColor);
        // The offline return skips the countdown but keeps the timer, so the label recovers on the
        // first tick after the connection is back.
        return;
    }
    const christmas::Countdown c = christmas::ButtonToEnd(EventEnd() - ChristmasManager::NowMs(), true);
    ShowName(christmas::CountdownText(c), c.color);
    if (!c.over) return;
    // Cancelled before UpdateShow, so that a timer started again through it would not be lost.
    CancelInvoke(kRefreshInvoke);
    UpdateShow();
}

void FunctionBtnChristmasGift::OnIconShow(const EventObject&) {
    UpdateShow();
}

}  // namespace tessavel
