/*
 * Holds layout numbers that LayoutRebuilder reads through ILayoutElement when it combines the
 * answers of an object's components.
 */
#pragma once
// Overrides the sizes an object offers to layout (a value below 0 leaves the others' answer), or
// takes it out of layout altogether.
#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool v);
    float minWidth() const override { return minWidth_; }
    void SetMinWidth(float v);
    float minHeight() const override { return minHeight_; }
    void SetMinHeight(float v);
    float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float v);
    float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float v);
    float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float v);
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float v);
    int layoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int p);

    void VisitFields(FieldVisitor& v) override;

protected:
    // LayoutRebuilder counts only active and enabled behaviours, so switching this one on or off
    // changes the result and needs a new layout.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void SetDirty();
    // Zero is a real answer, so a new element has to start below it to have no effect.
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    // With priority 1, a preferred width of 50 here beats 200 from a component at 0, while another
    // at 1 answering 200 would win.
    int layoutPriority_ = 1;
    bool ignoreLayout_ = false;
};

}  // namespace engine
