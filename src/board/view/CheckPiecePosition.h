#pragma once
// After a zoom in, loose pieces that fell outside the visible band of the board (the screen's
// width, between the board's lower and upper markers) move back to its edge, whole groups at a time.
namespace tessavel {
class TouchZoom;
}

namespace tessavel::GameTools {

// Reads neither argument: the band and the pieces come from the level in play (none: nothing).
void CheckPiecePosition(TouchZoom* touchZoom, float currScale);

}  // namespace tessavel::GameTools
