#pragma once
// The frame both board views are built on: the clip of the board area, the scroll area the zoom
// pans, the board area (a clear hit surface, so drags on the empty board and wheel steps reach the
// zoom) holding the zoomed content with its layers, and the drag layer.
//
// The board is clipped to the band it is given (the in-level screen's space between the top bar
// and the tray), so a zoomed board never draws over the bars. A lifted group must not be clipped:
// it is carried over the tray and back. Its drag layer therefore lies outside the clip, under a
// node that follows the zoomed content (position, scale, size and pivot), so a group keeps its
// place and size when it is lifted out of the board layer and put back.
#include "board/core/LevelGameData.h"
#include "board/view/BoardViewEffects.h"
#include "board/view/TouchZoom.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace tessavel {

// Keeps its own rectangle where `follow` is: world position, scale, size and pivot; each frame
// after the zoom and the scroll moved it, and whenever asked (before a group is lifted).
class FollowRect final : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> follow;
    void Sync();

protected:
    void LateUpdate() override { Sync(); }
};

// The drag layer's drawing order over the level screen's canvas.
inline constexpr int kDragLayerSortingOrder = 1;

struct BoardViewFrame {
    engine::RectTransform* clip = nullptr;     // stretched over the band given, clipping the board
    engine::RectTransform* rect = nullptr;     // the view's own rectangle (the picture's size)
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* area = nullptr;     // the zoom's surface
    engine::RectTransform* content = nullptr;  // zoomed (the level's scale target); the layers at rest
    engine::RawImage* previewBg = nullptr;
    engine::RawImage* preview = nullptr;
    engine::RectTransform* tukuaiBg = nullptr;  // grid view only: the picture under tiles and rings
    engine::RectTransform* outline = nullptr;
    engine::RectTransform* down = nullptr;
    AreaMaskParts mask;
    engine::RectTransform* shadow = nullptr;
    FinishEffectParts finish;
    engine::RectTransform* selectBox = nullptr;  // grid view only: the tile mode's selection frame
    FollowRect* dragRoot = nullptr;              // outside the clip, following the content
    engine::RectTransform* up = nullptr;         // the drag layer, under dragRoot
    engine::RectTransform* overlay = nullptr;    // over the view's rectangle, unclipped, unzoomed
    TouchZoom* zoom = nullptr;
    engine::RectTransform* minY = nullptr;
    engine::RectTransform* maxY = nullptr;
};

struct BoardViewFrameOptions {
    const char* name = "GameView";
    bool tileParts = false;  // the tile and ring picture plate and the tile selection frame
};

// Builds the frame under `band`; the view's rectangle is left inactive, for the view's component
// to be added and its fields set before its handlers run.
BoardViewFrame BuildBoardViewFrame(engine::Transform* band, engine::Vector2 pictureSize,
                                   const BoardViewFrameOptions& options);

// What a board view publishes into the level model: its rectangle, the board layer as the scale
// root, the zoomed content as the scale target (its scale is the board's zoom, which the tray and
// the drag divide their offsets by), the zoom, the drag layer and the band's edges.
void PublishBoardViewFrame(const BoardViewFrame& frame, LevelGameData& level);

// What lies over the board without being clipped or zoomed with it (the preview window): a
// rectangle in the band with the view's own size and place, drawn above the board and the drag
// layer. Null for a view not built on the frame.
engine::RectTransform* BoardViewOverlayOf(const engine::RectTransform* viewRect);

// Brings the drag layer's root onto the zoomed content now (before a group is lifted into it).
void SyncDragLayer(engine::RectTransform* dragLayer);

// The drag layer lies outside the view's own rectangle: the view takes it (with any group still
// lifted) when it is destroyed. The empty clip goes with the band.
void DestroyBoardViewFrameOutside(engine::RectTransform* dragLayer);

}  // namespace tessavel
