/*
 * Keeps a list of weak references to toggles and turns the rest off when one goes on. Toggles
 * register themselves and call NotifyToggleOn after storing their own state; the group then writes
 * the others' state directly instead of going through Toggle::Set. Registration order decides
 * which toggle counts as first.
 */
#include "engine/ui/ToggleGroup.h"

#include <vector>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (!t) return;
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // References to destroyed toggles are swept out along the way.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    // Works on a copy, because a listener may register or unregister toggles and so change
    // toggles_ during the loop.
    auto list = toggles_;
    for (auto& r : list) {
        Toggle* t = r.get();
        if (!t || t == on || !t->isOn_) continue;
        t->isOn_ = false;
        t->PlayEffect(t->toggleTransition_ == Toggle::ToggleTransition::None);
        if (sendCallback) t->onValueChanged_.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff_;
    // Toggle::Set refuses to turn off the last toggle while this is false, so it is raised for the
    // loop and restored afterwards.
    allowSwitchOff_ = true;
    auto list = toggles_;
    for (auto& r : list)
        if (Toggle* t = r.get()) t->Set(false, sendCallback);
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff_ || AnyTogglesOn() || toggles_.empty()) return;
    if (Toggle* t = toggles_.front().get()) t->SetIsOn(true);
}

void ToggleGroup::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("allowSwitchOff", allowSwitchOff_);
}

}  // namespace engine
