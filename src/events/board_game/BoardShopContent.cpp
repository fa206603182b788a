// The dice shop's and the pass ladder's templates built in code (see BoardShopContent.h), on the
// event's pictures ("Sprites/Christmas/...") and the atlases "SpriteAtlas/Christmas" and
// "SpriteAtlas/Common".
#include "events/board_game/BoardShopContent.h"

#include <string>

#include "base/const/AppConst.h"
#include "engine/assets/Template.h"
#include "engine/text/Shadow.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShineSweep.h"
#include "events/board_game/ChristmasBuyDiceUIPanel.h"
#include "events/board_game/ChristmasButtonRules.h"
#include "events/board_game/ChristmasContent.h"
#include "events/board_game/MonopolyDecorationUIPanel.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

using namespace templateparts;
using engine::Color;
using engine::Vector2;

namespace {

// Tints and outline colours shared by both panels. Pictures are filled with kWhite so that their
// own colours show unchanged.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk = christmas::Rgb(0x5a3214);
constexpr Color kDeepRed = christmas::Rgb(0x8e1b1b);
constexpr Color kDeepGreen = christmas::Rgb(0x1d5e2c);
constexpr Color kGold = christmas::Rgb(0xffe27a);
constexpr Color kBrown = christmas::Rgb(0x6b4300);
constexpr int kShopTitleKey = 4060210, kLadderTitleKey = 4060211, kCoinOfferKey = 4060212, kVideoOfferKey = 4060213;

// Puts a keyed picture on the node. Without a sprite for the key, the node stays a plain white
// rectangle. Proportions are kept by default, so a caller that wants the picture stretched over
// the whole rect must turn that off on the returned image.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key, bool raycast = false) {
    engine::Image* image = Fill(rt, kWhite, raycast);
    if (engine::Sprite* s = keeper->Keep(key)) image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}

// Works like Picture, but takes the sprite by name from a shared atlas, so no keeper is involved.
engine::Image* AtlasPicture(engine::RectTransform* rt, const char* atlas, const char* name, bool raycast = false) {
    engine::Image* image = Fill(rt, kWhite, raycast);
    if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(atlas, name)) image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}

// Stretches a frame picture without distorting its corners: the same border, in pixels, is cut on
// all four sides. The image is returned so that callers can tint it or use it as a button's face.
engine::Image* Sliced(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key, int border, bool raycast = false) {
    engine::Image* image = Fill(rt, kWhite, raycast);
    const float b = static_cast<float>(border);
    image->SetSprite(keeper->KeepSliced(key, {b, b, b, b}));
    image->SetType(engine::Image::Type::Sliced);
    return image;
}

// Builds a face that takes raycasts, an outlined label and the button itself. The label comes back
// through the reference parameter, which lets the caller set its text later. Its box is 40
// narrower and 24 lower than the button: a 340 by 120 button gets a 300 by 96 label, raised by 4.
engine::Button* GreenButton(engine::RectTransform* parent, SpriteKeeper* keeper, const char* name, Vector2 size,
                            Vector2 at, engine::Text*& label) {
    auto* rt = RectNode(name, parent, size, at);
    engine::Image* face = Sliced(rt, keeper, christmasart::kGreenButton, 60, true);
    auto* text = RectNode("Text", rt, {size.x - 40, size.y - 24}, {0, 4});
    label = Plain(text, 46, kWhite);
    Outlined(text, kDeepGreen, 2);
    return ButtonOn(rt, face);
}

// Builds an outlined number that starts at the left edge of its box, so longer amounts grow to the
// right, away from the icon beside them.
engine::Text* Amount(engine::RectTransform* parent, const char* name, Vector2 at, int size, Color fill, Color outline) {
    auto* rt = RectNode(name, parent, {220, 80}, at);
    engine::Text* text = Plain(rt, size, fill);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    Outlined(rt, outline, 2);
    return text;
}

// ---- The dice shop --------------------------------------------------------------------------------------

// A store pack's card, as the gift panel's.
void Pack(engine::RectTransform* page, SpriteKeeper* keeper, int i, ChristmasBuyDiceUIPanel* panel) {
    // The index counts from 0 and the node names from 1: pack 0 is "Item1" on the left, pack 1 is
    // "Item2" on the right. Cards 430 wide centred at -235 and 235 end at -20 and 20, which leaves
    // a gap of 40.
    const std::string name = "Item" + std::to_string(i + 1);
    auto* pack = RectNode(name.c_str(), page, {430, 640}, {i == 0 ? -235.0f : 235.0f, 0});
    // The card must cover its whole 430 by 640 rect, so the aspect lock set by Picture is lifted
    // again.
    Picture(pack, keeper, christmasart::kPackCard)->SetPreserveAspect(false);
    Picture(RectNode("DiceIcon", pack, {150, 150}, {-70, 110}), keeper, christmasart::kDie);
    engine::Text* dice = Amount(pack, "ChristmasDiceText", {90, 110}, 58, kWhite, kDeepRed);
    Picture(RectNode("GoldIcon", pack, {130, 130}, {-70, -30}), keeper, christmasart::kCoins);
    engine::Text* gold = Amount(pack, "GoldText", {90, -30}, 52, kGold, kBrown);
    engine::Text* cost = nullptr;
    engine::Button* button = GreenButton(pack, keeper, "BuyBtn", {340, 120}, {0, -238}, cost);
    // GreenButton has just filled cost, so the label exists by now; the price depends only on the
    // pack's index.
    cost->SetText(i == 0 ? "US$2.99" : "US$4.99");
    // Runs last because it hands the panel the button and the three texts made above, under the
    // same index i.
    christmasparts::WirePack(panel, i, {button, dice, gold, cost}, pack, -146, {410, 620});
}

// One free offer's card: a die over its caption and its button.
engine::RectTransform* OfferCard(engine::RectTransform* page, SpriteKeeper* keeper, const char* name, float x, int captionKey,
                                 engine::RectTransform*& dieAnchor) {
    // Uses the same card size as a store pack, so both pages line up when the offers are placed at
    // -235 and 235.
    auto* card = RectNode(name, page, {430, 640}, {x, 0});
    Picture(card, keeper, christmasart::kPackCard)->SetPreserveAspect(false);
    // The die's node goes back to the caller through dieAnchor, while the return value is the
    // card, on which the caller puts the button.
    dieAnchor = RectNode("ChristmasDiceIcon", card, {190, 190}, {0, 120});
    Picture(dieAnchor, keeper, christmasart::kDie);
    auto* caption = RectNode("Caption", card, {400, 150}, {0, -50});
    Localized(caption, 38, kWhite, captionKey);
    Outlined(caption, kDeepRed, 2);
    return card;
}

// Builds the whole dice shop under the given parent and returns its root. Helpers create the
// nodes, and each one the panel works with later is stored in a panel field on the way, so a node
// that is replaced here needs its field set again.
engine::GameObject* BuildBuyDice(engine::Transform* parent) {
    auto* root = StretchedRectNode(ChristmasBuyDiceUIPanel::kPanelName, parent);
    // One keeper on the root serves each picture loaded by key in this template, so it has to
    // exist before the first call to Picture or Sliced.
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* panel = root->gameObject()->AddComponent<ChristmasBuyDiceUIPanel>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Popup;
    // The dim covers the whole panel and takes raycasts, so a tap beside the card lands here.
    Fill(StretchedRectNode("Dim", root), {0.03f, 0.05f, 0.1f, 0.78f}, true);

    // The coin bar at the top.
    auto* coinRoot = RectNode("CoinBarRoot", root, {1080, 120}, {0, -110}, {0.5f, 1});
    // The group sits on the holder, not on the bar inside it, so the panel has something to fade
    // even when the bar's template could not be loaded.
    panel->_coinBarCanvasGroup = coinRoot->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* coinBar = RectNode("CoinBar", coinRoot, {300, 90});
    // The bar is optional: if its template does not load, the shop is built with an empty holder.
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kCoinBarKey)))
        tpl->Instantiate(coinBar, false);

    auto* card = RectNode("Card", root, {1000, 1240}, {0, -20});
    // The ladder uses the same card picture; only the tint differs, red here and green there.
    Sliced(card, keeper, christmasart::kCard, 120, true)->SetColor(christmas::Rgb(0xd8433c));
    Picture(RectNode("Banner", card, {900, 200}, {0, 560}), keeper, christmasart::kBanner);
    auto* title = RectNode("Title", card, {700, 90}, {0, 570});
    Localized(title, 58, kWhite, kShopTitleKey);
    Outlined(title, kDeepRed, 3);
    auto* close = RectNode("CloseBtn", card, {104, 104}, {440, 580});
    // The picture doubles as the button's face, which is why it is created with raycasts on.
    panel->_closeBtn = ButtonOn(close, Picture(close, keeper, christmasart::kCloseButton, true));
    panel->_closeBtnCanvasGroup = close->gameObject()->AddComponent<engine::CanvasGroup>();

    // The pages: the coin and video offers, then the store packs.
    auto* view = RectNode("ScrollView", root, {1080, 700}, {0, 0});
    // Clips the pages to the view, so the page that is scrolled out does not show beside the card.
    view->gameObject()->AddComponent<engine::RectMask2D>();
    // An almost clear fill that takes raycasts lets a drag begin in the gaps between the cards as
    // well.
    Fill(view, {1, 1, 1, 0.01f}, true);
    panel->_scrollViewRectTransform = view;
    // The content starts with no width. Anchor and pivot at the left middle make it extend to the
    // right from the view's left edge, with the first page in front.
    auto* content = RectNode("Content", view, {0, 700});
    content->SetAnchorMin({0, 0.5f});
    content->SetAnchorMax({0, 0.5f});
    content->SetPivot({0, 0.5f});
    panel->_contentRectTransform = content;
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({ChristmasBuyDiceUIPanel::kPageWidth, 700});
    // The gap is derived from the page constants: two cells plus this spacing measure exactly
    // kPagesWidth. Changing either constant moves the second page, so they must be changed
    // together.
    grid->SetSpacing({ChristmasBuyDiceUIPanel::kPagesWidth - 2 * ChristmasBuyDiceUIPanel::kPageWidth, 0});
    grid->SetPadding({65, 65, 0, 0});
    panel->_gridLayoutGroup = grid;
    auto* offers = RectNode("OfferPage", content, {ChristmasBuyDiceUIPanel::kPageWidth, 700});
    offers->gameObject()->AddComponent<ChristmasBuyDicePage>();
    // Both offer cards return their die through this one variable, so it is copied into the panel
    // after each call, before the next call overwrites it.
    engine::RectTransform* anchor = nullptr;
    auto* coins = OfferCard(offers, keeper, "CoinOffer", -235, kCoinOfferKey, anchor);
    panel->_item3ChristmasDiceIcon = anchor;
    engine::Text* costLabel = nullptr;
    panel->_costGoldBtn = GreenButton(coins, keeper, "CostGoldBtn", {340, 120}, {0, -238}, costLabel);
    Picture(RectNode("Coin", panel->_costGoldBtn->transform(), {70, 70}, {-100, 4}), keeper, christmasart::kCoins);
    // The coin takes the left part of the button, so the label moves 30 to the right; the 4
    // repeats the lift GreenButton gives its labels.
    costLabel->transform()->SetLocalPosition({30, 4, 0});
    // The shown price is read from the constant, so the label follows when that changes.
    costLabel->SetText(std::to_string(AppConst::ChristmasDiceCostGold));
    panel->_costGoldText = costLabel;
    auto* video = OfferCard(offers, keeper, "VideoOffer", 235, kVideoOfferKey, anchor);
    panel->_item2ChristmasDiceIcon = anchor;
    // This button is assembled by hand because it carries three faces instead of the single label
    // GreenButton makes.
    auto* watch = RectNode("WatchAdBtn", video, {340, 120}, {0, -238});
    engine::Image* face = Sliced(watch, keeper, christmasart::kGreenButton, 60, true);
    panel->_watchAdBtn = ButtonOn(watch, face);
    // The ready face: a play sign; the waiting face: a turning ring; the countdown.
    auto* ready = RectNode("Normal", watch, {300, 100});
    auto* play = RectNode("Play", ready, {70, 70});
    Fill(play, kWhite)->SetSprite(keeper->Keep("Sprites/Christmas/PlayIcon"));
    panel->_watchAdNoraml = ready->gameObject();
    auto* loading = RectNode("Loading", watch, {300, 100});
    auto* spinner = RectNode("Spinner", loading, {70, 70});
    Fill(spinner, kWhite)->SetSprite(keeper->Keep("Sprites/Christmas/Spinner"));
    panel->_watchAdLoading = loading->gameObject();
    // The countdown lies in the same place as the two faces above. All three are active when
    // built, so choosing the one to show is left to the holder of these pointers.
    auto* cd = RectNode("CDText", watch, {300, 90}, {0, 4});
    panel->_watchAdCDText = Plain(cd, 46, kWhite);
    Outlined(cd, kDeepGreen, 2);

    // Created after the offers, so the grid lays it out as the second page.
    auto* packs = RectNode("PackPage", content, {ChristmasBuyDiceUIPanel::kPageWidth, 700});
    packs->gameObject()->AddComponent<ChristmasBuyDicePage>();
    Pack(packs, keeper, 0, panel);
    Pack(packs, keeper, 1, panel);
    // The dots under the pages.
    for (int i = 0; i < 2; ++i) {
        // Each dot gets its own group, added in page order, so index 0 belongs to the offers and
        // index 1 to the packs. At -390 the dots lie below the view, whose lower edge is at -350.
        auto* dot = RectNode(("Point" + std::to_string(i)).c_str(), root, {30, 30}, {i == 0 ? -25.0f : 25.0f, -390});
        Fill(dot, kWhite)->SetSprite(keeper->Keep("Sprites/Christmas/Dot"));
        panel->_pointCanvasGroup.emplace_back(dot->gameObject()->AddComponent<engine::CanvasGroup>());
    }
    // The pager comes after the pages because it needs the finished content and its viewport.
    // Clamped movement stops it at the first and last page.
    auto* pager = view->gameObject()->AddComponent<ScrollRect_AutoAdsorption_Inertia>();
    pager->scrollRectType = ScrollRectType::Horizontal;
    pager->_dragSensitively = true;
    pager->SetContent(content);
    pager->SetViewport(view);
    pager->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    panel->_scrollRectAuto = pager;

    // The next main level, where dice are won.
    auto* jump = RectNode("JumpLevelBtn", card, {460, 130}, {0, -500});
    engine::Image* jumpFace = Fill(jump, kWhite, true);
    jumpFace->SetSprite(SpriteAtlasDataManager::Instance().GetSprite("SpriteAtlas/Common", "cm_btn_special_g"));
    jumpFace->SetType(engine::Image::Type::Sliced);
    auto* jumpText = RectNode("Text", jump, {420, 100}, {0, 4});
    panel->_jumpLevelText = Localized(jumpText, 46, kWhite, 2000000);
    Outlined(jumpText, christmas::Rgb(0x18791c), 3);
    panel->_jumpLevelBtn = ButtonOn(jump, jumpFace);
    return root->gameObject();
}

// ---- The pass ladder ------------------------------------------------------------------------------------

// A reward slot in its holder.
MonopolyDecorationSingleReward* RewardSlot(engine::RectTransform* holder, SpriteKeeper* keeper) {
    auto* rt = RectNode("Reward", holder, {150, 150});
    // A slot carries four alternative looks on the same spot: a raw picture, a head with frame, an
    // item with its count, and a decoration. Each look has its own root in the slot, so one can be
    // switched without touching the others.
    auto* slot = rt->gameObject()->AddComponent<MonopolyDecorationSingleReward>();
    auto* pic = RectNode("Pic", rt, {140, 140});
    slot->_picTransform = pic;
    slot->_picImage = pic->gameObject()->AddComponent<engine::RawImage>();
    auto* head = RectNode("Head", rt, {150, 150});
    slot->_headRoot = head;
    // The head is layered from a 150 background, a 110 face and a 150 frame, which leaves a rim of
    // 20 around the face.
    Picture(RectNode("ImageHeadBg", head, {150, 150}), keeper, "Sprites/Christmas/HeadBg");
    slot->_headImage = Fill(RectNode("ImageHead", head, {110, 110}), kWhite);
    slot->_headFrameImage = Fill(RectNode("ImageHeadFrame", head, {150, 150}), kWhite);
    slot->_headFrameImage->SetPreserveAspect(true);
    auto* item = RectNode("Item", rt, {150, 150});
    slot->_itemRoot = item;
    slot->_itemImage = Fill(RectNode("Icon", item, {120, 120}, {0, 10}), kWhite);
    slot->_itemImage->SetPreserveAspect(true);
    auto* count = RectNode("Count", item, {160, 56}, {0, -56});
    slot->_itemCountText = Plain(count, 38, kWhite);
    Outlined(count, kBrown, 2);
    auto* deco = RectNode("Decoration", rt, {140, 140});
    slot->_decorationRoot = deco;
    slot->_decorationImage = Fill(deco, kWhite);
    slot->_decorationImage->SetPreserveAspect(true);
    // The mark sits on the lower right corner: 48 plus half of 70 is 83, so it reaches 8 beyond
    // the slot's edge at 75. It starts hidden.
    auto* check = RectNode("Check", rt, {70, 70}, {48, -48});
    Picture(check, keeper, "Sprites/Christmas/Check");
    slot->_checkTransform = check;
    check->gameObject()->SetActive(false);
    return slot;
}

// Builds one row of the ladder. Anchored at the top centre of its parent, a row is placed by its
// distance from the list's top, whatever height the list has.
engine::GameObject* BuildLadderRow(engine::Transform* parent) {
    auto* root = RectNode("MonopolyDecorationItem", parent, {900, 270});
    root->SetAnchorMin({0.5f, 1});
    root->SetAnchorMax({0.5f, 1});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* row = root->gameObject()->AddComponent<MonopolyDecorationItem>();
    row->_bg = Sliced(root, keeper, christmasart::kPlate, 48);
    row->_bg->SetColor(christmas::Rgb(0xfff7ea));
    auto* badge = RectNode("Badge", root, {120, 120}, {-360, 0});
    row->_indexImage = AtlasPicture(badge, "SpriteAtlas/Christmas", "dice_circle_03");
    auto* number = RectNode("Index", badge, {110, 90}, {0, 2});
    row->_indexText = Plain(number, 54, kWhite);
    Outlined(number, kInk, 3);
    // The star has the badge's size and covers the number completely, so it starts hidden.
    auto* star = RectNode("Star", badge, {120, 120});
    row->_starImage = AtlasPicture(star, "SpriteAtlas/Christmas", "dice_circle_05");
    star->gameObject()->SetActive(false);
    row->_lockRoot = RectNode("LockRoot", badge, {60, 60});
    // Locked rows take taps on a clear cover, so the row's own picture keeps its colours.
    auto* hit = StretchedRectNode("Hit", root);
    row->_clickBtn = ButtonOn(hit, Fill(hit, {1, 1, 1, 0}, true));
    auto* rewards = RectNode("Rewards", root, {640, 200}, {80, 0});
    // The group places the holders, so they are created with a size only; changing the spacing
    // here moves all of them.
    auto* layout = rewards->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(120);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    row->_horizontalLayoutGroup = layout;
    // Three slots are built for each row up front, and their order in _rewardItems is the order of
    // the holders.
    for (int i = 0; i < 3; ++i) {
        auto* holder = RectNode(("Holder" + std::to_string(i)).c_str(), rewards, {150, 150});
        row->_rewardItems.emplace_back(RewardSlot(holder, keeper));
    }
    return root->gameObject();
}

// A preview of a special reward: its frame, its picture and the earned mark.
engine::CanvasGroup* Preview(engine::RectTransform* top, SpriteKeeper* keeper, const char* name, float x,
                             engine::Button*& button, engine::GameObject*& particles, engine::GameObject*& mark) {
    // Hands back the button, the glow and the earned mark through the references and returns the
    // preview's canvas group, whose transform the caller uses as the parent of the actual picture.
    auto* rt = RectNode(name, top, {250, 250}, {x, 0});
    engine::Image* frame = Sliced(rt, keeper, christmasart::kPlate, 48, true);
    frame->SetColor(christmas::Rgb(0xffe7b0));
    button = ButtonOn(rt, frame);
    auto* glow = RectNode("Particles", rt, {250, 250});
    Picture(glow, keeper, "Sprites/Christmas/Glow");
    particles = glow->gameObject();
    auto* done = RectNode("GetOver", rt, {90, 90}, {80, -80});
    Picture(done, keeper, "Sprites/Christmas/Check");
    mark = done->gameObject();
    // The earned mark is built hidden, unlike the glow, which stays active.
    mark->SetActive(false);
    return rt->gameObject()->AddComponent<engine::CanvasGroup>();
}

// Builds the pass ladder: three previews on top, the progress bar below them and the scrolling
// list underneath. The rows themselves come from BuildLadderRow's template; here only their parent
// is made.
engine::GameObject* BuildLadder(engine::Transform* parent) {
    auto* root = StretchedRectNode(MonopolyDecorationUIPanel::kPanelName, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* panel = root->gameObject()->AddComponent<MonopolyDecorationUIPanel>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Popup;
    Fill(StretchedRectNode("Dim", root), {0.03f, 0.05f, 0.1f, 0.78f}, true);
    auto* card = RectNode("Card", root, {1000, 1680}, {0, -20});
    Sliced(card, keeper, christmasart::kCard, 120, true)->SetColor(christmas::Rgb(0x2c5d3a));
    Picture(RectNode("Banner", card, {900, 200}, {0, 790}), keeper, christmasart::kBanner);
    auto* title = RectNode("Title", card, {700, 90}, {0, 800});
    Localized(title, 58, kWhite, kLadderTitleKey);
    Outlined(title, kDeepRed, 3);
    auto* close = RectNode("CloseBtn", card, {104, 104}, {440, 810});
    panel->_closeBtn = ButtonOn(close, Picture(close, keeper, christmasart::kCloseButton, true));

    // The three previews: the picture, the frame, the avatar.
    auto* top = RectNode("Previews", card, {900, 260}, {0, 560});
    // These three are refilled by each Preview call, so their values must be stored under the
    // right index before the next call. Index 0 is the picture, 1 the frame, 2 the avatar.
    engine::Button* button = nullptr;
    engine::GameObject *particles = nullptr, *mark = nullptr;
    panel->_rewardCanvasGroup[0] = Preview(top, keeper, "Picture", -300, button, particles, mark);
    panel->_firstRewardBtn = button;
    panel->_rewardParticles[0] = particles;
    panel->_rewardGetOver[0] = mark;
    auto* pic = RectNode("Image", panel->_rewardCanvasGroup[0]->transform(), {200, 200});
    // The picture preview uses a raw image and gets no texture here, while the other two get their
    // sprites at once.
    panel->_firstRewardImage = pic->gameObject()->AddComponent<engine::RawImage>();
    panel->_rewardCanvasGroup[1] = Preview(top, keeper, "Frame", 0, button, particles, mark);
    panel->_secondRewardBtn = button;
    panel->_rewardParticles[1] = particles;
    panel->_rewardGetOver[1] = mark;
    auto* frameImage = RectNode("Image", panel->_rewardCanvasGroup[1]->transform(), {200, 200});
    Picture(RectNode("Image", frameImage, {140, 140}), keeper, "Sprites/Christmas/HeadBg");
    Picture(RectNode("ImageHeadFrame", panel->_rewardCanvasGroup[1]->transform(), {210, 210}), keeper,
            "Sprites/Christmas/HeadFrame");
    panel->_rewardCanvasGroup[2] = Preview(top, keeper, "Avatar", 300, button, particles, mark);
    panel->_thirdRewardBtn = button;
    panel->_rewardParticles[2] = particles;
    panel->_rewardGetOver[2] = mark;
    auto* avatar = RectNode("Image", panel->_rewardCanvasGroup[2]->transform(), {200, 200});
    Picture(RectNode("Image", avatar, {170, 170}), keeper, "Sprites/Christmas/HeadBg");

    // The bar.
    auto* bar = RectNode("Progress", card, {ladder::kBarWidth + 20, 64}, {40, 360});
    Sliced(bar, keeper, christmasart::kPlate, 30)->SetColor(christmas::Rgb(0x143020));
    auto* fill = RectNode("Slider", bar, {ladder::kBarWidth, 44}, {0, 0}, {0, 0.5f});
    // With the pivot on the left, a change of width moves only the right end. The position is set
    // after the pivot, so that it means the fill's left edge: the plate begins at -kBarWidth / 2 -
    // 10 and the fill 10 further in.
    fill->SetPivot({0, 0.5f});
    fill->SetLocalPosition({-ladder::kBarWidth / 2, 0, 0});
    Sliced(fill, keeper, christmasart::kGreenButton, 20);
    panel->_slider = fill;
    // Overlaps the bar's left end; the bar stands 40 right of the card's middle, which makes room
    // for it.
    auto* icon = RectNode("PointIcon", bar, {96, 96}, {-ladder::kBarWidth / 2 - 40, 0});
    AtlasPicture(icon, "SpriteAtlas/BoardGame", "point_icon");
    auto* text = RectNode("Text", bar, {500, 60}, {0, 2});
    panel->_progressText = Plain(text, 40, kWhite);
    Outlined(text, kInk, 2);

    // The list of rows with its background and the progress line.
    auto* view = RectNode("ScrollView", card, {940, ladder::kViewHeight + 184}, {0, -290});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    Fill(view, {1, 1, 1, 0.01f}, true);
    // The height is a starting value. Anchor and pivot at the top keep the upper edge in place
    // when the height changes, so the list grows downwards.
    auto* content = RectNode("Content", view, {940, 3000});
    content->SetAnchorMin({0.5f, 1});
    content->SetAnchorMax({0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    panel->_scrollRect = scroll;
    // The strip and the progress line share x -360 with the badges of the rows, so they run down
    // through the badge column. Both hang from the top, so their height alone sets how far down
    // they reach.
    auto* bg = RectNode("Bg", content, {60, 100}, {-360, 0}, {0.5f, 1});
    bg->SetPivot({0.5f, 1});
    Fill(bg, christmas::Rgb(0x9c7a5a));
    panel->_scrollViewBg = bg;
    auto* line = RectNode("ProgressLine", content, {24, 100}, {-360, 0}, {0.5f, 1});
    line->SetPivot({0.5f, 1});
    Fill(line, christmas::Rgb(0xffc93c));
    panel->_scrollViewProgress = line;
    // The rows' parent starts at the content's top edge, so a row's offset counts from the same
    // point as the strip and the line.
    auto* rows = RectNode("Rows", content, {940, 10}, {0, 0}, {0.5f, 1});
    rows->SetPivot({0.5f, 1});
    panel->_rowsRoot = rows;
    return root->gameObject();
}

}  // namespace

// Nothing is built here: the store receives the build functions under their keys. Panel keys are
// put together from the UI manager's prefix and the panel's own name, so renaming a panel changes
// its key too; the row's key is complete as it stands.
void RegisterBoardShopTemplates(engine::AssetStore& store) {
    const std::string prefix(UIManager::kTemplatePrefix);
    store.RegisterTemplate(prefix + ChristmasBuyDiceUIPanel::kPanelName, BuildBuyDice);
    store.RegisterTemplate(prefix + MonopolyDecorationUIPanel::kPanelName, BuildLadder);
    store.RegisterTemplate(MonopolyDecorationUIPanel::kRowTemplate, BuildLadderRow);
}

}  // namespace tessavel
