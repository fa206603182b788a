/*
 * Builds the shell's dialogs in code as trees of rect nodes and registers their builders with the
 * asset store under "Main/" names. The small helpers come first: one makes a node, others put an
 * image, a label or a button on it. A dialog builder starts from PanelRoot, which supplies the
 * backdrop, the content node and a SpriteKeeper, then fills the content and hands the finished
 * controls to the panel component. Several helpers look for the SpriteKeeper among the parents
 * instead of taking it as an argument, so a node must already hang under a root that has one when
 * they run. Positions are offsets from the anchors, so most numbers here are distances from a
 * parent's centre or edge.
 */
#include "gameui/shell/AppUiTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "gameui/shell/Evaluation.h"
#include "gameui/shell/SettingsUIPanel.h"
#include "gameui/shell/SystemDialogs.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Texture2D.h"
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
#include "framework/LogUtility.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

// Colour channels and alpha run from 0 to 1. The backdrop's alpha of 0.6 darkens the screen behind
// a dialog but still lets it show through.
const Color kBackdrop{0, 0, 0, 0.6f};
const Color kCard{0.98f, 0.96f, 0.92f, 1};
const Color kRow{0.94f, 0.90f, 0.83f, 1};
const Color kInk{0.25f, 0.2f, 0.17f, 1};
const Color kLink{0.16f, 0.38f, 0.72f, 1};
const Color kConfirm{0.33f, 0.67f, 0.38f, 1};
const Color kCancel{0.85f, 0.45f, 0.35f, 1};
const Color kMarker{0.90f, 0.20f, 0.20f, 1};

// The size is a size delta. Where both anchors meet on an axis it is the real size; where they are
// apart it is added to the parent's span. Anchors {0, 1} to {1, 1} with size {-80, 120} on a card
// 880 wide give a node 800 wide and 120 high, hung from the card's top edge.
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
engine::RectTransform* Centered(const char* name, engine::Transform* parent, Vector2 size,
                                Vector2 position = {0, 0}) {
    return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
}
engine::RectTransform* Stretched(const char* name, engine::Transform* parent) {
    // Anchors on the parent's corners with a zero delta make the node follow the parent's rect
    // exactly, at whatever size that gets.
    return Node(name, parent, {0, 0}, {1, 1}, {0, 0});
}
// The raycast flag decides whether the graphic catches touches. It is on by default, which is what
// lets the backdrop stop presses from reaching what lies behind a dialog; decoration passes false.
engine::Image* Fill(engine::RectTransform* rt, Color color, bool raycast = true) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}
// The drawn plates, nine-sliced at their rounded corners (in their pixels) so a plate of any size
// keeps corners of one size: the raised row plate, and the card's panel shown at a quarter.
constexpr const char* kRowPlate = "Sprites/HelpGame/Plate";
constexpr float kRowPlateBorder = 44;
constexpr const char* kCardPlate = "Sprites/Common/Panel_Bg";
constexpr float kCardPlateBorder = 190;
// Divides the drawn size of the slice borders: 190 pixels of corner come out 47.5 across, close to
// the row plate's 44.
constexpr float kCardCornerScale = 4;

// A plate of `color` filling `rt` (a flat fill where the template keeps no pictures).
engine::Image* Plate(engine::RectTransform* rt, Color color, bool raycast, bool card = false) {
    // The flat fill is added first and stands by itself if there is no keeper or the keeper
    // returns no sprite. In that case the image type and the pixel multiplier stay untouched too.
    engine::Image* image = Fill(rt, color, raycast);
    auto* keeper = rt->gameObject()->GetComponentInParent<SpriteKeeper>(true);
    const float border = card ? kCardPlateBorder : kRowPlateBorder;
    if (engine::Sprite* plate =
            keeper ? keeper->KeepSliced(card ? kCardPlate : kRowPlate, {border, border, border, border})
                   : nullptr) {
        image->SetSprite(plate);
        image->SetType(engine::Image::Type::Sliced);
        if (card) image->SetPixelsPerUnitMultiplier(kCardCornerScale);
    }
    return image;
}
// White leaves the sprite's own colours unchanged. Unlike Plate, this uses the keeper without a
// check, so callers must pass a real one. Pictures let touches through unless the caller asks
// otherwise; those that serve as a button's face pass true.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const std::string& key,
                       bool raycast = false) {
    auto* image = Fill(rt, Color::white(), raycast);
    image->SetSprite(keeper->Keep(key));
    image->SetPreserveAspect(true);
    return image;
}
// Text never catches touches, so a press on a button's caption lands on the button's graphic
// beneath. A key of 0 adds no localization component, which suits text filled in at run time, such
// as the nickname and the user id.
engine::Text* Label(engine::RectTransform* rt, int size, Color color, engine::TextAnchor alignment,
                    int key = 0) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(alignment);
    text->SetRaycastTarget(false);
    if (key) rt->gameObject()->AddComponent<LocalizationText>()->SetKey(key);
    return text;
}
// With alpha 0 the button has no visible face, yet its image still catches touches; the text links
// rely on this. With key 0 it gets no caption, and the caller adds its own where it needs another
// size or colour than white at 44.
engine::Button* Btn(const char* name, engine::Transform* parent, Vector2 size, Vector2 position, Color color,
                    int key = 0) {
    auto* rt = Centered(name, parent, size, position);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    engine::Image* back = Fill(rt, color);
    // A coloured button is a rounded pill where the template keeps its pictures.
    if (color.a > 0)
        if (auto* keeper = rt->gameObject()->GetComponentInParent<SpriteKeeper>(true))
            back->SetSprite(keeper->Keep("Sprites/HelpGame/Pill"));
    button->SetTargetGraphic(back);
    if (key) Label(Stretched("Text", rt), 44, Color::white(), engine::TextAnchor::MiddleCenter, key);
    return button;
}
engine::Button* Round(const char* name, engine::Transform* parent, SpriteKeeper* keeper,
                      const std::string& sprite, Vector2 size, Vector2 position) {
    auto* rt = Centered(name, parent, size, position);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    // The picture is the button's only graphic, so it must catch touches itself.
    button->SetTargetGraphic(Picture(rt, keeper, sprite, true));
    return button;
}
// A red dot that starts hidden; the returned object is what its owner switches on and off. The
// position counts from the parent's centre, so {86, 86} on the 200-unit head picture lies just
// inside its top right corner at {100, 100}.
engine::GameObject* Marker(engine::Transform* parent, Vector2 position) {
    auto* rt = Centered("RedPoint", parent, {36, 36}, position);
    engine::Image* dot = Fill(rt, kMarker, false);
    if (auto* keeper = rt->gameObject()->GetComponentInParent<SpriteKeeper>(true))
        dot->SetSprite(keeper->Keep("Sprites/HelpGame/Disc"));
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

// The panel's object with its backdrop and its content node "AnimiNode".
template <class Panel>
Panel* PanelRoot(const char* name, engine::Transform* parent, engine::RectTransform*& content,
                 SpriteKeeper*& keeper) {
    auto* root = Stretched(name, parent);
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    // The keeper goes on the root before any content exists, because Plate, Btn and Marker search
    // upwards for it while the content is being built.
    keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // The backdrop is created ahead of the content node, and siblings draw in order, so it stays
    // behind the card.
    Fill(Stretched("FadeBg", root), kBackdrop);
    content = Stretched("AnimiNode", root);
    // The panel component is added while the content node is still empty. The builders create the
    // controls afterwards and then pass them in.
    auto* panel = root->gameObject()->AddComponent<Panel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    return panel;
}

// A card with a title and a message, the common body of the small dialogs.
engine::RectTransform* DialogCard(engine::RectTransform* content, int title, int message,
                                  engine::Text** messageText) {
    // The card's centre is the origin, so its height of 640 runs from -320 to 320. Buttons 130
    // high at y -220 cover -285 to -155, which leaves 35 units below them.
    auto* card = Centered("GameObject", content, {880, 640});
    Plate(card, kCard, true, true);
    Label(Node("Title", card, {0, 1}, {1, 1}, {-80, 120}, {0, -90}), 60, kInk,
          engine::TextAnchor::MiddleCenter, title);
    // The message band is 760 wide and covers y -100 to 160, ending above the button row.
    auto* text = Label(Node("Content", card, {0, 0.5f}, {1, 0.5f}, {-120, 260}, {0, 30}), 44, kInk,
                       engine::TextAnchor::MiddleCenter, message);
    // A caller that does not need to reach the message later passes null here.
    if (messageText) *messageText = text;
    return card;
}

// ---- Small dialogs ----------------------------------------------------------------------------------

engine::GameObject* BuildExit(engine::Transform* parent) {
    engine::RectTransform* content = nullptr;
    SpriteKeeper* keeper = nullptr;
    auto* panel = PanelRoot<ExitUIPanel>(ExitUIPanel::kPanelName, parent, content, keeper);
    auto* card = DialogCard(content, UiText::ExitTitle, UiText::ExitQuestion, nullptr);
    // Cancel takes the green fill and Quit the red one, the reverse of the cache and version
    // dialogs, where the confirming button is green. Two buttons 340 wide centred at -200 and 200
    // leave a gap of 60 between them.
    Btn("Cancel", card, {340, 130}, {-200, -220}, kConfirm, UiText::Cancel);
    Btn("Quit", card, {340, 130}, {200, -220}, kCancel, UiText::ExitQuit);
    return panel->gameObject();
}

// The question and the "done" text share one rect, so they would print over each other if shown
// together. Neither they nor the spinner are hidden here; the panel receives all three through
// Assign.
engine::GameObject* BuildRemoveCache(engine::Transform* parent) {
    engine::RectTransform* content = nullptr;
    SpriteKeeper* keeper = nullptr;
    auto* panel = PanelRoot<RemoveCacheUIPanel>(RemoveCacheUIPanel::kPanelName, parent, content, keeper);
    engine::Text* question = nullptr;
    auto* card = DialogCard(content, UiText::CacheTitle, UiText::CacheQuestion, &question);
    auto* done = Label(Node("Over", card, {0, 0.5f}, {1, 0.5f}, {-120, 260}, {0, 30}), 44, kInk,
                       engine::TextAnchor::MiddleCenter, UiText::CacheDone);
    // Covers y -138 to -42, so it clears the top of the buttons at -155.
    auto* spinner = Centered("InClearing", card, {96, 96}, {0, -90});
    Picture(spinner, keeper, "Settings/Spinner");
    auto* confirm = Btn("Confirm", card, {340, 130}, {200, -220}, kConfirm, UiText::CacheConfirm);
    auto* close = Btn("Close", card, {340, 130}, {-200, -220}, kCancel, UiText::Cancel);
    panel->Assign(confirm, close, question, done, spinner);
    return panel->gameObject();
}

// The message stays fixed here, so no pointer to it is requested, and the panel receives just its
// two buttons.
engine::GameObject* BuildVersionCheck(engine::Transform* parent) {
    engine::RectTransform* content = nullptr;
    SpriteKeeper* keeper = nullptr;
    auto* panel = PanelRoot<VersionCheckUIPanel>(VersionCheckUIPanel::kPanelName, parent, content, keeper);
    auto* card = DialogCard(content, UiText::VersionTitle, UiText::VersionQuestion, nullptr);
    auto* confirm = Btn("Confirm", card, {340, 130}, {200, -220}, kConfirm, UiText::VersionConfirm);
    auto* close = Btn("Close", card, {340, 130}, {-200, -220}, kCancel, UiText::Cancel);
    panel->Assign(confirm, close);
    return panel->gameObject();
}

// An invisible sheet over the whole parent: the fill has alpha 0 but keeps the default raycast
// flag, so it swallows touches. It does not go through PanelRoot and so has no backdrop, fade
// style or keeper.
engine::GameObject* BuildIgnoreTouch(engine::Transform* parent) {
    auto* root = Stretched("IgnoreTouchPanel", parent);
    Fill(root, {0, 0, 0, 0});
    root->gameObject()->AddComponent<IgnoreTouchPanel>();
    return root->gameObject();
}

// ---- Rating -----------------------------------------------------------------------------------------

engine::SkeletonGraphic* Hand(engine::RectTransform* rt) {
    // The hand lies over things that can be tapped, so it must not catch touches itself. The
    // graphic is returned even when its skeleton could not be set; it then has no animation
    // started.
    auto* hand = rt->gameObject()->AddComponent<engine::SkeletonGraphic>();
    hand->SetRaycastTarget(false);
    // Idle until the panel plays its tap; without an animation the graphic has no picture.
    if (SetSkeletonFromStore(hand, "Guide/HandSkeleton")) hand->AnimationState().SetAnimation(0, "01", true);
    return hand;
}

// Builds the rating card and hands its controls to the panel in one Assign call at the end. The
// star, face and icon arrays must keep their order, since the panel picks from them by index.
engine::GameObject* BuildEvaluation(engine::Transform* parent) {
    engine::RectTransform* content = nullptr;
    SpriteKeeper* keeper = nullptr;
    auto* panel = PanelRoot<EvaluationUIPanel>(EvaluationUIPanel::kPanelName, parent, content, keeper);
    auto* card = Centered("GameObject", content, {900, 1000});
    Plate(card, kCard, true, true);
    Label(Node("Title", card, {0, 1}, {1, 1}, {-160, 120}, {0, -90}), 60, kInk,
          engine::TextAnchor::MiddleCenter, UiText::RateTitle);
    Label(Node("Content", card, {0, 1}, {1, 1}, {-120, 120}, {0, -200}), 42, kInk,
          engine::TextAnchor::MiddleCenter, UiText::RateQuestion);
    auto* close = Round("CloseBtn", card, keeper, "Sprites/Common/Close", {96, 96}, {390, 440});
    // The top face is shown first, to match the full row of stars the panel starts with.
    auto* face = Picture(Centered("Emogi", card, {240, 240}, {0, 90}), keeper, "Evaluation/Face_5");
    std::array<engine::Sprite*, EvaluationUIPanel::MaxStar> faces{};
    // The array counts from 0 and the sprite names from 1: faces[0] holds Face_1.
    for (int i = 0; i < EvaluationUIPanel::MaxStar; ++i)
        faces[i] = keeper->Keep("Evaluation/Face_" + std::to_string(i + 1));
    engine::Sprite* starOn = keeper->Keep("Evaluation/Star_On");
    engine::Sprite* starOff = keeper->Keep("Evaluation/Star_Off");
    auto* row = Centered("Stars", card, {800, 140}, {0, -130});
    std::array<ToggleBtn*, EvaluationUIPanel::MaxStar> stars{};
    for (int i = 0; i < EvaluationUIPanel::MaxStar; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        // Subtracting 2 centres a row of five: the stars sit at x -300, -150, 0, 150 and 300. Each
        // is 130 wide, which leaves gaps of 20.
        auto* rt = Centered(name.c_str(), row, {130, 130}, {(i - 2) * 150.0f, 0});
        auto* image = Fill(rt, Color::white());
        image->SetSprite(starOff);
        // The same image is the button's face and the picture the toggle swaps, so a press and a
        // change of state act on one graphic.
        rt->gameObject()->AddComponent<engine::Button>()->SetTargetGraphic(image);
        auto* toggle = rt->gameObject()->AddComponent<ToggleBtn>();
        toggle->SetSprites(starOn, starOff);
        toggle->SetImage(image);
        stars[i] = toggle;
    }
    auto* rate = Btn("RateBtn", card, {420, 140}, {0, -360}, kConfirm, UiText::RateButton);
    // The three icons lie on the same spot at the left of the button; the panel's UpdateShow keeps
    // exactly one of them active.
    std::array<engine::Image*, 3> icons{};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "RateIcon" + std::to_string(i + 1);
        icons[i] = Picture(Centered(name.c_str(), rate->transform(), {90, 90}, {-160, 0}), keeper,
                           "Evaluation/RateIcon_" + std::to_string(i + 1));
    }
    // The hand must be a child of the star row, not of the card: the opening animation moves it to
    // the stars' local x values, which count in the row's space. Its start at -300 is the first
    // star's x.
    auto* handRt = Centered("Hand", row, {140, 140}, {-300, -90});
    engine::SkeletonGraphic* hand = Hand(handRt);
    panel->Assign(close, face, stars, rate, icons, hand, faces);
    return panel->gameObject();
}

// ---- Settings ---------------------------------------------------------------------------------------

// A row of the scrolling body: a fixed height in the layout.
engine::RectTransform* Row(const char* name, engine::Transform* body, float height, bool filled = true) {
    // The width is 0 because the body's layout group sets it. Equal minimum and preferred heights
    // keep the row at its height, neither squeezed nor asked to grow. The row's own plate lets
    // touches through, so a drag that starts on it reaches the scroll view. Pass false for
    // `filled` when the row needs a plate of its own or none.
    auto* rt = Centered(name, body, {0, height});
    if (filled) Plate(rt, kRow, false);
    auto* element = rt->gameObject()->AddComponent<engine::LayoutElement>();
    element->SetMinHeight(height);
    element->SetPreferredHeight(height);
    return rt;
}

// A labelled switch: the state sprite behind, a knob at the right while on, at the left while off.
template <class T>
T* SwitchOn(engine::RectTransform* row, SpriteKeeper* keeper, int label) {
    // The label starts 40 from the row's left edge and stops 240 before the right one. The switch
    // covers 40 to 220 from that edge, so 20 units stay free between them.
    Label(Node("Label", row, {0, 0}, {1, 1}, {-280, 0}, {-100, 0}), 46, kInk, engine::TextAnchor::MiddleLeft,
          label);
    auto* rt = Node("Switch", row, {1, 0.5f}, {1, 0.5f}, {180, 90}, {-130, 0});
    auto* image = Fill(rt, Color::white());
    rt->gameObject()->AddComponent<engine::Button>()->SetTargetGraphic(image);
    // A knob 70 wide centred 45 from the middle of a switch 180 wide keeps 10 units to the end.
    // Both knobs ignore touches, so the press goes to the switch image behind them.
    auto* on = Fill(Centered("On", rt, {70, 70}, {45, 0}), Color::white(), false);
    auto* off = Fill(Centered("Off", rt, {70, 70}, {-45, 0}), Color::white(), false);
    // Round knobs.
    on->SetSprite(keeper->Keep("Sprites/HelpGame/Disc"));
    off->SetSprite(keeper->Keep("Sprites/HelpGame/Disc"));
    auto* toggle = rt->gameObject()->AddComponent<T>();
    toggle->SetSprites(keeper->Keep("Settings/Switch_On"), keeper->Keep("Settings/Switch_Off"));
    toggle->SetImages(image, on, off);
    return toggle;
}

// The row is made without its fill because the plate must catch touches and be the button's
// graphic. Leaving both in would put two images on one object.
engine::Button* ActionRow(const char* name, engine::Transform* body, int label) {
    auto* row = Row(name, body, 120, false);
    auto* button = row->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(Plate(row, kRow, true));
    Label(Node("Label", row, {0, 0}, {1, 1}, {-100, 0}), 46, kInk, engine::TextAnchor::MiddleCenter, label);
    return button;
}

// The line is made inactive and handed over together with the text it belongs to. Pass the label's
// own colour, since the line takes its colour here and not from the text.
UnderLineText* Underlined(engine::Button* button, engine::Text* text, Color color) {
    auto* line = Centered("LineTemplate", button->transform(), {10, 4});
    Fill(line, color, false);
    line->gameObject()->SetActive(false);
    auto* underline = button->gameObject()->AddComponent<UnderLineText>();
    underline->_text = text;
    underline->_lineGameObject = line->gameObject();
    underline->_offsetY = -4;
    return underline;
}

// Lays out a fixed header (title, close button, user block) and a scrolling list below it. There
// is no Assign call as in the other dialogs: `p` refers to the panel's own struct, so each
// assignment wires a control straight into the panel.
engine::GameObject* BuildSettings(engine::Transform* parent) {
    engine::RectTransform* content = nullptr;
    SpriteKeeper* keeper = nullptr;
    auto* panel = PanelRoot<SettingsUIPanel>(SettingsUIPanel::kPanelName, parent, content, keeper);
    SettingsUIPanel::Parts& p = panel->parts;
    auto* card = Centered("Card", content, {960, 1640});
    Plate(card, kCard, true, true);
    Label(Node("Title", card, {0, 1}, {1, 1}, {-240, 120}, {0, -80}), 64, kInk,
          engine::TextAnchor::MiddleCenter, UiText::SettingsTitle);
    // Half the card is 480 by 820, so the button ends 30 units inside the right and top edges.
    p._btnBack = Round("BackBtn", card, keeper, "Sprites/Common/Close", {100, 100}, {400, 740});

    // The user block.
    auto* user = Node("User", card, {0, 1}, {1, 1}, {-60, 260}, {0, -290});
    Plate(user, kRow, false);
    auto* head = Node("Head", user, {0, 0.5f}, {0, 0.5f}, {200, 200}, {130, 0});
    // The head picture is a button's face and therefore catches touches. The frame laid over it
    // does not, so a press on the frame still opens the same button.
    p._headImage = Picture(head, keeper, "Head/head_0", true);
    p._modifyUserInfoBtn = head->gameObject()->AddComponent<engine::Button>();
    p._modifyUserInfoBtn->SetTargetGraphic(p._headImage.get());
    p._headFrameImage = Picture(Stretched("Frame", head), keeper, "Head/headFrame_1000");
    p._headRedPoint = Marker(head, {86, 86});
    // The name and the id have no key because they are user data. Both start 270 from the block's
    // left edge, 40 to the right of the head picture.
    p._nickNameText = Label(Node("Name", user, {0, 0.5f}, {1, 0.5f}, {-320, 80}, {110, 45}), 50, kInk,
                            engine::TextAnchor::MiddleLeft);
    p._idText = Label(Node("Id", user, {0, 0.5f}, {1, 0.5f}, {-320, 60}, {110, -40}), 36, kInk,
                      engine::TextAnchor::MiddleLeft);
    p._modifyUserInfo1Btn = Btn("EditBtn", user, {150, 70}, {330, 45}, kConfirm, UiText::Edit);
    p._copyIdBtn = Btn("CopyIdBtn", user, {150, 70}, {330, -40}, kLink, UiText::CopyId);

    // The scrolling body.
    auto* view = Node("ScrollView", card, {0, 0}, {1, 1}, {-60, -470}, {0, -175});
    // Practically invisible, but it gives the drag a surface to start on in the gaps between rows
    // and on rows that ignore touches.
    Fill(view, {1, 1, 1, 0.01f});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    // Anchored to the view's top edge with its pivot at the top centre, so the body grows
    // downwards when its height changes and the first row stays in place.
    auto* body = Node("Content", view, {0, 1}, {1, 1}, {0, 0});
    body->SetPivot({0.5f, 1});
    auto* layout = body->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(16);
    // The rows keep clear of the scroll track along the right edge.
    layout->SetPadding({0, 24, 0, 0});
    // The group has to control the children's height for the rows' layout elements to count.
    // Forced vertical expansion stays off, otherwise spare height would be spread over the rows
    // instead of going to the "Fit" spacer.
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    // Sets the body's height from its contents. With all eleven children active that is 1210 units
    // of rows plus ten gaps of 16, 1370 in total, against a view 1170 high, so the list scrolls.
    body->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    p._scrollContentLayout = body->gameObject()->AddComponent<engine::LayoutElement>();
    // The view is its own viewport: the object that catches the drag also carries the mask that
    // clips the rows.
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(view);
    scroll->SetContent(body);
    scroll->SetHorizontal(false);
    p._scrollRect = scroll;
    // A child of the view and not of the body, so it does not scroll away with the rows. It is 10
    // wide against the right edge, and the layout's right padding of 24 leaves 14 units between it
    // and the rows.
    auto* bar = Node("ScrollBar", view, {1, 0}, {1, 1}, {10, 0}, {-5, 0});
    engine::Image* track = Fill(bar, {0.6f, 0.55f, 0.5f, 1}, false);
    // The pill's round ends (84 of its pixels) shown 5 across, as wide as half the track.
    track->SetSprite(keeper->KeepSliced("Sprites/HelpGame/Pill", {84, 84, 84, 84}));
    track->SetType(engine::Image::Type::Sliced);
    track->SetPixelsPerUnitMultiplier(84.0f / 5.0f);
    p._scrollBarRect = bar;

    // The layout group stacks the children in the order they are created, so the order of these
    // calls is the order on screen.
    p._soundToggleBtn = SwitchOn<ToggleBtn1>(Row("Sound", body, 120), keeper, UiText::Sound);
    p._musicToggleBtn = SwitchOn<ToggleBtn1>(Row("Music", body, 120), keeper, UiText::Music);
    p._vibrationToggleBtn = SwitchOn<ToggleBtn1>(Row("Vibration", body, 120), keeper, UiText::Vibration);
    p._notificationToggleBtn =
        SwitchOn<ToggleBtn2>(Row("Notification", body, 120), keeper, UiText::Notifications);

    // The cloud-save entry with its teaser and the guide's hand.
    auto* save = Row("SaveData", body, 150, false);
    p._saveDataBtn = save->gameObject()->AddComponent<engine::Button>();
    p._saveDataBtn->SetTargetGraphic(Plate(save, kRow, true));
    // Both icons are kept from the start, so the panel can swap the picture without loading
    // anything; the image begins with the first.
    p._saveDataSprites[0] = keeper->Keep("Settings/SaveData_0");
    p._saveDataSprites[1] = keeper->Keep("Settings/SaveData_1");
    p._saveDataImage =
        Picture(Node("Icon", save, {0, 0.5f}, {0, 0.5f}, {96, 96}, {90, 0}), keeper, "Settings/SaveData_0");
    p._saveDataText = Label(Node("Text", save, {0, 0}, {1, 1}, {-360, 0}, {-20, 0}), 46, kInk,
                            engine::TextAnchor::MiddleCenter);
    auto* reward = Node("Reward", save, {1, 0.5f}, {1, 0.5f}, {120, 120}, {-90, 0});
    p._saveDataRewardRoot = reward->gameObject();
    // The reward has its own button on top of the row's. Its picture catches touches, so a press
    // there goes to the reward and not to the save entry.
    p._saveDataRewardImage = Picture(reward, keeper, "Head/headFrame_1301", true);
    p._saveDataRewardBtn = reward->gameObject()->AddComponent<engine::Button>();
    p._saveDataRewardBtn->SetTargetGraphic(p._saveDataRewardImage.get());
    reward->gameObject()->SetActive(false);
    auto* hand = Centered("GuideHand", save, {140, 140}, {0, -60});
    // The hand gets its idle animation before it is hidden.
    p._saveDataGuideSpine = Hand(hand);
    hand->gameObject()->SetActive(false);

    p._supportBtn = ActionRow("Support", body, UiText::Support);
    p._btnClearCache = ActionRow("ClearCache", body, UiText::ClearCache);
    p._quitBtn = ActionRow("Quit", body, UiText::QuitGame);

    // Grows to fill a short body; keeps its minimum height of 50 when the body must scroll.
    auto* fit = Centered("Fit", body, {0, 50});
    auto* fitElement = fit->gameObject()->AddComponent<engine::LayoutElement>();
    fitElement->SetMinHeight(50);
    fitElement->SetPreferredHeight(50);
    // The rows set no flexible height, so the spacer takes whatever is left over and pushes the
    // links and the version line to the bottom.
    fitElement->SetFlexibleHeight(1);
    p._fitRectTransform = fit;

    // The links and the version line.
    auto* links = Row("Links", body, 90, false);
    // The link buttons get no key because the caption must be link-coloured and smaller, and its
    // pointer is needed for the underline. At 380 wide, centred on -210 and 210, they stay 40
    // units apart.
    auto* terms = Btn("Terms", links, {380, 80}, {-210, 0}, {0, 0, 0, 0});
    auto* termsText = Label(Stretched("Text", terms->transform()), 38, kLink,
                            engine::TextAnchor::MiddleCenter, UiText::Terms);
    p._btnTermsOfService = terms;
    p._termsOfServiceUnderLineText = Underlined(terms, termsText, kLink);
    auto* privacy = Btn("Privacy", links, {380, 80}, {210, 0}, {0, 0, 0, 0});
    auto* privacyText = Label(Stretched("Text", privacy->transform()), 38, kLink,
                              engine::TextAnchor::MiddleCenter, UiText::Privacy);
    p._btnPrivacyPolicy = privacy;
    p._privacyPolicyUnderLineText = Underlined(privacy, privacyText, kLink);
    auto* versionRow = Row("VersionLine", body, 80, false);
    // Has no key, since a version is not a translated text. It is right-aligned so that it ends
    // next to the update link, however long it is.
    p._currVersion = Label(Node("Version", versionRow, {0, 0}, {0.6f, 1}, {0, 0}), 36, kInk,
                           engine::TextAnchor::MiddleRight);
    auto* version = Btn("VersionBtn", versionRow, {260, 70}, {200, 0}, {0, 0, 0, 0});
    auto* versionText = Label(Stretched("Text", version->transform()), 36, kLink,
                              engine::TextAnchor::MiddleCenter, UiText::Update);
    p._btnVersion = version;
    p._versionUnderLineText = Underlined(version, versionText, kLink);
    // Near the top right corner of the 260 by 70 button, which lies at {130, 35}.
    p._versionRedPoint = Marker(version->transform(), {120, 30});
    return panel->gameObject();
}

}  // namespace

// Fixed to the parent's top right corner: 150 units square and centred 110 in from both edges,
// which leaves a margin of 35. It stands outside any PanelRoot and so carries its own keeper,
// which must be there before Marker searches for one.
engine::GameObject* BuildSettingButton(engine::Transform* parent) {
    auto* rt = Node("SettingButton", parent, {1, 1}, {1, 1}, {150, 150}, {-110, -110});
    auto* keeper = rt->gameObject()->AddComponent<SpriteKeeper>();
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(Picture(rt, keeper, "Sprites/Common/Settings", true));
    auto* setting = rt->gameObject()->AddComponent<SettingButton>();
    setting->_btn = button;
    setting->_redPoint = Marker(rt, {55, 55});
    // Larger than the red dot, centred on the same point and created after it, so it covers the
    // dot when shown. It starts hidden and ignores touches.
    auto* anim = Centered("RedPointAnim", rt, {44, 44}, {55, 55});
    Fill(anim, {1.0f, 0.55f, 0.1f, 1}, false);
    anim->gameObject()->SetActive(false);
    setting->_redPointAnim = anim->gameObject();
    return rt->gameObject();
}

// The names are the keys the store knows the builders by, so a change here must be matched
// wherever a panel is requested. The settings button is not among them; it is built by a direct
// call to BuildSettingButton.
void RegisterAppUiTemplates(engine::AssetStore& store) {
    store.RegisterTemplate("Main/SettingsUIPanel", BuildSettings);
    store.RegisterTemplate("Main/ExitUIPanel", BuildExit);
    store.RegisterTemplate("Main/RemoveCacheUIPanel", BuildRemoveCache);
    store.RegisterTemplate("Main/VersionCheckUIPanel", BuildVersionCheck);
    store.RegisterTemplate("Main/EvaluationUIPanel", BuildEvaluation);
    store.RegisterTemplate("Main/IgnoreTouchPanel", BuildIgnoreTouch);
}

}  // namespace tessavel
