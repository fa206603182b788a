// The calendar's month progress: the bar under the carousel counts the month's completed levels
// against its four marks, plays on one level at a time when it finds levels it has not counted,
// pays each mark it passes through the gift box and, under the new rules, shows the month picture
// gaining its piece.
//
// A mark is paid together with the month's record reaching the mark (one payment with the flags
// record), so a kill at any moment leaves the mark paid and counted, or neither; the record stays
// in the flags record's list all along.
#include <algorithm>
#include <string>
#include <utility>

#include "base/const/AppConst.h"
#include "base/data/ConstData.h"
#include "daily/calendar/DailyPiecePanels.h"
#include "daily/calendar/DailyUIPanel.h"
#include "daily/tasks/DailyTaskManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/RandomU.h"
#include "framework/StringFormat.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/game/GalleryPayment.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "gameui/giftbox/GiftBoxContent.h"

namespace tessavel {

namespace {

constexpr const char* kIgnoreTouch = "IgnoreTouchPanel";
// Pause before the first level is counted, in seconds.
constexpr float kStartWait = 0.4f;
constexpr float kLevelSeconds = 0.1f;
// Units of bar width per second: a bar 600 wide is swept in 0.4 seconds.
constexpr float kLightSpeed = 1500.0f;
// Used on both sides of a payment: between the burst and the reward, and before the burst is
// hidden.
constexpr float kParticleWait = 0.2f;
constexpr float kTipBelow = 40.0f;
constexpr float kTipSeconds = 0.2f;

GameDataManager& Data() {
    return GameDataManager::Instance();
}
std::string Text(int key) {
    return LocalizationManager::Instance().GetLocalizationString(key);
}
WaitForSecondsU::WaitObject Seconds(float s) {
    return Data().KeepGameData.GetWaitForSeconds(s);
}

// The mark's reward as the reward text: every entry, item id and count.
std::string RewardText(int mark) {
    // Entries are type_count joined by bars: type 1 with 50 and type 3 with 2 give "1_50|3_2". The
    // month-picture piece is kept here, so the gift box shows it, although RewardItems leaves it
    // out.
    std::string text;
    for (const DialyDayRewardData& e : AppConst::DailyDayRewardDataList[static_cast<size_t>(mark)]) {
        // The bar is written before each entry but the first, so the text has none at either end.
        if (!text.empty()) text += "|";
        text += std::to_string(static_cast<int>(e.ItemType)) + "_" + std::to_string(e.Count);
    }
    return text;
}

// What the player's record gains with a mark: its entries but the month-picture piece, which the
// month's record itself counts (the gift box pays it no differently).
std::vector<ItemData> RewardItems(int mark) {
    std::vector<ItemData> items;
    for (const DialyDayRewardData& e : AppConst::DailyDayRewardDataList[static_cast<size_t>(mark)])
        if (e.ItemType != ItemType::DailyPiece) items.push_back({static_cast<int>(e.ItemType), e.Count});
    return items;
}

// Draws a new value between the mark's two bounds at each call, and 0 for a mark the map does not
// list. Bounds of 10 and 20 with a draw of 0.25 give 12.5.
float DrawRate(int mark) {
    const auto it = ConstData::DailyRateMap.find(mark);
    if (it == ConstData::DailyRateMap.end()) return 0;
    const float low = it->second.x, high = it->second.y;
    return low + (high - low) * RandomU::Range01();
}

}  // namespace

// ---- The month's record --------------------------------------------------------------------------

DailyMonthGetAwwardData* DailyUIPanel::MonthRecord(MonthItem month, bool make) {
    // Returns a pointer into the list's own storage. Adding or reordering months can make it point
    // elsewhere, so callers fetch it again after a wait instead of keeping it.
    FragmentData* flags = Data().FragmentData.get();
    if (!flags) return nullptr;
    auto& list = flags->DailyMonthGetAwardList;
    if (!list) {
        // With `make` false a missing list or month gives null and nothing is changed.
        if (!make) return nullptr;
        list.emplace();
    }
    for (DailyMonthGetAwwardData& r : *list)
        if (r.Year == month.Year && r.Month == month.Month) return &r;
    if (!make) return nullptr;
    // A new month goes to the front with nothing counted. The insert shifts the other records,
    // which invalidates pointers taken earlier.
    list->insert(list->begin(), DailyMonthGetAwwardData{month.Year, month.Month, 0});
    return &list->front();
}

// ---- The month shown -----------------------------------------------------------------------------

void DailyUIPanel::UpdateSelectMonth() {
    // Redraws whatever depends on the month: title, picture button, marks, bar and number. It also
    // makes sure the month has a record, which CheckDoProgress expects to find and will not
    // create.
    WriteTitle();
    GameDataManager& data = Data();
    const MonthItem month = _selectMonthItem;
    DailyProgressViews& pv = _v.progress;
    const bool newRules = GameDataManager::CheckNewDailyLogic(month);
    _newDailyBigRewardLevelId = newRules ? calendar::MonthPictureId(month.Year, month.Month) : 0;
    // Requested now so that the picture can be there by the time its panel is opened.
    if (newRules) TextureLoadManager::Instance().CheckDownloadTexture(_newDailyBigRewardLevelId, true);
    // The picture button and the number's plate exclude each other: new rules show the first, old
    // rules the second.
    if (pv.pictureButton) pv.pictureButton->gameObject()->SetActive(newRules);
    if (pv.valueBg) pv.valueBg->SetActive(!newRules);

    // The marks depend on how many levels the month has, so they are recomputed before the
    // lengths, looks and buttons below, which read them.
    _completeList = calendar::MonthMarks(data.GetDailyTargetMonthLevelTotalCount(month.Year, month.Month));
    for (int i = 0; i < calendar::kMarkCount; ++i)
        if (pv.marks[size_t(i)].indexText) pv.marks[size_t(i)].indexText->SetText(std::to_string(_completeList[size_t(i)]));

    // Null only when there is no flags record at all. The month's marks have been drawn by then,
    // but bar and number are left as they were.
    DailyMonthGetAwwardData* record = MonthRecord(month, true);
    if (!record) return;
    // The month shown first in the list.
    auto& list = *data.FragmentData->DailyMonthGetAwardList;
    const auto at = list.begin() + (record - list.data());
    // Brings one record to the front and keeps the order of the rest: [A, B, C] with C shown
    // becomes [C, A, B].
    if (at != list.begin()) std::rotate(list.begin(), at, at + 1);
    // Read from the front of the list, because after the rotation `record` may point at a
    // different month.
    const int count = list.front().PreCompleteLevelCount;
    // Two counts are in play: `done` is the number of levels completed, `count` how many of them
    // the bar has already played and paid for.
    const int done = data.GetDailyTargetMonthCompleteLevelCount(month.Year, month.Month);
    // While DoProgress runs it owns the bar, the number and the marks; redrawing them here would
    // jump its animation.
    if (!_progressRunning) {
        SetMarkLooks(count);
        // On the way back from a daily level the bar grows from the old count.
        SetBarWidth(GetProgressLength(data.KeepGameData.DailyOverLevelData ? count : done));
        if (pv.value) pv.value->SetText(std::to_string(count));
    }
    // A mark can be tapped for its reward tip only until the completed levels reach it. With a
    // mark at 14, 13 levels leave it active and 14 switch it off.
    for (int i = 0; i < calendar::kMarkCount; ++i)
        if (engine::Button* b = pv.marks[size_t(i)].button) b->SetInteractable(done < _completeList[size_t(i)]);
    // Saved because the month's record may have been created or moved to the front above.
    data.SaveFragmentData();
}

// Reaching a mark exactly counts as passing it. The completed look and the closed gift are
// opposites, so one of them shows.
void DailyUIPanel::SetMarkLooks(int count) {
    for (int i = 0; i < calendar::kMarkCount; ++i) {
        const DailyMarkViews& m = _v.progress.marks[size_t(i)];
        const bool reached = count >= _completeList[size_t(i)];
        if (m.completeState) m.completeState->SetActive(reached);
        if (m.gift) m.gift->SetActive(!reached);
    }
}

void DailyUIPanel::SetBarWidth(float width) {
    // Only the width changes; the bar keeps the height it was laid out with.
    if (engine::RectTransform* bar = _v.progress.bar) bar->SetSizeDelta({width, bar->sizeDelta().y});
}

// Gives 0 without a bar, which lets DoProgress take the larger of two widths without a check of
// its own.
float DailyUIPanel::BarWidth() const {
    return _v.progress.bar ? _v.progress.bar->sizeDelta().x : 0.0f;
}

// ---- Playing the bar on --------------------------------------------------------------------------

void DailyUIPanel::CheckDoProgress() {
    // One routine at a time: a second would count the same levels and pay the same marks again.
    // Opening the screen and ending a deck animation can both lead here.
    if (_progressRunning) return;
    DailyMonthGetAwwardData* record = MonthRecord(_selectMonthItem, false);
    if (!record) return;
    // The end is fixed for this run. Levels completed while it plays are picked up by a later
    // call.
    const int end = Data().GetDailyTargetMonthCompleteLevelCount(_selectMonthItem.Year, _selectMonthItem.Month);
    if (_v.progress.value) _v.progress.value->SetText(std::to_string(record->PreCompleteLevelCount));
    // Nothing new to count. The comparison also covers a record that is ahead of the completed
    // levels.
    if (record->PreCompleteLevelCount >= end) return;
    // Set before the routine starts, so anything it triggers already sees it as running.
    _progressRunning = true;
    _progressRoutine = StartCoroutine(DoProgress(_selectMonthItem, end));
}

// Counts one level per round, from the record's count up to endCount: a record at 5 and an end of
// 8 play 6, 7 and 8. A round that lands on a mark also pays it and waits for its panels to finish.
// The month is the routine's own copy, so the record it moves on does not change when the
// selection does.
engine::Routine DailyUIPanel::DoProgress(MonthItem month, int endCount) {
    Block();
    const bool newRules = GameDataManager::CheckNewDailyLogic(month);
    co_await *Seconds(kStartWait);
    DailyProgressViews& pv = _v.progress;
    for (;;) {
        // Fetched anew in each round, because the waits leave time for the list to be reordered or
        // extended.
        DailyMonthGetAwwardData* record = MonthRecord(month, true);
        if (!record || record->PreCompleteLevelCount >= endCount) break;
        const int next = record->PreCompleteLevelCount + 1;
        // Keeps the bar from shrinking. If it was already drawn at 300 and the next level's length
        // is 120, it stays at 300 and only the number moves.
        const float target = std::max(GetProgressLength(next), BarWidth());
        if (pv.bar)
            engine::Tween::DOSizeDelta(pv.bar, engine::Vector2{target, pv.bar->sizeDelta().y}, kLevelSeconds)
                .SetEase(engine::Ease::Linear)
                .SetLink(gameObject());
        co_await *Seconds(kLevelSeconds);
        // Sets the exact width after the tween, since the next round reads it back through
        // BarWidth.
        SetBarWidth(target);
        if (pv.value) pv.value->SetText(std::to_string(next));
        // Gives the index of the mark that stands at this count, or a negative number when none
        // does.
        const int mark = calendar::MarkAt(_completeList, next);
        // The replaceable hook takes the place of the task board; either way each level is
        // reported as one.
        if (countDailyLevel)
            countDailyLevel(1);
        else
            DailyTaskManager::Instance().CheckCompleteDailyLevelCountTask(1);
        if (mark < 0) {
            SetMarkLooks(next);
            // An ordinary level has no reward, so its count is written directly, without a
            // payment.
            if ((record = MonthRecord(month, true))) record->PreCompleteLevelCount = next;
            // Written a second after the last step: a kill between marks replays few levels.
            Data().SaveFragmentData();
            continue;
        }
        // The time follows from the width: a bar of 750 takes half a second, so the light moves at
        // the same average speed at each mark.
        const float sweep = target / kLightSpeed;
        PlaySaoLightAnim(target, sweep);
        engine::Button* markButton = pv.marks[size_t(mark)].button;
        if (pv.particle && markButton) {
            // One particle object serves all the marks; it is moved under the button of the mark
            // just reached.
            pv.particle->SetParent(markButton->transform(), false);
            pv.particle->SetLocalPosition({0, 0, 0});
            pv.particle->SetLocalScale({1, 1, 1});
        }
        // The burst waits until the light has arrived at the end of the bar.
        co_await *Seconds(sweep);
        if (pv.particle) {
            pv.particle->SetAsLastSibling();
            pv.particle->gameObject()->SetActive(true);
            if (auto* ps = pv.particle->gameObject()->GetComponent<engine::ParticleSystem>()) {
                // Cleared first, so particles left from the previous mark do not show at this one.
                ps->Clear();
                ps->Play();
            }
        }
        co_await *Seconds(kParticleWait);
        SetMarkLooks(next);
        // The routine and the panel callbacks share this flag. A shared pointer keeps it alive for
        // a callback that comes after the routine has ended.
        auto goOn = std::make_shared<bool>(false);
        engine::Ref<DailyUIPanel> self = this;
        // Runs once the reward is over. AfterMarkPaid then decides when the routine may go on; if
        // the panel has gone, the flag is raised directly.
        ShowGetSingleAward(mark, month, next, [self, mark, month, newRules, goOn] {
            if (self)
                self->AfterMarkPaid(mark, month, newRules, goOn);
            else
                *goOn = true;
        });
        // Reports the number of levels at which the mark stands, not its index.
        AppServices::Instance().analytics().LogEvent(
            "calendar_rewards", {{"reward_num", std::to_string(_completeList[size_t(mark)])}, {"month", std::to_string(month.Month)}},
            false);
        co_await *Seconds(kParticleWait);
        if (pv.particle) pv.particle->gameObject()->SetActive(false);
        // The waiting condition holds a plain pointer, which stays valid because goOn itself lives
        // in the routine across the wait.
        const bool* allowed = goOn.get();
        co_await engine::Wait::Until([allowed] { return *allowed; });
        // ShowGetSingleAward lets touches through so the gift can be opened, so they are blocked
        // again before the next level.
        Block();
        // Paid with its mark already; a record the payment could not reach is moved on here.
        if ((record = MonthRecord(month, true))) record->PreCompleteLevelCount = std::max(record->PreCompleteLevelCount, next);
    }
    // Each way out of the loop ends here, so the blocker comes off and the running flag drops
    // together; with the flag left set, CheckDoProgress would not start again.
    Unblock();
    _progressRunning = false;
    Data().SaveFragmentData();
}

void DailyUIPanel::PlaySaoLightAnim(float targetWidth, float time) {
    engine::RectTransform* light = _v.progress.light;
    if (!light) return;
    // A sweep still under way would pull the light towards its old target at the same time.
    engine::Tween::Kill(light);
    light->gameObject()->SetActive(true);
    const engine::Vector3 at = light->localPosition();
    // Starts from the left at 0 and leaves height and depth as they are.
    light->SetLocalPosition({0, at.y, at.z});
    engine::Ref<engine::RectTransform> held = light;
    // The circular ease-in starts slowly and is fastest when the light reaches the target.
    engine::Tween::DOLocalMoveX(light, targetWidth, time)
        .SetEase(engine::Ease::InCirc)
        .SetLink(light->gameObject())
        .OnComplete([held] {
            // The light is hidden again after its sweep; the Ref covers the case that it was
            // destroyed before.
            if (held) held->gameObject()->SetActive(false);
        });
}

// The flag pairs each showing of the blocker with one removal, however often either method is
// called in a row. DoProgress calls it again after each mark without knowing whether touches are
// blocked.
void DailyUIPanel::Block() {
    if (_blocked) return;
    _blocked = true;
    UIManager::Instance().ShowPanel(kIgnoreTouch, {}, false);
}

// Does nothing unless this panel put the blocker up, so OnDestroy may call it at any time.
void DailyUIPanel::Unblock() {
    if (!_blocked) return;
    _blocked = false;
    UIManager::Instance().RemovePanel(kIgnoreTouch, {}, false);
}

// ---- Paying a mark ---------------------------------------------------------------------------------

void DailyUIPanel::LoadGiftBox() {
    // Builds the box once and keeps it as a hidden pattern; each mark shows a copy of it.
    engine::RectTransform* root = _v.progress.rewardBoxRoot;
    if (!root) return;
    auto* box = engine::GameObject::CreateWith<engine::RectTransform>("MergeBox4");
    box->transform()->SetParent(root, false);
    static_cast<engine::RectTransform*>(box->transform())->SetSizeDelta({340, 340});
    auto* spine = box->AddComponent<engine::SkeletonGraphic>();
    // The box is only a picture here and should not catch taps meant for what lies beneath.
    spine->SetRaycastTarget(false);
    if (!SetSkeletonFromStore(spine, kGiftBoxKey)) {
        // The marks pay through the gift box's own chest.
        engine::Destroy(box);
        return;
    }
    box->transform()->SetLocalPosition({0, 0, 0});
    // A box of 340 at scale 0.45 appears 153 units wide and high.
    box->transform()->SetLocalScale({0.45f, 0.45f, 1});
    box->SetActive(false);
    _giftBox = box;
}

// Shows a mark's reward and pays it once, on whichever path comes first: the gift box's own
// payment, or payNow when the panel closes or fails. Both share the `paid` flag and the same
// `mark` step, so rewards and record move together. The callback follows after the payment.
void DailyUIPanel::ShowGetSingleAward(int awardIndex, MonthItem month, int markValue, std::function<void()> callback) {
    const RewardConfigSet set = RewardConfigSet::ParseStr(RewardText(awardIndex));
    // The mark of what was paid: the month's record at the mark, written with the rewards. The last
    // mark of a month with a picture pays the picture too, so that a kill during the shows that
    // follow cannot leave the mark paid and the picture missing; its panel then finds it owned.
    const int picture = awardIndex == calendar::kMarkCount - 1 && GameDataManager::CheckNewDailyLogic(month)
                            ? calendar::MonthPictureId(month.Year, month.Month)
                            : 0;
    auto mark = [month, markValue, picture](PaidRecords& records) {
        // The count is only raised: a record at 12 with a mark at 14 becomes 14, and one already
        // at 20 stays there.
        if (DailyMonthGetAwwardData* r = MonthRecord(month, true))
            r->PreCompleteLevelCount = std::max(r->PreCompleteLevelCount, markValue);
        // Puts the flags record, which holds the month's list, into the same payment as the
        // rewards.
        records.Flags();
        // The picture is added only if its level information is known; a picture of 0 means this
        // mark has none.
        if (picture && Data().GetLevelInfoData(LevelType::Others, picture)) {
            Data().AddLevelToGalleryList(picture);
            records.Add(GalleryListPart(Data()));
        }
    };
    // Shared by the callbacks below, which run at different times and must agree on whether the
    // reward has been paid.
    auto paid = std::make_shared<bool>(false);
    auto payNow = [paid, mark, awardIndex] {
        if (*paid) return;
        *paid = true;
        Payment payment;
        payment.what = "calendar mark " + std::to_string(awardIndex);
        // The items leave out the month-picture piece, which the month's count already stands for.
        payment.items = RewardItems(awardIndex);
        payment.mark = mark;
        Data().Pay(std::move(payment));
    };
    // Kept in shared storage because `finish` is copied into several callbacks and running one
    // copy must use up the callback for them all.
    auto pending = std::make_shared<std::function<void()>>(std::move(callback));
    // Runs once, whichever way the reward panel ends: a reward that never showed is paid all the same.
    auto finish = [payNow, pending] {
        // Paying comes before the callback, so the routine goes on with a record that already
        // includes the mark.
        payNow();
        if (!*pending) return;
        // Moved out and emptied before it is called, so a second `finish` set off from inside
        // finds nothing left to run.
        auto next = std::move(*pending);
        *pending = nullptr;
        next();
    };

    engine::GameObject* copy = nullptr;
    // The copy goes to the reward panel, while the original stays hidden under its parent for the
    // next mark.
    if (_giftBox && _giftBox->transform()->parent()) {
        copy = engine::Instantiate(_giftBox.get(), _giftBox->transform()->parent(), false);
        if (copy) {
            copy->transform()->SetLocalPosition(_giftBox->transform()->localPosition());
            // The copy's skeleton is loaded again: a copy does not carry the loaded data.
            if (auto* spine = copy->GetComponent<engine::SkeletonGraphic>()) SetSkeletonFromStore(spine, kGiftBoxKey);
            copy->SetActive(true);
        }
        _giftBox->SetActive(false);
    } else if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kGiftChestKey))) {
        // The chest goes under the box's root if there is one, and otherwise under the panel
        // itself.
        engine::Transform* parent = _v.progress.rewardBoxRoot ? static_cast<engine::Transform*>(_v.progress.rewardBoxRoot)
                                                              : transform();
        copy = tpl->Instantiate(parent, false);
        engine::AssetStore::Instance().Release(tpl);
    }

    const calendar::MarkTip tip = calendar::MarkTipOf(awardIndex, _completeList[calendar::kMarkCount - 1]);
    // The drawn rate is written with two decimals, so 12.5 reads 12.50%, and then placed in the
    // tip's sentence with the level number.
    const std::string tipText = Format(Text(tip.key), tip.levels, Format("{0:F2}%", DrawRate(awardIndex)));
    engine::Ref<DailyUIPanel> self = this;
    // The panel opens later, and the copy may have been destroyed by then, so it is held by a Ref
    // and checked.
    engine::Ref<engine::GameObject> box(copy);
    UIManager::Instance().ShowPanelAsync(
        giftbox::kPanelName, {}, false, {}, finish,
        [self, box, set, tipText, paid, mark, finish](UIPanel* p) {
            auto* giftBox = dynamic_cast<FlyRewardGiftBoxAndOpen*>(p);
            if (!giftBox || !box) {
                // Nothing to show the reward with: paid all the same, and the panel goes.
                if (box) engine::Destroy(box.get());
                // Without this, removing the panel could run `finish` through its close callback;
                // here it is called once, after the removal.
                if (p) p->CloseCallback = nullptr;
                UIManager::Instance().RemovePanel(giftbox::kPanelName, {}, false);
                finish();
                return;
            }
            // When the gift box pays, this step adds the month's record to its payment and sets
            // the flag, so `finish` does not pay a second time on closing.
            giftBox->ShowRewardLayer(false, false, box.get(), set, [paid, mark](PaidRecords& records) {
                *paid = true;
                mark(records);
            });
            giftBox->SetTitle(Text(kGiftTitleKey), false);
            giftBox->SetTip(tipText, false);
            // The player has to tap the gift, so the blocker raised by DoProgress comes off now.
            if (self) self->Unblock();
        },
        {},
        [box, finish] {
            // The panel could not open, so nothing took over the copy. It is destroyed here, and
            // `finish` still pays the reward.
            if (box) engine::Destroy(box.get());
            finish();
        });
}

void DailyUIPanel::AfterMarkPaid(int awardIndex, MonthItem month, bool newRules, std::shared_ptr<bool> goOn) {
    // The old rules have no picture pieces, so the routine may go on at once. Each of the other
    // paths must raise goOn in the end as well, or DoProgress would wait for good.
    if (!newRules) {
        *goOn = true;
        return;
    }
    const int pictureId = calendar::MonthPictureId(month.Year, month.Month);
    auto openGallery = [pictureId, goOn] {
        // Serves for the gallery closing and for the gallery failing to open.
        auto allow = [goOn] { *goOn = true; };
        UIManager::Instance().ShowPanelAsync(
            kGalleryPanel, {}, true, {}, allow,
            [pictureId](UIPanel*) {
                EventManager::Instance().FireValueEvent(EventName::GalleryLevelId, pictureId);
                GameDataManager& data = Data();
                if (data.FragmentData) {
                    // The picture is being shown now, so it is no longer kept as the new one; the
                    // change is saved at once.
                    data.FragmentData->NewGalleryId = 0;
                    data.SaveFragmentData();
                }
            },
            {}, allow);
    };
    // A piece panel closed, or one that could not open: the fourth piece goes on to the picture.
    auto pieceOver = [awardIndex, goOn, openGallery] {
        // With four marks, index 3 leads to the gallery, and indexes 0 to 2 let the bar play on.
        if (awardIndex == calendar::kMarkCount - 1)
            openGallery();
        else
            *goOn = true;
    };
    UIManager::Instance().ShowPanelAsync(
        kPiecePanel, {}, false, {}, pieceOver,
        [pictureId, awardIndex](UIPanel*) {
            // Pieces are counted from one, so mark 0 reports piece 1. Year and month are 0 here,
            // whereas OnPictureButton sends the real ones.
            EventManager::Instance().FireValueEvent(EventName::DailyGetDailyPieceData,
                                                    DailyGetDailyPieceData{pictureId, awardIndex + 1, 0, 0});
        },
        {}, pieceOver);
}

// ---- The tip and the picture button ------------------------------------------------------------

void DailyUIPanel::ShowRewardTip(int index) {
    DailyProgressViews& pv = _v.progress;
    // Marks run from 0 to 3; any other index is ignored.
    if (!pv.tip || index < 0 || index >= calendar::kMarkCount) return;
    // Ends a scale still running from the last showing before the tip is set to zero size and
    // grown again.
    engine::Tween::Kill(pv.tip);
    pv.tip->gameObject()->SetActive(true);
    const bool newRules = GameDataManager::CheckNewDailyLogic(_selectMonthItem);
    const auto& entries = AppConst::DailyDayRewardDataList[size_t(index)];
    // Under the old rules the piece (the list's last entry) has no row.
    const size_t considered = newRules ? entries.size() : entries.size() - 1;
    // Rows are matched by each entry's Index, not by its place in the list. A row without an entry
    // is hidden, so nothing stays over from the tip shown before.
    for (int row = 0; row < calendar::kMarkCount; ++row) {
        const DialyDayRewardData* found = nullptr;
        for (size_t i = 0; i < considered && !found; ++i)
            if (entries[i].Index == row) found = &entries[i];
        if (engine::GameObject* item = pv.rewardItems[size_t(row)]) item->SetActive(found != nullptr);
        if (found && pv.rewardCounts[size_t(row)]) pv.rewardCounts[size_t(row)]->SetText(Format("+{0}", found->Count));
    }
    if (engine::Button* button = pv.marks[size_t(index)].button; button && pv.tip->parent()) {
        // Tip and button can have different parents, so the button's world position is turned into
        // the space of the tip's parent before the tip is set 40 lower.
        engine::Vector3 at = pv.tip->parent()->InverseTransformPoint(button->transform()->position());
        at.y -= kTipBelow;
        pv.tip->SetLocalPosition({at.x, at.y, 0});
    }
    if (pv.tipBg) {
        const bool pad = UIRoot::IsLogicPad();
        float x = 0;
        // Only the last mark's plate is moved, to the left: under the new rules by 220, or 50 on a
        // pad, and under the old rules by 170, or not at all on a pad. The other marks set it back
        // to 0.
        if (index == calendar::kMarkCount - 1) x = newRules ? (pad ? -50.0f : -220.0f) : (pad ? 0.0f : -170.0f);
        const engine::Vector3 bg = pv.tipBg->localPosition();
        pv.tipBg->SetLocalPosition({x, bg.y, bg.z});
    }
    // Width and height start at zero for the tween to grow; depth stays at 1.
    pv.tip->SetLocalScale({0, 0, 1});
    engine::Tween::DOScale(pv.tip, 1.0f, kTipSeconds).SetLink(pv.tip->gameObject());
    if (pv.tipShowTime) pv.tipShowTime->ReStart();
}

void DailyUIPanel::OnPictureButton() {
    // Copied, so the panel gets the month that was tapped even if the selection changes while it
    // loads.
    const MonthItem month = _selectMonthItem;
    if (!GameDataManager::CheckNewDailyLogic(month)) return;
    const int pictureId = calendar::MonthPictureId(month.Year, month.Month);
    // Counts completed levels, not the number the bar has played so far, so the pieces shown can
    // be ahead of the bar.
    const int done = Data().GetDailyTargetMonthCompleteLevelCount(month.Year, month.Month);
    const int reached = calendar::LastMarkReached(_completeList, done);
    UIManager::Instance().ShowPanelAsync(kShowPiecePanel, {}, false, {}, {}, [pictureId, reached, month](UIPanel*) {
        EventManager::Instance().FireValueEvent(EventName::DailyGetDailyPieceData,
                                                DailyGetDailyPieceData{pictureId, reached, month.Year, month.Month});
    });
}

}  // namespace tessavel
