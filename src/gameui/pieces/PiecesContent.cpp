// The dialog's look is ours; what the panel relies on is the wiring: the three texts with their
// labels, the close and play buttons, the guide hand over the play button in its fade group (its
// fingertip at its pivot, hidden until it taps) and the developer button.
#include "gameui/pieces/PiecesContent.h"

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "gameui/guides/GuideTypes.h"
#include "gameui/pieces/NotEnoughPiecesUIPanel.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

constexpr const char* kPieceIcon = "Sprites/Common/Piece";
// Shared by the play button and the guide hand, so moving it moves both.
constexpr Vector2 kPlayAt{0, -300};
const Color kShade{0, 0, 0, 0.62f};
const Color kPaper{0.99f, 0.95f, 0.87f, 1};
const Color kBrown{0.36f, 0.24f, 0.15f, 1};
const Color kGreen{0.27f, 0.66f, 0.33f, 1};
const Color kRed{0.86f, 0.36f, 0.29f, 1};
const Color kGrey{0.45f, 0.47f, 0.52f, 1};

// Adds the plain text that both localized and literal labels are built on. It takes no raycasts,
// so a label lying over a button does not catch the press meant for it.
engine::Text* Centred(engine::RectTransform* rt, int size, Color color) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

// A text shown by its key.
LocalizationText* Words(engine::RectTransform* rt, int size, Color color) {
    // Text and LocalizationText sit on the same node, so a caller holding the returned component
    // can still reach the Text through the node.
    Centred(rt, size, color);
    return rt->gameObject()->AddComponent<LocalizationText>();
}

// The image is both the button's face and the graphic it tints, and unlike the labels it keeps its
// raycast setting, because it is what receives the press.
engine::Button* Pressable(const char* name, engine::Transform* parent, Vector2 size, Vector2 at, Color color) {
    engine::RectTransform* rt = RectNode(name, parent, size, at);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    return button;
}

// A literal caption on a button (not localized: a symbol or a developer label).
void Caption(engine::Button* button, const char* text, int size) {
    Centred(StretchedRectNode("Text", button->transform()), size, Color::white())->SetText(text);
}

// Builds the whole tree in drawing order, since later siblings are drawn over earlier ones: the
// shade, then the content node with the card, and on the card the texts, the buttons and the hand.
// The panel component is added last, when everything it refers to exists.
engine::GameObject* BuildNotEnoughPiecesPanel(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(NotEnoughPiecesUIPanel::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    go->AddComponent<engine::CanvasGroup>();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    engine::RectTransform* shade = StretchedRectNode("FadeBg", root);
    shade->gameObject()->AddComponent<engine::CanvasGroup>();
    shade->gameObject()->AddComponent<engine::Image>()->SetColor(kShade);
    engine::RectTransform* content = StretchedRectNode("AnimiNode", root);

    engine::RectTransform* card = RectNode("Card", content, {980, 980});
    auto* paper = card->gameObject()->AddComponent<engine::Image>();
    paper->SetColor(kPaper);
    LocalizationText* title = Words(RectNode("Title", card, {820, 110}, {0, 380}), 64, kBrown);
    engine::RectTransform* icon = RectNode("PieceIcon", card, {200, 200}, {0, 190});
    auto* iconImage = icon->gameObject()->AddComponent<engine::Image>();
    iconImage->SetSprite(keeper->Keep(kPieceIcon));
    iconImage->SetPreserveAspect(true);
    iconImage->SetRaycastTarget(false);
    engine::RectTransform* contentRect = RectNode("Content", card, {820, 260}, {0, -40});
    LocalizationText* words = Words(contentRect, 44, kBrown);
    // Words returns the localized component, so the Text is fetched from the node. With overflow a
    // long message runs past the 260 high box instead of being cut off.
    contentRect->gameObject()->GetComponent<engine::Text>()->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);

    engine::Button* close = Pressable("CloseBtn", card, {110, 110}, {420, 420}, kRed);
    Caption(close, "X", 56);
    engine::Button* solve = Pressable("SolveBtn", card, {460, 150}, kPlayAt, kGreen);
    LocalizationText* play = Words(StretchedRectNode("Text", solve->transform()), 54, Color::white());

    // The hand taps the play button from below its right edge.
    engine::RectTransform* guide = RectNode("SolveGuideSpine", card, {0, 0}, kPlayAt + Vector2{70, -20});
    // The guide node has no size of its own and stands at (70, -320), which is 70 right of and 20
    // below the point the play button is placed at.
    auto* fade = guide->gameObject()->AddComponent<engine::CanvasGroup>();
    // The hand lies over the play button, so its group must let touches through or the button
    // could not be pressed there.
    fade->SetBlocksRaycasts(false);
    engine::RectTransform* handRect = RectNode("Hand", guide, {180, 180});
    // In the 180 by 180 box this pivot is about 86 from the left and 169 from the bottom, so the
    // fingertip near the top, not the middle of the hand, rests on the guide point.
    handRect->SetPivot({0.48f, 0.94f});
    auto* hand = handRect->gameObject()->AddComponent<engine::SkeletonGraphic>();
    hand->SetRaycastTarget(false);
    // The animation is set only when the skeleton was found; otherwise the hand stays an empty
    // graphic and the dialog is built all the same.
    if (SetSkeletonFromStore(hand, guides::kHandSkeletonKey)) hand->AnimationState().SetAnimation(0, guides::kHandTap, false);
    // PlayStartAnim switches this same node on through _solveGuideSpine.
    guide->gameObject()->SetActive(false);

    // Built for everyone; the panel's Start shows or hides it by AppConst::DebugMode.
    engine::Button* debug = Pressable("DebugBtn", card, {130, 80}, {-400, -430}, kGrey);
    Caption(debug, "GM", 36);

    auto* panel = go->AddComponent<NotEnoughPiecesUIPanel>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Popup;
    // The panel tests these references before using them, so one left out here would not crash it
    // but would silently lose its label, button or hand.
    panel->_titleText = title;
    panel->_contentText = words;
    panel->_playText = play;
    panel->_closeBtn = close;
    panel->_solve = solve;
    panel->_solveGuideSpine = fade;
    panel->_solveGuideSpineAnim = hand;
    panel->_showDebugBtn = debug;
    return go;
}

}  // namespace

void RegisterPiecesTemplates(engine::AssetStore& store) {
    auto& registry = engine::ComponentRegistry::Instance();
    // The registry is shared by the whole process, so a repeated call must not register the type
    // again. The template belongs to the store passed in and is registered on each call.
    if (!registry.Find("NotEnoughPiecesUIPanel"))
        registry.Register<NotEnoughPiecesUIPanel>("NotEnoughPiecesUIPanel");
    // The key is the template prefix followed by the panel's name, the same name ShowPanel and
    // RemovePanel are given.
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + NotEnoughPiecesUIPanel::kPanelName,
                           BuildNotEnoughPiecesPanel);
}

}  // namespace tessavel
