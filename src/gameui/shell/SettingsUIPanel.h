#pragma once
// The settings dialog "SettingsUIPanel", the home screen's settings button `SettingButton` and the
// home screen's hooks into this library: its back key (the quit dialog), the rating offer at
// start and the pop-ups of this library on the home's pop-up queue.
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "framework/EventManager.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/ToggleBtn.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/widgets/TextWidgets.h"
#include "framework/widgets/GameToolsUi.h"

namespace tessavel {

// Tip and label keys of the settings panel.
namespace SettingsText {
inline constexpr int NoInternet = 1000009;
inline constexpr int Version = 1010009;
inline constexpr int SoundOn = 1010010, SoundOff = 1010011;
inline constexpr int MusicOn = 1010012, MusicOff = 1010013;
inline constexpr int VibrationOn = 1010014, VibrationOff = 1010015;
inline constexpr int NotificationOn = 1010018, NotificationOff = 1010019;
inline constexpr int SignIn = 1010036, SignedIn = 1010051;
inline constexpr int IdCopied = 1010068;
inline constexpr int SignInReward = 1010078;
}  // namespace SettingsText

// The frame given for signing in, shown as the teaser.
inline constexpr int kSignInRewardFrame = 1301;

// A step of the home screen's guide, as "NotifyHelpGuidePosition" carries it.
struct HelpGuideData {
    int Step = 0;
    engine::Vector3 Position;
    float Scale = 0.0f;
};

// Whether the root configuration names a newer version than the app's (numbers compared, not text).
bool NewerVersionKnown();

class SettingsUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "SettingsUIPanel";
    // Each check of the home rebuild is tried this many times before the rebuild gives up.
    static constexpr int kMaxRebuildAttempts = 5;

    // The controls, set by the template's builder.
    struct Parts {
        engine::Ref<engine::Button> _btnBack, _modifyUserInfoBtn, _modifyUserInfo1Btn, _copyIdBtn;
        engine::Ref<engine::Text> _idText, _nickNameText, _currVersion, _saveDataText;
        engine::Ref<engine::Image> _headImage, _headFrameImage, _saveDataImage, _saveDataRewardImage;
        engine::Ref<engine::GameObject> _headRedPoint, _versionRedPoint, _saveDataRewardRoot;
        engine::Ref<ToggleBtn1> _soundToggleBtn, _musicToggleBtn, _vibrationToggleBtn;
        engine::Ref<ToggleBtn2> _notificationToggleBtn;
        engine::Ref<engine::SkeletonGraphic> _saveDataGuideSpine;
        engine::Ref<engine::Button> _saveDataBtn, _saveDataRewardBtn, _supportBtn, _quitBtn;
        engine::Ref<engine::Sprite> _saveDataSprites[2];
        engine::Ref<engine::Button> _btnTermsOfService, _btnPrivacyPolicy, _btnVersion, _btnClearCache;
        engine::Ref<UnderLineText> _termsOfServiceUnderLineText, _privacyPolicyUnderLineText,
            _versionUnderLineText;
        engine::Ref<engine::RectTransform> _fitRectTransform, _scrollBarRect;
        engine::Ref<engine::LayoutElement> _scrollContentLayout;
        engine::Ref<engine::ScrollRect> _scrollRect;
    } parts;

    bool rebuildRunning() const { return rebuildRunning_; }
    bool teaserRepeating() const { return _teaserLoop.IsActive(); }
    bool guideBouncing() const { return _bubbleAnimData.TotalSequence.IsActive(); }
    engine::Sprite* headSprite() const;

    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void DoKeyBack(int64_t) override { Close(); }
    void OnDestroy() override;

private:
    void SetupControls();
    void OnSound(bool on);
    void OnMusic(bool on);
    void OnVibration(bool on);
    bool CheckNotification(bool wanted);
    void OnNotification(bool on, bool modified);
    void OnSaveData();
    void RefreshUser();
    void RefreshHeadFrame();
    void RefreshHeadMarker();
    void RefreshSaveData();
    void RefreshVersion();
    void DrawUnderlines();
    engine::Routine ScrollHeight();
    void ShowSignInTeaser();
    void HideTeaser();
    void StopGuideAnim();
    engine::Routine Rebuild();

    void OnUpdateUserInfo(const EventObject&) { RefreshUser(); }
    void OnChangeLanguage(const EventObject&);
    void OnUpdateHeadFrameList(const EventObject&) { RefreshHeadFrame(); }
    void OnUpdateNewHeadOrFrame(const EventObject&) { RefreshHeadMarker(); }
    void OnShowNewHeadGuideStep2(const EventObject&);
    void OnGuideSyncData(const EventObject&);
    void OnUpdateAccountState(const EventObject&) { RefreshSaveData(); }
    void OnReEnterMainPanel(const EventObject&);
    void OnHideBindAccountRewardAnim(const EventObject&) { HideTeaser(); }

    engine::AssetHandle<engine::Asset> _headHandle, _headFrameHandle, _saveDataHeadFrameHandle;
    std::shared_ptr<engine::Font> _preFont;
    BubbleAnimData _bubbleAnimData;
    engine::Sequence _teaserLoop, _handLoop;
    engine::Tweener _teaserScale;
    bool rebuildRunning_ = false;
};

class SettingButton : public BaseMonoBehaviour {
public:
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::GameObject> _redPoint;
    engine::Ref<engine::GameObject> _redPointAnim;

    bool newHeadAnim() const { return _newHeadAnim; }
    void UpdateRedPoint();
    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnShowNewHeadGuide(const EventObject&);
    void OnUpdate(const EventObject&) { UpdateRedPoint(); }
    bool _newHeadAnim = false;
};

// The home screen's side of this library.
namespace HomeScreen {
// The back key on the home: the quit dialog.
void OnBackKey();
// At the home's start: a rating offer waiting from a level is queued (and today marked offered).
void OnHomeStart();
}  // namespace HomeScreen


}  // namespace tessavel
