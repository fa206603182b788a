// The box button of a merge board: a tap spends a box or hands a stashed item out onto a free cell
// (the farm drops one item per planted plot), the counter with the next item's icon, the padlock,
// boxes arriving from a purchase, generators handing out items, and the jump list that lets parked
// rewards back onto the board as cells free up.
#include <algorithm>
#include <cmath>

#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/MergeBoardPanel.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/TimeUtility.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/CountAnim.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/AnimWidgets.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/services/AudioManager.h"
#include "gamedata/services/VibrationController.h"
#include "home/HomePanelServices.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

// True while at least one millisecond is left before the end time: with the end at 5000 it holds
// at 4999 and no longer at 5000. The offers ask it again in their delayed callbacks, because the
// event can end in between.
bool EventRunning() {
    return LoopActivityManager::Instance().GetEndTime() - LoopActivityManager::NowMs() >= 1;
}

// The lambda captures nothing and asks the manager when it is called, so the rules that compare by
// type look each id up at that moment.
std::function<int(int)> TypeOf() {
    return [](int id) { return NewMergeManager::Instance().GetItemType(id); };
}

constexpr const char* kReceiveSound = "SoundCommon/FinishGetCoin";
constexpr const char* kReceivePanelFarm = "FinishGetNewMergeBoxUIPanel";
constexpr const char* kGetMergeItemEffect = "Assets/5Effects/Prefabs/ani_getmergeitem/ani_getmergeitem";
constexpr int kDoorReadyTip = 4070017;

}  // namespace

// ---- Position search ---------------------------------------------------------------------------

std::vector<int> MergeBoardPanel::GetBlankIndexList() const {
    // The saved cells and the views can differ in number, so the search sees just the indices both
    // have: 63 cells and 49 views give a copy of the first 49. An index from this list can
    // therefore be used on either side.
    const NewMergeCellList& all = Merge().GetCells();
    const size_t shown = std::min(all.size(), newMergeItems.size());
    const std::vector<NewMergeCellData> cells(all.begin(), all.begin() + std::ptrdiff_t(shown));
    return mergeboard::FreeCellsInSearchOrder(cells, _strategy->grid(), Merge().HaveUnlockAreaId());
}

bool MergeBoardPanel::CheckGoodPosition(int index, int itemId) const {
    return mergeboard::GoodPositionById(Merge().GetCells(), _strategy->grid(), index, itemId);
}

bool MergeBoardPanel::CheckGoodPositionWithType(int index, int itemType) const {
    return mergeboard::GoodPositionByType(Merge().GetCells(), _strategy->grid(), index, itemType, TypeOf());
}

int MergeBoardPanel::GetAvaliableIndex(const std::vector<int>& blankIndexList, int itemId) const {
    return mergeboard::GetAvaliableIndex(blankIndexList, Merge().GetCells(), _strategy->grid(), itemId, TypeOf(), draw);
}

// Answers a cell index, or -1 when the list is empty; callers must check the range before they
// index with it. The farm draws among all free cells: with {4, 9, 12} a draw of 2 gives cell 12.
// The egg board takes the first position that passes the id rule, the door board leaves the choice
// to GetAvaliableIndex.
int MergeBoardPanel::ChooseItemCell(const std::vector<int>& freeCells, int itemId) const {
    if (freeCells.empty()) return -1;
    switch (_strategy->variant()) {
        case mergeboard::Variant::Farm: return freeCells[size_t(draw(int(freeCells.size())))];
        case mergeboard::Variant::Egg:
            return mergeboard::FirstGoodPosition(freeCells, Merge().GetCells(), _strategy->grid(), itemId);
        case mergeboard::Variant::Door: return GetAvaliableIndex(freeCells, itemId);
    }
    // Reached only if the variant is none of the three handled above.
    return freeCells.front();
}

// ---- The box tap ---------------------------------------------------------------------------------

float MergeBoardPanel::BoxTapLock() const {
    // Seconds for which a box tap locks touches. The farm's full second outlasts the 0.3 s its box
    // waits before placing items, so a tap that respects the lock cannot take a cell meanwhile.
    // The egg board holds longer during the tutorial, 0.5 s against 0.1 s.
    switch (_strategy->variant()) {
        case mergeboard::Variant::Farm: return 1.0f;
        case mergeboard::Variant::Egg: return Merge().GuideStep() < kTutorialEndStep ? 0.5f : 0.1f;
        case mergeboard::Variant::Door: return 0.5f;
    }
    return 0.1f;
}

// The lock is tested here and not just on the button, because ClickBox() reaches this method
// directly.
void MergeBoardPanel::OnClickBox() {
    if (!CanTouchAndDrag()) return;
    if (_strategy->variant() == mergeboard::Variant::Farm) ClickBoxFarm();
    else ClickBoxEggDoor();
}

// Runs in a fixed order: refusals first, then the choice of a source, then the item leaves that
// source, then it is placed. A refused tap returns before the sound, the lock and any change to
// the boxes or the stash, so it costs the player nothing.
void MergeBoardPanel::ClickBoxEggDoor() {
    if (RefuseBoxTap()) return;
    NewMergeManager& merge = Merge();
    // A board with stashed items but no boxes goes on, since the button hands out both. The
    // purchase panel opens only when both are used up, and not after the event's end.
    if (merge.GetSaveCellDataCount() <= 0 && merge.BoxCount() <= 0) {
        if (EventRunning()) UIManager::Instance().ShowPanelAsync(kBuyBoxPanel);
        return;
    }
    const std::vector<int> freeCells = GetBlankIndexList();
    if (freeCells.empty()) {
        GameDataServices::Instance().tips().ShowTip(kNoFreeCellTip, TipShowTime::Middle);
        return;
    }
    // A list entry the stash no longer holds would hand an item out twice: the lists are taken
    // again from the stash first.
    auto stashHolds = [&merge](const NewMergeCellData& e) {
        // Two records count as the same when these six fields match, so among identical stashed
        // items any one can stand for the list entry.
        for (const NewMergeCellData& s : merge.GetSaveCellData())
            if (s.ItemId == e.ItemId && s.Time == e.Time && s.WaitJumpCount == e.WaitJumpCount &&
                s.CoverCount == e.CoverCount && s.AreaId == e.AreaId && s.GetAwardCount == e.GetAwardCount)
                return true;
        return false;
    };
    // Reads the list sizes and counts afresh on each call, which is why it can be asked again
    // after the lists are rebuilt.
    auto next = [&] {
        return mergeboard::NextDispense(_boxFirstList.size(), _boxSecondList.size(),
                                        size_t(merge.GetSaveCellDataCount()), merge.BoxCount());
    };
    mergeboard::Dispense dispense = next();
    // Testing the front entry is enough, since a tap takes no other entry from a list.
    if ((dispense == mergeboard::Dispense::FirstList && !stashHolds(_boxFirstList.front())) ||
        (dispense == mergeboard::Dispense::SecondList && !stashHolds(_boxSecondList.front()))) {
        RebuildBoxLists();
        dispense = next();
    }
    // The rebuild can leave nothing to hand out, so this is tested after it and before the sound
    // and the lock.
    if (dispense == mergeboard::Dispense::Nothing) return;
    AudioManager::Instance().PlaySound(kFlyTicketSound);
    LockTouch(BoxTapLock());
    // What a plain box gives: item 1. The three stash sources overwrite the record below, the box
    // case leaves it as it is.
    NewMergeCellData entry = mergeboard::ParkedRecord(1);
    // The entry is copied before the erase, which destroys the list's own. It must leave the list
    // and the stash together, or the next tap would meet an entry the stash no longer has.
    auto takeFrom = [&](NewMergeCellList& list) {
        entry = list.front();
        list.erase(list.begin());
        merge.RemoveSaveCellData(entry);
    };
    switch (dispense) {
        case mergeboard::Dispense::FirstList:
            takeFrom(_boxFirstList);
            UpdateBoxCount(true);
            break;
        case mergeboard::Dispense::SecondList:
            takeFrom(_boxSecondList);
            UpdateBoxCount(true);
            break;
        case mergeboard::Dispense::Stash:
            entry = merge.GetGirstSaveCellData();
            merge.RemoveFirstSaveCellData();
            UpdateBoxCount(true);
            break;
        // Nothing has already returned above and stands here to complete the switch.
        case mergeboard::Dispense::Nothing:
        case mergeboard::Dispense::Box:
            merge.SetBoxCount(merge.BoxCount() - 1);
            // The count shown follows the real count at once: 5 boxes become 4 in both.
            merge.SetBoxShowCount(merge.BoxCount());
            OnBoxSpent();
            break;
    }
    int target = -1;
    // In the tutorial's first step the item goes to a fixed cell, 3 unless a variant overrides it,
    // so that the later steps can point at known cells. The search is skipped and the guide's
    // overlay is closed.
    if (merge.GuideStep() == 1) {
        target = BoxTutorialCell();
        UIManager::Instance().RemovePanel(kForceGuidePanel);
    } else {
        target = ChooseItemCell(freeCells, entry.ItemId);
    }
    MergeItemView* view = target >= 0 && size_t(target) < newMergeItems.size() ? newMergeItems[size_t(target)].get() : nullptr;
    if (!view) {
        LogUtility::LogError("merge board: no cell " + std::to_string(target) + " for the box's item");
        return;
    }
    // The record's time, jump count and container flag go along, so a stashed item returns in the
    // state it was parked in.
    view->ChangeIcon(entry.ItemId, entry.Time, false, entry.WaitJumpCount, entry.HaveContainInfo);
    CheckAddOrRemoveWaitJumpAnim(view);
    view->CreateInit(_boxBtn ? _boxBtn->transform()->position() : transform()->position(), true);
    // Level 0 means that no item has been announced yet. The level goes to 1 at once, not in the
    // delayed step, so a second tap within the 0.1 s does not announce the first item again.
    if (merge.LevelIndex() == 0) {
        merge.SetLevelIndex(1);
        const int id = entry.ItemId;
        const engine::Vector3 at = view->transform()->position();
        // The delayed step keeps its own id and position, because the local record is gone by
        // then, and a reference it tests, because the panel may be destroyed while it waits.
        engine::Ref<MergeBoardPanel> self(this);
        auto announce = [self, id, at] {
            MergeBoardPanel* p = self.get();
            if (!p) return;
            p->ShowGetNewItem(id, at);
            if (Merge().GuideStep() == 2) p->ShowGuide(Merge().GuideStep());
        };
        if (_strategy->variant() == mergeboard::Variant::Egg) DelayTaskManager::Instance().DelayToDo(0.1f, announce);
        else DelayTimeToDo(0.1f, announce);
    }
    // This tap used up the last box and the last stashed item. Input is blocked for the 0.1 s
    // until OfferWhenDry, whose first act is to lift the block.
    if (merge.BoxCount() <= 0 && merge.GetSaveCellDataCount() <= 0) {
        UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
        engine::Ref<MergeBoardPanel> self(this);
        DelayTimeToDo(0.1f, [self] {
            if (MergeBoardPanel* p = self.get()) p->OfferWhenDry();
        });
    }
}

// Starts one offer at most. The first dry run of a day without the pass bought gets the pass
// panel, whose callback goes on to the box purchase. Otherwise the purchase panel may open alone,
// as long as its flag has not been set.
void MergeBoardPanel::OfferWhenDry() {
    UIManager& panels = UIManager::Instance();
    panels.RemovePanel(kIgnoreTouchPanel);
    if (!EventRunning()) return;
    NewMergeManager& merge = Merge();
    // The start of the day serves as the day's key and is compared for equality, so what counts is
    // the calendar day and not 24 hours: offers at 23:50 and at 00:10 are both allowed.
    const std::int64_t today = TimeUtility::GetTodayStartTimestamp();
    if (merge.LastAutoShowBuyBoxTime() != today && !merge.HaveBuyProgressVip()) {
        // Stamped before the panel is requested, so running dry again on the same day falls
        // through to the second offer.
        merge.SetLastAutoShowBuyBoxTime(today);
        panels.ShowPanelAsync(
            kProgressGiftPanel, {}, true, {},
            [] {
                if (!EventRunning()) return;
                // Sets the same flag as the second offer below, so the purchase panel opened from
                // here also rules that one out later.
                Merge().SetHaveShowSaveOverBuyBox(true);
                UIManager::Instance().ShowPanelAsync(kBuyBoxPanel);
            },
            [](UIPanel*) { EventManager::Instance().FireNameEvent(EventName::ShowProgressGiftGuid); });
        return;
    }
    // The stash is counted again because something may have been parked in the 0.1 s since the
    // tap.
    if (merge.HaveUnlockAreaId() == 1 && merge.GetSaveCellDataCount() <= 0 && !merge.HaveShowSaveOverBuyBox()) {
        merge.SetHaveShowSaveOverBuyBox(true);
        // The panel opens asynchronously, so input is blocked until then. Both callbacks below
        // lift the block; if one were dropped, the path that ends in it would leave the screen
        // locked.
        panels.ShowPanel(kIgnoreTouchPanel);
        panels.ShowPanelAsync(kBuyBoxPanel, {}, true, {}, {},
                              [](UIPanel*) { UIManager::Instance().RemovePanel(kIgnoreTouchPanel); },
                              {}, [] { UIManager::Instance().RemovePanel(kIgnoreTouchPanel); });
    }
}

// Spends one box now and places its items 0.3 s later, one per planted plot. Unlike the egg and
// door boards it does not look at the stash for something to hand out; the stash takes what finds
// no cell.
void MergeBoardPanel::ClickBoxFarm() {
    NewMergeManager& merge = Merge();
    if (merge.BoxCount() < 1) {
        if (EventRunning()) UIManager::Instance().ShowPanelAsync(kBuyBoxPanel);
        return;
    }
    const NewMergeCellList& all = merge.GetCells();
    const std::vector<NewMergeCellData> cells(
        all.begin(), all.begin() + std::ptrdiff_t(std::min(all.size(), newMergeItems.size())));
    std::vector<int> freeCells = mergeboard::FreeCellsInIndexOrder(cells, merge.HaveUnlockAreaId());
    if (freeCells.empty()) {
        GameDataServices::Instance().tips().ShowTip(kNoFreeCellTip, TipShowTime::Middle);
        return;
    }
    // The box is paid for once a free cell is known to exist. One is enough: with 1 free cell and
    // 3 plots, one item lands and two are parked.
    merge.SetBoxCount(merge.BoxCount() - 1);
    merge.SetBoxShowCount(merge.BoxCount());
    // Counts boxes, not items: a box that fills four plots adds 1.
    merge.SetCurrStageUseMagnetWandCount(merge.CurrStageUseMagnetWandCount() + 1);
    AudioManager::Instance().PlaySound(kFlyTicketSound);
    LockTouch(BoxTapLock());
    engine::Ref<MergeBoardPanel> self(this);
    // Planted plots: at least the first one, which is there from the start.
    const int plots = std::clamp(merge.EarthCount(), 1, 4);
    // The lambda is mutable because it uses up its own copy of the free cells. The plot count it
    // takes along is clamped, so 0 plots still give one item and 6 give four.
    DelayTaskManager::Instance().DelayToDo(0.3f, [self, freeCells, plots]() mutable {
        MergeBoardPanel* p = self.get();
        if (!p) return;
        const engine::Vector3 from = p->_boxBtn ? p->_boxBtn->transform()->position() : p->transform()->position();
        int parked = 0;
        float extra = 0.0f;
        for (int i = 0; i < plots; ++i) {
            if (!freeCells.empty()) {
                const size_t k = size_t(p->draw(int(freeCells.size())));
                const int target = Merge().GuideStep() == 1 ? p->BoxTutorialCell() : freeCells[k];
                // Taking the drawn entry out keeps a later plot of this box from drawing it again:
                // from {2, 5, 8} a draw of 1 takes 5 and leaves {2, 8}.
                freeCells.erase(freeCells.begin() + std::ptrdiff_t(k));
                if (target < 0 || size_t(target) >= p->newMergeItems.size() || !p->newMergeItems[size_t(target)]) continue;
                MergeItemView* view = p->newMergeItems[size_t(target)].get();
                view->ChangeIcon(1, 0, false);
                view->CreateInit(from, true);
                continue;
            }
            // No cell left: the plot's item is parked now and only its flight is shown.
            if (p->_saveCellBtn && !p->_saveCellBtn->gameObject()->activeSelf()) {
                // The stash button appears with the first item that needs it, and the flights wait
                // 0.4 s more for it. The button is active on the next round, so this branch runs
                // once, while the extra wait stays for all flights of this box.
                p->_saveCellBtn->gameObject()->SetActive(true);
                extra = 0.4f;
            }
            Merge().AddSaveCellData(mergeboard::ParkedRecord(1), true);
            // The flights leave 0.1 s apart: with the button just shown, the first three start
            // after 0.4, 0.5 and 0.6 s; with the button already there, after 0, 0.1 and 0.2 s.
            p->FlyToStash(1, from, extra + 0.1f * float(parked));
            ++parked;
        }
        // Called after all plots are dealt with, whether their items landed or were parked.
        p->AfterFarmBoxPlaced();
        if (Merge().LevelIndex() == 0) {
            DelayTaskManager::Instance().DelayToDo(0.5f, [self] {
                MergeBoardPanel* b = self.get();
                // The level is tested a second time because it may have risen during the half
                // second; the first item is then not announced again.
                if (!b || Merge().LevelIndex() != 0) return;
                Merge().SetLevelIndex(1);
                const engine::Vector3 at =
                    b->newMergeItems.size() > 3 && b->newMergeItems[3] ? b->newMergeItems[3]->transform()->position()
                                                                       : b->transform()->position();
                b->ShowGetNewItem(1, at);
                if (Merge().GuideStep() == 2) b->ShowGuide(Merge().GuideStep());
            });
        }
    });
    // The count was lowered above, so this is the last box. The offer's 0.5 s run past the 0.3 s
    // after which the items are placed, so the panel does not open before them. It comes once per
    // calendar day, by the same stamp that OfferWhenDry uses.
    if (merge.BoxCount() == 0) {
        DelayTaskManager::Instance().DelayToDo(0.5f, [] {
            if (!EventRunning()) return;
            const std::int64_t today = TimeUtility::GetTodayStartTimestamp();
            if (Merge().LastAutoShowBuyBoxTime() == today) return;
            Merge().SetLastAutoShowBuyBoxTime(today);
            UIManager::Instance().ShowPanelAsync(kBuyBoxPanel);
        });
    }
}

// Makes a bare picture of the item, with no cell data behind it. The caller owns the object and
// must destroy it when the flight ends. Without a flying layer it hangs on the panel itself.
engine::GameObject* MergeBoardPanel::FlyingCopy(int id, engine::Vector3 from) {
    engine::Transform* layer = _flyItemRoot ? static_cast<engine::Transform*>(_flyItemRoot.get()) : transform();
    engine::GameObject* copy = engine::GameObject::CreateWith<engine::RectTransform>("FlyItem", layer);
    auto* rt = static_cast<engine::RectTransform*>(copy->transform());
    rt->SetSizeDelta({120, 120});
    rt->SetPosition(from);
    auto* image = copy->AddComponent<engine::Image>();
    image->SetPreserveAspect(true);
    // The copy passes over the cells and buttons, so it must not catch touches meant for them.
    image->SetRaycastTarget(false);
    auto* keeper = gameObject()->GetComponent<SpriteKeeper>();
    const std::string key = Merge().GetItemSpriteKey(id);
    engine::Sprite* sprite = keeper && !key.empty() ? keeper->Keep("Assets/" + key) : nullptr;
    image->SetSprite(sprite);
    // An image without a sprite would draw as a plain white square, so a missing picture is made
    // fully transparent instead.
    image->SetColor(sprite ? engine::Color::white() : engine::Color::clear());
    return copy;
}

void MergeBoardPanel::ParkCellItem(int index, const NewMergeCellData& record) {
    if (record.ItemId < 0) return;
    // Starts from the full record so that what belongs to the cell, such as its cover count and
    // area, survives; just the fields that describe the item are cleared.
    NewMergeCellData empty = record;
    empty.ItemId = -1;
    empty.Time = 0;
    empty.WaitJumpCount = 0;
    empty.HaveContainInfo = false;
    empty.GetAwardCount = 0;
    Merge().AddSaveCellData(record, true);
    Merge().SetCellData(index, empty);
}

// The record is read once at the start, and that same record is parked on landing; until then the
// saved cell still holds the item. On false nothing has started and `landed` will not run.
bool MergeBoardPanel::FlyCellItemToStash(int index, engine::Vector3 outlet, float seconds,
                                         std::function<void()> landed) {
    if (index < 0 || size_t(index) >= newMergeItems.size()) return false;
    MergeItemView* view = newMergeItems[size_t(index)].get();
    const NewMergeCellData record = Merge().GetCellData(index);
    if (!view || record.ItemId < 0) return false;
    // The copy is made before the view is told to wait, while the view still stands for the item.
    engine::GameObject* copy = FlyingCopy(record.ItemId, view->transform()->position());
    view->WaitMoveToSaveData();
    engine::Ref<engine::GameObject> held(copy);
    engine::Ref<MergeBoardPanel> self(this);
    engine::Tween::DOMove(copy->transform(), outlet, seconds)
        .SetEase(engine::Ease::InCirc)
        .OnComplete([self, held, record, index, landed = std::move(landed)] {
            if (engine::GameObject* g = held.get()) engine::Destroy(g);
            // Parking does not depend on the panel: it is static and runs even if the board was
            // closed during the flight. Just the caller's follow-up needs the board.
            ParkCellItem(index, record);
            if (self.get() && landed) landed();
        })
        .SetLink(copy);
    return true;
}

void MergeBoardPanel::ItemFlyTo(int startIndex, int endIndex) {
    const auto at = [this](int i) {
        return i >= 0 && size_t(i) < newMergeItems.size() ? newMergeItems[size_t(i)].get() : nullptr;
    };
    MergeItemView* egg = at(startIndex);
    MergeItemView* container = at(endIndex);
    // All refusals come before the input block, so none of them can leave it on. An index off the
    // board counts as no view.
    if (!egg || !container || egg->GetId() < 0 || container->GetId() < 0) return;
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    // Must come before ItemInit, since the copy needs the egg's id and position.
    engine::GameObject* copy = FlyingCopy(egg->GetId(), egg->transform()->position());
    // The egg leaves its cell and the container holds it from now on; the flight only shows it.
    egg->ItemInit();
    NewMergeCellData cell = Merge().GetCellData(endIndex);
    cell.GetAwardCount = 0;
    // The filled container is the item whose id follows the empty one's: container 40 is saved as
    // 41.
    cell.ItemId = container->GetId() + 1;
    cell.HaveContainInfo = true;
    Merge().SetCellData(endIndex, cell);
    container->SetHaveContainer(true);
    engine::Ref<engine::GameObject> held(copy);
    engine::Ref<MergeItemView> target(container);
    engine::Ref<MergeBoardPanel> self(this);
    engine::Tween::DOMove(copy->transform(), container->transform()->position(), 0.5f)
        .OnComplete([held, target, self] {
            if (engine::GameObject* g = held.get()) engine::Destroy(g);
            // Lifted before the checks below, so input returns even when the board or the
            // container is gone by the time the egg lands.
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
            MergeItemView* c = target.get();
            MergeBoardPanel* p = self.get();
            if (!c || !p) return;
            // The view has kept the empty container's id during the flight; the new id is taken
            // from the saved cell, which was written at the start.
            const NewMergeCellData saved = Merge().GetCellData(c->gridID());
            c->ChangeIcon(saved.ItemId, c->GetQiPaoTime(), false, c->GetWaitJumpCount(), true);
            // The egg lands in its container with a burst of sparkles.
            p->SparkleAt(c->transform());
            // An item that CheckUnlock already knows ends here; a new one is announced and gets
            // the hand guide.
            if (Merge().CheckUnlock(saved.ItemId)) return;
            const engine::Vector3 pos = c->transform()->position();
            p->ShowGetNewItem(saved.ItemId, pos);
            UIManager::Instance().ShowPanel(kSingleHandGuide, {}, true, {}, [self] {
                if (MergeBoardPanel* b = self.get()) b->SetInAutoGuide(false);
            });
            DelayTaskManager::Instance().DoNextFrame([pos] {
                EventManager::Instance().FireValueEvent(EventName::SingleHandGuidePositionAlwaysTouch, pos);
            });
        })
        .SetLink(copy);
}

// Shows a flight and stores nothing: the caller parks the item first. The copy is created at once
// but stays hidden for `delay`, so waiting copies do not lie on top of each other at the start.
void MergeBoardPanel::FlyToStash(int id, engine::Vector3 from, float delay, std::function<void()> arrived) {
    engine::GameObject* copy = FlyingCopy(id, from);
    copy->SetActive(false);
    const engine::Vector3 to = _saveCellBtn ? _saveCellBtn->position() : (_boxBtn ? _boxBtn->transform()->position() : from);
    engine::Ref<engine::GameObject> held(copy);
    engine::Ref<MergeBoardPanel> self(this);
    DelayTimeToDo(delay, [held, self, to, arrived] {
        engine::GameObject* go = held.get();
        if (!go) return;
        go->SetActive(true);
        auto* t = static_cast<engine::RectTransform*>(go->transform());
        const engine::Vector3 d{to.x - t->position().x, to.y - t->position().y, 0};
        // The speed is constant at 1000 units a second with a floor of 0.05 s: 600 units take 0.6
        // s, and 20 units take 0.05 s instead of 0.02 s.
        const float seconds = std::max(0.05f, std::sqrt(d.x * d.x + d.y * d.y) / 1000.0f);
        engine::Tween::DOMove(t, to, seconds)
            .OnComplete([held, self, arrived] {
                if (engine::GameObject* g = held.get()) engine::Destroy(g);
                if (MergeBoardPanel* p = self.get()) p->UpdateSaveCell(false);
                if (arrived) arrived();
            })
            .SetLink(go);
    });
}

// ---- Generators ------------------------------------------------------------------------------------

void MergeBoardPanel::BoxGenerateItem(MergeItemView* generator, int id) {
    // Goes by the views' own ids and does not ask the position rules. When no view is empty, the
    // generated item is dropped without a message.
    std::vector<MergeItemView*> empty;
    for (const auto& view : newMergeItems)
        if (view && view->GetId() == -1) empty.push_back(view.get());
    if (empty.empty()) return;
    MergeItemView* chosen = empty[size_t(draw(int(empty.size())))];
    chosen->ChangeIcon(id, 0, false);
    chosen->CreateInit(generator ? generator->transform()->position() : transform()->position(), true);
}

void MergeBoardPanel::ItemGenerateItem(MergeItemView* generator, int id) {
    // Only a cell that passes the strict test: an empty cell under a cover or in a closed area
    // takes nothing.
    const std::vector<int> freeCells = GetBlankIndexList();
    // With no free cell ChooseItemCell answers -1, and the test below then returns before anything
    // is placed.
    const int target = ChooseItemCell(freeCells, id);
    if (target < 0 || size_t(target) >= newMergeItems.size() || !newMergeItems[size_t(target)]) return;
    MergeItemView* view = newMergeItems[size_t(target)].get();
    view->ChangeIcon(id, 0, false, 0, false);
    CheckAddOrRemoveWaitJumpAnim(view);
    view->CreateInit(generator ? generator->transform()->position() : transform()->position(), true);
}

// ---- Counter, padlock, received boxes -----------------------------------------------------------

void MergeBoardPanel::RebuildBoxLists() {
    // The farm's box button deals out boxes alone, so it keeps no dispense lists.
    if (_strategy->variant() == mergeboard::Variant::Farm) return;
    Merge().GetSortList(_boxFirstList, _boxSecondList);
}

void MergeBoardPanel::UpdateBoxCount(bool withAnim) {
    NewMergeManager& merge = Merge();
    // The counter is made on first use and starts at the present box count, so the first display
    // does not count up from zero.
    if (!_boxCountAnim && _boxCountText) {
        _boxCountAnim = _boxCountText->gameObject()->AddComponent<CountAnim>();
        _boxCountAnim->SetShowText(_boxCountText.get());
        _boxCountAnim->SetStartCount(merge.BoxCount());
    }
    int shown = merge.BoxCount();
    if (_strategy->variant() != mergeboard::Variant::Farm) {
        // Item 1 stands for a plain box. The first list goes before boxes, and the second list and
        // the rest of the stash come after them: with 2 boxes and item 7 at the head of the second
        // list the icon is 1, and with no boxes it is 7.
        int next = 1;
        if (!_boxFirstList.empty()) next = _boxFirstList.front().ItemId;
        else if (merge.BoxCount() == 0 && !_boxSecondList.empty()) next = _boxSecondList.front().ItemId;
        else if (merge.BoxCount() == 0 && merge.GetSaveCellDataCount() > 0) next = merge.GetGirstSaveCellData().ItemId;
        ShowNextBoxIcon(next);
        shown = mergeboard::ShownBoxCount(merge.BoxCount(), merge.GetSaveCellDataCount(), merge.ProgressAwardCount());
        // Must be read before the next line changes it. A plate that was hidden counts up from 0
        // when it comes back, instead of from an old number.
        const bool wasShown = !_boxCountTrans || _boxCountTrans->activeSelf();
        if (_boxCountTrans) _boxCountTrans->SetActive(shown > 0);
        if (withAnim && !wasShown && _boxCountAnim) _boxCountAnim->SetStartCount(0);
        if (_buyBoxIcon) _buyBoxIcon->SetActive(shown == 0 && EventRunning());
    }
    if (_boxCountAnim) {
        if (withAnim) _boxCountAnim->SetTarget(shown);
        else _boxCountAnim->SetStartCount(shown);
    } else if (_boxCountText) {
        _boxCountText->SetText(std::to_string(shown));
    }
}

void MergeBoardPanel::ShowNextBoxIcon(int id) {
    // Stored before the picture is looked at, so boxIconId() answers even on a board without the
    // icon image.
    _boxIconId = id;
    if (!_boxIconImage) return;
    auto* keeper = gameObject()->GetComponent<SpriteKeeper>();
    const std::string key = Merge().GetItemSpriteKey(id);
    engine::Sprite* sprite = keeper && !key.empty() ? keeper->Keep("Assets/" + key) : nullptr;
    if (_strategy->variant() == mergeboard::Variant::Door) LogUtility::Log("id = > " + std::to_string(id));
    _boxIconImage->SetSprite(sprite);
    _boxIconImage->SetColor(sprite ? engine::Color::white() : engine::Color::clear());
}

// The padlock is made the first time the button is locked and kept from then on; unlocking hides
// it. Unlocking a button that was never locked does nothing.
void MergeBoardPanel::UpdateBoxBtnLocked(bool locked) {
    if (!locked) {
        if (_boxBtnLockAnim) _boxBtnLockAnim->gameObject()->SetActive(false);
        return;
    }
    if (!_boxBtnLockAnim) {
        // Without a parent of its own the padlock hangs on the button's rectangle; with neither,
        // the call ends and a later one tries again.
        engine::RectTransform* root = _boxBtnLockRoot ? _boxBtnLockRoot.get() : dynamic_cast<engine::RectTransform*>(
                                                                                   _boxBtn ? _boxBtn->transform() : nullptr);
        if (!root) return;
        _boxBtnLockAnim = GameTools::GetLockAnim(nullptr, root);
        if (!_boxBtnLockAnim) return;
        _boxBtnLockAnim->transform()->SetLocalScale({1.2f, 1.2f, 1});
        _boxBtnLockAnim->transform()->SetLocalPosition({0, 32, 0});
    }
    _boxBtnLockAnim->gameObject()->SetActive(true);
    // Run on each lock, after the object is active again, so a reused padlock starts over.
    _boxBtnLockAnim->Init();
}

// On the farm a panel flies the boxes to the button, and the count event is posted from the
// flight's callback. The egg and door boards post it at once and pulse the button instead.
void MergeBoardPanel::OnNewMergeReceiveBox(const int& count) {
    if (_strategy->variant() == mergeboard::Variant::Farm) {
        engine::Ref<MergeBoardPanel> self(this);
        UIManager::Instance().ShowPanelAsync(kReceivePanelFarm, {}, true, {}, {}, [self, count](UIPanel*) {
            MergeBoardPanel* p = self.get();
            NewMergeGetBoxStruct fly;
            fly.Callback = [] { EventManager::Instance().PostNameEvent(EventName::UpdateNewMergeItemCount); };
            // The panel opens asynchronously, so the board may be gone by now; the target is then
            // null, as it is without a box button.
            fly.Target = p && p->_boxBtn ? dynamic_cast<engine::RectTransform*>(p->_boxBtn->transform()) : nullptr;
            fly.Count = count;
            fly.StartOffset = {-250, 0};
            fly.InSaveData = false;
            EventManager::Instance().FireValueEvent(EventName::FinishGetNewMergeBoxEndPosition, fly);
        });
        return;
    }
    EventManager::Instance().PostNameEvent(EventName::UpdateNewMergeItemCount);
    PlayReceiveAnim();
}

void MergeBoardPanel::PlayReceiveAnim() {
    if (_boxIconImage) {
        engine::Transform* icon = _boxIconImage->transform();
        // A second arrival can come while the icon is still pulsing. The old scaling is stopped
        // and the icon put back to its resting 0.78, where the pulse also ends, so repeated
        // arrivals do not leave it larger or smaller.
        engine::Tween::Kill(icon);
        icon->SetLocalScale({0.78f, 0.78f, 1});
        engine::Ref<MergeBoardPanel> self(this);
        engine::Sequence pulse = engine::Tween::Sequence();
        pulse.Append(engine::Tween::DOScale(icon, 1.2f, 0.3f));
        pulse.Append(engine::Tween::DOScale(icon, 0.78f, 0.15f));
        // The number changes when the pulse is over, 0.45 s after it starts; a board without the
        // icon updates it at once.
        pulse.AppendCallback([self] {
            if (MergeBoardPanel* p = self.get()) p->UpdateBoxCount(true);
        });
        pulse.SetLink(icon->gameObject());
    } else {
        UpdateBoxCount(true);
    }
    if (_boxBtn) SparkleAt(_boxBtn->transform());
    VibrationController::Instance().PlayVibration();
    AudioManager::Instance().PlaySound(kReceiveSound);
}

void MergeBoardPanel::SparkleAt(engine::Transform* parent) {
    if (!parent) return;
    // The template is loaded on the first sparkle and kept for later ones. If it cannot be loaded,
    // the effect is left out and the caller carries on.
    if (!_getMergeItemEffect) _getMergeItemEffect = engine::AssetStore::Instance().Load<engine::Template>(kGetMergeItemEffect);
    if (engine::GameObject* go = _getMergeItemEffect ? _getMergeItemEffect->Instantiate(parent, false) : nullptr) {
        go->transform()->SetLocalPosition({0, 0, 0});
        go->transform()->SetLocalScale({1, 1, 1});
        engine::Destroy(go, 1.0f);
    }
}

// ---- Jump list ---------------------------------------------------------------------------------------

void MergeBoardPanel::ClickAutoJumpCell() {
    // Moves one parked entry per call, from the front of the jump list to a random empty cell. The
    // item seems to leap out of the first cell, in index order, that still has jumps waiting;
    // without such a cell or an empty one nothing changes.
    NewMergeManager& merge = Merge();
    if (!CanTouchAndDrag() || merge.GetAutoJumpCellDataCount() <= 0) return;
    std::vector<int> candidates;
    int source = -1;
    for (size_t i = 0; i < newMergeItems.size(); ++i) {
        const NewMergeCellData cell = merge.GetCellData(int(i));
        if (cell.ItemId == -1) candidates.push_back(int(i));
        else if (source < 0 && cell.WaitJumpCount > 0) source = int(i);
    }
    if (source < 0 || candidates.empty()) return;
    MergeItemView* from = newMergeItems[size_t(source)].get();
    const int target = candidates[size_t(draw(int(candidates.size())))];
    MergeItemView* view = newMergeItems[size_t(target)].get();
    // Tested before the lock and before the entry is taken, so a missing view costs no entry.
    if (!from || !view) return;
    LockTouch(0.2f);
    const NewMergeCellData entry = merge.GetFirstAutoJumpCellData();
    view->ChangeIcon(entry.ItemId, entry.Time, false, entry.WaitJumpCount, entry.HaveContainInfo);
    CheckAddOrRemoveWaitJumpAnim(view);
    view->CreateInit(from->transform()->position(), true);
    // The entry leaves the list after its view has been filled.
    merge.RemoveFirstAutoJumpCellData();
    NewMergeCellData cell = merge.GetCellData(source);
    cell.WaitJumpCount = std::max(0, cell.WaitJumpCount - 1);
    // The lowered count is saved before the marker check, which reads the saved cell and not the
    // view. A source with 2 jumps goes to 1 and keeps its marker; from 1 it goes to 0 and loses
    // it.
    merge.SetCellData(source, cell);
    from->SetWaitJumpCount(cell.WaitJumpCount);
    CheckAddOrRemoveWaitJumpAnim(from);
}

// Brings the marker in line with the saved jump count and can be called any number of times: an
// existing marker is reused, and a missing one is not removed twice. The farm shows no such
// markers.
void MergeBoardPanel::CheckAddOrRemoveWaitJumpAnim(MergeItemView* item) {
    if (!item || _strategy->variant() == mergeboard::Variant::Farm) return;
    engine::Transform* existing = item->transform()->Find(kWaitJumpName);
    if (Merge().GetCellData(item->gridID()).WaitJumpCount > 0) {
        if (!existing) {
            engine::GameObject* marker = nullptr;
            // A pooled marker may have been destroyed along with its parent, so dead references
            // are thrown away until a live one turns up.
            while (!marker && !_waitJumpCellPool.empty()) {
                marker = _waitJumpCellPool.back().get();
                _waitJumpCellPool.pop_back();
            }
            if (!marker && BoxParticle) marker = engine::Instantiate(BoxParticle.get(), item->transform());
            if (!marker) return;
            marker->SetActive(true);
            marker->transform()->SetParent(item->transform(), false);
            marker->transform()->SetLocalScale({1, 1, 1});
            marker->transform()->SetLocalPosition({0, -60, 0});
            // This name is how the next call finds the marker under the item; without it a second
            // one would be added.
            marker->SetName(kWaitJumpName);
            existing = marker->transform();
        }
        existing->SetAsLastSibling();
        return;
    }
    if (!existing) return;
    // Moved off the item before it is pooled, so that Find no longer sees it there and the next
    // marker for this cell comes from the pool again.
    existing->SetParent(_poolRoot ? _poolRoot.get() : transform(), false);
    existing->gameObject()->SetActive(false);
    _waitJumpCellPool.emplace_back(existing->gameObject());
}

// ---- The level strip -----------------------------------------------------------------------------

void MergeBoardPanel::JumpToKeyPosition(std::function<void()> callback) {
    // The strip and its icons are the slider's; without them the caller goes on at once.
    NewMergeManager& merge = Merge();
    const int area = merge.HaveUnlockAreaId();
    // The door board goes from area 3 straight to area 5; otherwise the next area is one higher,
    // so 2 gives 3.
    const int next = _strategy->variant() == mergeboard::Variant::Door && area == 3 ? area + 2 : area + 1;
    const int keyLevel = merge.GetIdWithUnlockArea(next);
    // Scrolls only towards a key level that exists and is not below the level reached. When
    // ScrollStripToKey answers true it will run the callback itself at the end of the scroll, so
    // returning here keeps it from running twice; in every other case it runs at once below.
    if (keyLevel != -1 && keyLevel >= merge.LevelIndex() && ScrollStripToKey(merge.GetRecentKeyIndex(),
                                                                             merge.GetPreKeyIndex(), callback))
        return;
    if (callback) callback();
}

}  // namespace tessavel
