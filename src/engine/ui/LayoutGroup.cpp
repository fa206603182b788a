/*
 * Gives layout groups their shared work: collecting the children, finding where the content starts
 * and placing a child. A rebuild first calls CalculateLayoutInputHorizontal, which refreshes the
 * child list that later steps of the same rebuild can use. Changes to padding, alignment, size or
 * children go through SetDirty, which LayoutRebuilder ignores while a rebuild is running, so a
 * group resized by its own rebuild does not queue itself again.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void LayoutGroup::SetPadding(const RectOffset& p) {
    padding_ = p;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    childAlignment_ = a;
    SetDirty();
}

void LayoutGroup::SetDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// Starts from an empty list on each call, so children that were removed, hidden or set to ignore
// layout drop out. Sibling order is kept.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (int i = 0; i < transform()->childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(transform()->GetChild(i));
        if (child && LayoutRebuilder::IsLayoutChild(child)) rectChildren_.push_back(child);
    }
}

// Reads the alignment as a cell of a grid three wide: the remainder is the column, the integer
// quotient the row. Value 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + float(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = rectTransform()->rect().size()[axis];
    // With 200 available, 100 required, padding 10 left and 20 right, the surplus is 70; centred
    // content starts at 10 + 35 = 45. Content that is too large makes the surplus negative and,
    // unless aligned to the start, begins before the padding.
    float surplus = available - required;
    return float(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float mn, float pref, float flex, int axis) {
    totalMin_[axis] = mn;
    totalPreferred_[axis] = pref;
    totalFlexible_[axis] = flex;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
    if (!child) return;
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    Vector2 p = child->anchoredPosition();
    Vector2 sd = child->sizeDelta(), pivot = child->pivot();
    // Local y grows upwards while pos grows downwards, hence the minus signs. With pos 10, size 40
    // and pivot 0.5, x becomes 30 and y becomes -30.
    p[axis] = axis == 0 ? pos + sd[axis] * pivot[axis] : -pos - sd[axis] * (1 - pivot[axis]);
    child->SetAnchoredPosition(p);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    if (!child) return;
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    Vector2 sd = child->sizeDelta();
    // Both anchors now sit on one point, so sizeDelta is the size itself, with no share of the
    // parent added.
    sd[axis] = size;
    child->SetSizeDelta(sd);
    Vector2 p = child->anchoredPosition();
    Vector2 pivot = child->pivot();
    p[axis] = axis == 0 ? pos + size * pivot[axis] : -pos - size * (1 - pivot[axis]);
    child->SetAnchoredPosition(p);
}

void LayoutGroup::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("paddingLeft", padding_.left);
    v.Field("paddingRight", padding_.right);
    v.Field("paddingTop", padding_.top);
    v.Field("paddingBottom", padding_.bottom);
    v.Field("childAlignment", childAlignment_);
    SetDirty();
}

}  // namespace engine
