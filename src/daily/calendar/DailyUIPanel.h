#pragma once
// The daily calendar's screen: one month at a time, a card per day on a carousel that snaps one
// card into the centre, the month title, the coin bar, the month picker and calendar buttons. It
// chooses the month and day it opens on, lays the cards out behind the deck animation
// ("DailyRefreshUIPanel"), reveals a day just solved, and plays the guide steps the home button
// armed.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/core/LevelFlow.h"
#include "daily/calendar/CalendarRules.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/routine/Routine.h"
#include "gamedata/game/Payment.h"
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
#include "framework/widgets/AnimWidgets.h"
#include "gamedata/records/FragmentData.h"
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

// One mark of the month's progress bar: its number, its reached look, its closed gift, its button.
struct DailyMarkViews {
    engine::Text* indexText = nullptr;
    engine::GameObject* completeState = nullptr;
    engine::GameObject* gift = nullptr;
    engine::Button* button = nullptr;
};

// The month's progress bar under the carousel.
struct DailyProgressViews {
    std::array<DailyMarkViews, calendar::kMarkCount> marks{};
    engine::RectTransform* bar = nullptr;         // its width is the count's length
    engine::Text* value = nullptr;                // the counted number
    engine::GameObject* valueBg = nullptr;        // its plate (old rules)
    engine::Button* pictureButton = nullptr;      // the month picture (new rules)
    engine::RectTransform* light = nullptr;       // the sweep along the bar at a mark
    engine::RectTransform* particle = nullptr;    // played at a mark
    engine::RectTransform* tip = nullptr;         // the reward tip
    engine::RectTransform* tipBg = nullptr;
    MergeShowTime* tipShowTime = nullptr;
    // The tip's rows: 0 coins, 1 preview, 2 hint, 3 month-picture piece.
    std::array<engine::GameObject*, calendar::kMarkCount> rewardItems{};
    std::array<engine::Text*, calendar::kMarkCount> rewardCounts{};
    engine::RectTransform* rewardBoxRoot = nullptr;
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
    DailyProgressViews progress;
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
    static constexpr const char* kGiftBoxKey = "Assets/MergeResources/Prefabs/Animations/MergeBox4";
    static constexpr const char* kPiecePanel = "DailyGetDailyPieceUIPanel";
    static constexpr const char* kShowPiecePanel = "DailyShowPieceUIPanel";
    static constexpr const char* kGalleryPanel = "GetGalleryUIPanel";
    static constexpr int kTitleMonthKey = 2040000;  // + month
    static constexpr int kGiftTitleKey = 2000010;

    void Assign(const DailyPanelViews& views) { _v = views; }

    std::map<int, LevelSaveDataProgress> dictLevelSaveDataProgress;

    MonthItem selectMonth() const { return _selectMonthItem; }
    int selectIndex() const { return _selectIndex; }
    bool useRv() const { return _useRv; }
    const DailyPanelViews& views() const { return _v; }
    const std::vector<engine::Ref<DailyDayItem>>& cards() const { return _dailyDayItemList; }

    // ---- The month's progress ---------------------------------------------------------------------
    // Title, marks, bar and record of the month shown.
    void UpdateSelectMonth();
    float GetProgressLength(int completeCount) const { return calendar::ProgressLength(_completeList, completeCount); }
    // Plays the bar on when the month has completed levels its record has not counted yet.
    void CheckDoProgress();
    void ShowRewardTip(int index);
    // Each level the bar counts; the task board's daily-level tasks by default.
    std::function<void(int)> countDailyLevel;
    const calendar::Marks& marks() const { return _completeList; }
    int monthPictureId() const { return _newDailyBigRewardLevelId; }
    bool progressRunning() const { return _progressRunning; }
    // The month's record in the flags record, made (count 0) when it has none.
    static DailyMonthGetAwwardData* MonthRecord(MonthItem month, bool make);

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
    void StartMonthProgress() { CheckDoProgress(); }
    void SetMarkLooks(int count);
    engine::Routine DoProgress(MonthItem month, int endCount);
    // Pays mark `awardIndex` through the gift box; `callback` when its panel has closed (or could not
    // open). The record's count goes to the mark's value in the same payment.
    void ShowGetSingleAward(int awardIndex, MonthItem month, int markValue, std::function<void()> callback);
    void AfterMarkPaid(int awardIndex, MonthItem month, bool newRules, std::shared_ptr<bool> goOn);
    void PlaySaoLightAnim(float targetWidth, float time);
    void SetBarWidth(float width);
    float BarWidth() const;
    void LoadGiftBox();
    void OnPictureButton();
    void Block();
    void Unblock();

    void OnSelectMonth(const MonthItem& month);
    void OnSelectDailyDayAndJump(const SelectDailyData& date);
    void OnRefreshDataQuietly(const int& day);
    void OnDailyRefreshDataOver(const EventObject&);
    void OnChangeLanguage(const EventObject&) { UpdateSelectMonth(); }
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

    calendar::Marks _completeList = calendar::MonthMarks(30);
    int _newDailyBigRewardLevelId = 0;
    bool _progressRunning = false;
    bool _blocked = false;
    engine::Ref<engine::GameObject> _giftBox;
    engine::RoutineHandle _progressRoutine;
};

}  // namespace tessavel
