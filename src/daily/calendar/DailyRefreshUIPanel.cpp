/*
 * Runs two timed coroutines over the calendar's day cards. DailyRefreshData starts the closing
 * one, which ends by firing RefreshDataQuietly; LoadRefreshDataOver starts the opening one, which
 * ends by removing the panel and posting DailyRefreshDataOver. Both read _refreshDailyData, which
 * each event replaces, and move a card's transRoot between cardRoot, cardAnimRoot and the card
 * itself, so it has to be handed back before the routine reports its end. Tweens are started
 * without being awaited, so the steps stay in line through the waits between them: changing a
 * tween's length means changing the wait that covers it.
 */
#include "daily/calendar/DailyRefreshUIPanel.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

WaitForSecondsU::WaitObject Seconds(float s) {
    return GameDataManager::Instance().KeepGameData.GetWaitForSeconds(s);
}

// The null checks let callers pass an empty list slot or a missing centre card straight in.
void Under(DailyDayItem* card, engine::Transform* parent) {
    if (card && card->transRoot() && parent) card->transRoot()->SetParent(parent, true);
}

// The card's visible root back under its own card, at rest.
void Home(DailyDayItem* card, bool visible) {
    if (!card || !card->transRoot()) return;
    card->transRoot()->SetParent(card->transform(), true);
    // Position and scale are relative to the parent, so they are reset only after the root is back
    // under its card.
    card->transRoot()->SetLocalPosition({0, 0, 0});
    card->transRoot()->SetLocalScale({1, 1, 1});
    card->SetItemVisible(visible);
}

}  // namespace

void DailyRefreshUIPanel::OnEnable() {
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::DailyRefreshData, this, &DailyRefreshUIPanel::OnDailyRefreshData);
    e.RegisterEvent(EventName::LoadRefreshDataOver, this, &DailyRefreshUIPanel::OnLoadRefreshDataOver);
}

void DailyRefreshUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::DailyRefreshData, this, &DailyRefreshUIPanel::OnDailyRefreshData);
    e.UnRegisterEvent(EventName::LoadRefreshDataOver, this, &DailyRefreshUIPanel::OnLoadRefreshDataOver);
}

// Leaves the box root where it was when there is no centre card to aim at.
void DailyRefreshUIPanel::PlaceCentre(engine::Vector2 offset) {
    DailyDayItem* centre = _refreshDailyData.centerItem.get();
    if (!centre || !centre->transRoot() || !_v.rootAnim || !_v.rootAnim->parent()) return;
    // Both panels share the screen canvas: the centre card's world point in the box root's parent.
    const engine::Vector3 local = _v.rootAnim->parent()->InverseTransformPoint(centre->transRoot()->position());
    // The offset is added in the parent's units: a card at local (10, -50) with offset (0, 199.6)
    // puts the root at (10, 149.6), with z forced to 0.
    _v.rootAnim->SetLocalPosition({local.x + offset.x, local.y + offset.y, 0});
}

void DailyRefreshUIPanel::ShowBox(bool shown) {
    for (engine::SkeletonGraphic* s : {_v.bgSkeleton, _v.centerSkeleton, _v.frontSkeleton})
        if (s) s->gameObject()->SetActive(shown);
}

void DailyRefreshUIPanel::PlayBox(const char* animation) {
    for (engine::SkeletonGraphic* s : {_v.bgSkeleton, _v.centerSkeleton, _v.frontSkeleton})
        if (s) s->AnimationState().SetAnimation(0, animation, false);
    // The lid lifts off while the box opens and comes down when it shuts.
    auto* lid = _v.centerSkeleton ? dynamic_cast<engine::RectTransform*>(_v.centerSkeleton->transform()) : nullptr;
    if (!lid) return;
    // The match is exact and case-sensitive: "open" lifts the lid, and any other name, such as
    // "Close", takes the shutting branch.
    const bool open = std::string_view(animation) == "open";
    // The start is set outright, so the move does not depend on where the last run left the lid.
    // Opening goes from 0 to 700 and is done 1.0 s after the call (0.4 s delay, 0.6 s move);
    // shutting falls from 700 to 0 in 0.5 s.
    lid->SetAnchoredPosition({0, open ? 0.0f : 700.0f});
    auto move = engine::Tween::DOAnchorPos(lid, engine::Vector2{0, open ? 700.0f : 0.0f}, open ? 0.6f : 0.5f)
                    .SetEase(open ? engine::Ease::InBack : engine::Ease::OutBounce)
                    .SetLink(gameObject());
    if (open) move.SetDelay(0.4f);
}

void DailyRefreshUIPanel::SetClip(float height) {
    if (_v.bgClipMask) _v.bgClipMask->SetSizeDelta({_v.bgClipMask->sizeDelta().x, height});
}

void DailyRefreshUIPanel::OnDailyRefreshData(const RefreshDailyData& data) {
    _refreshDailyData = data;
    if (_v.bgCanvasGroup) {
        _v.bgCanvasGroup->SetAlpha(0);
        engine::Tween::DOFade(_v.bgCanvasGroup, 1.0f, 0.2f).SetLink(gameObject());
    }
    // Has to follow the copy above, because PlaceCentre takes the centre card from
    // _refreshDailyData.
    PlaceCentre({0, 199.6f});
    ShowBox(false);
    SetClip(kRestClipHeight);
    // DoClose does not clear this: the panel counts as running while the new cards are awaited,
    // until DoOpen ends.
    _running = true;
    StartCoroutine(DoClose());
}

// Swaps in the new set of cards. The box is not placed here; DoOpen does that after its optional
// wait.
void DailyRefreshUIPanel::OnLoadRefreshDataOver(const RefreshDailyData& data) {
    _refreshDailyData = data;
    _running = true;
    StartCoroutine(DoOpen());
}

// A routine of its own, so the sounds run beside the animation: a lead of 0.5 gives plays at about
// 0.5, 0.6 and 0.7 s.
engine::Routine DailyRefreshUIPanel::PlaySound(float lead) {
    co_await *Seconds(lead);
    for (int i = 0; i < 3; ++i) {
        UiServices::Instance().PlaySound("SoundCommon/FlyTicket");
        co_await *Seconds(0.1f);
    }
}

engine::Routine DailyRefreshUIPanel::DoClose() {
    RefreshDailyData& d = _refreshDailyData;
    // Copies of the lists, because the record's own are dropped midway while the routine still has
    // its locals. A missing list becomes an empty one and its loops do nothing.
    std::vector<engine::Ref<DailyDayItem>> left = d.leftItems ? *d.leftItems : std::vector<engine::Ref<DailyDayItem>>{};
    std::vector<engine::Ref<DailyDayItem>> right = d.rightItems ? *d.rightItems : std::vector<engine::Ref<DailyDayItem>>{};
    DailyDayItem* centre = d.centerItem.get();
    // 1. Every card under the card layer, its details faded out.
    for (auto* list : {&left, &right})
        for (auto& card : *list) {
            Under(card.get(), _v.cardRoot);
            if (card) card->PreHide(true);
        }
    Under(centre, _v.cardRoot);
    if (centre) centre->PreHide(true);
    StartCoroutine(PlaySound(0.5f));
    co_await *Seconds(0.3f);
    // 2. The layer steps back.
    if (_v.cardRoot) engine::Tween::DOScale(_v.cardRoot, engine::Vector3{0.9f, 0.9f, 0.9f}, 0.6f).SetLink(gameObject());
    // As long as the scale tween, so the cards start sliding once the layer has settled at 0.9.
    co_await *Seconds(0.6f);
    // 3. The side cards slide into the centre card.
    float longest = 0;
    if (centre && centre->transRoot()) {
        centre->transRoot()->SetAsLastSibling();
        // The centre card's target is its own position, so it stays put, and its empty callback
        // leaves it visible when the side cards fade.
        longest = std::max(longest, centre->RefreshAnimMoveToPositionClose(0, centre->LocalPosition(), 1, {1, 1, 1}, false, {}));
    }
    // Without a centre card the side cards gather at the layer's local origin.
    const engine::Vector3 target = centre ? centre->LocalPosition() : engine::Vector3{};
    for (bool isRight : {false, true}) {
        auto& list = isRight ? right : left;
        for (size_t k = 0; k < list.size(); ++k) {
            DailyDayItem* card = list[k].get();
            if (!card || !card->transRoot()) continue;
            // Each side card goes below the centre card, lower the higher its k: with the centre
            // at index 6, k = 0 asks for 5 and k = 2 for 3, never under 0. The centre's index is
            // read afresh each time because moving siblings can shift it.
            if (centre && centre->transRoot())
                card->transRoot()->SetSiblingIndex(std::max(centre->transRoot()->GetSiblingIndex() - int(k) - 1, 0));
            // The callback holds a Ref and tests it, as the card may be gone by the time it is
            // called.
            engine::Ref<DailyDayItem> ref = card;
            longest = std::max(longest, card->RefreshAnimMoveToPositionClose(int(k) + 1, target, 1, {1, 1, 1}, isRight, [ref] {
                if (ref) ref->SetAlpha(0);
            }));
        }
    }
    // The moves return their durations and the longest one counts: 0.4, 0.6 and 0.5 would wait 0.6
    // s.
    co_await *Seconds(std::max(longest, 0.0f));
    // 4. The box shuts over the centre card.
    for (auto* list : {&left, &right})
        for (auto& card : *list) Home(card.get(), false);
    d.leftItems.reset();
    d.rightItems.reset();
    if (centre && centre->transRoot() && _v.cardAnimRoot) {
        centre->transRoot()->SetParent(_v.cardAnimRoot, true);
        // Set after the change of parent, since the card comes from a layer scaled to 0.9.
        centre->transRoot()->SetLocalScale({1, 1, 1});
    }
    if (_v.headCanvasGroup) _v.headCanvasGroup->SetAlpha(0);
    ShowBox(true);
    PlayBox("Close");
    // Equals the lid's fall, so the clip height drops from 1700 to 1500 only when the lid has
    // landed.
    co_await *Seconds(0.5f);
    SetClip(kOpenClipHeight);
    co_await *Seconds(1.433f);
    // 6. The box is shut.
    SetClip(kRestClipHeight);
    // The centre card goes home before centerItem is cleared, because `centre` is a raw pointer
    // taken from it.
    Home(centre, false);
    d.centerItem = nullptr;
    if (_v.headCanvasGroup) engine::Tween::DOFade(_v.headCanvasGroup, 1.0f, 0.233f).SetLink(gameObject());
    // The task captures nothing, so it does not depend on this panel still being there.
    DelayTaskManager::Instance().DelayToDo(0.2f, [] { UiServices::Instance().PlaySound("SoundGame/CheckComplete"); });
    co_await *Seconds(0.8f);
    // Comes last, when the cards are back under their own roots and the calendar can refill them.
    // The panel stays up with the box shut.
    EventManager::Instance().FireValueEvent<int>(EventName::RefreshDataQuietly, d.TargetDay);
}

engine::Routine DailyRefreshUIPanel::DoOpen() {
    RefreshDailyData& d = _refreshDailyData;
    std::vector<engine::Ref<DailyDayItem>> left = d.leftItems ? *d.leftItems : std::vector<engine::Ref<DailyDayItem>>{};
    std::vector<engine::Ref<DailyDayItem>> right = d.rightItems ? *d.rightItems : std::vector<engine::Ref<DailyDayItem>>{};
    DailyDayItem* centre = d.centerItem.get();
    // 1. The box hidden; a wait for the calendar's own opening when asked.
    ShowBox(false);
    // DoClose leaves the layer at 0.9; the resting positions below are to be noted at full scale.
    if (_v.cardRoot) _v.cardRoot->SetLocalScale({1, 1, 1});
    // With a positive WaitTime the background fades in here, as OnDailyRefreshData does for the
    // closing run. Otherwise it is left as it is and the routine goes straight on.
    if (d.WaitTime > 0) {
        if (_v.bgCanvasGroup) {
            _v.bgCanvasGroup->SetAlpha(0);
            engine::Tween::DOFade(_v.bgCanvasGroup, 1.0f, 0.2f).SetLink(gameObject());
        }
        if (_v.adBar) _v.adBar->SetActive(false);
        co_await *Seconds(d.WaitTime);
        if (_v.adBar) _v.adBar->SetActive(true);
    }
    // 2.-4. Where every card rests, noted before it is gathered.
    PlaceCentre({0, 169});
    if (centre) {
        // Scale and alpha are noted before the card changes parent, the position after it, because
        // the card is later dealt back to that position inside cardRoot.
        _centerRecordData.Scale = centre->Scale();
        _centerRecordData.Alpha = centre->Alpha();
        Under(centre, _v.cardRoot);
        centre->PreHide(false);
        _centerRecordData.LocalPosition = centre->LocalPosition();
    }
    for (bool isRight : {false, true}) {
        auto& list = isRight ? right : left;
        auto& records = isRight ? _rightRecordDataList : _leftRecordDataList;
        records.clear();
        for (auto& card : list) {
            // An empty slot gets a record too, so index k means the same card in both lists. The
            // scale is a fixed value, not read from the card.
            records.push_back({{0, 0, 0}, {1, 0.9f, 1}, card ? card->Alpha() : 1.0f});
            Under(card.get(), _v.cardRoot);
            if (card) card->PreHide(false);
        }
        // A second pass, so positions are read once this side's cards are all under cardRoot and
        // share its local space.
        for (size_t k = 0; k < list.size(); ++k)
            if (list[k]) records[k].LocalPosition = list[k]->LocalPosition();
    }
    co_await *Seconds(0.2f);
    // 5. Into the box, which opens.
    if (_v.headCanvasGroup) _v.headCanvasGroup->SetAlpha(0);
    for (auto* list : {&left, &right})
        for (auto& card : *list) {
            if (!card) continue;
            Under(card.get(), _v.cardAnimRoot);
            // Scale and position are set after the move into cardAnimRoot, which stacks the cards
            // on its origin with the side cards slightly smaller than the centre one.
            card->SetScale({0.9f, 0.9f, 0.9f});
            card->SetLocalPosition({0, 0, 0});
            card->SetAlpha(1);
        }
    if (centre) {
        Under(centre, _v.cardAnimRoot);
        centre->SetScale({1, 1, 1});
        centre->SetLocalPosition({0, 0, 0});
        centre->SetAlpha(1);
        centre->SetItemVisible(true);
    }
    ShowBox(true);
    SetClip(kOpenClipHeight);
    PlayBox("open");
    // The three sounds fall at about 1.8, 1.9 and 2.0 s, just before the cards leave the box at
    // 2.1 s.
    StartCoroutine(PlaySound(1.8f));
    co_await *Seconds(2.1f);
    // 6. Out of the box.
    SetClip(kRestClipHeight);
    // Back to the layer in which the resting positions were noted; under cardAnimRoot the same
    // numbers would mean other places.
    for (auto* list : {&left, &right})
        for (auto& card : *list) Under(card.get(), _v.cardRoot);
    Under(centre, _v.cardRoot);
    ShowBox(false);
    co_await *Seconds(0.05f);
    // 7. Dealt back to their places.
    float longest = 0;
    if (centre && centre->transRoot()) {
        centre->transRoot()->SetAsLastSibling();
        longest = centre->RefreshAnimMoveToPositionOpen(0, _centerRecordData.LocalPosition, _centerRecordData.Alpha,
                                                        {1, 1, 1}, false);
    }
    for (bool isRight : {false, true}) {
        auto& list = isRight ? right : left;
        auto& records = isRight ? _rightRecordDataList : _leftRecordDataList;
        // Bounded by both lists, so a card without a record is never dealt.
        for (size_t k = 0; k < list.size() && k < records.size(); ++k) {
            DailyDayItem* card = list[k].get();
            if (!card || !card->transRoot()) continue;
            if (centre && centre->transRoot())
                card->transRoot()->SetSiblingIndex(std::max(centre->transRoot()->GetSiblingIndex() - int(k) - 1, 0));
            longest = std::max(longest, card->RefreshAnimMoveToPositionOpen(int(k) + 1, records[k].LocalPosition,
                                                                             records[k].Alpha, records[k].Scale, isRight));
        }
    }
    // Waits 0.1 s beyond the longest move, and still 0.1 s when no card moved.
    co_await *Seconds(std::max(longest, 0.0f) + 0.1f);
    // 8.-9. The layer comes forward; the details come back.
    if (_v.cardRoot) engine::Tween::DOScale(_v.cardRoot, _centerRecordData.Scale, 0.35f).SetLink(gameObject());
    co_await *Seconds(0.35f);
    if (_v.bgCanvasGroup) engine::Tween::DOFade(_v.bgCanvasGroup, 0.0f, 0.2f).SetLink(gameObject());
    if (_v.headCanvasGroup) engine::Tween::DOFade(_v.headCanvasGroup, 1.0f, 0.2f).SetLink(gameObject());
    if (centre) centre->EndShow();
    for (auto* list : {&left, &right})
        for (auto& card : *list)
            if (card) card->EndShow();
    // Covers both 0.2 s fades before the roots change parent again.
    co_await *Seconds(0.2f);
    // 10. Every card back under its own card.
    for (auto it = left.rbegin(); it != left.rend(); ++it)
        if (*it && (*it)->transRoot()) (*it)->transRoot()->SetParent((*it)->transform(), true), (*it)->SetScale({1, 1, 1});
    // The roots must leave the panel's layer before RemovePanel below, or the calendar's cards
    // would be left without them.
    if (centre && centre->transRoot()) centre->transRoot()->SetParent(centre->transform(), true), centre->SetScale({1, 1, 1});
    for (auto& card : right)
        if (card && card->transRoot()) card->transRoot()->SetParent(card->transform(), true), card->SetScale({1, 1, 1});
    _running = false;
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
    // Posted after the removal request, so listeners hear of the end once the panel is on its way
    // out.
    EventManager::Instance().PostNameEvent(EventName::DailyRefreshDataOver);
}

}  // namespace tessavel
