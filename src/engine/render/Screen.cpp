/*
 * Holds the screen size and safe area in one static state, and raises a generation number with
 * every change so that a stored number reveals it.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

Screen::State Screen::s_;

void Screen::SetSize(int width, int height) {
    s_.width = std::max(width, 1);
    s_.height = std::max(height, 1);
    if (s_.hasSafeArea) SetSafeArea(s_.safeArea);
    ++s_.generation;
}

void Screen::SetSafeArea(const Rect& area) {
    float x0 = std::clamp(area.xMin(), 0.0f, float(s_.width));
    float y0 = std::clamp(area.yMin(), 0.0f, float(s_.height));
    // The lower bound x0 keeps the area from turning inside out: on a width of 100, 120..150
    // becomes the empty 100..100.
    float x1 = std::clamp(area.xMax(), x0, float(s_.width));
    float y1 = std::clamp(area.yMax(), y0, float(s_.height));
    s_.safeArea = Rect::MinMaxRect(x0, y0, x1, y1);
    s_.hasSafeArea = true;
    ++s_.generation;
}

void Screen::ClearSafeArea() {
    s_.hasSafeArea = false;
    ++s_.generation;
}

void Screen::ResetForTests() {
    uint64_t g = s_.generation;
    s_ = State{};
    s_.generation = g + 1;
}

}  // namespace engine
