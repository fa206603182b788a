/*
 * Builds the object trees of the two alert dialogs, the language panel and its rows, and registers
 * one builder for each under its template key. The helpers stack on each other: Node makes a rect,
 * Centered and Stretched fix its anchors, Fill and Label add a graphic, and Btn combines them into
 * a button. PanelRoot gives the panels a common shell, with the backdrop and the content node as
 * siblings. Each builder adds its panel or row component after the children, so that the tree is
 * complete by then.
 */
#include "framework/localization/ui/LocalizationUiTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/localization/LocalizationText.h"
#include "framework/localization/ui/AlertUIPanels.h"
#include "framework/localization/ui/LanguageUIPanel.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

const Color kBackdrop{0, 0, 0, 0.6f};
const Color kCard{0.98f, 0.96f, 0.92f, 1};
const Color kInk{0.25f, 0.2f, 0.17f, 1};
const Color kConfirm{0.33f, 0.67f, 0.38f, 1};
const Color kCancel{0.85f, 0.45f, 0.35f, 1};

// The meaning of size depends on the anchors. Where they coincide it is the rect's own size; where
// they span the parent it is added to the parent's extent, so a negative value is a margin. The
// alert title passes -80 on a card 880 wide and comes out 800 wide, 40 free on either side.
engine::RectTransform* Node(const char* name, engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 size, Vector2 position = {0, 0}) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::RectTransform* Centered(const char* name, engine::Transform* parent, Vector2 size, Vector2 position = {0, 0}) {
    return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
}

engine::RectTransform* Stretched(const char* name, engine::Transform* parent) {
    return Node(name, parent, {0, 0}, {1, 1}, {0, 0});
}

// Pass raycast as false for decoration that lies over a button, so that the tap goes to the
// button's own image.
engine::Image* Fill(engine::RectTransform* rt, Color color, bool raycast = true) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

// The text is no raycast target, so a tap on a button's label reaches the image behind it. The
// string is not set here: a caller that passes localized as false can set it on the returned text.
engine::Text* Label(engine::RectTransform* rt, int size, Color color, engine::TextAnchor alignment, bool localized) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(alignment);
    text->SetRaycastTarget(false);
    if (localized) rt->gameObject()->AddComponent<LocalizationText>();
    return text;
}

// The panel's object with its backdrop and its content node "AnimiNode".
engine::GameObject* PanelRoot(const char* name, engine::Transform* parent, engine::RectTransform*& content) {
    auto* root = Stretched(name, parent);
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    // The backdrop is made before the content node, which makes it the earlier sibling, the one
    // drawn underneath.
    Fill(Stretched("FadeBg", root), kBackdrop);
    content = Stretched("AnimiNode", root);
    return root->gameObject();
}

engine::Button* Btn(const char* name, engine::Transform* parent, Vector2 size, Vector2 position, Color color,
                    bool withLabel) {
    auto* rt = Centered(name, parent, size, position);
    auto* image = Fill(rt, color);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    if (withLabel) Label(Stretched("Text", rt), 48, Color::white(), engine::TextAnchor::MiddleCenter, true);
    return button;
}

// Both alerts share this layout and differ in the panel component and the number of buttons.
// Measured from the middle of the 640 high card, the title covers 170 to 290, the message -100 to
// 160 and the buttons -285 to -155, so a change to one height has to respect the gaps of 10 and
// 55.
template <class Panel>
engine::GameObject* BuildAlert(engine::Transform* parent, const char* name, bool twoButtons) {
    engine::RectTransform* content = nullptr;
    auto* root = PanelRoot(name, parent, content);
    auto* card = Centered("GameObject", content, {880, 640});
    Fill(card, kCard);
    Label(Node("Title", card, {0, 1}, {1, 1}, {-80, 120}, {0, -90}), 60, kInk, engine::TextAnchor::MiddleCenter,
          true);
    auto* message = Label(Node("Content", card, {0, 0.5f}, {1, 0.5f}, {-120, 260}, {0, 30}), 44, kInk,
                          engine::TextAnchor::MiddleCenter, true);
    message->SetLineSpacing(1.1f);
    if (twoButtons) {
        // Two buttons 340 wide at -200 and 200 cover -370 to -30 and 30 to 370, which leaves 60
        // between them and 70 to each edge of the card.
        Btn("Cancel", card, {340, 130}, {-200, -220}, kCancel, true);
        Btn("Confirm", card, {340, 130}, {200, -220}, kConfirm, true);
    } else {
        Btn("Confirm", card, {400, 130}, {0, -220}, kConfirm, true);
    }
    auto* panel = root->AddComponent<Panel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    return root;
}

// The list covers -710 to 570 from the middle and the back button 610 to 730, so the two stay
// apart on a card that reaches 750 up and down.
engine::GameObject* BuildLanguagePanel(engine::Transform* parent) {
    engine::RectTransform* content = nullptr;
    auto* root = PanelRoot(LanguageUIPanel::kPanelName, parent, content);
    auto* card = Centered("Card", content, {920, 1500});
    Fill(card, kCard);
    // The back button and the list sit on the content node, where the panel looks for them.
    auto* back = Btn("BackBtn", content, {120, 120}, {-380, 670}, kCancel, false);
    Label(Stretched("Arrow", static_cast<engine::RectTransform*>(back->transform())), 64, Color::white(),
          engine::TextAnchor::MiddleCenter, false)
        ->SetText("<");
    auto* view = Centered("ScrollView", content, {880, 1280}, {0, -70});
    // Nearly invisible, but it gives the view a graphic that takes raycasts, so a drag that starts
    // beside the rows still reaches the scroll rect.
    Fill(view, {1, 1, 1, 0.01f});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    auto* box = Node("Content", view, {0, 1}, {1, 1}, {0, 0});
    // With the pivot on the top edge the box grows downwards when the fitter changes its height,
    // and the first row stays at the top.
    box->SetPivot({0.5f, 1});
    auto* layout = box->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // Rows get the full width of the box and their own preferred height. Height is not
    // force-expanded, so spare room is not shared out among them.
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    box->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(view);
    scroll->SetContent(box);
    scroll->SetHorizontal(false);
    auto* panel = root->AddComponent<LanguageUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    return root;
}

engine::GameObject* BuildLanguageItem(engine::Transform* parent) {
    auto* row = Centered("LanguageItem", parent, {880, 140});
    auto* image = Fill(row, kCard);
    row->gameObject()->AddComponent<engine::Button>()->SetTargetGraphic(image);
    auto* element = row->gameObject()->AddComponent<engine::LayoutElement>();
    // The list's layout group sets the height of its children from these values, not from the rect
    // size given above.
    element->SetPreferredHeight(140);
    element->SetMinHeight(140);
    // Names stand in reading order in the list, each in its own script, whatever the current language.
    Label(Node("Name", row, {0, 0}, {1, 1}, {-160, 0}, {-40, 0}), 52, kInk, engine::TextAnchor::MiddleLeft, false)
        ->SetDirection(engine::TextDirection::Auto);
    // Name and check mark share the row without touching: in a row 880 wide the name covers -400
    // to 320 from the middle and the mark 342 to 398. The mark and the line take no raycasts,
    // which leaves the whole row to its button.
    Fill(Node("CheckState", row, {1, 0.5f}, {1, 0.5f}, {56, 56}, {-70, 0}), kConfirm, false);
    Fill(Node("Line", row, {0, 0}, {1, 0}, {-60, 3}, {0, 1.5f}), {0.8f, 0.76f, 0.7f, 1}, false);
    row->gameObject()->AddComponent<LanguageItem>();
    return row->gameObject();
}

}  // namespace

// The lambdas bind the panel type, name and button count that BuildAlert needs; the other two
// builders already take just a parent. The keys are what callers ask the store for, so they have
// to match on both sides.
void RegisterLocalizationUiTemplates(engine::AssetStore& store) {
    store.RegisterTemplate("Main/SingleBtnAlertUIPanel", [](engine::Transform* parent) {
        return BuildAlert<SingleBtnAlertUIPanel>(parent, SingleBtnAlertUIPanel::kPanelName, false);
    });
    store.RegisterTemplate("Main/DoubleBtnAlertUIPanel", [](engine::Transform* parent) {
        return BuildAlert<DoubleBtnAlertUIPanel>(parent, DoubleBtnAlertUIPanel::kPanelName, true);
    });
    store.RegisterTemplate("Main/LanguageUIPanel", BuildLanguagePanel);
    store.RegisterTemplate(LanguageItem::kTemplateKey, BuildLanguageItem);
}

}  // namespace tessavel
