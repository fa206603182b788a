// The code-built templates of the calendar's month list ("Main/DailySelectMonthUIPanel" with its
// row "Main/DailySelectMonthItem"), its month grid ("Main/DailyCalendarNewUIPanel", the day cells at
// their named paths) and the new month's announcement ("Main/DailyNewMonthUIPanel").
#include <algorithm>
#include <memory>
#include <string>

#include "daily/calendar/CalendarContent.h"
#include "daily/calendar/DailyCalendarNewUIPanel.h"
#include "daily/calendar/DailyNewMonthUIPanel.h"
#include "daily/calendar/DailySelectMonthUIPanel.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/ButtonClick.h"
#include "framework/ui/RecyclingList.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"

namespace tessavel {

namespace {
using templateparts::Fill;
using templateparts::Plain;
using templateparts::ButtonOn;

using engine::Color;
using engine::Vector2;

const Color kInk{0.36f, 0.22f, 0.13f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kCream{1.0f, 0.97f, 0.9f, 1};
const Color kDim{0.05f, 0.04f, 0.08f, 0.7f};
constexpr int kPlayKey = 1000016;
constexpr int kSundayKey = 4020025;  // to Saturday 4020031

// White leaves the sprite's own colours untinted. Raycast is off by default, so a picture takes
// taps only where the caller asks for it, as the close buttons do.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const std::string& key, bool raycast = false) {
    auto* image = Fill(rt, kWhite, raycast);
    image->SetSprite(keeper->Keep(key));
    return image;
}
void Localized(engine::RectTransform* rt, int size, Color color, int key) {
    Plain(rt, size, color);
    rt->gameObject()->AddComponent<LocalizationText>()->SetKey(key);
}

// A rounded plate of any size: the pill cut through its round ends, the corners `radius` high.
engine::Image* Plate(engine::RectTransform* rt, SpriteKeeper* keeper, Color color, float radius, bool raycast = false) {
    auto* image = Fill(rt, color, raycast);
    engine::Sprite* picture = keeper->Keep("Sprites/HelpGame/Pill");
    // Without the pill picture the plate stays a plain rectangle in the same colour, still usable
    // as a background or button.
    if (!picture) return image;
    const engine::Rect r = picture->rect();
    // Half the shorter side is the radius of the pill's round ends. A picture 64 high gives 32,
    // and a border of 32 on each side keeps the curves out of the stretched middle.
    const float end = std::min(r.width, r.height) / 2;
    if (engine::Sprite* s = keeper->KeepSliced("Sprites/HelpGame/Pill", {end, end, end, end})) {
        image->SetSprite(s);
        image->SetType(engine::Image::Type::Sliced);
        // A larger multiplier draws the border smaller. With end 32 and radius 40 it is 0.8, and
        // 32 / 0.8 gives corners of 40. A radius of 0 is skipped, which also avoids dividing by
        // it.
        if (radius > 0) image->SetPixelsPerUnitMultiplier(end / radius);
    }
    return image;
}

// ---- The month list ----------------------------------------------------------------------------------

engine::GameObject* BuildMonthRow(engine::Transform* parent) {
    auto* root = RectNode("DailySelectMonthItem", parent, {600, calendar::kMonthRowHeight});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // Fully transparent yet raycast, so the whole row takes taps and not just its text.
    auto* button = ButtonOn(root, Fill(root, {1, 1, 1, 0}, true));
    root->gameObject()->AddComponent<ButtonClickEvent>();
    // Created before the line and the text so that it draws behind them. It starts hidden, and the
    // row receives it through Assign to switch it.
    auto* highlight = RectNode("Highlight", root, {580, 150});
    Plate(highlight, keeper, {0.98f, 0.86f, 0.6f, 1}, 40);
    highlight->gameObject()->SetActive(false);
    // The centre sits 2 above the row's bottom edge; at 3 high, the line ends half a unit inside
    // the row and does not spill into the next.
    auto* line = RectNode("Line", root, {520, 3}, {0, -calendar::kMonthRowHeight / 2 + 2});
    Fill(line, {0.85f, 0.75f, 0.6f, 1});
    engine::Text* text = Plain(RectNode("Text", root, {560, 120}), 60, kInk);
    auto* row = root->gameObject()->AddComponent<DailySelectMonthItem>();
    row->Assign(highlight->gameObject(), text, button);
    return root->gameObject();
}

engine::GameObject* BuildMonthList(engine::Transform* parent) {
    auto* root = StretchedRectNode(DailySelectMonthUIPanel::kPanelName, parent);
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    DailySelectMonthViews v;
    // A tap anywhere outside the list closes it.
    auto* outside = StretchedRectNode("CloseBtn", root);
    v.closeBtn = ButtonOn(outside, Fill(outside, {0, 0, 0, 0.25f}, true));

    // Tall enough for the full rows plus one margin, which the list's padding below splits in
    // half. With a margin of 40, 20 goes to each end; changing one without the other would cut off
    // a row or leave a gap.
    auto* plate = RectNode("Root", root, {640, calendar::kMonthListFullRows * calendar::kMonthRowHeight + calendar::kMonthListMargin});
    // With the pivot on the top edge, a change of height moves only the bottom, so a shorter list
    // still hangs from the same place.
    plate->SetPivot({0.5f, 1});
    v.scrollRoot = plate;
    // Comes before Bg and sits 8 lower, so only a strip shows under the plate.
    auto* shadow = StretchedRectNode("Shadow", plate);
    shadow->SetAnchoredPosition({0, -8});
    Plate(shadow, keeper, {0.2f, 0.12f, 0.05f, 0.25f}, 44);
    // Raycast is on so that a tap on the plate itself stops here and does not fall through to
    // CloseBtn.
    Plate(StretchedRectNode("Bg", plate), keeper, kCream, 44, true);
    auto* viewport = StretchedRectNode("ScrollView", plate);
    // An invisible raycast surface lets a drag that starts between rows still scroll; the mask
    // added next clips rows at the viewport's edge.
    Fill(viewport, {1, 1, 1, 0}, true);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", viewport);
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(static_cast<engine::RectTransform*>(content->transform()));
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    auto* list = viewport->gameObject()->AddComponent<RecyclingList>();
    list->direction = RecyclingList::Direction::Vertical;
    list->padding = {calendar::kMonthListMargin / 2, calendar::kMonthListMargin / 2};
    v.list = list;

    // Added once the whole tree stands, so Assign hands over views that are already filled in.
    auto* panel = root->gameObject()->AddComponent<DailySelectMonthUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    panel->Assign(v);
    return root->gameObject();
}

// ---- The month grid ----------------------------------------------------------------------------------

constexpr float kCell = 134;
// Cells are 124 square, so the pitches of 134 across and 140 down leave gaps of 10 and 16.
constexpr float kRowPitch = 140;

// Columns run from 0 to 6 and are centred on column 3: column 0 lies at -402, column 3 at 0 and
// column 6 at 402. The names count from 1, so column 0 is ButtonDay_1.
engine::RectTransform* DayCell(engine::RectTransform* row, SpriteKeeper* keeper, int column) {
    const std::string name = "ButtonDay_" + std::to_string(column + 1);
    auto* cell = RectNode(name.c_str(), row, {kCell - 10, kCell - 10}, {(column - 3) * kCell, 0});
    ButtonOn(cell, Plate(cell, keeper, kWhite, 26, true));
    Plain(RectNode(DailyButton::kDayText, cell, {kCell - 10, 80}, {0, 4}), 52, kInk);
    // At 62 wide and centred on (36, -34), the mark reaches 5 past the cell's right edge and 3
    // below its bottom, overlapping the corner on purpose-sized offsets.
    auto* mark = RectNode(DailyButton::kCompleteMark, cell, {62, 62}, {36, -34});
    Picture(mark, keeper, "Daily/MarkDone");
    mark->gameObject()->SetActive(false);
    // Comes after the text and the mark, which carry the names DailyButton's own constants give,
    // so both exist by the time the component is added.
    cell->gameObject()->AddComponent<DailyButton>();
    return cell;
}

// One arrow sprite serves both directions. The turn is applied to the child, so the button's plate
// and tap area stay put. The button's CanvasGroup goes back through the last argument, letting the
// panel set each arrow's look apart from the title.
engine::Button* ArrowButton(const char* name, engine::RectTransform* parent, SpriteKeeper* keeper, float x, float turn,
                            engine::CanvasGroup** group) {
    auto* rt = RectNode(name, parent, {110, 110}, {x, 0});
    // A radius of 55 is half of 110, which makes the plate a full circle.
    auto* button = ButtonOn(rt, Plate(rt, keeper, {0.96f, 0.72f, 0.38f, 1}, 55, true));
    auto* arrow = RectNode("Arrow", rt, {60, 60});
    Picture(arrow, keeper, "Daily/Arrow");
    arrow->SetLocalEulerAngles({0, 0, turn});
    *group = rt->gameObject()->AddComponent<engine::CanvasGroup>();
    return button;
}

engine::GameObject* BuildMonthGrid(engine::Transform* parent) {
    auto* root = StretchedRectNode(DailyCalendarNewUIPanel::kPanelName, parent);
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    DailyCalendarNewViews v;
    // First child, so everything else draws over it; its raycast keeps taps from reaching whatever
    // lies behind the panel.
    Picture(StretchedRectNode("Backdrop", root), keeper, "Daily/Backdrop", true);

    auto* top = RectNode("TopBar", root, {1080, 300}, {0, 0}, {0.5f, 1});
    // Anchor and pivot both on the top edge make the bar hang from the top of the screen, whatever
    // the screen's height.
    top->SetPivot({0.5f, 1});
    v.topBar = top;
    Fill(top, {0.96f, 0.88f, 0.74f, 0.9f});
    auto* close = RectNode("CloseBtn", top, {110, 110}, {-460, -90}, {0.5f, 1});
    v.closeBtn = ButtonOn(close, Picture(close, keeper, "Sprites/Common/Close", true));

    // A sibling of the bar, not its child, so the panel can move the two separately. Centred 200
    // below the top and 140 high, it covers 130 to 270, inside the bar's 300.
    auto* title = RectNode("Title", root, {900, 140}, {0, -200}, {0.5f, 1});
    v.title = title;
    // The text box ends at 280 from the centre and the arrows begin at 315 (370 - 55), so a long
    // month name stays clear of them.
    v.dateText = Plain(RectNode("DateText", title, {560, 120}), 72, kInk);
    v.previousBtn = ArrowButton("PreviousBtn", title, keeper, -370, -90, &v.previousGroup);
    v.nextBtn = ArrowButton("NextBtn", title, keeper, 370, 90, &v.nextGroup);

    // The path the panel finds its cells by.
    auto* holder = StretchedRectNode("GameObject", root);
    // The node names from here down are part of the lookup: the first cell is
    // GameObject/Content/GameObject/Image/GameObject/GameObject_1/ButtonDay_1. Renaming a node or
    // adding a level breaks it without a compile error.
    auto* content = RectNode("Content", holder, {1000, 1130}, {0, -90});
    auto* column = StretchedRectNode("GameObject", content);
    auto* sheet = StretchedRectNode("Image", column);
    Plate(sheet, keeper, kCream, 48, true);
    auto* week = RectNode("Weekdays", sheet, {7 * kCell, 90}, {0, 1130 / 2.0f - 70});
    // Uses the same (c - 3) * kCell as DayCell, so each heading stands over its column. Column 0
    // is Sunday, in red, and the text keys must stay consecutive for kSundayKey + c to reach
    // Saturday.
    for (int c = 0; c < calendar::kGridColumns; ++c) {
        const std::string name = "Day" + std::to_string(c);
        Localized(RectNode(name.c_str(), week, {kCell, 80}, {(c - 3) * kCell, 0}), 40,
                  c == 0 ? Color{0.85f, 0.33f, 0.27f, 1} : Color{0.55f, 0.42f, 0.3f, 1}, kSundayKey + c);
    }
    auto* grid = RectNode("GameObject", sheet, {7 * kCell, calendar::kGridRows * kRowPitch}, {0, -50});
    for (int r = 0; r < calendar::kGridRows; ++r) {
        const std::string name = "GameObject_" + std::to_string(r + 1);
        // Rows are centred on the grid with row 0 on top. With 6 rows the first lies at 350 and
        // the last at -350, each 140 below the one before.
        auto* row = RectNode(name.c_str(), grid, {7 * kCell, kRowPitch},
                             {0, (calendar::kGridRows - 1) * kRowPitch / 2 - r * kRowPitch});
        for (int c = 0; c < calendar::kGridColumns; ++c) DayCell(row, keeper, c);
    }

    auto* panel = root->gameObject()->AddComponent<DailyCalendarNewUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    panel->Assign(v);
    return root->gameObject();
}

// ---- The new month -----------------------------------------------------------------------------------

engine::GameObject* BuildNewMonth(engine::Transform* parent) {
    auto* root = StretchedRectNode(DailyNewMonthUIPanel::kPanelName, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    DailyNewMonthViews v;
    // Dims the screen and stops taps, but carries no button, so unlike the month list a tap
    // outside the card does not close it.
    Fill(StretchedRectNode("FadeBg", root), kDim, true);
    auto* node = StretchedRectNode("AnimiNode", root);
    auto* card = RectNode("Card", node, {920, 1420}, {0, 0});
    Plate(card, keeper, kCream, 60, true);
    // The card reaches 710 up and down from its centre. The picture spans 640 to -180, the title
    // starts at -195 and the button ends at -635, so a taller picture would run into the title.
    auto* picture = RectNode("Picture", card, {820, 820}, {0, 230});
    v.bgImage = Picture(picture, keeper, "Daily/CardFrame");
    v.bgImage->SetPreserveAspect(true);
    v.titleText = Plain(RectNode("Title", card, {800, 110}, {0, -250}), 80, kInk);
    v.tipText = Plain(RectNode("Tip", card, {780, 150}, {0, -370}), 44, {0.5f, 0.38f, 0.27f, 1});
    auto* confirm = RectNode("ConfirmBtn", card, {460, 150}, {0, -560});
    v.confirmBtn = ButtonOn(confirm, Picture(confirm, keeper, "Daily/PlayButton", true));
    Localized(RectNode("Text", confirm, {400, 110}, {0, 4}), 60, kWhite, kPlayKey);
    // The close button waits above the screen until it moves to its place on the card's corner.
    auto* target = RectNode("ClosePosition", card, {110, 110}, {400, 650});
    v.closePositionTarget = target;
    auto* close = RectNode("CloseBtn", card, {110, 110}, {400, 4000});
    v.closeBtn = ButtonOn(close, Picture(close, keeper, "Sprites/Common/Close", true));
    auto* panel = root->gameObject()->AddComponent<DailyNewMonthUIPanel>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Fade;
    panel->Assign(v);
    return root->gameObject();
}

}  // namespace

// Hands over the builder functions without calling them. The month row is registered under its
// class's own constant, the panels under literal paths that must match the ones they are loaded
// by.
void RegisterDailyPickerTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(DailySelectMonthItem::kTemplate, BuildMonthRow);
    store.RegisterTemplate("Main/DailySelectMonthUIPanel", BuildMonthList);
    store.RegisterTemplate("Main/DailyCalendarNewUIPanel", BuildMonthGrid);
    store.RegisterTemplate("Main/DailyNewMonthUIPanel", BuildNewMonth);
}

}  // namespace tessavel
