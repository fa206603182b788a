/*
 * Runs the timed bubble around a cell's item: a coroutine refreshes the time left every second,
 * and the bubble ends by running out, being given up or being bought. Each ending removes the
 * bubble's record, changes the cell's item through ShowAs and plays the burst. LateUpdate compares
 * the bubble with the cell's own time and calls Init when they differ, so the cell decides what is
 * shown. _bursting holds that check off until the burst is over, and _isStartTimeDown tells
 * whether a countdown is running.
 */
#include "events/merge_boards/MergeBubbles.h"

#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/MergeBoardPanel.h"
#include "events/merge_boards/MergeItemView.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/TimeUtility.h"
#include "gamedata/services/AudioManager.h"

namespace tessavel {

void MergeBubbleIcon::VisitFields(engine::FieldVisitor& v) {
    v.Field("animator", animator);
    v.Field("pao", pao);
    v.Field("paoGroup", paoGroup);
    v.Field("timeObj", timeObj);
    v.Field("txtTime", txtTime);
}

MergeItemView* MergeBubbleIcon::newMergeItem() const {
    // The picture object sits in its cell's slot; a picture carried elsewhere has no cell.
    engine::Transform* slot = transform()->parent();
    engine::Transform* cell = slot ? slot->parent() : nullptr;
    return cell ? cell->gameObject()->GetComponent<MergeItemView>() : nullptr;
}

MergeBoardPanel* MergeBubbleIcon::board() const {
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* b = t->gameObject()->GetComponent<MergeBoardPanel>()) return b;
    return nullptr;
}

// The item argument is not used. The time is the end moment in milliseconds, on the same clock as
// LoopActivityManager::NowMs.
void MergeBubbleIcon::Init(MergeItemView*, bool isShowAD, std::int64_t time) {
    if (isShowAD) {
        _bursting = false;
        if (timeObj) timeObj->SetActive(true);
        if (txtTime) txtTime->transform()->SetLocalPosition({0, 0, 0});
        if (pao) {
            // Burst tweens are killed first, since a running one would go on changing the scale
            // and alpha reset here.
            engine::Tween::Kill(pao.get());
            pao->gameObject()->SetActive(true);
            pao->SetLocalScale({1, 1, 1});
        }
        if (paoGroup) {
            engine::Tween::Kill(paoGroup.get());
            paoGroup->SetAlpha(1.0f);
        }
        _endTime = time;
        _isStartTimeDown = true;
        PlayAni("rewardIdle");
        // The old countdown stops before a new one starts, so two never run side by side.
        StopTimeDown();
        _timeDown = StartCoroutine(TimeDown());
        return;
    }
    _endTime = 0;
    if (pao) {
        engine::Tween::Kill(pao.get());
        pao->gameObject()->SetActive(false);
    }
    if (paoGroup) engine::Tween::Kill(paoGroup.get());
    if (timeObj) timeObj->SetActive(false);
    _isStartTimeDown = false;
    StopTimeDown();
}

void MergeBubbleIcon::PlayAni(const std::string& name) {
    if (!animator) return;
    animator->SetEnabled(true);
    animator->SetTrigger(name);
}

engine::Routine MergeBubbleIcon::TimeDown() {
    while (_isStartTimeDown) {
        UpdateTime();
        co_await engine::Wait::Seconds(1.0f);
    }
}

void MergeBubbleIcon::StopTimeDown() {
    StopCoroutine(_timeDown);
    _timeDown = {};
}

void MergeBubbleIcon::UpdateTime() {
    const std::int64_t now = LoopActivityManager::NowMs();
    // At the end moment itself the label still shows zero; the bubble expires once the clock has
    // passed it.
    if (_endTime >= now) {
        if (txtTime) txtTime->SetText(TimeUtility::FormatTime2((_endTime - now) / 1000));
        return;
    }
    AudioManager::Instance().PlaySound(kExpireSound);
    MergeItemView* view = newMergeItem();
    // RemoveQipao takes the id the cell holds now, so it has to run before ShowAs swaps the item.
    if (view && view->GetId() >= 0) NewMergeManager::Instance().RemoveQipao(view->GetId(), kWayExpired);
    _isStartTimeDown = false;
    PlayBurst(1.8f);
    MergeBoardPanel* owner = board();
    // Without a board there is no gold id, and -1 leaves the item in place, only untimed.
    ShowAs(owner ? owner->GoldId() : -1);
    if (owner) owner->OnClickCloseGetTip();
    EventManager::Instance().PostNameEvent(EventName::ForceCloseBubbleAlert);
    StopTimeDown();
}

void MergeBubbleIcon::ShowAs(int id) {
    MergeItemView* view = newMergeItem();
    if (!view) return;
    if (id < 0) {
        // Bought: the same item, no longer timed, keeping what waits on it.
        view->ChangeIcon(view->GetId(), 0, false, view->GetWaitJumpCount(), view->HaveContainer());
        return;
    }
    view->ChangeIcon(id, 0, false, 0, false);
}

void MergeBubbleIcon::CommitGiveUp() {
    MergeItemView* view = newMergeItem();
    if (view && view->GetId() >= 0) NewMergeManager::Instance().RemoveQipao(view->GetId(), kWayPopped);
    _isStartTimeDown = false;
    StopTimeDown();
    // Holds LateUpdate off while the item changes. PlayBurst has to follow, because the end of the
    // burst clears the flag; until then LateUpdate returns early.
    _bursting = true;
    MergeBoardPanel* owner = board();
    if (owner) ShowAs(owner->GoldId());
}

void MergeBubbleIcon::CommitBuy() {
    MergeItemView* view = newMergeItem();
    if (view && view->GetId() >= 0) NewMergeManager::Instance().RemoveQipao(view->GetId(), kWayBought);
    _isStartTimeDown = false;
    StopTimeDown();
    _bursting = true;
    ShowAs(-1);
}

void MergeBubbleIcon::OnClickGiveUp() {
    CommitGiveUp();
    PlayBurst(1.5f);
}

void MergeBubbleIcon::OnBuySuccess() {
    CommitBuy();
    PlayBurst(1.5f);
}

void MergeBubbleIcon::PlayBurst(float scale) {
    _bursting = true;
    if (timeObj) timeObj->SetActive(false);
    PlayAni("idle");
    // Without pao no tween will finish and clear the flag, so it is cleared here.
    if (!pao) {
        _bursting = false;
        return;
    }
    engine::Tween::Kill(pao.get());
    // The icon may be gone when the tween completes, so the callback holds a Ref and checks it.
    engine::Ref<MergeBubbleIcon> self(this);
    engine::Tween::DOScale(pao.get(), scale, 0.3f)
        .OnComplete([self] {
            MergeBubbleIcon* icon = self.get();
            if (!icon) return;
            if (icon->pao) icon->pao->gameObject()->SetActive(false);
            icon->_bursting = false;
        })
        .SetLink(gameObject());
    // The 0.15 delay and the 0.15 fade end together with the 0.3 scaling.
    if (paoGroup) engine::Tween::DOFade(paoGroup.get(), 0.0f, 0.15f).SetDelay(0.15f).SetLink(gameObject());
}

void MergeBubbleIcon::LateUpdate() {
    if (_bursting) return;
    MergeItemView* view = newMergeItem();
    if (!view) return;
    const bool timed = view->GetId() >= 0 && view->GetQiPaoTime() >= 1;
    if (timed) {
        // Init stores the time in _endTime, so the next frame finds the two equal and the
        // countdown restarts only when the cell's time changes.
        if (!_isStartTimeDown || _endTime != view->GetQiPaoTime()) Init(view, true, view->GetQiPaoTime());
    } else if (_isStartTimeDown || (pao && pao->gameObject()->activeSelf())) {
        Init(view, false, 0);
    }
}

void MergeBubbleIcon::OnDestroy() {
    StopTimeDown();
    _isStartTimeDown = false;
}

}  // namespace tessavel
