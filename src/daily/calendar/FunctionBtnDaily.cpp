/*
 * Ties the calendar's home button to the saved flags, the pop queue and the guide events.
 * StartShow queues the first-time guide of the rule set in force and writes the day number; a
 * press opens the calendar panel. Each unlock guide runs in two halves: an event handler shows the
 * guide panel and announces the button's position, then the press posts the matching step 2 event.
 * The halves are linked by _inUnlockGuide, held in memory, under the old rules, and by the saved
 * ShowNewDailyInGuide flag under the new ones.
 */
#include "daily/calendar/FunctionBtnDaily.h"

#include "base/const/AppConst.h"
#include "daily/calendar/DailyUIPanel.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

namespace {

constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
constexpr const char* kHandGuidePanel = "SingleHandGuideUIPanel";
constexpr int kOldRulesGuideStep = 5;
constexpr int kNewRulesGuideStep = 17;

GameDataManager& Data() { return GameDataManager::Instance(); }

void Analytics(std::string_view name) { AppServices::Instance().analytics().LogEvent(name, {}, false); }

}  // namespace

// Old rules only. Without _fragmentData the answer is no, so nothing is queued before the saved
// flags exist.
bool FunctionBtnDaily::CanPlayUnlockAnim() {
    return CheckUnlcok() && _fragmentData && !_fragmentData->HaveShowDailyIconUnlockAnim;
}

bool FunctionBtnDaily::CanplayNewUnlockAnim() const {
    return CheckUnlcok() && _fragmentData && !_fragmentData->NewDailyHaveShowDailyIconUnlockAnim;
}

void FunctionBtnDaily::HaveShowUnlockAnim() {
    if (_fragmentData) _fragmentData->SetHaveShowDailyIconUnlockAnim(true, true);
}

void FunctionBtnDaily::RegisterEvent() {
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::ShowDailyUnlockGuide, this, &FunctionBtnDaily::OnShowDailyUnlockGuide);
    e.RegisterEvent(EventName::ShowNewDailyUnlockGuide, this, &FunctionBtnDaily::OnShowNewDailyUnlockGuide);
    e.RegisterEvent(EventName::ShowDailyUnForceGuide, this, &FunctionBtnDaily::OnShowDailyUnForceGuide);
}

// Mirrors RegisterEvent pair by pair; a handler added there needs its line here too, or the event
// manager keeps a listener for a button that has gone.
void FunctionBtnDaily::UnRegisterEvent() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::ShowDailyUnlockGuide, this, &FunctionBtnDaily::OnShowDailyUnlockGuide);
    e.UnRegisterEvent(EventName::ShowNewDailyUnlockGuide, this, &FunctionBtnDaily::OnShowNewDailyUnlockGuide);
    e.UnRegisterEvent(EventName::ShowDailyUnForceGuide, this, &FunctionBtnDaily::OnShowDailyUnForceGuide);
}

// Under the new rules one dot at most shows: red while today's level is open, the static one when
// today is done but the month still has an open level. With today done and three other days open,
// the static dot shows; with the whole month done, neither does. Under the old rules the static
// dot stays off, and red also marks a calendar never entered.
void FunctionBtnDaily::UpdateRedPoint() {
    GameDataManager& data = Data();
    bool red = false, still = false;
    const LevelInfoDailyData* today = data.GetTodayLevelInfo();
    if (GameDataManager::CheckNewDailyLogicNow()) {
        if (today && data.CheckCurMonthHaveUncompleteLevel()) {
            const bool done = data.CheckLevelIsComplete(today->ID);
            red = !done;
            still = done;
        }
    } else {
        red = (_fragmentData && !_fragmentData->HaveEnterDaily) || (today && !data.CheckLevelIsComplete(today->ID));
    }
    if (_redpoint) _redpoint->SetActive(red);
    if (_redPointStatic) _redPointStatic->SetActive(still);
    if (_redpointText) _redpointText->gameObject()->SetActive(false);
}

void FunctionBtnDaily::StartShow() {
    PopQueueManager& queue = PopQueueManager::Instance();
    if (_fragmentData) {
        // The two rule sets keep separate flags, so having seen the old guide does not count as
        // having seen the new one.
        if (!GameDataManager::CheckNewDailyLogicNow()) {
            if (CanPlayUnlockAnim()) {
                queue.AddPopType(PopType::DailyUnlock);
                Analytics("calendar_unlock");
                Analytics("calendar_passguide");
                _fragmentData->SetWaitCheckCompleteDailyAllGuide(true, true);
            } else if (CheckUnlcok() && _fragmentData->WaitCheckCompleteDailyAllGuide) {
                queue.AddPopType(PopType::DailyUnlock);
            }
        } else if (CanplayNewUnlockAnim()) {
            queue.AddPopType(PopType::NewDailyUnlock);
            Analytics("calendar_unlock");
            Analytics("calendar_passguide");
            _fragmentData->SetNewWaitCheckCompleteDailyAllGuide(true, true);
            // Read by the press callback in ButtonClick, which clears it. It is saved in both
            // places, so a restart between the guide and the press does not lose step 2.
            _fragmentData->ShowNewDailyInGuide = true;
            Data().SaveFragmentData();
            _fragmentData->SetHaveShowNewDailyIconUnlockAnim(true, true);
        }
    }
    OnCheckFunctionBtnPlayUnlockAnim();
    WriteDay();
}

void FunctionBtnDaily::WriteDay() {
    _day = NetClock::Instance().Now().Day();
    if (_dayText) _dayText->SetText(std::to_string(_day));
}

void FunctionBtnDaily::Update() {
    // _day starts at 0, which no date has, so the first comparison writes the text even if
    // StartShow has not run. After that the text is rebuilt only when the day number changes.
    if (NetClock::Instance().Now().Day() != _day) WriteDay();
}

void FunctionBtnDaily::ButtonClick() {
    GameDataManager& data = Data();
    // Offline, the press ends here with a tip: no panel opens, and neither the guide flags nor
    // HaveEnterDaily change.
    if (!data.KeepGameData.HaveInternet()) {
        GameDataServices::Instance().tips().ShowNetworkTipAtCentre();
        return;
    }
    UIManager& ui = UIManager::Instance();
    // Shown before the asynchronous open. Two of the callbacks below remove it again; a path that
    // skipped both would leave it up.
    ui.ShowPanel(kIgnoreTouchPanel, {}, false);
    engine::Ref<FunctionBtnDaily> self = this;
    ui.ShowPanelAsync(
        DailyUIPanel::kPanelName,
        [self] {
            // Queued before the check on self, so the help game event goes out even if the button
            // no longer exists.
            DelayTaskManager::Instance().DoNextFrame(
                [] { EventManager::Instance().FireValueEvent<bool>(EventName::UpdateHelpGameVisibleState, false); });
            if (!self) return;
            FragmentData* flags = GameDataManager::Instance().FragmentData.get();
            // The flag is cleared before the event is posted, so a later press cannot repeat step
            // 2. The old guide comes first: if both flags were set, the new one would wait for the
            // next press.
            if (self->_inUnlockGuide) {
                self->_inUnlockGuide = false;
                EventManager::Instance().PostNameEvent(EventName::ShowDailyUnlockGuideStep2);
            } else if (flags && flags->ShowNewDailyInGuide) {
                flags->ShowNewDailyInGuide = false;
                GameDataManager::Instance().SaveFragmentData();
                EventManager::Instance().PostNameEvent(EventName::ShowNewDailyUnlockGuideStep2);
            }
        },
        true, {}, {}, [](UIPanel*) { UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false); }, {},
        [] { UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false); });
    // First entry only. The flag is set before the event is queued, so whoever recomputes the red
    // dot next frame already reads the calendar as entered.
    if (_fragmentData && !_fragmentData->HaveEnterDaily) {
        _fragmentData->SetHaveEnterDaily(true, true);
        DelayTaskManager::Instance().DoNextFrame([] {
            EventManager::Instance().FireValueEvent(EventName::UpdateFunctionBtnRedPoint, FunctionType::Daily);
        });
    }
}

void FunctionBtnDaily::OnShowDailyUnlockGuide(const EventObject&) {
    // Copied now and captured by value, so the callback needs nothing from the button once the
    // panel has loaded.
    const engine::Vector3 position = transform()->position();
    UIManager::Instance().ShowPanelAsync(kForceGuidePanel, {}, true, {}, [] {
        PopQueueManager::Instance().RemovePopTypeLater(PopType::DailyUnlock, 1.0f);
    }, [position](UIPanel*) {
        EventManager::Instance().FireValueEvent(EventName::NotifyHelpGuidePosition,
                                                HelpGameGuideData{kOldRulesGuideStep, position, 0});
    });
    // Set without waiting for the panel; the next successful press reads it to go on to step 2.
    _inUnlockGuide = true;
}

void FunctionBtnDaily::OnShowNewDailyUnlockGuide(const EventObject&) {
    const engine::Vector3 position = transform()->position();
    UIManager::Instance().ShowPanelAsync(kForceGuidePanel, {}, true, {}, [] {
        PopQueueManager::Instance().RemovePopTypeLater(PopType::NewDailyUnlock, 1.0f);
    }, [position](UIPanel*) {
        EventManager::Instance().FireValueEvent(EventName::NotifyHelpGuidePosition,
                                                HelpGameGuideData{kNewRulesGuideStep, position, 0});
    });
}

void FunctionBtnDaily::OnShowDailyUnForceGuide(const EventObject&) {
    const engine::Vector3 position = transform()->position();
    UIManager::Instance().ShowPanelAsync(kHandGuidePanel, {}, true, {}, [] {
        PopQueueManager::Instance().RemovePopTypeLater(PopType::DailyNewMonth, 0.2f);
        // This guide serves both the new month and the new rules' unlock, so both queue entries
        // are released.
        PopQueueManager::Instance().RemovePopTypeLater(PopType::NewDailyUnlock, 0.2f);
    }, [position](UIPanel*) {
        EventManager::Instance().FireValueEvent(EventName::SingleHandGuidePosition, position);
        UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
    });
}

void GameTools::CheckDownloadTodayImage() {
    GameDataManager& data = GameDataManager::Instance();
    // The new rules fetch the first day's picture, the old rules today's. With no level for that
    // day nothing is fetched.
    const LevelInfoDailyData* level =
        GameDataManager::CheckNewDailyLogicNow() ? data.GetFirstDayLevelInfo() : data.GetTodayLevelInfo();
    if (level) TextureLoadManager::Instance().CheckDownloadTexture(level->ID, true);
}

void DailyHomeAnswer::CheckDownloadTodayImage() {
    GameTools::CheckDownloadTodayImage();
}

}  // namespace tessavel
