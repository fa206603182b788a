#pragma once
// The placement of a UI object: a rectangle relative to its parent's rectangle.
//
// Anchors (normalized points of the parent's rectangle) fix the corners; the pivot is the point of
// the own rectangle that anchoredPosition places and that rotation and scale turn around. The local
// position stays the plain Transform one (the pivot in the parent's space), so code that moves UI
// through localPosition keeps working; anchoredPosition is derived from it.
//
// A new RectTransform lays itself out on first use: until then a position set through
// SetLocalPosition counts from its anchors.
#include <array>
#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // The pure placement rule: a child's rectangle (in its own space, relative to its pivot) and
    // its local position, from the parent's rectangle and the child's fields.
    struct Placement {
        Rect rect;
        Vector2 localPosition;
        Vector2 anchorReference;  // where anchoredPosition (0, 0) puts the pivot
    };
    static Placement ComputePlacement(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                                      Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);

    RectTransform();

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);  // keeps anchoredPosition, so the rectangle moves
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Corner offsets from the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // In own space, relative to the pivot.
    Rect rect() const {
        if (!laidOut_) EnsureLayout();
        return rect_;
    }

    // Sets the size along one axis keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge at `inset` from it with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in own space and in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Marks the object's layout for rebuilding (layout groups, content size fitters).
    void MarkLayoutDirty();

    void VisitFields(FieldVisitor& v) override;

    // Moves on with every change to the structure of the UI (parents, sibling order, enabled
    // graphics, canvases, masks, groups), not with placement; the draw order cache compares it.
    static uint64_t hierarchyGeneration() { return s_generation; }
    static void BumpGeneration() { ++s_generation; }

protected:
    Vector3 EffectiveLocalPosition() const override;
    void OnParentChangedInternal() override;
    void OnChildrenChangedInternal() override;

private:
    void EnsureLayout() const;
    // Recomputes this rectangle from the parent's; moves children along and tells behaviours about
    // size changes.
    void Relayout();
    void AfterOwnChange();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Rect rect_;
    mutable Vector2 anchorReference_;
    mutable bool laidOut_ = false;
    static uint64_t s_generation;
};

}  // namespace engine
