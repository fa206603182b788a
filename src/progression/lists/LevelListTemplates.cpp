// The code-built picture-list row: four square cells in a horizontal layout, each with its little
// picture, the dark cover and the spinner's place, and its badges in the corners (number and new
// tag top left, selection toggle top right, finished, progress and price badges bottom right).
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "level/finish/FinishTemplateNodes.h"
#include "level/screen/GameTopBarNodes.h"
#include "progression/lists/LevelListBarView.h"

namespace tessavel {

namespace {

constexpr engine::Color kFrame{1.0f, 0.98f, 0.94f, 1};
// Opaque on purpose: at group alpha 1 the cover hides the picture completely, and fading goes
// through its canvas group, not through this colour.
constexpr engine::Color kCover{0.80f, 0.76f, 0.70f, 1};
constexpr engine::Color kBadgeDark{0.20f, 0.22f, 0.26f, 0.85f};
// Shared by the finished badge and the fill of the progress bar, so a change here recolours both.
constexpr engine::Color kFinished{0.24f, 0.68f, 0.45f, 1};
constexpr engine::Color kPerfect{0.96f, 0.66f, 0.12f, 1};
constexpr engine::Color kNumber{0.16f, 0.52f, 0.74f, 0.95f};
constexpr engine::Color kNew{0.90f, 0.26f, 0.26f, 1};
constexpr engine::Color kSelected{0.0f, 0.67f, 0.50f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr float kInset = 8.0f;
constexpr const char* kStar = "Sprites/Common/Star";

// A corner-pinned node: anchored and pivoted at `corner`, so a badge scales into its corner.
engine::RectTransform* Corner(const char* name, engine::Transform* parent, engine::Vector2 size,
                              engine::Vector2 corner, engine::Vector2 offset) {
    // The offset is set again after the pivot, so that it measures from the parent's corner to the
    // badge's own corner. With corner {1, 0} and offset {-12, 12} the badge's bottom-right corner
    // sits 12 left of and 12 above the parent's.
    engine::RectTransform* rt = RectNode(name, parent, size, offset, corner);
    rt->SetPivot(corner);
    rt->SetAnchoredPosition(offset);
    return rt;
}

// A picture of the common sprites, kept by the row.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key) {
    engine::Image* image = barnodes::Fill(rt, kWhite);
    // Without a sprite the image stays a plain white box; the node exists either way, so the
    // layout does not depend on the art.
    if (engine::Sprite* sprite = keeper->Keep(key)) image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    return image;
}

LocalizationText* CellLabel(engine::RectTransform* rt, int size) {
    LocalizationText* label = barnodes::LocalLabel(rt, size, kWhite);
    finishnodes::Shadowed(rt);
    return label;
}

// Makes the nodes from back to front (picture, cover, spinner's place, tap area, badges) and
// collects them in `v` for the cell's view. `position` only names the node.
engine::GameObject* BuildCell(engine::Transform* parent, SpriteKeeper* keeper, int position) {
    LevelListCellView::Views v;
    const std::string name = "Cell" + std::to_string(position);
    auto* root = RectNode(name.c_str(), parent, {240, 240});
    // The group and the frame are on the root, so the group's alpha takes the frame along, while
    // switching VisibleRoot off leaves an empty frame in the row.
    v.canvasGroup = barnodes::Group(root);
    finishnodes::Round(root, keeper, kFrame);

    auto* visible = StretchedRectNode("VisibleRoot", root);
    v.visibleRoot = visible->gameObject();
    auto* picture = StretchedRectNode("Bg", visible);
    // Opposite signs shrink a stretched node on all sides: a 240 cell leaves a 224 picture inside
    // the frame.
    picture->SetOffsetMin({kInset, kInset});
    picture->SetOffsetMax({-kInset, -kInset});
    v.bg = picture->gameObject()->AddComponent<engine::RawImage>();
    v.bg->SetRaycastTarget(false);
    // A child of the picture, so it takes the same inset and never covers the frame. The spinner's
    // place hangs on VisibleRoot instead, outside the cover's group, and does not fade with it.
    auto* cover = StretchedRectNode("BgDark", picture);
    barnodes::Fill(cover, kCover);
    v.bgDarkCanvasGroup = barnodes::Group(cover);
    v.loadingState = RectNode("LoadingState", visible, {110, 110});

    auto* tap = StretchedRectNode("Btn", visible);
    v.btn = tap->gameObject()->AddComponent<engine::Button>();
    // Alpha 0 gives the button a graphic over the whole cell without hiding the picture beneath
    // it.
    v.btn->SetTargetGraphic(barnodes::Fill(tap, {1, 1, 1, 0}, true));

    // Top left: the main-path number and the new tag share the corner; a cell shows one of them.
    auto* index = Corner("IndexBg", visible, {84, 64}, {0, 1}, {kInset + 4, -kInset - 4});
    finishnodes::Round(index, keeper, kNumber);
    v.indexBg = index->gameObject();
    v.indexText = CellLabel(StretchedRectNode("IndexText", index), 38);
    // Badges start inactive, so a cell that has had no level yet shows none of them.
    v.indexBg->SetActive(false);

    auto* fresh = Corner("New", visible, {64, 64}, {0, 1}, {kInset + 4, -kInset - 4});
    finishnodes::Round(fresh, keeper, kNew);
    Picture(RectNode("Star", fresh, {44, 44}), keeper, kStar);
    v.newTag = fresh->gameObject();
    v.newTag->SetActive(false);

    // Top right: the delete mode's toggle and its mark.
    auto* toggle = Corner("ToggleSelectLevel", visible, {68, 68}, {1, 1}, {-kInset - 4, -kInset - 4});
    v.toggleSelectLevel = finishnodes::RoundButton(toggle, keeper, kWhite);
    auto* mark = RectNode("ToggleSelectState", toggle, {48, 48});
    finishnodes::Round(mark, keeper, kSelected);
    // The mark is a child of the toggle: hiding the toggle hides it too, but its own active flag
    // still has to follow the selection.
    v.toggleSelectState = mark;
    mark->gameObject()->SetActive(false);
    toggle->gameObject()->SetActive(false);

    // Bottom right: one of the finished, progress and price badges.
    auto* finish = Corner("FinishBg", visible, {230, 110}, {1, 0}, {-kInset - 4, kInset + 4});
    finishnodes::Round(finish, keeper, kFinished);
    // Star and number share the 230 width around its middle: the star spans -100 to -20 and the
    // number box -10 to 110, both within ±115. The combo look below repeats these places.
    Picture(RectNode("Star", finish, {80, 80}, {-60, 0}), keeper, kStar);
    v.finishBg = finish->gameObject();
    auto* normal = RectNode("FinishNormalBg", finish, {120, 110}, {50, 0});
    v.finishNormalBg = normal->gameObject();
    v.finishNormalTotalCount = CellLabel(StretchedRectNode("FinishNormalTotalCount", normal), 64);
    // Stretched over the whole badge, so it covers the normal star and number when active. It
    // lives inside FinishBg, which must be active for either look to show.
    auto* combo = StretchedRectNode("FinishComboBg", finish);
    finishnodes::Round(combo, keeper, kPerfect);
    Picture(RectNode("Crown", combo, {84, 84}, {-60, 0}), keeper, kStar);
    // The number has its own node, so the perfect badge can be shown without a count.
    auto* count = RectNode("FinishComboCount", combo, {120, 110}, {50, 0});
    v.finishComboCount = count->gameObject();
    v.finishComboTotalCount = CellLabel(StretchedRectNode("FinishComboTotalCount", count), 64);
    // The band of light stays inside the badge.
    auto* shineMask = StretchedRectNode("ShineMask", combo);
    shineMask->gameObject()->AddComponent<engine::RectMask2D>();
    v.kingComboShinyEffectForUgui =
        StretchedRectNode("Shine", shineMask)->gameObject()->AddComponent<engine::ShineSweep>();
    v.kingComboShinyEffectForUgui->SetColor({1, 0.98f, 0.85f, 0.9f});
    v.kingComboShinyEffectForUgui->SetWidth(0.3f);
    v.kingComboShinyEffectForUgui->SetAngle(25);
    // The light lies over the tap area and must not take the cell's taps.
    v.kingComboShinyEffectForUgui->SetRaycastTarget(false);
    v.finishComboBg = combo->gameObject();
    v.finishComboBg->SetActive(false);
    v.finishBg->SetActive(false);

    auto* progress = Corner("ProgressBg", visible, {150, 42}, {1, 0}, {-kInset - 4, kInset + 4});
    finishnodes::Round(progress, keeper, kBadgeDark);
    v.progressCanvasGroup = barnodes::Group(progress);
    auto* fillNode = StretchedRectNode("Progress", progress);
    fillNode->SetOffsetMin({4, 4});
    fillNode->SetOffsetMax({-4, -4});
    v.progress = barnodes::Fill(fillNode, kFinished);
    // The fill amount counts only for a Filled image. The bar is 142 wide inside the 150 badge, so
    // an amount of 0.5 shows 71 of it.
    v.progress->SetType(engine::Image::Type::Filled);
    v.progress->SetFillMethod(engine::Image::FillMethod::Horizontal);
    v.progress->SetFillAmount(0);
    v.progressText = CellLabel(StretchedRectNode("ProgressText", progress), 30);
    v.progressBg = progress->gameObject();
    v.progressBg->SetActive(false);

    auto* cost = Corner("Cost", visible, {130, 56}, {1, 0}, {-kInset - 4, kInset + 4});
    finishnodes::Round(cost, keeper, kBadgeDark);
    Picture(RectNode("Coin", cost, {40, 40}, {-36, 0}), keeper, "Sprites/Common/Coin");
    v.costText = CellLabel(RectNode("CostText", cost, {70, 56}, {22, 0}), 34);
    v.cost = cost->gameObject();
    v.cost->SetActive(false);

    // Comes last because the views are handed over once: a part put into `v` after this would not
    // reach the cell.
    root->gameObject()->AddComponent<LevelListCellView>()->Assign(v);
    return root->gameObject();
}

engine::GameObject* BuildRow(engine::Transform* parent) {
    auto* root = RectNode("LevelListBarView", parent, {LevelListBarView::kRowWidth, 260});
    // One keeper on the row's root serves all its cells; it must exist before they are built,
    // since each picture asks it for its sprite.
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* layout = root->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // The layout decides the cells' final size, so the 240 by 240 given in BuildCell is only a
    // starting size.
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(true);
    layout->SetPadding(
        {0, 0, int(LevelListBarView::kRowVerticalPadding), int(LevelListBarView::kRowVerticalPadding)});
    std::vector<LevelListCellView*> cells;
    // Cells are collected in the order they are built, which is their order in the row.
    for (int i = 0; i < LevelListBarView::kTemplateCellCount; ++i)
        cells.push_back(BuildCell(root, keeper, i)->GetComponent<LevelListCellView>());
    root->gameObject()->AddComponent<LevelListBarView>()->Assign(std::move(cells), layout);
    return root->gameObject();
}

}  // namespace

void RegisterLevelListTemplates(engine::AssetStore& store) {
    // Hands over the builder, not a row: nothing is built here.
    store.RegisterTemplate(LevelListBarView::kTemplateKey, BuildRow);
}

}  // namespace tessavel
