// The album's templates built in code: "Main/WabaoBookUIPanel" (the themed frame, the title, the
// three rewards with their paid badges, the progress bar and the scroll view) and its two layouts:
// "Assets/Prefabs/WaBaoBookLayoutType1", the spring scrapbook's pages of pressed-flower slots, and
// "Assets/Prefabs/WaBaoBookLayoutType2", the summer beach map with its slots along the route. One
// slot per sticker of the theme, keyed by its id.
#include <cmath>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/text/Shadow.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "events/dig/WaBaoBookPanels.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/TemplateParts.h"

namespace tessavel {

using namespace templateparts;
using engine::Color;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kDim{0.05f, 0.03f, 0.1f, 0.78f};
// The stickers of a theme, by cell count: 12 of one cell, 10 of two, 8 of three, 6 of four.
constexpr int kPerSize[] = {0, 12, 10, 8, 6};
// Applied to the sticker's frame and, through it, to the sticker inside: 200 units show as 160.
// The tap area stays at 200.
constexpr float kSlotScale = 0.8f;

// Splits a 0xRRGGBB number into channels from 0 to 1. 0xf5b82e gives 245/255, 184/255 and 46/255,
// about 0.96, 0.72 and 0.18.
constexpr Color Rgb(unsigned rgb, float a = 1) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, a};
}

// A null sprite is allowed and leaves a plain image in `color`; the album uses this for pictures
// that the panel sets once it knows the theme.
engine::Image* Picture(engine::RectTransform* rt, engine::Sprite* sprite, Color color = kWhite, bool raycast = false) {
    engine::Image* image = Fill(rt, color, raycast);
    if (sprite) image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    return image;
}

LocalizationText* Label(engine::RectTransform* rt, int size, Color colour, Color outline) {
    LocalizationText* text = Localized(rt, size, colour);
    Outlined(rt, outline, 3);
    return text;
}

// A slot: a tap area, the sticker's frame ("Image") and the sticker over it ("Image/Image").
void Slot(engine::RectTransform* parent, const std::string& key, engine::Vector2 at, float turn) {
    auto* root = RectNode(("Slot_" + key).c_str(), parent, {200, 200}, at);
    // Invisible but open to raycasts, so the whole square takes the tap, however the picture in it
    // is scaled or turned.
    auto* hit = Fill(root, {1, 1, 1, 0}, true);
    auto* frame = RectNode("Image", root, {200, 200});
    frame->SetLocalScale({kSlotScale, kSlotScale, 1});
    frame->SetLocalEulerAngles({0, 0, turn});
    // A child of the frame, so it takes on the frame's scale and tilt and the sticker stays
    // aligned with its frame.
    auto* front = RectNode("Image", frame, {200, 200});
    auto* item = root->gameObject()->AddComponent<WabaoBookitem>();
    // WabaoBookitem::Init builds the sprite paths from this key and asks the manager about it, so
    // it must be set before Init runs.
    item->_key = key;
    item->_bgImage = Fill(frame, kWhite);
    item->_frontImage = Fill(front, kWhite);
    item->_button = ButtonOn(root, hit);
}

// The keys run "1.1" to "1.12", then "2.1" and on to "4.6", 36 in all. Both layouts place slots by
// index in this list, so a change of order moves the stickers on the page.
std::vector<std::string> StickerKeys() {
    std::vector<std::string> keys;
    for (int cells = 1; cells <= 4; ++cells)
        for (int n = 1; n <= kPerSize[cells]; ++n) keys.push_back(std::to_string(cells) + "." + std::to_string(n));
    return keys;
}

// Spring: scrapbook pages, three slots a row, a pressed flower's tilt on every other slot.
engine::GameObject* BuildScrapbook(engine::Transform* parent) {
    const std::vector<std::string> keys = StickerKeys();
    // Rounds up, so a last row that is not full still counts: 36 keys give 38 / 3 = 12 rows, 37
    // would give 13.
    const int rows = int((keys.size() + 2) / 3);
    // With 12 rows the layout is 12 * 230 + 80 = 2840 high.
    const float rowH = 230, height = rows * rowH + 80;
    auto* root = RectNode("WaBaoBookLayoutType1", parent, {860, height});
    root->SetPivot({0.5f, 1});
    root->SetAnchoredPosition({0, 0});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // One sheet for every four rows, so 12 rows give three. Their tops lie at -30, -950 and -1870,
    // and each is 900 high, which leaves a gap of 20 between sheets.
    for (int page = 0; page * 4 < rows; ++page) {
        const float top = -40 - page * 4 * rowH;
        auto* sheet = RectNode(("Page" + std::to_string(page + 1)).c_str(), root, {840, 4 * rowH - 20}, {0, 0});
        sheet->SetAnchorMin({0.5f, 1});
        sheet->SetAnchorMax({0.5f, 1});
        sheet->SetPivot({0.5f, 1});
        sheet->SetAnchoredPosition({0, top + 10});
        engine::Image* paper = Fill(sheet, Rgb(0xfffaf0));
        if (engine::Sprite* s = keeper->KeepSliced("Sprites/HelpGame/Plate", {44, 44, 44, 44})) paper->SetSprite(s);
        paper->SetType(engine::Image::Type::Sliced);
    }
    // Added after the sheets, because later siblings draw on top and the paper has to stay behind
    // the stickers.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int row = int(i / 3), col = int(i % 3);
        // Columns lie at -270, 0 and 270. `y` is measured down from the top edge to the middle of
        // the row: -155 for the first row.
        const float x = (float(col) - 1.0f) * 270.0f, y = -40 - rowH * (float(row) + 0.5f);
        // Adding half the height turns the distance from the top edge into one from the root's
        // centre: -155 becomes 1265 at a height of 2840. Even slots turn by -6 and odd ones by 5.
        Slot(root, keys[i], {x, y + height / 2.0f}, (i % 2 == 0) ? -6.0f : 5.0f);
    }
    return root->gameObject();
}

// Summer: the beach map, the slots along a winding route.
engine::GameObject* BuildBeachMap(engine::Transform* parent) {
    const std::vector<std::string> keys = StickerKeys();
    // 36 keys give a map 36 * 110 + 200 = 4160 high.
    const float step = 110, height = float(keys.size()) * step + 200;
    auto* root = RectNode("WaBaoBookLayoutType2", parent, {860, height});
    root->SetPivot({0.5f, 1});
    root->SetAnchoredPosition({0, 0});
    auto* sand = Fill(StretchedRectNode("Sand", root), Rgb(0xf7e4b0, 0.85f));
    (void)sand;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const float t = float(i);
        // The route swings at most 290 to either side, so a slot 200 wide reaches 390 and stays
        // inside the map's half width of 430. One full swing takes about nine slots.
        const float x = std::sin(t * 0.7f) * 290.0f;
        const float y = height / 2.0f - 120 - t * step;
        Slot(root, keys[i], {x, y}, std::sin(t) * 8.0f);
    }
    return root->gameObject();
}

// Builds the nodes and links them to the panel's fields. What depends on the theme stays empty or
// hidden here and is filled in by WabaoBookUIPanel::Start.
engine::GameObject* BuildAlbum(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(WabaoBookUIPanel::kPanelName, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    // Covers the whole screen and takes raycasts, so taps beside the frame do not reach what lies
    // under the album.
    Fill(StretchedRectNode("Dim", root), kDim, true);
    auto* frame = RectNode("Bg", root, {1000, 1500}, {0, -20});
    auto* panel = root->gameObject()->AddComponent<WabaoBookUIPanel>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Fade;
    panel->_bgRectTransform = frame;
    panel->_bgImage = Fill(frame, kWhite, true);

    auto* title = RectNode("_title_10002", frame, {700, 130}, {0, 680});
    Picture(RectNode("Ribbon", title, {760, 180}), keeper->Keep("Assets/Textures/Texture/Wabao/10002/cm_ribbon_pink02"));
    panel->_imgBookIcon = Picture(RectNode("BookIcon", title, {150, 150}, {0, 10}), nullptr);
    // Hidden until Start has found an album look for the theme.
    title->gameObject()->SetActive(false);
    panel->_title_10002 = title;

    // The three rewards: the picture, the frame, the avatar.
    auto* rewards = RectNode("Rewards", frame, {900, 220}, {0, 500});
    // The order matters: index k here is the index that UpdateRewardState passes to
    // CheckGetReward, so cells and paid badges must keep it.
    const char* names[] = {"Picture", "Frame", "Avatar"};
    engine::Button* buttons[3] = {};
    for (std::size_t k = 0; k < 3; ++k) {
        auto* cell = RectNode(names[k], rewards, {220, 220}, {(float(k) - 1.0f) * 280.0f, 0});
        engine::Image* plate = Picture(cell, keeper->Keep("Sprites/HelpGame/Disc"), Rgb(0xfff6e6), true);
        buttons[k] = ButtonOn(cell, plate);
        panel->_rewardCanvasGroup[k] = cell->gameObject()->AddComponent<engine::CanvasGroup>();
        if (k == 0) {
            auto* picture = RectNode("Image", cell, {170, 170});
            panel->_firstRewardImage = picture->gameObject()->AddComponent<engine::RawImage>();
        } else if (k == 1) {
            // The backing, the piece and the frame are added in this order so that the frame draws
            // over the other two.
            panel->_secondRewardBgImage = Picture(RectNode("FrameBg", cell, {170, 170}), keeper->Keep("Sprites/HelpGame/Disc"));
            panel->_secondFramePieceImage = Picture(RectNode("Piece", cell, {70, 70}, {0, -70}), keeper->Keep("Sprites/Common/Piece"));
            panel->_secondRewardImage = Picture(RectNode("Frame", cell, {190, 190}), nullptr);
        } else {
            panel->_thirdRewardImage = Picture(RectNode("Head", cell, {170, 170}), nullptr);
        }
        auto* done = RectNode("GetOver", cell, {110, 110}, {70, -70});
        Picture(done, keeper->Keep("Sprites/HelpGame/Disc"), Rgb(0x43b649));
        Plain(RectNode("Mark", done, {110, 110}), 60, kWhite)->SetText("\u2713");
        // UpdateRewardState shows the badge, with its check mark, once the reward is paid.
        done->gameObject()->SetActive(false);
        panel->_rewardGetOver[k] = done;
    }
    panel->_firstRewardBtn = buttons[0];
    panel->_secondRewardBtn = buttons[1];
    panel->_thirdRewardBtn = buttons[2];

    // The collected share.
    auto* bar = RectNode("Progress", frame, {820, 60}, {0, 340});
    engine::Image* trough = Fill(bar, Rgb(0x5b3a1a, 0.5f));
    if (engine::Sprite* s = keeper->KeepSliced("Sprites/HelpGame/Pill", {30, 30, 30, 30})) trough->SetSprite(s);
    trough->SetType(engine::Image::Type::Sliced);
    auto* fill = RectNode("Fill", bar, {66, 52});
    // Anchored and pivoted at the left edge, so the bar grows to the right when Start changes only
    // its width.
    fill->SetAnchorMin({0, 0.5f});
    fill->SetAnchorMax({0, 0.5f});
    fill->SetPivot({0, 0.5f});
    fill->SetAnchoredPosition({4, 0});
    engine::Image* fillImage = Fill(fill, Rgb(0xf5b82e));
    if (engine::Sprite* s = keeper->KeepSliced("Sprites/HelpGame/Pill", {26, 26, 26, 26})) fillImage->SetSprite(s);
    fillImage->SetType(engine::Image::Type::Sliced);
    panel->_progress = fill;
    auto* count = RectNode("Text", bar, {400, 60});
    panel->_progressText = Label(count, 40, kWhite, Rgb(0x3a2410));

    // The slots.
    auto* view = RectNode("ScrollView", frame, {880, 960}, {0, -200});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    // A transparent surface that takes raycasts, so a drag that begins between two slots still
    // scrolls the list.
    Fill(view, {1, 1, 1, 0}, true);
    auto* content = RectNode("Content", view, {880, 3400});
    content->SetAnchorMin({0.5f, 1});
    content->SetAnchorMax({0.5f, 1});
    // The pivot at the top keeps the first row in view when the album opens.
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    panel->_scrollRect = scroll;
    panel->_scrollContent = content;

    auto* close = RectNode("CloseBtn", frame, {110, 110}, {450, 700});
    engine::Image* disc = Picture(close, keeper->Keep("Sprites/HelpGame/Disc"), Rgb(0xe2574c), true);
    auto* mark = RectNode("Mark", close, {110, 110});
    Plain(mark, 55, kWhite)->SetText("X");
    Outlined(mark, Rgb(0x5a1410), 2);
    panel->_closeBtn = ButtonOn(close, disc);
    return root->gameObject();
}

}  // namespace

// Registers builder functions, not finished nodes. Start loads the layout by the path in the
// theme's album look, so the two layout names must match those paths exactly.
void RegisterWaBaoBookTemplates(engine::AssetStore& store) {
    const std::string prefix(UIManager::kTemplatePrefix);
    store.RegisterTemplate(prefix + WabaoBookUIPanel::kPanelName, BuildAlbum);
    store.RegisterTemplate("Assets/Prefabs/WaBaoBookLayoutType1", BuildScrapbook);
    store.RegisterTemplate("Assets/Prefabs/WaBaoBookLayoutType2", BuildBeachMap);
}

}  // namespace tessavel
