// The egg board's nudge: once the player has found an egg and a container, the two lean toward
// each other, then again every 3 s, until the player touches the screen.
#include "engine/routine/Routine.h"
#include "events/merge_boards/egg/EasterMergeView.h"

namespace tessavel {

namespace {
constexpr float kNudgeEvery = 3.0f;
}  // namespace

void EasterMergeView::LoopGuide(MergeItemView* firstItem, MergeItemView* secondItem) {
    if (!firstItem || !secondItem) return;
    _loopGuide = true;
    // One loop at a time: a new pair takes the place of the one nudging.
    StopCoroutine(_loopGuideRoutine);
    _loopGuideRoutine =
        StartCoroutine(LoopGuideRoutine(engine::Ref<MergeItemView>(firstItem), engine::Ref<MergeItemView>(secondItem)));
}

engine::Routine EasterMergeView::LoopGuideRoutine(engine::Ref<MergeItemView> firstItem,
                                                  engine::Ref<MergeItemView> secondItem) {
    while (_loopGuide) {
        MergeItemView* first = firstItem.get();
        MergeItemView* second = secondItem.get();
        if (!first || !second) break;
        first->Guide(second->transform()->position());
        second->Guide(first->transform()->position());
        co_await engine::Wait::Seconds(kNudgeEvery);
    }
    _loopGuide = false;
}

}  // namespace tessavel
