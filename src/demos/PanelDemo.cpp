/*
 * Shows panels in an endless loop, one for each show and hide style in a fixed list. Setup
 * installs the frame steps, registers a template built in code for each style and creates the UI
 * root; a driver component there then opens and closes the panels by name through the UI manager.
 * The style list feeds both the registration and the loop, so a panel added to it is registered
 * and shown without further changes.
 */
#include "demos/PanelDemo.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/ui/FrameworkUiFrameSteps.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"

namespace tessavel {

namespace {

// Built on the first call and then shared. Its order sets both the order of showing and the colour
// each panel gets.
const std::vector<std::pair<UIStyle, std::string>>& DemoStyles() {
    static const std::vector<std::pair<UIStyle, std::string>> styles = {
        {UIStyle::Fade, "DemoFadePanel"},
        {UIStyle::Popup, "DemoPopupPanel"},
        {UIStyle::Scale, "DemoScalePanel"},
        {UIStyle::ScaleForAreaComplete, "DemoScaleForAreaCompletePanel"},
        {UIStyle::DailyScale, "DemoDailyScalePanel"},
    };
    return styles;
}

engine::RectTransform* Rect(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

void RegisterDemoTemplate(UIStyle style, const std::string& name, engine::Color color) {
    // The key is "Main/" plus the name, while the driver shows the panel by the bare name. The
    // function registered here builds a new tree under the given parent whenever it is called, so
    // style and colour are captured by value.
    engine::AssetStore::Instance().RegisterTemplate("Main/" + name, [style,
                                                                     color](engine::Transform* parent) {
        auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Root", parent);
        root->AddComponent<engine::CanvasGroup>();
        auto* bg = engine::GameObject::CreateWith<engine::RectTransform>("FadeBg", root->transform());
        // Anchors at opposite corners with a zero size delta stretch the backdrop over the whole
        // root at any screen size.
        Rect(bg)->SetAnchorMin({0, 0});
        Rect(bg)->SetAnchorMax({1, 1});
        Rect(bg)->SetSizeDelta({0, 0});
        // A group of its own lets the backdrop's alpha change apart from the root's.
        bg->AddComponent<engine::CanvasGroup>();
        bg->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
        auto* content = engine::GameObject::CreateWith<engine::RectTransform>("AnimiNode", root->transform());
        Rect(content)->SetSizeDelta({800, 600});
        content->AddComponent<engine::Image>()->SetColor(color);
        auto* header = engine::GameObject::CreateWith<engine::RectTransform>("Header", content->transform());
        Rect(header)->SetSizeDelta({800, 120});
        // Puts the header flush with the top of the content: its centre at 240 plus half its
        // height, 60, gives 300, which is half of 600.
        Rect(header)->SetAnchoredPosition({0, 240});
        header->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.35f});
        auto* panel = root->AddComponent<UIPanel>();
        // The same style serves opening and closing, so each panel shows both halves of its
        // animation.
        panel->ShowUIStyle = style;
        panel->HideUIStyle = style;
        return root;
    });
}

// Opens and closes the demo panels one after the other.
class PanelDemoDriver : public engine::Behaviour {
protected:
    void Start() override { StartCoroutine(Cycle()); }

private:
    // Never returns; it gives control back at each wait, so the loop does not block the frame.
    // Five panels at 1.2 + 0.6 seconds make a round of about 9 seconds.
    engine::Routine Cycle() {
        for (;;) {
            for (const auto& [style, name] : DemoStyles()) {
                UIManager::Instance().ShowPanel(name, {}, true);
                // Counted from the call that shows the panel, so the opening animation uses up
                // part of this time.
                co_await engine::Wait::Seconds(1.2f);
                UIManager::Instance().RemovePanel(name, {}, true);
                // Gives the closing animation time to play before the next panel opens.
                co_await engine::Wait::Seconds(0.6f);
            }
        }
    }
};

}  // namespace

engine::GameObject* BuildPanelDemo() {
    ManagerFrameDriver::AddFrameworkSteps();
    FrameworkUiFrameSteps::Add();
    // Tested first so that a driver already installed, for example by the running game, is not
    // installed again.
    if (!ManagerFrameDriver::Instance().installed()) ManagerFrameDriver::Instance().Install();

    const engine::Color colors[] = {{0.95f, 0.6f, 0.3f, 1},
                                    {0.35f, 0.7f, 0.95f, 1},
                                    {0.5f, 0.85f, 0.45f, 1},
                                    {0.9f, 0.45f, 0.7f, 1},
                                    {0.95f, 0.85f, 0.35f, 1}};
    int i = 0;
    // Templates must be registered before the driver added below asks for its first panel. There
    // are five colours for five styles, so none repeats; the modulo would reuse them if the list
    // grew.
    for (const auto& [style, name] : DemoStyles()) RegisterDemoTemplate(style, name, colors[i++ % 5]);

    auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("UIRoot");
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    canvasObject->AddComponent<UIRoot>();
    canvasObject->AddComponent<UIManagerCanvas>();
    // Added after the root and manager components, because its coroutine shows panels through the
    // manager as soon as it starts.
    canvasObject->AddComponent<PanelDemoDriver>();
    // An event system that is already current is kept, so that input is not handled by two.
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    return canvasObject;
}

}  // namespace tessavel
