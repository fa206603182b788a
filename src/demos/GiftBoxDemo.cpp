/*
 * Puts a coloured backdrop and one button on a canvas and shows the reward panel over them, once
 * when the scene is built and again on a button click. BuildGiftBoxDemo registers the templates,
 * sets UIManager's root canvas and then adds the host component, whose Start builds the scene
 * directly or through a coroutine that waits for the data. ShowDemoGiftBox keeps no state of its
 * own: the panel arrives asynchronously, so the chest and rewards are set up in the callback that
 * receives it.
 */
#include "demos/GiftBoxDemo.h"

#include <cstdint>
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
#include "framework/LogUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

constexpr std::int64_t kReadyLimitMs = 60000;
constexpr int kTitleKey = 2000010;

engine::RectTransform* Node(const char* name, engine::Transform* parent, Vector2 position, Vector2 size) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

class GiftBoxDemoHost : public BaseMonoBehaviour {
public:
    // May be empty, which Start takes as ready. It is assigned after AddComponent has returned, so
    // it is read in Start and not earlier.
    std::function<bool()> ready;

protected:
    void Start() override {
        // The emptiness test comes first because calling an empty std::function throws.
        // WaitAndBuild calls ready() untested, relying on this check.
        if (!ready || ready()) {
            Build();
            return;
        }
        StartCoroutine(WaitAndBuild());
    }

private:
    // The data start-up waits on the worker, so its limit is real time (a scripted run steps
    // frames back to back); past it the scene is built on what loaded.
    engine::Routine WaitAndBuild() {
        const std::int64_t startedMs = DeviceClock::Instance().SteadyMilliseconds();
        while (!ready()) {
            // A wait begun at 5000 ms gives up on the first frame whose clock reads above 65000.
            // The error is logged, and the break still leads to Build.
            if (DeviceClock::Instance().SteadyMilliseconds() - startedMs > kReadyLimitMs) {
                LogUtility::LogError("gift box demo: the game data did not start");
                break;
            }
            // Gives the frame back between checks; without it the loop would hold the main thread.
            co_await engine::Wait::NextFrame();
        }
        Build();
    }

    void Build() {
        engine::Transform* root = transform();
        auto* bg = Node("Background", root, {0, 0}, {1080, 2400});
        auto* bgImage = bg->gameObject()->AddComponent<engine::Image>();
        bgImage->SetColor({0.55f, 0.72f, 0.86f, 1});
        // The backdrop covers the canvas area, so it must not take taps itself.
        bgImage->SetRaycastTarget(false);
        bg->SetAsFirstSibling();

        engine::RectTransform* btnRect = Node("GiftBoxBtn", root, {330, -760}, {300, 120});
        auto* image = btnRect->gameObject()->AddComponent<engine::Image>();
        image->SetColor({0.91f, 0.24f, 0.55f, 1});
        auto* button = btnRect->gameObject()->AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        auto* captionRect = Node("Text", btnRect, {0, 0}, {300, 120});
        auto* caption = captionRect->gameObject()->AddComponent<engine::Text>();
        caption->SetFontSize(44);
        caption->SetColor(Color::white());
        caption->SetAlignment(engine::TextAnchor::MiddleCenter);
        caption->SetRaycastTarget(false);
        caption->SetText("Gift box");
        // The click handler can outlive the button's transform, so it holds a Ref and not the raw
        // pointer.
        engine::Ref<engine::Transform> from(btnRect);
        AddButtonClick(button, [from] { ShowDemoGiftBox(from.get()); });
        ShowDemoGiftBox(btnRect);
    }
};

}  // namespace

void ShowDemoGiftBox(engine::Transform* from) {
    // The panel may come frames later, when the source could be gone; the Ref lets the callback
    // test it again.
    engine::Ref<engine::Transform> source(from);
    UIManager::Instance().ShowPanelAsync(
        giftbox::kPanelName, {}, false, {}, [] { LogUtility::Log("gift box demo: the show is over"); },
        [source](UIPanel* p) {
            // A null panel or one of another class gives null here, and the callback ends without
            // a chest.
            auto* panel = dynamic_cast<FlyRewardGiftBoxAndOpen*>(p);
            if (!panel) return;
            auto tpl = engine::AssetStore::Instance().Load<engine::Template>(kGiftChestKey);
            engine::GameObject* chest = tpl ? tpl->Instantiate(panel->rewardBoxLayer.get(), false) : nullptr;
            if (tpl) engine::AssetStore::Instance().Release(tpl);
            // Covers both a template that did not load and one that gave no instance. The panel is
            // already open by now, so it has to be removed or it would stay up empty.
            if (!chest) {
                LogUtility::LogError("gift box demo: no chest");
                UIManager::Instance().RemovePanel(giftbox::kPanelName, {}, false);
                return;
            }
            // World positions are used because the chest sits under the panel's reward layer and
            // the source under another parent; local coordinates would not match.
            if (source) chest->transform()->SetPosition(source->position());
            chest->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
            panel->ShowRewardLayer(false, false, chest, RewardConfigSet::ParseStr(kGiftBoxDemoRewards), {});
            panel->SetTitle(LocalizationManager::Instance().GetLocalizationString(kTitleKey), false);
        });
}

engine::GameObject* BuildGiftBoxDemo(std::function<bool()> ready) {
    engine::AssetStore& store = engine::AssetStore::Instance();
    RegisterRewardTemplates(store);
    RegisterGiftBoxTemplates(store);
    auto* canvasObject = BuildWidthScaledCanvas("GiftBoxCanvas");
    // A UIRoot that already exists is kept, so the demo does not add a second one.
    if (!UIRoot::Instance()) canvasObject->AddComponent<UIRoot>();
    // The panel opens over the demo.
    UIManager::Instance().SetRootCanvas(static_cast<engine::RectTransform*>(canvasObject->transform()));
    EnsureEventSystem();
    engine::UISystem::Instance().UpdateLayout();
    canvasObject->AddComponent<GiftBoxDemoHost>()->ready = std::move(ready);
    return canvasObject;
}

}  // namespace tessavel
