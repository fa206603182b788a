#pragma once
// The seasonal sale's home button (FunctionType Black5): shown while the sale runs, its name line
// counting down to the sale's end; it introduces the sale once through the home's pop-up (39),
// asks the coin bar's sale badge once, and opens the sale's panel when online.
#include "engine/core/Color.h"
#include "gameui/FunctionBtnBase.h"

namespace tessavel {

class FunctionBtnBlack5 : public FunctionBtnBase {
public:
    static constexpr const char* kCountdownInvoke = "UpdateTime";

    void UpdateTime();

protected:
    void InitFunctionType() override { _functionType = FunctionType::Black5; }
    void ButtonClick() override;
    void UpdateRedPoint() override;
    bool CanPlayUnlockAnim() override;
    void HaveShowUnlockAnim() override;
    bool CheckCanShow() override;
    void StartShow() override;
    bool NeedCheckInternet() override { return true; }
};

// The button's template (registered as the home's Black5 feature button).
engine::GameObject* BuildFunctionBtnBlack5(engine::Transform* parent);

}  // namespace tessavel
