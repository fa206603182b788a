/*
 * Runs each axis through the same path: changing a mode, enabling or a dimension change marks the
 * rectangle for rebuild, and the layout callbacks then call Fit with axis 0 for width or 1 for
 * height.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    fit_[0] = m;
    SetDirty();
}
void ContentSizeFitter::SetVerticalFit(FitMode m) {
    fit_[1] = m;
    SetDirty();
}
void ContentSizeFitter::SetDirty() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// An unconstrained axis returns before any measuring, so its size stays under other control.
void ContentSizeFitter::Fit(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    float size = fit_[axis] == FitMode::MinSize ? LayoutRebuilder::GetMinSize(rt, axis)
                                                : LayoutRebuilder::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

void ContentSizeFitter::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("horizontalFit", fit_[0]);
    v.Field("verticalFit", fit_[1]);
    SetDirty();
}

}  // namespace engine
