// "Main/ProgressOverUIPanel" on the 1080 x 1920 canvas: the dimming background, the coin bar at the
// top, the dialog with its title, the big coin in its shine, "+n", the percent line and the claim
// button, and the coin burst that flies to the coin bar.
#include "engine/assets/Template.h"
#include "framework/ui/UIManager.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"
#include "level/screen/GameTopBarNodes.h"
#include "level/screen/ProgressOverUIPanel.h"

namespace tessavel {

namespace {

using namespace barnodes;

engine::GameObject* BuildProgressOverPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(ProgressOverUIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<ProgressOverUIPanel>();
    auto* bg = StretchedRectNode("FadeBg", root);
    Fill(bg, kDim, true);
    panel->_fadeBg = Group(bg);

    auto* coinBarRoot = RectNode("CoinBar", root, {300, 90}, {0, -160}, {0.5f, 1});
    panel->_coinBar = coinBarRoot;
    panel->_coinBarCanvasGroup = Group(coinBarRoot);
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kCoinBarKey)))
        if (engine::GameObject* go = tpl->Instantiate(coinBarRoot, false)) panel->_coinBarScript = go->GetComponent<CoinBar>();

    auto* center = RectNode("Center", root, {820, 860});
    panel->_centerTransform = center;
    Fill(center, kPanel, true);
    auto* title = RectNode("TitleRoot", center, {700, 120}, {0, 340});
    panel->_tittleRoot = title;
    panel->_tittleCanvasGroup = Group(title);
    Fill(title, kGold);
    Label(StretchedRectNode("TitleText", title), 56, engine::Color::white())->SetText("★");

    auto* light = RectNode("RotateLight", center, {380, 380}, {0, 100});
    Fill(light, {1, 0.9f, 0.5f, 0.45f});
    panel->_rotateLight = light;
    auto* particles = RectNode("Particles", center, {420, 420}, {0, 100});
    Fill(particles, {1, 0.95f, 0.7f, 0.35f});
    panel->_particles = particles->gameObject();
    auto* coin = RectNode("CoinIcon", center, {200, 200}, {0, 100});
    Icon(coin, "Coin");
    panel->_coinIcon = coin;

    auto* coins = RectNode("GetCoins", center, {400, 90}, {0, -60});
    panel->_getCoins = LocalLabel(coins, 64, kGold);
    panel->_getCoinsCanvasGroup = Group(coins);
    auto* content = RectNode("Content", center, {700, 100}, {0, -160});
    panel->_content = LocalLabel(content, 40);
    panel->_contentCanvasGroup = Group(content);

    auto* buttons = RectNode("BtnGroup", center, {400, 140}, {0, -320});
    panel->_btnGroup = Group(buttons);
    auto* claim = RectNode("ClaimBtn", buttons, {360, 130});
    panel->_claimBtn = ButtonNode(claim, kGreen);
    Label(StretchedRectNode("Text", claim), 48, engine::Color::white())->SetText("OK");

    // The burst: copies of the coin from the big coin to the coin bar.
    panel->_coinEffect = CoinBurst(root, coin, coinBarRoot);
    return root->gameObject();
}

}  // namespace

void RegisterProgressOverUIPanelTemplate(engine::AssetStore& store) {
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + ProgressOverUIPanel::kPanelName,
                           BuildProgressOverPanel);
}

}  // namespace tessavel
