// The door panels' templates, built in code: a dimmed full-screen back, the door and key pictures
// (clear until the panels put in the theme's pictures), the glow and bursts as particle effects, the
// door's tap button with a hand hint, the room-change overlay, and the confirmation's card with
// its two title backgrounds, a confirm and a close button.
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "events/merge_boards/door/OpenDoorKeyPanels.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

namespace {

using engine::Color;
using templateparts::Fill;

constexpr Color kDim{0.05f, 0.04f, 0.1f, 0.72f};
constexpr Color kWarm{1.0f, 0.86f, 0.55f, 1.0f};
constexpr Color kHole{0.36f, 0.22f, 0.16f, 1.0f};
constexpr const char* kDisc = "Sprites/HelpGame/Disc";
constexpr const char* kGlow = "Sprites/HelpGame/Glow";
// The guides' tapping hand.
constexpr const char* kHandSkeleton = "Guide/HandSkeleton";
constexpr const char* kHandTap = "03";

// The returned group fades this layer and whatever is put inside it, while the layer's siblings
// under the root keep their own alpha.
engine::CanvasGroup* DimBack(engine::RectTransform* root, const char* name, Color colour = kDim) {
    engine::RectTransform* bg = StretchedRectNode(name, root);
    Fill(bg, colour, true);
    return bg->gameObject()->AddComponent<engine::CanvasGroup>();
}

// Looping sparks over a 360 spread. At 24 a second, each living 0.9 seconds, about 24 * 0.9 = 22
// are alive at once. The loop has no end of its own, so the burst effects below start with their
// objects switched off.
engine::GameObject* Sparkles(const char* name, engine::Transform* parent, Color start, Color end) {
    return BuildParticleEffect(
        name, parent,
        [](engine::ParticleSettings& s) {
            s.loop = true;
            s.duration = 1.0f;
            s.lifetime = 0.9f;
            s.speed = 160;
            s.speedRandom = 60;
            s.size = 26;
            s.sizeRandom = 10;
            s.endSize = 0.2f;
            s.rate = 24;
            s.spread = 360;
        },
        start, end);
}

// Children are added back to front: dim layer, glow, door, end sparks and then the key, so that
// the key flies over the door. Reordering these calls changes what covers what.
engine::GameObject* BuildGetKey(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(doorkeys::kGetKeyPanel, parent);
    auto* panel = root->gameObject()->AddComponent<OpenDoorGetKeyUIPanel>();
    panel->_bgCanvasGroup = DimBack(root, "Bg");
    // The burst behind the key: a warm round glow that grows over the screen.
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // Kept to 10 units because it is meant to be scaled up: at 140 times it spans 1400 units.
    panel->_bgParticle = RectNode("BgParticle", root, {10, 10});
    Fill(static_cast<engine::RectTransform*>(panel->_bgParticle.get()), {1, 0.9f, 0.62f, 0.7f})->SetSprite(keeper->Keep(kGlow));
    engine::RectTransform* door = RectNode("Door", root, {200, 200});
    panel->_doorTransform = door;
    panel->_doorImage = Fill(door, {1, 1, 1, 0});
    panel->_endParticle = Sparkles("EndParticle", root, kWarm, {1, 1, 1, 0});
    panel->_endParticle->SetActive(false);
    // The key picture hangs under a small root of its own, so moving the root carries the icon
    // along while the icon can still be shifted or scaled by itself.
    engine::RectTransform* fly = RectNode("Root", root, {10, 10});
    panel->_root = fly;
    engine::RectTransform* icon = RectNode("Icon", fly, {260, 260});
    panel->iconTrasnform = icon;
    panel->_keyImage = Fill(icon, {1, 1, 1, 0});
    return root->gameObject();
}

engine::GameObject* BuildWaitClick(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(doorkeys::kWaitClickPanel, parent);
    auto* panel = root->gameObject()->AddComponent<OpenDoorWaitClickKeyUIPanel>();
    panel->_bgCanvasGroup = DimBack(root, "Bg");
    engine::GameObject* glow = Sparkles("Glow", root, {1, 0.9f, 0.6f, 0.8f}, {1, 0.8f, 0.4f, 0});
    panel->_paricleTransform = glow->transform();
    panel->_nodeRoot = RectNode("NodeRoot", root, {0, 0});
    engine::RectTransform* door = RectNode("Door", root, {200, 200});
    panel->_doorTransform = door;
    panel->_doorImage = Fill(door, {1, 1, 1, 0});
    // A child of the door, so it follows the door's position and scale; the big burst below hangs
    // on the root and has to be placed separately.
    panel->_doorParticleTransform = Sparkles("DoorParticle", door, kWarm, {1, 1, 1, 0});
    panel->_doorParticleTransform->SetActive(false);
    engine::GameObject* burst = Sparkles("BigParticle", root, {1, 0.95f, 0.8f, 1}, {1, 0.6f, 0.8f, 0});
    burst->SetActive(false);
    panel->_bigParticle = burst->transform();
    // The tap area is a sibling of the door, not its child, so moving or scaling the door leaves
    // it where it is. Its picture is fully clear and serves only to catch the tap.
    engine::RectTransform* click = RectNode("ClickBtn", root, {200, 200});
    panel->_clickBtn = templateparts::ButtonOn(click, Fill(click, {1, 1, 1, 0}, true));
    engine::RectTransform* finger = RectNode("Finger", click, {180, 180}, {24, -36});
    // Placement and scaling now go by this point of the hand instead of its middle: 0.48 * 180 =
    // 86.4 units across and 0.94 * 180 = 169.2 units along the height.
    finger->SetPivot({0.48f, 0.94f});
    auto* hand = finger->gameObject()->AddComponent<engine::SkeletonGraphic>();
    // The hand lies over the button and must not take the tap itself.
    hand->SetRaycastTarget(false);
    // Clip and loop are set before the skeleton is requested, so they are already in place when it
    // is applied.
    hand->SetStartingAnimation(kHandTap);
    hand->SetStartingLoop(true);
    SetSkeletonFromStore(hand, kHandSkeleton);
    panel->_fingerTransform = finger;
    finger->gameObject()->SetActive(false);
    // Added last so that it covers everything else on the panel. Alpha 0 only hides it; blocking
    // has to be turned off as well, or the unseen layer would swallow the taps meant for the door
    // button.
    panel->_overCanvasGroup = DimBack(root, "Over", {1, 1, 1, 1});
    panel->_overCanvasGroup->SetAlpha(0);
    panel->_overCanvasGroup->SetBlocksRaycasts(false);
    return root->gameObject();
}

engine::GameObject* BuildConfirm(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(doorkeys::kConfirmPanel, parent);
    auto* panel = root->gameObject()->AddComponent<OpenDoorClickKeyConfirmUIPanel>();
    DimBack(root, "Bg");
    engine::RectTransform* card = RectNode("Card", root, {860, 760});
    Fill(card, {1, 0.97f, 0.93f, 1}, true);
    // Both title backgrounds are built and left inactive, so one has to be switched on before a
    // title shows. The choice below sends 20001 to the first field and any other number to the
    // second, so a third theme in this list would overwrite the 20003 picture.
    for (int theme : {20001, 20003}) {
        const std::string name = "TitleBg_" + std::to_string(theme);
        engine::RectTransform* title = RectNode(name.c_str(), card, {900, 260}, {0, 360});
        engine::Image* image = Fill(title, {1, 1, 1, 0});
        (theme == 20001 ? panel->_titleBgImage_20001 : panel->_titleBgImage_20003) = image;
        title->gameObject()->SetActive(false);
    }
    // A keyhole plate: the door's lock the key opens.
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    engine::RectTransform* plate = RectNode("Lock", card, {260, 260}, {0, 40});
    Fill(plate, kWarm)->SetSprite(keeper->Keep(kDisc));
    // The round hole spans -5 to 65 in height and the slot below it -67 to 23, so they overlap by
    // 28 units and read as one keyhole.
    Fill(RectNode("Hole", plate, {70, 70}, {0, 30}), kHole)->SetSprite(keeper->Keep(kDisc));
    Fill(RectNode("Slot", plate, {34, 90}, {0, -22}), kHole);
    engine::RectTransform* confirm = RectNode("ConfirmBtn", card, {420, 120}, {0, -270});
    panel->_confirmBtn = templateparts::ButtonOn(confirm, Fill(confirm, {0.3f, 0.72f, 0.3f, 1}, true));
    templateparts::Plain(RectNode("Text", confirm, {380, 100}), 60, Color::white())->SetText("\u2713");
    // Centred at (400, 350) on a card whose corner is at (430, 380), the 96-unit button sticks out
    // 18 units past both edges.
    engine::RectTransform* close = RectNode("CloseBtn", card, {96, 96}, {400, 350});
    panel->_closeBtn = templateparts::ButtonOn(close, Fill(close, {0.86f, 0.3f, 0.3f, 1}, true));
    templateparts::Plain(RectNode("X", close, {96, 96}), 52, Color::white())->SetText("\u2715");
    // Sits on the button's own node, so the red plate and its cross fade together.
    panel->_closeBtnCanvasGroup = close->gameObject()->AddComponent<engine::CanvasGroup>();
    return root->gameObject();
}

}  // namespace

void RegisterDoorKeyPanels(engine::AssetStore& store) {
    auto& registry = engine::ComponentRegistry::Instance();
    // The registry is shared, so a repeated call must not register the classes again. The three
    // are registered together, which lets the first name stand for all; the templates go into
    // whichever store is passed, on every call.
    if (!registry.Find(doorkeys::kGetKeyPanel)) {
        registry.Register<OpenDoorGetKeyUIPanel>(doorkeys::kGetKeyPanel);
        registry.Register<OpenDoorWaitClickKeyUIPanel>(doorkeys::kWaitClickPanel);
        registry.Register<OpenDoorClickKeyConfirmUIPanel>(doorkeys::kConfirmPanel);
    }
    store.RegisterTemplate(std::string("Main/") + doorkeys::kGetKeyPanel, BuildGetKey);
    store.RegisterTemplate(std::string("Main/") + doorkeys::kWaitClickPanel, BuildWaitClick);
    store.RegisterTemplate(std::string("Main/") + doorkeys::kConfirmPanel, BuildConfirm);
}

}  // namespace tessavel
