/*
 * Works out a scale factor and hands it to the root canvas on the same object. ComputeScaleFactor
 * is the arithmetic alone, while Handle feeds it the current screen. Setters do not apply anything
 * themselves: a change shows at the next Handle, which runs on enable and from
 * Canvas::ForceUpdateCanvases.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetReferenceResolution(Vector2 r) {
    // The lower bound keeps ComputeScaleFactor from dividing by zero.
    reference_ = {r.x > 1e-5f ? r.x : 1e-5f, r.y > 1e-5f ? r.y : 1e-5f};
}

void CanvasScaler::SetMatchWidthOrHeight(float v) {
    matchWidthOrHeight_ = Mathf::Clamp01(v);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
    switch (mode_) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor_;
        case ScaleMode::ConstantPhysicalSize:
            return dpi > 0 ? dpi / referenceDpi_ : 1.0f;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    // A 1600x900 screen with an 800x600 reference gives 2 and 1.5: Expand takes 1.5, so the whole
    // reference area fits, and Shrink takes 2.
    float wr = screen.x / reference_.x, hr = screen.y / reference_.y;
    switch (match_) {
        case ScreenMatchMode::Expand:
            return std::fmin(wr, hr);
        case ScreenMatchMode::Shrink:
            return std::fmax(wr, hr);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space keeps a half-way match symmetric for wide and tall screens.
    float lw = std::log2(wr), lh = std::log2(hr);
    // Ratios 2 and 0.5 at a match of 0.5 have logs 1 and -1, giving 1, where a plain average would
    // give 1.25.
    return std::pow(2.0f, lw + (lh - lw) * matchWidthOrHeight_);
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    float f = ComputeScaleFactor({float(Screen::width()), float(Screen::height())}, Screen::dpi());
    // A zero screen side can yield zero or NaN; the canvas then keeps its previous factor.
    if (std::isfinite(f) && f > 0) canvas->SetScaleFactor(f);
}

void CanvasScaler::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("uiScaleMode", mode_);
    v.Field("referenceResolution", reference_);
    v.Field("screenMatchMode", match_);
    v.Field("matchWidthOrHeight", matchWidthOrHeight_);
    v.Field("scaleFactor", scaleFactor_);
    // Passes the visited values through the setters to bring them back into range.
    SetReferenceResolution(reference_);
    SetMatchWidthOrHeight(matchWidthOrHeight_);
}

}  // namespace engine
