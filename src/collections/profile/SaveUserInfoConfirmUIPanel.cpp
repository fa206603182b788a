/*
 * Turns the buttons into one yes/no answer: save and quit go through Answer, which calls the
 * opener back and then closes, while the close button goes straight to Close.
 */
#include "collections/profile/SaveUserInfoConfirmUIPanel.h"

#include "collections/profile/ProfileRules.h"
#include "framework/ui/UIManager.h"

namespace tessavel {

void SaveUserInfoConfirmUIPanel::Start() {
    UIPanel::Start();
    if (_saveBtn) AddButtonClick(_saveBtn.get(), [this] { Answer(true); });
    if (_quitBtn) AddButtonClick(_quitBtn.get(), [this] { Answer(false); });
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { Close(); });
}

void SaveUserInfoConfirmUIPanel::Answer(bool save) {
    if (_closing) return;
    // Answered once: a second tap while the dialog fades does nothing.
    BoolAction answer = std::move(BoolCloseCallback);
    // Emptied before the call, so a callback that leads back here finds nothing left to call.
    BoolCloseCallback = nullptr;
    if (answer) answer(save);
    Close();
}

void SaveUserInfoConfirmUIPanel::Close() {
    if (_closing) return;
    _closing = true;
    BoolCloseCallback = nullptr;
    UIManager::Instance().RemovePanel(profile::kConfirmPanelName);
}

}  // namespace tessavel
