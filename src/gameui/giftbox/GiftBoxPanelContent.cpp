// The code-built gift-box panel and chest. Their look is ours; what the panel relies on is the
// wiring: the backdrop image, the reward layer and the glow layer in the middle, the title and tip
// with their opacity groups, the collect button (with an opacity group for its fade), the coin bar
// and the coin burst flying into its icon. The chest is a skeleton graphic with the animations
// "active", "Open", "Open_1" and "light", and a disabled state animation whose trigger
// "GiftBoxDisAppear" shrinks and fades it.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/LogUtility.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

// Sprite keys that BuildPanel resolves through the panel's keeper.
constexpr const char* kCoinSprite = "Sprites/Common/Coin";
constexpr const char* kButtonSprite = "Sprites/Common/Button_Green";

// Unlike the reward views' counts, these labels carry an outline from the start and keep the
// default vertical overflow, so a larger font size needs a check against the height of the node's
// box.
engine::Text* Label(engine::RectTransform* rt, int size) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(Color::white());
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    rt->gameObject()->AddComponent<engine::Outline>()->SetEffectColor({0.35f, 0.15f, 0.05f, 1});
    return text;
}

// Creates the children back to front, since later siblings draw over earlier ones: backdrop, chest
// layers, texts, button, coins, then the coin bar. Moving a block changes what covers what. The
// panel component is added once the nodes it points to exist; the coin bar is the exception and is
// wired afterwards.
engine::GameObject* BuildPanel(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(giftbox::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();

    engine::RectTransform* bg = StretchedRectNode("BlackBg", root);
    auto* bgImage = bg->gameObject()->AddComponent<engine::Image>();
    // Starts fully transparent, so the panel can open without a black flash before the backdrop is
    // faded in.
    bgImage->SetColor({0, 0, 0, 0});
    bgImage->SetRaycastTarget(true);  // nothing under the show takes taps

    // Both layers have zero size and serve as plain anchor points, so what is placed in them is
    // positioned around the middle of the screen.
    engine::RectTransform* layer = RectNode("RewardBoxLayer", root, {0, 0});
    engine::RectTransform* glow = RectNode("GiftBoxMask", root, {0, 0});

    engine::RectTransform* title = RectNode("Title", root, {1000, 140}, {0, 760});
    engine::Text* titleText = Label(title, 80);
    auto* titleGroup = title->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::RectTransform* tip = RectNode("Tip", root, {1000, 90}, {0, -470});
    engine::Text* tipText = Label(tip, 46);
    auto* tipGroup = tip->gameObject()->AddComponent<engine::CanvasGroup>();

    engine::RectTransform* btnRect = RectNode("GetRewardBtn", root, {360, 135}, {0, -560});
    auto* btnImage = btnRect->gameObject()->AddComponent<engine::Image>();
    btnImage->SetSprite(keeper->Keep(kButtonSprite));
    btnImage->SetColor(Color::white());
    auto* button = btnRect->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(btnImage);
    // The panel has no field for this group, so code that fades the button has to get it from the
    // button's own object.
    btnRect->gameObject()->AddComponent<engine::CanvasGroup>();

    // The coin the burst clones, hidden, and the burst itself.
    engine::RectTransform* coin = RectNode("CoinTemplate", root, {80, 80});
    auto* coinImage = coin->gameObject()->AddComponent<engine::Image>();
    coinImage->SetSprite(keeper->Keep(kCoinSprite));
    coinImage->SetRaycastTarget(false);
    coinImage->SetPreserveAspect(true);
    // The template coin stays inactive so that it isn't seen in the middle of the panel; a copy of
    // it has to be activated to show.
    coin->gameObject()->SetActive(false);
    engine::RectTransform* effectRect = RectNode("CoinEffect", root, {0, 0});
    auto* burst = effectRect->gameObject()->AddComponent<CoinEffect>();
    burst->mCoin = coin->gameObject();
    burst->EndScale = 0.8f;

    auto* panel = go->AddComponent<FlyRewardGiftBoxAndOpen>();
    panel->blackBgImg = bgImage;
    panel->rewardBoxLayer = layer;
    panel->giftBoxMask = glow;
    panel->getRewardBtn = button;
    panel->coinEffect = burst;
    panel->_titleText = titleText;
    panel->_titleCanvasGroup = titleGroup;
    panel->_tipText = tipText;
    panel->_tipCanvasGroup = tipGroup;

    // The coin bar top left, over everything: coins fly as children of its icon.
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(kCoinBarKey)) {
        engine::GameObject* bar = tpl->Instantiate(root, false);
        // The template is released only after the clone has been made from it.
        engine::AssetStore::Instance().Release(tpl);
        if (bar) {
            auto* barRect = static_cast<engine::RectTransform*>(bar->transform());
            // Both anchors are put at the parent's centre before the position is set, because the
            // position is measured from them: -330 is left of the centre and 860 is 100 above the
            // title's 760.
            barRect->SetAnchorMin({0.5f, 0.5f});
            barRect->SetAnchorMax({0.5f, 0.5f});
            barRect->SetAnchoredPosition({-330, 860});
            panel->coinBar = bar->GetComponent<CoinBar>();
            panel->_coinBarCanvasGroup = bar->GetComponent<engine::CanvasGroup>();
            // The coins' target is found by name, so the coin bar template must keep a child
            // called "Icon"; if Find returns null, the target is null too.
            burst->TargetTransform = static_cast<engine::RectTransform*>(barRect->Find("Icon"));
        }
    } else {
        LogUtility::LogWarning("gift box: no coin bar template; coins are counted without flying");
    }
    return go;
}

// Returns null both when the asset is missing and when its JSON cannot be parsed, with a log line
// for each case. The chest is then built without a state animation, so the caller must accept
// null.
std::shared_ptr<const engine::AnimatorController> ChestStateController() {
    auto json = engine::AssetStore::Instance().Load<engine::TextAsset>(kGiftChestStateKey);
    if (!json) {
        LogUtility::LogWarning(std::string("gift box: no chest state animation ") +
                               std::string(kGiftChestStateKey));
        return nullptr;
    }
    std::string error;
    auto controller = engine::AnimatorController::FromJson(json->text(), &error);
    // Released after parsing, as FromJson reads the text that this asset holds; from here on just
    // the controller is used.
    engine::AssetStore::Instance().Release(json);
    if (!controller) LogUtility::LogWarning("gift box: chest state animation: " + error);
    return controller;
}

engine::GameObject* BuildChest(engine::Transform* parent) {
    engine::RectTransform* root = RectNode("GiftChest", parent, {340, 340});
    engine::GameObject* go = root->gameObject();
    // An opacity group on the root lets the chest and whatever is put under it fade as one.
    go->AddComponent<engine::CanvasGroup>();
    auto* skeleton = go->AddComponent<engine::SkeletonGraphic>();
    // Taps on the chest pass through to whatever lies behind it.
    skeleton->SetRaycastTarget(false);
    SetSkeletonFromStore(skeleton, std::string(kGiftChestSkeletonKey));
    if (auto controller = ChestStateController()) {
        auto* animator = go->AddComponent<engine::Animator>();
        animator->SetController(controller);
        // Left disabled so that the state animation doesn't drive the chest while other code moves
        // it. It must be enabled before its trigger can have an effect.
        animator->SetEnabled(false);
    }
    return go;
}

}  // namespace

// Registers the panel's component types first, then the builders. The panel's key is built from
// kPanelName, which also names the root node, so changing that constant changes both, along with
// the name callers open the panel by.
void RegisterGiftBoxPanelTemplates(engine::AssetStore& store) {
    RegisterGiftBoxPanelComponents();
    store.RegisterTemplate(std::string("Main/") + giftbox::kPanelName, BuildPanel);
    store.RegisterTemplate(kGiftChestKey, BuildChest);
}

}  // namespace tessavel
