// The item view's input and motion: dragging an item and the drop, what a tap does by item type,
// a reward list paid one entry a tap, a gold item's payout, a reward item's arrival, the merge
// lights, the flights into the stash, the egg board's nudge and an item's removal.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/MergeBoardMoveRules.h"
#include "events/merge_boards/MergeBoardPanel.h"
#include "events/merge_boards/MergeItemView.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/ItemUtil.h"
#include "gamedata/services/AudioManager.h"

namespace tessavel {

namespace {

using mergeboard::Variant;

constexpr const char* kClickSound = "SoundCommon/UIClickFastSound";
constexpr const char* kCoinSound = "SoundCommon/CoinGetSound";
constexpr const char* kStarFlySound = "MainScene/SFX_StarFly";
constexpr const char* kForceGuide = "NewMergeForceGuideUIPanel";
constexpr int kNoFreeCellTip = 4050028;
constexpr int kDoorLockedTip = 4070016;

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

void Sound(const char* key) {
    AudioManager::Instance().PlaySound(key);
}

void Tip(int key) {
    GameDataServices::Instance().tips().ShowTip(key, TipShowTime::Middle);
}

void RemoveForceGuide() {
    UIManager::Instance().RemovePanel(kForceGuide);
}

// The slot draws above its neighbours for `seconds` (a nested canvas, order 6).
void RaiseSlot(engine::Transform* slot, float seconds) {
    if (!slot) return;
    engine::GameObject* go = slot->gameObject();
    auto* canvas = go->GetComponent<engine::Canvas>();
    if (!canvas) canvas = go->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(6);
    // Zero seconds leaves the canvas on the slot with no timer. The stash flights use this, as
    // they destroy the view's object themselves when they land.
    if (seconds <= 0.0f) return;
    engine::Ref<engine::Canvas> held(canvas);
    engine::Tween::DelayedCall(seconds, [held] {
        if (engine::Canvas* c = held.get()) engine::Destroy(c);
    }).SetLink(go);
}

}  // namespace

void MergeItemView::Awake() {
    BindClick();
}

void MergeItemView::BindClick() {
    // The cell's button is the tap (the template may add it after the view).
    if (_clickBound) return;
    // The flag is set only once a button has been found, so a call that comes too early can be
    // repeated. Awake and Init both call this, and the flag keeps the second call from adding a
    // second listener, which would run OnClick twice per tap.
    auto* button = gameObject()->GetComponent<engine::Button>();
    if (!button) return;
    _clickBound = true;
    engine::Ref<MergeItemView> self(this);
    button->onClick().AddListener([self] {
        if (MergeItemView* v = self.get()) v->OnClick();
    });
}

// Reads the cell afresh and changes nothing but the count. That is why it can follow ItemInit: the
// emptied cell is already stored by then, and an older copy would bring the item back.
void MergeItemView::WriteAwardCount(int count) {
    NewMergeCellData cell = Merge().GetCellData(_gridID);
    if (cell.GetAwardCount == count) return;
    cell.GetAwardCount = count;
    Merge().SetCellData(_gridID, cell);
}

// ---- Drag -------------------------------------------------------------------------------------

engine::Vector3 MergeItemView::DropPoint(const engine::PointerEventData& eventData) const {
    engine::Camera* camera = nullptr;
    if (UIRoot* root = UIRoot::Instance()) camera = root->Camera.get();
    if (!camera) camera = eventData.pressEventCamera();
    auto* rect = _board ? dynamic_cast<engine::RectTransform*>(_board->transform()) : nullptr;
    // Without a board rectangle the raw pointer position is returned as it is.
    engine::Vector3 world{eventData.position.x, eventData.position.y, 0};
    if (rect)
        engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, eventData.position, camera,
                                                                         world);
    return world;
}

// The hit object itself must carry the tag and the view; its parents are not searched. Null means
// the pointer is over no item cell.
MergeItemView* MergeItemView::TargetUnder(const engine::PointerEventData& eventData) const {
    engine::GameObject* go = eventData.pointerCurrentRaycast.gameObject.get();
    if (!go || !go->CompareTag(kTag)) return nullptr;
    return go->GetComponent<MergeItemView>();
}

// Decides the whole gesture. OnDrag and OnEndDrag do nothing unless _canMove was set here, so a
// refused start has to clear it, or a flag left from an earlier drag would let this one through.
void MergeItemView::OnBeginDrag(engine::PointerEventData&) {
    MergeBoardPanel* b = _board;
    const NewMergeCellData cell = Merge().GetCellData(_gridID);
    if (!b || !_childTransform || !b->CanTouchAndDrag() ||
        !mergeboard::CanDragStart(_traits.variant, _id, cell.AreaId, cell.CoverCount,
                                  Merge().HaveUnlockAreaId())) {
        _canMove = false;
        return;
    }
    _canMove = true;
    // Guide switches the animator off and turns it on again in its last callback. A nudge that is
    // killed does not reach that callback, so the animator is switched on here.
    if (_childAni) _childAni->SetEnabled(true);
    b->LockTouch(mergeboard::kDragLock);
    if (_traits.variant == Variant::Egg)
        StopGuide();
    else if (_seq.IsActive())
        _seq.Pause();
    // The glow hangs on the view and not on the picture, so it would stay behind in the cell
    // during the drag. UpdateGlow makes a new one when ChangeIcon runs after the drop, if the item
    // keeps one.
    if (_glow) {
        engine::Destroy(_glow.get());
        _glow = nullptr;
    }
    engine::RectTransform* child = _childTransform.get();
    // A nudge or a glide may have been stopped halfway, so the picture starts from its resting
    // place and size.
    child->SetLocalPosition({0, 0, 0});
    child->SetLocalScale({1, 1, 1});
    b->ResetIdleTime();
    // Above every cell: under the cells' parent, drawn last.
    engine::Transform* slot = parentTransform.get();
    engine::Transform* above = slot && slot->parent() ? slot->parent()->parent() : nullptr;
    if (above) {
        // The world position is kept, so the picture does not jump. While it is out of the slot,
        // HaveChild is false for this cell, and OnEndDrag uses that to turn down a drop on the
        // item's own cell.
        child->SetParent(above, true);
        child->SetAsLastSibling();
    }
    _childAni = child->gameObject()->GetComponent<engine::Animator>();
    b->SetSide(false, this);
}

void MergeItemView::OnDrag(engine::PointerEventData& eventData) {
    MergeBoardPanel* b = _board;
    if (!b || !_canMove || (_traits.variant != Variant::Farm && !_canTouch)) return;
    b->LockTouch(mergeboard::kDragLock);
    if (_childTransform) _childTransform->SetPosition(DropPoint(eventData));
    MergeItemView* target = TargetUnder(eventData);
    // Outside the farm board, an empty dragged view or a target with two covers counts as no
    // target, so no light is shown for it.
    if (target && _traits.variant != Variant::Farm &&
        (_id < 0 || Merge().GetCellData(target->gridID()).CoverCount >= 2))
        target = nullptr;
    if (!target) {
        b->ShowItemLight(this, false, "00", false);
        return;
    }
    if (!_newMergeItemData && _id >= 0) _newMergeItemData = Merge().GetMergeItemData(_id);
    // The light marks a possible merge: same id, no bubble on either side, a picture in the
    // target's slot and a row not marked Highest. Two plain items of id 12 light up, but a 12 over
    // a 13 does not, nor does a 12 whose partner is a bubble.
    const bool partner = !_isHaveAD && target->GetId() == _id && !target->isHaveAD() &&
                         HaveChild(target->parentTransform.get()) && _newMergeItemData &&
                         !_newMergeItemData->Highest;
    if (partner)
        b->ShowItemLight(target, true, "idle", _traits.variant == Variant::Farm);
    else
        b->ShowItemLight(target, false, "00", false);
}

void MergeItemView::OnEndDrag(engine::PointerEventData& eventData) {
    MergeBoardPanel* b = _board;
    if (!b || !_canMove || (_traits.variant != Variant::Farm && !_canTouch)) return;
    _canMove = false;
    b->ResetTouch(mergeboard::kDropLock);
    if (_traits.variant != Variant::Farm) b->ShowItemLight(this, false, "00", false);
    MergeItemView* target = TargetUnder(eventData);
    // A drop that is slightly off still merges. If an item of id 12 lands on its own cell or on a
    // 7, a nearby 12 takes the target's place. When the nearest element has another id, the cell
    // under the pointer stays the target, so a swap remains possible.
    if (target && _traits.variant != Variant::Farm && (target == this || target->GetId() != _id)) {
        MergeItemView* near = b->GetNearElement(this, target, DropPoint(eventData));
        if (near && near->GetId() == _id) target = near;
    }
    // A slot without a picture object cannot take part in the exchange. This also covers the
    // item's own slot while its picture is lifted out.
    if (target && !HaveChild(target->parentTransform.get())) target = nullptr;
    if (target && CanDragEnd(target)) {
        b->ChangeTwoItem(this, target);
        return;
    }
    // Back into its own cell; nothing changed, nothing is written.
    SetChild(_childTransform.get(), _id, _qipaoTime, false, _waitJumpCount, _haveContainer);
}

// Packs the target into a DropCell for the shared rules. Area and cover come from the stored cell,
// the id from the view. An empty target, or an id without a row, is passed on with type -1 and
// highest false.
bool MergeItemView::CanDragEnd(MergeItemView* target) const {
    if (!target) return false;
    const NewMergeCellData cell = Merge().GetCellData(target->gridID());
    const NewMergeItemData* row = target->GetId() >= 0 ? Merge().GetMergeItemData(target->GetId()) : nullptr;
    mergeboard::DropCell drop;
    drop.itemId = target->GetId();
    drop.areaId = cell.AreaId;
    drop.coverCount = cell.CoverCount;
    drop.type = row ? row->Type : -1;
    drop.highest = row && row->Highest;
    return mergeboard::CanDragEnd(_traits.variant, drop, Merge().HaveUnlockAreaId(), _id, _qipaoTime);
}

// ---- Tap --------------------------------------------------------------------------------------

void MergeItemView::OnClick() {
    // The checks run from general to special, and each one that matches ends the tap: board and
    // area locks, a covered cell, the door, egg and container, a bubble, selection, and last the
    // action by item type.
    MergeBoardPanel* b = _board;
    const Variant variant = _traits.variant;
    if (variant != Variant::Farm && !_canTouch) return;
    if (!b) return;
    b->ResetIdleTime();
    if (variant == Variant::Egg) StopGuide();
    const NewMergeCellData cell = Merge().GetCellData(_gridID);
    const int open = Merge().HaveUnlockAreaId();
    if (!b->CanTouchAndDrag() ||
        !mergeboard::ClickAllowed(variant, _id, cell.AreaId, cell.CoverCount, open)) {
        // Only the area next in line answers a tap on the farm board. With area 2 open, a tap in
        // area 3 posts the event and one in area 4 does not.
        if (variant == Variant::Farm && cell.AreaId == open + 1)
            EventManager::Instance().PostNameEvent(EventName::MergeLockClick);
        b->SetSide(false, this);
        return;
    }
    // An item under its last cover can be selected and shown at the side, but the tap stops here,
    // so it never reaches its action.
    if (variant != Variant::Farm && cell.CoverCount == 1) {
        b->SetSide(true, this);
        b->SaveSelectItem(this);
        PlayAni("click");
        Sound(kClickSound);
        return;
    }
    // On the door board id 0 is the door itself. It is handled before the row is looked up, so it
    // never goes through selection or a payout.
    if (variant == Variant::Door && _id == 0) {
        if (Merge().CheckDoorUnlock()) {
            b->ShowOpenDoor(this, true);
        } else {
            Tip(kDoorLockedTip);
            EventManager::Instance().FireNameEvent(EventName::RotateKey);
        }
        b->SetSide(false, this);
        return;
    }
    if (!_newMergeItemData) _newMergeItemData = Merge().GetMergeItemData(_id);
    const int type = _newMergeItemData ? _newMergeItemData->Type : -1;
    // These two come before the selection step, so they act on the first tap.
    if (variant == Variant::Egg &&
        (type == mergeboard::eggtype::Egg || type == mergeboard::eggtype::Container)) {
        ClickEggOrContainer(type);
        return;
    }
    // A bubble opens its tip instead of acting as an item. Its payout or gold cannot be reached by
    // a tap while _isHaveAD is set.
    if (_isHaveAD) {
        Sound(kClickSound);
        PlayAni("rewardClick");
        b->ShowGetTip(this);
        b->SetSide(false, this);
        if (Merge().InGuideQipao()) {
            RemoveForceGuide();
            b->CheckQipaoGuideNext();
        }
        return;
    }
    const bool highest = _newMergeItemData && _newMergeItemData->Highest;
    // SaveSelectItem stands on the left so that it runs for every tap that gets this far, even for
    // types that act on the first click. If it returns false and the type does not act at once,
    // the tap only plays the click.
    if (!b->SaveSelectItem(this) && !mergeboard::ActsOnFirstClick(variant, type, highest)) {
        Sound(kClickSound);
        PlayAni("click");
        return;
    }
    ActByType();
}

// Egg and container find each other from either side. Whichever is tapped, ItemFlyTo gets the
// egg's cell first and the container's second. A negative index means that the board holds no such
// item, and then the tip is shown.
void MergeItemView::ClickEggOrContainer(int type) {
    MergeBoardPanel* b = _board;
    const engine::Vector3 here = transform()->position();
    if (type == mergeboard::eggtype::Egg) {
        const int c = b->GetTypeIndex(mergeboard::eggtype::Container);
        // A container that is already filled takes no second egg, so this case ends in the tip as
        // well.
        if (c >= 0 && !Merge().GetCellData(c).HaveContainInfo) {
            b->SetSide(false, this);
            b->ItemFlyTo(_gridID, c);
        } else {
            b->ShowEggTip(false, here);
        }
        return;
    }
    if (_haveContainer) {
        PayoutStep("click");
        return;
    }
    const int e = b->GetTypeIndex(mergeboard::eggtype::Egg);
    if (e >= 0) {
        b->SetSide(false, this);
        b->ItemFlyTo(e, _gridID);
    } else {
        b->ShowEggTip(true, here);
    }
}

void MergeItemView::ActByType() {
    MergeBoardPanel* b = _board;
    const Variant variant = _traits.variant;
    // Type and highest are copied before any branch runs, because ItemInit sets _newMergeItemData
    // to null.
    const int type = _newMergeItemData ? _newMergeItemData->Type : -1;
    const bool highest = _newMergeItemData && _newMergeItemData->Highest;
    const engine::Vector3 here = transform()->position();
    if (variant == Variant::Farm) {
        using namespace mergeboard::farmtype;
        if (type == Seed) {
            // Every plot is planted: the seed stays where it is.
            if (Merge().EarthCount() >= mergeboard::kFarmPlots) {
                b->SetSide(false, this);
                return;
            }
            Sound(kClickSound);
            Merge().SetEarthCount(Merge().EarthCount() + 1);
            ItemInit();
            WriteAwardCount(0);
            b->UseSeed(here);
            b->SetSide(false, this);
        } else if (type == Normal || type == Food || (type == Grass && !highest)) {
            Sound(kClickSound);
            PlayAni("click");
        } else if (type == Grass) {
            Sound(kClickSound);
            // A cow that still has an item is not fed again. The grass stays in its cell and the
            // event is fired instead.
            if (Merge().CowHaveItemCount() >= 1) {
                EventManager::Instance().FireNameEvent(EventName::GuideCowClick);
                return;
            }
            ItemInit();
            WriteAwardCount(0);
            b->FeedCow(here);
            b->SetSide(false, this);
        } else if (type == Gold) {
            Sound(kCoinSound);
            // The payout must come before ItemInit. Afterwards the row is null and _id is -1, so
            // GetReward would find nothing to pay.
            GetReward();
            ItemInit();
            WriteAwardCount(0);
            b->SetSide(false, this);
            if (Merge().InGuideBigGold()) RemoveForceGuide();
        } else if (type == Box) {
            if (Merge().InGuideBox()) RemoveForceGuide();
            PayoutStep("rewardClick");
        }
        return;
    }
    if (type == mergeboard::kGoldType) {
        // The smallest gold has no payout by tap; it stays in its cell without a sound.
        if (_id == mergeboard::kSmallestGoldId) return;
        Sound(kCoinSound);
        GetReward();
        ItemInit();
        WriteAwardCount(0);
        b->SetSide(false, this);
        if (Merge().InGuideBigGold()) RemoveForceGuide();
        return;
    }
    // The same branch serves two boards whose type numbers are separate sets, so the variant has
    // to be checked before the type is compared.
    const bool chain = variant == Variant::Egg
                           ? (type == mergeboard::eggtype::Normal || type == mergeboard::eggtype::Carrot)
                           : (type == mergeboard::doortype::Normal ||
                              type == mergeboard::doortype::Cosmetics || type == mergeboard::doortype::Gift);
    if (!chain) return;
    // Below the end of the chain a tap is only an animation. An item pays out its list once its
    // row is marked Highest.
    if (!highest) {
        Sound(kClickSound);
        PlayAni("click");
        return;
    }
    PayoutStep("rewardClick");
    if (Merge().CheckBigInGuide(_id)) RemoveForceGuide();
}

// One entry of the reward list of the cell's item. The count moves with the item; a count at or
// past the list's end has nothing left and the item is used up.
void MergeItemView::PayoutStep(const char* trigger) {
    MergeBoardPanel* b = _board;
    const NewMergeCellData cell = Merge().GetCellData(_gridID);
    const NewMergeItemData* row = Merge().GetMergeItemData(cell.ItemId);
    const int size = row && row->Reward ? int(row->Reward->size()) : 0;
    // Free space is looked up before anything is generated, as the new item may take the last
    // blank cell.
    const bool blank = b->HaveBlankCell();
    Sound(kClickSound);
    const mergeboard::PayoutStep step = mergeboard::NextPayout(cell.GetAwardCount, size, blank);
    if (step == mergeboard::PayoutStep::NoFreeCell) {
        PlayAni("click");
        Tip(kNoFreeCellTip);
        return;
    }
    // A step other than NoFreeCell, UsedUp or Generate hands out its entry here and then runs on
    // into the emptying below. UsedUp skips the entry, since the count no longer points into the
    // list.
    if (step != mergeboard::PayoutStep::UsedUp) {
        // The stored count is the index of the next entry: with a count of 1, the second entry is
        // handed out.
        const int itemId = (*row->Reward)[size_t(cell.GetAwardCount)].itemId;
        if (_traits.variant == Variant::Farm)
            b->BoxGenerateItem(this, itemId);
        else
            b->ItemGenerateItem(this, itemId);
    }
    if (step == mergeboard::PayoutStep::Generate) {
        PlayAni(trigger);
        // Built from the copy read at the start of the tap, so only the count differs: 1 becomes
        // 2. The item itself stays until its list is spent.
        NewMergeCellData next = cell;
        next.GetAwardCount = cell.GetAwardCount + 1;
        Merge().SetCellData(_gridID, next);
        return;
    }
    // Used up: a lower container stays and is emptied, anything else leaves its cell.
    const bool container =
        _traits.variant == Variant::Egg && row && row->Type == mergeboard::eggtype::Container;
    // A container counts as a lower one if the next id is a container too. If 31 and 32 are
    // containers and 33 is not, 31 stays and can be filled again, while 32 leaves the board.
    if (container && Merge().GetItemType(_id + 1) == mergeboard::eggtype::Container) {
        if (_childAni) _childAni->SetEnabled(false);
        NewMergeCellData emptied = cell;
        emptied.GetAwardCount = 0;
        // The count is stored first. ChangeIcon then reads the cell again to save the emptied
        // container, so it keeps the zero and the next filling starts at the first entry.
        Merge().SetCellData(_gridID, emptied);
        ChangeIcon(_id, 0, false, 0, false);
        PlayAni("click");
        return;
    }
    UsedUp(cell, true);
}

// ItemInit already stores the empty id, but it leaves the award count alone. The second write
// clears that too and takes area and cover from the copy made at the click. With clearCell false
// the count stays in the cell.
void MergeItemView::UsedUp(const NewMergeCellData& cellAtClick, bool clearCell) {
    ItemInit();
    _board->SetSide(false, this);
    if (!clearCell) return;
    NewMergeCellData cleared = cellAtClick;
    cleared.ItemId = -1;
    cleared.Time = 0;
    cleared.GetAwardCount = 0;
    // Each board writes only the cell fields it uses; on the others the stored values pass through
    // unchanged.
    if (_traits.savesWaitJump) cleared.WaitJumpCount = 0;
    if (_traits.savesContainer) cleared.HaveContainInfo = false;
    Merge().SetCellData(_gridID, cleared);
}

void MergeItemView::GetReward() {
    // The row may not have been loaded yet. For an emptied view _id is negative, so the row stays
    // null and nothing is paid.
    if (!_newMergeItemData && _id >= 0) _newMergeItemData = Merge().GetMergeItemData(_id);
    if (!_board || !_newMergeItemData || !_newMergeItemData->Reward) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    for (const ItemData& entry : *_newMergeItemData->Reward)
        _board->FlyReward(rect, entry, _newMergeItemData->Highest);
}

// ---- Arrival, lights, flights ------------------------------------------------------------------

void MergeItemView::CreateReward(int id, std::int64_t qipaoTime, engine::Vector3 position, int waitJumpCount,
                                 bool haveContainer) {
    if (!_childTransform && parentTransform)
        if (auto* own = parentTransform->Find(kIconName))
            BindChild(dynamic_cast<engine::RectTransform*>(own));
    if (!_childTransform) return;
    engine::RectTransform* child = _childTransform.get();
    // The start is set in world space and read back below as p1 in the slot's local space, where
    // the end of the arc is simply zero. Reading p1 any earlier would start the flight from the
    // wrong place.
    child->SetPosition(position);
    RaiseSlot(parentTransform.get(), 0.4f);
    ChangeIcon(id, qipaoTime, false, waitJumpCount, haveContainer);
    // ChangeIcon keeps the cell's old award count. Without this reset a new item could start
    // partway through its reward list.
    WriteAwardCount(0);
    child->SetLocalScale({0, 0, 0});
    const engine::Vector3 p1 = child->localPosition();
    const engine::Vector3 p2 = p1 + engine::Vector3{0, 200, 0};
    const engine::Vector3 p3{0, 0, 0};
    if (qipaoTime > 0) Merge().AddQipao(_newMergeItemData ? _newMergeItemData->Id : id);
    if (_traits.variant != Variant::Farm) Sound(kStarFlySound);
    engine::Ref<engine::RectTransform> held(child);
    engine::Ref<MergeItemView> self(this);
    // One value from 0 to 1 drives both path and size: at 0.5 the picture is halfway along the
    // curve's parameter and at half scale. The refs are checked because the picture or the view
    // may be gone before the 0.4 seconds are over.
    engine::Tween::To(
        [held, p1, p2, p3](float x) {
            if (engine::RectTransform* c = held.get()) {
                c->SetLocalPosition(mergeboard::QuadraticArc(p1, p2, p3, x));
                c->SetLocalScale({x, x, 1});
            }
        },
        0.0f, 1.0f, 0.4f)
        .OnComplete([self, qipaoTime] {
            MergeItemView* v = self.get();
            if (!v) return;
            // The light is for ordinary arrivals. It goes back to the pool after one second
            // through the board's own delay, while a bubble plays "rewardCreate" without it.
            if (qipaoTime == 0 && v->_board) {
                if (engine::GameObject* light = v->_board->createLightPool.Get()) {
                    light->transform()->SetPosition(v->transform()->position());
                    PlaySkeleton(light, "active0", false);
                    MergeBoardPanel* board = v->_board;
                    engine::Ref<engine::GameObject> lit(light);
                    board->DelayTimeToDo(1.0f, [board, lit] { board->createLightPool.Recycle(lit.get()); });
                }
            }
            v->PlayAni(v->_isHaveAD ? "rewardCreate" : "create");
        })
        .SetLink(child->gameObject());
}

void MergeItemView::OnItemIn() {
    // The lights may be asked for again while they are on. Without this check each call would
    // restart the animation and the fade.
    if (_lightOpen || !_board) return;
    const bool first = !_light1 || !_light2;
    if (first) {
        _light1 = _board->inLightPool.Get();
        _light2 = _board->inLightPool.Get();
    }
    const engine::Vector3 at = transform()->position();
    for (engine::GameObject* light : {_light1.get(), _light2.get()}) {
        if (!light) continue;
        // Pooled lights are placed when they are first taken. Outside the farm board they are
        // placed again every time they open.
        if (first || _traits.variant != Variant::Farm) light->transform()->SetPosition(at);
        light->SetActive(true);
    }
    PlaySkeleton(_light1.get(), "active1", false);
    PlaySkeleton(_light2.get(), "idle", true);
    // An earlier fade may still be running on this light and would fight the new one over its
    // alpha.
    _light2Fade.Kill();
    if (auto* graphic = _light2 ? _light2->GetComponent<engine::Graphic>() : nullptr) {
        engine::Color c = graphic->color();
        c.a = 0.0f;
        graphic->SetColor(c);
        _light2Fade = engine::Tween::DOFade(graphic, 1.0f, mergeboard::kLightFade)
                          .SetDelay(mergeboard::kLightFadeDelay);
        _light2Fade.SetLink(_light2.get());
    }
    _lightOpen = true;
}

// The lights are only hidden, not given back to the pool, so the next OnItemIn finds them and
// skips the fetch.
void MergeItemView::OnItemOut(bool isShowOverLight) {
    _lightOpen = false;
    _light2Fade.Kill();
    if (_light2) _light2->SetActive(false);
    if (!_light1) return;
    _light1->SetActive(isShowOverLight);
    // The over-light plays once and goes.
    if (isShowOverLight) PlaySkeleton(_light1.get(), "active2", false, true);
}

// The picture is made transparent while its object stays active, so it can still be moved.
// LoadPicture sets the colour back to white.
void MergeItemView::WaitMoveToSaveData() {
    if (_childAni) _childAni->SetEnabled(false);
    if (_icon) _icon->SetColor(engine::Color{0, 0, 0, 0});
}

void MergeItemView::MoveToSaveData(engine::Vector3 endPos, float delayTime, std::function<void()> callback,
                                   bool showIcon, float moveTime) {
    // Without a picture or a slot nothing starts: the callback is not run and the view is not
    // destroyed.
    if (!_childTransform || !parentTransform) return;
    if (_childAni) _childAni->SetEnabled(false);
    if (_coverImage) _coverImage->gameObject()->SetActive(false);
    RaiseSlot(parentTransform.get(), 0.0f);
    engine::RectTransform* child = _childTransform.get();
    // The end point comes in world space, but the tween moves the picture inside its slot, so it
    // is converted first. The distance for the flight time is measured in the same local units.
    const engine::Vector3 target = parentTransform->InverseTransformPoint(endPos);
    const float duration =
        mergeboard::StashFlightTime(engine::Vector3::Distance(child->localPosition(), target), moveTime);
    if (!showIcon && _icon) _icon->SetColor(engine::Color{0, 0, 0, 0});
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Sequence flight = engine::Tween::Sequence();
    flight.AppendInterval(delayTime);
    flight.Append(engine::Tween::DOLocalMove(child, target, duration).SetEase(engine::Ease::Linear));
    flight.Join(engine::Tween::DOScale(child, 1.0f, duration).SetEase(engine::Ease::Linear));
    // The callback runs before the view's object is destroyed, so it can still use the view. The
    // object goes even when there is no callback.
    flight.AppendCallback([self, callback = std::move(callback)] {
        if (callback) callback();
        if (engine::GameObject* go = self.get()) engine::Destroy(go);
    });
    flight.SetLink(gameObject());
}

void MergeItemView::MoveToSaveDataTogather(engine::Vector3 endPos, std::function<void()> callback) {
    if (!_childTransform || !parentTransform) return;
    if (_childAni) _childAni->SetEnabled(false);
    if (_coverImage) _coverImage->gameObject()->SetActive(false);
    RaiseSlot(parentTransform.get(), 0.0f);
    engine::RectTransform* child = _childTransform.get();
    const engine::Vector3 target = parentTransform->InverseTransformPoint(endPos);
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Sequence flight = engine::Tween::Sequence();
    // A hop of 100 units in 0.2 seconds, then 0.5 seconds to the target. The total of 0.7 seconds
    // does not depend on distance, so flights started together also land together.
    flight.Append(engine::Tween::DOLocalMove(child, child->localPosition() + engine::Vector3{0, 100, 0}, 0.2f)
                      .SetEase(engine::Ease::OutCirc));
    flight.Append(engine::Tween::DOLocalMove(child, target, 0.5f).SetEase(engine::Ease::InCirc));
    flight.Join(engine::Tween::DOScale(child, 1.0f, 0.5f).SetEase(engine::Ease::InCirc));
    flight.AppendCallback([self, callback = std::move(callback)] {
        if (callback) callback();
        if (engine::GameObject* go = self.get()) engine::Destroy(go);
    });
    flight.SetLink(gameObject());
}

void MergeItemView::Guide(engine::Vector3 towards) {
    if (!_childTransform) return;
    const engine::Vector3 here = transform()->position();
    // The nudge shows a direction, not a distance: the aim lies 0.1 world units from the cell
    // however far away the target is. A target in the same place gives a zero direction, which
    // avoids normalizing a vector without length.
    engine::Vector3 direction = towards - here;
    direction = direction.magnitude() <= 0.00001f ? engine::Vector3{0, 0, 0} : direction.normalized();
    const engine::Vector3 aim = transform()->InverseTransformPoint(here + direction * 0.1f);
    // The animator is off for the whole nudge, so it does not work against the tweens on position
    // and scale.
    if (_childAni) _childAni->SetEnabled(false);
    _seq.Kill();
    engine::RectTransform* child = _childTransform.get();
    const engine::Vector3 full{aim.x, aim.y, 0};
    _seq = engine::Tween::Sequence();
    _seq.Append(engine::Tween::DOLocalMove(child, full, 0.2f));
    _seq.Join(engine::Tween::DOScale(child, 1.1f, 0.2f));
    engine::Sequence nudge = engine::Tween::Sequence();
    nudge.Append(engine::Tween::DOLocalMove(child, full * 0.5f, 0.2f));
    nudge.Join(engine::Tween::DOScale(child, 1.05f, 0.2f));
    // Two yoyo loops go from the full offset to half of it and out again. With 0.2 seconds out,
    // 0.4 here and 0.2 back, the nudge lasts 0.8 seconds.
    nudge.SetLoops(2, engine::LoopType::Yoyo);
    _seq.Append(nudge);
    _seq.Append(engine::Tween::DOLocalMove(child, {0, 0, 0}, 0.2f));
    _seq.Join(engine::Tween::DOScale(child, 1.0f, 0.2f));
    engine::Ref<MergeItemView> self(this);
    _seq.AppendCallback([self] {
        MergeItemView* v = self.get();
        if (!v || !v->_childTransform) return;
        v->_childTransform->SetLocalPosition({0, 0, 0});
        v->_childTransform->SetLocalScale({1, 1, 1});
        if (v->_childAni) v->_childAni->SetEnabled(true);
    });
    _seq.SetLink(child->gameObject());
}

void MergeItemView::StopGuide() {
    _seq.Kill();
    _seq = engine::Sequence();
}

// The cell keeps its item in the data while the animation plays; it is emptied only after
// kDieDelay. Without a board the animation plays and nothing is cleared.
void MergeItemView::Die() {
    PlayAni("die");
    MergeBoardPanel* b = _board;
    if (!b) return;
    // Owned by the board: a board closed within the wait takes the step with it.
    engine::Ref<MergeItemView> self(this);
    b->DelayTimeToDo(mergeboard::kDieDelay, [self] {
        MergeItemView* v = self.get();
        if (!v || !v->_board) return;
        v->ItemInit();
        v->WriteAwardCount(0);
        v->_board->SetSide(false, v);
    });
}

}  // namespace tessavel
