#pragma once
// The daily bonus's home button (FunctionType DailyBonus): opens "DailyBonusUIPanel" when online,
// queues the bonus's unlock pop-up (25) once, and keeps two marks current every second: the base
// red point while the hourly coins wait, the video marker while only the video ladder does.
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "gameui/FunctionBtnBase.h"

namespace tessavel {

class FunctionBtnDailyBonus : public FunctionBtnBase {
public:
    static constexpr const char* kRefreshInvoke = "RefreshTime";
    static constexpr int kNameKey = 4000008;

    FunctionBtnDailyBonus() { _functionType = FunctionType::None; }

    // The video marker, shown while only the ladder waits.
    engine::Ref<engine::Image> _redPointImage;

    void RefreshTime() { UpdateRedPoint(); }

protected:
    void InitFunctionType() override;
    void ButtonClick() override;
    void UpdateRedPoint() override;
    bool CanPlayUnlockAnim() override;
    void HaveShowUnlockAnim() override;
    void StartShow() override;
    bool NeedCheckInternet() override { return true; }
    void HideCustomRedPoint() override;
};

}  // namespace tessavel
