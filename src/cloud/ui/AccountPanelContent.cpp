// The account panels' templates. Every dialog is a dimmed screen ("FadeBg") over "AnimiNode" (with
// its opacity group, for the scale effect) holding a cream card "Card": a title at the top, the
// round close button at its top right, the panel's pictures and texts, and its pill buttons.
//
//   "Main/SaveDataSelectAccountUIPanel"        the cloud, the invitation, the sign-in button with
//                                              its account icon (a spinner while signing in) and
//                                              the reward hint (frame 1301), the hidden Apple one
//   "Main/SaveDataSelectProgressUIPanel"       two columns, this device and the cloud: level,
//                                              coins, stars, the time, and a use button each
//   "Main/SaveDataSelectProgressConfirmUIPanel" one side's progress, a warning, cancel and use
//   "Main/SaveDataBindAccountResultUIPanel"    the cloud with a tick or cross badge, title, text
//   "Main/SaveDataAccountSettingUIPanel"       upload now, sign out, delete the account
//   "Main/SaveDataSignOutUIPanel"              the question, cancel and sign out
//   "Main/SaveDataDeleteAccountUIPanel"        the warning, cancel and continue
//   "Main/SaveDataDeleteAccountConfirmUIPanel" the word to type, its field, the delete button
//   "Main/SaveDataCloseGameUIPanel"            the question, keep playing and close the game
//   "Main/SyncDataIgnoreTouchPanel"            a light veil with the turning loading mark
#include "cloud/ui/AccountPanelContent.h"

#include <string>

#include "cloud/ui/AccountPanelRules.h"
#include "cloud/ui/AccountPanels.h"
#include "cloud/ui/SaveDataSelectAccountUIPanel.h"
#include "cloud/ui/SelectProgressPanels.h"
#include "cloud/ui/SyncDataIgnoreTouchPanel.h"
#include "engine/core/GameObject.h"
#include "engine/text/InputField.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/widgets/TextWidgets.h"
#include "framework/widgets/TemplateParts.h"

namespace tessavel {

namespace {

using namespace accountui;
using engine::Color;
using engine::Vector2;
using templateparts::Fill;

// The fourth component is the opacity: at 0.6 the backdrop still lets two fifths of the screen
// behind it show through. The other colours in this group are opaque.
constexpr Color kBackdrop{0, 0, 0, 0.6f};
constexpr Color kCard{0.98f, 0.96f, 0.92f, 1};
constexpr Color kColumn{0.94f, 0.90f, 0.83f, 1};
constexpr Color kInk{0.25f, 0.2f, 0.17f, 1};
constexpr Color kSoftInk{0.45f, 0.38f, 0.32f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0.33f, 0.67f, 0.38f, 1};
constexpr Color kBlue{0.23f, 0.48f, 0.84f, 1};
constexpr Color kRed{0.85f, 0.33f, 0.28f, 1};
constexpr Color kGrey{0.55f, 0.52f, 0.49f, 1};
constexpr Color kDark{0.12f, 0.12f, 0.14f, 1};

constexpr const char* kCardPlate = "Sprites/Common/Panel_Bg";
// The sliced margin on all four sides, in the picture's own pixels. Drawn with kCardCornerScale it
// shrinks to 190 / 4 = 47.5 units, as long as the sprite and the canvas use the same pixels per
// unit, so a change to one of the two needs a look at the other.
constexpr float kCardPlateBorder = 190;
constexpr float kCardCornerScale = 4;
constexpr const char* kRowPlate = "Sprites/HelpGame/Plate";
constexpr float kRowPlateBorder = 44;
constexpr const char* kPill = "Sprites/HelpGame/Pill";
// The radius of the pill picture's round ends. Pill uses it both as the sliced border and to work
// out the scale, so it must match the picture.
constexpr float kPillEnd = 84;

// The account panels' own pictures (tools/contentgen/AccountSprites.cpp).
constexpr const char* kCloudPicture = "SaveData/Cloud";
constexpr const char* kSignInIdle = "SaveData/SignIn_Idle";
constexpr const char* kSignInLoading = "SaveData/SignIn_Loading";
constexpr const char* kResultSuccess = "SaveData/Result_Success";
constexpr const char* kResultFail = "SaveData/Result_Fail";
constexpr const char* kWarnPicture = "SaveData/Warn";
constexpr const char* kDevicePicture = "SaveData/Device";
constexpr const char* kCloudColumnPicture = "SaveData/CloudSmall";
constexpr const char* kClockPicture = "SaveData/Clock";
constexpr const char* kLoadingPicture = "SaveData/Loading";
constexpr const char* kDeletePicture = "SaveData/Delete";
constexpr const char* kCloseGamePicture = "SaveData/CloseGame";
constexpr const char* kCoinPicture = "Sprites/Common/Coin";
constexpr const char* kStarPicture = "Sprites/Common/Star";

// The tint is white so that the sprite keeps its own colours, and the aspect is kept so that a box
// of another shape doesn't stretch it. Raycasts are off by default, which lets taps pass through
// decoration; pass true where the picture is a button's own graphic. When Keep returns null the
// image stays without a sprite and the panel is still built.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const std::string& key,
                       bool raycast = false) {
    auto* image = Fill(rt, kWhite, raycast);
    if (engine::Sprite* sprite = keeper->Keep(key)) image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    return image;
}

// A plate of `color`: the card's panel (corners shown at a quarter) or the raised row plate.
engine::Image* Plate(engine::RectTransform* rt, SpriteKeeper* keeper, Color color, bool card) {
    engine::Image* image = Fill(rt, color, true);
    const float border = card ? kCardPlateBorder : kRowPlateBorder;
    // If the plate can't be had, the image stays a plain rectangle of `color`, still there to take
    // raycasts.
    if (engine::Sprite* plate = keeper->KeepSliced(card ? kCardPlate : kRowPlate, {border, border, border, border})) {
        image->SetSprite(plate);
        image->SetType(engine::Image::Type::Sliced);
        // Only the card's corners are scaled down; the row plate is drawn with its border of 44 at
        // the default scale.
        if (card) image->SetPixelsPerUnitMultiplier(kCardCornerScale);
    }
    return image;
}

// Reads the height from sizeDelta, so `rt` needs a fixed size before this call. A stretched node
// may report zero or less, and then the default scale is kept.
engine::Image* Pill(engine::RectTransform* rt, SpriteKeeper* keeper, Color color) {
    engine::Image* image = Fill(rt, color, true);
    if (engine::Sprite* pill = keeper->KeepSliced(kPill, {kPillEnd, kPillEnd, kPillEnd, kPillEnd})) {
        image->SetSprite(pill);
        image->SetType(engine::Image::Type::Sliced);
        // The round ends as high as half the pill.
        const float height = rt->sizeDelta().y;
        // For a height of 150 the multiplier is 168 / 150 = 1.12, which draws the border of 84 as
        // 75, exactly half the pill. Without it a low pill's corners would not fit its height.
        if (height > 0) image->SetPixelsPerUnitMultiplier(2 * kPillEnd / height);
    }
    return image;
}

// A `key` of 0 means no localization component is added, and the text stays empty until someone
// sets it. Raycasts are off so that a label lying over a button doesn't take its taps.
engine::Text* Label(engine::RectTransform* rt, int size, Color color, int key = 0,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(anchor);
    text->SetRaycastTarget(false);
    // Long words in other languages shrink to fit rather than run out of their box.
    text->SetResizeTextForBestFit(true);
    // Integer arithmetic, rounded down: size 46 may shrink to 27 and size 62 to 37.
    text->SetResizeTextMinSize(size * 3 / 5);
    text->SetResizeTextMaxSize(size);
    if (key) rt->gameObject()->AddComponent<LocalizationText>()->SetKey(key);
    return text;
}
// A text the panel fills itself, through its localization component.
LocalizationText* Localized(engine::RectTransform* rt, int size, Color color, int key = 0,
                            engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    // The key is held back from Label on purpose: passing it on would add a second
    // LocalizationText to the same object, and the one returned here would not be alone in writing
    // the text.
    Label(rt, size, color, 0, anchor);
    auto* text = rt->gameObject()->AddComponent<LocalizationText>();
    if (key) text->SetKey(key);
    return text;
}

// `size` must be a real size, since both the pill's round ends and the label's box are derived
// from it: a pill of 340 by 130 gets a text box of 280 by 110. `label` is optional and hands out
// the text for callers that decorate it further.
engine::Button* PillButton(const char* name, engine::Transform* parent, SpriteKeeper* keeper, Vector2 size,
                           Vector2 position, Color color, int key, engine::Text** label = nullptr) {
    auto* rt = RectNode(name, parent, size, position);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(Pill(rt, keeper, color));
    engine::Text* text = Label(RectNode("Text", rt, {size.x - 60, size.y - 20}), 46, kWhite, key);
    templateparts::Outlined(static_cast<engine::RectTransform*>(text->transform()), {0, 0, 0, 0.25f}, 2);
    if (label) *label = text;
    return button;
}

// Works from the card's sizeDelta and a position counted from the card's centre. On a card of 900
// by 1000 the button's centre lies at (380, 430), and with a half size of 50 it ends 20 units
// short of the top and right edges.
engine::Button* CloseButton(engine::RectTransform* card, SpriteKeeper* keeper) {
    const Vector2 size = card->sizeDelta();
    auto* rt = RectNode("CloseBtn", card, {100, 100}, {size.x / 2 - 70, size.y / 2 - 70});
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(Picture(rt, keeper, "Sprites/Common/Close", true));
    return button;
}

// The panel's object with its backdrop, its content node and its card.
template <class Panel>
Panel* PanelRoot(const char* name, engine::Transform* parent, Vector2 cardSize, engine::RectTransform*& card,
                 SpriteKeeper*& keeper, UIStyle style = UIStyle::Scale) {
    // `card` and `keeper` are references to the caller's pointers, and both are set by the time
    // this returns. The keeper has to be added before the card's plate, which already takes its
    // sprite through it.
    auto* root = StretchedRectNode(name, parent);
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // Created before "AnimiNode", so it is drawn behind the card. It fills the screen and takes
    // raycasts, which keeps taps beside the card from reaching what lies underneath.
    Fill(StretchedRectNode("FadeBg", root), kBackdrop, true);
    // The backdrop stays outside this node, so an effect that scales the content leaves the
    // dimming at full screen size.
    auto* content = StretchedRectNode("AnimiNode", root);
    content->gameObject()->AddComponent<engine::CanvasGroup>();
    card = RectNode("Card", content, cardSize);
    Plate(card, keeper, kCard, true);
    auto* panel = root->gameObject()->AddComponent<Panel>();
    // Opening and closing share one style. The builders below leave the argument out and so get
    // UIStyle::Scale.
    panel->ShowUIStyle = style;
    panel->HideUIStyle = style;
    return panel;
}

// The 260 units taken off the width leave 130 on each side. The close button reaches 120 units in
// from the card's edge, so a long title ends 10 units before it. Call this only for a card whose
// size is already set.
engine::Text* Title(engine::RectTransform* card, int key) {
    const float top = card->sizeDelta().y / 2;
    return Label(RectNode("Title", card, {card->sizeDelta().x - 260, 110}, {0, top - 95}), 62, kInk, key);
}

// One side's progress: the level, the coins, the stars and the time, each a row with its picture.
ProgressTexts ProgressBlock(engine::RectTransform* block, SpriteKeeper* keeper, float top, float width) {
    // Only lays out the rows and returns their text components, which are still empty: the panel
    // that stores them has to fill them in. `top` is the centre of the first row, counted from the
    // centre of `block`.
    ProgressTexts texts;
    const float rowHeight = 86;
    auto row = [&](const char* name, const char* picture, int index, int size) {
        // Rows are 94 units apart. With a `top` of 95 their centres lie at 95, 1, -93 and -187, so
        // the last row ends at -230, clear of the use button that starts at -288 in the same
        // column.
        auto* rt = RectNode(name, block, {width, rowHeight}, {0, top - index * (rowHeight + 8)});
        // A row without a picture has its text centred over nearly the whole width.
        if (!picture) return Label(RectNode("Text", rt, {width - 20, rowHeight}), size, kInk);
        // At a width of 400 the icon covers -180 to -108 and the text box runs from -91 to 179, so
        // the two never touch. Both offsets are tuned to the icon's size of 72.
        Picture(RectNode("Icon", rt, {72, 72}, {-width / 2 + 56, 0}), keeper, picture);
        return Label(RectNode("Text", rt, {width - 130, rowHeight}, {44, 0}), size, kInk, 0,
                     engine::TextAnchor::MiddleLeft);
    };
    texts.level = row("Level", nullptr, 0, 52);
    texts.gold = row("Gold", kCoinPicture, 1, 46);
    texts.stars = row("Stars", kStarPicture, 2, 46);
    texts.time = row("Time", kClockPicture, 3, 34);
    return texts;
}

// ---- Sign-in --------------------------------------------------------------------------------------

engine::LayoutElement* Stacked(engine::RectTransform* rt) {
    // Gives the layout group the size the node was created with. Without this element the group
    // would ask the node's own text or picture for its preferred height, which follows the content
    // and not the design.
    auto* element = rt->gameObject()->AddComponent<engine::LayoutElement>();
    element->SetPreferredHeight(rt->sizeDelta().y);
    element->SetPreferredWidth(rt->sizeDelta().x);
    return element;
}

// Like the other builders here, this one attaches no click handlers. It creates the nodes and
// stores their components in the panel's fields, and the panel class takes it from there.
engine::GameObject* BuildSelectAccount(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    SpriteKeeper* keeper = nullptr;
    auto* panel = PanelRoot<SaveDataSelectAccountUIPanel>(kSelectAccountPanel, parent, {900, 1000}, card, keeper);
    // The body is laid out top down; the layout is switched off once the opening effect starts.
    auto* body = RectNode("Body", card, {820, 920});
    // The group sets heights from each child's LayoutElement but leaves the widths alone, so every
    // child needs a Stacked call. Without the Apple button the children take 110 + 230 + 220 + 150
    // = 710, three gaps add 78 and the padding 40: 828 of the body's 920 units.
    auto* layout = body->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(26);
    layout->SetPadding({0, 0, 40, 0});
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    panel->_rootLayoutGroup = layout;

    auto* title = RectNode("Title", body, {640, 110});
    Label(title, 62, kInk, Text::SignInTitle);
    Stacked(title);
    auto* cloud = RectNode("Cloud", body, {300, 230});
    Picture(cloud, keeper, kCloudPicture);
    Stacked(cloud);
    auto* text = RectNode("Text", body, {740, 220});
    Label(text, 44, kSoftInk, Text::SignInText);
    Stacked(text);

    auto* google = RectNode("GoogleBtn", body, {660, 150});
    Stacked(google);
    panel->_googleBtn = google->gameObject()->AddComponent<engine::Button>();
    panel->_googleBtn->SetTargetGraphic(Pill(google, keeper, kBlue));
    // The disc covers -305 to -195 on a button that reaches from -330 to 330, and the label starts
    // at -170. Moving or widening one of them means checking the other.
    auto* iconRoot = RectNode("IconRoot", google, {110, 110}, {-250, 0});
    Fill(iconRoot, kWhite, false)->SetSprite(keeper->Keep("Sprites/HelpGame/Disc"));
    // Slot 0 is the idle icon and slot 1 the loading one. Both are fetched now, so a change of
    // icon needs no load at that moment. The image below starts with the same picture as slot 0.
    panel->_spriteArray[0] = keeper->Keep(kSignInIdle);
    panel->_spriteArray[1] = keeper->Keep(kSignInLoading);
    auto* icon = RectNode("Icon", iconRoot, {96, 96});
    panel->_googleBtnImage = Picture(icon, keeper, kSignInIdle);
    engine::Text* googleLabel =
        Label(RectNode("Text", google, {460, 110}, {60, 0}), 48, kWhite, Text::SignInButton);
    templateparts::Outlined(static_cast<engine::RectTransform*>(googleLabel->transform()), {0, 0, 0, 0.25f}, 2);

    // Needs its own Stacked call as well: as a child of the body it takes part in the layout
    // whenever it is active.
    auto* apple = RectNode("AppleBtn", body, {660, 150});
    Stacked(apple);
    panel->_appleBtn = apple->gameObject()->AddComponent<engine::Button>();
    panel->_appleBtn->SetTargetGraphic(Pill(apple, keeper, kDark));
    Label(RectNode("Text", apple, {560, 110}), 48, kWhite, Text::AppleButton);

    // The reward hint: the frame itself, moved under the sign-in button when the panel starts.
    auto* reward = RectNode("Reward", card, {150, 150}, {0, -420});
    // A child of the card and not of "Body", so the vertical layout neither places it nor counts
    // its height, and it can be moved and scaled freely.
    panel->_saveDataRewardRoot = reward->gameObject();
    // The frame round an avatar holder, as the profile shows a frame.
    Picture(RectNode("HeadBg", reward, {124, 124}), keeper, "Head/head_frame_bg");
    // The only one of the hint's pictures that takes raycasts, because it is the graphic of the
    // button added to it next.
    panel->_saveDataRewardImage = Picture(RectNode("Frame", reward, {150, 150}), keeper, kRewardFrameSprite, true);
    panel->_saveDataRewardBtn = panel->_saveDataRewardImage->gameObject()->AddComponent<engine::Button>();
    panel->_saveDataRewardBtn->SetTargetGraphic(panel->_saveDataRewardImage.get());
    // Drawn last, over the frame's lower right corner, and it lets taps through to the frame.
    Picture(RectNode("Gift", reward, {64, 64}, {50, -50}), keeper, "Sprites/Common/Gift");
    // The hint starts hidden, so whoever wants to show it has to activate the root stored above.
    reward->gameObject()->SetActive(false);
    panel->_rewardHintPosition = {300, 70};

    panel->_closeBtn = CloseButton(card, keeper);
    panel->_closeBtnTransform = static_cast<engine::RectTransform*>(panel->_closeBtn->transform());
    // Taken right after CloseButton has placed the button, so this is its final place on the card,
    // (380, 430), and remains known if the button is moved for an entrance.
    panel->_closeBtnTargetPosition = panel->_closeBtnTransform->anchoredPosition();
    return panel->gameObject();
}

// ---- The choice and its confirmation --------------------------------------------------------------

engine::GameObject* BuildSelectProgress(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    SpriteKeeper* keeper = nullptr;
    auto* panel = PanelRoot<SaveDataSelectProgressUIPanel>(kSelectProgressPanel, parent, {980, 1360}, card, keeper);
    Title(card, Text::ChoiceTitle);
    Label(RectNode("Text", card, {860, 150}, {0, 460}), 42, kSoftInk, Text::ChoiceText);
    // Builds one side's column and returns its use button. `texts` refers straight to the panel's
    // field, so the rows end up there without another copy step. Positions inside are counted from
    // the column's centre, which is why both sides can share them.
    auto column = [&](const char* name, float x, const char* picture, int heading, Color color,
                      ProgressTexts& texts) {
        auto* rt = RectNode(name, card, {440, 860}, {x, -150});
        Plate(rt, keeper, kColumn, false);
        Picture(RectNode("Icon", rt, {150, 150}, {0, 320}), keeper, picture);
        Label(RectNode("Heading", rt, {400, 80}, {0, 200}), 48, kInk, heading);
        texts = ProgressBlock(rt, keeper, 95, 400);
        return PillButton("UseBtn", rt, keeper, {360, 124}, {0, -350}, color, Text::Use);
    };
    // The columns are 440 wide and centred at -235 and 235. That leaves 30 units between them and
    // 35 to each edge of the card, which is 980 wide.
    panel->_localBtn = column("Local", -235, kDevicePicture, Text::DeviceColumn, kGreen, panel->_localTexts);
    panel->_cloudBtn = column("Cloud", 235, kCloudColumnPicture, Text::CloudColumn, kBlue, panel->_cloudTexts);
    panel->_closeBtn = CloseButton(card, keeper);
    return panel->gameObject();
}

engine::GameObject* BuildSelectProgressConfirm(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    SpriteKeeper* keeper = nullptr;
    auto* panel = PanelRoot<SaveDataSelectProgressConfirmUIPanel>(kSelectProgressConfirmPanel, parent, {900, 1080},
                                                                  card, keeper);
    const float top = card->sizeDelta().y / 2;
    // The local title is only the initial one. The field holds the localization component, so the
    // panel can switch the key, to ConfirmCloudTitle for instance, and needn't set plain text.
    panel->_titleText = Localized(RectNode("Title", card, {680, 130}, {0, top - 105}), 56, kInk, Text::ConfirmLocalTitle);
    auto* block = RectNode("Progress", card, {640, 420}, {0, 150});
    Plate(block, keeper, kColumn, false);
    // With a `top` of 140 the rows are centred at 140, 46, -48 and -142. They span 183 to -185,
    // inside a plate that reaches from 210 to -210.
    panel->_texts = ProgressBlock(block, keeper, 140, 560);
    Label(RectNode("Warning", card, {780, 160}, {0, -190}), 40, kRed, Text::ConfirmWarning);
    // Two buttons of 340 at -195 and 195 leave a gap of 50 between them. The sign-out, deletion
    // and close-game dialogs use the same pair.
    panel->_cancelBtn = PillButton("CancelBtn", card, keeper, {340, 130}, {-195, -400}, kGrey, Text::Cancel);
    panel->_useBtn = PillButton("UseBtn", card, keeper, {340, 130}, {195, -400}, kGreen, Text::Use);
    panel->_closeBtn = CloseButton(card, keeper);
    return panel->gameObject();
}

// ---- Result ---------------------------------------------------------------------------------------

engine::GameObject* BuildBindAccountResult(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    SpriteKeeper* keeper = nullptr;
    auto* panel = PanelRoot<SaveDataBindAccountResultUIPanel>(kBindAccountResultPanel, parent, {900, 1080}, card, keeper);
    panel->_iconSprites[0] = keeper->Keep(kCloudPicture);
    // Slot 0 is the tick and slot 1 the cross. They are fetched together with the other pictures
    // while the panel is built, so either result can be shown at once.
    panel->_resultSprites[0] = keeper->Keep(kResultSuccess);
    panel->_resultSprites[1] = keeper->Keep(kResultFail);
    panel->_warningSprite = keeper->Keep(kWarnPicture);
    auto* icon = RectNode("Icon", card, {300, 230}, {0, 300});
    panel->_iconImage = Picture(icon, keeper, kCloudPicture);
    // A child of the cloud, so its offset is counted from the cloud's centre and the badge moves
    // with it: (100, -70) here is (100, 230) on the card.
    auto* result = RectNode("Result", icon, {150, 150}, {100, -70});
    panel->_resultImage = Picture(result, keeper, kResultSuccess);
    panel->_titleText = Localized(RectNode("Title", card, {680, 120}, {0, 80}), 60, kInk, Text::BindSuccessTitle);
    auto* content = RectNode("Content", card, {760, 300}, {0, -140});
    // Set up by hand because Label creates an engine::Text and this body needs a TextPro. The
    // settings mirror Label's, apart from the explicit wrapping and a smallest size of 28, where
    // Label would allow 25.
    auto* pro = content->gameObject()->AddComponent<TextPro>();
    pro->SetFontSize(42);
    pro->SetColor(kSoftInk);
    pro->SetAlignment(engine::TextAnchor::MiddleCenter);
    pro->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    pro->SetResizeTextForBestFit(true);
    pro->SetResizeTextMinSize(28);
    pro->SetResizeTextMaxSize(42);
    pro->SetRaycastTarget(false);
    panel->_contentQuad = content->gameObject()->AddComponent<TextProQuad>();
    // Has no key yet, so the panel must supply the text for the result it reports. The TextPro,
    // its quad component and this one share a single object.
    panel->_contentText = content->gameObject()->AddComponent<LocalizationText>();
    panel->_confirmBtn = PillButton("ConfirmBtn", card, keeper, {400, 136}, {0, -410}, kGreen, Text::Ok);
    panel->_closeBtn = CloseButton(card, keeper);
    return panel->gameObject();
}

// ---- The signed-in account ------------------------------------------------------------------------

engine::GameObject* BuildAccountSetting(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    SpriteKeeper* keeper = nullptr;
    auto* panel = PanelRoot<SaveDataAccountSettingUIPanel>(kAccountSettingPanel, parent, {900, 1180}, card, keeper);
    Title(card, Text::CloudSave);
    auto* icon = RectNode("Icon", card, {280, 215}, {0, 320});
    Picture(icon, keeper, kCloudPicture);
    Picture(RectNode("Result", icon, {120, 120}, {95, -60}), keeper, kResultSuccess);
    // Left without a key because the wording names the account kind, which depends on the system.
    // The panel has to fill it in, and AccountKindText produces such texts.
    panel->_contentText = Localized(RectNode("Content", card, {760, 200}, {0, 95}), 42, kSoftInk);
    // The three buttons stand 160 units apart at a height of 136, so 24 units separate them.
    panel->_uploadBtn = PillButton("UploadBtn", card, keeper, {600, 136}, {0, -95}, kGreen, Text::UploadNow);
    panel->_signOutBtn = PillButton("SignOutBtn", card, keeper, {600, 136}, {0, -255}, kBlue, Text::SignOut);
    panel->_deleteBtn = PillButton("DeleteBtn", card, keeper, {600, 136}, {0, -415}, kRed, Text::DeleteAccount);
    panel->_closeBtn = CloseButton(card, keeper);
    return panel->gameObject();
}

engine::GameObject* BuildSignOut(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    SpriteKeeper* keeper = nullptr;
    auto* panel = PanelRoot<SaveDataSignOutUIPanel>(kSignOutPanel, parent, {880, 760}, card, keeper);
    Title(card, Text::SignOut);
    // Also without a key: the sign-out text names the account kind too, so the panel fills it in.
    panel->_contentText = Localized(RectNode("Content", card, {760, 300}, {0, 40}), 42, kSoftInk);
    panel->_cancelBtn = PillButton("CancelBtn", card, keeper, {340, 130}, {-195, -250}, kGreen, Text::Cancel);
    panel->_signOutBtn = PillButton("SignOutBtn", card, keeper, {340, 130}, {195, -250}, kBlue, Text::SignOut);
    panel->_closeBtn = CloseButton(card, keeper);
    return panel->gameObject();
}

// A step before the deletion itself: its red button is labelled to continue, and the word to type
// belongs to the next dialog.
engine::GameObject* BuildDeleteAccount(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    SpriteKeeper* keeper = nullptr;
    auto* panel = PanelRoot<SaveDataDeleteAccountUIPanel>(kDeleteAccountPanel, parent, {880, 900}, card, keeper);
    Title(card, Text::DeleteAccount);
    Picture(RectNode("Icon", card, {160, 160}, {0, 190}), keeper, kDeletePicture);
    Label(RectNode("Content", card, {760, 250}, {0, -35}), 42, kSoftInk, Text::DeleteWarning);
    panel->_cancelBtn = PillButton("CancelBtn", card, keeper, {340, 130}, {-195, -320}, kGreen, Text::Cancel);
    panel->_confirmBtn = PillButton("ConfirmBtn", card, keeper, {340, 130}, {195, -320}, kRed, Text::DeleteContinue);
    panel->_closeBtn = CloseButton(card, keeper);
    return panel->gameObject();
}

engine::GameObject* BuildDeleteAccountConfirm(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    SpriteKeeper* keeper = nullptr;
    auto* panel = PanelRoot<SaveDataDeleteAccountConfirmUIPanel>(kDeleteAccountConfirmPanel, parent, {880, 900},
                                                                 card, keeper);
    Title(card, Text::DeleteAccount);
    Label(RectNode("Content", card, {760, 220}, {0, 150}), 42, kSoftInk, Text::DeleteConfirmText);
    auto* field = RectNode("InputField", card, {620, 120}, {0, -50});
    // A rim of the field's own pill around its white face.
    auto* back = Pill(field, keeper, {0.78f, 0.72f, 0.66f, 1});
    // The face is 12 units smaller each way, which leaves a rim of 6. Each pill works out its own
    // scale, so the round ends have radii of 60 and 54 and the rim keeps its width around them.
    // Raycasts are off so that a tap on the face reaches the field's own pill.
    Pill(RectNode("Face", field, {608, 108}), keeper, kWhite)->SetRaycastTarget(false);
    // Left-aligned: the caret follows the typed text from the left.
    auto* typed = Label(RectNode("Text", field, {540, 100}), 50, kInk, 0, engine::TextAnchor::MiddleLeft);
    // Undoes Label's best fit, since typed text that changes its size with its length would shift
    // under the caret. Rich text is off so that typed tags appear as they were typed.
    typed->SetResizeTextForBestFit(false);
    typed->SetSupportRichText(false);
    auto* hint = Label(RectNode("Placeholder", field, {540, 100}), 44, {0.62f, 0.58f, 0.54f, 1}, Text::DeleteConfirmHint,
                       engine::TextAnchor::MiddleLeft);
    auto* input = field->gameObject()->AddComponent<engine::InputField>();
    // The text and the placeholder must exist before they are handed over here. The rim's pill is
    // the target graphic, being the part of the field that takes raycasts.
    input->SetTargetGraphic(back);
    input->SetTextComponent(typed);
    input->SetPlaceholder(hint);
    // The word has seven letters. The rest leaves room for blanks around it, which IsConfirmWord
    // ignores.
    input->SetCharacterLimit(32);
    panel->_inputField = input;

    engine::Text* label = nullptr;
    panel->_confirmBtn = PillButton("ConfirmBtn", card, keeper, {420, 136}, {0, -290}, kGreen, Text::DeleteButton, &label);
    // targetGraphic returns the general graphic type. PillButton has just set it to the Image made
    // by Pill, so the cast finds one.
    panel->_confirmImage = dynamic_cast<engine::Image*>(panel->_confirmBtn->targetGraphic());
    // Two shadows under the label: a thick one below and a thin one to the right.
    auto* below = label->gameObject()->AddComponent<engine::Shadow>();
    // The shadows' colours are not set here. They go to the panel through _confirmShadows, and
    // kConfirmShadowOff and kConfirmShadowOn hold one colour for each state of the button.
    below->SetEffectDistance({0, -4});
    auto* side = label->gameObject()->AddComponent<engine::Shadow>();
    side->SetEffectDistance({2, -2});
    panel->_confirmShadows[0] = below;
    panel->_confirmShadows[1] = side;
    panel->_closeBtn = CloseButton(card, keeper);
    return panel->gameObject();
}

engine::GameObject* BuildCloseGame(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    SpriteKeeper* keeper = nullptr;
    auto* panel = PanelRoot<SaveDataCloseGameUIPanel>(kCloseGamePanel, parent, {880, 900}, card, keeper);
    Title(card, Text::CloseGameTitle);
    Picture(RectNode("Icon", card, {160, 160}, {0, 190}), keeper, kCloseGamePicture);
    Label(RectNode("Content", card, {760, 250}, {0, -35}), 42, kSoftInk, Text::CloseGameText);
    // This card gets no round button. The pill for playing on takes the _closeBtn field and the
    // name "CloseBtn", so closing the dialog and keeping the game open are one and the same
    // action.
    panel->_closeBtn = PillButton("CloseBtn", card, keeper, {340, 130}, {-195, -320}, kGreen, Text::KeepPlaying);
    panel->_confirmBtn = PillButton("ConfirmBtn", card, keeper, {340, 130}, {195, -320}, kRed, Text::CloseGameButton);
    return panel->gameObject();
}

// ---- The blocker ----------------------------------------------------------------------------------

engine::GameObject* BuildSyncIgnoreTouch(engine::Transform* parent) {
    // Doesn't go through PanelRoot: there is no card and no content node to scale, and no opacity
    // group is added.
    auto* root = StretchedRectNode(kSyncIgnoreTouchPanel, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // The veil is on the root itself and takes raycasts over the whole screen, which is what
    // blocks touches while the panel is up.
    Fill(root, {0, 0, 0, 0.35f}, true);
    auto* mark = RectNode("Loading", root, {140, 140});
    Picture(mark, keeper, kLoadingPicture);
    auto* panel = root->gameObject()->AddComponent<SyncDataIgnoreTouchPanel>();
    // The panel turns the mark through this transform. By the shared spin constants, 45 degrees
    // every 0.1 s, a full turn takes 0.8 s.
    panel->_loadingTransform = mark;
    return root->gameObject();
}

}  // namespace

// Only stores the functions; a panel is built when the store runs its builder, so this has to
// happen before the first of them is opened. The keys use the same constants that name the root
// objects. A new panel needs its constant, a builder and a line here.
void RegisterAccountPanelTemplates(engine::AssetStore& store) {
    const std::string prefix(UIManager::kTemplatePrefix);
    store.RegisterTemplate(prefix + kSelectAccountPanel, BuildSelectAccount);
    store.RegisterTemplate(prefix + kSelectProgressPanel, BuildSelectProgress);
    store.RegisterTemplate(prefix + kSelectProgressConfirmPanel, BuildSelectProgressConfirm);
    store.RegisterTemplate(prefix + kBindAccountResultPanel, BuildBindAccountResult);
    store.RegisterTemplate(prefix + kAccountSettingPanel, BuildAccountSetting);
    store.RegisterTemplate(prefix + kSignOutPanel, BuildSignOut);
    store.RegisterTemplate(prefix + kDeleteAccountPanel, BuildDeleteAccount);
    store.RegisterTemplate(prefix + kDeleteAccountConfirmPanel, BuildDeleteAccountConfirm);
    store.RegisterTemplate(prefix + kCloseGamePanel, BuildCloseGame);
    store.RegisterTemplate(prefix + kSyncIgnoreTouchPanel, BuildSyncIgnoreTouch);
}

}  // namespace tessavel
