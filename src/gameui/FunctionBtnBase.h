#pragma once
// The base of the home screen's feature buttons: ties a button to a feature, hides it until the
// feature may show, draws it greyed with a padlock until it is unlocked, answers a tap on a locked
// button with the tip naming the unlock level, keeps the red point current, names a network
// feature "offline" without network, and takes the padlock away at the unlock moment. Each
// feature's button is a subclass that sets the type and fills in the virtual steps below.
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/widgets/AnimWidgets.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"

namespace tessavel {

class FunctionBtnBase : public BaseMonoBehaviour {
public:
    static constexpr int kLockedTipKey = 1000007;  // "{0}": the unlock level
    static constexpr int kOfflineNameKey = 1000025;
    static constexpr const char* kForceGuidePanel = "HelpGameForceGuideUIPanel";
    static constexpr engine::Color kNetworkNameColor{0x33 / 255.0f, 0x33 / 255.0f, 0x33 / 255.0f, 1.0f};
    static constexpr engine::Color kLockedTint{0.5f, 0.5f, 0.5f, 1.0f};

    // Visibility, name, lock look and red point, from the unlock table and the subclass.
    void UpdateShow();
    bool CheckUnlcok() const;
    // The padlock's tap animation, when one is shown.
    void PlayClickUnlockAnimi();
    // The unlock moment: the padlock goes once the subclass says the moment is due.
    void OnCheckFunctionBtnPlayUnlockAnim();

    FunctionType functionType() const { return _functionType; }
    // The caption as it reads now (tests read it).
    std::string nameShown() const;
    LockAnim* lockAnim() const { return _lockAnim.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Destroys the padlock, then the base clean-up.
    void OnDestroy() override;

    virtual bool CheckUnlockForShow();
    virtual void InitFunctionType() {}
    virtual void InitIconOrSkeletonGraphic() {}
    virtual void ButtonClick() {}
    virtual void UpdateRedPoint() {}
    virtual bool CanPlayUnlockAnim() { return false; }
    virtual void HaveShowUnlockAnim() {}
    virtual void RegisterEvent() {}
    virtual void UnRegisterEvent() {}
    virtual bool CheckCanShow() { return true; }
    virtual bool CheckCanShowName() { return true; }
    virtual void StartShow() {}
    virtual bool NeedCheckInternet() { return false; }
    virtual void InternetShow() {}
    virtual bool CustomLockLogic() { return false; }
    virtual void HideCustomRedPoint() {}
    // A caption of its own: the text in `color`, no longer one of the table's keys.
    void ShowName(const std::string& text, engine::Color color);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _imageIcon;
    engine::Ref<engine::SkeletonGraphic> _spineAnim;
    engine::Ref<LocalizationText> _nameText;
    int _nameKey = 0;
    engine::Ref<engine::GameObject> _redpoint;
    engine::Ref<LocalizationText> _redpointText;
    engine::Ref<engine::RectTransform> _lockRoot;
    engine::Ref<LockAnim> _lockAnim;
    FunctionType _functionType = FunctionType::None;
    FragmentData* _fragmentData = nullptr;

private:
    void OnClick();
    void UpdateName();
    void ShowLockedLook();
    void ShowUnlockedLook();
    void RemoveLock();
    void OnUpdateRedPoint(const FunctionType& type);
    void OnUnlockAnimEvent(const EventObject&);
    void OnUpdateInternetState(const EventObject&);
};

}  // namespace tessavel
