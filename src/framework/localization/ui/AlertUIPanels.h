#pragma once
// The two general dialogs: a notice with one button and a question with confirm and cancel. They
// are opened by name through UIManager and filled from createComplete with SetInfo; the texts are
// already localized by the caller and are shown with right-to-left handling on.
//
//   UIManager::Instance().ShowPanelAsync("DoubleBtnAlertUIPanel", {}, true, {}, {}, [=](UIPanel* p) {
//       static_cast<DoubleBtnAlertUIPanel*>(p)->SetInfo(title, text, yes, no, onYes, onNo);
//   });
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

// The sound both dialogs play as they open.
inline constexpr const char* kAlertPopUpSound = "SoundCommon/PopUp";

class SingleBtnAlertUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "SingleBtnAlertUIPanel";

    void SetInfo(const std::string& title, const std::string& content, const std::string& confirmText,
                 std::function<void()> callback);
    // Runs the callback (at most once: a second tap during the closing effect runs nothing), then
    // removes the dialog.
    void ClosePanel();

protected:
    void Awake() override;
    void Start() override;
    void DoKeyBack(int64_t deltaTime) override;
    void OnDestroy() override;

private:
    engine::Ref<LocalizationText> _title;
    engine::Ref<LocalizationText> _content;
    engine::Ref<engine::Button> _confirmBtn;
    engine::Ref<LocalizationText> _btnText;
    std::function<void()> _callback;
};

class DoubleBtnAlertUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "DoubleBtnAlertUIPanel";

    void SetInfo(const std::string& title, const std::string& content, const std::string& confirmText,
                 const std::string& cancelText, std::function<void()> confirmCallback,
                 std::function<void()> cancelCallback);
    // Cancel: runs the cancel callback, then removes the dialog.
    void ClosePanel();

protected:
    void Awake() override;
    void Start() override;
    void DoKeyBack(int64_t deltaTime) override;
    void OnDestroy() override;

private:
    void OnConfirm();
    void Remove();

    engine::Ref<LocalizationText> _title;
    engine::Ref<LocalizationText> _content;
    engine::Ref<engine::Button> _confirmBtn;
    engine::Ref<LocalizationText> _confirmBtnText;
    engine::Ref<engine::Button> _cancelBtn;
    engine::Ref<LocalizationText> _cancelBtnText;
    std::function<void()> _confirmCallback;
    std::function<void()> _cancelCallback;
};

}  // namespace tessavel
