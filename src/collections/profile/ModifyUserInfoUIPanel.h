#pragma once
// "ModifyUserInfoUIPanel", the profile editor: a preview of the avatar in its frame, the nickname
// field with its pencil, the avatar and frame tabs over the grid, and the confirm button. Choices
// in the grid only change the preview; nothing is written until the player confirms, and leaving
// with changes asks first (SaveUserInfoConfirmUIPanel). The confirm button pulses while there are
// changes. Every opening starts from the player record.
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/text/InputField.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"

namespace tessavel {

class ModifyUserInfoUIPanel : public UIPanel {
public:
    engine::Ref<engine::Button> _bg;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::Image> _headImage;
    engine::Ref<engine::Image> _headFrameImage;
    engine::Ref<engine::InputField> _nickNameInputField;
    engine::Ref<engine::Text> _placeholderText;
    engine::Ref<engine::Button> _modifyNickNameBtn;
    engine::Ref<engine::GameObject> _inputTip;
    engine::Ref<engine::RectTransform> _guideTarget;
    engine::Ref<engine::RectTransform> _cursorTransform;
    engine::Ref<engine::Button> _avatorBtn;
    engine::Ref<engine::Text> _avatorText;
    engine::Ref<engine::GameObject> _avatorRedPoint;
    engine::Ref<engine::Button> _frameBtn;
    engine::Ref<engine::Text> _frameText;
    engine::Ref<engine::GameObject> _frameRedPoint;
    engine::Ref<engine::Button> _btnConfirm;
    engine::Ref<engine::RectTransform> _scrollBarTransform;

    void SetTabIndex(int index, bool withAnim);
    // The close request: closes at once without changes; with them, asks (withAlert) or applies.
    void CheckModify(bool withAlert);
    // Whether anything differs from the player record.
    bool CheckModify() const;
    void ClosePanel();

    int tempHeadId() const { return _tempHeadId; }
    int tempHeadFrameId() const { return _tempHeadFrameId; }
    bool modifyNickName() const { return _modifyNickName; }
    // The last change state, and whether the confirm button pulses now.
    bool modifyState() const { return _modifyState; }
    bool pulsing() const { return _pulsing; }
    int tabIndex() const { return _tabIndex; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { CheckModify(true); }

private:
    void OnTempSelectHead(const int& id);
    void OnTempSelectHeadFrame(const int& id);
    void OnShowModifyUserInfoGuide(const EventObject&);
    void OnCheckUserInfoModify(const EventObject&);
    void StartEdit();
    void OnEndEdit(const std::string& text);
    void OnValueChanged(const std::string& text);
    void Apply(const std::string& text);
    void LoadPreview(engine::AssetHandle<engine::Asset>& handle, engine::Image* image,
                     const std::string& key);
    void MoveCursor(engine::RectTransform* target);
    void StopPulse();

    int _tempHeadId = 0;
    int _tempHeadFrameId = 0;
    bool _modifyNickName = false;
    bool _isClose = false;
    bool _modifyState = false;
    bool _pulsing = false;
    int _tabIndex = 0;
    BubbleAnimData _bubbleAnimData;
    engine::AssetHandle<engine::Asset> _headHandle;
    engine::AssetHandle<engine::Asset> _headFrameHandle;
};

}  // namespace tessavel
