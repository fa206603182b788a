// The timed events' home pop-ups: the end notice with its leftovers, and the notice, start and gift
// offers. Each opens the touch blocker first and prepares the event's theme where the event needs
// it; a preparation that fails takes the blocker and the type away again.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/shell/AppUiServices.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "home/HomePopActions.h"
#include "home/HomePopPanels.h"
#include "home/HomePopServices.h"

namespace tessavel {

namespace {

// How long after the final end notice closes the loop event is ended.
constexpr float kLoopEventEndDelay = 0.1f;

HomePopServices& Events() { return HomePopServices::Instance(); }

void RemoveType(PopType type) { PopQueueManager::Instance().RemovePopType(type); }

int ThemeId() { return AppUiServices::Instance().loopActivities().GetThemeId(); }

// Opens a pop-up behind the blocker its action already opened; the blocker goes once the pop-up
// has opened, or when it cannot be opened.
void OpenBehindOpenBlocker(homepop::PopPanelRequest request) {
    request.blocker = false;
    request.shown = [shown = std::move(request.shown)] {
        homepop::RemoveTouchBlocker();
        if (shown) shown();
    };
    request.failed = [failed = std::move(request.failed)] {
        homepop::RemoveTouchBlocker();
        if (failed) failed();
    };
    homepop::OpenPopPanel(std::move(request));
}

// An event's main screen, full-screen over the home: the home is hidden the frame after it opened.
void OpenEventMainScreen(const std::string& panel) {
    homepop::PopPanelRequest request;
    request.panel = panel;
    request.shown = [] {
        DelayTaskManager::Instance().DoNextFrame(
            [] { EventManager::Instance().FireValueEvent(EventName::UpdateHelpGameVisibleState, false); });
    };
    homepop::OpenPopPanel(std::move(request));
}

// A notice, start or gift offer: behind the blocker, prepared first when `prepare` is given; its
// close removes its type.
void ShowEventOffer(PopType type, const char* panel, IThemedEventPops* prepare) {
    homepop::ShowTouchBlocker();
    auto open = [type, panel] {
        homepop::PopPanelRequest request;
        request.panel = panel;
        request.type = type;
        request.closed = [type] { RemoveType(type); };
        OpenBehindOpenBlocker(std::move(request));
    };
    if (!prepare) {
        open();
        return;
    }
    prepare->LoadConfigAndCheckRes(ThemeId(), [type, open](bool ready) {
        if (ready) {
            open();
            return;
        }
        homepop::RemoveTouchBlocker();
        RemoveType(type);
    });
}

// One event's end notice, opened behind the blocker its action opened.
struct EndNotice {
    PopType type = PopType::None;
    const char* panel = nullptr;
    std::string_view stateEvent;  // tells the notice whether something is left over
    bool leftover = false;
    // The event's main screen, where the leftovers are used.
    std::function<std::string()> mainScreen;
    // Run when the player did not use the leftovers (or had none); `beforeSecond` only when the
    // notice is shown again in its final state.
    std::function<void()> declined;
    std::function<void()> beforeSecond;
    // The loop event ends once the final notice has closed.
    bool endsLoopEvent = false;
};

// The notice again, in its final state. It is opened on the next frame: the first one, whose close
// asks for it, is still open under the same name until its close has finished.
void ShowFinalEndNotice(const EndNotice& notice) {
    if (notice.beforeSecond) notice.beforeSecond();
    homepop::ShowTouchBlocker();
    homepop::PopPanelRequest request;
    request.panel = notice.panel;
    request.created = [state = notice.stateEvent](UIPanel*) { EventManager::Instance().FireValueEvent(state, false); };
    request.boolClosed = [ends = notice.endsLoopEvent](bool) {
        if (!ends) return;
        DelayTaskManager::Instance().DelayToDo(kLoopEventEndDelay,
                                               [] { Events().loopEventEnd().SetCurrentLoopActivityEnd(); });
    };
    DelayTaskManager::Instance().DoNextFrame(
        [request = std::move(request)]() mutable { OpenBehindOpenBlocker(std::move(request)); });
}

void ShowEndNotice(EndNotice notice) {
    homepop::PopPanelRequest request;
    request.panel = notice.panel;
    request.type = notice.type;
    request.created = [state = notice.stateEvent, leftover = notice.leftover](UIPanel*) {
        EventManager::Instance().FireValueEvent(state, leftover);
    };
    request.boolClosed = [notice](bool useLeftovers) {
        RemoveType(notice.type);
        if (notice.leftover && useLeftovers) {
            homepop::ShowTouchBlocker();
            OpenEventMainScreen(notice.mainScreen());
            return;
        }
        if (notice.declined) notice.declined();
        if (notice.leftover) ShowFinalEndNotice(notice);
    };
    OpenBehindOpenBlocker(std::move(request));
}

}  // namespace

// ---- End of an event ---------------------------------------------------------------------------

void HomePopActions::CheckShowWaBaoEnd() {
    IDigEventPops& dig = Events().digEvent();
    dig.SetHaveShowEnd(true);
    const bool leftover = dig.MagicWandCount() > 0;
    dig.SetEndCanShowIcon(false);
    EventManager::Instance().FireNameEvent(EventName::UpdateWaBaoIconShow);
    homepop::ShowTouchBlocker();
    dig.LoadConfigAndCheckRes(ThemeId(), [leftover](bool ready) {
        if (!ready) {
            homepop::RemoveTouchBlocker();
            RemoveType(PopType::WaBaoEnd);
            return;
        }
        EndNotice notice;
        notice.type = PopType::WaBaoEnd;
        notice.panel = "WaBaoEndUIPanel";
        notice.stateEvent = EventName::WaBaoEndShowState;
        notice.leftover = leftover;
        notice.mainScreen = [] { return std::string("WaBaoUIPanel"); };
        notice.declined = [] {
            GameTools::LogNameValueEvent("halloween_event_end",
                                         {{"total_stage", std::to_string(Events().digEvent().LevelIndex())}}, false);
        };
        notice.endsLoopEvent = true;
        ShowEndNotice(std::move(notice));
    });
}

void HomePopActions::CheckShowNewMergeEnd() {
    IMergeEventPops& merge = Events().mergeEvent();
    merge.SetHaveShowEnd(true);
    const bool leftover =
        merge.BoxCount() > 0 || merge.GetSaveCellDataCount() > 0 || merge.GetCanGetProgressAwardCount() > 0;
    homepop::ShowTouchBlocker();
    const int theme = ThemeId();
    // The icon keeps the event (and its end notice) for the next start until the end is dealt
    // with: while the final notice still owes rewards, the payment that settles them drops it in
    // the same write, so a kill before the notice closes finds the notice again and its rewards.
    auto hideIcon = [] {
        IMergeEventPops& event = Events().mergeEvent();
        if (event.OwesEndRewards()) return;
        event.SetEndCanShowIcon(false);
        EventManager::Instance().FireNameEvent(EventName::UpdateNewMergeIconShow);
    };
    merge.LoadConfigAndCheckRes(theme, [leftover, theme, hideIcon](bool ready) {
        if (!ready) {
            homepop::RemoveTouchBlocker();
            RemoveType(PopType::NewMergeEnd);
            return;
        }
        // With nothing left over the icon goes at once; otherwise once the player declines.
        if (!leftover) hideIcon();
        EndNotice notice;
        notice.type = PopType::NewMergeEnd;
        notice.panel = "NewMergeEndUIPanel";
        notice.stateEvent = EventName::NewMergeEndShowState;
        notice.leftover = leftover;
        notice.mainScreen = [] { return Events().mergeEvent().GetMainViewName(); };
        notice.declined = [theme] { SendNewMergeEndEvent(theme); };
        notice.beforeSecond = hideIcon;
        notice.endsLoopEvent = true;
        ShowEndNotice(std::move(notice));
    });
}

void HomePopActions::CheckShowChristmasEnd() {
    IBoardGameEventPops& game = Events().boardGameEvent();
    game.SetHaveShowEnd(true);
    const bool leftover = game.DiceCount() > 0;
    game.SetEndCanShowIcon(false);
    EventManager::Instance().FireNameEvent(EventName::UpdateChristmasIconShow);
    homepop::ShowTouchBlocker();
    EndNotice notice;
    notice.type = PopType::ChristmasEnd;
    notice.panel = "ChristmasEndUIPanel";
    notice.stateEvent = EventName::ChristmasEndShowState;
    notice.leftover = leftover;
    notice.mainScreen = [] { return std::string("MonoPolyMainWnd"); };
    ShowEndNotice(std::move(notice));
}

void HomePopActions::SendNewMergeEndEvent(int themeId) {
    IMergeEventPops& merge = Events().mergeEvent();
    int mainNum = merge.LevelIndex();
    if (mainNum == 0) mainNum = 1;
    mainNum = std::min(mainNum, merge.GetMaxLevel());
    // The side line's own progress: its highest unlocked item, sent once a side area is open.
    const int sideNum = merge.GetMaxUnlockIdWithType(2);
    EventParameters parameters;
    const char* name = nullptr;
    switch (themeId) {
        case 20001:
        case 20003:
        case 20004:
            name = "valentine_event_end";
            parameters["main_num"] = std::to_string(mainNum);
            parameters["total_zone"] = mainNum >= 3 ? std::to_string(merge.HaveUnlockAreaId()) : "0";
            if (sideNum >= 1) parameters["side_num"] = std::to_string(sideNum);
            break;
        case 20002:
        case 20005:
        case 20006:
            name = "easter_event_end";
            parameters["main_num"] = std::to_string(mainNum);
            if (sideNum >= 1) parameters["side_num"] = std::to_string(sideNum);
            break;
        case 20000:
            name = "thanksgiving_event_end";
            parameters["total_zone"] = std::to_string(merge.LockAreaCount());
            break;
        default: return;
    }
    GameTools::LogNameValueEvent(name, parameters, false);
}

// ---- Notice, start and gift offers ---------------------------------------------------------------

void HomePopActions::CheckShowWaBaoNotice() {
    IDigEventPops& dig = Events().digEvent();
    dig.SetHaveShowNoticePop(true);
    ShowEventOffer(PopType::WaBaoNotice, "WaBaoNoticeUIPanel", &dig);
}

void HomePopActions::CheckShowNewMergeNotice() {
    IMergeEventPops& merge = Events().mergeEvent();
    merge.SetHaveShowNoticePop(true);
    ShowEventOffer(PopType::NewMergeNotice, "NewMergeNoticeUIPanel", &merge);
}

void HomePopActions::CheckShowChristmasNotice() {
    Events().boardGameEvent().SetHaveShowNoticePop(true);
    ShowEventOffer(PopType::ChristmasNotice, "ChristmasNoticeUIPanel", nullptr);
}

void HomePopActions::CheckShowWaBaoOpen() {
    IDigEventPops& dig = Events().digEvent();
    dig.SetHaveShowOpenPop(true);
    ShowEventOffer(PopType::WaBaoOpen, "WaBaoOpenUIPanel", &dig);
}

void HomePopActions::CheckShowNewMergeOpen() {
    IMergeEventPops& merge = Events().mergeEvent();
    merge.SetLastShowOpenTime(TodayStart());
    ShowEventOffer(PopType::NewMergeOpen, "NewMergeOpenUIPanel", &merge);
}

void HomePopActions::CheckShowChristmasOpen() {
    Events().boardGameEvent().SetLastShowOpenTime(TodayStart());
    ShowEventOffer(PopType::ChristmasOpen, "ChristmasOpenUIPanel", nullptr);
}

void HomePopActions::CheckShowWaBaoGiftPop() {
    IDigEventPops& dig = Events().digEvent();
    dig.SetAutoShowGiftTime(TodayStart());
    ShowEventOffer(PopType::WaBaoGift, "WaBaoGiftUIPanel", &dig);
}

void HomePopActions::CheckShowNewMergeGiftPop() {
    Events().mergeEvent().SetAutoShowGiftTime(TodayStart());
    ShowEventOffer(PopType::NewMergeGift, "NewMergeGiftUIPanel", nullptr);
}

void HomePopActions::CheckShowChristmasGiftPop() {
    Events().boardGameEvent().SetAutoShowGiftTime(TodayStart());
    ShowEventOffer(PopType::ChristmasGift, "ChristmasGiftUIPanel", nullptr);
}

}  // namespace tessavel
