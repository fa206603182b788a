#pragma once
// The daily calendar's screen: one month at a time, a card per day on a carousel that snaps one
// card into the centre, the month title, the coin bar, the month picker and calendar buttons. It
// chooses the month and day it opens on, lays the cards out behind the deck animation
// ("DailyRefreshUIPanel"), reveals a day just solved, and plays the guide steps the home button
// armed.
#include <map>
#include <memory>
#include <vector>

#include "board/core/LevelFlow.h"
#include "daily/calendar/DailyCarousel.h"
#include "daily/calendar/DailyDayItem.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"
#include "gamedata/game/LevelInfoData.h"
#include "gamedata/records/KeepGameData.h"
#include "gameui/rewards/CurrencyBars.h"

namespace tessavel {

// "ShowSelectMonth": the month picker opens at the opener's button on the month shown.
struct SelectMonthData {
    engine::Vector3 Position{0, 0, 0};
    MonthItem monthItem;
};

// The cards the calendar hands to the deck animation.
struct RefreshDailyData {
    std::shared_ptr<std::vector<engine::Ref<DailyDayItem>>> leftItems;
    std::shared_ptr<std::vector<engine::Ref<DailyDayItem>>> rightItems;
    engine::Ref<DailyDayItem> centerItem;
    int TargetDay = 0;
    float WaitTime = 0;
};

struct DailyPanelViews {
    DailyCarousel* list = nullptr;
    engine::Button* close = nullptr;
    engine::Button* calendar = nullptr;
    engine::Button* monthPicker = nullptr;
    engine::RectTransform* arrow = nullptr;
    engine::GameObject* pickerHighlight = nullptr;
    engine::Text* title = nullptr;
    engine::RectTransform* titleRoot = nullptr;  // the month title's button, moved on a long screen
    engine::LayoutElement* topFiller = nullptr;  // no height but on a long screen
    engine::GameObject* extraTopFiller = nullptr;
    engine::GameObject* extraBottomFiller = nullptr;
    CoinBar* coinBar = nullptr;
    engine::RectTransform* coinBarRoot = nullptr;
};

class DailyUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "DailyUIPanel";
    static constexpr const char* kRefreshPanel = "DailyRefreshUIPanel";
    // A long screen (taller than 1.89:1): the title lower, the top filler this high, the two extra
    // bands shown at the top and the bottom.
    static constexpr float kLongScreenTitleY = -80;
    static constexpr float kLongScreenTopFiller = 100;
    static constexpr float kExtraFillerHeight = 60;

    void Assign(const DailyPanelViews& views) { _v = views; }

    std::map<int, LevelSaveDataProgress> dictLevelSaveDataProgress;

    MonthItem selectMonth() const { return _selectMonthItem; }
    int selectIndex() const { return _selectIndex; }
    bool useRv() const { return _useRv; }
    const DailyPanelViews& views() const { return _v; }
    const std::vector<engine::Ref<DailyDayItem>>& cards() const { return _dailyDayItemList; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { Close(); }

private:
    void Close();
    void LayOutLongScreen();
    void ChooseDefaultMonth();
    int CalcJumpDayIndex(int jumpTargetDay);
    void WriteTitle();
    void LoadCurrentMonthItemsStart();
    void ShowMonth(MonthItem month, int targetDay);
    DailyDayItem* MakeCard(int position);
    void BindCard(DailyDayItem* card, int position);
    DailyDayItem* PlaceByHand(int position, bool visible);
    void RecycleHandPlaced();
    void SendRefresh(std::string_view event, int centre, int reach, bool visible, int targetDay, float waitTime);
    void StartMonthProgress() {}

    void OnSelectMonth(const MonthItem& month);
    void OnSelectDailyDayAndJump(const SelectDailyData& date);
    void OnRefreshDataQuietly(const int& day);
    void OnDailyRefreshDataOver(const EventObject&);
    void OnChangeLanguage(const EventObject&) { WriteTitle(); }
    void OnUnlockGuideStep2(const EventObject&) { _showUnlockGuide = true; }
    void OnNewUnlockGuideStep2(const EventObject&) { _showNewUnlockGuide = true; }
    void OnHideDailyGuide(const EventObject&) {
        _showUnlockGuide = false;
        _showNewUnlockGuide = false;
    }
    void OnRefreshDailyStartState(const bool& useRv) { _useRv = useRv; }
    void OnShowCoinBarAndRefresh(const EventObject&);
    void OnSetCompleteDayCount(const int& count);

    DailyPanelViews _v;
    MonthItem _selectMonthItem{};
    int _selectIndex = 0;
    const LevelInfoDailyGroupData* _levelInfoDailyGroupData = nullptr;
    std::vector<engine::Ref<DailyDayItem>> _dailyDayItemList;
    std::vector<engine::Ref<DailyDayItem>> _loopTempItemList;
    bool _needWaitAnim = true;
    bool _showUnlockGuide = false;
    bool _showNewUnlockGuide = false;
    bool _useRv = false;
    bool _returningFromLevel = false;
    engine::Sprite* _themeCard = nullptr;  // kept by the panel's SpriteKeeper
    std::int64_t _coinBarHide = 0;
};

}  // namespace tessavel
