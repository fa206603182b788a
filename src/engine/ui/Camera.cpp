/*
 * Converts between world points and screen pixels by offsetting from eye(), the world point shown
 * at the centre of the pixel rectangle, and scaling by worldUnitsPerPixel. Both conversions use
 * the same three values, so one undoes the other and they must change together.
 */
#include "engine/ui/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {

Rect Camera::pixelRect() const {
    return hasPixelRect_ ? pixelRect_ : Rect(0, 0, float(Screen::width()), float(Screen::height()));
}

float Camera::worldUnitsPerPixel() const {
    if (screenPixels_) return 1.0f;
    Rect pr = pixelRect();
    // An orthographicSize of 5 over 1000 pixels of height gives 0.01; an empty rectangle gives 1
    // instead of dividing by zero.
    return pr.height > 0 ? 2.0f * orthographicSize_ / pr.height : 1.0f;
}

Vector3 Camera::eye() const {
    Vector3 p = transform()->position();
    if (!screenPixels_) return p;
    Rect pr = pixelRect();
    // In screen pixel mode the transform supplies only z; its x and y are ignored.
    return {pr.x + pr.width * 0.5f, pr.y + pr.height * 0.5f, p.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Rect pr = pixelRect();
    Vector3 d = world - eye();
    float upp = worldUnitsPerPixel();
    return {pr.x + pr.width * 0.5f + d.x / upp, pr.y + pr.height * 0.5f + d.y / upp, d.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect pr = pixelRect();
    float upp = worldUnitsPerPixel();
    Vector3 p = eye();
    return {p.x + (screen.x - pr.x - pr.width * 0.5f) * upp, p.y + (screen.y - pr.y - pr.height * 0.5f) * upp,
            p.z + screen.z};
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : GameObject::FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("orthographicSize", orthographicSize_);
    v.Field("nearClipPlane", near_);
    v.Field("farClipPlane", far_);
    v.Field("backgroundColor", background_);
    v.Field("screenPixels", screenPixels_);
}

}  // namespace engine
