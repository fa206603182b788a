// The door board's part of the tutorial: its merge cells by class (the first pair side by side,
// the second one above the other) and, while the hand points at the strip, its first key lifted
// above the darkening and played, then put back and hidden.
#include "events/merge_boards/door/OpenDoorMergeView.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace tessavel {

std::array<int, 2> OpenDoorMergeViewBase::TutorialCells(int guideStep) const {
    if (guideStep == 2) return {GuideIndex0(), GuideIndex1()};
    return {GuideIndex1(), GuideIndex2()};
}

// The key the strip shows now (the one `ShowKeyAnim` plays), or none.
engine::Transform* OpenDoorMergeViewBase::FirstKeyAnim() const {
    if (_currKeyIndex < 0 || _currKeyIndex > 2) return nullptr;
    engine::SkeletonGraphic* key = _keySkeletonGraphics[size_t(_currKeyIndex)].get();
    return key ? key->transform() : nullptr;
}

void OpenDoorMergeViewBase::OnProgressGuideArrived() {
    engine::Transform* key = FirstKeyAnim();
    _guideKeyParent = key ? key->parent() : nullptr;
    ShowKeyAnim(false);
}

void OpenDoorMergeViewBase::OnProgressGuideShown() {
    if (engine::Transform* key = FirstKeyAnim())
        EventManager::Instance().FireObjectEvent(EventName::NotifyNewMergeShowTopWidget, EventObject(key));
}

void OpenDoorMergeViewBase::OnProgressGuideClosed() {
    engine::Transform* key = FirstKeyAnim();
    if (key && _guideKeyParent && key->parent() != _guideKeyParent.get()) key->SetParent(_guideKeyParent.get(), true);
    _guideKeyParent = nullptr;
    HideKeyAnim();
}

}  // namespace tessavel
