// The buy button: a round icon plate ("BG1" with its "Icon") over a price tag with the piece icon
// ("BG2"), all under the scaled "Root". The effects are placed by the button itself: the glow at
// the root's child index 1, the ring under "BG1" before the icon.
#include "home/scene/DecorateBtnContent.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "gamedata/home/HelpGameDataMgr.h"
#include "home/scene/HGDecorateBtn.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

// Disc serves both the shadow and the plate, Ring both the plate's rim and the outline effect, so
// changing either sprite alters two places.
constexpr const char* kRound = "Sprites/HelpGame/Disc";
constexpr const char* kRingSprite = "Sprites/HelpGame/Ring";
constexpr const char* kPill = "Sprites/HelpGame/Pill";
const Color kPlate{1.0f, 0.97f, 0.90f, 1};
const Color kPlateRim{0.62f, 0.40f, 0.22f, 1};
const Color kTag{0.36f, 0.24f, 0.15f, 0.92f};
const Color kGlow{1.0f, 0.80f, 0.30f, 0.9f};
const Color kSpark{1.0f, 0.97f, 0.70f, 1};
const Color kRing{1.0f, 0.93f, 0.42f, 1};

// Raycasts are off, so these pictures don't catch taps. The sprite may be null, as for the icon,
// whose picture isn't known when the button is built.
engine::Image* Picture(engine::RectTransform* rt, Color color, engine::Sprite* sprite) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

// The holder carries the button component and the sprite keeper, while the visible parts hang
// under Root, so scaling Root leaves the holder's own size alone.
engine::GameObject* BuildDecorateBtn(engine::Transform* parent) {
    engine::RectTransform* holder = RectNode("HGDecorateBtn", parent, {180, 220});
    auto* keeper = holder->gameObject()->AddComponent<SpriteKeeper>();
    engine::RectTransform* root = RectNode("Root", holder, {180, 220});
    // Index 0 stays the shadow, so the glow the button adds at index 1 lies above it.
    Picture(RectNode("Shadow", root, {170, 170}, {0, 14}), Color(0, 0, 0, 0.25f), keeper->Keep(kRound));
    // The plate is BG1's own picture: its first child is the icon, before which the outline goes.
    engine::RectTransform* bg1 = RectNode("BG1", root, {160, 160}, {0, 22});
    Picture(bg1, kPlate, keeper->Keep(kRound));
    Picture(RectNode("Rim", bg1, {160, 160}), kPlateRim, keeper->Keep(kRingSprite));
    engine::RectTransform* iconRect = RectNode("Icon", bg1, {112, 112});
    // The rim was added first, so this moves the icon to index 0, below it. The rim then draws
    // over the icon's edge, and an outline put before the icon lies under both.
    iconRect->SetAsFirstSibling();
    engine::Image* icon = Picture(iconRect, Color::white(), nullptr);
    // The 112 by 112 box is a bound, not a fixed shape: a sprite twice as wide as high shows at
    // 112 by 56.
    icon->SetPreserveAspect(true);
    engine::RectTransform* bg2 = RectNode("BG2", root, {130, 56}, {0, -82});
    Picture(bg2, kTag, keeper->Keep(kPill));
    Picture(RectNode("Piece", bg2, {44, 44}, {-36, 2}), Color::white(), keeper->Keep("Sprites/Common/Piece"));
    engine::RectTransform* priceRect = RectNode("Price", bg2, {70, 50}, {18, 0});
    auto* price = priceRect->gameObject()->AddComponent<engine::Text>();
    price->SetFontSize(38);
    price->SetColor(Color::white());
    price->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Text taller than its 50 high box is still drawn and not cut off.
    price->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    price->SetRaycastTarget(false);

    auto* btn = holder->gameObject()->AddComponent<HGDecorateBtn>();
    // The builder hands over the parts here; renaming a node doesn't break these links, but a part
    // left out stays unset.
    btn->rootTransform = root;
    btn->iconImg = icon;
    btn->priceText = price;
    return holder->gameObject();
}

// The offset of 22 matches BG1's, which keeps the glow lined up with the plate rather than with
// the whole button. At 260 against 160 it reaches out past the plate.
engine::GameObject* BuildBgParticle(engine::Transform* parent) {
    engine::RectTransform* root = RectNode("DecorationBtnBgParticle", parent, {260, 260}, {0, 22});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // Added before the sparks, so that they draw on top of it.
    Picture(StretchedRectNode("Glow", root), kGlow, keeper->Keep("Sprites/HelpGame/Glow"));
    // Positions and sizes go together by index: the first spark sits at (-100, 76) and is 26 wide
    // and high. Another spark needs an entry in both arrays and a higher loop bound.
    const Vector2 sparks[] = {{-100, 76}, {98, 88}, {-88, -84}, {108, -56}, {4, 120}, {-118, 6}};
    const float sizes[] = {26, 20, 18, 24, 16, 14};
    for (int i = 0; i < 6; ++i)
        Picture(RectNode("Spark", root, {sizes[i], sizes[i]}, sparks[i]), kSpark, keeper->Keep("Sprites/Common/Star"));
    return root->gameObject();
}

engine::GameObject* BuildOutLine(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode("DecorationBtnOutLine", parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // The ring stretches with its parent and stands out by 8 on each side, so under the 160 wide
    // BG1 it measures 176.
    root->SetOffsetMin({-8, -8});
    root->SetOffsetMax({8, 8});
    Picture(root, kRing, keeper->Keep(kRingSprite));
    return root->gameObject();
}

}  // namespace

void RegisterDecorateBtnTemplates(engine::AssetStore& store) {
    auto& registry = engine::ComponentRegistry::Instance();
    // The test lets this run again, or after another registration of the same name, without
    // registering the component twice.
    if (!registry.Find("HGDecorateBtn")) registry.Register<HGDecorateBtn>("HGDecorateBtn");
    store.RegisterTemplate(kDecorateBtnTemplate, BuildDecorateBtn);
    // These are the keys HelpGameDataMgr loads and unloads by, so they must be registered before
    // its first request for an effect.
    store.RegisterTemplate(HelpGameDataMgr::BgParticleKey, BuildBgParticle);
    store.RegisterTemplate(HelpGameDataMgr::OutLineKey, BuildOutLine);
}

}  // namespace tessavel
