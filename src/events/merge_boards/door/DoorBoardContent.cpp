#include "events/merge_boards/door/DoorBoardContent.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "events/merge_boards/MergeBoardContent.h"
#include "events/merge_boards/MergeBoardStripContent.h"
#include "events/merge_boards/door/OpenDoorKeyPanels.h"
#include "events/merge_boards/door/OpenDoorMergeView.h"
#include "framework/ui/RectNodes.h"

namespace tessavel {

namespace {

// The largest room's cell; UpdateUI sizes the room shown.
constexpr float kSide = 1215.0f / 6.0f;
constexpr int kTitleKey = 4070001;
constexpr int kBoxItemId = 22;

template <class Panel>
engine::GameObject* BuildDoorBoard(engine::Transform* parent, const char* name) {
    engine::RectTransform* root = StretchedRectNode(name, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    auto* panel = go->AddComponent<Panel>();
    boardparts::Backdrop(panel, root, kTitleKey);
    // The room is laid out at its own size and scaled to the space between header and buttons.
    engine::RectTransform* board = RectNode("Board", root, {1215 + 50, 1418 + 50}, {0, 20});
    board->SetLocalScale({0.75f, 0.75f, 1});
    boardparts::Tiles(panel, board, mergeboard::kDoorPoolSize, kSide, [](int) { return engine::Vector2{0, 0}; });
    engine::RectTransform* cells = StretchedRectNode("Cells", board);
    panel->_cellsRoot = cells;
    panel->_mergeItemsContent = cells;
    for (int k = 0; k < mergeboard::kDoorPoolSize; ++k) {
        engine::RectTransform* cell = boardparts::CellRect(cells, k, {0, 0}, kSide);
        auto* view = cell->gameObject()->AddComponent<OpenDoorMergeItem>();
        boardparts::DressCell(cell, keeper, view, kSide);
    }
    boardparts::Buttons(panel, root, keeper, kBoxItemId);
    boardparts::Strip(panel, root, board, keeper, mergeboard::Variant::Door);
    boardparts::Overlays(panel, root, board, keeper, kSide);
    return go;
}

}  // namespace

void RegisterDoorBoard(engine::AssetStore& store) {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find(OpenDoorMergeView::kPanelName)) {
        registry.Register<OpenDoorMergeView>(OpenDoorMergeView::kPanelName);
        registry.Register<OpenDoorMergeView2>("OpenDoorMergeView2");
        registry.Register<OpenDoorMergeItem>(OpenDoorMergeItem::kComponentName);
    }
    store.RegisterTemplate(std::string("Main/") + OpenDoorMergeView::kPanelName, [](engine::Transform* parent) {
        return BuildDoorBoard<OpenDoorMergeView>(parent, OpenDoorMergeView::kPanelName);
    });
    for (const char* name : OpenDoorMergeView2::kPanelNames)
        store.RegisterTemplate(std::string("Main/") + name, [name](engine::Transform* parent) {
            return BuildDoorBoard<OpenDoorMergeView2>(parent, name);
        });
    RegisterDoorKeyPanels(store);
}

}  // namespace tessavel
