/*
 * Builds a small corner widget and keeps its label showing the current screen size.
 * BuildChangeResolution creates the button and the label and hands both to the component; Start
 * then wires the click to PerformanceMgr, and Update rewrites the label every frame.
 */
#include "app/startup/ChangeResolution.h"

#include <string>

#include "app/startup/PerformanceMgr.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

void ChangeResolution::Start() {
    if (!changeResolutionButton) return;
    // The manager is looked up at each click, not once here, so the widget may exist before it; a
    // click without a manager does nothing.
    changeResolutionButton->onClick().AddListener([] {
        if (PerformanceMgr* performance = PerformanceMgr::Instance()) performance->TestChangeResolution();
    });
}

void ChangeResolution::Update() {
    if (text)
        text->SetText(std::to_string(engine::Screen::width()) + " " +
                      std::to_string(engine::Screen::height()));
}

engine::GameObject* BuildChangeResolution(engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("ChangeResolution", parent);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({260, 90});
    rect->SetAnchoredPosition({20, 20});
    go->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.1f, 0.6f});
    auto* button = go->AddComponent<engine::Button>();

    auto* label = engine::GameObject::CreateWith<engine::RectTransform>("Text", go->transform());
    auto* labelRect = static_cast<engine::RectTransform*>(label->transform());
    // Anchors from 0 to 1 with no extra size make the label fill the button, whatever the button's
    // size.
    labelRect->SetAnchorMin({0, 0});
    labelRect->SetAnchorMax({1, 1});
    labelRect->SetSizeDelta({0, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(36);
    text->SetColor({1, 1, 1, 1});
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The label covers the whole button, so it must not catch the clicks itself.
    text->SetRaycastTarget(false);

    auto* widget = go->AddComponent<ChangeResolution>();
    widget->changeResolutionButton = button;
    widget->text = text;
    return go;
}

}  // namespace tessavel
