#pragma once
// The limited ad-free offer's home button (FunctionType RemoveAd): the first time it may show it
// starts the offer's five days ("noads_unlock"), then shows while they run and the player still
// sees ads, its name line counting down; it opens "LimitRemoveAdUIPanel" when online, and hides for
// good once any ad-free product is bought ("IapRemoveAds").
//
// FunctionBtnNewPlayerGift (FunctionType NewPlayerGift) is the home's slot of the new player's
// gift: it never shows.
#include "gameui/FunctionBtnBase.h"

namespace tessavel {

class FunctionBtnRemoveAds : public FunctionBtnBase {
public:
    static constexpr const char* kCountdownInvoke = "UpdateTime";
    static constexpr const char* kPanel = "LimitRemoveAdUIPanel";

    void UpdateTime();

protected:
    void InitFunctionType() override { _functionType = FunctionType::RemoveAd; }
    void ButtonClick() override;
    void UpdateRedPoint() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    bool CheckCanShow() override;
    bool CheckCanShowName() override { return false; }
    void StartShow() override;

private:
    void OnIapRemoveAds(const EventObject&) { UpdateShow(); }
};

class FunctionBtnNewPlayerGift : public FunctionBtnBase {
protected:
    void InitFunctionType() override { _functionType = FunctionType::NewPlayerGift; }
    void ButtonClick() override {}
    void UpdateRedPoint() override;
    bool CheckCanShow() override { return false; }
};

// The buttons' templates (registered as the home's RemoveAd and NewPlayerGift feature buttons).
engine::GameObject* BuildFunctionBtnRemoveAds(engine::Transform* parent);
engine::GameObject* BuildFunctionBtnNewPlayerGift(engine::Transform* parent);

}  // namespace tessavel
