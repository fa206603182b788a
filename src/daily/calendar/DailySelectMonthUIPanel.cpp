/*
 * Builds the list of months and shows it through a recycling list, with the panel itself as the
 * data source. ShowSelectMonth brings the shown month and the opener's position; its handler fills
 * _monthList, sizes and places the plate and reloads, after which GetCellView fills rows on
 * request. A frame after Start the list scrolls to the shown month. Rows report taps through
 * events, and CloseSelectMonth leads back to ClosePanel.
 */
#include "daily/calendar/DailySelectMonthUIPanel.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

// Null when there is no UI root; both conversions in OnShowSelectMonth get the same camera, so
// they agree with each other.
const engine::Camera* UiCamera() {
    UIRoot* root = UIRoot::Instance();
    return root ? root->Camera.get() : nullptr;
}

}  // namespace

// ---- A row -----------------------------------------------------------------------------------------

void DailySelectMonthItem::Start() {
    if (!_button) return;
    AddButtonClick(_button.get(), [this] { OnTap(); });
    RegisterEventTouchDown(_button.get(), [this] { OnPress(); });
    RegisterEventTouchUp(_button.get(), [this] { OnRelease(); });
}

void DailySelectMonthItem::SetData(MonthItem monthItem, MonthItem selectMonthItem) {
    _monthItem = monthItem;
    _selectMonthItem = selectMonthItem;
    // Rows are reused for other months, so a highlight still pending or lit from the previous one
    // is cleared first.
    if (_pressing) StopCoroutine(_pressing);
    if (_highlight) _highlight->SetActive(false);
    // The text key is kMonthKey plus the month: month 3 of 2024 looks up 2040003 and appends "
    // 2024".
    if (_text)
        _text->SetText(LocalizationManager::Instance().GetLocalizationString(DailySelectMonthUIPanel::kMonthKey +
                                                                             monthItem.Month) +
                       " " + std::to_string(monthItem.Year));
}

// The highlight waits 0.1 s, so a quick tap does not flash it. A second press restarts the wait.
void DailySelectMonthItem::OnPress() {
    if (_pressing) StopCoroutine(_pressing);
    engine::Ref<DailySelectMonthItem> self = this;
    _pressing = DelayToDo(kHighlightDelay, [self] {
        if (self && self->_highlight) self->_highlight->SetActive(true);
    });
}

void DailySelectMonthItem::OnRelease() {
    // Without this, a release at 0.05 s would be followed by the highlight coming on at 0.1 s and
    // staying lit.
    if (_pressing) StopCoroutine(_pressing);
    if (_highlight) _highlight->SetActive(false);
}

void DailySelectMonthItem::OnTap() {
    EventManager& events = EventManager::Instance();
    // Year and month are both compared: a tap on the month already shown only closes the list. A
    // new pick is sent before the close is posted.
    if (_monthItem.Year != _selectMonthItem.Year || _monthItem.Month != _selectMonthItem.Month)
        events.FireValueEvent(EventName::SelectMonth, _monthItem);
    events.PostNameEvent(EventName::CloseSelectMonth);
}

// ---- The list ----------------------------------------------------------------------------------------

void DailySelectMonthUIPanel::Awake() {
    _monthList.reserve(kListCapacity);
    _row = engine::AssetStore::Instance().Load<engine::Template>(DailySelectMonthItem::kTemplate);
    // Not fatal: with no template GetCellView returns null and the list has no rows.
    if (!_row) LogUtility::LogError("DailySelectMonthUIPanel: no row template");
    if (_v.list) _v.list->SetDataSource(this);
}

void DailySelectMonthUIPanel::OnEnable() {
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::ShowSelectMonth, this, &DailySelectMonthUIPanel::OnShowSelectMonth);
    e.RegisterEvent(EventName::CloseSelectMonth, this, &DailySelectMonthUIPanel::OnCloseSelectMonth);
}

void DailySelectMonthUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::ShowSelectMonth, this, &DailySelectMonthUIPanel::OnShowSelectMonth);
    e.UnRegisterEvent(EventName::CloseSelectMonth, this, &DailySelectMonthUIPanel::OnCloseSelectMonth);
}

void DailySelectMonthUIPanel::Start() {
    if (_v.closeBtn) AddButtonClick(_v.closeBtn, [this] { ClosePanel(); });
    if (_v.list) _v.list->ReloadData(0);
    engine::Ref<DailySelectMonthUIPanel> self = this;
    // The scroll position depends on the list's viewport length and scroll size, so it is set a
    // frame after the reload.
    DoNextFrame([self] {
        if (self) self->ScrollToShownMonth();
    });
}

void DailySelectMonthUIPanel::OnShowSelectMonth(const EventObject& data) {
    const auto* shown = std::any_cast<SelectMonthData>(&data);
    // The pointer form of any_cast gives null for another type, and such an event is ignored.
    if (!shown) return;
    _data = *shown;
    const DateTime now = NetClock::Instance().Now();
    // An empty calendar has no first month: the current month stands alone.
    calendar::YearMonth first{};
    if (const LevelInfoDailyGroupData* group = GameDataManager::Instance().GetFirstMonthData())
        first = {group->Year, group->Month};
    // Cleared first, so a repeated event rebuilds the list instead of adding to it.
    _monthList.clear();
    for (const calendar::YearMonth& m : calendar::MonthsFrom(first, {now.Year(), now.Month()}))
        _monthList.push_back({m.year, m.month});
    if (_v.scrollRoot) {
        if (const float height = calendar::MonthListHeight(static_cast<int>(_monthList.size())); height > 0)
            _v.scrollRoot->SetSizeDelta({_v.scrollRoot->sizeDelta().x, height});
        const auto* parent = dynamic_cast<const engine::RectTransform*>(_v.scrollRoot->parent());
        // The opener's world position goes through screen space into the plate's parent, whose
        // local space SetLocalPosition uses. Without a RectTransform parent, `local` stays (0, 0).
        const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), _data.Position);
        engine::Vector2 local{0, 0};
        if (parent) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, UiCamera(), local);
        _v.scrollRoot->SetLocalPosition({local.x, local.y - calendar::kMonthListDrop, 0});
    }
    // Skipped until Awake has set the data source; Start reloads in any case.
    if (_v.list && _v.list->dataSource()) _v.list->ReloadData(0);
}

void DailySelectMonthUIPanel::ScrollToShownMonth() {
    if (!_v.list) return;
    std::vector<calendar::YearMonth> months;
    for (const MonthItem& m : _monthList) months.push_back({m.Year, m.Month});
    const int index = calendar::MonthIndex(months, {_data.monthItem.Year, _data.monthItem.Month});
    const float position = calendar::MonthListScroll(index, _v.list->viewportLength());
    // Held within the scrollable range: 900 with a scroll size of 600 becomes 600, and a negative
    // position becomes 0. The inner max keeps the upper bound from falling below the lower one,
    // which std::clamp requires.
    _v.list->SetScrollPosition(std::clamp(position, 0.0f, std::max(0.0f, _v.list->ScrollSize())));
}

int DailySelectMonthUIPanel::GetNumberOfCells(RecyclingList&) { return static_cast<int>(_monthList.size()); }

float DailySelectMonthUIPanel::GetCellViewSize(RecyclingList&, int) { return calendar::kMonthRowHeight; }

RecyclingListCell* DailySelectMonthUIPanel::GetCellView(RecyclingList& list, int dataIndex, int) {
    if (!_row || dataIndex < 0 || dataIndex >= static_cast<int>(_monthList.size())) return nullptr;
    // The row may have shown another month before, so its name and data are set on every request.
    auto* row = list.GetCellView<DailySelectMonthItem>(_row);
    if (row) {
        row->gameObject()->SetName("Month" + std::to_string(dataIndex));
        row->SetData(_monthList[static_cast<size_t>(dataIndex)], _data.monthItem);
    }
    return row;
}

void DailySelectMonthUIPanel::ClosePanel() {
    if (_closing) return;
    // Set before the callback runs, so a close requested from inside it, or a later
    // CloseSelectMonth, returns at once.
    _closing = true;
    // Moved out and cleared before the call, so the member no longer holds the callback while it
    // runs.
    Action closed = std::move(CloseCallback);
    CloseCallback = nullptr;
    if (closed) closed();
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void DailySelectMonthUIPanel::OnDestroy() {
    // The list points at this panel as its data source, so the link is cut before the panel is
    // gone.
    if (_v.list) _v.list->SetDataSource(nullptr);
    UIPanel::OnDestroy();
}

}  // namespace tessavel
