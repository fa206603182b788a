// "Main/LimitRemoveAdUIPanel": a dimmed screen under a warm card with the "Limited offer" ribbon,
// the countdown on a dark plate with its clock, the ad-free sign over coins with "+500", the help
// "?" and its bubble, and the buy button with the plain price struck out above the offer's.
// "Main/RemoveAdUIPanel": a dimmed screen with the title plate, two offer blocks (plain ad-free;
// ad-free with 200 coins, with a shine sweeping over it) and the "not again today" check box.
#include "monetization/ui/RemoveAdContent.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ShineSweep.h"
#include "engine/ui/Toggle.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "gameui/HomeFeatureButtons.h"
#include "monetization/ui/FunctionBtnRemoveAds.h"
#include "monetization/ui/RemoveAdPanels.h"
#include "monetization/ui/ShopRules.h"
#include "monetization/ui/ShopWidgets.h"

namespace tessavel {

namespace {

using engine::Color;
using namespace shopui;

// Of these only the dim is translucent; its alpha of 0.78 leaves a little of the screen behind
// visible.
constexpr Color kDim{0.04f, 0.03f, 0.08f, 0.78f};
constexpr Color kCard{1.0f, 0.93f, 0.8f, 1};
constexpr Color kNight{0.2f, 0.16f, 0.3f, 1};
constexpr Color kBlock{0.88f, 0.95f, 1.0f, 1};
constexpr Color kGoldBlock{1.0f, 0.95f, 0.78f, 1};

constexpr int kLimitTextKey = 1030041;
constexpr int kOldPlayerTitleKey = 1030042;
constexpr int kOldPlayerTextKey = 1030043;
constexpr int kWithCoinsKey = 1030044;
constexpr int kNotTodayKey = 1030045;

// Builds the limited offer's panel and wires its nodes into the fields of the panel component.
// LimitRemoveAdUIPanel skips a button or text that is null, so a node made here but not assigned
// would be seen on screen yet never react or update, with no error to point at it.
engine::GameObject* BuildLimitPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(LimitRemoveAdUIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<LimitRemoveAdUIPanel>();
    // The keeper sits on the root, so it lives as long as the panel whose widgets use it.
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Fade;
    // Made before the card, so the card and all it holds draw over the dim.
    Fill(StretchedRectNode("Dim", root), kDim, true);

    auto* card = RectNode("Card", root, {940, 1220}, {0, -10});
    Plate(StretchedRectNode("Bg", card), keeper, kCard, true);
    auto* ribbon = RectNode("Ribbon", card, {620, 110}, {0, 560});
    engine::Image* band = AtlasImage(ribbon, "cm_ribbon_orange");
    // The band has to fill 620 by 110, so aspect keeping is off, and slicing stretches its middle
    // without distorting its ends.
    band->SetPreserveAspect(false);
    band->SetType(engine::Image::Type::Sliced);
    auto* title = RectNode("Title", ribbon, {560, 96}, {0, 6});
    Keyed(title, 60, Color::white(), 1030013);
    Outline(title, {0.6f, 0.3f, 0.05f, 1});
    panel->_closeBtn = CloseButton(card, keeper, {420, 560});

    // The countdown.
    auto* countdown = RectNode("Countdown", card, {520, 96}, {0, 420});
    Plate(countdown, keeper, kNight);
    panel->_timePointer = ClockWithHand(countdown, keeper, {-200, 0}, 72);
    panel->_timePointer->SetAnchoredPosition({-200, 0});
    auto* left = RectNode("LeftTimeText", countdown, {380, 80}, {40, 0});
    // No text is set here; UpdateLeftTime writes it on its first tick.
    panel->_leftTimeText = Label(left, 46, Color::white());

    // The offer: the sign over coins, what they add, and the help.
    auto* offer = RectNode("Offer", card, {820, 560}, {0, 70});
    Plate(offer, keeper, {1, 1, 1, 0.8f});
    Kept(RectNode("Icon", offer, {420, 350}, {0, 80}), keeper, "Sprites/Shop/AdFreeCoins", Color::white());
    auto* gold = RectNode("Gold", offer, {220, 90}, {250, 150});
    Plate(gold, keeper, {1, 0.86f, 0.42f, 1});
    auto* goldText = Label(RectNode("Text", gold, {200, 80}), 52, kGoldInk);
    // This only writes the amount on the plate; the award itself is not granted here.
    goldText->SetText(std::string("+") + shop::kRemoveAdLimitGold);
    auto* caption = RectNode("Caption", offer, {740, 150}, {0, -185});
    // Wrapping keeps a long translation inside the 740 wide caption instead of letting one line
    // run past it.
    Keyed(caption, 38, kInk, kLimitTextKey)->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    panel->_helpBtn = HelpButton(offer, keeper, {350, 230});

    auto* buy = RectNode("BuyBtn", card, {520, 230}, {0, -380});
    panel->_buyBtn = AtlasButton(buy, "cm_btn_yellow");
    panel->_prePriceText = StruckPrice(buy, "PrePrice", {320, 66}, {0, 54}, 42, {0.55f, 0.35f, 0.1f, 1});
    // Starting prices from the shop rules. RefreshPrices later puts the store's prices in both
    // texts and falls back to these same constants where the store has none.
    panel->_prePriceText->SetText(shop::kRemoveAdPrePrice);
    auto* now = RectNode("NowPrice", buy, {440, 110}, {0, -32});
    panel->_nowPriceText = Label(now, 76, Color::white());
    panel->_nowPriceText->SetText(shop::kRemoveAdLimitPrice);
    Outline(now, {0.65f, 0.38f, 0.02f, 1});

    // The bubble, at its place above the offer.
    auto* tip = RectNode("HelpTip", card, {660, 210}, {60, 150});
    Plate(tip, keeper, {0.2f, 0.16f, 0.14f, 0.95f});
    Keyed(RectNode("Text", tip, {600, 180}), 32, Color::white(), 1030014)
        ->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    // Hidden until the help button is pressed; ToggleTip reads this active state to choose between
    // showing and hiding.
    tip->gameObject()->SetActive(false);
    panel->_helpTip = tip;
    return root->gameObject();
}

// Builds one block of the returning player's panel. The index chooses the look: 1 is ad-free with
// coins (gold card, coin badge, yellow button, shine), any other value is the plain one. It is
// also stored in the item, where RefreshPrice and OnBuy turn it into a store row, so look and
// product match only while both sides read the index alike.
RemoveAdItem* BuildOfferBlock(engine::RectTransform* parent, const char* name, int index, engine::Vector2 position,
                              SpriteKeeper* keeper) {
    auto* root = RectNode(name, parent, {900, 360}, position);
    auto* item = root->gameObject()->AddComponent<RemoveAdItem>();
    item->_index = index;
    auto* card = StretchedRectNode("Bg", root);
    Plate(card, keeper, index == 1 ? kGoldBlock : kBlock, true);
    if (index == 1) {
        Kept(RectNode("Icon", root, {300, 250}, {-270, 10}), keeper, "Sprites/Shop/AdFreeCoins", Color::white());
        auto* badge = RectNode("Gold", root, {180, 70}, {-150, -130});
        Plate(badge, keeper, {1, 0.86f, 0.42f, 1});
        Label(RectNode("Text", badge, {170, 64}), 42, kGoldInk)->SetText("+200");
    } else {
        Kept(RectNode("Icon", root, {230, 230}, {-270, 0}), keeper, "Sprites/Shop/NoAds", Color::white());
    }
    auto* title = RectNode("Title", root, {480, 90}, {150, 90});
    Keyed(title, index == 1 ? 44 : 50, {0.1f, 0.3f, 0.6f, 1}, index == 1 ? kWithCoinsKey : 1030012);
    auto* buy = RectNode("BuyBtn", root, {360, 130}, {150, -60});
    item->_buyButton = AtlasButton(buy, index == 1 ? "cm_btn_yellow" : "cm_btn_green");
    auto* price = RectNode("Price", buy, {340, 110});
    item->_priceText = Label(price, 56, Color::white());
    // Both blocks begin with the plain price; RefreshPrice later writes the store's price for the
    // block's own product when there is one.
    item->_priceText->SetText(shop::kRemoveAdPrePrice);
    Outline(price, index == 1 ? Color{0.65f, 0.38f, 0.02f, 1} : Color{0.13f, 0.45f, 0.12f, 1});
    // Only block 1 gets a sweep. Block 0 leaves _shine null, and RemoveAdItem::Start then sets up
    // no repeating shine.
    if (index == 1) {
        auto* shine = StretchedRectNode("Shine", root);
        auto* sweep = shine->gameObject()->AddComponent<engine::ShineSweep>();
        // The sweep covers the whole block, buy button included, so it must let touches through or
        // it would take the taps meant for the button.
        sweep->SetRaycastTarget(false);
        sweep->SetWidth(0.2f);
        sweep->SetBrightness(0.7f);
        item->_shine = sweep;
    }
    return item;
}

// Builds the returning player's panel. The positions given to the two blocks are their resting
// places: SlideIn reads them as its goal before it moves the blocks away, so a change of layout
// here carries over to the animation.
engine::GameObject* BuildOldPlayerPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(RemoveAdUIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<RemoveAdUIPanel>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    Fill(StretchedRectNode("Dim", root), kDim, true);

    auto* titleRoot = RectNode("TitleRoot", root, {940, 300}, {0, 610});
    panel->_titleRootTransform = titleRoot;
    // A canvas group fades the plate with all its children as one; Start sets its alpha to 0 and
    // fades it in. The check box row below has its own group, to fade later.
    panel->_titleCanvasGroup = titleRoot->gameObject()->AddComponent<engine::CanvasGroup>();
    Plate(StretchedRectNode("Bg", titleRoot), keeper, kCard);
    auto* title = RectNode("Title", titleRoot, {820, 100}, {0, 70});
    Keyed(title, 66, {0.82f, 0.38f, 0.04f, 1}, kOldPlayerTitleKey);
    Outline(title, {1, 0.97f, 0.9f, 1});
    Keyed(RectNode("Text", titleRoot, {820, 130}, {0, -60}), 36, kInk, kOldPlayerTextKey)
        ->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    panel->_closeBtn = CloseButton(titleRoot, keeper, {430, 140});

    // The cast holds because RectNode gave the block a RectTransform. Two blocks 360 tall and 400
    // apart, at 200 and -200, leave a gap of 40 between them.
    panel->_firstTransform =
        static_cast<engine::RectTransform*>(BuildOfferBlock(root, "First", 0, {0, 200}, keeper)->transform());
    panel->_secondTransform =
        static_cast<engine::RectTransform*>(BuildOfferBlock(root, "Second", 1, {0, -200}, keeper)->transform());

    auto* toggleRoot = RectNode("ToggleRoot", root, {760, 110}, {0, -500});
    panel->_toggleCanvasGroup = toggleRoot->gameObject()->AddComponent<engine::CanvasGroup>();
    // A round box with a grey rim.
    Kept(RectNode("Rim", toggleRoot, {92, 92}, {-320, 0}), keeper, "Sprites/HelpGame/Disc", {0.55f, 0.5f, 0.45f, 1});
    // The box is centred on the rim, so (92 - 80) / 2 = 6 units of grey show on each side.
    auto* box = RectNode("Toggle", toggleRoot, {80, 80}, {-320, 0});
    engine::Image* boxImage = Kept(box, keeper, "Sprites/HelpGame/Disc", Color::white(), true);
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(boxImage);
    auto* check = RectNode("Checkmark", box, {64, 64}, {4, 4});
    // As the toggle's graphic, the check mark is shown and hidden by the toggle itself; with the
    // transition set to None it does so at once, without a fade.
    toggle->SetGraphic(Kept(check, keeper, "Sprites/Shop/Check", Color::white()));
    toggle->SetToggleTransition(engine::Toggle::ToggleTransition::None);
    panel->_toggle = toggle;
    auto* label = RectNode("Label", toggleRoot, {620, 90}, {60, 0});
    Keyed(label, 40, Color::white(), kNotTodayKey, engine::TextAnchor::MiddleLeft);
    return root->gameObject();
}

}  // namespace

// Each template name is the prefix joined to the panel's kPanelName, such as "Main/" and
// "LimitRemoveAdUIPanel". FunctionBtnRemoveAds::kPanel holds its own copy of that second part, so
// a renamed panel needs the same change there or the home button would ask for a name that is not
// registered.
void RegisterRemoveAdTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + LimitRemoveAdUIPanel::kPanelName,
                           BuildLimitPanel);
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + RemoveAdUIPanel::kPanelName,
                           BuildOldPlayerPanel);
    RegisterHomeFeatureButton(store, FunctionType::RemoveAd, &BuildFunctionBtnRemoveAds);
    RegisterHomeFeatureButton(store, FunctionType::NewPlayerGift, &BuildFunctionBtnNewPlayerGift);
}

}  // namespace tessavel
