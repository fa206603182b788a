#pragma once
// Until the board view's template holds them: a board area with the zoom and the scroll view around
// a stand-in's board view, so the demo board pans, pinches and zooms with the wheel.
#include "board/view/TouchZoom.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {
namespace BoardZoomStandIn {

// Puts the zoom on the holder of `board` (a clear hit surface under the board, so drags on the
// empty board and wheel steps over pieces reach it) and drives the board with a scroll view over
// the board's square; zoom limits 1 to 3, opened zoomed out, two fingers allowed.
TouchZoom* Add(engine::RectTransform* board);

}  // namespace BoardZoomStandIn
}  // namespace tessavel
