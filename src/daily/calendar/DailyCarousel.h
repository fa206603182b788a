#pragma once
// The calendar's carousel: a horizontal scroll view that keeps cards only for the positions near
// the centre (the others go back to its pool) and, when a drag ends, snaps to one card (never more
// than one from the nearest, whatever the fling's speed). Card i stands at x = i * 960 in the
// content; the content is at x = -960 * i when position i is centred.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"

namespace tessavel {

class DailyDayItem;

class DailyCarousel : public engine::ScrollRect {
public:
    static constexpr int kReach = 2;  // cards kept on each side of the nearest

    using Factory = std::function<DailyDayItem*(int position)>;
    using Bind = std::function<void(DailyDayItem* card, int position)>;
    // `make` creates a card (none for a position without a level), `bind` binds one to a position.
    void Init(Factory make, Bind bind);
    void SetItemCount(int count, bool resetPosition);
    int itemCount() const { return count_; }
    void MoveToItem(int position);
    void FinishSnap();
    void SnapTo(int position);
    int Nearest() const;
    DailyDayItem* ShownCard(int position) const;
    void RecycleAll();
    void SetScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool scrollEnabled() const { return scrollEnabled_; }
    // The view's centre in the content's space.
    float CentreInContent() const;
    // The horizontal velocity of the drag, in content units a second, measured every frame while a
    // drag runs (the view itself never coasts: a drag ends in a snap); what the snap after the
    // drag reads.
    float dragVelocity() const { return dragVelocity_; }
    std::function<void(int nearest)> onNearestChanged;
    const std::vector<engine::Ref<DailyDayItem>>& created() const { return created_; }

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    void Refill();
    void SetContentX(float x);

    Factory make_;
    Bind bind_;
    int count_ = 0;
    int nearest_ = -1;
    bool scrollEnabled_ = true;
    bool dragging_ = false;
    float dragVelocity_ = 0;
    float lastDragX_ = 0;
    std::map<int, engine::Ref<DailyDayItem>> shown_;
    std::vector<engine::Ref<DailyDayItem>> pool_;
    std::vector<engine::Ref<DailyDayItem>> created_;
    engine::Tween snap_;
};

}  // namespace tessavel
