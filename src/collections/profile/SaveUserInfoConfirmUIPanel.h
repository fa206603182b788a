#pragma once
// "SaveUserInfoConfirmUIPanel": asked when the profile is left with unsaved changes. Save and quit
// answer the opener's yes/no callback (true: save) and close the dialog; the close button and the
// back key close it only, leaving the profile open as it was.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class SaveUserInfoConfirmUIPanel : public UIPanel {
public:
    engine::Ref<engine::Button> _saveBtn;
    engine::Ref<engine::Button> _quitBtn;
    engine::Ref<engine::Button> _closeBtn;

protected:
    void Start() override;
    void DoKeyBack(int64_t) override { Close(); }

private:
    void Answer(bool save);
    void Close();
    bool _closing = false;
};

}  // namespace tessavel
