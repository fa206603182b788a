#pragma once
// Layout rebuild requests. A request on any object rebuilds the outermost chain of layout
// controllers above it in the Layout phase: sizes are computed bottom-up, then set top-down,
// horizontal before vertical.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rt);
    // Rebuilds the layout of `rt` and its subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform* rt);
    // Runs every pending rebuild (the Layout phase does this).
    static void RebuildPending();
    static bool hasPending();
    static void ResetForTests();

    // Layout input of one object, combining its ILayoutElement components by priority.
    static float GetMinSize(RectTransform* rt, int axis);
    static float GetPreferredSize(RectTransform* rt, int axis);
    static float GetFlexibleSize(RectTransform* rt, int axis);
    // True when the object takes part in layout (active, and no LayoutElement with ignoreLayout).
    static bool IsLayoutChild(RectTransform* rt);

private:
    static void Rebuild(RectTransform* root);
};

}  // namespace engine
