/*
 * Builds the nodes of the level strip and its neighbours in code and stores the ones that change
 * later in the panel's fields. Strip is the way in: it fits the board, runs LevelStrip and
 * ClockHand, then hangs plates and badges on the buttons the panel already has. ShapeOf supplies
 * the numbers that differ by variant, and sprites come through the SpriteKeeper the caller passes.
 * The book, box and gift buttons must be set on the panel beforehand, because a missing one is
 * passed over without its parts.
 */
#include "events/merge_boards/MergeBoardStripContent.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/text/Shadow.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/ImageWidgets.h"
#include "framework/widgets/TemplateParts.h"

namespace tessavel::boardparts {

namespace {

using engine::Color;
using engine::Vector2;
using templateparts::Fill;

constexpr const char* kDisc = "Sprites/HelpGame/Disc";
constexpr const char* kPill = "Sprites/HelpGame/Pill";
constexpr const char* kGlow = "Sprites/HelpGame/Glow";
constexpr Color kRed{0.9f, 0.2f, 0.2f, 1};
constexpr Color kInk{0.4f, 0.22f, 0.1f, 1};

// The strip's band under the countdown, the board's place below it (from the top; egg and door
// keep room for the tip line).
constexpr float kStripY = -445.0f;
constexpr Vector2 kViewport{900, 140};
// The x of the first icon, and also the distance kept between the last icon and the content's
// right end.
constexpr float kIconFirst = 70.0f;
constexpr float kIconSize = 100.0f;

struct StripShape {
    int levels;
    float farEnd;   // how far the strip scrolls (the measured limit or the table's last place)
    float barFrom;  // the bar's start, from the content's left
};

// The far ends repeat the scroll limits of MergeBoardStripRules.cpp with the sign turned: 777 and
// 508.14 from MeasuredStripX, 761.9 from the end of the door table. Change them in both places, or
// the last icon no longer lines up with the end of the scroll.
StripShape ShapeOf(mergeboard::Variant variant) {
    switch (variant) {
        case mergeboard::Variant::Farm: return {12, 777.0f, -66.0f};
        case mergeboard::Variant::Egg: return {12, 508.14f, kIconFirst};
        case mergeboard::Variant::Door: return {13, 761.9f, kIconFirst};
    }
    return {12, 777.0f, kIconFirst};
}

engine::RectTransform* Badge(const char* name, engine::RectTransform* parent, SpriteKeeper* keeper, Vector2 size,
                             Vector2 at, Color colour) {
    engine::RectTransform* rt = RectNode(name, parent, size, at);
    Fill(rt, colour)->SetSprite(keeper->Keep(kDisc));
    return rt;
}

engine::Text* Caption(engine::RectTransform* rt, int size, Color colour) {
    engine::Text* text = templateparts::Plain(rt, size, colour);
    auto* outline = text->gameObject()->AddComponent<engine::Outline>();
    outline->SetEffectColor({0, 0, 0, 0.35f});
    return text;
}

// A pill under a button with a small text on it.
engine::Text* PlateUnder(const char* name, engine::RectTransform* button, SpriteKeeper* keeper, Vector2 size, int textSize,
                         Color colour) {
    engine::RectTransform* plate = RectNode(name, button, size, {0, -78});
    Fill(plate, colour)->SetSprite(keeper->Keep(kPill));
    // The day format is the longest: it shrinks to fit its plate.
    engine::Text* text = Caption(RectNode("Text", plate, {size.x - 16, size.y - 6}), textSize, Color::white());
    // Best fit picks a size between 14 and textSize, so textSize is the upper limit.
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(14);
    text->SetResizeTextMaxSize(textSize);
    return text;
}

engine::Button* RoundButton(const char* name, engine::RectTransform* root, SpriteKeeper* keeper, Vector2 at, Vector2 anchor,
                            Color colour, const char* glyph) {
    engine::RectTransform* rt = RectNode(name, root, {120, 120}, at, anchor);
    engine::Image* disc = Fill(rt, colour, true);
    disc->SetSprite(keeper->Keep(kDisc));
    Caption(RectNode("Text", rt, {120, 120}), 60, Color::white())->SetText(glyph);
    return templateparts::ButtonOn(rt, disc);
}

// Nests band, viewport and content: the viewport clips, the wider content moves in x, and the
// ScrollRect added last ties the two together. The bar and the shine are children of the content
// so that they scroll with the icons.
void LevelStrip(MergeBoardPanel* panel, engine::RectTransform* root, SpriteKeeper* keeper, mergeboard::Variant variant) {
    const StripShape shape = ShapeOf(variant);
    engine::RectTransform* band = RectNode("Progress", root, {kViewport.x + 60, kViewport.y + 20}, {0, kStripY}, {0.5f, 1});
    engine::Image* plate = Fill(band, {1, 1, 1, 0.82f});
    // The borders of 70 keep the pill's round ends from stretching over the 960 by 160 band.
    plate->SetSprite(keeper->KeepSliced(kPill, {70, 70, 70, 70}));
    plate->SetType(engine::Image::Type::Sliced);
    engine::RectTransform* viewport = RectNode("ContentRect", band, kViewport);
    Fill(viewport, {1, 1, 1, 0.01f}, true);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // Wide enough that the strip's far end brings the last icon in at the right.
    const float width = kViewport.x + shape.farEnd;
    // Farm: the width is 900 + 777 = 1677, so the step is (1677 - 140) / 11, about 139.7, and the
    // last icon lands at 1607. With the content at x = -777 that icon stands at 830 in the
    // viewport, 70 from its right side. The division needs at least two levels.
    const float step = (width - 2 * kIconFirst) / float(shape.levels - 1);
    engine::RectTransform* content = RectNode("Content", viewport, {width, kViewport.y}, {0, 0}, {0, 0.5f});
    // With the pivot on the left edge, the anchored x is that edge's distance from the viewport's
    // left: 0 at the start, negative once scrolled. The strip positions in
    // MergeBoardStripRules.cpp are in this measure.
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    panel->content = content;
    // The bar from its start to the last icon, filled up to the level reached.
    const float barTo = kIconFirst + step * float(shape.levels - 1);
    engine::RectTransform* back = RectNode("Slider", content, {barTo - shape.barFrom, 30}, {0, 0}, {0, 0.5f});
    back->SetPivot({0, 0.5f});
    // On the farm barFrom is negative, so the bar begins left of the content and is longer by the
    // same 66: 1607 + 66 = 1673.
    back->SetAnchoredPosition({shape.barFrom, 0});
    Fill(back, {0.55f, 0.45f, 0.4f, 0.6f});
    engine::RectTransform* front = RectNode("Fill", back, {barTo - shape.barFrom - 8, 22});
    engine::Image* fill = Fill(front, {1, 0.72f, 0.25f, 1});
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    fill->SetFillAmount(0);
    auto* slider = back->gameObject()->AddComponent<MergeBoardSlider>();
    slider->fill = fill;
    // Equals the largest value in the slider tables of MergeBoardStripRules.cpp; the two belong
    // together.
    slider->maxValue = 12.0f;
    panel->slider = slider;
    // The shine the new level's icon plays.
    engine::RectTransform* shine = RectNode("SliderEff", content, {170, 170}, {kIconFirst, 0}, {0, 0.5f});
    Fill(shine, {1, 0.95f, 0.6f, 0.9f})->SetSprite(keeper->Keep(kGlow));
    shine->gameObject()->SetActive(false);
    panel->sliderEff = shine->gameObject();
    for (int i = 0; i < shape.levels; ++i) {
        const std::string name = "Level_" + std::to_string(i + 1);
        engine::RectTransform* slot =
            RectNode(name.c_str(), content, {kIconSize, kIconSize}, {kIconFirst + step * float(i), 0}, {0, 0.5f});
        Fill(slot, {1, 1, 1, 0.95f})->SetSprite(keeper->Keep(kDisc));
        engine::RectTransform* iconRt = RectNode("Icon", slot, {kIconSize - 12, kIconSize - 12});
        engine::Image* image = Fill(iconRt, Color::white());
        image->SetPreserveAspect(true);
        auto* icon = iconRt->gameObject()->AddComponent<ChangeSprite>();
        icon->image = image;
        icon->SpriteArray.resize(2);
        // Appended in level order, so levelIcons[0] is level 1 as long as the list was empty
        // before. StripIconIndex returns positions in this list.
        panel->levelIcons.emplace_back(icon);
    }
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    panel->contentRect = scroll;
}

void ClockHand(MergeBoardPanel* panel, engine::RectTransform* root, SpriteKeeper* keeper) {
    auto* countdown = dynamic_cast<engine::RectTransform*>(root->Find("Countdown"));
    // Without a countdown node there is no clock, and _timePointer is left as it was.
    if (!countdown) return;
    engine::RectTransform* face = Badge("Clock", countdown, keeper, {56, 56}, {-180, 0}, {1, 0.75f, 0.3f, 1});
    Badge("Dial", face, keeper, {44, 44}, {0, 0}, Color::white());
    engine::RectTransform* hand = RectNode("Hand", face, {6, 20}, {0, 0});
    // The pivot at the bottom middle makes the hand turn about its lower end, which is placed at
    // the same {0, 0} as the dial and the pin.
    hand->SetPivot({0.5f, 0.0f});
    hand->SetAnchoredPosition({0, 0});
    Fill(hand, kInk);
    Badge("Pin", face, keeper, {10, 10}, {0, 0}, kInk);
    panel->_timePointer = hand;
}

}  // namespace

void Strip(MergeBoardPanel* panel, engine::RectTransform* root, engine::RectTransform* board, SpriteKeeper* keeper,
           mergeboard::Variant variant) {
    auto& registry = engine::ComponentRegistry::Instance();
    // The name is looked up first, so building a second board does not register it again.
    if (!registry.Find(MergeBoardSlider::kComponentName))
        registry.Register<MergeBoardSlider>(MergeBoardSlider::kComponentName);
    const bool farm = variant == mergeboard::Variant::Farm;
    // The band between the countdown and the buttons: the board's height there, and its scale.
    const float boardHeight = board->sizeDelta().y;
    const float space = farm ? 1030.0f : 1005.0f;
    // This only shrinks: a farm board 1287.5 high gets 1030 / 1287.5 = 0.8, and one of 1030 or
    // less keeps 1.
    const float scale = std::min(1.0f, space / boardHeight);
    board->SetLocalScale({scale, scale, 1});
    board->SetAnchoredPosition({0, farm ? -100.0f : -112.0f});
    if (!farm) panel->_mergeItemsBgContent = board;
    LevelStrip(panel, root, keeper, variant);
    ClockHand(panel, root, keeper);
    if (engine::Button* book = panel->_bookBtn.get()) {
        auto* rt = dynamic_cast<engine::RectTransform*>(book->transform());
        panel->_bookProgressText = PlateUnder("Progress", rt, keeper, {130, 44}, 28, {0.45f, 0.3f, 0.7f, 1});
        panel->_bookRedPoint = Badge("RedPoint", rt, keeper, {36, 36}, {44, 44}, kRed)->gameObject();
        panel->_bookRedPoint->SetActive(false);
    }
    if (engine::Button* box = panel->_boxBtn.get()) {
        auto* rt = dynamic_cast<engine::RectTransform*>(box->transform());
        engine::RectTransform* buy = Badge("BuyIcon", rt, keeper, {64, 64}, {82, 82}, {0.3f, 0.72f, 0.3f, 1});
        Caption(RectNode("Text", buy, {64, 64}), 44, Color::white())->SetText("+");
        panel->_buyBoxIcon = buy->gameObject();
    }
    if (farm) {
        panel->_buyBoxBtn = RoundButton("BuyBoxBtn", root, keeper, {280, 200}, {0, 0}, {0.95f, 0.72f, 0.2f, 1}, "+");
        // The farm stops here, so the tip, gift countdown and pass fields below stay untouched on
        // its panel, and code that uses them has to allow for that.
        return;
    }
    engine::RectTransform* tip = RectNode("Tip", root, {940, 50}, {0, -545}, {0.5f, 1});
    panel->_tipText = templateparts::Localized(tip, 32, kInk);
    if (engine::Button* gift = panel->_giftBtn.get())
        panel->_giftCutdownText = PlateUnder("Countdown", dynamic_cast<engine::RectTransform*>(gift->transform()), keeper,
                                             {156, 44}, 26, {1, 1, 1, 0.92f});
    engine::Button* pass = RoundButton("ProgressGiftBtn", root, keeper, {-280, 200}, {1, 0}, {0.2f, 0.65f, 0.6f, 1}, "\u2606");
    panel->_progressGiftBtn = pass;
    auto* passRt = dynamic_cast<engine::RectTransform*>(pass->transform());
    panel->_progressGiftCutdownText = PlateUnder("Countdown", passRt, keeper, {156, 44}, 26, {1, 1, 1, 0.92f});
    engine::RectTransform* red = Badge("RedPoint", passRt, keeper, {44, 44}, {44, 44}, kRed);
    panel->_progressGiftCanGetAwardCountText = Caption(RectNode("Text", red, {44, 44}), 26, Color::white());
    panel->_progressGiftRedPoint = red->gameObject();
    // The count text is a child of the red point, so this switch hides and shows both.
    red->gameObject()->SetActive(false);
}

}  // namespace tessavel::boardparts
