#pragma once
// The level pass's home button (FunctionType LevelPromotion): starts a due period when it
// initialises, shows the time left in the period as its name, a number or an animation for the
// waiting milestones, opens the pass when online, and on its first show in a period clears the
// round and queues the pass's pop-up (40).
#include <cstdint>

#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/Color.h"
#include "gameui/FunctionBtnBase.h"

namespace tessavel {

class FunctionBtnLevelPromotion : public FunctionBtnBase {
public:
    static constexpr const char* kCountdownInvoke = "UpdateTime";
    static constexpr engine::Color kBlueColor{0x00 / 255.0f, 0x67 / 255.0f, 0xa3 / 255.0f, 1.0f};
    static constexpr engine::Color kRedColor{0xad / 255.0f, 0x0a / 255.0f, 0x0d / 255.0f, 1.0f};

    // The red-point animation, shown while one milestone waits for the purchase.
    engine::Ref<engine::GameObject> _redPointAnim;

    void UpdateTime();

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
    void HideCustomRedPoint() override;

private:
    void OnHide(const EventObject&);

    std::shared_ptr<engine::Template> _iconHandle;
    engine::Ref<engine::GameObject> _icon;
};

// The button's template (registered as the home's LevelPromotion feature button).
engine::GameObject* BuildFunctionBtnLevelPromotion(engine::Transform* parent);

}  // namespace tessavel
