#pragma once
// The dig event's two home buttons. The event button (FunctionType WaBao) shows from a day before
// the start: locked with the countdown to the start, then the countdown to the end, the theme's
// icon, the wands waiting as its red point once the player has entered, and it queues the event's
// automatic pop-ups. The gift button (WaBaoGift) shows while the event runs. Every tap first passes
// the event's gate (theme art and tables ready), under the touch blocker.
#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ShineSweep.h"
#include "gameui/FunctionBtnBase.h"

namespace tessavel {

class FunctionBtnWaBao;

// The theme's icon under a button: the template "Assets/Prefabs/WaBaoIcon_<theme>" (or
// "WaBaoGiftIcon_"), an image with its shine for the first theme, a skeleton for the others.
class WaBaoButtonIcon {
public:
    void Show(FunctionBtnBase& button, const std::string& prefix, int themeId, engine::Ref<engine::Image>& image,
              engine::Ref<engine::SkeletonGraphic>& skeleton, bool giftButton);
    void Release();
    engine::ShineSweep* shine() const { return _shine.get(); }
    int themeId() const { return _themeId; }

private:
    std::shared_ptr<engine::Template> _iconHandle;
    engine::Ref<engine::GameObject> _icon;
    engine::Ref<engine::ShineSweep> _shine;
    int _themeId = -1;
};

class FunctionBtnWaBao : public FunctionBtnBase {
public:
    static constexpr const char* kWaitOpenInvoke = "UpdateWaitOpenTime";
    static constexpr const char* kRefreshInvoke = "RefreshTime";
    static constexpr const char* kShineInvoke = "PlayShine";
    static constexpr const char* kIconPrefix = "Assets/Prefabs/WaBaoIcon_";
    static constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
    static constexpr const char* kDigPanel = "WaBaoUIPanel";
    static constexpr const char* kNoticePanel = "WaBaoNoticeUIPanel";
    static constexpr const char* kOpenPanel = "WaBaoOpenUIPanel";

    // The gift button beside it (the home's layout sets it; found among the placed ones otherwise).
    engine::Ref<FunctionBtnBase> _functionBtnWaBaoGift;

    void UpdateWaitOpenTime();
    void RefreshTime();
    // Opens `panel` once the event's gate lets it (tip 1000038 otherwise); `opened` after it opened.
    static void OpenEvent(const std::string& panel, std::function<void()> opened = {});

protected:
    void OnDestroy() override;
    bool CheckUnlockForShow() override;
    void InitFunctionType() override;
    void InitIconOrSkeletonGraphic() override;
    void ButtonClick() override;
    void UpdateRedPoint() override;
    bool CanPlayUnlockAnim() override;
    void HaveShowUnlockAnim() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    bool CheckCanShow() override;
    void StartShow() override;
    bool NeedCheckInternet() override { return true; }
    bool CustomLockLogic() override;

private:
    void PlayShine();
    void OnPulse(const EventObject&);
    void OnUnlockGuide(const EventObject&);
    void OnIconShow(const EventObject&);
    FunctionBtnBase* GiftButton();

    WaBaoButtonIcon _iconView;
    engine::Ref<engine::Transform> _pulseTarget;
};

class FunctionBtnWaBaoGift : public FunctionBtnBase {
public:
    static constexpr const char* kRefreshInvoke = "RefreshTime";
    static constexpr const char* kShineInvoke = "PlayShine";
    static constexpr const char* kIconPrefix = "Assets/Prefabs/WaBaoGiftIcon_";
    static constexpr const char* kGiftPanel = "WaBaoGiftUIPanel";

    void RefreshTime();
    void ForceShow() { UpdateShow(); }

protected:
    void OnDestroy() override;
    void InitFunctionType() override;
    void InitIconOrSkeletonGraphic() override;
    void ButtonClick() override;
    void UpdateRedPoint() override;
    bool CanPlayUnlockAnim() override;
    void HaveShowUnlockAnim() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    bool CheckCanShow() override;
    void StartShow() override;
    bool NeedCheckInternet() override { return true; }

private:
    void PlayShine();
    void OnIconShow(const EventObject&);

    WaBaoButtonIcon _iconView;
};

// The buttons' templates (registered as the home's WaBao and WaBaoGift feature buttons).
engine::GameObject* BuildFunctionBtnWaBao(engine::Transform* parent);
engine::GameObject* BuildFunctionBtnWaBaoGift(engine::Transform* parent);

}  // namespace tessavel
