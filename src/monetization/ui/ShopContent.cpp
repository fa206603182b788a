// "Main/ShopUIPanel": a warm full screen under a top bar (title, coin bar, close). The list holds
// two rows of coin-pile cards, the limited-time ad-free card (clock with its hand, the coins it
// adds, the former price struck out), the plain ad-free card and the thank-you note of a player
// who bought ad-free; the help bubble floats above. "Main/Black5UIPanel": the sale's dark card with
// its title ribbon and coin heap skeletons, the headline, the countdown, the footer and the start
// button. "Home/FunctionBtn/24": the sale's home button, a price tag with coins.
#include "monetization/ui/ShopContent.h"

#include <memory>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/CircleOutline.h"
#include "gameui/HomeFeatureButtons.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"
#include "monetization/ui/Black5UIPanel.h"
#include "monetization/ui/FunctionBtnBlack5.h"
#include "monetization/ui/ShopRules.h"
#include "monetization/ui/ShopUIPanel.h"
#include "monetization/ui/ShopWidgets.h"

namespace tessavel {

namespace {

using engine::Color;
using namespace shopui;

constexpr Color kScreen{0.99f, 0.93f, 0.82f, 1};
constexpr Color kTopBar{0.98f, 0.62f, 0.2f, 1};
constexpr Color kCard{1.0f, 0.985f, 0.95f, 1};
constexpr Color kAdCard{0.86f, 0.94f, 1.0f, 1};
constexpr Color kLimitCard{1.0f, 0.9f, 0.78f, 1};
// Two cards and the 36 gap of their line take 470 + 36 + 470 = 976 of its 1080 width, so a wider
// card or gap has about 100 units to spare.
constexpr float kCardWidth = 470;
constexpr float kCardHeight = 580;

// The list's layout group sets the height of its children itself, so a row must state its height
// through a LayoutElement; the rect's own height is not kept. Minimum and preferred are equal so
// that the row is not squeezed below its design height.
engine::LayoutElement* Row(engine::RectTransform* rt, float height) {
    auto* element = rt->gameObject()->AddComponent<engine::LayoutElement>();
    element->SetPreferredHeight(height);
    element->SetMinHeight(height);
    return element;
}

// `index` is 0-based and must be valid both for `shop::kGoldPacks` (0 to 3) and for the panel's
// `_shopGoldItems`, as neither access is checked. The same number picks the price, the icon and
// the panel slot, so the three stay in step.
void BuildGoldItem(engine::RectTransform* line, int index, ShopUIPanel* panel) {
    const std::string name = "ShopGoldItem" + std::to_string(index);
    auto* root = RectNode(name.c_str(), line, {kCardWidth, kCardHeight});
    auto* item = root->gameObject()->AddComponent<ShopGoldItem>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // Clips whatever leaves the card's rect, such as the shine strip, which is as tall as the card
    // and would otherwise show outside it when moved across the edge.
    root->gameObject()->AddComponent<engine::RectMask2D>();
    item->_index = index;
    Plate(StretchedRectNode("Bg", root), keeper, kCard, true);
    auto* shine = RectNode("ImageSpecial", root, {220, kCardHeight});
    // The aspect is released so that the sprite fills the whole 220 by 580 strip instead of being
    // fitted inside it. The strip starts hidden and is handed to the item through `_shine`.
    Kept(shine, keeper, "Sprites/Shop/Shine", {1, 1, 1, 0.7f})->SetPreserveAspect(false);
    shine->gameObject()->SetActive(false);
    item->_shine = shine;
    auto* glow = RectNode("Glow", root, {200, 200}, {0, 80});
    Kept(glow, keeper, "Sprites/LevelPass/Burst", {1, 1, 1, 0.55f});
    // Icon names count from 1 while `index` counts from 0: index 0 takes "Icon1" and index 3 takes
    // "Icon4".
    const std::string icon = "Icon" + std::to_string(index + 1);
    AtlasImage(RectNode("Icon", root, {210, 210}, {0, 80}), icon.c_str());

    auto* gold = RectNode("Text", root, {420, 80}, {0, -80});
    item->_getGoldText = Label(gold, 66, kGoldInk);
    Outline(gold, {1, 0.95f, 0.75f, 1});
    // The sale's coin texts; the layout shows the plain count.
    auto* other = RectNode("TextOther", root, {420, 80}, {0, -80});
    // Lies at the same place and size as "Text" above, so the two must not be active together or
    // their digits overprint.
    item->_getGoldNewText = Label(other, 66, kGoldInk);
    other->gameObject()->SetActive(false);
    auto* pre = RectNode("TextPre", root, {420, 50}, {0, -30});
    item->_getGoldPreText = Label(pre, 36, kInk);
    pre->gameObject()->SetActive(false);
    Keyed(RectNode("Coins", root, {420, 40}, {0, -135}), 30, kInk, 1030011)->gameObject()->SetActive(false);

    auto* buy = RectNode("Button", root, {360, 120}, {0, -208});
    item->_buyButton = AtlasButton(buy, "cm_btn_green");
    auto* money = StretchedRectNode("Money", buy);
    item->_priceText = Label(money, 50, Color::white());
    // The table's default price, "$14.99" for index 2, so the button is not blank before a store
    // price is written to it.
    item->_priceText->SetText(shop::kGoldPacks[static_cast<size_t>(index)].price);
    Outline(money, {0.13f, 0.45f, 0.12f, 1});
    panel->_shopGoldItems[static_cast<size_t>(index)] = item;
}

// Builds the cards `first` and `first + 1`, so the callers step by two: 0 gives cards 0 and 1, 2
// gives cards 2 and 3. The returned element is the line's height control, which the panel keeps.
engine::LayoutElement* BuildGoldLine(engine::RectTransform* content, const char* name, int first,
                                     ShopUIPanel* panel) {
    auto* line = RectNode(name, content, {1080, kCardHeight + 20});
    auto* layout = line->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(36);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // With size control and forced expansion off, the cards keep their 470 by 580 and stay 36
    // apart; the pair is centred with 52 units free on either side.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    BuildGoldItem(line, first, panel);
    BuildGoldItem(line, first + 1, panel);
    return Row(line, kCardHeight + 20);
}

// Both ad-free cards use the component ShopRemoveAdItem. This one sets `_limitTime` and fills the
// `_limitTime...` fields, while BuildPlainItem fills the `_unLimitTime...` ones, so code in the
// component has to check which kind it is before it touches a field.
ShopRemoveAdItem* BuildLimitItem(engine::RectTransform* content) {
    auto* root = RectNode("LimitTimeRemoveAdItem", content, {980, 470});
    // The row is 490 high and the card inside it 470, which leaves 20 units of air besides the
    // list's own spacing.
    Row(root, 490);
    auto* item = root->gameObject()->AddComponent<ShopRemoveAdItem>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    item->_limitTime = true;
    auto* card = RectNode("Image", root, {980, 470});
    Plate(card, keeper, kLimitCard, true);
    auto* ribbon = RectNode("Ribbon", card, {420, 76}, {-230, 192});
    engine::Image* band = AtlasImage(ribbon, "cm_ribbon_orange");
    band->SetPreserveAspect(false);
    // Sliced drawing keeps the ribbon's ends in shape while its middle stretches to 420 by 76;
    // that needs the aspect lock off, as set just before.
    band->SetType(engine::Image::Type::Sliced);
    auto* title = RectNode("Title", ribbon, {400, 70});
    Keyed(title, 40, Color::white(), 1030013);
    Outline(title, {0.6f, 0.3f, 0.05f, 1});
    auto* left = RectNode("TextTime", card, {300, 60}, {300, 192});
    item->_limitTimeLeftTimeText = Label(left, 38, {0.8f, 0.2f, 0.15f, 1});

    // The inner panel: the ad-free icon, the coins it adds, the clock and the help.
    auto* inner = RectNode("Image", card, {520, 330}, {-210, -40});
    // The card, this panel and the coin plate are all nodes named "Image", nested in one another.
    // The component gets its parts through the pointers set here, so a search by name would be
    // ambiguous.
    Plate(inner, keeper, {1, 1, 1, 0.75f});
    Kept(RectNode("Icon", inner, {200, 200}, {-130, 20}), keeper, "Sprites/Shop/NoAds", Color::white());
    auto* coins = RectNode("Image", inner, {220, 90}, {120, -20});
    Plate(coins, keeper, {1, 0.93f, 0.65f, 1});
    AtlasImage(RectNode("Coin", coins, {70, 70}, {-60, 0}), "Icon1");
    auto* gold = RectNode("Text (Legacy)", coins, {120, 70}, {35, 0});
    item->_limitTimeGoldText = Label(gold, 44, kGoldInk);
    // A default written out here; `shop::kRemoveAdLimitGold` holds the same amount, so a change
    // has to reach both.
    item->_limitTimeGoldText->SetText("500");
    Keyed(RectNode("Caption", inner, {480, 50}, {0, -128}), 32, kInk, 1030012);
    item->_timePointer = ClockWithHand(inner, keeper, {120, 90}, 80);
    item->_limitTimeHelpButton = HelpButton(inner, keeper, {220, 120});

    auto* buy = RectNode("Button", card, {360, 210}, {250, -40});
    item->_limitTimeBuyButton = AtlasButton(buy, "cm_btn_yellow");
    item->_limitTimePrePriceText =
        StruckPrice(buy, "GameObject (1)", {300, 60}, {0, 50}, 38, {0.55f, 0.35f, 0.1f, 1});
    // The struck-out price is the same constant that BuildPlainItem puts on its buy button, so by
    // default this card shows $6.99 crossed out above $4.99, and the plain card asks $6.99.
    item->_limitTimePrePriceText->SetText(shop::kRemoveAdPrePrice);
    auto* now = RectNode("GameObject", buy, {320, 90}, {0, -28});
    auto* nowText = StretchedRectNode("TextPrice", now);
    item->_limitTimeNowPriceText = Label(nowText, 60, Color::white());
    item->_limitTimeNowPriceText->SetText(shop::kRemoveAdLimitPrice);
    Outline(nowText, {0.65f, 0.38f, 0.02f, 1});
    return item;
}

ShopRemoveAdItem* BuildPlainItem(engine::RectTransform* content) {
    auto* root = RectNode("RemoveAdItem", content, {980, 380});
    Row(root, 400);
    auto* item = root->gameObject()->AddComponent<ShopRemoveAdItem>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* card = RectNode("Image", root, {980, 380});
    Plate(card, keeper, kAdCard, true);
    auto* inner = RectNode("Image", card, {940, 340});
    Kept(RectNode("Icon", inner, {220, 220}, {-330, 0}), keeper, "Sprites/Shop/NoAds", Color::white());
    auto* title = RectNode("Title", inner, {380, 70}, {-20, 60});
    Keyed(title, 50, {0.1f, 0.3f, 0.6f, 1}, 1030012);
    auto* about = RectNode("About", inner, {380, 110}, {-20, -40});
    Keyed(about, 28, kInk, 1030014)->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    // Starts hidden. It uses text 1030014, the same as the panel's help bubble, so an edit of that
    // text shows in both places.
    about->gameObject()->SetActive(false);
    auto* buy = RectNode("Button", inner, {300, 120}, {300, -30});
    item->_unLimitTimeBuyButton = AtlasButton(buy, "cm_btn_green");
    auto* money = StretchedRectNode("Money", buy);
    item->_unLimitTimePriceText = Label(money, 50, Color::white());
    item->_unLimitTimePriceText->SetText(shop::kRemoveAdPrePrice);
    Outline(money, {0.13f, 0.45f, 0.12f, 1});
    item->_unLimitTimeHelpButton = HelpButton(inner, keeper, {420, 120});
    return item;
}

// Template builder: creates the tree under `parent`, fills the panel's fields and returns the
// root. Later siblings draw over earlier ones, so the order background, top bar, list, bubble is
// part of the layout.
engine::GameObject* BuildShopPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(ShopUIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<ShopUIPanel>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    Fill(StretchedRectNode("Bg", root), kScreen, true);

    // The top bar: the title between the coin bar and the close button.
    auto* top = RectNode("TopBar", root, {1080, 210}, {0, -105}, {0.5f, 1});
    // One group over the whole bar, so its title, coins and close button can be faded or blocked
    // together.
    panel->_topBar = top->gameObject()->AddComponent<engine::CanvasGroup>();
    Fill(StretchedRectNode("Band", top), kTopBar);
    // The bar's lower edge is at -105 in its own space, so this strip, 10 high and centred at
    // -110, hangs just below it and fills the gap down to the list, which starts 220 from the top.
    auto* shade = RectNode("Shade", top, {1080, 10}, {0, -110});
    Fill(shade, {0.75f, 0.4f, 0.1f, 0.5f});
    auto* title = RectNode("Title", top, {500, 100}, {0, -10});
    Keyed(title, 64, Color::white(), 1030011);
    Outline(title, {0.62f, 0.3f, 0.04f, 1});
    auto* coinBarRoot = RectNode("CoinBar", top, {300, 90}, {-350, -10});
    // The coin bar is a template of its own and has to be registered before the shop is built. If
    // it is absent or cannot be instantiated, the panel is still built and `_coinBarScript` is
    // left unset, so its users must allow for null.
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kCoinBarKey)))
        if (engine::GameObject* go = tpl->Instantiate(coinBarRoot, false))
            panel->_coinBarScript = go->GetComponent<CoinBar>();
    auto* close = RectNode("CloseBtn", top, {110, 110}, {460, -10});
    panel->_closeBtn = close->gameObject()->AddComponent<engine::Button>();
    panel->_closeBtn->SetTargetGraphic(Kept(close, keeper, "Sprites/Common/Close", Color::white(), true));

    // The list below the bar.
    auto* view = StretchedRectNode("ScrollView", root);
    view->SetOffsetMin({0, 0});
    view->SetOffsetMax({0, -220});
    // At one percent alpha the fill is practically invisible, but it gives the viewport a graphic
    // under the finger, so a drag that begins between two cards can still scroll the list.
    Fill(view, {1, 1, 1, 0.01f}, true);
    panel->_scrollRectMask = view->gameObject()->AddComponent<engine::RectMask2D>();
    auto* content = RectNode("Content", view, {1080, 0}, {0, 0}, {0.5f, 1});
    // With anchor and pivot both at the top centre, the content grows downwards when its height
    // changes and the first row stays at the top edge.
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(24);
    layout->SetPadding({0, 0, 30, 60});
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // Widths are left alone because the rows differ (1080, 980 and 940); heights are taken from
    // the element that Row adds to each of them.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    // Sizes the content to its rows, which sets how far the list scrolls. As built, with the
    // thank-you note hidden: 600 + 600 + 490 + 400, three gaps of 24 and 90 of padding make 2252.
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    panel->_scrollContentLayoutElement = content->gameObject()->AddComponent<engine::LayoutElement>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(view);
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    panel->_scrollRect = scroll;

    // The order of these calls is the order on screen, as the layout group stacks children in the
    // order they were added.
    panel->_firstGoldLineLayoutElement = BuildGoldLine(content, "GoldLine1", 0, panel);
    panel->_secondGoldLineLayoutElement = BuildGoldLine(content, "GoldLine2", 2, panel);
    panel->_limitTimeRemoveAdItem = BuildLimitItem(content);
    panel->_unLimitTimeRemoveAdItem = BuildPlainItem(content);
    auto* pay = RectNode("PayTip", content, {940, 150});
    Row(pay, 150);
    Plate(pay, keeper, {1, 1, 1, 0.8f});
    Kept(RectNode("Icon", pay, {110, 110}, {-380, 0}), keeper, "Sprites/Shop/NoAds", Color::white());
    Keyed(RectNode("Text", pay, {700, 120}, {60, 0}), 38, kInk, 1030015)
        ->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    panel->_payTip = pay->gameObject();
    // Hidden rows take no space in the layout, so the note adds its 150 and one more gap once it
    // is activated.
    pay->gameObject()->SetActive(false);

    // The help bubble, placed below the help button that asks for it.
    auto* tip = RectNode("Tip", root, {620, 200});
    tip->SetPivot({0.5f, 1});
    Plate(tip, keeper, {0.2f, 0.16f, 0.14f, 0.94f});
    Keyed(RectNode("Text", tip, {560, 170}), 30, Color::white(), 1030014)
        ->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    tip->gameObject()->SetActive(false);
    panel->_tipTransform = tip;
    return root->gameObject();
}

engine::SkeletonGraphic* Skeleton(engine::RectTransform* rt, const char* key) {
    auto* skeleton = rt->gameObject()->AddComponent<engine::SkeletonGraphic>();
    // The skeletons are decoration and must not catch touches meant for controls around them.
    skeleton->SetRaycastTarget(false);
    SetSkeletonFromStore(skeleton, key);
    return skeleton;
}

// Builds the sale's panel the same way as the shop's. The two top texts, the countdown and the
// footer get no text here and must be filled by the panel; the start button's label is localized
// by its key.
engine::GameObject* BuildBlack5Panel(engine::Transform* parent) {
    auto* root = StretchedRectNode(Black5UIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<Black5UIPanel>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Fade;
    Fill(StretchedRectNode("Dim", root), {0.04f, 0.03f, 0.08f, 0.8f}, true);

    auto* card = RectNode("Card", root, {940, 1280}, {0, -20});
    Plate(StretchedRectNode("Bg", card), keeper, {0.16f, 0.12f, 0.2f, 1}, true);

    auto* titleAnim = RectNode("TitleAnim", card, {900, 300}, {0, 470});
    panel->_titleAnim = Skeleton(titleAnim, "Spines/Black5Title");
    // Created after the title skeleton so that both headline texts draw on top of its ribbon.
    auto* top2 = RectNode("TopText2", card, {680, 100}, {0, 472});
    panel->_topText2 = Label(top2, 66, {1, 0.85f, 0.3f, 1});
    Outline(top2, {0.35f, 0.1f, 0.05f, 1});
    auto* top3 = RectNode("TopText3", card, {680, 90}, {0, 340});
    panel->_topText3 = Label(top3, 70, Color::white());
    Outline(top3, {0.55f, 0.1f, 0.2f, 1});

    auto* coinAnim = RectNode("CoinAnim", card, {600, 415}, {0, 70});
    panel->_coinAnim = Skeleton(coinAnim, "Spines/Black5Coins");

    auto* clock = RectNode("Countdown", card, {480, 80}, {0, -200});
    Plate(clock, keeper, {1, 1, 1, 0.92f});
    auto* face = RectNode("Clock", clock, {64, 64}, {-190, 0});
    Kept(face, keeper, "Sprites/LevelPass/Clock", Color::white());
    auto* hand = RectNode("Pointer", face, {7, 22}, {0, 0});
    // The hand turns about its pivot, so the pivot sits at the bottom centre and is placed on the
    // middle of the face. At 22 long it stays within the 32 from the centre to the edge of the
    // 64-unit face.
    hand->SetPivot({0.5f, 0});
    hand->SetAnchoredPosition({0, 0});
    Fill(hand, {0.3f, 0.18f, 0.08f, 1});
    panel->_timePointer = hand;
    panel->_cutdownText = Label(RectNode("CutdownText", clock, {380, 70}, {30, 0}), 42, shop::kPanelGrey);

    auto* bottom = RectNode("BottomText1", card, {820, 110}, {0, -330});
    panel->_bottomText1 = Label(bottom, 40, Color::white());
    panel->_bottomText1->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);

    auto* start = RectNode("StartBtn", card, {480, 140}, {0, -490});
    panel->_startBtn = AtlasButton(start, "cm_btn_yellow");
    auto* startText = StretchedRectNode("Text", start);
    Keyed(startText, 56, Color::white(), 1030016);
    Outline(startText, {0.65f, 0.38f, 0.02f, 1});

    // Centred at (430, 600) in a 940 by 1280 card, the button reaches 15 units past the right and
    // top edges. It overlaps the title skeleton's rect, so it is created last to stay on top.
    auto* close = RectNode("CloseBtn", card, {110, 110}, {430, 600});
    panel->_closeBtn = close->gameObject()->AddComponent<engine::Button>();
    panel->_closeBtn->SetTargetGraphic(Kept(close, keeper, "Sprites/Common/Close", Color::white(), true));
    return root->gameObject();
}

}  // namespace

// Stores the builder functions; the panels are built when a template is instantiated. The panel
// keys join the UIManager prefix and the panel's `kPanelName`, so renaming a panel changes its key
// too.
void RegisterShopTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + ShopUIPanel::kPanelName, BuildShopPanel);
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + Black5UIPanel::kPanelName,
                           BuildBlack5Panel);
    RegisterHomeFeatureButton(store, FunctionType::Black5, &BuildFunctionBtnBlack5);
}

}  // namespace tessavel
