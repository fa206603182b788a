#pragma once
// Turns the canvases into one draw list and answers raycasts, both in draw order: sorting roots
// (root canvases and nested canvases that override sorting; camera canvases before overlays, then
// by sorting order) and, inside each, graphics in hierarchy order. The order, the masks and the
// groups of each graphic are cached until the UI's structure changes; placement, colours and
// alpha are read every frame.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/EventData.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class RectTransform;
class RectMask2D;

class UIRenderer {
public:
    static UIRenderer& Instance();

    // Appends every visible graphic to `out` (which is cleared first).
    void BuildDrawList(DrawList& out);
    // Appends the graphics under a screen point, topmost first.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out);
    // Graphics in draw order, bottom first.
    std::vector<Graphic*> GraphicsInOrder();

    void Invalidate() { builtGeneration_ = 0; }

private:
    struct ClipNode {
        int parent;
        const RectTransform* rect;
        Vector4 padding;
        Rect screen;  // this frame's clip, screen pixels (origin bottom left)
        bool empty;
    };
    struct GroupNode {
        int parent;
        const CanvasGroup* group;
        float alpha;  // this frame's
    };
    struct Entry {
        Graphic* graphic;
        RectTransform* rect;
        Canvas* sortingRoot;
        GraphicRaycaster* raycaster;  // of the nearest canvas above that has one; null: always hit
        int clip;
        int group;
        bool drawn;
        bool raycastTarget;  // changes of it change the structure generation
    };
    void Refresh();
    void Collect(Transform* t, Canvas* root, GraphicRaycaster* raycaster, int clip, int group);
    void UpdateFrameState();

    std::vector<Entry> entries_;
    std::vector<ClipNode> clips_;
    std::vector<GroupNode> groups_;
    std::vector<Canvas*> roots_;
    uint64_t builtGeneration_ = 0;
};

}  // namespace engine
