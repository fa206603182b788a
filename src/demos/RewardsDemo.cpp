/*
 * Lays out a page with a coin bar, a star bar and a column of buttons, each button playing one
 * reward effect. The entry function registers the templates, prepares the canvas and adds a host
 * component; the host builds the widgets from its Start, at once or after polling the readiness
 * callback frame by frame. Stored amounts and shown amounts are kept apart: the pay and pieces
 * handlers change the game data quietly first, and an event tells the bar to count only when the
 * icons land. Click handlers hold Ref handles and test the ones they depend on before using them.
 */
#include "demos/RewardsDemo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "demos/DemoScene.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/DeviceClock.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gameui/rewards/AwardPanels.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

// One minute of steady clock time. It is compared once per frame, so the wait ends on the first
// frame past the limit.
constexpr std::int64_t kReadyLimitMs = 60000;

// Both anchors are set to the same point, so the size delta is the node's full size and the
// position is an offset from that point of the parent. With anchor {0.5, 0.5}, position {0, 300}
// is 300 above the parent's centre.
engine::RectTransform* Node(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                            Vector2 size) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

// Takes the parent's size delta as its own size, which is the real size only for a parent whose
// two anchors coincide, as those made by Node do. The raycast target is off so that a press on the
// words reaches the button's image beneath.
engine::Text* Caption(engine::RectTransform* parent, const std::string& text, int size) {
    auto* rt = Node("Text", parent, {0.5f, 0.5f}, {0, 0}, parent->sizeDelta());
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->SetFontSize(size);
    label->SetColor(Color::white());
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

// Gives null, after logging the key, when the template does not load, so callers must test the
// result. The loaded template is released as soon as the copy exists; the copy belongs to the
// given parent.
engine::GameObject* Instantiate(std::string_view key, engine::Transform* parent) {
    auto tpl = engine::AssetStore::Instance().Load<engine::Template>(key);
    if (!tpl) {
        LogUtility::LogError("rewards demo: no template " + std::string(key));
        return nullptr;
    }
    engine::GameObject* go = tpl->Instantiate(parent, false);
    engine::AssetStore::Instance().Release(tpl);
    return go;
}

// Sits on the canvas object itself, so its transform is the parent of everything the demo builds.
// Both callbacks are assigned after the component is added and may be empty.
class RewardsDemoHost : public BaseMonoBehaviour {
public:
    std::function<bool()> ready;
    std::function<void(engine::Transform*)> openGiftBox;

protected:
    void Start() override {
        // An empty callback must be tested first, since calling an empty std::function throws.
        // When the answer is already true the scene is built within Start, without a coroutine.
        if (!ready || ready()) {
            Build();
            return;
        }
        StartCoroutine(WaitAndBuild());
    }

private:
    // The data start-up waits on the worker, so its limit is real time: a scripted run steps frames
    // back to back. Past it the scene is built on what loaded, rather than never.
    engine::Routine WaitAndBuild() {
        const std::int64_t startedMs = DeviceClock::Instance().SteadyMilliseconds();
        while (!ready()) {
            if (DeviceClock::Instance().SteadyMilliseconds() - startedMs > kReadyLimitMs) {
                LogUtility::LogError("rewards demo: the game data did not start");
                break;
            }
            co_await engine::Wait::NextFrame();
        }
        Build();
    }

    // Hangs the button on the canvas centre at height y. The callers step y by 160 from 300 down
    // to -500, which leaves 40 between buttons 120 high. The image comes before the button because
    // the button takes it as its target graphic.
    engine::Button* DemoButton(const char* name, const std::string& text, float y, Color color) {
        engine::RectTransform* rt = Node(name, transform(), {0.5f, 0.5f}, {0, y}, {520, 120});
        auto* image = rt->gameObject()->AddComponent<engine::Image>();
        image->SetColor(color);
        auto* button = rt->gameObject()->AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        Caption(rt, text, 44);
        return button;
    }

    // Runs once, from Start or from the end of the wait. Later siblings draw over earlier ones, so
    // the order of creation here is also the order of layers, apart from the nodes moved
    // explicitly.
    void Build() {
        engine::Transform* root = transform();
        auto* bg = Node("Background", root, {0.5f, 0.5f}, {0, 0}, {1080, 2400});
        auto* bgImage = bg->gameObject()->AddComponent<engine::Image>();
        bgImage->SetColor({0.93f, 0.9f, 0.84f, 1});
        bgImage->SetRaycastTarget(false);
        // Moved to the front of the sibling list so that it draws behind whatever the canvas
        // already holds.
        bg->SetAsFirstSibling();

        engine::GameObject* coinBar = Instantiate(kCoinBarKey, root);
        engine::GameObject* starBar = Instantiate(kStarBarKey, root);
        // Everything below needs both bars, for their icons are the targets of the effects. If one
        // is absent the page stays without buttons, and Instantiate has already logged which key
        // failed.
        if (!coinBar || !starBar) return;
        auto* coinRect = static_cast<engine::RectTransform*>(coinBar->transform());
        coinRect->SetAnchoredPosition({-330, 860});
        auto* starRect = static_cast<engine::RectTransform*>(starBar->transform());
        starRect->SetAnchoredPosition({330, 860});
        auto* coinIcon = static_cast<engine::RectTransform*>(coinRect->Find("Icon"));
        auto* starIcon = static_cast<engine::RectTransform*>(starRect->Find("Icon"));

        // The leaderboard button the combo icons fly into.
        engine::RectTransform* rank = Node("RankBtn", root, {0.5f, 0.5f}, {-400, 560}, {150, 150});
        rank->gameObject()->AddComponent<engine::Image>()->SetColor({0.3f, 0.45f, 0.8f, 1});
        Caption(rank, "RANK", 36);

        // The coin every effect clones, hidden.
        engine::RectTransform* coin = Node("CoinTemplate", root, {0.5f, 0.5f}, {0, 0}, {80, 80});
        auto* coinImage = coin->gameObject()->AddComponent<engine::Image>();
        coinImage->SetRaycastTarget(false);
        // The sprite is read from the coin bar's own icon, so a flying coin looks the same as the
        // icon it lands on.
        coinImage->SetSprite(coinBar->GetComponent<CoinBar>()
                                 ->_iconTransform->gameObject()
                                 ->GetComponent<engine::Image>()
                                 ->sprite());
        coinImage->SetPreserveAspect(true);
        coin->gameObject()->SetActive(false);

        engine::Button* pay =
            DemoButton("PayBtn", "Pay " + std::to_string(kRewardsDemoPay), 300, {0.25f, 0.62f, 0.3f, 1});
        engine::Button* fly = DemoButton("FlyBtn", "Fly coins", 140, {0.23f, 0.48f, 0.84f, 1});
        engine::Button* spread = DemoButton("SpreadBtn", "Spread coins", -20, {0.85f, 0.6f, 0.15f, 1});
        engine::Button* combo = DemoButton("ComboBtn", "Combo +" + std::to_string(kRewardsDemoComboCount),
                                           -180, {0.85f, 0.4f, 0.3f, 1});
        engine::Button* pieces = DemoButton("PiecesBtn", "Pieces +" + std::to_string(kRewardsDemoPiecesCount),
                                            -340, {0.56f, 0.42f, 0.75f, 1});

        // The effect nodes have no size or graphic and only carry their components. This one gets
        // its start and target here once, while the fly effect below is told its start on each
        // click.
        engine::RectTransform* effectRect = Node("CoinEffect", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* burst = effectRect->gameObject()->AddComponent<CoinEffect>();
        burst->mCoin = coin->gameObject();
        burst->StartTransform = static_cast<engine::RectTransform*>(pay->transform());
        burst->TargetTransform = coinIcon;
        burst->EndScale = 0.8f;
        engine::RectTransform* flyRect = Node("CoinFly", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* coinFly = flyRect->gameObject()->AddComponent<CoinFly>();
        coinFly->_coin = coin->gameObject();
        coinFly->TargetTransform = coinIcon;
        // Has no target, as its coins spread in place. At y -640 the node lies 80 below the lower
        // edge of the gift-box button, which is centred at -500 and 120 high.
        engine::RectTransform* spreadRect = Node("CoinDiffusion", root, {0.5f, 0.5f}, {0, -640}, {0, 0});
        auto* diffusion = spreadRect->gameObject()->AddComponent<CoinDiffusion>();
        diffusion->mCoin = coin->gameObject();

        // The bars over everything: coins fly as children of the coin bar's icon.
        coinRect->SetAsLastSibling();
        starRect->SetAsLastSibling();

        engine::Ref<CoinEffect> burstRef(burst);
        AddButtonClick(pay, [burstRef] {
            auto& user = GameDataManager::Instance().UserData;
            // Tested before the record changes, so gold is never added without the burst whose
            // first coin makes the bar count it.
            if (!user || !burstRef) return;
            // As features pay: the record changes quietly; the bar counts when the first coin lands.
            user->UpdateItemCount(ItemType::Gold, kRewardsDemoPay, false, true);
            burstRef->CoinEffectShow(
                [] { EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, ItemType::Gold); },
                [] { LogUtility::Log("rewards demo: the burst is over"); }, 1.2f, 1.6f);
        });
        engine::Ref<CoinFly> flyRef(coinFly);
        engine::Ref<engine::Transform> flyFrom(fly->transform());
        AddButtonClick(fly, [flyRef, flyFrom] {
            // The button's position is read at the click, not when the handler is made, so the
            // coins start from where the button is then.
            if (flyRef && flyFrom)
                flyRef->CoinEffectShow(
                    flyFrom->position(), [] { LogUtility::Log("rewards demo: coins flown"); }, 1.0f, 1.0f);
        });
        engine::Ref<CoinDiffusion> spreadRef(diffusion);
        AddButtonClick(spread, [spreadRef] {
            if (spreadRef)
                spreadRef->CoinEffectShow([] { LogUtility::Log("rewards demo: coins spread"); }, 1.0f, 1.0f);
        });
        engine::Ref<engine::RectTransform> rankRef(rank);
        AddButtonClick(combo, [rankRef] {
            // The target and count are sent from the callback and not straight after this call:
            // the panel opens asynchronously, and an event fired too early could find nobody
            // listening.
            UIManager::Instance().ShowPanelAsync(kComboPanelName, {}, false, {}, {}, [rankRef](UIPanel*) {
                GetComboStruct data;
                data.Target = rankRef;
                data.Count = kRewardsDemoComboCount;
                data.Callback = [] { LogUtility::Log("rewards demo: combo counted"); };
                EventManager::Instance().FireValueEvent(EventName::FinishGetComboEndPosition, data);
            });
        });
        engine::Ref<engine::RectTransform> starRef(starIcon);
        engine::Ref<engine::Transform> piecesFrom(pieces->transform());
        AddButtonClick(pieces, [starRef, piecesFrom] {
            // Stored first, as levels do; the bar shows them when the first piece arrives.
            GameDataManager::Instance().AddStarCount(kRewardsDemoPiecesCount, false);
            UIManager::Instance().ShowPanelAsync(
                kPiecesPanelName, {}, false, {}, {}, [starRef, piecesFrom](UIPanel*) {
                    GetPiecesStruct data;
                    data.Target = starRef;
                    data.Count = kRewardsDemoPiecesCount;
                    // The icons start 300 above the button, or at the origin if the button is gone
                    // by the time the panel opens.
                    data.StartPosition = piecesFrom ? piecesFrom->position() + engine::Vector3{0, 300, 0}
                                                    : engine::Vector3{0, 0, 0};
                    data.Callback = [] {
                        EventManager::Instance().FireNameEvent(QVObserver::Star_ShowChange);
                    };
                    EventManager::Instance().FireValueEvent(EventName::FinishGetPieceStartPosition, data);
                });
        });
        // This button exists only when a callback was given. The handler keeps its own copy of the
        // function, so it does not reach back into the host.
        if (openGiftBox) {
            engine::Button* gift = DemoButton("GiftBoxBtn", "Gift box", -500, {0.91f, 0.24f, 0.55f, 1});
            engine::Ref<engine::Transform> giftFrom(gift->transform());
            AddButtonClick(gift, [open = openGiftBox, giftFrom] {
                if (giftFrom) open(giftFrom.get());
            });
        }
    }
};

}  // namespace

// Returns the canvas before the bars and buttons exist, since the host adds them from Start. A
// caller that looks for them by name must wait for that. The templates are registered first
// because the host's Build loads the two bars by key.
engine::GameObject* BuildRewardsDemo(std::function<bool()> ready,
                                     std::function<void(engine::Transform*)> openGiftBox) {
    RegisterRewardTemplates(engine::AssetStore::Instance());
    auto* canvasObject = BuildWidthScaledCanvas("RewardsCanvas");
    // An existing root is kept, so that a second one is not added beside it.
    if (!UIRoot::Instance()) canvasObject->AddComponent<UIRoot>();
    // Panels open over the demo.
    UIManager::Instance().SetRootCanvas(static_cast<engine::RectTransform*>(canvasObject->transform()));
    EnsureEventSystem();
    engine::UISystem::Instance().UpdateLayout();
    // The callbacks are filled in after the component is added, so this relies on Start running
    // later and not inside AddComponent.
    auto* host = canvasObject->AddComponent<RewardsDemoHost>();
    host->ready = std::move(ready);
    host->openGiftBox = std::move(openGiftBox);
    return canvasObject;
}

}  // namespace tessavel
