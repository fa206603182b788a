// The entrance and the star counter in the look of the home screen's round buttons: a warm disc
// with the story's role figure, the chapter's progress bar below it, the red point at its upper
// right, and the speech bubbles above; the counter is a pill with the piece icon, the count and a
// plus. What the widgets rely on is the wiring of their fields.
#include "home/HomeDecorationContent.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/CountAnim.h"
#include "framework/ui/RectNodes.h"
#include "home/HelpBtnRoot.h"
#include "home/MainBtn_Help.h"
#include "home/PieceBar.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

constexpr const char* kHomeAtlas = "SpriteAtlas/HelpGame";
// One disc sprite serves the button's rim and face, the red point and the counter's plus; the
// colours below tell them apart. The pill is shared in the same way by the progress bar, the
// bubbles and the counter.
constexpr const char* kDisc = "Sprites/HelpGame/Disc";
constexpr const char* kPill = "Sprites/HelpGame/Pill";
constexpr const char* kRoleIcon = "role_icon";
// The story's first speaker stands in the entrance.
constexpr const char* kRolePicture = "Assets/Res/Textures/NotAtlas/HelpGameRoles/Mira";
const Color kFace{0.98f, 0.78f, 0.33f, 1};
const Color kRim{0.80f, 0.47f, 0.16f, 1};
const Color kBrown{0.36f, 0.24f, 0.15f, 1};
const Color kRed{0.90f, 0.22f, 0.20f, 1};
const Color kBarBack{0.30f, 0.20f, 0.13f, 0.85f};
const Color kBarFill{0.42f, 0.80f, 0.30f, 1};
const Color kPaper{1.0f, 0.98f, 0.92f, 1};

// Adds a purely decorative image. It does not take raycasts, so touches are left to the button
// graphic, which is why the builders set up the two button backgrounds by hand and not through
// this function. With a null sprite the image keeps just its colour.
engine::Image* Picture(engine::RectTransform* rt, Color color, engine::Sprite* sprite = nullptr) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    if (sprite) image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

// For text that code fills in. Vertical overflow keeps a line visible when the font is taller than
// its box.
engine::Text* Label(engine::RectTransform* rt, int size, Color color) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text->SetRaycastTarget(false);
    return text;
}

// For fixed wording: the string comes from the localization key, so none is set here.
engine::Text* Words(engine::RectTransform* rt, int size, Color color, int key) {
    engine::Text* text = Label(rt, size, color);
    rt->gameObject()->AddComponent<LocalizationText>()->SetKey(key);
    return text;
}

// A speech bubble above the entrance, hidden until it is shown. The entrance stands near the
// screen's left edge: the bubble starts at the entrance's left and runs to the right, its pill
// cut at its round ends so they stay round at the bubble's height.
engine::RectTransform* Bubble(const char* name, engine::Transform* parent, SpriteKeeper* keeper, int key) {
    constexpr engine::Vector2 kSize{460, 110};
    constexpr float kPillEnd = 84;  // the pill's round end, in its pixels
    engine::RectTransform* bubble = RectNode(name, parent, kSize, {-140, 230});
    // With the pivot on the left edge, the x of -140 places that edge and not the bubble's middle,
    // so the 460 units run from -140 to 320.
    bubble->SetPivot({0, 0.5f});
    engine::Image* back =
        Picture(bubble, kPaper, keeper->KeepSliced(kPill, {kPillEnd, kPillEnd, kPillEnd, kPillEnd}));
    back->SetType(engine::Image::Type::Sliced);
    // Scales the sliced ends to half the bubble's height: 84 / 55 is about 1.53, and 84 pixels
    // divided by that give 55 units, a half circle at a height of 110. Because it is computed from
    // kSize, the ends stay round if the height is changed.
    back->SetPixelsPerUnitMultiplier(kPillEnd / (kSize.y / 2));
    Words(StretchedRectNode("Text", bubble), 34, kBrown, key);
    bubble->gameObject()->SetActive(false);
    return bubble;
}

// Builds the node tree from the button inwards, then hands the nodes to the two components. The
// sprites from files are all obtained through the one keeper on the root, so new pictures should
// go through it as well.
engine::GameObject* BuildHelpBtnRoot(engine::Transform* parent) {
    engine::RectTransform* root = RectNode("HelpBtnRoot", parent, {260, 260});
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    engine::Sprite* role = keeper->Keep(kRolePicture);
    // The atlas icon stands in when the role picture cannot be loaded. The result is used for all
    // three role images below.
    if (!role) role = SpriteAtlasDataManager::Instance().GetSprite(kHomeAtlas, kRoleIcon);

    // The button: a rimmed disc.
    engine::RectTransform* buttonRect = RectNode("HelpBtn", root, {240, 240});
    // The rim is what shows of this disc around the face: 240 against 216 leaves 12 units on each
    // side. It is also the button's target graphic and keeps its raycasts, unlike the images made
    // by Picture.
    auto* disc = buttonRect->gameObject()->AddComponent<engine::Image>();
    disc->SetSprite(keeper->Keep(kDisc));
    disc->SetColor(kRim);
    auto* button = buttonRect->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(disc);
    Picture(RectNode("Face", buttonRect, {216, 216}), kFace, keeper->Keep(kDisc));

    engine::RectTransform* view = StretchedRectNode("MainBtn_Help", buttonRect);
    auto* help = view->gameObject()->AddComponent<MainBtn_Help>();
    // The normal and coming-soon states are siblings filling the same area, so one can be switched
    // on and the other off as a whole. The tree starts in the normal state.
    engine::RectTransform* normal = StretchedRectNode("NormalState", view);
    engine::RectTransform* roleImg = RectNode("RoleImg", normal, {176, 176}, {0, 14});
    Picture(roleImg, Color::white(), role);
    // Carries the same still picture as RoleImg, slightly larger, so both of the widget's role
    // fields have a node to work with.
    engine::RectTransform* roleSpine = RectNode("RoleSpine", normal, {184, 184}, {0, 16});
    Picture(roleSpine, Color::white(), role);

    engine::RectTransform* bar = RectNode("Progress", normal, {200, 34}, {0, -102});
    Picture(bar, kBarBack, keeper->Keep(kPill));
    // Starts with no width. Anchor and pivot sit at the bar's left middle, so a growing width
    // extends to the right only: 100 is half of the 200 wide bar and 200 fills it.
    engine::RectTransform* fill = RectNode("ProgressFront", bar, {0, 34});
    fill->SetAnchorMin({0, 0.5f});
    fill->SetAnchorMax({0, 0.5f});
    fill->SetPivot({0, 0.5f});
    fill->SetAnchoredPosition({0, 0});
    Picture(fill, kBarFill, keeper->Keep(kPill));
    engine::Text* progressText = Label(StretchedRectNode("ProgressText", bar), 26, Color::white());

    engine::RectTransform* redPoint = RectNode("RedPoint", normal, {64, 64}, {88, 88});
    Picture(redPoint, kRed, keeper->Keep(kDisc));
    engine::Text* redText = Label(StretchedRectNode("Text", redPoint), 36, Color::white());
    // Starts hidden, since its number is still empty.
    redPoint->gameObject()->SetActive(false);

    engine::RectTransform* comingSoon = StretchedRectNode("ComingSoonState", view);
    Picture(RectNode("RoleImg", comingSoon, {150, 150}, {0, 30}), Color(1, 1, 1, 0.6f), role);
    engine::Text* soonText = Words(RectNode("Text", comingSoon, {230, 80}, {0, -80}), 70, kBrown, kEntranceComingSoonKey);
    comingSoon->gameObject()->SetActive(false);

    // The fields are filled after AddComponent has returned, so MainBtn_Help cannot use them while
    // it is being added. A node left out here stays unset in the widget, whatever its name in the
    // tree.
    help->_roleImg = roleImg->gameObject();
    help->_roleSpine = roleSpine->gameObject();
    help->_redPoint = redPoint->gameObject();
    help->_redPointText = redText;
    help->_progress = bar;
    help->_progressFront = fill;
    help->_progressText = progressText;
    help->_normalState = normal->gameObject();
    help->_comingSoonState = comingSoon->gameObject();
    help->_commingSoonText = soonText;
    // The bubbles hang on the root and not on a state node, so switching between the normal and
    // coming-soon states does not hide them.
    help->_chatBgNormal = Bubble("ChatNormal", root, keeper, kEntranceNormalChatKey);
    help->_chatBgFinish = Bubble("ChatFinish", root, keeper, kEntranceFinishChatKey);
    help->_chatBgLoading = Bubble("ChatLoading", root, keeper, kEntranceLoadingChatKey);

    auto* entrance = go->AddComponent<HelpBtnRoot>();
    entrance->_helpButton = button;
    entrance->mainBtn_Help = help;
    return go;
}

// A spacer whose minimum width equals its starting width, so a layout pass has a lower limit to
// respect.
engine::LayoutElement* Fit(const char* name, engine::Transform* parent, float width) {
    engine::RectTransform* rt = RectNode(name, parent, {width, 90});
    auto* fit = rt->gameObject()->AddComponent<engine::LayoutElement>();
    fit->SetMinWidth(width);
    return fit;
}

// The counter as a pill-shaped button with its parts inside. The canvas group sits on the root, so
// it covers the whole counter, and PieceBar is added last, when everything it points to exists.
engine::GameObject* BuildPieceBar(engine::Transform* parent) {
    engine::RectTransform* root = RectNode("PieceBar", parent, {300, 96});
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    auto* group = go->AddComponent<engine::CanvasGroup>();

    engine::RectTransform* back = RectNode("BgBtn", root, {300, 96});
    auto* pill = back->gameObject()->AddComponent<engine::Image>();
    pill->SetSprite(keeper->Keep(kPill));
    pill->SetColor(kBarBack);
    auto* button = back->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(pill);

    engine::LayoutElement* left = Fit("LeftFit", back, 24);
    engine::LayoutElement* right = Fit("RightFit", back, 24);
    // The parts share the 300 wide pill around its middle: the icon spans -147 to -61, the count
    // -64 to 76 and the plus 80 to 144. Widening one of them means moving its neighbours.
    Picture(RectNode("PieceIcon", back, {86, 86}, {-104, 4}), Color::white(), keeper->Keep("Sprites/Common/Piece"));
    engine::RectTransform* countRect = RectNode("Count", back, {140, 80}, {6, 0});
    engine::Text* count = Label(countRect, 50, Color::white());
    auto* countAnim = countRect->gameObject()->AddComponent<CountAnim>();
    // The animation and the PieceBar below are given the same text, so a counted-up value and one
    // set directly appear in the same place.
    countAnim->SetShowText(count);
    engine::RectTransform* plus = RectNode("Add", back, {64, 64}, {112, 0});
    Picture(plus, kBarFill, keeper->Keep(kDisc));
    // A plain sign that needs no translation, so it is set directly and gets no localization key.
    Label(StretchedRectNode("Text", plus), 46, Color::white())->SetText("+");

    auto* bar = go->AddComponent<PieceBar>();
    bar->_bgBtn = button;
    bar->_coinText = count;
    bar->_leftFit = left;
    bar->_rightFit = right;
    bar->_canvasGroup = group;
    bar->_coinCountAnim = countAnim;
    return go;
}

}  // namespace

// Call this before either template is asked for. It builds nothing itself; it hands the store the
// two builder functions. The Find checks keep a component name that is already registered from
// being registered a second time.
void RegisterHomeDecorationTemplates(engine::AssetStore& store) {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find("HelpBtnRoot")) registry.Register<HelpBtnRoot>("HelpBtnRoot");
    if (!registry.Find("MainBtn_Help")) registry.Register<MainBtn_Help>("MainBtn_Help");
    if (!registry.Find("PieceBar")) registry.Register<PieceBar>("PieceBar");
    store.RegisterTemplate(kHelpBtnRootTemplate, BuildHelpBtnRoot);
    store.RegisterTemplate(kPieceBarTemplate, BuildPieceBar);
}

}  // namespace tessavel
