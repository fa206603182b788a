#pragma once
// Draws a sprite: stretched (simple), nine-sliced, tiled or filled (horizontal, vertical, radial).
// Without a sprite it draws its colour.
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Origins: Horizontal Left/Right; Vertical Bottom/Top; Radial90 corners BottomLeft, TopLeft,
    // TopRight, BottomRight; Radial180 edges Bottom, Left, Top, Right; Radial360 Bottom, Right, Top, Left.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };

    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* s);
    Sprite* overrideSprite() const { return overrideSprite_ ? overrideSprite_.get() : sprite_.get(); }
    void SetOverrideSprite(Sprite* s);
    Type type() const { return type_; }
    void SetType(Type t);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int v);
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float v);
    // Hits on pixels with alpha below this pass through; 0 turns the test off.
    float alphaHitTestMinimumThreshold() const { return alphaHitThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float v) { alphaHitThreshold_ = v; }

    bool hasBorder() const;
    const ITexture* mainTexture() const override;
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize() override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Rect DrawingRect() const;
    void GenerateSimple(VertexHelper& vh, const Sprite* s);
    void GenerateSliced(VertexHelper& vh, const Sprite* s);
    void GenerateTiled(VertexHelper& vh, const Sprite* s);
    void GenerateFilled(VertexHelper& vh, const Sprite* s);

    Ref<Sprite> sprite_;
    Ref<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    float ppuMultiplier_ = 1.0f;
    float alphaHitThreshold_ = 0.0f;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    bool fillClockwise_ = true;
};

}  // namespace engine
