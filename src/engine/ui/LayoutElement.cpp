/*
 * Stores the sizes, priority and ignore flag of a layout override and asks for a new layout when
 * one is set. The setters write their field first and then call SetDirty, which passes the
 * object's RectTransform to LayoutRebuilder; nothing is measured here. Setting the same value
 * again still sends a request.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Without a RectTransform the cast gives null and no request is made.
void LayoutElement::SetDirty() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}
void LayoutElement::SetIgnoreLayout(bool v) {
    ignoreLayout_ = v;
    SetDirty();
}
void LayoutElement::SetMinWidth(float v) {
    minWidth_ = v;
    SetDirty();
}
void LayoutElement::SetMinHeight(float v) {
    minHeight_ = v;
    SetDirty();
}
void LayoutElement::SetPreferredWidth(float v) {
    preferredWidth_ = v;
    SetDirty();
}
void LayoutElement::SetPreferredHeight(float v) {
    preferredHeight_ = v;
    SetDirty();
}
void LayoutElement::SetFlexibleWidth(float v) {
    flexibleWidth_ = v;
    SetDirty();
}
void LayoutElement::SetFlexibleHeight(float v) {
    flexibleHeight_ = v;
    SetDirty();
}
void LayoutElement::SetLayoutPriority(int p) {
    layoutPriority_ = p;
    SetDirty();
}

// The visitor gets the fields themselves and can write them past the setters, so one request at
// the end covers them together.
void LayoutElement::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("ignoreLayout", ignoreLayout_);
    v.Field("minWidth", minWidth_);
    v.Field("minHeight", minHeight_);
    v.Field("preferredWidth", preferredWidth_);
    v.Field("preferredHeight", preferredHeight_);
    v.Field("flexibleWidth", flexibleWidth_);
    v.Field("flexibleHeight", flexibleHeight_);
    v.Field("layoutPriority", layoutPriority_);
    SetDirty();
}

}  // namespace engine
