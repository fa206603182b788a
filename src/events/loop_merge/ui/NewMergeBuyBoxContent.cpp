/*
 * Builds the box shop's panel and its three pack cards in code, node by node, and registers the
 * builders as templates under the names the panel later loads them by. Each builder fills the
 * component's fields directly while it lays out the tree, so the panel and card code finds its
 * texts, images and buttons already wired. The prices, tints and frames given here are defaults:
 * at run time the theme's art and the store's prices replace them where they can be had, and the
 * rest stays visible.
 */
#include "events/loop_merge/ui/NewMergeBuyBoxContent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShineSweep.h"
#include "events/loop_merge/ui/NewMergeBuyBoxRules.h"
#include "events/loop_merge/ui/NewMergeBuyBoxUIPanel.h"
#include "events/loop_merge/ui/NewMergeTemplateParts.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/PageDot.h"

namespace tessavel {

namespace {

using engine::Color;
using newmergeparts::Rgb;
using newmergeparts::Caption;
using newmergeparts::Sliced;
using templateparts::Fill;
using templateparts::Localized;
using templateparts::Plain;

constexpr const char* kDisc = "Sprites/HelpGame/Disc";
constexpr const char* kPill = "Sprites/HelpGame/Pill";
constexpr const char* kPanelBg = "Sprites/Common/Panel_Bg";
constexpr const char* kCoin = "Sprites/Common/Coin";
constexpr const char* kVideo = "Sprites/Home/VideoMarker";
constexpr int kTitleKey = 4050090;
// A card's root has this same size, so one card fills the carousel's window, and Pitch, which
// reads the list's width, moves by exactly one card.
constexpr engine::Vector2 kListSize{900, 800};
constexpr engine::Vector2 kCardSize{820, 760};

struct CardLook {
    const char* pack;
    unsigned plate;
    const char* price;
    const char* former;  // null: no former price nor badge
};

// A pack card: the theme's card picture over a warm plate, the heap of boxes, what it holds, the
// price on the buy button, and for the bigger packs the former price struck through and a badge.
engine::GameObject* BuildCard(engine::Transform* parent, const CardLook& look) {
    const std::string name = std::string(newmergeshop::kCardTemplatePrefix) + look.pack;
    engine::RectTransform* root = RectNode(name.c_str(), parent, kListSize);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    auto* card = go->AddComponent<NewMergeBuyChild>();
    engine::RectTransform* plate = RectNode("Plate", root, kCardSize);
    Sliced(plate, keeper, kPanelBg, Rgb(look.plate));
    engine::RectTransform* bg = RectNode("Bg", root, kCardSize);
    engine::Image* bgImage = Fill(bg, Color::white());
    // Clear until StartChild has the theme's background, which it sets together with a white
    // colour. When that picture cannot be loaded the image stays unseen and the plate behind it
    // makes the card.
    bgImage->SetColor({1, 1, 1, 0});
    card->_bgImage = bgImage;
    engine::RectTransform* glow = RectNode("Glow", root, {320, 300}, {0, 150});
    Fill(glow, {1, 0.97f, 0.8f, 0.45f})->SetSprite(keeper->Keep(kDisc));
    engine::RectTransform* icon = RectNode("Icon", root, {420, 340}, {0, 150});
    // Left without a sprite, which StartChild tests for: if the pack's picture fails to load, the
    // theme's box is shown instead.
    card->_iconImage = Fill(icon, Color::white());
    card->_iconImage->SetPreserveAspect(true);
    // What the pack holds: boxes on the left, gold on the right.
    engine::RectTransform* counts = RectNode("Counts", root, {700, 110}, {0, -70});
    Sliced(counts, keeper, kPill, {0.35f, 0.16f, 0.05f, 0.35f});
    // StartChild finds this node by the path Counts/BoxIcon and not through a field, so both names
    // have to stay as they are. It is clear until the box sprite is set.
    engine::RectTransform* boxIcon = RectNode("BoxIcon", counts, {80, 80}, {-250, 0});
    engine::Image* boxImage = Fill(boxIcon, Color::white());
    boxImage->SetPreserveAspect(true);
    boxImage->SetColor({1, 1, 1, 0});
    card->_boxCountText = Caption(RectNode("BoxCount", counts, {200, 90}, {-120, 0}), 54, Color::white());
    engine::RectTransform* coin = RectNode("CoinIcon", counts, {74, 74}, {80, 0});
    Fill(coin, Color::white())->SetSprite(keeper->Keep(kCoin));
    card->_goldCountText = Caption(RectNode("GoldCount", counts, {220, 90}, {220, 0}), 54, Color::white());
    // For the starter pack the three fields set in here stay null; StartChild and UpdateShow test
    // them before use.
    if (look.former) {
        engine::RectTransform* former = RectNode("OldPrice", root, {300, 60}, {0, -170});
        card->_oldPriceText = Plain(former, 40, {0.45f, 0.25f, 0.15f, 1});
        card->_oldPriceText->SetText(look.former);
        Fill(RectNode("Strike", former, {150, 5}), {0.8f, 0.15f, 0.1f, 1});
        engine::RectTransform* badge = RectNode("Discount", root, {170, 170}, {320, 290});
        Fill(badge, Rgb(0xE5352B))->SetSprite(keeper->Keep(kDisc));
        card->_discountBadge = badge;
        card->_discountText = Localized(RectNode("Text", badge, {150, 120}), 36, Color::white());
        templateparts::Outlined(static_cast<engine::RectTransform*>(card->_discountText->transform()), Rgb(0x7A0D08), 2);
        // The pack name is wrapped in a std::string so that == compares characters and not
        // pointers. The two texts equal DiscountPercent's fallbacks and fit the default prices:
        // 3.00 off 12.99 is 23.09 percent, and 1.00 off 5.99 is 16.69, rounded to 17.
        card->_discountText->SetText(look.pack == std::string(newmergeshop::kUltimatePack) ? "23% OFF" : "17% OFF", false);
    }
    engine::RectTransform* buy = RectNode("BuyBtn", root, {400, 130}, {0, -285});
    engine::Image* buyImage = Sliced(buy, keeper, kPill, Rgb(0x3DAA3F), true);
    card->_buyBtn = templateparts::ButtonOn(buy, buyImage);
    card->_priceText = Caption(RectNode("Price", buy, {360, 110}), 56, Color::white(), Rgb(0x1C5E1D));
    card->_priceText->SetText(look.price);
    auto* shineRt = StretchedRectNode("Shine", buy);
    auto* shine = shineRt->gameObject()->AddComponent<engine::ShineSweep>();
    // The shine is stretched over the whole buy button, so it must not take the touches meant for
    // the button beneath.
    shine->SetRaycastTarget(false);
    shine->SetColor({1, 1, 1, 0.7f});
    shine->SetLocation(1.0f);
    card->_shine = shine;
    return go;
}

engine::GameObject* BuildStarter(engine::Transform* parent) {
    return BuildCard(parent, {newmergeshop::kStarterPack, 0xF7D9A8, "$1.99", nullptr});
}
engine::GameObject* BuildDeluxe(engine::Transform* parent) {
    return BuildCard(parent, {newmergeshop::kDeluxePack, 0xF9C98C, "$4.99", "$5.99"});
}
engine::GameObject* BuildUltimate(engine::Transform* parent) {
    return BuildCard(parent, {newmergeshop::kUltimatePack, 0xFBB96E, "$9.99", "$12.99"});
}

// The tree is a dimming layer and one content node that holds all the rest, so shifting the
// content for a theme moves every control with it.
engine::GameObject* BuildShop(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(NewMergeBuyBoxUIPanel::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    Fill(StretchedRectNode("Dim", root), {0, 0, 0, 0.65f}, true);
    engine::RectTransform* content = RectNode("Content", root, {980, 1560}, {0, -60});
    Sliced(content, keeper, kPanelBg, Rgb(0xFFF1D6));
    auto* panel = go->AddComponent<NewMergeBuyBoxUIPanel>();
    panel->_content = content;
    engine::RectTransform* top = RectNode("TopFrame", content, {980, 320}, {0, 650});
    // This tinted, sliced frame shows until Start has the theme's frame, and stays if that picture
    // is missing. Start resets the type and colour along with the sprite, as the tint would
    // otherwise stain the art.
    panel->_topFrame = Fill(top, {1, 1, 1, 1});
    panel->_topFrame->SetColor(Rgb(0xF4A640));
    panel->_topFrame->SetSprite(keeper->KeepSliced(kPanelBg, {40, 40, 40, 40}));
    panel->_topFrame->SetType(engine::Image::Type::Sliced);
    engine::RectTransform* strip = RectNode("TitleStrip", content, {860, 170}, {0, 760});
    panel->_titleStrip = Sliced(strip, keeper, kPill, Rgb(0xE2574C));
    // The four titles share one caption and differ in name. Their order is a contract with Start,
    // which shows index i for title style 20000 + i, so style 20002 is index 2. Until then the
    // first is active.
    for (int i = 0; i < 4; ++i) {
        const std::string n = "Title_" + std::to_string(20000 + i);
        engine::RectTransform* title = RectNode(n.c_str(), strip, {760, 120}, {0, 6});
        Localized(title, 66, Color::white(), kTitleKey);
        templateparts::Outlined(title, Rgb(0x7A1E14), 3);
        title->gameObject()->SetActive(i == 0);
        panel->_titleTexts.push_back(title->gameObject());
    }
    // The free ways: a level on the left, a video box on the right.
    engine::RectTransform* level = RectNode("LevelBtn", content, {430, 150}, {-225, 500});
    panel->_levelBtnImage = Sliced(level, keeper, kPill, Color::white(), true);
    panel->_levelBtn = templateparts::ButtonOn(level, panel->_levelBtnImage.get());
    panel->_levelText = Caption(RectNode("Text", level, {400, 120}), 54, Color::white());
    engine::RectTransform* video = RectNode("VideoBtn", content, {430, 150}, {225, 500});
    engine::Image* videoImage = Sliced(video, keeper, kPill, Rgb(0xF0B429), true);
    panel->_videoBtn = templateparts::ButtonOn(video, videoImage);
    engine::RectTransform* box = RectNode("BoxIcon", video, {130, 130}, {-130, 4});
    panel->_videoBoxImage = Fill(box, Color::white());
    panel->_videoBoxImage->SetPreserveAspect(true);
    // Ready, Loading and Cd are the video button's three states. UpdateWatchADBtnShow switches
    // between the first two and StartCDTime to the third; the countdown starts hidden.
    engine::RectTransform* ready = RectNode("Ready", video, {300, 130}, {60, 0});
    Fill(RectNode("Video", ready, {80, 80}, {-50, 0}), Color::white())->SetSprite(keeper->Keep(kVideo));
    Caption(RectNode("Plus", ready, {140, 100}, {60, 0}), 54, Color::white(), Rgb(0x8A5200))->SetText("+1");
    panel->_videoReady = ready->gameObject();
    engine::RectTransform* loading = RectNode("Loading", video, {300, 130}, {60, 0});
    Caption(RectNode("Dots", loading, {260, 100}), 54, {1, 1, 1, 0.85f}, Rgb(0x8A5200))->SetText("...");
    panel->_videoLoading = loading->gameObject();
    panel->_videoCdText = Caption(RectNode("Cd", video, {260, 60}, {60, -90}), 34, Color::white());
    panel->_videoCdText->gameObject()->SetActive(false);
    // The pack carousel and its dots.
    engine::RectTransform* listRt = RectNode("List", content, kListSize, {0, -80});
    engine::RectTransform* viewport = StretchedRectNode("Viewport", listRt);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    Fill(viewport, {1, 1, 1, 0}, true);
    engine::RectTransform* cards = RectNode("Cards", viewport, {kListSize.x, kListSize.y});
    // Anchored and pivoted at the left edge with equal x anchors, the content keeps its own width
    // and can grow to the right; at x 0 its left edge lines up with the window's.
    cards->SetAnchorMin({0, 0.5f});
    cards->SetAnchorMax({0, 0.5f});
    cards->SetPivot({0, 0.5f});
    cards->SetAnchoredPosition({0, 0});
    auto* scroll = listRt->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(cards);
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    auto* list = listRt->gameObject()->AddComponent<RecyclingList>();
    list->direction = RecyclingList::Direction::Horizontal;
    panel->_list = list;
    panel->_listRect = listRt;
    engine::RectTransform* dots = RectNode("Dots", content, {300, 40}, {0, -530});
    auto* layout = dots->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(24);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // With expansion and size control off, each dot keeps its own 30 by 30 and the row stays
    // centred: three dots take 3 * 30 + 2 * 24 = 138 of the 300 available.
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    engine::RectTransform* dot = RectNode("Dot", dots, {30, 30});
    Fill(dot, Rgb(0xC2572B))->SetSprite(keeper->Keep(kDisc));
    auto* pageDot = dot->gameObject()->AddComponent<PageDot>();
    pageDot->canvasGroup = dot->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* manager = dots->gameObject()->AddComponent<PageDotManager>();
    manager->dotTemplate = pageDot;
    panel->_dots = manager;
    // Half the content is 490 wide and 780 high, so this 100 by 100 button ends flush with the
    // right edge and rises 30 above the top.
    engine::RectTransform* close = RectNode("CloseBtn", content, {100, 100}, {440, 760});
    engine::Image* closeImage = Fill(close, Rgb(0xDB4B43), true);
    closeImage->SetSprite(keeper->Keep(kDisc));
    panel->_closeBtn = templateparts::ButtonOn(close, closeImage);
    Plain(RectNode("X", close, {100, 100}), 56, Color::white())->SetText("\u2715");
    return go;
}

}  // namespace

// The panel is registered under Main/, the cards under the bare prefix and pack name that Start
// passes to the asset store. A new pack needs a builder and a line here, or its template cannot be
// found.
void RegisterNewMergeBuyBoxTemplates(engine::AssetStore& store) {
    RegisterNewMergeBuyBoxComponents();
    RegisterPageDotComponents();
    store.RegisterTemplate(std::string("Main/") + NewMergeBuyBoxUIPanel::kPanelName, &BuildShop);
    store.RegisterTemplate(std::string(newmergeshop::kCardTemplatePrefix) + newmergeshop::kStarterPack, &BuildStarter);
    store.RegisterTemplate(std::string(newmergeshop::kCardTemplatePrefix) + newmergeshop::kDeluxePack, &BuildDeluxe);
    store.RegisterTemplate(std::string(newmergeshop::kCardTemplatePrefix) + newmergeshop::kUltimatePack, &BuildUltimate);
}

}  // namespace tessavel
