#pragma once
// An orthographic camera looking down +z (rotation is not used). It maps world points to screen
// pixels (origin bottom left) through its position, orthographicSize (half the view height in
// world units) and its pixel rectangle, which is the whole screen unless set. A camera set to
// screen pixels looks at the middle of its pixel rectangle with one world unit a pixel, whatever
// the screen's size, so the world of the canvas it draws is laid out in screen pixels.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace engine {

class Camera : public Behaviour {
public:
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s > 1e-6f ? s : 1e-6f; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float v) { near_ = v; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float v) { far_ = v; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    Rect pixelRect() const;
    bool screenPixels() const { return screenPixels_; }
    void SetScreenPixels(bool on) { screenPixels_ = on; }
    void SetPixelRect(const Rect& r) { pixelRect_ = r, hasPixelRect_ = true; }

    // z of a screen point is the distance from the camera along its view.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // World units per screen pixel.
    float worldUnitsPerPixel() const;

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    void VisitFields(FieldVisitor& v) override;

private:
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f, far_ = 1000.0f;
    Color background_{0.19f, 0.3f, 0.47f, 1.0f};
    Rect pixelRect_;
    bool hasPixelRect_ = false;
    bool screenPixels_ = false;
    Vector3 eye() const;
};

}  // namespace engine
