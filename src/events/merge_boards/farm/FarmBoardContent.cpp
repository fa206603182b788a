/*
 * Builds the farm board's panel in code and registers it as a template. BuildFarmBoard makes the
 * tree from the back to the front, because later siblings are drawn over earlier ones: cells,
 * their clouds, the lock, then the incoming row, and after the board the field, cow, stash and
 * overlays. Each helper stores the nodes it makes in the fields of NewMergeView, whose methods
 * later move, show and animate them. Much of what is made here starts hidden and waits for the
 * panel to switch it on.
 */
#include "events/merge_boards/farm/FarmBoardContent.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RectMask2D.h"
#include "events/merge_boards/MergeBoardContent.h"
#include "events/merge_boards/MergeBoardStripContent.h"
#include "events/merge_boards/farm/NewMergeView.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"

namespace tessavel {

namespace {

using engine::Color;
using templateparts::Fill;

constexpr float kSide = 140.0f;
constexpr int kTitleKey = 4050002;
constexpr int kBoxItemId = 32;
constexpr const char* kDisc = "Sprites/HelpGame/Disc";
constexpr const char* kPill = "Sprites/HelpGame/Pill";

// Cell k's place: row 0 at the bottom, column 0 on the left.
engine::Vector2 FarmPlace(int k) {
    const mergeboard::Grid g = mergeboard::kFarmGrid;
    const int column = k % g.columns, row = k / g.columns;
    // Places are cell centres measured from the middle of the board. With 7 columns, column 0 gets
    // (0 - 3) * 140 = -420, column 3 gets 0 and column 6 gets +420.
    return {(column - (g.columns - 1) / 2.0f) * kSide, (row - (g.rows - 1) / 2.0f) * kSide};
}

// Makes the node and its graphic but sets no skeleton data. Raycasts are off, so a tap goes
// through the animation to the button or cell beneath it.
engine::SkeletonGraphic* Skeleton(const char* name, engine::Transform* parent, engine::Vector2 size,
                                  engine::Vector2 at = {0, 0}, engine::Vector2 anchor = {0.5f, 0.5f}) {
    engine::RectTransform* rt = RectNode(name, parent, size, at, anchor);
    auto* g = rt->gameObject()->AddComponent<engine::SkeletonGraphic>();
    g->SetRaycastTarget(false);
    return g;
}

// The soft white puff of a cloud blowing away, once.
void CloudPuff(NewMergeItem* view, engine::RectTransform* cell) {
    engine::RectTransform* rt = RectNode("CloudAnim", cell, {kSide, kSide});
    auto* draw = rt->gameObject()->AddComponent<engine::UIParticleSystem>();
    draw->SetRaycastTarget(false);
    auto* fx = rt->gameObject()->AddComponent<engine::ParticleSystem>();
    auto& p = fx->settings();
    p.loop = false;
    p.duration = 0.5f;
    // With a rate of zero and no loop, the burst of 18 particles at time 0 is the only source,
    // which makes one puff for each play.
    p.rate = 0;
    p.bursts = {{0.0f, 18}};
    p.lifetime = 0.8f;
    p.lifetimeRandom = 0.2f;
    p.speed = 170;
    p.speedRandom = 90;
    p.size = 46;
    p.sizeRandom = 18;
    p.endSize = 1.6f;
    p.gravity = {0, 60};
    // The particles start within a box of 70 by 56 around the cell's centre, then spread, grow and
    // fade to nothing.
    p.shapeScale = {kSide * 0.5f, kSide * 0.4f, 0};
    p.startColor = {1, 1, 1, 0.95f};
    p.endColor = {0.93f, 0.96f, 1, 0};
    // Stays inactive until NewMergeItem::PlayRemoveCloudAnim turns it on; HideCloudAnim turns it
    // off again.
    rt->gameObject()->SetActive(false);
    view->_cloudAnim = rt;
}

// Without the puff the view's _cloudAnim stays unset, and PlayRemoveCloudAnim then returns at
// once. The incoming row is built that way.
void FarmCell(engine::RectTransform* parent, SpriteKeeper* keeper, int k, engine::Vector2 at, bool puff) {
    engine::RectTransform* cell = boardparts::CellRect(parent, k, at, kSide);
    auto* view = cell->gameObject()->AddComponent<NewMergeItem>();
    boardparts::DressCell(cell, keeper, view, kSide);
    if (puff) CloudPuff(view, cell);
}

engine::Image* CloudImage(const char* name, engine::Transform* parent) {
    // A cloud is 217 by 210 over a cell of 140, so neighbours overlap by 77 across and 70 up and
    // no gap shows between them. It is made at its parent's centre; CloudLayoutStep moves it over
    // its cell.
    engine::Image* cloud = Fill(RectNode(name, parent, {kSide * 1.55f, kSide * 1.5f}), Color::white());
    cloud->SetRaycastTarget(false);
    cloud->gameObject()->SetActive(false);
    return cloud;
}

// The lock marker: a glow behind a padlock plate with the key level's item on it.
void Lock(NewMergeView* panel, engine::RectTransform* cells) {
    engine::RectTransform* lock = RectNode("Lock", cells, {150, 150});
    // The order of these three children matters: glow at the back, padlock over it, item picture
    // in front.
    panel->_locUnlockAnim = Skeleton("Glow", lock, {190, 190});
    panel->_lockAnim = Skeleton("Padlock", lock, {130, 150});
    // Transparent at first, so that no blank square shows before the picture is loaded.
    engine::Image* item = Fill(RectNode("Item", lock, {62, 62}, {0, -18}), Color::clear());
    item->SetPreserveAspect(true);
    item->SetRaycastTarget(false);
    panel->_lockUnlockImage = item;
    panel->_lockTransform = lock;
    lock->gameObject()->SetActive(false);
}

// The incoming row above the top one: 7 views over 7 tiles under "Bg", and their clouds.
void IncomingRow(NewMergeView* panel, engine::RectTransform* board, SpriteKeeper* keeper) {
    engine::RectTransform* copy = StretchedRectNode("MoveCopy", board);
    copy->SetLocalPosition({0, NewMergeView::kRowStartY, 0});
    panel->_moveCopyTarget = copy;
    const auto above = [](int j) {
        engine::Vector2 at = FarmPlace(j);
        // One row above the top row, less the copy node's own offset. If the top row is at y =
        // 420, the cell appears at 560 on the board while the copy is at kRowStartY.
        at.y = FarmPlace(mergeboard::kFarmGrid.cells() - 1).y + kSide - NewMergeView::kRowStartY;
        return at;
    };
    engine::RectTransform* bg = StretchedRectNode("Bg", copy);
    for (int j = 0; j < NewMergeView::kRowCells; ++j)
        Fill(RectNode(("Tile_" + std::to_string(j)).c_str(), bg, {kSide, kSide}, above(j)), Color::white());
    // The cells are direct children of the copy, in column order. CloudLayoutStep walks those
    // children, skips the ones without an item view ("Bg" and "Clouds") and pairs the n-th view
    // with the n-th special cloud, so this order must match the clouds' order below.
    for (int j = 0; j < NewMergeView::kRowCells; ++j) FarmCell(copy, keeper, j, above(j), false);
    engine::RectTransform* clouds = StretchedRectNode("Clouds", copy);
    for (int j = 0; j < NewMergeView::kRowCells; ++j)
        panel->_specialClouds.emplace_back(CloudImage(("Cloud_" + std::to_string(j)).c_str(), clouds));
    copy->gameObject()->SetActive(false);
}

// The field at the bottom left: four plots (their soil's bottom-left corner at the node's place)
// and the sickle over them.
void Field(NewMergeView* panel, engine::RectTransform* root) {
    engine::RectTransform* parent = RectNode("Field", root, {400, 230}, {215, 240}, {0, 0});
    panel->_earthRootParent = parent;
    engine::RectTransform* earth = StretchedRectNode("EarthRoot", parent);
    panel->_earthRoot = earth;
    // Plots of 190 by 104 from these corners cover x from -195 to -5 and from 5 to 195, which
    // leaves a gap of 10. In height they cover 8 to 112 and -108 to -4, a gap of 12, all inside
    // the 400 by 230 field.
    const engine::Vector2 corners[NewMergeView::kPlots] = {{-195, 8}, {5, 8}, {-195, -108}, {5, -108}};
    for (int i = 0; i < NewMergeView::kPlots; ++i) {
        engine::SkeletonGraphic* plot = Skeleton(("Plot_" + std::to_string(i)).c_str(), earth, {190, 104}, corners[i]);
        // The pivot moves to the bottom-left corner, so the place given above means that corner
        // and not the plot's centre.
        static_cast<engine::RectTransform*>(plot->transform())->SetPivot({0, 0});
        plot->gameObject()->SetActive(false);
        panel->_earthGraphics[size_t(i)] = plot;
    }
    panel->_sickleAnim = Skeleton("Sickle", parent, {130, 130}, {150, 70});
    panel->_sickleAnim->gameObject()->SetActive(false);
}

// The cow at the bottom right with its heart and milk counter, and the tip it shows without milk.
void Cow(NewMergeView* panel, engine::RectTransform* root) {
    engine::RectTransform* cow = RectNode("CowBtn", root, {280, 230}, {-180, 230}, {1, 0});
    // The clear image is the button's touch area, since the skeletons laid over it take no
    // raycasts.
    engine::Image* hit = Fill(cow, Color::clear(), true);
    panel->_cowBtn = templateparts::ButtonOn(cow, hit);
    panel->_cowRoot = cow;
    panel->_cowAnim = Skeleton("Cow", cow, {280, 230});
    panel->_heartAnim = Skeleton("Heart", cow, {64, 58}, {-100, 88});
    panel->_heartAnim->gameObject()->SetActive(false);
    panel->_milkAnim = Skeleton("Milk", cow, {190, 56}, {-30, -95});
    panel->_milkAnim->gameObject()->SetActive(false);
    engine::RectTransform* tip = RectNode("CowTip", cow, {240, 150}, {-60, 160});
    // With the pivot at the middle of its lower edge, the tip grows upwards from the cow when it
    // is scaled up.
    tip->SetPivot({0.5f, 0.0f});
    Fill(RectNode("Bubble", tip, {240, 150}), Color::clear())->SetRaycastTarget(false);
    panel->_cowTip = tip;
    // Hidden by a zero scale while the object stays active, so showing it is a matter of scaling x
    // and y.
    tip->SetLocalScale({0, 0, 1});
}

// The stash button: its animation, the first entry's picture, the count and a sparkle.
void Stash(NewMergeView* panel, engine::RectTransform* root, SpriteKeeper* keeper) {
    engine::RectTransform* stash = RectNode("SaveCellBtn", root, {120, 120}, {196, 72}, {0.5f, 0});
    engine::Image* hit = Fill(stash, Color::clear(), true);
    templateparts::ButtonOn(stash, hit);
    // Made before the animation and the picture, so the sparkle shines from behind them.
    engine::RectTransform* sparkle = RectNode("Particle", stash, {140, 140});
    Fill(sparkle, {1, 0.95f, 0.6f, 0.45f})->SetSprite(keeper->Keep(kDisc));
    sparkle->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    panel->_saveParticle = sparkle->gameObject();
    panel->_saveCellAnim = Skeleton("Anim", stash, {120, 120});
    engine::Image* first = Fill(RectNode("FirstImage", stash, {62, 62}, {0, 10}), Color::clear());
    first->SetPreserveAspect(true);
    first->SetRaycastTarget(false);
    panel->_saveCellFirstImage = first;
    engine::RectTransform* count = RectNode("Count", stash, {64, 40}, {40, -44});
    Fill(count, {0.85f, 0.25f, 0.2f, 1})->SetSprite(keeper->Keep(kPill));
    panel->_saveCellCountText = templateparts::Plain(RectNode("Text", count, {64, 40}), 26, Color::white());
    stash->gameObject()->SetActive(false);
    panel->_saveCellBtn = stash;
}

// The bottom buttons make room for the field and the cow.
void TuckButtons(NewMergeView* panel) {
    // A button that is unset, or whose transform is no RectTransform, is left out. Both anchors go
    // to the same corner, so the place is an offset from that corner: -70 with anchor x = 1 means
    // 70 in from the right edge.
    auto place = [](engine::Component* c, engine::Vector2 at, engine::Vector2 anchor) {
        auto* rt = c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
        if (!rt) return;
        rt->SetAnchorMin(anchor);
        rt->SetAnchorMax(anchor);
        rt->SetAnchoredPosition(at);
        rt->SetLocalScale({0.78f, 0.78f, 1});
    };
    place(panel->_bookBtn.get(), {80, 66}, {0, 0});
    place(panel->_buyBoxBtn.get(), {215, 66}, {0, 0});
    place(panel->_giftBtn.get(), {-70, 66}, {1, 0});
}

engine::GameObject* BuildFarmBoard(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(NewMergeView::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    auto* panel = go->AddComponent<NewMergeView>();
    boardparts::Backdrop(panel, root, kTitleKey);
    const mergeboard::Grid g = mergeboard::kFarmGrid;
    engine::RectTransform* board = RectNode("Board", root, {g.columns * kSide + 24, g.rows * kSide + 24}, {0, 40});
    // The mask clips the board only while a row comes in; the cells, their tiles, their clouds and
    // the lock move down together.
    auto* mask = board->gameObject()->AddComponent<engine::RectMask2D>();
    // Off while the board rests, so that things reaching past the board's edge are not cut.
    mask->SetEnabled(false);
    panel->_rectMask = mask;
    engine::RectTransform* cells = StretchedRectNode("Cells", board);
    panel->_cellsRoot = cells;
    panel->_moveRoot = cells;
    boardparts::Tiles(panel, cells, g.cells(), kSide, FarmPlace);
    for (int k = 0; k < g.cells(); ++k) FarmCell(cells, keeper, k, FarmPlace(k), true);
    // The clouds hang under the cells' node, so they move down with it, and come after the cells,
    // so they cover them.
    engine::RectTransform* clouds = StretchedRectNode("Clouds", cells);
    for (int k = 0; k < NewMergeView::kCloudCount; ++k)
        panel->_clouds.emplace_back(CloudImage(("Cloud_" + std::to_string(k)).c_str(), clouds));
    Lock(panel, cells);
    IncomingRow(panel, board, keeper);
    boardparts::Buttons(panel, root, keeper, kBoxItemId);
    boardparts::Strip(panel, root, board, keeper, mergeboard::Variant::Farm);
    Field(panel, root);
    Cow(panel, root);
    Stash(panel, root, keeper);
    // Has to run after boardparts::Buttons, because it moves the buttons found in the panel's
    // fields and skips those not yet set.
    TuckButtons(panel);
    boardparts::Overlays(panel, root, board, keeper, kSide);
    // The key that stands over each key level's icon on the strip (copied there at the start).
    engine::SkeletonGraphic* key = Skeleton("KeyTemplate", root, {60, 60});
    key->gameObject()->SetActive(false);
    panel->_keyTemplate = key->gameObject();
    return go;
}

}  // namespace

void RegisterFarmBoard(engine::AssetStore& store) {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find(NewMergeView::kPanelName)) {
        registry.Register<NewMergeView>(NewMergeView::kPanelName);
        registry.Register<NewMergeItem>(NewMergeItem::kComponentName);
    }
    // Checked by type and apart from the panel, because this general component may already be
    // registered by someone else even when the farm's own types are not.
    if (!registry.Find(typeid(engine::SkeletonGraphic))) registry.Register<engine::SkeletonGraphic>("SkeletonGraphic");
    store.RegisterTemplate(std::string("Main/") + NewMergeView::kPanelName, &BuildFarmBoard);
}

}  // namespace tessavel
