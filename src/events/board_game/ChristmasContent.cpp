/*
 * Builds the event's home buttons, dialogs and dice fly panel in code and registers a builder for
 * each of them with the asset store. A builder makes the node tree, adds the panel or button
 * component and, for the panels, writes the parts into the component's fields. Small helpers make
 * the shared pieces, such as the card, countdown and green button, and pass back what the builder
 * must store. Some steps find nodes by name, so node names are part of how the pieces fit
 * together.
 */
#include "events/board_game/ChristmasContent.h"

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ShineSweep.h"
#include "events/board_game/ChristmasPanels.h"
#include "events/board_game/FinishGetChristmasDiceUIPanel.h"
#include "events/board_game/FunctionBtnChristmas.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/HomeFeatureButtons.h"

namespace tessavel {

using namespace templateparts;
using engine::Color;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk = christmas::Rgb(0x404040);
constexpr Color kCream = christmas::Rgb(0xfff7ea);
constexpr Color kDeepRed = christmas::Rgb(0x8e1b1b);
constexpr Color kDeepGreen = christmas::Rgb(0x1d5e2c);

// Fills the node and puts a kept sprite on it; if the keeper has none for the key, the plain white
// fill remains. Pictures ignore taps unless `raycast` is true, which is needed where the picture
// is also a button's face. The aspect is kept by default, and callers that want the picture
// stretched turn it off afterwards.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key, bool raycast = false) {
    engine::Image* image = Fill(rt, kWhite, raycast);
    if (engine::Sprite* s = keeper->Keep(key)) image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}

// ---- The home buttons -------------------------------------------------------------------------------

// A plate wide enough for the countdown's days and hours.
void WidePlate(engine::RectTransform* root) {
    // The plate and its caption are found by the names the button frame gives them. If either is
    // not found, that part keeps the frame's own size and nothing is reported.
    if (engine::Transform* plate = root->Find("Image")) {
        static_cast<engine::RectTransform*>(plate)->SetSizeDelta({208, 44});
        if (engine::Transform* caption = plate->Find("Text")) {
            static_cast<engine::RectTransform*>(caption)->SetSizeDelta({204, 40});
            if (auto* text = caption->gameObject()->GetComponent<engine::Text>()) text->SetFontSize(22);
        }
    }
}

// The icon node itself must stay in the tree even though its picture is made invisible: the
// skeleton hangs below it and fills it.
engine::GameObject* BuildEventButton(engine::Transform* parent) {
    engine::RectTransform* root = BuildFunctionBtnFrame(parent, "FunctionBtnChristmas");
    DressFunctionBtnFrame(root, christmasart::kIcon);
    WidePlate(root);
    // The icon's picture plays as the skeleton's idle; the frame's image gives way to it, and its
    // node stays where the dice land.
    if (engine::Transform* icon = root->Find("ImageIcon")) {
        // Only the alpha goes to zero; the Image component and its node stay.
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) image->SetColor({1, 1, 1, 0});
        auto* skeleton =
            StretchedRectNode("Skeleton", icon)->gameObject()->AddComponent<engine::SkeletonGraphic>();
        // The skeleton covers the icon, so it must not catch the taps meant for the button.
        skeleton->SetRaycastTarget(false);
        // The skeleton data is set before the animation that is looked up in it is named.
        SetSkeletonFromStore(skeleton, christmasart::kIconSkeleton);
        skeleton->SetStartingAnimation("idle");
        skeleton->SetStartingLoop(true);
    }
    // Added last, when the frame, plate and skeleton are already in place.
    root->gameObject()->AddComponent<FunctionBtnChristmas>();
    return root->gameObject();
}

// The same frame and widened plate as the event button, but the icon stays a still picture and
// there is no skeleton.
engine::GameObject* BuildGiftButton(engine::Transform* parent) {
    engine::RectTransform* root = BuildFunctionBtnFrame(parent, "FunctionBtnChristmasGift");
    DressFunctionBtnFrame(root, christmasart::kGiftIcon);
    WidePlate(root);
    root->gameObject()->AddComponent<FunctionBtnChristmasGift>();
    return root->gameObject();
}

// ---- Dialog parts -----------------------------------------------------------------------------------

template <class Panel>
Panel* DialogRoot(engine::Transform* parent, const char* name, engine::RectTransform*& card, SpriteKeeper*& keeper,
                  engine::Vector2 cardSize) {
    // Makes what the card dialogs share and returns the panel component; the card and the keeper
    // come back through the reference parameters. The keeper sits on the dialog's root, so it
    // lives as long as the dialog whose sprites it holds.
    auto* root = StretchedRectNode(name, parent);
    keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* panel = root->gameObject()->AddComponent<Panel>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Popup;
    // Covers the whole screen and takes taps, so nothing behind the dialog can be pressed. It is
    // made before the card so that the card lies on top of it.
    Fill(StretchedRectNode("Dim", root), {0.03f, 0.05f, 0.1f, 0.72f}, true);
    card = RectNode("Card", root, cardSize, {0, 20});
    // The card is cut into nine parts with 120 unit borders, so its corners keep their shape at
    // any card size: a 940 wide card has a middle of 940 - 240 = 700 to stretch. This needs both
    // the sliced sprite and the Sliced type set on the next line.
    Fill(card, kWhite, true)->SetSprite(keeper->KeepSliced(christmasart::kCard, {120, 120, 120, 120}));
    card->gameObject()->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
    return panel;
}

// The picture takes taps because it is also the graphic that the button answers on.
engine::Button* CloseButton(engine::RectTransform* card, SpriteKeeper* keeper, engine::Vector2 at) {
    auto* rt = RectNode("CloseBtn", card, {104, 104}, at);
    return ButtonOn(rt, Picture(rt, keeper, christmasart::kCloseButton, true));
}

// Makes the button with its translated caption. The caption comes back through `label`, since the
// return value is the button, and the caller stores it in the panel.
engine::Button* GreenButton(engine::RectTransform* card, SpriteKeeper* keeper, const char* name, engine::Vector2 size,
                            engine::Vector2 at, LocalizationText*& label, int key) {
    auto* rt = RectNode(name, card, size, at);
    engine::Image* face = Fill(rt, kWhite, true);
    face->SetSprite(keeper->KeepSliced(christmasart::kGreenButton, {60, 60, 60, 60}));
    face->SetType(engine::Image::Type::Sliced);
    // The text box leaves room for the face's rounded edge: a 480 by 136 button gets a 440 by 112
    // box, raised by 4.
    auto* text = RectNode("Text", rt, {size.x - 40, size.y - 24}, {0, 4});
    label = Localized(text, 50, kWhite, key);
    Outlined(text, kDeepGreen, 2);
    return ButtonOn(rt, face);
}

// The banner across the card's top.
void Banner(engine::RectTransform* card, SpriteKeeper* keeper, float y) {
    Picture(RectNode("Banner", card, {900, 200}, {0, y}), keeper, christmasart::kBanner);
}

// The countdown: a clock with its hand on a plate, the time beside it.
void Countdown(engine::RectTransform* card, SpriteKeeper* keeper, engine::Vector2 at, Color ink,
               ChristmasTimedPanel* panel) {
    // Gives the panel its two moving parts, the clock's hand and the time text, so the panel must
    // derive from ChristmasTimedPanel. BuildGift looks this plate up by its name to recolour it,
    // so the name must match there.
    auto* plate = RectNode("CutdownPlate", card, {520, 100}, at);
    engine::Image* plateImage = Fill(plate, kWhite);
    plateImage->SetSprite(keeper->KeepSliced(christmasart::kPlate, {48, 48, 48, 48}));
    plateImage->SetType(engine::Image::Type::Sliced);
    auto* clock = RectNode("Clock", plate, {112, 112}, {-220, 4});
    Picture(clock, keeper, christmasart::kClockFace);
    // A child of the clock with the same size and no offset, so that the hand's picture lies
    // exactly over the face and turns about the same centre.
    auto* hand = RectNode("TimePointer", clock, {112, 112});
    Picture(hand, keeper, christmasart::kClockHand);
    panel->_timePointer = hand;
    // No text key is given, since the time is the panel's to write.
    auto* time = RectNode("CutdownText", plate, {380, 80}, {50, 0});
    panel->_cutdownText = Localized(time, 44, ink);
}

// ---- Notice and open --------------------------------------------------------------------------------

template <class Panel>
engine::GameObject* BuildStartDialog(engine::Transform* parent, const char* name, bool notice) {
    // The notice and open dialogs differ only in the panel type and the art, which `notice`
    // selects. The panel type must be a timed panel with tip, start and close fields, as all of
    // them are filled here.
    engine::RectTransform* card = nullptr;
    SpriteKeeper* keeper = nullptr;
    auto* panel = DialogRoot<Panel>(parent, name, card, keeper, {940, 1260});
    Banner(card, keeper, 560);
    auto* art = RectNode(notice ? "Scene" : "Padlock", card, notice ? engine::Vector2{820, 560} : engine::Vector2{420, 420},
                         {0, notice ? 170.0f : 200.0f});
    Picture(art, keeper, notice ? christmasart::kNoticeScene : christmasart::kPadlock);
    Countdown(card, keeper, {0, -180}, kInk, panel);
    // Made without a key, unlike the start button's caption, so the tip's words are left to the
    // panel.
    auto* tip = RectNode("TipText", card, {800, 150}, {0, -320});
    panel->_tipText = Localized(tip, 40, kInk);
    LocalizationText* label = nullptr;
    panel->_startBtn = GreenButton(card, keeper, "StartBtn", {480, 136}, {0, -490}, label, 1000017);
    panel->_startText = label;
    // Made last, after the banner whose corner it overlaps, so that it lies above it.
    panel->_closeBtn = CloseButton(card, keeper, {420, 580});
    return panel->gameObject();
}

engine::GameObject* BuildNotice(engine::Transform* parent) {
    return BuildStartDialog<ChristmasNoticeUIPanel>(parent, ChristmasNoticeUIPanel::kPanelName, true);
}

engine::GameObject* BuildOpen(engine::Transform* parent) {
    return BuildStartDialog<ChristmasOpenUIPanel>(parent, ChristmasOpenUIPanel::kPanelName, false);
}

// ---- Gift -------------------------------------------------------------------------------------------

engine::Text* Amount(engine::RectTransform* parent, const char* name, engine::Vector2 at, int size, Color fill,
                     Color outline) {
    // Text starts at the left edge of its box, so a longer number grows to the right, away from
    // the icon beside it.
    auto* rt = RectNode(name, parent, {220, 80}, at);
    engine::Text* text = Plain(rt, size, fill);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    Outlined(rt, outline, 2);
    return text;
}

// Builds one of the two packs; `i` is 0 for the left and 1 for the right.
void Pack(engine::RectTransform* card, SpriteKeeper* keeper, int i, ChristmasGiftUIPanel* panel) {
    // The centres are 430 apart and a pack is 400 wide, which leaves a gap of 30 between the two.
    const float x = i == 0 ? -215.0f : 215.0f;
    // Names count from 1 while `i` counts from 0, so pack 0 is "Item1".
    const std::string name = "Item" + std::to_string(i + 1);
    auto* pack = RectNode(name.c_str(), card, {400, 620}, {x, -150});
    // Picture keeps the aspect; here the card has to fill its whole 400 by 620 box instead.
    Picture(pack, keeper, christmasart::kPackCard)->SetPreserveAspect(false);
    Picture(RectNode("DiceIcon", pack, {150, 150}, {-70, 100}), keeper, christmasart::kDie);
    engine::Text* dice = Amount(pack, "ChristmasDiceText", {90, 100}, 58, kWhite, kDeepRed);
    Picture(RectNode("GoldIcon", pack, {130, 130}, {-70, -40}), keeper, christmasart::kCoins);
    engine::Text* gold = Amount(pack, "GoldText", {90, -40}, 52, christmas::Rgb(0xffe27a), christmas::Rgb(0x6b4300));
    auto* buy = RectNode("BuyBtn", pack, {330, 120}, {0, -228});
    engine::Image* face = Fill(buy, kWhite, true);
    face->SetSprite(keeper->KeepSliced(christmasart::kGreenButton, {60, 60, 60, 60}));
    face->SetType(engine::Image::Type::Sliced);
    auto* costRt = RectNode("CostText", buy, {300, 90}, {0, 4});
    engine::Text* cost = Plain(costRt, 48, kWhite);
    cost->SetText(i == 0 ? "US$2.99" : "US$4.99");
    Outlined(costRt, kDeepGreen, 2);
    engine::Button* button = ButtonOn(buy, face);
    // The order in the braces is button, dice, gold, cost. The last three have the same type, so
    // the compiler would accept them swapped.
    christmasparts::WirePack(panel, i, {button, dice, gold, cost}, pack, -138, {380, 600});
}

engine::GameObject* BuildGift(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    SpriteKeeper* keeper = nullptr;
    auto* panel = DialogRoot<ChristmasGiftUIPanel>(parent, ChristmasGiftUIPanel::kPanelName, card, keeper, {940, 1180});
    // Tints the white card that DialogRoot made; the other card dialogs keep it white.
    card->gameObject()->GetComponent<engine::Image>()->SetColor(christmas::Rgb(0xd8433c));
    Banner(card, keeper, 520);
    Countdown(card, keeper, {0, 330}, kWhite, panel);
    // Countdown does not return its plate, so it is found by name. The Image on it is there
    // because Countdown fills the plate.
    if (auto* plate = card->Find("CutdownPlate"))
        plate->gameObject()->GetComponent<engine::Image>()->SetColor(christmas::Rgb(0x7a1414));
    Pack(card, keeper, 0, panel);
    Pack(card, keeper, 1, panel);
    panel->_closeBtn = CloseButton(card, keeper, {420, 540});
    // A group of its own lets the close button fade apart from the rest of the dialog.
    panel->_closeBtnCanvasGroup = panel->_closeBtn->gameObject()->AddComponent<engine::CanvasGroup>();
    return panel->gameObject();
}

// ---- End --------------------------------------------------------------------------------------------

engine::GameObject* BuildEnd(engine::Transform* parent) {
    // Repeats DialogRoot's steps for the root, keeper, group and dim, so a change to those there
    // has to be made here too. The card differs: it is one whole picture, kept in _bgImage, and
    // not a sliced one. There is no countdown.
    auto* root = StretchedRectNode(ChristmasEndUIPanel::kPanelName, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* panel = root->gameObject()->AddComponent<ChristmasEndUIPanel>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Popup;
    Fill(StretchedRectNode("Dim", root), {0.03f, 0.05f, 0.1f, 0.72f}, true);
    auto* card = RectNode("Card", root, {940, 1180}, {0, 20});
    // Takes taps so that a press on the card does not reach the dim behind it.
    panel->_bgImage = Picture(card, keeper, ChristmasEndUIPanel::kLastChanceBg, true);
    panel->_bgImage->SetPreserveAspect(false);
    auto* tip = RectNode("LastChanceTip", card, {780, 220}, {0, -200});
    panel->_lastChanceTip = Localized(tip, 42, kInk, 4060028);
    LocalizationText* label = nullptr;
    panel->_startBtn = GreenButton(card, keeper, "StartBtn", {480, 136}, {0, -420}, label, 4040025);
    panel->_startText = label;
    panel->_closeBtn = CloseButton(card, keeper, {420, 540});
    return root->gameObject();
}

// ---- The dice fly panel -----------------------------------------------------------------------------

engine::GameObject* BuildFly(engine::Transform* parent) {
    // Unlike the dialogs, this panel has no dim and no picture that takes taps, and its show and
    // hide styles are left as they are.
    engine::RectTransform* root = StretchedRectNode(FinishGetChristmasDiceUIPanel::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    // The icon and the count hang under one node, so moving or scaling it carries both.
    engine::RectTransform* center = RectNode("CenterRoot", root, {320, 130});
    engine::RectTransform* icon = RectNode("Icon", center, {110, 110}, {-90, 0});
    Picture(icon, keeper, christmasart::kDie);
    engine::RectTransform* text = RectNode("CountText", center, {200, 110}, {70, 0});
    engine::Text* count = Plain(text, 72, kWhite);
    count->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->gameObject()->AddComponent<engine::Outline>()->SetEffectColor({0.45f, 0.05f, 0.05f, 1});
    auto* panel = go->AddComponent<FinishGetChristmasDiceUIPanel>();
    panel->_centerRoot = center;
    panel->_icon = icon;
    panel->_countText = count;
    // Only the count is in this group, so it can fade while the icon stays visible.
    panel->_countCanvasGroup = text->gameObject()->AddComponent<engine::CanvasGroup>();
    return go;
}

}  // namespace

// Adds the struck-out reference price and the shine to a pack, and returns both so that the caller
// can store them. `priceY` places the price and `maskSize` bounds the shine.
christmasparts::BetterPackParts christmasparts::AddBetterPackParts(engine::RectTransform* pack, float priceY,
                                                                  engine::Vector2 maskSize) {
    auto* pre = RectNode("PreCostText", pack, {260, 56}, {0, priceY});
    engine::Text* preText = Plain(pre, 38, christmas::Rgb(0xffd6d6));
    preText->SetText("US$5.99");
    // The strike is a thin bar, 170 by 5, tilted by 8 degrees. As a child of the price it moves
    // and hides with it.
    Fill(RectNode("Strike", pre, {170, 5}), christmas::Rgb(0xffd6d6))->transform()->SetLocalEulerAngles({0, 0, 8});
    auto* mask = RectNode("ShineMask", pack, maskSize);
    // Clips the shine to the mask's box, so that the sweep does not run out over the rest of the
    // dialog.
    mask->gameObject()->AddComponent<engine::RectMask2D>();
    auto* shine = StretchedRectNode("Shine", mask)->gameObject()->AddComponent<engine::ShineSweep>();
    shine->SetColor({1, 1, 0.9f, 0.35f});
    shine->SetWidth(0.2f);
    shine->SetAngle(25);
    // The same resting place that ChristmasBuyDiceUIPanel sets in Start before its first sweep.
    shine->SetLocation(1);
    // The shine stretches over the pack, buy button included, so it must let taps through.
    shine->SetRaycastTarget(false);
    return {preText, shine};
}

// Hands over the builders without calling them, so no nodes are made here. It has to run before
// any of these buttons or panels is asked for.
void RegisterChristmasTemplates(engine::AssetStore& store) {
    RegisterHomeFeatureButton(store, FunctionType::Christmas, &BuildEventButton);
    RegisterHomeFeatureButton(store, FunctionType::ChristmasGift, &BuildGiftButton);
    // Panels are registered under UIManager's prefix plus the panel's name. The builders give the
    // root node that same kPanelName, so key and node stay in step when the constant changes.
    const std::string prefix(UIManager::kTemplatePrefix);
    store.RegisterTemplate(prefix + ChristmasNoticeUIPanel::kPanelName, BuildNotice);
    store.RegisterTemplate(prefix + ChristmasOpenUIPanel::kPanelName, BuildOpen);
    store.RegisterTemplate(prefix + ChristmasGiftUIPanel::kPanelName, BuildGift);
    store.RegisterTemplate(prefix + ChristmasEndUIPanel::kPanelName, BuildEnd);
    store.RegisterTemplate(prefix + FinishGetChristmasDiceUIPanel::kPanelName, BuildFly);
}

}  // namespace tessavel
