// The code-built decoration scene screen: its bars, star counter, progress bar, buttons, reward box
// parent, flight layer and touch blocker; the dialogue panel and the photograph frame come from
// their own builders. Also the purchase's effects and the chapter reward box.
#include "home/scene/HelpGameSceneUIContent.h"

#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/assets/Asset.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "framework/LogUtility.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/giftbox/RewardTips.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"
#include "home/scene/HelpGameSceneUI.h"
#include "home/scene/SceneWidgets.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

constexpr const char* kStarSprite = "Sprites/Common/Star";
constexpr const char* kGiftSprite = "Sprites/Common/Gift";
constexpr const char* kBackSprite = "Sprites/Common/Back";
constexpr const char* kMapSprite = "StoryScrollMap/View";
constexpr const char* kWhiteSprite = "Sprites/Common/White";
constexpr const char* kPlateSprite = "Sprites/HelpGame/Plate";
const Color kBarBack{0.16f, 0.19f, 0.26f, 0.86f};
const Color kTrack{0.20f, 0.12f, 0.06f, 1};
const Color kFillGreen{0.46f, 0.82f, 0.36f, 1};
const Color kBlue{0.27f, 0.55f, 0.90f, 1};
const Color kOrange{0.96f, 0.62f, 0.22f, 1};

// The screen's show and back: its decoration interface fades in and out.
constexpr const char* kShowController = R"({
  "name": "HelpGameSceneUI",
  "layers": [ { "name": "Base", "default": "Hidden",
    "any": [ { "trigger": "show", "to": "Show" }, { "trigger": "back", "to": "Back" } ],
    "states": [
      { "name": "Hidden", "duration": 1.0, "loop": true, "changes": [ { "property": "alpha", "keys": [ [0, 0] ] } ] },
      { "name": "Show", "duration": 0.3, "loop": false, "next": "Shown",
        "changes": [ { "property": "alpha", "keys": [ [0, 0], [0.3, 1] ] } ] },
      { "name": "Shown", "duration": 1.0, "loop": true, "changes": [ { "property": "alpha", "keys": [ [0, 1] ] } ] },
      { "name": "Back", "duration": 0.3, "loop": false, "next": "Hidden",
        "changes": [ { "property": "alpha", "keys": [ [0, 1], [0.3, 0] ] } ] }
    ] } ] })";

// Adds an Image to the node's object and answers it, so a caller can go on to set its type or
// aspect. A null sprite leaves the Image with its colour alone. Raycasts are off unless asked for,
// so a decorative picture does not take taps meant for a button.
engine::Image* Fill(engine::RectTransform* rt, Color color, engine::Sprite* sprite = nullptr, bool raycast = false) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    if (sprite) image->SetSprite(sprite);
    image->SetRaycastTarget(raycast);
    return image;
}

// The button's own image takes the taps and is the graphic it tints. The icon is a child made
// through Fill's default without raycasts, so a tap on the picture still lands on the button. With
// a null icon no child is made and iconSize goes unused.
engine::Button* Pressable(const char* name, engine::Transform* parent, Vector2 size, Vector2 at, Color color,
                          engine::Sprite* sprite, engine::Sprite* icon, Vector2 iconSize) {
    engine::RectTransform* rt = RectNode(name, parent, size, at);
    engine::Image* image = Fill(rt, color, sprite, true);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    if (icon) {
        engine::Image* picture = Fill(RectNode("Icon", rt, iconSize), Color::white(), icon);
        // Fits the picture inside iconSize without stretching it, whatever its own proportions:
        // the box may be uneven, as the map's 100 by 80.
        picture->SetPreserveAspect(true);
    }
    return button;
}

// Makes one copy of a stored template under the parent. An unknown key is logged and answered with
// null, so the caller must test the result; the rest of the screen is still built.
engine::GameObject* Place(std::string_view key, engine::Transform* parent) {
    auto tpl = engine::AssetStore::Instance().Load<engine::Template>(key);
    if (!tpl) {
        LogUtility::LogWarning("decoration scene screen: no template \"" + std::string(key) + "\"");
        return nullptr;
    }
    return tpl->Instantiate(parent, false);
}

// The top bar: the star counter with the stars' start point, the chapter progress bar and the
// reward box.
void BuildTopHub(engine::RectTransform* root, HelpGameSceneUI& screen, SpriteKeeper* keeper) {
    engine::RectTransform* top = RectNode("TopHub", root, {1080, 200}, {0, -150}, {0.5f, 1});
    screen.topHub = top;
    engine::RectTransform* inner = StretchedRectNode("TopHubRoot", top);
    screen.topHubRoot = inner;
    engine::RectTransform* starRoot = RectNode("StarRoot", inner, {260, 90}, {-360, 0});
    // Assigned only when the template was made, and null when the made object has no StarBar, so
    // users of starBar must allow for its absence.
    if (engine::GameObject* bar = Place(kStarBarKey, starRoot)) screen.starBar = bar->GetComponent<StarBar>();
    // The star template at the counter's icon, hidden; each flying star is a copy.
    engine::RectTransform* fly = RectNode("StarFlyPos", starRoot, {90, 90}, {-95, 0});
    Fill(fly, Color::white(), keeper->Keep(kStarSprite));
    // Gives the star one alpha for the whole object, so a flying copy can be faded without
    // touching its image's colour.
    fly->gameObject()->AddComponent<engine::CanvasGroup>();
    fly->gameObject()->SetActive(false);
    screen.starFlyPosNode = fly->gameObject();

    engine::RectTransform* bar = RectNode("Progress", inner, {580, 50}, {150, 0});
    Fill(StretchedRectNode("Track", bar), kTrack, keeper->Keep("Sprites/Common/Progress_Bg"));
    // The fill starts with no width. Anchors and pivot on the left middle make it grow rightwards
    // from the track's left end when its width is raised.
    engine::RectTransform* fill = RectNode("Fill", bar, {0, 50});
    fill->SetAnchorMin({0, 0.5f});
    fill->SetAnchorMax({0, 0.5f});
    fill->SetPivot({0, 0.5f});
    // Set after the anchors and the pivot because the position is measured from them; 0, 0 puts
    // the fill's left end on the track's left end.
    fill->SetAnchoredPosition({0, 0});
    Fill(fill, kFillGreen, keeper->Keep("Sprites/Common/Progress_Fill"));
    auto* progress = bar->gameObject()->AddComponent<HGProgressUI>();
    progress->progress = fill;
    // Repeats the bar's own width of 580 from its creation above. The two must change together, or
    // the fill and its track no longer have the same length.
    progress->fillWidth = 580;
    engine::RectTransform* rate = StretchedRectNode("Rate", bar);
    auto* text = rate->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(32);
    text->SetColor(Color::white());
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    auto* words = rate->gameObject()->AddComponent<LocalizationText>();
    // The label is given no key here, so an empty key is the normal state and not worth a warning.
    words->SetIgnoreKeyNullWarning(true);
    progress->rateText = words;
    screen.progress = progress;

    // The chapter's reward box below the bar's end, clear of the scene's buttons along the floor.
    engine::RectTransform* giftRoot = RectNode("GiftBox", inner, {170, 170}, {400, -170});
    // With alpha 0 and no icon the button draws nothing: it is only a tap area of 170 by 170, and
    // the chest's picture comes from what is put under RewardBoxRoot.
    screen.giftBoxBtn = Pressable("GiftBoxBtn", giftRoot, {170, 170}, {0, 0}, Color{1, 1, 1, 0}, nullptr, nullptr, {});
    // A mount without size. It hangs under the button, so the box placed in it moves and hides
    // together with its tap area.
    screen.rewardBoxRoot = RectNode("RewardBoxRoot", screen.giftBoxBtn->transform(), {0, 0}, {0, 0});
}

// The bottom bar: story map and exit, raised above the banner by the screen.
void BuildBottomHub(engine::RectTransform* root, HelpGameSceneUI& screen, SpriteKeeper* keeper) {
    engine::RectTransform* bottom = RectNode("BottomHub", root, {1080, 200}, {0, 0}, {0.5f, 0});
    // With the pivot on the lower edge and y at 0, the full height of 200 stands above the bottom
    // of the root. Raising the bar is then a matter of y alone.
    bottom->SetPivot({0.5f, 0});
    bottom->SetAnchoredPosition({0, 0});
    screen.bottomHub = bottom;
    // Both buttons share this one plate; the image colour tints it blue for the map and orange for
    // the exit.
    engine::Sprite* plate = keeper->Keep(kPlateSprite);
    screen.storyMapBtn = Pressable("StoryMapBtn", bottom, {170, 150}, {-380, 90}, kBlue, plate,
                                   keeper->Keep(kMapSprite), {100, 80});
    screen.exitBtn = Pressable("ExitBtn", bottom, {170, 150}, {380, 90}, kOrange, plate, keeper->Keep(kBackSprite),
                               {90, 90});
}

// The list of the chapter's rewards, shown above the reward box.
void BuildRewardTip(engine::RectTransform* root, HelpGameSceneUI& screen, SpriteKeeper* keeper) {
    engine::RectTransform* tip = RectNode("RewardBoxContentTip", root, {600, 170}, {150, -480}, {0.5f, 1});
    // The tip stays active but is scaled to nothing, so it is not seen until something scales it
    // up. Its layout and component are already in place by then.
    tip->SetLocalScale({0, 0, 0});
    engine::RectTransform* bg = RectNode("RewardBg", tip, {600, 170});
    // The plate cut at its rounded corners, as wide as the rewards it lists.
    Fill(bg, kBarBack, keeper->KeepSliced(kPlateSprite, {44, 44, 44, 44}))
        ->SetType(engine::Image::Type::Sliced);
    // Rewards added under the background are set out by this group in one centred row with gaps of
    // 12, so whoever fills the list need not place them.
    auto* layout = bg->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(12);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* component = tip->gameObject()->AddComponent<RewardBoxContentTip>();
    component->rewardBg = bg;
    screen.rewardBoxContentTip = component;
}

// The light on the button where the first star lands: one golden burst.
engine::GameObject* BuildStarLight(engine::Transform* parent) {
    return BuildParticleEffect("ani_usepieceslight", parent,
                     [](engine::ParticleSettings& s) {
                         s.loop = false;
                         s.duration = 0.6f;
                         s.lifetime = 0.6f;
                         s.lifetimeRandom = 0.2f;
                         s.speed = 220;
                         s.speedRandom = 80;
                         s.size = 34;
                         s.sizeRandom = 10;
                         s.endSize = 0.2f;
                         // Nothing is emitted steadily. The 24 particles at time 0 are the whole
                         // effect, and with loop off they come once.
                         s.rate = 0;
                         s.bursts = {{0.0f, 24}};
                     },
                     {1, 0.92f, 0.45f, 1}, {1, 1, 1, 0});
}

// The light that flies from a bought decoration to the progress bar: a glowing stream.
engine::GameObject* BuildEnergy(engine::Transform* parent) {
    engine::GameObject* go = BuildParticleEffect("ani_flypieces", parent,
                                       [](engine::ParticleSettings& s) {
                                           // The stream has no end of its own, so whoever creates
                                           // it must also remove it when the flight is over.
                                           s.loop = true;
                                           s.duration = 1.0f;
                                           s.lifetime = 0.35f;
                                           s.speed = 30;
                                           s.speedRandom = 20;
                                           s.size = 40;
                                           s.endSize = 0.1f;
                                           // At 80 a second and 0.35 seconds of life, about 28
                                           // particles are alive at once, enough to read as an
                                           // unbroken trail.
                                           s.rate = 80;
                                       },
                                       {0.55f, 1.0f, 0.55f, 1}, {1, 1, 1, 0});
    // This object is built apart from the screen, so it carries a keeper of its own for the core's
    // sprite and does not depend on the screen's.
    auto* keeper = go->AddComponent<SpriteKeeper>();
    Fill(RectNode("Core", go->transform(), {56, 56}), Color{0.8f, 1.0f, 0.7f, 0.95f}, keeper->Keep(kStarSprite));
    return go;
}

// The chapter reward box: the chest's pictures with its hop.
engine::GameObject* BuildRewardBox(engine::Transform* parent) {
    engine::RectTransform* root = RectNode("GiftBoxSpine4", parent, {340, 340});
    engine::GameObject* go = root->gameObject();
    go->AddComponent<engine::CanvasGroup>();
    auto* skeleton = go->AddComponent<engine::SkeletonGraphic>();
    skeleton->SetRaycastTarget(false);
    // The skeleton data must be set before the next line, which starts an animation by name on it.
    // "idle" loops on track 0 until something replaces it.
    SetSkeletonFromStore(skeleton, kRewardBoxSkeletonKey);
    skeleton->AnimationState().SetAnimation(0, "idle", true);
    // The gift-box panel shrinks it away through the chest's state animation.
    if (auto json = engine::AssetStore::Instance().Load<engine::TextAsset>(kGiftChestStateKey)) {
        std::string error;
        if (auto controller = engine::AnimatorController::FromJson(json->text(), &error)) {
            auto* animator = go->AddComponent<engine::Animator>();
            animator->SetController(controller);
            // Switched off so that the state animation does not act on the chest beside its idle;
            // it has to be enabled before it can play.
            animator->SetEnabled(false);
        }
        // Pairs with the Load above and runs whether or not the text parsed. It comes last because
        // the parser reads the asset's own text.
        engine::AssetStore::Instance().Release(json);
    }
    return go;
}

}  // namespace

// Children are made from back to front: tap background, scene, faded interface, then the dialogue
// and the photograph. Reordering them changes what covers what and which node gets a tap first.
// The helpers write the nodes they make straight into the screen's fields.
HelpGameSceneUI* BuildHelpGameSceneUI(engine::Transform* parent) {
    engine::RectTransform* rootRect = StretchedRectNode("HelpGameSceneUI", parent);
    engine::GameObject* go = rootRect->gameObject();
    const bool wasActive = go->activeSelf();
    // The object is switched off while it is built, so its components do not start or get enabled
    // with their fields half filled. The former state is put back at the very end.
    go->SetActive(false);
    auto* keeper = go->AddComponent<SpriteKeeper>();
    auto* screen = go->AddComponent<HelpGameSceneUI>();

    // Taps beside the scene's own pictures close the bubbles.
    engine::RectTransform* bg = StretchedRectNode("BgBtn", rootRect);
    // Transparent but a raycast target: it exists to take taps, not to be seen. It is made before
    // SceneRoot, so the scene's pictures lie above it and are hit first.
    auto* bgImage = Fill(bg, Color{1, 1, 1, 0}, nullptr, true);
    auto* bgButton = bg->gameObject()->AddComponent<engine::Button>();
    bgButton->SetTargetGraphic(bgImage);
    screen->bgBtn = bgButton;
    screen->sceneRoot = StretchedRectNode("SceneRoot", rootRect);

    // The decoration interface, faded in and out by the screen's animation; also the stars' layer.
    engine::RectTransform* anim = StretchedRectNode("Anim", rootRect);
    // Matches the controller's default state, Hidden, so the interface does not flash at full
    // strength when it is switched on before the fade.
    anim->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    auto* animator = anim->gameObject()->AddComponent<engine::Animator>();
    std::string error;
    // On "show" the alpha runs from 0 to 1 in 0.3 seconds and rests in Shown; "back" does the
    // reverse and rests in Hidden. If the text does not parse, the error is logged, the animator
    // stays without a controller, and the alpha keeps its starting 0.
    if (auto controller = engine::AnimatorController::FromJson(kShowController, &error))
        animator->SetController(controller);
    else
        LogUtility::LogError("decoration scene screen: " + error);
    screen->animator = animator;
    // The whole layer starts switched off, so it must be activated before the animator can play
    // the show.
    anim->gameObject()->SetActive(false);

    // A level of its own under the faded layer: the bars can be hidden through rootObj while the
    // layer, with the touch blocker, stays active.
    engine::RectTransform* root = StretchedRectNode("Root", anim);
    screen->rootObj = root->gameObject();
    BuildTopHub(root, *screen, keeper);
    BuildBottomHub(root, *screen, keeper);
    BuildRewardTip(root, *screen, keeper);
    // A child of Root and not of the bottom bar, so it neither moves nor hides with that bar.
    screen->exitReviewOldBtn = Pressable("ExitReviewOldBtn", root, {170, 150}, {0, 90}, kOrange,
                                         keeper->Keep(kPlateSprite), keeper->Keep(kBackSprite), {90, 90});
    // The cast holds because Pressable makes its node with RectNode, whose transform is a
    // RectTransform. Pressable takes no anchor, so the button is fixed to the bottom middle here
    // and its position is set again, now measured from there.
    auto* reviewRect = static_cast<engine::RectTransform*>(screen->exitReviewOldBtn->transform());
    reviewRect->SetAnchorMin({0.5f, 0});
    reviewRect->SetAnchorMax({0.5f, 0});
    reviewRect->SetAnchoredPosition({0, 90});
    screen->exitReviewOldBtn->gameObject()->SetActive(false);

    // Made after Root so that it lies over the bars. While active it swallows their taps unseen;
    // it starts inactive, or no button would answer.
    engine::RectTransform* forbid = StretchedRectNode("ForbidTouch", anim);
    Fill(forbid, Color{1, 1, 1, 0}, keeper->Keep(kWhiteSprite), true);
    forbid->gameObject()->SetActive(false);
    screen->forbidTouchObj = forbid->gameObject();

    // Both hang from the screen's root and not from the faded layer, so the show and back fades
    // leave them alone.
    BuildSceneTalkPanel(rootRect, *screen);
    BuildScenePhotograph(rootRect, *screen);
    // Only now are all the fields set, so this is the earliest point at which the components may
    // wake.
    go->SetActive(wasActive);
    return screen;
}

void RegisterHelpGameSceneUITemplates(engine::AssetStore& store) {
    RegisterHelpGameSceneUIComponent();
    store.RegisterTemplate(HelpGameSceneUI::kStarLightKey, BuildStarLight);
    store.RegisterTemplate(HelpGameSceneUI::kEnergyKey, BuildEnergy);
    // The reward box's key names a tier variant: the box is the same on both.
    const std::string box = HelpGameSceneUI::kRewardBoxKey;
    // The tier goes in front of the last slash, into the folder's name: a key "A/Box" is
    // registered as "A_high/Box" and "A_low/Box". The key must contain a slash, since substr
    // throws when given npos as its start.
    const size_t slash = box.rfind('/');
    for (const char* tier : {"_high", "_low"})
        store.RegisterTemplate(box.substr(0, slash) + tier + box.substr(slash), BuildRewardBox);
}

}  // namespace tessavel
