// The stage mode's dialogs built in code: a dimmed backdrop and a card in the game's dialog style.
// "Main/CompAllLevelGamePlayNewContentUIPanel": the frame picture behind the message, one confirm
// button or the give-up and continue pair; "Main/CompAllLevelGamePlayOpenUIPanel": a ribbon title,
// the stage cells' look, side sparkles and a pulsing start button; "Main/CompShowCompleteLevelUIPanel":
// the level cell that grows out of the board, a line and a caption under it and a continue button.
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetStore.h"
#include "engine/text/Text.h"
#include "engine/ui/RectMask2D.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "level/finish/FinishTemplateNodes.h"
#include "level/screen/GameTopBarNodes.h"
#include "progression/CompAllLevelNotices.h"
#include "progression/CompBoardCells.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

// The alpha of 0.65 keeps the screen behind the dialog visible but dimmed.
constexpr Color kBackdrop{0, 0, 0, 0.65f};
constexpr Color kInk{0.30f, 0.22f, 0.16f, 1};
constexpr Color kCloseRed{0.85f, 0.33f, 0.30f, 1};
constexpr Color kGiveUpGrey{0.60f, 0.60f, 0.62f, 1};
// White leaves the colours of the frame picture as they are; the panel's Start puts that picture
// on the card.
constexpr Color kFrameTint{1, 1, 1, 1};
constexpr Color kCellGold{0.95f, 0.78f, 0.35f, 1};
constexpr Color kCellFace{0.36f, 0.62f, 0.86f, 1};

// Builds the layers shared by the three dialogs. The backdrop is created before the content node,
// so the content draws over it. The return value is the content node, not the root; callers reach
// the root through its parent().
engine::RectTransform* Root(const char* name, engine::Transform* parent) {
    auto* root = StretchedRectNode(name, parent);
    // The group sits on the root, so its alpha covers the backdrop and the content together.
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    barnodes::Fill(StretchedRectNode("FadeBg", root), kBackdrop, true);
    return StretchedRectNode("AnimiNode", root);
}

// A button under its own parent node (the dialogs show and hide the parents).
engine::Button* CaptionButton(const char* name, engine::RectTransform* card, SpriteKeeper* keeper, Vector2 size,
                              Vector2 position, Color colour, const char* caption) {
    // The holder carries the size and position, and the button only stretches over it. Hiding the
    // holder therefore takes the button and its caption away together. For "ConfirmBtn" the holder
    // is named "ConfirmBtnParent".
    auto* holder = RectNode((std::string(name) + "Parent").c_str(), card, size, position);
    auto* rt = StretchedRectNode(name, holder);
    engine::Button* button = finishnodes::RoundButton(rt, keeper, colour);
    auto* text = StretchedRectNode("Text", rt);
    barnodes::Label(text, 56, Color::white())->SetText(caption);
    finishnodes::Shadowed(text);
    return button;
}

// The round close button at `start`, and the corner it moves to.
engine::Button* CloseButton(engine::RectTransform* card, SpriteKeeper* keeper, Vector2 start, Vector2 corner,
                            engine::Ref<engine::RectTransform>& target) {
    // The target is a bare marker handed back through the reference, so the caller can store it in
    // its Views. The panel later copies the marker's position to the button; here the button still
    // stands at its start point.
    target = RectNode("ClosePositionTarget", card, {10, 10}, corner);
    auto* rt = RectNode("CloseBtn", card, {110, 110}, start);
    engine::Button* button = finishnodes::RoundButton(rt, keeper, kCloseRed);
    barnodes::Label(StretchedRectNode("X", rt), 60, Color::white())->SetText("✕");
    return button;
}

// Puts the panel component on the root, the object that the builder returns. The caller must
// Assign its Views to the returned panel, because the panel's Start reads the buttons and nodes
// from them.
template <class Panel>
Panel* Finish(engine::RectTransform* content) {
    auto* panel = content->parent()->gameObject()->AddComponent<Panel>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Fade;
    return panel;
}

// Builds both button sets in the same bottom row: the single confirm button in the middle, the
// give-up and continue pair 200 to each side. They overlap, so only one set may be active at a
// time.
engine::GameObject* BuildNewContent(engine::Transform* parent) {
    engine::RectTransform* content = Root(CompAllLevelGamePlayNewContentUIPanel::kPanelName, parent);
    auto* keeper = content->gameObject()->AddComponent<SpriteKeeper>();
    CompAllLevelGamePlayNewContentUIPanel::Views v;
    auto* card = RectNode("Card", content, {900, 700});
    v.bgImage = barnodes::Fill(card, kFrameTint, true);
    auto* tip = RectNode("TipText", card, {720, 300}, {0, 60});
    engine::Text* text = barnodes::Label(tip, 50, kInk);
    // Wrapping breaks a long message inside the 720 wide box instead of letting it run past the
    // card.
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    v.tipText = tip->gameObject()->AddComponent<LocalizationText>();
    v.confirmBtn = CaptionButton("ConfirmBtn", card, keeper, {380, 140}, {0, -220}, finishnodes::kButtonGreen, "OK");
    v.giveUpBtn = CaptionButton("GiveUpBtn", card, keeper, {340, 140}, {-200, -220}, kGiveUpGrey, "Give up");
    v.continueBtn = CaptionButton("ContinueBtn", card, keeper, {340, 140}, {200, -220}, finishnodes::kButtonGreen, "Continue");
    // The pair starts hidden, which matches the panel's initial _haveProgress of false. If the
    // progress event never comes, the dialog still shows one usable set of buttons.
    v.giveUpBtn->transform()->parent()->gameObject()->SetActive(false);
    v.continueBtn->transform()->parent()->gameObject()->SetActive(false);
    // The card is 900 by 700, so the target at {410, 310} lies 40 inside its right and top edges.
    v.closeBtn = CloseButton(card, keeper, {0, 0}, {410, 310}, v.closePositionTarget);
    Finish<CompAllLevelGamePlayNewContentUIPanel>(content)->Assign(v);
    return content->parent()->gameObject();
}

// A small stage cell look: a gold frame round a blue face.
void CellLook(engine::RectTransform* rt, SpriteKeeper* keeper) {
    finishnodes::Round(rt, keeper, kCellGold);
    // The face is 16 smaller than the frame in both directions, which leaves a gold rim of 8 on
    // each side: a cell of 160 gets a face of 144. The size is read from sizeDelta, so rt needs a
    // fixed size rather than a stretched one.
    finishnodes::Round(RectNode("Face", rt, rt->sizeDelta() - Vector2{16, 16}), keeper, kCellFace);
}

// Everything in this dialog is fixed at build time; no event fills it in. The cells are decoration
// without buttons or level data.
engine::GameObject* BuildOpen(engine::Transform* parent) {
    engine::RectTransform* content = Root(CompAllLevelGamePlayOpenUIPanel::kPanelName, parent);
    auto* keeper = content->gameObject()->AddComponent<SpriteKeeper>();
    CompAllLevelGamePlayOpenUIPanel::Views v;
    auto* card = RectNode("Card", content, {900, 900});
    finishnodes::Round(card, keeper, finishnodes::kCard, true);
    auto* ribbon = RectNode("Title", card, {820, 150}, {0, 400});
    finishnodes::Ribbon(ribbon, keeper);
    auto* title = StretchedRectNode("Text", ribbon);
    barnodes::Label(title, 64, Color::white())->SetText("Stages open!");
    finishnodes::Shadowed(title);
    // Nine cells, as a stage page shows them.
    auto* grid = RectNode("Cells", card, {540, 540}, {0, 40});
    // Column and row come from i % 3 and i / 3, counted from the centre: cell 0 lands at {-180,
    // 180}, cell 5 at {180, 0} and cell 8 at {180, -180}. A step of 180 with cells of 160 leaves
    // gaps of 20.
    for (int i = 0; i < 9; ++i)
        CellLook(RectNode("Cell", grid, {160, 160}, {float(i % 3 - 1) * 180, float(1 - i / 3) * 180}), keeper);
    // Both sparkle nodes go into the Views because the panel's Start moves them a little on the
    // pad layout.
    v.particlesLeft = RectNode("ParticlesLeft", card, {10, 10}, {-380, 100});
    finishnodes::Sparkles(v.particlesLeft.get(), 140);
    v.particlesRight = RectNode("ParticlesRight", card, {10, 10}, {380, 100});
    finishnodes::Sparkles(v.particlesRight.get(), 140);
    v.confirmBtn = CaptionButton("ConfirmBtn", card, keeper, {420, 150}, {0, -340}, finishnodes::kButtonGreen, "Play");
    v.closeBtn = CloseButton(card, keeper, {0, 0}, {410, 410}, v.closePositionTarget);
    Finish<CompAllLevelGamePlayOpenUIPanel>(content)->Assign(v);
    return content->parent()->gameObject();
}

// The stage board's level cell, as its pages build it: the frame skeleton, the level's picture
// with its veil, spinner and shine, the two state covers and the polaroid flash.
constexpr float kStageCellSize = 290, kStageIconSize = 250;
constexpr const char* kStageCellSkeleton = "Spines/CompAllLevelGamePlay/CompSubItem";
constexpr Color kStageVeil{0.16f, 0.18f, 0.26f, 1};
constexpr Color kStageInProgress{0.98f, 0.62f, 0.18f, 0.92f};
constexpr Color kStageNotStart{0.27f, 0.31f, 0.45f, 1};
constexpr Color kStageLock{0.72f, 0.76f, 0.88f, 1};

// Builds the cell's nodes from back to front, as later siblings draw over earlier ones: frame,
// picture, state covers, then the polaroid. The component is added last and given its references
// directly, so a new node needs both its place in this order and an assignment below.
CompSubItem* StageCell(engine::RectTransform* rt, SpriteKeeper* keeper) {
    CellLook(rt, keeper);
    auto* frame = RectNode("Frame", rt, {kStageCellSize, kStageCellSize});
    auto* skeleton = frame->gameObject()->AddComponent<engine::SkeletonGraphic>();
    // The skeleton, the picture and the shine take no touches themselves; the cell's Button sits
    // on rt.
    skeleton->SetRaycastTarget(false);
    auto* icon = RectNode("Icon", rt, {kStageIconSize, kStageIconSize});
    auto* picture = icon->gameObject()->AddComponent<engine::RawImage>();
    picture->SetRaycastTarget(false);
    auto* veil = StretchedRectNode("Veil", icon);
    barnodes::Fill(veil, kStageVeil);
    // The veil has its own group, so its darkness can change without fading the picture under it.
    auto* veilGroup = veil->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* loading = RectNode("Loading", icon, {80, 80});
    auto* shineMask = StretchedRectNode("ShineMask", icon);
    // The mask clips the slanted shine to the picture's square.
    shineMask->gameObject()->AddComponent<engine::RectMask2D>();
    auto* shine = StretchedRectNode("Shine", shineMask)->gameObject()->AddComponent<engine::ShineSweep>();
    shine->SetColor({1, 1, 0.9f, 0.8f});
    shine->SetWidth(0.3f);
    shine->SetAngle(25);
    shine->SetRaycastTarget(false);
    // The strip is 56 high and centred at -97, so its lower edge is at -125, exactly the bottom of
    // the 250 high picture.
    auto* inProgress = RectNode("InProgress", rt, {kStageIconSize, 56}, {0, -97});
    barnodes::Fill(inProgress, kStageInProgress);
    barnodes::Fill(RectNode("Mark", inProgress, {26, 26}), Color::white());
    // This cover is as large as the picture and hides it completely while active.
    auto* notStart = RectNode("NotStart", rt, {kStageIconSize, kStageIconSize});
    barnodes::Fill(notStart, kStageNotStart);
    barnodes::Fill(RectNode("Lock", notStart, {64, 80}), kStageLock);
    auto* polaroid = RectNode("Polaroid", rt, {270, 270});
    barnodes::Fill(polaroid, Color::white());
    auto* polaroidGroup = polaroid->gameObject()->AddComponent<engine::CanvasGroup>();
    // The flash covers nearly the whole cell, so it has to start fully transparent.
    polaroidGroup->SetAlpha(0);

    auto* cell = rt->gameObject()->AddComponent<CompSubItem>();
    cell->_spineAnim = skeleton;
    // Only the key is stored here; no skeleton data is set on the graphic by this function.
    cell->_spineKey = kStageCellSkeleton;
    cell->_icon = picture;
    cell->_shinyEffectForUgui = shine;
    cell->_bgDarkCanvasGroup = veilGroup;
    cell->_loadingState = loading;
    cell->_inProgressCover = inProgress->gameObject();
    cell->_notStartCover = notStart->gameObject();
    cell->_button = rt->gameObject()->AddComponent<engine::Button>();
    cell->_polaroid = polaroidGroup;
    return cell;
}

// This dialog has no card and no close button; the continue button is its only control.
engine::GameObject* BuildCompleteLevel(engine::Transform* parent) {
    engine::RectTransform* content = Root(CompShowCompleteLevelUIPanel::kPanelName, parent);
    auto* keeper = content->gameObject()->AddComponent<SpriteKeeper>();
    CompShowCompleteLevelUIPanel::Views v;
    // The cell lives in a full-screen layer, where the board's world positions land.
    auto* layer = StretchedRectNode("ItemLayer", content);
    CompSubItem* cell = StageCell(RectNode("CompSubItem", layer, {kStageCellSize, kStageCellSize}), keeper);
    // The cell goes into the Views twice: as the rectangle that the panel moves and scales, and as
    // the behaviour it asks for IStageLevelCell.
    v.compSubItem = static_cast<engine::RectTransform*>(cell->transform());
    v.cellBehaviour = cell;

    // The panel enlarges the cell 2.5 times, from 290 to 725, and centres it at y 93. Its lower
    // edge then lies near -270, so the line at -330 and the caption at -400 stay clear of it.
    auto* line = RectNode("Line", content, {700, 8}, {0, -330});
    barnodes::Fill(line, kCellGold);
    // The line and the caption get a group each, which the panel sets to zero in Start and fades
    // in after the enlargement.
    v.lineCanvasGroup = barnodes::Group(line);
    auto* caption = RectNode("Text", content, {800, 90}, {0, -400});
    barnodes::Label(caption, 56, Color::white())->SetText("Level complete!");
    finishnodes::Shadowed(caption);
    v.textCanvasGroup = barnodes::Group(caption);
    v.continueBtn = CaptionButton("ContinueBtn", content, keeper, {420, 150}, {0, -600}, finishnodes::kButtonGreen, "Continue");
    Finish<CompShowCompleteLevelUIPanel>(content)->Assign(v);
    return content->parent()->gameObject();
}

}  // namespace

// Stores the builder functions only; no dialog is built here. It has to run before one of these
// dialogs is opened by name, and the keys use the same kPanelName that the panels pass to
// RemovePanel.
void RegisterCompAllLevelNoticeTemplates() {
    auto& store = engine::AssetStore::Instance();
    const std::string prefix(UIManager::kTemplatePrefix);
    store.RegisterTemplate(prefix + CompAllLevelGamePlayNewContentUIPanel::kPanelName, BuildNewContent);
    store.RegisterTemplate(prefix + CompAllLevelGamePlayOpenUIPanel::kPanelName, BuildOpen);
    store.RegisterTemplate(prefix + CompShowCompleteLevelUIPanel::kPanelName, BuildCompleteLevel);
}

}  // namespace tessavel
