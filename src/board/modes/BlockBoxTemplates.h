#pragma once
// The code-built slot strip of block levels, "Game/BlockBox": a band under the board holding the
// block box and three slots side by side.
//
// Layout (each level is the parent of the next):
//   BlockBox (BlockBox, band anchored to the bottom edge)
//     → Slot<i> (the slot frame: its size bounds the block's scale; its rectangle is the drop area)
//         → Bottom (Image: the slot's bottom, tinted with the board background colour)
//         → Container (the block's pieces; scaled to fit the frame)
//         → DragArea (a clear Image over the slot catching the touch, BlockBoxDrag with _index i)
namespace engine {
class AssetStore;
class RectTransform;
class Transform;
}  // namespace engine

namespace tessavel {

class BlockBox;

inline constexpr const char* kBlockBoxTemplate = "Game/BlockBox";

struct BlockBoxLayout {
    static constexpr float kBandHeight = 300.0f;
    static constexpr float kSlotWidth = 300.0f;
    static constexpr float kSlotHeight = 260.0f;
    static constexpr float kSlotSpacing = 330.0f;
};

void RegisterBlockBoxTemplate(engine::AssetStore& store);

// The strip instantiated under `parent` for the level in play, with its three frames and
// containers written into the level model (BlockShowItemRootlist, BlockShowItemRootParentlist);
// null when the template cannot be made.
BlockBox* BuildBlockBox(engine::Transform* parent);

}  // namespace tessavel
