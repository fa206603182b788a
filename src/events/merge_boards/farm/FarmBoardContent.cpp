#include "events/merge_boards/farm/FarmBoardContent.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "events/merge_boards/MergeBoardContent.h"
#include "events/merge_boards/MergeBoardStripContent.h"
#include "events/merge_boards/farm/NewMergeView.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"

namespace tessavel {

namespace {

constexpr float kSide = 140.0f;
constexpr int kTitleKey = 4050002;
constexpr int kBoxItemId = 32;

// Cell k's place: row 0 at the bottom, column 0 on the left.
engine::Vector2 FarmPlace(int k) {
    const mergeboard::Grid g = mergeboard::kFarmGrid;
    const int column = k % g.columns, row = k / g.columns;
    return {(column - (g.columns - 1) / 2.0f) * kSide, (row - (g.rows - 1) / 2.0f) * kSide};
}

engine::GameObject* BuildFarmBoard(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(NewMergeView::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    auto* panel = go->AddComponent<NewMergeView>();
    boardparts::Backdrop(panel, root, kTitleKey);
    const mergeboard::Grid g = mergeboard::kFarmGrid;
    engine::RectTransform* board = RectNode("Board", root, {g.columns * kSide + 24, g.rows * kSide + 24}, {0, 40});
    boardparts::Tiles(panel, board, g.cells(), kSide, FarmPlace);
    engine::RectTransform* cells = StretchedRectNode("Cells", board);
    panel->_cellsRoot = cells;
    for (int k = 0; k < g.cells(); ++k) {
        engine::RectTransform* cell = boardparts::CellRect(cells, k, FarmPlace(k), kSide);
        auto* view = cell->gameObject()->AddComponent<NewMergeItem>();
        boardparts::DressCell(cell, keeper, view, kSide);
    }
    boardparts::Buttons(panel, root, keeper, kBoxItemId);
    boardparts::Strip(panel, root, board, keeper, mergeboard::Variant::Farm);
    boardparts::Overlays(panel, root, board, keeper, kSide);
    // The stash's button, shown once something is parked there.
    engine::RectTransform* stash = RectNode("SaveCellBtn", root, {150, 150}, {-300, 220}, {0.5f, 0});
    templateparts::Fill(stash, {0.93f, 0.8f, 0.55f, 1}, true)->SetSprite(keeper->Keep("Sprites/HelpGame/Disc"));
    stash->gameObject()->SetActive(false);
    panel->_saveCellBtn = stash;
    return go;
}

}  // namespace

void RegisterFarmBoard(engine::AssetStore& store) {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find(NewMergeView::kPanelName)) {
        registry.Register<NewMergeView>(NewMergeView::kPanelName);
        registry.Register<NewMergeItem>(NewMergeItem::kComponentName);
    }
    store.RegisterTemplate(std::string("Main/") + NewMergeView::kPanelName, &BuildFarmBoard);
}

}  // namespace tessavel
