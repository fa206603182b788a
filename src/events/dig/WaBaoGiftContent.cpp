// The gift offer's templates built in code: "Main/WaBaoGiftUIPanel" (the three themed frames with
// their countdowns, the place of the pack block), the two-pack block "Assets/Prefabs/WaBaoGiftUIChild_2",
// the summer block "Assets/Prefabs/WaBaoGiftUIChild_10003" with its columns "R1".."R3" and the stamp,
// and the summer title block "Assets/Prefabs/WaBaoGiftUITitle_10003".
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/text/Shadow.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ShineSweep.h"
#include "events/dig/WaBaoGiftPanels.h"
#include "events/dig/WaBaoScreenRules.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/TemplateParts.h"

namespace tessavel {

using namespace templateparts;
using engine::Color;

namespace {

// Full white leaves a sprite's own colours unchanged, so it is the default tint for pictures as
// well as the label colour.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kDim{0.05f, 0.03f, 0.1f, 0.78f};

// Splits a 0xRRGGBB number into channels from 0 to 1. For example, 0x2b1a40 gives 43/255, 26/255
// and 64/255, about 0.17, 0.10 and 0.25. Bits above the lowest 24 are masked off, so opacity comes
// only from `a`.
constexpr Color Rgb(unsigned rgb, float a = 1) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, a};
}

// A null sprite is accepted and leaves the image with its colour alone, which is how slots to be
// filled later are built. Aspect is kept by default; a background that must cover its whole
// rectangle has to switch that off afterwards.
engine::Image* Picture(engine::RectTransform* rt, engine::Sprite* sprite, Color color = kWhite, bool raycast = false) {
    engine::Image* image = Fill(rt, color, raycast);
    if (sprite) image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    return image;
}

// Uses the same border on all four sides, so corners keep their shape while the middle stretches.
// The image never takes clicks as built; a caller that puts a button on it must turn the raycast
// target on itself.
engine::Image* Sliced(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key, Color color, float border) {
    engine::Image* image = Fill(rt, color, false);
    if (engine::Sprite* s = keeper->KeepSliced(key, {border, border, border, border})) image->SetSprite(s);
    image->SetType(engine::Image::Type::Sliced);
    return image;
}

// Leave `key` at 0 for a label whose text is written later, such as a price or a countdown.
// Outline and shadow go on the same node as the text, so `rt` should be a node of its own and not
// one that already holds a picture.
LocalizationText* Label(engine::RectTransform* rt, int size, Color colour, Color outline, int key = 0) {
    LocalizationText* text = Localized(rt, size, colour, key);
    Outlined(rt, outline, 3);
    rt->gameObject()->AddComponent<engine::Shadow>()->SetEffectColor({0, 0, 0, 0.35f});
    return text;
}

// Looks in the shared atlas and not in a keeper. The result may go straight to Picture, which
// copes with a null sprite.
engine::Sprite* Common(const char* name) {
    return SpriteAtlasDataManager::Instance().GetSprite(wabao::kCommonAtlas, name);
}

// The countdown: a plate, the clock with its hand, the label.
void Countdown(engine::RectTransform* parent, SpriteKeeper* keeper, engine::Vector2 at, engine::Image** plate,
               engine::RectTransform** hand, LocalizationText** label) {
    auto* root = RectNode("Countdown", parent, {520, 110}, at);
    engine::Image* bg = Sliced(StretchedRectNode("Plate", root), keeper, "Sprites/HelpGame/Pill", Rgb(0x2b1a40, 0.8f), 84);
    // `plate` may be null when the caller has no use for it, but `hand` and `label` are written
    // unconditionally and must point at real variables.
    if (plate) *plate = bg;
    auto* clock = RectNode("Clock", root, {80, 80}, {-200, 0});
    Picture(clock, keeper->Keep("Sprites/HelpGame/Disc"), Rgb(0xfff4df));
    auto* pointer = RectNode("Hand", clock, {8, 34}, {0, 0});
    // With the pivot at its bottom middle, the hand stands on the clock's centre and turns around
    // it. It reaches 34 units out, inside the disc's radius of 40; a centred pivot would make it
    // spin like a propeller.
    pointer->SetPivot({0.5f, 0});
    Fill(pointer, Rgb(0x5b3a1a));
    *hand = pointer;
    auto* text = RectNode("Text", root, {380, 90}, {40, 0});
    *label = Label(text, 46, kWhite, Rgb(0x2b1a40));
}

engine::GameObject* BuildGift(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(WaBaoGiftUIPanel::kPanelName, parent);
    // Each template root carries its own keeper, and the nodes below ask that one for their
    // sprites, so a block does not depend on the keeper of the panel it is put into.
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    // The dim layer takes raycasts, so clicks beside the popup's contents do not fall through to
    // what lies underneath.
    Fill(StretchedRectNode("Bg", root), kDim, true);
    auto* center = RectNode("Center", root, {1000, 1400}, {0, -20});
    engine::Image* bgs[3];
    const char* bgNames[] = {"Bg_10000", "Bg_10001", "Bg_10002"};
    // The themed backgrounds start hidden and without a sprite; whoever shows one has to give it a
    // sprite and activate it. They stretch over the whole centre area, hence no kept aspect.
    for (int i = 0; i < 3; ++i) {
        bgs[i] = Picture(StretchedRectNode(bgNames[i], center), nullptr);
        bgs[i]->SetPreserveAspect(false);
        bgs[i]->gameObject()->SetActive(false);
    }
    auto* title = RectNode("Title", center, {900, 200}, {0, 620});
    Label(RectNode("Text", title, {800, 150}), 72, kWhite, Rgb(0x6a1f00), 1030013);
    engine::Image* titleBgs[2];
    for (int i = 0; i < 2; ++i) {
        titleBgs[i] = Picture(StretchedRectNode(i == 0 ? "TitleBg_10001" : "TitleBg_10002", title), nullptr);
        // The text was created first, so each background is moved to the front of the sibling list
        // to be drawn behind it. Without this the ribbon would cover the title.
        titleBgs[i]->transform()->SetAsFirstSibling();
        titleBgs[i]->gameObject()->SetActive(false);
    }
    engine::Image* plates[3] = {};
    engine::RectTransform* hands[3] = {};
    LocalizationText* labels[3] = {};
    const char* countdownNames[] = {"Countdown_10000", "Countdown_10001", "Countdown_10002"};
    // All three countdowns sit on the same spot. Index i keeps the plate, hand and label of one
    // theme together, and the wiring below relies on that order.
    for (int i = 0; i < 3; ++i) {
        auto* holder = RectNode(countdownNames[i], center, {520, 110}, {0, 480});
        Countdown(holder, keeper, {0, 0}, &plates[i], &hands[i], &labels[i]);
    }
    // The place for the packs has the size of the two-pack block, 1000 by 1100. It comes before
    // the close button among the siblings, so packs put here cannot cover that button.
    auto* anim = RectNode("AnimRoot", center, {1000, 1100}, {0, -120});
    auto* close = RectNode("CloseBtn", center, {110, 110}, {450, 650});
    // The disc must take raycasts because it is the graphic handed to ButtonOn for the close
    // button.
    engine::Image* disc = Picture(close, keeper->Keep("Sprites/HelpGame/Disc"), Rgb(0xe2574c), true);
    auto* mark = RectNode("Mark", close, {110, 110});
    Plain(mark, 55, kWhite)->SetText("X");
    Outlined(mark, Rgb(0x5a1410), 2);

    // The component is added once all parts exist, and its fields are then filled by hand. A part
    // that is renamed or reordered above must keep matching its field here.
    auto* panel = root->gameObject()->AddComponent<WaBaoGiftUIPanel>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Fade;
    panel->_closeBtn = ButtonOn(close, disc);
    panel->_closeBtnCanvasGroup = close->gameObject()->AddComponent<engine::CanvasGroup>();
    panel->_animRoot = anim;
    panel->_bgImage_10000 = bgs[0];
    panel->_bgImage_10001 = bgs[1];
    panel->_bgImage_10002 = bgs[2];
    panel->_titleBgImage_10001 = titleBgs[0];
    panel->_titleBgImage_10002 = titleBgs[1];
    panel->_cutdownBgImage_10001 = plates[1];
    panel->_cutdownBgImage_10002 = plates[2];
    panel->_cutdownText_10000 = labels[0];
    panel->_cutdownText_10001 = labels[1];
    panel->_cutdownText_10002 = labels[2];
    panel->_timePointer_10000 = hands[0];
    panel->_timePointer_10001 = hands[1];
    panel->_timePointer_10002 = hands[2];
    return root->gameObject();
}

// One pack in a block: its picture, contents, prices and buy button.
void Pack(WaBaoGiftUIChild* child, std::size_t i, engine::RectTransform* parent, SpriteKeeper* keeper,
          engine::Vector2 size, engine::Vector2 at) {
    // Node names count from 1 while the component's arrays count from 0, so pack 0 is "Item1".
    // BuildThreePacks finds the items by these names.
    auto* item = RectNode(("Item" + std::to_string(i + 1)).c_str(), parent, size, at);
    Sliced(StretchedRectNode("Plate", item), keeper, "Sprites/HelpGame/Plate", Rgb(0xfff6e6), 44);
    // Heights are fractions of the pack's own, measured from its centre, so one layout serves
    // every size. At 900 high the picture is 324 tall and centred at 198, and the buy button is
    // centred at -324, with the lower edge at -450.
    const float h = size.y;
    child->_itemMagicWandImage[i] = Picture(RectNode("Picture", item, {size.x - 40, h * 0.36f}, {0, h * 0.22f}), nullptr);
    if (i > 0) {
        // A light sweeping over the two larger packs now and then.
        auto* mask = RectNode("ShineMask", item, {size.x - 40, h * 0.36f}, {0, h * 0.22f});
        // Clips the sweeping light to the picture's area, so it does not run across the texts and
        // the button.
        mask->gameObject()->AddComponent<engine::RectMask2D>();
        auto* shine = StretchedRectNode("Shine", mask)->gameObject()->AddComponent<engine::ShineSweep>();
        shine->SetColor({1, 1, 0.9f, 0.35f});
        shine->SetWidth(0.2f);
        shine->SetAngle(25);
        shine->SetLocation(1);
        shine->SetRaycastTarget(false);
        (i == 1 ? child->_shinyEffectForUgui : child->_shinyEffect3ForUgui) = shine;
    }
    auto* wands = RectNode("Wands", item, {size.x - 40, 70}, {20, -h * 0.02f});
    Picture(RectNode("Icon", wands, {64, 64}, {-80, 0}), Common("sticker_icon_magic"));
    child->_itemMagicWandText[i] = Label(RectNode("Text", wands, {180, 70}, {30, 0}), 48, kWhite, Rgb(0x5a2a00));
    auto* gold = RectNode("Gold", item, {size.x - 40, 70}, {20, -h * 0.12f});
    Picture(RectNode("Icon", gold, {56, 56}, {-80, 0}), keeper->Keep("Sprites/Common/Coin"));
    child->_itemGoldText[i] = Label(RectNode("Text", gold, {180, 70}, {30, 0}), 44, kWhite, Rgb(0x5a2a00));
    // The first pack gets no crossed-out price and no discount badge. Entry 0 of
    // `_itemPreCostText` and `_itemDiscountText` is not set here, so check it before use.
    if (i > 0) {
        auto* pre = RectNode("PreCost", item, {240, 50}, {0, -h * 0.23f});
        child->_itemPreCostText[i] = Localized(pre, 34, Rgb(0x8a6a50));
        // Placeholder to show until a real price is written.
        child->_itemPreCostText[i]->SetText("US$ --", false);
        Fill(RectNode("Strike", pre, {150, 4}), Rgb(0xd0393b));
        // Keeps the badge 5 units inside the top right corner: at 440 by 900 its centre is (150,
        // 380) and its half size 65, so it ends at 215 of 220 and 445 of 450. In the summer
        // columns, anything further out would be cut off by the mask.
        auto* badge = RectNode("Discount", item, {130, 130}, {size.x * 0.5f - 70, h * 0.5f - 70});
        Picture(badge, keeper->Keep("Sprites/HelpGame/Disc"), Rgb(0xe2434b));
        child->_itemDiscountText[i] = Label(RectNode("Text", badge, {120, 90}), 32, kWhite, Rgb(0x6a0a0a), 4070048);
    }
    auto* buy = RectNode("BuyBtn", item, {size.x - 60, 100}, {0, -h * 0.36f});
    engine::Image* plate = Sliced(buy, keeper, "Sprites/HelpGame/Pill", Rgb(0x43b649), 84);
    // Sliced builds its image deaf to clicks, and this plate is the buy button's graphic.
    plate->SetRaycastTarget(true);
    child->_itemBtn[i] = ButtonOn(buy, plate);
    child->_itemCostText[i] = Label(RectNode("Text", buy, {size.x - 80, 90}), 42, kWhite, Rgb(0x1f5a12));
    child->_itemCostText[i]->SetText("US$ --", false);
}

engine::GameObject* BuildTwoPacks(engine::Transform* parent) {
    auto* root = RectNode("WaBaoGiftUIChild_2", parent, {1000, 1100});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* child = root->gameObject()->AddComponent<WaBaoGiftUIChild>();
    // Two packs 440 wide at -235 and 235 leave a gap of 30 between them. Entries with index 2 and
    // the third shine stay unset in this block.
    Pack(child, 0, root, keeper, {440, 900}, {-235, -40});
    Pack(child, 1, root, keeper, {440, 900}, {235, -40});
    return root->gameObject();
}

// The summer block: three columns that grow from the bottom, the third with its stamp.
engine::GameObject* BuildThreePacks(engine::Transform* parent) {
    auto* root = RectNode("WaBaoGiftUIChild_10003", parent, {1000, 1200});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* child = root->gameObject()->AddComponent<WaBaoGiftUIChild>();
    // The columns stand 40 above the block's lower edge (-560 against -600), so their tops are at
    // 430, 510 and 570, the last still below the upper edge at 600.
    const float heights[] = {990, 1070, 1130};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* column = RectNode(("R" + std::to_string(i + 1)).c_str(), root, {296, heights[i]},
                                {(float(i) - 1.0f) * 320.0f, -560});
        column->SetPivot({0.5f, 0});
        // Cuts off whatever of the pack lies outside the column's current height.
        column->gameObject()->AddComponent<engine::RectMask2D>();
        Pack(child, i, column, keeper, {296, heights[i]}, {0, heights[i] * 0.5f});
        // The item is moved from the column's centre to its lower edge as anchor. Its offset of
        // half the height then makes it fill the column exactly, and it stays in place when the
        // column's height changes, with the mask hiding the top. The name must match the one Pack
        // builds.
        auto* item = static_cast<engine::RectTransform*>(column->Find(("Item" + std::to_string(i + 1)).c_str()));
        item->SetAnchorMin({0.5f, 0});
        item->SetAnchorMax({0.5f, 0});
    }
    // Both parts of the path come from the loop above, so this has to run after it. As a child of
    // the item, the stamp moves with the pack and is clipped by the same column mask.
    if (engine::Transform* item3 = root->Find("R3/Item3")) {
        // The stamp: a golden star burst pressed onto the best pack.
        auto* stamp = RectNode("ani_pieces_stamp", item3, {170, 170}, {-70, 400});
        Picture(stamp, keeper->Keep("Sprites/WaBao/StarBurst"));
        stamp->SetLocalEulerAngles({0, 0, 15});
    }
    return root->gameObject();
}

// The summer title block: the beach background behind the packs, the title and the countdown.
engine::GameObject* BuildSummerTitle(engine::Transform* parent) {
    auto* root = RectNode("WaBaoGiftUITitle_10003", parent, {1000, 1400}, {0, 120});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* title = root->gameObject()->AddComponent<WaBaoGiftUITitle>();
    title->_bgImage = Picture(StretchedRectNode("Bg", root), keeper->Keep("Assets/Textures/Texture/Wabao/10003/summer_pack_bg"));
    // The background fills the whole block, even if its proportions differ from the picture's.
    title->_bgImage->SetPreserveAspect(false);
    auto* head = RectNode("Title", root, {820, 170}, {0, 620});
    title->_titleBgImage = Picture(head, keeper->Keep("Assets/Textures/Texture/Wabao/10003/cm_ribbon_blue"));
    Label(RectNode("Text", head, {700, 120}, {0, 10}), 68, kWhite, Rgb(0x123f7a), 1030013);
    // Countdown returns its parts through raw pointers, so they land in locals before going to the
    // component's fields.
    engine::Image* plate = nullptr;
    engine::RectTransform* hand = nullptr;
    LocalizationText* label = nullptr;
    Countdown(root, keeper, {0, 480}, &plate, &hand, &label);
    title->_cutdownBgImage = plate;
    title->_timePointer = hand;
    title->_cutdownText = label;
    return root->gameObject();
}

}  // namespace

void RegisterWaBaoGiftTemplates(engine::AssetStore& store) {
    // The panel's key is the UI manager's prefix plus the same constant that names its root node.
    // The blocks are registered under literal paths, which whoever loads them must spell
    // identically.
    const std::string prefix(UIManager::kTemplatePrefix);
    store.RegisterTemplate(prefix + WaBaoGiftUIPanel::kPanelName, BuildGift);
    store.RegisterTemplate("Assets/Prefabs/WaBaoGiftUIChild_2", BuildTwoPacks);
    store.RegisterTemplate("Assets/Prefabs/WaBaoGiftUIChild_10003", BuildThreePacks);
    store.RegisterTemplate("Assets/Prefabs/WaBaoGiftUITitle_10003", BuildSummerTitle);
}

}  // namespace tessavel
