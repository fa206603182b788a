/*
 * Builds the pass panel and its list row in code and registers both builders with the asset store.
 * Each builder lays out a node tree, adds the panel or row component to the root, and stores in
 * that component's fields the nodes it will work with. BuildRow makes its two reward columns with
 * the same helper, differing in name, place and plate tint. The sprites set here are fetched
 * through a SpriteKeeper on the root, which is therefore added before any picture is made. Frames,
 * ribbons and titles get a plain white image here and no sprite.
 */
#include "events/loop_merge/ui/NewMergeProgressGiftContent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "events/loop_merge/ui/NewMergeProgressGiftRules.h"
#include "events/loop_merge/ui/NewMergeProgressGiftUIPanel.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"

namespace tessavel {

namespace {

using engine::Color;
using templateparts::Fill;
using templateparts::Localized;
using templateparts::Plain;

// These few shapes are reused under different tints: the pill is the progress bar's track and
// fill, the time plate and the buy button, and the glow is the shine, the reached particle and the
// purchase effect. Changing one key changes all of those places.
constexpr const char* kDisc = "Sprites/HelpGame/Disc";
constexpr const char* kPill = "Sprites/HelpGame/Pill";
constexpr const char* kGlow = "Sprites/HelpGame/Glow";
constexpr const char* kTick = "Sprites/LevelPass/Tick";
constexpr const char* kClock = "Sprites/LevelPass/Clock";
constexpr const char* kClockHand = "Assets/Textures/Texture/NewMerge/clock_hand";
constexpr const char* kClose = "Sprites/Common/Close";
// The row width is also the viewport width, so a row fills the list from side to side. At 234 a
// row, the 1010 height shows a little over four rows at once.
constexpr float kRowWidth = 880.0f;
constexpr float kListHeight = 1010.0f;
// The title of the themes whose pass keeps the template's text, and the free column's head.
constexpr int kTitleKey = 4070026;
constexpr int kFreeKey = 4070027;
constexpr Color kBrown{0.36f, 0.2f, 0.12f, 1};

// Sets no string, so the caller or the component has to supply the text.
engine::Text* Counted(engine::RectTransform* rt, int size) {
    engine::Text* text = Plain(rt, size, Color::white());
    auto* o = rt->gameObject()->AddComponent<engine::Outline>();
    o->SetEffectColor({0.35f, 0.16f, 0.08f, 1});
    o->SetEffectDistance({2, -2});
    return text;
}

// A sprite that cannot be had leaves a plain rectangle in the given colour. Aspect is kept by
// default, so callers that stretch the pill over a node of another shape turn it off on the
// returned image.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key, Color colour = Color::white()) {
    engine::Image* image = Fill(rt, colour);
    if (engine::Sprite* s = keeper->Keep(key)) image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}

// One reward column: the button over its offer (icon and "+n"), the done mark, the reached
// particle and the shine.
struct Column {
    engine::Button* button;
    engine::Image* icon;
    engine::Text* count;
    engine::CanvasGroup* offer;
    engine::CanvasGroup* done;
    engine::GameObject* particle;
    engine::GameObject* shine;
    // Parent for whatever must not fade with the offer; BuildRow hangs the lock from the paid
    // column's root.
    engine::RectTransform* root;
};

// The offer and the done mark are siblings, each with its own CanvasGroup, so one can fade out
// while the other fades in. The button sits on the root above both and stays the same whichever of
// them shows.
Column BuildColumn(engine::RectTransform* row, SpriteKeeper* keeper, const char* name, float x, Color plate) {
    Column c{};
    engine::RectTransform* root = RectNode(name, row, {210, 200}, {x, 0});
    c.root = root;
    // This almost transparent image spans the whole 210 by 200 column and is the button's graphic,
    // so the tap area does not depend on the icon's shape.
    engine::Image* hit = Fill(root, {1, 1, 1, 0.01f}, true);
    c.button = templateparts::ButtonOn(root, hit);
    engine::RectTransform* offer = StretchedRectNode("Offer", root);
    c.offer = offer->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::RectTransform* disc = RectNode("Plate", offer, {180, 180});
    Picture(disc, keeper, kDisc, plate);
    engine::RectTransform* icon = RectNode("Icon", offer, {130, 130}, {0, 8});
    c.icon = Fill(icon, Color::white());
    c.icon->SetPreserveAspect(true);
    // Inside the offer, so the shine fades with it.
    engine::RectTransform* shine = RectNode("Shine", offer, {60, 200});
    Picture(shine, keeper, kGlow, {1, 1, 1, 0.55f});
    c.shine = shine->gameObject();
    c.shine->SetActive(false);
    engine::RectTransform* count = RectNode("Count", offer, {160, 70}, {44, -62});
    c.count = Counted(count, 38);
    engine::RectTransform* done = RectNode("Done", root, {120, 120});
    c.done = done->gameObject()->AddComponent<engine::CanvasGroup>();
    Picture(done, keeper, kTick);
    // Outside the offer, so the offer's opacity does not dim it. At 230 square it reaches 10 past
    // the column on the left and right and 15 above and below.
    engine::RectTransform* particle = RectNode("Reached", root, {230, 230});
    Picture(particle, keeper, kGlow, {1, 0.95f, 0.6f, 0.8f});
    c.particle = particle->gameObject();
    c.particle->SetActive(false);
    return c;
}

// The row is exactly kCellHeight tall, the same constant JumpOffset multiplies by, so the height
// has to be changed there and not here. The target, free and paid parts are centred at x -310, 20
// and 290.
engine::GameObject* BuildRow(engine::Transform* parent) {
    engine::RectTransform* root = RectNode("NewMergeProgressGiftItem", parent, {kRowWidth, newmergepass::kCellHeight});
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    auto* row = go->AddComponent<NewMergeProgressGiftItem>();
    // Being 14 shorter than the cell, the background leaves a gap of 14 between neighbouring rows.
    engine::RectTransform* bg = RectNode("Bg", root, {kRowWidth - 10, newmergepass::kCellHeight - 14});
    row->_bg = Fill(bg, Color::white());
    // The step: its target item on a ribbon badge above the bar.
    engine::RectTransform* target = RectNode("Target", root, {200, 170}, {-310, 22});
    row->_targetImage = Fill(target, Color::white());
    // The track is 8 wider than kBarWidth and the fill starts 4 in, so a fill of the full 246.3
    // leaves the same margin of 4 at the right.
    engine::RectTransform* barBg = RectNode("BarBg", root, {newmergepass::kBarWidth + 8, 30}, {-310, -84});
    Picture(barBg, keeper, kPill, {0.3f, 0.2f, 0.16f, 0.55f})->SetPreserveAspect(false);
    engine::RectTransform* bar = RectNode("Bar", barBg, {0, 22}, {4, 0}, {0, 0.5f});
    // With the pivot on the left edge, a change of width moves the right end alone. The position
    // is written again after the pivot so that it holds for the new pivot.
    bar->SetPivot({0, 0.5f});
    bar->SetAnchoredPosition({4, 0});
    Picture(bar, keeper, kPill, {0.45f, 0.85f, 0.3f, 1});
    // With the aspect kept, a short fill would shrink the whole pill instead of filling the bar's
    // height.
    bar->gameObject()->GetComponent<engine::Image>()->SetPreserveAspect(false);
    row->_progressBar = bar;
    engine::RectTransform* progress = RectNode("ProgressText", barBg, {200, 36});
    row->_progressText = Counted(progress, 26);
    const Column free = BuildColumn(root, keeper, "Free", 20, {1, 0.93f, 0.72f, 1});
    row->_normalBtn = free.button;
    row->_normalIcon = free.icon;
    row->_normalCount = free.count;
    row->_normalGroup = free.offer;
    row->_normalDone = free.done;
    row->_normalParticle = free.particle;
    row->_normalShine = free.shine;
    const Column paid = BuildColumn(root, keeper, "Paid", 290, {1, 0.82f, 0.5f, 1});
    row->_vipBtn = paid.button;
    row->_vipIcon = paid.icon;
    row->_vipCount = paid.count;
    row->_vipGroup = paid.offer;
    row->_vipDone = paid.done;
    row->_vipParticle = paid.particle;
    row->_vipShine = paid.shine;
    // Hung from the column's root and given its own group, so the lock can fade or move apart from
    // the paid offer.
    engine::RectTransform* lock = RectNode("Lock", paid.root, {100, 100}, {62, 52});
    row->_lockGroup = lock->gameObject()->AddComponent<engine::CanvasGroup>();
    row->_lockRoot = lock;
    return go;
}

// Builds the panel in its state before purchase: price shown, bought look and purchase effect off,
// and all three titles hidden until one is activated.
engine::GameObject* BuildPanel(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(newmergepass::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    Fill(StretchedRectNode("Dim", root), {0, 0, 0, 0.65f}, true);
    auto* panel = go->AddComponent<NewMergeProgressGiftUIPanel>();

    engine::RectTransform* bg = RectNode("Bg", root, {960, 1500}, {0, -40});
    panel->_bgRect = bg;
    panel->_frame = Fill(bg, Color::white());
    // The title: three looks, one shown by the theme, in a group of their own that the theme's
    // hearts or petals join behind them (the petals stand over the title from the group's 726).
    engine::RectTransform* titleGroup = RectNode("Title", root, {880, 250}, {0, 100});
    // The order matches TitleStyle's A, B and C, so a style's value is also its index in
    // _titleImages.
    const char* styles[] = {"TitleA", "TitleB", "TitleC"};
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform* title = RectNode(styles[i], titleGroup, {880, 250}, {0, 660});
        panel->_titleImages[i] = Fill(title, Color::white());
        panel->_titleImages[i]->SetPreserveAspect(true);
        title->gameObject()->SetActive(false);
    }
    // A child of the group and not of one title, so it stays whichever look is switched on.
    engine::RectTransform* titleText = RectNode("TitleText", titleGroup, {700, 90}, {0, 640});
    panel->_titleText = Localized(titleText, 58, Color::white(), kTitleKey);
    templateparts::Outlined(titleText, {0.45f, 0.12f, 0.2f, 1}, 3);

    // The countdown under the title.
    engine::RectTransform* timePlate = RectNode("TimePlate", root, {360, 60}, {0, 600});
    Picture(timePlate, keeper, kPill, {1, 1, 1, 0.9f})->SetPreserveAspect(false);
    engine::RectTransform* clock = RectNode("Clock", timePlate, {50, 50}, {-140, 0});
    Picture(clock, keeper, kClock);
    // The hand turns about its hub, a fifth of the way up its picture, on the dial's centre.
    panel->_clockHand = RectNode("Hand", clock, {14, 35});
    panel->_clockHand->SetPivot({0.5f, 0.2f});
    panel->_clockHand->SetAnchoredPosition({0, 0});
    // Without the sprite the hand is a plain brown bar of the same size, turning about the same
    // hub.
    if (engine::Sprite* hand = keeper->Keep(kClockHand)) Fill(panel->_clockHand.get(), Color::white())->SetSprite(hand);
    else Fill(panel->_clockHand.get(), kBrown);
    engine::RectTransform* time = RectNode("Time", timePlate, {280, 50}, {24, 0});
    panel->_timeText = Plain(time, 34, kBrown);

    // The column heads.
    engine::RectTransform* ribbon = RectNode("TopRibbon", root, {900, 110}, {0, 520});
    panel->_topRibbon = Fill(ribbon, Color::white());
    // The x of 20 equals the free column's x in BuildRow, which keeps this head over that column;
    // move the two together.
    engine::RectTransform* freeRibbon = RectNode("FreeRibbon", ribbon, {230, 80}, {20, 0});
    panel->_freeRibbon = Fill(freeRibbon, Color::white());
    engine::RectTransform* freeHead = RectNode("Text", freeRibbon, {220, 60}, {0, 6});
    Localized(freeHead, 34, Color::white(), kFreeKey);
    templateparts::Outlined(freeHead, {0.3f, 0.18f, 0.08f, 1}, 2);

    // The list.
    engine::RectTransform* viewport = RectNode("List", root, {kRowWidth, kListHeight}, {0, -30});
    // A nearly transparent fill over the whole viewport, so that a drag can also start in the gaps
    // between rows.
    Fill(viewport, {1, 1, 1, 0.01f}, true);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", viewport);
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(static_cast<engine::RectTransform*>(content->transform()));
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    // Clamped keeps the content from being dragged past its ends, the same limits JumpOffset keeps
    // to.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    auto* list = viewport->gameObject()->AddComponent<RecyclingList>();
    list->direction = RecyclingList::Direction::Vertical;
    panel->_list = list;

    // The purchase: the box frame round the buy button and its tip.
    engine::RectTransform* box = RectNode("BoxFrame", root, {900, 250}, {0, -665});
    panel->_boxFrame = Fill(box, Color::white());
    engine::RectTransform* tip = RectNode("BuyTip", box, {520, 150}, {-150, 0});
    // The text before purchase; BuyTip chooses between this key, the bought one and the ended one.
    panel->_buyTip = Localized(tip, 32, Color::white(), newmergepass::kBuyTipKey);
    templateparts::Outlined(tip, {0.55f, 0.2f, 0.05f, 1}, 2);
    engine::RectTransform* buy = RectNode("BuyBtn", box, {300, 120}, {250, 0});
    engine::Image* buyImage = Picture(buy, keeper, kPill, {0.36f, 0.78f, 0.3f, 1});
    buyImage->SetPreserveAspect(false);
    buyImage->SetRaycastTarget(true);
    panel->_buyBtn = templateparts::ButtonOn(buy, buyImage);
    // The two looks are siblings under one button, whose graphic is the pill itself, so swapping
    // them leaves the tap area alone. Each carries its own shine, which goes on and off with its
    // look.
    engine::RectTransform* notBought = StretchedRectNode("NotBought", buy);
    engine::RectTransform* price = RectNode("Price", notBought, {280, 90});
    panel->_priceText = Counted(price, 46);
    panel->_priceText->SetText("$7.99");
    panel->_notBoughtLook = notBought->gameObject();
    engine::RectTransform* nbShine = RectNode("Shine", notBought, {50, 120});
    Picture(nbShine, keeper, kGlow, {1, 1, 1, 0.5f});
    panel->_notBoughtShine = nbShine->gameObject();
    engine::RectTransform* bought = StretchedRectNode("Bought", buy);
    engine::RectTransform* tick = RectNode("Tick", bought, {90, 90});
    Picture(tick, keeper, kTick);
    panel->_boughtLook = bought->gameObject();
    engine::RectTransform* bShine = RectNode("Shine", bought, {50, 120});
    Picture(bShine, keeper, kGlow, {1, 1, 1, 0.5f});
    panel->_boughtShine = bShine->gameObject();
    bought->gameObject()->SetActive(false);
    // Outside both looks, so the effect can keep playing while they are swapped. It is larger than
    // the button by 30 on every side.
    engine::RectTransform* change = RectNode("Change", buy, {360, 180});
    Picture(change, keeper, kGlow, {1, 0.95f, 0.6f, 0.9f});
    panel->_buyChangeEffect = change->gameObject();
    change->gameObject()->SetActive(false);

    // The close button.
    engine::RectTransform* close = RectNode("CloseBtn", root, {100, 100}, {420, 690});
    engine::Image* closeImage = Picture(close, keeper, kClose);
    closeImage->SetRaycastTarget(true);
    panel->_closeBtn = templateparts::ButtonOn(close, closeImage);
    panel->_closeGroup = close->gameObject()->AddComponent<engine::CanvasGroup>();
    return go;
}

}  // namespace

// The store is given the builder functions themselves, so no node is made at this point. The
// panel's key is its name with "Main/" in front, while the row's constant is used as it is.
void RegisterNewMergeProgressGiftTemplates(engine::AssetStore& store) {
    RegisterNewMergeProgressGiftComponents();
    store.RegisterTemplate(std::string("Main/") + newmergepass::kPanelName, &BuildPanel);
    store.RegisterTemplate(NewMergeProgressGiftItem::kTemplateKey, &BuildRow);
}

}  // namespace tessavel
