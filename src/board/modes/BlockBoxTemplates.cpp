/*
 * Builds the strip of block slots along the bottom edge, registers it as a template and puts an
 * instance into the current level. BuildStrip fixes the names and child order, and BuildBlockBox
 * finds the slots and containers by those same names and adds them to the level's lists, where
 * BlockBox::SlotPiece later reads them by slot number. The template must be registered before a
 * box is built.
 */
#include "board/modes/BlockBoxTemplates.h"

#include <string>

#include "board/core/LevelGameData.h"
#include "board/modes/BlockBox.h"
#include "board/modes/BlockRules.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/RectNodes.h"

namespace tessavel {

namespace {

engine::GameObject* BuildStrip(engine::Transform* parent) {
    engine::RectTransform* band = RectNode("BlockBox", parent, {0, BlockBoxLayout::kBandHeight}, {0, 0}, {0.5f, 0});
    band->SetAnchorMin({0, 0});
    band->SetAnchorMax({1, 0});
    band->SetPivot({0.5f, 0});
    band->gameObject()->AddComponent<BlockBox>();
    // Slots are centred around index 1: slot 0 sits one spacing to the left, slot 1 in the middle
    // and slot 2 one spacing to the right.
    for (int i = 0; i < kBlockSlotCount; ++i) {
        const std::string name = "Slot" + std::to_string(i);
        engine::RectTransform* slot =
            RectNode(name.c_str(), band, {BlockBoxLayout::kSlotWidth, BlockBoxLayout::kSlotHeight},
                     {float(i - 1) * BlockBoxLayout::kSlotSpacing, 0});
        slot->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.07f, 0.08f, 0.1f, 0.5f));
        engine::RectTransform* bottom = StretchedRectNode("Bottom", slot);
        // On stretched anchors a negative size delta shrinks the node: the bottom is 16 units
        // narrower and lower than its slot.
        bottom->SetSizeDelta({-16, -16});
        auto* bottomImage = bottom->gameObject()->AddComponent<engine::Image>();
        bottomImage->SetRaycastTarget(false);
        RectNode("Container", slot, {0, 0});
        engine::RectTransform* area = StretchedRectNode("DragArea", slot);
        // Fully transparent, this image is there to give the drag area something touches can hit;
        // it comes after the container, over the pieces shown there.
        area->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0));
        auto* drag = area->gameObject()->AddComponent<BlockBoxDrag>();
        // Ties the touch area to its slot; the same number is in the slot's name and is its
        // position in the level's container list.
        drag->_index = i;
        drag->_bottomBg = bottomImage;
    }
    return band->gameObject();
}

}  // namespace

void RegisterBlockBoxTemplate(engine::AssetStore& store) {
    store.RegisterTemplate(kBlockBoxTemplate, [](engine::Transform* parent) { return BuildStrip(parent); });
}

BlockBox* BuildBlockBox(engine::Transform* parent) {
    // Without a current level or a loaded template nothing is instantiated and the caller gets
    // null.
    LevelGameData* level = CurrentLevelGameData();
    auto tpl = engine::AssetStore::Instance().Load<engine::Template>(kBlockBoxTemplate);
    engine::GameObject* go = tpl && level ? tpl->Instantiate(parent, false) : nullptr;
    if (!go) return nullptr;
    // Put together away from its parent, the band is placed once it hangs there.
    if (auto* band = dynamic_cast<engine::RectTransform*>(go->transform())) {
        band->SetAnchorMin({0, 0});
        band->SetAnchorMax({1, 0});
        band->SetPivot({0.5f, 0});
        band->SetSizeDelta({0, BlockBoxLayout::kBandHeight});
        band->SetAnchoredPosition({0, 0});
    }
    for (int i = 0; i < kBlockSlotCount; ++i) {
        auto* slot = static_cast<engine::RectTransform*>(go->transform()->Find("Slot" + std::to_string(i)));
        if (!slot) continue;
        // Entries are appended in slot order while SlotPiece indexes by slot number, so both lists
        // must be empty before this loop for the numbers to agree.
        if (level->BlockShowItemRootlist) level->BlockShowItemRootlist->emplace_back(slot);
        if (level->BlockShowItemRootParentlist)
            level->BlockShowItemRootParentlist->emplace_back(
                static_cast<engine::RectTransform*>(slot->Find("Container")));
    }
    return go->GetComponent<BlockBox>();
}

}  // namespace tessavel
