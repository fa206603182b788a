// The dig screen's templates built in code: "Main/WaBaoUIPanel" (the side backgrounds, the four
// titles, the open book with its turning leaf, the award area, the board over the grid of cells,
// and the bottom bar with the three wand areas), the cell "Widgets/WaBaoCellItem", the sticker
// "Widgets/WaBaoTieZhi", and each theme's effects under "Assets/AssetBundles/Wabao/<theme>/".
#include "events/dig/WaBaoScreenContent.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "events/dig/WaBaoScreenRules.h"
#include "events/dig/WaBaoUIPanel.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/CountAnim.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/giftbox/RewardTips.h"

namespace tessavel {

using namespace templateparts;
using engine::Color;

namespace {

// An image's colour multiplies its sprite, so white shows the sprite as drawn. Nodes filled with
// kWhite and given no sprite here are plain white boxes until a picture is set on them.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.36f, 0.24f, 0.14f, 1};
// Size of one page. The open book is two of these side by side, so the fold is at x 0 and the page
// centres are at -235 and 235. Both are floats, which keeps the halves exact in the divisions
// below.
constexpr float kPageW = 470, kPageH = 540;
// The book page's own frame: stickers are placed in a box of about 620 × 840 units.
constexpr float kStickerFrameScale = 0.6f;

// Unpacks 0xRRGGBB into 0..1 channels, with alpha given apart. For example 0xe2574c gives 226/255,
// 87/255 and 76/255, about 0.89, 0.34 and 0.30. An eight digit value would lose its top byte
// without notice.
constexpr Color Rgb(unsigned rgb, float a = 1) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, a};
}

// Adds the image through Fill and then sets the sprite, with the colour as its tint. Raycast is
// off unless asked for, so decoration laid over a button does not take its touches.
engine::Image* Picture(engine::RectTransform* rt, engine::Sprite* sprite, Color color = kWhite, bool raycast = false) {
    engine::Image* image = Fill(rt, color, raycast);
    // With a null sprite the node keeps the plain tinted box from Fill, so the layout and the hit
    // area still exist.
    if (sprite) image->SetSprite(sprite);
    return image;
}

// The atlas is read while a builder runs, not when the templates are registered. If the lookup
// gives null at that moment, Picture leaves a plain box, and nothing in these builders looks the
// sprite up again.
engine::Sprite* Atlas(const char* name) {
    return SpriteAtlasDataManager::Instance().GetSprite(wabao::kAtlas, name);
}

engine::Sprite* Common(const char* name) {
    return SpriteAtlasDataManager::Instance().GetSprite(wabao::kCommonAtlas, name);
}

// The node needs a real size before this call, because the label's box and its font size both come
// from sizeDelta: a height of 104 gives a font size of 52. A stretched node would not do, since
// its sizeDelta is not its size. The disc is the image that takes the touch.
engine::Button* DiscButton(engine::RectTransform* rt, SpriteKeeper* keeper, Color face, const char* label) {
    engine::Image* disc = Picture(rt, keeper->Keep("Sprites/HelpGame/Disc"), face, true);
    auto* mark = RectNode("Mark", rt, rt->sizeDelta());
    Plain(mark, int(rt->sizeDelta().y * 0.5f), kWhite)->SetText(label);
    Outlined(mark, Rgb(0x2b2040), 2);
    return ButtonOn(rt, disc);
}

// ---- The cell and the sticker ---------------------------------------------------------------------

engine::GameObject* BuildCell(engine::Transform* parent) {
    auto* root = RectNode("WaBaoCellItem", parent, {200, 200});
    auto* item = root->gameObject()->AddComponent<WaBaoCellItem>();
    // This is the image that asks for raycasts. It is outside the CanvasGroup, so the cell can
    // still be hit whatever the alpha of the cover above it.
    item->_bgBgImage = Fill(StretchedRectNode("BgBg", root), kWhite, true);
    auto* cover = StretchedRectNode("Bg", root);
    item->_bgImage = cover;
    item->_bgCanvasGroup = cover->gameObject()->AddComponent<engine::CanvasGroup>();
    item->_bgSpriteImage = Fill(StretchedRectNode("Face", cover), kWhite);
    auto* overlay = StretchedRectNode("Cover", cover);
    item->_coverImage = Fill(overlay, kWhite);
    overlay->gameObject()->SetActive(false);
    return root->gameObject();
}

// Sets up one particle system and its drawing on the node. The spreads and the pull scale with the
// arguments, so a look keeps its shape when it is made faster or larger: speed 260 gives a random
// part of 104 and gravity of -208, and size 34 gives a random part of 13.6.
void Sparkles(engine::RectTransform* node, SpriteKeeper* keeper, Color from, Color to, int count, float speed,
              float size, bool loop) {
    auto* fx = node->gameObject()->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& p = fx->settings();
    p.loop = loop;
    p.duration = 0.8f;
    // A looping effect emits count particles per second. Otherwise the rate is 0 and the whole
    // count leaves in one burst at time 0, so count means a rate in one case and a total in the
    // other.
    p.rate = loop ? float(count) : 0.0f;
    if (!loop) p.bursts = {{0.0f, count}};
    p.lifetime = 0.7f;
    p.lifetimeRandom = 0.2f;
    p.speed = speed;
    p.speedRandom = speed * 0.4f;
    p.size = size;
    p.sizeRandom = size * 0.4f;
    p.endSize = 0.2f;
    p.startColor = from;
    p.endColor = to;
    p.gravity = {0, -speed * 0.8f};
    auto* graphic = node->gameObject()->AddComponent<engine::UIParticleSystem>();
    graphic->SetRaycastTarget(false);
    // Only the glow's texture is used, as particles are drawn from a texture and not from a
    // sprite. If the sprite is not there, the graphic keeps its own default.
    if (engine::Sprite* glow = keeper->Keep("Sprites/HelpGame/Glow")) graphic->SetTexture(glow->sharedTexture());
}

// The sticker, with Bg, Front and Particle drawn in that order. All three start inactive, so a new
// sticker shows nothing until the code that uses it turns on the part it wants. Only Front asks
// for raycasts, so a sticker that shows just its Bg does not ask for touches.
engine::GameObject* BuildTieZhi(engine::Transform* parent) {
    auto* root = RectNode("WaBaoTieZhi", parent, {200, 200});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* sticker = root->gameObject()->AddComponent<WaBaoTieZhi>();
    auto* bg = RectNode("Bg", root, {200, 200});
    sticker->_bgImage = Fill(bg, kWhite);
    bg->gameObject()->SetActive(false);
    auto* front = RectNode("Front", root, {200, 200});
    sticker->_frontImage = Fill(front, kWhite, true);
    front->gameObject()->SetActive(false);
    auto* particle = RectNode("Particle", root, {10, 10});
    Sparkles(particle, keeper, {1, 0.95f, 0.6f, 1}, {1, 0.85f, 0.4f, 0}, 24, 260, 34, false);
    sticker->_tieZhiParticle = particle;
    particle->gameObject()->SetActive(false);
    return root->gameObject();
}

// ---- The effects --------------------------------------------------------------------------------

struct EffectLook {
    Color from, to;
    int count;
    float speed, size;
};

// The small burst for a hit, by theme. Each end colour has alpha 0, so the pieces fade out as they
// age. The default case serves 10003 and would also serve a theme id not listed here.
EffectLook HitLook(int theme) {
    switch (theme) {
        case 10000: return {{0.95f, 0.95f, 1, 0.95f}, {0.7f, 0.7f, 0.8f, 0}, 18, 320, 26};   // web shreds
        case 10001: return {{1, 1, 1, 0.95f}, {0.8f, 0.9f, 1, 0}, 22, 280, 40};             // snow puffs
        case 10002: return {Rgb(0x6fbf4a), Rgb(0x3f7f2a, 0), 18, 300, 30};                   // leaves
        default: return {Rgb(0xf6dfa4), Rgb(0xd9b56a, 0), 22, 260, 28};                      // sand
    }
}

// The burst for a breaking cover: fewer pieces than HitLook but faster ones, such as 14 at speed
// 420 against 22 at 280 for theme 10001. It is built only for 10001 to 10003, and 10003 takes the
// default.
EffectLook ShardLook(int theme) {
    switch (theme) {
        case 10001: return {Rgb(0xe6f6ff), Rgb(0x8fd0f2, 0), 14, 420, 30};
        case 10002: return {Rgb(0x9a6b45), Rgb(0x5f3d22, 0), 14, 400, 28};
        default: return {Rgb(0xf6dfa4), Rgb(0xc9a25a, 0), 16, 380, 30};
    }
}

// An effect is a template of its own and is not built under the panel, so it brings its own
// SpriteKeeper for the glow instead of using the panel's.
engine::GameObject* ParticleEffect(engine::Transform* parent, const char* name, const EffectLook& look) {
    auto* root = RectNode(name, parent, {10, 10});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    Sparkles(root, keeper, look.from, look.to, look.count, look.speed, look.size, false);
    return root->gameObject();
}

// A registered builder receives nothing but the parent, so the theme has to be fixed at compile
// time as a template argument. Each theme thus gets its own function, and the number also goes
// into the skeleton's path, as in "Spines/WaBao/10001/MagicWandAnim".
template <int Theme>
engine::GameObject* BuildWandAnim(engine::Transform* parent) {
    auto* root = RectNode("MagicWandAnim", parent, {320, 320});
    auto* skeleton = StretchedRectNode("Skeleton", root)->gameObject()->AddComponent<engine::SkeletonGraphic>();
    skeleton->SetRaycastTarget(false);
    SetSkeletonFromStore(skeleton, "Spines/WaBao/" + std::to_string(Theme) + "/MagicWandAnim");
    return root->gameObject();
}

// The root is named "WebBombParticle" whatever key the builder is registered under, also for
// 10003's shell effect and 10001's ShakeParticle. Tell these effects apart by their key, not by
// the object's name.
template <int Theme>
engine::GameObject* BuildHit(engine::Transform* parent) {
    return ParticleEffect(parent, "WebBombParticle", HitLook(Theme));
}

// As with BuildHit, the name is fixed: 10003's sand effect is also called "CardBreakParticle" in
// the tree.
template <int Theme>
engine::GameObject* BuildShards(engine::Transform* parent) {
    return ParticleEffect(parent, "CardBreakParticle", ShardLook(Theme));
}

// Builds a complete cell, with its WaBaoCellItem, and changes only the name. Any change to
// BuildCell therefore shows in the flipping copy too, which keeps the two looking alike.
engine::GameObject* BuildFlipCopy(engine::Transform* parent) {
    engine::GameObject* go = BuildCell(parent);
    go->SetName("SingleFlipItem");
    return go;
}

engine::GameObject* BuildFlipSparkles(engine::Transform* parent) {
    return ParticleEffect(parent, "SingleFlipParticle", {{1, 0.85f, 1, 1}, {0.7f, 0.4f, 0.9f, 0}, 20, 300, 30});
}

// ---- The screen -----------------------------------------------------------------------------------

void BuildTitles(engine::RectTransform* root, WaBaoUIPanel* panel) {
    static const char* kTitleSprites[4] = {"sticker_title", "winter_title", "spring_title", "summer_title"};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "_title_" + std::to_string(10000 + i);
        auto* title = RectNode(name.c_str(), root, {760, 230}, {0, -170}, {0.5f, 1});
        Picture(title, Atlas(kTitleSprites[i]))->SetPreserveAspect(true);
        title->gameObject()->SetActive(false);
        panel->_titles[std::size_t(i)] = title;
    }
}

// Used twice: for the fixed right page and for the page on the turning leaf. The sticker box of
// 620 by 840 scaled by 0.6 is 372 by 504. Shifted up by 14 its top edge is at 266, just inside the
// page's half height of 270, so a larger scale or shift would run over the paper.
WaBaoBookPage* BuildBookPage(engine::RectTransform* parent, const char* name, SpriteKeeper*) {
    auto* root = RectNode(name, parent, {kPageW, kPageH});
    auto* page = root->gameObject()->AddComponent<WaBaoBookPage>();
    auto* stickers = RectNode("Stickers", root, {620, 840}, {0, 14});
    stickers->SetLocalScale({kStickerFrameScale, kStickerFrameScale, 1});
    page->_stickerRoot = stickers;
    auto* number = RectNode("PageIndex", root, {120, 44}, {0, -kPageH / 2 + 30});
    page->_showPageIndexText = Localized(number, 30, Rgb(0x9a7a55));
    Outlined(number, Rgb(0xfff3dc), 2);
    // The badge lies almost on top of the page number, at y -236 against -240, and starts hidden.
    // With both active the badge covers the number, as it is the later sibling.
    auto* badge = RectNode("UnLimit", root, {180, 70}, {0, -kPageH / 2 + 34});
    page->_unLimit = badge;
    page->_unLimitImage = Fill(badge, kWhite);
    page->_unLimitImage->SetPreserveAspect(true);
    badge->gameObject()->SetActive(false);
    return page;
}

// Fills the left half of the open book. Box, Gold, Prop and AlreadyGet are four states of the same
// award, stacked on one spot over a shared glow. The last three start inactive, so a newly built
// panel shows the box until the panel code switches the state.
void BuildAwardArea(engine::RectTransform* left, WaBaoUIPanel* panel, SpriteKeeper* keeper) {
    // The book icon and the progress at the top of the left page.
    auto* bookBtn = RectNode("BookBtn", left, {150, 150}, {-120, 150});
    panel->_imgBookIcon = Picture(bookBtn, Atlas("sticker_icon_book"), kWhite, true);
    panel->_imgBookIcon->SetPreserveAspect(true);
    panel->_bookBtn = ButtonOn(bookBtn, panel->_imgBookIcon.get());
    panel->_bookGuideNode = bookBtn;
    auto* progress = RectNode("BookProgress", left, {200, 56}, {80, 150});
    Picture(progress, keeper->KeepSliced("Sprites/HelpGame/Pill", {30, 30, 30, 30}), Rgb(0x7a4f2a, 0.85f))
        ->SetType(engine::Image::Type::Sliced);
    auto* progressText = RectNode("Text", progress, {190, 52});
    panel->_bookProgressText = Localized(progressText, 32, kWhite);

    // The level's award in the middle of the left page.
    auto* award = RectNode("Award", left, {300, 260}, {0, -70});
    auto* glow = RectNode("Glow", award, {300, 300});
    Picture(glow, keeper->Keep("Sprites/HelpGame/Glow"), {1, 0.9f, 0.55f, 0.55f});

    auto* box = RectNode("Box", award, {200, 200});
    panel->_boxTransform = box;
    engine::Image* chest = Picture(box, Common("ranking_icon_box_02"), kWhite, true);
    chest->SetPreserveAspect(true);
    panel->_boxBtn = ButtonOn(box, chest);
    // An empty node in the middle of the box. Being a child of Box, it is hidden together with it.
    auto* boxRoot = RectNode("RewardBoxRoot", box, {10, 10});
    panel->_rewardBoxRoot = boxRoot;

    auto* gold = RectNode("Gold", award, {260, 220});
    panel->_goldTransform = gold;
    Picture(RectNode("Coin", gold, {120, 120}, {0, 30}), Common("IconGold_05"))->SetPreserveAspect(true);
    auto* goldText = RectNode("Text", gold, {240, 90}, {0, -80});
    panel->_goldAwardText = Localized(goldText, 52, kWhite);
    Outlined(goldText, Rgb(0x8a4b12), 3);
    gold->gameObject()->SetActive(false);

    auto* prop = RectNode("Prop", award, {260, 220});
    panel->_propTransform = prop;
    panel->_propAwardImage = Fill(RectNode("Icon", prop, {150, 150}, {0, 30}), kWhite);
    panel->_propAwardImage->SetPreserveAspect(true);
    auto* propText = RectNode("Text", prop, {240, 90}, {0, -80});
    panel->_propAwardText = Localized(propText, 52, kWhite);
    Outlined(propText, Rgb(0x8a4b12), 3);
    prop->gameObject()->SetActive(false);

    auto* paid = RectNode("AlreadyGet", award, {220, 220});
    panel->_awardAlreadyGetTransform = paid;
    // The paid state uses its own box picture at alpha 0.55 under a tick, so Box itself must be
    // turned off when this node is turned on, or both chests show.
    Picture(RectNode("Box", paid, {200, 200}), Common("ranking_icon_box_01"), {1, 1, 1, 0.55f})->SetPreserveAspect(true);
    Picture(RectNode("Tick", paid, {120, 120}, {50, -40}), Atlas("sticker_icon_done"))->SetPreserveAspect(true);
    paid->gameObject()->SetActive(false);
}

// Lays out the book from back to front: the covers, the two page papers, the contents of both
// halves, and the leaf last so that it passes over everything on the pages. The arrows come after
// Pages, so the leaf never covers them.
void BuildBook(engine::RectTransform* root, WaBaoUIPanel* panel, SpriteKeeper* keeper) {
    auto* book = RectNode("Book", root, {1000, 600}, {0, -660}, {0.5f, 1});
    panel->_bookLeftBgImage = Fill(RectNode("BookLeftBg", book, {500, 600}, {-250, 0}), kWhite);
    panel->_bookRightBgImage = Fill(RectNode("BookRightBg", book, {500, 600}, {250, 0}), kWhite);
    auto* pages = RectNode("Pages", book, {2 * kPageW, kPageH});
    // One PageFlipBook component serves as both _book and _autoFlip, so a change made through
    // either member acts on the same object.
    auto* flip = pages->gameObject()->AddComponent<PageFlipBook>();
    panel->_book = flip;
    panel->_autoFlip = flip;
    flip->leftPageImage = Fill(RectNode("LeftPage", pages, {kPageW, kPageH}, {-kPageW / 2, 0}), kWhite);
    flip->rightPageImage = Fill(RectNode("RightPage", pages, {kPageW, kPageH}, {kPageW / 2, 0}), kWhite);
    auto* left = RectNode("LeftContent", pages, {kPageW, kPageH}, {-kPageW / 2, 0});
    BuildAwardArea(left, panel, keeper);
    auto* right = RectNode("RightContent", pages, {kPageW, kPageH}, {kPageW / 2, 0});
    panel->_bookRightTieZhiBgImage = Fill(RectNode("TieZhiBg", right, {kPageW - 40, kPageH - 50}), kWhite);
    panel->_rightPage = BuildBookPage(right, "RightPage", keeper);
    // The leaf turns about the fold (its left edge).
    auto* leaf = RectNode("Leaf", pages, {kPageW, kPageH});
    leaf->SetPivot({0, 0.5f});
    // The pivot is now the left edge, so position 0 puts that edge on the fold. At rest the leaf
    // spans x 0 to 470, which is exactly the right page, and a half turn about the fold lays it
    // over the left one.
    leaf->SetAnchoredPosition({0, 0});
    flip->leaf = leaf;
    flip->leafImage = Fill(StretchedRectNode("Paper", leaf), kWhite);
    auto* content = StretchedRectNode("Content", leaf);
    flip->leafContent = content;
    // The panel's _leftPage is on the leaf and not in LeftContent, which holds the award area. It
    // is therefore visible only while the leaf is active.
    panel->_leftPage = BuildBookPage(content, "LeftPage", keeper);
    panel->_leftPage->transform()->SetLocalPosition({kPageW / 2, 0, 0});
    // The last child of the leaf, so it darkens the paper and the stickers together. It starts at
    // alpha 0, which is no shade at all.
    flip->leafShade = Fill(StretchedRectNode("Shade", leaf), {0.2f, 0.12f, 0.05f, 0});
    leaf->gameObject()->SetActive(false);

    // The arrows: the same picture, the back one mirrored (its hit area is the unmirrored root).
    auto* back = RectNode("ToLeftPageBtn", book, {110, 110}, {-470, 0});
    engine::Image* backHit = Fill(back, {1, 1, 1, 0}, true);
    auto* backIcon = RectNode("Icon", back, {110, 110});
    Fill(backIcon, kWhite)->SetPreserveAspect(true);
    backIcon->SetLocalScale({-1, 1, 1});
    panel->_toLeftPageBtn = ButtonOn(back, backHit);
    auto* forward = RectNode("ToRightPageBtn", book, {110, 110}, {470, 0});
    // Built like the back arrow, with a hit image of alpha 0 on the root and the picture on a
    // child. A fully transparent image still takes raycasts when it asks for them.
    engine::Image* forwardImage = Fill(forward, {1, 1, 1, 0}, true);
    Fill(RectNode("Icon", forward, {110, 110}), kWhite)->SetPreserveAspect(true);
    panel->_toRightPageBtn = ButtonOn(forward, forwardImage);
}

// The board with its layers. Sibling order is the drawing order: stickers, cells, hit effects,
// flipping copies, the wand, and the shown sticker on top. The effect roots cover the whole 700
// panel while the cells fill 660, so positions measured from the centre agree between them, but
// positions from a corner differ by 20.
void BuildGrid(engine::RectTransform* root, WaBaoUIPanel* panel, SpriteKeeper* keeper) {
    auto* area = StretchedRectNode("GridArea", root);
    // Leaves room for the neighbours: the book reaches 660 + 300 = 960 below the top edge and the
    // bottom bar 320 above the lower one. Moving or resizing either means changing these offsets
    // too.
    area->SetOffsetMin({40, 330});
    area->SetOffsetMax({-40, -980});
    auto* board = RectNode("Board", area, {700, 700});
    Picture(board, keeper->KeepSliced("Sprites/Common/Panel_Bg", {190, 190, 190, 190}), {0.1f, 0.06f, 0.16f, 0.45f})
        ->SetType(engine::Image::Type::Sliced);
    auto* gridPanel = RectNode("GridPanel", board, {700, 700});
    auto* cells = RectNode("CellRoot", gridPanel, {660, 660});
    // The stickers lie under the cells, in the same frame.
    auto* stickers = RectNode("CellBgRoot", gridPanel, {660, 660});
    // CellBgRoot is created after CellRoot and would be drawn over the cells. This moves it to the
    // back, so a sticker stays hidden until the cells above it are uncovered.
    stickers->SetAsFirstSibling();
    panel->_wabaoCellBgRoot = stickers;
    panel->_wabaoCellRoot = cells;
    // Places the cells by child order, row by row from the upper left: with five columns, child 7
    // lands in the second row, third column. Reordering the children would move the cells. The
    // cell size and the number of columns are not set here.
    auto* grid = cells->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->SetStartCorner(engine::GridLayoutGroup::Corner::UpperLeft);
    grid->SetStartAxis(engine::GridLayoutGroup::Axis::Horizontal);
    grid->SetChildAlignment(engine::TextAnchor::UpperLeft);
    panel->_gridLayout = grid;
    panel->_webBombParticleRoot = StretchedRectNode("WebBombParticleRoot", gridPanel);
    panel->_singleFlipItemRoot = StretchedRectNode("SingleFlipItemRoot", gridPanel);
    panel->_magicWandAnimRoot = StretchedRectNode("MagicWandAnimRoot", gridPanel);
    panel->_tieZhiShowRoot = StretchedRectNode("TieZhiShowRoot", gridPanel);
}

// A glowing spark with a fading trail: the point that flies from a cell to the firework bar.
void BuildFlyingPoint(engine::RectTransform* root, WaBaoUIPanel* panel, SpriteKeeper* keeper) {
    auto* point = RectNode("CollectFireworkParticle", root, {90, 90});
    // The trail is a child of the point and so follows it by itself. As the first child it is
    // drawn under the glow and the star.
    auto* trail = RectNode("Trail", point, {10, 10})->gameObject()->AddComponent<engine::TrailRenderer>();
    trail->SetTime(0.25f);
    trail->SetWidths(46, 4);
    trail->SetColors({1, 0.92f, 0.55f, 0.85f}, {1, 0.55f, 0.2f, 0});
    trail->SetRaycastTarget(false);
    panel->_collectFireworkTrail = trail;
    Picture(RectNode("Glow", point, {90, 90}), keeper->Keep("Sprites/HelpGame/Glow"), {1, 0.9f, 0.5f, 1});
    Picture(RectNode("Star", point, {44, 44}), keeper->Keep("Sprites/WaBao/Spark"));
    panel->_collectFireworkParticle = point;
    point->gameObject()->SetActive(false);
}

// The three rockets, each with its trail and its star burst, over everything on the screen.
void BuildRockets(engine::RectTransform* root, WaBaoUIPanel* panel, SpriteKeeper* keeper) {
    for (int i = 0; i < 3; ++i) {
        const std::size_t k = std::size_t(i);
        const std::string n = std::to_string(i);
        // Unlike the flying point's trail, this one is a sibling of its rocket. It does not move
        // with the rocket and has to be moved along with it, but it can also stay and fade after
        // the rocket is hidden.
        auto* trailNode = RectNode(("RocketTrail" + n).c_str(), root, {10, 10});
        auto* trail = trailNode->gameObject()->AddComponent<engine::TrailRenderer>();
        trail->SetTime(0.35f);
        trail->SetWidths(30, 2);
        trail->SetColors({1, 0.85f, 0.4f, 0.9f}, {1, 0.35f, 0.15f, 0});
        trail->SetRaycastTarget(false);
        trailNode->gameObject()->SetActive(false);
        panel->_rocketTrail[k] = trail;
        auto* rocket = RectNode(("Rocket" + n).c_str(), root, {70, 140});
        Picture(rocket, keeper->Keep("Sprites/WaBao/Rocket"))->SetPreserveAspect(true);
        rocket->gameObject()->SetActive(false);
        // Despite the member's name this is the node of a plain picture, not a skeleton, so it can
        // be moved and turned but has no animation to play.
        panel->_rocketSkeletonGraphic[k] = rocket;
        auto* bomb = RectNode(("RocketBomb" + n).c_str(), root, {10, 10});
        Picture(RectNode("Star", bomb, {220, 220}), keeper->Keep("Sprites/WaBao/StarBurst"));
        Sparkles(bomb, keeper, {1, 0.95f, 0.6f, 1}, {1, 0.6f, 0.2f, 0}, 28, 420, 30, false);
        bomb->gameObject()->SetActive(false);
        panel->_rocketBomb[k] = bomb->gameObject();
    }
}

// Builds one wand area and stores its parts in the panel through the reference. The areas lie on
// the same spot and are left active here, so the panel code has to choose the one to show. There
// are three, while themes run to 10003, so the theme id minus 10000 is not always a usable index.
void BuildWandArea(engine::RectTransform* bottom, WaBaoUIPanel* panel, SpriteKeeper* keeper, int variant) {
    const std::string name = "WandArea_" + std::to_string(10000 + variant);
    auto* root = RectNode(name.c_str(), bottom, {1000, 220}, {0, 10});
    WaBaoUIPanel::WandArea& area = panel->_wandAreas[std::size_t(variant)];
    area.root = root;
    auto* wand = RectNode("MagicWandBtn", root, {300, 170}, {-320, 0});
    area.bg = Fill(wand, kWhite, true);
    area.bg->SetPreserveAspect(true);
    area.button = ButtonOn(wand, area.bg.get());
    area.icon = Fill(RectNode("Icon", wand, {130, 130}, {-70, 8}), kWhite);
    area.icon->SetPreserveAspect(true);
    auto* count = RectNode("Count", wand, {150, 100}, {60, 4});
    engine::Text* text = Plain(count, 60, kWhite);
    Outlined(count, Rgb(0x2b1a40), 3);
    // The counter and its text share a node. The text has to exist first, since CountAnim is
    // handed the one it writes to.
    area.count = count->gameObject()->AddComponent<CountAnim>();
    area.count->SetShowText(text);
    auto* buy = RectNode("BuyIcon", wand, {64, 64}, {120, -54});
    Picture(buy, keeper->Keep("Sprites/HelpGame/Disc"), Rgb(0x49c24a));
    auto* plus = RectNode("Plus", buy, {64, 80}, {0, 3});
    Plain(plus, 50, kWhite)->SetText("+");
    area.buyIcon = buy;

    auto* bar = RectNode("RocketBar", root, {560, 90}, {170, 0});
    // Only the bar's background belongs to the area. The moving fill is added to the bottom bar
    // once, at the same height, because this root already sits 10 units up.
    area.rocketBg = Fill(bar, kWhite);
}

void BuildBottom(engine::RectTransform* root, WaBaoUIPanel* panel, SpriteKeeper* keeper) {
    auto* bottom = RectNode("Bottom", root, {1080, 320}, {0, 160}, {0.5f, 0});
    panel->_bottomBgImage = Fill(StretchedRectNode("BottomBg", bottom), kWhite);
    auto* centre = RectNode("BottomCenter", bottom, {1000, 210}, {0, 10});
    panel->_bottomCenterImage =
        Picture(centre, keeper->KeepSliced("Sprites/Common/Panel_Bg", {190, 190, 190, 190}), kWhite);
    panel->_bottomCenterImage->SetType(engine::Image::Type::Sliced);
    // The areas come before the fill so that it is drawn over their bar backgrounds. The fill
    // spans x -75 to 395, inside the bar's -110 to 450.
    for (int v = 0; v < 3; ++v) BuildWandArea(bottom, panel, keeper, v);
    // One fill serves whichever wand area shows; the firework button sits at the bar's right end.
    auto* fill = RectNode("Progress", bottom, {470, 40}, {160, 10});
    panel->_fireworksProgressImage = Picture(fill, keeper->Keep("Sprites/Common/Progress_Fill"), Rgb(0xffd34d));
    // The Filled type makes the fill amount cut the picture instead of stretching it: 0.5 shows
    // 235 of the 470 units. It starts at 0, so the bar is empty until the panel sets its progress.
    panel->_fireworksProgressImage->SetType(engine::Image::Type::Filled);
    panel->_fireworksProgressImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
    panel->_fireworksProgressImage->SetFillAmount(0);
    // The same size and place as the fill and drawn after it, so it hides the fill when it is
    // turned on.
    auto* full = RectNode("ProgressFull", bottom, {470, 40}, {160, 10});
    panel->_fireworksProgressFull = full;
    panel->_fireworksProgressFullImage = Picture(full, keeper->Keep("Sprites/Common/Progress_Fill"), kWhite);
    full->gameObject()->SetActive(false);
    auto* fireworks = RectNode("FireworksBtn", bottom, {130, 130}, {430, 20});
    panel->_fireworkImage = Picture(fireworks, Atlas("sticker_icon_rocket"), kWhite, true);
    panel->_fireworkImage->SetPreserveAspect(true);
    panel->_fireworksBtn = ButtonOn(fireworks, panel->_fireworkImage.get());
    // While rockets wait the bouquet bursts over the button.
    auto* bouquet = RectNode("FireworkAnim", fireworks, {220, 220});
    auto* skeleton = bouquet->gameObject()->AddComponent<engine::SkeletonGraphic>();
    // The bouquet is larger than the button and lies over it. With raycasts off it does not widen
    // or block the button's hit area.
    skeleton->SetRaycastTarget(false);
    SetSkeletonFromStore(skeleton, "Spines/WaBao/Firework");
    panel->_fireworkSkeletonGraphic = skeleton;
    auto* bouquetSparks = RectNode("Particle", bouquet, {10, 10}, {0, 40});
    Sparkles(bouquetSparks, keeper, {1, 0.9f, 0.5f, 1}, {1, 0.4f, 0.6f, 0}, 18, 220, 22, false);
    panel->_fireworkSkeletonGraphicParticle = bouquetSparks->gameObject();
    bouquet->gameObject()->SetActive(false);
    auto* point = RectNode("AddProgressParticle", bottom, {10, 10}, {160, 10});
    Sparkles(point, keeper, {1, 0.95f, 0.6f, 1}, {1, 0.75f, 0.3f, 0}, 16, 180, 24, false);
    panel->_fireworkAddProgressParticle = point->gameObject();
    point->gameObject()->SetActive(false);
    auto* tip = RectNode("FireworksTip", bottom, {560, 150}, {200, 230});
    panel->_fireworksTip = tip;
    Picture(tip, keeper->KeepSliced("Sprites/Common/Panel_Bg", {190, 190, 190, 190}), {0.16f, 0.12f, 0.24f, 0.92f})
        ->SetType(engine::Image::Type::Sliced);
    auto* tipText = RectNode("Text", tip, {520, 130});
    panel->_fireworksTipText = Localized(tipText, 28, kWhite);
    tip->gameObject()->SetActive(false);
}

void BuildRewardTip(engine::RectTransform* root, WaBaoUIPanel* panel, SpriteKeeper* keeper) {
    auto* tip = RectNode("RewardBoxContentTip", root, {600, 170});
    // Hidden by a zero scale and not by being inactive, so its component stays active. To show the
    // tip, it has to be scaled up.
    tip->SetLocalScale({0, 0, 0});
    auto* bg = RectNode("RewardBg", tip, {600, 170});
    Picture(bg, keeper->KeepSliced("Sprites/Common/Panel_Bg", {190, 190, 190, 190}), {0.16f, 0.14f, 0.24f, 0.92f})
        ->SetType(engine::Image::Type::Sliced);
    // Centres whatever is put under RewardBg in a row: three icons 100 wide take 3 * 100 + 2 * 12
    // = 324 of the 600 units. The plate itself does not grow with its content.
    auto* layout = bg->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(12);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* component = tip->gameObject()->AddComponent<RewardBoxContentTip>();
    component->rewardBg = bg;
    panel->_rewardBoxContentTip = component;
}

// Builds the whole screen under one SpriteKeeper. The order of the calls is the drawing order, so
// a part moved up or down here changes what covers what.
engine::GameObject* BuildPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(WaBaoUIPanel::kPanelName, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* panel = root->gameObject()->AddComponent<WaBaoUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    // Covers the whole panel and takes raycasts, so a touch between the buttons stops here and
    // does not reach what lies behind the screen.
    Fill(StretchedRectNode("Bg", root), Rgb(0x1c1426), true);
    auto* leftBg = StretchedRectNode("LeftBg", root);
    leftBg->SetAnchorMax({0.5f, 1});
    panel->_leftBgImage = Fill(leftBg, kWhite);
    // The right half is the left one mirrored about the middle.
    auto* rightBg = StretchedRectNode("RightBg", root);
    rightBg->SetAnchorMin({0.5f, 0});
    // The scale mirrors the node about its own centre, so it stays in the right half of the screen
    // and only the picture is flipped.
    rightBg->SetLocalScale({-1, 1, 1});
    panel->_rightBgImage = Fill(rightBg, kWhite);
    auto* leftTop = RectNode("LeftTop", root, {340, 340}, {170, -170}, {0, 1});
    panel->_leftTopImage = Fill(leftTop, kWhite);
    panel->_leftTopImage->SetPreserveAspect(true);
    auto* rightTop = RectNode("RightTop", root, {340, 340}, {-170, -170}, {1, 1});
    panel->_rightTopImage = Fill(rightTop, kWhite);
    panel->_rightTopImage->SetPreserveAspect(true);
    BuildTitles(root, panel);
    // A light plate under the countdown, whose dark and red texts read on every theme's sky.
    auto* countdownBg = RectNode("CutdownBg", root, {460, 60}, {0, -320}, {0.5f, 1});
    Picture(countdownBg, keeper->KeepSliced("Sprites/HelpGame/Pill", {30, 30, 30, 30}), Rgb(0xfff3dc, 0.9f))
        ->SetType(engine::Image::Type::Sliced);
    auto* countdown = RectNode("CutdownText", root, {600, 50}, {0, -320}, {0.5f, 1});
    panel->_cutdownText = Localized(countdown, 34, kWhite);
    Outlined(countdown, Rgb(0x2b1a40), 2);
    panel->_timePointer = RectNode("TimePointer", countdown, {6, 24}, {-250, 0});
    BuildBook(root, panel, keeper);
    BuildGrid(root, panel, keeper);
    BuildBottom(root, panel, keeper);
    panel->_closeBtn = DiscButton(RectNode("CloseBtn", root, {104, 104}, {-80, -330}, {1, 1}), keeper,
                                  Rgb(0xe2574c), "X");
    panel->_helpBtn = DiscButton(RectNode("HelpBtn", root, {104, 104}, {80, -330}, {0, 1}), keeper,
                                 Rgb(0x3a86d8), "?");
    auto* pool = RectNode("Pool", root, {10, 10});
    // Because the parent is inactive, everything put into the pool is inactive too: it is not
    // drawn and does not update until it is moved out again.
    pool->gameObject()->SetActive(false);
    panel->_poolParent = pool;
    BuildRewardTip(root, panel, keeper);
    // Created last so that the flights pass over the board, the bottom bar and the tip. It spans
    // the whole screen, but nothing built under it asks for raycasts, so the buttons below keep
    // working.
    auto* fly = StretchedRectNode("FlyRoot", root);
    BuildFlyingPoint(fly, panel, keeper);
    BuildRockets(fly, panel, keeper);
    return root->gameObject();
}

}  // namespace

// Ties each key to its builder; no object is made until a template is asked for. The keys have to
// match exactly what the panel's code requests, so a renamed effect must be changed in both
// places.
void RegisterWaBaoScreenTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + WaBaoUIPanel::kPanelName, BuildPanel);
    store.RegisterTemplate(WaBaoUIPanel::kCellTemplate, BuildCell);
    store.RegisterTemplate(WaBaoUIPanel::kTieZhiTemplate, BuildTieZhi);
    store.RegisterTemplate(wabao::EffectKey(10000, "MagicWandAnim"), BuildWandAnim<10000>);
    store.RegisterTemplate(wabao::EffectKey(10001, "MagicWandAnim"), BuildWandAnim<10001>);
    store.RegisterTemplate(wabao::EffectKey(10002, "MagicWandAnim"), BuildWandAnim<10002>);
    store.RegisterTemplate(wabao::EffectKey(10003, "MagicWandAnim"), BuildWandAnim<10003>);
    store.RegisterTemplate(wabao::EffectKey(10000, "WebBombParticle"), BuildHit<10000>);
    store.RegisterTemplate(wabao::EffectKey(10001, "WebBombParticle"), BuildHit<10001>);
    store.RegisterTemplate(wabao::EffectKey(10002, "WebBombParticle"), BuildHit<10002>);
    // Theme 10003 uses its own keys for the hit and the cover burst, but the builders are the
    // shared ones, so its looks are still set in HitLook and ShardLook.
    store.RegisterTemplate(wabao::EffectKey(10003, "ani_sticker_summer_remove_shell"), BuildHit<10003>);
    store.RegisterTemplate(wabao::EffectKey(10001, "CardBreakParticle"), BuildShards<10001>);
    store.RegisterTemplate(wabao::EffectKey(10002, "CardBreakParticle"), BuildShards<10002>);
    store.RegisterTemplate(wabao::EffectKey(10003, "ani_sticker_summer_remove_sand"), BuildShards<10003>);
    // The same burst as 10001's hit effect under a second key, so a change to HitLook for that
    // theme shows in both.
    store.RegisterTemplate(wabao::EffectKey(10001, "ShakeParticle"), BuildHit<10001>);
    // The flip copy and its sparkles are registered for theme 10000 alone, which in turn has no
    // cover burst. Code that loads an effect by theme must know which ones that theme has.
    store.RegisterTemplate(wabao::EffectKey(10000, "SingleFlipItem"), BuildFlipCopy);
    store.RegisterTemplate(wabao::EffectKey(10000, "SingleFlipParticle"), BuildFlipSparkles);
}

}  // namespace tessavel
