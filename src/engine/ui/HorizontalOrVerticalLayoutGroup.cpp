/*
 * Measures the children along one axis at a time, then hands out the rectangle's actual size among
 * them. CalcAlongAxis adds up minimum, preferred and flexible sizes, and SetChildrenAlongAxis
 * later reads those totals back, so measuring has to come first. Both take each child's sizes from
 * GetChildSizes, which keeps the totals and the placement in agreement. The setters mark the
 * layout dirty without comparing values.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
    spacing_ = s;
    SetDirty();
}
// The two-element arrays are indexed by axis: 0 is width, 1 is height.
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool v) {
    forceExpand_[0] = v;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool v) {
    forceExpand_[1] = v;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool v) {
    control_[0] = v;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool v) {
    control_[1] = v;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool v) {
    reverse_ = v;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& mn, float& pref,
                                                    float& flex) const {
    // A child whose size is not controlled counts with its current size as both minimum and
    // preferred, so it neither shrinks nor grows.
    if (!control_[axis]) {
        mn = child->sizeDelta()[axis];
        pref = mn;
        flex = 0;
    } else {
        mn = LayoutRebuilder::GetMinSize(child, axis);
        pref = LayoutRebuilder::GetPreferredSize(child, axis);
        flex = LayoutRebuilder::GetFlexibleSize(child, axis);
    }
    // Forced expansion also applies to uncontrolled children: their slot grows while the child
    // keeps its size.
    if (forceExpand_[axis]) flex = std::max(flex, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    float combinedPadding = float(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float totalMin = combinedPadding, totalPref = combinedPadding, totalFlex = 0;
    // True on the cross axis: for a row that is axis 1, for a column axis 0. There the largest
    // child decides; on the main axis the children add up.
    bool alongOther = vertical_ != (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float mn, pref, flex;
        GetChildSizes(child, axis, mn, pref, flex);
        if (alongOther) {
            totalMin = std::max(mn + combinedPadding, totalMin);
            totalPref = std::max(pref + combinedPadding, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            totalMin += mn + spacing_;
            totalPref += pref + spacing_;
            totalFlex += flex;
        }
    }
    // The loop added a spacing after every child, including the last. Minimums of 50, 30 and 20
    // with spacing 10 and padding 20 reach 150, and 140 is right.
    if (!alongOther && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPref -= spacing_;
    }
    // A child's minimum may exceed its preferred size, so the preferred total is raised to keep
    // the range used for interpolation from being negative.
    totalPref = std::max(totalMin, totalPref);
    SetLayoutInputForAxis(totalMin, totalPref, totalFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    float size = rectTransform()->rect().size()[axis];
    bool alongOther = vertical_ != (axis == 1);
    float alignment = GetAlignmentOnAxis(axis);
    // Works on a copy so that reversing leaves the order in rectChildren_ alone.
    std::vector<RectTransform*> children = rectChildren_;
    if (reverse_) std::reverse(children.begin(), children.end());
    if (alongOther) {
        float inner = size - float(axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (RectTransform* child : children) {
            float mn, pref, flex;
            GetChildSizes(child, axis, mn, pref, flex);
            // A flexible child fills the inner size, another stops at its preferred size, and
            // neither goes below its minimum. With inner 180, minimum 50 and preferred 120 the
            // result is 180 or 120. The inner max keeps the clamp's bounds in order.
            float required = std::clamp(inner, mn, std::max(mn, flex > 0 ? size : pref));
            float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // Only the position is set here: at alignment 0.5 a child of 100 in a slot of 180
                // moves in by 40.
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = float(axis == 0 ? padding_.left : padding_.top);
    float itemFlexMultiplier = 0;
    // Spare space goes to flexible children by weight: 100 left over with weights 1 and 3 adds 25
    // and 75. If none is flexible, the whole block is aligned instead, with padding taken out of
    // its size.
    float surplus = size - totalPreferred(axis);
    if (surplus > 0) {
        if (totalFlexible(axis) == 0)
            pos = GetStartOffset(
                axis, totalPreferred(axis) - float(axis == 0 ? padding_.horizontal() : padding_.vertical()));
        else if (totalFlexible(axis) > 0)
            itemFlexMultiplier = surplus / totalFlexible(axis);
    }
    // Between the two totals, children shrink by the same fraction: size 250 with totals 200 and
    // 300 gives 0.5, so a child of 40 to 80 gets 60. Equal totals would divide by zero and leave
    // 0, the minimum.
    float minMaxLerp = 0;
    if (totalMin(axis) != totalPreferred(axis))
        minMaxLerp = Mathf::Clamp01((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)));
    for (RectTransform* child : children) {
        float mn, pref, flex;
        GetChildSizes(child, axis, mn, pref, flex);
        float childSize = Mathf::Lerp(mn, pref, minMaxLerp) + flex * itemFlexMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child smaller than
        // its slot does not pull the next one closer.
        pos += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::VisitFields(FieldVisitor& v) {
    LayoutGroup::VisitFields(v);
    v.Field("spacing", spacing_);
    v.Field("childForceExpandWidth", forceExpand_[0]);
    v.Field("childForceExpandHeight", forceExpand_[1]);
    v.Field("childControlWidth", control_[0]);
    v.Field("childControlHeight", control_[1]);
    v.Field("reverseArrangement", reverse_);
}

}  // namespace engine
