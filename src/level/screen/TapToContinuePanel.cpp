/*
 * Shows a tap prompt whose text follows a position event and whose full-screen button closes the
 * panel. The builder wires the button and the text into the component, Start attaches the click,
 * and the event handler is registered only between OnEnable and OnDisable. The text stays at zero
 * scale until the first position event arrives, while the button does not depend on that event.
 */
#include "level/screen/TapToContinuePanel.h"

#include "engine/assets/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "level/screen/GameTopBarNodes.h"

namespace tessavel {

// The base class is enabled before the handler is registered, and OnDisable undoes the two in
// reverse order. Both calls must name the same event, object and method to form a pair.
void TapToContinuePanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::TapToContinuePos, this,
                                                                 &TapToContinuePanel::OnTapToContinuePos);
}

void TapToContinuePanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::TapToContinuePos, this,
                                                                   &TapToContinuePanel::OnTapToContinuePos);
    UIPanel::OnDisable();
}

void TapToContinuePanel::Start() {
    UIPanel::Start();
    if (_btn) AddButtonClick(_btn.get(), [this] { ClosePanel(); });
}

void TapToContinuePanel::ClosePanel() {
    // A second tap while the closing effect runs asks nothing more.
    if (closing_) return;
    // Set before the callback runs, so a callback that calls ClosePanel again returns at once.
    // Nothing in this class clears it: an instance closes once.
    closing_ = true;
    if (CloseCallback) CloseCallback();
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void TapToContinuePanel::OnTapToContinuePos(const engine::Vector3& position) {
    engine::RectTransform* text = _textTransform.get();
    if (!text) return;
    auto* parent = dynamic_cast<engine::RectTransform*>(text->parent());
    UIRoot* root = UIRoot::Instance();
    const engine::Camera* camera = root ? root->Camera.get() : nullptr;
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, position);
    // Starts as the screen point, which is what remains when the text has no RectTransform parent
    // to convert into.
    engine::Vector2 local = screen;
    if (parent) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, camera, local);
    text->SetLocalPosition({local.x, local.y, 0});
    // The earlier pop-in has to end before the scale goes back to zero, or two tweens would write
    // the same scale. With events at 0 s and 0.2 s, the text reaches full size at 0.7 s.
    engine::Tween::Kill(text);
    text->SetLocalScale({0, 0, 0});
    engine::Tween::DOScale(text, 1.0f, kPopInSeconds).SetEase(engine::Ease::OutBack);
}

namespace {

engine::GameObject* BuildTapToContinue(engine::Transform* parent) {
    using namespace barnodes;
    auto* root = StretchedRectNode(TapToContinuePanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<TapToContinuePanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    // The whole screen takes the tap; nothing of it is drawn.
    auto* button = StretchedRectNode("Btn", root);
    panel->_btn = ButtonNode(button, {1, 1, 1, 0});
    auto* line = RectNode("Text", root, {900, 110});
    LocalLabel(line, 54, engine::Color::white())->SetKey(TapToContinuePanel::kTextKey);
    // Hides the text until OnTapToContinuePos has placed it, so it is not seen at its default
    // position.
    line->SetLocalScale({0, 0, 0});
    panel->_textTransform = line;
    return root->gameObject();
}

}  // namespace

void RegisterTapToContinueTemplate(engine::AssetStore& store) {
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + TapToContinuePanel::kPanelName,
                           BuildTapToContinue);
}

}  // namespace tessavel
