/*
 * Builds the egg board's panel in code and offers it to the asset store as templates.
 * RegisterEggBoard registers the component types, then one builder per panel name; when a builder
 * runs, BuildEggBoard makes the node tree and hands the nodes to the fields of the EasterMergeView
 * on the root. A single SpriteKeeper on that root is passed along to whatever needs sprites. Live
 * cells, tiles and incoming rows all take their places from EggPlace, so they line up when the
 * board climbs.
 */
#include "events/merge_boards/egg/EggBoardContent.h"

#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RectMask2D.h"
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
    // Places are cell centres measured from the middle of the board. In a grid of 6 columns,
    // column 0 gets (0 - 2.5) * 145 = -362.5 and column 5 gets +362.5.
    return {(column - (g.columns - 1) / 2.0f) * kSide, (row - (g.rows - 1) / 2.0f) * kSide};
}

void DressEggCell(engine::RectTransform* parent, SpriteKeeper* keeper, int k, engine::Vector2 at) {
    engine::RectTransform* cell = boardparts::CellRect(parent, k, at, kSide);
    auto* view = cell->gameObject()->AddComponent<EasterMergeItem>();
    // The "Slot/MergeIcon" lookup below is used as a parent without a check, so it has to come
    // after the cell is dressed.
    boardparts::DressCell(cell, keeper, view, kSide);
    // The waiting-for-egg marker on the icon object: a pale egg low on the left.
    auto* icon = cell->Find("Slot/MergeIcon");
    // With a side of 145 the marker's place is (-44.5, -40.5) from the icon's centre.
    engine::RectTransform* wait = RectNode(EasterMergeItem::kWaitEggName, icon, {40, 50}, {-kSide / 2 + 28, -kSide / 2 + 32});
    templateparts::Fill(wait, {1, 0.97f, 0.88f, 0.95f})->SetSprite(keeper->Keep("Sprites/HelpGame/Disc"));
    wait->gameObject()->SetActive(false);
}

// "Rest" changes nothing and is the default, so the pop is seen only when "idle" is played: scale
// 0.4, 1.12, 0.96, then 1 within 0.4 seconds, and back to "Rest".
const char* const kEggTipAnimator = R"({ "name": "EggTip", "layers": [ { "name": "Base", "default": "Rest",
  "states": [
    { "name": "Rest", "duration": 1.0, "loop": true },
    { "name": "idle", "duration": 0.4, "next": "Rest", "changes": [ { "property": "localScale",
      "keys": [ [0, 0.4, 0.4, 1], [0.18, 1.12, 1.12, 1], [0.3, 0.96, 0.96, 1], [0.4, 1, 1, 1] ] } ] } ] } ] })";

// The hint bubble: a round plate with a picture of an egg or of a container in it.
void EggTip(EasterMergeView* panel, engine::RectTransform* root, SpriteKeeper* keeper) {
    engine::RectTransform* tip = RectNode("EggTip", root, {150, 150});
    engine::RectTransform* plate = RectNode("Plate", tip, {150, 150});
    templateparts::Fill(plate, {1, 0.98f, 0.92f, 0.96f})->SetSprite(keeper->Keep("Sprites/HelpGame/Disc"));
    plate->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* animator = plate->gameObject()->AddComponent<engine::Animator>();
    std::string error;
    // Static, so the JSON is parsed on the first build and the result is shared by later panels.
    // If parsing gives no controller, the bubble still works but without its pop.
    static std::shared_ptr<engine::AnimatorController> controller =
        engine::AnimatorController::FromJson(kEggTipAnimator, &error);
    if (controller) animator->SetController(controller);
    panel->_eggTipAnim = animator;
    for (const char* name : {"Egg", "Container"}) {
        engine::Image* picture = templateparts::Fill(RectNode(name, plate, {104, 104}), engine::Color::white());
        picture->SetPreserveAspect(true);
        picture->SetRaycastTarget(false);
        picture->gameObject()->SetActive(false);
        (std::string(name) == "Egg" ? panel->_eggTipEgg : panel->_eggTipContainer) = picture->gameObject();
    }
    panel->_eggTip = tip;
    tip->gameObject()->SetActive(false);
}

engine::GameObject* BuildEggBoard(engine::Transform* parent, const char* name) {
    engine::RectTransform* root = StretchedRectNode(name, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    auto* panel = go->AddComponent<EasterMergeView>();
    boardparts::Backdrop(panel, root, kTitleKey);
    const mergeboard::Grid g = mergeboard::kEggGrid;
    // The extra 24 leaves a rim of 12 on each side of the centred cells.
    engine::RectTransform* board = RectNode("Board", root, {g.columns * kSide + 24, g.rows * kSide + 24}, {0, 10});
    // The step's roots: the clip mask (on only while the board climbs), the cells with their tiles,
    // and the two incoming rows above the top one.
    auto* mask = board->gameObject()->AddComponent<engine::RectMask2D>();
    mask->SetEnabled(false);
    panel->_rectMask = mask;
    // The board shakes; its cells (with their tiles beneath them) move down.
    panel->_shakeRoot = board;
    // Shake and climb use two nodes, parent and child, so neither movement overwrites the other's
    // position.
    engine::RectTransform* cells = StretchedRectNode("Cells", board);
    panel->_cellsRoot = cells;
    panel->_moveRoot = cells;
    boardparts::Tiles(panel, cells, g.cells(), kSide, EggPlace);
    for (int k = 0; k < g.cells(); ++k) DressEggCell(cells, keeper, k, EggPlace(k));
    engine::RectTransform* copy = StretchedRectNode("MoveCopy", board);
    copy->SetLocalPosition({0, EasterMergeView::kCopyStartY, 0});
    panel->_moveCopyTarget = copy;
    // Copy cell i stands where cell 48 + i would, above the board, while the copy is at its start.
    const auto above = [](int i) {
        engine::Vector2 at = EggPlace(i % 12);
        // The copy node itself sits at kCopyStartY, so that offset is taken off here. For i = 0
        // the result on the board is row 0 raised by 8 * 145 = 1160.
        at.y += 8 * kSide - EasterMergeView::kCopyStartY;
        return at;
    };
    // Made before the copy's cells, so the tiles are drawn behind them.
    engine::RectTransform* bg = StretchedRectNode("Bg", copy);
    for (int i = 0; i < EasterMergeView::kStepCells; ++i)
        templateparts::Fill(RectNode(("Tile_" + std::to_string(i)).c_str(), bg, {kSide, kSide}, above(i)),
                            engine::Color::white());
    for (int i = 0; i < EasterMergeView::kStepCells; ++i)
        DressEggCell(copy, keeper, i, above(i));
    copy->gameObject()->SetActive(false);
    boardparts::Buttons(panel, root, keeper, kBoxItemId);
    boardparts::Strip(panel, root, board, keeper, mergeboard::Variant::Egg);
    boardparts::Overlays(panel, root, board, keeper, kSide);
    EggTip(panel, root, keeper);
    return go;
}

}  // namespace

void RegisterEggBoard(engine::AssetStore& store) {
    auto& registry = engine::ComponentRegistry::Instance();
    // This one lookup guards both registrations, so a second call skips them but still registers
    // the templates with the given store.
    if (!registry.Find("EasterMergeView")) {
        registry.Register<EasterMergeView>("EasterMergeView");
        registry.Register<EasterMergeItem>(EasterMergeItem::kComponentName);
    }
    for (const char* name : EasterMergeView::kPanelNames)
        store.RegisterTemplate(std::string("Main/") + name,
                               [name](engine::Transform* parent) { return BuildEggBoard(parent, name); });
}

}  // namespace tessavel
