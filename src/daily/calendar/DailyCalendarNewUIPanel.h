#pragma once
// The calendar's month grid: one month as six Sunday-first weeks of day cells, the completed days
// marked, days after today grey and inert, and previous and next buttons held within the months the
// calendar lists. A tapped day is kept in `KeepGameData.SelectDailyData` and handed to the calendar
// as "SelectDailyDayAndJump", which also closes the grid.
#include <array>
#include <string>

#include "daily/calendar/CalendarRules.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/DateTime.h"
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/UIPanel.h"
#include "gamedata/records/KeepGameData.h"

namespace tessavel {

// One day cell of the grid.
class DailyButton : public BaseMonoBehaviour {
public:
    static constexpr const char* kDayText = "TextDay";
    static constexpr const char* kCompleteMark = "Image_complete";

    // The day, grey and inert after `now`'s day, else white with its completion mark and tappable.
    void SetDateTime(int year, int month, int day, const DateTime& now);
    // A blank cell: nothing shown, inert.
    void SetUnVisible();
    void OnClick();

    int year() const { return _year; }
    int month() const { return _month; }
    int day() const { return _day; }
    bool tappable() const { return _button && _button->interactable(); }
    engine::Text* dayText() const { return _dayText.get(); }
    engine::GameObject* completeMark() const { return _completeMark.get(); }
    engine::Image* background() const { return _background.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Text> _dayText;
    engine::Ref<engine::GameObject> _completeMark;
    int _year = 0, _month = 0, _day = 0;
};

struct DailyCalendarNewViews {
    engine::Button* closeBtn = nullptr;
    engine::Button* previousBtn = nullptr;
    engine::Button* nextBtn = nullptr;
    engine::CanvasGroup* previousGroup = nullptr;
    engine::CanvasGroup* nextGroup = nullptr;
    engine::Text* dateText = nullptr;
    engine::RectTransform* topBar = nullptr;
    engine::RectTransform* title = nullptr;
};

class DailyCalendarNewUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "DailyCalendarNewUIPanel";
    static constexpr const char* kCellPath = "GameObject/Content/GameObject/Image/GameObject/GameObject_";
    static constexpr int kMonthKey = 2040000;  // + month
    static constexpr float kLongScreenRaise = 80;
    static constexpr float kDisabledAlpha = 0.5f;

    void Assign(const DailyCalendarNewViews& v) { _v = v; }
    const DailyCalendarNewViews& views() const { return _v; }
    int selectYear() const { return _selectYear; }
    int selectMonth() const { return _selectMonth; }
    // Row r (0-5), column c (0-6, Sunday first).
    DailyButton* cell(int r, int c) const { return _cells[static_cast<size_t>(r * calendar::kGridColumns + c)].get(); }
    bool rowShown(int r) const;

    void UpdateContent();
    void PreviousMonth() { StepMonth(-1); }
    void NextMonth() { StepMonth(1); }

    void OnEnter(Action onComplete, bool withAnim, const std::any& data, Action closeCallback,
                 BoolAction boolCloseCallback) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void ClosePanel();
    void StepMonth(int by);
    void OnSelectDailyDayAndJump(const SelectDailyData&) { ClosePanel(); }
    void OnChangeLanguage(const EventObject&) { WriteDate(); }
    void WriteDate();

    DailyCalendarNewViews _v;
    std::array<engine::Ref<DailyButton>, calendar::kGridRows * calendar::kGridColumns> _cells{};
    int _selectYear = 0;
    int _selectMonth = 0;
    bool _closing = false;
};

}  // namespace tessavel
