#pragma once
// Sets the scale factor of the root canvas on its object from the screen size, so a layout made for
// a reference resolution (1080x1920 for the game) fits any screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode m) { mode_ = m; }
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 r);
    ScreenMatchMode screenMatchMode() const { return match_; }
    void SetScreenMatchMode(ScreenMatchMode m) { match_ = m; }
    // 0 matches the width, 1 the height, in between blends them logarithmically.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float v);
    // ConstantPixelSize: the factor used as is.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f) { scaleFactor_ = f > 0.01f ? f : 0.01f; }
    // ConstantPhysicalSize: DPI the layout is made for.
    float referenceDpi() const { return referenceDpi_; }
    void SetReferenceDpi(float d) { referenceDpi_ = d > 1 ? d : 1; }

    // The factor for a screen size: the rule itself, for tests and tools.
    float ComputeScaleFactor(Vector2 screenSize, float screenDpi) const;
    // Applies the factor to the canvas on this object (done each frame before layout).
    void Handle();

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override { Handle(); }

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    Vector2 reference_{800, 600};
    ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    float scaleFactor_ = 1.0f;
    float referenceDpi_ = 96.0f;
};

}  // namespace engine
