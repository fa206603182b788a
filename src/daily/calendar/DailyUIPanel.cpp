/*
 * Drives the calendar screen from opening to closing. Opening picks a month and a day, draws the
 * title and bar, then either shows the carousel at once, on the way back from a level, or places a
 * few cards by hand for the deck animation panel. From there events carry control: a refresh event
 * hands cards out, RefreshDataQuietly swaps in the chosen month, and DailyRefreshDataOver returns
 * the screen to the carousel and starts the progress bar. The methods share the selected month,
 * the zero-based selected index and the month's level group; during a month change the group still
 * belongs to the old month until the swap.
 */
#include "daily/calendar/DailyUIPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "daily/calendar/CalendarRules.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/ScreenFitters.h"
#include "framework/widgets/GameToolsUi.h"
#include "framework/assets/SpriteKeeper.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/ItemUtil.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

namespace {

constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
constexpr const char* kSingleHandGuidePanel = "SingleHandGuideUIPanel";
constexpr const char* kMonthPickerPanel = "DailySelectMonthUIPanel";
constexpr const char* kCalendarPickerPanel = "DailyCalendarNewUIPanel";
// Localization key of the sentence spoken by the hand guide in OnDailyRefreshDataOver.
constexpr int kUnlockStep2Key = 2040038;

GameDataManager& Data() { return GameDataManager::Instance(); }

// January wraps into December of the year before: {2024, 1} gives {2023, 12}, while {2024, 3}
// gives {2024, 2}.
MonthItem Previous(MonthItem m) {
    return m.Month == 1 ? MonthItem{m.Year - 1, 12} : MonthItem{m.Year, m.Month - 1};
}

}  // namespace

// Without a themed key or a SpriteKeeper, _themeCard stays null and MakeCard leaves the template's
// own background in place.
void DailyUIPanel::Awake() {
    // A holiday theme gives every card its frame, also the cards made later by scrolling.
    if (const char* key = calendar::ThemedCardKey(static_cast<int>(GameTools::GetThemeType())))
        if (auto* keeper = gameObject()->GetComponent<SpriteKeeper>()) _themeCard = keeper->Keep(key);
    // The list gets two separate steps: one makes a card object, the other fills it with a day.
    // Both return or do nothing for a position outside the current month's group.
    if (_v.list)
        _v.list->Init([this](int position) { return MakeCard(position); },
                      [this](DailyDayItem* card, int position) { BindCard(card, position); });
    // Follows the player's scrolling. ShowMonth later uses this index as the centre of the cards
    // it hands to the animation, so a stale value would make the deck jump to another day.
    if (_v.list)
        _v.list->onNearestChanged = [this](int nearest) { _selectIndex = nearest; };
}

// Each registration here has its exact counterpart in OnDisable; an event added to one list must
// be added to the other, or a disabled panel keeps receiving it.
void DailyUIPanel::OnEnable() {
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::SelectMonth, this, &DailyUIPanel::OnSelectMonth);
    e.RegisterEvent(EventName::SelectDailyDayAndJump, this, &DailyUIPanel::OnSelectDailyDayAndJump);
    e.RegisterEvent(EventName::RefreshDataQuietly, this, &DailyUIPanel::OnRefreshDataQuietly);
    e.RegisterEvent(EventName::DailyRefreshDataOver, this, &DailyUIPanel::OnDailyRefreshDataOver);
    e.RegisterEvent(EventName::ChangeLanguage, this, &DailyUIPanel::OnChangeLanguage);
    e.RegisterEvent(EventName::ShowDailyUnlockGuideStep2, this, &DailyUIPanel::OnUnlockGuideStep2);
    e.RegisterEvent(EventName::ShowNewDailyUnlockGuideStep2, this, &DailyUIPanel::OnNewUnlockGuideStep2);
    e.RegisterEvent(EventName::HideDailyGuide, this, &DailyUIPanel::OnHideDailyGuide);
    e.RegisterEvent(EventName::RefreshDailyStartState, this, &DailyUIPanel::OnRefreshDailyStartState);
    e.RegisterEvent(EventName::ShowCoinBarAndRefresh, this, &DailyUIPanel::OnShowCoinBarAndRefresh);
    e.RegisterEvent(EventName::DailySetCurMonthCompleteDayCount, this, &DailyUIPanel::OnSetCompleteDayCount);
}

// The object and method must be the same pair that OnEnable passed for the handler to be found
// again.
void DailyUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::SelectMonth, this, &DailyUIPanel::OnSelectMonth);
    e.UnRegisterEvent(EventName::SelectDailyDayAndJump, this, &DailyUIPanel::OnSelectDailyDayAndJump);
    e.UnRegisterEvent(EventName::RefreshDataQuietly, this, &DailyUIPanel::OnRefreshDataQuietly);
    e.UnRegisterEvent(EventName::DailyRefreshDataOver, this, &DailyUIPanel::OnDailyRefreshDataOver);
    e.UnRegisterEvent(EventName::ChangeLanguage, this, &DailyUIPanel::OnChangeLanguage);
    e.UnRegisterEvent(EventName::ShowDailyUnlockGuideStep2, this, &DailyUIPanel::OnUnlockGuideStep2);
    e.UnRegisterEvent(EventName::ShowNewDailyUnlockGuideStep2, this, &DailyUIPanel::OnNewUnlockGuideStep2);
    e.UnRegisterEvent(EventName::HideDailyGuide, this, &DailyUIPanel::OnHideDailyGuide);
    e.UnRegisterEvent(EventName::RefreshDailyStartState, this, &DailyUIPanel::OnRefreshDailyStartState);
    e.UnRegisterEvent(EventName::ShowCoinBarAndRefresh, this, &DailyUIPanel::OnShowCoinBarAndRefresh);
    e.UnRegisterEvent(EventName::DailySetCurMonthCompleteDayCount, this, &DailyUIPanel::OnSetCompleteDayCount);
}

// The order of the last steps matters. The month is chosen first, UpdateSelectMonth then draws
// that month, and LoadCurrentMonthItemsStart comes after both because it clears the finished-level
// record that they read.
void DailyUIPanel::Start() {
    if (_v.coinBar) {
        _v.coinBar->UpdateAddIconShow(false);
        _v.coinBar->gameObject()->SetActive(false);
    }
    GameDataManager& data = Data();
    // Rewarded videos are offered only if an advert is ready now and the player's data allows
    // adverts. BindCard passes the result to the cards, and OnRefreshDailyStartState can replace
    // it later.
    _useRv = AppServices::Instance().rewardedVideos().CheckRvAdReady(false) && data.UserData && data.UserData->ShowAd;
    if (_v.close) AddButtonClick(_v.close, [this] { Close(); });
    if (_v.calendar)
        AddButtonClick(_v.calendar, [this] {
            UIManager::Instance().ShowPanelAsync(kCalendarPickerPanel, {}, true, _selectMonthItem);
        });
    if (_v.monthPicker)
        AddButtonClick(_v.monthPicker, [this] {
            // Highlight and arrow change at the tap, before the picker has loaded, so the button
            // answers at once.
            if (_v.pickerHighlight) _v.pickerHighlight->SetActive(true);
            if (_v.arrow) _v.arrow->SetLocalEulerAngles({0, 0, 180});
            // The picker can outlive this panel, so its callbacks hold a Ref and test it before
            // touching any view.
            engine::Ref<DailyUIPanel> self = this;
            // Puts the button back to rest. It is handed over twice, for the picker closing and
            // for the picker failing to open; otherwise a failed load would leave the arrow
            // turned.
            auto closed = [self] {
                if (!self) return;
                if (self->_v.pickerHighlight) self->_v.pickerHighlight->SetActive(false);
                if (self->_v.arrow) self->_v.arrow->SetLocalEulerAngles({0, 0, 0});
            };
            UIManager::Instance().ShowPanelAsync(
                kMonthPickerPanel, {}, true, {}, closed,
                [self](UIPanel*) {
                    if (!self || !self->_v.monthPicker) return;
                    // Sent from the shown callback so that the picker exists to receive it. The
                    // button's position is read at this moment, not at the tap.
                    EventManager::Instance().FireObjectEvent(
                        EventName::ShowSelectMonth,
                        SelectMonthData{self->_v.monthPicker->transform()->position(), self->_selectMonthItem});
                },
                {}, closed);
        });
    for (int i = 0; i < calendar::kMarkCount; ++i)
        if (engine::Button* mark = _v.progress.marks[size_t(i)].button) AddButtonClick(mark, [this, i] { ShowRewardTip(i); });
    if (_v.progress.pictureButton) AddButtonClick(_v.progress.pictureButton, [this] { OnPictureButton(); });
    if (_v.progress.tip) _v.progress.tip->gameObject()->SetActive(false);
    // The box has to exist before a mark is paid; without it ShowGetSingleAward falls back to the
    // chest template.
    LoadGiftBox();
    if (UIRoot::IsLongScreen()) LayOutLongScreen();
    ChooseDefaultMonth();
    UpdateSelectMonth();
    LoadCurrentMonthItemsStart();
    AppServices::Instance().analytics().LogEvent("calendar_enter", {}, false);
}

void DailyUIPanel::LayOutLongScreen() {
    if (_v.titleRoot) _v.titleRoot->SetLocalPosition({0, kLongScreenTitleY, 0});
    // Minimum and preferred height get the same value, so the filler asks for 100 both when space
    // is tight and when there is plenty.
    if (_v.topFiller) _v.topFiller->SetMinHeight(kLongScreenTopFiller);
    if (_v.topFiller) _v.topFiller->SetPreferredHeight(kLongScreenTopFiller);
    if (_v.extraTopFiller) _v.extraTopFiller->SetActive(true);
    if (_v.extraBottomFiller) _v.extraBottomFiller->SetActive(true);
}

// Two cases: after a daily level the screen returns to that level's month, and otherwise it looks
// for the latest month that has a day to suggest. Only _selectMonthItem is settled here; the day
// follows in CalcJumpDayIndex.
void DailyUIPanel::ChooseDefaultMonth() {
    GameDataManager& data = Data();
    const auto& over = data.KeepGameData.DailyOverLevelData;
    if (over) {
        _selectMonthItem = {over->Year, over->Month};
        _needWaitAnim = false;
        // Makes LoadCurrentMonthItemsStart fill the carousel directly and skip the deck animation.
        _returningFromLevel = true;
    } else {
        const DateTime now = NetClock::Instance().Now();
        MonthItem month{now.Year(), now.Month()};
        // The current month is the fallback if the loop runs through all its 1200 steps, a hundred
        // years, without an answer.
        _selectMonthItem = month;
        // Back month by month while a month has no open day; a month not listed ends the search.
        for (int guard = 0; guard < 1200; ++guard) {
            // A positive day accepts the month, -2 stops the search at the current month, and
            // other values step back. If it is March 2024 and March gives 0 but February gives 14,
            // February 2024 is chosen.
            const int day = data.GetYearMonthSuggestDay(month.Year, month.Month);
            if (day > 0) {
                _selectMonthItem = month;
                break;
            }
            if (day == -2) {
                _selectMonthItem = {now.Year(), now.Month()};
                break;
            }
            month = Previous(month);
        }
        FragmentData* flags = data.FragmentData.get();
        if (flags && flags->ShowNewDailyInGuide) {
            // The first entry of the level list is position 0, which BindCard names Day1.
            if (const LevelInfoDailyGroupData* group = data.GetDailyGroupData(_selectMonthItem.Year, _selectMonthItem.Month);
                group && !group->levelList.empty()) {
                const int id = group->levelList.front().ID;
                // The same level ID goes into both lists. Each list is optional and is created on
                // first use.
                for (auto* list : {&flags->DailyLevelVideoUnlockList, &flags->DonotPlayIntAdDailyIdList}) {
                    if (!*list) list->emplace();
                    // The search keeps the ID from being added again at every opening, and the
                    // save runs only when something was added.
                    if (std::find((*list)->begin(), (*list)->end(), id) == (*list)->end()) {
                        (*list)->push_back(id);
                        data.SaveFragmentData();
                    }
                }
            }
        }
    }
    // Zero stands for not yet set. The field is filled once with today's level ID, and a value
    // already there is left alone on later openings.
    if (data.UserData && data.UserData->ModifyDailyLevelId == 0)
        if (const LevelInfoDailyData* today = data.GetTodayLevelInfo()) {
            data.UserData->ModifyDailyLevelId = today->ID;
            data.SaveUserData(false);
        }
}

// Gathers the facts and leaves the choice to calendar::JumpDay. In spite of the name the result is
// a day counted from one; callers subtract one and clamp it to the month. A target of -1 is what a
// caller passes when it wants no particular day.
int DailyUIPanel::CalcJumpDayIndex(int jumpTargetDay) {
    GameDataManager& data = Data();
    const DateTime now = NetClock::Instance().Now();
    calendar::JumpFacts f;
    // Set only after a level was played, so this must run before LoadCurrentMonthItemsStart resets
    // the record.
    if (const auto& over = data.KeepGameData.DailyOverLevelData) f.overDay = over->Day;
    f.targetDay = jumpTargetDay;
    f.suggestedDay = data.GetYearMonthSuggestDay(_selectMonthItem.Year, _selectMonthItem.Month);
    f.currentMonth = now.Year() == _selectMonthItem.Year && now.Month() == _selectMonthItem.Month;
    f.today = now.Day();
    f.newRules = GameDataManager::CheckNewDailyLogic(_selectMonthItem);
    f.dayCount = data.GetDailyTargetMonthLevelTotalCount(_selectMonthItem.Year, _selectMonthItem.Month);
    return calendar::JumpDay(f);
}

void DailyUIPanel::WriteTitle() {
    if (!_v.title) return;
    // Month names sit at consecutive keys after the base: month 3 reads key 2040003. A language
    // change comes back here through UpdateSelectMonth.
    const std::string month = LocalizationManager::Instance().GetLocalizationString(kTitleMonthKey + _selectMonthItem.Month);
    _v.title->SetText(month + " " + std::to_string(_selectMonthItem.Year));
}

// Creates an unfilled card for the list or for PlaceByHand. A position before the first day or
// after the last gives null, and SendRefresh relies on that at the edges of a month.
DailyDayItem* DailyUIPanel::MakeCard(int position) {
    if (!_levelInfoDailyGroupData || position < 0 ||
        position >= static_cast<int>(_levelInfoDailyGroupData->levelList.size()) || !_v.list || !_v.list->content())
        return nullptr;
    auto tpl = engine::AssetStore::Instance().Load<engine::Template>(DailyDayItem::kTemplate);
    if (!tpl) {
        LogUtility::LogError("DailyUIPanel: no card template");
        return nullptr;
    }
    engine::GameObject* go = tpl->Instantiate(_v.list->content(), false);
    DailyDayItem* card = go ? go->GetComponent<DailyDayItem>() : nullptr;
    if (!card) return nullptr;
    if (_themeCard) card->SetBgImage(_themeCard);
    // Being in this list is what lets Update pass the card its offset and OnDailyRefreshDataOver
    // make it visible.
    _dailyDayItemList.push_back(card);
    return card;
}

// Name, visibility, offset, scale and fade are set to their resting values before the data goes
// in, so the outcome does not depend on the state in which the card arrives.
void DailyUIPanel::BindCard(DailyDayItem* card, int position) {
    if (!card || !_levelInfoDailyGroupData || position < 0 ||
        position >= static_cast<int>(_levelInfoDailyGroupData->levelList.size()))
        return;
    // Named by its day, so a card can be told from its neighbours.
    card->gameObject()->SetName("Day" + std::to_string(position + 1));
    card->SetItemVisible(true);
    if (auto* root = dynamic_cast<engine::RectTransform*>(card->transRoot())) root->SetAnchoredPosition({0, 0});
    card->SetScale({1, 1, 1});
    card->ResetFadeBg();
    card->SetData(this, position, _levelInfoDailyGroupData->levelList[static_cast<size_t>(position)], _useRv);
}

// Makes a card outside the carousel's control for the deck animation. It lands in both card lists:
// MakeCard adds it to the general one, this method to the temporary one.
DailyDayItem* DailyUIPanel::PlaceByHand(int position, bool visible) {
    DailyDayItem* card = MakeCard(position);
    if (!card) return nullptr;
    BindCard(card, position);
    // The offset uses the same spacing as the content's width and shift, so position 0 sits at 0
    // and position 3 at three spacings.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(card->transform()))
        rt->SetAnchoredPosition({position * calendar::kCardSpacing, 0});
    // Comes after BindCard, which switches visibility on; in the other order hidden cards would
    // show before the animation starts.
    card->SetItemVisible(visible);
    _loopTempItemList.push_back(card);
    return card;
}

// Destroys the hand-placed cards and empties the temporary list. Entries whose card has already
// gone are skipped.
void DailyUIPanel::RecycleHandPlaced() {
    for (auto& card : _loopTempItemList) {
        if (!card) continue;
        // Removed from the general list before the object is destroyed, so that list keeps no
        // reference to a dead card.
        std::erase(_dailyDayItemList, card);
        engine::Destroy(card->gameObject());
    }
    _loopTempItemList.clear();
}

// Places the centre card and up to `reach` cards on each side, opens the animation panel and sends
// it the cards. Positions outside the month are left out: with centre 0 and reach 2 the left list
// is empty and the right one holds positions 1 and 2.
void DailyUIPanel::SendRefresh(std::string_view event, int centre, int reach, bool visible, int targetDay,
                               float waitTime) {
    RefreshDailyData record;
    // The two lists are shared pointers, so copies of the record made for the callback and the
    // event refer to the same cards.
    record.leftItems = std::make_shared<std::vector<engine::Ref<DailyDayItem>>>();
    record.rightItems = std::make_shared<std::vector<engine::Ref<DailyDayItem>>>();
    record.centerItem = PlaceByHand(centre, visible);
    // Walks outwards, so both lists hold the card nearest the centre first.
    for (int k = 1; k <= reach; ++k) {
        if (DailyDayItem* left = PlaceByHand(centre - k, visible)) record.leftItems->push_back(left);
        if (DailyDayItem* right = PlaceByHand(centre + k, visible)) record.rightItems->push_back(right);
    }
    record.TargetDay = targetDay;
    // Time spent loading the panel counts towards the wait. With a wait of 0.4 and a load of 0.15
    // seconds, 0.25 remain; after a load of 0.6 seconds the wait is 0. A negative waitTime means
    // no wait.
    const float noted = engine::Time::time();
    engine::Ref<DailyUIPanel> self = this;
    // The callback runs later, when the characters behind the string_view may be gone, so it keeps
    // its own copy.
    const std::string name(event);
    UIManager::Instance().ShowPanelAsync(kRefreshPanel, {}, false, {}, {}, [self, record, name, noted, waitTime](UIPanel*) mutable {
        if (!self) return;
        // The player must not scroll while the animation owns the cards; OnDailyRefreshDataOver
        // switches scrolling on again.
        if (self->_v.list) self->_v.list->SetScrollEnabled(false);
        record.WaitTime = waitTime >= 0 ? std::max(0.0f, noted + waitTime - engine::Time::time()) : 0.0f;
        EventManager::Instance().FireValueEvent(name, record);
    });
}

// Fills the screen for the first time. Coming back from a level, the carousel takes its cards at
// once; otherwise five hidden cards at most go to the deck animation, and the carousel is filled
// when that ends.
void DailyUIPanel::LoadCurrentMonthItemsStart() {
    GameDataManager& data = Data();
    _levelInfoDailyGroupData = data.GetDailyGroupData(_selectMonthItem.Year, _selectMonthItem.Month);
    const int count = _levelInfoDailyGroupData ? static_cast<int>(_levelInfoDailyGroupData->levelList.size()) : 0;
    const int day = CalcJumpDayIndex(-1);
    // Day 15 becomes index 14. An empty month gives 0, because the upper bound is kept from
    // falling to -1, which std::clamp does not allow below its lower bound.
    _selectIndex = std::clamp(day - 1, 0, std::max(count - 1, 0));
    if (!_v.list) return;
    if (_returningFromLevel) {
        const auto over = data.KeepGameData.DailyOverLevelData;
        _v.list->SetItemCount(count, false);
        // The snap is finished at once, so the card for the selected day is already in place when
        // ShownCard is asked for it.
        _v.list->MoveToItem(_selectIndex);
        _v.list->FinishSnap();
        for (auto& card : _dailyDayItemList)
            if (card) card->SetItemVisible(true);
        if (over && over->Complete) {
            if (DailyDayItem* card = _v.list->ShownCard(_selectIndex)) {
                engine::Ref<DailyUIPanel> self = this;
                // After a solved level the bar waits until the card's reveal has played; after an
                // unsolved one it is checked immediately.
                card->ShowPolariodAnim([self] {
                    if (self) self->StartMonthProgress();
                });
            }
        } else {
            StartMonthProgress();
        }
        // Used up here. While the record is set, ChooseDefaultMonth goes back to its month and
        // UpdateSelectMonth draws the bar from the old count.
        data.KeepGameData.DailyOverLevelData.reset();
        return;
    }
    // Emptied so that the carousel shows no cards of its own beside the ones placed by hand.
    _v.list->SetItemCount(0, true);
    if (engine::RectTransform* c = _v.list->content()) {
        c->SetSizeDelta({count * calendar::kCardSpacing, c->sizeDelta().y});
        // Moving the content left by the index times the spacing brings the selected card to the
        // centre: index 14 shifts it by 14 spacings.
        c->SetAnchoredPosition({-calendar::kCardSpacing * _selectIndex, c->anchoredPosition().y});
    }
    if (count == 0) return;
    SendRefresh(EventName::LoadRefreshDataOver, _selectIndex, 2, false, 0, _needWaitAnim ? 0.4f : -1.0f);
}

// Starts a month change. Title and bar switch at once, but the level group is left as it is, so
// the cards placed here are the old month's. OnRefreshDataQuietly loads the new group.
void DailyUIPanel::ShowMonth(MonthItem month, int targetDay) {
    _selectMonthItem = month;
    UpdateSelectMonth();
    if (!_v.list) return;
    _v.list->SetItemCount(0, true);
    const int centre = _selectIndex;
    if (engine::RectTransform* c = _v.list->content()) {
        // Counted from the old group to match the cards being placed, even though _selectMonthItem
        // already names the new month.
        const int oldCount = _levelInfoDailyGroupData ? static_cast<int>(_levelInfoDailyGroupData->levelList.size()) : 0;
        c->SetSizeDelta({oldCount * calendar::kCardSpacing, c->sizeDelta().y});
        c->SetAnchoredPosition({-calendar::kCardSpacing * centre, c->anchoredPosition().y});
    }
    // Ten cards to each side, visible, go to the animation, 21 at most. The target day only
    // travels along in the record.
    SendRefresh(EventName::DailyRefreshData, centre, 10, true, targetDay, -1.0f);
}

void DailyUIPanel::OnSelectMonth(const MonthItem& month) {
    ShowMonth(month, -1);
}

// A day in the month shown needs no deck animation: the carousel moves straight to its index. A
// day in another month goes through the full month change.
void DailyUIPanel::OnSelectDailyDayAndJump(const SelectDailyData& date) {
    if (date.Year == _selectMonthItem.Year && date.Month == _selectMonthItem.Month) {
        if (_v.list) {
            _v.list->MoveToItem(date.Day - 1);
            _v.list->FinishSnap();
        }
        return;
    }
    ShowMonth({date.Year, date.Month}, date.Day);
}

// The middle of a month change: the old cards go, the group becomes the selected month's, and new
// cards are placed hidden around the chosen day. Recycling comes first so that old and new cards
// are never in the temporary list together.
void DailyUIPanel::OnRefreshDataQuietly(const int& day) {
    RecycleHandPlaced();
    _levelInfoDailyGroupData = Data().GetDailyGroupData(_selectMonthItem.Year, _selectMonthItem.Month);
    const int count = _levelInfoDailyGroupData ? static_cast<int>(_levelInfoDailyGroupData->levelList.size()) : 0;
    _selectIndex = std::clamp(CalcJumpDayIndex(day) - 1, 0, std::max(count - 1, 0));
    if (engine::RectTransform* c = _v.list ? _v.list->content() : nullptr) {
        // The width has to follow the new month's number of days before the shift and the new
        // cards are placed against it.
        c->SetSizeDelta({count * calendar::kCardSpacing, c->sizeDelta().y});
        c->SetAnchoredPosition({-calendar::kCardSpacing * _selectIndex, c->anchoredPosition().y});
    }
    if (count == 0) return;
    SendRefresh(EventName::LoadRefreshDataOver, _selectIndex, 2, false, 0, -1.0f);
}

// Ends the deck animation: the carousel takes over from the hand-placed cards, the bar is checked,
// and a guide step armed earlier is played.
void DailyUIPanel::OnDailyRefreshDataOver(const EventObject&) {
    if (!_v.list) return;
    _v.list->SetScrollEnabled(true);
    for (auto& card : _dailyDayItemList)
        if (card) card->SetItemVisible(true);
    // The hand-placed cards must go before the carousel gets its count, or a day could show two
    // cards on top of each other.
    RecycleHandPlaced();
    const int count = _levelInfoDailyGroupData ? static_cast<int>(_levelInfoDailyGroupData->levelList.size()) : 0;
    _v.list->SetItemCount(count, false);
    _v.list->MoveToItem(_selectIndex);
    _v.list->FinishSnap();
    StartMonthProgress();
    GameDataManager& data = Data();
    // One guide at most is started per refresh. If both flags are set, this one goes first and the
    // other stays armed.
    if (_showUnlockGuide) {
        _showUnlockGuide = false;
        // The screen's centre: the stretched panel's own middle; spoken once the guide exists.
        const engine::Vector3 centre = transform()->position();
        // The centre is captured as a value, so the guide can still speak if the calendar has been
        // closed in the meantime.
        UIManager::Instance().ShowPanelAsync(kSingleHandGuidePanel, {}, true, {}, {}, [centre](UIPanel*) {
            DelayTaskManager::Instance().DoNextFrame([centre] {
                EventManager::Instance().FireValueEvent(
                    EventName::RealShowDailyUnlockStep2,
                    OtherGuideData{centre, LocalizationManager::Instance().GetLocalizationString(kUnlockStep2Key)});
            });
        });
        // This guide counts as done as soon as it is requested, unlike the newer one below, which
        // is marked when its panel closes.
        if (FragmentData* flags = data.FragmentData.get()) {
            flags->WaitCheckCompleteDailyAllGuide = false;
            data.SaveFragmentData();
        }
    } else if (_showNewUnlockGuide) {
        _showNewUnlockGuide = false;
        engine::Ref<DailyUIPanel> self = this;
        UIManager::Instance().ShowPanelAsync(
            kSingleHandGuidePanel, {}, true, {},
            [self] {
                GameDataManager& d = GameDataManager::Instance();
                // Stored before the check on the panel, so the guide is recorded as finished even
                // if the calendar has gone.
                if (FragmentData* flags = d.FragmentData.get()) {
                    flags->NewWaitCheckCompleteDailyAllGuide = false;
                    d.SaveFragmentData();
                }
                if (!self) return;
                // Touches are held off for the 0.1 seconds between the guide closing and the tip
                // of the last mark appearing.
                UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false);
                self->DelayToDo(0.1f, [self] {
                    UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
                    EventManager::Instance().FireNameEvent(EventName::ShowNewDailyGuide);
                    if (self) self->ShowRewardTip(calendar::kMarkCount - 1);
                });
            },
            [self](UIPanel*) {
                // Taken off ahead of the check on the panel, so the guide can be tapped whatever
                // became of the calendar.
                UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
                if (!self || !self->_v.title) return;
                // The guide's speech stands below what it points at, which for the bar under the
                // carousel is off the screen: it points at the month's title.
                EventManager::Instance().FireValueEvent(EventName::SingleHandGuidePosition,
                                                        self->_v.title->transform()->position());
            });
    }
}

// Slides the coin bar in and, a second later, out again. Each call takes a new ticket, and only
// the latest ticket may hide the bar: with calls at 0 and 0.6 seconds, the first timer finds a
// newer ticket and the bar leaves at 1.6.
void DailyUIPanel::OnShowCoinBarAndRefresh(const EventObject&) {
    if (!_v.coinBar || !_v.coinBarRoot) return;
    ++_coinBarHide;
    const std::int64_t ticket = _coinBarHide;
    _v.coinBar->gameObject()->SetActive(true);
    const float top = GameTools::GetSafeAreaTopHeight();
    // The safe area is added so the bar clears a notch. With a height of 40 it stops at -90 and
    // later leaves to 140.
    engine::Tween::DOAnchorPos(_v.coinBarRoot, engine::Vector2{_v.coinBarRoot->anchoredPosition().x, -(50 + top)}, 0.2f)
        .SetLink(gameObject());
    EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, ItemType::Gold);
    engine::Ref<DailyUIPanel> self = this;
    DelayToDo(1.0f, [self, ticket, top] {
        if (!self || self->_coinBarHide != ticket || !self->_v.coinBarRoot) return;
        engine::Tween::DOAnchorPos(self->_v.coinBarRoot,
                                   engine::Vector2{self->_v.coinBarRoot->anchoredPosition().x, top + 100}, 0.2f)
            .SetLink(self->gameObject());
    });
}

// Changes only the stored data; this handler does not redraw the bar.
void DailyUIPanel::OnSetCompleteDayCount(const int& count) {
    Data().TestSetTargetMonthCompelteCount(_selectMonthItem.Year, _selectMonthItem.Month, count);
}

// Gives the cards the carousel's centre each frame so that they can place themselves against it. A
// hand-placed card is in both lists and gets the same centre twice.
void DailyUIPanel::Update() {
    if (!_v.list) return;
    const float centre = _v.list->CentreInContent();
    for (auto* list : {&_dailyDayItemList, &_loopTempItemList})
        for (auto& card : *list)
            if (card) card->SetOffset(centre);
}

// Reached from the close button and from the back key.
void DailyUIPanel::Close() {
    if (_v.coinBar) _v.coinBar->gameObject()->SetActive(false);
    EventManager::Instance().FireValueEvent<bool>(EventName::UpdateHelpGameVisibleState, true);
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void DailyUIPanel::OnDestroy() {
    // The touch blocker is a panel of its own and would stay up after this one is gone if the
    // progress routine was cut short.
    Unblock();
    EventManager::Instance().PostNameEvent(EventName::BackToMain);
    // The callback holds a plain `this`, so it is cleared before the panel goes.
    if (_v.list) _v.list->onNearestChanged = nullptr;
    UIPanel::OnDestroy();
}

}  // namespace tessavel
