/*
 * Builds the node tree a board view lives in and hands its parts on. Two branches hang under the
 * band: the clip, with the scroll area and the zoomed content, and outside it the drag root and
 * the overlay. FollowRect ties the branches together by copying the content's rectangle onto the
 * drag root. As the drag root and the overlay do not lie under the view's rectangle, they are
 * reached through parent links, the overlay's name and the FollowRect component, and have to be
 * destroyed separately.
 */
#include "board/view/BoardViewFrame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "framework/ui/RectNodes.h"

namespace tessavel {

using engine::Vector2;
using engine::Vector3;

namespace {

// Raycasts are off so that the pictures lying over the board area do not catch the input meant for
// the clear surface under them.
engine::RawImage* Picture(const char* name, engine::Transform* parent, Vector2 size) {
    auto* raw = RectNode(name, parent, size)->gameObject()->AddComponent<engine::RawImage>();
    raw->SetRaycastTarget(false);
    return raw;
}

// Building, lookup and destruction all go by this name, and the node must stay a direct child of
// the band to be found.
constexpr const char* kOverlayName = "BoardViewOverlay";

// Turns a world scale into a local one: 1.5 wanted under a parent at 0.5 gives 3. A parent
// flattened to 0 leaves the wanted value as it is instead of dividing by zero.
float Ratio(float a, float b) {
    return b != 0.0f ? a / b : a;
}

}  // namespace

// Does nothing until `follow` is set, or once its target is gone. Each value is compared first and
// written only when it differs. The position comes last, since it places the pivot: the rectangles
// coincide only once size, pivot and scale agree too.
void FollowRect::Sync() {
    auto* self = dynamic_cast<engine::RectTransform*>(transform());
    const engine::RectTransform* target = follow.get();
    if (!self || !target) return;
    const Vector2 size = target->rect().size();
    if (!(self->sizeDelta() == size)) self->SetSizeDelta(size);
    if (!(self->pivot() == target->pivot())) self->SetPivot(target->pivot());
    const Vector3 wanted = target->lossyScale();
    const engine::Transform* parent = self->parent();
    const Vector3 over = parent ? parent->lossyScale() : Vector3::one();
    // The two nodes have different parents, so the target's local scale cannot be copied; its
    // world scale is divided by that of this node's parent.
    const Vector3 local(Ratio(wanted.x, over.x), Ratio(wanted.y, over.y), Ratio(wanted.z, over.z));
    if (!(self->localScale() == local)) self->SetLocalScale(local);
    if (!(self->position() == target->position())) self->SetPosition(target->position());
}

BoardViewFrame BuildBoardViewFrame(engine::Transform* band, Vector2 pictureSize,
                                   const BoardViewFrameOptions& options) {
    BoardViewFrame f;
    f.clip = StretchedRectNode(kBoardClipName, band);
    f.clip->gameObject()->AddComponent<engine::RectMask2D>();
    f.rect = RectNode(options.name, f.clip, pictureSize);
    f.rect->gameObject()->SetActive(false);
    auto* scrollRect = StretchedRectNode("ScrollGameView", f.rect);
    f.scroll = scrollRect->gameObject()->AddComponent<engine::ScrollRect>();
    // Clamped, not elastic: the area focus moves the content's pivot to the area's edge, and the
    // pieces pulled into the visible board meanwhile must see the content where it settles, not
    // where an elastic pull back would still be carrying it.
    f.scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    f.area = StretchedRectNode("BoardArea", scrollRect);
    f.area->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0));
    f.content = RectNode("BoardContent", f.area, pictureSize);
    f.scroll->SetViewport(scrollRect);
    f.scroll->SetContent(f.content);
    // From here on the order of creation is the drawing order: siblings made later lie above
    // earlier ones. Moving a line moves its layer, for example the mask, which must come after the
    // board layer to cover its pieces.
    f.previewBg = Picture("PreviewBg", f.content, pictureSize);
    // A faint plate marks the board under the pieces.
    f.previewBg->SetColor(engine::Color(1, 1, 1, 0.2f));
    f.preview = Picture("Preview", f.content, pictureSize);
    // Without `tileParts` both `tukuaiBg` and `selectBox` stay null, so users of the frame have to
    // allow for that.
    if (options.tileParts) {
        f.tukuaiBg = static_cast<engine::RectTransform*>(Picture("TukuaiBg", f.content, pictureSize)->transform());
        f.tukuaiBg->gameObject()->SetActive(false);
    }
    f.outline = RectNode("Outline", f.content, pictureSize);
    f.down = RectNode("LayerDown", f.content, pictureSize);
    f.mask = BuildAreaMaskParts(f.content);
    f.shadow = RectNode("LayerShadow", f.content, pictureSize);
    f.finish = BuildFinishEffectParts(f.content, pictureSize);
    if (options.tileParts) {
        f.selectBox = RectNode("TukuaiSelectBox", f.content, pictureSize);
        f.selectBox->gameObject()->SetActive(false);
    }
    // A lifted group is drawn above the whole level screen (the tray and the bars included), as it
    // is carried over them; the tray's clear flies above it still.
    engine::RectTransform* dragRoot = RectNode("BoardDragLayer", band, pictureSize);
    auto* layer = dragRoot->gameObject()->AddComponent<engine::Canvas>();
    layer->SetOverrideSorting(true);
    layer->SetSortingOrder(kDragLayerSortingOrder);
    f.dragRoot = dragRoot->gameObject()->AddComponent<FollowRect>();
    f.dragRoot->follow = f.content;
    f.up = RectNode("LayerUp", dragRoot, pictureSize);
    f.overlay = RectNode(kOverlayName, band, pictureSize);
    f.zoom = f.area->gameObject()->AddComponent<TouchZoom>();
    f.zoom->target = f.content;
    f.zoom->scrollRect = f.scroll;
    // The band pieces are pulled back into after a zoom: the board's lower and upper edges.
    f.minY = RectNode("PieceMinY", f.rect, {0, 0});
    // The edges hang under the view's rectangle, not the content, so zooming does not move them. A
    // picture 1000 high puts them at -500 and 500.
    f.minY->SetLocalPosition({0, -pictureSize.y / 2, 0});
    f.maxY = RectNode("PieceMaxY", f.rect, {0, 0});
    f.maxY->SetLocalPosition({0, pictureSize.y / 2, 0});
    // Places the drag root at once, without waiting for the first LateUpdate.
    f.dragRoot->Sync();
    return f;
}

void PublishBoardViewFrame(const BoardViewFrame& f, LevelGameData& level) {
    level.GameViewTransform = f.rect;
    level.ScaleRoot = f.down;
    level.ScaleTarget = f.content;
    level.TouchZoom = f.zoom;
    level.LayerUp = f.up;
    level.PieceMinY = f.minY;
    level.PieceMaxY = f.maxY;
}

// A null view, a parent with another name, a clip without a parent or a band without the overlay
// all end in null.
engine::RectTransform* BoardViewOverlayOf(const engine::RectTransform* viewRect) {
    const engine::Transform* clip = viewRect ? viewRect->parent() : nullptr;
    if (!clip || clip->name() != kBoardClipName || !clip->parent()) return nullptr;
    return dynamic_cast<engine::RectTransform*>(clip->parent()->Find(kOverlayName));
}

void SyncDragLayer(engine::RectTransform* dragLayer) {
    engine::Transform* root = dragLayer ? dragLayer->parent() : nullptr;
    if (auto* follow = root ? root->gameObject()->GetComponent<FollowRect>() : nullptr) follow->Sync();
}

// The FollowRect check keeps a layer whose parent is not a frame's drag root from taking that
// parent down. The overlay is a sibling of the root, so it needs its own Destroy.
void DestroyBoardViewFrameOutside(engine::RectTransform* dragLayer) {
    if (!dragLayer) return;
    engine::Transform* root = dragLayer->parent();
    if (!root || !root->gameObject()->GetComponent<FollowRect>()) return;
    if (engine::Transform* band = root->parent())
        if (engine::Transform* overlay = band->Find(kOverlayName)) engine::Destroy(overlay->gameObject());
    engine::Destroy(root->gameObject());
}

}  // namespace tessavel
