#pragma once
// The calendar's drop-down list of months, opened under its month button: every month from the
// calendar's first to the current one, oldest first, scrolled to the month shown. A tap on
// another month hands it back as "SelectMonth"; any tap then closes the list ("CloseSelectMonth"),
// and every close runs the opener's close callback.
#include <memory>
#include <vector>

#include "daily/calendar/CalendarRules.h"
#include "daily/calendar/DailyUIPanel.h"
#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/RecyclingList.h"
#include "framework/ui/UIPanel.h"
#include "gamedata/game/LevelInfoData.h"

namespace tessavel {

// One month's row.
class DailySelectMonthItem : public RecyclingListCell {
public:
    static constexpr const char* kTemplate = "Main/DailySelectMonthItem";
    static constexpr float kHighlightDelay = 0.1f;

    void Assign(engine::GameObject* highlight, engine::Text* text, engine::Button* button) {
        _highlight = highlight;
        _text = text;
        _button = button;
    }
    void SetData(MonthItem monthItem, MonthItem selectMonthItem);
    MonthItem month() const { return _monthItem; }
    engine::GameObject* highlight() const { return _highlight.get(); }
    engine::Text* text() const { return _text.get(); }
    engine::Button* button() const { return _button.get(); }

    void OnPress();
    void OnRelease();
    void OnTap();

protected:
    void Start() override;

private:
    engine::Ref<engine::GameObject> _highlight;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Button> _button;
    MonthItem _monthItem{};
    MonthItem _selectMonthItem{};
    engine::RoutineHandle _pressing;
};

struct DailySelectMonthViews {
    engine::Button* closeBtn = nullptr;
    RecyclingList* list = nullptr;
    engine::RectTransform* scrollRoot = nullptr;  // the list's plate, placed under the opener
};

class DailySelectMonthUIPanel : public UIPanel, public IRecyclingListDataSource {
public:
    static constexpr const char* kPanelName = "DailySelectMonthUIPanel";
    static constexpr int kMonthKey = 2040000;  // + month
    static constexpr size_t kListCapacity = 64;

    void Assign(const DailySelectMonthViews& v) { _v = v; }
    const DailySelectMonthViews& views() const { return _v; }
    const std::vector<MonthItem>& months() const { return _monthList; }
    const SelectMonthData& data() const { return _data; }
    void ClosePanel();

    int GetNumberOfCells(RecyclingList& list) override;
    float GetCellViewSize(RecyclingList& list, int dataIndex) override;
    RecyclingListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void OnShowSelectMonth(const EventObject& data);
    void OnCloseSelectMonth(const EventObject&) { ClosePanel(); }
    void ScrollToShownMonth();

    DailySelectMonthViews _v;
    SelectMonthData _data;
    std::vector<MonthItem> _monthList;
    std::shared_ptr<engine::Template> _row;
    bool _closing = false;
};

}  // namespace tessavel
