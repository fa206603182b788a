// "Main/FinishGetAwardUIPanel" on the 1080 x 1920 canvas: the dimming background, the coin bar at
// the top, and the award card: the title ribbon, the award (the big coin, the decoration piece's
// skeleton or the event item) in its light, "+n", the hint line, the green double button with its
// video mark and "x2" badge, the take button under it, and the coin burst that flies to the bar.
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Template.h"
#include "engine/text/Shadow.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/UIManager.h"
#include "gameui/rewards/RewardContent.h"
#include "level/finish/FinishGetAwardUIPanel.h"
#include "level/finish/FinishTemplateNodes.h"

namespace tessavel {

namespace {

using namespace barnodes;
using namespace finishnodes;
using engine::Color;

constexpr const char* kPieceSkeleton = "Finish/PieceSkeleton";

// One award display: the light behind, its sparkles, and what is won in front.
engine::RectTransform* AwardDisplay(const char* name, engine::Transform* parent, engine::RectTransform** light,
                                    engine::GameObject** particles) {
    // The light and the sparkles are the root's first children, so whatever the caller adds to the
    // returned root afterwards comes later in the sibling order and is drawn over them.
    auto* root = RectNode(name, parent, {460, 460});
    *light = Light(root, {460, 460});
    *particles = Sparkles(root, 230)->gameObject();
    return root;
}

// Builds the whole tree under `parent` and fills the panel's references as each node is made,
// because the panel never looks its children up by name here. A new node that the panel has to
// drive therefore needs its own assignment. The number labels stay without text; only the title
// gets its key at build time.
engine::GameObject* BuildFinishGetAwardPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(FinishGetAwardUIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<FinishGetAwardUIPanel>();
    // One keeper on the root serves the helpers below that take it, so it has to exist before the
    // first of them, the title ribbon.
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;

    auto* bg = StretchedRectNode("Bg", root);
    Fill(bg, {0.05f, 0.04f, 0.12f, 0.78f}, true);
    // The background is a sibling of Center, not its parent, so fading this group leaves the card
    // and the coin bar at full strength.
    panel->_bgCanvasGroup = Group(bg);

    // Anchored to the top edge, so y = -160 is measured down from there. It also stands outside
    // Center, so moving or scaling the card leaves the bar in place.
    auto* coinBarRoot = RectNode("CoinBar", root, {300, 90}, {0, -160}, {0.5f, 1});
    // The bar comes from its own template. If that is missing or yields no object, _coinBarScript
    // stays unset, while coinBarRoot still exists as the target of the coin burst.
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kCoinBarKey)))
        if (engine::GameObject* go = tpl->Instantiate(coinBarRoot, false))
            panel->_coinBarScript = go->GetComponent<CoinBar>();

    auto* center = RectNode("Center", root, {820, 1180}, {0, -40});
    panel->_centerTransform = center;

    auto* title = RectNode("TitleRoot", center, {760, 150}, {0, 470});
    panel->_tittleRoot = title;
    panel->_titleCanvasGroup = Group(title);
    Ribbon(title, keeper);
    auto* titleText = RectNode("TitleText", title, {700, 110}, {0, 8});
    LocalLabel(titleText, 58, Color::white())->SetKey(kAwardTitleKey);
    auto* outline = titleText->gameObject()->AddComponent<CircleOutline>();
    outline->SetEffectColor({0.55f, 0.32f, 0.05f, 1});
    outline->SetEffectDistance({3, -3});
    panel->_titleCircleOutline = outline;

    // The three award displays lie on top of each other in this node. Only the coin is left
    // active, which matches the panel's initial _shownRoot of Coin.
    auto* awards = RectNode("AwardRoot", center, {460, 460}, {0, 150});
    engine::RectTransform* light = nullptr;
    engine::GameObject* particles = nullptr;
    auto* coinRoot = AwardDisplay("CoinRoot", awards, &light, &particles);
    panel->_coinRoot = coinRoot;
    panel->_CoinRotateLight = light;
    panel->_CoinParticles = particles;
    auto* coin = RectNode("CoinIcon", coinRoot, {210, 210});
    panel->_coinIconImage = Icon(coin, "Coin");
    panel->_coinIcon = coin->gameObject();

    // This call overwrites `light` and `particles`, so the coin's pair had to be stored in the
    // panel before it.
    auto* pieceRoot = AwardDisplay("PieceRoot", awards, &light, &particles);
    panel->_pieceRoot = pieceRoot;
    panel->_pieceRotateLight = light;
    panel->_pieceParticles = particles;
    auto* piece = RectNode("PieceSkeleton", pieceRoot, {260, 260});
    auto* skeleton = piece->gameObject()->AddComponent<engine::SkeletonGraphic>();
    skeleton->SetRaycastTarget(false);
    SetSkeletonFromStore(skeleton, kPieceSkeleton);
    panel->_pieceSkeletonGraphic = skeleton;
    pieceRoot->gameObject()->SetActive(false);

    auto* compRoot = RectNode("CompRoot", awards, {460, 460});
    // The event item's light is not kept and it has no sparkles; the panel holds only the root and
    // the image of this display.
    Light(compRoot, {460, 460});
    auto* comp = RectNode("CompImage", compRoot, {230, 230});
    panel->_compImage = Fill(comp, {0.86f, 0.25f, 0.27f, 1});
    compRoot->gameObject()->SetActive(false);
    panel->_compRoot = compRoot;

    auto* coins = RectNode("GetCoins", center, {500, 150}, {0, -120});
    panel->_getCoins = LocalLabel(coins, 96, kGold);
    Outlined(coins, {0.45f, 0.25f, 0.02f, 1});

    auto* tip = RectNode("TipRoot", center, {640, 60}, {0, -205});
    panel->_tipRoot = tip;
    panel->_tipCanvasGroup = Group(tip);
    for (int i = 0; i < 5; ++i) {
        // Five stars at a step of 70 are centred on the tip: i = 0 gives x = -140, i = 2 gives 0
        // and i = 4 gives 140. At 44 wide they leave gaps of 26.
        auto* star = RectNode("Star", tip, {44, 44}, {-140.0f + 70.0f * float(i), 0});
        Round(star, keeper, kGold);
        // The star sprite replaces the look that Round gave the node, so Round has to run first to
        // provide the Image. Without the sprite the gold shape stays.
        if (engine::Sprite* s = keeper->Keep("Sprites/Common/Star")) {
            auto* image = star->gameObject()->GetComponent<engine::Image>();
            image->SetSprite(s);
            image->SetPreserveAspect(true);
        }
    }

    auto* doubleRoot = RectNode("DoubleRoot", center, {520, 170}, {0, -330});
    auto* doubleBtn = RectNode("DoubleBtn", doubleRoot, {500, 160});
    panel->_doubleBtn = RoundButton(doubleBtn, keeper, kButtonGreen);
    // The mark, the coin, the count and the badge are all children of the button, so this one
    // group fades them together with it.
    panel->_doubleBtnCanvasGroup = Group(doubleBtn);
    auto* ad = RectNode("AdMark", doubleBtn, {80, 80}, {-160, 0});
    Fill(ad, {0.12f, 0.35f, 0.16f, 0.85f})->SetSprite(keeper->Keep("Sprites/HelpGame/Disc"));
    Label(StretchedRectNode("Play", ad), 44, Color::white())->SetText("▶");
    panel->_doubleBtnAd = ad->gameObject();
    Icon(RectNode("Coin", doubleBtn, {76, 76}, {-40, 0}), "Coin");
    auto* doubleCount = RectNode("Count", doubleBtn, {200, 110}, {80, 0});
    panel->_doubleCount = LocalLabel(doubleCount, 64, Color::white());
    Shadowed(doubleCount);
    // The badge hangs over the button's upper right corner: its right edge is at 230 + 55 = 285
    // against the button's 250, its top at 62 + 55 = 117 against 80.
    auto* discount = RectNode("Discount", doubleBtn, {110, 110}, {230, 62});
    Round(discount, keeper, {0.9f, 0.22f, 0.2f, 1});
    panel->_discount = LocalLabel(StretchedRectNode("Text", discount), 46, Color::white());

    // A child of Center rather than of DoubleRoot, so it can stay when the double button is
    // hidden. Its top edge at -440 leaves 30 below the double button's bottom at -410.
    auto* singleBtn = RectNode("SingleBtn", center, {360, 120}, {0, -500});
    panel->_singleBtn = RoundButton(singleBtn, keeper, kButtonBlue);
    Icon(RectNode("Coin", singleBtn, {64, 64}, {-60, 0}), "Coin");
    auto* singleCount = RectNode("Count", singleBtn, {180, 90}, {40, 0});
    panel->_singleCount = LocalLabel(singleCount, 54, Color::white());
    Shadowed(singleCount);

    auto* hand = RectNode("NewPlayerTip", singleBtn, {130, 130}, {170, -60});
    if (engine::Sprite* s = keeper->Keep("Guide/Hand")) {
        auto* image = Fill(hand, Color::white());
        image->SetSprite(s);
        image->SetPreserveAspect(true);
    }
    // The hand starts hidden, and the node is stored even when its sprite is missing, so the
    // panel's reference is set either way.
    hand->gameObject()->SetActive(false);
    panel->_newPlayerTip1 = hand->gameObject();

    // The burst: copies of the coin from the pressed button (or the big coin) to the coin bar.
    panel->_coinEffect = CoinBurst(root, coin, coinBarRoot);
    return root->gameObject();
}

}  // namespace

// Hands over only the builder function; no node is made here. The key's last part and the root
// node's name both come from kPanelName, so they change together.
void RegisterFinishGetAwardTemplate(engine::AssetStore& store) {
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + FinishGetAwardUIPanel::kPanelName,
                           BuildFinishGetAwardPanel);
}

}  // namespace tessavel
