/*
 * Drives the home button of the weekly task board, from its unlock and guide to the red point, the
 * countdown shown as its name, and the tap that opens the board. On show, the button queues the
 * unlock pop-up if it is still owed, and starts a one-second timer only if the board was entered
 * before. The first online tap sets that saved flag, which also switches the red point from a
 * plain dot to a number. Days, logins and claimable tasks are read from and recorded in the task
 * manager, while the unlock and entry flags live in the fragment data. Being offline replaces the
 * countdown with a fixed text and stops a tap from recording anything.
 */
#include "daily/tasks/FunctionBtnDailyTask.h"

#include "daily/tasks/DailyTaskManager.h"
#include "engine/render/Screen.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/StringFormat.h"
#include "framework/TimeUtility.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/HomeFeatureButtons.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

namespace {

constexpr const char* kIconAtlas = "SpriteAtlas/DailyTask";
constexpr const char* kIconSprite = "task_icon";
constexpr const char* kUpdateTime = "UpdateTime";

DailyTaskManager& Tasks() { return DailyTaskManager::Instance(); }

bool Online() { return GameDataManager::Instance().KeepGameData.HaveInternet(); }

}  // namespace

// Takes milliseconds and hands the formatters whole seconds. For example, 90,000,000 ms is more
// than a day, becomes 90,000 s and reads as 1 day 1 hour in blue. Exactly one day left already
// falls through to the red form. The last 999 ms still count as running, shown as 0 seconds,
// because the week is over only below 1 ms.
FunctionBtnDailyTask::Countdown FunctionBtnDailyTask::CountdownFor(std::int64_t left) {
    LocalizationManager& texts = LocalizationManager::Instance();
    if (left < 1) return {texts.GetLocalizationString(kWeekOverKey), kGreyColor};
    if (left > TimeUtility::OneDayTime) {
        const DayHourData dh = TimeUtility::FormatTime3(left / 1000);
        return {Format(texts.GetLocalizationString(kDaysHoursKey), dh.Day, dh.Hour), kBlueColor};
    }
    return {TimeUtility::FormatTime1(left / 1000), kRedColor};
}

void FunctionBtnDailyTask::InitFunctionType() {
    _functionType = FunctionType::DailyTask;
    // The first refresh shows the board's name, not a countdown of a week not made yet.
    _nameKey = kNameKey;
}

// False while the fragment data is absent, so the animation can't start before there is a place to
// record it. The saved flag makes it a one-time event.
bool FunctionBtnDailyTask::CanPlayUnlockAnim() {
    return FunctionUnlcokManager::Instance().CheckCanUnlock(FunctionType::DailyTask) && _fragmentData &&
           !_fragmentData->HaveShowDailyTaskIconUnlockAnim;
}

// Saved at once, since CanPlayUnlockAnim reads this flag on later starts and would otherwise offer
// the animation again.
void FunctionBtnDailyTask::HaveShowUnlockAnim() {
    if (!_fragmentData) return;
    _fragmentData->HaveShowDailyTaskIconUnlockAnim = true;
    GameDataManager::Instance().SaveFragmentData();
}

void FunctionBtnDailyTask::RegisterEvent() {
    EventManager::Instance().RegisterEvent(EventName::ShowDailyTaskUnlockGuide, this,
                                           &FunctionBtnDailyTask::OnShowDailyTaskUnlockGuide);
}

void FunctionBtnDailyTask::UnRegisterEvent() {
    EventManager::Instance().UnRegisterEvent(EventName::ShowDailyTaskUnlockGuide, this,
                                             &FunctionBtnDailyTask::OnShowDailyTaskUnlockGuide);
}

void FunctionBtnDailyTask::StartShow() {
    if (CanPlayUnlockAnim()) {
        PopQueueManager::Instance().AddPopType(PopType::DailyTaskUnlock);
        Tasks().CheckUnlock();
        GameTools::LogNameEvent("task_unlock", false);
        GameTools::LogNameEvent("task_passguide", false);
    } else if (CheckUnlcok() && Tasks().ShowUnlock() && !Tasks().GuideIsOver()) {
        // The unlock flag is saved at once, the pop-up queue never: a game ended before the guide
        // ran offers it again, or the board would never count pieces nor the unlock day's login.
        PopQueueManager::Instance().AddPopType(PopType::DailyTaskUnlock);
    }
    _nameKey = Online() ? kNameKey : kOfflineNameKey;
    OnCheckFunctionBtnPlayUnlockAnim();
    // Stops a timer left from an earlier show even when the board was never entered and the next
    // line starts none.
    CancelInvoke(kUpdateTime);
    if (_fragmentData && _fragmentData->HaveEnterDailyTask) RestartTime();
}

// Safe to call repeatedly: the old timer is cancelled first, so two never tick together. The
// direct update fills the name now, as the first repeat comes a second later.
void FunctionBtnDailyTask::RestartTime() {
    CancelInvoke(kUpdateTime);
    UpdateTime();
    InvokeRepeating(kUpdateTime, &FunctionBtnDailyTask::UpdateTime, 1.0f, 1.0f);
}

void FunctionBtnDailyTask::OnShowDailyTaskUnlockGuide(const EventObject&) {
    // The guide points at the button once its panel exists.
    engine::Ref<FunctionBtnDailyTask> self(this);
    UIManager::Instance().ShowPanelAsync(
        guides::kHelpForceGuidePanelName, {}, true, {},
        [] { PopQueueManager::Instance().RemovePopTypeLater(PopType::DailyTaskUnlock, 1.0f); },
        [self](UIPanel*) {
            // The panel arrives later, and the button may have been destroyed by then; without it
            // there is no position to point at.
            if (!self) return;
            EventManager::Instance().FireValueEvent(EventName::NotifyHelpGuidePosition,
                                                    HelpGameGuideData{kGuideStep, self->transform()->position(), 0.0f});
        });
    DailyTaskManager& tasks = Tasks();
    // Set in the same call that requests the panel, not in either callback, so StartShow stops
    // offering the guide from here on.
    tasks.SetGuideIsOver(true);
    // The unlock day counts as the first login, once: a guide offered again on the day the
    // start-up already counted (the game ended before it ran) counts nothing more.
    const std::int64_t today = DailyTaskManager::TodayStartMs();
    if (tasks.LashShowTime() != today) {
        tasks.CheckLoginCountTask();
        tasks.SetLashShowTime(today);
    }
}

void FunctionBtnDailyTask::ButtonClick() {
    // Leaves before the day is marked as shown or the board as entered, so an offline tap changes
    // no record.
    if (!Online()) {
        GameDataServices::Instance().tips().ShowNetworkTip(engine::Screen::width() / 2.0f,
                                                           engine::Screen::height() / 2.0f);
        return;
    }
    DailyTaskManager& tasks = Tasks();
    // A new day the one-second check has not seen yet is counted before the tap marks the day as
    // shown; otherwise that day's login would be lost.
    if (tasks.CheckAutoShowTask(false) == AutoShowTaskState::NewWeek) tasks.CheckAutoShowTask(true);
    tasks.SetLashShowTime(DailyTaskManager::TodayStartMs());
    if (_fragmentData && !_fragmentData->HaveEnterDailyTask) {
        _fragmentData->HaveEnterDailyTask = true;
        GameDataManager::Instance().SaveFragmentData();
        // The entry flag is already set when this fires, so the refresh takes the counting path in
        // UpdateRedPoint instead of the unread dot.
        DelayTaskManager::Instance().DoNextFrame([] {
            EventManager::Instance().FireValueEvent(EventName::UpdateFunctionBtnRedPoint, FunctionType::DailyTask);
        });
    }
    UIManager::Instance().ShowPanelAsync(kPanelName, {}, true, {}, {}, {}, {}, [] {
        LogUtility::LogWarning("daily tasks: the board \"DailyTaskUIPanel\" could not be opened");
    });
    PopQueueManager::Instance().RemovePopType(PopType::DailyNewTask);
    // On the first entry this is what starts the countdown, because StartShow skipped it while the
    // flag was unset.
    RestartTime();
}

void FunctionBtnDailyTask::UpdateRedPoint() {
    if (!_redpoint) return;
    // Absent fragment data is treated like a board never opened.
    if (!_fragmentData || !_fragmentData->HaveEnterDailyTask) {
        // Unread: a dot without a number.
        _redpoint->SetActive(true);
        if (_redpointText) _redpointText->SetText("", false);
        return;
    }
    const int n = Tasks().GetCanGetAwardTaskCount();
    // With nothing to claim the dot is hidden and its old number stays in the text, unseen until
    // the next count overwrites it.
    _redpoint->SetActive(n >= 1);
    if (n >= 1 && _redpointText) _redpointText->SetText(std::to_string(n), false);
}

// A locked button keeps the board's name, as a countdown would mean nothing yet. An unlocked one
// gets the time at once, even if the board was never entered.
void FunctionBtnDailyTask::InternetShow() {
    if (!CheckUnlcok()) {
        if (_nameText) _nameText->SetText(LocalizationManager::Instance().GetLocalizationString(kNameKey), true);
        return;
    }
    ShowTime();
}

void FunctionBtnDailyTask::UpdateTime() {
    if (!Online()) {
        if (_nameText) {
            _nameText->SetText(LocalizationManager::Instance().GetLocalizationString(kOfflineNameKey), true);
            _nameText->SetColor(kGreyColor);
        }
        return;
    }
    // From here the name is a computed text, so the fixed key chosen in StartShow no longer
    // applies.
    _nameKey = 0;
    ShowTime();
}

void FunctionBtnDailyTask::ShowTime() {
    if (!_nameText) return;
    // An end time still at 0, as in a fresh record, gives a negative remainder and therefore the
    // grey week-over text.
    const Countdown shown = CountdownFor(Tasks().EndTime() - DailyTaskManager::NowMs());
    _nameText->SetText(shown.text, true);
    _nameText->SetColor(shown.color);
}

// Adjusts the shared button frame by child name. A child that isn't found is skipped and the rest
// is still built, so renaming one in the frame silently loses its styling here.
engine::GameObject* BuildFunctionBtnDailyTask(engine::Transform* parent) {
    engine::RectTransform* root = BuildFunctionBtnFrame(parent, "FunctionBtnDailyTask");
    // A light name plate wide enough for the countdown, whose colours are read on it.
    if (engine::Transform* plate = root->Find("Image")) {
        // The cast is unchecked: the plate and its caption must be RectTransforms. The caption is
        // 4 units smaller than the plate in both directions, which keeps the text inside its edge.
        static_cast<engine::RectTransform*>(plate)->SetSizeDelta({208, 44});
        if (auto* image = plate->gameObject()->GetComponent<engine::Image>()) image->SetColor({1, 0.97f, 0.9f, 0.95f});
        if (engine::Transform* caption = plate->Find("Text")) {
            static_cast<engine::RectTransform*>(caption)->SetSizeDelta({204, 40});
            if (auto* text = caption->gameObject()->GetComponent<engine::Text>()) text->SetFontSize(24);
        }
    }
    // A round red point.
    if (engine::Transform* red = root->Find("RedPoint"))
        if (auto* image = red->gameObject()->GetComponent<engine::Image>())
            image->SetSprite(root->gameObject()->AddComponent<SpriteKeeper>()->Keep("Sprites/HelpGame/Disc"));
    if (engine::Transform* icon = root->Find("ImageIcon"))
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
            image->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(kIconAtlas, kIconSprite));
    root->gameObject()->AddComponent<FunctionBtnDailyTask>();
    return root->gameObject();
}

}  // namespace tessavel
