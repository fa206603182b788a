#pragma once
// The root of drawn UI. A root canvas fits its RectTransform to the screen (divided by the scale
// factor) each frame; a nested canvas draws inline with its parent unless it overrides sorting, in
// which case it is drawn (and hit) by its own sorting order among the root canvases.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Camera.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m);
    // Camera mode: the camera that draws the canvas at planeDistance in front of it. Without a
    // camera the canvas is drawn as an overlay.
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* c);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v);
    // Screen pixels per canvas unit; set by a CanvasScaler or by code. Root canvases only.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The parent canvas this one draws inside, or null for a root canvas.
    Canvas* parentCanvas() const;
    // True when this canvas is drawn by its own sorting order (root, or overriding).
    bool isSortingRoot() const { return isRootCanvas() || overrideSorting_; }
    // The sorting order that counts for drawing and hits (a non-overriding nested canvas uses its
    // sorting root's).
    int effectiveSortingOrder() const;
    // The camera events and conversions use: the world camera in camera or world mode, else null.
    Camera* eventCamera() const;
    RectTransform* rectTransform() const;

    // Fits every root canvas to the screen now (runs each frame in the Layout phase).
    static void ForceUpdateCanvases();
    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& allCanvases();
    // Fits this root canvas's RectTransform to the screen and its camera.
    void UpdateRootRect();

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

}  // namespace engine
