/*
 * Shows a long row of cards with a few card objects, dealing them out around the view's centre and
 * taking them back as the content moves. The content's x is the source of truth: Nearest derives
 * the middle card from it, and Refill brings the shown cards into line. Dragging, snapping and
 * jumping just move the content, and LateUpdate calls Refill afterwards. A card is either in
 * shown_ under its position or waiting in pool_. Init must come before the first SetItemCount,
 * because Refill needs the factory to make cards.
 */
#include "daily/calendar/DailyCarousel.h"

#include <algorithm>
#include <cmath>

#include "daily/calendar/CalendarRules.h"
#include "daily/calendar/DailyDayItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

void DailyCarousel::Init(Factory make, Bind bind) {
    make_ = std::move(make);
    bind_ = std::move(bind);
    SetHorizontal(true);
    SetVertical(false);
    SetMovementType(MovementType::Unrestricted);
    // No coasting after a release: the drag's end snaps (at any speed). The release velocity is
    // measured here instead (LateUpdate), as the base measures it only with inertia on.
    SetInertia(false);
}

void DailyCarousel::SetContentX(float x) {
    if (engine::RectTransform* c = content()) c->SetAnchoredPosition({x, c->anchoredPosition().y});
}

// Position n is centred when the content stands at x = -960 * n, hence the change of sign.
float DailyCarousel::CentreInContent() const {
    const engine::RectTransform* c = content();
    return c ? -c->anchoredPosition().x : 0.0f;
}

int DailyCarousel::Nearest() const {
    if (count_ <= 0) return -1;
    // A centre of 1500 is 1.56 cards along and gives 2. The clamp matters because unrestricted
    // movement can carry the centre past either end.
    const int n = static_cast<int>(std::lround(CentreInContent() / calendar::kCardSpacing));
    return std::clamp(n, 0, count_ - 1);
}

void DailyCarousel::SetItemCount(int count, bool resetPosition) {
    count_ = std::max(count, 0);
    if (engine::RectTransform* c = content()) c->SetSizeDelta({count_ * calendar::kCardSpacing, c->sizeDelta().y});
    if (resetPosition) {
        RecycleAll();
        SetContentX(0);
    } else {
        // Positions beyond the new end leave; the kept ones are bound again.
        std::vector<int> positions;
        // Copied out first, because the next loop erases from shown_. Every card goes through the
        // pool, even one whose position stays, since Refill binds only positions missing from
        // shown_.
        for (const auto& [position, card] : shown_) positions.push_back(position);
        for (int position : positions) {
            DailyDayItem* card = shown_[position].get();
            shown_.erase(position);
            if (!card) continue;
            card->gameObject()->SetActive(false);
            pool_.push_back(card);
        }
    }
    // Forgetting the nearest card makes Refill report it again even if its number is the same, as
    // the items behind the numbers may have changed.
    nearest_ = -1;
    Refill();
}

void DailyCarousel::MoveToItem(int position) {
    // A running snap would go on writing its own x over the new one.
    snap_.Kill();
    StopMovement();
    SetContentX(-calendar::kCardSpacing * static_cast<float>(std::clamp(position, 0, std::max(count_ - 1, 0))));
    Refill();
}

void DailyCarousel::FinishSnap() {
    if (snap_.IsActive()) snap_.Complete();
    snap_.Kill();
    // Deals the cards around the final position now, not at the next LateUpdate.
    Refill();
}

void DailyCarousel::SnapTo(int position) {
    snap_.Kill();
    StopMovement();
    if (count_ <= 0) return;
    const float target = -calendar::kCardSpacing * static_cast<float>(std::clamp(position, 0, count_ - 1));
    engine::RectTransform* c = content();
    if (!c) return;
    const float from = c->anchoredPosition().x;
    // One card's distance, 960, takes 0.24 s; short ways are held at 0.12 s and anything from 1200
    // up at 0.3 s.
    const float seconds = std::clamp(std::fabs(target - from) / 4000.0f, 0.12f, 0.3f);
    engine::Ref<DailyCarousel> self = this;
    snap_ = engine::Tween::To([self, from]() { return self ? -self->CentreInContent() : from; },
                              [self](float x) {
                                  if (self) self->SetContentX(x);
                              },
                              target, seconds)
                .SetEase(engine::Ease::OutCubic)
                .SetLink(gameObject());
}

DailyDayItem* DailyCarousel::ShownCard(int position) const {
    auto it = shown_.find(position);
    return it == shown_.end() ? nullptr : it->second.get();
}

void DailyCarousel::RecycleAll() {
    for (auto& [position, card] : shown_) {
        if (!card) continue;
        card->gameObject()->SetActive(false);
        pool_.push_back(card);
    }
    shown_.clear();
    nearest_ = -1;
}

void DailyCarousel::Refill() {
    const int nearest = Nearest();
    // Cards out of reach go back to the pool.
    for (auto it = shown_.begin(); it != shown_.end();) {
        // An entry whose card no longer exists is dropped too, but doesn't go to the pool.
        if (!it->second || nearest < 0 || std::abs(it->first - nearest) > kReach || it->first >= count_) {
            if (it->second) {
                it->second->gameObject()->SetActive(false);
                pool_.push_back(it->second);
            }
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    if (nearest < 0) return;
    for (int position = std::max(nearest - kReach, 0); position <= std::min(nearest + kReach, count_ - 1);
         ++position) {
        if (shown_.count(position)) continue;
        DailyDayItem* card = nullptr;
        // Pool entries whose card is gone are thrown away until a usable one turns up.
        while (!pool_.empty() && !card) {
            card = pool_.back().get();
            pool_.pop_back();
        }
        if (!card) {
            card = make_ ? make_(position) : nullptr;
            // The position stays empty and is tried again at the next Refill.
            if (!card) continue;
            created_.push_back(card);
        }
        // The card is active and in place before bind_ runs, but it enters shown_ only afterwards,
        // so ShownCard doesn't find it during its own binding.
        card->gameObject()->SetActive(true);
        if (auto* rt = dynamic_cast<engine::RectTransform*>(card->transform()))
            rt->SetAnchoredPosition({position * calendar::kCardSpacing, 0});
        if (bind_) bind_(card, position);
        shown_[position] = card;
    }
    if (nearest != nearest_) {
        // Stored before the callback, so a callback that leads back into Refill isn't called again
        // for the same card.
        nearest_ = nearest;
        if (onNearestChanged) onNearestChanged(nearest);
    }
}

void DailyCarousel::OnBeginDrag(engine::PointerEventData& e) {
    if (!scrollEnabled_) return;
    // Stops the snap before the button test, so a press of another button that starts a drag ends
    // it as well.
    snap_.Kill();
    ScrollRect::OnBeginDrag(e);
    if (e.button != engine::InputButton::Left) return;
    dragging_ = true;
    dragVelocity_ = 0;
    // Taken as the content's x, the same measure LateUpdate uses, so the first sample covers only
    // movement since the drag began.
    lastDragX_ = -CentreInContent();
}

void DailyCarousel::OnDrag(engine::PointerEventData& e) {
    if (!scrollEnabled_) return;
    ScrollRect::OnDrag(e);
}

void DailyCarousel::OnEndDrag(engine::PointerEventData& e) {
    const bool wasDragging = dragging_;
    // Cleared before the early return, so that switching scrolling off during a drag doesn't leave
    // the speed measurement running.
    dragging_ = false;
    if (!scrollEnabled_ || !wasDragging) return;
    const float v = dragVelocity_;
    ScrollRect::OnEndDrag(e);
    const int n = Nearest();
    // The corner of card n: 0 when it stands centred, above 0 right of the centre.
    const float corner = n * calendar::kCardSpacing - CentreInContent();
    // SnapTarget may answer one past the last card; SnapTo clamps that back to the end.
    const int target = calendar::SnapTarget(v, n, ShownCard(n) != nullptr, corner);
    if (target >= 0) SnapTo(target);
}

void DailyCarousel::LateUpdate() {
    ScrollRect::LateUpdate();
    // The drag's velocity, smoothed as the scroll view smooths it with inertia on.
    const float dt = engine::Time::unscaledDeltaTime();
    if (dragging_ && dt > 0) {
        const float x = -CentreInContent();
        const float now = (x - lastDragX_) / dt;
        // At 60 frames a second each frame closes a sixth of the gap: from rest, a steady 600
        // reads 100 after one frame. Frames of 0.1 s or longer take the new speed whole.
        dragVelocity_ += (now - dragVelocity_) * std::min(dt * 10.0f, 1.0f);
        lastDragX_ = x;
    }
    // Runs each frame, so cards keep up with a drag or a snap without either calling Refill.
    Refill();
}

}  // namespace tessavel
