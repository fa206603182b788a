/*
 * Builds in code the node trees of four overlays: the how-to sheet, the forced guide and the buy
 * and pop bubble dialogs. Each builder makes a stretched root, puts a SpriteKeeper and the panel
 * component on it, adds the children and writes them into the panel's public fields, so the panel
 * logic works through those references. Parts of which a panel needs just one at a time, such as
 * theme layouts, title images and guide masks, are all built and left inactive for the panel to
 * choose from. The registration function at the end is the one entry point: it registers the
 * components, then hands the builders to the asset store under the panels' names.
 */
#include "events/loop_merge/ui/NewMergeBoardPanelsContent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "events/loop_merge/ui/NewMergeBoardPanels.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/guides/GuideContent.h"
#include "gameui/guides/GuideSpotlight.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;
using templateparts::Fill;
using templateparts::Localized;

constexpr const char* kDisc = "Sprites/HelpGame/Disc";
constexpr const char* kPill = "Sprites/HelpGame/Pill";
constexpr const char* kCard = "Sprites/Common/Panel_Bg";
constexpr const char* kArrow = "Sprites/NewMerge/TipArrow";
constexpr const char* kCoin = "Sprites/Common/Coin";
// Indexed by slot, where slot 0 is layout 20000 and slot 3 is 20003. The sheet's titles and the
// bubble dialogs' title images both read it, so its order must match _layouts and _titleBgImages.
constexpr int kLayoutTitleKeys[4] = {4050002, 4070001, 4080001, 4070032};
// The sheet's texts: the four steps and the closing hint.
constexpr int kTapBoxKey = 4050046, kDragKey = 4050047, kBiggerKey = 4050048, kSeedKey = 4050049;
constexpr int kTipKey = 4050050;
constexpr int kBuyQuestionKey = 4030032, kPopQuestionKey = 4030031, kPopKey = 4030033;
constexpr Color kLayoutTints[4] = {{1, 0.93f, 0.82f, 1}, {1, 0.9f, 0.94f, 1}, {0.94f, 0.91f, 1, 1}, {0.9f, 0.97f, 0.88f, 1}};
constexpr Color kInk{0.36f, 0.22f, 0.18f, 1};

// Puts the outline on the text's own object. The buy dialog's cost label passes no key, because
// its text is an amount and not a fixed string.
LocalizationText* Caption(engine::RectTransform* rt, int size, Color colour, int key = 0, Color outline = {0, 0, 0, 0.75f}) {
    LocalizationText* text = Localized(rt, size, colour, key);
    auto* o = rt->gameObject()->AddComponent<engine::Outline>();
    o->SetEffectColor(outline);
    o->SetEffectDistance({2, -2});
    return text;
}

// The cross is a plain character, so it needs no localization key. No click handler is attached
// here; the caller has to store the returned button in its panel.
engine::Button* CloseButton(engine::RectTransform* parent, SpriteKeeper* keeper, Vector2 at) {
    engine::RectTransform* close = RectNode("CloseBtn", parent, {96, 96}, at);
    engine::Image* image = Fill(close, {0.86f, 0.3f, 0.3f, 1}, true);
    image->SetSprite(keeper->Keep(kDisc));
    templateparts::Plain(RectNode("X", close, {96, 96}), 52, Color::white())->SetText("\u2715");
    return templateparts::ButtonOn(close, image);
}

// ---- How-to sheet ---------------------------------------------------------------------------------

struct StepPlace {
    // Centre of the step's square, relative to the layout's content node; side is the square's
    // edge length.
    Vector2 at;
    float side;
};

// Builds one theme's sheet under the root and fills panel->_layouts[slot]. The slot must be 0 to
// 3, as it indexes the title keys, the tints and the layouts. Slot 0 gets four steps and three
// arrows, the others three steps and two arrows, so their last entries in steps, stepImages, descs
// and arrows stay unset and code walking those arrays must allow for that.
void BuildLayout(NewMergeTipView* panel, engine::RectTransform* root, SpriteKeeper* keeper, int slot) {
    const int layout = 20000 + slot;
    const std::string n = std::to_string(layout);
    const bool farm = slot == 0;
    NewMergeTipView::LayoutRefs& refs = panel->_layouts[size_t(slot)];
    engine::RectTransform* content = RectNode(("Content_" + n).c_str(), root, {980, 1420}, {0, 40});
    refs.content = content;
    // The first child is the title the theme may rename.
    engine::RectTransform* title = RectNode("Title", content, {860, 110}, {0, 620});
    Caption(title, 64, Color::white(), kLayoutTitleKeys[slot], {0.45f, 0.2f, 0.1f, 0.9f});
    engine::RectTransform* card = RectNode("Card", content, {960, 1180}, {0, -40});
    engine::Image* cardImage = Fill(card, kLayoutTints[slot]);
    // Cut at its rounded corners, so they stay crisp at the card's size.
    cardImage->SetSprite(keeper->KeepSliced(kCard, {90, 90, 90, 90}));
    cardImage->SetType(engine::Image::Type::Sliced);
    card->SetAsFirstSibling();
    // The later call wins: the title ends as child 0 and the card as child 1, with steps and
    // arrows added after them. The title's rect (565 to 675 in height) clears the card's top edge
    // at 550, so being beneath the card hides nothing.
    title->SetAsFirstSibling();
    const StepPlace three[3] = {{{-220, 280}, 320}, {{220, 280}, 320}, {{0, -250}, 320}};
    // The farm's steps run clockwise from the top left, which is why its last arrow points left.
    // With three steps, the third sits centred below the first two.
    const StepPlace four[4] = {{{-220, 300}, 290}, {{220, 300}, 290}, {{220, -240}, 290}, {{-220, -240}, 290}};
    const int keys3[3] = {kTapBoxKey, kDragKey, kBiggerKey};
    const int keys4[4] = {kTapBoxKey, kDragKey, kBiggerKey, kSeedKey};
    const int steps = farm ? 4 : 3;
    for (int i = 0; i < steps; ++i) {
        const StepPlace p = farm ? four[i] : three[i];
        const std::string k = std::to_string(i + 1);
        engine::RectTransform* step = RectNode(("step" + k + "_" + n).c_str(), content, {p.side, p.side}, p.at);
        // The group gives the disc and its picture one shared alpha. The caption is a child of the
        // content, not of the step, so fading or scaling the step leaves it alone.
        step->gameObject()->AddComponent<engine::CanvasGroup>();
        Fill(step, {1, 1, 1, 0.9f})->SetSprite(keeper->Keep(kDisc));
        // 20 less than the disc, which leaves a rim of 10 on each side. No sprite is set here; the
        // panel reaches the picture through stepImages.
        engine::RectTransform* image = RectNode(("step" + k + "Image_" + n).c_str(), step, {p.side - 20, p.side - 20});
        engine::Image* picture = Fill(image, Color::white());
        picture->SetPreserveAspect(true);
        refs.steps[size_t(i)] = step;
        refs.stepImages[size_t(i)] = picture;
        // The 62 is half the caption's height of 120 plus a gap of 2. For the farm's first step
        // the centre is 300 - 145 - 62 = 93, so the caption's top is at 153, just under the disc's
        // bottom edge at 155.
        engine::RectTransform* desc =
            RectNode(("desc" + k + "_" + n).c_str(), content, {420, 120}, {p.at.x, p.at.y - p.side / 2 - 62});
        refs.descs[size_t(i)] = Localized(desc, 38, kInk, farm ? keys4[i] : keys3[i]);
    }
    // The arrows: right between the first two, then down (the farm) or down-left to the last.
    struct ArrowPlace {
        Vector2 at;
        float angle;
    };
    const ArrowPlace arrows3[2] = {{{0, 300}, 0}, {{175, -85}, -125}};
    // Angles turn counterclockwise from pointing right, so -90 is down and 180 is left. The farm's
    // upper discs end at x -75 and 75, exactly the room a 150 wide arrow needs; changing a step's
    // side or place means moving the arrows too.
    const ArrowPlace arrows4[3] = {{{0, 320}, 0}, {{330, 30}, -90}, {{0, -220}, 180}};
    for (int i = 0; i < (farm ? 3 : 2); ++i) {
        const ArrowPlace a = farm ? arrows4[i] : arrows3[i];
        const std::string k = std::to_string(i + 1);
        engine::RectTransform* arrow = RectNode(("arrow" + k + "_" + n).c_str(), content, {150, 90}, a.at);
        arrow->SetLocalEulerAngles({0, 0, a.angle});
        arrow->gameObject()->AddComponent<engine::CanvasGroup>();
        Fill(arrow, Color::white())->SetSprite(keeper->Keep(kArrow));
        refs.arrows[size_t(i)] = arrow;
    }
    // All four layouts lie on the same spot, so each starts hidden and the panel has to activate
    // the one it chooses.
    content->gameObject()->SetActive(false);
}

engine::GameObject* BuildTipView(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(NewMergeTipView::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    // Created before the layouts so that the dimmer lies behind them. It doubles as the button
    // that closes the sheet.
    engine::RectTransform* mask = StretchedRectNode("MaskBtn", root);
    engine::Image* dim = Fill(mask, {0, 0, 0, 0.72f}, true);
    auto* panel = go->AddComponent<NewMergeTipView>();
    panel->_maskBtn = templateparts::ButtonOn(mask, dim);
    for (int slot = 0; slot < 4; ++slot) BuildLayout(panel, root, keeper, slot);
    engine::RectTransform* tip = RectNode("Tip", root, {800, 80}, {0, -760});
    Caption(tip, 40, Color::white(), kTipKey);
    // Lets the panel fade the hint by itself, apart from the layouts.
    panel->_tip = tip->gameObject()->AddComponent<engine::CanvasGroup>();
    return go;
}

// ---- Forced guide ---------------------------------------------------------------------------------

engine::GameObject* BuildForceGuide(engine::Transform* parent) {
    // The order in which the children are created is their stacking order: masks, then TopShow for
    // an element lifted above them, then the hand, the guide character and last the touch blocker.
    // Moving TopShow ahead of the masks would put a lifted element back under the dark.
    engine::RectTransform* root = StretchedRectNode(NewMergeForceGuideUIPanel::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    auto* panel = go->AddComponent<NewMergeForceGuideUIPanel>();
    GuideSpotlight* circle = GuideSpotlight::Build("CircleMask", root, kGuideDark);
    circle->SetCircle();
    circle->rect()->SetSizeDelta({268, 268});
    GuideSpotlight* vertical = GuideSpotlight::Build("MergeVMask", root, kGuideDark);
    // The two merge masks differ in shape: this one is taller than wide, for a pair one above the
    // other, and the next is wider than tall, for a pair side by side.
    vertical->rect()->SetSizeDelta({150, 290});
    GuideSpotlight* horizontal = GuideSpotlight::Build("MergeHMask", root, kGuideDark);
    horizontal->rect()->SetSizeDelta({413, 210});
    GuideSpotlight* single = GuideSpotlight::Build("SingleMask", root, kGuideDark);
    single->rect()->SetSizeDelta({150, 150});
    for (GuideSpotlight* m : {circle, vertical, horizontal, single}) m->gameObject()->SetActive(false);
    panel->_circleMask = circle;
    panel->_mergeVMask = vertical;
    panel->_mergeHMask = horizontal;
    panel->_singleMask = single;
    panel->_topShow = StretchedRectNode("TopShow", root);
    engine::RectTransform* hand = BuildGuideHand(NewMergeForceGuideUIPanel::kHandName, root, "01");
    hand->gameObject()->SetActive(false);
    panel->_handAnim = hand;
    panel->_handSkeletonGraphic = hand->gameObject()->GetComponent<engine::SkeletonGraphic>();
    // A point without size, so the panel can place the whole guide character by moving one
    // transform.
    engine::RectTransform* holder = RectNode("GuideNodeHolder", root, {0, 0}, {0, 0});
    panel->_guideNode = BuildGuideCharacter(holder, keeper);
    panel->_guideNodeTransform = holder;
    engine::RectTransform* forbid = StretchedRectNode("ForbidTouch", root);
    // Fully transparent but filled as a touch target: it blocks input without being seen. Being
    // the last child, it covers everything else in the panel while active.
    Fill(forbid, {0, 0, 0, 0}, true);
    forbid->gameObject()->SetActive(false);
    panel->_forbidTouch = forbid->gameObject();
    return go;
}

// ---- Bubble dialogs -------------------------------------------------------------------------------

template <class Panel>
engine::GameObject* BuildBubble(engine::Transform* parent, const char* name, bool buy) {
    // Shared by both dialogs. The flag picks the question and the button's colour, while the Panel
    // type decides which members exist, so the two must agree; the two wrappers below keep them
    // paired.
    engine::RectTransform* root = StretchedRectNode(name, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    // Catches touches around the card. Unlike the how-to sheet's mask it carries no button, so a
    // tap on it does not close the dialog.
    Fill(StretchedRectNode("Dim", root), {0, 0, 0, 0.6f}, true);
    engine::RectTransform* card = RectNode("Card", root, {860, 900}, {0, -20});
    auto* panel = go->AddComponent<Panel>();
    // Left without a sprite here, as are the title images, the frame and the item icon; the panel
    // dresses them through its fields.
    panel->_bgImage = Fill(RectNode("Bg", card, {860, 900}), Color::white());
    for (int i = 0; i < 4; ++i) {
        const std::string n = "TitleBg_" + std::to_string(20000 + i);
        engine::RectTransform* title = RectNode(n.c_str(), card, {760, 214}, {0, 420});
        engine::Image* image = Fill(title, Color::white());
        image->SetPreserveAspect(true);
        Caption(RectNode("Text", title, {640, 80}, {0, 10}), 50, Color::white(), kLayoutTitleKeys[i]);
        // The four titles share one place, so each starts hidden until the panel activates the one
        // for its theme.
        title->gameObject()->SetActive(false);
        panel->_titleBgImages[size_t(i)] = image;
    }
    // The item in its bubble, inside the theme's frame.
    engine::RectTransform* frame = RectNode("FrameProps", card, {380, 380}, {0, 100});
    panel->_framePropsImage = Fill(frame, Color::white());
    engine::RectTransform* bubble = RectNode("Bubble", frame, {250, 250});
    Fill(bubble, {0.75f, 0.9f, 1, 0.55f})->SetSprite(keeper->Keep(kDisc));
    engine::RectTransform* icon = RectNode("Item1Icon", bubble, {200, 200});
    panel->_item1Icon = Fill(icon, Color::white());
    panel->_item1Icon->SetPreserveAspect(true);
    // A disc squeezed to 60 by 36 gives an oval highlight. Its centre is about 94 from the
    // bubble's, inside the radius of 125, and it is created after the icon so that it lies over
    // the item.
    engine::RectTransform* shine = RectNode("Shine", bubble, {60, 36}, {-62, 70});
    Fill(shine, {1, 1, 1, 0.7f})->SetSprite(keeper->Keep(kDisc));
    Localized(RectNode("Question", card, {740, 130}, {0, -170}), 40, kInk, buy ? kBuyQuestionKey : kPopQuestionKey);
    engine::RectTransform* action = RectNode("ActionBtn", card, {460, 130}, {0, -330});
    engine::Image* actionImage = Fill(action, buy ? Color{0.3f, 0.72f, 0.3f, 1} : Color{0.93f, 0.42f, 0.3f, 1}, true);
    actionImage->SetSprite(keeper->Keep(kPill));
    panel->_actionBtn = templateparts::ButtonOn(action, actionImage);
    // Has to be a compile-time branch: _costText exists only in the buy panel, so a plain if would
    // not compile for the pop panel.
    if constexpr (std::is_same_v<Panel, NewMergeBuyBubbleUIPanel>) {
        Fill(RectNode("Coin", action, {70, 70}, {-160, 0}), Color::white())->SetSprite(keeper->Keep(kCoin));
        // Shifted right by 30 to make room for the coin: the label spans -130 to 190 and the coin
        // -195 to -125, both inside the button's half width of 230.
        panel->_costText = Caption(RectNode("Cost", action, {320, 100}, {30, 0}), 46, Color::white());
    } else {
        Caption(RectNode("Text", action, {420, 100}), 50, Color::white(), kPopKey);
    }
    // Built last so that it stays above the title image, whose right edge at 380 reaches under the
    // button's left edge at 342. It overhangs the card's corner by 8 to the side and 28 at the
    // top.
    panel->_closeBtn = CloseButton(card, keeper, {390, 430});
    return go;
}

engine::GameObject* BuildBuyBubble(engine::Transform* parent) {
    return BuildBubble<NewMergeBuyBubbleUIPanel>(parent, NewMergeBuyBubbleUIPanel::kPanelName, true);
}

engine::GameObject* BuildPopBubble(engine::Transform* parent) {
    return BuildBubble<NewMergePopBubbleUIPanel>(parent, NewMergePopBubbleUIPanel::kPanelName, false);
}

}  // namespace

// Nothing is built here; the store receives the builders' addresses. Each path ends in the same
// kPanelName that names the root node, so a renamed panel keeps both in step.
void RegisterNewMergeBoardPanelTemplates(engine::AssetStore& store) {
    RegisterNewMergeBoardPanelComponents();
    store.RegisterTemplate(std::string("Main/") + NewMergeTipView::kPanelName, &BuildTipView);
    store.RegisterTemplate(std::string("Main/") + NewMergeForceGuideUIPanel::kPanelName, &BuildForceGuide);
    store.RegisterTemplate(std::string("Main/") + NewMergeBuyBubbleUIPanel::kPanelName, &BuildBuyBubble);
    store.RegisterTemplate(std::string("Main/") + NewMergePopBubbleUIPanel::kPanelName, &BuildPopBubble);
}

}  // namespace tessavel
