// The dig event's popups built in code: "Main/WaBaoNewTieZhi", "Main/WaBaoShowTieZhiInfo",
// "Main/WaBaoTipView", "Main/WaBaoSingleAwardUIPanel" and "Main/FinishGetMagicWandUIPanel".
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "events/dig/WaBaoPopups.h"
#include "events/dig/WaBaoScreenRules.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

using namespace templateparts;
using engine::Color;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kDim{0.05f, 0.03f, 0.1f, 0.78f};

constexpr Color Rgb(unsigned rgb, float a = 1) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, a};
}

// A null sprite is allowed and leaves the plain coloured image that Fill made. Raycast is off by
// default so that decoration doesn't take touches meant for the buttons.
engine::Image* Picture(engine::RectTransform* rt, engine::Sprite* sprite, Color color = kWhite, bool raycast = false) {
    engine::Image* image = Fill(rt, color, raycast);
    if (sprite) image->SetSprite(sprite);
    return image;
}

// Nine-slice panel: the 190 borders keep the corners in shape while the middle stretches, so one
// sprite serves both large plates and narrow ribbons. The type must be set to Sliced, or the
// borders have no effect and the whole sprite is stretched.
engine::Image* Sliced(engine::RectTransform* rt, SpriteKeeper* keeper, Color color, bool raycast = false) {
    engine::Image* image = Picture(rt, keeper->KeepSliced("Sprites/Common/Panel_Bg", {190, 190, 190, 190}), color, raycast);
    image->SetType(engine::Image::Type::Sliced);
    return image;
}

engine::Sprite* Common(const char* name) {
    return SpriteAtlasDataManager::Instance().GetSprite(wabao::kCommonAtlas, name);
}

// A rounded button with a localized label.
engine::Button* LabelButton(engine::RectTransform* rt, SpriteKeeper* keeper, Color face, int key) {
    // The plate is both the face and the touch area of the button, hence raycast is on.
    engine::Image* plate = Picture(rt, keeper->KeepSliced("Sprites/HelpGame/Pill", {30, 30, 30, 30}), face, true);
    plate->SetType(engine::Image::Type::Sliced);
    // The child's name matters: BuildSingleAward looks it up as "Text" to add a shadow to it.
    auto* label = RectNode("Text", rt, rt->sizeDelta());
    Localized(label, 46, kWhite, key);
    Outlined(label, Rgb(0x1f5a12), 3);
    return ButtonOn(rt, plate);
}

// The cross is a plain "X" instead of a localized text, sized to half the button's height: a 100
// high button gets size 50, a 110 high one gets 55.
engine::Button* CloseCross(engine::RectTransform* rt, SpriteKeeper* keeper) {
    engine::Image* disc = Picture(rt, keeper->Keep("Sprites/HelpGame/Disc"), Rgb(0xe2574c), true);
    auto* mark = RectNode("Mark", rt, rt->sizeDelta());
    Plain(mark, int(rt->sizeDelta().y * 0.5f), kWhite)->SetText("X");
    Outlined(mark, Rgb(0x5a1410), 2);
    return ButtonOn(rt, disc);
}

void Glow(engine::RectTransform* parent, SpriteKeeper* keeper, engine::Vector2 size, Color tint) {
    Picture(RectNode("Glow", parent, size), keeper->Keep("Sprites/HelpGame/Glow"), tint);
}

// Adds a looping particle node that runs until its object is switched off or destroyed. It returns
// the node so that the sticker popup can keep it and rescale it per sticker; the award popup
// ignores the result and hides the parent instead.
engine::GameObject* Sparkles(const char* name, engine::Transform* parent, SpriteKeeper* keeper, Color from, Color to) {
    auto* node = RectNode(name, parent, {10, 10});
    auto* fx = node->gameObject()->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& p = fx->settings();
    p.loop = true;
    // With 14 particles a second living 1.2 seconds each, about 17 are in the air at once.
    p.rate = 14;
    p.lifetime = 1.2f;
    p.speed = 120;
    p.speedRandom = 60;
    p.size = 26;
    p.sizeRandom = 10;
    p.endSize = 0.2f;
    p.startColor = from;
    // Callers pass an end colour with alpha 0, so particles fade out instead of vanishing at the
    // end of their life.
    p.endColor = to;
    p.shapeScale = {260, 260, 0};
    auto* ui = node->gameObject()->AddComponent<engine::UIParticleSystem>();
    // The sparkles spread far beyond their 10 by 10 node, so they must not catch touches.
    ui->SetRaycastTarget(false);
    if (engine::Sprite* glow = keeper->Keep("Sprites/HelpGame/Glow")) ui->SetTexture(glow->sharedTexture());
    return node->gameObject();
}

// ---- The sticker popups ---------------------------------------------------------------------------------

engine::GameObject* BuildStickerPopup(engine::Transform* parent, bool album) {
    // One layout serves two panels. The album flag picks only the root name and the component;
    // both buttons and the title are built in either case, and WaBaoTieZhiPopup::Fill shows or
    // hides them for the form it is asked for.
    engine::RectTransform* root =
        StretchedRectNode(album ? WaBaoShowTieZhiInfo::kPanelName : WaBaoNewTieZhi::kPanelName, parent);
    // The keeper sits on the root as a component, so it goes away together with the panel whose
    // sprites it was asked to keep.
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    // The two branches have different pointer types, so one is cast to the shared base. The rest
    // of the wiring goes through that base.
    WaBaoTieZhiPopup* panel = album ? static_cast<WaBaoTieZhiPopup*>(root->gameObject()->AddComponent<WaBaoShowTieZhiInfo>())
                                    : root->gameObject()->AddComponent<WaBaoNewTieZhi>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Fade;
    // Created before Center so that it lies behind it, and raycast is on so that touches beside
    // the card stop here.
    Fill(StretchedRectNode("Bg", root), kDim, true);
    // Start enlarges Center on long screens. The backdrop is kept outside it and isn't affected by
    // that scale.
    auto* center = RectNode("Center", root, {820, 980}, {0, 40});
    panel->_centerTransform = center;
    Sliced(StretchedRectNode("Plate", center), keeper, Rgb(0xfff4df));
    auto* title = RectNode("Title", center, {760, 140}, {0, 520});
    panel->_title = title;
    // Title is what gets switched on and off, TitleRoot is what grows from zero; the two nodes
    // keep visibility and animation apart.
    auto* titleRoot = RectNode("TitleRoot", title, {760, 140});
    panel->titleRoot = titleRoot;
    Sliced(StretchedRectNode("Ribbon", titleRoot), keeper, Rgb(0xf0a030));
    // A ribbon of stars over the new sticker.
    for (int i = 0; i < 3; ++i) {
        // The middle star (i = 1) is 120 wide at x 0, raised by 10; its neighbours are 90 wide at
        // x -150 and 150.
        const float size = i == 1 ? 120.0f : 90.0f;
        Picture(RectNode("Star", titleRoot, {size, size}, {float(i - 1) * 150.0f, i == 1 ? 10.0f : 0.0f}),
                keeper->Keep("Sprites/WaBao/StarBurst"));
    }
    // Glow, sparkles and sticker share this root so that they grow in as one.
    auto* coinRoot = RectNode("CoinRoot", center, {620, 620}, {0, 90});
    panel->coinRoot = coinRoot;
    Glow(coinRoot, keeper, {620, 620}, {1, 0.9f, 0.55f, 0.8f});
    panel->particle = Sparkles("Particle", coinRoot, keeper, {1, 0.95f, 0.6f, 1}, {1, 0.8f, 0.3f, 0});
    // The sticker shown large: its table scale applies inside this holder.
    auto* holder = RectNode("IconHolder", coinRoot, {200, 200});
    // Fill overwrites the icon's own scale with the table value, so the enlargement has to sit on
    // the parent. A table scale of 0.5 ends up as 0.5 * 1.8 = 0.9.
    holder->SetLocalScale({1.8f, 1.8f, 1});
    auto* icon = RectNode("Icon", holder, {200, 200});
    panel->newIcon = Fill(icon, kWhite);
    auto* tip = RectNode("Tip", center, {720, 150}, {0, -290});
    // No key yet: Fill sets the one that belongs to the sticker.
    panel->_tipText = Localized(tip, 44, Rgb(0x5a3a1c));
    auto* cont = RectNode("ContinueBtn", center, {380, 130}, {0, -410});
    panel->continueBtn = LabelButton(cont, keeper, Rgb(0x49b83c), 4000004);
    auto* close = RectNode("CloseBtn", center, {100, 100}, {370, 470});
    panel->_closeBtn = CloseCross(close, keeper);
    // Used in the album form, where the cross fades in and unlocks closing when the fade is done.
    panel->_closeBtnCanvasGroup = close->gameObject()->AddComponent<engine::CanvasGroup>();
    return root->gameObject();
}

// ---- The rules tip --------------------------------------------------------------------------------------

engine::GameObject* BuildTipView(engine::Transform* parent) {
    // Builds an empty frame. WaBaoTipView::Start fills in the pictures and texts and picks the
    // title from the running theme, then animates the parts, so each animated part needs its own
    // CanvasGroup or transform stored here.
    auto* root = StretchedRectNode(WaBaoTipView::kPanelName, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* panel = root->gameObject()->AddComponent<WaBaoTipView>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    Fill(StretchedRectNode("Bg", root), kDim, true);
    auto* center = RectNode("Center", root, {960, 1500}, {0, 0});
    Sliced(StretchedRectNode("Plate", center), keeper, Rgb(0xfff4df));
    auto* titles = RectNode("Titles", center, {800, 220}, {0, 700});
    // One group over the four titles is enough for the fade, since at most one of them is active.
    panel->_titleCanvasGroup = titles->gameObject()->AddComponent<engine::CanvasGroup>();
    // The order is tied to the theme ids: index i belongs to theme 10000 + i, so theme 10002 shows
    // "spring_title". Reordering the list would put the wrong title on a theme.
    static const char* kTitleSprites[4] = {"sticker_title", "winter_title", "spring_title", "summer_title"};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "_title_" + std::to_string(10000 + i);
        auto* t = RectNode(name.c_str(), titles, {800, 220});
        Picture(t, SpriteAtlasDataManager::Instance().GetSprite(wabao::kAtlas, kTitleSprites[i]))->SetPreserveAspect(true);
        // Hidden until Start switches on the one that matches the theme.
        t->gameObject()->SetActive(false);
        panel->_titles[std::size_t(i)] = t;
    }
    // Three steps down the popup, each a picture beside its text, arrows between them.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Step" + std::to_string(i + 1);
        // The steps land at y 440, 130 and -180. They are 270 high, which leaves a gap of 40
        // between them.
        const float y = 440.0f - float(i) * 310.0f;
        auto* step = RectNode(name.c_str(), center, {860, 270}, {0, y});
        panel->steps[std::size_t(i)] = step->gameObject()->AddComponent<engine::CanvasGroup>();
        Sliced(StretchedRectNode("Plate", step), keeper, Rgb(0xf3dfbd));
        auto* desc = RectNode("Desc", step, {240, 240}, {-290, 0});
        panel->descs[std::size_t(i)] = desc;
        panel->descImages[std::size_t(i)] = Fill(desc, kWhite);
        panel->descImages[std::size_t(i)]->SetPreserveAspect(true);
        auto* text = RectNode("Text", step, {540, 240}, {120, 0});
        panel->descTexts[std::size_t(i)] = Localized(text, 38, Rgb(0x5a3a1c));
        // Arrows lie between steps, so the last step has none. At y - 155 they are centred midway
        // between two steps, at 285 and -25, below the picture column.
        if (i < 2) {
            const std::string an = "Arrow" + std::to_string(i + 1);
            auto* arrow = RectNode(an.c_str(), center, {56, 56}, {-290, y - 155});
            panel->arrows[std::size_t(i)] = arrow->gameObject()->AddComponent<engine::CanvasGroup>();
            Picture(arrow, keeper->Keep("Sprites/WaBao/Spark"), Rgb(0xf0a030));
        }
    }
    // A thin divider: the third step ends at -315 and the tip below starts at -360, so -330 falls
    // in the gap.
    auto* rank = RectNode("RankImage", center, {760, 6}, {0, -330});
    Fill(rank, Rgb(0xd9b98a));
    panel->rankImage = rank->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* tipRoot = RectNode("TipRoot", center, {860, 300}, {0, -510});
    // Both the transform and the group are kept because Start scales and fades the tip with
    // different delays.
    panel->tipTrasnfrom = tipRoot;
    panel->_tip = tipRoot->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* pic = RectNode("Desc4", tipRoot, {220, 220}, {-300, 0});
    // The tip uses slot 3 of the arrays whose slots 0 to 2 belong to the steps, which lets Start
    // fill all four in one loop.
    panel->descImages[3] = Fill(pic, kWhite);
    panel->descImages[3]->SetPreserveAspect(true);
    auto* text4 = RectNode("Text", tipRoot, {560, 280}, {110, 0});
    panel->descTexts[3] = Localized(text4, 38, Rgb(0x5a3a1c));
    auto* close = RectNode("CloseBtn", center, {110, 110}, {430, 720});
    panel->_closeBtn = CloseCross(close, keeper);
    return root->gameObject();
}

// ---- The single award -----------------------------------------------------------------------------------

engine::GameObject* BuildSingleAward(engine::Transform* parent) {
    // Builds the layout without an award; SetData puts in the icon and count. The coin template,
    // burst and counter hang on the root, not on Center, so the scale that Start gives Center
    // doesn't reach them.
    auto* root = StretchedRectNode(WaBaoSingleAwardUIPanel::kPanelName, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* panel = root->gameObject()->AddComponent<WaBaoSingleAwardUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    auto* bg = StretchedRectNode("FadeBg", root);
    Fill(bg, {0.04f, 0.02f, 0.08f, 0.85f}, true);
    panel->_fadeBg = bg->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* center = RectNode("Center", root, {900, 1000}, {0, 40});
    panel->_centerTransform = center;
    auto* title = RectNode("Title", center, {800, 150}, {0, 330});
    panel->_titleCanvasGroup = title->gameObject()->AddComponent<engine::CanvasGroup>();
    Sliced(StretchedRectNode("Ribbon", title), keeper, Rgb(0xf0a030));
    auto* titleText = RectNode("Text", title, {760, 130});
    Localized(titleText, 60, kWhite, 4040029);
    Outlined(titleText, Rgb(0x7a3f08), 3);
    // Glow and sparkles live under one node so that a single SetActive(false) removes both when
    // the award is claimed.
    auto* particle = RectNode("ItemParticle", center, {420, 420}, {0, 20});
    panel->_itemParticle = particle;
    Glow(particle, keeper, {420, 420}, {1, 0.88f, 0.45f, 0.9f});
    Sparkles("Sparkles", particle, keeper, {1, 0.95f, 0.6f, 1}, {1, 0.8f, 0.3f, 0});
    // Separate from the particle node at the same spot, because a non-coin award moves this node
    // into the claim button.
    auto* item = RectNode("ItemIcon", center, {220, 220}, {0, 20});
    panel->_itemIcon = item;
    panel->_itemCanvasGroup = item->gameObject()->AddComponent<engine::CanvasGroup>();
    panel->_icon = Fill(RectNode("Icon", item, {220, 220}), kWhite);
    panel->_icon->SetPreserveAspect(true);
    auto* count = RectNode("Count", center, {400, 110}, {0, -150});
    panel->_itemCountText = Localized(count, 70, kWhite);
    Outlined(count, Rgb(0x8a4b12), 3);
    panel->_itemCountGroup = count->gameObject()->AddComponent<engine::CanvasGroup>();
    // Group and button are two nodes on purpose: the group grows in and fades out, while the
    // button inside does its own bounce and shrink.
    auto* btnGroup = RectNode("BtnGroup", center, {420, 140}, {0, -330});
    panel->_btnGroup = btnGroup->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* claim = RectNode("ClaimBtn", btnGroup, {420, 140});
    panel->_claimBtn = LabelButton(claim, keeper, Rgb(0x49b83c), 4000004);
    // Relies on the child name that LabelButton gives its label. HideClaimButton fades this shadow
    // with a tween of its own.
    claim->Find("Text")->gameObject()->AddComponent<engine::Shadow>()->SetEffectColor({0, 0, 0, 0.4f});

    // The coin burst flies from the item to the panel's own coin counter.
    auto* coin = RectNode("CoinTemplate", root, {80, 80});
    auto* coinImage = Picture(coin, keeper->Keep("Sprites/Common/Coin"));
    coinImage->SetPreserveAspect(true);
    // The template stays hidden; it is there to be handed to the burst as mCoin.
    coin->gameObject()->SetActive(false);
    auto* effect = RectNode("CoinEffect", root, {0, 0});
    auto* burst = effect->gameObject()->AddComponent<CoinEffect>();
    burst->mCoin = coin->gameObject();
    burst->EndScale = 0.8f;
    panel->_coinEffect = burst;
    // The counter is optional. If the template can't be loaded or instantiated, the panel still
    // opens, with _coinBar left null and no target set on the burst.
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(kCoinBarKey)) {
        engine::GameObject* bar = tpl->Instantiate(root, false);
        // Released before the null check, so the loaded template is given back even when no
        // instance came out of it.
        engine::AssetStore::Instance().Release(tpl);
        if (bar) {
            auto* barRect = static_cast<engine::RectTransform*>(bar->transform());
            // Both anchors go to the centre before the position is set, since an anchored position
            // is measured from the anchors: 330 left of the centre and 860 above it.
            barRect->SetAnchorMin({0.5f, 0.5f});
            barRect->SetAnchorMax({0.5f, 0.5f});
            barRect->SetAnchoredPosition({-330, 860});
            panel->_coinBar = barRect;
            panel->_coinBarScript = bar->GetComponent<CoinBar>();
            // SetData hides the counter through this group and brings it back only for coins.
            // Without the group it would show for other awards too.
            if (!bar->GetComponent<engine::CanvasGroup>()) bar->AddComponent<engine::CanvasGroup>();
            burst->TargetTransform = static_cast<engine::RectTransform*>(barRect->Find("Icon"));
        }
    }
    return root->gameObject();
}

// ---- The wand flight ------------------------------------------------------------------------------------

engine::GameObject* BuildWandFlight(engine::Transform* parent) {
    // Has no backdrop and no buttons, unlike the popups above: the panel runs by itself from an
    // event and removes itself when the flight is over.
    auto* root = StretchedRectNode(FinishGetMagicWandUIPanel::kPanelName, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* panel = root->gameObject()->AddComponent<FinishGetMagicWandUIPanel>();
    auto* center = RectNode("Center", root, {300, 130});
    // The badge of icon and count as a whole. OnStart moves it next to the target and scales it.
    panel->_centerRoot = center;
    Picture(StretchedRectNode("Plate", center), keeper->KeepSliced("Sprites/HelpGame/Pill", {30, 30, 30, 30}),
            Rgb(0x2b1a40, 0.85f))
        ->SetType(engine::Image::Type::Sliced);
    // Besides being shown, the icon gives the flight its start point and its coordinate space.
    auto* icon = RectNode("Icon", center, {110, 110}, {-80, 0});
    panel->_icon = icon;
    panel->_iconImage = Fill(icon, kWhite);
    panel->_iconImage->SetPreserveAspect(true);
    auto* text = RectNode("Count", center, {170, 110}, {60, 0});
    engine::Text* count = Plain(text, 60, kWhite);
    // FadeAndFly fetches this Outline from the text's object and fades its colour separately from
    // the group.
    auto* outline = text->gameObject()->AddComponent<engine::Outline>();
    outline->SetEffectColor(Rgb(0x2b1a40));
    panel->_countText = count;
    panel->_countCanvasGroup = text->gameObject()->AddComponent<engine::CanvasGroup>();
    (void)Common;
    return root->gameObject();
}

}  // namespace

// The key is UIManager's prefix plus the panel name, the same name the builder gives its root, so
// the two must stay in step. The sticker popup is registered twice through lambdas because its
// builder needs the extra album flag; the other builders fit the signature as they are.
void RegisterWaBaoPopupTemplates(engine::AssetStore& store) {
    const std::string prefix(UIManager::kTemplatePrefix);
    store.RegisterTemplate(prefix + WaBaoNewTieZhi::kPanelName, [](engine::Transform* p) { return BuildStickerPopup(p, false); });
    store.RegisterTemplate(prefix + WaBaoShowTieZhiInfo::kPanelName, [](engine::Transform* p) { return BuildStickerPopup(p, true); });
    store.RegisterTemplate(prefix + WaBaoTipView::kPanelName, BuildTipView);
    store.RegisterTemplate(prefix + WaBaoSingleAwardUIPanel::kPanelName, BuildSingleAward);
    store.RegisterTemplate(prefix + FinishGetMagicWandUIPanel::kPanelName, BuildWandFlight);
}

}  // namespace tessavel
