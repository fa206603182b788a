#pragma once
// Base of everything the UI draws. A graphic builds its mesh in its own space (OnPopulateMesh), mesh
// modifiers on the same object edit it, and the canvas turns it into draw commands. The mesh is
// cached and rebuilt only when marked dirty.
//
// Graphics that build their own mesh (text, custom shapes) override OnPopulateMesh and, when they
// draw a picture, mainTexture().
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// A component that edits the mesh of the graphic on its object (outlines, gradients, flips).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// A component (on the graphic's object or a parent) that can veto hits on a graphic.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

class Graphic : public Behaviour {
public:
    using HitFilter = std::function<bool(Vector2 screenPoint, const Camera* eventCamera)>;

    Graphic();
    ~Graphic() override;

    Color color() const { return color_; }
    virtual void SetColor(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v);
    // Grows (negative) or shrinks (positive) the hit area: left, bottom, right, top.
    Vector4 raycastPadding() const { return raycastPadding_; }
    void SetRaycastPadding(Vector4 p) { raycastPadding_ = p; }
    // When set, a hit also needs the filter's consent.
    void SetHitFilter(HitFilter filter) { hitFilter_ = std::move(filter); }
    bool maskable() const { return maskable_; }
    void SetMaskable(bool v);

    const Material& material() const { return material_; }
    void SetMaterial(const Material& m);
    BlendMode blendMode() const { return blend_; }
    void SetBlendMode(BlendMode b);
    // The picture the mesh samples; null draws plain colour.
    virtual const ITexture* mainTexture() const { return nullptr; }

    // Colour multiplied over the mesh at draw time, as transitions fade it; does not rebuild the mesh.
    Color canvasRendererColor() const;
    void SetCanvasRendererColor(Color c);
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;
    Rect GetPixelAdjustedRect() const;
    virtual void SetNativeSize() {}

    void SetVerticesDirty();
    void SetMaterialDirty();
    void SetLayoutDirty();
    void SetAllDirty();
    bool verticesDirty() const { return verticesDirty_; }

    // The mesh in own space with modifiers applied, rebuilt when dirty.
    const VertexHelper& GetMesh();

    // Whether a screen point hits this graphic: inside its padded rectangle, and allowed by the hit
    // filter, IsRaycastLocationValid and the raycast filters on the object and its parents.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
    // A subclass's own test at a point that lies inside the rectangle (alpha hit tests).
    virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/, const Camera* /*eventCamera*/) const {
        return true;
    }

    void VisitFields(FieldVisitor& v) override;

    // Counts mesh rebuilds, for tests that check caching.
    int meshRebuildCount() const { return meshRebuilds_; }

protected:
    virtual void OnPopulateMesh(VertexHelper& vh);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;

    Color color_ = Color::white();

private:
    VertexHelper mesh_;
    HitFilter hitFilter_;
    Material material_;
    BlendMode blend_ = BlendMode::Alpha;
    Vector4 raycastPadding_;
    Color rendererColor_ = Color::white();
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    double fadeStart_ = 0.0;
    float fadeDuration_ = 0.0f;
    bool fadeUnscaled_ = false;
    bool raycastTarget_ = true;
    bool maskable_ = true;
    bool verticesDirty_ = true;
    int meshRebuilds_ = 0;
};

}  // namespace engine
