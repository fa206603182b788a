// The egg board's idle hint: the containers, the top gold and the top producers after 3 s
// untouched, the rest once the idle time reaches `needTime` (10 s after the tutorial); the search
// runs every frame in between.
#include "events/merge_boards/egg/EasterMergeView.h"

namespace tessavel {

float EasterMergeView::CheckAutoGuide(float currTime, float needTime) {
    return mergeboard::IdleHintResult(RunIdleHint(currTime, needTime), needTime);
}

}  // namespace tessavel
