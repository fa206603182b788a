#pragma once
// The collections' home button (FunctionType Collections): opens the collections panel when online
// (also on "EnterCollectionPanel", whatever the lock), shows its red point while a new group has not
// been seen in the panel, and runs the first step of the two-step unlock guide; the panel runs the
// second. "DateChange" recomputes the red point, since a new day can list a new group.
#include "framework/EventManager.h"
#include "gameui/FunctionBtnBase.h"

namespace tessavel {

class FunctionBtnCollections : public FunctionBtnBase {
public:
    FunctionBtnCollections() { _functionType = FunctionType::None; }

    void ButtonClick() override;
    void UpdateRedPoint() override;
    bool inUnlockGuide() const { return _inUnlockGuide; }

protected:
    void InitFunctionType() override;
    bool CanPlayUnlockAnim() override;
    void HaveShowUnlockAnim() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    void StartShow() override;
    bool NeedCheckInternet() override { return true; }

private:
    void OnEnterCollectionPanel(const EventObject&) { ButtonClick(); }
    void OnShowCollectionsUnlockGuide(const EventObject&);
    void OnDateChange(const EventObject&) { UpdateRedPoint(); }

    bool _inUnlockGuide = false;
};

}  // namespace tessavel
