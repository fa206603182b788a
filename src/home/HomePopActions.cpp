/*
 * Fills the home panel's action list and runs the daily-task board's recurring check. An action
 * either fires a guide's event taken from kGuides or hands a PopPanelRequest to homepop, whose
 * callbacks take the type off PopQueueManager's queue again. What must not repeat is recorded in
 * FragmentData and saved; that record can be null and is tested before use. Callbacks capture
 * plain values or nothing, since panels open asynchronously and the action may have returned by
 * then.
 */
#include "home/HomePopActions.h"

#include <utility>

#include "base/const/AppConst.h"
#include "gameui/shell/Evaluation.h"
#include "gameui/shell/SystemDialogs.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "home/HomePopPanels.h"
#include "home/HomePopServices.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

namespace {

constexpr const char* kDailyTaskPanel = "DailyTaskUIPanel";

PopQueueManager& Queue() { return PopQueueManager::Instance(); }

FragmentData* Flags() { return GameDataManager::Instance().FragmentData.get(); }

// Opens a pop-up behind the touch blocker; the pop-up's own close removes its type.
void OpenClosingPop(const char* panel, PopType type, UIManager::Action shown = {}) {
    homepop::PopPanelRequest request;
    request.panel = panel;
    request.type = type;
    request.shown = std::move(shown);
    // `type` is captured by value because the close comes after this function has returned. If the
    // panel cannot open, OpenPopPanel removes the type instead.
    request.closed = [type] { Queue().RemovePopType(type); };
    homepop::OpenPopPanel(std::move(request));
}

// Opens a pop-up behind the touch blocker that leaves the queue as soon as it exists.
void OpenCreatedPop(const char* panel, PopType type) {
    homepop::PopPanelRequest request;
    request.panel = panel;
    request.type = type;
    // The type goes once the panel exists, so the pop-up can stay open without holding its place
    // in the queue.
    request.created = [type](UIPanel*) { Queue().RemovePopType(type); };
    homepop::OpenPopPanel(std::move(request));
}

struct GuideRow {
    PopType type;
    HomePopActions::Guide guide;
};

// Both AddTo and GuideOf read this table. The names are kept as bare pointers and measured again
// when turned into a string_view, so each must end in a null character. The bool is `post`: true
// delivers on the next frame, false at once.
constexpr GuideRow kGuides[] = {
    {PopType::HelpEntranceGuide, {EventName::ShowHelpGameEntranceGuide.data(), true}},
    {PopType::CompAllLevelGamePlayEntranceGuide, {EventName::ShowCompAllLevelGamePlayEntranceGuide.data(), true}},
    {PopType::RankUnlock, {EventName::ShowRankUnlockGuide.data(), false}},
    {PopType::NewDailyUnlock, {EventName::ShowDailyUnForceGuide.data(), false}},
    {PopType::DailyTaskUnlock, {EventName::ShowDailyTaskUnlockGuide.data(), false}},
    {PopType::RankEntranceGuide, {EventName::ShowRankEntranceGuide.data(), false}},
    {PopType::MyPuzzleUnlock, {EventName::ShowMyPuzzleUnlockGuide.data(), false}},
    {PopType::DailyUnlock, {EventName::ShowDailyUnlockGuide.data(), false}},
    {PopType::CollectionsUnlock, {EventName::ShowCollectionsUnlockGuide.data(), false}},
    {PopType::PhotoUnlock, {EventName::ShowPhotoUnlockGuide.data(), false}},
    {PopType::NewHeadGuide, {EventName::ShowNewHeadGuide.data(), false}},
    {PopType::GalleryGuide, {EventName::ShowGalleryGuide.data(), false}},
    {PopType::WaBaoUnlock, {EventName::ShowWaBaoUnlockGuide.data(), false}},
    {PopType::NewMergeUnlock, {EventName::ShowNewMergeUnlockGuide.data(), false}},
    {PopType::ChristmasUnlock, {EventName::ShowChristmasUnlockGuide.data(), false}},
};

// The monthly notice's answer: true to try the new daily puzzles.
void OnDailyNewMonthClosed(bool confirmed) {
    // The answer and the waiting flag give four cases. Yes, nothing waiting: the guide fires now.
    // Yes, flag set: the other guide event fires and both types go. No, flag set: the flag is
    // cleared and saved, and both types go. No, nothing waiting: NewDailyUnlock is queued and
    // fires its kGuides event on its own turn.
    FragmentData* flags = Flags();
    const bool guideWaits = flags && flags->NewWaitCheckCompleteDailyAllGuide;
    if (confirmed && !guideWaits) {
        // The daily button shows its guide behind the blocker and removes both types after it.
        Queue().AddPopType(PopType::NewDailyUnlock);
        homepop::ShowTouchBlocker();
        // On a miss FireGuideEvent has already removed NewDailyUnlock, so only the blocker and
        // DailyNewMonth are left to undo here.
        if (!homepop::FireGuideEvent(EventName::ShowDailyUnForceGuide, PopType::NewDailyUnlock)) {
            homepop::RemoveTouchBlocker();
            Queue().RemovePopType(PopType::DailyNewMonth);
        }
        // DailyNewMonth must stay queued while the guide shows, so the removal at the end is
        // skipped.
        return;
    }
    if (confirmed) {
        EventManager::Instance().FireNameEvent(EventName::ShowNewDailyUnlockGuide);
        Queue().RemovePopType(PopType::NewDailyUnlock);
    } else if (guideWaits) {
        flags->NewWaitCheckCompleteDailyAllGuide = false;
        GameDataManager::Instance().SaveFragmentData();
        Queue().RemovePopType(PopType::NewDailyUnlock);
    } else {
        Queue().AddPopType(PopType::NewDailyUnlock);
    }
    Queue().RemovePopType(PopType::DailyNewMonth);
}

}  // namespace

const HomePopActions::Guide* HomePopActions::GuideOf(PopType type) {
    // The table has static storage, so the returned pointer stays valid for the whole run.
    for (const GuideRow& row : kGuides)
        if (row.type == type) return &row.guide;
    return nullptr;
}

std::int64_t HomePopActions::TodayStart() { return TimeUtility::GetTargetStartTimeStamp(NetClock::Instance().Now()); }

void HomePopActions::AddTo(HomePopActionList& list) {
    // Each action carries its own copy of the row's guide. The type is passed on too, so that
    // homepop can drop it from the queue when the event has no listener.
    for (const GuideRow& row : kGuides)
        list.Add(row.type, [guide = row.guide](PopType type) {
            if (type == PopType::PhotoUnlock && AppConst::LogOpen) LogUtility::Log("发送通知显示照片引导");
            if (guide.post)
                homepop::PostGuideEvent(guide.eventName, type);
            else
                homepop::FireGuideEvent(guide.eventName, type);
        });
    // Adapts a routine that takes no argument. `list` can be captured by reference because `add`
    // is used only before AddTo returns; the stored action keeps just the function pointer.
    auto add = [&list](PopType type, void (*action)()) { list.Add(type, [action](PopType) { action(); }); };
    add(PopType::VersionCheck, &ShowVersionCheck);
    list.Add(PopType::DailyTask, &ShowDailyTaskBoard);
    list.Add(PopType::DailyNewTask, &ShowDailyTaskBoard);
    add(PopType::RankEnd, &ShowRankEnd);
    add(PopType::DailyNewMonth, &CheckShowDailyNewMonth);
    add(PopType::WaBaoEnd, &CheckShowWaBaoEnd);
    add(PopType::NewMergeEnd, &CheckShowNewMergeEnd);
    add(PopType::ChristmasEnd, &CheckShowChristmasEnd);
    add(PopType::WaBaoNotice, &CheckShowWaBaoNotice);
    add(PopType::NewMergeNotice, &CheckShowNewMergeNotice);
    add(PopType::ChristmasNotice, &CheckShowChristmasNotice);
    add(PopType::WaBaoOpen, &CheckShowWaBaoOpen);
    add(PopType::NewMergeOpen, &CheckShowNewMergeOpen);
    add(PopType::ChristmasOpen, &CheckShowChristmasOpen);
    add(PopType::DailyBonusUnlock, &ShowDailyBonusUnlockGuide);
    add(PopType::WaBaoGift, &CheckShowWaBaoGiftPop);
    add(PopType::NewMergeGift, &CheckShowNewMergeGiftPop);
    add(PopType::ChristmasGift, &CheckShowChristmasGiftPop);
    add(PopType::Black5, &ShowBlack5);
    add(PopType::LevelPromotion, &ShowLevelPromotionGuide);
    add(PopType::Evaluation, &CheckShowEvaluation);
    add(PopType::LimitRemoveAd, &CheckShowLimitRemoveAd);
    add(PopType::OldPlayerRemoveAd, &CheckOldPlayerRemoveAd);
}

void HomePopActions::ShowVersionCheck() { OpenClosingPop(VersionCheckUIPanel::kPanelName, PopType::VersionCheck); }

void HomePopActions::ShowDailyTaskBoard(PopType type) {
    homepop::PopPanelRequest request;
    request.panel = kDailyTaskPanel;
    request.type = type;
    // One board answers both the day's board and the new tasks' awards.
    auto both = [] {
        Queue().RemovePopType(PopType::DailyTask);
        Queue().RemovePopType(PopType::DailyNewTask);
    };
    request.closed = both;
    // OpenPopPanel itself drops only request.type when the panel cannot open. With DailyTask
    // requested, DailyNewTask would stay queued, so failure runs the same removal as the close.
    request.failed = both;
    homepop::OpenPopPanel(std::move(request));
}

void HomePopActions::ShowRankEnd() {
    // The event waits for the opening effect and then one more frame, instead of firing inside the
    // `shown` callback.
    OpenClosingPop("RankUIPanel", PopType::RankEnd, [] {
        DelayTaskManager::Instance().DoNextFrame(
            [] { EventManager::Instance().FireValueEvent(EventName::UpdateHelpGameVisibleState, false); });
    });
}

void HomePopActions::CheckShowDailyNewMonth() {
    FragmentData* flags = Flags();
    const DateTime now = NetClock::Instance().Now();
    // Year and month are both compared: a notice stored for month 5 of one year is due again in
    // month 5 of the next. A null `flags` ends the test before it is read.
    const bool due = flags && GameDataServices::Instance().featureUnlocks().CheckCanUnlock(FunctionType::Daily) &&
                     GameDataManager::CheckNewDailyLogicNow() &&
                     (flags->NewDailyNewMonthYear != now.Year() || flags->NewDailyNewMonthMonth != now.Month());
    if (!due) {
        Queue().RemovePopType(PopType::DailyNewMonth);
        return;
    }
    // Recorded before the panel is requested, so the notice is tried once per calendar month
    // whatever becomes of the panel. `due` has already ruled out null flags.
    flags->NewDailyNewMonthYear = now.Year();
    flags->NewDailyNewMonthMonth = now.Month();
    GameDataManager::Instance().SaveFragmentData();
    homepop::PopPanelRequest request;
    request.panel = "DailyNewMonthUIPanel";
    request.type = PopType::DailyNewMonth;
    request.boolClosed = OnDailyNewMonthClosed;
    homepop::OpenPopPanel(std::move(request));
}

void HomePopActions::ShowDailyBonusUnlockGuide() {
    if (FragmentData* flags = Flags()) {
        // Stores the day's start, not the moment, so repeated calls on one day store the same
        // value.
        flags->DailyBonusLastAutoShowTime = TodayStart();
        GameDataManager::Instance().SaveFragmentData();
    }
    OpenClosingPop("DailyBonusUIPanel", PopType::DailyBonusUnlock);
}

void HomePopActions::ShowBlack5() {
    OpenClosingPop("Black5UIPanel", PopType::Black5);
    FragmentData* flags = Flags();
    // Only the first run gets past this: the flag is false, is set and saved, and the animation
    // event is posted. Later runs just open the panel.
    if (!flags || flags->CanShowBlack5Anim) return;
    flags->CanShowBlack5Anim = true;
    GameDataManager::Instance().SaveFragmentData();
    EventManager::Instance().PostNameEvent(EventName::ShowBlack5Anim);
}

void HomePopActions::ShowLevelPromotionGuide() { OpenClosingPop("LevelPromotitonUIPanel", PopType::LevelPromotion); }

void HomePopActions::CheckShowEvaluation() { OpenClosingPop(EvaluationUIPanel::kPanelName, PopType::Evaluation); }

void HomePopActions::CheckShowLimitRemoveAd() { OpenCreatedPop("LimitRemoveAdUIPanel", PopType::LimitRemoveAd); }

void HomePopActions::CheckOldPlayerRemoveAd() { OpenCreatedPop("RemoveAdUIPanel", PopType::OldPlayerRemoveAd); }

void HomePopActions::CheckAddNewPop() {
    const IFeatureUnlocks& unlocks = GameDataServices::Instance().featureUnlocks();
    if (!unlocks.CheckCanShow(FunctionType::DailyTask) || !unlocks.CheckCanUnlock(FunctionType::DailyTask)) return;
    const FragmentData* flags = Flags();
    if (!flags || !flags->HaveEnterDailyTask) return;
    IDailyTaskBoard& tasks = HomePopServices::Instance().dailyTasks();
    UIManager& ui = UIManager::Instance();
    // False asks for the state without creating the next week; that is left to the NewWeek case,
    // which first looks whether the board is open.
    switch (tasks.CheckAutoShowTask(false)) {
        case AutoShowTaskState::NewDay:
            if (ui.CheckPanelIsShow(kDailyTaskPanel)) ui.RemovePanel(kDailyTaskPanel);
            // Marks today as shown; without it the next check would report NewDay again and queue
            // the board once more.
            tasks.SetLashShowTime(TodayStart());
            Queue().AddPopType(PopType::DailyTask);
            break;
        case AutoShowTaskState::NewWeek:
            // Never a new week under the open board: it is made once the board closes.
            if (ui.CheckPanelIsShow(kDailyTaskPanel))
                tasks.SetWaitCreateTask(true);
            else
                tasks.NewRoundCreateTask();
            break;
        case AutoShowTaskState::None: break;
    }
}

bool HomePopActions::DailyTaskAwardsWaiting() {
    return HomePopServices::Instance().dailyTasks().GetCanGetAwardTaskCount() > 0;
}

}  // namespace tessavel
