/*
 * Tray arithmetic for slots, scroll positions and picture scale, plus a tracker that turns a drag
 * into a release velocity; unusable sizes or times give fixed fallbacks.
 */
#include "board/tray/TrayMath.h"

#include <algorithm>
#include <cmath>

namespace tessavel::traymath {

namespace {
constexpr float kNoScroll = 1e-3f;

float Clamp01(float v) {
    if (std::isnan(v)) return 0.0f;
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

int SlotIndex(float x, float w, int n) {
    if (n <= 0) return 0;
    // The negated tests also catch NaN. A result of n means no slot: with w 100 and n 5, x 250
    // gives 2, but 200 lies on a boundary and gives 5.
    if (!(w > 0.0f) || !(x > 0.0f)) return n;
    const float i = std::floor(x / w);
    if (i >= float(n)) return n;
    // On a boundary the cell is not strictly entered.
    if (i * w == x) return n;
    return int(i);
}

float ScrollableWidth(float w, int n, float viewWidth) {
    return w * float(n) - viewWidth;
}

float KeepOffsetInsert(float p, float V) {
    if (!(V > kNoScroll)) return 0.0f;
    return Clamp01(p / V);
}

float KeepOffsetRemove(float p, float V) {
    if (!(V > kNoScroll)) return 0.0f;
    return Clamp01(std::min(p, V) / V);
}

float TrayScale(float pieceSize, float boardPieceWidth, float boardScale) {
    if (boardPieceWidth == 0.0f || boardScale == 0.0f) return 1.0f;
    // For example, size 190, board width 100 and board scale 0.5 give 110 / 100 / 0.5 = 2.2.
    return (pieceSize - 40.0f) * 1.1f * 2.0f / 3.0f / boardPieceWidth / boardScale;
}

void Fling::Begin(float time, engine::Vector2 position) {
    lastTime_ = time;
    lastPos_ = position;
    lastForward_ = -1;
    marked_ = true;
}

void Fling::Move(float dy, float time, engine::Vector2 position) {
    // Only a change of direction moves the mark, so the release measures the last one-way stretch.
    if ((dy > 0 && lastForward_ != 1) || (dy < 0 && lastForward_ != 0)) {
        lastForward_ = dy > 0 ? 1 : 0;
        lastTime_ = time;
        lastPos_ = position;
        marked_ = true;
    }
}

std::optional<engine::Vector2> Fling::End(float time, engine::Vector2 position) {
    lastForward_ = -1;
    if (!marked_) return std::nullopt;
    marked_ = false;
    const float dt = time - lastTime_;
    if (!(dt > kMinInterval)) return std::nullopt;
    // Twice the average velocity since the mark: 100 units in 0.5 s give 400 per second.
    return (position - lastPos_) * (2.0f / dt);
}

}  // namespace tessavel::traymath
