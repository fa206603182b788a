/*
 * Fills and closes the two dialogs. Awake finds the widgets by path, Start wires the buttons and
 * plays the sound, and SetInfo supplies the texts and callbacks. Every answer, whether by button
 * or back key, takes the callbacks out of the panel first, runs the chosen one and then asks
 * UIManager to remove the panel by name. A dialog destroyed without an answer drops its callbacks
 * without running them.
 */
#include "framework/localization/ui/AlertUIPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"

namespace tessavel {

namespace {

// Gives null both when the path leads nowhere and when the node lacks the component, so a prefab
// without one of the parts still opens.
template <class T>
T* Child(engine::Component* owner, const char* path) {
    engine::Transform* t = owner->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

void Show(const engine::Ref<LocalizationText>& label, const std::string& text) {
    if (label) label->SetText(text, true);
}

// Taken out before it runs, so that a callback that closes the dialog again finds nothing to run.
void RunOnce(std::function<void()>& callback) {
    auto fn = std::move(callback);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly; the test
    // for a second run depends on that.
    callback = nullptr;
    if (fn) fn();
}

}  // namespace

// ---- One button -------------------------------------------------------------------------------------

void SingleBtnAlertUIPanel::Awake() {
    // These paths must match the prefab's node names. A label that is not found stays null and
    // Show skips it.
    _title = Child<LocalizationText>(this, "AnimiNode/GameObject/Title");
    _content = Child<LocalizationText>(this, "AnimiNode/GameObject/Content");
    _confirmBtn = Child<engine::Button>(this, "AnimiNode/GameObject/Confirm");
    _btnText = Child<LocalizationText>(this, "AnimiNode/GameObject/Confirm/Text");
}

void SingleBtnAlertUIPanel::Start() {
    engine::Ref<SingleBtnAlertUIPanel> self(this);
    AddButtonClick(_confirmBtn.get(), [self] {
        if (self) self->ClosePanel();
    });
    UiServices::Instance().PlaySound(kAlertPopUpSound, false);
}

// A second call replaces the texts and the callback; the earlier callback is dropped without being
// run.
void SingleBtnAlertUIPanel::SetInfo(const std::string& title, const std::string& content,
                                    const std::string& confirmText, std::function<void()> callback) {
    Show(_title, title);
    Show(_content, content);
    Show(_btnText, confirmText);
    _callback = std::move(callback);
}

// The callback runs while the dialog is still up, and removal follows only once it has returned.
void SingleBtnAlertUIPanel::ClosePanel() {
    RunOnce(_callback);
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

// With a single button the back key counts as confirming, so the callback runs here too.
void SingleBtnAlertUIPanel::DoKeyBack(int64_t /*deltaTime*/) {
    ClosePanel();
}

// Releases whatever the callback has captured, without running it, when the panel goes by a route
// other than ClosePanel.
void SingleBtnAlertUIPanel::OnDestroy() {
    _callback = nullptr;
    UIPanel::OnDestroy();
}

// ---- Two buttons ------------------------------------------------------------------------------------

void DoubleBtnAlertUIPanel::Awake() {
    _title = Child<LocalizationText>(this, "AnimiNode/GameObject/Title");
    _content = Child<LocalizationText>(this, "AnimiNode/GameObject/Content");
    _confirmBtn = Child<engine::Button>(this, "AnimiNode/GameObject/Confirm");
    _confirmBtnText = Child<LocalizationText>(this, "AnimiNode/GameObject/Confirm/Text");
    _cancelBtn = Child<engine::Button>(this, "AnimiNode/GameObject/Cancel");
    _cancelBtnText = Child<LocalizationText>(this, "AnimiNode/GameObject/Cancel/Text");
}

void DoubleBtnAlertUIPanel::Start() {
    engine::Ref<DoubleBtnAlertUIPanel> self(this);
    AddButtonClick(_confirmBtn.get(), [self] {
        if (self) self->OnConfirm();
    });
    AddButtonClick(_cancelBtn.get(), [self] {
        if (self) self->ClosePanel();
    });
    UiServices::Instance().PlaySound(kAlertPopUpSound, false);
}

// Either callback may be empty; the button then just closes the dialog.
void DoubleBtnAlertUIPanel::SetInfo(const std::string& title, const std::string& content,
                                    const std::string& confirmText, const std::string& cancelText,
                                    std::function<void()> confirmCallback, std::function<void()> cancelCallback) {
    Show(_title, title);
    Show(_content, content);
    Show(_confirmBtnText, confirmText);
    Show(_cancelBtnText, cancelText);
    _confirmCallback = std::move(confirmCallback);
    _cancelCallback = std::move(cancelCallback);
}

// Whichever answer comes first is the answer: the other callback is dropped with it.
void DoubleBtnAlertUIPanel::OnConfirm() {
    // RunOnce would clear only one of the two. Both must be empty before fn runs: if fn closes the
    // dialog itself, or cancel is tapped during the closing effect, ClosePanel finds no callback
    // and only asks for removal again.
    auto fn = std::move(_confirmCallback);
    _confirmCallback = nullptr;
    _cancelCallback = nullptr;
    if (fn) fn();
    Remove();
}

// The mirror of OnConfirm, reached from the cancel button, from the back key and from outside
// callers.
void DoubleBtnAlertUIPanel::ClosePanel() {
    auto fn = std::move(_cancelCallback);
    _cancelCallback = nullptr;
    _confirmCallback = nullptr;
    if (fn) fn();
    Remove();
}

void DoubleBtnAlertUIPanel::Remove() {
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

// Back means cancel here, never confirm.
void DoubleBtnAlertUIPanel::DoKeyBack(int64_t /*deltaTime*/) {
    ClosePanel();
}

void DoubleBtnAlertUIPanel::OnDestroy() {
    _confirmCallback = nullptr;
    _cancelCallback = nullptr;
    UIPanel::OnDestroy();
}

}  // namespace tessavel
