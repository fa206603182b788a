// The stage mode's dialogs built in code: a dimmed backdrop and a card in the game's dialog style.
// "Main/CompAllLevelGamePlayNewContentUIPanel": the frame picture behind the message, one confirm
// button or the give-up and continue pair; "Main/CompAllLevelGamePlayOpenUIPanel": a ribbon title,
// the stage cells' look, side sparkles and a pulsing start button; "Main/CompShowCompleteLevelUIPanel":
// the level cell that grows out of the board, a line and a caption under it and a continue button.
#include "engine/assets/AssetStore.h"
#include "engine/text/Text.h"
#include "engine/ui/RectMask2D.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "level/finish/FinishTemplateNodes.h"
#include "level/screen/GameTopBarNodes.h"
#include "progression/CompAllLevelNotices.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kBackdrop{0, 0, 0, 0.65f};
constexpr Color kInk{0.30f, 0.22f, 0.16f, 1};
constexpr Color kCloseRed{0.85f, 0.33f, 0.30f, 1};
constexpr Color kGiveUpGrey{0.60f, 0.60f, 0.62f, 1};
constexpr Color kFrameTint{1, 1, 1, 1};
constexpr Color kCellGold{0.95f, 0.78f, 0.35f, 1};
constexpr Color kCellFace{0.36f, 0.62f, 0.86f, 1};

engine::RectTransform* Root(const char* name, engine::Transform* parent) {
    auto* root = StretchedRectNode(name, parent);
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    barnodes::Fill(StretchedRectNode("FadeBg", root), kBackdrop, true);
    return StretchedRectNode("AnimiNode", root);
}

// A button under its own parent node (the dialogs show and hide the parents).
engine::Button* CaptionButton(const char* name, engine::RectTransform* card, SpriteKeeper* keeper, Vector2 size,
                              Vector2 position, Color colour, const char* caption) {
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
    target = RectNode("ClosePositionTarget", card, {10, 10}, corner);
    auto* rt = RectNode("CloseBtn", card, {110, 110}, start);
    engine::Button* button = finishnodes::RoundButton(rt, keeper, kCloseRed);
    barnodes::Label(StretchedRectNode("X", rt), 60, Color::white())->SetText("X");
    return button;
}

template <class Panel>
Panel* Finish(engine::RectTransform* content) {
    auto* panel = content->parent()->gameObject()->AddComponent<Panel>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Fade;
    return panel;
}

engine::GameObject* BuildNewContent(engine::Transform* parent) {
    engine::RectTransform* content = Root(CompAllLevelGamePlayNewContentUIPanel::kPanelName, parent);
    auto* keeper = content->gameObject()->AddComponent<SpriteKeeper>();
    CompAllLevelGamePlayNewContentUIPanel::Views v;
    auto* card = RectNode("Card", content, {900, 700});
    v.bgImage = barnodes::Fill(card, kFrameTint, true);
    auto* tip = RectNode("TipText", card, {720, 300}, {0, 60});
    engine::Text* text = barnodes::Label(tip, 50, kInk);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    v.tipText = tip->gameObject()->AddComponent<LocalizationText>();
    v.confirmBtn = CaptionButton("ConfirmBtn", card, keeper, {380, 140}, {0, -220}, finishnodes::kButtonGreen, "OK");
    v.giveUpBtn = CaptionButton("GiveUpBtn", card, keeper, {340, 140}, {-200, -220}, kGiveUpGrey, "Give up");
    v.continueBtn = CaptionButton("ContinueBtn", card, keeper, {340, 140}, {200, -220}, finishnodes::kButtonGreen, "Continue");
    v.giveUpBtn->transform()->parent()->gameObject()->SetActive(false);
    v.continueBtn->transform()->parent()->gameObject()->SetActive(false);
    v.closeBtn = CloseButton(card, keeper, {0, 0}, {410, 310}, v.closePositionTarget);
    Finish<CompAllLevelGamePlayNewContentUIPanel>(content)->Assign(v);
    return content->parent()->gameObject();
}

// A small stage cell look: a gold frame round a blue face.
void CellLook(engine::RectTransform* rt, SpriteKeeper* keeper) {
    finishnodes::Round(rt, keeper, kCellGold);
    finishnodes::Round(RectNode("Face", rt, rt->sizeDelta() - Vector2{16, 16}), keeper, kCellFace);
}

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
    for (int i = 0; i < 9; ++i)
        CellLook(RectNode("Cell", grid, {160, 160}, {float(i % 3 - 1) * 180, float(1 - i / 3) * 180}), keeper);
    v.particlesLeft = RectNode("ParticlesLeft", card, {10, 10}, {-380, 100});
    finishnodes::Sparkles(v.particlesLeft.get(), 140);
    v.particlesRight = RectNode("ParticlesRight", card, {10, 10}, {380, 100});
    finishnodes::Sparkles(v.particlesRight.get(), 140);
    v.confirmBtn = CaptionButton("ConfirmBtn", card, keeper, {420, 150}, {0, -340}, finishnodes::kButtonGreen, "Play");
    v.closeBtn = CloseButton(card, keeper, {0, 0}, {410, 410}, v.closePositionTarget);
    Finish<CompAllLevelGamePlayOpenUIPanel>(content)->Assign(v);
    return content->parent()->gameObject();
}

engine::GameObject* BuildCompleteLevel(engine::Transform* parent) {
    engine::RectTransform* content = Root(CompShowCompleteLevelUIPanel::kPanelName, parent);
    auto* keeper = content->gameObject()->AddComponent<SpriteKeeper>();
    CompShowCompleteLevelUIPanel::Views v;
    // The cell lives in a full-screen layer, where the board's world positions land.
    auto* layer = StretchedRectNode("ItemLayer", content);
    auto* cell = RectNode("CompSubItem", layer, {160, 160});
    CellLook(cell, keeper);
    auto* view = cell->gameObject()->AddComponent<StageLevelCellView>();
    view->button = cell->gameObject()->AddComponent<engine::Button>();
    view->label = barnodes::Label(RectNode("Level", cell, {140, 60}, {0, 0}), 40, Color::white());
    auto* shineMask = StretchedRectNode("ShineMask", cell);
    shineMask->gameObject()->AddComponent<engine::RectMask2D>();
    view->shine = StretchedRectNode("Shine", shineMask)->gameObject()->AddComponent<engine::ShineSweep>();
    view->shine->SetColor({1, 1, 0.9f, 0.8f});
    view->shine->SetWidth(0.3f);
    view->shine->SetAngle(25);
    v.compSubItem = cell;
    v.cellBehaviour = view;

    auto* line = RectNode("Line", content, {700, 8}, {0, -200});
    barnodes::Fill(line, kCellGold);
    v.lineCanvasGroup = barnodes::Group(line);
    auto* caption = RectNode("Text", content, {800, 90}, {0, -270});
    barnodes::Label(caption, 56, Color::white())->SetText("Level complete!");
    finishnodes::Shadowed(caption);
    v.textCanvasGroup = barnodes::Group(caption);
    v.continueBtn = CaptionButton("ContinueBtn", content, keeper, {420, 150}, {0, -520}, finishnodes::kButtonGreen, "Continue");
    Finish<CompShowCompleteLevelUIPanel>(content)->Assign(v);
    return content->parent()->gameObject();
}

}  // namespace

void RegisterCompAllLevelNoticeTemplates() {
    auto& store = engine::AssetStore::Instance();
    const std::string prefix(UIManager::kTemplatePrefix);
    store.RegisterTemplate(prefix + CompAllLevelGamePlayNewContentUIPanel::kPanelName, BuildNewContent);
    store.RegisterTemplate(prefix + CompAllLevelGamePlayOpenUIPanel::kPanelName, BuildOpen);
    store.RegisterTemplate(prefix + CompShowCompleteLevelUIPanel::kPanelName, BuildCompleteLevel);
}

}  // namespace tessavel
