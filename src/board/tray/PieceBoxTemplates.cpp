/*
 * Builds the tray's node trees in code: a cell template made by BuildCell, and a tray made by
 * BuildTray for either kind of box and touch surface. The templates are registered under a name
 * with the asset store, and BuildTray later loads one by that name, so RegisterPieceBoxTemplates
 * has to run before a tray is built. Nodes come from small helpers that fix the anchors. BuildTray
 * then adds the components, links them to each other and activates the tray object last.
 */
#include "board/tray/PieceBoxTemplates.h"

#include "board/core/JigsawPieceGraphic.h"
#include "board/core/LevelGameData.h"
#include "board/tray/PieceBox.h"
#include "board/tray/PieceBoxContent.h"
#include "board/tray/PieceBoxContentForRound.h"
#include "board/tray/PieceBoxForRound.h"
#include "board/tray/PieceInBoxCell.h"
#include "board/tray/PieceInBoxCellForRound.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/assets/SpriteKeeper.h"

namespace tessavel {

namespace {
constexpr float kCellSide = 250.0f;
// The piece picture inside the 199 design square: the board graphic is 1.5 of its cell, and the
// cell drawn at the tray scale fills about 0.6 of the slot.
constexpr float kPieceGraphicSide = 184.0f;
// 50 more than a cell's side, so the frame, centred in the band with the cell's height, leaves
// background above and below it.
constexpr float kBandHeight = 300.0f;
// The slot's rounded plate, cut at its corners (in its pixels).
constexpr const char* kSlotPlate = "Sprites/HelpGame/Plate";
// The outer 44 pixels on each side keep their shape when the plate is drawn sliced, so the rounded
// corners do not stretch with the slot.
constexpr engine::Vector4 kSlotBorder{44, 44, 44, 44};

// The object is created with a RectTransform as its transform, which is what makes the static cast
// valid.
engine::RectTransform* Node(const char* name, engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    return static_cast<engine::RectTransform*>(go->transform());
}

// With both anchors on the parent's centre, the size delta is the node's actual size, whatever the
// parent measures.
engine::RectTransform* Centred(const char* name, engine::Transform* parent, engine::Vector2 size) {
    auto* rt = Node(name, parent);
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    return rt;
}

// With the anchors on opposite corners, a zero size delta means exactly the parent's size, so the
// node follows later changes of the parent.
engine::RectTransform* Stretched(const char* name, engine::Transform* parent) {
    auto* rt = Node(name, parent);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    return rt;
}

// Not a raycast target, so a plate does not take pointers meant for the touch surface.
engine::Image* Plate(engine::RectTransform* rt, engine::Color color) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

engine::GameObject* BuildCell(engine::Transform* parent) {
    auto* root = Centred("PieceInBoxCell", parent, {kCellSide, kCellSide});
    auto* rect = Stretched("Rect", root);
    // The slot: a soft plate a little inside the cell, so neighbouring slots read apart.
    auto* slot = Centred("Slot", rect, {kCellSide - 22, kCellSide - 22});
    engine::Image* slotImage = Plate(slot, engine::Color(1, 1, 1, 0.09f));
    // The keeper sits on the cell's root, so it lives as long as the cell that shows the sprite.
    // Without a sprite the slot stays a plain tinted rectangle.
    if (engine::Sprite* s =
            root->gameObject()->AddComponent<SpriteKeeper>()->KeepSliced(kSlotPlate, kSlotBorder)) {
        slotImage->SetSprite(s);
        slotImage->SetType(engine::Image::Type::Sliced);
    }
    // Built at the design size because SetData scales this node: at a scale of 1.25 the 199 square
    // covers about 249. Everything below it, picture and shadow, scales along.
    auto* offset = Centred("OffsetRoot", rect, {PieceInBoxCell::kDesignSize, PieceInBoxCell::kDesignSize});
    auto* iconRoot = Centred("IconRoot", offset, {PieceInBoxCell::kDesignSize, PieceInBoxCell::kDesignSize});
    // Created before RectIcon under the same parent, so the shadow is drawn behind the piece. It
    // is moved 5 right and 6 down to show at the edges.
    auto* shadow = Centred("Shadow", iconRoot, {kPieceGraphicSide, kPieceGraphicSide});
    shadow->SetAnchoredPosition({5, -6});
    auto* shadowGraphic = shadow->gameObject()->AddComponent<JigsawPieceGraphic>();
    shadowGraphic->SetColor(engine::Color(0, 0, 0, 0.35f));
    shadowGraphic->SetRaycastTarget(false);
    auto* rectIcon = Centred("RectIcon", iconRoot, {kPieceGraphicSide, kPieceGraphicSide});
    auto* mask = rectIcon->gameObject()->AddComponent<engine::Mask>();
    mask->SetShowMaskGraphic(true);
    // The mask starts switched off, so the piece is drawn unclipped until something enables it.
    mask->SetEnabled(false);
    auto* icon = Centred("Piece", rectIcon, {kPieceGraphicSide, kPieceGraphicSide});
    auto* graphic = icon->gameObject()->AddComponent<JigsawPieceGraphic>();
    graphic->SetRaycastTarget(false);
    auto* cell = root->gameObject()->AddComponent<PieceInBoxCell>();
    cell->mIconRoot = iconRoot;
    cell->offsetRoot = offset;
    cell->pieceGraphic = graphic;
    cell->rectIcon = rectIcon;
    cell->rect = rect;
    cell->slotPlate = slot;
    cell->_iconMask = mask;
    cell->mShadowRoot = shadowGraphic;
    return root->gameObject();
}
}  // namespace

void RegisterPieceBoxTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(kPieceInBoxCellTemplate, BuildCell);
    RegisterPieceInBoxCellForRoundTemplate(store);
}

namespace {
// Either tray under `parent`, with its cell template and its touch surface.
template <class Box, class Surface>
Box* BuildTray(engine::Transform* parent, const char* cellTemplate) {
    // Checked before the first node is made, so a call without a level leaves nothing behind under
    // the parent.
    if (!CurrentLevelGameData()) return nullptr;
    auto* area = Node("PieceBoxArea", parent);
    area->SetAnchorMin({0, 0});
    area->SetAnchorMax({1, 0});
    area->SetPivot({0.5f, 0});
    // The anchors span the parent's bottom edge, so zero here means the full width, and the height
    // is the band's own.
    area->SetSizeDelta({0, kBandHeight});
    area->gameObject()->AddComponent<engine::LayoutElement>();
    Plate(area, engine::Color(0.07f, 0.08f, 0.1f, 0.92f));
    auto* frame = Node("PieceBoxFrame", area);
    frame->SetAnchorMin({0, 0.5f});
    frame->SetAnchorMax({1, 0.5f});
    // Stretched sideways but 24 narrower than the area, so an area 1080 wide gives a frame of
    // 1056. The height is fixed to one cell.
    frame->SetSizeDelta({-24, kCellSide});
    auto* band = Stretched("PieceBoxBand", frame);
    band->gameObject()->AddComponent<engine::LayoutElement>();

    // Inactive while it is put together, so the tray's creation step sees every reference.
    auto* trayObject = engine::GameObject::CreateWith<engine::RectTransform>("PieceBox", band);
    trayObject->SetActive(false);
    auto* tray = static_cast<engine::RectTransform*>(trayObject->transform());
    tray->SetAnchorMin({0, 0});
    tray->SetAnchorMax({1, 1});
    tray->SetSizeDelta({0, 0});
    auto* viewport = Stretched("Viewport", tray);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    auto* content = Node("Content", viewport);
    auto* scroll = trayObject->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    auto* list = trayObject->AddComponent<RecyclingList>();
    list->direction = RecyclingList::Direction::Horizontal;
    // Half a cell in from the tray's left edge, at mid height: x is 125 for a 250 cell. The tray
    // uses this marker to place hinted pieces, and as the flight target when no cell is visible.
    auto* first = Node("FirstPiecePos", tray);
    first->SetAnchorMin({0, 0.5f});
    first->SetAnchorMax({0, 0.5f});
    first->SetAnchoredPosition({kCellSide / 2, 0});
    auto* touch = Stretched("Touch", tray);
    // Invisible but hit: the surface takes every pointer on the tray.
    touch->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0));

    auto* box = trayObject->AddComponent<Box>();
    box->scrollPieceBox = scroll;
    box->rectBox = band;
    box->scroller = list;
    box->firstPiecePos = first;
    box->pieceInBoxCell = engine::AssetStore::Instance().Load<engine::Template>(cellTemplate);
    // The surface and the box share the same scroll view. Both references have to be set before
    // the object is activated below.
    auto* surface = touch->gameObject()->AddComponent<Surface>();
    surface->scrollPieceBox = scroll;
    surface->pieceBox = box;
    trayObject->SetActive(true);
    return box;
}
}  // namespace

PieceBox* BuildPieceBox(engine::Transform* parent) {
    return BuildTray<PieceBox, PieceBoxContent>(parent, kPieceInBoxCellTemplate);
}

PieceBoxForRound* BuildPieceBoxForRound(engine::Transform* parent) {
    return BuildTray<PieceBoxForRound, PieceBoxContentForRound>(parent, kPieceInBoxCellForRoundTemplate);
}

}  // namespace tessavel
