/*
 * Sizes a spacer from the current height of its first child and then places that child inside it;
 * without a child it leaves everything as it was.
 */
#include "progression/lists/DiscoverTabViewBottom.h"

#include "engine/ui/RectTransform.h"
#include "framework/widgets/GameToolsUi.h"

namespace tessavel {

void DiscoverTabViewBottom::Fit() {
    auto* self = dynamic_cast<engine::RectTransform*>(transform());
    if (!self || transform()->childCount() == 0) return;
    auto* child = dynamic_cast<engine::RectTransform*>(transform()->GetChild(0));
    if (!child) return;
    const float childHeight = child->rect().height;
    const float height = childHeight + kTopMargin + float(GameTools::GetScrollViewSpacing());
    self->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    const engine::Vector2 at = child->anchoredPosition();
    // With a child 100 high and a spacing of 20 the spacer is 150 high and y is -5: counted from
    // the centre, the child's top lies at 45, 30 below the edge at 75.
    child->SetAnchoredPosition({at.x, height / 2 - kTopMargin - childHeight / 2});
}

}  // namespace tessavel
