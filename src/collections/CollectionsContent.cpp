// "Main/CollectionsUIPanel": a warm page under a title band with the close button, the list of
// groups filling the rest. "Collections/MainListBar": a row of two cells, each a cream card with
// the cover picture (its veil, spinner and the picture fading in over it), the new badge on the
// picture's corner, the group's name under it and, at the bottom, either the coin price or the
// progress bar with its count; a gold frame behind a finished group's card. "Home/FunctionBtn/10":
// the shared button base with the drawn collections icon. "Main/CollectionsSubUIPanel": the
// group's name in the title band, its picture on a cream card with the hint or the progress and
// the unlock button, its levels below. "Main/UnLockCollectionsUIPanel": the framed picture with its
// price badge over a dark veil, the ribbon title, the coin bar, the button with its price, the
// light or sparks behind the picture and the burst of the celebration, the tip of the bought state.
#include "collections/CollectionsContent.h"

#include <memory>
#include <string>

#include "collections/CollectionsGetListCellView.h"
#include "collections/CollectionsRules.h"
#include "collections/CollectionsPurchase.h"
#include "collections/CollectionsSubUIPanel.h"
#include "collections/CollectionsUIPanel.h"
#include "collections/UnLockCollectionsUIPanel.h"
#include "collections/FunctionBtnCollections.h"
#include "engine/assets/AssetStore.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/CircleOutline.h"
#include "framework/widgets/TemplateParts.h"
#include "base/data/ConstData.h"
#include "gameui/HomeFeatureButtons.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"
#include "level/screen/ComboCenterShow.h"
#include "progression/lists/LevelListBarView.h"

namespace tessavel {

namespace {
using templateparts::Fill;
using templateparts::Plain;
using templateparts::Localized;
using templateparts::Outlined;

using engine::Color;
using engine::Vector2;

constexpr Color kInk{0.36f, 0.22f, 0.13f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kPage{0.97f, 0.93f, 0.86f, 1};
constexpr Color kBand{0.93f, 0.84f, 0.7f, 1};
// A cell of 500 by 400 leaves 20 on either side of the 460 wide picture.
constexpr float kCellWidth = 500, kCellHeight = 400;
constexpr float kPictureWidth = 460, kPictureHeight = 250;

// The colour tints the sprite; when the keeper has no sprite for the key, the node stays a plain
// rectangle of that colour. Touches pass through unless raycast is asked for, which the buttons
// here do for their target graphic.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const std::string& key, Color color = kWhite,
                       bool raycast = false) {
    auto* image = Fill(rt, color, raycast);
    if (engine::Sprite* s = keeper->Keep(key)) image->SetSprite(s);
    return image;
}

// The rounded plate cut at its corners, so a card of any size keeps round corners of one size.
constexpr float kPlateBorder = 190.0f;
// Sliced borders are drawn smaller by this factor. At full size two borders of 190 would need 380,
// more than the 300 of the lowest plate built here; at a quarter they need 95.
constexpr float kPlateCornerScale = 4.0f;

// Without the sprite the image keeps its plain type and shows a square-cornered rectangle in the
// given colour.
engine::Image* Plate(engine::RectTransform* rt, SpriteKeeper* keeper, Color colour, bool raycast = false) {
    engine::Image* image = Fill(rt, colour, raycast);
    const engine::Vector4 border{kPlateBorder, kPlateBorder, kPlateBorder, kPlateBorder};
    if (engine::Sprite* s = keeper->KeepSliced("Sprites/Common/Panel_Bg", border)) {
        image->SetSprite(s);
        image->SetType(engine::Image::Type::Sliced);
        image->SetPixelsPerUnitMultiplier(kPlateCornerScale);
    }
    return image;
}

// A square cover shown in the wide picture frame: its middle band.
void CropToFrame(engine::RawImage* image) {
    // 250 / 460 is about 0.543, so the picture is sampled from about 0.228 to 0.772 of its height
    // and its full width. The proportions hold for a square source; another shape would look
    // stretched.
    const float h = kPictureHeight / kPictureWidth;
    image->SetUvRect({0, (1 - h) / 2, 1, h});
}

// Builds one cell at x from the row's centre and hands its nodes to the view. Siblings are drawn
// in the order they are created, so the sequence of blocks is the stacking: gold frame, card,
// picture, then badge, name and the bottom line.
CollectionsMainListCellView* BuildCell(engine::RectTransform* row, SpriteKeeper* keeper, const char* name, float x) {
    auto* cell = RectNode(name, row, {kCellWidth, kCellHeight}, {x, 0});
    auto* view = cell->gameObject()->AddComponent<CollectionsMainListCellView>();
    view->_canvasGroup = cell->gameObject()->AddComponent<engine::CanvasGroup>();

    // Larger than the card by 16, so 8 show on each side. It has to be created before the card, or
    // it would cover it, and it stays off until the view marks the cell.
    auto* frame = RectNode("SelectBg", cell, {kCellWidth + 16, kCellHeight + 16});
    Plate(frame, keeper, {0.98f, 0.76f, 0.22f, 1});
    frame->gameObject()->SetActive(false);
    view->_selectBg = frame->gameObject();
    auto* card = RectNode("Card", cell, {kCellWidth, kCellHeight});
    view->_btn = card->gameObject()->AddComponent<engine::Button>();
    // The plate is both the card's look and the surface that receives the button's touches, hence
    // the raycast flag.
    view->_btn->SetTargetGraphic(Plate(card, keeper, kWhite, true));

    auto* pictureRoot = RectNode("Picture", cell, {kPictureWidth, kPictureHeight}, {0, 60});
    Fill(pictureRoot, {0.85f, 0.8f, 0.72f, 1});
    auto* icon = StretchedRectNode("Icon", pictureRoot);
    view->_icon = icon->gameObject()->AddComponent<engine::RawImage>();
    view->_icon->SetRaycastTarget(false);
    CropToFrame(view->_icon.get());
    // Lies directly over Icon with the same crop, so a picture fading in here lines up with the
    // one below. It starts inactive with alpha 0, and the view gets the image and its group
    // separately.
    auto* fade = StretchedRectNode("IconFade", pictureRoot);
    view->_iconFade = fade->gameObject()->AddComponent<engine::RawImage>();
    view->_iconFade->SetRaycastTarget(false);
    CropToFrame(view->_iconFade.get());
    view->_iconFadeGroup = fade->gameObject()->AddComponent<engine::CanvasGroup>();
    view->_iconFadeGroup->SetAlpha(0);
    fade->gameObject()->SetActive(false);
    // Created after both pictures so that it darkens them; its own group lets the view fade the
    // veil without touching the pictures.
    auto* veil = StretchedRectNode("BgDark", pictureRoot);
    Fill(veil, {0.1f, 0.08f, 0.06f, 0.55f});
    view->_bgDarkCanvasGroup = veil->gameObject()->AddComponent<engine::CanvasGroup>();
    // A node of no size at the picture's centre, marking where the loading state belongs; the
    // template puts nothing into it.
    view->_loadingState = RectNode("LoadingState", pictureRoot, {0, 0});

    // Anchored to the picture's top left corner. With a width of 150 centred at 70 it reaches 5
    // beyond the left edge, and with a height of 64 centred at -36 it starts 4 below the top.
    auto* badge = RectNode("NewState", pictureRoot, {150, 64}, {70, -36}, {0, 1});
    Picture(badge, keeper, "Sprites/Collections/NewBadge");
    auto* badgeText = RectNode("Text", badge, {120, 56}, {-8, 2});
    Localized(badgeText, 32, kWhite, collections::kNewBadgeKey);
    badge->gameObject()->SetActive(false);
    view->_newState = badge->gameObject();

    // The picture ends at 60 - 125 = -65, and the name's box starts just below it at -96 + 28 =
    // -68.
    auto* nameNode = RectNode("Name", cell, {440, 56}, {0, -96});
    view->_name = Localized(nameNode, 40, {0x66 / 255.0f, 0x44 / 255.0f, 0x09 / 255.0f, 1});
    Outlined(nameNode, {1, 0xdc / 255.0f, 0xb2 / 255.0f, 1});

    // The price and the progress bar share the line at y -150. Both start inactive, so a fresh
    // cell shows neither until the view picks one.
    auto* cost = RectNode("CostBg", cell, {220, 60}, {0, -150});
    Picture(cost, keeper, "Sprites/Common/Button_Yellow");
    auto* coin = RectNode("Coin", cost, {52, 52}, {-66, 0});
    Picture(coin, keeper, "Sprites/Common/Coin")->SetPreserveAspect(true);
    view->_cost = Plain(RectNode("Cost", cost, {140, 56}, {28, 0}), 38, kWhite);
    Outlined(static_cast<engine::RectTransform*>(view->_cost->transform()), {0.6f, 0.36f, 0.05f, 1}, 2);
    cost->gameObject()->SetActive(false);
    view->_costBg = cost->gameObject();

    auto* progressBg = RectNode("ProgressBg", cell, {300, 34}, {-50, -150});
    Picture(progressBg, keeper, "Sprites/Common/Progress_Bg");
    // Anchored and pivoted at the left middle, so a change of width grows the fill to the right
    // only. It starts empty; a width of 150 would fill half of the 300 wide bar.
    auto* progress = RectNode("Progress", progressBg, {0, 34}, {0, 0}, {0, 0.5f});
    progress->SetPivot({0, 0.5f});
    Picture(progress, keeper, "Sprites/Common/Progress_Fill");
    view->_progressBg = progressBg;
    view->_progress = progress;
    // A child of the cell, not of the bar, so switching the bar off does not hide the count.
    view->_progressText = Plain(RectNode("ProgressText", cell, {120, 50}, {160, -150}), 36, kInk);
    progressBg->gameObject()->SetActive(false);
    return view;
}

engine::GameObject* BuildRow(engine::Transform* parent) {
    // The height comes from the shared rule in RowHeight, given the same 1080 as the row's width,
    // so both have to change together.
    auto* row = RectNode("CollectionsMainListBarView", parent, {1080, collections::RowHeight(1080)});
    // One keeper on the row serves the sprites of both cells.
    auto* keeper = row->gameObject()->AddComponent<SpriteKeeper>();
    auto* bar = row->gameObject()->AddComponent<CollectionsMainListBarView>();
    // The order of the pushes is the order of the cells, left before right. Centred at -262 and
    // 262 with a width of 500, they leave a gap of 24 between them and 28 at either edge of the
    // row; with both gold frames on, 8 of the gap remain.
    bar->_collectionsMainListCellView.push_back(BuildCell(row, keeper, "Cell0", -262));
    bar->_collectionsMainListCellView.push_back(BuildCell(row, keeper, "Cell1", 262));
    return row->gameObject();
}

// The My Puzzles row: the group's cover in a wide mask on the left of a cream plate, the name and
// the progress beside it, the light that sweeps across, the gold frame of a finished group.
engine::GameObject* BuildGetListCell(engine::Transform* parent) {
    auto* row = RectNode("CollectionsGetListCellView", parent, {1000, 300});
    auto* keeper = row->gameObject()->AddComponent<SpriteKeeper>();
    auto* view = row->gameObject()->AddComponent<CollectionsGetListCellView>();
    auto* frame = RectNode("SelectBg", row, {1016, 316});
    Plate(frame, keeper, {0.98f, 0.76f, 0.22f, 1});
    frame->gameObject()->SetActive(false);
    view->_selectBg = frame->gameObject();
    auto* plate = RectNode("Plate", row, {1000, 300});
    view->_btn = plate->gameObject()->AddComponent<engine::Button>();
    view->_btn->SetTargetGraphic(Plate(plate, keeper, kWhite, true));
    // Clips the cover, the veil and the sweeping light to the picture area, so the light can start
    // and end outside it without showing over the plate.
    auto* mask = RectNode("Mask", row, {CollectionsGetListCellView::kMaskWidth, 260}, {-230, 0});
    mask->gameObject()->AddComponent<engine::RectMask2D>();
    view->_maskImageRectTransform = mask;
    auto* icon = RectNode("Icon", mask, {CollectionsGetListCellView::kMaskWidth, 260});
    view->_icon = icon->gameObject()->AddComponent<engine::RawImage>();
    view->_icon->SetRaycastTarget(false);
    // Shows the cover from 0.24 to 0.76 of its height. A square cover keeps its proportions where
    // the mask is 260 / 0.52 = 500 wide, so a change of kMaskWidth or of the height calls for a
    // new band.
    view->_icon->SetUvRect({0, 0.24f, 1, 0.52f});
    auto* veil = StretchedRectNode("BgDark", mask);
    Fill(veil, {0.1f, 0.08f, 0.06f, 0.55f});
    view->_bgDarkCanvasGroup = veil->gameObject()->AddComponent<engine::CanvasGroup>();
    view->_loadingState = RectNode("LoadingState", mask, {0, 0});
    auto* sweep = RectNode("Saoguang", mask, {CollectionsGetListCellView::kMaskWidth, 260});
    // Taller than the 260 of the mask, so its tilted ends are cut off and a slanted band remains.
    // The view gets the parent to switch the sweep on and the light itself to move.
    auto* light = RectNode("Light", sweep, {120, 300}, {0, 0}, {0, 0.5f});
    Fill(light, {1, 1, 0.92f, 0.35f});
    light->SetLocalEulerAngles({0, 0, -18});
    sweep->gameObject()->SetActive(false);
    view->_saoguangRoot = sweep->gameObject();
    view->_saoguangTransform = light;
    auto* nameNode = RectNode("Name", row, {CollectionsGetListCellView::kNameWidth, 70}, {250, 50});
    view->_name = Localized(nameNode, 44, {0x66 / 255.0f, 0x44 / 255.0f, 0x09 / 255.0f, 1});
    Outlined(nameNode, {1, 0xdc / 255.0f, 0xb2 / 255.0f, 1});
    // The width is the view's own constant, so the bar built here and the full width known to the
    // view stay one number.
    auto* progressBg = RectNode("ProgressBg", row, {CollectionsGetListCellView::kBarWidth, 36}, {250, -40});
    Picture(progressBg, keeper, "Sprites/Common/Progress_Bg");
    // Left anchored and left pivoted like the cell's fill, so it grows rightwards from zero.
    auto* progress = RectNode("Progress", progressBg, {0, 36}, {0, 0}, {0, 0.5f});
    progress->SetPivot({0, 0.5f});
    Picture(progress, keeper, "Sprites/Common/Progress_Fill");
    view->_progressBg = progressBg;
    view->_progress = progress;
    view->_progressText = Plain(RectNode("ProgressText", row, {200, 50}, {250, -95}), 36, kInk);
    return row->gameObject();
}

// Builds the groups page: backdrop, title band and a recycling list below it. The CanvasGroup on
// the root covers the whole page and is handed to the panel, which is set to fade in and out.
engine::GameObject* BuildPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(collections::kPanelName, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* group = root->gameObject()->AddComponent<engine::CanvasGroup>();
    // Takes touches over the full screen, so they do not reach what lies under the panel.
    Fill(StretchedRectNode("Backdrop", root), kPage, true);

    auto* top = RectNode("Top", root, {1080, 220}, {0, -110}, {0.5f, 1});
    // Stretches the band over the parent's width. The size delta has to be set again, since with
    // spread anchors it is added to the parent's width: the 1080 given above would make the band
    // 2160 wide on a 1080 screen. The centre at -110 with a height of 220 keeps it flush with the
    // top edge.
    top->SetAnchorMin({0, 1});
    top->SetAnchorMax({1, 1});
    top->SetSizeDelta({0, 220});
    Fill(top, kBand);
    auto* title = RectNode("Title", top, {640, 110}, {0, -10});
    Localized(title, 68, kInk, collections::kNameKey);
    // On a 1080 wide band the left edge of the button lies 540 - 450 - 48 = 42 from the screen's
    // edge.
    auto* close = RectNode("CloseBtn", top, {96, 96}, {-450, -10});
    auto* closeBtn = close->gameObject()->AddComponent<engine::Button>();
    closeBtn->SetTargetGraphic(Picture(close, keeper, "Sprites/Common/Close", kWhite, true));

    // Fills the page below the band: the top offset of 240 is the band's 220 and a gap of 20.
    auto* viewport = RectNode("List", root, {0, 0});
    viewport->SetAnchorMin({0, 0});
    viewport->SetAnchorMax({1, 1});
    viewport->SetOffsetMin({0, 0});
    viewport->SetOffsetMax({0, -240});
    // Invisible, but it catches touches, so a drag that starts between two rows still scrolls the
    // list.
    Fill(viewport, {1, 1, 1, 0}, true);
    auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", viewport);
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(static_cast<engine::RectTransform*>(content->transform()));
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    auto* list = viewport->gameObject()->AddComponent<RecyclingList>();
    list->direction = RecyclingList::Direction::Vertical;
    list->padding = {20, 60};
    auto* view = viewport->gameObject()->AddComponent<CollectionsView>();
    view->_scroller = list;
    // Loaded by key while the panel is being built, so BuildRow must already be registered under
    // that key by then.
    view->mCollectionsMainListBarView = engine::AssetStore::Instance().Load<engine::Template>(kCollectionsRowTemplate);

    auto* panel = root->gameObject()->AddComponent<CollectionsUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    panel->_closeBtn = closeBtn;
    panel->_canvasGroup = group;
    panel->_view = view;
    return root->gameObject();
}

// The frame and its dressing are shared with other home buttons; the component added at the end is
// what makes this one the collections button.
engine::GameObject* BuildHomeButton(engine::Transform* parent) {
    engine::RectTransform* root = BuildFunctionBtnFrame(parent, "FunctionBtnCollections");
    DressFunctionBtnFrame(root, "Sprites/Home/CollectionsIcon");
    root->gameObject()->AddComponent<FunctionBtnCollections>();
    return root->gameObject();
}

// ---- The detail panel ------------------------------------------------------------------------

constexpr float kHeaderHeight = 700, kTopHeight = 220;
// Of the header's 700, the picture takes 380; the rest holds the line under it and the unlock
// button.
constexpr float kDetailPictureWidth = 900, kDetailPictureHeight = 380;

// The coin price on a yellow button: the coin, then the amount.
void CoinPrice(engine::RectTransform* parent, SpriteKeeper* keeper, float x, engine::Image** icon, engine::Text** cost) {
    // Writes both results through the pointers without a test, so callers must pass valid ones.
    // The amount's centre lies 100 right of the coin's, and x places the coin relative to the
    // parent's centre.
    auto* coin = RectNode("Gold", parent, {64, 64}, {x, 0});
    *icon = Picture(coin, keeper, "Sprites/Common/Coin");
    (*icon)->SetPreserveAspect(true);
    auto* amount = RectNode("Cost", parent, {150, 70}, {x + 100, 0});
    *cost = Plain(amount, 44, kWhite);
    Outlined(amount, {0.6f, 0.36f, 0.05f, 1}, 2);
}

// Builds one group's page. The title sits in the band but is filled by the header's view, while
// the unlock button and its root go to the panel itself.
engine::GameObject* BuildDetailPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(collections::kSubPanelName, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    Fill(StretchedRectNode("Backdrop", root), kPage, true);

    auto* top = RectNode("Top", root, {1080, kTopHeight}, {0, -kTopHeight / 2}, {0.5f, 1});
    // Stretched like the band of the groups page, with the size delta reset after the anchors for
    // the same reason.
    top->SetAnchorMin({0, 1});
    top->SetAnchorMax({1, 1});
    top->SetSizeDelta({0, kTopHeight});
    Fill(top, kBand);
    auto* title = RectNode("Title", top, {720, 110}, {0, -10});
    // Built without a key, since the text depends on the group; it is handed to the header's view
    // below.
    LocalizationText* titleText = Localized(title, 64, kInk);
    auto* close = RectNode("CloseBtn", top, {96, 96}, {-450, -10});
    auto* closeBtn = close->gameObject()->AddComponent<engine::Button>();
    closeBtn->SetTargetGraphic(Picture(close, keeper, "Sprites/Common/Back", kWhite, true));

    // The header: the group's picture on a cream card, under it the hint or the progress, and the
    // unlock button of a locked group.
    auto* header = RectNode("Header", root, {1080, kHeaderHeight}, {0, -kTopHeight - kHeaderHeight / 2}, {0.5f, 1});
    // The card is 670 high and so reaches from -335 to 335 about the header's centre. Inside it
    // the picture covers -70 to 310, the hint or progress line sits around -120, and the unlock
    // button covers -298 to -182.
    Plate(RectNode("Card", header, {980, kHeaderHeight - 30}), keeper, kWhite);
    auto* pictureRoot = RectNode("Picture", header, {kDetailPictureWidth, kDetailPictureHeight}, {0, 120});
    Fill(pictureRoot, {0.85f, 0.8f, 0.72f, 1});
    auto* iconNode = StretchedRectNode("Icon", pictureRoot);
    auto* iconImage = iconNode->gameObject()->AddComponent<engine::RawImage>();
    iconImage->SetRaycastTarget(false);
    // 380 / 900 is about 0.422, so a square cover is shown from about 0.289 to 0.711 of its
    // height. CropToFrame cannot serve here, as it works with the cell's proportions.
    const float band = kDetailPictureHeight / kDetailPictureWidth;
    iconImage->SetUvRect({0, (1 - band) / 2, 1, band});
    auto* icon = pictureRoot->gameObject()->AddComponent<CollectionSelectIcon>();
    icon->_bg = iconImage;

    auto* front = header->gameObject()->AddComponent<CollectionTopViewFront>();
    front->_title = titleText;
    // Shares its place with the progress bar below, and both start inactive, so the header shows
    // neither until its view decides.
    auto* hint = RectNode("UnlockTip", header, {900, 70}, {0, -120});
    Localized(hint, 40, kInk, collections::kUnlockHintKey);
    hint->gameObject()->SetActive(false);
    front->_unlockTip = hint->gameObject();
    // The bar spans -410 to 230, and the count, centred 420 from the bar's middle, spans 250 to
    // 410, so the two together are centred in the header.
    auto* progressBg = RectNode("ProgressBg", header, {640, 44}, {-90, -120});
    Picture(progressBg, keeper, "Sprites/Common/Progress_Bg");
    auto* progress = RectNode("Progress", progressBg, {44, 44}, {0, 0}, {0, 0.5f});
    progress->SetPivot({0, 0.5f});
    Picture(progress, keeper, "Sprites/Common/Progress_Fill");
    // A child of the bar here, so hiding the bar hides the count with it.
    front->_progressText = Plain(RectNode("ProgressText", progressBg, {160, 60}, {420, 0}), 42, kInk);
    progressBg->gameObject()->SetActive(false);
    front->_progressBg = progressBg;
    front->_progress = progress;

    // The button fills a root of its own, and the panel gets both: the root to show or hide the
    // offer, the button for its click. It starts hidden, so an owned group does not flash a price.
    auto* unlockRoot = RectNode("UnlockAll", header, {400, 116}, {0, -240});
    auto* unlock = StretchedRectNode("UnlockAllBtn", unlockRoot);
    auto* unlockBtn = unlock->gameObject()->AddComponent<engine::Button>();
    unlockBtn->SetTargetGraphic(Picture(unlock, keeper, "Sprites/Common/Button_Yellow", kWhite, true));
    engine::Image* coin = nullptr;
    engine::Text* cost = nullptr;
    CoinPrice(unlock, keeper, -90, &coin, &cost);
    // The price is written once at build time from the shared constant; the panel is given no
    // reference to this text.
    cost->SetText(std::to_string(ConstData::CollectionsUnlockCost));
    unlockRoot->gameObject()->SetActive(false);

    auto* viewport = RectNode("List", root, {0, 0});
    viewport->SetAnchorMin({0, 0});
    viewport->SetAnchorMax({1, 1});
    viewport->SetOffsetMin({0, 0});
    // The list starts 220 + 700 + 10 = 930 below the top, so it follows any change of the band's
    // or the header's height.
    viewport->SetOffsetMax({0, -(kTopHeight + kHeaderHeight + 10)});
    Fill(viewport, {1, 1, 1, 0}, true);
    // The list is drawn after the header, so without this clip levels scrolled upwards would cover
    // it.
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", viewport);
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(static_cast<engine::RectTransform*>(content->transform()));
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    auto* recycling = viewport->gameObject()->AddComponent<RecyclingList>();
    recycling->direction = RecyclingList::Direction::Vertical;
    recycling->padding = {20, 40};
    auto* list = viewport->gameObject()->AddComponent<CollectionSubUIList>();
    list->_scroller = recycling;
    // Uses the level list's own row template, so levels look the same here as in other lists built
    // from it.
    list->levelListBarView = engine::AssetStore::Instance().Load<engine::Template>(LevelListBarView::kTemplateKey);

    auto* panel = root->gameObject()->AddComponent<CollectionsSubUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    panel->_closeBtn = closeBtn;
    panel->_unlockAllBtn = unlockBtn;
    panel->_unlockRoot = unlockRoot->gameObject();
    panel->_top = front;
    panel->_icon = icon;
    panel->_list = list;
    return root->gameObject();
}

// ---- The unlock panel ------------------------------------------------------------------------

engine::CanvasGroup* Group(engine::RectTransform* rt) { return rt->gameObject()->AddComponent<engine::CanvasGroup>(); }

constexpr float kUnlockPicture = 520;

// Builds the unlock dialog. Its parts carry CanvasGroups of their own, so the panel can fade the
// background, coin bar, picture, tip and buttons apart from each other; the panel as a whole has
// no show or hide style.
engine::GameObject* BuildUnlockPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(collections::kUnlockPanelName, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* panel = root->gameObject()->AddComponent<UnLockCollectionsUIPanel>();
    panel->ShowUIStyle = UIStyle::None;
    panel->HideUIStyle = UIStyle::None;

    auto* bg = StretchedRectNode("Bg", root);
    // Nearly opaque and open to raycasts, so touches beside the dialog stop here.
    Fill(bg, {0.04f, 0.03f, 0.1f, 0.86f}, true);
    panel->_bgCanvasGroup = Group(bg);

    auto* topBar = RectNode("TopBar", root, {1080, 160}, {0, -80}, {0.5f, 1});
    auto* coinBarRoot = RectNode("CoinBar", topBar, {300, 90}, {0, -10});
    panel->_coinBarCanvasGroup = Group(coinBarRoot);
    // The coin bar comes from another template; if that is not found, cannot be created or lacks
    // the component, _coinBar is left without a bar, so its users have to allow for that.
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kCoinBarKey)))
        if (engine::GameObject* go = tpl->Instantiate(coinBarRoot, false)) panel->_coinBar = go->GetComponent<CoinBar>();
    auto* close = RectNode("CloseBtn", topBar, {96, 96}, {450, -10});
    panel->_closeBtn = close->gameObject()->AddComponent<engine::Button>();
    panel->_closeBtn->SetTargetGraphic(Picture(close, keeper, "Sprites/Common/Close", kWhite, true));
    panel->_closeBtnCanvasGroup = Group(close);

    auto* center = RectNode("Center", root, {1080, 1400});
    // The picture block: the light behind it, the framed picture with its veil and spinner, the
    // price badge, and the parent of the sweep.
    // Placed by its bottom edge, so the title overlaps its top and the button sits under it.
    auto* iconRoot = RectNode("IconRoot", center, {kUnlockPicture, kUnlockPicture}, {0, 136});
    // With the pivot at the bottom, y 136 is the picture's lower edge and it reaches up to 656; a
    // centre pivot would drop it by 260. The title starts at 586.2 - 75 = 511.2 and so overlaps
    // the top, and the button ends at 70 + 60 = 130, just under the picture.
    iconRoot->SetPivot({0.5f, 0});
    panel->_iconRoot = iconRoot;
    panel->_iconRootCanvasGroup = Group(iconRoot);
    // Created before the frame so that it shines from behind, reaching (900 - 520) / 2 = 190
    // beyond it on each side.
    auto* light = RectNode("RotateLight", iconRoot, {900, 900});
    Picture(light, keeper, "Sprites/HelpGame/Glow", {1, 0.9f, 0.5f, 0.85f});
    panel->_rotateLightCanvasGroup = Group(light);
    light->gameObject()->SetActive(false);
    panel->_rotateLight = light;
    auto* particlesRoot = RectNode("Particles", iconRoot, {10, 10});
    panel->_particlesCanvasGroup = Group(particlesRoot);
    engine::UIParticleSystem* sparkles = MakeComboBurst("Sparkles", particlesRoot, {1, 0.9f, 0.45f, 1}, 24, 300, 16);
    // Switched on under a root that is then switched off, so activating the root alone brings the
    // sparkles up.
    sparkles->gameObject()->SetActive(true);
    particlesRoot->gameObject()->SetActive(false);
    panel->_particles = particlesRoot->gameObject();
    Plate(RectNode("Frame", iconRoot, {kUnlockPicture, kUnlockPicture}), keeper, {1, 0.97f, 0.9f, 1});
    // 40 smaller than the frame, which leaves a cream border of 20 all round, and clips what is
    // placed inside.
    auto* mask = RectNode("MaskBg", iconRoot, {kUnlockPicture - 40, kUnlockPicture - 40});
    mask->gameObject()->AddComponent<engine::RectMask2D>();
    Fill(StretchedRectNode("Back", mask), {0.85f, 0.8f, 0.72f, 1});
    auto* iconNode = StretchedRectNode("Icon", mask);
    // The picture area is square, so the square cover needs no crop here.
    panel->_icon = iconNode->gameObject()->AddComponent<engine::RawImage>();
    panel->_icon->SetRaycastTarget(false);
    auto* veil = StretchedRectNode("BgDark", mask);
    Fill(veil, {0.1f, 0.08f, 0.06f, 0.55f});
    panel->_bgDarkCanvasGroup = Group(veil);
    panel->_loadingState = RectNode("LoadingState", mask, {0, 0});
    panel->_maskBg = mask;
    // Parented to the picture block, not to the mask, and created after it, so the badge is
    // neither clipped nor darkened by the veil. Centred at -260 + 70 = -190, it ends 32 above the
    // frame's lower edge.
    auto* price = RectNode("UnlockCost", iconRoot, {230, 76}, {0, -kUnlockPicture / 2 + 70});
    Picture(price, keeper, "Sprites/Common/Button_Yellow");
    Picture(RectNode("Lock", price, {56, 56}, {-80, 2}), keeper, "Sprites/Common/Lock")->SetPreserveAspect(true);
    auto* priceText = RectNode("Text", price, {150, 70}, {30, 0});
    panel->_unLockCostText = Plain(priceText, 42, kWhite);
    panel->_unLockCostRoot = price->gameObject();
    Outlined(priceText, {0.6f, 0.36f, 0.05f, 1}, 2);

    // The celebration: a ribbon of sparks bursting behind the title.
    auto* celebration = RectNode("UnLockSkeleton", center, {10, 10}, {0, 420});
    MakeComboBurst("Burst", celebration, {1, 0.82f, 0.3f, 1}, 30, 420, 18)->gameObject()->SetActive(true);
    MakeComboBurst("BurstWhite", celebration, {1, 1, 1, 1}, 18, 300, 12)->gameObject()->SetActive(true);
    panel->_unLockSkeletonGraphic = celebration->gameObject();

    auto* titleRoot = RectNode("TitleRoot", center, {760, 150}, {0, 586.2f});
    Picture(StretchedRectNode("Ribbon", titleRoot), keeper, "Sprites/Game/Ribbon");
    auto* titleText = RectNode("Title", titleRoot, {620, 100}, {0, 12});
    panel->_titleText = Localized(titleText, 52, kWhite);
    Outlined(titleText, {0.5f, 0.28f, 0.05f, 1});
    panel->_titleRoot = titleRoot;

    // The panel gets both the group and the transform, so the tip can be faded and moved.
    auto* tip = RectNode("Tip", center, {940, 90}, {0, -514});
    Localized(tip, 42, kWhite, collections::kUnlockTipKey);
    panel->_tipCanvasGroup = Group(tip);
    panel->_tip = tip;

    auto* confirm = RectNode("ConfirmBtn", center, {460, 120}, {0, 70});
    panel->_confirmBtn = confirm->gameObject()->AddComponent<engine::Button>();
    engine::Image* confirmImage = Fill(confirm, kWhite, true);
    // This sprite comes from the atlas instead of the keeper; if it is not found, the button
    // remains a white rectangle that can still be pressed.
    if (engine::Sprite* green = SpriteAtlasDataManager::Instance().GetSprite("SpriteAtlas/Common", "cm_btn_green"))
        confirmImage->SetSprite(green);
    confirmImage->SetType(engine::Image::Type::Sliced);
    panel->_confirmBtn->SetTargetGraphic(confirmImage);
    panel->_confirmBtnCanvasGroup = Group(confirm);
    // The button's word beside its price; centred alone once the price goes.
    auto* confirmText = RectNode("Text", confirm, {250, 100}, {-95, 4});
    panel->_unLockText = Localized(confirmText, 50, kWhite);
    Outlined(confirmText, {0.12f, 0.42f, 0.14f, 1});
    // The word is centred at -95 and the price row at 90. Within the row the coin lies at -60 and
    // the amount at 40, which is 30 and 130 from the button's centre.
    auto* priceRow = RectNode("Price", confirm, {200, 100}, {90, 2});
    engine::Image* gold = nullptr;
    engine::Text* cost = nullptr;
    CoinPrice(priceRow, keeper, -60, &gold, &cost);
    // The coin and the amount are handed over separately, so the panel can remove the price and
    // leave the word alone on the button.
    panel->_goldIcon = gold;
    panel->_costText = cost;
    return root->gameObject();
}

// "Spines/SkeletonGraphicSaoguang": a soft light band that passes once across the picture.
engine::GameObject* BuildSweep(engine::Transform* parent) {
    auto* root = RectNode("SkeletonGraphicSaoguang", parent, {430, 430});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // Tilted by 20 degrees, the 760 long band still spans about 714 in height, so its ends stay
    // outside the 430 square. There is no mask here: clipping is left to the node the sweep is
    // placed under.
    auto* light = RectNode("Light", root, {150, 760});
    Picture(light, keeper, "Sprites/HelpGame/Glow", {1, 1, 0.92f, 0.7f});
    light->SetLocalEulerAngles({0, 0, -20});
    // The component sits on the root and gets the light as the part to move.
    root->gameObject()->AddComponent<CollectionSweepLight>()->_light = light;
    return root->gameObject();
}

}  // namespace

// Makes the builders available by key and has to run before a panel is opened, since the panels
// load their row templates by key while being built. Panel keys are UIManager's prefix plus the
// same constant that names the panel's root node, so the two cannot drift apart.
void RegisterCollectionsTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(kCollectionsRowTemplate, BuildRow);
    store.RegisterTemplate(kCollectionsGetListCellTemplate, BuildGetListCell);
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + collections::kPanelName, BuildPanel);
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + collections::kSubPanelName, BuildDetailPanel);
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + collections::kUnlockPanelName, BuildUnlockPanel);
    store.RegisterTemplate(collections::kSweepKey, BuildSweep);
    // The home button is registered by its function type instead of a template path.
    RegisterHomeFeatureButton(store, FunctionType::Collections, BuildHomeButton);
}

}  // namespace tessavel
