#pragma once
// The display the game draws on: size in pixels, DPI and the safe area (the part a notch or rounded
// corners leave free; origin at the bottom left). The window backend keeps it current; tests and
// the command line set it to simulate a phone or a tablet.
#include <cstdint>

#include "engine/core/Rect.h"

namespace engine {

class Screen {
public:
    static int width() { return s_.width; }
    static int height() { return s_.height; }
    static float dpi() { return s_.dpi; }
    static Rect safeArea() {
        return s_.hasSafeArea ? s_.safeArea : Rect(0, 0, float(s_.width), float(s_.height));
    }

    // Sizes below 1 are raised to 1. A safe area is kept inside the screen.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi) { s_.dpi = dpi > 0 ? dpi : s_.dpi; }
    static void SetSafeArea(const Rect& area);
    static void ClearSafeArea();
    // Moves on with every change, so that canvases know when to re-fit.
    static uint64_t generation() { return s_.generation; }

    // Test support: 1080x1920 at 440 DPI, the whole screen safe.
    static void ResetForTests();

private:
    struct State {
        int width = 1080, height = 1920;
        float dpi = 440.0f;
        bool hasSafeArea = false;
        Rect safeArea;
        uint64_t generation = 1;
    };
    static State s_;
};

}  // namespace engine
