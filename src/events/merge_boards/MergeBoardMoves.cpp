// The board's rule book for drops: move, swap or merge, what a merge sets off by item type, the
// selection frame and the drop highlight, the egg and door boards' correction of an imprecise drop,
// how a new item is announced and whether any merge is left.
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Template.h"
#include "engine/routine/Routine.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/MergeBoardContent.h"
#include "events/merge_boards/MergeBoardMoveRules.h"
#include "events/merge_boards/MergeBoardPanel.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/ImageWidgets.h"
#include "gamedata/services/AudioManager.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

namespace {

using mergeboard::Variant;

constexpr const char* kForceGuide = "NewMergeForceGuideUIPanel";
constexpr const char* kFlopSound = "SoundCommon/Flop";
constexpr const char* kStarAddSound = "SoundCommon/StarAddSound";
constexpr int kGuideStep = 105;

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

// Gathers what DecideDrop needs from a view and its config row. An empty cell, or an id without a
// row, gets type -1 and is not highest. The item must not be null; ChangeTwoItem checks that
// first.
mergeboard::DropSide SideOf(const MergeItemView* item) {
    mergeboard::DropSide side;
    side.id = item->GetId();
    side.bubble = item->isHaveAD();
    const NewMergeItemData* row = side.id >= 0 ? Merge().GetMergeItemData(side.id) : nullptr;
    side.type = row ? row->Type : -1;
    side.highest = row && row->Highest;
    side.haveContainer = item->HaveContainer();
    return side;
}

}  // namespace

void MergeBoardPanel::DressMoveEffects() {
    // Covers a panel whose frame already has an animator that was not stored by MoveEffects.
    if (!sideAni && side) sideAni = side->GetComponent<engine::Animator>();
    // The lights' skeletons come with the theme's bundle.
    const std::string folder =
        "Spines/NewMerge/" + std::to_string(LoopActivityManager::Instance().GetThemeId()) + "/";
    const std::pair<EffectPool*, const char*> lights[] = {
        {&inLightPool, "merge_light"}, {&createLightPool, "merge_light"}, {&lightPool, "merge_reward_light"}};
    for (const auto& [pool, name] : lights) {
        engine::GameObject* prefab = pool->prefab.get();
        auto* skeleton = prefab ? prefab->GetComponent<engine::SkeletonGraphic>() : nullptr;
        // A skeleton that already has data is left alone, so calling this again loads just what is
        // still absent. The tints and the star picture below are set anew on each call.
        if (skeleton && !skeleton->skeletonData()) SetSkeletonFromStore(skeleton, folder + name);
    }
    const int theme = LoopActivityManager::Instance().GetThemeId();
    const engine::Color wood = boardparts::CoverPuffColour(theme);
    auto tint = [&](engine::GameObject* puff) {
        if (!puff) return;
        // The templates are inactive, so the search has to include inactive objects.
        for (auto* ps : puff->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            ps->settings().startColor = wood;
            // Moves each channel 60% of the way to white: the red of theme 20001 goes from 0.71 to
            // 0.884. Alpha 0 makes the chips fade out.
            ps->settings().endColor = {wood.r + (1 - wood.r) * 0.6f, wood.g + (1 - wood.g) * 0.6f,
                                       wood.b + (1 - wood.b) * 0.6f, 0};
        }
    };
    for (const auto& puff : _removeCoverParticles) tint(puff.get());
    tint(_coverParticlePool.prefab.get());
    if (addSaveEff)
        if (auto* image = addSaveEff->GetComponent<engine::Image>()) {
            auto* keeper = gameObject()->GetComponent<SpriteKeeper>();
            engine::Sprite* star = keeper ? keeper->Keep(std::string(MergeItemView::kPictureFolder) +
                                                         std::to_string(theme) + "/merge_book_star")
                                          : nullptr;
            // Without a picture the image is made clear, since an image with no sprite would show
            // as a plain white block.
            image->SetSprite(star);
            image->SetColor(star ? engine::Color::white() : engine::Color::clear());
        }
}

// ---- Selection frame and highlight ---------------------------------------------------------------

void MergeBoardPanel::SetSide(bool isOpen, MergeItemView* pos) {
    // Closing also drops the selection and ignores `pos`. Opening shows and moves the frame but
    // leaves `_selectItem` as it is; SaveSelectItem sets that.
    if (!isOpen) {
        if (side) side->SetActive(false);
        _selectItem = nullptr;
        return;
    }
    if (!side) return;
    side->SetActive(true);
    if (pos) side->transform()->SetPosition(pos->transform()->position());
}

// Records a tap and returns true when the tapped cell was already the selected one, which is how a
// caller tells a second tap from a first. A null item, a first tap and a change of cell return
// false.
bool MergeBoardPanel::SaveSelectItem(MergeItemView* item) {
    if (!item) return false;
    const bool holds = item->GetId() != -1;
    if (side) side->SetActive(holds);
    // The trigger comes after the frame has been switched on, so the pulse plays on a visible
    // frame.
    if (holds && sideAni) {
        sideAni->SetEnabled(true);
        sideAni->SetTrigger("click");
    }
    MergeItemView* selected = _selectItem.get();
    if (!selected) {
        if (!holds) return false;
        _selectItem = item;
        SetSide(true, item);
        return false;
    }
    // Cells are compared by grid number, so the answer is true whatever the cell holds by now.
    if (selected->gridID() == item->gridID()) return true;
    // For an empty cell this assignment does not last: SetSide(false) below sets the selection
    // back to null, and nothing stays selected.
    _selectItem = item;
    if (holds)
        SetSide(true, item);
    else
        SetSide(false, item);
    return false;
}

void MergeBoardPanel::ShowItemLight(MergeItemView* target, bool isOpenLight1, const std::string& lightName,
                                    bool) {
    MergeItemView* lit = _showLightMergeItem.get();
    if (!isOpenLight1) {
        // The name serves here as a flag alone: an empty one, as ChangeTwoItem passes after a
        // merge, hands false to OnItemOut.
        if (lit) lit->OnItemOut(!lightName.empty());
        _showLightMergeItem = nullptr;
        return;
    }
    // A drag that stays over one cell asks again and again; leaving here keeps its light from
    // restarting. On a change the old cell is put out before the new one is lit, so one item at
    // most is lit.
    if (target == lit) return;
    if (lit) lit->OnItemOut(true);
    _showLightMergeItem = target;
    if (target) target->OnItemIn();
}

// ---- Drops ----------------------------------------------------------------------------------------

MergeItemView* MergeBoardPanel::GetNearElement(MergeItemView* current, MergeItemView* target,
                                               engine::Vector3 pos) {
    if (!target) return nullptr;
    const int count = int(newMergeItems.size());
    // Looks for a better cell around the one that was hit. The dragged item's own cell is left
    // out; with no current item, -1 excludes nothing.
    const std::vector<int> candidates = mergeboard::NearCandidates(
        target->gridID(), current ? current->gridID() : -1, _strategy->grid().columns, count);
    std::vector<engine::Vector3> positions;
    std::vector<MergeItemView*> items;
    for (int index : candidates) {
        MergeItemView* item = newMergeItems[size_t(index)].get();
        // Skipping a missing view keeps `positions` and `items` in step, so the index from
        // NearestIndex fits both.
        if (!item) continue;
        engine::Transform* icon = item->childTransform();
        // Distance is measured to the icon when there is one, and to the cell otherwise.
        positions.push_back(icon ? icon->position() : item->transform()->position());
        items.push_back(item);
    }
    const int best = mergeboard::NearestIndex(positions, pos);
    return best < 0 ? nullptr : items[size_t(best)];
}

void MergeBoardPanel::ChangeTwoItem(MergeItemView* current, MergeItemView* target) {
    if (!current || !target) return;
    const Variant variant = _strategy->variant();
    // Everything about both items is read before the first SetChild. The branches exchange icons
    // and values between the two cells, and the second write still needs what the first cell held.
    const mergeboard::DropSide a = SideOf(current), b = SideOf(target);
    // The reward count belongs to the item: it goes where the item goes.
    const int countA = Merge().GetCellData(current->gridID()).GetAwardCount;
    const int countB = Merge().GetCellData(target->gridID()).GetAwardCount;
    engine::RectTransform* iconA = current->childTransform();
    engine::RectTransform* iconB = target->childTransform();
    const std::int64_t timeA = current->GetQiPaoTime(), timeB = target->GetQiPaoTime();
    const int jumpA = current->GetWaitJumpCount(), jumpB = target->GetWaitJumpCount();
    const bool boxA = current->HaveContainer(), boxB = target->HaveContainer();
    const mergeboard::DropAction action = mergeboard::DecideDrop(variant, a, b);
    switch (action) {
        case mergeboard::DropAction::Move:
            // The empty cell's icon goes back to the starting cell, so both cells keep one icon.
            // Item 5 with reward count 2 dragged from cell 3 to empty cell 10 leaves -1 and 0 in
            // cell 3, and 5 and 2 in cell 10.
            current->SetChild(iconB, -1, 0, false, 0, false);
            target->SetChild(iconA, a.id, timeA, false, jumpA, boxA);
            current->WriteAwardCount(0);
            target->WriteAwardCount(countA);
            SetSide(true, target);
            return;
        case mergeboard::DropAction::Swap:
        case mergeboard::DropAction::SwapTop:
            // Both kinds of swap end alike: id, bubble time, jump count, container flag and reward
            // count all travel with their item, and the frame follows the dragged one.
            current->SetChild(iconB, b.id, timeB, false, jumpB, boxB);
            target->SetChild(iconA, a.id, timeA, false, jumpA, boxA);
            current->WriteAwardCount(countB);
            target->WriteAwardCount(countA);
            SetSide(true, target);
            return;
        case mergeboard::DropAction::EggIntoContainer: {
            // The egg's own icon goes home empty; the container takes the egg as its next level.
            current->SetChild(iconA, -1, 0, false, 0, false);
            current->WriteAwardCount(0);
            target->SetHaveContainer(true);
            // The cell's data is fetched whole, changed in one field and stored back, so its other
            // fields survive.
            NewMergeCellData cell = Merge().GetCellData(target->gridID());
            cell.GetAwardCount = 0;
            Merge().SetCellData(target->gridID(), cell);
            // The new level counts from the container, not the egg: container 20 becomes 21. It
            // keeps the container's bubble time and jump count, while those of the egg are
            // dropped.
            const int next = b.id + 1;
            target->ChangeIcon(next, timeB, false, jumpB, true);
            // A level found before needs no announcement or guide. This branch returns either way,
            // so putting an egg in a container takes no covers off.
            if (Merge().CheckUnlock(next)) return;
            const engine::Vector3 at = target->transform()->position();
            ShowGetNewItem(next, at);
            engine::Ref<MergeBoardPanel> self(this);
            // The guide may close after the board has gone, so the callback holds a Ref and checks
            // it before touching the panel.
            UIManager::Instance().ShowPanel(kSingleHandGuide, {}, true, {}, [self] {
                if (MergeBoardPanel* p = self.get()) p->_inAutoGuide = false;
            });
            // Sent one frame later, so that the guide requested above has a chance to open before
            // its position arrives.
            DoNextFrame([at] {
                EventManager::Instance().FireValueEvent(EventName::SingleHandGuidePositionAlwaysTouch, at);
            });
            return;
        }
        case mergeboard::DropAction::Merge:
            break;
    }
    // DecideDrop reaches this point just for equal ids below the top level with no live bubble, so
    // the result is one above either: two 5s make a 6.
    const int newId = a.id + 1;
    current->SetChild(iconB, -1, 0, false, 0, false);
    // The merged item starts without bubble time or container. Off the farm the waiting jumps add
    // up, 2 and 1 making 3; the farm starts again from 0.
    target->SetChild(iconA, newId, 0, true, variant == Variant::Farm ? 0 : jumpA + jumpB, false);
    current->WriteAwardCount(0);
    target->WriteAwardCount(0);
    SetSide(true, target);
    if (variant != Variant::Egg) ShowItemLight(nullptr, false, "", false);
    // Cleared before MergeFollowUp, which sets it again when it starts a reward that has to be
    // waited for. Clearing it afterwards would lose that mark.
    isNeedCreateAniReward = false;
    AudioManager::Instance().PlaySound(kFlopSound);
    MergeFollowUp(target, newId);
    // The covers: the merged cell's own, then its neighbours'.
    if (variant == Variant::Door) {
        // The door board has its own removal for the merged cell. In the other branch RemoveCover1
        // has to stay the first operand: the egg board needs the call as well, though the puff is
        // for the farm alone.
        CheckRemoveCover1(target);
    } else if (target->RemoveCover1() && variant == Variant::Farm) {
        ShowCoverPuff(0, target->transform()->position(), false);
    }
    // Runs for all three boards, after the merged cell's own cover has been dealt with.
    CheckRemoveCover2(target->gridID());
}

// ---- A merge's follow-up --------------------------------------------------------------------------

engine::GameObject* MergeBoardPanel::StartRewardLight(MergeItemView* target, int newId, bool haveNewId,
                                                      std::function<void()> callback) {
    // Shows the light and starts the reward. The light is optional: when the pool gives none, the
    // reward is still created and null is returned, so a caller must check before changing the
    // light's time.
    engine::GameObject* light = lightPool.Get();
    if (light) {
        light->transform()->SetPosition(target->transform()->position());
        // A light that comes back from the pool already carries its timer, so one is added on
        // first use and armed again on later ones.
        auto* timer = light->GetComponent<AutoKillPooled>();
        if (!timer) timer = light->AddComponent<AutoKillPooled>();
        timer->Arm(&lightPool, mergeboard::kRewardLightTime);
        PlaySkeleton(light, "active0", false);
    }
    CreateAniReward(target, newId, haveNewId, std::move(callback));
    return light;
}

// Branches on the new item's type, whose numbers differ in meaning per board: 2 and 3 are grass
// and food on the farm, carrot and container on the egg board, cosmetics and gift on the door
// board. Types 1 and 4 are normal and gold on all three. For types 0 and 5 nothing follows.
void MergeBoardPanel::MergeFollowUp(MergeItemView* target, int newId) {
    const NewMergeItemData* row = Merge().GetMergeItemData(newId);
    if (!row) {
        LogUtility::LogError("merge board: the merge made item " + std::to_string(newId) +
                             ", which has no row");
        return;
    }
    const Variant variant = _strategy->variant();
    const engine::Vector3 at = target->transform()->position();
    const bool highest = row->Highest;
    const bool hasReward = row->Reward && !row->Reward->empty();
    // The callbacks below can run after the board or the merged item is gone. They hold Refs and
    // look the objects up again when they run.
    engine::Ref<MergeBoardPanel> self(this);
    engine::Ref<MergeItemView> merged(target);
    if (row->Type == 1) {
        // The level index holds the highest main-chain id reached so far. At index 6 a new 7
        // counts as found and moves the index to 7, so the next 7 does not. It has to be read
        // before SetLevelIndex below.
        const bool haveNewId = Merge().LevelIndex() < newId;
        if (variant == Variant::Farm) {
            engine::GameObject* light = nullptr;
            if (hasReward) {
                light = StartRewardLight(target, newId, haveNewId, [self, merged, newId, haveNewId] {
                    MergeBoardPanel* p = self.get();
                    // On a first find the callback ends here, so the bubble guide check and the
                    // removal of item 12 belong to repeat merges.
                    if (!p || haveNewId) return;
                    p->CheckQipaoGuide();
                    if (newId == mergeboard::kFarmLeavingLevel)
                        if (MergeItemView* v = merged.get()) v->Die();
                });
                isNeedCreateAniReward = true;
            }
            if (haveNewId) {
                Merge().SetLevelIndex(newId);
                // The reward light was armed for 1.5 s; a first find changes that to 0.78 s.
                // Without a reward or a pooled light there is no timer to change.
                if (light)
                    if (auto* timer = light->GetComponent<AutoKillPooled>())
                        timer->SetChangeTime(mergeboard::kNewLevelLightTime);
                ShowGetNewItem(newId, at);
                if (Merge().GuideStep() == 2) UIManager::Instance().RemovePanel(kForceGuide);
            }
            return;
        }
        if (haveNewId) {
            Merge().SetLevelIndex(newId);
            // Worked out now, after the level index has moved, and acted on in the callback.
            // `_unlockNewArea` lets the step through once, until something clears it.
            const bool step = variant == Variant::Egg && CheckUnlockNewArea(newId) && !_unlockNewArea;
            // Unlike the farm, these boards hold the reward back until the announcement calls
            // back, so the light does not play at the moment of the merge.
            ShowGetNewItem(newId, at, [self, merged, newId, highest, hasReward, step] {
                MergeBoardPanel* p = self.get();
                if (!p) return;
                if (step) {
                    p->LockTouch(1.0f);
                    p->_unlockNewArea = true;
                }
                MergeItemView* v = merged.get();
                // A top-level item gets its guide in place of a reward light. The reward also
                // needs the merged item to be still there.
                if (highest)
                    p->ShowBigItemGuide(newId);
                else if (hasReward && v) {
                    p->StartRewardLight(v, newId, true, {});
                    p->isNeedCreateAniReward = true;
                }
            });
            if (Merge().GuideStep() == 2) UIManager::Instance().RemovePanel(kForceGuide);
        } else if (!highest && hasReward) {
            // Nothing is announced for a known level, so its reward starts at once.
            StartRewardLight(target, newId, false, [self] {
                if (MergeBoardPanel* p = self.get()) p->CheckQipaoGuide();
            });
            isNeedCreateAniReward = true;
        }
        return;
    }
    if (row->Type == 2 || row->Type == 3) {
        if (variant == Variant::Farm) {
            // Of the farm's two side chains just food starts a reward here; grass goes straight to
            // the announcement.
            if (row->Type == mergeboard::farmtype::Food && hasReward)
                StartRewardLight(target, newId, false, {});
            if (!Merge().CheckUnlock(newId)) ShowGetNewItem(newId, at);
            return;
        }
        // Egg: only the carrots; the container's follow-up is its own.
        if (variant == Variant::Egg && row->Type != mergeboard::eggtype::Carrot) return;
        // A first find shows its announcement and leaves guide or reward to the callback; a known
        // item below the top starts its reward directly.
        if (!Merge().CheckUnlock(newId)) {
            ShowGetNewItem(newId, at, [self, merged, newId, highest, hasReward] {
                MergeBoardPanel* p = self.get();
                MergeItemView* v = merged.get();
                if (!p) return;
                if (highest)
                    p->ShowBigItemGuide(newId);
                else if (hasReward && v)
                    p->StartRewardLight(v, newId, false, {});
            });
        } else if (!highest && hasReward) {
            StartRewardLight(target, newId, false, {});
        }
        return;
    }
    if (row->Type == mergeboard::kGoldType) {
        if (variant == Variant::Farm) {
            // Plays once: the finished flag is stored before the panel opens, so a second gold of
            // this id skips it. The "in guide" flag stays set until the panel's callback clears
            // it.
            if (!Merge().GuideBigGoldOver() && newId == mergeboard::kFarmBigGoldId) {
                Merge().SetGuideBigGoldOver(true);
                Merge().SetInGuideBigGold(true);
                UIManager::Instance().ShowPanel(kForceGuide, {}, true, {},
                                                [] { Merge().SetInGuideBigGold(false); });
                EventManager::Instance().FireValueEvent(
                    EventName::NotifyNewMergePosition,
                    HelpGameGuideData{kGuideStep, GetTargetTypePosition(newId), 0.0f});
            }
        } else if (highest) {
            // Hides the frame and clears the selection before the gold is collected from the cell.
            if (variant == Variant::Egg) {
                SetSide(false, target);
                // An earlier countdown is stopped first, so after two big golds in a row the coin
                // bar is hidden 2.9 s after the second, not the first.
                StopCoroutine(_willHideCoinBar);
                _willHideCoinBar = DelayToDo(2.9f, [self] {
                    if (MergeBoardPanel* p = self.get()) p->WillHideCoinBar();
                });
            }
            ShowCoinBar();
            AutoGetBigGold(target);
        }
        // Gold gets no page or star from NewItemAnnouncement, so ShowBookStar does not record it
        // and its id is stored here.
        Merge().AddNewUnlockId(newId);
    }
}

// Runs once per id. The id is marked as done before the panel opens, and its "in guide" flag is
// cleared when the panel calls back.
void MergeBoardPanel::ShowBigItemGuide(int id) {
    if (Merge().CheckBigGuideOver(id)) return;
    Merge().SetBigGuideOver(id);
    Merge().SetBigInGuide(id, true);
    UIManager::Instance().ShowPanel(kForceGuide, {}, true, {}, [id] { Merge().SetBigInGuide(id, false); });
    EventManager::Instance().FireValueEvent(EventName::NotifyNewMergePosition,
                                            HelpGameGuideData{kGuideStep, GetTargetTypePosition(id), GuideScale()});
}

// ---- Announcing a new item ------------------------------------------------------------------------

void MergeBoardPanel::ShowGetNewItem(int id, engine::Vector3 position, std::function<void()> callback) {
    const NewMergeItemData* row = Merge().GetMergeItemData(id);
    // An id without a config row still gets a type from the manager, so the choice below can be
    // made.
    const int type = row ? row->Type : Merge().GetItemType(id);
    switch (mergeboard::NewItemAnnouncement(_strategy->variant(), type, id)) {
        case mergeboard::NewItemShow::Page:
            // Touches are locked for a second before the page is opened, so a tap can't start
            // another move in between.
            LockTouch(1.0f);
            OpenNewPage(id, position, std::move(callback));
            return;
        case mergeboard::NewItemShow::BookStar:
            ShowBookStar(id, position, std::move(callback));
            return;
        case mergeboard::NewItemShow::Nothing:
            // With nothing to show the callback runs at once; the caller's next step must not
            // depend on an announcement.
            if (callback) callback();
            return;
    }
}

void MergeBoardPanel::ShowBookStar(int id, engine::Vector3 position, std::function<void()> callback) {
    // The id is stored and the book told before the star is made, so the progress is right even
    // when no star can fly.
    Merge().AddNewUnlockId(id);
    EventManager::Instance().PostNameEvent(EventName::UpdateBookProgress);
    engine::GameObject* original = addSaveEff.get();
    if (engine::GameObject* star = original ? engine::Instantiate(original, transform()) : nullptr) {
        star->SetActive(true);
        star->transform()->SetPosition(position);
        // Last among its siblings, the star is drawn above the rest of the panel's content.
        star->transform()->SetAsLastSibling();
        AudioManager::Instance().PlaySound(kStarAddSound);
        // Without a book button the star's goal is its own starting place, so it stays there until
        // it is removed.
        const engine::Vector3 book = _bookBtn ? _bookBtn->transform()->position() : position;
        engine::Tween::DOMove(star->transform(), book, 0.4f).SetLink(star);
        // Gone once it has reached the book, on every board.
        engine::Ref<engine::GameObject> held(star);
        // The flight takes 0.4 s, so the star goes 0.1 s after landing. The Ref covers a star
        // destroyed earlier along with the board.
        DelayTimeToDo(0.5f, [held] {
            if (engine::GameObject* s = held.get()) engine::Destroy(s);
        });
    }
    // EggHandGuide calls the callback itself; without this return it would run twice.
    if (_strategy->variant() == Variant::Egg) {
        EggHandGuide(id, std::move(callback));
        return;
    }
    if (callback) callback();
}

// Sends a star from a new item's page to where the item is kept: the level's icon for a main-chain
// item off the farm, the book for the others.
void MergeBoardPanel::OnClickNewContinue(int itemId, engine::Vector3 position, std::function<void()> callback) {
    const bool farm = _strategy->variant() == Variant::Farm;
    const bool normal = Merge().GetItemType(itemId) == int(NewMergeItemType::Normal);
    LockTouch(1.0f);
    engine::Transform* target = _bookBtn ? _bookBtn->transform() : nullptr;
    if (!farm && normal) {
        // Level icons count from 0 and the level index from 1, so index 7 uses icon 6. Outside the
        // list the star keeps the book as its goal.
        const int level = Merge().LevelIndex() - 1;
        if (level >= 0 && size_t(level) < levelIcons.size() && levelIcons[size_t(level)])
            target = levelIcons[size_t(level)]->transform();
        // Off the farm the strip moves right away; on the farm it waits for the star to land, or
        // moves in the branch below when there is none.
        SetSliderPosX(true, false, itemId == 2);
    }
    engine::GameObject* original = addSaveEff.get();
    // A board on its way out (a page closed as the game stops) makes no star.
    engine::GameObject* star = original && target ? engine::Instantiate(original, transform()) : nullptr;
    if (!star) {
        // Nothing to fly: the book and the strip still hear of the item.
        EventManager::Instance().PostNameEvent(EventName::UpdateBookProgress);
        if (farm && normal) SetSliderPosX(true, false, itemId == 2);
        if (callback) callback();
        return;
    }
    star->SetActive(true);
    star->transform()->SetPosition(position);
    star->transform()->SetAsLastSibling();
    AudioManager::Instance().PlaySound(kStarAddSound);
    engine::Ref<MergeBoardPanel> self(this);
    engine::Ref<engine::Transform> arrival(target);
    // The goal's position is read once, at the start, so the star does not follow an icon that
    // moves during the flight.
    engine::Tween::DOMove(star->transform(), target->position(), 0.4f)
        .OnComplete([self, arrival, farm, normal, itemId] {
            MergeBoardPanel* p = self.get();
            if (!p) return;
            EventManager::Instance().PostNameEvent(EventName::UpdateBookProgress);
            if (farm && normal) {
                p->SetSliderPosX(true, false, itemId == 2);
            } else if (!farm && !normal && p->sliderEff && arrival) {
                // Switching the effect off and on makes it play from its start, even if it is
                // still showing from an earlier star.
                p->sliderEff->SetActive(false);
                p->sliderEff->transform()->SetPosition(arrival->position());
                p->sliderEff->SetActive(true);
            }
        })
        .SetLink(star);
    engine::Ref<engine::GameObject> held(star);
    // On the farm the star rests at its goal for 0.6 s after landing, elsewhere for 0.1 s.
    DelayTimeToDo(farm ? 1.0f : 0.5f, [held] {
        if (engine::GameObject* s = held.get()) engine::Destroy(s);
    });
    // Called as the star sets off, not when it lands, so the caller's next step overlaps the
    // flight.
    if (callback) callback();
}

// Shows the player how to drag an egg into a container, provided that guide is not done yet and
// both kinds lie on uncovered cells. The flag is just read here, and the callback runs whether or
// not the guide is shown.
void MergeBoardPanel::EggHandGuide(int id, std::function<void()> callback) {
    const int type = Merge().GetItemType(id);
    const int egg = GetTypeIndex(mergeboard::eggtype::Egg);
    const int container = GetTypeIndex(mergeboard::eggtype::Container);
    if (!Merge().EggMergeGuide() &&
        (type == mergeboard::eggtype::Egg || type == mergeboard::eggtype::Container) && egg >= 0 &&
        container >= 0) {
        UIManager::Instance().ShowPanel(kSingleHandGuide);
        // The hand points at a container in both cases: at the new item when that is one,
        // otherwise at the first container found.
        const engine::Vector3 at = type == mergeboard::eggtype::Container
                                       ? GetTargetTypePosition(id)
                                       : newMergeItems[size_t(container)]->transform()->position();
        DoNextFrame([at] {
            EventManager::Instance().FireValueEvent(EventName::SingleHandGuidePositionAlwaysTouch, at);
        });
        LoopGuide(newMergeItems[size_t(egg)].get(), newMergeItems[size_t(container)].get());
    }
    if (callback) callback();
}

int MergeBoardPanel::GetTypeIndex(int itemType) const {
    for (size_t i = 0; i < newMergeItems.size(); ++i) {
        const NewMergeCellData cell = Merge().GetCellData(int(i));
        // Covered and empty cells are passed over and the lowest index wins. The area is not
        // looked at, and -1 means there is none; EggHandGuide checks for that before indexing.
        if (cell.CoverCount == 0 && cell.ItemId >= 0 && Merge().GetItemType(cell.ItemId) == itemType)
            return int(i);
    }
    return -1;
}

// ---- Is any merge left ----------------------------------------------------------------------------

bool MergeBoardPanel::CheckCanMerge() const {
    std::vector<mergeboard::ScanCell> cells;
    cells.reserve(newMergeItems.size());
    // The scan is built from the stored cell data, and the views just give the number of cells.
    // Empty cells are passed on with type -1, and CanMergeAny skips them itself.
    for (size_t i = 0; i < newMergeItems.size(); ++i) {
        const NewMergeCellData cell = Merge().GetCellData(int(i));
        const NewMergeItemData* row = cell.ItemId >= 0 ? Merge().GetMergeItemData(cell.ItemId) : nullptr;
        mergeboard::ScanCell c;
        c.itemId = cell.ItemId;
        c.areaId = cell.AreaId;
        c.coverCount = cell.CoverCount;
        c.type = cell.ItemId >= 0 ? Merge().GetItemType(cell.ItemId) : -1;
        c.highest = row && row->Highest;
        cells.push_back(c);
    }
    mergeboard::ScanExtras extras;
    extras.stashCount = Merge().GetSaveCellDataCount();
    extras.guideCowLeftCount = Merge().GuideCowLeftCount();
    extras.cowHaveItemCount = Merge().CowHaveItemCount();
    return mergeboard::CanMergeAny(_strategy->variant(), cells, Merge().HaveUnlockAreaId(), extras);
}

// ---- The progress icon's flip -----------------------------------------------------------------------

void MergeBoardPanel::ChangeNewIcon(ChangeSprite* icon, std::function<void()> callback) {
    if (!icon) return;
    // The routine outlives this call, so it gets a Ref in place of the bare pointer.
    StartCoroutine(ChangeNewIconRoutine(engine::Ref<ChangeSprite>(icon), std::move(callback)));
}

engine::Routine MergeBoardPanel::ChangeNewIconRoutine(engine::Ref<ChangeSprite> icon,
                                                      std::function<void()> callback) {
    // The icon is checked again after each wait, as it may be destroyed meanwhile. When it is gone
    // here or before the picture change, the routine ends without the callback.
    if (!icon) co_return;
    engine::Transform* t = icon->transform();
    engine::Tween::DOScale(t, 0.2f, 0.3f).SetLink(icon->gameObject());
    co_await engine::Wait::Seconds(0.3f);
    if (!icon) co_return;
    // The picture changes while the icon is at a fifth of its size, which hides the switch.
    icon->ChangeImageToIndex(1, true);
    engine::Tween::DOScale(icon->transform(), 1.0f, 0.3f).SetLink(icon->gameObject());
    // A short wait, so the effect starts while the icon is still growing. The callback therefore
    // comes 0.4 s after the start, 0.2 s before the icon is back at full size.
    co_await engine::Wait::Seconds(0.1f);
    if (sliderEff && icon) {
        sliderEff->SetActive(false);
        sliderEff->transform()->SetPosition(icon->transform()->position());
        sliderEff->SetActive(true);
    }
    if (callback) callback();
}

}  // namespace tessavel
