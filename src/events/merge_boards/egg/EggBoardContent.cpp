#include "events/merge_boards/egg/EggBoardContent.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "events/merge_boards/MergeBoardContent.h"
#include "events/merge_boards/MergeBoardStripContent.h"
#include "events/merge_boards/egg/EasterMergeView.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"

namespace tessavel {

namespace {

constexpr float kSide = 145.0f;
constexpr int kTitleKey = 4080001;
constexpr int kBoxItemId = 22;

// Cell k's place: row 0 at the bottom.
engine::Vector2 EggPlace(int k) {
    const mergeboard::Grid g = mergeboard::kEggGrid;
    const int column = k % g.columns, row = k / g.columns;
    return {(column - (g.columns - 1) / 2.0f) * kSide, (row - (g.rows - 1) / 2.0f) * kSide};
}

engine::GameObject* BuildEggBoard(engine::Transform* parent, const char* name) {
    engine::RectTransform* root = StretchedRectNode(name, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    auto* panel = go->AddComponent<EasterMergeView>();
    boardparts::Backdrop(panel, root, kTitleKey);
    const mergeboard::Grid g = mergeboard::kEggGrid;
    engine::RectTransform* board = RectNode("Board", root, {g.columns * kSide + 24, g.rows * kSide + 24}, {0, 10});
    boardparts::Tiles(panel, board, g.cells(), kSide, EggPlace);
    engine::RectTransform* cells = StretchedRectNode("Cells", board);
    panel->_cellsRoot = cells;
    for (int k = 0; k < g.cells(); ++k) {
        engine::RectTransform* cell = boardparts::CellRect(cells, k, EggPlace(k), kSide);
        auto* view = cell->gameObject()->AddComponent<EasterMergeItem>();
        boardparts::DressCell(cell, keeper, view, kSide);
        // The waiting-for-egg marker on the icon object: a pale egg low on the left.
        auto* icon = cell->Find("Slot/MergeIcon");
        engine::RectTransform* wait = RectNode(EasterMergeItem::kWaitEggName, icon, {40, 50}, {-kSide / 2 + 28, -kSide / 2 + 32});
        templateparts::Fill(wait, {1, 0.97f, 0.88f, 0.95f})->SetSprite(keeper->Keep("Sprites/HelpGame/Disc"));
        wait->gameObject()->SetActive(false);
    }
    boardparts::Buttons(panel, root, keeper, kBoxItemId);
    boardparts::Strip(panel, root, board, keeper, mergeboard::Variant::Egg);
    boardparts::Overlays(panel, root, board, keeper, kSide);
    return go;
}

}  // namespace

void RegisterEggBoard(engine::AssetStore& store) {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find("EasterMergeView")) {
        registry.Register<EasterMergeView>("EasterMergeView");
        registry.Register<EasterMergeItem>(EasterMergeItem::kComponentName);
    }
    for (const char* name : EasterMergeView::kPanelNames)
        store.RegisterTemplate(std::string("Main/") + name,
                               [name](engine::Transform* parent) { return BuildEggBoard(parent, name); });
}

}  // namespace tessavel
