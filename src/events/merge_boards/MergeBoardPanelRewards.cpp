// What a merge pays on a board: the reward items on free cells (a possible bubble of the result
// first, the rest parked), the bubble tip with its pop and buy dialogs, the count pop-up and coin
// burst of collected items, and the self-collecting top gold of the egg and door boards. Every
// record changes when the rule decides (coins credited, cells and stash written, the bubble's
// removal committed); the flights and bursts only show it.
#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/MergeBoardPanel.h"
#include "events/merge_boards/MergeBubbles.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/AnimWidgets.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/UserData.h"
#include "gamedata/services/AudioManager.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

// The farm treats the first find of this id specially: RewardRoutine tests it before unlocking and
// later announces it through ShowGetNewItem.
constexpr int kFirstGrassId = 13;
constexpr const char* kPropAtlas = "SpriteAtlas/Common";
constexpr const char* kPropIconPrefix = "GamePropIconLittle";
// This child carries the light's picture and is what gets scaled in and out; the light's root is
// only positioned and switched on or off.
constexpr const char* kGoldLightChild = "ani_putpiece";

// Falls back to a search by name when the view has no child transform set. Null comes back at
// whichever step fails, so callers may pass held.get() straight in and test just the result.
MergeBubbleIcon* IconOf(MergeItemView* view) {
    if (!view) return nullptr;
    engine::Transform* child = view->childTransform();
    if (!child && view->parentTransform) child = view->parentTransform->Find(MergeItemView::kIconName);
    return child ? child->gameObject()->GetComponent<MergeBubbleIcon>() : nullptr;
}

// Credits what an entry pays; every type goes into the player's record.
void Credit(int itemId, int count) {
    // No user record or a zero count changes nothing. Callers must credit a reward once, because
    // nothing here detects a repeat.
    UserData* user = GameDataManager::Instance().UserData.get();
    if (!user || count == 0) return;
    user->UpdateItemCount(ItemType(itemId), count, true, true, 0.0f);
}

// Keeps a running count through scope. Inside a coroutine the object lives in its frame, so the
// count stays raised across every co_await and drops on any co_return, or when a suspended frame
// is destroyed. The counted variable must outlive that frame.
struct Counted {
    int& n;
    explicit Counted(int& c) : n(c) { ++n; }
    ~Counted() { --n; }
};

}  // namespace

// ---- The reward routine --------------------------------------------------------------------------

void MergeBoardPanel::CreateAniReward(MergeItemView* mergeItem0, int level, bool haveNewId,
                                      std::function<void()> callback) {
    // The callback still runs when there is nothing to reward, so a caller waiting on it is not
    // left hanging.
    if (!mergeItem0) {
        if (callback) callback();
        return;
    }
    // The routine gets a Ref instead of the raw pointer because the item may be destroyed during
    // one of its waits.
    StartCoroutine(RewardRoutine(engine::Ref<MergeItemView>(mergeItem0), level, haveNewId, std::move(callback)));
}

// The cell's view flies the reward in from the merged item (registering a bubble's id).
void MergeBoardPanel::PlaceReward(MergeItemView* view, int id, std::int64_t qipaoTime, engine::Vector3 from) {
    // viewAt yields null for a bad index or an empty slot, and that value arrives here unchecked.
    // A qipaoTime of 0 marks a plain item, while a bubble passes its expiry in milliseconds.
    if (!view) return;
    view->CreateReward(id, qipaoTime, from);
    CheckAddOrRemoveWaitJumpAnim(view);
}

engine::Routine MergeBoardPanel::RewardRoutine(engine::Ref<MergeItemView> mergeItem0, int level, bool haveNewId,
                                               std::function<void()> callback) {
    Counted running(_rewardRoutines);
    NewMergeManager& merge = Merge();
    const bool farm = _strategy->variant() == mergeboard::Variant::Farm;
    const bool door = _strategy->variant() == mergeboard::Variant::Door;
    // The row may be null. No rewards are listed and no bubble is rolled then, but the end of the
    // routine is still reached and the callback still runs.
    const NewMergeItemData* data = merge.GetMergeItemData(level);
    // 1. Every reward id counts as found before anything lands; the farm's first grass goes first.
    std::vector<int> rewards;
    bool newGrass = false;
    if (data && data->Reward) {
        for (const ItemData& entry : *data->Reward) {
            // This has to be asked before AddNewUnlockId a few lines down, which records the id as
            // found and would make the answer false.
            const bool firstGrass = farm && entry.itemId == kFirstGrassId && !merge.CheckUnlock(kFirstGrassId);
            // Counts are flattened to one list entry per piece, so each piece can take its own
            // cell: an entry of id 2 with itemNum 3 becomes 2, 2, 2.
            for (int n = 0; n < entry.itemNum; ++n) rewards.push_back(entry.itemId);
            merge.AddNewUnlockId(entry.itemId);
            if (firstGrass && entry.itemNum > 0) {
                // The erase relies on the find succeeding, which itemNum > 0 guarantees because
                // the id was pushed just above. One piece moves to the front: 5, 13, 13 becomes
                // 13, 5, 13.
                rewards.erase(std::find(rewards.begin(), rewards.end(), kFirstGrassId));
                rewards.insert(rewards.begin(), kFirstGrassId);
                newGrass = true;
            }
        }
    }
    AudioManager::Instance().PlaySound(kRewardSound);
    // A snapshot of the empty cells, from which takeCell removes each one it hands out. The door
    // asks its own list; the other boards take the views whose id is -1 and skip null slots.
    std::vector<int> freeCells;
    if (door) {
        freeCells = GetBlankIndexList();
    } else {
        for (size_t i = 0; i < newMergeItems.size(); ++i)
            if (newMergeItems[i] && newMergeItems[i]->GetId() == -1) freeCells.push_back(int(i));
    }
    MergeItemView* origin = mergeItem0.get();
    // The start point is read once, before any wait, so later flights still have it if the merged
    // item goes away. Without an item the panel's own position serves.
    const engine::Vector3 from = origin ? origin->transform()->position() : transform()->position();
    auto viewAt = [this](int cell) {
        return cell >= 0 && size_t(cell) < newMergeItems.size() ? newMergeItems[size_t(cell)].get() : nullptr;
    };
    // Hands out a free cell and removes it, so no cell is given twice in one run. Callers must
    // check that freeCells is not empty. The item id matters only on the door, where
    // GetAvaliableIndex picks the cell and has to return a member of the list; elsewhere the cell
    // is drawn at random.
    auto takeCell = [&](int itemId) {
        size_t k = 0;
        if (door) {
            const int cell = GetAvaliableIndex(freeCells, itemId);
            k = size_t(std::find(freeCells.begin(), freeCells.end(), cell) - freeCells.begin());
        } else {
            k = size_t(draw(int(freeCells.size())));
        }
        const int cell = freeCells[k];
        freeCells.erase(freeCells.begin() + std::ptrdiff_t(k));
        return cell;
    };
    // 4. The bubble roll.
    if (data && !freeCells.empty() && merge.GetQipaoCount() <= 1 && data->QiPao >= 1) {
        // QiPao works as a percentage: with QiPao at 30, draws 0 to 29 make a bubble and 30 to 99
        // do not.
        const int r = draw(100);
        // On the egg and door boards an unfinished bubble guide forces the bubble whatever the
        // draw. The two tests that follow can only take it away again, so they must stay after
        // this line.
        bool made = r < data->QiPao || (!farm && !merge.GuideQipaoOver());
        // While the bubble guide is unfinished, a merge that also found a new id gets no bubble.
        if (haveNewId && !merge.GuideQipaoOver()) made = false;
        // Vetoes that beat both the draw and the guide: ContainQipao reports this id, the id lies
        // outside 4 to 7, or the little gold guide is not over.
        if (merge.ContainQipao(data->Id) || data->Id < 4 || data->Id > 7 || !merge.GuideLittleGoldOver()) made = false;
        if (made) {
            // The bubble takes its cell before any reward does. With one free cell left, the
            // bubble gets it and all the rewards are parked.
            MergeItemView* view = viewAt(takeCell(data->Id));
            // The seconds are widened to 64 bits before the multiplication, to match the
            // millisecond clock. A 60 second bubble would expire at now + 60000.
            const std::int64_t expiry = LoopActivityManager::NowMs() + std::int64_t(kBubbleSeconds) * 1000;
            PlaceReward(view, data->Id, expiry, from);
            if (!farm && view && !merge.CheckUnlock(data->Id)) QueueUnlockId(data->Id, view->transform()->position());
            co_await engine::Wait::Seconds(0.1f);
        }
    }
    // 5. The egg's and door's level 4 pays one 4 less.
    if (!farm && level == 4)
        if (auto it = std::find(rewards.begin(), rewards.end(), 4); it != rewards.end()) rewards.erase(it);
    // 6. Placement, one every 0.1 s.
    while (!freeCells.empty() && !rewards.empty()) {
        // The door keeps the list order, since its cell is chosen to suit the item at the front.
        // The other boards draw the cell and the reward independently, so entry may point anywhere
        // in the list.
        size_t entry = 0;
        int cell = -1;
        if (door) {
            cell = takeCell(rewards.front());
        } else {
            cell = takeCell(-1);
            entry = size_t(draw(int(rewards.size())));
        }
        const int id = rewards[entry];
        rewards.erase(rewards.begin() + std::ptrdiff_t(entry));
        MergeItemView* view = viewAt(cell);
        PlaceReward(view, id, 0, from);
        // Clearing newGrass limits the announcement to one piece even when several of id 13 are
        // placed. It comes 0.4 s later through the delay manager, so the panel is held by Ref and
        // checked again when the task runs.
        if (view && farm && newGrass && id == kFirstGrassId) {
            newGrass = false;
            const engine::Vector3 at = view->transform()->position();
            engine::Ref<MergeBoardPanel> self(this);
            DelayTaskManager::Instance().DelayToDo(0.4f, [self, at] {
                if (MergeBoardPanel* p = self.get()) p->ShowGetNewItem(kFirstGrassId, at);
            });
        }
        if (view && !farm && !merge.CheckUnlock(id)) QueueUnlockId(id, view->transform()->position());
        // The wait also follows the last placement, so the parking below and the callback come at
        // least 0.1 s after the final item was placed.
        co_await engine::Wait::Seconds(0.1f);
    }
    // 7. What found no cell is parked now; only its flight is still to come.
    if (farm) {
        // With nothing left over there is no flight to carry the callback, so it runs here.
        if (rewards.empty()) {
            if (callback) callback();
            co_return;
        }
        float extra = 0.0f;
        for (size_t i = 0; i < rewards.size(); ++i) {
            // Only a hidden stash button is switched on, and the flights then start 0.4 s later.
            // The test fails for the remaining items, but extra keeps its value for them too.
            if (_saveCellBtn && !_saveCellBtn->gameObject()->activeSelf()) {
                _saveCellBtn->gameObject()->SetActive(true);
                extra = 0.4f;
            }
            // The record is written before its flight starts, so a flight that is cut short loses
            // nothing.
            merge.AddSaveCellData(mergeboard::ParkedRecord(rewards[i]), true);
            // Flights start 0.1 s apart: three items leave at 0, 0.1 and 0.2 s, or at 0.4, 0.5 and
            // 0.6 s if the button was just shown. Only the last one receives the callback, so it
            // is handed over once.
            FlyToStash(rewards[i], from, extra + 0.1f * float(i), i + 1 == rewards.size() ? callback : nullptr);
        }
        co_return;
    }
    // The egg and door boards queue leftovers in their own list, which does not depend on the
    // merged item still existing. Only the waiting count below needs its view.
    for (int id : rewards) merge.AddAutoJumpCellData(mergeboard::ParkedRecord(id));
    // The pointer is fetched again because the waits above may have outlived the item.
    if (!rewards.empty() && (origin = mergeItem0.get()) != nullptr) {
        NewMergeCellData cell = merge.GetCellData(origin->gridID());
        // Adds to what the cell already waits for: a count of 1 with two leftovers becomes 3. The
        // record is saved first, then the view gets the same number, and only then is the
        // animation checked against it.
        cell.WaitJumpCount += int(rewards.size());
        merge.SetCellData(origin->gridID(), cell);
        origin->SetWaitJumpCount(cell.WaitJumpCount);
        CheckAddOrRemoveWaitJumpAnim(origin);
    }
    if (callback) callback();
}

// ---- The bubble tip ------------------------------------------------------------------------------

void MergeBoardPanel::BindTip() {
    engine::Ref<MergeBoardPanel> self(this);
    // Each handler goes through a Ref, so a click arriving after the panel is gone does nothing. A
    // missing button is skipped.
    auto bind = [&](engine::Button* button, void (MergeBoardPanel::*action)()) {
        if (!button) return;
        AddButtonClick(button, [self, action] {
            if (MergeBoardPanel* p = self.get()) (p->*action)();
        });
    };
    bind(_getTipPopBtn.get(), &MergeBoardPanel::OnClickGetTip_Zhen);
    bind(_getTipBuyBtn.get(), &MergeBoardPanel::OnClickGetTip_Buy);
    bind(_getTipCloseBtn.get(), &MergeBoardPanel::OnClickCloseGetTip);
    // The theme's pictures of the bubbles, the tip and the gold light.
    auto* keeper = gameObject()->GetComponent<SpriteKeeper>();
    // Without a SpriteKeeper only the pictures are skipped; the buttons are already bound by now.
    if (!keeper) return;
    const std::string folder =
        std::string(MergeItemView::kPictureFolder) + std::to_string(LoopActivityManager::Instance().GetThemeId()) + "/";
    // A null sprite turns the image transparent, and a later valid one restores it to white.
    auto put = [](engine::Image* image, engine::Sprite* sprite) {
        if (!image) return;
        image->SetSprite(sprite);
        image->SetColor(sprite ? engine::Color::white() : engine::Color::clear());
    };
    if (getTipBg) put(getTipBg->gameObject()->GetComponent<engine::Image>(), keeper->Keep(folder + "merge_tip_bg"));
    // The picture goes onto the prefab itself, so lights instantiated from it afterwards carry it
    // without being set one by one.
    if (_goldLightPrefab)
        if (engine::Transform* glow = _goldLightPrefab->transform()->Find(kGoldLightChild))
            put(glow->gameObject()->GetComponent<engine::Image>(), keeper->Keep(folder + "merge_gold_light"));
    engine::Sprite* bubble = keeper->Keep(folder + "merge_bubble");
    if (_cellsRoot)
        for (int i = 0; i < _cellsRoot->childCount(); ++i)
            if (auto* v = _cellsRoot->GetChild(i)->gameObject()->GetComponent<MergeItemView>())
                if (MergeBubbleIcon* icon = IconOf(v); icon && icon->pao)
                    put(icon->pao->gameObject()->GetComponent<engine::Image>(), bubble);
}

void MergeBoardPanel::ShowGetTip(MergeItemView* mergeItem) {
    if (!mergeItem || !getTip) return;
    // The pop and buy handlers take no argument and read the bubble from here, so it must be set
    // before the tip can be clicked.
    _mergeItemQiPao = mergeItem;
    const NewMergeItemData* row = mergeItem->itemData();
    if (txtDiamondNum) txtDiamondNum->SetText(std::to_string(row ? row->Gold : 0));
    if (auto* timer = getTip->GetComponent<MergeShowTime>()) timer->ReStart();
    engine::Transform* tip = getTip->transform();
    // A hide still in progress would go on shrinking and fading the tip that is about to open, so
    // both tweens are stopped first.
    engine::Tween::Kill(tip);
    if (getTipCG) engine::Tween::Kill(getTipCG.get());
    // The world position puts the tip on the item; the 72 unit lift is then applied in local
    // space, so it follows the canvas scale.
    tip->SetPosition(mergeItem->transform()->position());
    const engine::Vector3 local = tip->localPosition();
    tip->SetLocalPosition({local.x, local.y + 72, local.z});
    getTip->SetActive(true);
    // Full scale is needed for the measuring below, because the screen rectangle of a shrunken tip
    // would say nothing about its final width.
    tip->SetLocalScale({1, 1, 1});
    if (getTipBg) {
        float x = 0;
        if (_strategy->variant() == mergeboard::Variant::Farm) {
            const int column = mergeItem->gridID() % mergeboard::kFarmGrid.columns;
            // Only the edge columns shift the background inwards: column 0 by 133 to the right,
            // the last column by 133 to the left. On a pad layout it stays centred.
            if (!UIRoot::IsLogicPad()) x = column == 0 ? 133.0f : column == mergeboard::kFarmGrid.columns - 1 ? -133.0f : 0.0f;
        } else {
            // Kept 20 screen pixels inside the screen, measured at full size.
            getTipBg->SetLocalPosition({0, getTipBg->localPosition().y, 0});
            const engine::Camera* camera = UIRoot::Instance() ? UIRoot::Instance()->Camera.get() : nullptr;
            const engine::Rect r = engine::RectTransformUtility::ScreenRect(getTipBg.get(), camera);
            // Converts screen pixels into the background's local units. A sizeDelta of 400 shown
            // 200 pixels wide gives 2 units per pixel; a zero width falls back to 1 and avoids the
            // division.
            const float perPixel = r.width > 0 ? getTipBg->sizeDelta().x / r.width : 1.0f;
            const float width = float(engine::Screen::width());
            // With 2 units per pixel, a left edge at 5 shifts by (20 - 5) * 2 = 30. On a 1080
            // pixel screen a right edge at 1100 shifts by (1060 - 1100) * 2 = -80. The left edge
            // is tested first and wins if both are too close.
            if (r.x < 20) x = (20 - r.x) * perPixel;
            else if (r.x + r.width + 20 > width) x = (width - 20 - (r.x + r.width)) * perPixel;
        }
        getTipBg->SetLocalPosition({x, getTipBg->localPosition().y, 0});
    }
    // Measuring is done, so the tip goes back to zero size as the start of its opening tween.
    tip->SetLocalScale({0, 0, 1});
    if (getTipCG) {
        getTipCG->SetAlpha(0);
        engine::Tween::DOFade(getTipCG.get(), 1.0f, 0.2f).SetLink(getTip.get());
    }
    engine::Tween::DOScale(tip, 1.0f, 0.2f).SetEase(engine::Ease::OutBack).SetLink(getTip.get());
}

// Shrinks and fades the tip but leaves its object active and _mergeItemQiPao set.
// OnClickCloseGetTip is the one that also forgets the item.
void MergeBoardPanel::HideTip() {
    if (!getTip || !getTip->activeSelf()) return;
    engine::Tween::Kill(getTip->transform());
    if (getTipCG) engine::Tween::DOFade(getTipCG.get(), 0.0f, 0.1f).SetLink(getTip.get());
    engine::Tween::DOScale(getTip->transform(), 0.0f, 0.1f).SetLink(getTip.get());
}

void MergeBoardPanel::OnClickCloseGetTip() {
    _mergeItemQiPao = nullptr;
    HideTip();
}

namespace {

// Opens a bubble dialog for `row`; `confirmed` runs when the player confirms it.
void OpenBubbleDialog(const char* panel, std::string_view event, bool postForNextFrame, const NewMergeItemData& row,
                      std::function<void()> confirmed) {
    // The row is sent only once the panel has opened, so the dialog exists when the event arrives.
    // It is captured by copy and stays valid if the item changes meanwhile; event is a view, so
    // its text must outlive the loading.
    UIManager::Instance().ShowPanelAsync(panel, {}, true, {}, std::move(confirmed),
                                         [event, postForNextFrame, row](UIPanel*) {
                                             if (postForNextFrame) EventManager::Instance().PostObjectEvent(event, row);
                                             else EventManager::Instance().FireObjectEvent(event, row);
                                         });
}

}  // namespace

void MergeBoardPanel::OnClickGetTip_Zhen() {
    MergeItemView* item = _mergeItemQiPao.get();
    if (!item || !item->itemData()) return;
    engine::Ref<MergeItemView> held(item);
    engine::Ref<MergeBoardPanel> self(this);
    // The farm posts the row for the next frame, while the egg and door boards fire it at once.
    OpenBubbleDialog(kPopBubblePanel, EventName::UpdateMergePopData, _strategy->variant() == mergeboard::Variant::Farm,
                     *item->itemData(), [self, held] {
                         MergeBubbleIcon* icon = IconOf(held.get());
                         MergeBoardPanel* p = self.get();
                         // The icon is looked up on confirmation, not on the click, because the
                         // board may change while the dialog is open. A found icon also proves
                         // that held is still alive, so isHaveAD can be called on it.
                         if (!icon || !p || !held->isHaveAD()) return;
                         // Popped now; the burst follows.
                         icon->CommitGiveUp();
                         engine::Ref<MergeBubbleIcon> shown(icon);
                         // By now the removal is committed, so if the icon vanishes within this
                         // half second only its burst is skipped; the sound still plays and the
                         // tip still closes.
                         p->DelayTimeToDo(0.5f, [self, shown] {
                             AudioManager::Instance().PlaySound(kPopSound);
                             if (MergeBubbleIcon* i = shown.get()) i->PlayBurst(1.5f);
                             if (MergeBoardPanel* b = self.get()) b->OnClickCloseGetTip();
                         });
                     });
    // Runs right after the click, without waiting for the answer. The confirm callback carries its
    // own Ref to the item and does not depend on the tip.
    HideTip();
}

// Follows the same path as the pop: hold the item, open the dialog, hide the tip, and change the
// bubble only in the confirm callback.
void MergeBoardPanel::OnClickGetTip_Buy() {
    MergeItemView* item = _mergeItemQiPao.get();
    if (!item || !item->itemData()) return;
    engine::Ref<MergeItemView> held(item);
    engine::Ref<MergeBoardPanel> self(this);
    OpenBubbleDialog(kBuyBubblePanel, EventName::UpdateMergeBuyData, _strategy->variant() == mergeboard::Variant::Farm,
                     *item->itemData(), [self, held] {
                         MergeBubbleIcon* icon = IconOf(held.get());
                         MergeBoardPanel* p = self.get();
                         if (!icon || !p) return;
                         // Paid: kept now, whatever happens in the next half second.
                         icon->CommitBuy();
                         engine::Ref<MergeBubbleIcon> shown(icon);
                         p->DelayTimeToDo(0.5f, [self, shown] {
                             AudioManager::Instance().PlaySound(kPaySound);
                             if (MergeBubbleIcon* i = shown.get()) i->PlayBurst(1.5f);
                             if (MergeBoardPanel* b = self.get()) b->OnClickCloseGetTip();
                         });
                     });
    HideTip();
}

// ---- Coins and items from collected items --------------------------------------------------------

void MergeBoardPanel::FlyReward(engine::RectTransform* target, const ItemData& itemData, bool hightest) {
    // On the egg and door boards, item 0 from a top item plays the coin burst; everything else
    // gets the count pop-up. Both branches credit the player inside the method they call, so
    // callers must not credit as well.
    if (_strategy->variant() != mergeboard::Variant::Farm && itemData.itemId == 0 && hightest) {
        // The start point must be set first, because PlayGetCoinAnim launches the burst from it.
        if (_coinEffect) _coinEffect->StartTransform = target;
        PlayGetCoinAnim(itemData.itemNum);
        return;
    }
    ShowGetItemAnim(target, ItemType(itemData.itemId), itemData.itemNum, false);
}

void MergeBoardPanel::PlayGetCoinAnim(int count) {
    Credit(int(ItemType::Gold), count);
    if (_coinEffect) _coinEffect->CoinEffectShow({}, {}, 1.0f, 1.0f);
}

// Credits and then shows. Code that has already paid, such as BigGoldRoutine, calls ShowItemPopup
// directly to avoid paying twice.
void MergeBoardPanel::ShowGetItemAnim(engine::RectTransform* rectTransform, ItemType itemType, int count,
                                      bool isUnLimit) {
    Credit(int(itemType), count);
    ShowItemPopup(rectTransform, itemType, count, isUnLimit);
}

void MergeBoardPanel::ShowItemPopup(engine::RectTransform* rectTransform, ItemType itemType, int count,
                                    bool isUnLimit) {
    // Without a loaded template there is no pop-up, but gold still brings up the coin bar further
    // down.
    auto* tpl = _getPropItem ? dynamic_cast<engine::Template*>(_getPropItem->object()) : nullptr;
    if (engine::GameObject* go = tpl ? tpl->Instantiate(transform(), false) : nullptr) {
        engine::Transform* t = go->transform();
        t->SetPosition(rectTransform ? rectTransform->position() : transform()->position());
        const engine::Vector3 local = t->localPosition();
        t->SetLocalPosition({local.x, local.y + 100, 0});
        if (engine::Transform* icon = t->Find("Image_icon")) {
            if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
                const bool coin = itemType == ItemType::Gold;
                // Gold has a named sprite; other types build the name from their number, so type 5
                // looks for GamePropIconLittle5.
                image->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(
                    kPropAtlas, coin ? std::string("Coin") : kPropIconPrefix + std::to_string(int(itemType))));
                image->SetNativeSize();
                if (coin) icon->SetLocalScale({0.8f, 0.8f, 1});
            }
            if (engine::Transform* unLimit = icon->Find("Image_unLimit")) unLimit->gameObject()->SetActive(isUnLimit);
        }
        if (engine::Transform* text = t->Find("Text_count"))
            if (auto* label = text->gameObject()->GetComponent<engine::Text>()) label->SetText("+ " + std::to_string(count));
    }
    if (itemType != ItemType::Gold) return;
    ShowCoinBar();
    // Restarts the countdown: gold shown at 0 s and again at 1.5 s hides the bar at 3.5 s instead
    // of 2 s.
    CancelInvoke("WillHideCoinBar");
    engine::Ref<MergeBoardPanel> self(this);
    Invoke("WillHideCoinBar", [self] {
        if (MergeBoardPanel* p = self.get()) p->WillHideCoinBar();
    }, 2.0f);
}

// ---- The top gold collects itself (egg, door) ------------------------------------------------------

void MergeBoardPanel::AutoGetBigGold(MergeItemView* target) {
    if (!target) return;
    StartCoroutine(BigGoldRoutine(engine::Ref<MergeItemView>(target)));
}

engine::Routine MergeBoardPanel::BigGoldRoutine(engine::Ref<MergeItemView> target) {
    MergeItemView* view = target.get();
    if (!view || !view->itemData()) co_return;
    // The row and its reward list are copied before the first wait, so the later steps do not need
    // the view's data, which the emptied cell may no longer provide.
    const NewMergeItemData row = *view->itemData();
    const int grid = view->gridID();
    // Paid and emptied now; the light and the burst only show it.
    std::vector<ItemData> rewards = row.Reward ? *row.Reward : std::vector<ItemData>{};
    for (const ItemData& entry : rewards) Credit(entry.itemId, entry.itemNum);
    NewMergeCellData cell = Merge().GetCellData(grid);
    cell.ItemId = -1;
    cell.Time = 0;
    Merge().SetCellData(grid, cell);
    // Matches the three waits below, 0.4 + 0.5 + 0.5 = 1.4 s, so touches stay locked while the
    // cell still shows an item its record no longer has. Change the two together.
    LockTouch(1.4f);
    if (side) side->SetActive(false);
    co_await engine::Wait::Seconds(0.4f);
    engine::Ref<engine::GameObject> light(ShowGoldLight(grid));
    co_await engine::Wait::Seconds(0.5f);
    if (!(view = target.get())) co_return;
    if (view->icon()) view->icon()->SetColor(engine::Color::clear());
    auto* rect = dynamic_cast<engine::RectTransform*>(view->transform());
    for (const ItemData& entry : rewards) {
        // The same choice between burst and pop-up as in FlyReward, but through calls that do not
        // credit, since the rewards were paid at the start.
        if (entry.itemId == 0 && row.Highest) {
            if (_coinEffect) {
                _coinEffect->StartTransform = rect;
                _coinEffect->CoinEffectShow({}, {}, 1.0f, 1.0f);
            }
        } else {
            ShowItemPopup(rect, ItemType(entry.itemId), entry.itemNum, false);
        }
    }
    co_await engine::Wait::Seconds(0.5f);
    // The light is returned before the view is checked, so at this point it goes back to the queue
    // even if the view is gone. A null light is accepted.
    RemoveLight(light.get());
    if (!(view = target.get())) co_return;
    // The icon was made clear when the burst began. Its colour has to return before ItemInit, or
    // the next item in this cell could stay invisible.
    if (view->icon()) view->icon()->SetColor(engine::Color::white());
    view->ItemInit();
}

// Reuses a parked light before creating one. The caller holds the light until it passes it to
// RemoveLight, which puts it back in the queue.
engine::GameObject* MergeBoardPanel::ShowGoldLight(int index) {
    engine::GameObject* light = nullptr;
    // Parked lights are held by Ref and may have been destroyed since, so dead entries are dropped
    // until a live one turns up.
    while (!light && !_goldLightQueue.empty()) {
        light = _goldLightQueue.front().get();
        _goldLightQueue.pop_front();
    }
    if (!light && _goldLightPrefab)
        light = engine::Instantiate(_goldLightPrefab.get(), _goldLightBg ? static_cast<engine::Transform*>(_goldLightBg.get())
                                                                         : transform());
    if (!light) return nullptr;
    // An index outside the board, or an empty slot, leaves the light where it was; it is still
    // shown.
    if (index >= 0 && size_t(index) < newMergeItems.size() && newMergeItems[size_t(index)])
        light->transform()->SetPosition(newMergeItems[size_t(index)]->transform()->position());
    light->SetActive(true);
    if (engine::Transform* glow = light->transform()->Find(kGoldLightChild)) {
        engine::Tween::Kill(glow);
        glow->SetLocalScale({0, 0, 1});
        engine::Tween::DOScale(glow, 1.0f, 0.2f).SetEase(engine::Ease::OutBack).SetLink(light);
    }
    return light;
}

void MergeBoardPanel::RemoveLight(engine::GameObject* obj) {
    if (!obj) return;
    engine::Ref<engine::GameObject> held(obj);
    engine::Ref<MergeBoardPanel> self(this);
    // Runs when the shrink ends, up to 0.2 s later, so both objects are checked again. If the
    // panel is gone the light is only switched off.
    auto park = [held, self] {
        engine::GameObject* light = held.get();
        MergeBoardPanel* p = self.get();
        if (!light) return;
        light->SetActive(false);
        if (p) p->_goldLightQueue.push_back(held);
    };
    engine::Transform* glow = obj->transform()->Find(kGoldLightChild);
    // With no child to shrink, no tween would ever call park, so the light is parked at once.
    if (!glow) {
        park();
        return;
    }
    // An opening tween still running would work against the shrink on the same scale, so it is
    // stopped first.
    engine::Tween::Kill(glow);
    engine::Tween::DOScale(glow, 0.0f, 0.2f).OnComplete(park).SetLink(obj);
}

}  // namespace tessavel
