#pragma once
// The merge event's home button (FunctionType NewMerge). It shows from a day before the start:
// locked with the countdown to the start, then with the countdown to the end, the theme's icon,
// the boxes and stashed items waiting as its red point once the player has entered; it queues the
// event's home pop-ups and, on a tap, passes the event's gate (tables and theme bundle ready)
// under the touch blocker before the notice, opening or board panel opens.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "gameui/FunctionBtnBase.h"

namespace tessavel {

class FunctionBtnNewMerge : public FunctionBtnBase {
public:
    static constexpr const char* kWaitOpenInvoke = "UpdateWaitOpenTime";
    static constexpr const char* kRefreshInvoke = "RefreshTime";
    static constexpr const char* kIconPrefix = "Assets/Prefabs/NewMergeIcon_";
    static constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
    static constexpr const char* kNoticePanel = "NewMergeNoticeUIPanel";
    static constexpr const char* kOpenPanel = "NewMergeOpenUIPanel";
    static constexpr int kUnlockGuideStep = 15;

    // The gift and progress-pass buttons beside it (found among the placed ones when unset).
    engine::Ref<FunctionBtnBase> _functionBtnNewMergeGift;
    engine::Ref<FunctionBtnBase> _functionBtnNewMergeProgressGift;

    void UpdateWaitOpenTime();
    void RefreshTime();
    // Opens `panel` once the event's gate lets it (tip 1000038 otherwise, touches released);
    // `opened` after it opened. A panel that cannot be made releases the touches and is logged.
    static void OpenEvent(const std::string& panel, std::function<void()> opened = {});
    // The caption's colour now (tests read it).
    engine::Color nameColour() const;
    engine::GameObject* themeIcon() const { return _icon.get(); }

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
    void OnPulse(const EventObject&);
    void OnUnlockGuide(const EventObject&);
    void OnIconShow(const EventObject&);
    void EnterEvent();

    std::shared_ptr<engine::Template> _iconGameObjectHandle;
    engine::Ref<engine::GameObject> _icon;
    engine::Sequence _smallBigSequence;
};

// The button's template (registered as the home's NewMerge feature button).
engine::GameObject* BuildFunctionBtnNewMerge(engine::Transform* parent);

}  // namespace tessavel
