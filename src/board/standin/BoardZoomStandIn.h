#pragma once
// Until the board view's template holds them: a board area with the zoom and the scroll view around
// a stand-in's board view, so the demo board pans, pinches and zooms with the wheel.
#include "board/view/TouchZoom.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {
namespace BoardZoomStandIn {

// Lays a square board area (a clear hit surface carrying the zoom) around `board`, moves the board
// into it and drives it with a scroll view beside it; zoom limits 1 to 3, opened zoomed out, two
// fingers allowed.
TouchZoom* Add(engine::RectTransform* board);

}  // namespace BoardZoomStandIn
}  // namespace tessavel
