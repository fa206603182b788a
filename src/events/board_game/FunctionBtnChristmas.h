#pragma once
// The board-game event's two home buttons. The event button (FunctionType Christmas) shows from a
// day before the start with its name, then the countdown to the end, the dice received as its red
// point once the player has entered, and queues the event's notice, open, unlock and end pop-ups;
// a tap opens the notice before the start, the open dialog while the feature is locked, else the
// board. The gift button (ChristmasGift) shows while the event is open and opens the gift panel.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "gameui/FunctionBtnBase.h"

namespace tessavel {

class FunctionBtnChristmas : public FunctionBtnBase {
public:
    static constexpr const char* kWaitOpenInvoke = "UpdateWaitOpenTime";
    static constexpr const char* kRefreshInvoke = "RefreshTime";
    static constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
    static constexpr const char* kBoardPanel = "MonoPolyMainWnd";
    static constexpr const char* kNoticePanel = "ChristmasNoticeUIPanel";
    static constexpr const char* kOpenPanel = "ChristmasOpenUIPanel";
    static constexpr int kUnlockGuideStep = 16;
    // The name shown until the start.
    static constexpr int kNameKey = 4060031;
    static constexpr float kUnlockPopRemoveDelay = 1.0f;

    // The gift button beside it (found among the placed buttons when the layout leaves it unset).
    engine::Ref<FunctionBtnBase> _functionBtnChristmasGift;

    void UpdateWaitOpenTime();
    void RefreshTime();
    // Opens a dialog by name with its opening effect; a failed open is logged.
    static void OpenDialog(const std::string& panel, std::function<void()> opened = {});

protected:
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
    FunctionBtnBase* GiftButton();
    engine::Transform* PulseTarget() const;

    engine::Sequence _smallBigSequence;
};

class FunctionBtnChristmasGift : public FunctionBtnBase {
public:
    static constexpr const char* kRefreshInvoke = "RefreshTime";
    static constexpr const char* kGiftPanel = "ChristmasGiftUIPanel";

    void RefreshTime();
    void ForceShow() { UpdateShow(); }

protected:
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
    void OnIconShow(const EventObject&);
};

}  // namespace tessavel
