// The map's look is ours; what the panel and its cards rely on is the wiring: every field of the
// panel and of the card, the card as the list content's child "template", and the padlock's two
// images at the paths the unlock recolours.
#include "home/storymap/StoryMapContent.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Debug.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/widgets/TextWidgets.h"
#include "home/scene/SceneContent.h"
#include "home/storymap/RingListComponents.h"
#include "home/storymap/StoryScrollMapAlert.h"
#include "home/storymap/StoryScrollMapCell.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

// The vertical figures fit together around the card's centre. With a half height of 320, the
// picture runs from 78 - 226 = -148 up to 304, and the caption bar, 136 high around -238, from
// -306 to -170. The 22 units between them leave room for the picture's frames, which are drawn
// outside its rectangle. Changing one of these sizes means checking the others.
constexpr Vector2 kCardSize{900, 640};
constexpr Vector2 kPictureSize{860, 452};
constexpr float kPictureY = 78;
constexpr float kCaptionY = -238;
// Both skeleton keys are taken from the cell class, so the builder and the cell cannot drift apart
// on which skeleton they mean.
constexpr const char* kFingerSkeleton = StoryScrollMapCell::kFingerSkeletonKey;
constexpr const char* kBadgeSkeleton = StoryScrollMapCell::kBadgeSkeletonKey;
constexpr const char* kSpinnerTemplate = "Widgets/LoadingState";

const Color kPaper{0.98f, 0.93f, 0.82f, 1};
const Color kSky{0.56f, 0.78f, 0.90f, 1};
const Color kWood{0.47f, 0.29f, 0.16f, 1};
const Color kWoodDark{0.33f, 0.19f, 0.10f, 1};
const Color kCream{1.0f, 0.96f, 0.86f, 1};
const Color kGold{0.96f, 0.76f, 0.26f, 1};
const Color kGreen{0.30f, 0.70f, 0.33f, 1};
const Color kBlue{0.26f, 0.55f, 0.86f, 1};
const Color kGreyPill{0.55f, 0.55f, 0.58f, 1};

// Paths are relative to the object carrying the Animator and must match the node names in
// BuildLock. Idle holds a key for each property that Shake and Open move, which puts the padlock
// back to rest. Open names no next state and ends on scale 0, so the opened padlock stays shrunk
// away until Init leads back to Idle. Shake accepts Unlock too, so an unlock need not wait for the
// 0.4 seconds to run out.
const char* const kLockController = R"({
  "name": "StoryMapLock",
  "layers": [ { "name": "Base", "default": "Idle",
    "any": [ { "trigger": "Init", "to": "Idle" } ],
    "states": [
      { "name": "Idle", "duration": 1.0, "loop": true,
        "changes": [ { "path": "ani_unlock", "property": "localScale", "keys": [ [0, 1, 1, 1] ] },
                     { "path": "ani_unlock/ani_lock", "property": "localEulerAngles", "keys": [ [0, 0, 0, 0] ] },
                     { "path": "ani_unlock/ani_lock/Lock_Head", "property": "localEulerAngles", "keys": [ [0, 0, 0, 0] ] } ],
        "transitions": [ { "trigger": "Lock", "to": "Shake" }, { "trigger": "Unlock", "to": "Open" } ] },
      { "name": "Shake", "duration": 0.4, "next": "Idle",
        "changes": [ { "path": "ani_unlock/ani_lock", "property": "localEulerAngles",
                       "keys": [ [0, 0, 0, 0], [0.1, 0, 0, 14], [0.2, 0, 0, -14], [0.3, 0, 0, 8], [0.4, 0, 0, 0] ] } ],
        "transitions": [ { "trigger": "Lock", "to": "Shake" }, { "trigger": "Unlock", "to": "Open" } ] },
      { "name": "Open", "duration": 0.667, "loop": false,
        "changes": [ { "path": "ani_unlock/ani_lock/Lock_Head", "property": "localEulerAngles",
                       "keys": [ [0, 0, 0, 0], [0.25, 0, 0, 35] ] },
                     { "path": "ani_unlock", "property": "localScale",
                       "keys": [ [0, 1, 1, 1], [0.35, 1.25, 1.25, 1], [0.667, 0, 0, 1] ] } ] } ] } ] })";

// These changes carry no path, so they act on the Animator's own object, which is CellBody. Shake
// swells to 1.05 at 0.15 seconds, rocks 2 degrees each way and ends on the same scale and angle
// Idle holds, so the return shows no jump. It also accepts its own trigger, so a second tap during
// the 0.5 seconds starts it over.
const char* const kCellController = R"({
  "name": "StoryMapCell",
  "layers": [ { "name": "Base", "default": "Idle",
    "states": [
      { "name": "Idle", "duration": 1.0, "loop": true,
        "changes": [ { "property": "localScale", "keys": [ [0, 1, 1, 1] ] },
                     { "property": "localEulerAngles", "keys": [ [0, 0, 0, 0] ] } ],
        "transitions": [ { "trigger": "PlayCellShake", "to": "Shake" } ] },
      { "name": "Shake", "duration": 0.5, "next": "Idle",
        "changes": [ { "property": "localScale", "keys": [ [0, 1, 1, 1], [0.15, 1.05, 1.05, 1], [0.5, 1, 1, 1] ] },
                     { "property": "localEulerAngles",
                       "keys": [ [0, 0, 0, 0], [0.1, 0, 0, 2], [0.2, 0, 0, -2], [0.3, 0, 0, 1], [0.5, 0, 0, 0] ] } ],
        "transitions": [ { "trigger": "PlayCellShake", "to": "Shake" } ] } ] } ] })";

// A parse failure is logged with the parser's message and comes back as null. The callers keep the
// result in function-level statics, so each JSON text is parsed once and a failure is not retried.
std::shared_ptr<const engine::AnimatorController> Controller(const char* json) {
    std::string error;
    auto c = engine::AnimatorController::FromJson(json, &error);
    if (!c) engine::Debug::LogError("story map animator: " + error);
    return c;
}

// Raycasts are switched off so that decoration never takes a tap meant for the button beneath it;
// the picture's covers and masks lie over imageBgBtn and depend on this. A null sprite leaves the
// image as a plain block of the colour.
engine::Image* Fill(engine::RectTransform* rt, Color color, engine::Sprite* sprite = nullptr) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    if (sprite) image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

// Vertical overflow lets a long translation run past its box instead of losing lines, and like
// Fill the text lets taps through.
engine::Text* Label(engine::RectTransform* rt, int size, Color color, engine::TextAnchor anchor) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(anchor);
    text->SetRaycastTarget(false);
    return text;
}

// The Text has to be on the object before the LocalizationText that drives it, so Label runs
// first. No key is set at build time, hence the silenced warning about a missing key.
LocalizationText* Words(engine::RectTransform* rt, int size, Color color,
                        engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    Label(rt, size, color, anchor);
    auto* words = rt->gameObject()->AddComponent<LocalizationText>();
    words->SetIgnoreKeyNullWarning(true);
    return words;
}

// Unlike Fill, this leaves the image's raycast setting alone, because that image is both the
// button's face and the area that receives the press.
engine::Button* Pressable(const char* name, engine::Transform* parent, Vector2 size, Vector2 at, Color color,
                          engine::Sprite* sprite) {
    engine::RectTransform* rt = RectNode(name, parent, size, at);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    if (sprite) image->SetSprite(sprite);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    return button;
}

// The rotation is in degrees about z and lets one picture serve two directions: the panel's top
// and bottom buttons use the same sprite at 90 and -90. The aspect is preserved, so the size is a
// limit rather than an exact fit.
void Icon(engine::Transform* parent, Vector2 size, engine::Sprite* sprite, Color color = Color::white(),
          Vector2 at = {0, 0}, float rotation = 0) {
    engine::RectTransform* rt = RectNode("Icon", parent, size, at);
    engine::Image* image = Fill(rt, color, sprite);
    image->SetPreserveAspect(true);
    if (rotation != 0) rt->SetLocalEulerAngles({0, 0, rotation});
}

// A frame of four bars around a rectangle of `size`.
engine::RectTransform* Frame(const char* name, engine::Transform* parent, Vector2 size, float width, Color color) {
    // The bars lie outside the rectangle and cover none of the picture. For 860 by 452 and a width
    // of 10, the top bar is 880 by 10 centred at y 231 and the left one 10 by 452 centred at x
    // -435. Top and bottom are the longer pair and fill the corners, so no two bars overlap.
    engine::RectTransform* root = RectNode(name, parent, size);
    const float hx = size.x / 2, hy = size.y / 2;
    Fill(RectNode("Top", root, {size.x + 2 * width, width}, {0, hy + width / 2}), color);
    Fill(RectNode("Bottom", root, {size.x + 2 * width, width}, {0, -hy - width / 2}), color);
    Fill(RectNode("Left", root, {width, size.y}, {-hx - width / 2, 0}), color);
    Fill(RectNode("Right", root, {width, size.y}, {hx + width / 2, 0}), color);
    return root;
}

// Makes a one-shot spray: the rate is 0, so the sparks come from the single burst at time 0, and
// their 0.9 second lifetime ends within the 1 second duration. The object is left inactive, and
// switching it on is what starts the spray. The drawing component takes a texture rather than a
// sprite, so it gets the one behind the spark, or keeps its own default when the spark is missing.
engine::GameObject* Burst(const char* name, engine::Transform* parent, engine::Sprite* spark, int count,
                          float speed) {
    engine::RectTransform* rt = RectNode(name, parent, {kCardSize.x, kCardSize.y});
    auto* ui = rt->gameObject()->AddComponent<engine::UIParticleSystem>();
    if (spark) ui->SetTexture(spark->sharedTexture());
    ui->SetRaycastTarget(false);
    auto* emitter = rt->gameObject()->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& s = emitter->settings();
    s.loop = false;
    s.duration = 1.0f;
    s.lifetime = 0.9f;
    s.speed = speed;
    s.rate = 0.0f;
    s.bursts = {{0.0f, count}};
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

// The nesting ani_unlock, ani_lock, Lock_Head is what the controller's paths address: the outer
// node scales everything, the middle one shakes head and body together, and the innermost swings
// the head alone. Renaming or flattening a node would leave its animation without a target.
engine::GameObject* BuildLock(engine::Transform* parent) {
    engine::RectTransform* root = RectNode("StoryMapLock", parent, {140, 150});
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    engine::RectTransform* unlock = RectNode("ani_unlock", root, {140, 150});
    engine::RectTransform* lock = RectNode("ani_lock", unlock, {140, 150});
    engine::RectTransform* head = RectNode("Lock_Head", lock, {84, 70}, {0, 38});
    // The pivot moves to the lower right of the shackle so that it swings about that foot instead
    // of its middle. The anchored position refers to the pivot, so it is set again afterwards and
    // replaces the (0, 38) given above. The shackle then starts at y 12 while the body reaches up
    // to 25, and the body, being the later sibling, hides the 13 units of overlap.
    head->SetPivot({0.85f, 0.0f});
    head->SetAnchoredPosition({26, 12});
    Fill(head, {0.80f, 0.82f, 0.86f, 1}, keeper->Keep("StoryScrollMap/Lock_Head"));
    Fill(RectNode("Lock_Body", lock, {112, 94}, {0, -22}), Color::white(), keeper->Keep("StoryScrollMap/Lock_Body"));
    auto* animator = go->AddComponent<engine::Animator>();
    // One controller is shared by all padlocks; the first build parses it.
    static const auto controller = Controller(kLockController);
    animator->SetController(controller);
    go->AddComponent<LockAnim>()->_animator = animator;
    return go;
}

// The card: the picture area with its covers and locked, unlocking and done layers; the caption
// bar with the title, level range, description, progress and buttons; the coming-soon face.
StoryScrollMapCell* BuildCard(engine::RectTransform* content, SpriteKeeper* keeper) {
    engine::RectTransform* card = RectNode("template", content, kCardSize);
    // Anchors and pivot sit at the top left corner, so a card's position is measured from the top
    // left of the list content.
    card->SetAnchorMin({0, 1});
    card->SetAnchorMax({0, 1});
    card->SetPivot({0, 1});
    auto* cell = card->gameObject()->AddComponent<StoryScrollMapCell>();
    engine::Sprite* spark = keeper->Keep("StoryScrollMap/Spark");
    engine::Sprite* pill = keeper->Keep("Sprites/HelpGame/Pill");

    // Built before the body, so these sparks fly out from behind the card; TopParticle is added
    // last and sprays in front of it.
    cell->bgParticle = Burst("BgParticle", card, spark, 30, 260);
    // The shake animator sits on this inner node and not on the card root. The root's position
    // stays free for the list, and the bursts and the coming-soon face, which are siblings of the
    // body, do not rock with it.
    engine::RectTransform* body = StretchedRectNode("CellBody", card);
    static const auto cellController = Controller(kCellController);
    auto* shake = body->gameObject()->AddComponent<engine::Animator>();
    shake->SetController(cellController);
    cell->cellShakeAnimator = shake;
    Fill(StretchedRectNode("Border", body), kWoodDark);
    // 16 units smaller each way than the border behind it, which leaves a dark rim of 8 units on
    // each side.
    Fill(RectNode("Paper", body, {kCardSize.x - 16, kCardSize.y - 16}), kCream);

    engine::RectTransform* picture = RectNode("ImageBg", body, kPictureSize, {0, kPictureY});
    auto* pictureBack = picture->gameObject()->AddComponent<engine::Image>();
    pictureBack->SetColor({0.30f, 0.27f, 0.24f, 1});
    auto* pictureBtn = picture->gameObject()->AddComponent<engine::Button>();
    pictureBtn->SetTargetGraphic(pictureBack);
    // With no transition a press does not tint the backing image, which is the only part of the
    // picture the button could recolour.
    pictureBtn->SetTransition(engine::Selectable::Transition::None);
    cell->imageBgBtn = pictureBtn;
    engine::RectTransform* newFrame = Frame("NewSceneMask", picture, kPictureSize, 10, kGold);
    cell->newSceneMaskImg = newFrame->gameObject();
    // From here on the order of creation is the drawing order within the picture: grey cover,
    // colour cover, after-cover, lock mask, gold frame, padlock holder, then the marks. The frame
    // made just above lies outside the picture's rectangle, so the covers do not hide it.
    engine::Image* oldGrey = Fill(StretchedRectNode("OldSceneGrey", picture), Color::white());
    oldGrey->SetMaterial(engine::Material::Grey(1.0f));
    cell->oldSceneImg_Grey = oldGrey;
    // The after-cover above the colour before-cover: a done or unlocked card shows it over the
    // before-cover the colouring left opaque.
    cell->oldSceneImg_Normal = Fill(StretchedRectNode("OldScene", picture), Color::white());
    cell->newSceneImg = Fill(StretchedRectNode("NewScene", picture), Color::white());
    cell->lockMaskImg = Fill(StretchedRectNode("LockMask", picture), {0.08f, 0.06f, 0.10f, 0.4f});
    cell->goldLockBox = Frame("GoldLockBox", picture, kPictureSize, 14, {1.0f, 0.84f, 0.30f, 1})->gameObject();
    // The holder starts empty. The padlock is a template of its own, registered under
    // kStoryMapLockKey, and its 140 by 150 fits inside these 150 by 150.
    cell->lockImg = RectNode("LockHolder", picture, {150, 150}, {0, 10});
    // Both offsets are taken from the picture's top right corner: the mark is centred at (430 -
    // 70, 226 - 70) = (360, 156), and its half size of 56 leaves a margin of 14 on both sides.
    engine::Image* done = Fill(RectNode("Done", picture, {112, 112}, {kPictureSize.x / 2 - 70, kPictureSize.y / 2 - 70}),
                               Color::white(), keeper->Keep("StoryScrollMap/Done"));
    cell->doneImg = done;
    engine::RectTransform* badgeRect = RectNode("FinishIcon", picture, {140, 160},
                                                {-kPictureSize.x / 2 + 86, kPictureSize.y / 2 - 84});
    auto* badge = badgeRect->gameObject()->AddComponent<engine::SkeletonGraphic>();
    badge->SetRaycastTarget(false);
    // At rest the badge shows its idle pose; the done animation plays "active" once.
    badge->SetStartingAnimation(StoryScrollMapCell::kBadgeRest);
    badge->SetStartingLoop(true);
    // The starting animation and loop are set before this call because initialising the skeleton
    // is what applies them. Without skeleton data the call is skipped, and the cell still gets its
    // component.
    if (SetSkeletonFromStore(badge, kBadgeSkeleton)) badge->Initialize(true);
    cell->finishIcon = badge;
    engine::RectTransform* loading = RectNode("Loading", picture, {120, 120});
    // If the spinner template cannot be loaded, the Loading node merely stays empty, and the cell
    // can still switch it on and off.
    if (auto spinner = engine::AssetStore::Instance().Load<engine::Template>(kSpinnerTemplate))
        spinner->Instantiate(loading);
    loading->gameObject()->SetActive(false);
    cell->loadingObj = loading->gameObject();
    cell->refreshParticle = RectNode("RefreshParticle", picture, {10, 10})->gameObject();
    engine::RectTransform* seal = RectNode("Seal", picture, {10, 10});
    cell->sealAnimator = seal->gameObject()->AddComponent<engine::Animator>();
    engine::RectTransform* refresh = RectNode("Refresh", picture, {10, 10});
    cell->refreshanimator = refresh->gameObject()->AddComponent<engine::Animator>();

    // The caption is 860 wide, so its contents have x from -430 to 430. The chapter and level
    // texts take -420 to -60, the description -55 to 275, and the help button 275 to 425. There is
    // little slack, so widening one of them pushes into its neighbour.
    engine::RectTransform* caption = RectNode("BottomBg", body, {kCardSize.x - 40, 136}, {0, kCaptionY});
    Fill(caption, kWood);
    cell->bottomBg = caption->gameObject();
    cell->chapterText = Words(RectNode("Chapter", caption, {360, 60}, {-240, 28}), 46, kCream,
                              engine::TextAnchor::MiddleLeft);
    cell->levelText = Words(RectNode("Levels", caption, {360, 46}, {-240, -32}), 32, {0.98f, 0.84f, 0.58f, 1},
                            engine::TextAnchor::MiddleLeft);
    engine::RectTransform* dest = RectNode("Dest", caption, {330, 116}, {110, 0});
    cell->destText = Words(dest, 30, kCream);
    dest->gameObject()->GetComponent<engine::Text>()->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);

    // The chapter's progress: a track, the fill the bar sizes and "bought/total".
    engine::RectTransform* progressRoot = RectNode("Progress", caption, {340, 44}, {90, 0});
    Fill(StretchedRectNode("Track", progressRoot), {0.20f, 0.12f, 0.06f, 1}, pill);
    engine::RectTransform* fill = RectNode("Fill", progressRoot, {0, 44});
    // Anchored and pivoted at the left middle of the track, so changing only the width makes the
    // bar grow to the right. At a width of 170 it covers the left half of the 340 unit track.
    fill->SetAnchorMin({0, 0.5f});
    fill->SetAnchorMax({0, 0.5f});
    fill->SetPivot({0, 0.5f});
    fill->SetAnchoredPosition({0, 0});
    Fill(fill, {0.46f, 0.82f, 0.36f, 1}, pill);
    auto* progress = progressRoot->gameObject()->AddComponent<HGProgressUI>();
    progress->progress = fill;
    // Has to equal the width of the Progress node, or a full bar would stop short of the track's
    // end or run past it.
    progress->fillWidth = 340;
    progress->rateText = Words(StretchedRectNode("Rate", progressRoot), 28, Color::white());
    cell->progress = progress;

    engine::Button* help = Pressable("HelpBtn", caption, {150, 104}, {350, 0}, kGreen, pill);
    Icon(help->transform(), {64, 64}, keeper->Keep("StoryScrollMap/Play"));
    cell->helpBtn = help;
    // Occupies the same spot as the help button, 301 to 419 within 275 to 425, and is drawn over
    // it when both are active.
    engine::Button* view = Pressable("ViewBtn", caption, {118, 104}, {360, 0}, kBlue, pill);
    Icon(view->transform(), {82, 60}, keeper->Keep("StoryScrollMap/View"));
    cell->viewBtn = view;

    // The locked look over the caption: greyed, with the grey description and the padlock button.
    engine::RectTransform* grey = StretchedRectNode("GreyBox", caption);
    // The group lets the whole grey layer fade as one, text and button included.
    auto* greyGroup = grey->gameObject()->AddComponent<engine::CanvasGroup>();
    Fill(grey, {0.36f, 0.34f, 0.33f, 1});
    cell->greyBox = grey->gameObject();
    cell->greyCanvasGroup = greyGroup;
    Words(RectNode("Chapter", grey, {360, 60}, {-240, 28}), 46, {0.82f, 0.80f, 0.78f, 1},
          engine::TextAnchor::MiddleLeft);
    engine::RectTransform* destGrey = RectNode("DestGrey", grey, {330, 116}, {110, 0});
    cell->destText_Grey = Words(destGrey, 30, {0.80f, 0.78f, 0.76f, 1});
    // Same size and place as HelpBtn and in front of it, so while the grey layer is shown a press
    // there reaches this button and neither of the two below.
    engine::Button* greyHelp = Pressable("GreyHelpBtn", grey, {150, 104}, {350, 0}, kGreyPill, pill);
    Icon(greyHelp->transform(), {56, 50}, keeper->Keep("StoryScrollMap/Lock_Body"), {0.85f, 0.85f, 0.85f, 1});
    cell->greyHelpBtn = greyHelp;

    engine::RectTransform* fingerRect = RectNode("GuideFinger", caption, {150, 150}, {390, -70});
    // The pivot lies close to the top of the box, so the finger hangs down from the point it is
    // placed at: with a height of 150 the box runs from about -61 to -211, past the caption's
    // lower edge at -68. It ignores raycasts and so never blocks the button it points to.
    fingerRect->SetPivot({0.48f, 0.94f});
    auto* finger = fingerRect->gameObject()->AddComponent<engine::SkeletonGraphic>();
    finger->SetRaycastTarget(false);
    // The animation state is touched only when the skeleton was found; otherwise there is nothing
    // to play on.
    if (SetSkeletonFromStore(finger, kFingerSkeleton)) finger->AnimationState().SetAnimation(0, "03", false);
    fingerRect->gameObject()->SetActive(false);
    cell->guideFingerSke = finger;

    // Coming soon: a night sky with stars and the caption.
    engine::RectTransform* soon = StretchedRectNode("ComingSoon", card);
    Fill(soon, kWoodDark);
    Fill(RectNode("Sky", soon, {kCardSize.x - 16, kCardSize.y - 16}), {0.16f, 0.20f, 0.38f, 1});
    const Vector2 stars[] = {{-330, 200}, {-180, 120}, {-60, 230}, {90, 160}, {240, 220}, {350, 110}, {-280, -40}, {300, -60}};
    // The stars reuse the spark picture of the bursts, tinted pale yellow.
    for (const Vector2& at : stars) Icon(soon, {28, 28}, spark, {1, 0.95f, 0.7f, 1}, at);
    cell->comingSoonText = Words(RectNode("Caption", soon, {760, 120}, {0, -40}), 72, kGold);
    soon->gameObject()->SetActive(false);
    cell->comingSoon = soon->gameObject();

    cell->topParticle = Burst("TopParticle", card, spark, 24, 420);
    return cell;
}

// A null icon means the disc sprite already shows the whole face, as with the close button.
engine::Button* RoundButton(const char* name, engine::Transform* parent, Vector2 at, Color color, engine::Sprite* disc,
                            engine::Sprite* icon, float rotation) {
    engine::Button* button = Pressable(name, parent, {120, 120}, at, color, disc);
    if (icon) Icon(button->transform(), {58, 58}, icon, Color::white(), {0, 0}, rotation);
    return button;
}

// Sibling order decides what covers what: backdrop, content root, photo overlay, black mask.
// Inside the root, the scenery comes before the list, and the header and round buttons after it,
// so cards slide under the header.
engine::GameObject* BuildStoryMapPanel(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(StoryScrollMapAlert::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    // The panel's visibility handler looks this group up to switch input on and off.
    go->AddComponent<engine::CanvasGroup>();
    // One keeper on the panel holds the sprites of the panel and of the card template; the
    // padlock, being a separate template, carries its own.
    auto* keeper = go->AddComponent<SpriteKeeper>();
    engine::Sprite* disc = keeper->Keep("Sprites/HelpGame/Disc");
    engine::Sprite* play = keeper->Keep("StoryScrollMap/Play");

    engine::RectTransform* backdrop = StretchedRectNode("Bg", root);
    auto* backImage = backdrop->gameObject()->AddComponent<engine::Image>();
    backImage->SetColor(kPaper);
    engine::RectTransform* content = StretchedRectNode("Root", root);

    // Behind the list: sky at the top fading into a meadow, with a few clouds.
    engine::RectTransform* camBg = RectNode("CameraBg", content, {1080, 1920});
    Fill(StretchedRectNode("Sky", camBg), kSky);
    // 900 high around -510, it spans -960 to -60 and so ends exactly at the bottom of the 1920
    // unit scenery.
    engine::RectTransform* meadow = RectNode("Meadow", camBg, {1080, 900}, {0, -510});
    Fill(meadow, {0.60f, 0.80f, 0.48f, 1});
    const Vector2 clouds[] = {{-380, 760}, {-300, 790}, {320, 640}, {400, 670}, {-420, 120}, {420, -300}};
    for (const Vector2& at : clouds) Icon(camBg, {200, 120}, disc, {1, 1, 1, 0.85f}, at);

    // Below the header.
    engine::RectTransform* view = RectNode("ScrollView", content, {1080, 1770}, {0, -75});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    auto* viewHit = view->gameObject()->AddComponent<engine::Image>();
    // Fully transparent, yet it gives the scroll view a surface to be dragged by in the gaps
    // between cards.
    viewHit->SetColor({0, 0, 0, 0});
    engine::RectTransform* listContent = RectNode("Content", view, {0, 0});
    BuildCard(listContent, keeper);
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(listContent);
    scroll->SetViewport(view);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    auto* list = view->gameObject()->AddComponent<RingList>();
    list->cellSpace = 46;
    list->firstOffset = -40;
    list->SetArchorAndPivot();
    // (1080 - 900) / 2 = 90, which centres the card column in the view, since the cards hang from
    // the content's left edge.
    listContent->SetAnchoredPosition({(1080 - kCardSize.x) / 2, 0});

    // In front of the list: the wooden header with the buttons, and the footer over the banner.
    engine::RectTransform* camFront = RectNode("CameraFront", content, {1080, 1920});
    engine::RectTransform* header = RectNode("Header", camFront, {1080, 150}, {0, 885});
    Fill(header, kWood);
    Fill(RectNode("Trim", header, {1080, 14}, {0, -68}), kGold);
    // The drawn close mark (a red disc with its white cross) is the button's face.
    engine::Button* close = RoundButton("CloseBtn", content, {450, 885}, Color::white(),
                                        keeper->Keep("Sprites/Common/Close"), nullptr, 0);
    engine::Button* top = RoundButton("TopBtn", content, {-450, 885}, kBlue, disc, play, 90);
    // Centred on the lower edge of the 1920 unit layout, half of it below. InitView lifts it above
    // the banner, so this y is a base value and not the final place.
    engine::Button* bottom = RoundButton("BottomBtn", content, {0, -960}, kBlue, disc, play, -90);

    engine::RectTransform* photo = StretchedRectNode("PhotoMask", root);
    Fill(photo, {1, 1, 1, 0.6f});
    auto* photoAnimator = photo->gameObject()->AddComponent<engine::Animator>();
    photo->gameObject()->SetActive(false);
    // The last sibling, so it covers everything else in the panel once DimTo turns it on. It
    // starts transparent and inactive.
    engine::RectTransform* mask = StretchedRectNode("BlackMask", root);
    auto* maskImage = mask->gameObject()->AddComponent<engine::Image>();
    maskImage->SetColor({0, 0, 0, 0});
    mask->gameObject()->SetActive(false);

    // Added once the nodes exist, and its references are filled in right after. OnEnable uses none
    // of them; Start is the first to need them.
    auto* panel = go->AddComponent<StoryScrollMapAlert>();
    panel->rootObj = content->gameObject();
    panel->_bg = backdrop;
    panel->cameraBg = camBg;
    panel->scrollView = view;
    panel->cameraFront = camFront;
    panel->scrollRinglist = list;
    panel->closeBtn = close;
    panel->topBtn = top;
    panel->bottomBtn = bottom;
    panel->photoAnimator = photoAnimator;
    panel->blackMask = maskImage;
    return go;
}

}  // namespace

// The two shared registrations run first, so the Find checks below see what they have already
// added. Each check skips a component that is known, which is what makes repeated calls harmless.
void RegisterStoryMapComponents() {
    RegisterRingListComponents();
    RegisterHelpSceneComponents();
    auto& r = engine::ComponentRegistry::Instance();
    // What the cards carry besides the scene's components: cloned with every card.
    RegisterTextComponent();
    if (!r.Find(typeid(LocalizationText))) r.Register<LocalizationText>("LocalizationText");
    if (!r.Find(typeid(engine::ParticleSystem))) r.Register<engine::ParticleSystem>("ParticleSystem");
    if (!r.Find("StoryScrollMapAlert")) r.Register<StoryScrollMapAlert>("StoryScrollMapAlert");
    if (!r.Find("StoryScrollMapCell")) r.Register<StoryScrollMapCell>("StoryScrollMapCell");
}

// Components are registered ahead of the templates, because cloning an object needs its component
// types to be known. The panel's key is the manager's prefix followed by the same kPanelName that
// is used to remove it.
void RegisterStoryMapTemplates(engine::AssetStore& store) {
    RegisterStoryMapComponents();
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + StoryScrollMapAlert::kPanelName,
                           BuildStoryMapPanel);
    store.RegisterTemplate(kStoryMapLockKey, BuildLock);
}

}  // namespace tessavel
