// The reward shows, code-built. "Main/GetHeadAndFrameUIPanel": over a dark screen the ribbon title,
// the item (the avatar, or the plate with its puzzle piece inside the frame) with a turning light
// or sparks behind it, its caption, and the use and collect buttons. "Main/ShowHeadAndFrameUIPanel":
// the same item with the title, the how-to-get tip and the got-it button. "Main/GetGalleryUIPanel":
// the framed picture with its veil and spinner, the light or sparks behind it, the ribbon title,
// the burst of the celebration, the OK button and the picture's caption.
// "Main/ShowGalleryUIPanel": the framed picture, the title, the how-to-get tip or the caption and
// the got-it button. "Assets/Prefabs/Snow" and "Assets/Prefabs/Pugongying": the dig event's
// seasonal effects, snowflakes falling from the top and dandelion seeds rising from the bottom.
#include "collections/profile/RewardShowContent.h"

#include <string>

#include "collections/profile/GetGalleryUIPanel.h"
#include "collections/profile/GetHeadAndFrameUIPanel.h"
#include "collections/profile/RewardShowRules.h"
#include "collections/profile/ShowGalleryUIPanel.h"
#include "collections/profile/ShowHeadAndFrameUIPanel.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/rewards/RewardContent.h"
#include "level/finish/FinishTemplateNodes.h"
#include "level/screen/ComboCenterShow.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;
using templateparts::Fill;
using templateparts::Localized;
using templateparts::Outlined;

// The default tint: drawn in white, a sprite keeps its own colours, so Picture uses it unless told
// otherwise.
const Color kWhite{1, 1, 1, 1};
const Color kDim{0.04f, 0.03f, 0.1f, 0.86f};
const Color kTitleOutline{0.5f, 0.28f, 0.05f, 1};
const Color kTextOutline{0.15f, 0.1f, 0.25f, 1};
const Color kGreenOutline{0.1f, 0.4f, 0.12f, 1};
const Color kBlueOutline{0.1f, 0.25f, 0.5f, 1};
// The frame ring takes the full 300; Item makes the avatar 40 smaller (260) and the puzzle piece
// 60 smaller (240), so the ring stands 20 outside the avatar on each side.
constexpr float kItemSide = 300;
// The outer side of a gallery frame. FramedPicture takes 40 off it for the masked opening, and the
// lights behind the picture are placed by half of it.
constexpr float kPictureSide = 540;
constexpr int kOkKey = 1000017;

// A sprite image in the given tint. When the keeper has no sprite for the key, the plain filled
// rectangle stays, so the node still carries an Image the panel can use. The aspect is preserved,
// so a picture that is not square is fitted into the square nodes without being stretched.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const std::string& key,
                       Color color = kWhite) {
    engine::Image* image = Fill(rt, color);
    if (engine::Sprite* s = keeper->Keep(key)) image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}

// Puts a CanvasGroup on the node, so that one alpha fades the node with all its children, and
// returns it for the panel's field. Call it once per node, as each call adds another component.
engine::CanvasGroup* Group(engine::RectTransform* rt, float alpha = 1) {
    auto* group = rt->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(alpha);
    return group;
}

// Built as the first child of the root, before Center, because later siblings are drawn over
// earlier ones. The dimmer has a CanvasGroup of its own, so it can fade apart from the content.
engine::RectTransform* Backdrop(engine::RectTransform* root, engine::CanvasGroup** group) {
    auto* bg = StretchedRectNode("Bg", root);
    Fill(bg, kDim, true);  // nothing below is touched while the show runs
    *group = Group(bg);
    return bg;
}

// The ribbon title; its text and outline through the out parameters.
engine::RectTransform* Title(engine::RectTransform* parent, SpriteKeeper* keeper, Vector2 at, int key,
                             LocalizationText** text, CircleOutline** outline) {
    // The ribbon comes first and the label after it, so the words lie on the ribbon. The label
    // sits 12 above the middle. Either out parameter may be null: the avatar preview asks for the
    // text alone, and the gallery titles, whose key is fixed, ask for neither.
    auto* root = RectNode("TitleRoot", parent, {760, 150}, at);
    finishnodes::Ribbon(StretchedRectNode("Ribbon", root), keeper);
    auto* label = RectNode("Title", root, {620, 100}, {0, 12});
    LocalizationText* localized = Localized(label, 52, kWhite, key);
    Outlined(label, kTitleOutline);
    if (text) *text = localized;
    // Looked up after the Outlined call above, since it is the outline on this same label that the
    // caller wants.
    if (outline) *outline = label->gameObject()->GetComponent<CircleOutline>();
    return root;
}

// A rounded button with its word; the word's outline is the button's shadow.
engine::Button* WordButton(const char* name, engine::Transform* parent, SpriteKeeper* keeper, Vector2 at,
                           Color colour, Color shadow, int key) {
    // The whole button is the 340 by 130 node that is returned, and the word is its child, so
    // moving or fading the button takes the word along.
    auto* rt = RectNode(name, parent, {340, 130}, at);
    engine::Button* button = finishnodes::RoundButton(rt, keeper, colour);
    auto* word = RectNode("Text", rt, {300, 110}, {0, 4});
    Localized(word, 50, kWhite, key);
    Outlined(word, shadow);
    return button;
}

// White text with a dark outline. The previews' tips pass their key here; the captions that depend
// on the item pass none, and the builder hands the returned text to the panel instead.
LocalizationText* Caption(engine::RectTransform* rt, int size, int key = 0) {
    LocalizationText* text = Localized(rt, size, kWhite, key);
    Outlined(rt, kTextOutline);
    return text;
}

// The avatar (or the plate), the puzzle piece on the plate and the frame ring, in that order.
void Item(engine::RectTransform* root, SpriteKeeper* keeper, engine::Image** head, engine::Image** piece,
          engine::Image** frame) {
    *head = Picture(RectNode("Head", root, {kItemSide - 40, kItemSide - 40}), keeper, "Sprites/HelpGame/Disc");
    *piece = Picture(RectNode("Piece", root, {kItemSide - 60, kItemSide - 60}), keeper, rewardshow::kFramePieceSprite);
    (*piece)->gameObject()->SetActive(false);
    *frame = Picture(RectNode("Frame", root, {kItemSide, kItemSide}), keeper, "Head/headFrame_1000");
    (*frame)->gameObject()->SetActive(false);
}

// ---- Avatars and frames -------------------------------------------------------------------------

engine::GameObject* BuildGetHeadAndFrame(engine::Transform* parent) {
    // Builds the node tree and hands the parts to the panel through its public fields. A node that
    // is renamed or moved here goes on working through its field, but one whose field is not
    // assigned cannot be reached that way. The keeper is added first because the parts below fetch
    // their sprites through it.
    auto* root = StretchedRectNode(rewardshow::kGetHeadAndFramePanel, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* panel = root->gameObject()->AddComponent<GetHeadAndFrameUIPanel>();
    engine::CanvasGroup* bg = nullptr;
    Backdrop(root, &bg);
    panel->_bgCanvasGroup = bg;
    // The common parent of the content, separate from the backdrop. From top to bottom it holds
    // the title at 470, the item at 90, the tip at -250 and the buttons at -480.
    auto* center = RectNode("Center", root, {1080, 1400});

    LocalizationText* title = nullptr;
    CircleOutline* outline = nullptr;
    engine::RectTransform* titleRoot = Title(center, keeper, {0, 470}, rewardshow::kHeadTitleKey, &title, &outline);
    panel->_titleRoot = titleRoot;
    panel->_titleText = title;
    panel->_titleCircleOutline = outline;
    // The group is on the title's root rather than its label, so the ribbon and the words fade as
    // one.
    panel->_titleCanvasGroup = Group(titleRoot);

    // The item's place: above the tip for an avatar, moved to the middle for a frame.
    auto* place = RectNode("Item", center, {10, 10}, {0, 90});
    // The light and the sparks are built before HeadRoot in the same parent, which puts them
    // behind the item. Both start hidden, so nothing shows there until one is switched on. The
    // parent is just 10 by 10: it marks a position and clips nothing.
    engine::RectTransform* light = finishnodes::Light(place, {130, 130});
    light->gameObject()->SetActive(false);
    panel->_headRotateLight = light;
    auto* particles = RectNode("Particle", place, {10, 10});
    finishnodes::Sparkles(particles, 250);
    particles->gameObject()->SetActive(false);
    panel->_headParticle = particles->gameObject();
    auto* headRoot = RectNode("HeadRoot", place, {kItemSide, kItemSide});
    panel->_headRoot = headRoot;
    engine::Image *head = nullptr, *piece = nullptr, *frame = nullptr;
    // Item leaves the piece and the ring inactive, so the tree starts as a bare avatar; a frame
    // needs them switched on.
    Item(headRoot, keeper, &head, &piece, &frame);
    panel->_headImage = head;
    panel->_headFramePieceImage = piece;
    panel->_headFrameImage = frame;

    // The tip's transform is handed over beside its text, so the panel can reach the node as well
    // as the words.
    auto* tip = RectNode("Tip", center, {940, 110}, {0, -250});
    panel->_tipText = Caption(tip, 46);
    panel->_tipTransform = tip;

    // With a width of 340 and centres at -200 and 200, the buttons cover -370 to -30 and 30 to
    // 370, which leaves a gap of 60 between them.
    panel->_useBtn = WordButton("UseBtn", center, keeper, {-200, -480}, finishnodes::kButtonGreen, kGreenOutline,
                                rewardshow::kUseKey);
    panel->_claimBtn = WordButton("ClaimBtn", center, keeper, {200, -480}, finishnodes::kButtonBlue, kBlueOutline,
                                  rewardshow::kClaimKey);
    return root->gameObject();
}

// The preview of the same item. Unlike the grant it has no turning light, a single button, and a
// title whose outline the panel does not receive.
engine::GameObject* BuildShowHeadAndFrame(engine::Transform* parent) {
    auto* root = StretchedRectNode(rewardshow::kShowHeadAndFramePanel, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* panel = root->gameObject()->AddComponent<ShowHeadAndFrameUIPanel>();
    engine::CanvasGroup* bg = nullptr;
    Backdrop(root, &bg);
    panel->_bgCanvasGroup = bg;
    auto* center = RectNode("Center", root, {1080, 1400});

    LocalizationText* title = nullptr;
    engine::RectTransform* titleRoot = Title(center, keeper, {0, 470}, rewardshow::kHeadTitleKey, &title, nullptr);
    panel->_titleText = title;
    panel->_titleCanvasGroup = Group(titleRoot);

    // At the item's own size: the avatar, plate and frame pictures are drawn for it.
    auto* headRoot = RectNode("HeadRoot", center, {kItemSide, kItemSide}, {0, 120});
    panel->_headRoot = headRoot;
    // Here the sparks are a child of HeadRoot, so they move and scale with the item. They must be
    // made before Item runs, or they would be drawn over the avatar.
    auto* particles = RectNode("Particle", headRoot, {10, 10});
    finishnodes::Sparkles(particles, 190);
    panel->_headParticle = particles->gameObject();
    engine::Image *head = nullptr, *piece = nullptr, *frame = nullptr;
    Item(headRoot, keeper, &head, &piece, &frame);
    panel->_headImage = head;
    panel->_headFramePieceImage = piece;
    panel->_headFrameImage = frame;

    // Two nodes for one tip: TipRoot holds the resting place, and the inner node, at zero inside
    // it, carries the group. The inner one can be shifted and faded, then set back to zero without
    // knowing the layout.
    auto* tipRoot = RectNode("TipRoot", center, {940, 110}, {0, -200});
    auto* tip = RectNode("Tip", tipRoot, {940, 110});
    Caption(tip, 44, rewardshow::kHeadPreviewTipKey);
    panel->_tipCanvasGroup = Group(tip);

    // The button inside its group, which rises into place with it.
    auto* buttonRoot = RectNode("ButtonRoot", center, {10, 10}, {0, -400});
    auto* buttonGroup = RectNode("Button", buttonRoot, {340, 130});
    panel->_btnTextCanvasGroup = Group(buttonGroup);
    // The button hangs 111 below its group, so with the group at rest it stands at -400 - 111 =
    // -511 in Center.
    panel->_confirmBtn = WordButton("ConfirmBtn", buttonGroup, keeper, {0, -111}, finishnodes::kButtonGreen,
                                    kGreenOutline, rewardshow::kPreviewButtonKey);
    return root->gameObject();
}

// ---- Gallery pictures ----------------------------------------------------------------------------

struct PictureNodes {
    // The handles FramedPicture returns; both gallery builders copy them into their panel's
    // fields. The root carries the frame and the mask, so moving it moves the whole picture.
    engine::RectTransform* iconRoot = nullptr;
    engine::CanvasGroup* iconGroup = nullptr;
    engine::RectTransform* mask = nullptr;
    engine::RawImage* icon = nullptr;
    // The veil and the spinner's node are made after the icon inside the mask, so they lie over
    // the picture and are clipped with it.
    engine::CanvasGroup* dark = nullptr;
    engine::RectTransform* loading = nullptr;
};

// The framed picture, standing on its bottom edge at `at`.
PictureNodes FramedPicture(engine::RectTransform* parent, SpriteKeeper* keeper, Vector2 at) {
    PictureNodes n;
    n.iconRoot = RectNode("IconRoot", parent, {kPictureSide, kPictureSide}, at);
    // With the pivot on the bottom edge, scaling the picture grows it upwards from there. Placed
    // at 197, it reaches 197 + 540 = 737, just under the centre of the title at 778.
    n.iconRoot->SetPivot({0.5f, 0});
    n.iconGroup = Group(n.iconRoot);
    finishnodes::Round(RectNode("Frame", n.iconRoot, {kPictureSide, kPictureSide}), keeper, {1, 0.97f, 0.9f, 1});
    // 500 inside the 540 frame, which leaves a border of 20 on each side. The mask clips its
    // children, so a picture that is larger or shifted does not spill over that border.
    n.mask = RectNode("MaskBg", n.iconRoot, {kPictureSide - 40, kPictureSide - 40});
    n.mask->gameObject()->AddComponent<engine::RectMask2D>();
    // A plain ground under the icon, for whatever part of the opening the icon does not cover.
    Fill(StretchedRectNode("Back", n.mask), {0.85f, 0.8f, 0.72f, 1});
    n.icon = StretchedRectNode("Icon", n.mask)->gameObject()->AddComponent<engine::RawImage>();
    // The icon takes no touches, so it cannot swallow a tap.
    n.icon->SetRaycastTarget(false);
    auto* dark = StretchedRectNode("BgDark", n.mask);
    Fill(dark, {0.1f, 0.08f, 0.06f, 0.55f});
    // A group of its own lets the veil fade away while the picture under it stays fully visible.
    n.dark = Group(dark);
    // No size of its own: the node is a point in the opening for the spinner to hang on.
    n.loading = RectNode("LoadingState", n.mask, {0, 0});
    return n;
}

// The grant of a gallery picture. The picture is built first and the light and sparks are slipped
// in behind it afterwards; the celebration, title, button and caption follow as later children of
// Center and so are drawn over it.
engine::GameObject* BuildGetGallery(engine::Transform* parent) {
    auto* root = StretchedRectNode(rewardshow::kGetGalleryPanel, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* panel = root->gameObject()->AddComponent<GetGalleryUIPanel>();
    engine::CanvasGroup* bg = nullptr;
    Backdrop(root, &bg);
    panel->_bgCanvasGroup = bg;
    auto* center = RectNode("Center", root, {1080, 1400});

    PictureNodes p = FramedPicture(center, keeper, {0, 197});
    // Behind the picture: the turning light (low quality) or the sparks (high quality).
    auto* light = RectNode("RotateLight", p.iconRoot, {10, 10}, {0, kPictureSide / 2});
    // FramedPicture has already filled this parent, so a new child would cover the picture. Moving
    // it to the first place puts it behind the frame, while it still moves and fades with the
    // picture's root.
    light->SetAsFirstSibling();
    finishnodes::Light(light, {500, 500});
    panel->_rotateLightCanvasGroup = Group(light);
    light->gameObject()->SetActive(false);
    auto* particles = RectNode("Particles", p.iconRoot, {10, 10}, {0, kPictureSide / 2});
    particles->SetAsFirstSibling();
    finishnodes::Sparkles(particles, 250);
    panel->_particlesCanvasGroup = Group(particles);
    particles->gameObject()->SetActive(false);
    panel->_iconRoot = p.iconRoot;
    panel->_iconRootCanvasGroup = p.iconGroup;
    panel->_maskBg = p.mask;
    panel->_icon = p.icon;
    panel->_bgDarkCanvasGroup = p.dark;
    panel->_loadingState = p.loading;

    auto* celebration = RectNode("UnLockSkeleton", center, {10, 10}, {0, 480});
    // The bursts themselves are switched on and their parent is switched off below, so activating
    // the parent shows both at once.
    MakeComboBurst("Burst", celebration, {1, 0.82f, 0.3f, 1}, 30, 420, 18)->gameObject()->SetActive(true);
    MakeComboBurst("BurstWhite", celebration, {1, 1, 1, 1}, 18, 300, 12)->gameObject()->SetActive(true);
    celebration->gameObject()->SetActive(false);
    panel->_unLockSkeletonGraphic = celebration->gameObject();

    panel->_titleRoot = Title(center, keeper, {0, 778}, rewardshow::kGalleryGrantTitleKey, nullptr, nullptr);

    panel->_confirmBtn =
        WordButton("ConfirmBtn", center, keeper, {0, -111}, finishnodes::kButtonGreen, kGreenOutline, kOkKey);
    // The cast holds because WordButton makes its node with RectNode, so the button's transform is
    // a RectTransform.
    panel->_confirmBtnCanvasGroup = Group(static_cast<engine::RectTransform*>(panel->_confirmBtn->transform()));

    // The picture's caption.
    auto* tip = RectNode("Tip", center, {940, 110}, {0, -514});
    panel->_tipText = Caption(tip, 50);
    panel->_tipCanvasGroup = Group(tip);
    return root->gameObject();
}

// The preview of a gallery picture: the same frame and title places as the grant, without light,
// sparks or celebration, and with two texts of which one suits the picture shown.
engine::GameObject* BuildShowGallery(engine::Transform* parent) {
    auto* root = StretchedRectNode(rewardshow::kShowGalleryPanel, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* panel = root->gameObject()->AddComponent<ShowGalleryUIPanel>();
    engine::CanvasGroup* bg = nullptr;
    Backdrop(root, &bg);
    panel->_bgCanvasGroup = bg;
    auto* center = RectNode("Center", root, {1080, 1400});

    PictureNodes p = FramedPicture(center, keeper, {0, 197});
    panel->_iconRoot = p.iconRoot;
    panel->_iconRootCanvasGroup = p.iconGroup;
    panel->_maskBg = p.mask;
    panel->_icon = p.icon;
    panel->_bgDarkCanvasGroup = p.dark;
    panel->_loadingState = p.loading;

    panel->_titleCanvasGroup =
        Group(Title(center, keeper, {0, 778}, rewardshow::kGalleryPreviewTitleKey, nullptr, nullptr));

    auto* tip = RectNode("Tip", center, {940, 110}, {0, 80});
    Caption(tip, 44, rewardshow::kGalleryPreviewTipKey);
    panel->_tipCanvasGroup = Group(tip);

    // Tip, 110 high around 80, covers 25 to 135, and OverTip around 100 covers 45 to 155. They
    // overlap, so each has its own group: with both visible the texts would print over each other.
    auto* overTipRoot = RectNode("OverTipRoot", center, {10, 10}, {0, 100});
    auto* overTip = RectNode("OverTip", overTipRoot, {940, 110});
    panel->_overTipText = Caption(overTip, 50);
    panel->_overTipCanvasGroup = Group(overTip);

    // The same nesting as in the avatar preview: at rest the button stands at -100 - 111 = -211.
    auto* buttonRoot = RectNode("ButtonRoot", center, {10, 10}, {0, -100});
    auto* buttonGroup = RectNode("Button", buttonRoot, {340, 130});
    panel->_btnTextCanvasGroup = Group(buttonGroup);
    panel->_confirmBtn = WordButton("ConfirmBtn", buttonGroup, keeper, {0, -111}, finishnodes::kButtonGreen,
                                    kGreenOutline, rewardshow::kPreviewButtonKey);
    return root->gameObject();
}

// ---- The seasonal effects -------------------------------------------------------------------------

void TuneSnow(engine::ParticleSettings& s) {
    // A steady fall: the 2 second cycle loops and is far shorter than a flake's 9 second life, so
    // new flakes start long before the old ones end. At 14 a second, about 14 * 9 = 126 are in the
    // air.
    s.loop = true;
    s.duration = 2.0f;
    s.rate = 14;
    s.lifetime = 9.0f;
    s.lifetimeRandom = 1.5f;
    s.speed = 170;
    s.speedRandom = 60;
    // Straight down, and gravity pulls the same way, so the flakes gather speed as they fall.
    s.direction = -90;
    s.spread = 40;
    s.size = 22;
    s.sizeRandom = 10;
    s.endSize = 0.8f;
    s.gravity = {0, -20};
    // The 1200 wide strip is broader than the 1080 root, so flakes also start a little beyond both
    // sides and the edges do not look bare.
    s.shapeScale = {1200, 20, 0};
}

// Sparser and slower than the snow: 8 a second for 6 seconds keeps about 48 seeds in the air.
// Direction 80 is 10 degrees off straight up, and the sideways part of gravity bends the paths
// further to that side.
void TuneSeeds(engine::ParticleSettings& s) {
    s.loop = true;
    s.duration = 2.0f;
    s.rate = 8;
    s.lifetime = 6.0f;
    s.lifetimeRandom = 1.0f;
    s.speed = 120;
    s.speedRandom = 40;
    s.direction = 80;
    s.spread = 50;
    s.size = 26;
    s.sizeRandom = 8;
    s.endSize = 0.6f;
    s.gravity = {12, 6};
    s.shapeScale = {1100, 60, 0};
}

engine::GameObject* BuildSnow(engine::Transform* parent) {
    // The group on the root lets the whole effect be faded in or out with one alpha; BuildSeeds
    // does the same.
    auto* root = RectNode("Snow", parent, {1080, 10});
    Group(root);
    BuildParticleEffect("Flakes", root, TuneSnow, {1, 1, 1, 0.95f}, {0.9f, 0.95f, 1, 0.4f});
    return root->gameObject();
}

engine::GameObject* BuildSeeds(engine::Transform* parent) {
    auto* root = RectNode("Pugongying", parent, {1080, 10});
    Group(root);
    BuildParticleEffect("Seeds", root, TuneSeeds, {1, 1, 0.96f, 0.95f}, {1, 0.98f, 0.85f, 0});
    return root->gameObject();
}

}  // namespace

// The four panels are registered under the UI manager's prefix plus their name, which must match
// the name they are opened by. The two effects go under their full keys, the same constants
// SeasonalEffectKey returns, so they take no prefix.
void RegisterRewardShowTemplates(engine::AssetStore& store) {
    const std::string prefix(UIManager::kTemplatePrefix);
    store.RegisterTemplate(prefix + rewardshow::kGetHeadAndFramePanel, BuildGetHeadAndFrame);
    store.RegisterTemplate(prefix + rewardshow::kShowHeadAndFramePanel, BuildShowHeadAndFrame);
    store.RegisterTemplate(prefix + rewardshow::kGetGalleryPanel, BuildGetGallery);
    store.RegisterTemplate(prefix + rewardshow::kShowGalleryPanel, BuildShowGallery);
    store.RegisterTemplate(rewardshow::kSnowKey, BuildSnow);
    store.RegisterTemplate(rewardshow::kPugongyingKey, BuildSeeds);
}

}  // namespace tessavel
