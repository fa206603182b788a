/*
 * Builds the node trees of the gift offer in code: a panel, three sets of pack cards and two
 * themed title overlays. Registration hands the asset store one builder per template key, and each
 * builder makes its root, adds a sprite keeper and the component that will run it, then hangs
 * pictures and texts below. On the way the builders store the nodes that matter in that
 * component's fields, which is how the runtime code reaches them without searching by name. Panel
 * and title overlay use the same sizes and positions, so an overlay centred on the panel lands
 * exactly on the panel's own header.
 */
#include "events/loop_merge/ui/NewMergeGiftContent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineSweep.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/ui/NewMergeGiftUIPanel.h"
#include "events/loop_merge/ui/NewMergeTemplateParts.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"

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
constexpr const char* kStar = "Sprites/Common/Star";
// The offer's title.
constexpr int kTitleKey = 4070091;
constexpr const char* kClockFace = "Sprites/LevelPass/Clock";
constexpr const char* kClockHand = "Assets/Textures/Texture/NewMerge/clock_hand";

// The offer's name on its title picture.
void Titled(engine::RectTransform* title, Color outline) {
    engine::RectTransform* rt = RectNode("Title", title, {640, 110}, {0, 14});
    Localized(rt, 62, Color::white(), kTitleKey);
    templateparts::Outlined(rt, outline, 3);
}

// Builds the countdown's clock and returns the hub node, not the dial or the blade. The hub is
// centred on the dial, so turning the returned transform swings the blade about the dial's centre
// while the face stays still.
engine::Transform* Pointer(engine::RectTransform* parent, SpriteKeeper* keeper, engine::Vector2 at) {
    engine::RectTransform* dial = RectNode("TimeDial", parent, {48, 48}, at);
    engine::Image* face = Fill(dial, Color::white());
    if (engine::Sprite* clock = keeper->Keep(kClockFace)) face->SetSprite(clock);
    else face->SetSprite(keeper->Keep(kDisc));
    // The blade is 25 high and raised 7.5, so its lower end is 12.5 - 7.5 = 5 below the hub, a
    // fifth of its height. A new blade height needs a new offset of 0.3 times that height, or the
    // hand will swing off centre.
    engine::RectTransform* hand = RectNode("TimePointer", dial, {34, 34});
    // The hand's hub lies a fifth of the way up its picture, on the dial's centre.
    engine::Image* blade = Fill(RectNode("Hand", hand, {10, 25}, {0, 7.5f}), Color::white());
    // The blade stays white under a picture so the picture keeps its own colours; only the bare
    // rectangle is darkened, since white would be lost on the white face.
    if (engine::Sprite* picture = keeper->Keep(kClockHand)) blade->SetSprite(picture);
    else blade->SetColor({0.25f, 0.2f, 0.2f, 1});
    return hand;
}

// One pack card, tall and narrow: the pile, what it holds, the former price and badge for the
// bigger packs, and the buy button with the price.
void CardAt(NewMergeGiftUIChild* child, engine::RectTransform* parent, SpriteKeeper* keeper, int index, float x,
            float height, bool rect) {
    // The index must be 0 to 2, because the plate colours and prices below have three entries
    // each. The roots are called R1 to R3 in the intro variant and Card1 to Card3 in the others,
    // so a lookup by name has to know which variant it is in.
    const std::string name = (rect ? "R" : "Card") + std::to_string(index + 1);
    engine::RectTransform* root = RectNode(name.c_str(), parent, {296, height}, {x, 0});
    NewMergeGiftUIChild::Card& card = child->_cards[size_t(index)];
    const unsigned plates[3] = {0xF7D9A8, 0xF9C98C, 0xFBB96E};
    // A flat card with a darker rim: the theme's strip covers it where there is one.
    Fill(StretchedRectNode("Rim", root), Rgb(0xB9793A));
    engine::RectTransform* plate = StretchedRectNode("Plate", root);
    // On a stretched node the size delta is relative to the parent, so -16 leaves 8 units of rim
    // showing on each side.
    plate->SetSizeDelta({-16, -16});
    Fill(plate, Rgb(plates[index]));
    engine::RectTransform* bg = StretchedRectNode("Bg", root);
    // Starts fully transparent, so rim and plate show through until its alpha is raised.
    card.bg = Fill(bg, {1, 1, 1, 0});
    // The contents hang on a box of fixed size and offset rather than on the card, so icons,
    // counts and buttons line up across cards of different heights.
    engine::RectTransform* item = RectNode(("Item" + std::to_string(index + 1)).c_str(), root, {296, 760}, {0, 40});
    engine::RectTransform* icon = RectNode("Icon", item, {260, 230}, {0, 200});
    card.icon = Fill(icon, Color::white());
    card.icon->SetPreserveAspect(true);
    Fill(RectNode("BoxIcon", item, {60, 60}, {-80, 40}), {1, 1, 1, 0});
    card.boxCount = Caption(RectNode("BoxCount", item, {200, 70}, {20, 40}), 46, Color::white());
    Fill(RectNode("CoinIcon", item, {54, 54}, {-80, -40}), Color::white())->SetSprite(keeper->Keep(kCoin));
    card.goldCount = Caption(RectNode("GoldCount", item, {200, 70}, {20, -40}), 46, Color::white());
    // The first card gets no former price and no badge, so its oldPrice and discount stay unset
    // here and shared card code must allow for that.
    if (index > 0) {
        engine::RectTransform* former = RectNode("OldPrice", item, {240, 50}, {0, -130});
        card.oldPrice = Plain(former, 34, {0.45f, 0.25f, 0.15f, 1});
        card.oldPrice->SetText(index == 1 ? "$5.99" : "$12.99");
        Fill(RectNode("Strike", former, {130, 4}), {0.8f, 0.15f, 0.1f, 1});
        // The badge's right edge is at 100 + 60 = 160, 12 past the card's half width of 148. That
        // still fits the 14 unit gap between three cards.
        engine::RectTransform* badge = RectNode("Discount", item, {120, 120}, {100, 330});
        Fill(badge, Rgb(0xE5352B))->SetSprite(keeper->Keep(kDisc));
        card.discount = Localized(RectNode("Text", badge, {110, 90}), 28, Color::white());
        // The percentages follow from the fixed prices: 4.99 against 5.99 is 16.7% off, 9.99
        // against 12.99 is 23.1%. Changing a price here means changing the badge too.
        card.discount->SetText(index == 1 ? "17% OFF" : "23% OFF", false);
        if (index == 2 && rect) {
            // The stamp the intro ends on.
            engine::RectTransform* stamp = RectNode("ani_pieces_stamp", item, {150, 150}, {-80, 330});
            Fill(stamp, Rgb(0xFFC93A))->SetSprite(keeper->Keep(kStar));
            Caption(RectNode("Best", stamp, {140, 60}), 30, Color::white(), Rgb(0x8A5200))->SetText("\u2605");
            child->_stamp = stamp->gameObject();
        }
    }
    engine::RectTransform* buy = RectNode("BuyBtn", item, {250, 100}, {0, -220});
    card.buy = templateparts::ButtonOn(buy, Sliced(buy, keeper, kPill, Rgb(0x3DAA3F), true));
    card.price = Caption(RectNode("Price", buy, {230, 90}), 42, Color::white(), Rgb(0x1C5E1D));
    const char* prices[3] = {"$1.99", "$4.99", "$9.99"};
    card.price->SetText(prices[index]);
    // Only the first two cards get a shine, so _shines is filled for indexes 0 and 1 alone.
    if (index < 2) {
        auto* shine = StretchedRectNode("Shine", buy)->gameObject()->AddComponent<engine::ShineSweep>();
        shine->SetRaycastTarget(false);
        shine->SetColor({1, 1, 1, 0.7f});
        shine->SetLocation(1.0f);
        child->_shines[size_t(index)] = shine;
    }
    // Like the stamp, these are set only in the intro variant; the plain sets leave them empty.
    if (rect) child->_introRects[size_t(index)] = root;
}

// Cards are spread evenly about the centre: two sit at -170 and 170, three at -310, 0 and 310. The
// division is by a float because integer division would push a pair off centre. Intro cards are
// 990, 1060 and 1130 high, and being centred on the same line each stands 35 further out than the
// last at top and bottom.
engine::GameObject* BuildChild(engine::Transform* parent, const char* name, int cards, bool rects) {
    engine::RectTransform* root = RectNode(name, parent, {960, 1200}, {0, -140});
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    auto* child = go->AddComponent<NewMergeGiftUIChild>();
    const float pitch = cards == 2 ? 340.0f : 310.0f;
    for (int i = 0; i < cards; ++i)
        CardAt(child, root, keeper, i, (float(i) - (cards - 1) / 2.0f) * pitch, rects ? 990.0f + 70 * i : 960, rects);
    return go;
}

engine::GameObject* BuildChild2(engine::Transform* parent) {
    return BuildChild(parent, "NewMergeGiftUIChild_2", 2, false);
}
engine::GameObject* BuildChild3(engine::Transform* parent) {
    return BuildChild(parent, "NewMergeGiftUIChild_3", 3, false);
}
engine::GameObject* BuildChild3New(engine::Transform* parent) {
    return BuildChild(parent, "NewMergeGiftUIChild_3_New", 3, true);
}

// The background and title pictures start transparent, so before a theme fills them only the title
// text and the countdown with its clock are visible.
engine::GameObject* BuildTitle(engine::Transform* parent, const char* name) {
    engine::RectTransform* root = StretchedRectNode(name, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    auto* title = go->AddComponent<NewMergeGiftUITitle>();
    engine::RectTransform* bg = RectNode("Bg", root, {1000, 1640}, {0, -40});
    title->bgImage = Fill(bg, {1, 1, 1, 0});
    bg->SetAsFirstSibling();
    auto* header = go->AddComponent<LoopActivityThemeHeader>();
    engine::RectTransform* titleBg = RectNode("TitleBg", root, {860, 240}, {0, 700});
    header->titleBgImage = Fill(titleBg, {1, 1, 1, 0});
    Titled(titleBg, Rgb(0x1B3F73));
    engine::RectTransform* plate = RectNode("CountdownBg", root, {420, 90}, {0, 560});
    header->cutdownBgImage = Fill(plate, {0, 0, 0, 0.35f});
    header->cutdownText = Localized(RectNode("Text", plate, {300, 70}, {24, 0}), 38, Color::white());
    // The cast relies on the text sitting on a node made by RectNode.
    templateparts::Outlined(static_cast<engine::RectTransform*>(header->cutdownText->transform()), {0, 0, 0, 1}, 2);
    header->timePointer = Pointer(plate, keeper, {-160, 0});
    title->loopActivityThemeHeader = header;
    return go;
}
engine::GameObject* BuildTitle20005(engine::Transform* parent) {
    return BuildTitle(parent, "NewMergeGiftUITitle_20005");
}
engine::GameObject* BuildTitle20006(engine::Transform* parent) {
    return BuildTitle(parent, "NewMergeGiftUITitle_20006");
}

engine::GameObject* BuildPanel(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(newmergegift::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    // The dimming hangs on the root beside AnimRoot, so moving or scaling AnimRoot leaves it
    // covering the screen. It is made first to lie behind the rest.
    Fill(StretchedRectNode("Dim", root), {0, 0, 0, 0.65f}, true);
    auto* panel = go->AddComponent<NewMergeGiftUIPanel>();
    engine::RectTransform* anim = RectNode("AnimRoot", root, {1000, 1640});
    panel->_animRoot = anim;
    engine::RectTransform* bg = RectNode("Bg", anim, {1000, 1640}, {0, -40});
    panel->_bgImage = Sliced(bg, keeper, kPanelBg, Rgb(0xFFF1D6));
    engine::RectTransform* title = RectNode("TitleBg", anim, {860, 240}, {0, 700});
    panel->_titleImage = Sliced(title, keeper, kPill, Rgb(0xE2574C));
    Titled(title, Rgb(0x7A1E14));
    engine::RectTransform* plate = RectNode("CountdownBg", anim, {420, 90}, {0, 560});
    panel->_cutdownBgImage = Sliced(plate, keeper, kPill, {0, 0, 0, 0.35f});
    panel->_cutdownText = Localized(RectNode("Text", plate, {300, 70}, {24, 0}), 38, Color::white());
    templateparts::Outlined(static_cast<engine::RectTransform*>(panel->_cutdownText->transform()), Rgb(0x66140C), 2);
    panel->_timePointer = Pointer(plate, keeper, {-160, 0});
    // Overlaps the title picture between x 390 and 430, so it has to come after the title to be
    // drawn on top.
    engine::RectTransform* close = RectNode("CloseBtn", anim, {100, 100}, {440, 760});
    engine::Image* closeImage = Fill(close, Rgb(0xDB4B43), true);
    closeImage->SetSprite(keeper->Keep(kDisc));
    panel->_closeBtn = templateparts::ButtonOn(close, closeImage);
    Plain(RectNode("X", close, {100, 100}), 56, Color::white())->SetText("\u2715");
    panel->_closeBtnCanvasGroup = close->gameObject()->AddComponent<engine::CanvasGroup>();
    return go;
}

}  // namespace

// Nothing is built here; the store receives function pointers taking just a parent. That is why
// each variant has its own small wrapper fixing name, card count and intro flag. A further theme
// title needs a wrapper and a line here with its number after the prefix.
void RegisterNewMergeGiftTemplates(engine::AssetStore& store) {
    RegisterNewMergeGiftComponents();
    store.RegisterTemplate(std::string("Main/") + newmergegift::kPanelName, &BuildPanel);
    store.RegisterTemplate(newmergegift::kChild2, &BuildChild2);
    store.RegisterTemplate(newmergegift::kChild3, &BuildChild3);
    store.RegisterTemplate(newmergegift::kChild3New, &BuildChild3New);
    store.RegisterTemplate(std::string(newmergegift::kTitlePrefix) + "20005", &BuildTitle20005);
    store.RegisterTemplate(std::string(newmergegift::kTitlePrefix) + "20006", &BuildTitle20006);
}

}  // namespace tessavel
