#pragma once
// The account's smaller panels: the sign-in's result ("SaveDataBindAccountResultUIPanel"), the
// signed-in player's account panel ("SaveDataAccountSettingUIPanel": upload now, sign out,
// delete), the sign-out question ("SaveDataSignOutUIPanel"), the deletion's warning
// ("SaveDataDeleteAccountUIPanel") and its typed confirmation ("SaveDataDeleteAccountConfirmUIPanel"),
// and the question after a deletion ("SaveDataCloseGameUIPanel": clear this device's saves and
// close the game, or play on signed out). Each reports through the close callback its opener gave;
// the back key does what its close button does.
#include <optional>

#include "engine/text/InputField.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/widgets/TextWidgets.h"

namespace tessavel {

// Opens the result panel with success or failure; `onClosed` runs when the player closes it.
void OpenBindAccountResult(bool success, UIPanel::Action onClosed);

class SaveDataBindAccountResultUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "SaveDataBindAccountResultUIPanel";

    engine::Ref<engine::Image> _iconImage, _resultImage;
    engine::Ref<LocalizationText> _titleText, _contentText;
    engine::Ref<TextProQuad> _contentQuad;
    engine::Ref<engine::Button> _closeBtn, _confirmBtn;
    // Element 0 the panel's icon; the results' pictures: element 0 success, 1 failure.
    engine::Ref<engine::Sprite> _iconSprites[1], _resultSprites[2];
    engine::Ref<engine::Sprite> _warningSprite;

    std::optional<bool> bindSuccess() const { return _bindSuccess; }
    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void DoKeyBack(int64_t) override { Close(); }

private:
    void OnResult(const bool& success);

    std::optional<bool> _bindSuccess;
    bool _closed = false;
};

class SaveDataAccountSettingUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "SaveDataAccountSettingUIPanel";

    engine::Ref<LocalizationText> _contentText;
    engine::Ref<engine::Button> _uploadBtn, _signOutBtn, _deleteBtn, _closeBtn;

    void OnUpload();
    void OnSignOut();
    void OnDelete();
    void Close();
    bool uploading() const { return _uploading; }

protected:
    void Start() override;
    void DoKeyBack(int64_t) override { Close(); }

private:
    void OpenAndCloseAfter(const char* panel);

    bool _uploading = false;
};

class SaveDataSignOutUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "SaveDataSignOutUIPanel";

    engine::Ref<LocalizationText> _contentText;
    engine::Ref<engine::Button> _signOutBtn, _cancelBtn, _closeBtn;

    void OnSignOut();
    void Close(bool answer);

protected:
    void Start() override;
    void DoKeyBack(int64_t) override { Close(false); }
};

class SaveDataDeleteAccountUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "SaveDataDeleteAccountUIPanel";

    engine::Ref<engine::Button> _confirmBtn, _cancelBtn, _closeBtn;

    void OnConfirm();
    void Close(bool answer);

protected:
    void Start() override;
    void DoKeyBack(int64_t) override { Close(false); }
};

class SaveDataDeleteAccountConfirmUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "SaveDataDeleteAccountConfirmUIPanel";

    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::Button> _confirmBtn, _closeBtn;
    engine::Ref<engine::Image> _confirmImage;
    // The confirm text's shadows, grey while disabled and green once enabled.
    engine::Ref<engine::Shadow> _confirmShadows[2];

    bool confirmEnabled() const;
    bool deleting() const { return _deleting; }
    void OnInputChanged(const std::string& text);
    void OnConfirm();
    void Close(bool answer);

protected:
    void Start() override;
    void DoKeyBack(int64_t) override { Close(false); }
    void OnDestroy() override;

private:
    void UpdateConfirmBtn(bool enable);

    std::optional<engine::Material> _greyMaterial;
    bool _deleting = false;
    int _inputListener = 0;
};

class SaveDataCloseGameUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "SaveDataCloseGameUIPanel";

    engine::Ref<engine::Button> _confirmBtn, _closeBtn;

    void OnConfirm();
    void Close();

protected:
    void Start() override;
    void DoKeyBack(int64_t) override { Close(); }

private:
    bool _closing = false;
};

}  // namespace tessavel
