// The dig screen's calendar: the first-visit guides (the rules tip, the forced tap on the grid, the
// hand on the book), the idle hint for a beginner, the countdown to the event's end and the end
// check with its popups, which the close button and the back key pass through.
#include <utility>

#include "base/const/AppConst.h"
#include "board/core/ForceGuideData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/dig/DigLoopEvent.h"
#include "events/dig/WaBaoCalendarRules.h"
#include "events/dig/WaBaoManager.h"
#include "events/dig/WaBaoUIPanel.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/RandomU.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/giftbox/RewardTips.h"

namespace tessavel {

namespace {

constexpr const char* kTipPanel = "WaBaoTipView";
constexpr const char* kForceGuidePanel = "GameForceGuideUIPanel";
constexpr const char* kHandGuidePanel = "SingleHandGuideUIPanel";
constexpr const char* kEndPanel = "WaBaoEndUIPanel";
constexpr const char* kBuyWandPanel = "WaBaoBuyMagicWandUIPanel";
constexpr float kIdleSeconds = 3.0f;

WaBaoManager& Dig() {
    return WaBaoManager::Instance();
}

IDigLoopEvent& Loop() {
    return DigServices::Instance().loopEvent();
}

// Without a UI root the conversion runs with a null camera instead of failing.
engine::Vector2 ScreenOf(engine::Vector3 world) {
    UIRoot* root = UIRoot::Instance();
    return engine::RectTransformUtility::WorldToScreenPoint(root ? root->Camera.get() : nullptr, world);
}

// Sent once per ending: by CheckActivityEnd when it goes straight to the summary, or by the
// popup's close when the last chance is turned down. The summary that follows a refusal opens
// through OpenEndPopup directly, so it does not send the event again. The stage sent is
// LevelIndex() itself, without the + 1 the dig's own events add.
void SendEventEnd() {
    GameTools::LogNameValueEvent("halloween_event_end", {{"total_stage", std::to_string(Dig().LevelIndex())}}, false);
}

}  // namespace

// ---- Guides -----------------------------------------------------------------------------------------

void WaBaoUIPanel::ShowGuide(int guideStep) {
    // Each step raises the stored guide step as it shows, so a later call with Dig().GuideStep()
    // brings the next guide and not the same one.
    if (_closing) return;
    WaBaoManager& dig = Dig();
    UIManager& ui = UIManager::Instance();
    engine::Ref<WaBaoUIPanel> self = this;
    switch (static_cast<WaBaoGuideStep>(guideStep)) {
        case WaBaoGuideStep::Help:
            ui.ShowPanelAsync(
                kTipPanel, [] { Dig().SetGuideStep(Dig().GuideStep() + 1); }, true, {},
                [self] {
                    // The tip's close leads to the next guide. Touches are blocked for the 0.2
                    // seconds between, and the step is read again after them, since the tip's
                    // other callback has raised it.
                    if (!self || self->_closing) return;
                    self->ShowIgnoreTouch();
                    self->Delay(0.2f, [self] {
                        self->RemoveIgnoreTouch();
                        self->ShowGuide(Dig().GuideStep());
                    });
                });
            return;
        case WaBaoGuideStep::Grid: {
            if (dig.JumpOverGuide()) return;
            // The step is raised before the rectangle is looked up, so a screen without that
            // rectangle still moves past this guide.
            dig.SetGuideStep(dig.GuideStep() + 1);
            ui.ShowPanel(kForceGuidePanel, {}, false);
            engine::Transform* grid = _gridLayout ? _gridLayout->transform()->parent() : nullptr;
            auto* rect = dynamic_cast<engine::RectTransform*>(grid);
            if (!rect) return;
            GameForceGuideData data;
            data.ScreenPosition = ScreenOf(rect->position());
            // rect() is in the grid's own units, so its size is multiplied by the local scale: a
            // width of 800 at scale 0.5 gives a hole 400 wide. The x scale serves both sides,
            // which takes the grid to be scaled evenly.
            const float scale = rect->localScale().x;
            data.Size = {rect->rect().width * scale, rect->rect().height * scale};
            data.Scale = 0;
            EventManager::Instance().FireValueEvent(EventName::NotifyWaBaoGuidePositionAndSize, data);
            return;
        }
        case WaBaoGuideStep::Book: {
            if (dig.JumpOverGuide() || !_bookGuideNode) return;
            dig.SetGuideStep(dig.GuideStep() + 1);
            ui.ShowPanel(kHandGuidePanel, {}, false);
            GameForceGuideData data;
            data.ScreenPosition = ScreenOf(_bookGuideNode->position());
            data.Size = _bookGuideNode->rect().size();
            data.Scale = 0;
            // The position goes out a frame after the panel is shown, and the data is copied into
            // the callback because this scope is gone by then.
            DelayTaskManager::Instance().DoNextFrame(
                [self, data] {
                    if (self && !self->_closing) EventManager::Instance().FireValueEvent(EventName::WaBaoGuide, data);
                },
                this);
            return;
        }
        default: return;
    }
}

// Meant to be called every frame, as the wait is counted down by deltaTime.
void WaBaoUIPanel::UpdateIdleHint() {
    const bool tipShown = (_rewardBoxContentTip && _rewardBoxContentTip->IsOnShow()) ||
                          (_fireworksTip && _fireworksTip->gameObject()->activeSelf());
    // Any of these starts the wait over, so the full three seconds must pass with this screen
    // alone in front, no tip open and _canAutoGuide set. A tap clears that flag and
    // CheckActivityEnd sets it again.
    if (!_canAutoGuide || !UIManager::Instance().CheckIsMainSinglePanel(kPanelName) || tipShown) {
        _autoCheckLeftTime = kIdleSeconds;
        return;
    }
    if (_autoCheckLeftTime > 0) _autoCheckLeftTime -= engine::Time::deltaTime();
    // With no wand the timer stays run out, so the hint comes on the first call after a wand
    // arrives, without another wait.
    if (_autoCheckLeftTime > 0 || Dig().MagicWandCount() < 1) return;
    const std::vector<int> cells = wabao::IdleHintCells(Dig().GetWabaoCells());
    if (cells.empty()) {
        _autoCheckLeftTime = kIdleSeconds;
        return;
    }
    // The bound passed is the last index: four cells draw from 0 to 3. The empty check above is
    // needed, as it would be -1 for no cells.
    const int pick = cells[std::size_t(RandomU::randomInt(0, int(cells.size()) - 1))];
    WaBaoCellItem* cell = CellAt(pick);
    if (!cell) {
        _autoCheckLeftTime = kIdleSeconds;
        return;
    }
    UIManager::Instance().ShowPanel(kHandGuidePanel, {}, false);
    // A Ref is kept because the cell may be destroyed before the next frame, and then no position
    // is sent.
    engine::Ref<WaBaoCellItem> target = cell;
    DelayTaskManager::Instance().DoNextFrame(
        [target] {
            if (target)
                EventManager::Instance().FireValueEvent(EventName::SingleHandGuidePosition, target->transform()->position());
        },
        this);
}

// ---- The countdown ----------------------------------------------------------------------------------

void WaBaoUIPanel::UpdateTime() {
    // The ending branch below runs once; this flag holds off later ticks even after the invoke is
    // cancelled.
    if (_timeEnded) return;
    const std::int64_t remaining = Loop().GetEndTime() - WaBaoManager::NowMs();
    if (_cutdownText) _cutdownText->SetText(wabao::EndCountdownText(remaining), false);
    const wabao::CountdownKind kind = wabao::EndCountdownKind(remaining);
    if (kind == wabao::CountdownKind::Ended) {
        _timeEnded = true;
        if (_cutdownText) _cutdownText->SetColor(wabao::HexColour(wabao::kNormalTimeColour));
        CancelInvoke(kUpdateTimeInvoke);
        if (_timePointer) {
            // The tween goes first, or a quarter turn still under way would move the pointer off
            // its zero angle again.
            engine::Tween::Kill(_timePointer.get());
            _timePointer->SetLocalEulerAngles({0, 0, 0});
        }
        if (_magicWandBtn) _magicWandBtn->SetInteractable(false);
        if (_magicWandBuyIcon) _magicWandBuyIcon->gameObject()->SetActive(false);
        UIManager::Instance().RemovePanel(kBuyWandPanel);
        // Time is up, so the wands left no longer earn a last chance here.
        CheckActivityEnd(false);
        return;
    }
    if (_cutdownText)
        _cutdownText->SetColor(wabao::HexColour(kind == wabao::CountdownKind::DaysHours ? wabao::kNormalTimeColour
                                                                                         : wabao::kLastDayColour));
    if (_timePointer) {
        const engine::Vector3 e = _timePointer->localEulerAngles();
        // Each tick turns the pointer a quarter clockwise from where it stands, so from 0 it goes
        // to -90.
        engine::Tween::DOLocalRotate(_timePointer.get(), {e.x, e.y, e.z - 90.0f}, 0.2f).SetTarget(_timePointer.get());
    }
}

// ---- The end of the event ---------------------------------------------------------------------------

bool WaBaoUIPanel::CheckActivityEnd(bool canUseLeft) {
    // A screen on its way out has had its end.
    if (_closing) return true;
    // Returns true when the end is in hand, by a popup or by the screen already closing, and the
    // caller must then not close the screen itself. False means play goes on. canUseLeft is true
    // on the way out through CheckReceiveAward and false from the countdown and the dig's steps.
    IDigLoopEvent& loop = Loop();
    WaBaoManager& dig = Dig();
    loop.SetMergeEndCanShowIcon(true);
    const bool ended = WaBaoManager::NowMs() >= loop.GetEndTime();
    const wabao::EndCase endCase = wabao::EndCaseFor(ended, dig.MagicWandCount(), canUseLeft);
    if (ended) {
        dig.SetEndCanShowIcon(false);
        EventManager::Instance().FireNameEvent(EventName::UpdateWaBaoIconShow);
    } else {
        dig.SetEndCanShowIcon(true);
    }
    if (endCase == wabao::EndCase::Summary || endCase == wabao::EndCase::LastChance) {
        // The end is checked after taps, rockets and new levels as well as by the countdown, so an
        // open popup must answer for all of them without a second one.
        if (_endPopupShown) return true;
        if (endCase == wabao::EndCase::Summary) SendEventEnd();
        OpenEndPopup(endCase == wabao::EndCase::LastChance);
        return true;
    }
    // The idle hint comes back after a tap only while the player has used fewer wands than the
    // starting number.
    if (dig.UseMagnetWandCount() < AppConst::DefaultMagicWandCount) _canAutoGuide = true;
    return false;
}

void WaBaoUIPanel::OpenEndPopup(bool lastChance) {
    // Raised before the asynchronous open, so a check made while the popup is loading does not
    // open another.
    _endPopupShown = true;
    _endPopups.push_back(lastChance);
    ShowIgnoreTouch();
    engine::Ref<WaBaoUIPanel> self = this;
    // Serves both the popup's answer and a failed open, which counts as a refusal. A last chance
    // refused leads to the summary a frame later, and the summary's close ends the event.
    auto closed = [self, lastChance](bool confirm) {
        if (!self) return;
        self->RemoveIgnoreTouch();
        // The summary is the last: the screen goes with the loop event.
        if (!lastChance) {
            self->EndLoopAndClose();
            return;
        }
        self->_endPopupShown = false;
        // Start: the wands left are spent on this screen.
        if (confirm) return;
        SendEventEnd();
        // The flag goes up again at once to cover the frame until the summary opens; otherwise a
        // check in that gap would add a popup.
        self->_endPopupShown = true;
        // The first popup is still open under its name until its close has finished.
        DelayTaskManager::Instance().DoNextFrame(
            [self] {
                if (self) self->OpenEndPopup(false);
            },
            self.get());
    };
    UIManager::Instance().ShowPanelAsync(
        kEndPanel, [self] { if (self) self->RemoveIgnoreTouch(); }, true, {}, {},
        [lastChance](UIPanel*) { EventManager::Instance().FireValueEvent<bool>(EventName::WaBaoEndShowState, lastChance); },
        closed, [closed] { closed(false); });
}

// Reached when the summary closes or could not open, so a popup that fails to load still ends the
// event.
void WaBaoUIPanel::EndLoopAndClose() {
    Loop().SetCurrentLoopActivityEnd();
    ClosePanel();
}

// The screen closes here only when no end popup has taken over; otherwise the popup's close
// decides.
void WaBaoUIPanel::CheckReceiveAward() {
    if (!CheckActivityEnd(true)) ClosePanel();
}

}  // namespace tessavel
