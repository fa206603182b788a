#pragma once
// "SaveDataSelectAccountUIPanel": the sign-in. Its sign-in button opens the account sheet (the
// Apple button stays hidden: Sign in with Apple is not offered here); a reward hint shows frame
// 1301 to a player who does not own it yet. A sign-in reads the cloud document, claims the account
// for this device and then either shows the success result (no cloud progress; the frame is
// granted and offered when the result closes) or opens the choice between the device's and the
// cloud's progress (which grants the frame once answered). "IgnoreTouchPanel" is up from the tap
// until the answer; a failure shows the failure result and the panel stays for another try.
//
// Beyond the plain flow: a cloud read that fails after the sign-in signs the player out again, so
// the next start cannot claim the account and upload this device's progress over a cloud copy the
// player never chose against; a device claim not written within 20 s is given up (blocker down,
// failure result; the player stays signed in with uploads off until the next start claims it).
#include <string>

#include "cloud/SyncDataManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class SaveDataSelectAccountUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "SaveDataSelectAccountUIPanel";

    engine::Ref<engine::Button> _googleBtn, _appleBtn, _closeBtn;
    // The sign-in button's icon: element 0 idle, element 1 loading (turned while loading).
    engine::Ref<engine::Image> _googleBtnImage;
    engine::Ref<engine::Sprite> _spriteArray[2];
    engine::Ref<engine::GameObject> _saveDataRewardRoot;
    engine::Ref<engine::Image> _saveDataRewardImage;
    engine::Ref<engine::Button> _saveDataRewardBtn;
    engine::Ref<engine::RectTransform> _closeBtnTransform;
    engine::Vector2 _closeBtnTargetPosition;
    // Where the reward hint sits once moved under the sign-in button.
    engine::Vector2 _rewardHintPosition;
    engine::Ref<engine::VerticalLayoutGroup> _rootLayoutGroup;

    void ShowSaveDataReward();
    void HideSaveDataReward();
    // The sign-in button's looks: loading (sprite 1, turning) or idle (sprite 0, upright).
    void UpdateBtnState(bool loading);
    void OnGoogleClick();
    void OnAppleClick();
    void Close();

    bool loading() const { return _animSequence.IsActive(); }
    bool rewardRepeating() const { return _rewardLoop.IsActive(); }
    bool claiming() const { return _claiming; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void DoKeyBack(int64_t) override { Close(); }
    void OnDestroy() override;

private:
    void SignIn(bool apple);
    void OnLoginFailed(int step, const std::string& message);
    void OnLoginSucc();
    void OnCloudRead(const SyncDataManager::Summary& summary, SyncDataManager::Decision decision);
    void OnClaimed(const SyncDataManager::Summary& summary, SyncDataManager::Decision decision);
    void OnClaimTimedOut();
    void OnSelectProgress(bool useLocal, const SyncDataManager::Decision& decision);
    void OnUIEffectWillOpen(const EventObject&);
    void PlaySaveDataRewardLoopAnim();

    engine::AssetHandle<engine::Asset> _saveDataHeadFrameHandle;
    engine::Sequence _animSequence, _rewardLoop;
    engine::Tweener _rewardScale;
    bool _claiming = false;
    // Grows with each claim, so a late answer to a claim given up changes nothing.
    int _claim = 0;
};

}  // namespace tessavel
