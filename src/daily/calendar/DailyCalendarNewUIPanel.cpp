/*
 * Fills a fixed set of 42 day cells for one selected month and refills the same cells when the
 * month changes. Awake finds the cells, OnEnter picks the month, and Start wires the buttons and
 * calls UpdateContent, which also decides whether each month button may be used. A tap runs from
 * DailyButton::OnClick through the game data and an event back to the panel, which closes on that
 * event. The selected year and month are the state that the grid, the date text and the stepping
 * share.
 */
#include "daily/calendar/DailyCalendarNewUIPanel.h"

#include <any>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/LevelInfoData.h"

namespace tessavel {

namespace {

const engine::Color kFutureText{0x97 / 255.0f, 0x97 / 255.0f, 0x97 / 255.0f, 1};  // "#979797"
const engine::Color kOpenText{0x33 / 255.0f, 0x33 / 255.0f, 0x33 / 255.0f, 1};     // "#333333"
// Alpha 0 hides a cell's background while its Image stays in place, ready for the next month
// shown.
const engine::Color kClear{1, 1, 1, 0};
const engine::Color kWhite{1, 1, 1, 1};

// A running month number, so that months of different years compare and step as plain integers;
// StepMonth undoes it.
int MonthKey(int year, int month) { return year * 12 + (month - 1); }

// The group only dims the button; the interactable flag is what stops its clicks.
void SetButtonState(engine::Button* button, engine::CanvasGroup* group, bool enabled) {
    if (button) button->SetInteractable(enabled);
    if (group) group->SetAlpha(enabled ? 1.0f : DailyCalendarNewUIPanel::kDisabledAlpha);
}

}  // namespace

// ---- A day -----------------------------------------------------------------------------------------

void DailyButton::Awake() {
    _button = gameObject()->GetComponent<engine::Button>();
    _background = gameObject()->GetComponent<engine::Image>();
    if (engine::Transform* t = transform()->Find(kDayText)) _dayText = t->gameObject()->GetComponent<engine::Text>();
    if (engine::Transform* t = transform()->Find(kCompleteMark)) _completeMark = t->gameObject();
}

void DailyButton::Start() {
    if (_button) AddButtonClick(_button.get(), [this] { OnClick(); });
}

// Cells are reused from month to month, so this must set again everything SetUnVisible changes,
// including the text's active flag. Leaving one out would let a blank cell's look survive into a
// month where the cell has a day.
void DailyButton::SetDateTime(int year, int month, int day, const DateTime& now) {
    _year = year;
    _month = month;
    _day = day;
    const bool future = TimeUtility::IsFutureTime(year, month, day, now);
    if (_dayText) {
        _dayText->gameObject()->SetActive(true);
        _dayText->SetText(std::to_string(day));
        _dayText->SetColor(future ? kFutureText : kOpenText);
    }
    if (_background) _background->SetColor(future ? kClear : kWhite);
    // The future test comes first, so completion is not looked up for days still to come.
    if (_completeMark)
        _completeMark->SetActive(!future && GameDataManager::Instance().CheckDailyCompleted(year, month, day));
    if (_button) _button->SetInteractable(!future);
    if (_background) _background->SetRaycastTarget(!future);
}

void DailyButton::SetUnVisible() {
    // Day 0 marks the cell as blank, and OnClick refuses it. The cell's own object stays active;
    // only its parts are hidden or made inert.
    _year = _month = _day = 0;
    if (_background) {
        _background->SetColor(kClear);
        _background->SetRaycastTarget(false);
    }
    if (_dayText) _dayText->gameObject()->SetActive(false);
    if (_completeMark) _completeMark->SetActive(false);
    if (_button) _button->SetInteractable(false);
}

void DailyButton::OnClick() {
    // OnClick is public and can be called without the button, so it repeats the checks for a blank
    // cell and for a future day.
    if (_day <= 0 || !tappable()) return;
    const SelectDailyData date{_year, _month, _day};
    // Stored before the event goes out, so that a listener reading KeepGameData already finds the
    // new date.
    GameDataManager::Instance().KeepGameData.SelectDailyData = date;
    EventManager::Instance().FireValueEvent(EventName::SelectDailyDayAndJump, date);
}

// ---- The grid --------------------------------------------------------------------------------------

void DailyCalendarNewUIPanel::Awake() {
    for (int r = 0; r < calendar::kGridRows; ++r)
        for (int c = 0; c < calendar::kGridColumns; ++c) {
            // Names in the template count from 1 and the array from 0: index 41 (r 5, c 6) is
            // GameObject_6/ButtonDay_7. A cell that isn't found is logged and stays null, so users
            // of cell() must test it.
            const std::string path =
                std::string(kCellPath) + std::to_string(r + 1) + "/ButtonDay_" + std::to_string(c + 1);
            engine::Transform* t = transform()->Find(path);
            DailyButton* cell = t ? t->gameObject()->GetComponent<DailyButton>() : nullptr;
            if (!cell) LogUtility::LogError("DailyCalendarNewUIPanel: no day cell at " + path);
            _cells[static_cast<size_t>(r * calendar::kGridColumns + c)] = cell;
        }
}

void DailyCalendarNewUIPanel::OnEnter(Action onComplete, bool withAnim, const std::any& data, Action closeCallback,
                                      BoolAction boolCloseCallback) {
    // The pointer form of any_cast gives null for empty data or another type instead of throwing,
    // and the panel then opens on the current month.
    if (const auto* month = std::any_cast<MonthItem>(&data)) {
        _selectYear = month->Year;
        _selectMonth = month->Month;
    } else {
        const DateTime now = NetClock::Instance().Now();
        _selectYear = now.Year();
        _selectMonth = now.Month();
    }
    UIPanel::OnEnter(std::move(onComplete), withAnim, data, std::move(closeCallback), std::move(boolCloseCallback));
}

// Each registration here needs its match in OnDisable, with the same event and method.
void DailyCalendarNewUIPanel::OnEnable() {
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::SelectDailyDayAndJump, this, &DailyCalendarNewUIPanel::OnSelectDailyDayAndJump);
    e.RegisterEvent(EventName::ChangeLanguage, this, &DailyCalendarNewUIPanel::OnChangeLanguage);
}

void DailyCalendarNewUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::SelectDailyDayAndJump, this, &DailyCalendarNewUIPanel::OnSelectDailyDayAndJump);
    e.UnRegisterEvent(EventName::ChangeLanguage, this, &DailyCalendarNewUIPanel::OnChangeLanguage);
}

void DailyCalendarNewUIPanel::Start() {
    if (_v.closeBtn) AddButtonClick(_v.closeBtn, [this] { ClosePanel(); });
    if (_v.previousBtn) AddButtonClick(_v.previousBtn, [this] { PreviousMonth(); });
    if (_v.nextBtn) AddButtonClick(_v.nextBtn, [this] { NextMonth(); });
    // Both changes add to the present layout, so they belong in Start, which runs once; repeating
    // them would move the title down another 80 each time.
    if (UIRoot::IsLongScreen()) {
        if (_v.topBar) _v.topBar->SetSizeDelta({_v.topBar->sizeDelta().x, _v.topBar->sizeDelta().y + kLongScreenRaise});
        if (_v.title) {
            const engine::Vector2 at = _v.title->anchoredPosition();
            _v.title->SetAnchoredPosition({at.x, at.y - kLongScreenRaise});
        }
    }
    UpdateContent();
}

// A row has no reference of its own and is reached as the parent of its first cell. Without that
// cell the answer is false.
bool DailyCalendarNewUIPanel::rowShown(int r) const {
    const DailyButton* first = cell(r, 0);
    const engine::Transform* row = first ? first->transform()->parent() : nullptr;
    return row && row->gameObject()->activeSelf();
}

// Kept apart from UpdateContent so that a language change rewrites just this text; the day cells
// hold only digits. April's key is 2040004.
void DailyCalendarNewUIPanel::WriteDate() {
    if (!_v.dateText) return;
    _v.dateText->SetText(LocalizationManager::Instance().GetLocalizationString(kMonthKey + _selectMonth) + " " +
                         std::to_string(_selectYear));
}

void DailyCalendarNewUIPanel::UpdateContent() {
    // Month 0 means OnEnter hasn't chosen a month yet.
    if (_selectMonth < 1 || _selectMonth > 12) return;
    const DateTime first(_selectYear, _selectMonth, 1);
    const DateTime now = NetClock::Instance().Now();
    // April 2026 starts on a Wednesday (3) and has 30 days, so it fills cells 3 to 32 and needs
    // five rows. GridOf blanks days in rows past the count it is given.
    const calendar::MonthGrid grid = calendar::GridOf(first.DayOfWeek(), DateTime::DaysInMonth(_selectYear, _selectMonth),
                                                      TimeUtility::GetWeekCountInMonth(first));
    for (int r = 0; r < calendar::kGridRows; ++r) {
        if (DailyButton* head = cell(r, 0))
            if (engine::Transform* row = head->transform()->parent()) row->gameObject()->SetActive(r < grid.rows);
        // Cells of a hidden row keep their old dates; they are written again as soon as a month
        // shows that row.
        if (r >= grid.rows) continue;
        for (int c = 0; c < calendar::kGridColumns; ++c) {
            DailyButton* day = cell(r, c);
            if (!day) continue;
            const int n = grid.days[static_cast<size_t>(r * calendar::kGridColumns + c)];
            if (n > 0)
                day->SetDateTime(_selectYear, _selectMonth, n, now);
            else
                day->SetUnVisible();
        }
    }
    WriteDate();
    GameDataManager& data = GameDataManager::Instance();
    const LevelInfoDailyGroupData* firstMonth = data.GetFirstMonthData();
    const auto& list = data.GetDailyLevelList();
    const int shown = MonthKey(_selectYear, _selectMonth);
    // Held within the listed months; an empty calendar lets neither way go.
    const bool atFirst = !firstMonth || data.IsMinMonth(_selectYear, _selectMonth) ||
                         shown <= MonthKey(firstMonth->Year, firstMonth->Month);
    // The empty test must come first, as back() needs an entry. The list's last entry is taken as
    // the newest month, and >= also stops a month that lies beyond it.
    const bool atLast = list.empty() || shown >= MonthKey(list.back()->Year, list.back()->Month);
    SetButtonState(_v.previousBtn, _v.previousGroup, !atFirst);
    SetButtonState(_v.nextBtn, _v.nextGroup, !atLast);
}

// From December 2025 a step of 1 gives 24312, which is year 2026 and month 1. No limit is checked
// here: the button states set by UpdateContent keep taps within the list.
void DailyCalendarNewUIPanel::StepMonth(int by) {
    const int key = MonthKey(_selectYear, _selectMonth) + by;
    _selectYear = key / 12;
    _selectMonth = key % 12 + 1;
    UpdateContent();
}

void DailyCalendarNewUIPanel::ClosePanel() {
    // The close button, the back key and the day event all lead here, and one may follow another
    // before the panel is gone. The flag is never cleared, so a panel asks for its removal once.
    if (_closing) return;
    _closing = true;
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

}  // namespace tessavel
