// The code-built reward templates. Their look is ours; what the components rely on is the wiring:
// the coin bar's icon carries the "AnimRoot" child the coin effects put their sparkles under, the
// panels' icons are plain images (they are cloned for the flights) and the effects' emitters sit
// on their roots so a particle scale reaches them.
#include "gameui/rewards/RewardContent.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/LogUtility.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/assets/GameObjectU.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/CountAnim.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/rewards/AwardPanels.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"

namespace tessavel {

// The colours are set before `tune` runs, so a tune may replace them; it edits the emitter's own
// settings through a reference. `tune` is a plain function pointer called without a null test:
// pass a function or a lambda that captures nothing. The effect takes no raycasts, so it does not
// block taps on what lies beneath.
engine::GameObject* BuildParticleEffect(const char* name, engine::Transform* parent,
                                        void (*tune)(engine::ParticleSettings&), engine::Color start,
                                        engine::Color end) {
    engine::RectTransform* rt = RectNode(name, parent, {100, 100});
    auto* ui = rt->gameObject()->AddComponent<engine::UIParticleSystem>();
    ui->SetRaycastTarget(false);
    auto* emitter = rt->gameObject()->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& s = emitter->settings();
    s.startColor = start;
    s.endColor = end;
    tune(s);
    return rt->gameObject();
}

namespace {
using templateparts::Fill;

using engine::Color;
using engine::Vector2;

constexpr const char* kCoinSprite = "Sprites/Common/Coin";
constexpr const char* kStarSprite = "Sprites/Common/Star";
constexpr const char* kPieceSprite = "Sprites/Common/Piece";
const Color kBarBack{0.16f, 0.19f, 0.26f, 0.92f};
const Color kAddGreen{0.25f, 0.68f, 0.29f, 1};
// Tints the star sprite, so the combo panel reuses the star bar's picture in orange.
const Color kComboTint{1.0f, 0.55f, 0.2f, 1};
constexpr const char* kPillSprite = "Sprites/HelpGame/Pill";
constexpr const char* kDiscSprite = "Sprites/HelpGame/Disc";


engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key,
                       Color tint = Color::white()) {
    engine::Image* image = Fill(rt, tint);
    image->SetSprite(keeper->Keep(key));
    // Keeps the picture's proportions: a sprite that is not square leaves part of the rect empty
    // instead of being stretched.
    image->SetPreserveAspect(true);
    return image;
}

// A counter's rounded back, a pressable pill in the bar's colour.
engine::Image* Pill(engine::RectTransform* rt, SpriteKeeper* keeper) {
    engine::Image* image = Fill(rt, kBarBack, true);
    image->SetSprite(keeper->Keep(kPillSprite));
    return image;
}

engine::Text* Label(engine::RectTransform* rt, int size, Color color, engine::TextAnchor alignment) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(alignment);
    text->SetRaycastTarget(false);
    return text;
}

engine::GameObject* Particles(const char* name, engine::Transform* parent,
                              void (*tune)(engine::ParticleSettings&), Color start, Color end) {
    return BuildParticleEffect(name, parent, tune, start, end);
}

// The landing sparkle: one burst of gold flecks, gone after a second. Authored in effect units at
// the particle scale the combo panel gives it, so it looks the same with or without that.
constexpr float kSparkleScale = 50.0f;
engine::GameObject* BuildSparkle(engine::Transform* parent) {
    engine::GameObject* go = Particles("ani_getmergeitem", parent,
                                       [](engine::ParticleSettings& s) {
                                           s.loop = false;
                                           s.duration = 0.5f;
                                           s.lifetime = 0.5f;
                                           s.lifetimeRandom = 0.15f;
                                           // Lengths are divided by kSparkleScale because the
                                           // SetScale call below multiplies them back: speed 160 /
                                           // 50 = 3.2 and size 16 / 50 = 0.32 come out as 160 and
                                           // 16. Times and endSize are left undivided. A further
                                           // speed or size set here needs the same division.
                                           s.speed = 160 / kSparkleScale;
                                           s.speedRandom = 60 / kSparkleScale;
                                           s.size = 16 / kSparkleScale;
                                           s.sizeRandom = 6 / kSparkleScale;
                                           s.endSize = 0.2f;
                                           // With no steady rate, the burst at time 0 is the whole
                                           // effect. Its 16 flecks live 0.5 s with a spread of
                                           // 0.15, so the last is gone by about 0.65 s.
                                           s.rate = 0;
                                           s.bursts = {{0.0f, 16}};
                                       },
                                       {1, 0.93f, 0.45f, 1}, {1, 1, 1, 0});
    go->GetComponent<engine::UIParticleSystem>()->SetScale(kSparkleScale);
    // Has to stay longer than the longest fleck life, or the sparkle would be cut off while still
    // visible.
    go->AddComponent<AutoDisappearGameObject>()->disappearTime = 1.0f;
    return go;
}

// The piece trail: a steady stream of violet specks left behind as it moves.
engine::GameObject* BuildTrail(engine::Transform* parent) {
    // At 90 specks a second living 0.45 s each, about 40 are alive at once. Speeds and sizes are
    // written at full size, as no SetScale follows. The stream loops and has no
    // AutoDisappearGameObject, so whoever spawns the trail has to end it.
    return Particles("ani_usepieces", parent,
                     [](engine::ParticleSettings& s) {
                         s.loop = true;
                         s.duration = 1.0f;
                         s.lifetime = 0.45f;
                         s.speed = 20;
                         s.speedRandom = 10;
                         s.size = 26;
                         s.endSize = 0.1f;
                         s.rate = 90;
                     },
                     {0.75f, 0.6f, 1.0f, 0.9f}, {1, 1, 1, 0});
}

engine::GameObject* BuildCoinBar(engine::Transform* parent) {
    // Offsets are from the centre of the 300-wide root, whose edges lie at -150 and 150. The icon
    // spans -168 to -72 and so hangs 18 over the left edge; the text ends at 85, just where the
    // 60-wide add disc begins. Changing one width means moving its neighbours.
    engine::RectTransform* root = RectNode("CoinBar", parent, {300, 90});
    engine::GameObject* go = root->gameObject();
    // Added first because the pill, the icon and the disc all get their sprites through it.
    auto* keeper = go->AddComponent<SpriteKeeper>();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(Pill(root, keeper));
    engine::RectTransform* left = RectNode("LeftFit", root, {0, 90}, {-150, 0});
    engine::RectTransform* icon = RectNode("Icon", root, {96, 96}, {-120, 0});
    Picture(icon, keeper, kCoinSprite);
    // As a child of the icon, this node and whatever is put under it scale with the icon's pulse.
    RectNode("AnimRoot", icon, {0, 0});
    engine::RectTransform* count = RectNode("CoinText", root, {170, 80}, {0, 0});
    engine::Text* text = Label(count, 44, Color::white(), engine::TextAnchor::MiddleCenter);
    engine::RectTransform* add = RectNode("Add", root, {60, 60}, {115, 0});
    engine::Image* addImage = Fill(add, kAddGreen);
    addImage->SetSprite(keeper->Keep(kDiscSprite));
    // Sitting under "Add" is what lets CoinBar::UpdateAddIconShow find this text and hide it with
    // the disc.
    Label(RectNode("Plus", add, {60, 60}), 40, Color::white(), engine::TextAnchor::MiddleCenter)
        ->SetText("+");
    engine::RectTransform* right = RectNode("RightFit", root, {0, 90}, {150, 0});
    // Gets no text here: CoinBar::Awake hands it _coinText, so that field must be set too.
    auto* countAnim = go->AddComponent<CountAnim>();
    auto* bar = go->AddComponent<CoinBar>();
    // A reference missed here raises no error. CoinBar tests each one for null and skips the work,
    // so without _iconTransform, for example, the bar still counts but its icon never pulses.
    bar->_bgBtn = button;
    bar->_coinText = text;
    bar->_add = addImage;
    // The two zero-width edge nodes carry the layout elements whose minimum width ApplyClickFit
    // sets.
    bar->_leftFit = left->gameObject()->AddComponent<engine::LayoutElement>();
    bar->_rightFit = right->gameObject()->AddComponent<engine::LayoutElement>();
    bar->_canvasGroup = group;
    bar->_coinCountAnim = countAnim;
    bar->_iconTransform = icon;
    return go;
}

engine::GameObject* BuildStarBar(engine::Transform* parent) {
    // Laid out like the coin bar but 260 wide, with edges at -130 and 130. The icon spans -140 to
    // -50 and the text -45 to 115; with no add disc, the text can reach further right.
    engine::RectTransform* root = RectNode("StarBar", parent, {260, 90});
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(Pill(root, keeper));
    engine::RectTransform* left = RectNode("LeftFit", root, {0, 90}, {-130, 0});
    engine::RectTransform* icon = RectNode("Icon", root, {90, 90}, {-95, 0});
    Picture(icon, keeper, kStarSprite);
    RectNode("AnimRoot", icon, {0, 0});
    engine::RectTransform* count = RectNode("StarText", root, {160, 80}, {35, 0});
    engine::Text* text = Label(count, 44, Color::white(), engine::TextAnchor::MiddleCenter);
    engine::RectTransform* right = RectNode("RightFit", root, {0, 90}, {130, 0});
    // There is no count animator on this bar: StarBar writes the text directly, so the number
    // changes in one step.
    auto* bar = go->AddComponent<StarBar>();
    bar->_btn = button;
    bar->_leftFit = left->gameObject()->AddComponent<engine::LayoutElement>();
    bar->_rightFit = right->gameObject()->AddComponent<engine::LayoutElement>();
    bar->starCountText = text;
    return go;
}

// The label both panels share: the icon left of "+N".
engine::RectTransform* AwardLabel(engine::RectTransform* root, SpriteKeeper* keeper, const char* sprite,
                                  Color tint, engine::RectTransform*& icon, engine::Text*& count) {
    // The icon spans -145 to -35 and the text starts at -30, which leaves a gap of 5. `icon` and
    // `count` are handed back through the reference parameters, and the returned node is the
    // parent of both.
    engine::RectTransform* center = RectNode("CenterRoot", root, {320, 130});
    icon = RectNode("Icon", center, {110, 110}, {-90, 0});
    Picture(icon, keeper, sprite, tint);
    engine::RectTransform* text = RectNode("CountText", center, {200, 110}, {70, 0});
    // Left alignment keeps the plus sign beside the icon however many digits follow; a centred
    // text would shift with its length.
    count = Label(text, 72, Color::white(), engine::TextAnchor::MiddleLeft);
    auto* outline = text->gameObject()->AddComponent<engine::Outline>();
    outline->SetEffectColor({0.35f, 0.15f, 0.05f, 1});
    return center;
}

engine::GameObject* BuildComboPanel(engine::Transform* parent) {
    // The node takes its name from the same constant that ends the template key, so the two cannot
    // drift apart.
    engine::RectTransform* root = StretchedRectNode(kComboPanelName, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    engine::RectTransform* icon = nullptr;
    engine::Text* count = nullptr;
    engine::RectTransform* center = AwardLabel(root, keeper, kStarSprite, kComboTint, icon, count);
    auto* panel = go->AddComponent<FinishGetComboUIPanel>();
    panel->_centerRoot = center;
    panel->_icon = icon;
    panel->_countText = count;
    // Placed on the count's own object and not on the centre, so its alpha changes the number and
    // leaves the icon alone.
    panel->_countCanvasGroup = count->gameObject()->AddComponent<engine::CanvasGroup>();
    return go;
}

engine::GameObject* BuildPiecesPanel(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(kPiecesPanelName, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    engine::RectTransform* icon = nullptr;
    engine::Text* count = nullptr;
    engine::RectTransform* center = AwardLabel(root, keeper, kPieceSprite, Color::white(), icon, count);
    // The decorations sit behind the label: shimmering specks on high tier, a soft light on low.
    engine::GameObject* particle = Particles("Particle", center,
                                             [](engine::ParticleSettings& s) {
                                                 s.loop = true;
                                                 s.lifetime = 0.8f;
                                                 s.speed = 110;
                                                 s.size = 14;
                                                 s.endSize = 0.2f;
                                                 // 30 specks a second living 0.8 s each keep about 24
                                                 // in view.
                                                 s.rate = 30;
                                             },
                                             {1, 0.95f, 0.7f, 1}, {1, 1, 1, 0});
    // Each SetAsFirstSibling call goes in front of the earlier one, so the final order is light,
    // specks, icon, count. Siblings draw in that order, which puts the light at the very back.
    particle->transform()->SetAsFirstSibling();
    // Both decorations start inactive, so a fresh clone shows neither until one is switched on
    // through the panel's _particle or _rotateLight.
    particle->SetActive(false);
    engine::RectTransform* light = RectNode("RotateLight", center, {360, 360});
    Fill(light, {1, 0.95f, 0.75f, 0.35f});
    light->SetAsFirstSibling();
    light->gameObject()->SetActive(false);
    auto* panel = go->AddComponent<FinishGetPiecesUIPanel>();
    panel->_centerRoot = center;
    panel->_icon = icon;
    panel->_countText = count;
    panel->_particle = particle;
    panel->_rotateLight = light->gameObject();
    return go;
}

}  // namespace

void RegisterRewardComponents() {
    RegisterCoinEffectComponents();
    RegisterCurrencyBarComponents();
    RegisterAwardPanelComponents();
}

void RegisterRewardTemplates(engine::AssetStore& store, bool withTrail) {
    // The component types are registered before any template that uses them, so a clone can find
    // them by name.
    RegisterRewardComponents();
    store.RegisterTemplate(kGetMergeItemEffectKey, BuildSparkle);
    // Without the trail its key is simply not registered here; the other templates do not depend
    // on it.
    if (withTrail) store.RegisterTemplate(kUsePiecesTrailKey, BuildTrail);
    store.RegisterTemplate(kCoinBarKey, BuildCoinBar);
    store.RegisterTemplate(kStarBarKey, BuildStarBar);
    // The std::string is needed for the joining, as two C strings cannot be added. The key becomes
    // "Main/FinishGetComboUIPanel".
    store.RegisterTemplate(std::string("Main/") + kComboPanelName, BuildComboPanel);
    store.RegisterTemplate(std::string("Main/") + kPiecesPanelName, BuildPiecesPanel);
}

}  // namespace tessavel
