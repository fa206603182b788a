// "Main/LevelPromotitonUIPanel": the dimmed screen with the coin bar over a cream card: the title
// picture with the countdown and its clock hand, the headline, five milestone rows, the tip line
// and the purchase button (the unlocked ticket in its place once bought). "Widgets/
// LevelPromotionItem1" / "2": a row (coins; coins and the event item) with its progress, claim and
// claimed views and its lock. "Assets/Prefabs/LevelPromotionIcon": the home button's icon.
#include "daily/pass/LevelPassContent.h"

#include <memory>
#include <string>

#include "daily/pass/FunctionBtnLevelPromotion.h"
#include "daily/pass/LevelPassRules.h"
#include "daily/pass/LevelPromotionItem.h"
#include "daily/pass/LevelPromotitonUIPanel.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/CircleOutline.h"
#include "gameui/HomeFeatureButtons.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

namespace {

using engine::Color;

constexpr Color kInk{0.36f, 0.22f, 0.12f, 1};
constexpr Color kCard{0.99f, 0.95f, 0.86f, 1};
constexpr Color kRow{1.0f, 0.985f, 0.94f, 1};
constexpr Color kRowReached{1.0f, 0.93f, 0.7f, 1};
constexpr Color kGold{0.98f, 0.76f, 0.2f, 1};
constexpr Color kBarBg{0.86f, 0.8f, 0.7f, 1};
constexpr Color kBarFill{0.33f, 0.74f, 0.32f, 1};
// The colour is written in bytes: 0x99 is 153 and gives 0.6, and 0x32 is 50 and gives about 0.2.
constexpr Color kAmount{0x99 / 255.0f, 0x32 / 255.0f, 0, 1};
constexpr float kRowWidth = 860;
constexpr float kRowHeight = 170;
// Length of a full progress bar. The bar's background and the item's ProgressMaxLength both use
// it, so a finished milestone fills the background exactly.
constexpr float kBarMax = 406;

// The other image helpers build on this one. Without a sprite the image is a flat rectangle in the
// colour, and raycasts are off so that decoration lets taps through.
engine::Image* Fill(engine::RectTransform* rt, Color colour, bool raycast = false) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

// The colour tints the sprite, so white leaves the sprite as drawn. When no sprite is found the
// flat colour remains. The aspect is kept, and callers that need to stretch the sprite, such as
// the progress bars, turn that off.
engine::Image* Kept(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key, Color colour,
                    bool raycast = false) {
    engine::Image* image = Fill(rt, colour, raycast);
    if (engine::Sprite* s = keeper->Keep(key)) image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}

// The rounded plate cut at its corners, so a card of any size keeps round corners of one size.
engine::Image* Plate(engine::RectTransform* rt, SpriteKeeper* keeper, Color colour, bool raycast = false) {
    // The cut is 190 pixels into the sprite on each side, and the multiplier of 3.6 shrinks the
    // corners drawn from it to about 53 units where a pixel is otherwise one unit. Changing either
    // value alone changes the roundness of all the plates.
    constexpr float kBorder = 190.0f;
    engine::Image* image = Fill(rt, colour, raycast);
    const engine::Vector4 border{kBorder, kBorder, kBorder, kBorder};
    if (engine::Sprite* s = keeper->KeepSliced("Sprites/Common/Panel_Bg", border)) {
        image->SetSprite(s);
        image->SetType(engine::Image::Type::Sliced);
        image->SetPixelsPerUnitMultiplier(3.6f);
    }
    return image;
}

// Atlas sprites come from the shared atlas manager, so no keeper is needed here. A sprite that is
// not found leaves a white rectangle.
engine::Image* AtlasImage(engine::RectTransform* rt, const char* sprite) {
    engine::Image* image = Fill(rt, Color::white());
    if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(levelpass::kCommonAtlas, sprite))
        image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}

// Labels never take raycasts, so a tap on a text reaches the button under it. Vertical overflow
// lets a line taller than its rectangle still be drawn.
engine::Text* Label(engine::RectTransform* rt, int size, Color colour,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(colour);
    text->SetAlignment(anchor);
    text->SetRaycastTarget(false);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    return text;
}

// Only the localization key is set, not a literal text, so the words come from the
// LocalizationText on the same object.
engine::Text* Keyed(engine::RectTransform* rt, int size, Color colour, int key) {
    engine::Text* text = Label(rt, size, colour);
    rt->gameObject()->AddComponent<LocalizationText>()->SetKey(key);
    return text;
}

engine::Button* AtlasButton(engine::RectTransform* rt, const char* sprite) {
    engine::Image* image = AtlasImage(rt, sprite);
    // AtlasImage has just turned aspect keeping on. A button must fill its rectangle instead, and
    // slicing stretches its middle while the corners keep their shape.
    image->SetPreserveAspect(false);
    image->SetType(engine::Image::Type::Sliced);
    image->SetRaycastTarget(true);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    return button;
}

// Builds both kinds of row, which differ only in the event item. The in-progress, claim and
// claimed views lie on the same spot, and just the first starts active; the row's
// LevelPromotionItem is given a pointer to each so it can switch between them.
engine::GameObject* BuildRow(engine::Transform* parent, bool withEventItem) {
    auto* root = RectNode("LevelPromotionItem", parent, {kRowWidth, kRowHeight});
    auto* item = root->gameObject()->AddComponent<LevelPromotionItem>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    item->ProgressMaxLength = kBarMax;

    // The whole row answers a tap that is no claim.
    auto* normal = StretchedRectNode("NormalBg", root);
    item->_normalBtn = normal->gameObject()->AddComponent<engine::Button>();
    // The plate takes raycasts because the button is hit through it. The claim button is made
    // later and lies above it, so a tap there goes to the claim.
    item->_normalBtn->SetTargetGraphic(Plate(normal, keeper, kRow, true));
    item->_normalBg = normal->gameObject();
    auto* complete = StretchedRectNode("CompleteBg", root);
    Plate(complete, keeper, kRowReached, true);
    complete->gameObject()->AddComponent<engine::Button>()->SetTargetGraphic(
        complete->gameObject()->GetComponent<engine::Image>());
    item->_completeBg = complete->gameObject();
    complete->gameObject()->SetActive(false);

    // The milestone's number and its coins.
    auto* gold = RectNode("Gold", root, {112, 112}, {-350, 6});
    item->_goldImage = AtlasImage(gold, "Icon1");
    // The same rectangle serves as the coin's image and as its anchor, so the anchor follows if
    // the coin is moved.
    item->_goldAnchor = gold;
    auto* award = RectNode("Award", root, {150, 50}, {-350, -56});
    item->_awardText = Label(award, 36, kAmount);
    // A coins-only row gets neither the image nor the anchor, so code that handles both kinds of
    // row cannot count on them.
    if (withEventItem) {
        auto* ev = RectNode("EventItem", root, {80, 80}, {-250, 16});
        item->_eventItemImage = Fill(ev, Color::white());
        item->_eventItemAnchor = ev;
    }

    // In progress: the levels it asks for, the bar and "p/n".
    auto* progress = RectNode("InProgress", root, {480, 130}, {20, 0});
    item->_inProgressView = progress->gameObject();
    item->_inProgressContentText = Label(RectNode("Content", progress, {480, 50}, {0, 30}), 34, kInk);
    auto* barBg = RectNode("BarBg", progress, {kBarMax, 34}, {0, -26});
    Kept(barBg, keeper, "Sprites/Common/Progress_Bg", kBarBg)->SetPreserveAspect(false);
    // The bar starts at width 0, with anchor and pivot on the left edge, so setting its width
    // makes it grow to the right only: 2 of 5 levels would be 0.4 of 406, about 162. The position
    // is set again after the pivot so that the left edges meet.
    auto* bar = RectNode("Bar", barBg, {0, 34}, {0, 0}, {0, 0.5f});
    bar->SetPivot({0, 0.5f});
    bar->SetAnchoredPosition({0, 0});
    Kept(bar, keeper, "Sprites/Common/Progress_Fill", kBarFill)->SetPreserveAspect(false);
    item->_progressBar = bar;
    // The text is a child of the background and not of the bar, so its width does not follow the
    // progress, and it is made after the bar so that it draws over it.
    item->_progressText = Label(RectNode("ProgressText", barBg, {kBarMax, 40}), 28, Color::white());
    CircleOutline* o = item->_progressText->gameObject()->AddComponent<CircleOutline>();
    o->SetEffectColor({0.2f, 0.3f, 0.15f, 1});

    // Reached: the claim button (with its pulse root).
    auto* wait = RectNode("WaitClaim", root, {480, 130}, {20, 0});
    item->_waitClaimView = wait->gameObject();
    // The pulse root is a sibling of the button, not its parent, so animating it leaves the
    // button's size and tap area alone. It lies behind and reaches 10 past the button at the sides
    // and 4 above and below.
    auto* pulse = RectNode("ClaimAnim", wait, {260, 100});
    item->_claimAnimRoot = pulse->gameObject();
    auto* claim = RectNode("ClaimBtn", wait, {240, 92});
    item->_claimBtn = AtlasButton(claim, "cm_btn_green");
    Keyed(StretchedRectNode("Text", claim), 40, Color::white(), 4000004);
    wait->gameObject()->SetActive(false);

    // Claimed: the tick, under the dark cover.
    auto* done = RectNode("Complete", root, {480, 130}, {20, 0});
    item->_completeView = done->gameObject();
    Keyed(StretchedRectNode("Text", done), 38, kInk, 4000007);
    done->gameObject()->SetActive(false);
    // The order matters here: the cover is made after the views, so it darkens them, and before
    // the tick, the star and the lock, so those stay bright. It takes no raycasts, and its own
    // group lets its opacity change by itself.
    auto* dark = StretchedRectNode("DarkCover", root);
    Plate(dark, keeper, {0.1f, 0.08f, 0.05f, 0.35f});
    item->_darkCover = dark->gameObject();
    item->_darkCoverGroup = dark->gameObject()->AddComponent<engine::CanvasGroup>();
    dark->gameObject()->SetActive(false);
    auto* mark = RectNode("CompleteMark", root, {84, 84}, {330, 0});
    Kept(mark, keeper, "Sprites/LevelPass/Tick", Color::white());
    item->_completeStateMark = mark;
    mark->gameObject()->SetActive(false);

    // The star with the coins it pays.
    auto* star = RectNode("Star", root, {90, 90}, {330, 0});
    Kept(star, keeper, "Sprites/Common/Star", kGold);
    item->_star = star;

    // The lock until the round is bought.
    auto* lock = RectNode("LockRoot", root, {96, 96}, {330, 0});
    item->_lockRoot = lock->gameObject();
    // One group on the lock's root fades the disc and the lock on it together.
    item->_lockGroup = lock->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* lockBg = RectNode("LockBg", lock, {96, 96});
    item->_lockBgImage = Kept(lockBg, keeper, "Sprites/HelpGame/Disc", {0.8f, 0.8f, 0.84f, 1});
    Kept(RectNode("Lock", lock, {58, 58}), keeper, "Sprites/Common/Lock", Color::white());
    return root->gameObject();
}

// A template builder takes only the parent, so the choice of row is fixed in these two small
// functions.
engine::GameObject* BuildRow1(engine::Transform* parent) {
    return BuildRow(parent, false);
}
engine::GameObject* BuildRow2(engine::Transform* parent) {
    return BuildRow(parent, true);
}

// The panel component is added first and its fields are filled in as the nodes are made. The
// milestone rows are not built here: the panel gets an empty Rows node, and the rows have
// templates of their own.
engine::GameObject* BuildPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(LevelPromotitonUIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<LevelPromotitonUIPanel>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Fade;
    // The dim layer is the first child, so it lies behind the rest, and it takes raycasts so that
    // taps do not reach the screen below.
    Fill(StretchedRectNode("Dim", root), {0.05f, 0.04f, 0.12f, 0.78f}, true);

    // The bar is anchored to the top centre, and its offset of -110 is half its height of 220, so
    // its upper edge meets the screen's.
    auto* top = RectNode("TopBar", root, {1080, 220}, {0, -110}, {0.5f, 1});
    auto* coinBarRoot = RectNode("CoinBar", top, {300, 90}, {0, -10});
    panel->_coinBarRoot = coinBarRoot;
    // The coin bar is optional: if its template does not load or cannot be instantiated, the rest
    // of the panel is still built and _coinBar is not set.
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kCoinBarKey)))
        if (engine::GameObject* go = tpl->Instantiate(coinBarRoot, false))
            panel->_coinBar = go->GetComponent<CoinBar>();

    auto* card = RectNode("Card", root, {960, 1560}, {0, -40});
    // The card's plate takes raycasts too, so a tap between the rows stops at the card and does
    // not fall through to the dim layer.
    Plate(StretchedRectNode("Bg", card), keeper, kCard, true);
    auto* title = RectNode("Title", card, {760, 240}, {0, 760});
    // No sprite is set on the title here; the panel gets the image and the text lies over it as a
    // child.
    panel->_titleImage = Fill(title, Color::white());
    panel->_titleImage->SetPreserveAspect(true);
    auto* titleText = RectNode("TitleText", title, {600, 90}, {0, 18});
    Keyed(titleText, 58, Color::white(), 1030036);
    titleText->gameObject()->AddComponent<CircleOutline>()->SetEffectColor({0.55f, 0.28f, 0.05f, 1});
    auto* discount = RectNode("Discount", card, {150, 150}, {380, 640});
    Kept(discount, keeper, "Sprites/LevelPass/Badge", Color::white());
    panel->_discountText = Label(RectNode("Text", discount, {130, 80}), 30, Color::white());
    panel->_discountText->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);

    auto* close = RectNode("CloseBtn", card, {110, 110}, {440, 750});
    panel->_closeBtn = close->gameObject()->AddComponent<engine::Button>();
    panel->_closeBtn->SetTargetGraphic(Kept(close, keeper, "Sprites/Common/Close", Color::white(), true));

    auto* clock = RectNode("Countdown", card, {420, 64}, {0, 612});
    Plate(clock, keeper, {1, 1, 1, 0.9f});
    auto* face = RectNode("Clock", clock, {52, 52}, {-170, 0});
    Kept(face, keeper, "Sprites/LevelPass/Clock", Color::white());
    auto* hand = RectNode("Pointer", face, {6, 20}, {0, 6});
    // With the pivot at the middle of its lower end, the hand turns about that end. Setting the
    // position to zero afterwards puts the end on the centre of the clock face.
    hand->SetPivot({0.5f, 0});
    hand->SetAnchoredPosition({0, 0});
    Fill(hand, {0.25f, 0.2f, 0.18f, 1});
    panel->_pointer = hand;
    panel->_countdownText = Label(RectNode("Text", clock, {330, 56}, {30, 0}), 36, kInk);

    // The headline: before, the amount, after.
    auto* headline = RectNode("TopTexts", card, {880, 70}, {0, 540});
    panel->_topTextsParent = headline->gameObject();
    auto* layout = headline->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    layout->SetSpacing(10);
    // The layout only places the three parts and leaves their widths alone: 430, 140 and 250 with
    // two gaps of 10 make 840, which fits the headline's 880.
    layout->SetChildControlWidth(false);
    layout->SetChildForceExpandWidth(false);
    const float widths[3] = {430, 140, 250};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "TopText" + std::to_string(i);
        auto* part = RectNode(name.c_str(), headline, {widths[i], 64});
        engine::Text* t = Label(part, i == 1 ? 48 : 34, i == 1 ? kGold : kInk);
        // A part longer than its width runs on in one line instead of wrapping, which the
        // single-line headline has no height for.
        t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        if (i == 1)
            part->gameObject()->AddComponent<CircleOutline>()->SetEffectColor({0.5f, 0.28f, 0.03f, 1});
        panel->_topTexts.emplace_back(t);
    }

    // Five rows of 170 and four gaps of 14 make 906, so the rows fill this node exactly. The 14 is
    // repeated as the spacing below, and the two must change together.
    auto* rows = RectNode("Rows", card, {kRowWidth, 5 * kRowHeight + 4 * 14}, {0, 30});
    auto* vertical = rows->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    vertical->SetSpacing(14);
    vertical->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // With control and expansion off, each row keeps the size its template gave it.
    vertical->SetChildControlHeight(false);
    vertical->SetChildControlWidth(false);
    vertical->SetChildForceExpandHeight(false);
    panel->_rowsRoot = rows;
    for (int i = 0; i < LevelPromotitonUIPanel::kRows; ++i) {
        const std::string name = "UnlockEffect" + std::to_string(i);
        // The effects are children of the card and not of Rows, since the vertical layout would
        // otherwise place them as extra rows. They are made after the rows, so they draw over
        // them, and each starts hidden.
        auto* fx = RectNode(name.c_str(), card, {160, 160});
        Kept(fx, keeper, "Sprites/LevelPass/Burst", Color::white());
        fx->gameObject()->SetActive(false);
        panel->_unlockEffects.emplace_back(fx);
    }

    auto* tip = RectNode("Tip", card, {880, 80}, {0, -530});
    // Both tip lines fill the same rectangle under one group, so the group fades the whole tip
    // while the panel can still treat the two texts separately.
    panel->_tipGroup = tip->gameObject()->AddComponent<engine::CanvasGroup>();
    panel->_bottomText1 = Label(RectNode("BottomText1", tip, {880, 80}), 34, kInk);
    panel->_bottomText2 = Label(RectNode("BottomText2", tip, {880, 80}), 34, kInk);
    panel->_bottomText1->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    panel->_bottomText2->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);

    auto* buy = RectNode("ChargeBtn", card, {420, 130}, {0, -660});
    panel->_chargeBtn = AtlasButton(buy, "cm_btn_yellow");
    panel->_priceText = Label(StretchedRectNode("PriceText", buy), 50, Color::white());
    panel->_priceText->SetText("$4.99");
    panel->_priceText->gameObject()->AddComponent<CircleOutline>()->SetEffectColor({0.6f, 0.35f, 0.02f, 1});
    // The ticket is centred where the purchase button is, so only one of them should be active at
    // a time; before a purchase that is the button.
    auto* ticket = RectNode("ActiveTicket", card, {460, 140}, {0, -660});
    Kept(ticket, keeper, "Sprites/LevelPass/Ticket", Color::white());
    panel->_activeTicket = ticket->gameObject();
    ticket->gameObject()->SetActive(false);
    // This node covers the whole card and is made last, so whatever is put in it draws over the
    // rest of the card. It stays inactive until it is needed.
    auto* change = StretchedRectNode("ChangeAnim", card);
    panel->_changeAnim = change->gameObject();
    change->gameObject()->SetActive(false);
    return root->gameObject();
}

// The home button's icon object: a warm glow behind the ticket.
engine::GameObject* BuildIcon(engine::Transform* parent) {
    auto* root = RectNode("LevelPromotionIcon", parent, {190, 190});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // The glow's 0.75 opacity lets some of the background through. FunctionBtnLevelPromotion
    // instantiates this object and moves it behind the ticket.
    Kept(root, keeper, "Sprites/LevelPass/Burst", {1, 1, 1, 0.75f});
    return root->gameObject();
}

}  // namespace

void RegisterLevelPassTemplates(engine::AssetStore& store) {
    // The key is the UI manager's prefix and the panel's name, so that the panel can be shown by
    // name alone. The row and icon keys are the constants their users load by, which keeps both
    // sides in step.
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + LevelPromotitonUIPanel::kPanelName,
                           BuildPanel);
    store.RegisterTemplate(LevelPromotitonUIPanel::kRowTemplate1, BuildRow1);
    store.RegisterTemplate(LevelPromotitonUIPanel::kRowTemplate2, BuildRow2);
    store.RegisterTemplate(levelpass::kIconKey, BuildIcon);
    // The button is registered by its function type instead of a key written here, which ties this
    // builder to the LevelPromotion feature on the home screen.
    RegisterHomeFeatureButton(store, FunctionType::LevelPromotion, &BuildFunctionBtnLevelPromotion);
}

}  // namespace tessavel
