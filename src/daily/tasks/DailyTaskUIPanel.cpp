/*
 * Drives the daily task board, where a claimed row sends a star to a counter whose bar leads to
 * milestone rewards. A claim enters through OnCompleteTask, which records it and pays or reserves
 * a milestone; the animation then runs through StarLanded, UpdateProgress and perhaps an award
 * panel to CheckNextAutoCollectAward, which looks for the next claim. DailyTaskManager holds tasks
 * and counts, while the panel holds the selected day, the touch blocker flag and the markers that
 * carry a milestone from claim to display. These steps are chained callbacks, so a step that drops
 * its callback stalls the sequence. Tabs count days from 0 and the manager's by-day calls from 1,
 * hence the repeated + 1.
 */
#include "daily/tasks/DailyTaskUIPanel.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/const/AppConst.h"
#include "base/rewards/RewardConfig.h"
#include "daily/tasks/DailyTaskGetStarUIPanel.h"
#include "daily/tasks/DailyTaskManager.h"
#include "daily/tasks/DailyTaskSingleAwardUIPanel.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/StringFormat.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/CircleOutline.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/Payment.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/rewards/AwardPanels.h"
#include "gameui/rewards/CoinEffect.h"

namespace tessavel {

using engine::Tween;
using engine::Vector3;

namespace {

constexpr engine::Color kGrey{0x40 / 255.0f, 0x40 / 255.0f, 0x40 / 255.0f, 1};
constexpr engine::Color kRed{0xee / 255.0f, 0x39 / 255.0f, 0x39 / 255.0f, 1};

DailyTaskManager& Tasks() {
    return DailyTaskManager::Instance();
}

std::string Text(int key) {
    return LocalizationManager::Instance().GetLocalizationString(key);
}

// One holiday look: prefix builds the names of the background sprites, while bar is a complete
// sprite name because the summer bar carries no prefix.
struct Skin {
    ThemeType theme;
    const char* prefix;
    const char* bar;
    engine::Color tipOutline;
};
// A theme without a row here makes ApplySkin return early, so the board keeps the look it was
// built with.
constexpr Skin kSkins[] = {
    {ThemeType::Summer2026, "summer", "task_progress_01", {0x0e / 255.0f, 0x6e / 255.0f, 0x96 / 255.0f, 1}},
    {ThemeType::Father, "father", "father_task_progress_01", {0x16 / 255.0f, 0x5f / 255.0f, 0x85 / 255.0f, 1}},
    {ThemeType::WorldCup, "cup", "cup_task_progress_01", {0x02 / 255.0f, 0x5a / 255.0f, 0x33 / 255.0f, 1}},
};

// The reward text of a milestone's entries: "id_count" joined by "|".
std::string RewardText(int index) {
    // Entries with id 12, count 1 and id 15, count 3 give "12_1|15_3", the form handed to
    // RewardConfigSet::ParseStr. An unknown milestone gives an empty text.
    std::string text;
    const auto it = AppConst::DailyTaskProgressAward.find(index);
    if (it == AppConst::DailyTaskProgressAward.end()) return text;
    for (const ItemStableData& entry : it->second) {
        if (!text.empty()) text += "|";
        text += std::to_string(int(entry.Id)) + "_" + std::to_string(entry.Count);
    }
    return text;
}

// Reads the first entry only, which is also the only one MilestoneItems pays for milestones 0 and
// 1, so the amount shown and the amount paid agree. A missing or empty milestone counts as 0.
int MilestoneCoins(int index) {
    const auto it = AppConst::DailyTaskProgressAward.find(index);
    return it == AppConst::DailyTaskProgressAward.end() || it->second.empty() ? 0 : it->second.front().Count;
}

std::vector<ItemData> MilestoneItems(int index) {
    std::vector<ItemData> items;
    const auto it = AppConst::DailyTaskProgressAward.find(index);
    if (it == AppConst::DailyTaskProgressAward.end()) return items;
    // Milestones 0 and 1 pay the coins of their first entry; the boxes pay every entry.
    for (const ItemStableData& entry : it->second) {
        items.push_back(ItemData{int(entry.Id), entry.Count, 0});
        // The check follows the push, so milestones 0 and 1 still get their one item before the
        // loop ends.
        if (index < 2) break;
    }
    return items;
}

// The payment of a milestone: its items with the board's record as it stands, claim included.
Payment MilestonePayment(int index) {
    Payment payment;
    payment.what = "task board milestone " + std::to_string(index);
    payment.items = MilestoneItems(index);
    // The record is fetched when the mark runs, not when the payment is built, so it holds the
    // board's state at that moment.
    payment.mark = [](PaidRecords& paid) { paid.Add(Tasks().RecordForPayment()); };
    // The award panel shows the coins arriving and counts them for the coin tasks then.
    payment.showItems = index >= 2;
    payment.tellCoinTasks = index >= 2;
    return payment;
}

}  // namespace

// ---- Rules of the bar and the countdown -------------------------------------------------------------

float DailyTaskUIPanel::ProgressWidth(int n) {
    // The bar is piecewise linear: each milestone owns the stretch from startWidth to endWidth,
    // and n is placed by its share of the way from the previous threshold. With neighbouring
    // thresholds of 7 and 14, n = 10 would lie 3/7 along the second stretch. A count equal to a
    // threshold gives that stretch's endWidth, and a count past the last threshold stays at the
    // final endWidth.
    int previous = 0;
    for (const Milestone& m : kProgress) {
        if (m.threshold >= n) {
            const float part = float(n - previous) / float(m.threshold - previous);
            return part * (m.endWidth - m.startWidth) + m.startWidth;
        }
        previous = m.threshold;
    }
    return kProgress.back().endWidth;
}

// Only an exact hit counts, so a milestone is reported by the claim that lands on its threshold
// and not by the claims after it. Returns -1 between thresholds.
int DailyTaskUIPanel::MilestoneAt(int n) {
    for (int i = 0; i < kMilestones; ++i)
        if (kProgress[size_t(i)].threshold == n) return i;
    return -1;
}

std::string DailyTaskUIPanel::TimeText(std::int64_t leftMs) {
    if (leftMs > 86'400'000) {
        // The added hour makes a started hour count as a whole one, since the division below drops
        // the remainder. For 25.5 hours, 91,800 s becomes 95,400 s, shown as 1 day and 2 hours;
        // 47.5 hours carries over to 2 days and 0 hours.
        const std::int64_t s = leftMs / 1000 + 3600;
        return Format(Text(kDaysHoursKey), s / 86'400, (s % 86'400) / 3'600);
    }
    // Exactly one day falls here because the test above is strict, and reads 24:00:00. Negative
    // time is held at 00:00:00, and 3,725,999 ms reads 01:02:05 since part seconds are dropped.
    const std::int64_t s = std::max<std::int64_t>(leftMs, 0) / 1000;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>((s % 3600) / 60), static_cast<long long>(s % 60));
    return buffer;
}

// ---- Life cycle -----------------------------------------------------------------------------------

void DailyTaskUIPanel::Awake() {
    UIPanel::Awake();
    // Read once here so that ApplySkin, called from Start, works with a fixed theme for the life
    // of the panel.
    _themeType = GameTools::GetThemeType();
}

// These registrations must stay paired with the ones removed in OnDisable, with the same event and
// method, or a disabled panel would go on receiving claims.
void DailyTaskUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::CompleteTask, this, &DailyTaskUIPanel::OnCompleteTask);
    events.RegisterEvent(EventName::FireDailyTaskStarSmallBigAnim, this, &DailyTaskUIPanel::OnSmallBigAnim);
    events.RegisterEvent(EventName::RefreshDayTask, this, &DailyTaskUIPanel::OnRefreshDayTask);
}

void DailyTaskUIPanel::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::CompleteTask, this, &DailyTaskUIPanel::OnCompleteTask);
    events.UnRegisterEvent(EventName::FireDailyTaskStarSmallBigAnim, this, &DailyTaskUIPanel::OnSmallBigAnim);
    events.UnRegisterEvent(EventName::RefreshDayTask, this, &DailyTaskUIPanel::OnRefreshDayTask);
    UIPanel::OnDisable();
}

void DailyTaskUIPanel::Start() {
    UIPanel::Start();
    DailyTaskManager& tasks = Tasks();
    // 1. The coin bar without its "+", the close button.
    if (_coinBarScript) _coinBarScript->UpdateAddIconShow(false);
    // The button is wired now, but ClosePanel ignores it until InAnimEnd sets _canClose.
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    // 2. The tabs.
    for (auto& tab : _tabBtns)
        if (tab) tab->SetData(tab->dayIndex(), [this](int day) { GotoTabWithIndex(day); });
    // The day given to a tab is its place in _tabBtns, which is what lets
    // CheckNextAutoCollectAward find the selected tab by _selectDayIndex.
    for (size_t i = 0; i < _tabBtns.size(); ++i)
        if (_tabBtns[i]) _tabBtns[i]->SetData(int(i), [this](int day) { GotoTabWithIndex(day); });
    // 3. The chests.
    for (int i = 0; i < int(_dailyTaskProgressItems.size()) && i < kMilestones; ++i) {
        DailyTaskProgressItem* chest = _dailyTaskProgressItems[size_t(i)].get();
        if (!chest) continue;
        chest->SetStarCount(kProgress[size_t(i)].threshold);
        if (i < 2) {
            chest->SetNormalText(std::to_string(MilestoneCoins(i)));
            // The two coin milestones only display their amount; the chests from index 2 on can be
            // touched.
            chest->SetInteractable(false);
        } else {
            chest->SetInteractable(true);
        }
    }
    // 4. The holiday skin.
    ApplySkin();
    // 5. The day: the latest with a claim waiting, unless today's rows were never unlocked.
    const int today = tasks.GetTodayDayIndex();
    int d = tasks.GetRecentCanGetAwardDayIndex();
    // While today's rows are still locked the board opens on today, so that PlayInAnim can play
    // their unlocking. InAnimEnd then moves on to a day with a waiting claim. The -1 means no
    // claim is waiting anywhere.
    if (d == -1 || !tasks.CheckCanShowStar(today + 1)) d = today;
    // Must come before PlayInAnim, which animates the rows made active here and unlocks the day
    // selected here.
    SelectTab(d);
    // 6. The countdown, now and every second.
    _countdownRunning = true;
    // The flag is set before this call because UpdateTime clears it when the time is already up;
    // the repeat is then not started at all.
    UpdateTime();
    if (_countdownRunning) InvokeRepeating("UpdateTime", &DailyTaskUIPanel::UpdateTime, 1.0f, 1.0f);
    // 7. The opening.
    PlayInAnim();
    // 8. The chests that fly into the gift box.
    LoadChests();
    // 9. Report, sound, the close button's late fade.
    GameTools::LogNameValueEvent("task_enter", {{"day", std::to_string(today + 1)}}, false);
    UiServices::Instance().PlaySound("SoundCommon/PopUp");
    if (_closeBtnCanvasGroup) {
        _closeBtnCanvasGroup->SetAlpha(0);
        Tween::DOFade(_closeBtnCanvasGroup.get(), 1.0f, 0.5f).SetDelay(0.7f).SetTarget(_closeBtnCanvasGroup.get());
    }
}

void DailyTaskUIPanel::ApplySkin() {
    const Skin* skin = nullptr;
    for (const Skin& s : kSkins)
        if (s.theme == _themeType) skin = &s;
    if (!skin) return;
    // Set before anything is loaded, so OnDestroy unloads the atlas and releases the background
    // even if some sprites were not found.
    _skinned = true;
    SpriteAtlasDataManager& atlases = SpriteAtlasDataManager::Instance();
    atlases.LoadSpriteAtlas(kAtlas);
    const std::string p = skin->prefix;
    if (_bgImage) {
        // The handle is kept in a member because the image goes on using the sprite; it is
        // released in OnDestroy.
        _bgHandle = GameTools::GetSprite("Assets/Textures/Texture/DailyTask/" + p + "_task_frame_01");
        const auto& asset = _bgHandle.IsValid() ? _bgHandle.Result() : nullptr;
        if (auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr)
            _bgImage->SetSprite(sprite);
        else
            LogUtility::LogWarning("task board: no background for " + p);
    }
    if (_bgFrontImage)
        if (engine::Sprite* s = atlases.GetSprite(kAtlas, p + "_task_frame_02")) _bgFrontImage->SetSprite(s);
    if (_topProgressBg)
        if (auto* image = _topProgressBg->gameObject()->GetComponent<engine::Image>())
            if (engine::Sprite* s = atlases.GetSprite(kAtlas, skin->bar)) image->SetSprite(s);
    if (_tipText) {
        // An outline already on the tip is reused, so the text does not end up with two.
        auto* outline = _tipText->gameObject()->GetComponent<CircleOutline>();
        if (!outline) outline = _tipText->gameObject()->AddComponent<CircleOutline>();
        outline->SetEffectColor(skin->tipOutline);
        outline->SetEnabled(true);
    }
    if (_topParticles) _topParticles->SetActive(true);
    if (UIRoot::IsLongScreen() && _closeBtn) {
        engine::Transform* t = _closeBtn->transform();
        t->SetLocalPosition(t->localPosition() + Vector3{0, 40, 0});
    }
}

void DailyTaskUIPanel::LoadChests() {
    if (!_rewardBoxRoot) return;
    // These numbers only pick the skeleton keys and object names. The slot in _rewardBoxSpineAnim
    // is i, which ShowGetSingleAward reads as milestone minus 2, so slot 0 belongs to milestone 2.
    const int numbers[3] = {1, 3, 4};
    for (int i = 0; i < 3; ++i) {
        const std::string key = kChestKeyPrefix + std::to_string(numbers[i]);
        auto* box = engine::GameObject::CreateWith<engine::RectTransform>("MergeBox" + std::to_string(numbers[i]));
        box->transform()->SetParent(_rewardBoxRoot.get(), false);
        auto* rect = static_cast<engine::RectTransform*>(box->transform());
        rect->SetSizeDelta({340, 340});
        auto* spine = box->AddComponent<engine::SkeletonGraphic>();
        spine->SetRaycastTarget(false);
        if (!SetSkeletonFromStore(spine, key)) {
            // Left out: its milestone pays through the gift box's own chest.
            engine::Destroy(box);
            continue;
        }
        box->transform()->SetLocalPosition({0, 0, 0});
        box->transform()->SetLocalScale({0.45f, 0.45f, 1});
        // Kept hidden as a pattern: ShowGetSingleAward instantiates a copy for the flight and uses
        // this object's local position as the landing point.
        box->SetActive(false);
        _rewardBoxSpineAnim[size_t(i)] = box;
    }
}

void DailyTaskUIPanel::OnDestroy() {
    // The blocker is a panel of its own and would outlast this one if the board were destroyed in
    // the middle of a sequence.
    Unblock();
    _smallBigSequence.Kill();
    DailyTaskManager& tasks = Tasks();
    // A new round that was put off while the board was open is created now, when no row is showing
    // the old tasks. The flag is cleared first so the round is created once.
    if (tasks.WaitCreateTask()) {
        tasks.SetWaitCreateTask(false);
        tasks.NewRoundCreateTask();
    }
    if (_skinned) {
        if (_bgHandle.IsValid()) GameTools::ReleaseSprite(_bgHandle);
        SpriteAtlasDataManager::Instance().UnLoadSpriteAtlas(kAtlas);
    }
    // Moved to a local and cleared before the call, so code reached from the callback finds the
    // member empty and cannot run it a second time.
    Action close = std::move(CloseCallback);
    CloseCallback = nullptr;
    if (close) close();
    // Comes after the sprite and atlas are released, so that they can be among the assets found
    // unused.
    engine::AssetStore::Instance().UnloadUnusedAssets();
    UIPanel::OnDestroy();
}

// A flag and not a counter: repeated calls show one blocker, and a single Unblock lifts it
// whatever number of steps asked for it. A step that still needs the screen held after an Unblock
// has to call Block again.
void DailyTaskUIPanel::Block() {
    if (_blocking) return;
    _blocking = true;
    UIManager::Instance().ShowPanel(kTouchBlocker, {}, false);
}

void DailyTaskUIPanel::Unblock() {
    if (!_blocking) return;
    _blocking = false;
    UIManager::Instance().RemovePanel(kTouchBlocker, {}, false);
}

// ---- Tabs and rows --------------------------------------------------------------------------------

void DailyTaskUIPanel::SelectTab(int index) {
    // Out-of-range days are pulled to the nearest tab, so the index can be used for the manager's
    // day and for tab lookups without further checks.
    _selectDayIndex = std::clamp(index, 0, kDays - 1);
    for (auto& tab : _tabBtns)
        if (tab) tab->SetSelected(tab->dayIndex() == _selectDayIndex);
    for (auto& row : _dailyTaskItems)
        if (row) row->StopWaitClaimAnim();
    UpdateTaskList();
}

void DailyTaskUIPanel::UpdateTaskList() {
    // The list may be null for a day without tasks; the size is then 0 and the rows below are
    // hidden.
    std::vector<TaskShowData>* list = Tasks().GetTaskListWithDay(_selectDayIndex + 1);
    const size_t size = list ? list->size() : 0;
    for (size_t i = 0; i < _dailyTaskItems.size() && i < size_t(kRows); ++i) {
        DailyTaskItem* row = _dailyTaskItems[i].get();
        if (!row) continue;
        if (i < size) {
            row->gameObject()->SetActive(true);
            // The row is given the address of an element inside the manager's list, so a kept
            // pointer would go stale if that list were resized. The task at place i goes to row i,
            // and OnCompleteTask relies on that match.
            row->SetData(&(*list)[i], _selectDayIndex, true, _canShowCliamAnim, true, false);
            // Position and scale are reset because a claim moves rows to other slots and shrinks
            // the claimed one to 0.
            row->transform()->SetLocalPosition(kRowSlots[i]);
            row->transform()->SetLocalScale({1, 1, 1});
        } else {
            row->gameObject()->SetActive(false);
        }
    }
}

void DailyTaskUIPanel::PlayInAnim() {
    if (_topProgressBgCanvasGroup) {
        engine::CanvasGroup* group = _topProgressBgCanvasGroup.get();
        group->SetAlpha(0);
        group->transform()->SetLocalScale({0.5f, 0.5f, 1});
        Tween::DOFade(group, 1.0f, 0.3f).SetDelay(0.3f).SetTarget(group);
        Tween::DOScale(group->transform(), 1.0f, 0.3f)
            .SetDelay(0.3f)
            .SetEase(engine::Ease::OutBack, 1.2f)
            .SetLink(group->gameObject());
    }
    if (_tabBtnsBg) {
        _tabBtnsBg->SetLocalPosition({0, -692, 0});
        Tween::DOLocalMove(_tabBtnsBg.get(), {0, -832, 0}, 0.3f)
            .SetDelay(0.3f)
            .SetEase(engine::Ease::OutBack, 1.2f)
            .SetLink(_tabBtnsBg->gameObject());
    }
    DailyTaskManager& tasks = Tasks();
    if (_complteTaskCountText) _complteTaskCountText->SetText(std::to_string(tasks.GetCompleteTaskCount()));
    // Sets the bar and chests at once to the current count; without animation no milestone award
    // is shown.
    UpdateProgress(false, {});
    if (_tipText) {
        if (tasks.AllOver())
            _tipText->SetText(Format(Text(kAllOverTipKey), TimeText(tasks.EndTime() - DailyTaskManager::NowMs())));
        else
            _tipText->SetText(Text(kTipKey));
    }
    if (_tipCanvasGroup) {
        _tipCanvasGroup->SetAlpha(0);
        Tween::DOFade(_tipCanvasGroup.get(), 1.0f, 0.3f).SetDelay(0.3f).SetTarget(_tipCanvasGroup.get());
    }
    PlayChangeTabAnim(0.3f);
    // The start time gives the opening a minimum length. When there is nothing to unlock the
    // callback runs immediately, passed is about 0 and nearly the whole of kInAnimMinSeconds is
    // waited; a long unlock leads straight to InAnimEnd. The blocker raised here is lifted there.
    const float start = engine::Time::time();
    Block();
    engine::Ref<DailyTaskUIPanel> self(this);
    PlayUnlockTaskAnim(
        [self, start] {
            if (!self) return;
            const float passed = engine::Time::time() - start;
            if (passed > kInAnimMinSeconds)
                self->InAnimEnd();
            else
                self->DelayTimeToDo(kInAnimMinSeconds - passed, [self] {
                    if (self) self->InAnimEnd();
                });
        },
        1.0f);
}

void DailyTaskUIPanel::PlayChangeTabAnim(float waitTime) {
    for (size_t i = 0; i < _dailyTaskItems.size(); ++i)
        if (DailyTaskItem* row = _dailyTaskItems[i].get(); row && row->gameObject()->activeSelf())
            row->PlayFadeInAnim(int(i) + 1, waitTime);
}

void DailyTaskUIPanel::PlayUnlockTaskAnim(std::function<void()> callback, float waitTime) {
    DailyTaskManager& tasks = Tasks();
    const int day = _selectDayIndex + 1;
    // A future day and a day already unlocked have nothing to play, so the callback runs before
    // this method returns. Callers must therefore have called Block and taken their start time
    // beforehand.
    if (tasks.GetTodayDayIndex() < _selectDayIndex || tasks.CheckCanShowStar(day)) {
        if (callback) callback();
        return;
    }
    // Recorded before the wait, so switching tabs during the animation does not start it a second
    // time for the same day.
    tasks.SetCanShowStar(day);
    engine::Ref<DailyTaskUIPanel> self(this);
    // Shared because the callback is captured by one lambda per row; only the last row runs it, or
    // the rows == 0 branch when there are none.
    auto done = std::make_shared<std::function<void()>>(std::move(callback));
    DelayTimeToDo(waitTime, [self, done] {
        if (!self) return;
        const int rows = int(self->_dailyTaskItems.size());
        for (int i = 0; i < rows; ++i) {
            // Rows start five frames apart: row 0 after 1 frame, row 1 after 6, row 2 after 11.
            self->DelayFrameToDo(1 + 5 * i, [self, i, rows, done] {
                if (!self) return;
                engine::RectTransform* effect = size_t(i) < self->_dailyTaskUnlockTransform.size()
                                                    ? self->_dailyTaskUnlockTransform[size_t(i)].get()
                                                    : nullptr;
                if (effect) {
                    effect->gameObject()->SetActive(true);
                    GameTools::PlayParticleAnim(effect);
                }
                if (DailyTaskItem* row = self->_dailyTaskItems[size_t(i)].get()) row->ForceCanShowStar();
                UiServices::Instance().PlaySound("SoundCommon/UnlockPuzzle");
                engine::Ref<engine::RectTransform> fx(effect);
                const bool last = i == rows - 1;
                self->DelayTimeToDo(1.0f, [self, fx, last, done] {
                    // The effect is switched off one second after its row started, and the last
                    // row's turn also ends the sequence. The panel and the effect are checked
                    // separately since either may be gone by then.
                    if (fx) fx->gameObject()->SetActive(false);
                    if (last && self && *done) (*done)();
                });
            });
        }
        if (rows == 0 && *done) (*done)();
    });
}

void DailyTaskUIPanel::InAnimEnd() {
    // Set before the later tab change, so the rows filled by SelectTab receive it through SetData;
    // the rows already on screen are told directly in the loop.
    _canShowCliamAnim = true;
    for (auto& row : _dailyTaskItems)
        if (row && row->gameObject()->activeSelf()) row->CheckShowClaimAnim();
    // The blocker comes down before the possible tab change, which raises its own.
    Unblock();
    _canClose = true;
    const int d = Tasks().GetRecentCanGetAwardDayIndex();
    if (d != -1 && d != _selectDayIndex) GotoTabWithIndex(d);
}

// Shows another day, with the blocker up for at least kTabMinSeconds. During automatic collection
// the finish step also claims the next task, so callers that collect must return after calling
// this and not go on claiming themselves.
void DailyTaskUIPanel::GotoTabWithIndex(int tabIndex) {
    SelectTab(tabIndex);
    PlayChangeTabAnim(0);
    const float start = engine::Time::time();
    Block();
    engine::Ref<DailyTaskUIPanel> self(this);
    PlayUnlockTaskAnim(
        [self, start] {
            if (!self) return;
            // Unblock comes first because AutoCollectAward may close the panel or start another
            // tab change with its own Block.
            auto finish = [self] {
                if (!self) return;
                self->Unblock();
                if (self->_autoCollectAward) self->AutoCollectAward();
            };
            const float passed = engine::Time::time() - start;
            if (passed >= kTabMinSeconds)
                finish();
            else
                self->DelayTimeToDo(kTabMinSeconds - passed, finish);
        },
        0.5f);
}

void DailyTaskUIPanel::OnRefreshDayTask(const int& day) {
    // The event's day counts from 1. Days not on screen are skipped, as SelectTab fills the rows
    // afresh when they are opened.
    if (day == _selectDayIndex + 1) SelectTab(_selectDayIndex);
}

// ---- Claims ---------------------------------------------------------------------------------------

void DailyTaskUIPanel::OnCompleteTask(const int& id) {
    // Blocks touches for the whole claim. The early exits below go through
    // CheckNextAutoCollectAward, which lifts the blocker and keeps automatic collection going even
    // when the task is not on the shown day.
    Block();
    DailyTaskManager& tasks = Tasks();
    std::vector<TaskShowData>* list = tasks.GetTaskListWithDay(_selectDayIndex + 1);
    if (!list) {
        CheckNextAutoCollectAward();
        return;
    }
    size_t i = 0;
    while (i < list->size() && (*list)[i].TaskId != id) ++i;
    if (i >= list->size() || i >= _dailyTaskItems.size() || !_dailyTaskItems[i]) {
        CheckNextAutoCollectAward();
        return;
    }
    engine::Ref<DailyTaskItem> row = _dailyTaskItems[i];
    // A task already last in the list has nowhere to move, so it only plays its end animation and
    // a shorter wait is enough.
    if (i + 1 == list->size()) {
        StartCoroutine(AnimEnd(0.5f, row));
        row->PlayEndAnim(0.1f);
    } else {
        // The 1.3 s cover the moves below: 0.1 s delay, 0.4 s shrinking and 0.4 s growing end at
        // 0.9 s, which leaves 0.4 s for PlayEndAnim before the rows are filled again.
        StartCoroutine(AnimEnd(1.3f, row));
        engine::Transform* t = row->transform();
        t->SetAsFirstSibling();
        Tween::DOScale(t, 0.0f, 0.4f).SetDelay(0.1f).OnComplete([row] {
            if (!row) return;
            row->transform()->SetLocalPosition(kRowSlots.back());
            Tween::DOScale(row->transform(), 1.0f, 0.4f).OnComplete([row] {
                if (row) row->PlayEndAnim(0);
            });
        });
        // Rows under the claimed one slide up one slot to close the gap; when row 1 is claimed,
        // row 2 goes to slot 1 and row 3 to slot 2.
        for (size_t j = i + 1; j < _dailyTaskItems.size() && j < size_t(kRows); ++j)
            if (DailyTaskItem* below = _dailyTaskItems[j].get())
                Tween::DOLocalMove(below->transform(), kRowSlots[j - 1], 0.4f)
                    .SetDelay(0.1f)
                    .SetLink(below->gameObject());
    }
    // The star, from the row to the counter.
    const Vector3 from = row->GetStarPosition();
    engine::Ref<DailyTaskUIPanel> self(this);
    auto landed = [self] {
        if (self) self->StarLanded();
    };
    UIPanel* star = UIManager::Instance().ShowPanel(DailyTaskGetStarUIPanel::kPanelName, {}, false);
    engine::Ref<engine::RectTransform> target = _startTargetTransform;
    if (star)
        DoNextFrame([from, target, landed] {
            GetPiecesStruct data;
            data.StartPosition = from;
            data.Target = target;
            data.Count = 1;
            data.Callback = landed;
            EventManager::Instance().FireValueEvent(EventName::DailyTaskStarStartPosition, data);
        });
    row->HideStar();
    // The claim must be recorded before PayReachedMilestone, which compares the new count with the
    // thresholds. The other way round, a milestone would be looked up with the old count.
    tasks.ReceiveTaskAward(_selectDayIndex + 1, id);
    PayReachedMilestone();
    if (tasks.CheckAllTaskOver()) tasks.SetAllOver(true);
    // Without a star panel nothing would report the landing, so it is called directly. It stays
    // last because StarLanded shows the count that ReceiveTaskAward has just changed.
    if (!star) landed();
}

void DailyTaskUIPanel::PayReachedMilestone() {
    const int index = MilestoneAt(Tasks().GetCompleteTaskCount());
    if (index < 0) return;
    if (index < 2) {
        // The coins and the claim that reached them are written as one.
        if (GameDataManager::Instance().Pay(MilestonePayment(index))) _paidMilestone = index;
        return;
    }
    // The box pays as it opens, with the board's record: until then the claim is not written, so
    // a kill before leaves both to be done again.
    Tasks().HoldSave();
    // Remembered until the star lands; ShowGetSingleAward opens a box only for the milestone noted
    // here.
    _boxMilestone = index;
}

engine::Routine DailyTaskUIPanel::AnimEnd(float waitTime, engine::Ref<DailyTaskItem> row) {
    co_await engine::Wait::Seconds(waitTime);
    if (!row) co_return;
    auto it = std::find(_dailyTaskItems.begin(), _dailyTaskItems.end(), row);
    // Moves the claimed row to the end and keeps the order of the rest: A B C D with B claimed
    // becomes A C D B. This matches the slots the tweens left them in, so the refill causes no
    // visible jump.
    if (it != _dailyTaskItems.end()) std::rotate(it, it + 1, _dailyTaskItems.end());
    UpdateTaskList();
}

void DailyTaskUIPanel::StarLanded() {
    // The counter changes only now, although the claim was recorded earlier, so that the number
    // rises as the star arrives.
    if (_complteTaskCountText) _complteTaskCountText->SetText(std::to_string(Tasks().GetCompleteTaskCount()));
    engine::Ref<DailyTaskUIPanel> self(this);
    UpdateProgress(true, [self] {
        if (self)
            self->DelayTimeToDo(0.5f, [self] {
                if (self) self->CheckNextAutoCollectAward();
            });
    });
}

// The common end of a claim. While the shown day has more to claim it stays here; otherwise it
// refreshes the tab and goes to another day with a waiting claim. With none left, AutoCollectAward
// closes the board if collection was running.
void DailyTaskUIPanel::CheckNextAutoCollectAward() {
    Unblock();
    DailyTaskManager& tasks = Tasks();
    if (tasks.GetWaitGetAwardTaskCount(_selectDayIndex + 1) < 1) {
        if (size_t(_selectDayIndex) < _tabBtns.size() && _tabBtns[size_t(_selectDayIndex)])
            _tabBtns[size_t(_selectDayIndex)]->UpdateContent();
        const int d = tasks.GetRecentCanGetAwardDayIndex();
        if (d != -1) {
            GotoTabWithIndex(d);
            // Returns because GotoTabWithIndex continues the collection itself; falling through
            // would claim twice.
            return;
        }
    }
    if (_autoCollectAward) AutoCollectAward();
}

// ---- The star bar and its milestones ----------------------------------------------------------------

void DailyTaskUIPanel::UpdateProgress(bool withAnim, std::function<void()> callback) {
    // Count, width and milestone are fixed before the tween, so the award shown at its end belongs
    // to this claim.
    const int n = Tasks().GetCompleteTaskCount();
    const float width = ProgressWidth(n);
    const int equal = MilestoneAt(n);
    if (!withAnim || !_topProgress) {
        if (_topProgress) _topProgress->SetSizeDelta({width, _topProgress->sizeDelta().y});
        UpdateProgresShow(n, false, equal);
        if (withAnim && callback) callback();
        return;
    }
    engine::Ref<DailyTaskUIPanel> self(this);
    engine::Ref<engine::RectTransform> bar = _topProgress;
    auto after = std::make_shared<std::function<void()>>(std::move(callback));
    Tween::To([bar] { return bar ? bar->sizeDelta().x : 0.0f; },
              [bar](float w) {
                  if (bar) bar->SetSizeDelta({w, bar->sizeDelta().y});
              },
              width, 0.3f)
        .SetLink(bar->gameObject())
        .OnComplete([self, n, equal, after] {
            if (!self) return;
            // The chests change only once the bar has reached them, and the callback waits further
            // until the award panel is done.
            self->UpdateProgresShow(n, true, equal);
            auto next = [after] {
                if (*after) (*after)();
            };
            if (equal < 0) {
                next();
                return;
            }
            // Reports the star count of the milestone, 7 * (index + 1): index 2 gives 21.
            GameTools::LogNameValueEvent("task_rewards", {{"reward_num", std::to_string(7 * (equal + 1))}}, false);
            if (equal < 2)
                self->ShowSingleAward(equal, next);
            else
                self->ShowGetSingleAward(equal - 2, next);
        });
}

void DailyTaskUIPanel::UpdateProgresShow(int completeCount, bool withAnim, int equalIndex) {
    for (int i = 0; i < int(_dailyTaskProgressItems.size()) && i < kMilestones; ++i)
        if (DailyTaskProgressItem* chest = _dailyTaskProgressItems[size_t(i)].get())
            chest->SetState(completeCount >= kProgress[size_t(i)].threshold, withAnim && i == equalIndex);
}

void DailyTaskUIPanel::ShowSingleAward(int index, std::function<void()> callback) {
    // Paid with the claim; a claim whose payment could not be made shows nothing.
    if (_paidMilestone != index) {
        LogUtility::LogWarning("task board: milestone " + std::to_string(index) + " was not paid");
        if (callback) callback();
        return;
    }
    // Cleared at once, so one payment is shown one time.
    _paidMilestone = -1;
    engine::Ref<DailyTaskUIPanel> self(this);
    auto done = std::make_shared<std::function<void()>>(std::move(callback));
    const int coins = MilestoneCoins(index);
    const std::string tip = Format(Text(kMilestoneTipKey), 7 * (index + 1));
    UIManager::Instance().ShowPanelAsync(
        DailyTaskSingleAwardUIPanel::kPanelName, {}, true, {},
        [self, done] {
            if (self) self->Block();
            if (*done) (*done)();
        },
        [self, coins, tip](UIPanel* p) {
            if (auto* award = dynamic_cast<DailyTaskSingleAwardUIPanel*>(p)) award->SetData(coins, tip);
            // The blocker is lifted once the panel is filled, so the player can use it; the
            // callback before this one raises it again for the rest of the claim sequence.
            if (self) self->Unblock();
        },
        {},
        [done] {
            if (*done) (*done)();
        });
}

void DailyTaskUIPanel::ShowGetSingleAward(int boxIndex, std::function<void()> callback) {
    const int milestone = boxIndex + 2;
    auto done = std::make_shared<std::function<void()>>(std::move(callback));
    const bool held = _boxMilestone == milestone;
    // Cleared whether or not it matched, so a box milestone is opened at most once.
    _boxMilestone = -1;
    if (!held) {
        if (*done) (*done)();
        return;
    }
    // Built from the same table as MilestoneItems, so the rewards shown are the ones paid.
    const RewardConfigSet set = RewardConfigSet::ParseStr(RewardText(milestone));
    // The chest copy starts where the milestone's chest is drawn; without its skeleton the gift
    // box's own chest flies in its place.
    engine::GameObject* copy = nullptr;
    engine::GameObject* source = _rewardBoxSpineAnim[size_t(boxIndex)].get();
    engine::Transform* from = size_t(milestone) < _dailyTaskProgressItems.size() && _dailyTaskProgressItems[size_t(milestone)]
                                  ? _dailyTaskProgressItems[size_t(milestone)]->transform()
                                  : nullptr;
    if (source && _rewardBoxRoot) {
        copy = engine::Instantiate(source, _rewardBoxRoot.get(), false);
        if (copy) {
            // World position is used since the milestone's chest and the copy have different
            // parents.
            if (from) copy->transform()->SetPosition(from->position());
            copy->SetActive(true);
            // A time scale of 0 freezes the skeleton during the flight; open sets it back to 1.
            if (auto* spine = copy->GetComponent<engine::SkeletonGraphic>()) spine->SetTimeScale(0);
        }
    }
    engine::Ref<DailyTaskUIPanel> self(this);
    engine::Ref<engine::GameObject> chest(copy);
    std::string tip = boxIndex == 0   ? Format(Text(kMilestoneTipKey), 21)
                      : boxIndex == 1 ? Format(Text(kBoxTipKey), 28)
                                      : Text(kLastBoxTipKey);
    auto open = [self, chest, set, tip, done, milestone] {
        if (!self) return;
        engine::GameObject* box = chest.get();
        if (box) {
            if (auto* spine = box->GetComponent<engine::SkeletonGraphic>()) spine->SetTimeScale(1);
        } else if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kGiftChestKey))) {
            box = tpl->Instantiate(self->_rewardBoxRoot ? self->_rewardBoxRoot.get() : self->transform(), false);
            engine::AssetStore::Instance().Release(tpl);
        }
        // Shared by the two ways a box can be paid: payNow and the record callback given to
        // ShowRewardLayer. Normally the record callback sets it as the box opens, and payNow finds
        // it true on closing and does nothing.
        auto paid = std::make_shared<bool>(false);
        auto payNow = [paid, milestone] {
            if (*paid) return;
            *paid = true;
            GameDataManager::Instance().Pay(MilestonePayment(milestone));
        };
        engine::Ref<engine::GameObject> boxRef(box);
        UIManager::Instance().ShowPanelAsync(
            kGiftBoxPanel, {}, false, {},
            [self, done, payNow] {
                // A box that never opened still pays.
                payNow();
                if (self) self->Block();
                if (*done) (*done)();
            },
            [self, boxRef, set, tip, paid, payNow](UIPanel* p) {
                auto* giftBox = dynamic_cast<FlyRewardGiftBoxAndOpen*>(p);
                if (!giftBox || !boxRef) {
                    // Nothing to show the box with: paid all the same, and the panel goes.
                    payNow();
                    UIManager::Instance().RemovePanel(kGiftBoxPanel, {}, false);
                    if (p && p->CloseCallback) {
                        // The callback is taken off the panel and run here so that the claim
                        // sequence goes on although no box was shown.
                        Action close = std::move(p->CloseCallback);
                        p->CloseCallback = nullptr;
                        close();
                    }
                    return;
                }
                {
                    giftBox->ShowRewardLayer(false, false, boxRef.get(), set, [paid](PaidRecords& records) {
                        *paid = true;
                        records.Add(Tasks().RecordForPayment());
                    });
                    giftBox->SetTitle(Text(kGiftTitleKey), false);
                    giftBox->SetTip(tip, false);
                }
                if (self) self->Unblock();
            },
            {},
            [self, done, payNow] {
                payNow();
                if (self) self->Block();
                if (*done) (*done)();
            });
    };
    if (copy && source) {
        // Copy and source share a parent, so the source's local position is the landing point. The
        // box opens only after this half second.
        Tween::DOLocalMove(copy->transform(), source->transform()->localPosition(), 0.5f)
            .SetLink(copy)
            .OnComplete(open);
    } else {
        open();
    }
}

// ---- Closing --------------------------------------------------------------------------------------

void DailyTaskUIPanel::ClosePanel() {
    // Refused during the opening animation, and during automatic collection, which closes the
    // board itself when it finishes.
    if (!_canClose || _autoCollectAward) return;
    if (Tasks().GetCanGetAwardTaskCount() < 1) {
        UIManager::Instance().RemovePanel(kPanelName);
        return;
    }
    // With claims still waiting, the close button collects them first; the board goes away after
    // the last one.
    AutoCollectAward();
}

void DailyTaskUIPanel::AutoCollectAward() {
    DailyTaskManager& tasks = Tasks();
    const int id = tasks.GetWaitGetAwardTask(_selectDayIndex + 1);
    // Set before the tab change below, because the finish step of GotoTabWithIndex reads it to
    // decide whether to continue.
    _autoCollectAward = true;
    if (id < 1) {
        const int d = tasks.GetRecentCanGetAwardDayIndex();
        if (d != -1 && d != _selectDayIndex) {
            GotoTabWithIndex(d);
            return;
        }
        _autoCollectAward = false;
        UIManager::Instance().RemovePanel(kPanelName);
        return;
    }
    // Fires for one task and returns. The next step comes from CheckNextAutoCollectAward after the
    // claim's animations.
    EventManager::Instance().FireValueEvent(EventName::DailyTaskAutoGetAward, id);
}

// ---- Countdown and counter --------------------------------------------------------------------------

void DailyTaskUIPanel::UpdateTime() {
    DailyTaskManager& tasks = Tasks();
    const std::int64_t r = tasks.EndTime() - DailyTaskManager::NowMs();
    if (r < 1) {
        if (_cutdownText) {
            _cutdownText->SetText(Text(kWeekOverKey));
            _cutdownText->SetColor(kGrey);
        }
        // CancelInvoke stops a repeat that is running; clearing the flag keeps Start from
        // beginning one when the time was up from the outset.
        CancelInvoke("UpdateTime");
        _countdownRunning = false;
        if (_timePointer) _timePointer->SetLocalRotation(engine::Quaternion::identity());
        return;
    }
    const std::string time = TimeText(r);
    if (tasks.AllOver()) {
        if (_timePointer) _timePointer->SetLocalRotation(engine::Quaternion::identity());
        // With all tasks claimed the time left moves into the tip, so the method goes on running
        // each second while the pointer stands still.
        if (_tipText) _tipText->SetText(Format(Text(kAllOverTipKey), time));
        if (_cutdownText) {
            _cutdownText->SetText(Text(kAllClaimedKey));
            _cutdownText->SetColor(kGrey);
        }
        return;
    }
    if (_timePointer)
        Tween::DOLocalRotate(_timePointer.get(), {0, 0, -90}, 0.2f, engine::RotateMode::LocalAxisAdd)
            .SetLink(_timePointer->gameObject());
    if (_cutdownText) {
        _cutdownText->SetText(time);
        _cutdownText->SetColor(TimeIsUrgent(r) ? kRed : kGrey);
    }
}

void DailyTaskUIPanel::PlaySmallBigAnim() {
    if (!_startTargetTransform) return;
    // A star landing during the previous pulse would otherwise leave two tweens on one scale.
    // Resetting it to 1 keeps an interrupted pulse from starting the next one too small.
    _smallBigSequence.Kill();
    _startTargetTransform->SetLocalScale({1, 1, 1});
    _smallBigSequence = Tween::Sequence();
    // Shrinks for 1/12 s and grows back for 2/15 s, together 13/60 s or about 0.22 s.
    _smallBigSequence.Append(Tween::DOScale(_startTargetTransform.get(), 0.8f, 1.0f / 12.0f));
    _smallBigSequence.Append(Tween::DOScale(_startTargetTransform.get(), 1.0f, 2.0f / 15.0f));
    _smallBigSequence.SetLink(_startTargetTransform->gameObject());
}

}  // namespace tessavel
