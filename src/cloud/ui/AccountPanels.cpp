/*
 * Runs the account pop-ups: the sign-in result, upload and sign-out, and the chain that deletes an
 * account. Each Start wires buttons through On, which binds a panel method behind a reference that
 * is checked when the click arrives. Answers travel backwards by close callback: the typed
 * confirmation answers the deletion warning, which closes with the same answer, and that in turn
 * closes the account panel. Upload and deletion are asynchronous, so each sets a flag against a
 * second start and raises a touch-blocking panel that its callback takes down. Sign-out, upload
 * and deletion stop with a tip when there is no internet.
 */
#include "cloud/ui/AccountPanels.h"

#include "cloud/AccountLoginManager.h"
#include "cloud/SyncDataManager.h"
#include "cloud/ui/AccountPanelRules.h"
#include "engine/core/GameObject.h"
#include "framework/EventName.h"
#include "framework/assets/ShaderManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/services/DeviceTools.h"

namespace tessavel {

using namespace accountui;

namespace {

void Tip(int key) {
    GameDataServices::Instance().tips().ShowTip(key, TipShowTime::Middle);
}

bool Online() {
    return GameDataManager::Instance().KeepGameData.HaveInternet();
}

// Splits a packed 0xRRGGBB value into channels from 0 to 1 with full alpha: 0xFF8000 gives red
// 255/255 = 1, green 128/255, about 0.5, and blue 0.
engine::Color Rgb(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f};
}

// `method` on the panel, if it still exists.
template <class P, class... A>
std::function<void()> On(P* panel, void (P::*method)(A...), A... args) {
    // The reference and the arguments are stored in the closure when the button is wired, so a
    // button bound with Close and false answers false on each click.
    engine::Ref<P> self(panel);
    return [self, method, args...] {
        if (self) (self.get()->*method)(args...);
    };
}

}  // namespace

void OpenBindAccountResult(bool success, UIPanel::Action onClosed) {
    // The result is not a parameter of the panel but an event, sent from the callback that
    // receives the panel. The panel listens only between OnEnable and OnDisable, so an event fired
    // before ShowPanelAsync would find no listener in it.
    UIManager::Instance().ShowPanelAsync(kBindAccountResultPanel, {}, true, {}, std::move(onClosed),
                                         [success](UIPanel*) {
                                             EventManager::Instance().FireValueEvent<bool>(
                                                 EventName::UpdateBindAccountResult, success);
                                         });
}

// ---- Result ---------------------------------------------------------------------------------------

void SaveDataBindAccountResultUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::UpdateBindAccountResult, this,
                                           &SaveDataBindAccountResultUIPanel::OnResult);
}

void SaveDataBindAccountResultUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::UpdateBindAccountResult, this,
                                             &SaveDataBindAccountResultUIPanel::OnResult);
    UIPanel::OnDisable();
}

void SaveDataBindAccountResultUIPanel::Start() {
    UIPanel::Start();
    if (_iconImage) _iconImage->SetSprite(_iconSprites[0].get());
    AddButtonClick(_closeBtn.get(), On(this, &SaveDataBindAccountResultUIPanel::Close));
    AddButtonClick(_confirmBtn.get(), On(this, &SaveDataBindAccountResultUIPanel::Close));
    UiServices::Instance().PlaySound(kPopUpSound, false);
}

void SaveDataBindAccountResultUIPanel::OnResult(const bool& success) {
    // Until the event arrives the optional is empty, which lets bindSuccess() tell "no result yet"
    // from a failure.
    _bindSuccess = success;
    if (_resultImage) {
        _resultImage->SetSprite(_resultSprites[success ? 0 : 1].get());
        // The two result pictures may differ in size, so the image is resized after each sprite
        // change.
        _resultImage->SetNativeSize();
    }
    if (_titleText) _titleText->SetKey(success ? Text::BindSuccessTitle : Text::BindFailTitle);
    if (_contentQuad && _warningSprite) _contentQuad->AddSprite(kWarnSprite, _warningSprite.get());
    if (_contentText) _contentText->SetKey(success ? Text::BindSuccessText : Text::BindFailText);
}

void SaveDataBindAccountResultUIPanel::Close() {
    // The close button, the confirm button and the back key all end here. The flag is set before
    // the callback runs, so the opener hears of the closing once, even if its callback leads back
    // into Close.
    if (_closed) return;
    _closed = true;
    if (CloseCallback) CloseCallback();
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

// ---- Account --------------------------------------------------------------------------------------

void SaveDataAccountSettingUIPanel::Start() {
    UIPanel::Start();
    if (_contentText) _contentText->SetText(AccountKindText(Text::AccountText), true);
    AddButtonClick(_uploadBtn.get(), On(this, &SaveDataAccountSettingUIPanel::OnUpload));
    AddButtonClick(_signOutBtn.get(), On(this, &SaveDataAccountSettingUIPanel::OnSignOut));
    AddButtonClick(_deleteBtn.get(), On(this, &SaveDataAccountSettingUIPanel::OnDelete));
    AddButtonClick(_closeBtn.get(), On(this, &SaveDataAccountSettingUIPanel::Close));
    UiServices::Instance().PlaySound(kPopUpSound, false);
}

void SaveDataAccountSettingUIPanel::OnUpload() {
    if (!Online()) return Tip(Text::NoInternet);
    // The flag stays set until the upload answers, so a further tap starts no second upload and
    // adds no second blocker.
    if (_uploading) return;
    _uploading = true;
    UIManager::Instance().ShowPanel(kSyncIgnoreTouchPanel, {}, false);
    engine::Ref<SaveDataAccountSettingUIPanel> self(this);
    SyncDataManager::Instance().SaveToServiceInOneDoc([self](bool uploaded) {
        // Only the flag belongs to the panel. The blocker and the tip are handled whether or not
        // the panel still exists, otherwise a panel destroyed during the upload would leave the
        // screen blocked.
        if (self) self->_uploading = false;
        UIManager::Instance().RemovePanel(kSyncIgnoreTouchPanel, {}, false);
        Tip(uploaded ? Text::UploadSucceeded : Text::UploadFailed);
    });
}

// Opens a follow-up panel on top and closes this one when that panel answers. The answer itself is
// ignored: cancelling the sign-out question closes the account panel just as signing out does.
void SaveDataAccountSettingUIPanel::OpenAndCloseAfter(const char* panel) {
    engine::Ref<SaveDataAccountSettingUIPanel> self(this);
    UIManager::Instance().ShowPanelAsync(panel, {}, true, {}, {}, {}, [self](bool) {
        if (self) self->Close();
    });
}

void SaveDataAccountSettingUIPanel::OnSignOut() {
    OpenAndCloseAfter(kSignOutPanel);
}

void SaveDataAccountSettingUIPanel::OnDelete() {
    OpenAndCloseAfter(kDeleteAccountPanel);
}

void SaveDataAccountSettingUIPanel::Close() {
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

// ---- Sign-out -------------------------------------------------------------------------------------

void SaveDataSignOutUIPanel::Start() {
    UIPanel::Start();
    if (_contentText) _contentText->SetText(AccountKindText(Text::SignOutText), true);
    AddButtonClick(_signOutBtn.get(), On(this, &SaveDataSignOutUIPanel::OnSignOut));
    AddButtonClick(_cancelBtn.get(), On(this, &SaveDataSignOutUIPanel::Close, false));
    AddButtonClick(_closeBtn.get(), On(this, &SaveDataSignOutUIPanel::Close, false));
}

void SaveDataSignOutUIPanel::OnSignOut() {
    if (!Online()) return Tip(Text::NoInternet);
    // Once the question is no longer showing, a late second click must not sign out or log again.
    if (!UIManager::Instance().CheckPanelIsShow(kPanelName)) return;
    // Signing out comes before Close(true), because Close runs the opener's callback, which should
    // find the sign-out already requested.
    AccountLoginManager::Instance().SignOut();
    Close(true);
    SendLevelEvent("account_logout");
}

// Removes the panel, then passes the answer on: true after a sign-out, false from cancel, the
// close button or the back key. A call made when the panel is not showing does nothing, so the
// callback is not repeated.
void SaveDataSignOutUIPanel::Close(bool answer) {
    UIManager& ui = UIManager::Instance();
    if (!ui.CheckPanelIsShow(kPanelName)) return;
    ui.RemovePanel(kPanelName, {}, true);
    if (BoolCloseCallback) BoolCloseCallback(answer);
}

// ---- Deletion -------------------------------------------------------------------------------------

void SaveDataDeleteAccountUIPanel::Start() {
    UIPanel::Start();
    AddButtonClick(_confirmBtn.get(), On(this, &SaveDataDeleteAccountUIPanel::OnConfirm));
    AddButtonClick(_cancelBtn.get(), On(this, &SaveDataDeleteAccountUIPanel::Close, false));
    AddButtonClick(_closeBtn.get(), On(this, &SaveDataDeleteAccountUIPanel::Close, false));
    UiServices::Instance().PlaySound(kPopUpSound, false);
}

// The warning stays open beneath the typed confirmation and takes over its answer. Backing out
// there gives false and closes both; a completed deletion gives true and does the same.
void SaveDataDeleteAccountUIPanel::OnConfirm() {
    engine::Ref<SaveDataDeleteAccountUIPanel> self(this);
    UIManager::Instance().ShowPanelAsync(kDeleteAccountConfirmPanel, {}, true, {}, {}, {}, [self](bool answer) {
        if (self) self->Close(answer);
    });
}

void SaveDataDeleteAccountUIPanel::Close(bool answer) {
    UIManager& ui = UIManager::Instance();
    if (!ui.CheckPanelIsShow(kPanelName)) return;
    ui.RemovePanel(kPanelName, {}, true);
    if (BoolCloseCallback) BoolCloseCallback(answer);
}

void SaveDataDeleteAccountConfirmUIPanel::Start() {
    UIPanel::Start();
    // The field has not been checked yet, so the button starts grey and cannot be pressed.
    UpdateConfirmBtn(false);
    if (_inputField) {
        engine::Ref<SaveDataDeleteAccountConfirmUIPanel> self(this);
        // The listener's id is kept so that OnDestroy can detach it; 0 stands for no listener.
        _inputListener = _inputField->onValueChanged().AddListener([self](const std::string& text) {
            if (self) self->OnInputChanged(text);
        });
    }
    AddButtonClick(_confirmBtn.get(), On(this, &SaveDataDeleteAccountConfirmUIPanel::OnConfirm));
    AddButtonClick(_closeBtn.get(), On(this, &SaveDataDeleteAccountConfirmUIPanel::Close, false));
}

bool SaveDataDeleteAccountConfirmUIPanel::confirmEnabled() const {
    return _confirmBtn && _confirmBtn->interactable();
}

void SaveDataDeleteAccountConfirmUIPanel::OnInputChanged(const std::string& text) {
    // Judged anew on each change, so spoiling a word that was already right disables the button
    // again.
    UpdateConfirmBtn(IsConfirmWord(text));
}

// Keeps the three signs of the button's state together: the image's material, whether it takes
// clicks, and the colour of the text shadows. Parts that are not assigned are skipped one by one.
void SaveDataDeleteAccountConfirmUIPanel::UpdateConfirmBtn(bool enable) {
    if (_confirmImage) {
        if (enable) {
            _confirmImage->SetMaterial(engine::Material{});
        } else {
            // The grey material is built on the first disabling and reused after that, since
            // typing can switch the state many times. If the shader is not found, a built-in grey
            // material takes its place.
            if (!_greyMaterial) {
                std::shared_ptr<Shader> shader = ShaderManager::Instance().GetShader("ImageGrey");
                _greyMaterial = shader ? shader->material() : engine::Material::Grey(1.0f);
                _greyMaterial->SetFloat("_Grey", 1.0f);
            }
            _confirmImage->SetMaterial(*_greyMaterial);
        }
    }
    if (_confirmBtn) _confirmBtn->SetInteractable(enable);
    const engine::Color shadow = Rgb(enable ? kConfirmShadowOn : kConfirmShadowOff);
    for (const auto& s : _confirmShadows)
        if (s) s->SetEffectColor(shadow);
}

void SaveDataDeleteAccountConfirmUIPanel::OnConfirm() {
    // The word is read from the field again, so the deletion depends on the text at this moment
    // and not on the button's state.
    if (!_inputField || !IsConfirmWord(_inputField->text())) return;
    if (!Online()) return Tip(Text::NoInternet);
    if (_deleting) return;
    _deleting = true;
    UIManager::Instance().ShowPanel(kSyncIgnoreTouchPanel, {}, false);
    engine::Ref<SaveDataDeleteAccountConfirmUIPanel> self(this);
    AccountLoginManager::Instance().DeleteAccount([self](bool deleted) {
        UIManager& ui = UIManager::Instance();
        // The blocker goes first and on both outcomes, so a failed deletion leaves the panel
        // usable for another try.
        ui.RemovePanel(kSyncIgnoreTouchPanel, {}, false);
        // This has to come before Close(true), which returns early while a deletion is marked as
        // running.
        if (self) self->_deleting = false;
        if (!deleted) return;
        if (self) self->Close(true);
        ui.ShowPanelAsync(kCloseGamePanel);
        SendLevelEvent("account_delete_confirm");
    });
}

void SaveDataDeleteAccountConfirmUIPanel::Close(bool answer) {
    UIManager& ui = UIManager::Instance();
    // While the deletion is running, the close button and the back key are ignored, so the panel
    // cannot answer false for an account that is about to be deleted.
    if (_deleting || !ui.CheckPanelIsShow(kPanelName)) return;
    ui.RemovePanel(kPanelName, {}, true);
    if (BoolCloseCallback) BoolCloseCallback(answer);
}

void SaveDataDeleteAccountConfirmUIPanel::OnDestroy() {
    // The input field may already be gone during teardown, and without a listener id there is
    // nothing to detach.
    if (_inputField && _inputListener) _inputField->onValueChanged().RemoveListener(_inputListener);
    _greyMaterial.reset();
    UIPanel::OnDestroy();
}

// ---- Close the game -------------------------------------------------------------------------------

void SaveDataCloseGameUIPanel::Start() {
    UIPanel::Start();
    AddButtonClick(_confirmBtn.get(), On(this, &SaveDataCloseGameUIPanel::OnConfirm));
    AddButtonClick(_closeBtn.get(), On(this, &SaveDataCloseGameUIPanel::Close));
}

void SaveDataCloseGameUIPanel::OnConfirm() {
    // After the player confirms, neither a second click nor the back key has any effect.
    if (_closing) return;
    _closing = true;
    // The data is cleared first because nothing after the process is killed can be counted on to
    // run.
    GameTools::ClearAllGamneData();
    GameTools::KillProcess(this);
}

void SaveDataCloseGameUIPanel::Close() {
    if (_closing) return;
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

}  // namespace tessavel
