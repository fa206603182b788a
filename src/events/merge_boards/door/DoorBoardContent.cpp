#include "events/merge_boards/door/DoorBoardContent.h"

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RectMask2D.h"
#include "events/merge_boards/MergeBoardContent.h"
#include "events/merge_boards/MergeBoardStripContent.h"
#include "events/merge_boards/door/OpenDoorKeyPanels.h"
#include "events/merge_boards/door/OpenDoorMergeView.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"

namespace tessavel {

namespace {

// The largest room's cell; UpdateUI sizes the room shown.
constexpr float kSide = 1215.0f / 6.0f;
constexpr int kTitleKey = 4070001;
constexpr int kBoxItemId = 22;

constexpr int kScrollCells = 12;

// The incoming rows of the beauty board: 12 views over 12 tiles (the scroll places them).
void RowScrollRoots(OpenDoorMergeViewBase* panel, engine::RectTransform* board, SpriteKeeper* keeper) {
    engine::RectTransform* copy = StretchedRectNode("MoveCopy", board);
    panel->_moveCopyTarget = copy;
    engine::RectTransform* bg = StretchedRectNode("Bg", copy);
    for (int i = 0; i < kScrollCells; ++i)
        templateparts::Fill(RectNode(("Tile_" + std::to_string(i)).c_str(), bg, {kSide, kSide}), engine::Color::white());
    for (int i = 0; i < kScrollCells; ++i) {
        engine::RectTransform* cell = boardparts::CellRect(copy, i, {0, 0}, kSide);
        auto* view = cell->gameObject()->AddComponent<OpenDoorMergeItem>();
        boardparts::DressCell(cell, keeper, view, kSide);
    }
    copy->gameObject()->SetActive(false);
}

// The strip's three keys under their clip, left-aligned on the strip's content, and the step
// text on a plate under the board.
void KeysAndStep(OpenDoorMergeViewBase* panel, engine::RectTransform* board, SpriteKeeper* keeper) {
    engine::RectTransform* strip = panel->content.get();
    if (strip) {
        panel->stripUnit = strip->sizeDelta().x / OpenDoorMergeViewBase::kFullStripWidth;
        engine::RectTransform* clip =
            RectNode("KeyMask", strip, {OpenDoorMergeViewBase::kNoKeyMaskWidth, strip->sizeDelta().y + 40}, {0, 0}, {0, 0.5f});
        clip->SetPivot({0, 0.5f});
        clip->SetAnchoredPosition({0, 0});
        clip->gameObject()->AddComponent<engine::RectMask2D>();
        panel->_keyRectMask2d = clip;
        for (int i = 0; i < 3; ++i) {
            engine::RectTransform* key = RectNode(("Key_" + std::to_string(i)).c_str(), clip, {118, 118});
            auto* graphic = key->gameObject()->AddComponent<engine::SkeletonGraphic>();
            graphic->SetRaycastTarget(false);
            panel->_keySkeletonGraphics[size_t(i)] = graphic;
            key->gameObject()->SetActive(false);
        }
    }
    // Under the board, between the book and the box buttons.
    engine::RectTransform* plate = RectNode("Step", board, {210, 84}, {-300, -board->sizeDelta().y / 2 - 183});
    engine::Image* pill = templateparts::Fill(plate, {1, 1, 1, 0.92f});
    pill->SetSprite(keeper->KeepSliced("Sprites/HelpGame/Pill", {40, 40, 40, 40}));
    pill->SetType(engine::Image::Type::Sliced);
    panel->_stepText = templateparts::Plain(RectNode("Text", plate, {190, 70}), 46, {0.55f, 0.2f, 0.35f, 1});
}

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
    // The clip (on only while rows scroll in), the shaking board and the room's moving root with
    // its tiles beneath its cells (the cells' parent holds both).
    auto* mask = board->gameObject()->AddComponent<engine::RectMask2D>();
    mask->SetEnabled(false);
    panel->_rectMask = mask;
    panel->_shakeRoot = board;
    // The room's frame (the room change sizes it), a soft plate in the theme's tile colours' light.
    engine::RectTransform* frame = RectNode("RoomFrame", board, {1215 + 50, 1418 + 50});
    engine::Image* plate = templateparts::Fill(frame, {1, 1, 1, 0.78f});
    plate->SetSprite(keeper->KeepSliced("Sprites/HelpGame/Plate", {44, 44, 44, 44}));
    plate->SetType(engine::Image::Type::Sliced);
    panel->_roomFrame = frame;
    engine::RectTransform* cells = StretchedRectNode("Cells", board);
    panel->_moveRoot = cells;
    boardparts::Tiles(panel, cells, mergeboard::kDoorPoolSize, kSide, [](int) { return engine::Vector2{0, 0}; });
    panel->_cellsRoot = cells;
    panel->_mergeItemsContent = cells;
    for (int k = 0; k < mergeboard::kDoorPoolSize; ++k) {
        engine::RectTransform* cell = boardparts::CellRect(cells, k, {0, 0}, kSide);
        auto* view = cell->gameObject()->AddComponent<OpenDoorMergeItem>();
        boardparts::DressCell(cell, keeper, view, kSide);
    }
    RowScrollRoots(panel, board, keeper);
    boardparts::Buttons(panel, root, keeper, kBoxItemId);
    boardparts::Strip(panel, root, board, keeper, mergeboard::Variant::Door);
    boardparts::Overlays(panel, root, board, keeper, kSide);
    KeysAndStep(panel, board, keeper);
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
