#pragma once
// The tray's arithmetic, kept apart from the scene so the boundary cases are plain to test.
#include <optional>

#include "engine/core/Vector.h"

namespace tessavel::traymath {

// The slot under content x for n cells of width w: the cell's index when x lies strictly inside
// one, else n (left of the first cell, on a boundary, past the last); 0 for an empty tray.
int SlotIndex(float x, float w, int n);

// How far the list scrolls: n cells of width w in a view `viewWidth` wide (may be 0 or below).
float ScrollableWidth(float w, int n, float viewWidth);

// The normalized positions that keep the content where it was after one insertion (offset p
// before it) or one removal, for the scrollable width V after the change. A list that cannot
// scroll (V close to 0 or below) is at 0; every result lies in [0, 1].
float KeepOffsetInsert(float p, float V);
float KeepOffsetRemove(float p, float V);

// The scale at which a board piece looks as large as the piece drawn in a cell.
float TrayScale(float pieceSize, float boardPieceWidth, float boardScale);

// The tray's fling: the velocity given at the end of a scroll gesture, measured from the last
// change of vertical direction (or the gesture's start when there was none).
class Fling {
public:
    // A gesture starts: the mark is its start.
    void Begin(float time, engine::Vector2 position);
    // One move with vertical delta dy: a change of direction moves the mark here.
    void Move(float dy, float time, engine::Vector2 position);
    // The gesture ends: 2 × distance / time since the mark; none when no gesture began or the
    // time is too short to measure (the mark and the end in one frame).
    std::optional<engine::Vector2> End(float time, engine::Vector2 position);
    int lastForward() const { return lastForward_; }

    static constexpr float kMinInterval = 1e-4f;

private:
    float lastTime_ = 0.0f;
    engine::Vector2 lastPos_;
    int lastForward_ = -1;
    bool marked_ = false;
};

}  // namespace tessavel::traymath
