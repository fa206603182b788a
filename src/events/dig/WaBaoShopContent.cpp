// The wand shop's templates built in code: "Main/WaBaoBuyMagicWandUIPanel" (the themed top frame
// and ribbon, the next-level, video and gold offers, the pack pages' list with its dots, the coin
// bar) and the pack pages "Widgets/WabaoBuy_StarterPack", "_DeluxePack" and "_UltimatePack".
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ShineSweep.h"
#include "events/dig/WaBaoScreenRules.h"
#include "events/dig/WaBaoShopPanels.h"
#include "events/dig/WaBaoShopRules.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/PageDot.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

using namespace templateparts;
using engine::Color;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kDim{0.05f, 0.03f, 0.1f, 0.78f};

constexpr Color Rgb(unsigned rgb, float a = 1) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, a};
}

// A null sprite is accepted and leaves a plain tinted image. The builders below use that for the
// images they hand to the panel and page components without art. Aspect is preserved by default,
// so a caller that wants stretching must switch it off afterwards.
engine::Image* Picture(engine::RectTransform* rt, engine::Sprite* sprite, Color color = kWhite, bool raycast = false) {
    engine::Image* image = Fill(rt, color, raycast);
    if (sprite) image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    return image;
}

// One border width serves all four sides, so it has to suit the art behind the key: 84 for the
// pill, 190 for the panel plate. If the keeper returns no sprite, the image keeps its flat colour.
engine::Image* Sliced(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key, Color color,
                      bool raycast = false, float border = 30) {
    engine::Image* image = Fill(rt, color, raycast);
    if (engine::Sprite* s = keeper->KeepSliced(key, {border, border, border, border})) image->SetSprite(s);
    image->SetType(engine::Image::Type::Sliced);
    return image;
}

// These sprites come from the shared atlas manager, not from the SpriteKeeper that the other
// helpers load through.
engine::Sprite* Common(const char* name) {
    return SpriteAtlasDataManager::Instance().GetSprite(wabao::kCommonAtlas, name);
}

// A localized label with a dark outline and a soft shadow.
LocalizationText* Label(engine::RectTransform* rt, int size, Color colour, Color outline, int key = 0) {
    // Key 0 is for labels whose text is set separately, such as prices; the others pass their
    // localization key here.
    LocalizationText* text = Localized(rt, size, colour, key);
    Outlined(rt, outline, 3);
    rt->gameObject()->AddComponent<engine::Shadow>()->SetEffectColor({0, 0, 0, 0.35f});
    return text;
}

// A pill button with a label.
engine::Button* Pill(engine::RectTransform* rt, SpriteKeeper* keeper, Color face) {
    // The plate takes raycasts because it is the graphic the button is built on.
    engine::Image* plate = Sliced(rt, keeper, "Sprites/HelpGame/Pill", face, true, 84);
    return ButtonOn(rt, plate);
}

engine::Button* CloseCross(engine::RectTransform* rt, SpriteKeeper* keeper) {
    engine::Image* disc = Picture(rt, keeper->Keep("Sprites/HelpGame/Disc"), Rgb(0xe2574c), true);
    auto* mark = RectNode("Mark", rt, rt->sizeDelta());
    // The letter is half the button's height, so the 110 high close button gets size 55. This
    // reads sizeDelta as the real size, which holds for fixed-size nodes but not for stretched
    // ones.
    Plain(mark, int(rt->sizeDelta().y * 0.5f), kWhite)->SetText("X");
    Outlined(mark, Rgb(0x5a1410), 2);
    return ButtonOn(rt, disc);
}

// One offer card: a plate, the wand picture with its pop anchor, and the button under it.
struct Offer {
    // These pointers are borrowed from the card's node tree, which owns them. The button is still
    // a bare rect here, so that the caller can choose the pill's colour and keep the resulting
    // button.
    engine::Image* wand = nullptr;
    engine::RectTransform* anchor = nullptr;
    engine::RectTransform* button = nullptr;
};
// Cards are 300 wide and placed at -330, 0 and 330, which leaves gaps of 30 and puts the outer
// edges at ±480, inside the 1000 wide row.
Offer OfferCard(const char* name, engine::RectTransform* parent, SpriteKeeper* keeper, float x) {
    auto* card = RectNode(name, parent, {300, 400}, {x, 0});
    Sliced(StretchedRectNode("Plate", card), keeper, "Sprites/HelpGame/Plate", Rgb(0xfff6e6), false, 44);
    Offer o;
    auto* wand = RectNode("Wand", card, {170, 170}, {0, 70});
    o.wand = Picture(wand, Common("sticker_icon_magic"));
    o.anchor = RectNode("PopAnchor", card, {10, 10}, {0, 150});
    auto* one = RectNode("Count", card, {200, 60}, {0, -30});
    Plain(one, 44, Rgb(0x5b3a1a))->SetText("x1");
    o.button = RectNode("Button", card, {260, 110}, {0, -130});
    return o;
}

// Builds the node tree first, then adds the panel component and fills its references, since the
// fields point at nodes that must already exist. The theme's frame and ribbon are left without
// sprites.
engine::GameObject* BuildShop(engine::Transform* parent) {
    engine::RectTransform* panelRoot = StretchedRectNode(WaBaoBuyMagicWandUIPanel::kPanelName, parent);
    // Added before any art is loaded, because the helpers below load their sprites through it.
    auto* keeper = panelRoot->gameObject()->AddComponent<SpriteKeeper>();
    panelRoot->gameObject()->AddComponent<engine::CanvasGroup>();
    // The dimmed backdrop takes raycasts, so taps beside the plate do not fall through to what
    // lies behind the shop.
    Fill(StretchedRectNode("Bg", panelRoot), kDim, true);

    auto* root = RectNode("Root", panelRoot, {1040, 1640}, {0, -40});
    Sliced(StretchedRectNode("Plate", root), keeper, "Sprites/Common/Panel_Bg", Rgb(0xfdf0d8), true, 190);
    auto* top = RectNode("TopBg", root, {1040, 420}, {0, 610});
    auto* ribbon = RectNode("TitleBg", root, {820, 170}, {0, 800});
    auto* titles = RectNode("Titles", root, {700, 110}, {0, 812});

    // The offers, under the themed top frame.
    auto* offers = RectNode("Offers", root, {1000, 420}, {0, 330});
    const Offer level = OfferCard("NextLevel", offers, keeper, -330);
    const Offer video = OfferCard("Video", offers, keeper, 0);
    const Offer gold = OfferCard("Gold", offers, keeper, 330);

    // The pack pages.
    auto* frame = RectNode("ScrollView", root, {1080, 820}, {0, -300});
    // Clips the neighbouring pages. A pack page is 1080 × 820, the same as this frame, so one page
    // fills the view exactly; change both sizes together.
    frame->gameObject()->AddComponent<engine::RectMask2D>();
    // The drags land on the view itself.
    Fill(frame, {1, 1, 1, 0}, true);
    auto* content = RectNode("Content", frame, {1080, 820});
    // Anchors and pivot sit at the left middle, so the content grows to the right as pages are
    // added and x = 0 lines the first page up with the view's left edge.
    content->SetAnchorMin({0, 0.5f});
    content->SetAnchorMax({0, 0.5f});
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = frame->gameObject()->AddComponent<WaBaoPackScroll>();
    scroll->SetContent(content);
    scroll->SetViewport(frame);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // The list shares the scroll's node, and its direction has to agree with the horizontal-only
    // scrolling set above.
    auto* list = frame->gameObject()->AddComponent<RecyclingList>();
    list->direction = RecyclingList::Direction::Horizontal;

    auto* dots = RectNode("Dots", root, {300, 40}, {0, -680});
    auto* dotTemplate = RectNode("Dot", dots, {28, 28});
    Picture(dotTemplate, keeper->Keep("Sprites/HelpGame/Disc"), Rgb(0x8a5a2b));
    auto* dot = dotTemplate->gameObject()->AddComponent<PageDot>();
    dot->canvasGroup = dotTemplate->gameObject()->AddComponent<engine::CanvasGroup>();
    // The layout group arranges the dots in the row, so the template is given a size but no
    // position.
    auto* layout = dots->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(24);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* dotManager = dots->gameObject()->AddComponent<PageDotManager>();
    dotManager->dotTemplate = dot;

    auto* close = RectNode("CloseBtn", root, {110, 110}, {470, 790});

    auto* panel = panelRoot->gameObject()->AddComponent<WaBaoBuyMagicWandUIPanel>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Fade;
    panel->_root = root;
    panel->_topBgImage = Picture(top, nullptr);
    panel->_titleBgImage = Picture(ribbon, nullptr);
    // The three arrays are read in parallel and the loop count is written out, so a further title
    // needs an entry in each array and a higher bound. The titles share one text key and differ in
    // their outline colour.
    const char* titleNames[] = {"_titleText_10000", "_titleText_10001", "_titleText_10002"};
    const unsigned titleOutlines[] = {0x6a1f00, 0x123f7a, 0x7a1050};
    engine::Ref<engine::RectTransform>* titleFields[] = {&panel->_titleText_10000, &panel->_titleText_10001,
                                                         &panel->_titleText_10002};
    for (int i = 0; i < 3; ++i) {
        auto* t = RectNode(titleNames[i], titles, {700, 110});
        Label(t, 64, kWhite, Rgb(titleOutlines[i]), 1030011);
        // Every title starts hidden, so none shows until one is activated through its field.
        t->gameObject()->SetActive(false);
        *titleFields[i] = t;
    }
    panel->_closeBtn = CloseCross(close, keeper);

    panel->_jumpLevelBtn = Pill(level.button, keeper, kWhite);
    auto* levelText = RectNode("Text", level.button, {240, 100});
    panel->_jumpLevelText = Label(levelText, 40, kWhite, Rgb(0x1f5a12));
    // This card offers a level instead of a wand, so another picture goes on the same card at the
    // wand's position (0, 70), and the wand that OfferCard made is switched off below.
    Picture(RectNode("Wand", level.wand->transform()->parent(), {150, 150}, {0, 70}),
            keeper->Keep("Sprites/Common/Piece"));
    level.wand->gameObject()->SetActive(false);

    panel->_item2MagicWandImage = video.wand;
    panel->_item2MagicWandIcon = video.anchor;
    panel->_watchAdBtn = Pill(video.button, keeper, Rgb(0x3fa9f5));
    // The button's states are separate nodes stacked on the same rect, so a state is shown by
    // toggling nodes rather than rewriting one label. The countdown is switched off at build time;
    // Normal and Loading are left active.
    auto* normal = RectNode("Normal", video.button, {240, 100});
    // The size of 40 given to Label is replaced by 30 on the text component beside it. The lookup
    // is used without a check, so it relies on Label having put a Text on that node.
    Label(normal, 40, kWhite, Rgb(0x0d4a7a), 4000005)->gameObject()->GetComponent<engine::Text>()->SetFontSize(30);
    panel->_watchAdNoraml = normal;
    auto* loading = RectNode("Loading", video.button, {240, 100});
    Plain(loading, 40, Rgb(0xe8f4ff))->SetText("...");
    panel->_watchAdLoading = loading;
    auto* cd = RectNode("CD", video.button, {240, 100});
    Plain(cd, 36, kWhite);
    cd->gameObject()->SetActive(false);
    panel->_watchAdCDText = cd;

    panel->_item3MagicWandImage = gold.wand;
    panel->_item3MagicWandIcon = gold.anchor;
    panel->_costGoldBtn = Pill(gold.button, keeper, Rgb(0x43b649));
    // The coin spans -90 to -30 and the price box -30 to 110, so they meet without overlapping.
    // Widening one means moving the other.
    auto* coin = RectNode("Coin", gold.button, {60, 60}, {-60, 0});
    Picture(coin, keeper->Keep("Sprites/Common/Coin"));
    auto* price = RectNode("Text", gold.button, {140, 100}, {40, 0});
    panel->_costGoldText = Label(price, 44, kWhite, Rgb(0x1f5a12));
    panel->_costGoldText->SetText(std::to_string(100), false);

    panel->_scrollViewRectTransform = frame;
    panel->loopListView = list;
    panel->dotManager = dotManager;

    // The coin bar is optional: if its template does not load, the shop is still built and
    // _coinBarCanvasGroup stays unset.
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(kCoinBarKey)) {
        engine::GameObject* bar = tpl->Instantiate(panelRoot, false);
        // Balances the Load above. It comes before the check on bar so that the template is
        // released even when instantiating gives nothing.
        engine::AssetStore::Instance().Release(tpl);
        if (bar) {
            auto* barRect = static_cast<engine::RectTransform*>(bar->transform());
            // The bar hangs on the full-screen panel and not on Root, so its position counts from
            // the panel's centre and does not follow Root's offset of -40.
            barRect->SetAnchorMin({0.5f, 0.5f});
            barRect->SetAnchorMax({0.5f, 0.5f});
            barRect->SetAnchoredPosition({-330, 880});
            auto* group = bar->GetComponent<engine::CanvasGroup>();
            // An existing group is reused and a missing one added, so the field is filled whenever
            // there is a bar.
            panel->_coinBarCanvasGroup = group ? group : bar->AddComponent<engine::CanvasGroup>();
        }
    }
    return panelRoot->gameObject();
}

// A pack page: its background, the pack, what it holds, the price (and the full price crossed
// out with the discount badge for the two larger packs) and the buy button.
engine::GameObject* BuildPage(engine::Transform* parent, const char* type) {
    // Wrapping the type in a string_view compares the characters; comparing two char pointers
    // would test their addresses.
    const bool starter = std::string_view(type) == wabao::kStarterPack;
    auto* root = RectNode((std::string("WabaoBuy_") + type).c_str(), parent, {1080, 820});
    // A page is its own template, instantiated apart from the shop, so it keeps its sprites itself
    // instead of leaning on the shop's keeper.
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* page = root->gameObject()->AddComponent<WaBaoBuyChild>();
    page->_itemBuyItemBgImage = Picture(RectNode("Bg", root, {1000, 780}), nullptr);
    // Undoes Picture's default so that the background fills its 1000 × 780 rect whatever the art's
    // proportions.
    page->_itemBuyItemBgImage->SetPreserveAspect(false);
    page->_itemBuyItemBoxImage = Picture(RectNode("Box", root, {440, 400}, {-230, 40}), nullptr);
    // A light sweeping over the pack now and then.
    auto* mask = RectNode("ShineMask", root, {440, 400}, {-230, 40});
    mask->gameObject()->AddComponent<engine::RectMask2D>();
    auto* shine = StretchedRectNode("Shine", mask)->gameObject()->AddComponent<engine::ShineSweep>();
    shine->SetColor({1, 1, 0.9f, 0.35f});
    shine->SetWidth(0.2f);
    shine->SetAngle(25);
    shine->SetLocation(1);
    // The shine lies over the pack, so it must not catch the drags meant for the scroll view.
    shine->SetRaycastTarget(false);
    page->_shinyEffectForUgui = shine;

    // Within the 340 wide row the icon spans -155 to -65 and the text -50 to 170, flush with the
    // row's right edge. The gold row below uses the same offsets with a slightly smaller icon.
    auto* wandRow = RectNode("Wands", root, {340, 100}, {210, 170});
    Picture(RectNode("Icon", wandRow, {90, 90}, {-110, 0}), Common("sticker_icon_magic"));
    page->_itemMagicWandText = Label(RectNode("Text", wandRow, {220, 100}, {60, 0}), 64, kWhite, Rgb(0x5a2a00));
    auto* goldRow = RectNode("Gold", root, {340, 100}, {210, 60});
    Picture(RectNode("Icon", goldRow, {80, 80}, {-110, 0}), keeper->Keep("Sprites/Common/Coin"));
    page->_itemGoldText = Label(RectNode("Text", goldRow, {220, 100}, {60, 0}), 60, kWhite, Rgb(0x5a2a00));

    auto* tip = RectNode("Tip", root, {420, 70}, {170, 280});
    page->_itemTipText = Label(tip, 40, kWhite, Rgb(0x7a00ad), 1030013);

    // On the starter page _itemPreCostText, _discountItem and _discountText stay unset, so code
    // that uses them has to allow for null.
    if (!starter) {
        auto* pre = RectNode("PreCost", root, {300, 60}, {210, -60});
        page->_itemPreCostText = Localized(pre, 40, Rgb(0x8a6a50));
        page->_itemPreCostText->SetText("US$ --", false);
        // A child of the price, so it moves and hides with it. Its width is fixed at 180 and does
        // not follow the length of the text.
        Fill(RectNode("Strike", pre, {180, 5}), Rgb(0xd0393b));
        auto* badge = RectNode("Discount", root, {170, 170}, {400, 290});
        Picture(badge, keeper->Keep("Sprites/HelpGame/Disc"), Rgb(0xe2434b));
        // The field holds the whole badge, so hiding it takes the label along. The tilt below
        // turns the text alone, not the disc.
        page->_discountItem = badge;
        auto* off = RectNode("Text", badge, {160, 120});
        page->_discountText = Label(off, 40, kWhite, Rgb(0x6a0a0a), 4070048);
        page->_discountText->gameObject()->transform()->SetLocalEulerAngles({0, 0, 12});
    }
    auto* buy = RectNode("BuyBtn", root, {380, 130}, {210, -170});
    page->_itemBtn = Pill(buy, keeper, Rgb(0x43b649));
    page->_itemCostText = Label(RectNode("Text", buy, {360, 120}), 52, kWhite, Rgb(0x1f5a12));
    page->_itemCostText->SetText("US$ --", false);
    return root->gameObject();
}

}  // namespace

// The dot components are registered ahead of the templates, because BuildShop adds them to its
// nodes. Nothing is built here; the store receives the builder functions.
void RegisterWaBaoShopTemplates(engine::AssetStore& store) {
    RegisterPageDotComponents();
    const std::string prefix(UIManager::kTemplatePrefix);
    store.RegisterTemplate(prefix + WaBaoBuyMagicWandUIPanel::kPanelName, BuildShop);
    // The lambda captures the pointer by value because it runs long after the loop variable is
    // gone. The same string ends the template's key and selects the layout in BuildPage, so the
    // two cannot drift apart.
    for (const char* type : {wabao::kStarterPack, wabao::kDeluxePack, wabao::kUltimatePack})
        store.RegisterTemplate(std::string(WaBaoBuyMagicWandUIPanel::kPageTemplatePrefix) + type,
                               [type](engine::Transform* p) { return BuildPage(p, type); });
}

}  // namespace tessavel
